// Shared steps of the component procedures of families 5 to 7: the message of a failed check. The rest of
// their frame (the drawing picture, the outline into the record and its output) is that of families 1 to 4
// in unfold/kuangjia.h.
#pragma once
#include "unfold/family567.h"

namespace bj::unfold {

// A failed check: the message (its text, then texts(240)) with the critical icon, titled texts(135), and
// back to the parameter page.
void jianchaShibai(int wenzi);

}  // namespace bj::unfold
