// Family 7, component 1: the sphere gores.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a701Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a701", 4,
        {{{1029, "  ", 600}, {1030, "  ", 5}, {1032, " ", 12}, {1031, " ", 12}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj7hb/a701   Err.Number："};
    return kRow;
}
}  // namespace unfold

void a701() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(7, unfold::a701Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
