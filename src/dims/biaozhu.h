// Engineering dimensions on the view pictures of the active family window: the two-point dimension with
// filled arrowheads and rotated text, the aligned, axis, outside-arrow and leader dimensions, extension
// and prolonged lines, arc and radius dimensions and the plate-thickness section. Inputs come from the
// dimension request bzqingqiu and the figure parameters tuxingcs (model/), which the caller fills right
// before each call; coordinates are twips of the picture with the y axis pointing down. Every routine
// records a run-time error in the run's error log and goes on with its next step; none shows a message.
#pragma once
#include <cstdint>
#include <string>

namespace plat {
class Canvas;
}

namespace bj {

// ---- two-point dimension
// Draws one dimension from the request: bzx1..bzy2, bzxianxing, bzfangshi, text by bzwenzimoshi from
// bzbiaoqian, bzxuhao and bzzhi, placed by bzxishu (or bzwzweizhi), on the picture chosen by mubiaotu.
void zixibzc();
// The same with its inputs as arguments: points, label, index, value, arrow mode (0 line, 1 arrowhead at
// point 1, 2 both), text and line palette colours, draw style and width, position factor, text mode,
// target picture; the last argument is not read.
void zixibzd(double x1, double y1, double x2, double y2, const std::string& biaoqian, int xuhao, double zhi,
             int fangshi, int wenziyanse, int xianyanse, int xianxing, int xiankuan, double xishu, int wenzimoshi,
             int mubiao, double weiyong = 0);

// ---- arrowheads and rotated font
// Line bzx1,bzy1 - bzx2,bzy2 in palette colour 9, width 1, with a filled arrowhead at point 1 and, when
// jiantoumoshi is 2, at point 2; clears jiantoumoshi.
void huajt();
// Selects the rotated font (ziti.zitigao, ziti.fangxiangjiao) for the next text; hyzt puts it away.
void szzt();
void hyzt();

// ---- offset, aligned and axis dimensions
// Extents of an offset dimension (draws nothing): slots hao and hao + 1 of fanwei.
void wtbzzb(double x1, double y1, double x2, double y2, int ce, double juli, int hao);
// Aligned dimension of qxx1..qxy2 at |bzpianju| on side qxce, label qxbiaoqian, value qxzhi.
void wtbzqxa();
// Horizontal (fangxiang 0, line at y = weizhi) or vertical (1, line at x = weizhi) dimension of two points.
void wtzbbz(int fangxiang, int wenzimoshi, double x1, double y1, double x2, double y2, double weizhi, double zhi);
// Aligned dimension with outside arrowheads of qxx1..qxy2 on side mbzce, value mbzzhi on a leader.
void mbzqxa();

// ---- leader dimension and prolonged line
// Aligned dimension (qxbiaoqian, qxzhi, side wtmbzce) plus a one-arrow leader dimension of the short
// distance wtmbzjuli beyond end wtmbzduan (mbzbiaoqian, mbzzhi).
void wtmbz();
// The line bzx1,bzy1 - bzx2,bzy2 prolonged by yanchangqi / yanchangzhong, style yanchangxianxing, colour
// yanchangyanse.
void zixiyanchang();

// ---- arc and radius dimensions (tuxingcs fields)
// Arc dimension about yuanxinx, yuanxiny at radius hubzbanjing, layout hubzmoshi 0, 2 or 6.
void yhbzzh();
// Radius dimension: arc about tuyuandianx, tuyuandiany from hubzqijiao to hubzzhijiao extended by
// hubzjianxi, line from the arc point at hubzzhijiao to the centre with the text.
void dhbzatoa();

// ---- plate-thickness section
// Faces bzx1,bzy1-bzx2,bzy2 and jihecs.jhdianx/jhdiany slots 0-1, hatch pxjianju/pxxishu, and when
// bhbzkaiguan is 1 the thickness dimension (banhou) at fraction f along the first face.
void banhoubz(double f);

// ---- shared pieces
// The picture of the active family window chosen by a target number: 0 or 1 Picture1, 2..4 Picture2..4;
// other values: none (nullptr).
plat::Canvas* biaozhuTu(int mubiao);
// A value as dimension text: plain form (no leading blank, "." decimal point, .5 for 0.5, up to 15
// significant digits); the signed form adds one blank before a value of 0 or more.
std::string zhiWenben(double v);
std::string zhiWenbenFuhao(double v);
// The text of a two-point dimension by text mode (0 label, 1 value, 2 label+index+value while display
// option 3 is 1, 3 label+value, 4 label+index+value, other value).
std::string biaozhuWenben(int wenzimoshi, const std::string& biaoqian, int xuhao, double zhi);

}  // namespace bj
