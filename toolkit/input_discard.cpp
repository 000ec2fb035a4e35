/*
 * Runs the event loop once with an application-wide filter that consumes mouse buttons, wheel,
 * keys, shortcut overrides, touch and context-menu events, while every other queued event goes
 * through.
 */
#include "toolkit/input_discard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace toolkit {
namespace {

class InputDropper : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void discardPendingInput() {
    InputDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    // Removed before the stack-allocated dropper is destroyed, so later input reaches its widgets
    // again.
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

}  // namespace toolkit
