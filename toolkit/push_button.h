#pragma once
// A push button that is pressed, while it has the focus, by Return or the
// keypad's Enter as well as by Space. It is never a window's default button:
// Enter given to another control does not press it.

#include <QPushButton>

namespace toolkit {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
