// A fresh program folder holding the delivered data, a chosen screen and script in its settings, the shared
// records as a new run has them and the message boxes recorded: the main window's load starts from here.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "support/delivered_program.h"
#include "support/famwin_fixture.h"
#include "support/screen.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/jiekou.h"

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
        if (!support::haveDeliveredData()) return false;
        support::layDeliveredProgram(*this, "layout", p.w * 15.0, p.h * 15.0, yuyan);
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

// The five screens and two scripts the window tables run on, and the task bar at the foot of the screen
// that a user has.
constexpr Pingmu kPingmu[] = {{"640x480", 640, 480},
                              {"800x600", 800, 600},
                              {"1024x768", 1024, 768},
                              {"1280x1024", 1280, 1024},
                              {"1920x1080", 1920, 1080}};
constexpr const char* kYuyan[] = {"simplified", "traditional"};
constexpr double kRenwulan = 40 * 15;

// The program started on one of those screens in one script, its main window closed again at the end.
struct ScreenTest : ProgramTest, testing::WithParamInterface<std::tuple<int, int>> {
    void SetUp() override {
        const Pingmu& p = kPingmu[std::get<0>(GetParam())];
        if (!start(p, std::get<1>(GetParam()))) GTEST_SKIP() << "no delivered data beside the tests";
        support::fixScreen(p.w * 15.0, p.h * 15.0, p.h * 15.0 - kRenwulan);
        bj::setProgramEnd([] {});
    }
    void TearDown() override {
        bj::guanbiFengmian();
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        bj::setProgramEnd({});
        stop();
    }
};

inline std::string screenCaseName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    return std::string(kPingmu[std::get<0>(i.param)].name) + "_" + kYuyan[std::get<1>(i.param)];
}

}  // namespace layout
