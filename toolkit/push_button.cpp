/*
 * Push button clicked by Return or keypad Enter, with autoDefault turned off.
 */
#include "toolkit/push_button.h"

#include <QKeyEvent>

namespace toolkit {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only an unrepeated Enter, with no modifier but the keypad flag, clicks; every other key goes
    // to QPushButton.
    if (enter && !event->isAutoRepeat() && !(event->modifiers() & ~Qt::KeypadModifier)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace toolkit
