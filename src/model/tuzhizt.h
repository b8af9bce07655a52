// The drawing sheet of the active family window: paper, page geometry of the three sheet layouts, scale,
// zoom step and zoom table, figure size and margins, the picture arrangement and the view centres.
// Lengths are twips unless the name says millimetres.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

// A page frame as a sheet layout places it: left, top, width and height (title block excluded), twips.
struct Yekuang {
    double x = 0, y = 0, kuan = 0, gao = 0;
    bool operator==(const Yekuang&) const = default;
};

struct Tuzhizt {
    // ---- paper ------------------------------------------------------------------------------------
    int16_t zhizhanghao = 4;                // paper index, 0 = A0 .. 4 = A4
    double zhikuan = 0;                     // paper width, mm
    double zhigao = 0;                      // paper height, mm
    uint8_t tuzhifangxiang = 0;             // orientation: 0 landscape, 1 portrait
    plat::Arr<int16_t, 0, 10> zhikuanbiao;  // paper widths for the current orientation, mm
    plat::Arr<double, 0, 10> zhigaobiao;    // paper heights, mm
    double zhibianju = 10;                  // sheet margin, mm

    // ---- scale and zoom ---------------------------------------------------------------------------
    double mmtwips = 56.692;                 // twips per sheet millimetre
    double qianmmtwips = 56.692;             // mmtwips at the previous drawing
    double tubili = 0;                       // drawing scale, twips per model millimetre
    double jizhunbili = 0;                   // tubili as the last sheet set-up chose it
    double suofangbi = 1;                    // tubili / jizhunbili
    double bilizhi = 0;                      // sheet mm per model mm
    double shiyingbili = 0;                  // fit scale of the drawing page
    double tianchongxishu = 9;               // fill factor of the drawing page in tenths
    int16_t suofangji = 0;                   // zoom step of the print pages, -39..39
    uint8_t suofangjimax = 39;               // largest zoom step
    plat::Arr<double, -40, 40> suofangbiao;  // zoom ratio per step; entries 0..40 filled
    bool sxsufayiyun = false;                // the scale routine ran since the last sheet set-up

    // ---- figure -----------------------------------------------------------------------------------
    double tukuan = 0, tugao = 0;                                   // figure width and height, model mm
    double tuchicun = 0;                                            // figure size value for the dimension text size
    double bianjux = 0, bianjuy = 0, bianjuyou = 0, bianjuxia = 0;  // figure margins, sheet mm
    double pianyix = 0, pianyiy = 0, pianyiyou = 0, pianyixia = 0;  // the margins in twips
    double tukuan2 = 0, tugao2 = 0, tukuan3 = 0, tugao3 = 0;        // further figures of a multi-figure sheet
    double jianjudanwei = 0;                                        // spacing unit of the drawing page
    double ewaix = 0, ewaiy = 0;                                    // extra figure size in spacing units
    double tukuanjia = 0, tugaojia = 0;                             // figure size on its picture, extra space included

    // ---- page geometry ----------------------------------------------------------------------------
    double huitukuan = 0;                         // drawing-area width
    double huitugao = 0;                          // drawing-area height
    double yekuangx = 0, yekuangy = 0;            // drawing frame left and top inside Picframe
    double kuangkuan = 0, kuanggao = 0;           // drawing frame width and height (title block excluded)
    double yekuan = 0, yegao = 0;                 // page (sheet outline) width and height
    double yepianx = 20, yepiany = 20;            // page offset inside Picframe
    double yeneigao = 0;                          // page height inside the margins
    Yekuang qianyekuang;                          // page frame at the previous drawing, its title block on it
    Yekuang qiantuxing;                           // the figure's picture (Picture1) at the previous drawing
    double kuangzuixiaox = 0, kuangzuixiaoy = 0;  // screen size minus frame size
    double kuangminleft = 0;                      // smallest left of the drawing frame while dragged
    double kuangmintop = 0;                       // smallest top of the drawing frame while dragged
    double gundongbux = 0, gundongbuy = 0;        // frame movement per scroll-bar unit
    double gundongx0 = 0, gundongy0 = 0;          // frame (or composed sheet) place at scroll value 0
    uint8_t tubuju = 1;                           // picture arrangement code
    uint8_t tuxianshi1 = 0, tuxianshi2 = 0, tuxianshi3 = 0, tuxianshi4 = 0;  // Picture2..4, Picsj shown
    plat::Arr<double, 1, 5> shituzhongx;  // view centres as fractions of the drawing frame:
    plat::Arr<double, 1, 5> shituzhongy;  // Picture1..Picture4, Picsj
    // The three stored sheet layouts (drawing page, preview page, print page at true size).
    plat::Arr<plat::Arr<double, 0, 10>, 0, 2> buju;

    // ---- lengths in twips recomputed at every set-up ----------------------------------------------
    plat::Arr<double, 1, 20> haomi;                    // n sheet mm
    double yihaomi = 0, erhaomi = 0;                   // 1 mm and 2 mm beside haomi
    double yihaomid = 0, sanhaomid = 0;                // 1 mm and 3 mm used by the figure and dimension routines
    plat::Arr<float, 1, 35> htchicun;                  // drawing lengths
    double yanchangliang = 0;                          // overshoot of extension lines past the dimension line: 3 mm
    float mbzpianjuzheng = 0;                          // base offset of the outside-arrow dimension on side +1: 4 mm
    float mbzpianjufu = 0;                             // base offset on side -1: 8 mm
    double htdingju = 113.4;                           // top distance of a figure on its picture (draw command)
    double dengfenxishu1 = 0.1, dengfenxishu2 = 0.02;  // factors of the equal-parts arc and cone drawings
    double qiujianju = 0;                              // a third of the spacing unit (sphere drawing)
    double bzling = 0;                                 // zero read by the dimensioning routines
    uint8_t zbtubiaozhi = 0;                           // coordinate-figure flag

    // ---- caption and the main picture ------------------------------------------------------------
    std::string tubiaoti;                   // drawing caption
    uint8_t biaotizihao = 20;               // caption font size
    double biaotix = 0, biaotiy = 0;        // figure width and height that size Picture1, model mm
    uint8_t biaotimoshi = 0;                // 0 from the figure, 1 as set, 2 base plus figure
    double tupiankuan = 0, tupiangao = 0;   // Picture1 size
    double tupianjiax = 0, tupianjiay = 0;  // mode 2: extra size in spacing units

    // Per-view step of the dimension text size, views -2..8.
    plat::Arr<int16_t, -2, 8> bzzihaopianyi;

    // The page frame of the current layout.
    Yekuang yekuang() const { return {yekuangx, yekuangy, kuangkuan, kuanggao}; }

    // Shown flag of Picture2, Picture3, Picture4, Picsj (n = 1..4); other n raise 9.
    uint8_t& tuxianshi(int n) {
        switch (n) {
        case 1: return tuxianshi1;
        case 2: return tuxianshi2;
        case 3: return tuxianshi3;
        case 4: return tuxianshi4;
        default: plat::raiseError(plat::errSubscript);
        }
    }
};
extern Tuzhizt tuzhizt;

}  // namespace bj
