// The one instance of the pattern outline and of the edge-line edit request.
#include "model/lunkuo.h"

namespace bj {
Lunkuo lunkuo;
Lkbianji lkbianji;
}  // namespace bj
