// Shared steps of the component procedures of families 5 to 7: the copy of a developed outline into the
// pattern outline record, and the drawing picture of the active window. A failed check is shown as in
// families 1 to 4 (jiaoyanTongguo, unfold/kuangjia.h).
#pragma once
#include "unfold/family567.h"

namespace plat {
class Canvas;
}

namespace bj::unfold {

// Puts the outline into lunkuo as one part of the current view (zbshitu := dqshitu).
void tianLunkuo(const Kuangxian& k);
// Picture1 of the active family window.
plat::Canvas& tu1();
// The outline to AutoCAD (mode 3) or as the labelled figure (mode 2); returns true when it handled the
// output mode, so that the caller draws only in mode 1.
bool kuangxianShuchu(const std::string& biaoti);

}  // namespace bj::unfold
