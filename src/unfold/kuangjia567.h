// Shared steps of the component procedures of families 5 to 7: the message of a failed check, the copy
// of a developed outline into the pattern outline record, and the drawing picture of the active window.
#pragma once
#include "unfold/family567.h"

namespace plat {
class Canvas;
}

namespace bj::unfold {

// A failed check: the message (its text, then texts(240)) with the critical icon, titled texts(135), and
// back to the parameter page.
void jianchaShibai(int wenzi);
// Puts the outline into lunkuo as one part of the current view (zbshitu := dqshitu).
void tianLunkuo(const Kuangxian& k);
// Picture1 of the active family window.
plat::Canvas& tu1();
// The outline to AutoCAD (mode 3) or as the labelled figure (mode 2); returns true when it handled the
// output mode, so that the caller draws only in mode 1.
bool kuangxianShuchu(const std::string& biaoti);

}  // namespace bj::unfold
