// The rotated-text font record: the logical font of dimension texts, the dimension text-size index, and
// the character width and row height tables per font step.
#pragma once
#include <cstdint>

#include "platform/canvas.h"
#include "platform/vb.h"

namespace bj {

struct Ziti {
    plat::Arr<double, 0, 30> zikuanbiao;  // character width in twips per font step (2..26 filled)
    plat::Arr<double, 0, 30> zigaobiao;   // row height in twips per font step: 19 d + 22
    uint8_t jianjuzihao = 0;              // font step used as a spacing by the first family-3 component
    int16_t bzzihao = 0;                  // dimension text size index 0..30
};
extern Ziti ziti;

}  // namespace bj
