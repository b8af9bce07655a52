// The two-point dimension, arrowheads, rotated text, the aligned, axis, outside-arrow and leader
// dimensions and the prolonged line.
#include "dims/biaozhu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "dims/jihe.h"
#include "dims/neibu.h"
#include "model/bzqingqiu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "unfold/dian.h"
#include "view/chuangkou.h"
#include "view/huabu.h"

namespace bj {

using namespace dims;

plat::Canvas* biaozhuTu(int mubiao) {
    static const char* const kMing[] = {"Picture1", "Picture1", "Picture2", "Picture3", "Picture4"};
    if (mubiao < 0 || mubiao > 4) return nullptr;
    return &huabu(dqck(), kMing[mubiao]);
}

std::string zhiWenben(double v) { return xianshiShu(v); }
std::string zhiWenbenFuhao(double v) { return xianshiShuFuhao(v); }

std::string biaozhuWenben(int wenzimoshi, const std::string& biaoqian, int xuhao, double zhi) {
    const std::string v = zhiWenben(zhi);
    const std::string i = xuhao == 0 ? std::string() : std::to_string(xuhao) + "=";
    switch (wenzimoshi) {
    case kTextLabel: return biaoqian;
    case kTextValue: return v;
    case kTextLabelIndexIfShown: return shezhixiang.xianshixuanxiang[3] == 1 ? biaoqian + i + v : v;
    case kTextLabelValue: return biaoqian + v;
    case kTextLabelIndexValue: return biaoqian + i + v;
    default: return v;
    }
}

namespace dims {

double fangxiangjiao(double dx, double dy) {
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    if (dy == 0) return dx > 0 ? 0 : kPi;
    if (dx == 0) return dy < 0 ? kBanPi : kSanBanPi;
    const bool heng = ax >= ay;
    if (dx > 0 && dy < 0) return heng ? std::atan(ay / ax) : kBanPi - std::atan(ax / ay);
    if (dx < 0 && dy < 0) return heng ? kPi - std::atan(ay / ax) : kBanPi + std::atan(ax / ay);
    if (dx < 0 && dy > 0) return heng ? kPi + std::atan(ay / ax) : kSanBanPi - std::atan(ax / ay);
    return heng ? kErPi - std::atan(ay / ax) : kSanBanPi + std::atan(ax / ay);
}

// Steps 5 to 14 of the two-point dimension: the text of a segment, upright, beside the line.
void biaozhuWenzi(ErrorTrap& t, plat::Canvas* c, double x1, double y1, double x2, double y2, const std::string& wenzi,
                  double f, double xishu, double weizhi, int wenziyanse) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < kBiaozhuZuiduan) return;
    double A = fangxiangjiao(dx, dy);
    double bx = x1, by = y1, ex = dx, ey = dy;
    bool jidian1 = true;
    if (A > kBanPi && A <= kSanBanPi) {
        A -= kPi;
        bx = x2;
        by = y2;
        ex = -dx;
        ey = -dy;
        jidian1 = false;
    }
    double w = 0;
    t([&] { w = plat::Len(wenzi) * ziti.zikuanbiao[ziti.bzzihao] * 10 / 11; });
    const double p = xishu == 0 ? weizhi : xishu * L;
    double cc = jidian1 ? p : L - p;
    if (cc + w / 2 > L) cc = L - w / 2;
    if (w / 2 > cc) cc = w / 2;
    if (w > L) cc = L / 2;
    double jia = 0;
    if (A < 0) jia = 80;
    else if (A <= 0.4) jia = 40;
    else if (A <= 1.53) jia = 60;
    else if (A <= 1.58) jia = 30;
    else if (A <= 6.28) jia = 60;
    else jia = 0;
    const double d = (0.5 + f) * tuzhizt.mmtwips + 15 * ziti.bzzihao + jia;
    const double s = cc - w / 2;
    const double qx = bx + s * ex / L, qy = by + s * ey / L;
    const double rx = qx + d * ey / L, ry = qy - d * ex / L;
    std::optional<plat::LogFont> zt;
    t([&] { zt = szzt(static_cast<int16_t>(ziti.bzzihao + yangshi::kWenzi.zibu), plat::CInt(A * 180 / kPi * 10)); });
    t([&] {
        if (!c) return;
        c->CurrentX = rx;
        c->CurrentY = ry;
        c->setForeColor(plat::qbColor(wenziyanse));
        if (zt) c->PrintRotated(rx, ry, wenzi, *zt);
        else c->Print(wenzi, false);
    });
    t([&] {
        if (c) yongYangshi(*c, yangshi::kBiaozhu, kBufenHuafa);
    });
}

void pianyiDian(double x, double y, double s, double k, double dx, double dy, double L, double& ox, double& oy) {
    ox = x + s * k * dy / L;
    oy = y - s * k * dx / L;
}

}  // namespace dims

// ---- two-point dimension -------------------------------------------------------------------------------

void zixibzc(const Chicun& a) {
    if (std::fabs(a.x1 - a.x2) < kLingchang && std::fabs(a.y1 - a.y2) < kLingchang) return;
    ErrorTrap t("  modhtsub/zixibzc  Err.Number：", Handler::Record, 2);
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(a.mubiao); });
    Yangshi y{};
    const bool you = xianmaYangshi(a.xianma, y);
    t([&] {
        if (!c || !you) return;
        yongYangshi(*c, y, kBufenHuafa | kBufenKuan);
    });
    if (a.xianma != kLineTextOnly) {
        t([&] {
            if (!c) return;
            if (a.fangshi == kArrowNone) c->Line(a.x1, a.y1, a.x2, a.y2, plat::qbColor(y.yanse));
            else if (a.fangshi == kArrowAtStart || a.fangshi == kArrowBothEnds)
                huajt({a.x1, a.y1, a.x2, a.y2, a.fangshi, a.mubiao});
        });
    }
    if (!c) return;
    std::string wenzi;
    t([&] { wenzi = biaozhuWenben(a.wenzimoshi, a.biaoqian, a.xuhao, a.zhi); });
    biaozhuWenzi(t, c, a.x1, a.y1, a.x2, a.y2, wenzi, a.jianxi, a.xishu, a.weizhi, yangshi::kWenzi.yanse);
}

void zixibzd(const Chicun& a) {
    if (std::fabs(a.x1 - a.x2) < kLingchang && std::fabs(a.y1 - a.y2) < kLingchang) return;
    ErrorTrap t("  modhtsub/zixibzd  Err.Number：", Handler::Record, 2);
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(a.mubiao); });
    if (!c) return;
    t([&] { yongYangshi(*c, a.xian, kBufenHuafa); });
    t([&] { yongYangshi(*c, a.xian, kBufenKuan); });
    t([&] {
        if (a.fangshi == kArrowNone) c->Line(a.x1, a.y1, a.x2, a.y2, plat::qbColor(a.xian.yanse));
        else if (a.fangshi == kArrowAtStart || a.fangshi == kArrowBothEnds)
            huajt({a.x1, a.y1, a.x2, a.y2, a.fangshi, a.mubiao});
    });
    std::string wenzi;
    t([&] { wenzi = biaozhuWenben(a.wenzimoshi, a.biaoqian, a.xuhao, a.zhi); });
    biaozhuWenzi(t, c, a.x1, a.y1, a.x2, a.y2, wenzi, a.jianxi, a.xishu, a.weizhi, a.wenziyanse);
}

// ---- arrowheads and the rotated font --------------------------------------------------------------------

void huajt(const Jiantou& a) {
    const double ux = a.x1 - a.x2, uy = a.y1 - a.y2;
    const double L = std::sqrt(ux * ux + uy * uy);
    if (L < kWufangxiang) return;
    ErrorTrap t("  modhtsub/huajt  Err.Number：");
    const Yangshi& y = yangshi::kBiaozhu;
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(a.mubiao); });
    t([&] {
        if (!c) return;
        yongYangshi(*c, y, kBufenKuan);
        c->Line(a.x1, a.y1, a.x2, a.y2, plat::qbColor(y.yanse));
    });
    const double ka = 300 * ux / L, kb = 300 * uy / L, kc = 50 * uy / L, ke = 50 * ux / L;
    // The fill goes through device pixels, as a region fill does.
    const auto tian = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
        t([&] {
            if (!c) return;
            const double tx = pingmu.twipsx, ty = pingmu.twipsy;
            const auto px = [&](double v, double k) { return plat::CLng(v / k) * k; };
            c->FillPolygon({{px(x0, tx), px(y0, ty)}, {px(x1, tx), px(y1, ty)}, {px(x2, tx), px(y2, ty)}},
                           plat::qbColor(y.yanse));
        });
    };
    tian(a.x1, a.y1, a.x1 - ka - kc, a.y1 - kb + ke, a.x1 - ka + kc, a.y1 - kb - ke);
    if (a.moshi == kArrowBothEnds) tian(a.x2, a.y2, a.x2 + ka - kc, a.y2 + kb + ke, a.x2 + ka + kc, a.y2 + kb - ke);
}

plat::LogFont szzt(int16_t zitigao, int16_t fangxiangjiao) {
    plat::LogFont f;
    f.height = zitigao;
    f.escapement = fangxiangjiao;
    return f;
}

// ---- offset, aligned and axis dimensions ----------------------------------------------------------------

namespace {

// The aligned dimension of x1,y1 - x2,y2 (direction dx, dy, length L) on side s: its dimension line at
// distance d (b1, b2) and the outer ends of its extension lines at distance wai (e1, e2).
struct Duiqixian {
    double b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y;
};
Duiqixian duiqixian(double x1, double y1, double x2, double y2, double s, double d, double wai, double dx, double dy,
                    double L) {
    Duiqixian r{};
    pianyiDian(x1, y1, s, d, dx, dy, L, r.b1x, r.b1y);
    pianyiDian(x2, y2, s, d, dx, dy, L, r.b2x, r.b2y);
    pianyiDian(x1, y1, s, wai, dx, dy, L, r.e1x, r.e1y);
    pianyiDian(x2, y2, s, wai, dx, dy, L, r.e2x, r.e2y);
    return r;
}

// The two extension lines from the measured points out to e1 and e2, in the dimension style.
void yanshenxian(plat::Canvas& c, const double (&p)[4], double e1x, double e1y, double e2x, double e2y) {
    c.Line(p[0], p[1], e1x, e1y, plat::qbColor(yangshi::kBiaozhu.yanse));
    c.Line(p[2], p[3], e2x, e2y, plat::qbColor(yangshi::kBiaozhu.yanse));
}

// The dimension line x1,y1 - x2,y2 of an aligned dimension with both arrowheads and its text.
void duiqiZhixian(ErrorTrap& t, double x1, double y1, double x2, double y2, const Duiqi& a) {
    t([&] { zixibzc(chicunWenzi(x1, y1, x2, y2, a, kArrowBothEnds)); });
}

// The leader x1,y1 - x2,y2 with one arrowhead carrying the value zhi 300 twips along it.
void yinxian(ErrorTrap& t, double x1, double y1, double x2, double y2, const std::string& biaoqian, double zhi,
             int mubiao, double jianxi) {
    t([&] {
        zixibzc({.x1 = x1,
                 .y1 = y1,
                 .x2 = x2,
                 .y2 = y2,
                 .biaoqian = biaoqian,
                 .zhi = zhi,
                 .wenzimoshi = kTextValue,
                 .fangshi = kArrowAtStart,
                 .xishu = 0,
                 .weizhi = 300,
                 .mubiao = mubiao,
                 .jianxi = jianxi});
    });
}

}  // namespace

void wtbzzb(double x1, double y1, double x2, double y2, int ce, double juli, int hao) {
    ErrorTrap t("  modhtsub/wtbzzb  Err.Number：", Handler::Record, 2);
    const double d = std::fabs(juli), dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < kBiaozhuZuiduan) return;
    double f1x, f1y, f2x, f2y;
    pianyiDian(x1, y1, ce, d + 3, dx, dy, L, f1x, f1y);
    pianyiDian(x2, y2, ce, d + 3, dx, dy, L, f2x, f2y);
    t([&] {
        // A slot beyond the table is refused before anything is stored.
        if (hao < 0 || hao > 19) plat::raiseError(plat::errSubscript);
        fanwei.fanweix[hao] = std::min({x1, x2, f1x, f2x});
        fanwei.fanweix[hao + 1] = std::max({x1, x2, f1x, f2x});
        fanwei.fanweiy[hao] = std::min({y1, y2, f1y, f2y});
        fanwei.fanweiy[hao + 1] = std::max({y1, y2, f1y, f2y});
    });
}

void wtbzqxa(const Duiqi& a) {
    ErrorTrap t("  modhtsub/wtbzqxa  Err.Number：", Handler::Record, 2);
    const double dx = a.x2 - a.x1, dy = a.y2 - a.y1;
    if (dx == 0 && dy == 0) return;
    t([&] { yongYangshi(tu1(), yangshi::kBiaozhu, kBufenKuan); });
    const double d = std::fabs(a.pianju), e = tuzhizt.yanchangliang;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < kBiaozhuZuiduan) return;
    const auto x = duiqixian(a.x1, a.y1, a.x2, a.y2, a.ce, d, d + e, dx, dy, L);
    t([&] {
        plat::Canvas* c = biaozhuTu(a.mubiao);
        if (c) yanshenxian(*c, {a.x1, a.y1, a.x2, a.y2}, x.e1x, x.e1y, x.e2x, x.e2y);
    });
    duiqiZhixian(t, x.b1x, x.b1y, x.b2x, x.b2y, a);
}

void wtzbbz(const Zhoubz& a) {
    ErrorTrap t("  modhtsub/wtzbbz  Err.Number：", Handler::Record, 2);
    t([&] { yongYangshi(tu1(), yangshi::kBiaozhu, kBufenKuan); });
    const double x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2, weizhi = a.weizhi;
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return;
    if (std::sqrt(dx * dx + dy * dy) < kBiaozhuZuiduan) return;
    double b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y;
    const double h3 = tuzhizt.haomi[3];
    if (a.fangxiang == 0) {
        if (!((y1 > weizhi && y2 > weizhi) || (y1 < weizhi && y2 < weizhi))) return;
        const double ye = y1 < weizhi ? weizhi + h3 : weizhi - h3;
        b1x = x1, b1y = weizhi, b2x = x2, b2y = weizhi;
        e1x = x1, e1y = ye, e2x = x2, e2y = ye;
    } else if (a.fangxiang == 1) {
        if (!((x1 > weizhi && x2 > weizhi) || (x1 < weizhi && x2 < weizhi))) return;
        const double xe = x1 < weizhi ? weizhi + h3 : weizhi - h3;
        b1x = weizhi, b1y = y1, b2x = weizhi, b2y = y2;
        e1x = xe, e1y = y1, e2x = xe, e2y = y2;
    } else {
        return;  // no other direction exists
    }
    t([&] {
        plat::Canvas* c = biaozhuTu(a.mubiao);
        if (!c) return;
        yongYangshi(*c, yangshi::kBiaozhu, kBufenHuafa);
        yanshenxian(*c, {x1, y1, x2, y2}, e1x, e1y, e2x, e2y);
    });
    duiqiZhixian(t, b1x, b1y, b2x, b2y,
                 {.xuhao = a.xuhao, .zhi = a.zhi, .wenzimoshi = a.wenzimoshi, .mubiao = a.mubiao});
}

void mbzqxa(const Waijiantou& a) {
    ErrorTrap t("  modhtsub/mbzqxa  Err.Number：", Handler::Record, 2);
    const auto& z = tuzhizt;
    double b = 0;
    if (a.ce == 1 && z.mbzpianjuzheng > 0) b = z.mbzpianjuzheng;
    else if (a.ce == -1 && z.mbzpianjufu > 0) b = z.mbzpianjufu;
    if (a.pianju != 0) b = a.pianju;
    const double e = a.ce == 0 ? 0 : z.yanchangliang;
    const double T = b + e;
    const std::string wenzi = zhiWenbenFuhao(a.zhi);
    long n = plat::Len(zhiWenben(a.zhi));
    n = std::clamp(n, 3L, 6L);
    double Lw = 0;
    t([&] { Lw = std::max(600.0, 300.0 + 4.0 * ziti.bzzihao * n); });
    const double dx = a.x2 - a.x1, dy = a.y2 - a.y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < kBiaozhuZuiduan) return;
    const double ux = dx / L, uy = dy / L;
    const auto x = duiqixian(a.x1, a.y1, a.x2, a.y2, a.ce, b, T, dx, dy, L);
    const double c1x = x.b1x - 600 * ux, c1y = x.b1y - 600 * uy;
    const double c2x = x.b2x + Lw * ux, c2y = x.b2y + Lw * uy;
    t([&] {
        plat::Canvas* c = biaozhuTu(a.mubiao);
        if (!c) return;
        yongYangshi(*c, yangshi::kBiaozhu, kBufenKuan);
        yanshenxian(*c, {a.x1, a.y1, a.x2, a.y2}, x.e1x, x.e1y, x.e2x, x.e2y);
        c->Line(x.b1x, x.b1y, x.b2x, x.b2y, plat::qbColor(yangshi::kBiaozhu.yanse));
    });
    t([&] { huajt({x.b1x, x.b1y, c1x, c1y, kArrowAtStart, a.mubiao}); });
    yinxian(t, x.b2x, x.b2y, c2x, c2y, wenzi, a.zhi, a.mubiao, 0.8);
}

// ---- leader dimension and prolonged line ----------------------------------------------------------------

void wtmbz(const Yinxianbz& a) {
    ErrorTrap t("  modhtsub/wtmbz  Err.Number：", Handler::Record, 2);
    const Duiqi& d0 = a.duiqi;
    const double e = tuzhizt.yanchangliang;
    t([&] { yongYangshi(tu1(), yangshi::kBiaozhu, kBufenKuan); });
    const double d = std::fabs(d0.pianju);
    const double dx = d0.x2 - d0.x1, dy = d0.y2 - d0.y1;
    if (dx == 0 && dy == 0) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < kBiaozhuZuiduan) return;
    const double ux = dx / L, uy = dy / L, s = d0.ce;
    const auto x = duiqixian(d0.x1, d0.y1, d0.x2, d0.y2, s, d, d + e, dx, dy, L);
    const std::string fuwenzi = zhiWenbenFuhao(a.fuzhi);
    double Lw = 300;
    t([&] { Lw = 300 + plat::Len(fuwenzi) * ziti.zikuanbiao[ziti.bzzihao]; });
    const double tj = a.juli;
    const bool qian = a.duan == 1;
    const double qx = qian ? d0.x1 - tj * ux : d0.x2 + tj * ux, qy = qian ? d0.y1 - tj * uy : d0.y2 + tj * uy;
    double kx, ky, fx, fy;
    pianyiDian(qx, qy, s, d, dx, dy, L, kx, ky);
    pianyiDian(qx, qy, s, d + e, dx, dy, L, fx, fy);
    const double mx = qian ? kx - Lw * ux : kx + Lw * ux, my = qian ? ky - Lw * uy : ky + Lw * uy;
    t([&] {
        plat::Canvas* c = biaozhuTu(d0.mubiao);
        if (!c) return;
        yongYangshi(*c, yangshi::kBiaozhu, kBufenKuan | kBufenYanse);
        c->Line(d0.x1, d0.y1, x.e1x, x.e1y);
        c->Line(d0.x2, d0.y2, x.e2x, x.e2y);
        c->Line(qx, qy, fx, fy);
    });
    Duiqi zhu = d0;
    if (zhu.wenzimoshi != kTextLabelValue) zhu.wenzimoshi = kTextValue;
    duiqiZhixian(t, x.b1x, x.b1y, x.b2x, x.b2y, zhu);
    yinxian(t, kx, ky, mx, my, a.fubiaoqian, a.fuzhi, d0.mubiao, 0);
}

void zixiyanchang(const Yanchang& a) {
    ErrorTrap t("  modhtsub/zixiyanchang  Err.Number：");
    const double dx = a.x2 - a.x1, dy = a.y2 - a.y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    // Two coincident points give no direction: nothing to prolong.
    if (L == 0) return;
    const double ux = dx / L, uy = dy / L;
    const double ex = a.x1 + (L + a.zhong) * ux, ey = a.y1 + (L + a.zhong) * uy;
    double sx = a.x1, sy = a.y1;
    if (a.qi > 0) {
        sx = a.x2 - (L + a.qi) * ux;
        sy = a.y2 - (L + a.qi) * uy;
    }
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(a.mubiao); });
    if (!c) return;
    t([&] { yongYangshi(*c, a.xian, kBufenHuafa); });
    t([&] { c->Line(sx, sy, ex, ey, plat::qbColor(a.xian.yanse)); });
    t([&] { yongYangshi(*c, yangshi::kBiaozhu, kBufenHuafa); });
}

}  // namespace bj
