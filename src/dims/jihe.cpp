// Geometry helpers and value floors.
#include "dims/jihe.h"

#include <algorithm>
#include <cmath>

#include "dims/neibu.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

using namespace dims;

// Puts b one turn above a when b < a, so the sweep runs upwards. For example, a = 6, b = 1, f =
// 0.5 give b = 7.283 and r = 6.642, which is reduced to 0.358. Only one turn is ever taken off.
double hujiaodu(double a, double b, double f) {
    if (b < a) b += kErPi;
    double r = a + f * (b - a);
    if (r > kErPi) r -= kErPi;
    return r;
}

Xiangliang zbjd(double qix, double qiy, double zhix, double zhiy, double jiao0) {
    ErrorTrap t("  modhtsub/zbjd  Err.Number：", Handler::Record, 2);
    const double dx = zhix - qix, dy = zhiy - qiy;
    Xiangliang v{std::sqrt(dx * dx + dy * dy), jiao0};
    // A vertical vector gets kBanPi when dy < 0 (upwards on the picture) and kSanBanPi when dy >
    // 0; a zero vector keeps jiao0.
    if (dx == 0) {
        if (dy < 0) v.jiao = kBanPi;
        else if (dy > 0) v.jiao = kSanBanPi;
        return v;
    }
    double tt = 0;
    // atan always gets the ratio that is at most 1 in size. For dx = 1, dy = -1: s = -pi/4, tt =
    // -pi/4, and jiao = pi/4.
    if (std::fabs(dy) < std::fabs(dx)) {
        tt = std::atan(dy / dx);
    } else {
        const double s = std::atan(dx / dy);
        tt = s > 0 ? kBanPi - s : -kBanPi - s;
    }
    // These quadrant cases bring the angle into [0, 2 pi).
    if (dx > 0 && dy <= 0) v.jiao = -tt;
    else if (dx < 0) v.jiao = kPi - tt;
    else v.jiao = kErPi - tt;
    return v;
}

std::optional<Dian> pianyidian(double x1, double y1, double x2, double y2, double d, double h) {
    const double L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (L <= kWufangxiang) return std::nullopt;
    const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
    return Dian{x1 + ux * d - uy * h, y1 + uy * d + ux * h};
}

std::optional<Dian> zixijicadizb(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                 double y4) {
    ErrorTrap t("  modhtsub/zixijicadizb  Err.Number：");
    if (x1 == x3 && y1 == y3 && x2 == x4 && y2 == y4) return std::nullopt;
    const double dx = x2 - x1, dy = y2 - y1;
    double ax = 0, ay = 0, bx = 0, by = 0, e3 = 0, e4 = 0;
    bool gou = false;
    t([&] {
        // Both ends of the second line are moved onto the first at the same x, or the same y when
        // the first is steep. e3 and e4 are their signed offsets, and the crossing lies at
        // fraction e3 / (e3 - e4). The line y = 0 against 2,-1 to 4,1 gives tt = 0.5 and the point
        // 3,0.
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
    if (!gou) return std::nullopt;
    const double de = e3 - e4;
    if (!(std::fabs(de) > kPingxing)) return std::nullopt;
    const double tt = e3 / de;
    return Dian{ax + tt * (bx - ax), ay + tt * (by - ay)};
}

std::optional<Duan> yuanqiexian(double px, double py, double cx, double cy, double r) {
    ErrorTrap t("  modhtsub/yuanqiexian  Err.Number：");
    const Xiangliang v = zbjd(px, py, cx, cy);
    const double d = v.chang, theta = v.jiao;
    // D is the squared tangent length. beta, the angle at px,py between the line to the centre and
    // each tangent, is pi/2 minus the angle alpha at the centre.
    const double D = d * d - r * r;
    if (D < 0) return std::nullopt;
    std::optional<Duan> q;
    t([&] {
        const double tl = std::sqrt(D);
        const double alpha = std::atan(plat::Div(tl, r));
        const double beta = kBanPi - alpha;
        const double a1 = theta + beta, a2 = theta - beta;
        q = Duan{px + tl * std::cos(a1), py - tl * std::sin(a1), px + tl * std::cos(a2), py - tl * std::sin(a2)};
    });
    return q;
}

std::optional<Dian> yuanggexian(double x1, double y1, double x2, double y2, double cx, double cy) {
    ErrorTrap t("  modhtsub/yuanggexian  Err.Number：");
    std::optional<Dian> p;
    t([&] {
        const double a1 = x1 - cx, b1 = y1 - cy;
        const double a2 = x2 - cx, b2 = y2 - cy;
        const double dx = a2 - a1, dy = b2 - b1;
        const double L = std::sqrt(dx * dx + dy * dy);
        const double ux = plat::Div(dx, L), uy = plat::Div(dy, L);
        // s is the distance along the unit direction from x1,y1 to the line's second crossing of
        // the circle. Centre 0,0 with points 3,4 and 3,0 gives s = 8 and the point 3,-4.
        const double s = -2 * a1 * ux - 2 * b1 * uy;
        p = Dian{s * ux + a1 + cx, s * uy + b1 + cy};
    });
    return p;
}

}  // namespace bj
