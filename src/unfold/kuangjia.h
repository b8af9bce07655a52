// What the computing component procedures share: the message of a failed check, the drawing
// picture of the active family window, its pens and aligned dimensions, the one entry of a developed
// outline into the shared outline record, and the output of a pattern outline in the modes that do not draw.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "model/yangshi.h"
#include "unfold/jisuan.h"

namespace plat {
class Canvas;
}
namespace bj {
class ErrorTrap;
}

namespace bj::unfold {
// Puts the outline into lunkuo as the one part of the current view (zbshitu := dqshitu): its points,
// lines and arcs (lkhushu becomes its arc count), fold lines, label runs, fold points and skip ranges.
// Raises 9, writing nothing, when the points or lines pass the record's 3000.
void kuangxianXieru(const Kuangxian& k);
}  // namespace bj::unfold

namespace bj::zhankai {

// A failed check: the message (texts(n) & suffix) stored in xiaoxi, tishibz set, the critical message box
// with texts(240) appended, titled texts(135), and the window back to parameter entry.
void jiaoyanShibai(const Xiaoxi& x);
// The end of a recompute's checks: true when x passed, else its message shown (one step of t) and false.
bool jiaoyanTongguo(ErrorTrap& t, const Xiaoxi& x);

// The height of Picture1 of the active family window (tu1, view/huabu.h) and of the caption label Label1.
double tu1Gao();
double label1Gao();
// Picture1 without a border.
void tu1Wubiankuang();
// Palette colour n.
long qb(int n);
// The palette colour of a style row.
long yanse(const Yangshi& y);
// One segment of a pattern's edge on Picture1, in the outline's pen, as a step of t.
void lunkuoXianduan(ErrorTrap& t, double x1, double y1, double x2, double y2);
// The cut edge of a developed strip of length L on Picture1, its foot at y0, scale s: at the n + 1
// positions x0 + i L / n the generators 1 .. m .. 1 (lengths g) rise to the edge, each edge point joined
// to the last by an outline segment; biaozhu(i, j, x, y) dimensions generator j at position i (its top
// at x, y) where the label choice marks it.
void suxianBian(ErrorTrap& t, double x0, double y0, double L, int n, int m, const plat::Arr<double, 0, 400>& g,
                double s, const std::function<void(int i, int j, double x, double y)>& biaozhu);
// The aligned dimension of x1,y1 - x2,y2 on Picture1 (wtbzqxa): side ce, distance pianju, label and value,
// text mode wenzimoshi; the text in the middle, or at -xishu along the line for a negative xishu.
void duiqiBiaozhu(double x1, double y1, double x2, double y2, int ce, double pianju, const std::string& biaoqian,
                  double zhi, int wenzimoshi, double xishu = 0.5);

// After a recompute: the component view (0) is the current one and the bar shows the buttons of pattern
// views 1..tuyangshu.
void shituAnniu(int tuyangshu);
// After a recompute: no view's layout stands any more, and the views and buttons are set as by shituAnniu.
void shituChongzhi(int tuyangshu);

// The figure of a view on the sheet: caption (text number), margins (sheet mm), size (model mm, the title
// block's too), and whether the extra picture room of the coordinate figure goes back to none.
struct Tufu {
    int biaoti = 0;
    double bianjux = 0, bianjuy = 0, bianjuyou = 0, bianjuxia = 0;
    double kuan = 0, gao = 0;
    bool wuEwai = false;
};
// Lays the sheet out for view n unless its layout stands: the figure and whatever else the layout needs
// (geng, in the same step), then cshht. The layout then stands until a recompute or a change of sheet.
void shituBuju(ErrorTrap& t, int n, const Tufu& f, const std::function<void()>& geng = {});
// The value table of a pattern view: column lie holds values 1..m.
void zhibiaoLie(int lie, const plat::Arr<double, 0, 400>& zhi, int m);
// The scale of a view from its spacing (tuchicun), as two steps.
void shituBili(ErrorTrap& t, double tuchicun);

// A pattern view's outline, already in lunkuo, in the output modes that do not draw: mode 3 sends it to
// the CAD program (arcs only when hufa), mode 2 draws it as the labelled figure titled biaoti. True
// unless the mode is the drawing (1): the caller then draws nothing. Each call runs as a step of t.
bool lunkuoShuchu(ErrorTrap& t, const std::string& biaoti, bool hufa = true);

}  // namespace bj::zhankai

namespace bj::zhankai {
// The values each procedure keeps from its last successful recompute (its window-level state).
const XieqieguanZhi& a101Zhi();
const YuanzhuiZhi& a201Zhi();
const YijingwanZhi& a301Zhi();
const FangyuanZhi& a401Zhi();
}  // namespace bj::zhankai
