/*
 * Widens the radio button's hit area to its whole rectangle through hitButton.
 */
#include "toolkit/option_button.h"

namespace toolkit {

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace toolkit
