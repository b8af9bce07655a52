// The AutoCAD link state.
#pragma once
#include <cstdint>

namespace bj {

struct Cadzt {
    uint8_t cadbanbenhao = 0;   // version index 0..4 (2002..2007), 5 none
    uint8_t cadlianbanben = 0;  // version of the live connection
    uint8_t cadyilian = 0;      // 1 while connected
};
extern Cadzt cadzt;

constexpr uint8_t kCadBanbenMax = 5;

}  // namespace bj
