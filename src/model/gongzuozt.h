// Where the user stands in the active family window: page state, component, view, command word.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

class FamilyForm;  // a family window as the frame sees it; its seven instances are Formbj1hb .. Formbj7hb

// Page states of a family window (chuangkouzhuangtai and its earlier values).
enum PageState : uint8_t {
    kPageLeaving = 0,       // the window is being closed; also the value at program start
    kPageGallery = 1,       // thumbnails of the family's components
    kPageParameters = 2,    // the component picture, its help text and the parameter boxes
    kPageDrawing = 3,       // the drawing frame with the current view
    kPagePrintPreview = 4,  // the drawing with the title block and the scale text
    kPagePrintSheet = 5,    // the print page with the composed sheet
};
// One of the three drawing pages (3..5).
constexpr bool drawingPage(int s) { return s >= kPageDrawing && s <= kPagePrintSheet; }
// One of the two pages with the print sheet (4, 5).
constexpr bool printPage(int s) { return s == kPagePrintPreview || s == kPagePrintSheet; }

// Output modes (shuchumoshi, qianshuchumoshi): what the component procedure makes of the current view.
enum OutputMode : uint8_t {
    kOutputDrawing = 1,      // the drawing with its dimensions
    kOutputCoordFigure = 2,  // the outline labelled with its point table
    kOutputCad = 3,          // the outline to the CAD program, nothing drawn on screen
    kOutputQuickUnfold = 4,  // the quick unfold
};

// Entries of anniuxianshi that show the pattern-view buttons Comxiatu1 .. Comxiatu4.
enum ViewButtonEntry : int {
    kViewButton1 = 11,
    kViewButton2 = 12,
    kViewButton3 = 13,
    kViewButton4 = 14,
};

// The recompute request (chongsuan): 1 and 2 make the component procedure compute before it draws.
enum Chongsuanqingqiu : int16_t {
    kRecomputeNone = 0,
    kRecomputePending = 1,  // the parameters or the component changed since the last computation
    kRecomputeAsked = 2,    // asked by an older caller; taken like kRecomputePending
    kRecomputeDone = 4,     // computed and drawn
};

struct Gongzuozt {
    FamilyForm* dqchuangkou = nullptr;  // the active family window, or none
    bool guanbiliuxia = false;          // the window's fields hold what the last family window to close left
    int16_t leixinghao = 0;             // family 1..7
    int16_t zileixinghao = 1;           // component within the family
    int16_t qianzileixinghao = 0;
    uint8_t chuangkouzhuangtai = kPageLeaving;  // page state (PageState)
    uint8_t qianzhuangtai = 0;
    uint8_t shangcizhuangtai = 0;
    std::string minglingci;                // command word for the dispatcher
    uint8_t shuchumoshi = kOutputDrawing;  // output mode (OutputMode)
    uint8_t qianshuchumoshi = kOutputDrawing;
    int16_t xuanshitu = 0;  // requested view
    int16_t dqshitu = 0;    // current view
    int16_t shangcishitu = 0;
    int16_t shitu1a = 0;
    int16_t shituwzhao = 0;
    int16_t zbshitu = -1;
    int16_t chongsuan = kRecomputeNone;  // the recompute request (Chongsuanqingqiu)
    int16_t bujuyouxiao = 0;
    int16_t shitubuju0 = 0;
    uint8_t shitubuju1 = 0, shitubuju2 = 0, shitubuju3 = 0, shitubuju4 = 0;
    uint8_t dqtuxuhao = 1;
    int16_t tuxuhaoshu = 0;
    uint8_t zileixingshu = 0;  // component count of the active family
    int16_t suolvtushu = 0;    // thumbnails in the gallery
    int16_t cshangshu = 0;     // parameter rows of the window
    plat::Arr<uint8_t, -2, 100> shitugaidong;
    uint8_t wbkdingwei = 0;
    uint8_t jiangemoshi = 0;
    uint8_t jiangeanniu = 0;  // 1 shows the spacing buttons in the button bar; the sheet set-up clears it
    double jiange = 5;
    double jiangebili = 1;
    int16_t xiangmuyekaiguan = 0;
    plat::Arr<int16_t, 0, 25> gjbiaozhi;
    uint8_t baocunzhong = 0;
    // Thumbnails per gallery page; a full int so large screens cannot overflow it.
    int32_t meiyeshu = 1;
    plat::Arr<uint8_t, 0, 25> anniuxianshi;  // 1: the button bar shows button k (see ViewButtonEntry)
    uint8_t zhutumoshi = 0;
    uint8_t shitu5kaiguan = 0, shitu6kaiguan = 0, shitu7kaiguan = 0;
};

extern Gongzuozt gongzuozt;

}  // namespace bj
