#pragma once
// Holds the user off while work runs: as long as an InputHold lives, the
// user's input to every window (mouse buttons, wheel, keys, touch, context
// menus, input-method text, drag and drop) and every request to close one are
// dropped as they are delivered, except for the windows let through with
// allow(). Nothing is held back to be replayed afterwards, and no event loop
// is run here.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace toolkit {

class InputHold : public QObject {
public:
    InputHold();
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Input to this window and its children goes through, a close included.
    void allow(QWidget* window);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool allowed(const QObject* receiver) const;

    std::vector<QPointer<QWidget>> allowed_;
};

}  // namespace toolkit
