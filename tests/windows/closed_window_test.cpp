// A closed window lingers until the event loop deletes it; whatever reaches
// its controls meanwhile (a key, a paste, a change of text, a click) runs no
// handler, and leaves the window opened after it alone.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

using namespace testing_windows;

// Everything that reaches a field outside the event loop's own input.
void deliverToField(toolkit::TextField* field) {
    QTest::keyClick(field, Qt::Key_7);
    QTest::keyClick(field, Qt::Key_Backspace);
    field->paste();
    field->setText("9");
    field->insert("1");
}

using ClosedForm2 = Form2Shown;

TEST_F(ClosedForm2, ItsControlsReachNoHandlerBeforeItIsDeleted) {
    QApplication::clipboard()->setText("5");
    QPointer<toolkit::Window> old = window;
    QTest::mouseClick(option(old, 2), Qt::LeftButton);
    ASSERT_TRUE(old->close());
    ASSERT_EQ(form2.window(), nullptr);
    ASSERT_FALSE(old.isNull());

    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"}) deliverToField(text(old, name));
    QTest::mouseClick(option(old, 3), Qt::LeftButton);
    option(old, 4)->setChecked(true);
    QTest::mouseClick(old->control("Command1"), Qt::LeftButton);
    old->control<QPushButton>("Command1")->click();
    EXPECT_FALSE(form2.calculating());
    EXPECT_EQ(form2.numbers().passo, 0.0);  // no calculation ran

    // Opened again while the old one still waits to go: as at every load.
    form2.show();
    window = form2.window();
    ASSERT_NE(window, old.data());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(result(window), "");
    for (const char* name : {"Text1", "Text2", "Text3", "Text5"}) EXPECT_EQ(text(window, name)->text(), "") << name;
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(option(window, k)->isChecked()) << k;

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    // And the new window's handlers work.
    text(window, "Text1")->setText("1");
    EXPECT_EQ(result(window), "      ");
}

TEST(ClosedForm1, ItsButtonOpensNothingBeforeItIsDeleted) {
    windows::registerFontSubstitutes();
    std::unique_ptr<windows::Form2> form2;
    windows::Form1 form1(form2);
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form1.window()));
    QPointer<toolkit::Window> old = form1.window();
    ASSERT_TRUE(old->close());
    ASSERT_FALSE(old.isNull());

    QTest::mouseClick(old->control("Command1"), Qt::LeftButton);
    QTest::keyClick(old->control("Command1"), Qt::Key_Space);
    old->control<QPushButton>("Command1")->click();
    EXPECT_EQ(form2, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

}  // namespace
