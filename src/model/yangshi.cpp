#include "model/yangshi.h"

#include "platform/canvas.h"
#include "platform/colors.h"

namespace bj {

void yongYangshi(plat::Canvas& c, const Yangshi& y, unsigned bufen) {
    if ((bufen & kBufenKuan) != 0) c.setDrawWidth(y.kuan);
    if ((bufen & kBufenYanse) != 0) c.setForeColor(plat::qbColor(y.yanse));
    if ((bufen & kBufenHuafa) != 0) c.setDrawStyle(y.huafa);
}

}  // namespace bj
