// The pattern computations of the four first components of families 1 to 4, free of any window: input
// checks, generator lengths, the cone fan, the reducing bend's tangent construction and the
// round-to-square triangulation. Each component has one shape: a value struct of the entered parameters,
// a check returning the message of the first failing rule, a computation returning the values the views
// draw from, and the outline of its pattern view. The component procedures keep the last result between
// their calls.
#pragma once
#include <cstdint>

#include "platform/vb.h"
#include "unfold/dian.h"
#include "unfold/kuangxian.h"
#include "unfold/xiaoxi.h"

namespace bj::zhankai {

using unfold::Kuangxian;
using unfold::Xiaoxi;

using plat::kBanPi;
using plat::kErPi;
using plat::kPi;

// ---- family 1: the obliquely cut round pipe ----------------------------------------------------------
struct XieqieguanCanshu {
    double d = 0, a = 0, H = 0, t = 0, n = 0;  // as entered: n not yet a whole number
};
struct XieqieguanZhi {
    double d = 0, a = 0, H = 0, t = 0;   // inner diameter, cut angle (degrees), height at the axis, plate
    int16_t n = 0;                       // divisions of the circumference
    double ahu = 0;                      // cut angle in radians
    double rm = 0, ro = 0, waijing = 0;  // mean and outer radius, outer diameter
    double L = 0, s = 0;                 // pattern length, spacing
    int16_t m = 0;                       // generator count of half the circumference
    plat::Arr<double, 0, 400> g;         // generator lengths 1..m
    double gmax = 0;
    double tana = 0;
    double gao = 0;  // height of the component view's figure box
};
// The checks of the entered values, in order, the first failing one only.
Xiaoxi xieqieguanJiancha(const XieqieguanCanshu& c);
// The stored values of an accepted entry (n already checked).
XieqieguanZhi xieqieguanJisuan(const XieqieguanCanshu& c);
// The check after the computation: the shortest generator must be positive.
Xiaoxi xieqieguanJiancha2(const XieqieguanZhi& z);
// View 1, the developed strip: its bottom edge, then the cut edge from the right through generators
// 1 .. m .. 1, closed.
Kuangxian xieqieguanKuangxian(const XieqieguanZhi& z);

// ---- family 2: the right circular cone ---------------------------------------------------------------
struct YuanzhuiCanshu {
    double D = 0, H = 0, t = 0;
};
struct YuanzhuiZhi {
    double D = 0, H = 0, t = 0;
    double r = 0;       // mean base radius
    double R = 0;       // slant height, the radius of the fan
    double S0 = 0;      // arc length, uncut
    double S = 0;       // arc length cut down to 0.1
    double jiaodu = 0;  // fan angle, degrees
    double jiao = 0;    // fan angle, radians
    double lx = 0;      // chord, cut down to 0.1
};
Xiaoxi yuanzhuiJiancha(const YuanzhuiCanshu& c);
YuanzhuiZhi yuanzhuiJisuan(const YuanzhuiCanshu& c);
// View 1, the fan about the origin: 61 points along its arc, then the apex, closed, with the arc itself
// and the arc's points left unlabelled in the multi-part figure.
Kuangxian yuanzhuiKuangxian(const YuanzhuiZhi& z);

// ---- family 3: the reducing bend ---------------------------------------------------------------------
struct YijingwanCanshu {
    double D = 0, h = 0, d = 0, L = 0, a = 0, t = 0, n = 0;
};
// The entered values and what is computed from them.
struct YijingwanZhi : YijingwanCanshu {
    double alpha = 0;  // a in radians
    double R1 = 0, R3 = 0;
    double beta = 0, theta = 0;
    double gamma1 = 0, gamma2 = 0;
    double hc = 0, e = 0, delta = 0, f = 0;
    int16_t M = 0;                // bandianshu
    plat::Arr<double, 0, 400> H;  // ygsuxian, pipe generators 1..M
    plat::Arr<double, 0, 400> C;  // zgsuxian, reducer generators 1..M
    double C1 = 0, m1 = 0, C3 = 0, C3f = 0, m3 = 0;
    double Ls = 0, xianchang = 0, shanjiaodu = 0, shanjiao = 0;
    // The component view's model points: x from the pipe axis, y downwards from the pipe end.
    Dian O, JA, JB, JiA, JiB, K, A, B, A1, B1, G;
    double xie = 0;  // s, the slope of the joint line across the outer diameter
    double tj = 0;
    double W0 = 0, H0 = 0, lambda = 0;
};
// The checks before the computation (order as entered), the first failing one only.
Xiaoxi yijingwanJiancha(const YijingwanCanshu& c);
// The computation: generators, circumferences, the reducer's fan and the model points of the component
// view.
YijingwanZhi yijingwanJisuan(const YijingwanCanshu& c);
// The checks after the computation: H(1) and C(1) positive.
Xiaoxi yijingwanJiancha2(const YijingwanZhi& z);
// View 1, the developed pipe: a strip of the mean circumference cut down to 0.1, its cut edge through
// generators 1 .. M .. 1, closed. (The reducer of view 2 is laid out by the equal-parts figure.)
Kuangxian yijingwanKuangxian(const YijingwanZhi& z);

// ---- family 4: the round-to-square transition --------------------------------------------------------
// The values of the triangulation.
struct Fangyuan {
    double fangbian = 0, banbian = 0;
    double zhouchang = 0, fenhuchang = 0;
    double jiefengchang = 0, jiefengchang2 = 0;
    int16_t sifendianshu = 0;
    plat::Arr<double, 0, 400> shichanga, shichangb, shichangc, shichangd;
    int16_t sjxce = 1;
    // Key points 1..8 of the pattern.
    plat::Arr<Dian, 1, 8> tzd;
    plat::Arr<double, 0, 480> yuanxa, yuanya, yuanxb, yuanyb, yuanxc, yuanyc, yuanxd, yuanyd;
    plat::Arr<double, 0, 960> yuanzongx, yuanzongy;
    int16_t yuanzongshu = 0;
    double bzbianjuxia = 3;  // the room below the pattern its dimensions need (the window side measures it)
};

using unfold::Tufanwei;

struct FangyuanCanshu {
    double D = 0, A = 0, H = 0, t = 0;
    int16_t n = 0;  // rounded to a whole number (halves to even) by the caller
};

// The entered values and what is computed from them.
struct FangyuanZhi : FangyuanCanshu {
    double r = 0;
    plat::Arr<double, 0, 400> theta;
    // The component view (recomputed with a raised thickness when drawn).
    double alpha = 0, w = 0, Ro = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double tukuan = 0, tugao = 0;    // component view figure
    double tukuan1 = 0, tugao1 = 0;  // the pattern's figure as the triangulation reported it
    // The pattern: true lengths and the triangulation, its extents, and whether every triangle closed.
    Fangyuan f;
    Tufanwei fanwei;
    bool bihe = false;
};
// n is rounded to a whole number first (halves to even) by the caller.
Xiaoxi fangyuanJiancha(const FangyuanCanshu& c);
// The true lengths, the triangulated pattern and the component view at the entered thickness.
FangyuanZhi fangyuanJisuan(const FangyuanCanshu& c);
// The component view's slope, plate width and extents with the plate thickness tp.
void fangyuanShitu(FangyuanZhi& z, double tp);
// View 1, the pattern (y turned downwards from its top): the seam side's key points 2..7, then the
// curved edge back round quarters b, a, d and c, closed.
Kuangxian fangyuanKuangxian(const FangyuanZhi& z);

// The third vertex of a triangle on P-Q (c the true length of PQ, b from P, a from Q, on side s); false
// when the three lengths make no triangle.
bool disandian(Dian P, Dian Q, double c, double b, double a, int s, Dian& out);

// The triangulation: key points, quarter tables, the whole curved edge and the extents (the room of the
// dimensions is the caller's). False when a triangle could not be closed: its vertex repeats the previous
// one and the pattern is collapsed.
bool sjx4Sanjiao(Fangyuan& f, Tufanwei& w);

}  // namespace bj::zhankai
