// A fixed screen for tests, so that window geometry does not depend on the machine's display.
#pragma once
#include "platform/screen.h"

namespace support {

// A fixed screen of w x h twips whose work area is w x workHeight.
inline void fixScreen(double w, double h, double workHeight) {
    plat::ScreenMetrics m;
    m.widthTwips = w;
    m.heightTwips = h;
    m.workWidth = w;
    m.workHeight = workHeight;
    plat::setScreenMetrics(m);
}
// A fixed screen of w x h twips without a task bar.
inline void fixScreen(double w, double h) { fixScreen(w, h, h); }

}  // namespace support
