// The parameter block of the current component: captions, example values, what the user typed.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Canshukuai {
    plat::Arr<std::string, 0, 15> csmingcheng;  // captions of slots 1..csgeshu
    plat::Arr<double, 0, 15> csmoren;           // example values
    int16_t csgeshu = 0;                        // parameter count
    plat::Arr<std::string, 0, 15> cswenben;     // typed texts, trimmed, as captured by the draw command
    plat::Arr<double, 0, 15> csshuzhi;          // captured values
    int16_t tishibz = 0;                        // input-error flag: 0 none, 1 empty box or failed check, 2 not a number
};

extern Canshukuai canshukuai;

}  // namespace bj
