// The dimension request of the record forms of the dimensioning routines (dims/biaozhu.h): what the next
// one draws and where. A caller of a record form fills the fields it needs right before each call; every
// field keeps its last value between calls. The argument forms read none of it, but leave the request
// of each two-point dimension and arrowhead they draw here, as the record forms did, for the callers
// that still read it afterwards. Picture coordinates are twips with the y axis pointing down.
#pragma once
#include <cstdint>
#include <string>

#include "model/yangshi.h"
#include "platform/vb.h"

namespace bj {

struct Bzqingqiu {
    // ---- the two-point dimension (zixibzc, huajt)
    double bzx1 = 0, bzy1 = 0;  // point 1 of the dimension segment
    double bzx2 = 0, bzy2 = 0;  // point 2
    int16_t jiantoumoshi = 0;   // huajt: 2 arrowheads at both ends, else at point 1 only; huajt clears it
    uint8_t bzwenzimoshi = 0;   // text mode 0 label, 1 value, 2 label+index+value (display option 3),
                                // 3 label+value, 4 label+index+value, other: value
    double bzzhi = 0;           // value, printed unchanged
    std::string bzbiaoqian;     // label written before the value ("L", "Lb", "ms", "hp" …)
    int16_t bzxuhao = 0;        // label index, 0 none
    std::string bzwenzi;        // a ready-made text (aligned variant, leader and arc dimensions)
    double qxx1 = 0, qxy1 = 0;  // the two points measured by an aligned dimension
    double qxx2 = 0, qxy2 = 0;
    double bzpianju = 0;                  // offset of an offset or aligned dimension from its measured points
    uint8_t mubiaotu = 1;                 // target picture 1..4 = Picture1..Picture4; 0 = Picture1 for lines and text
    uint8_t bzfangshi = 0;                // arrow mode of zixibzc: 0 plain line, 1 arrowhead at point 1, 2 both
    int16_t bzxianxing = kLineDimension;  // line code of zixibzc (LineCode); any other code: black
    double bzxishu = 0.5;                 // text centre along the segment as a fraction from point 1; 0: bzwzweizhi
    double bzwzweizhi = 0;                // text centre distance from point 1 (twips) when bzxishu is 0
    std::string genzongming;              // name of the dimensioning routine that started last

    // ---- aligned and outside-arrow dimensions (wtbzqxa, mbzqxa), the section's thickness (banhoubz)
    int16_t qxce = 1;         // side of wtbzqxa: +1 left of P1->P2 as seen on the screen, -1 right
    std::string qxbiaoqian;   // label of the aligned dimension ("L1", "h", "w" …)
    double qxzhi = 0;         // value of the aligned dimension
    int16_t mbzce = 1;        // side of mbzqxa: +1, -1 or 0 (on the measured line itself)
    std::string mbzbiaoqian;  // label a caller keeps with an outside-arrow value (the text shows the value)
    double mbzzhi = 0;        // value of mbzqxa
    float mbzpianju = 0;      // one-shot base offset of mbzqxa (twips); mbzqxa clears it
    double wtmbzjuli = 0;     // banhoubz: plate thickness drawn (twips)

    // ---- the prolonged line (zixiyanchang): bzx1..bzy2 are its points
    double yanchangqi = 0;                                // prolongation beyond point 1 (twips), applied only when > 0
    double yanchangzhong = 0;                             // prolongation beyond point 2 (twips), always applied
    uint8_t yanchangxianxing = yangshi::kZhongxin.huafa;  // draw style of the line
    int16_t yanchangyanse = yangshi::kZhongxin.yanse;     // palette colour of the line

    uint8_t quxianbiaozhu = 0;  // dimension choice of the curve routine (family gallery)
};
extern Bzqingqiu bzqingqiu;

// Extents of dimension elements: slot k the minimum, k + 1 the maximum (wtbzzb, squxian).
struct Fanwei {
    plat::Arr<double, 0, 20> fanweix;
    plat::Arr<double, 0, 20> fanweiy;
    int16_t fanweihao = 0;  // slot used by squxian (cut to 19)
};
extern Fanwei fanwei;

}  // namespace bj
