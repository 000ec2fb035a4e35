// First plain version, to be replaced by the exact one.
#include "runtime/power.h"
namespace runtime { double powerGeneral(double x, double y) { return std::pow(x, y); } }
