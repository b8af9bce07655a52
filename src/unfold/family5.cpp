// Family 5, component 1: the offset rectangular reducer.
#include <algorithm>
#include <cmath>

#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "typewin/framework/errlog.h"
#include "unfold/components.h"
#include "unfold/family567.h"
#include "unfold/kuangjia.h"
#include "unfold/kuangjia567.h"
#include "unfold/zujian.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a501Parameters() {
    static constexpr catalogue::Row kRow{1,
                                         "a501",
                                         8,
                                         {{{837, " ", 320},
                                           {838, " ", 240},
                                           {839, " ", 420},
                                           {840, " ", 300},
                                           {479, "  ", 500},
                                           {841, " ", -150},
                                           {842, " ", 210},
                                           {843, "  ", 4}}},
                                         Handler::RecordErrchul,
                                         catalogue::Further::None,
                                         0,
                                         "  formbj5hb/a501  Err.Number："};
    return kRow;
}

// The values of the last recompute and the oriented pattern points (the window keeps them for the run).
A501Zhi& a501Zhi() {
    static A501Zhi z;
    return z;
}
Juxing& juxingZhi() {
    static Juxing j;
    return j;
}
}  // namespace unfold

namespace {

using namespace unfold;

// The component view: the sheet laid out for the front and top views.
void a501Shitu(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A501Zhi& z = a501Zhi();
    g.zbshitu = 0;
    const double runL = z.L2 / 2 - z.px - z.L1 / 2, runR = z.L1 / 2 - z.L2 / 2 - z.px;
    const double kL = std::sqrt(z.H * z.H + runL * runL) / z.H, kR = std::sqrt(z.H * z.H + runR * runR) / z.H;
    const double ovL = std::max(0.0, z.L1 / 2 + z.px - z.L2 / 2), ovR = std::max(0.0, z.L1 / 2 - z.L2 / 2 - z.px);
    const double ovT = std::max(0.0, z.W1 / 2 - z.W2 / 2 - z.py), ovB = std::max(0.0, z.W1 / 2 - z.W2 / 2 + z.py);
    if (g.bujuyouxiao == 0 || g.shitubuju0 == 0) {
        t([&] { tz.tubiaoti = texts(844); });
        t([&] {
            // The thickness allowance in y is one plate thickness on each side.
            tz.biaotix = tz.tukuan = ovL + z.t * kL + z.L2 + z.t * kR + ovR;
            tz.biaotiy = tz.tugao = ovT + z.H + z.W2 + ovB + 2 * z.t;
            tz.bianjux = 20;
            tz.bianjuy = 10;
            tz.bianjuyou = z.px < 0 ? 16 : 30;
            tz.bianjuxia = 8 * 5.3;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju0 = 1;
    }
    t([&] { tz.tuchicun = tz.tugao / 20; });
    t([&] { sxsufa(); });
    const double s = tz.tubili;
    double tp = z.t * s;
    if (tp < 60) tp = 60;
    bzqingqiu.wtmbzjuli = tp;
    t([&] {
        tz.tupiankuan = (ovL + z.L2 + ovR) * s + tp * kL + tp * kR + tz.pianyix + tz.bianjuyou * tz.mmtwips;
        tz.tupiangao = tz.biaotiy * s + tz.pianyiy + tz.bianjuxia * tz.mmtwips + 2 * tp;
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    t([&] { tupianBiankuang(dqck(), "Picture1", 0); });
    // Picture positions of both views.
    const double mm = tz.mmtwips;
    const double x0 = tz.pianyix + ovL * s, xa = x0 + tp, xb = xa + z.L2 * s, xc = xb + tp;
    const double xm2 = xa + z.L2 * s / 2, xm1 = xm2 - z.px * s;
    const double xd = xm1 - z.L1 * s / 2, xe = xd - tp, xf = xm1 + z.L1 * s / 2, xg = xf + tp;
    const double y0 = tz.pianyiy, y1 = y0 + z.H * s;
    const double ya = y1 + tz.haomi[8] + tz.haomi[20] + ovT * s, yb = ya + tp, ym2 = yb + z.W2 * s / 2;
    const double yc = yb + z.W2 * s, yd = yc + tp;
    const double ym1 = ym2 + z.py * s;
    const double ye = ym1 - z.W1 * s / 2, yf = ye - tp, yg = ye + z.W1 * s, yh = yg + tp;
    tuxingcs.tuyuandianx = x0;
    tuxingcs.tuyuandiany = y0;
    Bzqingqiu& q = bzqingqiu;
    Tuxingcs& f = tuxingcs;
    const auto qb = [](int n) { return static_cast<long>(plat::qbColor(n)); };
    const auto bi = [&](int width, int color, int style) {
        plat::Canvas& c = tu1();
        c.setDrawWidth(width);
        c.setForeColor(qb(color));
        c.setDrawStyle(style);
    };

    // Front view: the two opening lines and both walls as hatched plate sections.
    t([&] {
        bi(2, 0, 0);
        tu1().Line(x0, y0, xc, y0);
        tu1().Line(xe, y1, xg, y1);
    });
    t([&] {
        q.bzx1 = xd;
        q.bzy1 = y1;
        q.bzx2 = xa;
        q.bzy2 = y0;
        jihecs.jhdianx[0] = xe;
        jihecs.jhdiany[0] = y1;
        jihecs.jhdianx[1] = x0;
        jihecs.jhdiany[1] = y0;
        f.pxjianju = 4 * mm;
        f.pxxishu = -1;
        f.bhbzkaiguan = 1;
        f.banhou = z.t;
        q.wtmbzjuli = tp;
        banhoubz(0.6);
    });
    t([&] {
        q.bzx1 = xg;
        q.bzy1 = y1;
        q.bzx2 = xc;
        q.bzy2 = y0;
        jihecs.jhdianx[0] = xf;
        jihecs.jhdiany[0] = y1;
        jihecs.jhdianx[1] = xb;
        jihecs.jhdiany[1] = y0;
        f.pxjianju = 4 * mm;
        f.pxxishu = -1;
        banhoubz(0.5);
    });
    // The line joining the two centres, dash-dot beyond both ends.
    t([&] {
        bi(1, 9, 0);
        q.bzx1 = xm2;
        q.bzy1 = y0;
        q.bzx2 = xm1;
        q.bzy2 = y1;
        q.yanchangxianxing = 3;
        q.yanchangqi = q.yanchangzhong = tz.haomi[8] / 2;
        q.yanchangyanse = 9;
        q.mubiaotu = 1;
        zixiyanchang();
    });
    // The height at the right end of the wider line.
    t([&] {
        bi(1, 9, 0);
        double X = xg;
        if (xc > xg) {
            X = xc;
            tu1().Line(xg, y1, xc, y1);
        } else {
            tu1().Line(xc, y0, xg, y0);
        }
        zhankai::duiqiBiaozhu(X, y1, X, y0, -1, tz.haomi[8], "h", z.H, 1);
    });

    // Top view: centre lines of both openings.
    t([&] {
        bi(1, 9, 3);
        plat::Canvas& c = tu1();
        const double m4 = 4 * mm;
        c.Line(x0 - m4, ym2, xc + m4, ym2);
        c.Line(xm2, ya - m4, xm2, yd + m4);
        c.Line(xe - m4, ym1, xg + m4, ym1);
        c.Line(xm1, yf - m4, xm1, yh + m4);
        c.setDrawStyle(0);
        if (xf < xb) c.Line(xg, ym1, xc, ym1);
        if (yf > ya) c.Line(xm1, yf, xm1, ya);
    });
    // Opening 1 as seen from above: hidden.
    t([&] {
        bi(1, 0, 1);
        tu1().Line(xd, ye, xf, yg, std::nullopt, plat::Canvas::LineForm::Box);
        tu1().Line(xe, yf, xg, yh, std::nullopt, plat::Canvas::LineForm::Box);
    });
    // The visible lines: opening 2, what of opening 1 sticks out or shows through, the corner lines.
    t([&] {
        bi(2, 0, 0);
        plat::Canvas& c = tu1();
        c.Line(x0, ya, xc, ya);
        c.Line(x0, ya, x0, yd);
        c.Line(xc, ya, xc, yd);
        c.Line(x0, yd, xc, yd);
        c.Line(xa, yb, xb, yb);
        c.Line(xa, yb, xa, yc);
        c.Line(xb, yb, xb, yc);
        c.Line(xa, yc, xb, yc);
        if (xg > xc) {
            c.Line(xc, ya, xg, yf);
            c.Line(xc, yd, xg, yh);
            c.Line(xg, yf, xg, yh);
        }
        if (xe < x0) {
            c.Line(x0, ya, xe, yf);
            c.Line(x0, yd, xe, yh);
            c.Line(xe, yf, xe, yh);
        }
        if (yh > yd) {
            c.Line(x0, yd, xe, yh);
            c.Line(xc, yd, xg, yh);
            c.Line(xe, yh, xg, yh);
        }
        if (yf < ya) {
            c.Line(x0, ya, xe, yf);
            c.Line(xc, ya, xg, yf);
            c.Line(xe, yf, xg, yf);
        }
        const bool shuzhi = ye <= yc && yg >= yb, shuiping = xd <= xb && xf >= xa;
        if (xa <= xd && xd <= xb && shuzhi) c.Line(xd, std::max(ye, yb), xd, std::min(yg, yc));
        if (xa <= xf && xf <= xb && shuzhi) c.Line(xf, std::max(ye, yb), xf, std::min(yg, yc));
        if (yb <= ye && ye <= yc && shuiping) c.Line(std::max(xd, xa), ye, std::min(xf, xb), ye);
        if (yb <= yg && yg <= yc && shuiping) c.Line(std::max(xd, xa), yg, std::min(xf, xb), yg);
    });
    // Inner corner lines, clipped to the inner opening of opening 2; the clipped-off rest is hidden.
    const auto jiaoxian = [&](double px, double py, double qx, double qy, double bx, bool xguo, double by, bool yguo) {
        double ex = qx, ey = qy;
        bool cai = false;
        if (xguo) {
            ey = py + (ey - py) * (bx - px) / (ex - px);
            ex = bx;
            cai = true;
        }
        if (yguo && (by > py ? ey > by : ey < by)) {
            ex = px + (ex - px) * (by - py) / (ey - py);
            ey = by;
            cai = true;
        }
        bi(2, 0, 0);
        tu1().Line(px, py, ex, ey);
        if (cai) {
            bi(1, 0, 1);
            tu1().Line(ex, ey, qx, qy);
            tu1().setDrawStyle(0);
        }
    };
    t([&] {
        if (xd > xa && ye > yb) jiaoxian(xa, yb, xd, ye, xb, xd > xb, yc, true);
    });
    t([&] {
        if (xf < xb && ye > yb) jiaoxian(xb, yb, xf, ye, xa, xf < xa, yc, true);
    });
    t([&] {
        if (xd > xa && yg < yc) jiaoxian(xa, yc, xd, yg, xb, xd > xb, yb, true);
    });
    t([&] {
        if (xf < xb && yg < yc) jiaoxian(xb, yc, xf, yg, xa, xf < xa, yb, true);
    });

    // Top view dimensions.
    const double ytop = std::min(ya, yf), yp = ytop - 5 * mm, xr = std::max(xc, xg);
    t([&] {
        if (ya > yf) {
            bi(1, 9, 1);
            tu1().Line(xm2, yf, xm2, ya);
        }
        bi(1, 9, 0);
    });
    // A small offset gets the short form with its arrowheads outside.
    const auto pianyi = [&](double x1, double y1, double x2, double y2, int ce, double juli, bool duan,
                            const char* biaoqian, double zhi) {
        if (!duan) {
            zhankai::duiqiBiaozhu(x1, y1, x2, y2, ce, juli, biaoqian, zhi, 1);
            return;
        }
        q.qxx1 = x1;
        q.qxy1 = y1;
        q.qxx2 = x2;
        q.qxy2 = y2;
        q.bzpianju = juli;
        q.qxce = static_cast<int16_t>(ce);
        q.mbzce = static_cast<int16_t>(ce);
        q.mbzpianju = static_cast<float>(juli);
        q.mbzbiaoqian = biaoqian;
        q.mbzzhi = zhi;
        q.bzxishu = 0.5;
        q.mubiaotu = 1;
        mbzqxa();
    };
    t([&] {
        pianyi(std::min(xm1, xm2), ytop, std::max(xm1, xm2), ytop, 1, 5 * mm, !(std::fabs(z.px) / z.L2 > 0.2), "px",
               std::fabs(z.px));
    });
    t([&] { zhankai::duiqiBiaozhu(xa, ya, xb, ya, 1, ya - yp + tz.haomi[8], "L2", z.L2, 1); });
    t([&] {
        if (xc < xg) {
            bi(1, 9, 3);
            tu1().Line(xc + 4 * mm, ym2, xg, ym2);
        }
        bi(1, 9, 0);
    });
    t([&] {
        pianyi(xr, std::max(ym1, ym2), xr, std::min(ym1, ym2), -1, tz.haomi[8], !(std::fabs(z.py) / z.W2 > 0.2), "py",
               std::fabs(z.py));
    });
    t([&] {
        if (z.px > 0) zhankai::duiqiBiaozhu(xc, yc, xc, yb, -1, xr - xc + 2.5 * tz.haomi[8], "w2", z.W2, 1);
        else zhankai::duiqiBiaozhu(x0, yc, x0, yb, 1, 12 * mm + std::max(0.0, x0 - xe), "w2", z.W2, 1);
    });
    t([&] { zhankai::duiqiBiaozhu(xd, yg, xd, ye, 1, 5 * mm + xd - std::min(x0, xe), "w1", z.W1, 1); });
    t([&] { zhankai::duiqiBiaozhu(xd, yg, xf, yg, -1, tz.haomi[8] + std::max(yd, yh) - yg, "l1", z.L1, 1); });
    // The letter beside the centre of opening 1.
    t([&] {
        plat::Canvas& c = tu1();
        c.CurrentX = xm1 + tz.haomi[8] / 6;
        c.CurrentY = ym1;
        c.setFontSize(std::max<int>(1, ziti.bzzihao + 1));
        c.setForeColor(qb(4));
        c.Print("o");
    });
}

// The developed pattern (view 1).
void juxing() {
    ErrorTrap t("  formbj5hb/juxing  Err.Number：", Handler::RecordErrchul);
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A501Zhi& z = a501Zhi();
    Juxing& j = juxingZhi();
    if (g.bujuyouxiao == 0) {
        t([&] { juxingJisuan(z, j); });
        g.shitubuju1 = 0;
        g.jiangemoshi = 1;
        g.anniuxianshi[11] = 1;
        g.anniuxianshi[12] = g.anniuxianshi[13] = g.anniuxianshi[14] = 0;
    }
    t([&] { tianLunkuo(juxingKuangxian(j)); });
    if (kuangxianShuchu(texts(1250))) return;

    if (g.shitubuju1 == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.tubiaoti = texts(1250);
            tz.bianjux = 6;
            tz.bianjuy = 8;
            tz.bianjuyou = 18;
            tz.bianjuxia = 12;
            tz.biaotix = tz.tukuan = j.W;
            tz.biaotiy = tz.tugao = j.Hp;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju1 = 1;
    }
    t([&] { tz.tuchicun = tz.tukuan / 10; });
    t([&] { sxsufa(); });
    t([&] { txsufa1(); });
    const double s = tz.tubili;
    const double ox = tz.pianyix - j.tuxmin * s, oy = tz.pianyiy - j.tuymin * s;
    const auto X = [&](double x) { return ox + s * x; };
    const auto Y = [&](double y) { return oy + s * y; };
    t([&] { tupianBiankuang(dqck(), "Picture1", 0); });
    t([&] { tu1().setDrawStyle(0); });
    t([&] {
        wtzbbz(0, 1, X(j.tuxmin), Y(j.tuxminy), X(j.tuxmax), Y(j.tuxmaxy),
               Y(j.tuymax) + tz.bianjuxia * tz.mmtwips - tz.haomi[3], quzheng1(tz.biaotix));
    });
    t([&] {
        wtzbbz(1, 1, X(j.tuyminx), Y(j.tuymin), X(j.tuymaxx), Y(j.tuymax),
               X(j.tuxmax) + tz.bianjuyou * tz.mmtwips - tz.haomi[6], quzheng1(tz.biaotiy));
    });
    Bzqingqiu& q = bzqingqiu;
    q.bzfangshi = 0;
    q.bzxianxing = 0;
    q.bzwenzimoshi = 1;
    q.bzxishu = 0.5;
    t([&] {
        tu1().setDrawStyle(0);
        tu1().setDrawWidth(1);
    });
    // Point numbers: B_i is i, T_i is 5 + i.
    const auto duan = [&](int a, int b, const std::string& biaoqian, double zhi) {
        q.bzx1 = X(j.zhankaix[a]);
        q.bzy1 = Y(j.zhankaiy[a]);
        q.bzx2 = X(j.zhankaix[b]);
        q.bzy2 = Y(j.zhankaiy[b]);
        q.bzbiaoqian = biaoqian;
        q.bzzhi = zhi;
        q.bzxuhao = 0;
        q.bzwenzimoshi = 1;
        zixibzc();
    };
    for (int i = 1; i <= 4; ++i) {
        t([&] { duan(i, i + 1, z.kou2biaoqian[i], quzheng1(z.kou2bian[i])); });
        t([&] { duan(5 + i, 6 + i, z.kou1biaoqian[i], quzheng1(z.kou1bian[i])); });
    }
    q.bzxishu = 0.5;
    for (int n = 1; n <= 9; ++n) {
        const int k = n / 2;
        t([&] {
            if (n % 2 == 1) {
                q.bzxianxing = 0;
                duan(k + 1, 6 + k, z.lengxianbiaoqian[n], quzheng1(z.lengxianchang[n]));
            } else {
                q.bzxianxing = 9;
                if (juxingDuijiao(k) == 1) duan(k, 6 + k, z.lengxianbiaoqian[n], quzheng1(z.lengxianchang[n]));
                else duan(k + 1, 5 + k, z.lengxianbiaoqian[n], quzheng1(z.lengxianchang[n]));
            }
        });
    }
}

// Recompute: the values, their check, the lengths and the table. False when the check failed.
bool chongsuan(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    A501Zhi& z = a501Zhi();
    const auto& v = canshukuai.csshuzhi;
    z.L1 = v[1];
    z.W1 = v[2];
    z.L2 = v[3];
    z.W2 = v[4];
    z.H = v[5];
    z.px = v[6];
    z.py = v[7];
    z.t = v[8];
    canshukuai.tishibz = 0;
    if (!a501Hege(z.L1, z.W1, z.L2, z.W2, z.H, z.t)) {
        jianchaShibai(234);
        return false;
    }
    t([&] { a501Zhenchang(z); });
    t([&] { a501Biao(z); });
    tuxingcs.banhou = z.t;
    g.shitubuju0 = 0;
    g.shitubuju1 = 0;
    g.dqshitu = 0;
    g.jiangemoshi = 1;
    g.anniuxianshi[11] = 1;
    g.anniuxianshi[12] = g.anniuxianshi[13] = g.anniuxianshi[14] = 0;
    return true;
}

}  // namespace

void a501() {
    // The pattern view traps its own errors.
    unfold::zujianGuocheng(5, unfold::a501Parameters(), chongsuan, {a501Shitu, [](ErrorTrap&) { juxing(); }});
}

}  // namespace bj
