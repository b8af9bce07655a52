// Family 2, component 1: the right circular cone. Its pattern is a fan of the slant height.
#include <algorithm>
#include <cmath>

#include "coords/lunkuo.h"
#include "coords/zbbzcad.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "dims/tuxing.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "output/cad.h"
#include "platform/canvas.h"
#include "unfold/components.h"
#include "unfold/kuangjia.h"
#include "unfold/zujian.h"
#include "view/huabu.h"
#include "view/tuzhi.h"

namespace bj {

namespace unfold {
// Row for a201: three parameter entries, matching the three values chongsuan reads from
// csshuzhi[1] to csshuzhi[3], with RecordErrchul handling and the text that prefixes each logged
// error.
const catalogue::Row& a201Parameters() {
    static constexpr catalogue::Row kRow{1,
                                         "a201",
                                         3,
                                         {{{478, "  ", 300}, {479, "  ", 300}, {247, "  ", 4}}},
                                         Handler::RecordErrchul,
                                         catalogue::Further::None,
                                         0,
                                         "  formbj2hb/a201  Err.Number："};
    return kRow;
}
}  // namespace unfold

namespace zhankai {
namespace {

// The cone's computed values, shared across the file: chongsuan overwrites them only after the
// parameters pass the check, both views read them, and a201Zhi hands them out read-only.
YuanzhuiZhi zhi;

// Reads csshuzhi[1..3] and clears tishibz. On a failed check it returns false at once, so zhi
// keeps the values of the last accepted parameters; only on success is zhi recomputed and the
// views reset.
bool chongsuan(ErrorTrap& t) {
    YuanzhuiCanshu c;
    t([&] {
        const auto& v = canshukuai.csshuzhi;
        c = {v[1], v[2], v[3]};
    });
    canshukuai.tishibz = 0;
    if (!jiaoyanTongguo(t, yuanzhuiJiancha(c))) return false;
    t([&] { zhi = yuanzhuiJisuan(c); });
    shituChongzhi(1);
    return true;
}

// View 0: the cone in elevation with its wall, the hatched wall section and the dimensions.
void shitu0(ErrorTrap& t) {
    const YuanzhuiZhi& z = zhi;
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    g.zbshitu = 0;
    // The sheet is sized to the cone with a wall on each side (2t + D wide, H high) before the
    // scale is taken from a tenth of the height.
    shituBuju(t, 0, {242, 1, 1, 13, 11, 2 * z.t + z.D, z.H, true});
    shituBili(t, z.H / 10);

    const double s = tz.tubili, mm = tz.mmtwips;
    const double Dt = z.D * s, Ht = z.H * s;
    // The drawn wall thickness never drops below 60 twips: t = 4 at s = 5 gives 20, which is drawn
    // as 60.
    const double T = std::max(z.t * s, 60.0);
    const double w = (z.D / 2) * (z.t / z.H + 1);
    // The wall's slope: D = 300, H = 300, t = 4 give w = 150 * (4/300 + 1) ≈ 152 and beta =
    // atan(300/152) ≈ 1.10. When w/H is under kShuzhiBi, kBanPi is used instead of the atan.
    const double beta = w / z.H < kShuzhiBi ? kBanPi : std::atan(z.H / w);
    // The horizontal width of a wall of normal thickness T at slope beta: T = 60 and sin(beta) ≈
    // 0.891 give Tx ≈ 67. W0 is then the half width from the apex to the outer base corner.
    const double Tx = T / std::sin(beta);
    const double W0 = Dt / 2 + Tx;

    t([&] {
        tz.tupiankuan = 2 * Tx + Dt + 13 * mm;
        tz.tupiangao = 11 * mm + Ht + 2 * 5 * mm;
        tz.biaotimoshi = 1;
    });
    t([&] { txsufa1(); });
    // The apex is placed so the left outer corner falls at pianyix, 5 mm below the top. y grows
    // downward, so the base at yB lies Ht below the apex.
    const double cx = tz.pianyix + W0, cy = 5 * mm;

    const double xL = cx - Dt / 2, xR = cx + Dt / 2, yB = cy + Ht;
    // The outer base corners are the inner corners moved T along the wall's normal, so the outer
    // generators run parallel to the inner ones.
    const double xLo = xL - T * std::sin(beta), xRo = xR + T * std::sin(beta), yBo = yB - T * std::cos(beta);
    // phi, rho and delta set the break of the hatched section. It is an arc of radius rho = 0.75 *
    // W0 about the right outer corner; p1 lies on the outer generator rho back from the corner,
    // and p2 is that point turned by delta = T / rho, an arc of length T.
    const double phi = std::atan((yBo - cy) / (xRo - cx));
    const double rho = 0.75 * W0;
    const double delta = T / rho;
    const double p1x = xRo - rho * std::cos(phi), p1y = yBo - rho * std::sin(phi);
    const double p2x = xRo - rho * std::cos(phi - delta), p2y = yBo - rho * std::sin(phi - delta);

    t([&] {
        tu1Wubiankuang();
        plat::Canvas& p = tu1(yangshi::kLunkuo);
        p.Line(cx, cy, xLo, yBo);
        p.Line(cx, cy, xRo, yBo);
        p.Line(xL, yB, xR, yB);
        p.Line(xL, yB, xLo, yBo);
        p.Line(xR, yB, xRo, yBo);
        // The outer base line stops rho short of the right outer corner, and the right inner
        // generator runs only from the base to p2. This leaves the corner to the hatched piece and
        // its arc.
        p.Line(xLo, yBo, xRo - rho, yBo);
        p.Line(xR, yB, p2x, p2y);
    });
    t([&] {
        plat::Canvas& p = tu1(yangshi::kZhongxin);
        p.Line(cx, cy - 4 * mm, cx, yB + 4 * mm);
        yongYangshi(p, yangshi::kBiaozhu);
    });
    t([&] { duiqiBiaozhu(xL, yB, xR, yB, -1, 8 * mm + 5 * mm, "Φ", z.D, kTextLabelValue); });
    // An extension line at apex level out to xR, for the height dimension drawn beside it.
    t([&] { tu1().Line(cx, cy, xR, cy, yanse(yangshi::kBiaozhu)); });
    t([&] { duiqiBiaozhu(xR, yB, xR, cy, -1, 8 * mm, "h", z.H, kTextValue); });
    t([&] {
        // Hatches the piece between the right corners and p1, p2, and labels it with the true
        // thickness z.t while it is drawn T thick.
        banhoubz({.x1 = xRo,
                  .y1 = yBo,
                  .x2 = p1x,
                  .y2 = p1y,
                  .x3 = xR,
                  .y3 = yB,
                  .x4 = p2x,
                  .y4 = p2y,
                  .jianju = 4 * mm,
                  .xieshu = kHatchLeanTwo,
                  .biaohou = true,
                  .banhou = z.t,
                  .houdu = T});
    });
    // The arc about the outer right corner that closes the hatched piece; its end angle adds T
    // cos(beta) / rho to kPi.
    t([&] { tu1().Circle(xRo, yBo, rho, yanse(yangshi::kLunkuo), kPi - phi, kPi + T * std::cos(beta) / rho); });
}

// The fan on the sheet in picture twips, drawn step by step.
struct Shantu {
    // Holds the layout that buju computes (scale, millimetre size, ding, scaled radius, apex cx,
    // cy); shan and huchang then read it. duan is filled by shan, so the three must run in that
    // order.
    const YuanzhuiZhi& z = zhi;
    Tuzhizt& tz = tuzhizt;
    const Shankuang& sk = shankuang;
    // The fan's two edges lie symmetric about 3 * kPi / 2, half of z.jiao to each side. jiao
    // enters these angle sums with kPi, while jiaodu is the value compared with 180.
    const double a1 = 3 * kPi / 2 - z.jiao / 2, a2 = 3 * kPi / 2 + z.jiao / 2;
    const bool zhai = z.jiaodu < 180;  // a fan narrower than a half circle
    double s = 0, mm = 0, ding = 0, Rt = 0, cx = 0, cy = 0;
    Duan duan;  // the ends of the fan's arc, left and right

    // The sheet (the margins of a narrow or a wide fan), the scale, the picture and the apex.
    void buju(ErrorTrap& t) {
        Gongzuozt& g = gongzuozt;
        // The sheet and its margins are set only when either flag is clear; both flags are then
        // set, so later draws keep this layout.
        if (g.shitubuju1 == 0 || g.bujuyouxiao == 0) {
            t([&] {
                tz.tubiaoti = texts(242);
                // shankuang is read right after this call, so the call must come first. It runs at
                // scale 0 here and again with s once the scale is known.
                yhdhwthg(z.jiao, z.R, 0, 8, 8, 0);
                tz.biaotix = tz.tukuan = shankuang.shankuan;
                tz.biaotiy = tz.tugao = shankuang.shangao;
                if (zhai) {
                    tz.bianjux = 2, tz.bianjuy = 2, tz.bianjuyou = 2, tz.bianjuxia = 19;
                } else {
                    tz.bianjux = 10, tz.bianjuy = 24, tz.bianjuyou = 22, tz.bianjuxia = 8;
                }
            });
            t([&] { cshht(); });
            g.bujuyouxiao = 1;
            g.shitubuju1 = 1;
        }
        // The scale comes from a tenth of the slant radius; Rt is that radius in twips.
        shituBili(t, z.R / 10);
        s = tz.tubili, mm = tz.mmtwips, ding = tz.htdingju;
        Rt = z.R * s;
        t([&] { yhdhwthg(z.jiao, z.R, 0, 8, 8, s); });
        t([&] {
            if (zhai) {
                // A narrow fan's picture is its total width and height with ding around it. A wide
                // one also gets 12 mm across and 13 mm above for its height dimension.
                tz.tupiankuan = 2 * ding + sk.shanzongkuan;
                tz.tupiangao = ding + sk.shanzonggao + 11 * mm;
            } else {
                tz.tupiankuan = 2 * ding + sk.shanzongkuan + 12 * mm;
                tz.tupiangao = 13 * mm + sk.shanzonggao;
            }
            tz.biaotimoshi = 1;
        });
        t([&] { txsufa1(); });
        t([&] { tu1Wubiankuang(); });
        if (zhai) {
            // A narrow fan's apex sits at its left edge plus half the scaled chord lx, less 1 mm.
            // A wide fan's apex is at the middle of its total width, 13 mm lower, plus the scaled
            // shanshangchu.
            cx = ding + sk.shanzuobian + z.lx * s / 2 - mm;
            cy = ding + sk.shanshangbian;
        } else {
            cx = ding + sk.shanzongkuan / 2;
            cy = 13 * mm + sk.shanshangbian + sk.shanshangchu * s;
        }
    }

    // The apex mark, a wide fan's height, the fan, its angle and its radius.
    void shan(ErrorTrap& t) {
        t([&] {
            plat::Canvas& p = tu1(yangshi::kBiaoji);
            p.setFontSize(15);
            p.CurrentX = cx;
            p.CurrentY = cy + 100;
            p.Print("O");
        });
        // Only a fan wider than 180 gets the height dimension, placed 8 mm right of the fan's half
        // width.
        if (z.jiaodu > 180) {
            t([&] {
                wtzbbz({.fangxiang = 1,
                        .x1 = cx,
                        .y1 = cy + sk.shandiy * s,
                        .x2 = cx + sk.shandingx * s,
                        .y2 = cy + sk.shandingy * s,
                        .weizhi = cx + sk.shanzongkuan / 2 + 8 * mm,
                        .zhi = sk.shangaozhi});
            });
        }
        // Draws the fan and keeps the ends of its arc in duan, which huchang uses for the chord
        // dimension.
        t([&] { duan = hyhzh({.cx = cx, .cy = cy, .jiaodu = z.jiao, .banjing = Rt, .moshi = kFanSector}); });
        t([&] {
            yhbzzh({.cx = cx,
                    .cy = cy,
                    .banjing = 2 * Rt / 3,
                    .moshi = kArcSymmetricDown,
                    .jiaodu = z.jiao,
                    .biaoqian = "a",
                    .zhi = quzheng1(z.jiaodu),
                    .dufu = true});
        });
        t([&] {
            // 8 / (R * kk) equals 8 * mm / Rt, the angle of 8 mm of arc at the fan's radius. For
            // example R = 300, s = 5, mm = 56.7 give R * kk ≈ 26.5, so the radius dimension runs
            // about 0.30 rad from the left edge with a 3 mm gap.
            const double kk = s / mm;
            dhbzatoa({.cx = cx,
                      .cy = cy,
                      .banjing = Rt,
                      .qijiao = a1,
                      .zhijiao = a1 - 8 / (z.R * kk),
                      .jianxi = 3 / (z.R * kk),
                      .biaoqian = "R",
                      .zhi = quzheng1(z.R),
                      .wenzimoshi = kTextLabelValue,
                      .xishu = 0.4});
        });
    }

    // The arc length (under a narrow fan, above a wide one between its radial lines) and the chord.
    void huchang(ErrorTrap& t) const {
        // The arc dimension S at 8 mm outside the fan, and the chord lx beyond it on the same side: below a
        // narrow fan (the arc's ends pianx apart), above a wide one between its prolonged edges.
        const auto S = [&](int moshi) {
            yhbzzh({.cx = cx,
                    .cy = cy,
                    .banjing = 8 * mm + Rt,
                    .moshi = moshi,
                    .jiaodu = z.jiao,
                    .pianx = duan.x1 - cx,
                    .biaoqian = "S",
                    .zhi = z.S});
        };
        int ce = -1;
        // The narrow-fan offset of the chord dimension: from the arc ends down to the fan's lowest
        // point, then 16 mm more, which clears the arc dimension at 8 mm.
        double pianju = Rt - (duan.y1 - cy) + 16 * mm;
        if (zhai) {
            t([&] { S(kArcEndsApart); });
        } else {
            // A wide fan is dimensioned above, 5 mm beyond its top. Both radial lines are extended
            // by yanchangliang past the arc dimension's radius to carry it.
            ce = 1;
            pianju = 5 * mm + sk.shanshangbian;
            const double zhong = 8 * mm + Rt + tz.yanchangliang;
            t([&] { huarxian({.cx = cx, .cy = cy, .jiaodu = a1, .qi = Rt, .zhong = zhong}); });
            t([&] {
                // An a2 beyond kErPi is brought back by 2 * kPi before the line is drawn.
                huarxian({.cx = cx, .cy = cy, .jiaodu = a2 > kErPi ? a2 - 2 * kPi : a2, .qi = Rt, .zhong = zhong});
            });
            t([&] { S(kArcSymmetricDown); });
        }
        t([&] {
            wtbzqxa({.x1 = duan.x1,
                     .y1 = duan.y1,
                     .x2 = duan.x2,
                     .y2 = duan.y2,
                     .ce = ce,
                     .pianju = pianju,
                     .biaoqian = "lx",
                     .zhi = z.lx});
        });
    }
};

// View 1: the fan.
void shitu1(ErrorTrap& t) {
    const Gongzuozt& g = gongzuozt;
    // The outline is written only when the coordinate view is not the current one. When
    // lunkuoShuchu returns true, the outline stood for this view and nothing is drawn.
    if (g.zbshitu != g.dqshitu) t([&] { unfold::kuangxianXieru(yuanzhuiKuangxian(zhi)); });
    if (lunkuoShuchu(t, texts(242))) return;
    Shantu c;
    // buju, shan and huchang must run in this order, since each reads what the one before
    // computed.
    c.buju(t);
    c.shan(t);
    c.huchang(t);
}

}  // namespace

const YuanzhuiZhi& a201Zhi() { return zhi; }

}  // namespace zhankai

void a201() {
    // Runs family 2 with this row and the recalculation, and the views in index order: elevation,
    // then fan.
    unfold::zujianGuocheng(2, unfold::a201Parameters(), zhankai::chongsuan, {zhankai::shitu0, zhankai::shitu1});
}

}  // namespace bj
