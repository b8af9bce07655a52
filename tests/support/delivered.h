// The program started on the delivered data as its main window starts it, on a fixed screen and in a given
// script, with the message boxes recorded; and the user's steps through a family window: clicks on shown
// buttons, the gallery pick and the views the button bar offers.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/bzqingqiu.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/shubiao.h"
#include "model/tuli.h"
#include "model/tuxingcs.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/form.h"
#include "platform/testinput.h"
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "support/delivered_program.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/errlog.h"
#include "typewin/shell/familywindow.h"

namespace support {

struct DeliveredProgramTest : FamilyWindowTest {
    // The program folder holds a copy of the delivered texts and the delivered pictures; the shared records
    // as the program starts with them, then the start-up's data steps in language `yuyan` (0 simplified,
    // 1 traditional Chinese) on a w x h twips screen. Skips the test when the data was not built.
    void startDelivered(const std::string& prefix, double w, double h, int yuyan) {
        if (!haveDeliveredData()) GTEST_SKIP() << "no delivered data beside the tests";
        startOnDeliveredData(*this, prefix, w, h, yuyan);
    }
    void TearDown() override {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        restore();
    }

    // A user's click on a button: it must be on show and usable.
    static void press(plat::Control& c, const std::string& what) {
        ASSERT_TRUE(c.visible()) << what << " hidden";
        ASSERT_TRUE(c.enabled()) << what << " disabled";
        plat::sim::click(c);
    }
    static void press(plat::Form& w, const std::string& name) { press(w.control(name), name); }

    // The thumbnail of component k brought on show (paging through the gallery as needed) and clicked.
    static void pick(bj::FamilyWindow& w, int k) {
        plat::Image& thumb = w.image("Imaxigmu", k);
        for (int i = 0; i <= 25 && !thumb.visible(); ++i) press(w, "Comxiangmuye");
        ASSERT_TRUE(thumb.visible()) << "thumbnail " << k << " cannot be reached";
        EXPECT_FALSE(thumb.picture().isNull()) << "thumbnail " << k;
        plat::sim::click(thumb);
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 2);
        ASSERT_EQ(bj::gongzuozt.zileixinghao, k);
    }

    // The view buttons on show and usable after a draw, in the bar's order.
    static std::vector<std::string> offeredViews(plat::Form& w) {
        std::vector<std::string> v;
        for (const char* n : {"Comshitu", "Comxiatu1", "Comxiatu2", "Comxiatu3", "Comxiatu4", "Comxiatu5", "Comxiatu6",
                              "Comxiatu7", "Comxiatu1a", "Comshitu2"})
            if (w.control(n).visible() && w.control(n).enabled() && w.control(n).onClick) v.push_back(n);
        return v;
    }
};

}  // namespace support
