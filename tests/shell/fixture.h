// A fresh program folder per test, the shared records as a run starts with them, and message boxes answered
// without a window.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuli.h"
#include "model/tuzhizt.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "support/records.h"

namespace shelltest {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        support::resetRunRecords();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder of its own at each run of a case (--gtest_repeat too): what a run tells once about a file
        // (no lock to be had, a file it could not write) is told again for the next case's file.
        static int cases = 0;
        dir =
            fs::temp_directory_path() / ("kestrune_shell_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(++cases) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bjtxt");
        plat::setAppPath(dir.string());
        previous = plat::setMsgBoxHandler([this](const plat::MsgBoxRequest& r) {
            boxes.push_back(r);
            return plat::vbOK;
        });
        plat::ScreenMetrics m;
        m.widthTwips = 19200;
        m.heightTwips = 14400;
        plat::setScreenMetrics(m);
    }
    void TearDown() override {
        plat::setMsgBoxHandler(previous);
        plat::resetScreenMetrics();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& rel) const { return (dir / rel).string(); }
    // Writes a file as the program's 8-bit files are: UTF-8 text converted to the legacy code page.
    void put(const std::string& rel, const std::string& utf8) const {
        fs::create_directories((dir / rel).parent_path());
        plat::writeBytes(path(rel), plat::toGbk(utf8));
    }
    std::string get(const std::string& rel) const { return plat::fromGbk(plat::readBytes(path(rel))); }

    fs::path dir;
    std::vector<plat::MsgBoxRequest> boxes;
    plat::MsgBoxHandler previous;
};

}  // namespace shelltest
