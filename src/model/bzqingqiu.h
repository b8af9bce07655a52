// The dimension request: what the next dimensioning routine draws and where.
#pragma once
#include <cstdint>

namespace bj {

struct Bzqingqiu {
    uint8_t mubiaotu = 1;       // target picture of the next dimension: 1 Picture1 .. 4 Picture4
    uint8_t quxianbiaozhu = 0;  // dimension choice of the curve routine
};
extern Bzqingqiu bzqingqiu;

}  // namespace bj
