// What the dimensioning routines (dims/biaozhu.h, dims/tuxing.h) keep between calls. Every dimension
// takes its request as an argument struct; this record keeps only what outlives one call: the picture the
// zoom code last aimed the dimensions at, the dimension choice of the curve gallery, and the extents of
// offset and curve dimensions, which a view measures first and reads afterwards to lay out its margins.
// Picture coordinates are twips with the y axis pointing down.
#pragma once
#include <cstdint>

#include "platform/vb.h"

namespace bj {

struct Bzqingqiu {
    uint8_t mubiaotu = 1;       // target picture 1..4 = Picture1..Picture4 (set back to 1 by the zoom code)
    uint8_t quxianbiaozhu = 0;  // dimension choice of the curve routine (family gallery)
};
extern Bzqingqiu bzqingqiu;

// Extents of dimension elements: slot k the minimum, k + 1 the maximum (wtbzzb, squxian).
struct Fanwei {
    plat::Arr<double, 0, 20> fanweix;
    plat::Arr<double, 0, 20> fanweiy;
};
extern Fanwei fanwei;

}  // namespace bj
