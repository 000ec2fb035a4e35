#pragma once

namespace windows {

// The windows ask for the fonts by their stored names; where those are
// missing, metric-alike free fonts stand in.
void registerFontSubstitutes();

}  // namespace windows
