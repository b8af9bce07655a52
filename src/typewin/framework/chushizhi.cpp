/*
 * Derives the shared start-up values from the screen size in twips: the help-box tops, the zoom
 * table, the font width and height tables, the screen class with its scale factor k, and the main
 * window and start-page geometry. Every value written is a constant or comes from the screen, so a
 * second call on the same screen gives the same result.
 */
#include "typewin/framework/chushizhi.h"

#include <cmath>

#include "model/biaotilan.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/tuzhizt.h"
#include "model/ziti.h"
#include "platform/screen.h"
#include "platform/vb.h"

namespace bj {

void chushizhi() {
    const float w = static_cast<float>(plat::screen().widthTwips);
    const float h = static_cast<float>(plat::screen().heightTwips);
    Pingmu& p = pingmu;

    gongzuozt.xiangmuyekaiguan = 0;
    // With h=12000 this gives bzkuangpingshitop 9600 and bzkuangtop 3000.
    p.bzkuangpingshitop = plat::CInt(static_cast<double>(h) * 4 / 5);
    p.bzkuangtop = plat::CInt(static_cast<double>(h) / 4);

    tuzhizt.suofangjimax = 39;
    static constexpr double kSuofang[41] = {1,   1.2, 1.5, 1.7, 2,   2.5, 3,   3.5, 4,   5,   6,   7,    8,   10,
                                            12,  15,  17,  20,  25,  30,  35,  40,  50,  60,  70,  80,   100, 120,
                                            150, 170, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1000, 1200};
    // All 41 entries, indices 0 to 40, are filled, though suofangjimax is 39.
    for (int i = 0; i <= 40; ++i) tuzhizt.suofangbiao[i] = kSuofang[i];

    static constexpr double kZikuan[25] = {27,  31,  45,  60,  60,  74,  90,  90,  105, 120, 120, 136, 151,
                                           151, 165, 178, 180, 195, 210, 210, 225, 240, 240, 255, 270};
    for (int d = 2; d <= 26; ++d) {
        ziti.zikuanbiao[d] = kZikuan[d - 2];
        // Heights grow by 19 per size: d=2 gives 60 and d=26 gives 516.
        ziti.zigaobiao[d] = 19.0 * d + 22;
    }

    // Screen class. Screens from 13000 to 15000 twips wide (1920 pixels at 200 % scaling is 14400) have no
    // class of their own; left alone they would lay out with zero-size controls, so they take the narrow
    // constants below 14000 twips and the wide ones from there on.
    const bool narrow = w < 14000;
    if (w < 13000) p.pingmuleibie = 14;
    else if (w > 15000) p.pingmuleibie = 17;
    else p.pingmuleibie = narrow ? 14 : 17;
    // Narrow screens divide the scrollbar, title height and name width by 1.28. For w=12000,
    // gundongji is 330/1.28 ≈ 257.8; for w=14400, k is 1 and the class is 17.
    const double k = narrow ? 1.28 : 1.0;

    p.zhuchuangtop = 0;
    p.zhuchuangleft = 50;
    p.zhuchuangkuan = w;
    p.zhuchuanggao = h;
    p.gundongji = 330 / k;
    p.zubitigao = 400 / k;
    p.csmingchengkuan = 3500 / k;
    p.pmkuan = w;
    p.pmgao = h;
    if (narrow) {
        p.zubitizihao = 18;
        p.casuzihao = 9;
        p.anniugao = static_cast<float>(p.pmgao * 0.035);
        p.anniukuan = p.pmkuan / 22;
    } else {
        p.zubitizihao = 20;
        p.casuzihao = 12;
        p.anniugao = static_cast<float>(p.pmgao * 0.031);
        p.anniukuan = p.pmkuan / 28;
    }
    p.zhuchuangright = p.zhuchuangkuan - p.zhuchuangleft;
    // This equals -2w and -2h; for w=14400, kuangminleft is -28800.
    tuzhizt.kuangminleft = static_cast<double>(w) - 3 * static_cast<double>(w);
    tuzhizt.kuangmintop = static_cast<double>(h) - 3 * static_cast<double>(h);
    biaotilan.btlgeshu = 20;
    tuzhizt.biaotizihao = 20;
    ziti.jianjuzihao = 20;
    p.zhuyekuan = w / 2.2;
    p.zhuyegao = h / 3.0;
    p.zhuyeleft = (w - p.zhuyekuan) / 2;
    // For w=14400 and h=10800: zhuyekuan ≈ 6545.5, zhuyeleft ≈ 3927.3, zhuyegao 3600, and zhuyetop
    // (10800-3600-1000)/4 = 1550.
    p.zhuyetop = (h - p.zhuyegao - 1000) / 4;
}

}  // namespace bj
