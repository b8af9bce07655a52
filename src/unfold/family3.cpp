// Family 3, component 1: the reducing bend, a round pipe joined at an angle by a conical reducer tangent
// to the sphere of the pipe's mean radius, so that the joint is a plane.
#include <algorithm>
#include <cmath>

#include "coords/dengfen.h"
#include "coords/shujubiao.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/tuxing.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "output/cad.h"
#include "platform/canvas.h"
#include "unfold/components.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
// The handler of a301 has always logged itself as "a30"; the log keeps that text.
const catalogue::Row& a301Parameters() {
    // Seven parameter entries, matching the seven values chongsuan reads from csshuzhi[1] to
    // csshuzhi[7].
    static constexpr catalogue::Row kRow{1,
                                         "a301",
                                         7,
                                         {{{615, " ", 300},
                                           {616, "  ", 200},
                                           {481, " ", 200},
                                           {617, "  ", 250},
                                           {618, "  ", 35},
                                           {247, "  ", 4},
                                           {248, "  ", 24}}},
                                         Handler::RecordErrchul,
                                         catalogue::Further::None,
                                         0,
                                         "  formbj3hb/a30  Err.Number："};
    return kRow;
}
}  // namespace unfold

namespace zhankai {
namespace {

// The bend's computed values: chongsuan writes them, all three views read them, and a301Zhi hands
// them out.
YijingwanZhi zhi;

bool chongsuan(ErrorTrap& t) {
    YijingwanCanshu c;
    t([&] {
        const auto& v = canshukuai.csshuzhi;
        c = {v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    });
    canshukuai.tishibz = 0;
    // x keeps the first failing message: the check of the raw parameters, or the check of the
    // computed values, which runs only if the first passed. Either failure returns false before
    // the views are reset; after a failed second check zhi already holds the new values.
    Xiaoxi x = yijingwanJiancha(c);
    if (x.ok()) {
        t([&] { zhi = yijingwanJisuan(c); });
        // A joint below the pipe end or a reducer without length shows only after the generators.
        t([&] { x = yijingwanJiancha2(zhi); });
    }
    if (!jiaoyanTongguo(t, x)) return false;
    shituChongzhi(2);
    return true;
}

// The point d beyond b on the line from a through b.
Dian chaoguo(Dian a, Dian b, double d) {
    // When a and b coincide, b is returned instead of dividing by zero. For example a = (0, 0), b
    // = (3, 4), d = 10 give l = 5 and (3, 4) + (3, 4) * 2 = (9, 12).
    const double l = chang(b - a);
    if (l <= 0) return b;
    return b + (b - a) * (d / l);
}

// View 0: the bend in elevation with both plate faces of every wall, hatched, its axes and dimensions;
// the points in picture twips, drawn step by step.
struct Wan0 {
    const YijingwanZhi& z = zhi;
    Tuzhizt& tz = tuzhizt;
    // The points hold twips relative to the pipe end's centre until buju adds o; the X fields and
    // yE are absolute.
    double s = 0, mm = 0, Ds = 0, ds = 0, Ls = 0, lam = 0, ts = 0, mbhoudu = 0;
    double xOL = 0, xIL = 0, xIR = 0, xOR = 0;
    Dian JA, JB, JiA, JiB, O, K, A, B, A1, B1, G, o;
    double yE = 0, XOL = 0, XIL = 0, XIR = 0, XOR = 0;

    // The sheet, the scale, the picture sized to the points and the room of the dimensions, the origin.
    void buju(ErrorTrap& t) {
        gongzuozt.zbshitu = 0;
        shituBuju(t, 0, {625, 13, 13, 32, 11, z.W0, z.H0, true});
        shituBili(t, tz.tugao / 10);
        s = tz.tubili, mm = tz.mmtwips;
        auto sc = [&](Dian d) { return Dian{d.x * s, d.y * s}; };
        JA = sc(z.JA), JB = sc(z.JB), JiA = sc(z.JiA), JiB = sc(z.JiB), O = sc(z.O), K = sc(z.K), A = sc(z.A);
        B = sc(z.B), A1 = sc(z.A1), B1 = sc(z.B1), G = sc(z.G);
        Ds = z.D * s, ds = z.d * s, Ls = z.L * s, lam = z.lambda * s, ts = z.t * s;
        mbhoudu = ts;  // the drawn plate thickness
        // The x offsets of the pipe's four plate faces about its axis: outer left, inner left,
        // inner right, outer right.
        xOL = -Ds / 2 - ts, xIL = -Ds / 2, xIR = Ds / 2, xOR = Ds / 2 + ts;

        // Picture size from the scaled points and the room of the dimensions.
        t([&] {
            // Room right of the reducer's end for text four characters of size 20 wide, plus 8 mm.
            const double w = 4 * ziti.zikuanbiao[20] + 8 * mm;
            const double xr = (xOR + B1.x) / 2 + w;
            const double l = chang(A1 - K);
            // The left extent is the point at this distance from K toward A1, or K itself when A1
            // and K coincide. It is then pushed at least 13 mm left of the pipe's outer face.
            Dian p1 = l > 0 ? K + (A1 - K) * ((Ds / 2 + mbhoudu + 2 * 5 * mm + 3 * mm) / l) : K;
            if (p1.x > xOL - 13 * mm) p1.x = xOL - 13 * mm;
            // Points 13 mm beyond the reducer's end corners A and B bound the top and the right.
            const Dian p2 = chaoguo(JiA, A, 13 * mm);
            const Dian p3 = chaoguo(JiB, B, 13 * mm);
            const double top = std::min(p1.y, p2.y);
            const double right = std::max({p3.x, B1.x, xr});
            tz.tupiankuan = right - p1.x + 5 * mm;
            tz.biaotimoshi = 1;
            // There are three height cases, chosen by how JA stands against A1. Points above the
            // pipe end have negative y, so the height grows with -top, -A1.y or -JA.y.
            if (z.JA.y >= z.A1.y) {
                tz.tupiangao = 11 * mm - top;
            } else if (11 * mm + lam >= A1.y - JA.y) {
                tz.tupiangao = -A1.y + lam + 2 * 11 * mm;
            } else {
                tz.tupiangao = -JA.y + 11 * mm + 2 * mm;
            }
        });
        t([&] { txsufa1(); });
        // The origin is on the pipe axis at the pipe end: the outer left face lands at pianyix,
        // and the end sits 5 mm plus 11 mm above the label.
        t([&] { o = {tz.pianyix + mbhoudu + Ds / 2, tu1Gao() - label1Gao() - 5 * mm - 11 * mm}; });
        t([&] { tu1Wubiankuang(); });
        // The points are shifted only after o is known. bi and chicun read the absolute points, so
        // buju must run first.
        for (Dian* p : {&JA, &JB, &JiA, &JiB, &O, &K, &A, &B, &A1, &B1, &G}) *p = *p + o;
        yE = o.y;  // the pipe end
        XOL = o.x + xOL, XIL = o.x + xIL, XIR = o.x + xIR, XOR = o.x + xOR;
    }

    // The joint line and the walls, each hatched between its two plate faces.
    void bi(ErrorTrap& t) const {
        t([&] { tu1(yangshi::kLunkuo).Line(JA.x, JA.y, JB.x, JB.y); });
        struct Bi {
            Dian a1, a2, b1, b2;
            double xishu;
            bool biaozhu;
        };
        // Four walls: pipe left, reducer left, pipe right, reducer right. Each row gives two plate
        // faces, and only the right pipe wall carries the thickness label.
        const Bi bi[] = {
            {{XIL, yE}, JiA, {XOL, yE}, JA, kHatchLeanBack, false},
            {G, A, JA, A1, kHatchLeanOne, false},
            {{XOR, yE}, JB, {XIR, yE}, JiB, kHatchLeanBack, true},
            {JB, B1, JiB, B, kHatchLeanOne, false},
        };
        for (const Bi& b : bi) {
            t([&] {
                banhoubz({.x1 = b.a1.x,
                          .y1 = b.a1.y,
                          .x2 = b.a2.x,
                          .y2 = b.a2.y,
                          .x3 = b.b1.x,
                          .y3 = b.b1.y,
                          .x4 = b.b2.x,
                          .y4 = b.b2.y,
                          .jianju = 4 * mm,
                          .xieshu = b.xishu,
                          .biaohou = b.biaozhu,
                          .banhou = z.t,
                          .houdu = mbhoudu});
            });
        }
    }

    // The axes, the bend angle, the dimensions and the two pipe ends.
    void chicun(ErrorTrap& t) const {
        // The pipe axis runs from 4 mm below the end to Ls / 2.5 past O; the reducer's axis K to O
        // is then extended 4 mm at both ends.
        t([&] { tu1(yangshi::kZhongxin).Line(o.x, yE + 4 * mm, o.x, O.y - Ls / 2.5); });
        t([&] { zixiyanchang({.x1 = K.x, .y1 = K.y, .x2 = O.x, .y2 = O.y, .qi = 4 * mm, .zhong = 4 * mm}); });
        t([&] {
            tu1(yangshi::kBiaozhu);
            // The bend angle: an arc of radius Ls / 3 about O from kBanPi - alpha up to kBanPi,
            // labelled with z.a.
            yhbzzh({.cx = O.x,
                    .cy = O.y,
                    .banjing = Ls / 3,
                    .moshi = kArcFromTo,
                    .qijiao = kBanPi - z.alpha,
                    .zhijiao = kBanPi,
                    .zhi = z.a,
                    .dufu = true});
        });
        struct Cc {
            Dian a, b;
            int ce;
            double pianju;
            const char* biaoqian;
            double zhi;
            int moshi;
        };
        // Diameters at both ends, h from the pipe end to O, and L from O to K. The offsets of h
        // and L clear the half diameter, the plate and, for L, lam.
        const Cc cc[] = {
            {{XIL, yE}, {XIR, yE}, -1, 8 * mm, "Φ", z.D, kTextLabelValue},
            {A, B, 1, 1.8 * 5 * mm, "Φ", z.d, kTextLabelValue},
            {{o.x, yE}, O, 1, 5 * mm + Ds / 2 + mbhoudu, "h", z.h, kTextValue},
            {O, K, 1, 5 * mm + mbhoudu + ds / 2 + lam, "L", z.L, kTextValue},
        };
        for (const Cc& c : cc) {
            t([&] { duiqiBiaozhu(c.a.x, c.a.y, c.b.x, c.b.y, c.ce, c.pianju, c.biaoqian, c.zhi, c.moshi); });
        }
        t([&] {
            plat::Canvas& p = tu1(yangshi::kLunkuo);
            p.Line(XOL, yE, XOR, yE);
            p.Line(A1.x, A1.y, B1.x, B1.y);
        });
    }
};

void shitu0(ErrorTrap& t) {
    Wan0 c;
    c.buju(t);
    c.bi(t);
    c.chicun(t);
}

// View 1: the developed pipe.
void shitu1(ErrorTrap& t) {
    const YijingwanZhi& z = zhi;
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    // The stretched pipe of width S, the rounded C1, is split into n divisions, with generator
    // heights H[0..M].
    const int n = plat::CInt(z.n), M = z.M;
    const double S = quzheng1(z.C1);
    t([&] {
        tz.biaotix = S;
        tz.biaotiy = z.H[M];
    });
    if (g.zbshitu != g.dqshitu) t([&] { unfold::kuangxianXieru(yijingwanKuangxian(z)); });
    // When the outline stood for this view, nothing is drawn.
    if (lunkuoShuchu(t, texts(626))) return;

    // The value table takes column 1 from H up to index M, showing M + 1 rows.
    shituBuju(t, 1, {626, 8, 2, 2, 19, S, z.H[M]}, [&] {
        zhibiaoLie(1, z.H, M);
        zbbiao.zbhangshu = static_cast<int16_t>(M + 1);
        zbbiao.zbxianshi = 1;
    });
    shituBili(t, S / n);
    t([&] { txsufa1(); });
    const double s = tz.tubili, mm = tz.mmtwips;
    // The base line is the figure's height plus 1 mm down; the generators rise from it.
    const double x0 = tz.pianyix, y0 = tz.tugao * s + mm;
    t([&] { bzdianxuan(1, 0.8 * tz.tukuan * s, 0, 1, static_cast<int16_t>(M)); });
    t([&] {
        tu1Wubiankuang();
        tu1(yangshi::kLunkuo).Line(x0, y0, x0 + S * s, y0);
    });
    t([&] { duiqiBiaozhu(x0, y0, x0 + S * s, y0, -1, 19 * mm, "S", quzheng1(S), kTextValue, -0.4); });
    t([&] {
        // One division is dimensioned starting at IDiv(CLng(6n), 7) of n: n = 12 gives 72 / 7 =
        // 10, so the m1 dimension starts 10/12 of S along.
        const double mx = x0 + S * plat::IDiv(plat::CLng(6.0 * n), 7) / n * s;
        mbzqxa({.x1 = mx, .y1 = y0, .x2 = mx + z.m1 * s, .y2 = y0, .ce = -1, .zhi = quzheng2(z.m1)});
    });
    // Called once per generator. The two ends i = 0 and i = n are the pattern's edges and are
    // drawn as contour, the rest in dimension style; labels carry the index only when more than
    // one point is chosen.
    suxianBian(t, x0, y0, S, n, M, z.H, s, [&](int i, int j, double x, double y) {
        const bool bian = i == 0 || i == n;
        zixibzd({.x1 = x,
                 .y1 = y0,
                 .x2 = x,
                 .y2 = y,
                 .biaoqian = "L",
                 .xuhao = j,
                 .zhi = quzheng1(z.H[j]),
                 .wenzimoshi = zbbiao.bzxuandianshu > 1 ? kTextLabelIndexValue : kTextValue,
                 .xian = bian ? yangshi::kLunkuo : yangshi::kBiaozhu});
    });
    // The value table of the L heights, rows 1 to M.
    t([&] { zbbiaoa(2, 1, "L", 1, static_cast<int16_t>(M), "", 1, 1, "", 1, 1, "", 1, 1); });
}

// View 2: the developed reducer, drawn whole by the equal-parts figure.
void shitu2(ErrorTrap& t) {
    const YijingwanZhi& z = zhi;
    t([&] {
        // The reducer is drawn whole by the equal-parts routine from the stretched width C1, the n
        // divisions, the M generators and their lengths C.
        yuanhudengfen({.pianyichang = z.C1,
                       .fenshu = plat::CInt(z.n),
                       .suxianshu = z.M,
                       .xianchang = z.xianchang,
                       .shanjiao = z.shanjiaodu,
                       .huchang = z.C3f,
                       .fenchang = z.m3,
                       .neibanjing = z.Ls,
                       .suxianchang = &z.C});
    });
}

}  // namespace

const YijingwanZhi& a301Zhi() { return zhi; }

}  // namespace zhankai

void a301() {
    // Runs family 3 with the three views: elevation, developed pipe, developed reducer.
    unfold::zujianGuocheng(3, unfold::a301Parameters(), zhankai::chongsuan,
                           {zhankai::shitu0, zhankai::shitu1, zhankai::shitu2});
}

}  // namespace bj
