// Family 6, component 1: the rectangular branch on a round pipe.
#include <algorithm>
#include <cmath>
#include <string>

#include "coords/shujubiao.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/tuxing.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/tuxingcs.h"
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
#include "unfold/kuangjia567.h"
#include "unfold/zujian.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a601Parameters() {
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
    static A601Zhi z;
    return z;
}
}  // namespace unfold

namespace {

using namespace unfold;

int hang(int j, int n) { return std::abs(2 * j - n) / 2 + 1; }

// The component view: the sheet laid out for the elevation, end view and plan.
void a601Shitu(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A601Zhi& z = a601Zhi();
    g.zbshitu = 0;
    if (g.bujuyouxiao == 0 || g.shitubuju0 == 0) {
        t([&] {
            tz.tubiaoti = texts(927);
            tz.bianjux = 4;
            tz.bianjuy = 16.5;
            tz.bianjuyou = 33;
            tz.bianjuxia = 22;
            tz.tukuan = tz.biaotix = z.tukuan;
            tz.tugao = tz.biaotiy = z.tugao;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju0 = 1;
    }
    t([&] { tz.tuchicun = z.tukuan / 15; });
    t([&] { sxsufa(); });
    const double s = tz.tubili;
    t([&] {
        tz.tupiankuan = z.tukuan * s + tz.haomi[20] * 2.5;
        tz.tupiangao = z.tugao * s + 2 * tz.haomi[8] + tz.pianyiy + tz.haomi[10];
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    // Scaled lengths and the key points of the three projections.
    const double mm = tz.mmtwips, m8 = tz.haomi[8], m5 = 5 * mm;
    const double sa = z.sina, ca = z.cosa, ta = z.tana, al = z.alpha;
    const double L1s = z.L1 * s, L2s = z.L2 * s, L3s = z.L3 * s, L4s = z.L4 * s, Ds = z.D * s, Ws = z.W * s;
    double t1 = z.b1 * s, t2 = z.b2 * s;
    // A thin pipe wall is drawn at least 1 mm thick, and then the branch wall too.
    if (t1 < tz.haomi[1]) {
        t1 = tz.haomi[1];
        if (t2 < tz.haomi[1]) t2 = tz.haomi[1];
    }
    const double Ro = Ds / 2 + t1, Hbo = L3s / 2 + t2, Wo = Ws / 2 + t2;
    const double h0 = std::sqrt(std::max(0.0, Ro * Ro - Wo * Wo)), e1 = z.ro * s / ta;
    const double x0 = tz.haomi[10], xR = x0 + L1s;
    const double yB = z.Vb * s + Ro + tz.pianyiy, yA = yB - Ro, yT = yA - Ro;
    const double xA = xR - L4s;
    const double Ex = xA + L2s * ca, Ey = yA - L2s * sa;
    const double Px = Ex - Hbo * sa, Py = Ey - Hbo * ca, Qx = Ex + Hbo * sa, Qy = Ey + Hbo * ca;
    const double Pix = Px + t2 * sa, Piy = Py + t2 * ca, Qix = Qx - t2 * sa, Qiy = Qy - t2 * ca;
    const double P4x = Px - L3s / 4 * ca, P4y = Py + L3s / 4 * sa;
    const double Pi4x = Pix - L3s / 4 * ca, Pi4y = Piy + L3s / 4 * sa;
    const double xL = xA - Hbo / sa, xM = xA + Hbo / sa, xL1 = xL + h0 / ta, xM1 = xM + h0 / ta;
    const double xI = xA + (Hbo - t2) / sa, xI1 = xI + (Ro - t1) / ta, xN = xM1 - t2 / sa;
    const double xC = (z.L4 + 5 < z.Hb ? Qx : xR) + 35 * mm + Ro;
    const double yP = yB + 2 * m8 + tz.haomi[10] + Ro;
    tuxingcs.tuyuandianx = x0;
    tuxingcs.tuyuandiany = yB;
    Bzqingqiu& q = bzqingqiu;
    Tuxingcs& f = tuxingcs;
    const auto bi = [&](int width, int color, int style) {
        plat::Canvas& c = tu1();
        c.setDrawWidth(width);
        c.setForeColor(plat::qbColor(color));
        c.setDrawStyle(style);
    };

    // Centre lines, each 5 mm beyond what it marks.
    t([&] {
        bi(1, 9, 3);
        plat::Canvas& c = tu1();
        c.Line(x0 - m5, yA, xR + m5, yA);
        c.Line(xC - Ro - m5, yA, xC + Ro + m5, yA);
        c.Line(xA - m5 * ca, yA + m5 * sa, Ex + m5 * ca, Ey - m5 * sa);
        c.Line(xC, Py - m5, xC, yB + m5);
        c.Line(Ex, yP - Wo - m5, Ex, yP + Wo + m5);
        c.Line(x0 - m5, yP, (z.Hb <= z.L4 ? xR : Qx) + m5, yP);
        c.setDrawStyle(0);
    });

    // The diameter with the pipe wall, the branch depth with its wall, then the lengths and the width.
    const auto yinxianBiaozhu = [&](double x1, double y1, double x2, double y2, double juli, int ce,
                                    const char* biaoqian, double zhi, const char* fubiaoqian, double fuzhi,
                                    double houdu, int wenzimoshi) {
        q.qxx1 = x1;
        q.qxy1 = y1;
        q.qxx2 = x2;
        q.qxy2 = y2;
        q.bzpianju = juli;
        q.wtmbzce = static_cast<int16_t>(ce);
        q.bzxishu = 0.5;
        q.qxbiaoqian = biaoqian;
        q.qxzhi = zhi;
        q.wtmbzduan = 1;
        q.mbzbiaoqian = fubiaoqian;
        q.mbzzhi = fuzhi;
        q.wtmbzjuli = houdu;
        q.bzwenzimoshi = static_cast<uint8_t>(wenzimoshi);
        q.mubiaotu = 1;
        wtmbz();
    };
    t([&] {
        yinxianBiaozhu(xC - Ro + t1, yA, xC + Ro - t1, yA, m8 + Ro, -1, "Φ", quzheng1(z.D), "b1", quzheng2(z.b1), t1,
                       3);
    });
    t([&] { yinxianBiaozhu(Pix, Piy, Qix, Qiy, m8, 1, "L", z.L3, "b2", z.b2, t2, 1); });
    t([&] { tu1().setForeColor(plat::qbColor(9)); });
    t([&] { zhankai::duiqiBiaozhu(x0, yB, xR, yB, -1, 16 * mm, "L1", z.L1, 1); });
    t([&] { zhankai::duiqiBiaozhu(xA, yA, xR, yA, -1, m8 + Ro, "L4", z.L4, 1); });
    t([&] { zhankai::duiqiBiaozhu(xA, yA, Ex, Ey, 1, m5 + Hbo, "L2", z.L2, 1); });
    t([&] {
        zhankai::duiqiBiaozhu(Qx, yP + Wo - t2, Qx, yP - Wo + t2, -1, xR >= Qx ? m8 + (xR - Qx) : m8, "w", z.W, 1);
    });

    // Outlines.
    t([&] {
        bi(2, 0, 0);
        plat::Canvas& c = tu1();
        // End view.
        c.Circle(xC, yA, Ro);
        c.Circle(xC, yA, Ro - t1);
        c.Line(xC - Wo, Py, xC - Wo, yA - h0);
        c.Line(xC + Wo, Py, xC + Wo, yA - h0);
        c.Line(xC - Wo, Py, xC + Wo, Py);
        // Elevation: the top line stays open where the branch enters.
        c.Line(x0, yB, x0, yT);
        c.Line(xR, yB, xR, yT);
        c.Line(x0, yB, xR, yB);
        c.Line(x0, yT, xL + e1, yT);
        c.Line(xM + e1, yT, xR, yT);
        c.Line(xL1, yA - h0, Px, Py);
        c.Line(Qx, Qy, xM1, yA - h0);
        c.Line(Px, Py, Qx, Qy);
        c.Line(xL1, yA - h0, xM1, yA - h0);
        c.Line(Pi4x, Pi4y, Pix, Piy);
        // Plan.
        c.Line(x0, yP + Ro, x0, yP - Ro);
        c.Line(x0, yP + Ro, xR, yP + Ro);
        c.Line(x0, yP - Ro, xR, yP - Ro);
        c.Line(xL1, yP + Wo, Qx, yP + Wo);
        c.Line(xL1, yP - Wo, Qx, yP - Wo);
        c.Line(Px, yP + Wo, Px, yP - Wo);
        c.Line(Qx, yP + Wo, Qx, yP - Wo);
        const double wi = Wo - t1;
        c.Line(Px + t1, yP + wi, Qx - t1, yP + wi);
        c.Line(Px + t1, yP - wi, Qx - t1, yP - wi);
        c.Line(Px + t1, yP + wi, Px + t1, yP - wi);
        c.Line(Qx - t1, yP + wi, Qx - t1, yP - wi);
    });

    // Intersection curves in the plan. An elliptic arc by its horizontal and vertical semi-axes.
    const auto tuoyuanhu = [&](double cx, double a, double b, double qi, double zhi) {
        const double bili = b / a;
        tu1().Circle(cx, yP, bili < 1 ? a : b, std::nullopt, qi, zhi, bili);
    };
    const auto liangduan = [&](double cx, double a, double b, double jiao) {
        tuoyuanhu(cx, a, b, k2Pi - jiao, 0);
        tuoyuanhu(cx, a, b, 0, jiao);
    };
    t([&] {
        bi(2, 0, 0);
        const double ri = Ro - t1, ai = ri / ta;
        const auto gamma = [&] {
            const double c = Pix - xI;
            return std::atan(std::sqrt(std::max(0.0, ai * ai - c * c)) / c);
        };
        if (al > kPi / 4 && al != kPi / 2) {
            archgjx(Ro / ta, Ro, xL, yP, Wo, 0);
            if (Pix < xN) archgjx(ai, ri, xI, yP, Wo - t1, 0);
            else if (xN < Pix && Pix < xI1) liangduan(xI, ai, ri, gamma());
        } else if (al <= kPi / 4) {
            liangduan(xL, e1, e1 * ta, std::atan(Wo / h0));
            if (Pix < xN) {
                const double w2 = Wo - t2;
                liangduan(xI, ai, ri, std::atan(w2 / std::sqrt(ri * ri - w2 * w2)) - 0.03);
            } else if (xN < Pix && Pix < xI1) {
                liangduan(xI, ai, ri, gamma());
            }
        }
    });
    // Plan: the right pipe end, broken where the branch reaches past it.
    t([&] {
        bi(2, 0, 0);
        if (Qx > xR) {
            tu1().Line(xR, yP + Ro, xR, yP + Wo);
            tu1().Line(xR, yP - Ro, xR, yP - Wo);
        } else {
            tu1().Line(xR, yP + Ro, xR, yP - Ro);
        }
    });
    // The broken-out section of the branch wall at its end.
    t([&] {
        q.bzx1 = Pi4x;
        q.bzy1 = Pi4y;
        q.bzx2 = Pix;
        q.bzy2 = Piy;
        jihecs.jhdianx[0] = P4x;
        jihecs.jhdiany[0] = P4y;
        jihecs.jhdianx[1] = Px;
        jihecs.jhdiany[1] = Py;
        f.pxjianju = 4 * mm;
        f.pxxishu = -1;
        f.bhbzkaiguan = 0;
        banhoubz(0.5);
    });
    t([&] {
        bi(1, 0, 0);
        tu1().Circle(Px + 0.75 * L3s * ca, Py - 0.75 * L3s * sa, L3s, std::nullopt, kPi + al, kPi + al + 0.722734, 1.0);
    });
    // The angle of the branch.
    t([&] {
        double r = Ro;
        if (Ro * al < 900) r = 900 / al;
        if (L4s - 100 < r) r = L4s - 100;
        f.yuanxinx = xA;
        f.yuanxiny = yA;
        f.hubzbanjing = r;
        f.hubzmoshi = 6;
        f.hubzqijiao = 0;
        f.hubzzhijiao = al;
        f.hubzzhi = z.jiao;
        q.bzwenzimoshi = 1;
        q.bzxishu = 0.4;
        f.hubzdufu = 1;
        q.mubiaotu = 1;
        yhbzzh();
    });
}

// The developed branch (view 1).
void a601Zhiguan() {
    ErrorTrap t("  formbj6hb/a601   Err.Number：", Handler::RecordErrchul);
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A601Zhi& z = a601Zhi();
    const int n = z.n, m = z.m;
    if (g.zbshitu != g.dqshitu) {
        t([&] { tz.tubiaoti = texts(928); });
        t([&] { tianLunkuo(unfold::a601Zhiguan(z)); });
    }
    if (kuangxianShuchu(texts(928))) return;

    if (g.shitubuju1 == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.biaotix = tz.tukuan = 2 * (z.L3 + z.W);
            tz.biaotiy = tz.tugao = z.suxianb[m] > z.suxianc[m] ? z.suxianb[m] : z.suxianc[m];
            tz.bianjux = 8;
            tz.bianjuy = 20;
            tz.bianjuyou = 2;
            tz.bianjuxia = 1;
            tz.tupianjiax = tz.tupianjiay = tz.ewaix = tz.ewaiy = 0;
            for (int k = 1; k <= m; ++k) {
                zbbiao.zbshuju[1][k] = z.suxianb[k];
                zbbiao.zbshuju[2][k] = z.suxianc[k];
            }
            zbbiao.zbhangshu = static_cast<int16_t>(2 * (m + 1) - 1);
            zbbiao.zbxianshi = 1;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju1 = 1;
    }
    t([&] { tz.tuchicun = z.zhifenju; });
    t([&] { sxsufa(); });
    t([&] { txsufa1(); });
    const double s = tz.tubili, x0 = tz.pianyix, y0 = tz.pianyiy, xb = x0 + z.L3 * s;
    Bzqingqiu& q = bzqingqiu;
    t([&] {
        q.bzx1 = x0;
        q.bzy1 = y0 + z.suxianc[m] * s;
        q.bzx2 = x0;
        q.bzy2 = y0;
        q.bzwenzimoshi = 1;
        q.bzxuhao = static_cast<int16_t>(m);
        q.bzzhi = quzheng1(z.suxianc[m]);
        q.bzfangshi = 0;
        q.bzxianxing = 9;
        q.bzxishu = 0.5;
        zixibzc();
    });
    t([&] { bzdianxuan(1, tz.tukuan * s / 4, 0, 1, static_cast<int16_t>(m)); });
    t([&] {
        const auto mm = static_cast<int16_t>(m);
        zbbiaoa(2, 2, "Lb", 1, mm, "Lc", 1, mm, "Lc", 1, mm, "Ld", 1, mm);
    });
    // A wide face from xq: its generators, the cut, and the spacing dimension at its centre generator.
    const auto kuanmian = [&](double xq, const plat::Arr<double, 0, 400>& sx, const char* biaoqian) {
        q.bzxishu = 0.5;
        q.bzfangshi = 0;
        q.bzbiaoqian = biaoqian;
        q.bzwenzimoshi = zbbiao.bzxuandianshu == 1 ? 1 : 4;
        double px = 0, py = 0, xm = xq;
        for (int j = 0; j <= n; ++j) {
            const int r = hang(j, n);
            const double x = xq + j * z.zhifenju * s, y = y0 + sx[r] * s;
            t([&] {
                if (zbbiao.bzxuandian[1][r] == 1) {
                    q.bzx1 = x;
                    q.bzy1 = y0;
                    q.bzx2 = x;
                    q.bzy2 = y;
                    q.bzxuhao = static_cast<int16_t>(r);
                    q.bzzhi = quzheng1(sx[r]);
                    q.bzfangshi = 0;
                    q.bzxianxing = 9;
                    zixibzc();
                }
            });
            t([&] {
                if (j > 0) {
                    plat::Canvas& c = tu1();
                    c.setDrawWidth(2);
                    c.setForeColor(plat::qbColor(0));
                    c.Line(px, py, x, y);
                }
            });
            if (r == 1) xm = x;
            px = x;
            py = y;
        }
        t([&] {
            q.mbzce = 1;
            q.qxx1 = xm - z.zhifenju * s;
            q.qxy1 = y0;
            q.qxx2 = xm;
            q.qxy2 = y0;
            q.mbzzhi = quzheng2(z.zhifenju);
            mbzqxa();
        });
    };
    kuanmian(xb, z.suxianb, "Lb");
    const double xd = xb + z.W * s, xe = xd + z.L3 * s;
    kuanmian(xe, z.suxianc, "Lc");
    const double xf = xe + z.W * s;
    const double ya = y0 + z.suxianc[m] * s, yb = y0 + z.suxianb[m] * s;
    t([&] {
        plat::Canvas& c = tu1();
        c.setDrawWidth(2);
        c.setForeColor(plat::qbColor(0));
        c.Line(x0, y0, xf, y0);
        c.Line(x0, y0, x0, ya);
        c.Line(x0, ya, xb, yb);
        c.Line(xd, yb, xe, ya);
        c.Line(xf, y0, xf, ya);
        c.Line(xb, y0, xb, yb);
        c.Line(xd, y0, xd, yb);
        c.Line(xe, y0, xe, ya);
    });
    const auto kuandu = [&](double xa1, double xa2, const char* biaoqian, double zhi) {
        q.bzpianju = tz.haomi[12];
        q.qxce = 1;
        q.bzwenzimoshi = 1;
        q.bzxishu = 0.5;
        q.qxx1 = xa1;
        q.qxy1 = y0;
        q.qxx2 = xa2;
        q.qxy2 = y0;
        q.qxbiaoqian = biaoqian;
        q.qxzhi = zhi;
        wtbzqxa();
    };
    t([&] { kuandu(x0, xb, "L3", quzheng1(z.L3)); });
    t([&] { kuandu(xb, xd, "W", quzheng1(z.W)); });
    t([&] { kuandu(xd, xe, "L3", quzheng1(z.L3)); });
    t([&] { kuandu(xe, xf, "W", quzheng1(z.W)); });
    t([&] {
        plat::Canvas& c = tu1();
        c.setForeColor(plat::qbColor(0));
        c.setFontSize(15);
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
    if (g.zbshitu != g.dqshitu) t([&] { tianLunkuo(unfold::a601Zhuguan(z)); });
    if (kuangxianShuchu(texts(929))) return;

    if (g.shitubuju2 == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.tubiaoti = texts(929);
            tz.biaotix = tz.tukuan = z.L1;
            tz.biaotiy = tz.tugao = z.guanzhouchang;
            tz.bianjux = 13;
            tz.bianjuy = 13;
            tz.bianjuyou = 20;
            tz.bianjuxia = 1;
            tz.tupianjiax = tz.tupianjiay = tz.ewaix = tz.ewaiy = 0;
            for (int k = 1; k <= m; ++k) zbbiao.zbshuju[1][k] = z.kongbianju[k];
            zbbiao.zbhangshu = static_cast<int16_t>(m);
            zbbiao.zbxianshi = 1;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju2 = 1;
    }
    t([&] { tz.tuchicun = z.kongfenju; });
    t([&] { sxsufa(); });
    t([&] { txsufa1(); });
    const double s = tz.tubili, x0 = tz.pianyix, y0 = tz.pianyiy, xe = x0 + z.L1 * s;
    const double yS = y0 + z.guanzhouchang * s, ym = (y0 + yS) / 2;
    Bzqingqiu& q = bzqingqiu;
    t([&] {
        plat::Canvas& c = tu1();
        c.setDrawWidth(2);
        c.setForeColor(plat::qbColor(0));
        c.Line(x0, y0, xe, y0);
        c.Line(x0, y0, x0, yS);
        c.Line(x0, yS, xe, yS);
        c.Line(xe, y0, xe, yS);
    });
    const auto duiqi = [&](double xa1, double ya1, double xa2, double ya2, const char* biaoqian, double zhi,
                           double pianju) {
        q.bzpianju = pianju;
        q.qxce = 1;
        // The text mode is set here so that an earlier request cannot change these texts.
        q.bzwenzimoshi = 1;
        q.bzxishu = 0.5;
        q.qxx1 = xa1;
        q.qxy1 = ya1;
        q.qxx2 = xa2;
        q.qxy2 = ya2;
        q.qxbiaoqian = biaoqian;
        q.qxzhi = zhi;
        wtbzqxa();
    };
    t([&] { duiqi(x0, y0, xe, y0, "L1", quzheng1(z.L1), tz.haomi[5]); });
    t([&] { duiqi(x0, yS, x0, y0, "S1", quzheng1(z.guanzhouchang), tz.haomi[5]); });
    t([&] {
        plat::Canvas& c = tu1();
        c.setDrawStyle(3);
        c.setForeColor(plat::qbColor(9));
        c.Line(x0 - tz.haomi[2], ym, xe + tz.haomi[2], ym);
        c.setDrawStyle(1);
    });
    t([&] { bzdianxuan(1, z.konghuchang * s * 1.5, 0, 1, static_cast<int16_t>(m)); });
    t([&] {
        const auto mm = static_cast<int16_t>(m);
        zbbiaoa(2, 1, "L", 1, mm, "Lb", 1, mm, "Lc", 1, mm, "Ld", 1, mm);
    });
    const auto duan = [&](double xa1, double ya1, double xa2, double ya2, const char* biaoqian, int xuhao, double zhi,
                          double xishu) {
        q.bzx1 = xa1;
        q.bzy1 = ya1;
        q.bzx2 = xa2;
        q.bzy2 = ya2;
        q.bzbiaoqian = biaoqian;
        q.bzxuhao = static_cast<int16_t>(xuhao);
        q.bzzhi = zhi;
        q.bzxishu = xishu;
        q.bzfangshi = 0;
        q.bzxianxing = 9;
        zixibzc();
    };
    double pxf = 0, pxn = 0, pyu = 0, pyl = 0, yu = ym, yl = ym, xn = xe, xf = xe;
    for (int k = 1; k <= m; ++k) {
        xn = xe - z.kongbianju[k] * s;
        xf = xn - z.kongchang * s;
        yu = ym - z.kongfenju * (k - 1) * s;
        yl = ym + z.kongfenju * (k - 1) * s;
        const bool biao = zbbiao.bzxuandian[1][k] == 1;
        q.bzwenzimoshi = 1;
        for (const double y : {yu, yl}) {
            const double py = y == yu ? pyu : pyl;
            t([&] {
                if (biao) {
                    q.bzwenzimoshi = 1;
                    duan(xf, y, xn, y, "Lp", 0, quzheng1(z.kongchang), 0.5);
                }
            });
            t([&] {
                if (k > 1) {
                    plat::Canvas& c = tu1();
                    c.setDrawWidth(2);
                    c.setForeColor(plat::qbColor(0));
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
            q.bzwenzimoshi = zbbiao.bzxuandianshu > 1 ? 4 : 1;
            t([&] { duan(xn, yl, xe, yl, "L", k, quzheng1(z.kongbianju[k]), 0.2); });
            t([&] { duan(xn, yu, xe, yu, "L", k, quzheng1(z.kongbianju[k]), 0.2); });
        }
    }
    t([&] {
        plat::Canvas& c = tu1();
        c.setDrawWidth(2);
        c.setForeColor(plat::qbColor(0));
        c.Line(xf, yu, xn, yu);
        c.Line(xf, yl, xn, yl);
    });
    t([&] {
        q.mbzce = 1;
        tz.mbzpianjuzheng = tz.mbzpianjufu;
        q.bzwenzimoshi = 1;
        q.qxx1 = xe;
        q.qxy1 = yu;
        q.qxx2 = xe;
        q.qxy2 = yu + z.kongfenju * s;
        q.mbzzhi = quzheng2(z.kongfenju);
        mbzqxa();
    });
    t([&] { duiqi(xe, yu, xe, yl, "S2", quzheng1(z.konghuchang), tz.haomi[16]); });
}

// Recompute: the values, their checks and the generators. False when a check failed.
bool chongsuan(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    A601Zhi& z = a601Zhi();
    canshukuai.tishibz = 0;
    int msg = 0;
    t([&] { msg = a601Jisuan(z, canshukuai.csshuzhi, g.tuxuhaoshu); });
    if (msg != 0) {
        jianchaShibai(msg);
        return false;
    }
    g.shitubuju0 = 0;
    g.shitubuju1 = 0;
    g.shitubuju2 = 0;
    g.dqshitu = 0;
    g.jiangemoshi = 1;
    g.anniuxianshi[11] = g.anniuxianshi[12] = 1;
    g.anniuxianshi[13] = g.anniuxianshi[14] = 0;
    return true;
}

}  // namespace

void a601() {
    // The pattern views trap their own errors.
    unfold::zujianGuocheng(6, unfold::a601Parameters(), chongsuan,
                           {a601Shitu, [](ErrorTrap&) { a601Zhiguan(); }, [](ErrorTrap&) { a601Zhuguan(); }});
}

}  // namespace bj
