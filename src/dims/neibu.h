// Pieces the dimensioning and figure routines share among themselves.
#pragma once
#include <string>

#include "dims/biaozhu.h"
#include "platform/vb.h"

namespace plat {
class Canvas;
}

namespace bj {
class ErrorTrap;

namespace dims {

using plat::kBanPi;
using plat::kErPi;
using plat::kPi;
using plat::kSanBanPi;

// Direction of a segment in [0, 2 pi), counter-clockwise on a y-down picture, by the fixed case table.
double fangxiangjiao(double dx, double dy);
// The text of a segment (upright, beside the line, kept within the segment), centred at the fraction
// xishu along it (0: at weizhi twips from point 1), in a palette colour.
void biaozhuWenzi(ErrorTrap& t, plat::Canvas* c, double x1, double y1, double x2, double y2, const std::string& wenzi,
                  double f, double xishu, double weizhi, int wenziyanse);
// The point at distance k on side s of a segment with direction (dx, dy) and length L.
void pianyiDian(double x, double y, double s, double k, double dx, double dy, double L, double& ox, double& oy);

// The two-point dimension x1,y1 - x2,y2 with arrowheads fangshi, its text as request a asks for it (any
// request with Chicun's text fields: biaoqian, xuhao, zhi, wenzimoshi, xishu, mubiao).
template <class Qingqiu>
Chicun chicunWenzi(double x1, double y1, double x2, double y2, const Qingqiu& a, int fangshi) {
    return {.x1 = x1,
            .y1 = y1,
            .x2 = x2,
            .y2 = y2,
            .biaoqian = a.biaoqian,
            .xuhao = a.xuhao,
            .zhi = a.zhi,
            .wenzimoshi = a.wenzimoshi,
            .fangshi = fangshi,
            .xishu = a.xishu,
            .mubiao = a.mubiao};
}

}  // namespace dims
}  // namespace bj
