// The computations of the first components of families 5, 6 and 7 (offset rectangular reducer,
// rectangular branch on a round pipe, sphere gores): the values each procedure keeps from one recompute
// to the next, the checks, and the developed outlines. Pure: nothing here touches a window.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb.h"
#include "unfold/kuangxian.h"

namespace bj::unfold {

using plat::kPi;
inline constexpr double k2Pi = 2 * kPi;
static_assert(k2Pi == 6.283185307);

// ---- family 5: the offset rectangular reducer ---------------------------------------------------------

struct A501Zhi {
    double L1 = 0, W1 = 0, L2 = 0, W2 = 0, H = 0, px = 0, py = 0, t = 0;
    plat::Arr<double, 0, 4> Ls, Lx;  // corner lines Ls1..Ls4, face diagonals Lx1..Lx4
    plat::Arr<double, 0, 4> kou2bian, kou1bian;
    plat::Arr<std::string, 0, 4> kou2biaoqian, kou1biaoqian;
    plat::Arr<double, 0, 9> lengxianchang;
    plat::Arr<std::string, 0, 10> lengxianbiaoqian;
};

// The combined check: every side and the height above 0, the thickness not negative.
bool a501Hege(double L1, double W1, double L2, double W2, double H, double t);
// The eight true lengths from the stored parameters.
void a501Zhenchang(A501Zhi& z);
// The tables the pattern reads (faces in unfolding order from the seam Ls3).
void a501Biao(A501Zhi& z);

// The oriented pattern points (1..5 opening 2, 6..10 opening 1; mm, x along B1->B5, y downwards) and
// their extents.
struct Juxing : Tufanwei {
    plat::Arr<double, 0, 10> zhankaix, zhankaiy;
    double W = 0, Hp = 0;  // cut down to 0.1
};
// Diagonal choice of face i: 1 joins Bi and T(i+1), 0 joins Ti and B(i+1).
int juxingDuijiao(int face);
void juxingJisuan(const A501Zhi& z, Juxing& j);
// The outline: T1..T5, then B5..B1, the closed contour and the three inner fold lines.
Kuangxian juxingKuangxian(const Juxing& j);

// ---- family 6: the rectangular branch on a round pipe --------------------------------------------------

struct A601Zhi {
    double D = 0, L1 = 0, L2 = 0, L3 = 0, W = 0, jiao = 0, L4 = 0, b1 = 0, b2 = 0, nZhi = 0;
    int n = 0, m = 0;
    double R = 0, r = 0, alpha = 0, beta = 0;
    double guanzhouchang = 0, konghuchang = 0, kongfenju = 0, zhifenju = 0, kongchang = 0;
    plat::Arr<double, 0, 400> kongbianju, suxianb, suxianc;
    // Kept for the views (replaced only when every check passed).
    double sina = 0, cosa = 0, tana = 0;
    double ro = 0, hb = 0, Hb = 0, Vb = 0, tugao = 0, tukuan = 0;
};

// Copies the ten values into z and runs the checks and the tables in their order; returns 0 when every
// check passed, else the text number of the first failing check. tuxuhaoshu receives n once the
// division count has passed its checks.
int a601Jisuan(A601Zhi& z, const plat::Arr<double, 0, 15>& v, int16_t& tuxuhaoshu);
// The developed branch (view 1) and the developed pipe with its hole (view 2).
Kuangxian a601Zhiguan(const A601Zhi& z);
Kuangxian a601Zhuguan(const A601Zhi& z);

// ---- family 7: sphere gores ----------------------------------------------------------------------------

struct A701Zhi {
    int16_t qiubanshu = 0;
    int16_t tuxuhaoshu = 0;  // M, divisions of the gore length
    int16_t qiuhangshu = 0;
    plat::Arr<double, 0, 400> qiubankuan;
    double qiubanchang = 0, qiufenchang = 0, qiuneibanjing = 0, banhouzhi = 0;
    double qiushitukuan = 0, qiushitugao = 0;
    uint8_t tuoyuanshu = 0;
};

// The checks in their order: 0 when all pass, else the message's text number.
int a701Jiancha(double D, double t, double N, double M);
// The gore values from passed input.
void a701Jisuan(A701Zhi& z, double D, double t, double N, double M);
// One gore as a closed polygon, 2M points.
Kuangxian a701Kuangxian(const A701Zhi& z);

}  // namespace bj::unfold
