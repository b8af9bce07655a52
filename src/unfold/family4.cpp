// Family 4, component 1: the concentric round-to-square transition, unfolded by triangulation. The
// companion procedures of the family window: the triangulation (sjx4zb0512), its drawing (sjxj4ht0512)
// and the outline for the coordinate figure and AutoCAD (zbht2to15).
#include <algorithm>
#include <cmath>

#include "coords/shujubiao.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/tuxing.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/shezhixiang.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "output/cad.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "unfold/components.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
const catalogue::Row& a401Parameters() {
    static constexpr catalogue::Row kRow{
        1,
        "a401",
        5,
        {{{585, " ", 300}, {755, " ", 500}, {581, " ", 300}, {247, " ", 4}, {248, " ", 24}}},
        Handler::RecordErrchul,
        catalogue::Further::None,
        0,
        "  formbj4hb/a401  Err.Number："};
    return kRow;
}
}  // namespace unfold

namespace zhankai {
namespace {

// The corner letters' font size on the pattern.
constexpr double kZimuZihao = 9;

FangyuanZhi zhi;

void sjx4zb0512();
void sjxj4ht0512();
void zbht2to15();

bool chongsuan(ErrorTrap& t) {
    FangyuanZhi& z = zhi;
    FangyuanCanshu c;
    c.n = z.n;
    t([&] {
        const auto& v = canshukuai.csshuzhi;
        c.D = v[1], c.A = v[2], c.H = v[3], c.t = v[4];
    });
    // Far outside the offered range the count gets the range message, not an overflow of the conversion.
    t([&] { c.n = plat::CInt(std::clamp(canshukuai.csshuzhi[5], -1000.0, 1000.0)); });
    canshukuai.tishibz = 0;
    if (!jiaoyanTongguo(t, fangyuanJiancha(c))) return false;
    gongzuozt.tuxuhaoshu = c.n;
    t([&] {
        // The pattern's figure stays that of the last closed triangulation until a new one closes.
        const double tukuan1 = z.tukuan1, tugao1 = z.tugao1;
        z = fangyuanJisuan(c);
        z.tukuan1 = tukuan1;
        z.tugao1 = tugao1;
    });
    t([&] { sjx4zb0512(); });
    // A pattern whose triangles could not be closed went back to the parameter page with the calculation
    // message: nothing of it is drawn.
    if (gongzuozt.chuangkouzhuangtai == kPageParameters) return false;
    z.tukuan1 = tuzhizt.tukuan;
    z.tugao1 = tuzhizt.tugao;
    Gongzuozt& g = gongzuozt;
    g.shitubuju0 = 0;
    g.shitubuju1 = 0;
    g.dqshitu = 0;
    g.jiangemoshi = 1;
    shituAnniu(1);
    return true;
}

// ---- view 0: elevation above the plan ---------------------------------------------------------------
// The component view in picture twips: the elevation's and the plan's lines, drawn step by step.
struct Shitu0 {
    FangyuanZhi& z = zhi;
    Tuzhizt& tz = tuzhizt;
    double mbhoudu = 0, s = 0, mm = 0, D = 0, A = 0, H = 0, w = 0;
    double X0 = 0, x1 = 0, xc = 0, x2 = 0, x3 = 0, XR = 0, cx = 0, cL = 0, cR = 0, cLo = 0, cRo = 0;
    double Y0 = 0, yA = 0, yB = 0, yC = 0, yD = 0, YT = 0, cy = 0, cT = 0, cTo = 0, cBm = 0, cBo = 0;
    double yE = 0, yF = 0, Rin = 0, Rout = 0;

    // The sheet, the scale (a thin plate raised to 60 twips), the picture and the coordinates.
    void buju(ErrorTrap& t) {
        gongzuozt.zbshitu = 0;
        // The sheet is laid out for the plate as it is: a thin plate widened for the scale by an earlier
        // pass would make each pass lay out from the last one's figure, so the view would depend on how
        // often it was drawn before.
        t([&] { fangyuanShitu(z, z.t); });
        shituBuju(t, 0, {757, 12, 8.0 / 2 + 25, 13, 11, z.tukuan, z.tugao});
        shituBili(t, tz.tugao / 20);
        mbhoudu = z.t * tz.tubili;
        if (mbhoudu < 60) {
            // A plate thinner than 60 twips at this scale is drawn 60 twips thick.
            t([&] {
                const double tp = 60 / tz.tubili;
                fangyuanShitu(z, tp);
                tz.biaotix = tz.tukuan = z.tukuan;
                tz.biaotiy = tz.tugao = z.tugao;
            });
            t([&] { sxsufa(); });
            mbhoudu = 60;
        }
        t([&] { txsufa1(); });

        s = tz.tubili, mm = tz.mmtwips;
        D = z.D, A = z.A, H = z.H, w = z.w;
        t([&] { Y0 = tu1Gao() - label1Gao() - 8 * mm - z.ymax * s; });
        X0 = tz.pianyix - z.xmin * s;
        x1 = X0 + w * s, xc = x1 + A * s / 2, x2 = x1 + A * s, x3 = x2 + w * s;
        XR = X0 + z.xmax * s;
        cx = xc, cL = cx - D * s / 2, cR = cL + D * s, cLo = cL - w * s, cRo = cR + w * s;
        yA = Y0 - w * s, yB = yA - A * s / 2, yC = yA - A * s, yD = yC - w * s;
        YT = Y0 + z.ymin * s;
        cy = yB, cT = cy - D * s / 2, cTo = cT - w * s, cBm = cy + D * s / 2, cBo = cBm + w * s;
        yE = YT - 23 * mm, yF = yE - H * s;
        Rin = D * s / 2, Rout = D * s / 2 + w * s;
    }

    void limian(ErrorTrap& t) const {
        t([&] {
            tu1Wubiankuang();
            tu1(yangshi::kZhongxin);
            zixiyanchang({.x1 = cx, .y1 = yF, .x2 = xc, .y2 = yE, .qi = 8 * mm / 2, .zhong = 8 * mm / 2});
        });
        t([&] { duiqiBiaozhu(cL, yF, cR, yF, 1, 5 * mm, "Φ", D, kTextLabelValue); });
        const double jia = A >= D ? 0 : D * s / 2 - A * s / 2 + mbhoudu;
        t([&] { duiqiBiaozhu(x1, yC, x2, yC, 1, 8 * mm + jia, "L", A, kTextValue); });
        t([&] { duiqiBiaozhu(x2, yA, x2, yC, -1, 8 * mm + jia + 3 * mm, "L", A, kTextValue); });
        t([&] { tu1().Line(cRo, yF, XR, yF, yanse(yangshi::kBiaozhu)); });
        t([&] { duiqiBiaozhu(XR, yE, XR, yF, -1, 8 * mm, "h", H, kTextValue); });
        t([&] { tu1().Line(x3, yE, XR, yE, yanse(yangshi::kBiaozhu)); });
        // The two slanted walls in section, the left one with the plate thickness.
        t([&] {
            banhoubz({.x1 = x1,
                      .y1 = yE,
                      .x2 = cL,
                      .y2 = yF,
                      .x3 = X0,
                      .y3 = yE,
                      .x4 = cLo,
                      .y4 = yF,
                      .jianju = 4 * mm,
                      .xieshu = kHatchLeanBack,
                      .biaohou = true,
                      .banhou = z.t,
                      .houdu = mbhoudu});
        });
        t([&] {
            banhoubz({.x1 = x2,
                      .y1 = yE,
                      .x2 = cR,
                      .y2 = yF,
                      .x3 = x3,
                      .y3 = yE,
                      .x4 = cRo,
                      .y4 = yF,
                      .jianju = 4 * mm,
                      .xieshu = kHatchLeanOne});
        });
        t([&] {
            plat::Canvas& p = tu1(yangshi::kLunkuo);
            p.Line(cLo, yF, cRo, yF);
            p.Line(X0, yE, x3, yE);
            yongYangshi(p, yangshi::kXixian);
            p.Line(x1, yE, cx, yF);
            p.Line(cx, yF, x2, yE);
        });
    }

    // The plan: circles, the square's lines, the centre lines and the centre mark.
    void pingmian(ErrorTrap& t) const {
        t([&] {
            plat::Canvas& p = tu1(yangshi::kLunkuo);
            p.Circle(cx, cy, Rin);
            p.Circle(cx, cy, Rout);
            yongYangshi(p, yangshi::kYincang);
            p.Line(X0, yD, x3, yD);
            p.Line(X0, yD, X0, Y0);
            p.Line(X0, Y0, x3, Y0);
            p.Line(x3, Y0, x3, yD);
            p.Line(x1, yC, x2, yC);
            p.Line(x1, yC, x1, yA);
            p.Line(x2, yA, x2, yC);
            p.Line(x2, yA, x1, yA);
            yongYangshi(p, yangshi::kZhongxin);
            if (A >= D) {
                p.Line(X0 - 5 * mm, yB, x3 + 5 * mm, yB);
                p.Line(xc, yD - 5 * mm, xc, Y0 + 5 * mm);
            } else {
                p.Line(cLo - 5 * mm, cy, cRo + 5 * mm, cy);
                p.Line(cx, cTo - 5 * mm, cx, cBo + 5 * mm);
            }
        });
        t([&] {
            plat::Canvas& p = tu1();
            p.CurrentX = xc + 40;
            p.CurrentY = yB - 80;
            yongYangshi(p, yangshi::kBiaoji);
            p.setFontSize(std::max<int>(1, ziti.bzzihao));
            p.Print("o");
        });
        t([&] { tu1(yangshi::kLunkuo); });
    }

    // The plan, one block per side: left, right, top, bottom.
    void pingmianBian(ErrorTrap& t) const {
        struct Bian {
            bool shu;                   // a vertical side (left, right)
            double nei, neiqi, neizhi;  // the inner line and its extent
            Dian wai1, wai2;            // outer corners, in the order of the tangent choice
            int qie1, qie2;             // which tangent point each takes
            Dian nei1, nei2;            // inner corners
            Dian waiji, neiji;          // outer and inner extreme points of the circles
            bool limian;                // the circle stays inside
        };
        const Bian bians[] = {
            {true, x1, yC, yA, {X0, Y0}, {X0, yD}, 1, 2, {x1, yA}, {x1, yC}, {cLo, cy}, {cL, cy}, cLo > X0},
            {true, x2, yC, yA, {x3, Y0}, {x3, yD}, 2, 1, {x2, yA}, {x2, yC}, {cRo, cy}, {cR, cy}, cRo < x3},
            {false, yC, x1, x2, {X0, yD}, {x3, yD}, 1, 2, {x1, yC}, {x2, yC}, {cx, cTo}, {cx, cT}, cTo >= yD},
            {false, yA, x1, x2, {X0, Y0}, {x3, Y0}, 2, 1, {x1, yA}, {x2, yA}, {cx, cBo}, {cx, cBm}, cBo < Y0},
        };
        for (const Bian& b : bians) {
            if (b.limian) {
                t([&] {
                    plat::Canvas& p = tu1(yangshi::kLunkuo);
                    p.Line(b.wai1.x, b.wai1.y, b.wai2.x, b.wai2.y);
                    yongYangshi(p, yangshi::kXixian);
                    p.Line(b.wai1.x, b.wai1.y, b.waiji.x, b.waiji.y);
                    p.Line(b.wai2.x, b.wai2.y, b.waiji.x, b.waiji.y);
                });
                continue;
            }
            // The chord of the inner circle on the inner line, clipped to the line.
            t([&] {
                const double juli = b.shu ? std::fabs(b.nei - cx) : std::fabs(b.nei - cy);
                if (juli < Rin) {
                    const double h = std::sqrt(Rin * Rin - juli * juli);
                    const double zx = b.shu ? cy : cx;
                    const double lo = std::max(zx - h, std::min(b.neiqi, b.neizhi));
                    const double hi = std::min(zx + h, std::max(b.neiqi, b.neizhi));
                    if (lo < hi) {
                        plat::Canvas& p = tu1(yangshi::kLunkuo);
                        if (b.shu) p.Line(b.nei, lo, b.nei, hi);
                        else p.Line(lo, b.nei, hi, b.nei);
                    }
                }
            });
            // Tangents from the outer corners outside the circle that lie beyond its centre.
            for (int j = 0; j < 2; ++j) {
                const Dian c = j == 0 ? b.wai1 : b.wai2;
                const int qie = j == 0 ? b.qie1 : b.qie2;
                bool guo = false;
                if (b.shu) {
                    guo = c.y == Y0 ? cy < c.y : cy > c.y;
                } else {
                    guo = c.x == X0 ? cx > c.x : cx < c.x;
                }
                if (!(std::hypot(c.x - cx, c.y - cy) > Rout) || !guo) continue;
                t([&] {
                    const auto d = yuanqiexian(c.x, c.y, cx, cy, Rout);
                    plat::Canvas& p = tu1(yangshi::kLunkuo);
                    if (!d) return;
                    if (qie == 1) p.Line(c.x, c.y, d->x1, d->y1);
                    else p.Line(c.x, c.y, d->x2, d->y2);
                });
            }
            // The corner lines from the inner circle to the inner corners.
            for (const Dian c : {b.nei1, b.nei2}) {
                t([&] {
                    plat::Canvas& p = tu1(yangshi::kXixian);
                    const double d2 = (c.x - cx) * (c.x - cx) + (c.y - cy) * (c.y - cy);
                    if (d2 > Rin * Rin) {
                        p.Line(b.neiji.x, b.neiji.y, c.x, c.y);
                    } else if (const auto e = yuanggexian(b.neiji.x, b.neiji.y, c.x, c.y, cx, cy)) {
                        p.Line(b.neiji.x, b.neiji.y, e->x, e->y);
                    }
                });
            }
        }
    }
};

void shitu0(ErrorTrap& t) {
    Shitu0 c;
    c.buju(t);
    c.limian(t);
    c.pingmian(t);
    c.pingmianBian(t);
}

// ---- view 1 on the drawing sheet --------------------------------------------------------------------
void shitu1(ErrorTrap& t) {
    const FangyuanZhi& z = zhi;
    const Fangyuan& f = z.f;
    Tuzhizt& tz = tuzhizt;
    const int m = f.sifendianshu;
    shituBuju(t, 1, {758, 15, f.bzbianjuxia + 8, 20, 12, z.tukuan1, z.tugao1}, [&] {
        zhibiaoLie(1, f.shichanga, m);
        zhibiaoLie(2, f.shichangb, m);
        zhibiaoLie(3, f.shichangc, m);
        zhibiaoLie(4, f.shichangd, m);
        zbbiao.zbhangshu = static_cast<int16_t>(4 * (m + 1) - 1);
        zbbiao.zbxianshi = 1;
    });
    shituBili(t, f.fenhuchang);
    t([&] { txsufa1(); });
    // The pattern's origin is kept in tuxingcs: the drawing routine sjxj4ht0512, here and when called on its
    // own, places the pattern by it.
    tuxingcs.tuyuandianx = tz.pianyix - z.fanwei.tuxmin * tz.tubili;
    tuxingcs.tuyuandiany = tz.pianyiy - z.fanwei.tuymin * tz.tubili;
    t([&] { sjxj4ht0512(); });
}

// View 1 as the output mode asks: drawn, or the outline for the labelled figure and AutoCAD.
void shitu1Shuchu(ErrorTrap& t) {
    if (gongzuozt.shuchumoshi == kOutputDrawing) shitu1(t);
    else t([] { zbht2to15(); });
}

// The dimension of the whole curved edge, its points scaled by s about ox, oy, at distance pianju: measured
// only (its extents into slots 5 and 6 of fanwei) or drawn (and measured the same way).
void quxianBiaozhu(const Fangyuan& f, double s, double ox, double oy, double pianju, double zhi, bool celiang) {
    plat::Arr<double, 0, 400> x, y;
    for (int i = 1; i <= f.yuanzongshu; ++i) {
        x[i] = ox + f.yuanzongx[i] * s;
        y[i] = oy + f.yuanzongy[i] * s;
    }
    squxian({.x = &x,
             .y = &y,
             .dianshu = f.yuanzongshu,
             .ce = static_cast<double>(f.sjxce),
             .pianju = pianju,
             .zhi = zhi,
             .biaoqian = "S",
             .xishu = 0.4,
             .celiang = celiang,
             .fanweihao = 5});
}

// The triangulated pattern's figure, and the room its dimensions need below it; a pattern whose triangles
// did not close is reported as a calculation error.
void sjx4zb0512() {
    ErrorTrap t("  formbj4hb/sjx4zb0512  Err.Number：", Handler::RecordErrchul);
    Fangyuan& f = zhi.f;
    const Tufanwei& w = zhi.fanwei;
    t([&] {
        if (!zhi.bihe) plat::raiseError(plat::errInvalidCall);
    });
    if (!zhi.bihe) return;
    tuzhizt.tukuan = w.tuxmax - w.tuxmin;
    tuzhizt.tugao = w.tuymax - w.tuymin;
    t([&] { wtbzzb(f.tzd[2].x, f.tzd[2].y, f.tzd[1].x, f.tzd[1].y, 1, 8, 1); });
    t([&] { wtbzzb(f.tzd[8].x, f.tzd[8].y, f.tzd[7].x, f.tzd[7].y, 1, 8, 3); });
    t([&] { quxianBiaozhu(f, 1, 0, 19, 0, 0, true); });
    t([&] {
        double zuidi = f.tzd[1].y;
        for (int i = 1; i <= 6; ++i) zuidi = std::min(zuidi, fanwei.fanweiy[i]);
        f.bzbianjuxia = w.tuymin - zuidi;
        if (f.bzbianjuxia < 3) f.bzbianjuxia = 3;
    });
}

// The pattern on Picture1 in picture twips, drawn step by step.
struct Tuyang {
    const Fangyuan& f = zhi.f;
    const Tufanwei& w = zhi.fanwei;
    Tuzhizt& tz = tuzhizt;
    const int m = f.sifendianshu;
    const double s = tz.tubili, ox = tuxingcs.tuyuandianx, oy = tuxingcs.tuyuandiany, mm = tz.mmtwips;
    plat::Arr<Dian, 0, 9> k;  // key points 1..8, 9 the model origin

    Tuyang() {
        for (int i = 1; i <= 8; ++i) k[i] = tu(f.tzd[i]);
        k[9] = tu({0, 0});
    }
    double X(double x) const { return ox + x * s; }
    double Y(double y) const { return oy + y * s; }
    Dian tu(Dian d) const { return Dian{X(d.x), Y(d.y)}; }
    // Point i of quarter a, b, c or d (0..3).
    Dian quarter(int which, int i) const {
        switch (which) {
        case 0: return tu({f.yuanxa[i], f.yuanya[i]});
        case 1: return tu({f.yuanxb[i], f.yuanyb[i]});
        case 2: return tu({f.yuanxc[i], f.yuanyc[i]});
        default: return tu({f.yuanxd[i], f.yuanyd[i]});
        }
    }

    // The seams and the curved edge.
    void xian(ErrorTrap& t) const {
        t([&] {
            tu1Wubiankuang();
            plat::Canvas& p = tu1(yangshi::kLunkuo);
            p.Line(k[2].x, k[2].y, k[1].x, k[1].y);
            p.Line(k[7].x, k[7].y, k[8].x, k[8].y);
            for (int which = 0; which < 4; ++which) {
                for (int i = 2; i <= m; ++i) {
                    const Dian a = quarter(which, i), b = quarter(which, i - 1);
                    p.Line(a.x, a.y, b.x, b.y);
                }
            }
        });
    }

    // The overall size, the sides, the seam, a division, and the value table.
    void chicun(ErrorTrap& t) const {
        t([&] {
            wtzbbz({.fangxiang = 0,
                    .x1 = X(w.tuxmin),
                    .y1 = Y(w.tuxminy),
                    .x2 = X(w.tuxmax),
                    .y2 = Y(w.tuxmaxy),
                    .weizhi = Y(w.tuymin) - tz.pianyiy + 4 * mm + 6 * mm,
                    .zhi = quzheng1(tz.tukuan)});
        });
        t([&] {
            wtzbbz({.fangxiang = 1,
                    .x1 = X(w.tuymaxx),
                    .y1 = Y(w.tuymax),
                    .x2 = X(w.tuyminx),
                    .y2 = Y(w.tuymin),
                    .weizhi = X(w.tuxmax) + tz.pianyiyou - 6 * mm,
                    .zhi = quzheng1(tz.tugao)});
        });
        struct Bc {
            const char* biaoqian;
            int qi, zhi;
            double v;
            double xishu;
        };
        const Bc bcs[] = {
            {"hp", 2, 1, quzheng1(f.jiefengchang), 0.4}, {"lp", 3, 2, quzheng1(f.banbian), 0.4},
            {"w", 3, 4, quzheng1(f.fangbian), 0.5},      {"lp", 4, 9, quzheng1(f.banbian), 0.5},
            {"lp", 9, 5, quzheng1(f.banbian), 0.5},      {"w", 5, 6, quzheng1(f.fangbian), 0.5},
            {"lp", 6, 7, quzheng1(f.banbian), 0.5},      {"hp", 8, 7, quzheng1(f.jiefengchang), 0.5},
        };
        for (const Bc& b : bcs) {
            t([&] {
                zixibzc({.x1 = k[b.qi].x,
                         .y1 = k[b.qi].y,
                         .x2 = k[b.zhi].x,
                         .y2 = k[b.zhi].y,
                         .biaoqian = b.biaoqian,
                         .zhi = b.v,
                         .xishu = b.xishu,
                         .xianma = kLineThick});
            });
        }
        // The seam's true length from the square's centre, dash-dot-dot in the dimension colour.
        t([&] {
            const Dian am = quarter(0, m);
            zixibzd({.x1 = k[9].x,
                     .y1 = k[9].y,
                     .x2 = am.x,
                     .y2 = am.y,
                     .biaoqian = "hs",
                     .zhi = quzheng1(f.jiefengchang2),
                     .xian = {yangshi::kBiaozhu.yanse, yangshi::kBiaozhu.kuan, yangshi::kShuangdian.huafa}});
        });
        t([&] {
            const int kk = m / 2;
            tu1(yangshi::kBiaozhu);
            const Dian a = quarter(3, kk + 1), b = quarter(3, kk);
            mbzqxa({.x1 = a.x, .y1 = a.y, .x2 = b.x, .y2 = b.y, .ce = f.sjxce, .zhi = quzheng2(f.fenhuchang)});
        });
        t([&] { tu1(yangshi::kBiaozhu); });
        t([&] { bzdianxuan(1, tz.tukuan * s / 2, 0, 1, static_cast<int16_t>(m)); });
        t([&] { zbbiaoa(2, 4, "La", 1, m, "Lb", 1, m, "Lc", 1, m, "Ld", 1, m); });
    }

    void shanxian(ErrorTrap& t) const {
        // The corner lines of the four fans, labelled where the label choice marks their index.
        struct Shanxian {
            int which, jiao;
            const char* biaoqian;
            const plat::Arr<double, 0, 400>* chang;
            double duan, zuo, you;  // factor at the ends, corner right of the point, corner left of it
        };
        const Shanxian shans[] = {
            {0, 5, "La", &f.shichanga, 0.4, 0.2, 0.4},
            {1, 6, "Lb", &f.shichangb, 0.4, 0.2, 0.4},
            {2, 3, "Lc", &f.shichangc, 0.4, 0.4, 0.2},
            {3, 4, "Ld", &f.shichangd, 0.4, 0.15, 0.15},
        };
        for (const Shanxian& sh : shans) {
            for (int i = 1; i <= m; ++i) {
                if (zbbiao.bzxuandian[1][i] != 1) continue;
                t([&] {
                    const Dian d = quarter(sh.which, i);
                    const Dian c = k[sh.jiao];
                    zixibzc({.x1 = d.x,
                             .y1 = d.y,
                             .x2 = c.x,
                             .y2 = c.y,
                             .biaoqian = sh.biaoqian,
                             .xuhao = i,
                             .zhi = quzheng1((*sh.chang)[i]),
                             .wenzimoshi = zbbiao.bzxuandianshu == 1 ? kTextValue : kTextLabelIndexValue,
                             .xishu = (i == 1 || i == m) ? sh.duan : (c.x >= d.x ? sh.zuo : sh.you)});
                });
            }
        }
    }

    void zimu(ErrorTrap& t) const {
        // Corner letters, placed with the metrics of text size 25 inside the pattern's corners.
        if (shezhixiang.xianshixuanxiang[3] == 1) {
            struct Zm {
                const char* zi;
                int r, p, q;
            };
            const Zm zms[] = {{"F", 2, 1, 3}, {"C", 3, 2, 4}, {"D", 4, 3, 5},
                              {"A", 5, 4, 6}, {"B", 6, 5, 7}, {"E", 7, 6, 8}};
            double lx = 0, ly = 0, wx = 0, wy = 0;
            // In the picture's own 9 points, not in what a figure drawn there before (the coordinate figure's
            // labels) left on it.
            t([] { tu1().setFontSize(kZimuZihao); });
            for (const Zm& zm : zms) {
                t([&] {
                    const Dian R = k[zm.r], P = k[zm.p], Q = k[zm.q];
                    const double e = 60;
                    const double rp = std::hypot(P.x - R.x, P.y - R.y), rq = std::hypot(Q.x - R.x, Q.y - R.y);
                    if (rp < kLingchang && rq < kLingchang) {
                        // The letter goes where the previous one was placed.
                    } else if (rp < kLingchang) {
                        lx = R.x - e * (Q.x - R.x) / rq;
                        ly = R.y - e * (Q.y - R.y) / rq;
                    } else if (rq < kLingchang) {
                        lx = R.x - e * (P.x - R.x) / rp;
                        ly = R.y - e * (P.y - R.y) / rp;
                    } else {
                        const double Mx = R.x + (Q.x - R.x) * rp / rq, My = R.y + (Q.y - R.y) * rp / rq;
                        const double mp = std::hypot(Mx - P.x, My - P.y);
                        if (mp > rp / 6) {
                            lx = R.x + e * (My - P.y) / mp;
                            ly = R.y + e * -(Mx - P.x) / mp;
                        } else {
                            const double Nx = (P.x + Mx) / 2, Ny = (P.y + My) / 2;
                            const double nr = std::hypot(Nx - R.x, Ny - R.y);
                            if (nr > 0) {
                                lx = R.x - e * (Nx - R.x) / nr;
                                ly = R.y - e * (Ny - R.y) / nr;
                            }
                        }
                    }
                    const double ox2 = lx - R.x, oy2 = ly - R.y;
                    const double cw = ziti.zikuanbiao[25], ch = ziti.zigaobiao[25];
                    const double ax = std::fabs(ox2), ay = std::fabs(oy2);
                    if (ox2 > 0 && ax >= ay) {
                        wx = lx, wy = ly - 0.5 * ch;
                    } else if (oy2 < 0 && ax <= ay) {
                        wx = lx - cw, wy = ly - 0.8 * ch;
                    } else if (ox2 < 0 && ax >= ay) {
                        wx = lx - cw, wy = ly - 0.5 * ch;
                    } else if (oy2 > 0 && ax <= ay) {
                        wx = lx - cw / 2, wy = ly - 0.1 * ch;
                    }
                    plat::Canvas& p = tu1();
                    p.CurrentX = wx;
                    p.CurrentY = wy;
                    p.Print(zm.zi);
                });
            }
        }
    }

    void quxianchang(ErrorTrap& t) const {
        // The length of the curved edge.
        // The text stands where the last corner line's would: four tenths along.
        t([&] { quxianBiaozhu(f, s, ox, oy, 16 * mm, quzheng1(f.zhouchang), false); });
    }
};

// The pattern on Picture1: seams, curved edge, dimensions, value table, corner letters.
void sjxj4ht0512() {
    ErrorTrap t("  formbj4hb/sjxj4ht0512  Err.Number：", Handler::RecordErrchul);
    const Tuyang y;
    y.xian(t);
    y.chicun(t);
    y.shanxian(t);
    y.zimu(t);
    y.quxianchang(t);
}

// The pattern as one closed outline for the coordinate figure and AutoCAD, built once per draw.
void zbht2to15() {
    ErrorTrap t("  formbj4hb/ zbht2to15  Err.Number：", Handler::RecordErrchul);
    if (gongzuozt.zbshitu != gongzuozt.dqshitu) t([&] { unfold::kuangxianXieru(fangyuanKuangxian(zhi)); });
    lunkuoShuchu(t, texts(758));
}

}  // namespace

const FangyuanZhi& a401Zhi() { return zhi; }

}  // namespace zhankai

void a401() {
    unfold::zujianGuocheng(4, unfold::a401Parameters(), zhankai::chongsuan, {zhankai::shitu0, zhankai::shitu1Shuchu});
}

}  // namespace bj
