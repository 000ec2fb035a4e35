/*
 * Defines the resource paths of the formula table and integral pictures.
 */
#include "pictures/pictures.h"

namespace pictures {

const char* const formula = ":/pictures/formula.png";
const char* const integral = ":/pictures/integral.png";

}  // namespace pictures
