// Family windows driven offscreen: a fresh program folder with a family's gallery pictures and help texts,
// a fixed screen, the shared records a window reads set back, and the message boxes recorded.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/canshukuai.h"
#include "model/chongzhi.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "support/records.h"
#include "support/screen.h"
#include "typewin/shell/familywindow.h"

namespace support {

namespace fs = std::filesystem;

// An uncompressed 24-bit bitmap of w x h pixels, every colour byte `fill` (pictures are read by their
// content, whatever the name).
inline void writeBmp(const fs::path& p, int w, int h, unsigned char fill = 0) {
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
    for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<char>(fill);
    std::ofstream(p, std::ios::binary) << b;
}

// A fresh, empty folder below the temporary folder, <prefix>_<process>[_<test>], holding bjtxt and bjpicture.
inline fs::path programFolder(const std::string& prefix, bool perTest) {
    std::string name = prefix + "_" + std::to_string(::getpid());
    if (perTest) name += std::string("_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "bjtxt");
    fs::create_directories(dir / "bjpicture");
    return dir;
}

// The gallery pictures' sizes in pixels and their colour byte.
struct PictureSizes {
    int thumbWidth = 20, thumbHeight = 16;
    int largeWidth = 20, largeHeight = 30;
    unsigned char fill = 0;
};

// Family f's pictures for components 1..components (thumbnails bjstt<f>-<nn>.gif, large pictures
// bjpmt<f>-<nn>.jpg) and its two help texts, empty.
inline void writeFamilyFiles(const fs::path& dir, int f, int components, const PictureSizes& s = {}) {
    const std::string fam = std::to_string(f);
    for (int k = 1; k <= components; ++k) {
        const std::string nn = (k < 10 ? "0" : "") + std::to_string(k);
        writeBmp(dir / "bjpicture" / ("bjstt" + fam + "-" + nn + ".gif"), s.thumbWidth, s.thumbHeight, s.fill);
        writeBmp(dir / "bjpicture" / ("bjpmt" + fam + "-" + nn + ".jpg"), s.largeWidth, s.largeHeight, s.fill);
    }
    plat::writeLines((dir / "bjtxt" / ("bjhelpje" + fam + ".txt")).string(), {});
    plat::writeLines((dir / "bjtxt" / ("bjhelpft" + fam + ".txt")).string(), {});
}

// Every language text is "t<number>", so that a test sees which text went where.
inline void numberTexts() {
    for (long i = 0; i <= 1500; ++i) bj::yuyanwenzi.wenzi[i] = "t" + std::to_string(i);
}

// Every component named "构件<f>-<k>", or "构件<k>" without the family.
inline void nameComponents(bool withFamily = true) {
    for (int f = 1; f <= 7; ++f)
        for (int k = 1; k <= 25; ++k)
            bj::mulu.gjmingcheng[f][k] = "构件" + (withFamily ? std::to_string(f) + "-" : "") + std::to_string(k);
}

// The base of the family-window fixtures: the program folder, the recorded message boxes, opening a window
// and putting the seams back.
struct FamilyWindowTest : ::testing::Test {
    fs::path dir;
    std::vector<plat::MsgBoxRequest> boxes;

    // The application up, each of `installers` run once in the program (as the start-up does), a
    // 19200 x 14400 screen and a fresh program folder (see programFolder) as the application's folder.
    void startProgram(const std::string& prefix, bool perTest, std::initializer_list<void (*)()> installers = {}) {
        plat::ensureApp();
        static std::set<void (*)()> installed;
        for (auto install : installers)
            if (installed.insert(install).second) install();
        fixScreen(19200, 14400);
        dir = programFolder(prefix, perTest);
        plat::setAppPath(dir.string());
    }
    // Message boxes are recorded in `boxes` and answered OK.
    void recordBoxes() {
        plat::setMsgBoxHandler([this](const plat::MsgBoxRequest& r) {
            boxes.push_back(r);
            return plat::vbOK;
        });
    }
    static void screen(double w, double h) { fixScreen(w, h); }
    // Family f's window shown and on screen.
    static bj::FamilyWindow& open(int f) {
        bj::showFamilyWindow(f);
        bj::FamilyWindow& w = bj::familyWindow(f);
        plat::sim::waitShown(w);
        return w;
    }
    static void unloadFamilyWindows(int first, int last) {
        for (int f = first; f <= last; ++f)
            if (bj::FamilyWindow* w = bj::loadedFamilyWindow(f)) w->unload();
    }
    // The message boxes, the screen and the temporary folder as they were before the test.
    void restore() {
        plat::setMsgBoxHandler({});
        plat::resetScreenMetrics();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace support
