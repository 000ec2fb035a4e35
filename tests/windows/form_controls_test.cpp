// The controls each window's code works with are the widgets its layout
// names, bound anew with every load.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <memory>
#include <string>

namespace {

using namespace testing_windows;

// The member's own type picks the widget, so a control of another kind fails too.
template <class T>
void expectBound(toolkit::Window* window, const char* name, T* bound) {
    // Checks that the control pointers each window object holds are exactly the widgets found by
    // name in its loaded window. It also checks that they are reset when a window closes and bound
    // again when one loads. expectBound looks each name up with the pointer's own type, so a
    // missing widget or one of another class fails as null. expectBoundTo applies it to all of
    // Form2's bound controls.
    T* named = window->control<T>(name);
    ASSERT_NE(named, nullptr) << name;
    EXPECT_EQ(bound, named) << name;
}

void expectBoundTo(toolkit::Window* window, const windows::Form2Controls& bound) {
    // Option names count from 1, so index k maps to Option(k+1); for example, options[0] is
    // Option1.
    for (std::size_t k = 0; k < bound.options.size(); ++k)
        expectBound(window, ("Option" + std::to_string(k + 1)).c_str(), bound.options[k]);
    expectBound(window, "Text1", bound.text1);
    expectBound(window, "Text2", bound.text2);
    expectBound(window, "Text3", bound.text3);
    expectBound(window, "Text4", bound.text4);
    expectBound(window, "Text5", bound.text5);
    expectBound(window, "Command1", bound.command1);
    expectBound(window, "Label5", bound.label5);
}

using Form2Bound = Form2Shown;

TEST_F(Form2Bound, ItsControlsAreTheWidgetsOfTheirNames) { expectBoundTo(window, form2.controls()); }

TEST_F(Form2Bound, ALoadAfterACloseBindsTheNewWindowsControls) {
    QPointer<QLabel> oldResult = form2.controls().label5;
    window->close();
    // Closing clears the bound pointers at once, before the old widgets are deleted.
    EXPECT_EQ(form2.controls().label5, nullptr);
    EXPECT_EQ(form2.controls().command1, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(oldResult.isNull());

    form2.show();
    window = form2.window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    expectBoundTo(window, form2.controls());
}

TEST(Form1Bound, Command1IsTheButtonOfThatNameUntilTheWindowCloses) {
    windows::registerFontSubstitutes();
    std::unique_ptr<windows::Form2> none;
    windows::Form1 form1(none);
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.window()));
    expectBound(form1.window(), "Command1", form1.controls().command1);

    form1.window()->close();
    EXPECT_EQ(form1.controls().command1, nullptr);
    // Processes the pending deletion of the closed window before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
