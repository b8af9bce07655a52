// Fan frame and fan, projected arc, radial line and the dimensioned curve.
#include "dims/tuxing.h"

#include <algorithm>
#include <cmath>

#include "dims/biaozhu.h"
#include "dims/gouzi.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "model/bzqingqiu.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "output/cad.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

using namespace dims;

DimsGouzi& dimsGouzi() {
    static DimsGouzi g{cadzubitu};
    return g;
}

void yhdhwthg(double a, double R, double r, double m1, double m2, double k) {
    ErrorTrap t("  modhtsub/yhdhwthg  Err.Number：");
    auto& s = shankuang;
    const double mm = tuzhizt.mmtwips;
    const double L1 = (m1 + 3) * mm, L2 = m2 * mm, L3 = (m2 + 3) * mm;
    tuxingcs.waibanjing = R * k;
    const double wb = tuxingcs.waibanjing;
    if (a < kP) {
        const double h = a / 2;
        s.shankuan = 2 * R * std::sin(h);
        s.shangao = R;
        s.shanshangchu = 0;
        s.shandingx = r * std::sin(h);
        s.shandingy = r * std::cos(h);
        s.shandiy = R;
        s.shangaozhi = quzheng1(R - s.shandingy);
        if (k <= 0) return;
        s.shanzuobian = L1 * std::cos(h);
        const double you = 0;
        s.shanshangbian = std::max(0.0, L1 * std::sin(h) - wb * std::cos(h));
        const double xia = L2;
        s.shanzongkuan = s.shankuan * k + s.shanzuobian + you;
        s.shanzonggao = s.shangao * k + s.shanshangbian + xia;
    } else if (a < kD) {
        const double h = (a - kP) / 2;
        s.shankuan = 2 * R;
        s.shanshangchu = R * std::sin(h);
        s.shangao = R + s.shanshangchu;
        s.shandingx = R * std::cos(h);
        s.shandingy = -R * std::sin(h);
        s.shandiy = R;
        s.shangaozhi = quzheng1(R - s.shandingy);
        if (k <= 0) return;
        const double bian = std::max((wb + L3) * std::cos(h) - wb, L2);
        s.shanzuobian = bian;
        s.shanshangbian = L1 * std::sin(kH - h);
        s.shanzongkuan = s.shankuan * k + bian + bian;
        s.shanzonggao = s.shangao * k + s.shanshangbian + L2;
    }
}

void hyhzh() {
    ErrorTrap t("  modhtsub/hyhzh  Err.Number：");
    auto& g = tuxingcs;
    const double a = g.jiaodu, r = g.waibanjing, x0 = g.tuyuandianx, y0 = g.tuyuandiany;
    const double h = a / 2;
    g.shanx1 = x0 - r * std::sin(h);
    g.shany1 = y0 + r * std::cos(h);
    g.shanx2 = x0 + r * std::sin(h);
    g.shany2 = y0 + r * std::cos(h);
    t([&] { tupian1().setDrawWidth(2); });
    double s = kT - h, e = h + kT;
    if (e > kP + kP) e -= kD;
    if (s < 0) s += kD;
    if (e < 0) e += kD;
    if (g.tuxingmoshi == 1) {
        t([&] {
            plat::Canvas& c = tupian1();
            c.setDrawWidth(2);
            c.Circle(x0, y0, r, plat::qbColor(0), s, e, 1.0);
        });
        t([&] {
            plat::Canvas& c = tupian1();
            c.setDrawWidth(1);
            c.Line(g.shanx1, g.shany1, x0, y0, plat::qbColor(9));
            c.Line(g.shanx2, g.shany2, x0, y0, plat::qbColor(9));
        });
    } else if (g.tuxingmoshi == 2) {
        // Negative angles close the sector with both radii. An angle of 0 cannot be given negative: the
        // radius to that end is drawn as a line.
        t([&] {
            plat::Canvas& c = tupian1();
            if (s > 0 && e > 0) {
                c.Circle(x0, y0, r, plat::qbColor(0), -s, -e, 1.0);
            } else {
                c.Circle(x0, y0, r, plat::qbColor(0), s, e, 1.0);
                c.Line(g.shanx1, g.shany1, x0, y0, plat::qbColor(0));
                c.Line(g.shanx2, g.shany2, x0, y0, plat::qbColor(0));
            }
        });
    }
}

void archgjx(double a, double b, double cx, double cy, double e, double t0) {
    ErrorTrap t("  modhtsub/archgjx  Err.Number：");
    if (!(e < b)) return;
    // A half height below -b would never be reached; such an arc has nothing to draw.
    if (e < -b) return;
    double xp = 0;
    t([&] { xp = plat::CInt(a * std::cos(t0) + cx); });
    double yp1 = cy - b * std::sin(t0), yp2 = cy + b * std::sin(t0);
    double xe = 0;
    t([&] { xe = a * std::sqrt(b * b - e * e) / b + cx; });
    double tt = t0;
    // One turn at most: the sine passes any half height below b within it.
    for (int n = 0; n < 200; ++n) {
        tt += 0.05;
        const double x = a * std::cos(tt) + cx, d = b * std::sin(tt);
        if (d <= e) {
            t([&] {
                plat::Canvas& c = tupian1();
                c.Line(x, cy - d, xp, yp1);
                c.Line(x, cy + d, xp, yp2);
            });
            yp1 = cy - d;
            yp2 = cy + d;
            t([&] { xp = plat::CInt(x); });
        } else {
            t([&] {
                plat::Canvas& c = tupian1();
                c.Line(xp, yp1, xe, cy - e);
                c.Line(xp, yp2, xe, cy + e);
            });
            return;
        }
    }
}

void huarxian() {
    ErrorTrap t("  modhtsub/huarxian  Err.Number：");
    auto& q = bzqingqiu;
    const auto& g = tuxingcs;
    const double tt = g.jiaodu;
    q.bzx1 = g.tuyuandianx + g.qibanjing * std::cos(tt);
    q.bzy1 = g.tuyuandiany - g.qibanjing * std::sin(tt);
    q.bzx2 = g.tuyuandianx + g.zhongbanjing * std::cos(tt);
    q.bzy2 = g.tuyuandiany - g.zhongbanjing * std::sin(tt);
    t([&] {
        plat::Canvas* c = biaozhuTu(q.mubiaotu < 2 ? 1 : q.mubiaotu);
        if (c) c->Line(q.bzx1, q.bzy1, q.bzx2, q.bzy2, plat::qbColor(9));
    });
}

void squxian() {
    ErrorTrap t("  modhtsub/squxian  Err.Number：");
    auto& q = bzqingqiu;
    auto& qx = quxiancs;
    auto& fw = fanwei;
    if (fw.fanweihao > 19) fw.fanweihao = 19;
    const double g = qx.quxiance;
    const int n = std::clamp<int>(qx.quxiandianshu, 0, 400);
    plat::Arr<double, 0, 400> px, py, ox, oy;
    int m = 0;
    t([&] {
        for (int i = 1; i <= n; ++i) {
            if (i > 1 && std::fabs(qx.quxianx[i] - qx.quxianx[i - 1]) <= 0.0001 &&
                std::fabs(qx.quxiany[i] - qx.quxiany[i - 1]) <= 0.0001)
                continue;
            ++m;
            px[m] = qx.quxianx[i];
            py[m] = qx.quxiany[i];
        }
    });
    // A curve of fewer than two distinct points has no direction to offset along: nothing to dimension.
    if (m < 2) {
        qx.celiangbz = 0;
        return;
    }
    const double de = qx.celiangbz == 1 ? q.bzpianju + 3.0 : q.bzpianju + tuzhizt.yanchangliang;
    const auto pianyi = [](double qx0, double qy0, double nx, double ny, double d, double s, double& rx, double& ry) {
        const double dx = qx0 - nx, dy = qy0 - ny, L = std::sqrt(dx * dx + dy * dy);
        if (L > 0.0001) {
            rx = qx0 + s * d * dy / L;
            ry = qy0 - s * d * dx / L;
        }
    };
    double e1x = px[1], e1y = py[1], e2x = px[m], e2y = py[m];
    pianyi(px[1], py[1], px[2], py[2], de, -g, e1x, e1y);
    ox[1] = px[1];
    oy[1] = py[1];
    pianyi(px[1], py[1], px[2], py[2], q.bzpianju, -g, ox[1], oy[1]);
    pianyi(px[m], py[m], px[m - 1], py[m - 1], de, g, e2x, e2y);
    for (int i = 2; i <= m; ++i) {
        const int j = i < m ? i + 1 : i;
        double dx = px[j] - px[i - 1], dy = py[j] - py[i - 1], L = std::sqrt(dx * dx + dy * dy);
        if (!(L > 0.0001)) {
            dx = px[i] - px[i - 1];
            dy = py[i] - py[i - 1];
            L = std::sqrt(dx * dx + dy * dy);
        }
        ox[i] = px[i] + g * q.bzpianju * dy / L;
        oy[i] = py[i] - g * q.bzpianju * dx / L;
    }
    double xmin = std::min(e1x, e2x), xmax = std::max(e1x, e2x);
    double ymin = std::min(e1y, e2y), ymax = std::max(e1y, e2y);
    xmin = std::min(xmin, px[1]);
    xmax = std::max(xmax, px[m]);
    ymin = std::min({ymin, py[1], py[m]});
    ymax = std::max({ymax, py[1], py[m]});
    for (int i = 1; i <= m; ++i) {
        xmin = std::min(xmin, ox[i]);
        xmax = std::max(xmax, ox[i]);
        ymin = std::min(ymin, oy[i]);
        ymax = std::max(ymax, oy[i]);
    }
    t([&] {
        const int k = fw.fanweihao;
        fw.fanweix[k] = xmin;
        fw.fanweix[k + 1] = xmax;
        fw.fanweiy[k] = ymin;
        fw.fanweiy[k + 1] = ymax;
    });
    if (qx.celiangbz != 0) {
        qx.celiangbz = 0;
        return;
    }
    t([&] {
        plat::Canvas& c = tupian1();
        c.setDrawWidth(1);
        c.Line(px[1], py[1], e1x, e1y, plat::qbColor(9));
        c.Line(px[m], py[m], e2x, e2y, plat::qbColor(9));
    });
    const auto juli = [&](int a, int b) { return std::hypot(ox[a] - ox[b], oy[a] - oy[b]); };
    int k = 1;
    do {
        ++k;
    } while (!(juli(k, 1) >= 330 || k >= m));
    q.bzx1 = ox[1];
    q.bzy1 = oy[1];
    q.bzx2 = ox[k];
    q.bzy2 = oy[k];
    q.jiantoumoshi = 1;
    t([&] { huajt(); });
    int k2 = m;
    do {
        --k2;
    } while (!(juli(k2, m) >= 330 || k2 <= 1));
    q.bzx1 = ox[m];
    q.bzy1 = oy[m];
    q.bzx2 = ox[k2];
    q.bzy2 = oy[k2];
    q.jiantoumoshi = 1;
    t([&] { huajt(); });
    if (k2 - 1 >= k) {
        t([&] {
            plat::Canvas& c = tupian1();
            for (int i = k; i <= k2 - 1; ++i) c.Line(ox[i], oy[i], ox[i + 1], oy[i + 1], plat::qbColor(9));
        });
    }
    int tt = static_cast<int>(plat::Int(m * q.bzxishu));
    tt = std::max(1, std::min(tt, m - 1));
    q.bzx1 = ox[tt];
    q.bzy1 = oy[tt];
    q.bzx2 = ox[tt + 1];
    q.bzy2 = oy[tt + 1];
    q.bzxuhao = 0;
    q.bzxishu = 0.5;
    q.bzxianxing = -1;
    q.bzwenzimoshi = 1;
    q.bzfangshi = 0;
    t([&] { zixibzc(); });
    qx.celiangbz = 0;
}

}  // namespace bj
