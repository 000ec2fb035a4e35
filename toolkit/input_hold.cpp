#include "toolkit/input_hold.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace toolkit {
namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:  // text committed by an input method
    case QEvent::DragEnter:    // refused, a drag can drop nothing
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}  // namespace

InputHold::InputHold() { QCoreApplication::instance()->installEventFilter(this); }

InputHold::~InputHold() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void InputHold::allow(QWidget* window) { allowed_.emplace_back(window); }

bool InputHold::allowed(const QObject* receiver) const {
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget) return false;
    const QWidget* window = widget->window();
    return std::ranges::any_of(allowed_, [window](const QPointer<QWidget>& w) { return w == window; });
}

// Judged at the widget: the system's window hands every input and close on
// to its widget, and the filter sees it again there.
bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType() || allowed(receiver)) return false;
    if (event->type() == QEvent::Close) {
        // A close event starts out accepted: left so, the window would go.
        event->ignore();
        return true;
    }
    return isUserInput(event->type());
}

}  // namespace toolkit
