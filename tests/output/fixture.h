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

#include "model/biaotilan.h"
#include "model/bangzhuzu.h"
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
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/familywindow.h"

namespace outtest {

namespace fs = std::filesystem;

// An uncompressed 24-bit bitmap of w x h pixels (pictures are read by their content, whatever the name).
inline void writeBmp(const fs::path& p, int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * h);
    std::string b(size, '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    std::ofstream(p, std::ios::binary) << b;
}

struct OutputTest : ::testing::Test {
    fs::path dir;
    std::vector<plat::MsgBoxRequest> boxes;
    std::vector<std::string> opened;                   // addresses handed to the desktop
    std::vector<plat::SaveFileRequest> saveRequests;
    std::optional<std::string> saveAnswer;             // what the save dialog answers (nullopt: Cancel)

    void SetUp() override {
        plat::ensureApp();
        plat::ScreenMetrics m;
        m.widthTwips = 19200;
        m.heightTwips = 14400;
        m.workWidth = 19200;
        m.workHeight = 14400;
        plat::setScreenMetrics(m);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("output_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bjtxt");
        fs::create_directories(dir / "bjpicture");
        fs::create_directories(dir / "out");
        for (int k = 1; k <= 25; ++k) {
            const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
            writeBmp(dir / "bjpicture" / ("bjstt1-" + nn + ".gif"), 20, 16);
            writeBmp(dir / "bjpicture" / ("bjpmt1-" + nn + ".jpg"), 20, 30);
        }
        plat::writeLines((dir / "bjtxt" / "bjhelpje1.txt").string(), {});
        plat::writeLines((dir / "bjtxt" / "bjhelpft1.txt").string(), {});
        plat::setAppPath(dir.string());
        bj::gongzuozt = bj::Gongzuozt{};
        bj::canshukuai = bj::Canshukuai{};
        bj::cuowujl = bj::Cuowujl{};
        bj::bangzhuzu = bj::Bangzhuzu{};
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::shezhixiang = bj::Shezhixiang{};
        bj::shezhixiang.shoucicadsz = 1;
        bj::tuzhizt = bj::Tuzhizt{};
        bj::biaotilan = bj::Biaotilan{};
        for (long i = 1; i <= 20; ++i) bj::biaotilan.btlzihao[i] = 10;
        bj::dayinsz = bj::Dayinsz{};
        bj::wbkcao = bj::Wbkcao{};
        bj::cadzt = bj::Cadzt{};
        bj::lunkuo = bj::Lunkuo{};
        for (long i = 0; i <= 1500; ++i) bj::yuyanwenzi.wenzi[i] = "t" + std::to_string(i);
        bj::yuyanwenzi.yuyanhao = 0;
        bj::tianMulu();
        for (int f = 1; f <= 7; ++f)
            for (int k = 1; k <= 25; ++k) bj::mulu.gjmingcheng[f][k] = "构件" + std::to_string(k);
        plat::setMsgBoxHandler([this](const plat::MsgBoxRequest& r) {
            boxes.push_back(r);
            return plat::vbOK;
        });
        plat::setOpenAddressHandler([this](const std::string& a) { opened.push_back(a); });
        plat::setSaveFileHandler([this](const plat::SaveFileRequest& r) -> std::optional<std::string> {
            saveRequests.push_back(r);
            return saveAnswer;
        });
        bj::installOutput();
    }

    void TearDown() override {
        if (bj::FamilyWindow* w = bj::loadedFamilyWindow(1)) w->unload();
        plat::doEvents();
        plat::setMsgBoxHandler({});
        plat::setOpenAddressHandler({});
        plat::setSaveFileHandler({});
        plat::setCadFactory({});
        plat::resetScreenMetrics();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The family-1 window, loaded and active.
    bj::FamilyWindow& window() {
        bj::FamilyWindow& w = bj::familyWindow(1);
        if (!w.isActive()) w.activate();
        bj::gongzuozt.dqchuangkou = &w;
        return w;
    }
};

}  // namespace outtest
