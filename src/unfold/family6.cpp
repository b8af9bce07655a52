// Family 6, component 1: the rectangular branch on a round pipe.
#include <string>

#include "coords/shujubiao.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/bzqingqiu.h"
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
#include "unfold/kuangjia567.h"
#include "unfold/zujian.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a601Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a601", 10,
        {{{243, "  ", 400}, {372, " ", 600}, {912, " ", 500}, {913, " ", 300},
         {914, "  ", 240}, {915, "  ", 65}, {916, " ", 400}, {375, " ", 4},
         {917, " ", 3}, {918, "  ", 6}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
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
    // The pipe in the elevation and the branch rising at its angle.
    t([&] {
        plat::Canvas& c = tu1();
        double t1 = z.b1 * s;
        if (t1 < tz.haomi[1]) t1 = tz.haomi[1];
        const double Ro = z.D * s / 2 + t1;
        const double x0 = tz.haomi[10], xR = x0 + z.L1 * s;
        const double yB = z.Vb * s + Ro + tz.pianyiy, yA = yB - Ro, yT = yA - Ro;
        const double xA = xR - z.L4 * s;
        const double Ex = xA + z.L2 * s * z.cosa, Ey = yA - z.L2 * s * z.sina;
        const double hbo = z.hb * s;
        c.setDrawWidth(2);
        c.setDrawStyle(0);
        c.setForeColor(plat::qbColor(0));
        c.Line(x0, yT, xR, yB, std::nullopt, plat::Canvas::LineForm::Box);
        const double Px = Ex - hbo * z.sina, Py = Ey - hbo * z.cosa, Qx = Ex + hbo * z.sina, Qy = Ey + hbo * z.cosa;
        c.Line(Px, Py, Qx, Qy);
        const double xL = xA - hbo / z.sina, xM = xA + hbo / z.sina;
        const double k = (yA - yT) / z.tana;
        c.Line(Px, Py, xL + k, yT);
        c.Line(Qx, Qy, xM + k, yT);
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
    const auto duan = [&](double xa1, double ya1, double xa2, double ya2, const char* biaoqian, int xuhao,
                          double zhi, double xishu) {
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
