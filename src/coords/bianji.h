// The outline edits of the edge-line editor, applied by the labelled figures before they draw.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/vb.h"

namespace bj {

// A typed point: part number (0 when none given) and point number within the part.
struct Dudian {
    int16_t duan = 0;
    long hao = 0;
};
// Reads a typed point. Empty: tishibz 1, texts(139); a non-digit after the first character: tishibz 2,
// texts(221). Returns false when refused (tishibz / tishi set).
bool dudian(const std::string& s, Dudian& d);

// Where the figure keeps what the edits need: the first and last point of a part, the saved copy of the
// points and its length.
struct BianjiHuanjing {
    std::function<int16_t(int16_t duan)> duanqi, duanzhi;
    const plat::Arr<double, 0, 3000>* beifenx = nullptr;  // the saved copy
    const plat::Arr<double, 0, 3000>* beifeny = nullptr;
    int16_t beifenchang = 0;
};

// Validates lkbianji against the parts duanqi..duanzhi drawn and applies it to lunkuo. On a refused
// request shows the message (critical, titled texts(135)) and returns false with the outline unchanged.
bool yingyongBianji(uint8_t duanqi, uint8_t duanzhi, const BianjiHuanjing& h);

}  // namespace bj
