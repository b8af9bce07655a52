// Family 4, component 1: the round-to-square transition.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a401Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a401", 5,
        {{{585, " ", 300}, {755, " ", 500}, {581, " ", 300}, {247, " ", 4}, {248, " ", 24}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj4hb/a401  Err.Number："};
    return kRow;
}
}  // namespace unfold

void a401() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(4, unfold::a401Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
