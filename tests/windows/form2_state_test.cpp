// Form2 as it loads, its tab order, and its life across close and show.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using namespace testing_windows;

// Checks Form2's state as it loads, its keyboard tab order, and what closing and showing again do
// to the window. expectInitialState is the shared check of a fresh load: the title, a maximised
// window, empty fields apart from Text4's "  n", no option selected, an empty result and focus on
// Command1. A close drops the window, which is deleted on the next deferred-delete pass, and a
// later show builds a new one in that same state. A show while the window still exists only
// restores it.
class Form2Open : public Form2Shown {
protected:
    void expectInitialState() {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "combo1.");
        EXPECT_TRUE(window->isMaximized());
        for (const char* name : {"Text1", "Text2", "Text3", "Text5"}) EXPECT_EQ(text(window, name)->text(), "") << name;
        EXPECT_EQ(text(window, "Text4")->text(), "  n");
        for (int k = 1; k <= 8; ++k) EXPECT_FALSE(option(window, k)->isChecked()) << k;
        EXPECT_EQ(result(window), "");
        EXPECT_EQ(window->focusWidget(), window->control("Command1"));
    }
};

TEST_F(Form2Open, LoadsInItsInitialState) {
    expectInitialState();
    EXPECT_EQ(window->control<QPushButton>("Command1")->text(), "Calcolo");
    EXPECT_EQ(window->normalGeometry(), QRect(5, 29, 390, 266));
}

TEST_F(Form2Open, TabGoesUpFromTheLowerLimitAndEntersTheOptionsAtTheLowest) {
    // Starts from Command1, where a fresh load puts focus, and records where each of seven Tab
    // presses leads.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Qt stops once in the group of option buttons.
    EXPECT_EQ(visited, QStringList({"Command1", "Text1", "Text2", "Text3", "Text4", "Text5", "Option8", "Command1"}));
}

// The options are one tab stop, entered at the selected one; with none
// selected, at the first met in the direction of travel, whatever option had
// the focus before.
TEST_F(Form2Open, TabEntersTheOptionsAtTheSelectedOneOrTheFirstMet) {
    struct Move { const char* from; Qt::KeyboardModifiers modifiers; const char* to; };
    // Sets focus on the start control directly and returns the name of the widget that holds focus
    // after one Tab or Shift+Tab.
    auto tab = [&](const Move& move) {
        window->control(move.from)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, move.modifiers);
        return QApplication::focusWidget()->objectName();
    };
    const Move noneSelected[] = {
        {"Text5", Qt::NoModifier, "Option8"},    {"Command1", Qt::ShiftModifier, "Option1"},
        {"Text5", Qt::NoModifier, "Option8"},    {"Option1", Qt::NoModifier, "Command1"},
        {"Option8", Qt::ShiftModifier, "Text5"}, {"Option1", Qt::ShiftModifier, "Text5"},
    };
    for (const Move& move : noneSelected) EXPECT_EQ(tab(move), move.to) << "none selected, from " << move.from;

    // With Option3 selected, entering the group lands on Option3 from either direction.
    option(window, 3)->setChecked(true);
    const Move oneSelected[] = {
        {"Text5", Qt::NoModifier, "Option3"},    {"Command1", Qt::ShiftModifier, "Option3"},
        {"Option3", Qt::NoModifier, "Command1"}, {"Option3", Qt::ShiftModifier, "Text5"},
    };
    for (const Move& move : oneSelected) EXPECT_EQ(tab(move), move.to) << "Option3 selected, from " << move.from;
}

TEST_F(Form2Open, ClosingUnloadsAndTheNextShowLoadsTheInitialStateAgain) {
    QTest::mouseClick(option(window, 3), Qt::LeftButton);
    QTest::keyClicks(text(window, "Text1"), "1");
    QTest::keyClicks(text(window, "Text2"), "2");
    QTest::keyClicks(text(window, "Text3"), "3");
    pressCalcolo();
    ASSERT_NE(result(window).trimmed(), "");

    // A QPointer becomes null when its widget is deleted, which shows that the close destroyed the
    // window rather than hiding it.
    QPointer<toolkit::Window> closed = window;
    window->close();
    EXPECT_EQ(form2.window(), nullptr);
    // The deletion is deferred, so the posted DeferredDelete events are processed before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    form2.show();
    window = form2.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    expectInitialState();
}

TEST_F(Form2Open, ShowingAgainKeepsTheContentsAndRestoresAMinimisedWindow) {
    QTest::keyClicks(text(window, "Text1"), "12");
    window->showMinimized();
    // Showing an existing window keeps that same window and its typed text, and restores it from
    // minimised to maximised.
    form2.show();
    EXPECT_EQ(form2.window(), window);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(text(window, "Text1")->text(), "12");
}

// Constructing Form2 creates no window, and its numbers start at zero.
TEST(Form2, CreatingItLoadsNothing) {
    windows::Form2 form2;
    EXPECT_EQ(form2.window(), nullptr);
    EXPECT_EQ(form2.numbers().somma, 0.0);
}

}  // namespace
