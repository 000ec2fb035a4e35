#pragma once
#include "toolkit/layout.h"

namespace windows {

// The calculation window as it is each time it loads.
extern const toolkit::WindowLayout form2Layout;

}  // namespace windows
