// The AutoCAD link state.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/cadlink.h"

namespace bj {

struct Cadzt {
    uint8_t cadbanbenhao = 0;   // version index 0..4 (2002..2007), 5 none
    uint8_t cadlianbanben = 0;  // version of the last connection attempt
    uint8_t cadyilian = 0;      // 1 while connected
    // The application of the last successful creation and its active document; held until the program
    // ends, never closed.
    std::shared_ptr<plat::CadApplication> cadapp;
    std::shared_ptr<plat::CadDocument> caddoc;
};
extern Cadzt cadzt;

constexpr uint8_t kCadBanbenMax = 5;

}  // namespace bj
