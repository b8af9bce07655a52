// Screen-derived layout values shared by every window; computed by chushizhi.
#pragma once
#include <cstdint>

namespace bj {

struct Pingmu {
    double zhuchuangtop = 0;
    double zhuchuangleft = 0;
    double zhuchuangkuan = 0;
    double zhuchuanggao = 0;
    double zhuchuangright = 0;
    float pmkuan = 0;
    float pmgao = 0;
    uint8_t pingmuleibie = 0;       // 14 narrow, 17 wide
    double gundongji = 0;           // scroll base
    double zubitigao = 0;           // height of the page heading
    double csmingchengkuan = 0;     // width of the parameter captions
    uint8_t zubitizihao = 0;        // page heading font size
    uint8_t casuzihao = 0;          // parameter sub-heading font size
    float anniugao = 0;             // button height of the secondary windows
    float anniukuan = 0;            // button width of the secondary windows
    int16_t bzkuangtop = 0;         // help box top while enlarged
    int16_t bzkuangpingshitop = 0;  // help box top at rest
    uint8_t bzkuangfangda = 0;      // 1 while the help box is enlarged
    double zhuyekuan = 0;           // home-page window geometry
    double zhuyegao = 0;
    double zhuyeleft = 0;
    double zhuyetop = 0;
    double twipsx = 15;  // twips per pixel, set by the window construction
    double twipsy = 15;
    double cshangjian = 0;  // gap between parameter rows
};
extern Pingmu pingmu;

}  // namespace bj
