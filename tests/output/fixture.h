// A family window of family 1, built offscreen, with the shared records reset and the message boxes,
// the save dialog and the address opener recorded.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "output/anzhuang.h"
#include "platform/app.h"
#include "platform/cadlink.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/familywindow.h"

namespace outtest {

namespace fs = std::filesystem;

// Shared base for the output tests: it records what the program hands to the desktop and to the
// save dialog, and lets each test choose the dialog's answer through saveAnswer.
struct OutputTest : support::FamilyWindowTest {
    std::vector<std::string> opened;  // addresses handed to the desktop
    // Each request the save dialog received, in order; tests check one of them for its filter and
    // title.
    std::vector<plat::SaveFileRequest> saveRequests;
    std::optional<std::string> saveAnswer;  // what the save dialog answers (nullopt: Cancel)

    void SetUp() override {
        startProgram("output", true);
        // Tests write files into dir/out and count them, so the folder is created before each
        // test.
        fs::create_directories(dir / "out");
        support::writeFamilyFiles(dir, 1, 25);
        support::resetWindowRecords();
        support::resetDrawingRecords();
        support::numberTexts();
        bj::yuyanwenzi.yuyanhao = 0;
        bj::tianMulu();
        support::nameComponents(false);
        recordBoxes();
        plat::setOpenAddressHandler([this](const std::string& a) { opened.push_back(a); });
        // The handler returns saveAnswer as it stands at the moment of the call, so a test sets it
        // before the save it triggers; left as nullopt, the dialog answers Cancel.
        plat::setSaveFileHandler([this](const plat::SaveFileRequest& r) -> std::optional<std::string> {
            saveRequests.push_back(r);
            return saveAnswer;
        });
        bj::installOutput();
    }

    // The handlers capture this, so they are cleared here, after the windows are unloaded and
    // pending events have run.
    void TearDown() override {
        unloadFamilyWindows(1, 1);
        plat::doEvents();
        plat::setOpenAddressHandler({});
        plat::setOpenAddressAnswer({});
        plat::setFileOpener("");
        plat::setSaveFileHandler({});
        plat::setCadFactory({});
        plat::setCadOutputDir("");
        restore();
    }

    // The family-1 window, loaded and active.
    bj::FamilyWindow& window() {
        bj::FamilyWindow& w = bj::familyWindow(1);
        if (!w.isActive()) w.activate();
        // Set on every call, whether or not the window was already active, so code that reads the
        // current window finds this one.
        bj::gongzuozt.dqchuangkou = &w;
        return w;
    }
};

}  // namespace outtest
