// The computations of the first components of families 5, 6 and 7 (offset rectangular reducer,
// rectangular branch on a round pipe, sphere gores), in the shape of families 1 to 4: a value struct of the
// entered parameters, a check returning the message of the first failing rule, a computation returning the
// values each procedure keeps from one recompute to the next, and the developed outlines. Pure: nothing
// here touches a window.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb.h"
#include "unfold/kuangxian.h"
#include "unfold/xiaoxi.h"

namespace bj::unfold {

using plat::kErPi;
using plat::kPi;

// ---- family 5: the offset rectangular reducer ---------------------------------------------------------

// The entered values: opening 1 (L1 x W1), opening 2 (L2 x W2) at height H offset by px, py, plate t.
struct A501Canshu {
    double L1 = 0, W1 = 0, L2 = 0, W2 = 0, H = 0, px = 0, py = 0, t = 0;
};
// The entered values and what is computed from them: the true lengths, the edges and the fold lines.
struct A501Zhi : A501Canshu {
    plat::Arr<double, 0, 4> Ls, Lx;  // corner lines Ls1..Ls4, face diagonals Lx1..Lx4
    plat::Arr<double, 0, 4> kou2bian, kou1bian;
    plat::Arr<std::string, 0, 4> kou2biaoqian, kou1biaoqian;
    plat::Arr<double, 0, 9> lengxianchang;
    plat::Arr<std::string, 0, 10> lengxianbiaoqian;
};

// The combined check: every side and the height above 0, the thickness not negative (text 234).
Xiaoxi a501Jiancha(const A501Canshu& c);
// The entered values, the eight true lengths and the tables the pattern reads (faces in unfolding order
// from the seam Ls3).
A501Zhi a501Jisuan(const A501Canshu& c);

// The oriented pattern points (1..5 opening 2, 6..10 opening 1; mm, x along B1->B5, y downwards) and
// their extents.
struct Juxing : Tufanwei {
    plat::Arr<double, 0, 10> zhankaix, zhankaiy;
    double W = 0, Hp = 0;  // cut down to 0.1
};
// Diagonal choice of face i: 1 joins Bi and T(i+1), 0 joins Ti and B(i+1).
int juxingDuijiao(int face);
Juxing juxingJisuan(const A501Zhi& z);
// The outline: T1..T5, then B5..B1, the closed contour and the three inner fold lines.
Kuangxian juxingKuangxian(const Juxing& j);

// ---- family 6: the rectangular branch on a round pipe --------------------------------------------------

// The entered values: pipe diameter D and length L1, branch length L2, section L3 x W at the angle jiao, hole
// position L4, plates b1 (pipe) and b2 (branch), divisions n.
struct A601Canshu {
    double D = 0, L1 = 0, L2 = 0, L3 = 0, W = 0, jiao = 0, L4 = 0, b1 = 0, b2 = 0;
    double n = 0;  // as entered: not yet a whole number
};
struct A601Zhi {
    double D = 0, L1 = 0, L2 = 0, L3 = 0, W = 0, jiao = 0, L4 = 0, b1 = 0, b2 = 0, nZhi = 0;
    int n = 0, m = 0;
    double R = 0, r = 0, alpha = 0, beta = 0;
    double guanzhouchang = 0, konghuchang = 0, kongfenju = 0, zhifenju = 0, kongchang = 0;
    plat::Arr<double, 0, 400> kongbianju, suxianb, suxianc;
    // For the views.
    double sina = 0, cosa = 0, tana = 0;
    double ro = 0, hb = 0, Hb = 0, Vb = 0, tugao = 0, tukuan = 0;
};

// The checks of the entered values, in order, the first failing one only (texts 234, 919 to 923).
Xiaoxi a601Jiancha(const A601Canshu& c);
// The values and the generator tables of an accepted entry.
A601Zhi a601Jisuan(const A601Canshu& c);
// The checks on the computed tables: the branch reaches the pipe, the hole lies on it (texts 924 to 926).
Xiaoxi a601Jiancha2(const A601Zhi& z);
// The developed branch (view 1) and the developed pipe with its hole (view 2).
Kuangxian a601Zhiguan(const A601Zhi& z);
Kuangxian a601Zhuguan(const A601Zhi& z);

// ---- family 7: sphere gores ----------------------------------------------------------------------------

// The entered values: inner diameter D, plate t, gores N, divisions M of a gore's length.
struct A701Canshu {
    double D = 0, t = 0;
    double N = 0, M = 0;  // as entered: not yet whole numbers
};

struct A701Zhi {
    int16_t qiubanshu = 0;
    int16_t tuxuhaoshu = 0;  // M, divisions of the gore length
    int16_t qiuhangshu = 0;
    plat::Arr<double, 0, 400> qiubankuan;
    double qiubanchang = 0, qiufenchang = 0, qiuneibanjing = 0, banhouzhi = 0;
    double qiushitukuan = 0, qiushitugao = 0;
    uint8_t tuoyuanshu = 0;
};

// The checks in their order, the first failing one only; the positive sizes (text 234) come last.
Xiaoxi a701Jiancha(const A701Canshu& c);
// The gore values of an accepted entry.
A701Zhi a701Jisuan(const A701Canshu& c);
// One gore as a closed polygon, 2M points.
Kuangxian a701Kuangxian(const A701Zhi& z);

}  // namespace bj::unfold
