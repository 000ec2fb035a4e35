/*
 * Turns each key press into the one character code it types and passes that code to the hook by
 * reference. The key then reaches QLineEdit unless the hook zeroed the code. Without a hook the
 * field is a plain QLineEdit, and textChanged is forwarded as changed.
 */
#include "toolkit/text_field.h"

#include <QKeyEvent>


namespace toolkit {
namespace {

enum class Typed { Nothing, One, Several };

struct TypedText {
    Typed typed;
    std::int16_t code = 0;
};

// Delete, Tab and Backtab count as typing nothing, whatever text they carry.
TypedText typedText(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return {Typed::Nothing};
    const auto modifiers = event.modifiers();
    // Ctrl counts only without Alt or Meta, so Ctrl+Alt combinations fall through to their text.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
    // Backspace types code 8, and with Ctrl the delete character, 127.
    if (key == Qt::Key_Backspace) return {Typed::One, static_cast<std::int16_t>(control ? 127 : 8)};
    // For example, Ctrl+C gives C minus A plus 1, which is code 3.
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return {Typed::One, static_cast<std::int16_t>(key - Qt::Key_A + 1)};
    const QString text = event.text();
    if (text.isEmpty()) return {Typed::Nothing};
    if (text.size() > 1) return {Typed::Several};
    return {Typed::One, static_cast<std::int16_t>(text.front().unicode())};
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextField::changed);
}

void TextField::setKeyHook(KeyHook hook) {
    keyHook_ = std::move(hook);
    // Composed text would bypass the hook.
    setAttribute(Qt::WA_InputMethodEnabled, !keyHook_);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (!keyHook_) return QLineEdit::keyPressEvent(event);
    const TypedText typed = typedText(*event);
    if (typed.typed == Typed::Nothing) return QLineEdit::keyPressEvent(event);
    // A key typing several characters leaves code 0, so it is dropped without the hook being
    // called.
    std::int16_t code = 0;
    if (typed.typed == Typed::One) {
        code = typed.code;
        keyHook_(code);
    }
    if (code == 0) {
        event->accept();
        return;
    }
    // Code 8 is Backspace whichever key typed it (Ctrl+H too): the field
    // deletes as it does for the Backspace key.
    if (code == 8 && !(event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier)) {
        // A synthetic plain Backspace makes Ctrl+H, or any key whose code the hook set to 8,
        // delete; its acceptance is copied back.
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QLineEdit::keyPressEvent(&backspace);
        event->setAccepted(backspace.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace toolkit
