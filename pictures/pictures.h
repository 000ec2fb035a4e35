#pragma once

// Resource paths of the two pictures; link the `pictures` target to have them.
namespace pictures {

// The table of formulas, 468 x 600 pixels, shown on both windows.
extern const char* const formula;
// The integral sign with z1, z2, f(z) dz and =, 177 x 180 pixels.
extern const char* const integral;

}  // namespace pictures
