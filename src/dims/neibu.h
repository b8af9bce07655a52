// Pieces the dimensioning and figure routines share among themselves.
#pragma once
#include <string>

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

}  // namespace dims
}  // namespace bj
