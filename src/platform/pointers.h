// Pointer pictures the program's windows use as custom mouse pointers (MouseIcon).
#pragma once
#include "platform/picture.h"

namespace plat {

// The 32 × 32 hand that link-like texts show under the pointer; its tip is the top-left pixel.
const Picture& handPointer();

}  // namespace plat
