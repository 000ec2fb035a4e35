/*
 * Shows a window holding a toolkit::PushButton and a line edit, waits until it is active, then
 * gives the button the focus and counts its clicked signals with a spy. Each key in the table is
 * clicked on the button with the spy cleared first, so each count covers that key alone. Last,
 * Return is typed into the focused line edit and must leave the button unclicked.
 */
#include "toolkit/push_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(PushButton, TheFocusedButtonIsPressedByReturnEnterAndSpaceOnly) {
    QWidget window;
    auto* button = new toolkit::PushButton("Go", &window);
    auto* field = new QLineEdit(&window);
    field->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);

    struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; int clicks; const char* what; };
    const Key keys[] = {
        {Qt::Key_Return, Qt::NoModifier, 1, "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, 1, "the keypad's Enter"},
        {Qt::Key_Space, Qt::NoModifier, 1, "Space"},
        {Qt::Key_Escape, Qt::NoModifier, 0, "Escape"},
        {Qt::Key_A, Qt::NoModifier, 0, "a letter"},
        {Qt::Key_Return, Qt::ControlModifier, 0, "Ctrl+Return"},
    };
    for (const Key& key : keys) {
        clicks.clear();
        QTest::keyClick(button, key.key, key.modifiers);
        EXPECT_EQ(clicks.count(), key.clicks) << key.what;
    }

    // Not a default button: Enter given to another control leaves it alone.
    clicks.clear();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
