#pragma once
#include "toolkit/layout.h"

#include <QColor>
#include <QPalette>

namespace toolkit {

// The palette role that stands for a system colour index.
QPalette::ColorRole systemRole(int index);

// The colour itself; a Default colour takes fallback instead.
QColor resolve(const Colour& colour, const Colour& fallback, const QPalette& palette);

}  // namespace toolkit
