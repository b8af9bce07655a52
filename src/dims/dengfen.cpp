// The arc divided into equal parts: one developed fan view with its outline, and by the output mode the
// CAD transfer, the labelled coordinate figure, or the drawing with its dimensions and value table.
#include <algorithm>
#include <cmath>

#include "coords/lunkuo.h"
#include "coords/shujubiao.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/gouzi.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "dims/tuxing.h"
#include "model/bzqingqiu.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

using namespace dims;

namespace {
// Extreme points of the fan in its own frame (apex at 0, y down the middle line), width and height;
// built with the outline and used by every later drawing of the view.
struct Dengfen {
    // youx, youy is the scanned point of largest x, shangx, shangy the one of smallest y and xiax,
    // xiay the one of largest y; zuox, zuoy mirrors the right point across the apex.
    double youx = 0, youy = 0, zuox = 0, zuoy = 0, shangx = 0, shangy = 0, xiax = 0, xiay = 0;
    double W = 0, H = 0;
} df;
}  // namespace

// Draws the fan of an arc split into fenshu parts with suxianshu generators. Section A builds the
// outline and the extremes in df only when the view has changed. Section B then picks the output
// from g.shuchumoshi; only mode 1 goes on to lay out the sheet and draw the dimensions, generator
// labels and value table. Generator lengths are tx.suxianchang[1..suxianshu], with generator
// suxianshu on the middle line.
void yuanhudengfen(double pianyichang, int fenshu, int suxianshu, double xianchang, double shanjiao, double huchang,
                   double fenchang, double neibanjing) {
    ErrorTrap t("  modhtsub/yuanhudengfen  Err.Number：");
    auto& g = gongzuozt;
    auto& l = lunkuo;
    auto& z = tuzhizt;
    auto& q = bzqingqiu;
    auto& tx = tuxingcs;
    const double R = neibanjing;
    const int n = fenshu, N = suxianshu;
    // th is shanjiao scaled by kP/180, and dl is the angle between neighbouring generators, th /
    // fenshu; with fenshu 8, each step is one eighth of the sweep.
    const double th = shanjiao * kP / 180, dl = th / n;
    const auto A = [&](int i) { return tx.suxianchang[i]; };

    // ---- A. the outline
    if (g.zbshitu != g.dqshitu) {
        t([&] {
            df.youx = df.youy = 0;
            df.shangx = 0;
            df.shangy = R;
            df.xiax = df.xiay = 0;
            // Scans only one half, from generator N at angle kT outwards by dl. Each outer end is
            // at R + A(i) and each inner end at R; y is negated so the frame grows downwards. The
            // start values keep the apex in the extremes, so shangy never exceeds R.
            for (int i = N; i >= 1; --i) {
                const double a = kT + (N - i) * dl;
                const double xo = (R + A(i)) * std::cos(a), yo = -(R + A(i)) * std::sin(a);
                const double xi = R * std::cos(a), yi = -R * std::sin(a);
                if (df.youx < xo) df.youx = xo, df.youy = yo;
                if (df.shangy > yi) df.shangx = xi, df.shangy = yi;
                if (df.shangy > yo) df.shangx = xo, df.shangy = yo;
                if (df.xiay < yo) df.xiax = xo, df.xiay = yo;
            }
            // The fan is symmetric about its middle line, so the left extreme is the right one
            // mirrored.
            df.zuox = -df.youx;
            df.zuoy = df.youy;
        });
        // quzheng1 floors to one decimal, so 2 * youx = 84.37 gives W = 84.3.
        df.W = quzheng1(2 * df.youx);
        z.biaotix = df.W;
        z.tukuan = df.W;
        df.H = quzheng1(df.xiay - df.shangy);
        // Half of the outline in a frame with y upwards: point i lies (i - 1) steps of th / n from
        // the middle line at radius R + A(N + 1 - i). So X[1] = 0, and point 1 is the outer end of
        // generator N.
        plat::Arr<double, 0, 400> X, Y;
        t([&] {
            for (int i = 1; i <= N; ++i) {
                const double fi = th * (i - 1) / n, s = (R + A(N + 1 - i)) / R;
                X[i] = R * std::sin(fi) * s;
                Y[i] = R * std::cos(fi) * s;
            }
        });
        // Outline points are this origin minus Y, which puts them above the fan's lowest y.
        l.lkyuandianx = 1.125 * pianyichang + z.tukuan / 2;
        l.lkyuandiany = df.xiay;
        t([&] {
            l.lkdianshu = 0;
            // Appends one point and counts it in l.lkdianshu, so points are numbered from 1.
            const auto fujia = [&](double x, double y) {
                const long k = l.lkdianshu + 1;
                l.lkx[k] = x;
                l.lky[k] = y;
                l.lkdianshu = static_cast<int16_t>(k);
            };
            // The left half runs from the edge in to the middle, then the right half from point 2,
            // so the middle point is not repeated: 2N - 1 points, e.g. 7 for N = 4.
            for (int i = N; i >= 1; --i) fujia(l.lkyuandianx - X[i], l.lkyuandiany - Y[i]);
            for (int i = 2; i <= N; ++i) fujia(l.lkyuandianx + X[i], l.lkyuandiany - Y[i]);
        });
        t([&] {
            l.lkduanshuju[1][0] = 1;
            l.lkduanshuju[1][1] = 1;
            // The arc segment's point range starts right after the edge points and ends at the
            // point count left once hujiadian has run.
            l.lkduanshuju[1][3] = l.lkdianshu + 1;
        });
        t([&] { hujiadian(static_cast<int16_t>(n), l.lkyuandianx, l.lkyuandiany, R, kT + th / 2, kT - th / 2); });
        t([&] { l.lkduanshuju[1][4] = l.lkdianshu; });
        t([&] {
            // One arc record: centre, radius R, start angle kT - th/2, end angle kT + th/2.
            l.lkhushu = 1;
            l.lkhu[1][1] = l.lkyuandianx;
            l.lkhu[1][2] = l.lkyuandiany;
            l.lkhu[1][3] = R;
            l.lkhu[1][4] = kT - th / 2;
            l.lkhu[1][5] = kT + th / 2;
        });
        // Ties the outline to the current view, so section A is skipped until g.dqshitu changes.
        g.zbshitu = g.dqshitu;
        t([&] {
            // The outline is one closed chain with as many lines as points: line i joins point i
            // to point i + 1, and the last line goes back to point 1.
            l.lkduandian = l.lkdianshu;
            l.lkxianshu = l.lkduandian;
            l.lkyijian = 1;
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

    // ---- B. by the output mode
    if (g.shuchumoshi == 3) {
        // Mode 3 hands all outline lines and arcs to the CAD hook with no shift; an empty hook
        // leaves this step out.
        t([&] {
            if (dimsGouzi().cadzubitu) dimsGouzi().cadzubitu(l.lkxianshu, l.lkhushu, 0);
        });
        return;
    }
    // Mode 2 draws the labelled coordinate figure under text 656, with the single part left
    // unnamed.
    if (g.shuchumoshi == 2) {
        t([&] { l.lkduanming[1].clear(); });
        t([&] { zbbzcad(texts(656), 1, 1, l.lkduandian, l.lkxianshu, l.lkhushu); });
        return;
    }
    // Any mode other than 1, 2 or 3 draws nothing more.
    if (g.shuchumoshi != 1) return;

    const auto mm = [&](double k) { return k * z.mmtwips; };

    // ---- C. the sheet, once for the view until the layout is invalidated
    if (g.shitubuju2 == 0 || g.bujuyouxiao == 0) {
        // The sheet is rebuilt only while g.shitubuju2 or g.bujuyouxiao is 0. Both are set to 1
        // below, so later calls keep this layout.
        t([&] { z.tubiaoti = texts(656); });
        z.biaotix = z.tukuan = df.W;
        // min(shangy, 0) makes the height reach whichever is higher, the fan's top or the apex.
        z.tugao = z.biaotiy = df.xiay - std::min(df.shangy, 0.0);
        z.bianjux = 5;
        z.bianjuyou = 15;
        z.bianjuxia = 12;
        // A sweep of 180 degrees or more gets the larger top margin.
        z.bianjuy = shanjiao < 180 ? 13 : 21;
        t([&] {
            for (int i = 1; i <= N; ++i) zbbiao.zbshuju[1][i] = A(i);
            zbbiao.zbhangshu = plat::toI16(N + 1);
            zbbiao.zbxianshi = 1;
        });
        t([&] { cshht(); });
        g.bujuyouxiao = 1;
        g.shitubuju2 = 1;
    }

    // ---- D. the drawing
    z.tuchicun = R / 20;
    t([&] { sxsufa(); });
    const double tb = z.tubili;
    const double Wt = df.W * tb, Rt = R * tb, Ct = xianchang * tb;
    // yc is the y offset of the arc's left end from the apex in picture units. A yc under mm(8)
    // pushes the origin down to h = mm(21) - yc; yc = mm(3) gives h = mm(18).
    double yc = -Rt * std::sin(kT - th / 2);
    double h = mm(13);
    q.bzpianju = mm(5) + yc;
    if (yc < mm(8)) {
        h = mm(21) - yc;
        q.bzpianju = mm(13);
    }
    // When shangy is negative, the fan's top lies tb * shangy above the apex; this keeps it on the
    // picture.
    h = std::max(h, -tb * df.shangy);
    z.tupiankuan = z.biaotix * tb + z.pianyix + z.pianyiyou;
    // The mm(12) below the fan holds the width dimension, which is set mm(8) under the bottom.
    z.tupiangao = tb * df.xiay + h + mm(12);
    z.biaotimoshi = 1;
    t([&] { txsufa1(); });
    tx.tuyuandianx = Wt / 2 + z.pianyix - mm(1);
    tx.tuyuandiany = h + z.htdingju;
    const double ox = tx.tuyuandianx, oy = tx.tuyuandiany;
    // These are the extremes of df, scaled and moved to the picture origin; they are the ends of
    // the height and width dimensions.
    const double plx = ox + tb * df.zuox, ply = oy + tb * df.zuoy;
    const double prx = ox + tb * df.youx, pry = oy + tb * df.youy;
    const double ptx = ox + tb * df.shangx, pty = oy + tb * df.shangy;
    const double pbx = ox + tb * df.xiax, pby = oy + tb * df.xiay;
    t([&] { bzdianxuan(1, z.tukuan * tb * 0.9, 0, 1, plat::toI16(N)); });
    // From here on, yc is an absolute y: the level of the chord dimension.
    yc += oy;
    t([&] { tupianBiankuang(dqck(), "Picture1", 0); });

    // Arc and end radii.
    tx.tuxingmoshi = 1;
    tx.jiaodu = th;
    tx.waibanjing = Rt;
    q.mubiaotu = 1;
    t([&] { hyhzh(); });

    // Radius, prolonged beyond the left end of the arc.
    tx.hubzqijiao = kT - th / 2;
    t([&] {
        // The radius dimension's arc runs on mm(8) of arc length beyond the left end, turned into
        // an angle by dividing by Rt.
        tx.hubzzhijiao = kT - th / 2 - plat::Div(mm(8), Rt);
        tx.hubzjianxi = plat::Div(z.yanchangliang, Rt);
    });
    tx.hubzbanjing = Rt;
    tx.hubzbiaoqian = "R";
    tx.hubzzhi = quzheng1(R);
    q.bzxishu = 0.5;
    q.bzfangshi = 1;
    q.bzxianxing = 9;
    q.bzwenzimoshi = 3;
    t([&] { dhbzatoa(); });

    // Sweep in degrees.
    tx.yuanxinx = ox;
    tx.yuanxiny = oy;
    tx.hubzmoshi = 0;
    tx.jiaodu = th;
    tx.hubzbanjing = Rt / 3;
    q.bzxishu = 0.5;
    tx.hubzbiaoqian = "as";
    tx.hubzzhi = quzheng1(shanjiao);
    q.mubiaotu = 1;
    q.bzwenzimoshi = 1;
    tx.hubzdufu = 1;
    t([&] { yhbzzh(); });

    // Height and width.
    t([&] { wtzbbz(1, 1, pbx, pby, ptx, pty, Wt / 2 + ox + mm(8), quzheng1(df.H)); });
    t([&] { wtzbbz(0, 1, plx, ply, prx, pry, pby + mm(8), quzheng1(df.W)); });

    // Arc length.
    tx.yuanxinx = ox;
    // Below 100 degrees, the centre moves up 2.5 * mm(8) at full radius. Otherwise the radius
    // shrinks by 2.3 * mm(8), but not under Rt / 3, the sweep label's radius. Rt = 3000 with mm(8)
    // = 450 gives 1965.
    if (shanjiao < 100) {
        tx.yuanxiny = oy - 2.5 * mm(8);
        tx.hubzbanjing = Rt;
    } else {
        tx.yuanxiny = oy;
        tx.hubzbanjing = std::max(Rt - 2.3 * mm(8), Rt / 3);
    }
    tx.hubzmoshi = 0;
    tx.jiaodu = th;
    q.bzxishu = 0.5;
    tx.hubzbiaoqian = "S2";
    tx.hubzzhi = quzheng1(huchang);
    q.mubiaotu = 1;
    q.bzwenzimoshi = 1;
    t([&] { yhbzzh(); });

    // Chord.
    q.qxce = 1;
    // The chord is centred on the apex's x at level yc.
    q.qxx1 = ox - Ct / 2;
    q.qxy1 = yc;
    q.qxx2 = ox + Ct / 2;
    q.qxy2 = yc;
    q.qxbiaoqian = "lx";
    q.qxzhi = quzheng1(xianchang);
    q.mubiaotu = 1;
    q.bzwenzimoshi = 1;
    t([&] { wtbzqxa(); });

    // Generators and the outer edge, from the middle line out to the side edges, mirrored.
    tx.jiaodu = kT;
    // Each generator's inner end lies at radius Rt - mm(8), mm(8) inside the arc.
    tx.banjing = Rt - mm(8);
    double qpx = 0, qpy = 0;
    // Walks outwards from generator N on the middle line, the angle falling by dl per step. jx
    // mirrors an x across the apex, so each step draws both halves.
    for (int i = N; i >= 1; --i) {
        const double a = tx.jiaodu;
        t([&] { tupian1().setDrawWidth(1); });
        const double pix = ox + tx.banjing * std::cos(a), piy = oy - tx.banjing * std::sin(a);
        const double ro = tb * A(i) + Rt;
        const double pox = ox + ro * std::cos(a), poy = oy - ro * std::sin(a);
        const auto jx = [&](double x) { return 2 * ox - x; };
        t([&] {
            if (zbbiao.bzxuandian[1][i] != 1) return;
            // md is 4 when more than one generator is marked for a label.
            const int md = zbbiao.bzxuandianshu > 1 ? 4 : 1;
            if (i != 1) {
                zixibzd(pox, poy, pix, piy, "L", i, quzheng1(A(i)), 0, 4, 9, 0, 1, 0.4, md, 1);
                zixibzd(jx(pox), poy, jx(pix), piy, "L", i, quzheng1(A(i)), 0, 4, 9, 0, 1, 0.4, md, 1);
            } else {
                // The inner-to-outer distance is tb * A(1) + mm(8), so k puts psx, psy mm(8) out
                // from the inner end, on the arc at radius Rt.
                const double k = plat::Div(mm(8), tb * A(1) + mm(8));
                const double psx = pix + (pox - pix) * k, psy = piy + (poy - piy) * k;
                zixibzd(pox, poy, psx, psy, "L", 1, quzheng1(A(1)), 0, 4, 0, 0, 2, 0.5, md, 1);
                zixibzd(jx(pox), poy, jx(psx), psy, "L", 1, quzheng1(A(1)), 0, 4, 0, 0, 2, 0.5, md, 1);
            }
        });
        // Joins this outer end to the previous one; the first step has no previous end.
        if (i != N) {
            t([&] {
                plat::Canvas& c = tupian1();
                c.setDrawWidth(2);
                c.Line(qpx, qpy, pox, poy, plat::qbColor(0));
                c.Line(jx(qpx), qpy, jx(pox), poy, plat::qbColor(0));
            });
        }
        // One step from the middle line, the part-length dimension runs from ox, oy + Rt to this
        // step's arc point mirrored across the apex.
        if (i == N - 1) {
            q.qxx1 = ox;
            q.qxy1 = oy + Rt;
            q.qxx2 = ox - Rt * std::cos(a);
            q.qxy2 = oy - Rt * std::sin(a);
            q.mbzce = 1;
            z.mbzpianjuzheng = static_cast<float>(1.5 * mm(8));
            q.mbzzhi = quzheng2(fenchang);
            q.mubiaotu = 1;
            t([&] { mbzqxa(); });
        }
        tx.jiaodu = a - dl;
        qpx = pox;
        qpy = poy;
    }

    // Apex mark.
    t([&] {
        plat::Canvas& c = tupian1();
        // Lifted by half the height of 18-point text, so the mark is centred on the apex level.
        c.CurrentX = ox + mm(8) / 3;
        c.CurrentY = oy - ziti.zigaobiao[18] / 2;
        c.setFontSize(18);
        c.setForeColor(plat::qbColor(4));
        c.Print("o");
    });

    // Value table of the generator lengths.
    t([&] { zbbiaob(2, 1, "L", plat::toI16(N), "", 1, "", 1, "", 1); });
}

}  // namespace bj
