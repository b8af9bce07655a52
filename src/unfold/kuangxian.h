// A developed outline as a value: what a computing component's pattern view hands to the shared outline
// record. Pure: nothing here touches a window.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace bj::unfold {

// An arc of an outline: centre, radius, start and end angle (radians, counter-clockwise), as the outline
// record keeps it.
struct Hu {
    double cx = 0, cy = 0, r = 0, qi = 0, zhi = 0;
};

// The extents of a pattern: the smallest and largest x and y, each with the other coordinate of the point
// that reached it; of equal points the first one met is kept.
struct Tufanwei {
    double tuxmin = 0, tuxminy = 0, tuxmax = 0, tuxmaxy = 0;
    double tuymin = 0, tuyminx = 0, tuymax = 0, tuymaxx = 0;
    void kan(double x, double y) {
        if (x < tuxmin) tuxmin = x, tuxminy = y;
        if (x > tuxmax) tuxmax = x, tuxmaxy = y;
        if (y < tuymin) tuymin = y, tuyminx = x;
        if (y > tuymax) tuymax = y, tuymaxx = x;
    }
};

// A developed outline in model millimetres, y up: points 1..n (index 0 unused), lines as point pairs.
struct Kuangxian {
    double yuandianx = 0, yuandiany = 0;       // the outline's model origin
    std::vector<double> x{0}, y{0};            // points, 1-based
    std::vector<int> qidian{0}, zhongdian{0};  // lines, 1-based
    std::vector<Hu> hu;                        // arcs, drawn with the lines while the outline is unedited
    std::vector<int> ziduanqi, ziduanzhi;      // sub-ranges of the one part (first, last point)
    int duanbz = 1;                            // 1 one closed run, 2 a part with sub-ranges
    std::vector<std::pair<int, int>> fendian;  // fold points for the edge editor: (slot, point)
    // Point ranges of group 1 (first, last point) that are labelled but not joined while the arcs are
    // drawn: an arc of the outline stands for the lines between them.
    std::vector<std::pair<int, int>> tiaoguo;
    // First of the fold lines, which run to the last line: the blank is bent there, not cut; 0 none.
    int zhexianqi = 0;
    int dianshu() const { return static_cast<int>(x.size()) - 1; }
    int xianshu() const { return static_cast<int>(qidian.size()) - 1; }
    int hushu() const { return static_cast<int>(hu.size()); }
    void dian(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    void xian(int a, int b) {
        qidian.push_back(a);
        zhongdian.push_back(b);
    }
    // The points of the arc about (cx, cy) of radius r from angle qi to angle zhi, as the outline routines
    // lay them: count + 1 points, both ends included, the first at qi; a count below 8 asks for 20 points
    // per radian. Raises 5 when the count works out as 0, 9 when a decreasing arc needs more than 400.
    void hudian(int16_t count, double cx, double cy, double r, double qi, double zhi);
    // Every point joined to the next and the last to the first: one closed run of the whole outline.
    void bihe();
};

}  // namespace bj::unfold
