// The start window and its one handler, and the two windows together.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace {

using namespace testing_windows;

// Shows Form1 and waits until it is active. Form2 exists only after a test clicks Selezione, and
// it is created through the shared form2 pointer.
class Form1Open : public ::testing::Test {
protected:
    // Done once per suite, before Form1's window and its fonts are built.
    static void SetUpTestSuite() { windows::registerFontSubstitutes(); }
    void SetUp() override {
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1.window()));
    }
    void TearDown() override {
        // Windows closed by a test go at the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void clickSelezione() { QTest::mouseClick(form1.window()->control("Command1"), Qt::LeftButton); }
    // Null both before the first click and when form2 exists with no window open.
    toolkit::Window* calculationWindow() const { return form2 ? form2->window() : nullptr; }

    std::unique_ptr<windows::Form2> form2;  // the program-wide reference
    // Built after form2, which it takes by reference and creates the calculation window into.
    windows::Form1 form1{form2};
};

TEST_F(Form1Open, StartsMaximisedWithTheFocusOnItsButton) {
    toolkit::Window* window = form1.window();
    EXPECT_EQ(window->windowTitle(), "Form1");
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->normalGeometry().size(), QSize(390, 266));  // restored, where the system puts it
    EXPECT_EQ(QApplication::focusWidget(), window->control("Command1"));
    EXPECT_EQ(window->control<QPushButton>("Command1")->text(), "Selezione e calcoli");
    EXPECT_EQ(form2, nullptr);
}

TEST_F(Form1Open, SpaceOnTheFocusedButtonOpensTheCalculationWindow) {
    // Space on the focused button acts like a click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_NE(calculationWindow(), nullptr);
    EXPECT_TRUE(calculationWindow()->isVisible());
    EXPECT_TRUE(calculationWindow()->isMaximized());
    EXPECT_EQ(openWindows("combo1."), 1);
    EXPECT_TRUE(form1.window()->isVisible());
}

TEST_F(Form1Open, ManyClicksLeaveOneCalculationWindowWithItsContents) {
    clickSelezione();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calculationWindow()));
    toolkit::Window* first = calculationWindow();
    QTest::keyClicks(text(first, "Text1"), "12");
    // Five more clicks and a double-click reuse the open window: no second window appears, and
    // Text1 keeps its 12.
    for (int i = 0; i < 5; ++i) clickSelezione();
    QTest::mouseDClick(form1.window()->control("Command1"), Qt::LeftButton);
    EXPECT_EQ(openWindows("combo1."), 1);
    EXPECT_EQ(calculationWindow(), first);
    EXPECT_EQ(text(first, "Text1")->text(), "12");
}

TEST_F(Form1Open, AClickAfterTheCalculationWindowWasClosedOpensItAfresh) {
    clickSelezione();
    windows::Form2* instance = form2.get();
    QTest::keyClicks(text(calculationWindow(), "Text1"), "12");
    calculationWindow()->close();
    EXPECT_TRUE(form1.window()->isVisible());
    // The same Form2 object opens a new window, and Text1, typed into before the close, starts
    // empty.
    clickSelezione();
    EXPECT_EQ(form2.get(), instance);
    EXPECT_EQ(openWindows("combo1."), 1);
    EXPECT_EQ(text(calculationWindow(), "Text1")->text(), "");
}

TEST_F(Form1Open, ClosingTheStartWindowLeavesTheCalculationWindowWorking) {
    clickSelezione();
    // Form1's window pointer becomes null at its close, while the calculation window goes on
    // calculating.
    form1.window()->close();
    EXPECT_EQ(form1.window(), nullptr);
    EXPECT_EQ(openWindows("Form1"), 0);
    toolkit::Window* window = calculationWindow();
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(option(window, 1), Qt::LeftButton);
    QTest::keyClicks(text(window, "Text1"), "1");
    QTest::keyClicks(text(window, "Text2"), "2");
    QTest::mouseClick(window->control("Command1"), Qt::LeftButton);
    ASSERT_TRUE(waitForCalculation(*form2));
    // The expected text comes from EngineRun with the same fields and formula 1.
    EngineRun expected{.fields = {{engine::Field::Text1, "1"}, {engine::Field::Text2, "2"}}};
    expected.calculate(1);
    EXPECT_EQ(result(window).toStdString(), expected.result);
}

TEST_F(Form1Open, FontsStandInForTheStoredOnesAtTheirPixelSizes) {
    struct Case { const char* control; const char* family; int pixels; };
    // Each control's family is one of the registered substitutes, its pixel size is exact, and
    // every font is bold.
    for (const Case c : {Case{"Command1", "Liberation Sans", 22}, {"Label5", "Liberation Sans", 22},
                         {"Label3", "Liberation Sans", 16}, {"Label2", "DejaVu Sans", 30},
                         {"Label1", "DejaVu Sans", 120}}) {
        const QFontInfo info(form1.window()->control(c.control)->font());
        EXPECT_EQ(info.family(), c.family) << c.control;
        EXPECT_EQ(info.pixelSize(), c.pixels) << c.control;
        EXPECT_TRUE(info.bold()) << c.control;
    }
}

}  // namespace
