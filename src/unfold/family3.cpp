// Family 3, component 1: the reducing bend.
#include "model/gongzuozt.h"
#include "unfold/components.h"

namespace bj {

namespace unfold {
// The handler of a301 has always logged itself as "a30"; the log keeps that text.
const catalogue::Row& a301Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a301", 7,
        {{{615, " ", 300}, {616, "  ", 200}, {481, " ", 200}, {617, "  ", 250},
         {618, "  ", 35}, {247, "  ", 4}, {248, "  ", 24}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
        "  formbj3hb/a30  Err.Number："};
    return kRow;
}
}  // namespace unfold

void a301() {
    // Picked in the gallery: define the parameters and move to parameter entry.
    if (gongzuozt.chuangkouzhuangtai == 1) {
        catalogue::run(3, unfold::a301Parameters());
        return;
    }
    // The recompute and the views come with the pattern computation; until then a drawing call leaves
    // everything as it is.
}

}  // namespace bj
