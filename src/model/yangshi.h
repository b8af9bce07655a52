// The drawing styles of the pictures, one row per kind of line or text: palette colour, line width in
// pixels, draw style (0 solid, 1 dash, 3 dash-dot, 4 dash-dot-dot, 5 none) and the font step added to
// the dimension text size. The dimension routines and the views take their pens from here rather than
// from bare palette numbers.
#pragma once
#include <cstdint>

namespace plat {
class Canvas;
}

namespace bj {

struct Yangshi {
    int16_t yanse = 0;  // palette colour (qbColor)
    int16_t kuan = 1;   // line width, pixels
    int16_t huafa = 0;  // draw style
    int16_t zibu = 0;   // font step above the dimension text size
};

namespace yangshi {
inline constexpr Yangshi kBiaozhu{9, 1, 0, 0};       // dimension, extension and leader lines, arrowheads
inline constexpr Yangshi kLunkuo{0, 2, 0, 0};        // outlines of parts and patterns
inline constexpr Yangshi kZhongxin{9, 1, 3, 0};      // centre lines and prolonged lines, dash-dot
inline constexpr Yangshi kPouxian{0, 1, 0, 0};       // hatch of a plate section
inline constexpr Yangshi kXixian{0, 1, 0, 0};        // thin lines of a figure (break lines), the title block's grid
inline constexpr Yangshi kTukuang{0, 2, 0, 0};       // the page frame and the title block's outer lines
inline constexpr Yangshi kYincang{0, 1, 1, 0};       // hidden lines, dashed
inline constexpr Yangshi kShuangdian{0, 1, 4, 0};    // dash-dot-dot lines
inline constexpr Yangshi kDianbiao{12, 1, 0, 0};     // point labels and their leaders on a coordinate figure
inline constexpr Yangshi kZuobiaozhou{13, 1, 0, 0};  // axes of a coordinate figure
inline constexpr Yangshi kWenzi{4, 1, 0, 5};         // dimension text (rotated font: size + 5)
inline constexpr Yangshi kBiaoji{4, 1, 0, 1};        // a letter marking a point (font size + 1)
}  // namespace yangshi

// The parts of a style row a pen takes. A pen takes the whole row unless a drawing keeps a part of the
// picture's pen on purpose: a dimension routine gives each line its colour and leaves the picture's own
// for the text, a dashed stretch goes on under a new width.
enum Bufen : uint8_t {
    kBufenKuan = 1,   // line width
    kBufenYanse = 2,  // palette colour (the picture's fore colour)
    kBufenHuafa = 4,  // draw style
    kBufenQuan = kBufenKuan | kBufenYanse | kBufenHuafa,
};

// The one way to set a picture's pen: the parts bufen (a set of Bufen) of style row y.
void yongYangshi(plat::Canvas& c, const Yangshi& y, unsigned bufen = kBufenQuan);

// Line codes of the two-point dimension (bzxianxing): the style its line is drawn in. The numbers are the
// ones stored requests and callers have always used.
enum LineCode : int16_t {
    kLineTextOnly = -1,    // no line and no arrowheads, only the text
    kLineThick = 0,        // solid, 2 pixels, black
    kLineDimension = 9,    // solid, 1 pixel, palette colour 9 (blue)
    kLineDashDotDot = 10,  // dash-dot-dot, 1 pixel, black
};

// The style of a line code; false for a code that sets no style (the picture keeps its own, in black).
constexpr bool xianmaYangshi(int xianma, Yangshi& y) {
    switch (xianma) {
    case kLineDimension: y = yangshi::kBiaozhu; return true;
    case kLineThick: y = yangshi::kLunkuo; return true;
    case kLineDashDotDot: y = yangshi::kShuangdian; return true;
    default: return false;
    }
}

}  // namespace bj
