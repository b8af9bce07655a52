// Plane-geometry helpers and value floors shared by the dimensioning routines and the component
// procedures. Unit-free; angles are radians counter-clockwise as seen on a picture whose y axis points
// down. Every helper takes its points as arguments and returns its result; none keeps anything between
// calls. A helper that meets a run-time error records it in the run's error log and returns no result.
#pragma once
#include <optional>
#include <string>

#include "dims/quzheng.h"
#include "unfold/dian.h"

namespace bj {

// A segment or a pair of points.
struct Duan {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The angle at fraction f of the sweep from a to b (b < a: b + 2 pi), once reduced when above 2 pi.
double hujiaodu(double a, double b, double f);
// Length and direction of the vector qix,qiy -> zhix,zhiy; a zero vector has the direction jiao0 (the
// previous direction of a caller that keeps one).
struct Xiangliang {
    double chang = 0, jiao = 0;
};
Xiangliang zbjd(double qix, double qiy, double zhix, double zhiy, double jiao0 = 0);
// The point d along x1,y1 -> x2,y2 and h across it (towards (-uy, ux)); none for two points 0.00001 or
// less apart.
std::optional<Dian> pianyidian(double x1, double y1, double x2, double y2, double d, double h);
// Intersection of line x1,y1-x2,y2 with line x3,y3-x4,y4; none for parallel lines, the same line or a
// first line without direction (recorded).
std::optional<Dian> zixijicadizb(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                 double y4);
// Tangent points from px,py to the circle cx, cy, r (first, second); none from inside the circle or when
// the radius is 0 (recorded).
std::optional<Duan> yuanqiexian(double px, double py, double cx, double cy, double r);
// x1,y1 mirrored across the foot of the perpendicular from cx,cy onto the line through x1,y1 and x2,y2
// (the line's second point on a circle about cx, cy through x1,y1); none for coincident points (recorded).
std::optional<Dian> yuanggexian(double x1, double y1, double x2, double y2, double cx, double cy);

}  // namespace bj
