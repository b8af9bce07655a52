// The one instance of each record of the dimensioning and figure routines.
#include "model/bzqingqiu.h"
#include "model/tuxingcs.h"

namespace bj {
Fanwei fanwei;
Tuxingcs tuxingcs;
Shankuang shankuang;
}  // namespace bj
