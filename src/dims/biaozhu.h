// Engineering dimensions on the view pictures of the active family window: the two-point dimension with
// filled arrowheads and rotated text, the aligned, axis, outside-arrow and leader dimensions, extension
// and prolonged lines, arc and radius dimensions and the plate-thickness section. Coordinates are twips
// of the picture with the y axis pointing down. Every routine records a run-time error in the run's error
// log and goes on with its next step; none shows a message.
//
// Each routine takes its request as an argument struct (designated initializers name the fields; what is
// left out takes the default) and reads no request record: nothing left over from an earlier call reaches
// the next one. A value one call needs from another is passed on by the caller.
#pragma once
#include <cstdint>
#include <string>

#include "model/yangshi.h"
#include "platform/canvas.h"

namespace plat {
class Canvas;
}

namespace bj {

// ---- named modes of the argument structs (plain enums of int: a field compares and assigns without a cast)

// Text modes of a dimension (wenzimoshi): what its text shows.
enum Wenzimoshi : int {
    kTextLabel = 0,              // the label only
    kTextValue = 1,              // the value only (also any code not named here)
    kTextLabelIndexIfShown = 2,  // label, index and value while display option 3 is 1, else the value
    kTextLabelValue = 3,         // label and value
    kTextLabelIndexValue = 4,    // label, index and value
};

// Arrowheads of a dimension line (Chicun::fangshi, Jiantou::moshi).
enum Jiantoushu : int {
    kArrowNone = 0,      // a plain line
    kArrowAtStart = 1,   // a filled arrowhead at point 1
    kArrowBothEnds = 2,  // at both ends
};

// Layouts of an arc dimension (Hubz::moshi); any code not named here lays it out as kArcFromTo.
enum Hubuju : int {
    kArcSymmetricDown = 0,  // symmetric about straight down, sweep jiaodu
    kArcEndsApart = 2,      // the ends pianx apart
    kArcFromTo = 6,         // from qijiao to zhijiao
};

// The lean of the hatch of a plate section (Banhou::xieshu): how many spacings a hatch line's end on the
// second face runs ahead of its foot (negative: behind).
enum Pouxianxie : int {
    kHatchLeanBack = -1,
    kHatchLeanOne = 1,
    kHatchLeanTwo = 2,
};

// ---- argument structs

// A two-point dimension: the segment x1,y1 - x2,y2 with its text (by wenzimoshi, a Wenzimoshi, from
// biaoqian, xuhao and zhi) centred at the fraction xishu along it (0: at weizhi twips from point 1), on
// picture mubiao.
struct Chicun {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = kTextValue;
    int fangshi = kArrowNone;  // arrowheads (Jiantoushu)
    double xishu = 0.5;
    double weizhi = 0;
    int mubiao = 1;
    double jianxi = 0;  // extra distance of the text from the line, mm (0.8 beside an outside-arrow dimension)
    int xianma = kLineDimension;  // zixibzc: the line by its code (LineCode)
    // zixibzd: the line in this width, colour and draw style, the text in this colour
    Yangshi xian = yangshi::kBiaozhu;
    int wenziyanse = yangshi::kWenzi.yanse;
};

// The line x1,y1 - x2,y2 with a filled arrowhead at point 1 and, with moshi 2, at point 2.
struct Jiantou {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int moshi = kArrowAtStart;
    int mubiao = 1;
};

// An aligned dimension of the points x1,y1 - x2,y2 at distance |pianju| on side ce (+1 left of P1->P2 as
// seen on the screen, -1 right), text as for Chicun.
struct Duiqi {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int ce = 1;
    double pianju = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = kTextValue;
    double xishu = 0.5;
    int mubiao = 1;
};

// An aligned dimension with its arrowheads outside, value zhi on a leader. Side ce +1, -1 or 0 (on the
// measured line itself); the dimension line stands pianju twips off, or where pianju is 0 at the sheet's
// base offset for the side (tuzhizt.mbzpianjuzheng / mbzpianjufu, 0 on side 0).
struct Waijiantou {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int ce = 1;
    double zhi = 0;
    float pianju = 0;
    int mubiao = 1;
};

// An aligned dimension (duiqi; its text mode 3 stays, any other becomes 1) plus a one-arrow leader
// dimension of the short distance juli (twips) beyond end duan (1 point 1, else point 2) with the value
// fuzhi (label fubiaoqian).
struct Yinxianbz {
    Duiqi duiqi;
    int duan = 1;
    double juli = 0;
    std::string fubiaoqian{};
    double fuzhi = 0;
};

// A horizontal (fangxiang 0, line at y = weizhi) or vertical (1, line at x = weizhi) dimension of two
// points.
struct Zhoubz {
    int fangxiang = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double weizhi = 0;
    double zhi = 0;
    int wenzimoshi = kTextValue;
    int xuhao = 0;
    int mubiao = 1;
};

// The line x1,y1 - x2,y2 prolonged by qi beyond point 1 (only when > 0) and zhong beyond point 2, in the
// colour and draw style of xian (its width is left as the picture has it).
struct Yanchang {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double qi = 0, zhong = 0;
    Yangshi xian = yangshi::kZhongxin;
    int mubiao = 1;
};

// An arc dimension about cx, cy at radius banjing, laid out by moshi (Hubuju); text as for Chicun from biaoqian and
// zhi, with the degree sign when dufu, at the fraction xishu of the arc (0.5 when outside 0.1..0.9).
struct Hubz {
    double cx = 0, cy = 0, banjing = 0;
    int moshi = kArcSymmetricDown;
    double jiaodu = 0, pianx = 0, qijiao = 0, zhijiao = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = kTextValue;
    double xishu = 0.5;
    bool dufu = false;
    int mubiao = 1;
};

// A radius dimension: the arc about cx, cy from qijiao to zhijiao extended by jianxi (colour huyanse),
// and the line from the arc point at zhijiao to the centre with one arrowhead and the text.
struct Banjingbz {
    double cx = 0, cy = 0, banjing = 0;
    double qijiao = 0, zhijiao = 0, jianxi = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = kTextValue;
    double xishu = 0.5;
    int huyanse = yangshi::kBiaozhu.yanse;
    int mubiao = 1;
};

// A plate-thickness section: the faces x1,y1 - x2,y2 and x3,y3 - x4,y4, hatched at spacing jianju with
// slant factor xieshu (-1, 1, 2), and when biaohou the thickness dimension (banhou mm, drawn houdu twips
// thick) at fraction f along the first face.
struct Banhou {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    double jianju = 0, xieshu = kHatchLeanOne;
    double f = 0.5;
    bool biaohou = false;
    double banhou = 0, houdu = 0;
};

// ---- two-point dimension
void zixibzc(const Chicun& a);
void zixibzd(const Chicun& a);

// ---- arrowheads and rotated font
void huajt(const Jiantou& a);
// The rotated font of a dimension text: its height in pixels and its escapement in tenths of a degree.
plat::LogFont szzt(int16_t zitigao, int16_t fangxiangjiao);

// ---- offset, aligned and axis dimensions
// Extents of an offset dimension (draws nothing): slots hao and hao + 1 of fanwei.
void wtbzzb(double x1, double y1, double x2, double y2, int ce, double juli, int hao);
void wtbzqxa(const Duiqi& a);
void wtzbbz(const Zhoubz& a);
void mbzqxa(const Waijiantou& a);

// ---- leader dimension and prolonged line
void wtmbz(const Yinxianbz& a);
void zixiyanchang(const Yanchang& a);

// ---- arc and radius dimensions
void yhbzzh(const Hubz& a);
void dhbzatoa(const Banjingbz& a);

// ---- plate-thickness section
void banhoubz(const Banhou& a);

// ---- shared pieces
// The picture of the active family window chosen by a target number: 0 or 1 Picture1, 2..4 Picture2..4;
// other values: none (nullptr).
plat::Canvas* biaozhuTu(int mubiao);
// A value as dimension text: plain form (no leading blank, "." decimal point, "0.5" with its 0, up to 15
// significant digits); the signed form adds one blank before a value of 0 or more.
std::string zhiWenben(double v);
std::string zhiWenbenFuhao(double v);
// The text of a two-point dimension by text mode (Wenzimoshi).
std::string biaozhuWenben(int wenzimoshi, const std::string& biaoqian, int xuhao, double zhi);

}  // namespace bj
