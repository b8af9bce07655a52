/*
 * Pure sheet arithmetic with no controls: it fills the zoom table, picks and checks paper sizes
 * and margins, finds the step that fits a figure to the paper, and turns steps into twips-per-mm
 * and scale text. It also sizes dimension text, builds the preview and print page layouts, places
 * a figure beside its table and derives scroll steps. Every step lookup reads a Suofangbiao that
 * tianSuofangbiao must have filled first. Both page layouts finish through neikuang, so their
 * frames follow the same margin rules.
 */
#include "view/sheetcalc.h"

#include <algorithm>
#include <cmath>

namespace bj {

namespace {
// Entry k multiplies twips per mm for step k; step -k divides by it instead, so step 0 is 1:1.
constexpr double kSuofang[41] = {1,   1.2, 1.5, 1.7, 2,   2.5, 3,   3.5, 4,   5,   6,   7,    8,   10,
                                 12,  15,  17,  20,  25,  30,  35,  40,  50,  60,  70,  80,   100, 120,
                                 150, 170, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1000, 1200};
// Landscape width and height in mm for paper index 0..4; portrait swaps the two arrays.
constexpr double kKuanHeng[5] = {1189, 841, 594, 420, 297};
constexpr double kGaoHeng[5] = {841, 594, 420, 297, 210};

// Keeps both t[j] and t[-j] inside the filled entries 0..39.
int xianzhiJi(int suofangji) { return std::clamp(suofangji, -kSuofangjiMax, kSuofangjiMax); }
// The frame inside the page's margins, the title block's room below it, and its corner on the page.
void neikuang(YeBuju& y, double bianjuTwips, double xiabianjuTwips, double mmtwips) {
    y.kuangkuan = y.yekuan - 2 * bianjuTwips;
    // The bottom takes the larger margin, e.g. margin 500 and bottom 800 on a 12000-high page
    // gives 10700.
    y.yeneigao = y.yegao - bianjuTwips - std::max(bianjuTwips, xiabianjuTwips);
    y.kuanggao = y.yeneigao - kBiaotilanGaoMm * mmtwips;
    y.yekuangx = 20 + bianjuTwips;
    y.yekuangy = 20 + bianjuTwips;
}
}  // namespace

void tianSuofangbiao(Suofangbiao& t) {
    // Only entries 0..40 are written; negative indices are never read, since negative steps index
    // with -j.
    for (int i = 0; i <= 40; ++i) t[i] = kSuofang[i];
}

Zhizhang zhizhangBiao(int zhizhanghao, int fangxiang) {
    Zhizhang z;
    z.fangxiang = fangxiang != 0 ? 1 : 0;
    // An unknown index keeps 0 x 0, which jianchaZhizhang then replaces with A4.
    if (zhizhanghao < 0 || zhizhanghao > 4) return z;
    if (z.fangxiang == 0) {
        z.zhikuan = kKuanHeng[zhizhanghao];
        z.zhigao = kGaoHeng[zhizhanghao];
    } else {
        z.zhikuan = kGaoHeng[zhizhanghao];
        z.zhigao = kKuanHeng[zhizhanghao];
    }
    return z;
}

Zhizhang jianchaZhizhang(double zhikuan, double zhigao, int fangxiang) {
    Zhizhang z{zhikuan, zhigao, 0, fangxiang != 0 ? 1 : 0};
    if (z.fangxiang == 0) {
        // Written as negated tests so a NaN size also falls back.
        if (!(z.zhikuan >= 210 && z.zhigao >= 149)) {
            z.zhikuan = 297;
            z.zhigao = 210;
        }
    } else if (!(z.zhikuan >= 149 && z.zhigao >= 210)) {
        z.zhikuan = 210;
        z.zhigao = 297;
    }
    // A4 landscape 297 x 210 gets 8 mm; A3 landscape 420 x 297 gets 10 mm because its height
    // reaches 297.
    z.zhibianju = (z.zhikuan > 420 || z.zhigao >= 297) ? 10 : 8;
    return z;
}

std::optional<SuofangFit> zhizhangShiying(double s, double mmtwips, const Suofangbiao& t, int suofangjimax) {
    // Non-positive, NaN and infinite needs return nothing.
    if (!(s > 0) || !(mmtwips > 0) || !std::isfinite(s)) return std::nullopt;
    const int kmax = std::clamp(suofangjimax, 0, kSuofangjiMax);
    if (s > mmtwips) {
        for (int k = 0; k <= kmax; ++k) {
            const double b = mmtwips * t[k];
            if (s <= b) {
                // Taking k-1 when s falls short keeps the scale at or below s. For example, with s
                // = 100, 1.7 gives about 96 and 2 gives about 113, so the step is 3. Here k is
                // never 0, because s exceeds mmtwips there.
                const int step = s < b ? k - 1 : k;
                return SuofangFit{step, mmtwips * t[step], t[step]};
            }
        }
    } else {
        for (int k = 0; k <= kmax; ++k) {
            // The first divisor whose scale drops to s wins; for example, s = 20 first fits at 3
            // (about 18.9), which gives step -6.
            if (t[k] > 0 && s >= mmtwips / t[k]) return SuofangFit{-k, mmtwips / t[k], 1 / t[k]};
        }
    }
    return std::nullopt;
}

double suofangTubili(int suofangji, double mmtwips, const Suofangbiao& t) {
    const int j = xianzhiJi(suofangji);
    if (j >= 0) return mmtwips * t[j];
    return plat::Div(mmtwips, t[-j]);
}

std::string biliShu(double v) { return plat::CStr(v); }

std::string biliWenben(int suofangji, const Suofangbiao& t) {
    const int j = xianzhiJi(suofangji);
    // Step 0 prints "1：1".
    if (j <= 0) return "1：" + biliShu(t[-j]);
    return biliShu(t[j]) + "：1";
}

int bzzihaoJichu(double tuchicun, double tubili) {
    // Rounded half to even (overflow raises 6), then integer-divided by 24.
    const int32_t b = plat::CLng(tuchicun * tubili) / 24;
    return std::clamp<int32_t>(b, 12, 18);
}

int bzzihaoXianzhi(int jichu, int pianyi) { return std::clamp(jichu + pianyi, kBzzihaoMin, kBzzihaoMax); }

Bianju bianjuXianzhi(Bianju b, double neikuan, double neigao) {
    // Negative margins count by their size, and each is capped at a third of the inner paper.
    b.x = std::min(std::fabs(b.x), neikuan / 3);
    b.you = std::min(std::fabs(b.you), neikuan / 3);
    b.y = std::min(std::fabs(b.y), neigao / 3);
    b.xia = std::min(std::fabs(b.xia), neigao / 3);
    return b;
}

YeBuju yulanBuju(double huitukuan, double huitugao, double gundongji, double aspect, double bianjuTwips, double mmtwips,
                 double xiabianjuTwips) {
    YeBuju y;
    y.mmtwips = mmtwips;
    // A drawing area relatively taller than the paper is limited by its width.
    if (plat::Div(huitugao, huitukuan) > aspect) {
        y.yekuan = 0.95 * huitukuan;
        y.yegao = y.yekuan * aspect;
    } else {
        y.yegao = 0.95 * huitugao;
        y.yekuan = plat::Div(y.yegao, aspect);
    }
    // The title-block picture stands 80 twips inside the frame's right edge and is 180 mm + 40 wide.
    const double zhai = kBiaotilanKuanMm * mmtwips + 120 + 2 * bianjuTwips;
    // The aspect guard keeps a zero aspect from fixing the height at zero.
    if (y.yekuan < zhai && aspect > 0) {
        y.yekuan = zhai;
        y.yegao = zhai * aspect;
    }
    y.left = (huitukuan - y.yekuan) / 2 + 50 - 20;
    y.top = (huitugao - y.yegao) / 2 + gundongji - 20;
    neikuang(y, bianjuTwips, xiabianjuTwips, mmtwips);
    return y;
}

YeBuju dayinBuju(double huitukuan, double huitugao, double gundongji, double zhikuan, double zhigao, double bianjuTwips,
                 double mmtwips, double xiabianjuTwips) {
    YeBuju y;
    y.mmtwips = mmtwips;
    y.yekuan = zhikuan * mmtwips;
    y.yegao = zhigao * mmtwips;
    y.left = (huitukuan - y.yekuan) / 2 + 50;
    y.top = (huitugao - y.yegao) / 2 + gundongji;
    neikuang(y, bianjuTwips, xiabianjuTwips, mmtwips);
    return y;
}

std::optional<TuBiao> tuBiaoAnpai(const Juxing& q, double w1, double h1, double w2, double h2, bool xiamian) {
    const bool you = w2 > 0 && h2 > 0;
    const double kuan = !you ? w1 : xiamian ? std::max(w1, w2) : w1 + w2;
    const double gao = !you ? h1 : xiamian ? h1 + h2 : std::max(h1, h2);
    // A NaN size fails this test and gives nothing.
    if (!(kuan <= q.kuan && gao <= q.gao)) return std::nullopt;
    const double x = q.x + (q.kuan - kuan) / 2, y = q.y + (q.gao - gao) / 2;
    TuBiao r;
    if (!you) {
        r.tu = {x, y, w1, h1};
    } else if (xiamian) {
        // Placed below, each part is centred across the wider of the two.
        r.tu = {x + (kuan - w1) / 2, y, w1, h1};
        r.biao = {x + (kuan - w2) / 2, y + h1, w2, h2};
    } else {
        r.tu = {x, y + (gao - h1) / 2, w1, h1};
        r.biao = {x + w1, y + (gao - h2) / 2, w2, h2};
    }
    return r;
}

GundongBu gundongBu(double gundongji, double rx, double ry) {
    // Spreads the movement over the 0..10000 range the scroll bars are given.
    return GundongBu{(4 * gundongji + rx) / 10000, (8 * gundongji + ry) / 10000};
}

}  // namespace bj
