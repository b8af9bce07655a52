// Family 6, component 1: the rectangular branch on a round pipe.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "coords/shujubiao.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/tuxing.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "typewin/framework/errlog.h"
#include "unfold/components.h"
#include "unfold/family567.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a601Parameters() {
    // Built once as a constant static and returned by reference, so every caller shares the same
    // row of ten entered values.
    static constexpr catalogue::Row kRow{1,
                                         "a601",
                                         10,
                                         {{{243, "  ", 400},
                                           {372, " ", 600},
                                           {912, " ", 500},
                                           {913, " ", 300},
                                           {914, "  ", 240},
                                           {915, "  ", 65},
                                           {916, " ", 400},
                                           {375, " ", 4},
                                           {917, " ", 3},
                                           {918, "  ", 6}}},
                                         Handler::RecordErrchul,
                                         catalogue::Further::None,
                                         0,
                                         "  formbj6hb/a601   Err.Number："};
    return kRow;
}

A601Zhi& a601Zhi() {
    // The one shared result; chongsuan replaces it only when both checks pass, and every view
    // reads it.
    static A601Zhi z;
    return z;
}
}  // namespace unfold

namespace {

using namespace unfold;
using zhankai::lunkuoShuchu;

int hang(int j, int n) { return std::abs(2 * j - n) / 2 + 1; }

// An aligned dimension on Picture1 in text mode 1.
void duiqi(double x1, double y1, double x2, double y2, const char* biaoqian, double zhi, double pianju) {
    // The dimension's offset is pianju; only the two ends, the label and the value vary.
    wtbzqxa({.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .pianju = pianju, .biaoqian = biaoqian, .zhi = zhi});
}

// Scaled lengths and the key points of the three projections (twips): the elevation's pipe (x0..xR,
// yT..yB about yA) and branch (P, Q its outer end corners, Pi, Qi inner, E its axis end), the end view
// about xC, the plan about yP.
struct A601Tu {
    // All lengths are in twips at the sheet scale, apart from the angle values sa..al.
    double mm, m8, m5;
    double sa, ca, ta, al, L3s, L4s, t1, t2, Ro, Hbo, Wo, h0, e1;
    double x0, xR, yB, yA, yT, xA, Ex, Ey, Px, Py, Qx, Qy, Pix, Piy, Qix, Qiy, P4x, P4y, Pi4x, Pi4y;
    double xL, xM, xL1, xM1, xI, xI1, xN, xC, yP;
};

// The sheet laid out for the three projections, the picture sized, and the positions.
A601Tu a601Buju(ErrorTrap& t, const A601Zhi& z) {
    Tuzhizt& tz = tuzhizt;
    // Sheet and scale are set up first; s is read only after sxsufa, which depends on tuchicun.
    zhankai::shituBuju(t, 0, {927, 4, 16.5, 33, 22, z.tukuan, z.tugao});
    t([&] { tz.tuchicun = z.tukuan / 15; });
    t([&] { sxsufa(); });
    const double s = tz.tubili;
    t([&] {
        tz.tupiankuan = z.tukuan * s + tz.haomi[20] * 2.5;
        tz.tupiangao = z.tugao * s + 2 * tz.haomi[8] + tz.pianyiy + tz.haomi[10];
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    A601Tu p{};
    p.mm = tz.mmtwips, p.m8 = tz.haomi[8], p.m5 = 5 * p.mm;
    p.sa = z.sina, p.ca = z.cosa, p.ta = z.tana, p.al = z.alpha;
    const double L1s = z.L1 * s, L2s = z.L2 * s, Ds = z.D * s, Ws = z.W * s;
    p.L3s = z.L3 * s, p.L4s = z.L4 * s;
    p.t1 = z.b1 * s, p.t2 = z.b2 * s;
    // A thin pipe wall is drawn at least 1 mm thick, and then the branch wall too.
    if (p.t1 < tz.haomi[1]) {
        p.t1 = tz.haomi[1];
        if (p.t2 < tz.haomi[1]) p.t2 = tz.haomi[1];
    }
    const double sa = p.sa, ca = p.ca, ta = p.ta, t1 = p.t1, t2 = p.t2;
    p.Ro = Ds / 2 + t1, p.Hbo = p.L3s / 2 + t2, p.Wo = Ws / 2 + t2;
    const double Ro = p.Ro, Hbo = p.Hbo;
    // h0 is the height above the axis where the branch's side faces meet the outer pipe surface.
    // e1 is how far the outer radius shifts along the pipe under the angle.
    p.h0 = std::sqrt(std::max(0.0, Ro * Ro - p.Wo * p.Wo)), p.e1 = z.ro * s / ta;
    p.x0 = tz.haomi[10], p.xR = p.x0 + L1s;
    // The pipe's bottom line leaves room above it for the branch's vertical reach Vb.
    p.yB = z.Vb * s + Ro + tz.pianyiy, p.yA = p.yB - Ro, p.yT = p.yA - Ro;
    p.xA = p.xR - p.L4s;
    // E is the end of the branch axis, L2 along the angle from the hole centre A.
    p.Ex = p.xA + L2s * ca, p.Ey = p.yA - L2s * sa;
    // The end corners lie Hbo either side of E, perpendicular to the axis; the inner corners lie
    // t2 closer in.
    p.Px = p.Ex - Hbo * sa, p.Py = p.Ey - Hbo * ca, p.Qx = p.Ex + Hbo * sa, p.Qy = p.Ey + Hbo * ca;
    p.Pix = p.Px + t2 * sa, p.Piy = p.Py + t2 * ca, p.Qix = p.Qx - t2 * sa, p.Qiy = p.Qy - t2 * ca;
    p.P4x = p.Px - p.L3s / 4 * ca, p.P4y = p.Py + p.L3s / 4 * sa;
    p.Pi4x = p.Pix - p.L3s / 4 * ca, p.Pi4y = p.Piy + p.L3s / 4 * sa;
    // xL and xM are where the branch's outer faces cross the pipe axis line; xL1 and xM1 are where
    // they reach height h0.
    p.xL = p.xA - Hbo / sa, p.xM = p.xA + Hbo / sa, p.xL1 = p.xL + p.h0 / ta, p.xM1 = p.xM + p.h0 / ta;
    p.xI = p.xA + (Hbo - t2) / sa, p.xI1 = p.xI + (Ro - t1) / ta, p.xN = p.xM1 - t2 / sa;
    // The end view goes 35 mm right of the pipe end or of the branch corner Q, whichever reaches
    // further.
    p.xC = (z.L4 + 5 < z.Hb ? p.Qx : p.xR) + 35 * p.mm + Ro;
    // The plan is placed below the elevation, separated by two 8 mm steps and a 10 mm step.
    p.yP = p.yB + 2 * p.m8 + tz.haomi[10] + Ro;
    return p;
}

// Centre lines, each 5 mm beyond what it marks; the diameter with the pipe wall, the branch depth with
// its wall, then the lengths and the width.
void a601Biaozhu(ErrorTrap& t, const A601Zhi& z, const A601Tu& p) {
    const double m5 = p.m5, m8 = p.m8, sa = p.sa, ca = p.ca, Ro = p.Ro, Wo = p.Wo;
    t([&] {
        plat::Canvas& c = tu1(yangshi::kZhongxin);
        c.Line(p.x0 - m5, p.yA, p.xR + m5, p.yA);
        c.Line(p.xC - Ro - m5, p.yA, p.xC + Ro + m5, p.yA);
        c.Line(p.xA - m5 * ca, p.yA + m5 * sa, p.Ex + m5 * ca, p.Ey - m5 * sa);
        c.Line(p.xC, p.Py - m5, p.xC, p.yB + m5);
        c.Line(p.Ex, p.yP - Wo - m5, p.Ex, p.yP + Wo + m5);
        // The plan's centre line ends at whichever of the pipe end and the branch corner lies
        // further right, by the same rule as the sheet width.
        c.Line(p.x0 - m5, p.yP, (z.Hb <= z.L4 ? p.xR : p.Qx) + m5, p.yP);
        yongYangshi(c, yangshi::kBiaozhu);
    });
    const auto yinxianBiaozhu = [&](double x1, double y1, double x2, double y2, double juli, int ce,
                                    const char* biaoqian, double zhi, const char* fubiaoqian, double fuzhi,
                                    double houdu, int wenzimoshi) {
        wtmbz({.duiqi = {.x1 = x1,
                         .y1 = y1,
                         .x2 = x2,
                         .y2 = y2,
                         .ce = ce,
                         .pianju = juli,
                         .biaoqian = biaoqian,
                         .zhi = zhi,
                         .wenzimoshi = wenzimoshi},
               .duan = 1,
               .juli = houdu,
               .fubiaoqian = fubiaoqian,
               .fuzhi = fuzhi});
    };
    t([&] {
        // The diameter is measured across the inner circle of the end view, with the wall b1 as a
        // second value.
        yinxianBiaozhu(p.xC - Ro + p.t1, p.yA, p.xC + Ro - p.t1, p.yA, m8 + Ro, -1, "Φ", quzheng1(z.D), "b1",
                       quzheng2(z.b1), p.t1, kTextLabelValue);
    });
    t([&] { yinxianBiaozhu(p.Pix, p.Piy, p.Qix, p.Qiy, m8, 1, "L", z.L3, "b2", z.b2, p.t2, kTextValue); });
    t([&] { tu1(yangshi::kBiaozhu); });
    t([&] { zhankai::duiqiBiaozhu(p.x0, p.yB, p.xR, p.yB, -1, 16 * p.mm, "L1", z.L1, kTextValue); });
    t([&] { zhankai::duiqiBiaozhu(p.xA, p.yA, p.xR, p.yA, -1, m8 + Ro, "L4", z.L4, kTextValue); });
    t([&] { zhankai::duiqiBiaozhu(p.xA, p.yA, p.Ex, p.Ey, 1, m5 + p.Hbo, "L2", z.L2, kTextValue); });
    t([&] {
        zhankai::duiqiBiaozhu(p.Qx, p.yP + Wo - p.t2, p.Qx, p.yP - Wo + p.t2, -1,
                              p.xR >= p.Qx ? m8 + (p.xR - p.Qx) : m8, "w", z.W, kTextValue);
    });
}

// The outlines of the end view, the elevation (its top line open where the branch enters) and the plan.
void a601Lunkuo(ErrorTrap& t, const A601Tu& p) {
    t([&] {
        plat::Canvas& c = tu1(yangshi::kLunkuo);
        const double xC = p.xC, yA = p.yA, Ro = p.Ro, Wo = p.Wo, h0 = p.h0, Py = p.Py;
        c.Circle(xC, yA, Ro);
        c.Circle(xC, yA, Ro - p.t1);
        c.Line(xC - Wo, Py, xC - Wo, yA - h0);
        c.Line(xC + Wo, Py, xC + Wo, yA - h0);
        c.Line(xC - Wo, Py, xC + Wo, Py);
        c.Line(p.x0, p.yB, p.x0, p.yT);
        c.Line(p.xR, p.yB, p.xR, p.yT);
        c.Line(p.x0, p.yB, p.xR, p.yB);
        // The elevation's top line is broken between the outer faces' crossings, where the branch
        // enters.
        c.Line(p.x0, p.yT, p.xL + p.e1, p.yT);
        c.Line(p.xM + p.e1, p.yT, p.xR, p.yT);
        c.Line(p.xL1, yA - h0, p.Px, Py);
        c.Line(p.Qx, p.Qy, p.xM1, yA - h0);
        c.Line(p.Px, Py, p.Qx, p.Qy);
        c.Line(p.xL1, yA - h0, p.xM1, yA - h0);
        c.Line(p.Pi4x, p.Pi4y, p.Pix, p.Piy);
        const double yP = p.yP;
        c.Line(p.x0, yP + Ro, p.x0, yP - Ro);
        c.Line(p.x0, yP + Ro, p.xR, yP + Ro);
        c.Line(p.x0, yP - Ro, p.xR, yP - Ro);
        c.Line(p.xL1, yP + Wo, p.Qx, yP + Wo);
        c.Line(p.xL1, yP - Wo, p.Qx, yP - Wo);
        c.Line(p.Px, yP + Wo, p.Px, yP - Wo);
        c.Line(p.Qx, yP + Wo, p.Qx, yP - Wo);
        // The inner outline of the branch in the plan is inset by the pipe wall thickness t1.
        const double wi = Wo - p.t1, l = p.Px + p.t1, r = p.Qx - p.t1;
        c.Line(l, yP + wi, r, yP + wi);
        c.Line(l, yP - wi, r, yP - wi);
        c.Line(l, yP + wi, l, yP - wi);
        c.Line(r, yP + wi, r, yP - wi);
    });
}

// Intersection curves in the plan; the right pipe end, broken where the branch reaches past it.
void a601Xiangguan(ErrorTrap& t, const A601Tu& p) {
    const double yP = p.yP, ta = p.ta, al = p.al, Ro = p.Ro, Wo = p.Wo, t1 = p.t1, xI = p.xI, Pix = p.Pix;
    // An elliptic arc by its horizontal and vertical semi-axes.
    const auto tuoyuanhu = [&](double cx, double a, double b, double qi, double zhi) {
        const double bili = b / a;
        tu1().Circle(cx, yP, bili < 1 ? a : b, std::nullopt, qi, zhi, bili);
    };
    const auto liangduan = [&](double cx, double a, double b, double jiao) {
        tuoyuanhu(cx, a, b, kErPi - jiao, 0);
        tuoyuanhu(cx, a, b, 0, jiao);
    };
    t([&] {
        tu1(yangshi::kLunkuo);
        const double ri = Ro - t1, ai = ri / ta;
        // The angle at which the inner face line Pix meets the inner ellipse whose centre is xI.
        const auto gamma = [&] {
            const double c = Pix - xI;
            return std::atan(std::sqrt(std::max(0.0, ai * ai - c * c)) / c);
        };
        // Above 45° the outer curve is drawn by archgjx. At 45° or below it is drawn as two
        // elliptic arcs symmetric about the axis. An angle equal to π/2 draws neither.
        if (al > kPi / 4 && al != kPi / 2) {
            archgjx(Ro / ta, Ro, p.xL, yP, Wo, 0);
            // Which inner curve is drawn depends on where the inner face lies relative to xN and
            // xI1.
            if (Pix < p.xN) archgjx(ai, ri, xI, yP, Wo - t1, 0);
            else if (p.xN < Pix && Pix < p.xI1) liangduan(xI, ai, ri, gamma());
        } else if (al <= kPi / 4) {
            liangduan(p.xL, p.e1, p.e1 * ta, std::atan(Wo / p.h0));
            if (Pix < p.xN) {
                const double w2 = Wo - p.t2;
                liangduan(xI, ai, ri, std::atan(w2 / std::sqrt(ri * ri - w2 * w2)) - 0.03);
            } else if (p.xN < Pix && Pix < p.xI1) {
                liangduan(xI, ai, ri, gamma());
            }
        }
    });
    t([&] {
        tu1(yangshi::kLunkuo);
        const double xR = p.xR;
        // The pipe's right end in the plan is drawn only outside the branch when the branch
        // reaches past it.
        if (p.Qx > xR) {
            tu1().Line(xR, yP + Ro, xR, yP + Wo);
            tu1().Line(xR, yP - Ro, xR, yP - Wo);
        } else {
            tu1().Line(xR, yP + Ro, xR, yP - Ro);
        }
    });
}

// The broken-out section of the branch wall at its end and the angle of the branch.
void a601Jieduan(ErrorTrap& t, const A601Zhi& z, const A601Tu& p) {
    t([&] {
        banhoubz({.x1 = p.Pi4x,
                  .y1 = p.Pi4y,
                  .x2 = p.Pix,
                  .y2 = p.Piy,
                  .x3 = p.P4x,
                  .y3 = p.P4y,
                  .x4 = p.Px,
                  .y4 = p.Py,
                  .jianju = 4 * p.mm,
                  .xieshu = kHatchLeanBack});
    });
    t([&] {
        tu1(yangshi::kXixian)
            .Circle(p.Px + 0.75 * p.L3s * p.ca, p.Py - 0.75 * p.L3s * p.sa, p.L3s, std::nullopt, kPi + p.al,
                    kPi + p.al + 0.722734, 1.0);
    });
    t([&] {
        double r = p.Ro;
        // The angle arc is kept at least 900 twips long but no longer than L4s - 100. For example,
        // al = π/2 and Ro = 400 give 628 < 900, so r = 900 / 1.571 ≈ 573.
        if (p.Ro * p.al < 900) r = 900 / p.al;
        if (p.L4s - 100 < r) r = p.L4s - 100;
        yhbzzh({.cx = p.xA,
                .cy = p.yA,
                .banjing = r,
                .moshi = kArcFromTo,
                .qijiao = 0,
                .zhijiao = p.al,
                .zhi = z.jiao,
                .xishu = 0.4,
                .dufu = true});
    });
}

// The component view: the sheet laid out for the elevation, end view and plan.
void a601Shitu(ErrorTrap& t) {
    // Clearing zbshitu makes the developed views write their outlines again the next time they are
    // shown.
    gongzuozt.zbshitu = 0;
    const A601Zhi& z = a601Zhi();
    const A601Tu p = a601Buju(t, z);
    a601Biaozhu(t, z, p);
    a601Lunkuo(t, p);
    a601Xiangguan(t, p);
    a601Jieduan(t, z, p);
}

// The sheet of a developed view: figure size and margins, no extra room, the value table filled by
// `biao` and shown, laid out once until the layout is invalidated (flag `buju`); then the scale for
// `tuchicun` and the picture.
struct Zhangmian {
    double kuan, gao, bianjux, bianjuy, bianjuyou, bianjuxia, tuchicun;
};
void zhankaiZhang(ErrorTrap& t, uint8_t& buju, const Zhangmian& m, const std::function<void()>& biao) {
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    // Layout runs only when this view's flag is clear or the shared layout has been invalidated;
    // the value table is filled before cshht.
    if (buju == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.biaotix = tz.tukuan = m.kuan;
            tz.biaotiy = tz.tugao = m.gao;
            tz.bianjux = m.bianjux;
            tz.bianjuy = m.bianjuy;
            tz.bianjuyou = m.bianjuyou;
            tz.bianjuxia = m.bianjuxia;
            tz.tupianjiax = tz.tupianjiay = tz.ewaix = tz.ewaiy = 0;
            biao();
            zbbiao.zbxianshi = 1;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        buju = 1;
    }
    // The scale and picture are set on every call, even when the layout is skipped.
    t([&] { tz.tuchicun = m.tuchicun; });
    t([&] { sxsufa(); });
    t([&] { txsufa1(); });
}

// The sheet of the developed branch: the generator table in two columns.
void a601ZhiguanBuju(ErrorTrap& t, const A601Zhi& z) {
    const int m = z.m;
    // Width 2(L3 + W), height set inside biao, and tuchicun set to the generator spacing.
    zhankaiZhang(t, gongzuozt.shitubuju1, {2 * (z.L3 + z.W), 0, 8, 20, 2, 1, z.zhifenju}, [&] {
        // The taller of the two wide faces.
        tuzhizt.biaotiy = tuzhizt.tugao = z.suxianb[m] > z.suxianc[m] ? z.suxianb[m] : z.suxianc[m];
        for (int k = 1; k <= m; ++k) {
            zbbiao.zbshuju[1][k] = z.suxianb[k];
            zbbiao.zbshuju[2][k] = z.suxianc[k];
        }
        // Two columns of m rows; for example, m = 4 gives 9.
        zbbiao.zbhangshu = static_cast<int16_t>(2 * (m + 1) - 1);
    });
}

// A wide face of the developed branch from xq: its generators (the chosen ones dimensioned), the cut, and
// the spacing dimension at its centre generator.
void a601Kuanmian(ErrorTrap& t, const A601Zhi& z, double xq, const plat::Arr<double, 0, 400>& sx,
                  const char* biaoqian) {
    const double s = tuzhizt.tubili, y0 = tuzhizt.pianyiy;
    const int n = z.n;
    // With more than one selected point, the label carries the row index as well.
    const int wenzimoshi = zbbiao.bzxuandianshu == 1 ? kTextValue : kTextLabelIndexValue;
    double px = 0, py = 0, xm = xq;
    for (int j = 0; j <= n; ++j) {
        const int r = hang(j, n);
        const double x = xq + j * z.zhifenju * s, y = y0 + sx[r] * s;
        t([&] {
            if (zbbiao.bzxuandian[1][r] == 1) {
                zixibzc({.x1 = x,
                         .y1 = y0,
                         .x2 = x,
                         .y2 = y,
                         .biaoqian = biaoqian,
                         .xuhao = r,
                         .zhi = quzheng1(sx[r]),
                         .wenzimoshi = wenzimoshi});
            }
        });
        t([&] {
            if (j > 0) {
                yongYangshi(tu1(), yangshi::kLunkuo);
                tu1().Line(px, py, x, y);
            }
        });
        // For even n, only j = n/2 reaches row 1, so xm is the centre generator's x.
        if (r == 1) xm = x;
        px = x;
        py = y;
    }
    // The spacing dimension spans from one step left of the centre generator to the centre
    // generator.
    t([&] { mbzqxa({.x1 = xm - z.zhifenju * s, .y1 = y0, .x2 = xm, .y2 = y0, .zhi = quzheng2(z.zhifenju)}); });
}

// The developed branch (view 1).
void a601Zhiguan() {
    ErrorTrap t("  formbj6hb/a601   Err.Number：", Handler::RecordErrchul);
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A601Zhi& z = a601Zhi();
    const int m = z.m;
    // The outline is rewritten only when the current view differs from the one last written.
    if (g.zbshitu != g.dqshitu) {
        t([&] { tz.tubiaoti = texts(928); });
        t([&] { kuangxianXieru(unfold::a601Zhiguan(z)); });
    }
    // When lunkuoShuchu returns true, the drawing below is skipped.
    if (lunkuoShuchu(t, texts(928))) return;
    a601ZhiguanBuju(t, z);
    const double s = tz.tubili, x0 = tz.pianyix, y0 = tz.pianyiy, xb = x0 + z.L3 * s;
    t([&] {
        // The left edge generator has the same height as face c's edge row m.
        zixibzc({.x1 = x0, .y1 = y0 + z.suxianc[m] * s, .x2 = x0, .y2 = y0, .xuhao = m, .zhi = quzheng1(z.suxianc[m])});
    });
    t([&] { bzdianxuan(1, tz.tukuan * s / 4, 0, 1, static_cast<int16_t>(m)); });
    t([&] {
        const auto mm = static_cast<int16_t>(m);
        zbbiaoa(2, 2, "Lb", 1, mm, "Lc", 1, mm, "Lc", 1, mm, "Ld", 1, mm);
    });
    a601Kuanmian(t, z, xb, z.suxianb, "Lb");
    const double xd = xb + z.W * s, xe = xd + z.L3 * s;
    a601Kuanmian(t, z, xe, z.suxianc, "Lc");
    const double xf = xe + z.W * s;
    const double ya = y0 + z.suxianc[m] * s, yb = y0 + z.suxianb[m] * s;
    t([&] {
        plat::Canvas& c = tu1(yangshi::kLunkuo);
        // Baseline, left edge, the two narrow faces' slanted top lines, and the four verticals at
        // the face edges.
        c.Line(x0, y0, xf, y0);
        c.Line(x0, y0, x0, ya);
        c.Line(x0, ya, xb, yb);
        c.Line(xd, yb, xe, ya);
        c.Line(xf, y0, xf, ya);
        c.Line(xb, y0, xb, yb);
        c.Line(xd, y0, xd, yb);
        c.Line(xe, y0, xe, ya);
    });
    const double h12 = tz.haomi[12];
    t([&] { duiqi(x0, y0, xb, y0, "L3", quzheng1(z.L3), h12); });
    t([&] { duiqi(xb, y0, xd, y0, "W", quzheng1(z.W), h12); });
    t([&] { duiqi(xd, y0, xe, y0, "L3", quzheng1(z.L3), h12); });
    t([&] { duiqi(xe, y0, xf, y0, "W", quzheng1(z.W), h12); });
    t([&] {
        plat::Canvas& c = tu1();
        c.setForeColor(plat::qbColor(0));
        c.setFontSize(15);
        // The face names sit half a generator step below the baseline, one at the middle of each
        // face.
        const double yc = y0 + z.zhifenju * s / 2;
        const struct {
            int wenzi;
            double x;
        } mian[] = {{892, (x0 + xb) / 2 - tz.haomi[7]},
                    {893, (xb + xd) / 2 - tz.haomi[10]},
                    {890, (xd + xe) / 2 - tz.haomi[7]},
                    {891, (xe + xf) / 2 - tz.haomi[10]}};
        for (const auto& f : mian) {
            c.CurrentX = f.x;
            c.CurrentY = yc;
            c.Print(texts(f.wenzi));
        }
    });
}
// The developed pipe with the hole (view 2).
void a601Zhuguan() {
    ErrorTrap t("  formbj6hb/a601   Err.Number：", Handler::RecordErrchul);
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A601Zhi& z = a601Zhi();
    const int m = z.m;
    if (g.zbshitu != g.dqshitu) t([&] { kuangxianXieru(unfold::a601Zhuguan(z)); });
    if (lunkuoShuchu(t, texts(929))) return;

    // Width L1, height the pipe's circumference, tuchicun set to the hole's spacing, and the table
    // of m hole-edge distances.
    zhankaiZhang(t, g.shitubuju2, {z.L1, z.guanzhouchang, 13, 13, 20, 1, z.kongfenju}, [&] {
        tz.tubiaoti = texts(929);
        for (int k = 1; k <= m; ++k) zbbiao.zbshuju[1][k] = z.kongbianju[k];
        zbbiao.zbhangshu = static_cast<int16_t>(m);
    });
    const double s = tz.tubili, x0 = tz.pianyix, y0 = tz.pianyiy, xe = x0 + z.L1 * s;
    const double yS = y0 + z.guanzhouchang * s, ym = (y0 + yS) / 2;
    t([&] {
        plat::Canvas& c = tu1(yangshi::kLunkuo);
        c.Line(x0, y0, xe, y0);
        c.Line(x0, y0, x0, yS);
        c.Line(x0, yS, xe, yS);
        c.Line(xe, y0, xe, yS);
    });
    t([&] { duiqi(x0, y0, xe, y0, "L1", quzheng1(z.L1), tz.haomi[5]); });
    t([&] { duiqi(x0, yS, x0, y0, "S1", quzheng1(z.guanzhouchang), tz.haomi[5]); });
    t([&] {
        plat::Canvas& c = tu1(yangshi::kZhongxin);
        c.Line(x0 - tz.haomi[2], ym, xe + tz.haomi[2], ym);
        yongYangshi(c, yangshi::kYincang);
    });
    t([&] { bzdianxuan(1, z.konghuchang * s * 1.5, 0, 1, static_cast<int16_t>(m)); });
    t([&] {
        const auto mm = static_cast<int16_t>(m);
        zbbiaoa(2, 1, "L", 1, mm, "Lb", 1, mm, "Lc", 1, mm, "Ld", 1, mm);
    });
    const auto duan = [&](double xa1, double ya1, double xa2, double ya2, const char* biaoqian, int xuhao, double zhi,
                          double xishu, int wenzimoshi) {
        zixibzc({.x1 = xa1,
                 .y1 = ya1,
                 .x2 = xa2,
                 .y2 = ya2,
                 .biaoqian = biaoqian,
                 .xuhao = xuhao,
                 .zhi = zhi,
                 .wenzimoshi = wenzimoshi,
                 .xishu = xishu});
    };
    // The previous row's points are read only from k = 2 on.
    double pxf = 0, pxn = 0, pyu = 0, pyl = 0, yu = ym, yl = ym, xn = xe, xf = xe;
    for (int k = 1; k <= m; ++k) {
        xn = xe - z.kongbianju[k] * s;
        xf = xn - z.kongchang * s;
        // Row k is mirrored above and below the centre line ym; yu moves up and yl moves down.
        yu = ym - z.kongfenju * (k - 1) * s;
        yl = ym + z.kongfenju * (k - 1) * s;
        const bool biao = zbbiao.bzxuandian[1][k] == 1;
        for (const double y : {yu, yl}) {
            // Each half is joined to its own previous row.
            const double py = y == yu ? pyu : pyl;
            t([&] {
                if (biao) duan(xf, y, xn, y, "Lp", 0, quzheng1(z.kongchang), 0.5, kTextValue);
            });
            t([&] {
                if (k > 1) {
                    plat::Canvas& c = tu1(yangshi::kLunkuo);
                    c.Line(xf, y, pxf, py);
                    c.Line(xn, y, pxn, py);
                }
            });
        }
        pxf = xf;
        pxn = xn;
        pyu = yu;
        pyl = yl;
        if (biao) {
            const int md = zbbiao.bzxuandianshu > 1 ? kTextLabelIndexValue : kTextValue;
            t([&] { duan(xn, yl, xe, yl, "L", k, quzheng1(z.kongbianju[k]), 0.2, md); });
            t([&] { duan(xn, yu, xe, yu, "L", k, quzheng1(z.kongbianju[k]), 0.2, md); });
        }
    }
    // The hole is closed across its outermost rows, at the last yu and yl.
    t([&] {
        plat::Canvas& c = tu1(yangshi::kLunkuo);
        c.Line(xf, yu, xn, yu);
        c.Line(xf, yl, xn, yl);
    });
    t([&] {
        // The spacing stands as far off as the other side's dimensions.
        tz.mbzpianjuzheng = tz.mbzpianjufu;
        mbzqxa({.x1 = xe, .y1 = yu, .x2 = xe, .y2 = yu + z.kongfenju * s, .zhi = quzheng2(z.kongfenju)});
    });
    t([&] { duiqi(xe, yu, xe, yl, "S2", quzheng1(z.konghuchang), tz.haomi[16]); });
}

// Recompute: the values, their checks and the generators. False when a check failed.
bool chongsuan(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    const auto& v = canshukuai.csshuzhi;
    // The ten entered values in A601Canshu's order.
    const A601Canshu c{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
    canshukuai.tishibz = 0;
    Xiaoxi x;
    t([&] { x = a601Jiancha(c); });
    if (x.ok()) {
        A601Zhi z;
        t([&] { z = a601Jisuan(c); });
        // The window counts its views by the divisions once the count has passed its checks, whether or not
        // the tables pass theirs.
        g.tuxuhaoshu = static_cast<int16_t>(z.n);
        t([&] { x = a601Jiancha2(z); });
        // A failed second check leaves the shared values of the last accepted entry.
        if (x.ok()) a601Zhi() = z;
    }
    // Returns false before the views are reset, so a rejected entry leaves them unchanged.
    if (!zhankai::jiaoyanTongguo(t, x)) return false;
    zhankai::shituChongzhi(2);
    g.jiangemoshi = 1;
    return true;
}

}  // namespace

// Component 6: a recompute step, then three views, which are the component view, the developed
// branch and the developed pipe.
void a601() {
    // The pattern views trap their own errors.
    unfold::zujianGuocheng(6, unfold::a601Parameters(), chongsuan,
                           {a601Shitu, [](ErrorTrap&) { a601Zhiguan(); }, [](ErrorTrap&) { a601Zhuguan(); }});
}

}  // namespace bj
