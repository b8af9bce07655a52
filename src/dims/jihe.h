// Plane-geometry helpers and value floors shared by the dimensioning routines and the component
// procedures. Unit-free; angles are radians counter-clockwise as seen on a picture whose y axis points
// down. Helpers without arguments read and write the registers of jihecs (model/tuxingcs.h).
#pragma once
#include <string>

namespace bj {

// Every shown value goes through one floor: x cut down to k decimals, floor(y + 1e-9 max(1, |y|)) / 10^k
// with y = x 10^k, so that the same length reads the same in every view and table. The tolerance takes
// up binary noise only (2.3 x 100 comes out 229.99999999999997; a generator of exactly 250 mm computed
// through a cosine comes out 249.9999999925); beyond it the value is cut, never rounded: 249.96 gives
// 249.9 with one decimal, -1.23 gives -1.3.
double quzheng(double x, int k);
double quzheng1(double x);  // k = 1
double quzheng2(double x);  // k = 2
// The text of a shown value: the shortest decimal form, "0" before the point of a value between -1 and 1
// ("0.37", "-0.37"), no leading blank; the second form puts a blank in place of the plus sign, as the
// dimension and table texts line up their values.
std::string xianshiShu(double v);
std::string xianshiShuFuhao(double v);
// x cut down to k decimals, as shown.
std::string quzhengWenben(double x, int k);

// The angle at fraction f of the sweep from a to b (b < a: b + 2 pi), once reduced when above 2 pi.
double hujiaodu(double a, double b, double f);
// Length xlchang and direction xljiao of the vector xlqix,xlqiy -> xlzhix,xlzhiy; a zero vector keeps
// the previous direction.
void zbjd();
// The point d along x1,y1 -> x2,y2 and h across it (towards (-uy, ux)) into pydianx, pydiany; returns
// pydianx. Two points 0.00001 or less apart change nothing and return false through *ok when given.
double pianyidian(double x1, double y1, double x2, double y2, double d, double h, bool* ok = nullptr);
// Intersection of line x1,y1-x2,y2 with line x3,y3-x4,y4 into xjdianx(4), xjdiany(4); parallel lines
// leave slot 4 unchanged.
void zixijicadizb(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// Tangent points from bzx1,bzy1 to the circle yuanxinx, yuanxiny, banjing into qiedianx1..qiediany2.
void yuanqiexian();
// bzx1,bzy1 mirrored across the foot of the perpendicular from yuanxinx,yuanxiny onto the line through
// bzx1,bzy1 and bzx2,bzy2, into jhdianx(0), jhdiany(0).
void yuanggexian();

}  // namespace bj
