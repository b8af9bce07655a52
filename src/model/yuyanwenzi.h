// The UI text tables: the current table every caption, tool tip and message is read from, the simplified
// and traditional Chinese tables, and the language number.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Yuyanwenzi {
    plat::Arr<std::string, 0, 1500> wenzi;    // current table
    plat::Arr<std::string, 0, 1500> wenzijt;  // simplified Chinese
    plat::Arr<std::string, 0, 1500> wenzift;  // traditional Chinese
    plat::Arr<std::string, 0, 1500> wenzies;  // English: never filled
    int16_t yuyanhao = 0;                     // 0 simplified, 1 traditional, 2 English
    int32_t wenzishu = 0;                     // texts copied: highest number of the simplified file
};

extern Yuyanwenzi yuyanwenzi;

// Entry n of the current table; a number outside 0..1500 raises subscript out of range (9).
inline const std::string& texts(long n) { return yuyanwenzi.wenzi[n]; }

}  // namespace bj
