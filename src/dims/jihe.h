// Plane-geometry helpers and value floors shared by the dimensioning routines and the component
// procedures. Unit-free; angles are radians counter-clockwise as seen on a picture whose y axis points
// down. Helpers without arguments read and write the registers of jihecs (model/tuxingcs.h).
#pragma once

namespace bj {

// Floors to 0.1 and 0.01: the largest multiple not above x (so -1.23 gives -1.3). A value that is a
// multiple in decimal (2.3, 0.3) stays itself although its binary product falls a hair below.
double quzheng1(double x);
double quzheng2(double x);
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
