// Where the user stands in the active family window: page state, component, view, command word.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

class FamilyWindow;  // the family-window type; its seven instances are Formbj1hb .. Formbj7hb

struct Gongzuozt {
    FamilyWindow* dqchuangkou = nullptr;  // the active family window, or none
    int16_t leixinghao = 0;               // family 1..7
    int16_t zileixinghao = 1;             // component within the family
    int16_t qianzileixinghao = 0;
    uint8_t chuangkouzhuangtai = 0;  // page state: 0 leaving, 1 gallery, 2 parameters, 3..5 drawing pages
    uint8_t qianzhuangtai = 0;
    uint8_t shangcizhuangtai = 0;
    std::string minglingci;      // command word for the dispatcher
    uint8_t shuchumoshi = 1;     // output mode: 1 drawing, 2 coordinate figure, 3 CAD, 4 quick unfold
    uint8_t qianshuchumoshi = 1;
    int16_t xuanshitu = 0;       // requested view
    int16_t dqshitu = 0;         // current view
    int16_t shangcishitu = 0;
    int16_t shitu1a = 0;
    int16_t shituwzhao = 0;
    int16_t zbshitu = -1;
    int16_t chongsuan = 0;       // 1: recompute pending, 4: computed
    int16_t bujuyouxiao = 0;
    int16_t shitubuju0 = 0;
    uint8_t shitubuju1 = 0, shitubuju2 = 0, shitubuju3 = 0, shitubuju4 = 0;
    uint8_t dqtuxuhao = 1;
    int16_t tuxuhaoshu = 0;
    uint8_t zileixingshu = 0;    // component count of the active family
    int16_t suolvtushu = 0;      // thumbnails in the gallery
    int16_t cshangshu = 0;       // parameter rows of the window
    plat::Arr<uint8_t, -2, 100> shitugaidong;
    uint8_t wbkdingwei = 0;
    uint8_t jiangemoshi = 0;
    uint8_t jiangeanniu = 0;     // 1 shows the spacing buttons in the button bar; the sheet set-up clears it
    double jiange = 5;
    double jiangebili = 1;
    int16_t xiangmuyekaiguan = 0;
    plat::Arr<int16_t, 0, 25> gjbiaozhi;
    uint8_t baocunzhong = 0;
    // Thumbnails per gallery page; a full int so large screens cannot overflow it.
    int32_t meiyeshu = 1;
    plat::Arr<uint8_t, 0, 25> anniuxianshi;
    uint8_t zhutumoshi = 0;
    uint8_t shitu5kaiguan = 0, shitu6kaiguan = 0, shitu7kaiguan = 0;
};

extern Gongzuozt gongzuozt;

}  // namespace bj
