// A fresh program folder holding the delivered data, a chosen screen and script in its settings, the shared
// records as a new run has them and the message boxes recorded: the main window's load starts from here.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/shezhi.h"
#include "support/delivered_program.h"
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

}  // namespace layout
