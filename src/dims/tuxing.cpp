// Fan frame and fan, projected arc, radial line and the dimensioned curve.
#include "dims/tuxing.h"

#include <algorithm>
#include <cmath>

#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "model/bzqingqiu.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "unfold/dian.h"
#include "view/huabu.h"

namespace bj {

using namespace dims;

void yhdhwthg(double a, double R, double r, double m1, double m2, double k) {
    ErrorTrap t("  modhtsub/yhdhwthg  Err.Number：");
    auto& s = shankuang;
    const double mm = tuzhizt.mmtwips;
    const double L1 = (m1 + 3) * mm, L2 = m2 * mm, L3 = (m2 + 3) * mm;
    const double wb = R * k;
    if (a < kPi) {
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
    } else if (a < kErPi) {
        const double h = (a - kPi) / 2;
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
        s.shanshangbian = L1 * std::sin(kBanPi - h);
        s.shanzongkuan = s.shankuan * k + bian + bian;
        s.shanzonggao = s.shangao * k + s.shanshangbian + L2;
    }
}

Duan hyhzh(const Shan& a) {
    ErrorTrap t("  modhtsub/hyhzh  Err.Number：");
    const double r = a.banjing, x0 = a.cx, y0 = a.cy;
    const double h = a.jiaodu / 2;
    const Duan d{x0 - r * std::sin(h), y0 + r * std::cos(h), x0 + r * std::sin(h), y0 + r * std::cos(h)};
    const auto& lk = yangshi::kLunkuo;
    t([&] { yongYangshi(tu1(), lk, kBufenKuan); });
    double s = kSanBanPi - h, e = h + kSanBanPi;
    if (e > kPi + kPi) e -= kErPi;
    if (s < 0) s += kErPi;
    if (e < 0) e += kErPi;
    if (a.moshi == kFanArc) {
        t([&] {
            plat::Canvas& c = tu1();
            yongYangshi(c, lk, kBufenKuan);
            c.Circle(x0, y0, r, plat::qbColor(lk.yanse), s, e, 1.0);
        });
        t([&] {
            plat::Canvas& c = tu1();
            yongYangshi(c, yangshi::kBiaozhu, kBufenKuan);
            c.Line(d.x1, d.y1, x0, y0, plat::qbColor(yangshi::kBiaozhu.yanse));
            c.Line(d.x2, d.y2, x0, y0, plat::qbColor(yangshi::kBiaozhu.yanse));
        });
    } else if (a.moshi == kFanSector) {
        // Negative angles close the sector with both radii. An angle of 0 cannot be given negative: the
        // radius to that end is drawn as a line.
        t([&] {
            plat::Canvas& c = tu1();
            if (s > 0 && e > 0) {
                c.Circle(x0, y0, r, plat::qbColor(lk.yanse), -s, -e, 1.0);
            } else {
                c.Circle(x0, y0, r, plat::qbColor(lk.yanse), s, e, 1.0);
                c.Line(d.x1, d.y1, x0, y0, plat::qbColor(lk.yanse));
                c.Line(d.x2, d.y2, x0, y0, plat::qbColor(lk.yanse));
            }
        });
    }
    return d;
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
                plat::Canvas& c = tu1();
                c.Line(x, cy - d, xp, yp1);
                c.Line(x, cy + d, xp, yp2);
            });
            yp1 = cy - d;
            yp2 = cy + d;
            t([&] { xp = plat::CInt(x); });
        } else {
            t([&] {
                plat::Canvas& c = tu1();
                c.Line(xp, yp1, xe, cy - e);
                c.Line(xp, yp2, xe, cy + e);
            });
            return;
        }
    }
}

Duan huarxian(const Jingxian& a) {
    ErrorTrap t("  modhtsub/huarxian  Err.Number：");
    const Duan d{a.cx + a.qi * std::cos(a.jiaodu), a.cy - a.qi * std::sin(a.jiaodu),
                 a.cx + a.zhong * std::cos(a.jiaodu), a.cy - a.zhong * std::sin(a.jiaodu)};
    t([&] {
        plat::Canvas* c = biaozhuTu(a.mubiao < 2 ? 1 : a.mubiao);
        if (c) c->Line(d.x1, d.y1, d.x2, d.y2, plat::qbColor(yangshi::kBiaozhu.yanse));
    });
    return d;
}

namespace {

// The extents of a curve dimension: its ends e1, e2, the curve ends and the offset points.
void quxianFanwei(ErrorTrap& t, int k, const double (&e)[4], const plat::Arr<double, 0, 400>& px,
                  const plat::Arr<double, 0, 400>& py, const plat::Arr<double, 0, 400>& ox,
                  const plat::Arr<double, 0, 400>& oy, int m) {
    double xmin = std::min(e[0], e[2]), xmax = std::max(e[0], e[2]);
    double ymin = std::min(e[1], e[3]), ymax = std::max(e[1], e[3]);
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
        auto& fw = fanwei;
        fw.fanweix[k] = xmin;
        fw.fanweix[k + 1] = xmax;
        fw.fanweiy[k] = ymin;
        fw.fanweiy[k + 1] = ymax;
    });
}

}  // namespace

void squxian(const Quxianbz& a) {
    ErrorTrap t("  modhtsub/squxian  Err.Number：");
    const double g = a.ce;
    const int n = std::clamp<int>(a.dianshu, 0, 400);
    plat::Arr<double, 0, 400> px, py, ox, oy;
    int m = 0;
    t([&] {
        const auto& qx = *a.x;
        const auto& qy = *a.y;
        for (int i = 1; i <= n; ++i) {
            if (i > 1 && std::fabs(qx[i] - qx[i - 1]) <= kLingchang && std::fabs(qy[i] - qy[i - 1]) <= kLingchang)
                continue;
            ++m;
            px[m] = qx[i];
            py[m] = qy[i];
        }
    });
    // A curve of fewer than two distinct points has no direction to offset along: nothing to dimension.
    if (m < 2) return;
    const double de = a.celiang ? a.pianju + 3.0 : a.pianju + tuzhizt.yanchangliang;
    const auto pianyi = [](double qx0, double qy0, double nx, double ny, double d, double s, double& rx, double& ry) {
        const double dx = qx0 - nx, dy = qy0 - ny, L = std::sqrt(dx * dx + dy * dy);
        if (L > kLingchang) {
            rx = qx0 + s * d * dy / L;
            ry = qy0 - s * d * dx / L;
        }
    };
    double e1x = px[1], e1y = py[1], e2x = px[m], e2y = py[m];
    pianyi(px[1], py[1], px[2], py[2], de, -g, e1x, e1y);
    ox[1] = px[1];
    oy[1] = py[1];
    pianyi(px[1], py[1], px[2], py[2], a.pianju, -g, ox[1], oy[1]);
    pianyi(px[m], py[m], px[m - 1], py[m - 1], de, g, e2x, e2y);
    for (int i = 2; i <= m; ++i) {
        const int j = i < m ? i + 1 : i;
        double dx = px[j] - px[i - 1], dy = py[j] - py[i - 1], L = std::sqrt(dx * dx + dy * dy);
        if (!(L > kLingchang)) {
            dx = px[i] - px[i - 1];
            dy = py[i] - py[i - 1];
            L = std::sqrt(dx * dx + dy * dy);
        }
        ox[i] = px[i] + g * a.pianju * dy / L;
        oy[i] = py[i] - g * a.pianju * dx / L;
    }
    quxianFanwei(t, std::min(a.fanweihao, 19), {e1x, e1y, e2x, e2y}, px, py, ox, oy, m);
    if (a.celiang) return;
    const Yangshi& y = yangshi::kBiaozhu;
    t([&] {
        plat::Canvas& c = tu1();
        yongYangshi(c, y, kBufenKuan);
        c.Line(px[1], py[1], e1x, e1y, plat::qbColor(y.yanse));
        c.Line(px[m], py[m], e2x, e2y, plat::qbColor(y.yanse));
    });
    const auto juli = [&](int i, int j) { return std::hypot(ox[i] - ox[j], oy[i] - oy[j]); };
    int k = 1;
    do {
        ++k;
    } while (!(juli(k, 1) >= 330 || k >= m));
    t([&] { huajt({ox[1], oy[1], ox[k], oy[k], kArrowAtStart, a.mubiao}); });
    int k2 = m;
    do {
        --k2;
    } while (!(juli(k2, m) >= 330 || k2 <= 1));
    t([&] { huajt({ox[m], oy[m], ox[k2], oy[k2], kArrowAtStart, a.mubiao}); });
    if (k2 - 1 >= k) {
        t([&] {
            plat::Canvas& c = tu1();
            for (int i = k; i <= k2 - 1; ++i) c.Line(ox[i], oy[i], ox[i + 1], oy[i + 1], plat::qbColor(y.yanse));
        });
    }
    int tt = static_cast<int>(plat::Int(m * a.xishu));
    tt = std::max(1, std::min(tt, m - 1));
    t([&] {
        zixibzc({.x1 = ox[tt],
                 .y1 = oy[tt],
                 .x2 = ox[tt + 1],
                 .y2 = oy[tt + 1],
                 .biaoqian = a.biaoqian,
                 .zhi = a.zhi,
                 .wenzimoshi = kTextValue,
                 .fangshi = kArrowNone,
                 .xishu = 0.5,
                 .mubiao = a.mubiao,
                 .xianma = kLineTextOnly});
    });
}

}  // namespace bj
