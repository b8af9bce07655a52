// Family 7, component 1: the sphere gores.
#include <cmath>
#include <string>

#include "coords/shujubiao.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "unfold/components.h"
#include "unfold/family567.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
// The row is a function-local static constexpr, so every call returns a reference to the same
// object; a701 hands it to zujianGuocheng.
const catalogue::Row& a701Parameters() {
    static constexpr catalogue::Row kRow{1,
                                         "a701",
                                         4,
                                         {{{1029, "  ", 600}, {1030, "  ", 5}, {1032, " ", 12}, {1031, " ", 12}}},
                                         Handler::RecordErrchul,
                                         catalogue::Further::None,
                                         0,
                                         "  formbj7hb/a701   Err.Number："};
    return kRow;
}

// This single static holds the computed values. chongsuan overwrites it with a701Jisuan's result,
// and the views read it through const references, so they always draw whatever the last successful
// recompute left.
A701Zhi& a701Zhi() {
    static A701Zhi z;
    return z;
}
}  // namespace unfold

namespace {

using namespace unfold;
using plat::kBanPi;
using plat::kSanBanPi;
using zhankai::lunkuoShuchu;

// The request of the section detail, set by the component view right before it and kept for the window's
// own later calls (the detail turns half a turn each pass and dimensions only on its first).
struct Poumian {
    double cx = 0, cy = 0;  // centre of the sphere, twips
    double banjing = 0;     // outer radius, twips
    double zhijing = 0;     // inside diameter shown, mm
    double jiao = 0;        // direction of the detail, radians
    uint8_t bz = 0;         // 1: the next pass also dimensions the thickness
    double houdu = 0;       // drawn thickness, twips
    double banhou = 0;      // plate thickness shown, mm
};
// a701Shitu fills this just before it calls yuanpoumian, and yuanpoumian changes jiao and bz as it
// runs. A later call without a fresh fill therefore draws the detail at the same direction (two
// half turns) but with no dimensions.
Poumian poumian;

// The title is text 1037, then the trimmed gore count, then text 1038. It is used both as the
// drawing title and as the name passed to lunkuoShuchu.
std::string gorebiaoti(const A701Zhi& z) { return texts(1037) + plat::Trim(plat::Str(z.qiubanshu)) + texts(1038); }

// The component view: front view with the meridians, plan view along the axis, then the section detail.
void a701Shitu(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A701Zhi& z = a701Zhi();
    // a701z1 compares zbshitu with dqshitu to decide whether to write the outline again, so
    // recording view 0 here makes the next gore view rewrite it.
    g.zbshitu = 0;
    // The layout is set up only when it is invalid or view 0 has not been laid out yet. Setting
    // both flags afterwards keeps later redraws from resetting it.
    if (g.bujuyouxiao == 0 || g.shitubuju0 == 0) {
        t([&] {
            tz.tubiaoti = texts(1036);
            tz.bianjux = 8.0 / 2;
            tz.bianjuy = 8.0 / 2;
            tz.bianjuyou = 1;
            tz.bianjuxia = 25;
            tz.biaotix = tz.tukuan = z.qiushitukuan;
            tz.biaotiy = tz.tugao = z.qiushitugao;
        });
        t([&] { cshht(); });
        t([&] { tz.tuchicun = tz.biaotix / 10; });
        g.bujuyouxiao = 1;
        g.shitubuju0 = 1;
    }
    t([&] { huabu(dqck(), "Picture2").Cls(); });
    t([&] { sxsufa(); });
    // gg, taken from tz.haomi[8], is the gap placed around and between the two stacked views.
    const double gg = tz.haomi[8];
    // Sizes are scaled into drawing units by tubili. For example, qiuneibanjing 500, banhouzhi 10
    // and tubili 2 give ri 1000, tt 20, Ro 1020 and Do 2040.
    const double ri = z.qiuneibanjing * tz.tubili, tt = z.banhouzhi * tz.tubili, Ro = ri + tt, Do = 2 * Ro;
    t([&] {
        // The picture is one outer diameter plus gg wide, and two diameters (front above plan)
        // plus 1.5 gg high.
        tz.tupiankuan = 2 * gg + Do;
        tz.tupiangao = 2 * Do + 1.5 * gg;
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    // Both views share cx. Continuing the example with gg 100: cx = 1070, cy1 = 1070, and cy2 =
    // 1070 + 2040 + 100 = 3210.
    const double cx = gg / 2 + Do / 2, cy1 = gg / 2 + Ro, cy2 = cy1 + Do + gg;
    const double top = cy1 - Ro, bottom = cy2 + Ro, left = cx - Ro, right = cx + Ro;
    t([&] {
        plat::Canvas& c = tu1(yangshi::kZhongxin);
        c.Line(cx, top - gg / 2, cx, bottom + gg / 2);
        c.Line(left - gg / 2, cy1, right + gg / 2, cy1);
        c.Line(left - gg / 2, cy2, right + gg / 2, cy2);
        yongYangshi(c, yangshi::kLunkuo);
        c.Circle(cx, cy1, Ro);
        c.Line(cx, top, cx, top + Do);
    });
    // Each meridian is drawn with 1/sin(2πi/qiubanshu) as Circle's last argument. For example, 12
    // gores and i = 1 give 1/sin 30° = 2.
    for (int i = 1; i <= z.tuoyuanshu; ++i) {
        t([&] {
            tu1().Circle(cx, cy1, Ro, std::nullopt, std::nullopt, std::nullopt, 1 / std::sin(kErPi * i / z.qiubanshu));
        });
    }
    // The plan view is a regular polygon of qiubanshu sides with a spoke to each vertex. q starts
    // at angle 0, and the last vertex (angle 2π) lands back on it, which closes the outline.
    t([&] {
        plat::Canvas& c = tu1();
        double qx = cx + Ro, qy = cy2;
        for (int i = 1; i <= z.qiubanshu; ++i) {
            const double a = kErPi * i / z.qiubanshu;
            const double px = cx + Ro * std::cos(a), py = cy2 - Ro * std::sin(a);
            c.Line(cx, cy2, px, py);
            c.Line(px, py, qx, qy);
            qx = px;
            qy = py;
        }
    });
    // The detail is centred on the front view at direction 0.4 rad, with bz 1 so its first pass
    // dimensions the wall. This must precede yuanpoumian, which reads only poumian.
    t([&] { poumian = {cx, cy1, Ro, 2 * z.qiuneibanjing, 0.4, 1, tt, z.banhouzhi}; });
    t([&] { yuanpoumian(); });
}

// The gore on the sheet, its outline, or its outline to AutoCAD / as the labelled figure.
void a701z1() {
    ErrorTrap t("  formbj7hb/a701z1   Err.Number：", Handler::RecordErrchul);
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    const A701Zhi& z = a701Zhi();
    // The outline is written again only when the view last recorded differs from the current one.
    if (g.zbshitu != g.dqshitu) t([&] { kuangxianXieru(a701Kuangxian(z)); });
    // When lunkuoShuchu reports true, nothing is drawn here.
    if (lunkuoShuchu(t, gorebiaoti(z))) return;

    // Station 1 gives the figure height, and the stations are copied into column 1 of the
    // coordinate table as rows 1..R.
    const int R = z.qiuhangshu;
    if (g.shitubuju1 == 0 || g.bujuyouxiao == 0) {
        t([&] {
            tz.tubiaoti = gorebiaoti(z);
            tz.biaotix = tz.tukuan = z.qiubanchang;
            tz.biaotiy = tz.tugao = z.qiubankuan[1];
            tz.bianjux = 1;
            tz.bianjuy = 21;
            tz.bianjuyou = 1;
            tz.bianjuxia = 1;
            for (int i = 1; i <= R; ++i) zbbiao.zbshuju[1][i] = z.qiubankuan[i];
            zbbiao.zbhangshu = static_cast<int16_t>(R);
            zbbiao.zbxianshi = 1;
        });
        t([&] { cshht(); });
        t([&] { tz.tuchicun = z.qiufenchang; });
        g.bujuyouxiao = 1;
        g.shitubuju1 = 1;
    }
    t([&] { sxsufa(); });
    // h is half the scaled width of station 1, and d is the scaled spacing between stations.
    const double s = tz.tubili, h = z.qiubankuan[1] / 2 * s, d = z.qiufenchang * s;
    t([&] { txsufa1(); });
    // ox is the gore's middle across (half its length plus the margin haomi[1]). oy is its centre
    // line, h below the margin haomi[20]. The gore is mirrored about both.
    const double ox = z.qiubanchang / 2 * s + tz.haomi[1], oy = tz.haomi[20] + h;
    t([&] {
        plat::Canvas& c = tu1(yangshi::kBiaozhu);
        c.setForeColor(9);  // the colour value 9 itself, a near-black red, which no style row names
    });
    const auto r16 = static_cast<int16_t>(R);
    t([&] { bzdianxuan(1, tz.tukuan * s * 0.9, 0, 1, r16); });
    t([&] { jgsju(2, 1, "ms", 1, r16, "Lb", 1, r16, "Lc", 1, r16, "Ld", 1, r16, "Lc", 1, r16, "Ld", 1, r16); });
    // Only the value is printed when exactly one station is selected; otherwise the label, index
    // and value are printed.
    const int wenzimoshi = zbbiao.bzxuandianshu == 1 ? kTextValue : kTextLabelIndexValue;
    // The p* variables hold the previous station's edges so each outline segment joins
    // neighbouring stations. xmin and xmax end at the outermost stations for the overall length.
    double pxl = ox, pxr = ox, pyt = oy, pyb = oy, xmin = ox, xmax = ox;
    for (int i = 1; i <= R; ++i) {
        // Station i lies (i−1)·d either side of ox. For example, d 100 and i 3 give xl = ox − 200
        // and xr = ox + 200.
        const double xl = ox - (i - 1) * d, xr = ox + (i - 1) * d;
        const double yt = oy - z.qiubankuan[i] / 2 * s, yb = oy + z.qiubankuan[i] / 2 * s;
        // A station is width-dimensioned only when it is selected in bzxuandian, and the last
        // station never is.
        const bool biao = zbbiao.bzxuandian[1][i] == 1 && i < R;
        const auto kuan = [&](double x) {
            zixibzc({.x1 = x,
                     .y1 = yb,
                     .x2 = x,
                     .y2 = yt,
                     .biaoqian = "ms",
                     .xuhao = i,
                     .zhi = quzheng1(z.qiubankuan[i]),
                     .wenzimoshi = wenzimoshi});
        };
        t([&] {
            if (biao) kuan(xl);
        });
        // Station 1 sits at ox, where xl equals xr. It is dimensioned once and has no earlier
        // station to join.
        if (i > 1) {
            t([&] {
                if (biao) kuan(xr);
            });
            t([&] {
                plat::Canvas& c = tu1(yangshi::kLunkuo);
                c.Line(pxl, pyt, xl, yt);
                c.Line(pxr, pyt, xr, yt);
                c.Line(pxl, pyb, xl, yb);
                c.Line(pxr, pyb, xr, yb);
            });
        }
        // The station spacing is dimensioned once, along the top edge from station 2 on the left
        // back to the centre.
        if (i == 2) t([&] { mbzqxa({.x1 = xl, .y1 = yt, .x2 = ox, .y2 = yt, .zhi = quzheng2(z.qiufenchang)}); });
        pxl = xl;
        pxr = xr;
        pyt = yt;
        pyb = yb;
        if (i == R) {
            xmin = xl;
            xmax = xr;
        }
    }
    // The overall length runs between the outermost stations, offset by haomi[12] + h so it clears
    // the lower edge.
    t([&] {
        wtbzqxa({.x1 = xmin,
                 .y1 = oy,
                 .x2 = xmax,
                 .y2 = oy,
                 .pianju = tz.haomi[12] + h,
                 .biaoqian = "ls",
                 .zhi = quzheng1(z.qiubanchang)});
    });
}

// Recompute: the values, their check and the gores. False when the check failed.
bool chongsuan(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    A701Zhi& z = a701Zhi();
    const auto& v = canshukuai.csshuzhi;
    // The four parameters come from csshuzhi entries 1..4 in order.
    const A701Canshu c{v[1], v[2], v[3], v[4]};
    canshukuai.tishibz = 0;
    // On a failed check this returns before a701Jisuan, so the previous values stay in a701Zhi.
    if (!zhankai::jiaoyanTongguo(t, a701Jiancha(c))) return false;
    t([&] { z = a701Jisuan(c); });
    g.tuxuhaoshu = z.tuxuhaoshu;
    // After each recompute both view buttons are enabled and the component view (view 0) is shown
    // first.
    g.anniuxianshi[kViewButton1] = g.anniuxianshi[kViewButton2] = 1;
    g.dqshitu = 0;
    return true;
}

// The current view.
void dangqianShitu(ErrorTrap& t) {
    // View 0 is the component view; any other value draws the gore.
    if (gongzuozt.dqshitu == 0) a701Shitu(t);
    else a701z1();
}

}  // namespace

void yuanpoumian() {
    ErrorTrap t("  formbj7hb/yuanpoumian   Err.Number：", Handler::RecordErrchul);
    const double cx = poumian.cx, cy = poumian.cy, Ro = poumian.banjing;
    // Each pass draws the detail at poumian.jiao and then turns it half a turn, so the second pass
    // draws the opposite side. bz is cleared after the first pass, so only that pass dimensions.
    for (int pass = 0; pass < 2; ++pass) {
        const double h = 0.2, a1 = poumian.jiao - h;
        // The wall is drawn at least 100 twips thick so a thin plate stays visible.
        const double w = poumian.houdu > 100 ? poumian.houdu : 100;
        const double Ri = Ro - w;
        const auto dian = [&](double rho, double b, double& x, double& y) {
            x = cx + rho * std::cos(b);
            y = cy - rho * std::sin(b);
        };
        t([&] {
            plat::Canvas& c = tu1(yangshi::kLunkuo);
            // fmod keeps the sign of its argument, so negative results are moved up by 2π. For
            // example, jiao 0.1 gives a1 = −0.1, which becomes about 6.18.
            double st = std::fmod(a1, kErPi), en = std::fmod(poumian.jiao + h, kErPi);
            if (st < 0) st += kErPi;
            if (en < 0) en += kErPi;
            c.Circle(cx, cy, Ri, plat::qbColor(yangshi::kLunkuo.yanse), st, en);
            yongYangshi(c, yangshi::kPouxian);
            double b = a1;
            // There are ten hatch strokes, each from the outer radius at b + h/5 to the inner
            // radius at b. Ten steps of 0.04 rad span 0.4 rad, which is the whole arc of 2h.
            for (int k = 1; k <= 10; ++k) {
                const double b2 = b + h / 5;
                double x1, y1, x2, y2;
                dian(Ro, b2, x1, y1);
                dian(Ri, b, x2, y2);
                c.Line(x1, y1, x2, y2, plat::qbColor(yangshi::kPouxian.yanse));
                b = b2;
            }
        });
        t([&] {
            // For example, Ro 1020 and w 100 give Ri 920, x0 ≈ 901.7, S ≈ 2191.8, dd ≈ 998.8 and
            // rho ≈ 206.9. The half circle, of radius rho + 16, is drawn from jiao + π/2 to jiao +
            // 3π/2.
            const double x0 = std::fabs(std::cos(h)) * Ri;
            const double S = std::sqrt(4 * x0 * x0 - 8 * (Ri * Ri - Ro * Ro));
            const double dd = x0 + (S - 2 * x0) / 4;
            const double rho = std::sqrt(Ro * Ro - dd * dd);
            double fx, fy;
            dian(dd, poumian.jiao, fx, fy);
            double st = poumian.jiao + kBanPi, en = poumian.jiao + kSanBanPi;
            if (st > kErPi) st -= kErPi;
            if (en > kErPi) en -= kErPi;
            plat::Canvas& c = tu1(yangshi::kBiaozhu);
            c.Circle(fx, fy, rho + 16, plat::qbColor(yangshi::kBiaozhu.yanse), st, en);
        });
        double pix = 0, piy = 0, pox = 0, poy = 0;
        dian(Ri, poumian.jiao, pix, piy);
        dian(Ro, poumian.jiao, pox, poy);
        // With bz 1 the pass dimensions the thickness between the inner and outer points and the
        // inside diameter from the centre. Otherwise it draws an arrow from the inner point to the
        // centre.
        if (poumian.bz == 1) {
            t([&] { mbzqxa({.x1 = pix, .y1 = piy, .x2 = pox, .y2 = poy, .ce = 0, .zhi = poumian.banhou}); });
            t([&] { zixibzc({.x1 = cx, .y1 = cy, .x2 = pix, .y2 = piy, .zhi = poumian.zhijing, .xishu = 0.2}); });
        } else {
            t([&] {
                tu1(yangshi::kBiaozhu);
                huajt({pix, piy, cx, cy});
            });
        }
        poumian.jiao += kPi;
        poumian.bz = 0;
    }
}

// Family 7 passes its parameter row, its recompute and its current-view drawing to zujianGuocheng.
void a701() { unfold::zujianGuocheng(7, unfold::a701Parameters(), chongsuan, dangqianShitu); }

}  // namespace bj
