#pragma once
// A single-line text field with a hook on each typed character.

#include <QLineEdit>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace toolkit {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    // Receives the code of the typed character before the field acts on it;
    // setting it to 0 drops the key, any other value lets it through as it
    // came. Control characters come too (Ctrl with a letter types its control
    // character: Ctrl+V is 22, Ctrl+H is Backspace's 8; Ctrl+Backspace types
    // 127); keys that type nothing (arrows, Home, End, Delete, Tab) do not. A
    // key that types several characters has no single code and is dropped.
    using KeyHook = std::function<void(std::int16_t& code)>;

    explicit TextField(QWidget* parent = nullptr);
    void setKeyHook(KeyHook hook);

signals:
    // After every change of the text, whatever made it.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyHook keyHook_;
};

}  // namespace toolkit
