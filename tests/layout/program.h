// A fresh program folder holding the delivered data, a chosen screen and script in its settings, the shared
// records as a new run has them and the message boxes recorded: the main window's load starts from here.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/bzqingqiu.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuli.h"
#include "model/tuxingcs.h"
#include "model/ziti.h"
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/errlog.h"

namespace layout {

namespace fs = std::filesystem;

// A screen in pixels at 15 twips a pixel.
struct Pingmu {
    const char* name;
    int w, h;
};

struct ProgramTest : support::FamilyWindowTest {
    // False when the delivered data is not beside the tests.
    bool start(const Pingmu& p, int yuyan) {
        const fs::path data = KESTRUNE_DATA_DIR;
        if (!fs::exists(data / "bjtxt" / "bjwenzijt.txt")) return false;
        startProgram("layout", false, {bj::installSubsystems});
        screen(p.w * 15.0, p.h * 15.0);
        fs::remove_all(dir / "bjtxt");
        fs::remove_all(dir / "bjpicture");
        fs::copy(data / "bjtxt", dir / "bjtxt", fs::copy_options::recursive);
        fs::create_directory_symlink(data / "bjpicture", dir / "bjpicture");
        recordBoxes();
        support::resetWindowRecords();
        support::resetDrawingRecords();
        bj::shezhixiang = bj::Shezhixiang{};
        bj::lunkuo = bj::Lunkuo{};
        bj::pingmu = bj::Pingmu{};
        bj::tuli = bj::Tuli{};
        bj::ziti = bj::Ziti{};
        bj::shubiao = bj::Shubiao{};
        bj::bzqingqiu = bj::Bzqingqiu{};
        bj::tuxingcs = bj::Tuxingcs{};
        bj::mulu = bj::Mulu{};
        bj::yuyanwenzi = bj::Yuyanwenzi{};
        bj::xieShezhi("yuyan", "ztyuyan", std::to_string(yuyan));
        // Past the first use: the first-use settings dialog has tests of its own.
        bj::xieShezhi("qidong", "shoucicad", "1");
        return true;
    }
    void stop() {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        restore();
    }
};

}  // namespace layout
