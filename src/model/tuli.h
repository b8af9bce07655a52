// The legend request from a family window to the legend window.
#pragma once
#include <cstdint>

#include "platform/vb.h"

namespace bj {

struct Tuli {
    plat::Arr<plat::Arr<int16_t, 0, 3>, 0, 25> tushubiao;  // (component)(column): column 0 = legend pictures
    uint8_t tulishu = 0;
    double tulikuan = 0;
    double tuligao = 0;
    int16_t tulihao = 0;
};
extern Tuli tuli;

// Fills column 0 of tushubiao with the legend picture counts of a family's components.
void tianTushubiao(int family);

}  // namespace bj
