// Family 5, component 1: the offset rectangular reducer.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a501Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a501", 8,
        {{{837, " ", 320}, {838, " ", 240}, {839, " ", 420}, {840, " ", 300},
         {479, "  ", 500}, {841, " ", -150}, {842, " ", 210}, {843, "  ", 4}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj5hb/a501  Err.Number："};
    return kRow;
}
}  // namespace unfold

void a501() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(5, unfold::a501Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
