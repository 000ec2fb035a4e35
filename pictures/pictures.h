#pragma once

// Resource paths of the two pictures; link the `pictures` target to have them.
namespace pictures {

// The table of formulas, 468 x 600 pixels, shown on both windows.
inline constexpr const char* formula = ":/pictures/formula.png";
// The integral sign with z1, z2, f(z) dz and =, 177 x 180 pixels.
inline constexpr const char* integral = ":/pictures/integral.png";

}  // namespace pictures
