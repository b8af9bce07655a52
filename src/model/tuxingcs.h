// The figure parameters, the geometry helper registers, the fan frame and the curve to be dimensioned.
// Each is one instance for the whole run. The record forms of the figure and arc routines (dims/) read
// their request here, set by the caller right before each call, and a routine may use a field as working
// storage; the argument forms take the request as a struct and read none of it. Picture units are twips with the y axis pointing
// down; angles are radians counter-clockwise as seen on the picture: (cx + r cos a, cy - r sin a).
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Tuxingcs {
    double tuyuandianx = 0, tuyuandiany = 0;  // origin of the figure (apex or centre)
    double yuanxinx = 0, yuanxiny = 0;        // centre of the circle of the figure (yhbzzh, yuanqiexian …)
    double banjing = 0;                       // radius of that circle (yuanqiexian)
    double jiaodu = 0;                        // sweep of a symmetric arc, or direction of a radial line
    double waibanjing = 0;                    // outer radius of the fan (hyhzh)
    int16_t tuxingmoshi = 1;                  // fan style: 1 arc with thin radial edges, 2 closed sector
    double qibanjing = 0, zhongbanjing = 0;   // radial line from/to these radii (huarxian)
    double shanx1 = 0, shany1 = 0;            // left arc end of the fan, left by hyhzh
    double shanx2 = 0, shany2 = 0;            // right arc end of the fan
    double pxjianju = 0;                      // hatch spacing of banhoubz
    double pxxishu = 1;                       // hatch slant factor of banhoubz (-1, 1, 2)
    uint8_t bhbzkaiguan = 0;                  // 1: banhoubz adds its thickness dimension, then clears it
    double banhou = 0;                        // plate thickness in mm shown by banhoubz
    double hubzbanjing = 0;                   // radius of the arc / radius dimension
    double hubzqijiao = 0, hubzzhijiao = 0;   // start and end angle of that arc
    double hubzjianxi = 0;                    // extra sweep beyond the end angle (dhbzatoa)
    double hubzpianx = 0;                     // horizontal distance of the arc ends (yhbzzh layout 2)
    uint8_t hubzmoshi = 0;                    // yhbzzh layout 0, 2 or 6
    std::string hubzbiaoqian;                 // label ("R", "a", "S" …)
    double hubzzhi = 0;                       // value shown (length or degrees)
    uint8_t hubzdufu = 0;                     // 1: yhbzzh appends the degree sign; cleared by it
    plat::Arr<double, 0, 400> suxianchang;    // yuanhudengfen: generator lengths beyond the arc, mm (1..N)
};
extern Tuxingcs tuxingcs;

struct Jihecs {
    double xlqix = 0, xlqiy = 0;          // zbjd: vector start
    double xlzhix = 0, xlzhiy = 0;        // zbjd: vector end
    double xlchang = 0;                   // zbjd: length
    double xljiao = 0;                    // zbjd: direction in [0, 2 pi)
    double qiedianx1 = 0, qiediany1 = 0;  // yuanqiexian: first tangent point
    double qiedianx2 = 0, qiediany2 = 0;  // second tangent point
    double pydianx = 0, pydiany = 0;      // pianyidian result
    plat::Arr<double, 0, 4> xjdianx;      // zixijicadizb: 0, 1 free; 2, 3 working; 4 the intersection
    plat::Arr<double, 0, 4> xjdiany;
    plat::Arr<double, 0, 5> jhdianx;  // shared point slots; 0 receives yuanggexian's point;
    plat::Arr<double, 0, 5> jhdiany;  // banhoubz reads its second face from slots 0 and 1
};
extern Jihecs jihecs;

// The frame of a fan (yhdhwthg): model millimetres unless the comment says twips.
struct Shankuang {
    double shankuan = 0;                  // width of the fan frame
    double shangao = 0;                   // height of the fan frame
    double shangaozhi = 0;                // value of the height dimension, floored to 0.1
    double shandiy = 0;                   // depth of the lowest arc point below the apex
    double shandingx = 0, shandingy = 0;  // upper end of the height dimension, from the apex, y down
    double shanshangchu = 0;              // how far the fan rises above its apex
    double shanzuobian = 0;               // twips: room left of the frame
    double shanshangbian = 0;             // twips: room above the frame
    double shanzongkuan = 0;              // twips: total width
    double shanzonggao = 0;               // twips: total height
};
extern Shankuang shankuang;

// The curve dimensioned by squxian.
struct Quxiancs {
    plat::Arr<double, 0, 400> quxianx;  // points 1..quxiandianshu (0 unused)
    plat::Arr<double, 0, 400> quxiany;
    int16_t quxiandianshu = 0;  // at most 400
    int16_t quxiance = 1;       // side factor g (sign: side; magnitude multiplies the offset)
    uint8_t celiangbz = 0;      // 1: measuring call (extents only); squxian clears it
};
extern Quxiancs quxiancs;

}  // namespace bj
