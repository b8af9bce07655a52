// Family 6, component 1: the rectangular branch on a round pipe.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a601Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a601", 10,
        {{{243, "  ", 400}, {372, " ", 600}, {912, " ", 500}, {913, " ", 300},
         {914, "  ", 240}, {915, "  ", 65}, {916, " ", 400}, {375, " ", 4},
         {917, " ", 3}, {918, "  ", 6}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj6hb/a601   Err.Number："};
    return kRow;
}
}  // namespace unfold

void a601() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(6, unfold::a601Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
