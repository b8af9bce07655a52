// Arc and radius dimensions and the plate-thickness section.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "model/bzqingqiu.h"
#include "model/shezhixiang.h"
#include "model/tuxingcs.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

using namespace dims;

namespace {
// The most hatch lines one plate section gets; more would only blacken it and cost time.
constexpr double kZuiduoPouxian = 1000;
std::string hubzWenben() {
    const auto& q = bzqingqiu;
    const auto& g = tuxingcs;
    const std::string xuhao = q.bzxuhao == 0 ? "=" : "(" + std::to_string(q.bzxuhao) + ")=";
    const std::string zhi = zhiWenbenFuhao(g.hubzzhi);
    std::string s;
    switch (q.bzwenzimoshi) {
    case 0: s = g.hubzbiaoqian; break;
    case 2: s = shezhixiang.xianshixuanxiang[3] == 1 ? g.hubzbiaoqian + xuhao + zhi : zhi; break;
    case 3: s = g.hubzbiaoqian + zhi; break;
    case 4: s = g.hubzbiaoqian + xuhao + zhi; break;
    default: s = zhi; break;
    }
    if (g.hubzdufu == 1) s += "°";
    return plat::Trim(s);
}
}  // namespace

void yhbzzh() {
    ErrorTrap t("  modhtsub/yhbzzh  Err.Number：");
    auto& q = bzqingqiu;
    auto& g = tuxingcs;
    q.genzongming = "yhhubz";
    const double cx = g.yuanxinx, cy = g.yuanxiny, R = g.hubzbanjing;
    double aj = 0;
    // A radius of 0 has no arrow sweep: the division fails and is recorded; the arrowheads then lie on the
    // centre and come to nothing.
    t([&] { aj = plat::Div(300, R); });
    if (g.jiaodu >= kD) g.jiaodu -= kD;
    if (g.jiaodu < 0) g.jiaodu += kD;
    double as = kT, ae = kT;
    if (g.hubzmoshi == 0) {
        as = kT - g.jiaodu / 2;
        ae = kT + g.jiaodu / 2;
        if (ae > kD) ae -= kD;
    } else if (g.hubzmoshi == 2) {
        const double w = std::min(std::fabs(g.hubzpianx), R);
        const double h = std::sqrt(std::max(0.0, R * R - w * w));
        if (w != 0) {
            const double th = h < 0.0001 ? kH : std::atan(w / h);
            as = kT - th;
            ae = kT + th;
        }
    } else {
        as = g.hubzqijiao;
        ae = g.hubzzhijiao;
        if (as > kD) as -= kD;
        if (ae > kD) ae -= kD;
    }
    const auto dian = [&](double a, double& x, double& y) {
        x = cx + R * std::cos(a);
        y = cy - R * std::sin(a);
    };
    dian(as, q.bzx1, q.bzy1);
    g.jiaodu = as + aj;
    dian(g.jiaodu, q.bzx2, q.bzy2);
    q.jiantoumoshi = 1;
    t([&] { huajt(); });
    dian(ae, q.bzx1, q.bzy1);
    g.jiaodu = ae - aj;
    dian(g.jiaodu, q.bzx2, q.bzy2);
    q.jiantoumoshi = 1;
    t([&] { huajt(); });
    t([&] { q.bzwenzi = hubzWenben(); });
    if (q.bzxishu < 0.1 || q.bzxishu > 0.9) q.bzxishu = 0.5;
    const double at = g.hubzmoshi == 0 ? kT : hujiaodu(as, ae, q.bzxishu);
    double tx, ty;
    dian(at, tx, ty);
    q.bzx1 = tx - 500;
    q.bzy1 = ty;
    q.bzx2 = q.bzx1 + 1000;
    q.bzy2 = ty;
    t([&] {
        zixibzd(q.bzx1, q.bzy1, q.bzx2, q.bzy2, q.bzwenzi, q.bzxuhao, g.hubzzhi, 0, 4, 0, 5, 1, q.bzxishu, 0,
                q.mubiaotu, 0);
    });
    t([&] {
        plat::Canvas& c = tupian1();
        c.setDrawWidth(1);
        c.setForeColor(plat::qbColor(9));
        c.setDrawStyle(0);
    });
    if (ae > kD) ae -= kD;
    if (as < 0) as += kD;
    if (ae < 0) ae += kD;
    t([&] {
        if (as != ae) tupian1().Circle(cx, cy, R, plat::qbColor(9), as, ae, 1.0);
    });
    g.hubzdufu = 0;
}

void dhbzatoa() {
    ErrorTrap t("  modhtsub/dhbzatoa  Err.Number：");
    auto& q = bzqingqiu;
    const auto& g = tuxingcs;
    q.genzongming = "duhubz";
    const double ox = g.tuyuandianx, oy = g.tuyuandiany, R = g.hubzbanjing;
    const double a1 = g.hubzqijiao, a2 = g.hubzzhijiao, gg = g.hubzjianxi;
    double s = a1, e = a2 + gg;
    if (a1 > a2) {
        s = a2 - gg;
        e = a1;
    }
    // A gap wider than a turn (a small radius at a small scale) still gives angles within one turn.
    const auto yizhou = [](double a) {
        a = std::fmod(a, kD);
        return a < 0 ? a + kD : a;
    };
    s = yizhou(s);
    e = yizhou(e);
    t([&] {
        plat::Canvas& c = tupian1();
        c.setDrawWidth(1);
        c.Circle(ox, oy, R, plat::qbColor(q.bzxianxing), s, e, 1.0);
    });
    q.bzx1 = ox + R * std::cos(a2);
    q.bzy1 = oy - R * std::sin(a2);
    q.bzx2 = ox;
    q.bzy2 = oy;
    t([&] {
        zixibzd(q.bzx1, q.bzy1, q.bzx2, q.bzy2, g.hubzbiaoqian, q.bzxuhao, g.hubzzhi, 1, 4, 9, 0, 1, q.bzxishu,
                q.bzwenzimoshi, q.mubiaotu, 0);
    });
}

void banhoubz(double f) {
    ErrorTrap t("  modhtsub/banhoubz  Err.Number：");
    auto& q = bzqingqiu;
    auto& g = tuxingcs;
    auto& j = jihecs;
    const double p1x = q.bzx1, p1y = q.bzy1, p2x = q.bzx2, p2y = q.bzy2;
    const double q1x = j.jhdianx[0], q1y = j.jhdiany[0], q2x = j.jhdianx[1], q2y = j.jhdiany[1];
    t([&] {
        plat::Canvas& c = tupian1();
        c.setDrawWidth(2);
        c.setForeColor(plat::qbColor(0));
        c.Line(p1x, p1y, p2x, p2y);
        c.Line(q1x, q1y, q2x, q2y);
    });
    t([&] {
        plat::Canvas& c = tupian1();
        c.setDrawWidth(1);
        c.setForeColor(plat::qbColor(0));
    });
    const double L1 = std::hypot(p2x - p1x, p2y - p1y), L2 = std::hypot(q2x - q1x, q2y - q1y);
    double ex = 0, ey = 0;
    bool you = false;
    t([&] {
        ex = plat::Div(p2x - p1x, L1);
        ey = plat::Div(p2y - p1y, L1);
        you = true;
    });
    const double s = g.pxjianju, cxs = g.pxxishu;
    // The hatch runs until both positions have passed their faces: without a face direction or with no
    // spacing it would never end, so it is refused (error 5) and the strip keeps its faces only.
    bool xian = you;
    if (you && !(s > 0)) {
        xian = false;
        t([&] { plat::raiseError(plat::errInvalidCall); });
    }
    if (xian) {
        zixijicadizb(p1x, p1y, p1x + L1 * ey, p1y - L1 * ex, q1x, q1y, q2x, q2y);
        const double d = std::hypot(j.xjdianx[4] - q2x, j.xjdiany[4] - q2y);
        double u = 0, v = L2 - d + cxs * s;
        t([&] {
            if (v > s) {
                const double k = plat::IDiv(v, s);
                v -= k * s;
                u -= k * s;
            }
        });
        // Only the steps that meet a face draw a line: u on 0..L1 or v on 0..L2. Faces far apart would take
        // countless empty steps between the two ranges, and a huge section countless lines, so the steps are
        // taken from the two ranges only and, beyond kZuiduoPouxian lines, spread wider: less hatching,
        // never a hang.
        const double u0 = u, v0 = v;
        auto fanwei = [&](double a, double L) {
            return std::pair<double, double>{std::max(0.0, std::ceil(-a / s)), std::floor((L - a) / s)};
        };
        std::pair<double, double> bu[2] = {fanwei(u0, L1), fanwei(v0, L2)};
        if (bu[1].first < bu[0].first) std::swap(bu[0], bu[1]);
        int duanshu = 2;
        if (bu[1].first <= bu[0].second + 1) {
            bu[0].second = std::max(bu[0].second, bu[1].second);
            duanshu = 1;
        }
        double zongshu = 0;
        for (int i = 0; i < duanshu; ++i) zongshu += std::max(0.0, bu[i].second - bu[i].first + 1);
        const double kuan = zongshu > kZuiduoPouxian ? std::ceil(zongshu / kZuiduoPouxian) : 1.0;
        for (int i = 0; i < duanshu && std::isfinite(zongshu); ++i) {
            // Stepped by adding, as the hatch of an ordinary section always was.
            u = u0 + bu[i].first * s;
            v = v0 + bu[i].first * s;
            for (double k = bu[i].first; k <= bu[i].second; k += kuan, u += kuan * s, v += kuan * s) {
                const double ax = p1x + u * ex, ay = p1y + u * ey;
                const double bx = q1x + v * ex, by = q1y + v * ey;
                const bool uin = u >= 0 && u <= L1, vin = v >= 0 && v <= L2;
                t([&] {
                    plat::Canvas& c = tupian1();
                    if (vin && uin) {
                        c.Line(ax, ay, bx, by);
                    } else if (v < 0 && uin) {
                        zixijicadizb(ax, ay, bx, by, p1x, p1y, q1x, q1y);
                        c.Line(ax, ay, j.xjdianx[4], j.xjdiany[4]);
                    } else if (v > L2 && uin) {
                        zixijicadizb(ax, ay, bx, by, p2x, p2y, q2x, q2y);
                        c.Line(ax, ay, j.xjdianx[4], j.xjdiany[4]);
                    } else if (vin && u < 0) {
                        zixijicadizb(ax, ay, bx, by, p1x, p1y, q1x, q1y);
                        c.Line(bx, by, j.xjdianx[4], j.xjdiany[4]);
                    } else if (vin && u > L1) {
                        zixijicadizb(ax, ay, bx, by, p2x, p2y, q2x, q2y);
                        c.Line(bx, by, j.xjdianx[4], j.xjdiany[4]);
                    }
                });
                if (k + kuan == k) break;  // a step too small to count on at this size
            }
        }
    }
    if (g.bhbzkaiguan == 1) {
        const double t2x = p1x + f * L1 * ex, t2y = p1y + f * L1 * ey;
        q.qxx1 = t2x + q.wtmbzjuli * ey;
        q.qxy1 = t2y - q.wtmbzjuli * ex;
        q.qxx2 = t2x;
        q.qxy2 = t2y;
        q.mbzce = 0;
        q.mbzzhi = g.banhou;
        t([&] { mbzqxa(); });
        g.bhbzkaiguan = 0;
    }
}

}  // namespace bj
