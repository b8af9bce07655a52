// Family 1, component 1: the obliquely cut round pipe. Its pattern is a strip of the mean circumference
// whose upper edge is the developed cut curve.
#include <algorithm>
#include <cmath>

#include "coords/shujubiao.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "output/cad.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "unfold/components.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
// Returns the same constant row on every call; its five parameter entries match the five values
// that chongsuan reads from csshuzhi[1..5].
const catalogue::Row& a101Parameters() {
    static constexpr catalogue::Row kRow{
        1,
        "a101",
        5,
        {{{229, " ", 350}, {230, " ", 25}, {231, " ", 250}, {232, " ", 4}, {233, " ", 24}}},
        Handler::RecordErrchul,
        catalogue::Further::None,
        0,
        "  formbj1hb/a101   Err.Number："};
    return kRow;
}
}  // namespace unfold

namespace zhankai {
namespace {

// Written by chongsuan and read by both views and by a101Zhi; the views draw whatever the last
// recompute stored.
XieqieguanZhi zhi;  // the values of the last recompute

// Recompute: checks, the generator lengths, the view reset. False when a check failed.
bool chongsuan(ErrorTrap& t) {
    XieqieguanCanshu c;
    t([&] {
        const auto& v = canshukuai.csshuzhi;
        // Indices 1..5 are read and index 0 is skipped.
        c = {v[1], v[2], v[3], v[4], v[5]};
    });
    canshukuai.tishibz = 0;
    Xiaoxi x = xieqieguanJiancha(c);
    // The computation runs only after the first check passes. The second check then tests the
    // computed generators, so zhi is already replaced even when that check fails.
    if (x.ok()) {
        t([&] { zhi = xieqieguanJisuan(c); });
        t([&] { gongzuozt.tuxuhaoshu = zhi.n; });
        // The cut may reach below the square end: checked on the computed generators.
        t([&] { x = xieqieguanJiancha2(zhi); });
    }
    if (!jiaoyanTongguo(t, x)) return false;
    t([&] { dqck().control("Comshitu").setVisible(false); });
    shituAnniu(1);
    return true;
}

// View 0: the pipe in elevation with the cut, its axis, a broken-out wall section and the dimensions.
void shitu0(ErrorTrap& t) {
    const XieqieguanZhi& z = zhi;
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    // Marks view 0 as current; shitu1 reads this to decide whether to rewrite the frame lines.
    g.zbshitu = 0;
    shituBuju(t, 0, {241, 1, 1, 16, 11, z.d + 2 * z.t, z.gao});
    // The scale argument is the outer diameter over 15, e.g. d 350, t 4 gives 358 / 15 ≈ 23.9.
    shituBili(t, (z.d + 2 * z.t) / 15);

    const double s = tz.tubili, mm = tz.mmtwips;
    const double Ro = z.ro * s, Ht = z.H * s;
    // The wall is drawn at least 4 mm (model) thick so that it stays visible at small scales.
    const double T = std::max(z.t * s, 4 * s);
    // The cut rises by e on each side of the axis: yl = yc + e on the left wall and yr = yc − e on
    // the right, so the full rise across the diameter is 2e.
    const double e = z.tana * Ro;
    const double c = std::sqrt(Ro * Ro + e * e);
    const double xext = std::max(c + 8 * mm, Ro + 16 * mm);
    double eext = 0;
    // By similar triangles, an extension of length xext along the cut falls e·xext/c, where c is
    // the cut's length from the axis to the wall.
    t([&] { eext = e * xext / c; });

    t([&] {
        tz.tupiankuan = Ro + xext + 8 * mm;
        tz.tupiangao = Ht + eext + 8 * mm + 3 * mm;
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    t([&] { tu1Wubiankuang(); });

    // Canvas y grows downward: y0 is the pipe's square end and yc = y0 − Ht is where the axis
    // meets the cut.
    const double x0 = tz.pianyix, y0 = eext + Ht;
    const double xc = x0 + Ro, xr = xc + Ro, yc = y0 - Ht, yl = yc + e, yr = yc - e;
    double xe = xc, ye = yc - eext;
    t([&] { xe = xc + xext * Ro / c; });

    t([&] {
        plat::Canvas& p = tu1(yangshi::kLunkuo);
        // The outline is made of four lines: left wall, square end, the cut, and right wall.
        p.Line(x0, y0, x0, yl);
        p.Line(x0, y0, xr, y0);
        p.Line(x0, yl, xr, yr);
        p.Line(xr, yr, xr, y0);
    });
    t([&] {
        plat::Canvas& p = tu1(yangshi::kZhongxin);
        p.Line(xc, yc - 5 * mm, xc, y0 + 11 + 5 * mm);
        yongYangshi(p, yangshi::kBiaozhu);
    });
    t([&] { duiqiBiaozhu(x0 + T, y0, xr - T, y0, -1, 8 * mm, "Φ", z.d, kTextLabelValue); });
    t([&] {
        plat::Canvas& p = tu1(yangshi::kBiaozhu);
        p.Line(xc, yc, xc + xext, yc, yanse(yangshi::kBiaozhu));
        p.Line(xr, yr, xe, ye, yanse(yangshi::kBiaozhu));
    });
    t([&] { duiqiBiaozhu(xr, y0, xr, yc, -1, 13 * mm, "h", z.H, kTextValue); });
    t([&] {
        yhbzzh({.cx = xc,
                .cy = yc,
                .banjing = xext - 4 * mm,
                .moshi = kArcFromTo,
                .qijiao = 0,
                .zhijiao = z.ahu,
                .zhi = z.a,
                .dufu = true});
    });

    // The broken-out section of the right wall. The break arc needs a half-width below the break height;
    // a wall too thick for the pipe's height gets no break and no hatching.
    double h = Ht / 2, w = Ro / 2;
    // h is the break height and w the half-width, clamped to at most h/2 and at least 2T. For
    // example, Ht 1000, Ro 400, T 20 gives h 500 and w 200, so the break is drawn.
    if (h / 2 < w) w = h / 2;
    if (2 * T > w) w = 2 * T;
    if (w < h) {
        // This circle, centred at (xr + pp, y0), passes through (xr − w, y0) and (xr, y0 − h),
        // because R² = pp² + h². With h 500 and w 200 this gives pp 525 and R 725.
        const double pp = (h * h - w * w) / (2 * w);
        const double R = pp + w;
        const double phi = std::atan(h / pp);
        // ytop is where the break arc meets the inner wall line x = xr − T; the max keeps the root
        // real.
        const double ytop = y0 - std::sqrt(std::max(0.0, R * R - (pp + T) * (pp + T)));
        t([&] {
            plat::Canvas& p = tu1(yangshi::kLunkuo);
            p.Line(xr - T, y0, xr - T, ytop);
        });
        t([&] {
            plat::Canvas& p = tu1(yangshi::kPouxian);
            double y = y0 - T;
            // Hatch strokes are drawn every 5 mm upward from one wall thickness above the end; the
            // do-while always draws at least one.
            do {
                p.Line(xr - T, y, xr, y - T);
                y -= 5 * mm;
            } while (y > ytop);
        });
        t([&] { tu1().Circle(xr + pp, y0, R, yanse(yangshi::kBiaozhu), kPi - phi, kPi); });
    }
    t([&] { mbzqxa({.x1 = xr - T, .y1 = y0 - h / 4, .x2 = xr, .y2 = y0 - h / 4, .ce = 1, .zhi = z.t}); });
}

// View 1: the developed strip.
void shitu1(ErrorTrap& t) {
    const XieqieguanZhi& z = zhi;
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    Lunkuo& k = lunkuo;
    const int n = z.n, m = z.m;

    // The frame lines are rewritten only in quick-unfold output or when the strip was not the view
    // shown last.
    if (g.qianshuchumoshi == kOutputQuickUnfold || g.zbshitu != 1) {
        t([&] {
            zbbiao.dyguangbiaoy = 0;
            unfold::kuangxianXieru(xieqieguanKuangxian(z));
        });
    }
    // The strip has no arcs to send.
    if (g.shuchumoshi == kOutputCoordFigure) k.lkduanlei[1] = 1;
    // When the contour output handles the view, nothing is drawn here.
    if (lunkuoShuchu(t, texts(241), false)) return;

    shituBuju(t, 1, {241, 8, 1, 1, 19, z.L, z.gmax, true}, [&] {
        zhibiaoLie(1, z.g, m);
        // The table gets m + 1 rows, one per generator index 0..m.
        zbbiao.zbhangshu = static_cast<int16_t>(m + 1);
        zbbiao.zbxianshi = 1;
    });
    shituBili(t, z.s);
    tz.biaotimoshi = 0;
    t([&] { txsufa1(); });

    const double s = tz.tubili, mm = tz.mmtwips;
    // The strip's baseline lies 1 mm below its tallest generator.
    const double x0 = tz.pianyix, y0 = z.gmax * s + mm;
    t([&] { bzdianxuan(1, z.L * s / 2, 0, 1, static_cast<int16_t>(m)); });
    t([&] {
        plat::Canvas& p = tu1(yangshi::kLunkuo);
        tu1Wubiankuang();
        p.Line(x0, y0, x0 + z.L * s, y0);
    });
    t([&] { duiqiBiaozhu(x0, y0, x0 + z.L * s, y0, -1, 16 * mm, "S", quzheng1(z.L), kTextValue, -0.4); });
    const double mx = x0 + z.L * s / 2;
    t([&] { mbzqxa({.x1 = mx, .y1 = y0, .x2 = mx + z.s * s, .y2 = y0, .ce = -1, .zhi = quzheng2(z.s)}); });
    t([&] { tu1(yangshi::kBiaozhu); });
    // Called once per generator; each call dimensions the generator from the baseline up to the
    // cut curve. Only the end generators, i = 0 and i = n, get thick lines.
    suxianBian(t, x0, y0, z.L, n, m, z.g, s, [&](int i, int j, double x, double y) {
        zixibzc({.x1 = x,
                 .y1 = y0,
                 .x2 = x,
                 .y2 = y,
                 .biaoqian = "L",
                 .xuhao = j,
                 .zhi = quzheng1(z.g[j]),
                 .wenzimoshi = zbbiao.bzxuandianshu == 1 ? kTextValue : kTextLabelIndexValue,
                 .xianma = (i == 0 || i == n) ? kLineThick : kLineDimension});
    });
    t([&] { zbbiaoa(2, 1, "L", 1, static_cast<int16_t>(m), "", 1, 1, "", 1, 1, "", 1, 1); });
}

}  // namespace

const XieqieguanZhi& a101Zhi() { return zhi; }

}  // namespace zhankai

// The view list is passed in the same order as zbshitu, so shitu0 is view 0 and shitu1 is view 1.
void a101() {
    unfold::zujianGuocheng(1, unfold::a101Parameters(), zhankai::chongsuan, {zhankai::shitu0, zhankai::shitu1});
}

}  // namespace bj
