#pragma once
#include "toolkit/layout.h"

namespace windows {

// The start window.
extern const toolkit::WindowLayout form1Layout;

}  // namespace windows
