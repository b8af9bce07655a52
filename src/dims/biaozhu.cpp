// The two-point dimension, arrowheads, rotated text, the aligned, axis, outside-arrow and leader
// dimensions and the prolonged line.
#include "dims/biaozhu.h"

#include <algorithm>
#include <cmath>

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
    case 0: return biaoqian;
    case 1: return v;
    case 2: return shezhixiang.xianshixuanxiang[3] == 1 ? biaoqian + i + v : v;
    case 3: return biaoqian + v;
    case 4: return biaoqian + i + v;
    default: return v;
    }
}

namespace dims {

plat::Canvas& tupian1() { return huabu(dqck(), "Picture1"); }

double fangxiangjiao(double dx, double dy) {
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    if (dy == 0) return dx > 0 ? 0 : kP;
    if (dx == 0) return dy < 0 ? kH : kT;
    const bool heng = ax >= ay;
    if (dx > 0 && dy < 0) return heng ? std::atan(ay / ax) : kH - std::atan(ax / ay);
    if (dx < 0 && dy < 0) return heng ? kP - std::atan(ay / ax) : kH + std::atan(ax / ay);
    if (dx < 0 && dy > 0) return heng ? kP + std::atan(ay / ax) : kT - std::atan(ax / ay);
    return heng ? kD - std::atan(ay / ax) : kT + std::atan(ax / ay);
}

// Steps 5 to 14 of the two-point dimension: the text of a segment, upright, beside the line.
void biaozhuWenzi(ErrorTrap& t, plat::Canvas* c, double x1, double y1, double x2, double y2, const std::string& wenzi,
                  double f, double xishu, int wenziyanse) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < 0.1) return;
    double A = fangxiangjiao(dx, dy);
    double bx = x1, by = y1, ex = dx, ey = dy;
    bool jidian1 = true;
    if (A > kH && A <= kT) {
        A -= kP;
        bx = x2;
        by = y2;
        ex = -dx;
        ey = -dy;
        jidian1 = false;
    }
    double w = 0;
    t([&] { w = plat::Len(wenzi) * ziti.zikuanbiao[ziti.bzzihao] * 10 / 11; });
    const double p = xishu == 0 ? bzqingqiu.bzwzweizhi : xishu * L;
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
    t([&] {
        ziti.fangxiangjiao = plat::CInt(A * 180 / kP * 10);
        ziti.zitigao = static_cast<int16_t>(ziti.bzzihao + 5);
    });
    t([&] { szzt(); });
    t([&] {
        if (!c) return;
        c->CurrentX = rx;
        c->CurrentY = ry;
        c->setForeColor(plat::qbColor(wenziyanse));
        if (ziti.xinziti) c->PrintRotated(rx, ry, wenzi, ziti.luojiziti);
        else c->Print(wenzi, false);
    });
    t([&] { hyzt(); });
    t([&] {
        if (c) c->setDrawStyle(0);
    });
}

void pianyiDian(double x, double y, double s, double k, double dx, double dy, double L, double& ox, double& oy) {
    ox = x + s * k * dy / L;
    oy = y - s * k * dx / L;
}

}  // namespace dims

// ---- two-point dimension -------------------------------------------------------------------------------

void zixibzc() {
    auto& q = bzqingqiu;
    if (std::fabs(q.bzx1 - q.bzx2) < 0.0001 && std::fabs(q.bzy1 - q.bzy2) < 0.0001) return;
    ErrorTrap t("  modhtsub/zixibzc  Err.Number：", Handler::Record, 2);
    const double f = q.genzongming == "mbzqxa" ? 0.8 : 0;
    q.genzongming = "zixibzc";
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(q.mubiaotu); });
    long xianse = plat::qbColor(0);
    t([&] {
        if (!c) return;
        switch (q.bzxianxing) {
        case 9:
            c->setDrawStyle(0);
            c->setDrawWidth(1);
            xianse = plat::qbColor(9);
            break;
        case 0:
            c->setDrawStyle(0);
            c->setDrawWidth(2);
            break;
        case 10:
            c->setDrawStyle(4);
            c->setDrawWidth(1);
            break;
        default: break;
        }
    });
    if (q.bzxianxing != -1) {
        t([&] {
            if (!c) return;
            if (q.bzfangshi == 0) {
                c->Line(q.bzx1, q.bzy1, q.bzx2, q.bzy2, xianse);
            } else if (q.bzfangshi == 1 || q.bzfangshi == 2) {
                q.jiantoumoshi = q.bzfangshi;
                huajt();
            }
        });
    }
    if (!c) return;
    std::string wenzi;
    t([&] { wenzi = biaozhuWenben(q.bzwenzimoshi, q.bzbiaoqian, q.bzxuhao, q.bzzhi); });
    biaozhuWenzi(t, c, q.bzx1, q.bzy1, q.bzx2, q.bzy2, wenzi, f, q.bzxishu, 4);
}

void zixibzd(double x1, double y1, double x2, double y2, const std::string& biaoqian, int xuhao, double zhi,
             int fangshi, int wenziyanse, int xianyanse, int xianxing, int xiankuan, double xishu, int wenzimoshi,
             int mubiao, double) {
    if (std::fabs(x1 - x2) < 0.0001 && std::fabs(y1 - y2) < 0.0001) return;
    ErrorTrap t("  modhtsub/zixibzd  Err.Number：", Handler::Record, 2);
    auto& q = bzqingqiu;
    const double f = (q.genzongming == "wtbzqxa" || q.genzongming == "mbzqxa") ? 0.8 : 0;
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(mubiao); });
    if (!c) return;
    t([&] { c->setDrawStyle(xianxing); });
    t([&] { c->setDrawWidth(xiankuan); });
    t([&] {
        if (fangshi == 0) {
            c->Line(x1, y1, x2, y2, plat::qbColor(xianyanse));
        } else if (fangshi == 1 || fangshi == 2) {
            q.bzx1 = x1;
            q.bzy1 = y1;
            q.bzx2 = x2;
            q.bzy2 = y2;
            q.jiantoumoshi = static_cast<int16_t>(fangshi);
            huajt();
        }
    });
    std::string wenzi;
    t([&] { wenzi = biaozhuWenben(wenzimoshi, biaoqian, xuhao, zhi); });
    biaozhuWenzi(t, c, x1, y1, x2, y2, wenzi, f, xishu, wenziyanse);
}

// ---- arrowheads and the rotated font --------------------------------------------------------------------

void huajt() {
    auto& q = bzqingqiu;
    const double ux = q.bzx1 - q.bzx2, uy = q.bzy1 - q.bzy2;
    const double L = std::sqrt(ux * ux + uy * uy);
    if (L < 0.00001) return;
    ErrorTrap t("  modhtsub/huajt  Err.Number：");
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(q.mubiaotu); });
    t([&] {
        if (!c) return;
        c->setDrawWidth(1);
        c->Line(q.bzx1, q.bzy1, q.bzx2, q.bzy2, plat::qbColor(9));
    });
    const double a = 300 * ux / L, b = 300 * uy / L, cc = 50 * uy / L, e = 50 * ux / L;
    // The fill goes through device pixels, as a region fill does.
    const auto tian = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
        t([&] {
            if (!c) return;
            const double tx = pingmu.twipsx, ty = pingmu.twipsy;
            const auto px = [&](double v, double k) { return plat::CLng(v / k) * k; };
            c->FillPolygon({{px(x0, tx), px(y0, ty)}, {px(x1, tx), px(y1, ty)}, {px(x2, tx), px(y2, ty)}},
                           plat::qbColor(9));
        });
    };
    tian(q.bzx1, q.bzy1, q.bzx1 - a - cc, q.bzy1 - b + e, q.bzx1 - a + cc, q.bzy1 - b - e);
    if (q.jiantoumoshi == 2) tian(q.bzx2, q.bzy2, q.bzx2 + a - cc, q.bzy2 + b + e, q.bzx2 + a + cc, q.bzy2 + b - e);
    q.jiantoumoshi = 0;
}

// The picture takes its rotated text through the logical font itself, so selecting the font is marking
// it current and putting it away is clearing the mark; nothing is held between texts.
void szzt() {
    ErrorTrap t("  modhtsub/szzt  Err.Number：");
    t([&] {
        ziti.luojiziti.height = ziti.zitigao;
        ziti.luojiziti.escapement = ziti.fangxiangjiao;
        ziti.xinziti = true;
    });
}

void hyzt() {
    ErrorTrap t("  modhtsub/hyzt  Err.Number：");
    t([&] { ziti.xinziti = false; });
}

// ---- offset, aligned and axis dimensions ----------------------------------------------------------------

namespace {

// The aligned dimension of qxx1,qxy1 - qxx2,qxy2 (direction dx, dy, length L) on side s: its dimension
// line at distance d (b1, b2) and the outer ends of its extension lines at distance wai (e1, e2).
struct Duiqixian {
    double b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y;
};
Duiqixian duiqixian(double s, double d, double wai, double dx, double dy, double L) {
    const auto& q = bzqingqiu;
    Duiqixian r{};
    pianyiDian(q.qxx1, q.qxy1, s, d, dx, dy, L, r.b1x, r.b1y);
    pianyiDian(q.qxx2, q.qxy2, s, d, dx, dy, L, r.b2x, r.b2y);
    pianyiDian(q.qxx1, q.qxy1, s, wai, dx, dy, L, r.e1x, r.e1y);
    pianyiDian(q.qxx2, q.qxy2, s, wai, dx, dy, L, r.e2x, r.e2y);
    return r;
}

// The dimension line x1,y1 - x2,y2 with both arrowheads and the text qxbiaoqian / qxzhi (factor bzxishu
// when negative, else at the middle).
void duiqiZhixian(ErrorTrap& t, double x1, double y1, double x2, double y2) {
    auto& q = bzqingqiu;
    q.bzx1 = x1;
    q.bzy1 = y1;
    q.bzx2 = x2;
    q.bzy2 = y2;
    q.bzbiaoqian = q.qxbiaoqian;
    q.bzxishu = q.bzxishu < 0 ? -q.bzxishu : 0.5;
    q.bzzhi = q.qxzhi;
    q.bzfangshi = 2;
    q.bzxianxing = 9;
    t([&] { zixibzc(); });
}

// The leader x1,y1 - x2,y2 without arrowheads carrying the text biaoqian / mbzzhi 300 twips along it.
void yinxian(ErrorTrap& t, double x1, double y1, double x2, double y2, const std::string& biaoqian) {
    auto& q = bzqingqiu;
    q.bzx1 = x1;
    q.bzy1 = y1;
    q.bzx2 = x2;
    q.bzy2 = y2;
    q.bzbiaoqian = biaoqian;
    q.bzzhi = q.mbzzhi;
    q.bzxishu = 0;
    q.bzwzweizhi = 300;
    q.bzfangshi = 1;
    q.bzxianxing = 9;
    q.bzwenzimoshi = 1;
    t([&] { zixibzc(); });
}

}  // namespace

void wtbzzb(double x1, double y1, double x2, double y2, int ce, double juli, int hao) {
    ErrorTrap t("  modhtsub/wtbzzb  Err.Number：", Handler::Record, 2);
    bzqingqiu.genzongming = "wtbzzb";
    const double d = std::fabs(juli), dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < 0.1) return;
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

void wtbzqxa() {
    ErrorTrap t("  modhtsub/wtbzqxa  Err.Number：", Handler::Record, 2);
    auto& q = bzqingqiu;
    q.genzongming = "wtbzqxa";
    const double dx = q.qxx2 - q.qxx1, dy = q.qxy2 - q.qxy1;
    if (dx == 0 && dy == 0) return;
    t([&] { tupian1().setDrawWidth(1); });
    const double d = std::fabs(q.bzpianju), e = tuzhizt.yanchangliang;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < 0.1) return;
    const double s = q.qxce;
    const auto [a1x, a1y, a2x, a2y, e1x, e1y, e2x, e2y] = duiqixian(s, d, d + e, dx, dy, L);
    t([&, e1x = e1x, e1y = e1y, e2x = e2x, e2y = e2y] {
        plat::Canvas* c = biaozhuTu(q.mubiaotu);
        if (!c) return;
        c->Line(q.qxx1, q.qxy1, e1x, e1y, plat::qbColor(9));
        c->Line(q.qxx2, q.qxy2, e2x, e2y, plat::qbColor(9));
    });
    duiqiZhixian(t, a1x, a1y, a2x, a2y);
}

void wtzbbz(int fangxiang, int wenzimoshi, double x1, double y1, double x2, double y2, double weizhi, double zhi) {
    ErrorTrap t("  modhtsub/wtzbbz  Err.Number：", Handler::Record, 2);
    auto& q = bzqingqiu;
    q.genzongming = "wtzbbz";
    t([&] { tupian1().setDrawWidth(1); });
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return;
    if (std::sqrt(dx * dx + dy * dy) < 0.1) return;
    double b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y;
    const double h3 = tuzhizt.haomi[3];
    if (fangxiang == 0) {
        if (!((y1 > weizhi && y2 > weizhi) || (y1 < weizhi && y2 < weizhi))) return;
        const double ye = y1 < weizhi ? weizhi + h3 : weizhi - h3;
        b1x = x1, b1y = weizhi, b2x = x2, b2y = weizhi;
        e1x = x1, e1y = ye, e2x = x2, e2y = ye;
    } else if (fangxiang == 1) {
        if (!((x1 > weizhi && x2 > weizhi) || (x1 < weizhi && x2 < weizhi))) return;
        const double xe = x1 < weizhi ? weizhi + h3 : weizhi - h3;
        b1x = weizhi, b1y = y1, b2x = weizhi, b2y = y2;
        e1x = xe, e1y = y1, e2x = xe, e2y = y2;
    } else {
        return;  // no other direction exists
    }
    t([&] {
        plat::Canvas* c = biaozhuTu(q.mubiaotu);
        if (!c) return;
        c->setDrawStyle(0);
        c->Line(x1, y1, e1x, e1y, plat::qbColor(9));
        c->Line(x2, y2, e2x, e2y, plat::qbColor(9));
    });
    const uint8_t baocun = q.bzwenzimoshi;
    q.bzx1 = b1x;
    q.bzy1 = b1y;
    q.bzx2 = b2x;
    q.bzy2 = b2y;
    q.bzbiaoqian.clear();
    q.bzxishu = 0.5;
    q.bzwenzimoshi = static_cast<uint8_t>(wenzimoshi);
    q.bzzhi = zhi;
    q.bzfangshi = 2;
    q.bzxianxing = 9;
    t([&] { zixibzc(); });
    q.bzwenzimoshi = baocun;
}

void mbzqxa() {
    ErrorTrap t("  modhtsub/mbzqxa  Err.Number：", Handler::Record, 2);
    auto& q = bzqingqiu;
    auto& z = tuzhizt;
    q.genzongming = "mbzqxa";
    double b = 0;
    if (q.mbzce == 1 && z.mbzpianjuzheng > 0) b = z.mbzpianjuzheng;
    else if (q.mbzce == -1 && z.mbzpianjufu > 0) b = z.mbzpianjufu;
    if (q.mbzpianju != 0) b = q.mbzpianju;
    q.mbzpianju = 0;
    const double e = q.mbzce == 0 ? 0 : z.yanchangliang;
    const double T = b + e;
    q.bzwenzi = zhiWenbenFuhao(q.mbzzhi);
    long n = plat::Len(zhiWenben(q.mbzzhi));
    n = std::clamp(n, 3L, 6L);
    double Lw = 0;
    t([&] { Lw = std::max(600.0, 300.0 + 4.0 * ziti.bzzihao * n); });
    const double dx = q.qxx2 - q.qxx1, dy = q.qxy2 - q.qxy1;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < 0.1) return;
    const double ux = dx / L, uy = dy / L, s = q.mbzce;
    const auto [b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y] = duiqixian(s, b, T, dx, dy, L);
    const double c1x = b1x - 600 * ux, c1y = b1y - 600 * uy;
    const double c2x = b2x + Lw * ux, c2y = b2y + Lw * uy;
    t([&, e1x = e1x, e1y = e1y, e2x = e2x, e2y = e2y, b1x = b1x, b1y = b1y, b2x = b2x, b2y = b2y] {
        plat::Canvas* c = biaozhuTu(q.mubiaotu);
        if (!c) return;
        c->setDrawWidth(1);
        c->Line(q.qxx1, q.qxy1, e1x, e1y, plat::qbColor(9));
        c->Line(q.qxx2, q.qxy2, e2x, e2y, plat::qbColor(9));
        c->Line(b1x, b1y, b2x, b2y, plat::qbColor(9));
    });
    q.bzx1 = b1x;
    q.bzy1 = b1y;
    q.bzx2 = c1x;
    q.bzy2 = c1y;
    q.jiantoumoshi = 1;
    t([&] { huajt(); });
    const uint8_t baocun = q.bzwenzimoshi;
    q.bzxuhao = 0;
    yinxian(t, b2x, b2y, c2x, c2y, q.bzwenzi);
    q.bzwenzimoshi = baocun;
}

// ---- leader dimension and prolonged line ----------------------------------------------------------------

void wtmbz() {
    ErrorTrap t("  modhtsub/wtmbz  Err.Number：", Handler::Record, 2);
    auto& q = bzqingqiu;
    q.genzongming = "wtbzqxa";
    const double e = tuzhizt.yanchangliang;
    t([&] { tupian1().setDrawWidth(1); });
    const double d = std::fabs(q.bzpianju);
    const double dx = q.qxx2 - q.qxx1, dy = q.qxy2 - q.qxy1;
    if (dx == 0 && dy == 0) return;
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L < 0.1) return;
    const double ux = dx / L, uy = dy / L, s = q.wtmbzce;
    const auto [b1x, b1y, b2x, b2y, e1x, e1y, e2x, e2y] = duiqixian(s, d, d + e, dx, dy, L);
    q.bzwenzi = zhiWenbenFuhao(q.mbzzhi);
    double Lw = 300;
    t([&] { Lw = 300 + plat::Len(q.bzwenzi) * ziti.zikuanbiao[ziti.bzzihao]; });
    const double tj = q.wtmbzjuli;
    double qx, qy, mx, my, kx, ky, fx, fy;
    if (q.wtmbzduan == 1) {
        qx = q.qxx1 - tj * ux;
        qy = q.qxy1 - tj * uy;
    } else {
        qx = q.qxx2 + tj * ux;
        qy = q.qxy2 + tj * uy;
    }
    pianyiDian(qx, qy, s, d, dx, dy, L, kx, ky);
    pianyiDian(qx, qy, s, d + e, dx, dy, L, fx, fy);
    if (q.wtmbzduan == 1) {
        mx = kx - Lw * ux;
        my = ky - Lw * uy;
    } else {
        mx = kx + Lw * ux;
        my = ky + Lw * uy;
    }
    t([&, e1x = e1x, e1y = e1y, e2x = e2x, e2y = e2y] {
        plat::Canvas* c = biaozhuTu(q.mubiaotu);
        if (!c) return;
        c->setDrawWidth(1);
        c->setForeColor(plat::qbColor(9));
        c->Line(q.qxx1, q.qxy1, e1x, e1y);
        c->Line(q.qxx2, q.qxy2, e2x, e2y);
        c->Line(qx, qy, fx, fy);
    });
    if (q.bzwenzimoshi != 3) q.bzwenzimoshi = 1;
    duiqiZhixian(t, b1x, b1y, b2x, b2y);
    yinxian(t, kx, ky, mx, my, q.mbzbiaoqian);
}

void zixiyanchang() {
    ErrorTrap t("  modhtsub/zixiyanchang  Err.Number：");
    const auto& q = bzqingqiu;
    const double dx = q.bzx2 - q.bzx1, dy = q.bzy2 - q.bzy1;
    const double L = std::sqrt(dx * dx + dy * dy);
    // Two coincident points give no direction: nothing to prolong.
    if (L == 0) return;
    const double ux = dx / L, uy = dy / L;
    const double ex = q.bzx1 + (L + q.yanchangzhong) * ux, ey = q.bzy1 + (L + q.yanchangzhong) * uy;
    double sx = q.bzx1, sy = q.bzy1;
    if (q.yanchangqi > 0) {
        sx = q.bzx2 - (L + q.yanchangqi) * ux;
        sy = q.bzy2 - (L + q.yanchangqi) * uy;
    }
    plat::Canvas* c = nullptr;
    t([&] { c = biaozhuTu(q.mubiaotu); });
    if (!c) return;
    t([&] { c->setDrawStyle(q.yanchangxianxing); });
    t([&] { c->Line(sx, sy, ex, ey, plat::qbColor(q.yanchangyanse)); });
    t([&] { c->setDrawStyle(0); });
}

}  // namespace bj
