// Arc and radius dimensions and the plate-thickness section.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/neibu.h"
#include "model/shezhixiang.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "unfold/dian.h"
#include "view/huabu.h"

namespace bj {

using namespace dims;

namespace {
// The most hatch lines one plate section gets; more would only blacken it and cost time.
constexpr double kZuiduoPouxian = 1000;

std::string hubzWenben(const Hubz& a) {
    const std::string xuhao = a.xuhao == 0 ? "=" : "(" + std::to_string(a.xuhao) + ")=";
    const std::string zhi = zhiWenbenFuhao(a.zhi);
    std::string s;
    switch (a.wenzimoshi) {
    case kTextLabel: s = a.biaoqian; break;
    case kTextLabelIndexIfShown: s = shezhixiang.xianshixuanxiang[3] == 1 ? a.biaoqian + xuhao + zhi : zhi; break;
    case kTextLabelValue: s = a.biaoqian + zhi; break;
    case kTextLabelIndexValue: s = a.biaoqian + xuhao + zhi; break;
    default: s = zhi; break;
    }
    if (a.dufu) s += "°";
    return plat::Trim(s);
}

// The arc ends of an arc dimension by its layout.
std::pair<double, double> hubzDuan(const Hubz& a, double& jiaodu) {
    const double R = a.banjing;
    if (jiaodu >= kErPi) jiaodu -= kErPi;
    if (jiaodu < 0) jiaodu += kErPi;
    double as = kSanBanPi, ae = kSanBanPi;
    if (a.moshi == kArcSymmetricDown) {
        as = kSanBanPi - jiaodu / 2;
        ae = kSanBanPi + jiaodu / 2;
        if (ae > kErPi) ae -= kErPi;
    } else if (a.moshi == kArcEndsApart) {
        const double w = std::min(std::fabs(a.pianx), R);
        const double h = std::sqrt(std::max(0.0, R * R - w * w));
        if (w != 0) {
            const double th = h < kLingchang ? kBanPi : std::atan(w / h);
            as = kSanBanPi - th;
            ae = kSanBanPi + th;
        }
    } else {
        as = a.qijiao;
        ae = a.zhijiao;
        if (as > kErPi) as -= kErPi;
        if (ae > kErPi) ae -= kErPi;
    }
    return {as, ae};
}
}  // namespace

void yhbzzh(const Hubz& a) {
    ErrorTrap t("  modhtsub/yhbzzh  Err.Number：");
    const double cx = a.cx, cy = a.cy, R = a.banjing;
    double aj = 0;
    // A radius of 0 has no arrow sweep: the division fails and is recorded; the arrowheads then lie on the
    // centre and come to nothing.
    t([&] { aj = plat::Div(300, R); });
    double jiaodu = a.jiaodu;
    const std::pair<double, double> duan = hubzDuan(a, jiaodu);
    double as = duan.first, ae = duan.second;
    const auto dian = [&](double j, double& x, double& y) {
        x = cx + R * std::cos(j);
        y = cy - R * std::sin(j);
    };
    const auto jiantou = [&](double j1, double j2) {
        double x1, y1, x2, y2;
        dian(j1, x1, y1);
        dian(j2, x2, y2);
        t([&] { huajt({x1, y1, x2, y2, kArrowAtStart, a.mubiao}); });
    };
    jiaodu = as + aj;
    jiantou(as, jiaodu);
    jiaodu = ae - aj;
    jiantou(ae, jiaodu);
    std::string wenzi;
    t([&] { wenzi = hubzWenben(a); });
    const double xishu = a.xishu < 0.1 || a.xishu > 0.9 ? 0.5 : a.xishu;
    const double at = a.moshi == kArcSymmetricDown ? kSanBanPi : hujiaodu(as, ae, xishu);
    double tx, ty;
    dian(at, tx, ty);
    // The text on an invisible line (draw style 5).
    t([&] {
        zixibzd({.x1 = tx - 500,
                 .y1 = ty,
                 .x2 = tx - 500 + 1000,
                 .y2 = ty,
                 .biaoqian = wenzi,
                 .xuhao = a.xuhao,
                 .zhi = a.zhi,
                 .wenzimoshi = kTextLabel,
                 .fangshi = kArrowNone,
                 .xishu = xishu,
                 .mubiao = a.mubiao,
                 .xian = {0, 1, 5, 0}});
    });
    t([&] { yongYangshi(tu1(), yangshi::kBiaozhu); });
    if (ae > kErPi) ae -= kErPi;
    if (as < 0) as += kErPi;
    if (ae < 0) ae += kErPi;
    t([&] {
        if (as != ae) tu1().Circle(cx, cy, R, plat::qbColor(yangshi::kBiaozhu.yanse), as, ae, 1.0);
    });
}

void dhbzatoa(const Banjingbz& a) {
    ErrorTrap t("  modhtsub/dhbzatoa  Err.Number：");
    const double ox = a.cx, oy = a.cy, R = a.banjing;
    const double a1 = a.qijiao, a2 = a.zhijiao, gg = a.jianxi;
    double s = a1, e = a2 + gg;
    if (a1 > a2) {
        s = a2 - gg;
        e = a1;
    }
    // A gap wider than a turn (a small radius at a small scale) still gives angles within one turn.
    const auto yizhou = [](double j) {
        j = std::fmod(j, kErPi);
        return j < 0 ? j + kErPi : j;
    };
    s = yizhou(s);
    e = yizhou(e);
    t([&] {
        plat::Canvas& c = tu1();
        yongYangshi(c, yangshi::kBiaozhu, kBufenKuan);
        c.Circle(ox, oy, R, plat::qbColor(a.huyanse), s, e, 1.0);
    });
    const double px = ox + R * std::cos(a2), py = oy - R * std::sin(a2);
    t([&] { zixibzd(chicunWenzi(px, py, ox, oy, a, kArrowAtStart)); });
}

void banhoubz(const Banhou& a) {
    ErrorTrap t("  modhtsub/banhoubz  Err.Number：");
    const double p1x = a.x1, p1y = a.y1, p2x = a.x2, p2y = a.y2;
    const double q1x = a.x3, q1y = a.y3, q2x = a.x4, q2y = a.y4;
    t([&] {
        plat::Canvas& c = tu1();
        yongYangshi(c, yangshi::kLunkuo, kBufenKuan | kBufenYanse);
        c.Line(p1x, p1y, p2x, p2y);
        c.Line(q1x, q1y, q2x, q2y);
    });
    t([&] {
        plat::Canvas& c = tu1();
        yongYangshi(c, yangshi::kPouxian, kBufenKuan | kBufenYanse);
    });
    const double L1 = std::hypot(p2x - p1x, p2y - p1y), L2 = std::hypot(q2x - q1x, q2y - q1y);
    double ex = 0, ey = 0;
    bool you = false;
    t([&] {
        ex = plat::Div(p2x - p1x, L1);
        ey = plat::Div(p2y - p1y, L1);
        you = true;
    });
    const double s = a.jianju, cxs = a.xieshu;
    // The hatch runs until both positions have passed their faces: without a face direction or with no
    // spacing it would never end, so it is refused (error 5) and the strip keeps its faces only.
    bool xian = you;
    if (you && !(s > 0)) {
        xian = false;
        t([&] { plat::raiseError(plat::errInvalidCall); });
    }
    if (xian) {
        // The last intersection found; a hatch line that meets a face at no point ends where the last did.
        Dian jiao;
        const auto jiaodian = [&](double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4) {
            if (const auto p = zixijicadizb(x1, y1, x2, y2, x3, y3, x4, y4)) jiao = *p;
            return jiao;
        };
        const Dian n = jiaodian(p1x, p1y, p1x + L1 * ey, p1y - L1 * ex, q1x, q1y, q2x, q2y);
        const double d = std::hypot(n.x - q2x, n.y - q2y);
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
                    plat::Canvas& c = tu1();
                    if (vin && uin) {
                        c.Line(ax, ay, bx, by);
                    } else if (v < 0 && uin) {
                        const Dian e = jiaodian(ax, ay, bx, by, p1x, p1y, q1x, q1y);
                        c.Line(ax, ay, e.x, e.y);
                    } else if (v > L2 && uin) {
                        const Dian e = jiaodian(ax, ay, bx, by, p2x, p2y, q2x, q2y);
                        c.Line(ax, ay, e.x, e.y);
                    } else if (vin && u < 0) {
                        const Dian e = jiaodian(ax, ay, bx, by, p1x, p1y, q1x, q1y);
                        c.Line(bx, by, e.x, e.y);
                    } else if (vin && u > L1) {
                        const Dian e = jiaodian(ax, ay, bx, by, p2x, p2y, q2x, q2y);
                        c.Line(bx, by, e.x, e.y);
                    }
                });
                if (k + kuan == k) break;  // a step too small to count on at this size
            }
        }
    }
    if (a.biaohou) {
        const double t2x = p1x + a.f * L1 * ex, t2y = p1y + a.f * L1 * ey;
        const double m1x = t2x + a.houdu * ey, m1y = t2y - a.houdu * ex;
        t([&] { mbzqxa({m1x, m1y, t2x, t2y, 0, a.banhou, 0, 1}); });
    }
}

}  // namespace bj
