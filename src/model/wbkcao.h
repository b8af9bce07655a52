// The five annotation text-box slots on the drawing, text-insert mode and the focus word of the
// font-size buttons.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

// Where a note lies by a picture: the side it lies on, clear of it; on the blank part of the picture, off what
// is drawn on it; or on what is drawn.
enum Pangbian : uint8_t {
    kNotePangNone = 0,
    kNotePangAbove,
    kNotePangBelow,
    kNotePangLeft,
    kNotePangRight,
    kNotePangKongbai,
    kNotePangShang
};

struct Wbkcao {
    plat::Arr<uint8_t, 0, 5> wbkyong;  // slot k (1..5) in use
    uint8_t wbkdq = 0;                 // active slot 1..5, 0 none
    uint8_t wbkzuihou = 0;             // highest slot handed out since the draw command
    uint8_t charuwenben = 0;           // text-insert mode
    std::string jiaodianci = "picbz";  // "picbz", "textpic" or "textbtl"
    // The focus word the composed sheet's "textpic" took the place of: what the font-size buttons act on while
    // that names no note ("picbz" or "textbtl").
    std::string jiaodianciqian = "picbz";
    // Where the user last put note k, its centre as fractions: of the figure's picture (Picture1) for a note
    // he put on the figure (wbkzaitu(k) = 1), of the page frame for one he put on the sheet away from it.
    plat::Arr<double, 0, 10> wbkxdx;
    plat::Arr<double, 0, 10> wbkxdy;
    plat::Arr<uint8_t, 0, 5> wbkzaitu;
    // The height of note k's box where the user last put it, in millimetres of the sheet (0 not known): a box
    // the font-size buttons grew goes back to it, and to the place he gave it, when they shrink its text again.
    plat::Arr<double, 0, 5> wbkgaomm;
    // Note k lay over a word of its figure where the user put it on the figure: it keeps that place, though a
    // note put clear of the figure's words is kept clear of them as a zoom or an edit brings them nearer.
    plat::Arr<uint8_t, 0, 5> wbkgaizi;
    // For slot k and picture n (1..4 Picture1..4, 5 Picsj): where the note lay by the picture where the user
    // last put it (a Pangbian), kNotePangNone where the picture was not shown.
    std::array<std::array<uint8_t, 6>, 6> wbkpang{};
    // A note the user put on the drawing page beside a table or another view (not the figure) goes with that
    // picture, which another layout puts elsewhere: its picture (2..5, 0 none), the edges of it its centre is
    // measured from (bit 0 the right edge, else the left; bit 1 the bottom, else the top) and by how much, in
    // millimetres of the sheet.
    plat::Arr<uint8_t, 0, 5> wbkfutu;
    plat::Arr<uint8_t, 0, 5> wbkfubian;
    plat::Arr<double, 0, 5> wbkfux;
    plat::Arr<double, 0, 5> wbkfuy;
    // The notes the user was last told the paper has no room for, each its slot, font size and text (empty: none
    // or nothing told): the layouts after it say so again only for a note that now fails and did not.
    std::string wbkwukong;
    double kuangqix = 0, kuangqiy = 0;  // rubber-band press point
    double kuangxmin = 0, kuangxmax = 0, kuangymin = 0, kuangymax = 0;
    uint8_t lakuang = 0;         // a rubber band was dragged since its press
    int16_t xuankuangbian = 20;  // selection-frame margin
    std::string tuozhuaiqu;      // resize zone under the pointer
    uint8_t wbkyidong = 0;
    uint8_t zaituozhuaiqu = 0;
    uint8_t wbktiaozheng = 0;
    uint8_t tiaozhengx = 0, tiaozhengy = 0;
    double tiaozhengqix = 0, tiaozhengqiy = 0;
    double kuangyoux = 0;
    uint8_t gudingyidong = 0;  // a fixed box is being dragged
};
extern Wbkcao wbkcao;

}  // namespace bj
