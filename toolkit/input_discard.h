#pragma once

namespace toolkit {

// Delivers the events that are waiting, but drops the user's input among
// them (mouse buttons, wheel, keys, touch): what was clicked or typed while
// the thread was busy is not replayed.
void discardPendingInput();

}  // namespace toolkit
