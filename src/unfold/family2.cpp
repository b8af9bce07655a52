// Family 2, component 1: the right circular cone.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a201Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a201", 3,
        {{{478, "  ", 300}, {479, "  ", 300}, {247, "  ", 4}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj2hb/a201  Err.Number："};
    return kRow;
}
}  // namespace unfold

void a201() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(2, unfold::a201Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
