// The arithmetic of the drawing sheet, free of controls: paper, margins, the three page layouts, the
// paper-fit zoom step, the scale of a zoom step and its text, the dimension text size and the scroll
// steps. The sheet set-up and the scale routine apply these to the window.
#pragma once
#include <cmath>
#include <optional>
#include <string>

#include "platform/vb.h"

namespace bj {

using Suofangbiao = plat::Arr<double, -40, 40>;

// Twips per sheet millimetre on every page.
constexpr double kMmtwips = 56.692;
// The zoom step never leaves -39..39 (the table has one entry more than the steps use).
constexpr int kSuofangjiMax = 39;
// Height of the title block at the bottom of the print page, mm.
constexpr double kBiaotilanGaoMm = 42;
// Width of the title block, mm.
constexpr double kBiaotilanKuanMm = 180;
// The dimension text size index stays where the font tables are filled and the font-size buttons act.
constexpr int kBzzihaoMin = 7;
constexpr int kBzzihaoMax = 26;
// The smallest and largest font size of a value table.
constexpr int kBiaoZihaoMin = 8;
constexpr int kBiaoZihaoMax = 18;

// How far apart, in twips, the print sets the rows of a note in font size zihao (taken to a whole point); a
// note's box is as high as the rows it prints.
inline double wbkHangju(double zihao) { return 60 + 18 * (std::nearbyint(zihao) - 2); }

// The zoom ratio table the start-up fills (entries 0..40).
void tianSuofangbiao(Suofangbiao& t);

struct Zhizhang {
    double zhikuan = 0;    // mm
    double zhigao = 0;     // mm
    double zhibianju = 0;  // sheet margin, mm
    int fangxiang = 0;     // 0 landscape, 1 portrait
};
// Width and height of paper index 0..4 (A0..A4) in the orientation; any other index has 0 x 0.
Zhizhang zhizhangBiao(int zhizhanghao, int fangxiang);
// The paper check of the sheet set-up: orientation normalised to 0/1, a paper smaller than A5 (or an
// unknown index, 0 x 0) replaced by A4 of the orientation, and the margin: 10 mm when the paper is wider
// than 420 or at least 297 high, else 8 mm.
Zhizhang jianchaZhizhang(double zhikuan, double zhigao, int fangxiang);

// The largest table scale at which a figure needing s twips per model mm just fits (paper fit).
struct SuofangFit {
    int suofangji = 0;
    double tubili = 0;
    double bilizhi = 0;
};
// Nothing when no table step satisfies the fit (beyond 1000 times either way, or s not positive).
std::optional<SuofangFit> zhizhangShiying(double s, double mmtwips, const Suofangbiao& t,
                                          int suofangjimax = kSuofangjiMax);

// Twips per model mm of a zoom step (step -k is 1 / entry k); the step is held to -39..39.
double suofangTubili(int suofangji, double mmtwips, const Suofangbiao& t);
// The scale text: "1：<ratio>" for steps <= 0, "<ratio>：1" above (full-width colon, plain decimals).
std::string biliWenben(int suofangji, const Suofangbiao& t);
// Ratio in plain decimal notation with a point, no blanks ("3.5", "1", "1000").
std::string biliShu(double v);

// The base dimension text size of a figure: round(tuchicun x tubili) \ 24, held to 12..18.
int bzzihaoJichu(double tuchicun, double tubili);
// Base plus the view's step, held to the range the font tables and the font-size buttons know.
int bzzihaoXianzhi(int jichu, int pianyi);

// The margins of the figure on the paper: absolute, at most a third of the inner paper.
struct Bianju {
    double x = 0, y = 0, you = 0, xia = 0;
};
Bianju bianjuXianzhi(Bianju b, double neikuan, double neigao);

// One page layout of the sheet (in the order the set-up stores them).
struct YeBuju {
    double mmtwips = 0, tubili = 0, left = 0, top = 0, yekuan = 0, yegao = 0, yekuangx = 0, yekuangy = 0, kuangkuan = 0,
           yeneigao = 0, kuanggao = 0;
};
// The preview page fitted to the drawing area (layout 1), for a paper of aspect zhigao / zhikuan; never
// narrower than the title block with its margins, which keeps its true size on every page. The frame stands
// bianjuTwips inside the page's edges, at the bottom xiabianjuTwips where that is more (the room of the line
// printed below the frame).
YeBuju yulanBuju(double huitukuan, double huitugao, double gundongji, double aspect, double bianjuTwips, double mmtwips,
                 double xiabianjuTwips = 0);
// The print page at true size (layout 2), without its scale.
YeBuju dayinBuju(double huitukuan, double huitugao, double gundongji, double zhikuan, double zhigao, double bianjuTwips,
                 double mmtwips, double xiabianjuTwips = 0);

// A rectangle of the sheet, twips.
struct Juxing {
    double x = 0, y = 0, kuan = 0, gao = 0;
    bool hanyou(const Juxing& o) const {
        return o.x >= x && o.y >= y && o.x + o.kuan <= x + kuan && o.y + o.gao <= y + gao;
    }
    bool xiangjiao(const Juxing& o) const {
        return o.x < x + kuan && x < o.x + o.kuan && o.y < y + gao && y < o.y + o.gao;
    }
};
// A figure of w1 x h1 and its value table of w2 x h2 (w2 0: no table) placed in the room q: the table below
// the figure (xiamian) or to its right, the two centred on one line and the pair centred in the room.
// Nothing when the pair does not fit.
struct TuBiao {
    Juxing tu, biao;
};
std::optional<TuBiao> tuBiaoAnpai(const Juxing& q, double w1, double h1, double w2, double h2, bool xiamian);

// Twips of frame movement per scroll-bar unit (horizontal, vertical) for a frame exceeding the screen
// by rx and ry.
struct GundongBu {
    double x = 0, y = 0;
};
GundongBu gundongBu(double gundongji, double rx, double ry);
// Frame position of a scroll-bar value: 2 (horizontal) or 3 (vertical) scroll bases minus value x step.
inline double gundongWeizhiX(double gundongji, double v, double bux) { return 2 * gundongji - v * bux; }
inline double gundongWeizhiY(double gundongji, double v, double buy) { return 3 * gundongji - v * buy; }

}  // namespace bj
