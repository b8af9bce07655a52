// What the computing component procedures of families 1 to 4 share: the validation message, the drawing
// picture of the active family window and its aligned dimensions, and the bookkeeping of the pattern
// outline.
#pragma once
#include <string>

#include "unfold/jisuan.h"

namespace plat {
class Canvas;
}

namespace bj::zhankai {

// A failed check: the message (texts(n) & suffix) stored in xiaoxi, tishibz set, the critical message box
// with texts(240) appended, titled texts(135), and the window back to parameter entry.
void jiaoyanShibai(const Xiaoxi& x);

// Picture1 of the active family window, its height, and the height of the caption label Label1.
plat::Canvas& tu1();
double tu1Gao();
double label1Gao();
// Picture1 without a border.
void tu1Wubiankuang();
// Palette colour n.
long qb(int n);
// The aligned dimension of x1,y1 - x2,y2 on Picture1 (wtbzqxa): side ce, distance pianju, label and value,
// text mode wenzimoshi and text position factor xishu.
void duiqiBiaozhu(double x1, double y1, double x2, double y2, int ce, double pianju, const std::string& biaoqian,
                  double zhi, int wenzimoshi, double xishu = 0.5);

// The outline: start it empty about the origin, append a point (its number), and close it as one part
// of points 1..lkdianshu and lines 1..xianshu, remembering the view it belongs to.
void lunkuoKaishi();
int lunkuoDian(double x, double y);
void lunkuoXian(int i, int qi, int zhi);
void lunkuoYiduan(int xianshu);

}  // namespace bj::zhankai

namespace bj::zhankai {
// The values each procedure keeps from its last successful recompute (its window-level state).
const XieqieguanZhi& a101Zhi();
const YuanzhuiZhi& a201Zhi();
const YijingwanZhi& a301Zhi();
const FangyuanZhi& a401Zhi();
}  // namespace bj::zhankai

namespace bj::zhankai {
// The family-4 companion procedures: the triangulation, its drawing, and the outline for the coordinate
// figure and AutoCAD.
void sjx4zb0512();
void sjxj4ht0512();
void zbht2to15();
}  // namespace bj::zhankai
