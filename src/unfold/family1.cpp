// Family 1, component 1: the obliquely cut round pipe.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
const catalogue::Row& a101Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a101", 5,
        {{{229, " ", 350}, {230, " ", 25}, {231, " ", 250}, {232, " ", 4}, {233, " ", 24}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj1hb/a101   Err.Number："};
    return kRow;
}
}  // namespace unfold

void a101() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(1, unfold::a101Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
