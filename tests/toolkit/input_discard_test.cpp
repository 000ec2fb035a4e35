/*
 * Posts a press and release on a button, a key press on a focused line edit and a user event on
 * the window. It then calls toolkit::discardPendingInput before any event loop runs. The checks
 * show that the click and key never arrive, that the user event reaches the window's filter once,
 * and that a later click still works.
 */
#include "toolkit/input_discard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(DiscardPendingInput, DropsWaitingClicksAndKeysButDeliversOtherEvents) {
    QWidget window;
    auto* button = new QPushButton("Go", &window);
    auto* field = new QLineEdit(&window);
    field->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);

    const QPointF inside(5, 5);
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(button, new QMouseEvent(type, inside, button->mapToGlobal(inside),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1"));
    QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
    struct Watcher : QObject {
        int users = 0;
        // Counts User events reaching the window and returns false, so every event still goes on
        // to its target.
        bool eventFilter(QObject*, QEvent* e) override { users += e->type() == QEvent::User; return false; }
    } watcher;
    window.installEventFilter(&watcher);

    // No event loop has run since the posts, so the user event counted below was delivered by this
    // call itself.
    toolkit::discardPendingInput();

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(watcher.users, 1);

    // Input given afterwards is handled again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
