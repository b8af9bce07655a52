// Engineering dimensions on the view pictures of the active family window: the two-point dimension with
// filled arrowheads and rotated text, the aligned, axis, outside-arrow and leader dimensions, extension
// and prolonged lines, arc and radius dimensions and the plate-thickness section. Coordinates are twips
// of the picture with the y axis pointing down. Every routine records a run-time error in the run's error
// log and goes on with its next step; none shows a message.
//
// Each routine takes its request as an argument struct (designated initializers name the fields; what is
// left out takes the default). The forms without arguments read the same request from the records
// bzqingqiu and tuxingcs (model/), filled by the caller right before the call; they remain for the
// callers not yet moved to the argument form and are thin adapters onto it.
#pragma once
#include <cstdint>
#include <string>

#include "model/yangshi.h"

namespace plat {
class Canvas;
}

namespace bj {

// ---- argument structs

// A two-point dimension: the segment x1,y1 - x2,y2 with its text (by wenzimoshi from biaoqian, xuhao and
// zhi: 0 label, 1 value, 2 label+index+value while display option 3 is 1, 3 label+value, 4
// label+index+value, other value) centred at the fraction xishu along it (0: at weizhi twips from point
// 1), on picture mubiao.
struct Chicun {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = 1;
    int fangshi = 0;  // 0 plain line, 1 arrowhead at point 1, 2 at both ends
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
    int moshi = 1;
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
    int wenzimoshi = 1;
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
    int wenzimoshi = 1;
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

// An arc dimension about cx, cy at radius banjing: layout moshi 0 (symmetric about straight down, sweep
// jiaodu), 2 (ends pianx apart), other (from qijiao to zhijiao); text as for Chicun from biaoqian and
// zhi, with the degree sign when dufu, at the fraction xishu of the arc (0.5 when outside 0.1..0.9).
struct Hubz {
    double cx = 0, cy = 0, banjing = 0;
    int moshi = 0;
    double jiaodu = 0, pianx = 0, qijiao = 0, zhijiao = 0;
    std::string biaoqian{};
    int xuhao = 0;
    double zhi = 0;
    int wenzimoshi = 1;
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
    int wenzimoshi = 1;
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
    double jianju = 0, xieshu = 1;
    double f = 0.5;
    bool biaohou = false;
    double banhou = 0, houdu = 0;
};

// ---- two-point dimension
void zixibzc(const Chicun& a);
void zixibzd(const Chicun& a);
// Record form of zixibzc: bzx1..bzy2, bzxianxing, bzfangshi, text by bzwenzimoshi from bzbiaoqian,
// bzxuhao and bzzhi, placed by bzxishu (or bzwzweizhi), on the picture chosen by mubiaotu; the text
// stands further off when the outside-arrow dimension was the last routine to start (genzongming).
void zixibzc();
// Positional form of zixibzd: points, label, index, value, arrow mode, text and line palette colours, draw
// style and width, position factor, text mode, target picture; the last argument is not read.
void zixibzd(double x1, double y1, double x2, double y2, const std::string& biaoqian, int xuhao, double zhi,
             int fangshi, int wenziyanse, int xianyanse, int xianxing, int xiankuan, double xishu, int wenzimoshi,
             int mubiao, double weiyong = 0);

// ---- arrowheads and rotated font
// Leaves the arrow in bzx1..bzy2 and jiantoumoshi cleared (the mode stays when the arrow is too short to
// draw), as the record form did.
void huajt(const Jiantou& a);
// Selects the rotated font (ziti.zitigao, ziti.fangxiangjiao) for the next text; hyzt puts it away.
void szzt();
void hyzt();

// ---- offset, aligned and axis dimensions
// Extents of an offset dimension (draws nothing): slots hao and hao + 1 of fanwei.
void wtbzzb(double x1, double y1, double x2, double y2, int ce, double juli, int hao);
void wtbzqxa(const Duiqi& a);
// Record form: qxx1..qxy2 at |bzpianju| on side qxce, label qxbiaoqian, value qxzhi, index bzxuhao, text
// mode bzwenzimoshi, position -bzxishu when bzxishu is negative.
void wtbzqxa();
void wtzbbz(const Zhoubz& a);
// Positional form, index bzxuhao and picture mubiaotu from the record.
void wtzbbz(int fangxiang, int wenzimoshi, double x1, double y1, double x2, double y2, double weizhi, double zhi);
void mbzqxa(const Waijiantou& a);
// Record form: qxx1..qxy2, side mbzce, value mbzzhi, the one-shot offset mbzpianju (cleared).
void mbzqxa();

// ---- leader dimension and prolonged line
void wtmbz(const Yinxianbz& a);
void zixiyanchang(const Yanchang& a);
// Record form: bzx1..bzy2, yanchangqi / yanchangzhong, style yanchangxianxing, colour yanchangyanse.
void zixiyanchang();

// ---- arc and radius dimensions
void yhbzzh(const Hubz& a);
// Record form from tuxingcs (yuanxinx, yuanxiny, hubz…, jiaodu) and bzqingqiu (text mode, index, position);
// leaves the last arrow direction in tuxingcs.jiaodu and clears hubzdufu.
void yhbzzh();
void dhbzatoa(const Banjingbz& a);
// Record form: about tuyuandianx, tuyuandiany, arc colour bzxianxing.
void dhbzatoa();

// ---- plate-thickness section
void banhoubz(const Banhou& a);
// Record form: faces bzx1..bzy2 and jihecs.jhdianx/jhdiany slots 0-1, hatch pxjianju/pxxishu, and when
// bhbzkaiguan is 1 (cleared) the thickness dimension (banhou, wtmbzjuli) at fraction f.
void banhoubz(double f);

// ---- shared pieces
// The picture of the active family window chosen by a target number: 0 or 1 Picture1, 2..4 Picture2..4;
// other values: none (nullptr).
plat::Canvas* biaozhuTu(int mubiao);
// Width, colour and draw style of a style row on a picture; yongBi leaves the draw style as it is.
void yongYangshi(plat::Canvas& c, const Yangshi& y);
void yongBi(plat::Canvas& c, const Yangshi& y);
// A value as dimension text: plain form (no leading blank, "." decimal point, .5 for 0.5, up to 15
// significant digits); the signed form adds one blank before a value of 0 or more.
std::string zhiWenben(double v);
std::string zhiWenbenFuhao(double v);
// The text of a two-point dimension by text mode (0 label, 1 value, 2 label+index+value while display
// option 3 is 1, 3 label+value, 4 label+index+value, other value).
std::string biaozhuWenben(int wenzimoshi, const std::string& biaoqian, int xuhao, double zhi);

}  // namespace bj
