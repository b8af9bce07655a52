// Geometry helpers and value floors.
#include "dims/jihe.h"

#include <algorithm>
#include <cmath>

#include "dims/neibu.h"
#include "model/bzqingqiu.h"
#include "model/tuxingcs.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

using namespace dims;

double hujiaodu(double a, double b, double f) {
    if (b < a) b += kD;
    double r = a + f * (b - a);
    if (r > kD) r -= kD;
    return r;
}

void zbjd() {
    ErrorTrap t("  modhtsub/zbjd  Err.Number：", Handler::Record, 2);
    auto& j = jihecs;
    const double dx = j.xlzhix - j.xlqix, dy = j.xlzhiy - j.xlqiy;
    j.xlchang = std::sqrt(dx * dx + dy * dy);
    if (dx == 0) {
        if (dy < 0) j.xljiao = kH;
        else if (dy > 0) j.xljiao = kT;
        return;
    }
    double tt = 0;
    if (std::fabs(dy) < std::fabs(dx)) {
        tt = std::atan(dy / dx);
    } else {
        const double s = std::atan(dx / dy);
        tt = s > 0 ? kH - s : -kH - s;
    }
    if (dx > 0 && dy <= 0) j.xljiao = -tt;
    else if (dx < 0) j.xljiao = kP - tt;
    else j.xljiao = kD - tt;
}

double pianyidian(double x1, double y1, double x2, double y2, double d, double h, bool* ok) {
    const double L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (L <= 0.00001) {
        if (ok) *ok = false;
        return 0;
    }
    const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
    jihecs.pydianx = x1 + ux * d - uy * h;
    jihecs.pydiany = y1 + uy * d + ux * h;
    if (ok) *ok = true;
    return jihecs.pydianx;
}

void zixijicadizb(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    ErrorTrap t("  modhtsub/zixijicadizb  Err.Number：");
    if (x1 == x3 && y1 == y3 && x2 == x4 && y2 == y4) return;
    auto& j = jihecs;
    const double dx = x2 - x1, dy = y2 - y1;
    double ax = 0, ay = 0, bx = 0, by = 0, e3 = 0, e4 = 0;
    bool gou = false;
    t([&] {
        if (std::fabs(dy) < std::fabs(dx)) {
            const double k = plat::Div(dy, dx);
            ax = x3, ay = y1 + (x3 - x1) * k;
            bx = x4, by = y1 + (x4 - x1) * k;
            e3 = y3 - ay;
            e4 = y4 - by;
        } else {
            // Both differences 0: the first line has no direction (0 / 0 fails here).
            const double m = plat::Div(dx, dy);
            ax = x1 + (y3 - y1) * m, ay = y3;
            bx = x1 + (y4 - y1) * m, by = y4;
            e3 = x3 - ax;
            e4 = x4 - bx;
        }
        gou = true;
    });
    if (!gou) return;
    j.xjdianx[2] = ax;
    j.xjdiany[2] = ay;
    j.xjdianx[3] = bx;
    j.xjdiany[3] = by;
    const double de = e3 - e4;
    if (std::fabs(de) > 0.0001) {
        const double tt = e3 / de;
        j.xjdianx[4] = ax + tt * (bx - ax);
        j.xjdiany[4] = ay + tt * (by - ay);
    }
}

void yuanqiexian() {
    ErrorTrap t("  modhtsub/yuanqiexian  Err.Number：");
    auto& j = jihecs;
    const auto& q = bzqingqiu;
    const auto& g = tuxingcs;
    j.xlqix = q.bzx1;
    j.xlqiy = q.bzy1;
    j.xlzhix = g.yuanxinx;
    j.xlzhiy = g.yuanxiny;
    zbjd();
    const double d = j.xlchang, theta = j.xljiao, r = g.banjing;
    const double D = d * d - r * r;
    if (D < 0) return;
    t([&] {
        const double tl = std::sqrt(D);
        const double alpha = std::atan(plat::Div(tl, r));
        const double beta = kH - alpha;
        const double a1 = theta + beta, a2 = theta - beta;
        j.qiedianx1 = q.bzx1 + tl * std::cos(a1);
        j.qiediany1 = q.bzy1 - tl * std::sin(a1);
        j.qiedianx2 = q.bzx1 + tl * std::cos(a2);
        j.qiediany2 = q.bzy1 - tl * std::sin(a2);
    });
}

void yuanggexian() {
    ErrorTrap t("  modhtsub/yuanggexian  Err.Number：");
    auto& j = jihecs;
    const auto& q = bzqingqiu;
    const auto& g = tuxingcs;
    t([&] {
        const double a1 = q.bzx1 - g.yuanxinx, b1 = q.bzy1 - g.yuanxiny;
        const double a2 = q.bzx2 - g.yuanxinx, b2 = q.bzy2 - g.yuanxiny;
        const double dx = a2 - a1, dy = b2 - b1;
        const double L = std::sqrt(dx * dx + dy * dy);
        const double ux = plat::Div(dx, L), uy = plat::Div(dy, L);
        const double s = -2 * a1 * ux - 2 * b1 * uy;
        j.jhdianx[0] = s * ux + a1 + g.yuanxinx;
        j.jhdiany[0] = s * uy + b1 + g.yuanxiny;
    });
}

}  // namespace bj
