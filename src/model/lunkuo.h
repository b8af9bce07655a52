// The pattern outline of the current view: points, lines by point numbers, arcs, parts with label runs,
// point groups with skip ranges and division polylines, the edit state and the remembered request of the
// labelled coordinate figure. Model millimetres, y up; angles in radians, counter-clockwise.
// Every list starts at entry 1; entry 0 is never used.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Lunkuo {
    // ---- points
    plat::Arr<double, 0, 3000> lkx, lky;
    int16_t lkdianshu = 0;  // points 1..lkdianshu, at most 3000

    // ---- lines and arcs
    plat::Arr<int16_t, 0, 3000> lkqidian, lkzhongdian;  // line j runs from point lkqidian[j] to lkzhongdian[j]
    int16_t lkxianshu = 0;
    // Arc a: [a][1] centre x, [2] centre y, [3] radius, [4] start, [5] end angle (counter-clockwise).
    plat::Arr<plat::Arr<double, 0, 6>, 0, 100> lkhu;
    int16_t lkhushu = 0;
    // First of the fold lines, which run to the last line: where the blank is bent, not cut; 0 none.
    int16_t lkzhexianqi = 0;

    // ---- parts and label runs (labelled figure and listing)
    plat::Arr<int16_t, 0, 30> lkduanqi, lkduanzhi;                        // first and last point of part k
    plat::Arr<int16_t, 0, 30> lkduanxianqi, lkduanxianzhi;                // first and last line of part k
    plat::Arr<uint8_t, 0, 30> lkduanbz;                                   // label runs of part k (0..10)
    plat::Arr<plat::Arr<int16_t, 0, 10>, 0, 30> lkziduanqi, lkziduanzhi;  // [part][run]
    plat::Arr<std::string, 0, 40> lkduanming;                             // part names; empty: none

    // ---- point groups (multi-part figure)
    int16_t lkzushu = 0;
    plat::Arr<int16_t, 0, 50> lkzumo;     // last point of group g
    plat::Arr<int16_t, 0, 40> lkduanlei;  // last group of part k
    // Per group: [0] 1 with skip ranges, [1] number of ranges (1..4), [3],[4] .. [9],[10] the ranges.
    plat::Arr<plat::Arr<double, 0, 10>, 0, 50> lkduanshuju;
    int16_t lkfenshu = 0;                  // division polylines
    plat::Arr<int16_t, 0, 10> lkfenmo;     // last entry in lkfendian of polyline f
    plat::Arr<int16_t, 0, 100> lkfendian;  // point numbers the division polylines pass through

    // ---- outline state
    int16_t lkduandian = 0;                   // last point of the complete outline
    uint8_t lkyijian = 0;                     // 1: built by a component procedure for the current output
    double lkyuandianx = 0, lkyuandiany = 0;  // the point the figure is built round
    uint8_t lkxiugai = 0;                     // 0 as computed, 1 edit pending, 2 drawn labelled
    // 1 while an edit has moved points of the outline built last: its arcs and skip ranges no longer
    // describe it, so the figure and the CAD output give its lines alone. Only building the outline and
    // the editor's restore clear it; what was shown before does not change it.
    uint8_t lkbianguo = 0;

    // ---- the remembered labelled-figure request
    std::string zbbiaoti;
    uint8_t zbduanqi = 1, zbduanzhi = 1;
    uint8_t zbtuxing = 0;  // the figure that drew the outline last: 1 labelled, 2 its multi-part twin, 0 none

    // ---- the saved copy: the points as the labelled figures first drew this outline, before any edit
    plat::Arr<double, 0, 3000> lkbeifenx, lkbeifeny;
    uint8_t lkbeifentu = 0;  // view whose points the copy holds; 0 when the outline was built since
};
extern Lunkuo lunkuo;

// The edit request of the edge-line editor; it keeps its values between openings of the window.
struct Lkbianji {
    uint8_t bjgongneng = 0;                // 0 width, 1 point to x, y, 2 end onto start, 3 move, 4 restore
    double bjkuandu = 0;                   // width (function 0) or distance (function 3), mm
    double bjjiaodu = 0;                   // direction of the move, degrees
    plat::Arr<std::string, 0, 2> bjxuhao;  // [1] start point, [2] end point, as typed (trimmed)
    double bjx = 0, bjy = 0;               // function 1: coordinates from the part's lowest x and y, mm
    // How each number box read, by the parameter page's rule: kShuzhiYou a number, kShuzhiKong empty,
    // kShuzhiWu not one number, kShuzhiTaida a number too large.
    uint8_t bjkuanduzt = 0, bjjiaoduzt = 0, bjxzt = 0, bjyzt = 0;
    // An apply not yet taken by a labelled figure: the one redraw the apply asks for applies the request
    // and clears it, so no later redraw applies it again.
    bool bjweiyong = false;
};
constexpr uint8_t kShuzhiYou = 0, kShuzhiKong = 1, kShuzhiWu = 2, kShuzhiTaida = 3;
extern Lkbianji lkbianji;

}  // namespace bj
