// The vector loops with 2 doubles a vector, built for every x86-64 processor.
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/sum_levels.h"
#include "runtime/error_bounds.h"
#include "runtime/log_core.h"
#include "runtime/logarithm.h"

namespace engine::base {

constexpr int kWidth = 2;
#include "sum_lanes.inc"

}  // namespace engine::base
