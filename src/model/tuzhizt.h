// The drawing sheet: paper, zoom table, drawing area and title values of the active family window.
#pragma once
#include <cstdint>

#include "platform/vb.h"

namespace bj {

struct Tuzhizt {
    int16_t zhizhanghao = 0;        // paper index, 0 = A0 .. 4 = A4
    double zhikuan = 0;             // paper width, mm
    double zhigao = 0;              // paper height, mm
    uint8_t tuzhifangxiang = 0;     // sheet orientation 0 or 1
    double huitukuan = 0;           // drawing-area width
    double huitugao = 0;            // drawing-area height
    uint8_t suofangjimax = 0;       // largest zoom step
    plat::Arr<double, -40, 40> suofangbiao;  // zoom ratio per step; entries 0..40 filled
    uint8_t biaotizihao = 0;        // font size of the drawing title
    double kuangminleft = 0;        // smallest left of the drawing frame while dragged
    double kuangmintop = 0;         // smallest top of the drawing frame while dragged
    uint8_t tuxianshi1 = 0, tuxianshi2 = 0, tuxianshi3 = 0, tuxianshi4 = 0;
};
extern Tuzhizt tuzhizt;

}  // namespace bj
