// The program started on the delivered data as its main window starts it: a fresh program folder with the
// delivered texts and pictures, the shared records fresh, the settings file's language and the start-up's
// data steps. Used by the end-to-end tests that drive family windows as a user does.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/chongzhi.h"
#include "model/cuowujl.h"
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
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "support/big_display.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/errlog.h"

namespace support {

// The offscreen display as large as the largest screen simulated, before the first test starts the application.
inline BigDisplay largeOffscreenDisplay("delivered");

// Whether the delivered data was built beside the tests.
inline bool haveDeliveredData() { return fs::exists(fs::path(KESTRUNE_DATA_DIR) / "bjtxt" / "bjwenzijt.txt"); }

// The program started in `t`'s fresh folder on a w x h twips screen in language yuyan (0 simplified,
// 1 traditional Chinese), message boxes recorded, the start-up's data steps run and checked.
// The program's folder laid out as delivered in `t`'s fresh folder, on a w x h twips screen, message boxes
// recorded, the shared records as a run starts with them, and the settings file's language yuyan.
inline void layDeliveredProgram(FamilyWindowTest& t, const std::string& prefix, double w, double h, int yuyan) {
    const fs::path data = KESTRUNE_DATA_DIR;
    t.startProgram(prefix, false, {bj::installSubsystems});
    FamilyWindowTest::screen(w, h);
    fs::remove_all(t.dir / "bjtxt");
    fs::remove_all(t.dir / "bjpicture");
    fs::copy(data / "bjtxt", t.dir / "bjtxt", fs::copy_options::recursive);
    fs::create_directory_symlink(data / "bjpicture", t.dir / "bjpicture");
    fs::create_directories(t.dir / "out");
    t.recordBoxes();
    bj::resetRunRecords();
    bj::xieShezhi("yuyan", "ztyuyan", std::to_string(yuyan));
}

inline void startOnDeliveredData(FamilyWindowTest& t, const std::string& prefix, double w, double h, int yuyan) {
    layDeliveredProgram(t, prefix, w, h, yuyan);
    // The start-up's data steps as the main window's load runs them.
    bj::ErrorTrap trap(bj::kFormzhuaLoad);
    bj::qidongShuju(trap);
    ASSERT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;
    ASSERT_EQ(bj::yuyanwenzi.yuyanhao, yuyan);
    // Past the first use: the first-use settings dialog has tests of its own.
    bj::shezhixiang.shoucicadsz = 1;
}

}  // namespace support
