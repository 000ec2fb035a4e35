/*
 * Checks toolkit::InputHold, a guard whose lifetime bounds the hold. While it exists, posted
 * clicks, keys and closes for a held window are dropped, and a direct close() is refused. Other
 * events still arrive, and a window passed to allow gets its input as usual. Holding it in
 * std::optional lets reset end the hold at a chosen point. Afterwards nothing dropped is replayed,
 * and new clicks and closes work again.
 */
#include "toolkit/input_hold.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

namespace {

// The widget owns the button and field as children; postClickAndKey only queues a left click at
// (5, 5) and a "1" key, delivering nothing.
struct Window {
    QWidget widget;
    QPushButton* button = new QPushButton("Go", &widget);
    QLineEdit* field = new QLineEdit(&widget);

    Window() {
        field->move(0, 40);
        widget.show();
    }
    void postClickAndKey() {
        const QPointF inside(5, 5);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(type, inside, button->mapToGlobal(inside),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1"));
    }
};

TEST(InputHold, DropsClicksKeysAndClosesButDeliversOtherEventsAndLetsAllowedWindowsThrough) {
    Window held, allowed;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&held.widget));
    QSignalSpy heldClicks(held.button, &QPushButton::clicked);
    QSignalSpy allowedClicks(allowed.button, &QPushButton::clicked);
    struct Watcher : QObject {
        int users = 0;
        bool eventFilter(QObject*, QEvent* e) override { users += e->type() == QEvent::User; return false; }
    } watcher;
    held.widget.installEventFilter(&watcher);

    // in_place builds the hold inside the optional, so reset can destroy it mid-test.
    std::optional<toolkit::InputHold> hold(std::in_place);
    hold->allow(&allowed.widget);
    held.postClickAndKey();
    allowed.postClickAndKey();
    QCoreApplication::postEvent(&held.widget, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&held.widget, new QCloseEvent);
    // One pass of the loop delivers or drops everything posted above.
    QCoreApplication::processEvents();

    EXPECT_EQ(heldClicks.count(), 0);
    EXPECT_EQ(held.field->text(), "");
    EXPECT_EQ(watcher.users, 1);
    EXPECT_TRUE(held.widget.isVisible()) << "a posted close is dropped";
    // close() returns false when the close is refused, here by the hold.
    EXPECT_FALSE(held.widget.close()) << "and so is a close asked for directly";
    EXPECT_TRUE(held.widget.isVisible());
    EXPECT_EQ(allowedClicks.count(), 1);
    EXPECT_EQ(allowed.field->text(), "1");
    // The allowed window may still be closed during the hold.
    EXPECT_TRUE(allowed.widget.close());

    // Once the hold ends, input is handled again; nothing was kept to replay.
    hold.reset();
    // The loop runs again after the hold ends, and the click count staying 0 shows that dropped
    // input was not kept.
    QCoreApplication::processEvents();
    EXPECT_EQ(heldClicks.count(), 0);
    QTest::mouseClick(held.button, Qt::LeftButton);
    EXPECT_EQ(heldClicks.count(), 1);
    EXPECT_TRUE(held.widget.close());
}

}  // namespace
