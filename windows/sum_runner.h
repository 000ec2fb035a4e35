#pragma once
// Runs the sum of a calculation. A long one runs on worker threads behind a
// modal progress dialog whose "Interrompi" stops it; the windows keep
// repainting meanwhile but take no other input. A short one runs right here.

#include "engine/engine.h"

class QWidget;

namespace windows {

// False when the user stopped the sum. Throws engine::CalculationFailure.
bool runSum(engine::Calculation& calculation, int formula, QWidget* over);

}  // namespace windows
