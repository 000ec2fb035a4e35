#pragma once
// An option button selected by a click anywhere in its box, the blank part
// right of its caption included, not only over its circle and caption.

#include <QRadioButton>

namespace toolkit {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& text, QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace toolkit
