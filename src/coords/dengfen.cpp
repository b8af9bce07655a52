// The arc divided into equal parts: one developed fan view with its outline, and by the output mode the
// CAD transfer, the labelled coordinate figure, or the drawing with its dimensions and value table.
#include "coords/dengfen.h"

#include <algorithm>
#include <cmath>

#include "coords/lunkuo.h"
#include "coords/shujubiao.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "dims/tuxing.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

using namespace dims;

namespace {

// Extreme points of the fan in its own frame (apex at 0, y down the middle line), width and height;
// built with the outline and used by every later drawing of the view (kept between calls: the outline is
// built only when the view changes).
struct Shanjie {
    double youx = 0, youy = 0, zuox = 0, zuoy = 0, shangx = 0, shangy = 0, xiax = 0, xiay = 0;
    double W = 0, H = 0;
} df;
// The fan drawn last is the active family window's: each window keeps its own.
[[maybe_unused]] const bool dengji = chuangkouSuoyou(df);

// The values every step of the view shares.
struct Dengfenbu {
    const Dengfen& a;
    double R, th, dl;
    int n, N;
    double A(int i) const { return (*a.suxianchang)[i]; }
};

// The extreme points of the fan.
void dengfenJie(const Dengfenbu& b) {
    const double R = b.R;
    df.youx = df.youy = 0;
    df.shangx = 0;
    df.shangy = R;
    df.xiax = df.xiay = 0;
    for (int i = b.N; i >= 1; --i) {
        const double a = kSanBanPi + (b.N - i) * b.dl;
        const double xo = (R + b.A(i)) * std::cos(a), yo = -(R + b.A(i)) * std::sin(a);
        const double xi = R * std::cos(a), yi = -R * std::sin(a);
        if (df.youx < xo) df.youx = xo, df.youy = yo;
        if (df.shangy > yi) df.shangx = xi, df.shangy = yi;
        if (df.shangy > yo) df.shangx = xo, df.shangy = yo;
        if (df.xiay < yo) df.xiax = xo, df.xiay = yo;
    }
    df.zuox = -df.youx;
    df.zuoy = df.youy;
}

// A. The outline: the outer edge through the generator ends, then the arc points, as one closed part.
void dengfenLunkuo(ErrorTrap& t, const Dengfenbu& b) {
    auto& l = lunkuo;
    auto& z = tuzhizt;
    const double R = b.R, th = b.th;
    const int N = b.N;
    t([&] { dengfenJie(b); });
    df.W = quzheng1(2 * df.youx);
    z.biaotix = df.W;
    z.tukuan = df.W;
    df.H = quzheng1(df.xiay - df.shangy);
    plat::Arr<double, 0, 400> X, Y;
    t([&] {
        for (int i = 1; i <= N; ++i) {
            const double fi = th * (i - 1) / b.n, s = (R + b.A(N + 1 - i)) / R;
            X[i] = R * std::sin(fi) * s;
            Y[i] = R * std::cos(fi) * s;
        }
    });
    l.lkyuandianx = 1.125 * b.a.pianyichang + z.tukuan / 2;
    l.lkyuandiany = df.xiay;
    t([&] {
        l.lkdianshu = 0;
        const auto fujia = [&](double x, double y) {
            const long k = l.lkdianshu + 1;
            l.lkx[k] = x;
            l.lky[k] = y;
            l.lkdianshu = static_cast<int16_t>(k);
        };
        for (int i = N; i >= 1; --i) fujia(l.lkyuandianx - X[i], l.lkyuandiany - Y[i]);
        for (int i = 2; i <= N; ++i) fujia(l.lkyuandianx + X[i], l.lkyuandiany - Y[i]);
    });
    t([&] {
        l.lkduanshuju[1][0] = 1;
        l.lkduanshuju[1][1] = 1;
        l.lkduanshuju[1][3] = l.lkdianshu + 1;
    });
    t([&] {
        hujiadian(static_cast<int16_t>(b.n), l.lkyuandianx, l.lkyuandiany, R, kSanBanPi + th / 2, kSanBanPi - th / 2);
    });
    t([&] { l.lkduanshuju[1][4] = l.lkdianshu; });
    t([&] {
        l.lkhushu = 1;
        l.lkhu[1][1] = l.lkyuandianx;
        l.lkhu[1][2] = l.lkyuandiany;
        l.lkhu[1][3] = R;
        l.lkhu[1][4] = kSanBanPi - th / 2;
        l.lkhu[1][5] = kSanBanPi + th / 2;
    });
    gongzuozt.zbshitu = gongzuozt.dqshitu;
    t([&] {
        l.lkduandian = l.lkdianshu;
        l.lkxianshu = l.lkduandian;
        l.lkzhexianqi = 0;
        l.lkyijian = 1;
        l.lkbianguo = 0;
        l.lkbeifentu = 0;  // a new outline: the labelled figure takes its saved copy afresh
        l.lkziduanqi[1][1] = 1;
        l.lkziduanzhi[1][1] = l.lkduandian;
    });
    t([&] {
        for (int i = 1; i <= l.lkduandian; ++i) {
            l.lkqidian[i] = static_cast<int16_t>(i);
            l.lkzhongdian[i] = static_cast<int16_t>(i == l.lkduandian ? 1 : i + 1);
        }
    });
    t([&] {
        l.lkduanbz[1] = 1;
        l.lkduanqi[1] = 1;
        l.lkduanzhi[1] = l.lkduandian;
        l.lkduanxianqi[1] = 1;
        l.lkduanxianzhi[1] = l.lkxianshu;
    });
}

// B. By the output mode: the CAD transfer or the labelled figure; true when that was all.
bool dengfenShuchu(ErrorTrap& t) {
    const auto& g = gongzuozt;
    auto& l = lunkuo;
    if (g.shuchumoshi == kOutputCad) {
        t([&] {
            if (gouzi().cadzubitu) gouzi().cadzubitu(l.lkxianshu, l.lkhushu);
        });
        return true;
    }
    if (g.shuchumoshi == kOutputCoordFigure) {
        t([&] { l.lkduanming[1].clear(); });
        t([&] { zbbzcad(texts(656), 1, 1, l.lkduandian, l.lkxianshu, l.lkhushu); });
        return true;
    }
    return g.shuchumoshi != kOutputDrawing;
}

// C. The sheet, once for the view until the layout is invalidated.
void dengfenTuzhi(ErrorTrap& t, const Dengfenbu& b) {
    auto& g = gongzuozt;
    auto& z = tuzhizt;
    if (g.shitubuju2 != 0 && g.bujuyouxiao != 0) return;
    t([&] { z.tubiaoti = texts(656); });
    z.biaotix = z.tukuan = df.W;
    z.tugao = z.biaotiy = df.xiay - std::min(df.shangy, 0.0);
    z.bianjux = 5;
    z.bianjuyou = 15;
    z.bianjuxia = 12;
    z.bianjuy = b.a.shanjiao < 180 ? 13 : 21;
    t([&] {
        for (int i = 1; i <= b.N; ++i) zbbiao.zbshuju[1][i] = b.A(i);
        zbbiao.zbhangshu = plat::toI16(b.N + 1);
        zbbiao.zbxianshi = 1;
    });
    t([&] { cshht(); });
    g.bujuyouxiao = 1;
    g.shitubuju2 = 1;
}

// The picture positions of the drawing: apex, the chord height, the scaled radii.
struct Dengfentu {
    double tb, Wt, Rt, Ct, yc, pianju, ox, oy;
};

// D. The picture sized to the sheet and the apex placed; the chord's dimension distance.
Dengfentu dengfenTupian(ErrorTrap& t, const Dengfenbu& b) {
    auto& z = tuzhizt;
    const auto mm = [&](double k) { return k * z.mmtwips; };
    z.tuchicun = b.R / 20;
    t([&] { sxsufa(); });
    Dengfentu p{};
    p.tb = z.tubili;
    p.Wt = df.W * p.tb;
    p.Rt = b.R * p.tb;
    p.Ct = b.a.xianchang * p.tb;
    p.yc = -p.Rt * std::sin(kSanBanPi - b.th / 2);
    double h = mm(13);
    p.pianju = mm(5) + p.yc;
    if (p.yc < mm(8)) {
        h = mm(21) - p.yc;
        p.pianju = mm(13);
    }
    h = std::max(h, -p.tb * df.shangy);
    z.tupiankuan = z.biaotix * p.tb + z.pianyix + z.pianyiyou;
    z.tupiangao = p.tb * df.xiay + h + mm(12);
    z.biaotimoshi = 1;
    t([&] { txsufa1(); });
    p.ox = p.Wt / 2 + z.pianyix - mm(1);
    p.oy = h + z.htdingju;
    t([&] { bzdianxuan(1, z.tukuan * p.tb * 0.9, 0, 1, plat::toI16(b.N)); });
    p.yc += p.oy;
    t([&] { tupianBiankuang(dqck(), "Picture1", 0); });
    return p;
}

// The fan, its radius, sweep, height, width, arc length and chord.
void dengfenBiaozhu(ErrorTrap& t, const Dengfenbu& b, const Dengfentu& p) {
    const auto& z = tuzhizt;
    const auto mm = [&](double k) { return k * z.mmtwips; };
    const double th = b.th, Rt = p.Rt, ox = p.ox, oy = p.oy, tb = p.tb;
    t([&] { hyhzh({ox, oy, th, Rt, kFanArc}); });
    // Radius, prolonged beyond the left end of the arc.
    double zhijiao = 0, jianxi = 0;
    t([&] {
        zhijiao = kSanBanPi - th / 2 - plat::Div(mm(8), Rt);
        jianxi = plat::Div(z.yanchangliang, Rt);
    });
    t([&] {
        dhbzatoa({.cx = ox,
                  .cy = oy,
                  .banjing = Rt,
                  .qijiao = kSanBanPi - th / 2,
                  .zhijiao = zhijiao,
                  .jianxi = jianxi,
                  .biaoqian = "R",
                  .zhi = quzheng1(b.R),
                  .wenzimoshi = kTextLabelValue});
    });
    // Sweep in degrees.
    t([&] {
        yhbzzh({.cx = ox,
                .cy = oy,
                .banjing = Rt / 3,
                .jiaodu = th,
                .biaoqian = "as",
                .zhi = quzheng1(b.a.shanjiao),
                .dufu = true});
    });
    // Height and width.
    const double plx = ox + tb * df.zuox, ply = oy + tb * df.zuoy;
    const double prx = ox + tb * df.youx, pry = oy + tb * df.youy;
    const double ptx = ox + tb * df.shangx, pty = oy + tb * df.shangy;
    const double pbx = ox + tb * df.xiax, pby = oy + tb * df.xiay;
    t([&] { wtzbbz({1, pbx, pby, ptx, pty, p.Wt / 2 + ox + mm(8), quzheng1(df.H)}); });
    t([&] { wtzbbz({0, plx, ply, prx, pry, pby + mm(8), quzheng1(df.W)}); });
    // Arc length.
    const bool zhai = b.a.shanjiao < 100;
    t([&] {
        yhbzzh({.cx = ox,
                .cy = zhai ? oy - 2.5 * mm(8) : oy,
                .banjing = zhai ? Rt : std::max(Rt - 2.3 * mm(8), Rt / 3),
                .jiaodu = th,
                .biaoqian = "S2",
                .zhi = quzheng1(b.a.huchang)});
    });
    // Chord.
    t([&] {
        wtbzqxa({.x1 = ox - p.Ct / 2,
                 .y1 = p.yc,
                 .x2 = ox + p.Ct / 2,
                 .y2 = p.yc,
                 .pianju = p.pianju,
                 .biaoqian = "lx",
                 .zhi = quzheng1(b.a.xianchang)});
    });
}

// The generators and the outer edge, from the middle line out to the side edges, mirrored; the part
// length beside the first generator off the middle.
void dengfenSuxian(ErrorTrap& t, const Dengfenbu& b, const Dengfentu& p) {
    auto& z = tuzhizt;
    const auto mm = [&](double k) { return k * z.mmtwips; };
    const double Rt = p.Rt, ox = p.ox, oy = p.oy, tb = p.tb, ri = Rt - mm(8);
    const auto jx = [&](double x) { return 2 * ox - x; };
    const auto suxian = [&](int i, double x1, double y1, double x2, double y2, const Yangshi& y, double xishu) {
        const int md = zbbiao.bzxuandianshu > 1 ? kTextLabelIndexValue : kTextValue;
        Chicun c{.biaoqian = "L", .xuhao = i, .zhi = quzheng1(b.A(i)), .wenzimoshi = md, .xishu = xishu, .xian = y};
        for (const double s : {0.0, 1.0}) {
            c.x1 = s == 0 ? x1 : jx(x1);
            c.y1 = y1;
            c.x2 = s == 0 ? x2 : jx(x2);
            c.y2 = y2;
            zixibzd(c);
        }
    };
    double a = kSanBanPi, qpx = 0, qpy = 0;
    for (int i = b.N; i >= 1; --i) {
        t([&] { yongYangshi(tu1(), yangshi::kBiaozhu, kBufenKuan); });
        const double pix = ox + ri * std::cos(a), piy = oy - ri * std::sin(a);
        const double ro = tb * b.A(i) + Rt;
        const double pox = ox + ro * std::cos(a), poy = oy - ro * std::sin(a);
        t([&] {
            if (zbbiao.bzxuandian[1][i] != 1) return;
            if (i != 1) {
                suxian(i, pox, poy, pix, piy, yangshi::kBiaozhu, 0.4);
            } else {
                const double k = plat::Div(mm(8), tb * b.A(1) + mm(8));
                suxian(1, pox, poy, pix + (pox - pix) * k, piy + (poy - piy) * k, yangshi::kLunkuo, 0.5);
            }
        });
        if (i != b.N) {
            t([&] {
                plat::Canvas& c = tu1();
                yongYangshi(c, yangshi::kLunkuo, kBufenKuan);
                c.Line(qpx, qpy, pox, poy, plat::qbColor(yangshi::kLunkuo.yanse));
                c.Line(jx(qpx), qpy, jx(pox), poy, plat::qbColor(yangshi::kLunkuo.yanse));
            });
        }
        if (i == b.N - 1) {
            z.mbzpianjuzheng = static_cast<float>(1.5 * mm(8));
            t([&] {
                mbzqxa({.x1 = ox,
                        .y1 = oy + Rt,
                        .x2 = ox - Rt * std::cos(a),
                        .y2 = oy - Rt * std::sin(a),
                        .zhi = quzheng2(b.a.fenchang)});
            });
        }
        a -= b.dl;
        qpx = pox;
        qpy = poy;
    }
}

}  // namespace

void yuanhudengfen(const Dengfen& a) {
    ErrorTrap t("  modhtsub/yuanhudengfen  Err.Number：");
    const double th = a.shanjiao * kPi / 180;
    const Dengfenbu b{a, a.neibanjing, th, th / a.fenshu, a.fenshu, a.suxianshu};
    if (gongzuozt.zbshitu != gongzuozt.dqshitu) dengfenLunkuo(t, b);
    if (dengfenShuchu(t)) return;
    dengfenTuzhi(t, b);
    const Dengfentu p = dengfenTupian(t, b);
    dengfenBiaozhu(t, b, p);
    dengfenSuxian(t, b, p);
    // Apex mark.
    t([&] {
        plat::Canvas& c = tu1();
        c.CurrentX = p.ox + 8 * tuzhizt.mmtwips / 3;
        c.CurrentY = p.oy - ziti.zigaobiao[18] / 2;
        c.setFontSize(18);
        yongYangshi(c, yangshi::kBiaoji, kBufenYanse);
        c.Print("o");
    });
    // Value table of the generator lengths.
    t([&] { zbbiaob(2, 1, "L", plat::toI16(a.suxianshu), "", 1, "", 1, "", 1); });
}

}  // namespace bj
