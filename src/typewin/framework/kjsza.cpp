#include "typewin/framework/kjsza.h"

namespace bj {
// Laid out by the family-window code once it stands; nothing to lay out without a window.
void kjsza() {}
}  // namespace bj
