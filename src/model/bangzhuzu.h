// The component help of the family whose window loaded last: titles and lines in the three languages.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Bangzhuzu {
    // (language 0..2)(component 0..25)
    plat::Arr<plat::Arr<std::string, 0, 25>, 0, 2> xmbiaoti;
    // (language)(component)(line 0..28); line 1 is the first
    plat::Arr<plat::Arr<plat::Arr<std::string, 0, 28>, 0, 25>, 0, 2> xmbangzhu;
    // (language)(component): lines stored
    plat::Arr<plat::Arr<uint8_t, 0, 25>, 0, 2> xmhangshu;
};
extern Bangzhuzu bangzhuzu;

}  // namespace bj
