// The vector loops with 4 doubles a vector, built with -march=x86-64-v3 (engine/CMakeLists.txt).
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/sum_levels.h"
#include "runtime/error_bounds.h"
#include "runtime/log_core.h"
#include "runtime/logarithm.h"

namespace engine::v3 {

constexpr int kWidth = 4;
#include "sum_lanes.inc"

}  // namespace engine::v3
