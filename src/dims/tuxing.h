// Figure primitives of the developed patterns: the fan frame and fan, the projected arc, the radial line,
// the dimensioned curve and the arc divided into equal parts. Each takes its request as arguments or an
// argument struct; what a caller reads afterwards is returned, or (the extents of a curve dimension, the
// frame of a fan) left in the records fanwei and shankuang (model/).
#pragma once
#include <string>

#include "dims/jihe.h"
#include "platform/vb.h"

namespace bj {

// Styles of a fan (Shan::moshi).
enum Shanyang : int {
    kFanArc = 1,     // the arc with thin radial edges
    kFanSector = 2,  // a closed sector
};

// A fan about cx, cy of angle jiaodu (radians, symmetric about straight down) and radius banjing: style
// moshi 1 arc with thin radial edges, 2 closed sector.
struct Shan {
    double cx = 0, cy = 0, jiaodu = 0, banjing = 0;
    int moshi = kFanArc;
};

// A radial line at angle jiaodu about cx, cy from radius qi to radius zhong.
struct Jingxian {
    double cx = 0, cy = 0, jiaodu = 0, qi = 0, zhong = 0;
    int mubiao = 1;
};

// The dimension of the polyline x, y (points 1..dianshu) at distance pianju on side ce (its sign the side,
// its size a factor of the distance), value zhi written at the fraction xishu of the points (label
// biaoqian is kept with the request; the text shows the value). A measuring call (celiang) only stores
// the extents in fanwei slots fanweihao and fanweihao + 1 (cut to 19); a drawing call stores them too.
struct Quxianbz {
    const plat::Arr<double, 0, 400>* x = nullptr;
    const plat::Arr<double, 0, 400>* y = nullptr;
    int dianshu = 0;
    double ce = 1;
    double pianju = 0;
    double zhi = 0;
    std::string biaoqian{};
    double xishu = 0.5;
    bool celiang = false;
    int fanweihao = 0;
    int mubiao = 1;
};

// Frame of a fan of angle a (radians) and radius R (mm), inner radius r, rooms m1, m2 (sheet mm), scale k
// (twips per mm, 0 before the scale is known) into the record shankuang.
void yhdhwthg(double a, double R, double r, double m1, double m2, double k);
// The fan on Picture1; returns the arc ends (left, right).
Duan hyhzh(const Shan& a);
// Projected arc x = cx + a cos t, y = cy -/+ b sin t from t0 up to the half height e, on Picture1.
void archgjx(double a, double b, double cx, double cy, double e, double t0);
// The radial line in the dimension style; returns its points.
Duan huarxian(const Jingxian& a);
void squxian(const Quxianbz& a);

}  // namespace bj
