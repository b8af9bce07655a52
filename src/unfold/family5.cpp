// Family 5, component 1: the offset rectangular reducer.
#include <algorithm>
#include <cmath>

#include "coords/zbbzcad.h"
#include "model/tuxingcs.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "typewin/framework/errlog.h"
#include "unfold/components.h"
#include "unfold/family567.h"
#include "unfold/kuangjia567.h"
#include "unfold/zujian.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a501Parameters() {
    static constexpr catalogue::Row kRow{
        1, "a501", 8,
        {{{837, " ", 320}, {838, " ", 240}, {839, " ", 420}, {840, " ", 300},
         {479, "  ", 500}, {841, " ", -150}, {842, " ", 210}, {843, "  ", 4}}},
        Handler::RecordErrchul, catalogue::Further::None, 0,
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
    // The front view's two opening lines and the top view's outer outline of opening 2.
    t([&] {
        plat::Canvas& c = tu1();
        const double x0 = tz.pianyix + ovL * s, xa = x0 + tp, xb = xa + z.L2 * s, xc = xb + tp;
        const double xm2 = xa + z.L2 * s / 2, xm1 = xm2 - z.px * s;
        const double xd = xm1 - z.L1 * s / 2, xe = xd - tp, xf = xm1 + z.L1 * s / 2, xg = xf + tp;
        const double y0 = tz.pianyiy, y1 = y0 + z.H * s;
        const double ya = y1 + tz.haomi[8] + tz.haomi[20] + ovT * s, yd = ya + 2 * tp + z.W2 * s;
        c.setDrawWidth(2);
        c.setDrawStyle(0);
        c.setForeColor(plat::qbColor(0));
        c.Line(x0, y0, xc, y0);
        c.Line(xe, y1, xg, y1);
        c.Line(xe, y1, x0, y0);
        c.Line(xg, y1, xc, y0);
        c.Line(xd, y1, xa, y0);
        c.Line(xf, y1, xb, y0);
        c.Line(x0, ya, xc, yd, std::nullopt, plat::Canvas::LineForm::Box);
        c.Line(xa, ya + tp, xb, yd - tp, std::nullopt, plat::Canvas::LineForm::Box);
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
    if (kuangxianShuchu(tz.tubiaoti)) return;

    if (g.shitubuju1 == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.tubiaoti = z.lengxianbiaoqian[10];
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
