// The first components of families 1 to 4 in their family windows, offscreen: parameter definition, the
// checks' messages, a full draw of every view, and the outline in the coordinate and AutoCAD modes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "coords/anzhuang.h"
#include "coords/formzbsj.h"
#include "dims/jihe.h"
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
#include "model/zbbiao.h"
#include "output/baocun.h"
#include "output/cad.h"
#include "output/formdysz.h"
#include "platform/app.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "shell/yhcswenjian.h"
#include "support/cad_recorder.h"
#include "support/cputime.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/errlog.h"
#include "typewin/shell/daohang.h"
#include "typewin/shell/familywindow.h"
#include "unfold/kuangjia.h"
#include "view/anniu.h"
#include "view/huabu.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

struct Zhankai : support::FamilyWindowTest {
    support::CadRecord cad;

    void SetUp() override {
        startProgram("zhankai", true, {installMingling, installHuitu, installZuobiao});
        for (int f = 1; f <= 4; ++f) support::writeFamilyFiles(dir, f, 25);
        support::resetWindowRecords();
        support::resetDrawingRecords();
        for (int i = 1; i <= 3; ++i) shezhixiang.xianshixuanxiang[i] = 1;
        cadzt.cadbanbenhao = 4;
        support::numberTexts();
        tianMulu();
        recordBoxes();
        support::recordCad(cad);
    }
    void TearDown() override {
        unloadFamilyWindows(1, 4);
        plat::doEvents();
        plat::setCadFactory({});
        plat::setCadOutputDir("");
        plat::setOpenAddressHandler({});
        restore();
    }

    // Family f with its first component chosen: the parameter page.
    FamilyWindow& canshuye(int f) {
        FamilyWindow& w = open(f);
        plat::sim::click(w.image("Imaxigmu", 1));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        return w;
    }
    // Family f drawn at its default values.
    FamilyWindow& huiMoren(int f) {
        FamilyWindow& w = canshuye(f);
        tian(w, morenzhi());
        huitu(w);
        return w;
    }
    static void tian(FamilyWindow& w, const std::vector<double>& v) {
        for (int i = 1; i <= canshukuai.csgeshu; ++i)
            w.textBox("Text1", i).setText(i <= static_cast<int>(v.size()) ? plat::CStr(v[i - 1]) : "1");
    }
    static void huitu(FamilyWindow& w) {
        plat::Control& c = w.commandButton("Comhuitu");
        ASSERT_TRUE(c.onClick);
        c.onClick();
    }
    // The current view drawn again in output mode `moshi`, as the view and output buttons do.
    static void shitu(FamilyWindow& w, int v, int moshi) {
        gongzuozt.dqshitu = static_cast<int16_t>(v);
        gongzuozt.shuchumoshi = static_cast<uint8_t>(moshi);
        w.bjzkt();
    }
    // The CAD output through the DXF writer itself (the stand-in), into a folder of the test, nothing opened.
    int dxf = 0, cadJujue = 0;  // drawings written, transfers refused
    void realCad() {
        plat::setCadFactory({});
        plat::setCadOutputDir((dir / "cad").string());
        plat::setOpenAddressHandler([](const std::string&) {});
    }
    // After a pass in the CAD output mode: refused with its message and nothing written, or drawings that read
    // back within the bound; no file is left for the next pass.
    void checkCad(const std::string& what) {
        std::error_code ec;
        const bool refusalTold =
            std::any_of(boxes.begin(), boxes.end(), [](const plat::MsgBoxRequest& b) { return b.prompt == "t1360"; });
        for (const auto& e : fs::directory_iterator(dir / "cad", ec)) {
            EXPECT_FALSE(refusalTold) << what << ": a refused transfer wrote " << e.path();
            for (const plat::DxfEntity& d : plat::readDxf(e.path().string())) {
                const bool usable = d.arc ? plat::cadUsableArc(d.a, d.radius) : plat::cadUsableLine(d.a, d.b);
                EXPECT_TRUE(usable) << what << ": " << d.a[0] << " " << d.a[1] << " in " << e.path();
            }
            ++dxf;
            fs::remove(e.path(), ec);
        }
        cadJujue += refusalTold;
    }

    // The pattern view sent to AutoCAD afresh: how many entities went.
    size_t songCad(FamilyWindow& w) {
        cad.entities.clear();
        shitu(w, 1, 3);
        return cad.entities.size();
    }
    static const plat::Canvas& tu1(FamilyWindow& w) { return huabu(w, "Picture1"); }
    std::vector<double> morenzhi() const {
        std::vector<double> v;
        for (int i = 1; i <= canshukuai.csgeshu; ++i) v.push_back(canshukuai.csmoren[i]);
        return v;
    }
};

struct Dingyi {
    int family;
    int count;
    std::vector<int> captions;
    std::vector<double> defaults;
};

}  // namespace

// ---- page state 1: the parameter definitions ----------------------------------------------------------
TEST_F(Zhankai, ParameterDefinitions) {
    const Dingyi ds[] = {
        {1, 5, {229, 230, 231, 232, 233}, {350, 25, 250, 4, 24}},
        {2, 3, {478, 479, 247}, {300, 300, 4}},
        {3, 7, {615, 616, 481, 617, 618, 247, 248}, {300, 200, 200, 250, 35, 4, 24}},
        {4, 5, {585, 755, 581, 247, 248}, {300, 500, 300, 4, 24}},
    };
    for (const Dingyi& d : ds) {
        SCOPED_TRACE(d.family);
        canshuye(d.family);
        EXPECT_EQ(canshukuai.csgeshu, d.count);
        for (int i = 0; i < d.count; ++i) {
            EXPECT_EQ(canshukuai.csmingcheng[i + 1].rfind("t" + std::to_string(d.captions[i]), 0), 0u);
            EXPECT_EQ(canshukuai.csmoren[i + 1], d.defaults[i]);
        }
    }
}

// ---- the checks: one message box, back to the parameter page, nothing drawn ---------------------------
TEST_F(Zhankai, ChecksShowTheirMessageAndReturnToParameterEntry) {
    struct C {
        int family;
        std::vector<double> v;
        std::string prompt;
    };
    const C cs[] = {
        {1, {350, 25, 250, 4, 14}, "t238 t240"},
        {1, {350, 25, 250, 4, 364}, "t237 t240"},
        {1, {350, 90, 250, 4, 24}, "t235t240"},
        {1, {350, 25, 80, 4, 24}, "t239 t240"},
        {1, {350, 0, 250, 4, 24}, "t234t240"},
        {2, {0, 300, 4}, "t234t240"},
        {3, {300, 200, 300, 250, 35, 4, 24}, "t621t240"},
        {3, {300, 50, 200, 250, 90, 4, 24}, "t624t240"},
        {3, {300, 200, 200, 112, 35, 4, 24}, "t623t240"},
        {4, {0, 500, 300, 4, 5}, "t756t240"},
        {4, {300, 500, 300, 4, 362}, "t620t240"},
        {4, {300, 500, 300, 4, 40000}, "t620t240"},
        {4, {300, 500, 300, 4, -40000}, "t619t240"},
        {4, {300, 500, 300, 4, 999999999999}, "t620t240"},
    };
    for (const C& c : cs) {
        SCOPED_TRACE(c.prompt + " family " + std::to_string(c.family));
        FamilyWindow& w = canshuye(c.family);
        boxes.clear();
        tian(w, c.v);
        huitu(w);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, c.prompt);
        EXPECT_EQ(boxes[0].title, "t135");
        EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        EXPECT_EQ(canshukuai.tishibz, 1);
        w.unload();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// ---- a full draw of every view of each component -----------------------------------------------------
TEST_F(Zhankai, EveryViewIsDrawnOnTheSheet) {
    const int views[] = {1, 1, 2, 1};
    const int captions[][3] = {{241, 241, 0}, {242, 242, 0}, {625, 626, 0}, {757, 758, 0}};
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        FamilyWindow& w = huiMoren(f);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        EXPECT_EQ(gongzuozt.dqshitu, 0);  // a recompute always shows the component first
        EXPECT_GT(tuzhizt.tubili, 0);
        EXPECT_GT(tu1(w).displayList().size(), 20u);
        EXPECT_EQ(w.label("Label1").caption(), "t" + std::to_string(captions[f - 1][0]));
        EXPECT_EQ(gongzuozt.anniuxianshi[11], 1);
        EXPECT_EQ(gongzuozt.anniuxianshi[12], f == 3 ? 1 : 0);
        for (int v = 1; v <= views[f - 1]; ++v) {
            SCOPED_TRACE(v);
            shitu(w, v, 1);
            EXPECT_GT(tu1(w).displayList().size(), 20u);
            if (f != 3 || v == 1) {
                EXPECT_EQ(w.label("Label1").caption(), "t" + std::to_string(captions[f - 1][1]));
            }
        }
        // Back to the component view without recompute.
        shitu(w, 0, 1);
        EXPECT_GT(tu1(w).displayList().size(), 20u);
        EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
        w.unload();
    }
}

// ---- the outline in the coordinate figure and in AutoCAD ----------------------------------------------
TEST_F(Zhankai, PipeOutlineForCoordinatesAndCad) {
    FamilyWindow& w = huiMoren(1);
    shitu(w, 1, 2);
    const Lunkuo& k = lunkuo;
    const zhankai::XieqieguanZhi& z = zhankai::a101Zhi();
    EXPECT_EQ(k.lkdianshu, 27);
    EXPECT_EQ(k.lkxianshu, 27);
    EXPECT_EQ(k.lkhushu, 0);
    EXPECT_EQ(gongzuozt.zbshitu, 1);
    EXPECT_DOUBLE_EQ(k.lky[3], z.g[1]);
    EXPECT_DOUBLE_EQ(k.lky[27], z.g[1]);
    EXPECT_DOUBLE_EQ(k.lky[15], z.g[13]);
    EXPECT_NEAR(k.lkx[15], z.L / 2, 1e-9);
    EXPECT_EQ(k.lkzhongdian[27], 1);
    EXPECT_GT(tu1(w).displayList().size(), 20u);

    ASSERT_EQ(songCad(w), 27u);
    for (const auto& e : cad.entities) EXPECT_FALSE(e.arc);
    // At the coordinates of the point table: the strip's foot from 0 to L.
    EXPECT_NEAR(cad.entities[0].a[0], 0, 1e-9);
    EXPECT_NEAR(cad.entities[0].b[0], z.L, 1e-9);
    EXPECT_NEAR(cad.entities[0].a[1], 0, 1e-9);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// One length reads the same wherever it is shown: each generator of the cut pipe at its example values in
// the pattern view, its value table, the point table of the coordinate figure and the coordinate listing.
// The generator at 90 degrees is the centre height, exactly 250 mm, whatever binary noise the cosine leaves.
TEST_F(Zhankai, CutPipeGeneratorsReadTheSameEverywhere) {
    FamilyWindow& w = huiMoren(1);
    shitu(w, 1, 1);
    const zhankai::XieqieguanZhi& z = zhankai::a101Zhi();
    const int m = z.m;
    ASSERT_EQ(m, 13);
    // The value table: "L<i>= <value>".
    std::map<int, std::string> biao;
    for (const auto& op : huabu(w, "Picture2").displayList()) {
        const size_t eq = op.text.find('=');
        if (op.kind == plat::OpKind::Text && op.text.rfind("L", 0) == 0 && eq != std::string::npos)
            biao[std::stoi(op.text.substr(1, eq - 1))] = plat::Trim(op.text.substr(eq + 1));
    }
    ASSERT_EQ(static_cast<int>(biao.size()), m);
    // The view: the generators dimensioned left to right after the strip's length and the seam allowance,
    // through generators 1 .. m .. 1.
    std::vector<std::string> shitu1;
    for (const auto& op : huabu(w, "Picture1").displayList())
        if (op.kind == plat::OpKind::RotatedText) shitu1.push_back(op.text);
    ASSERT_GE(shitu1.size(), static_cast<size_t>(z.n + 1));
    shitu1.erase(shitu1.begin(), shitu1.end() - (z.n + 1));
    auto shengcheng = [&](int i) { return i < m ? i + 1 : 2 * m - 1 - i; };
    for (int i = 0; i <= z.n; ++i)
        EXPECT_EQ(shitu1[i], quzhengWenben(plat::Val(biao.at(shengcheng(i))), 1)) << "L" << shengcheng(i);
    EXPECT_EQ(biao.at(7), "250");
    EXPECT_EQ(shitu1[6], "250");

    // The coordinate figure: points 3 to 27 run along the cut edge through generators 1 .. m .. 1.
    shitu(w, 1, 2);
    std::map<int, std::string> dianbiao;
    for (const auto& op : huabu(w, "Picture2").displayList()) {
        if (op.kind != plat::OpKind::Text || op.text.rfind("A", 0) != 0) continue;
        std::istringstream in(op.text.substr(1));
        int n = 0;
        std::string x, y;
        if (in >> n >> x >> y) dianbiao[n] = y;
    }
    std::map<int, std::string> liebiao;
    {
        std::istringstream in(zbsjWenbenText());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream l(line);
            std::string dian, x, y;
            if (l >> dian >> x >> y && dian.size() > 1 && dian[0] == 'A' &&
                std::isdigit(static_cast<unsigned char>(dian[1])))
                liebiao[std::stoi(dian.substr(1))] = y;
        }
    }
    ASSERT_EQ(dianbiao.size(), 27u);
    ASSERT_EQ(liebiao.size(), 27u);
    for (int i = 0; i <= z.n; ++i) {
        const int dian = 3 + i, j = shengcheng(i);
        EXPECT_EQ(dianbiao.at(dian), biao.at(j)) << "A" << dian << " and L" << j;
        EXPECT_EQ(liebiao.at(dian), biao.at(j)) << "A" << dian << " and L" << j;
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Zhankai, ConeOutlineSendsItsArcWhateverWasShownBefore) {
    FamilyWindow& w = huiMoren(2);
    // Straight after the draw command the arc goes, and of the lines only the two radii: the arc's
    // chords would cut its edge twice.
    shitu(w, 1, 3);
    ASSERT_EQ(cad.entities.size(), 3u);
    EXPECT_TRUE(cad.entities.back().arc);
    EXPECT_NEAR(cad.entities.back().radius, zhankai::a201Zhi().R, 1e-9);
    // At the coordinates of the point table: the apex x is the fan's half width, the arc's ends at y 0.
    double xmin = 0, ymin = 0;
    for (int i = 1; i <= lunkuo.lkdianshu; ++i)
        xmin = std::min(xmin, lunkuo.lkx[i]), ymin = std::min(ymin, lunkuo.lky[i]);
    EXPECT_NEAR(cad.entities[0].a[0], lunkuo.lkx[61] - xmin, 1e-9);
    EXPECT_NEAR(cad.entities[0].b[0], -xmin, 1e-9);
    EXPECT_NEAR(cad.entities[0].b[1], -ymin, 1e-9);
    EXPECT_NEAR(cad.entities[2].a[0], -xmin, 1e-9);  // the arc's centre is the apex
    shitu(w, 1, 2);
    const Lunkuo& k = lunkuo;
    EXPECT_EQ(k.lkdianshu, 62);
    EXPECT_EQ(k.lkxianshu, 62);
    EXPECT_EQ(k.lkhushu, 1);
    EXPECT_DOUBLE_EQ(k.lkx[62], 0);
    EXPECT_DOUBLE_EQ(k.lky[62], 0);
    EXPECT_EQ(k.lkduanshuju[1][4], 61);
    // The labelled figure edits nothing: the arc and the two radii still, not the chords.
    EXPECT_EQ(songCad(w), 3u);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Zhankai, WideConeTakesTheWideLayout) {
    FamilyWindow& w = canshuye(2);
    tian(w, {1000, 100, 4});
    huitu(w);
    shitu(w, 1, 1);
    EXPECT_GT(zhankai::a201Zhi().jiaodu, 350);
    EXPECT_DOUBLE_EQ(tuzhizt.bianjux, 10);
    EXPECT_DOUBLE_EQ(tuzhizt.bianjuy, 24);
    EXPECT_DOUBLE_EQ(tuzhizt.bianjuyou, 22);
    EXPECT_DOUBLE_EQ(tuzhizt.bianjuxia, 8);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Zhankai, BendPipeOutlineAndReducerView) {
    FamilyWindow& w = huiMoren(3);
    shitu(w, 1, 2);
    const Lunkuo& k = lunkuo;
    EXPECT_EQ(k.lkdianshu, 27);
    EXPECT_EQ(k.lkxianshu, 27);
    EXPECT_DOUBLE_EQ(k.lkx[2], 955.0);
    EXPECT_NEAR(k.lky[3], 169.164, 5e-4);
    EXPECT_NEAR(k.lkx[15], 477.5, 1e-9);
    EXPECT_NEAR(k.lky[15], 266.193, 5e-4);
    EXPECT_EQ(songCad(w), 27u);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Zhankai, RoundToSquareOutlineIsBuiltOnceAndReused) {
    FamilyWindow& w = huiMoren(4);
    shitu(w, 1, 2);
    const Lunkuo& k = lunkuo;
    const zhankai::Fangyuan& f = zhankai::a401Zhi().f;
    ASSERT_EQ(k.lkdianshu, 31);
    EXPECT_EQ(k.lkxianshu, 31);
    EXPECT_EQ(k.lkzhongdian[31], 1);
    const double ymax = zhankai::a401Zhi().fanwei.tuymax;
    EXPECT_DOUBLE_EQ(k.lkyuandiany, ymax);
    EXPECT_NEAR(k.lkx[3], -250, 1e-9);
    EXPECT_NEAR(k.lky[3], ymax, 1e-9);
    EXPECT_NEAR(k.lkx[4], 250, 1e-9);
    EXPECT_NEAR(k.lkx[7], f.yuanxb[7], 1e-12);   // quarter b from its last point
    EXPECT_NEAR(k.lkx[14], f.yuanxa[2], 1e-12);  // quarter a from its second
    EXPECT_NEAR(k.lkx[31], f.yuanxc[1], 1e-12);  // quarter c back to its first
    double ymin = 1e9;
    for (int i = 1; i <= 31; ++i) ymin = std::min(ymin, k.lky[i]);
    EXPECT_NEAR(ymin, 0, 1e-9);

    // An edit of the standing outline reaches AutoCAD: the outline is not rebuilt.
    lunkuo.lkx[1] += 5;
    double xmin = lunkuo.lkx[1];
    for (int i = 1; i <= 31; ++i) xmin = std::min(xmin, lunkuo.lkx[i]);
    const double bianji = lunkuo.lkx[1] - xmin;
    ASSERT_EQ(songCad(w), 31u);
    EXPECT_DOUBLE_EQ(cad.entities[0].a[0], bianji);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Zhankai, RedrawWithoutRecomputeNeverValidates) {
    FamilyWindow& w = huiMoren(1);
    // The boxes are edited to a failing value, but the view buttons draw from the stored values.
    tian(w, {350, 25, 250, 4, 14});
    boxes.clear();
    shitu(w, 1, 1);
    shitu(w, 0, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(zhankai::a101Zhi().n, 24);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
}

TEST_F(Zhankai, RoundToSquareRoundsTheDivisionCount) {
    FamilyWindow& w = canshuye(4);
    for (double n : {12.5, 11.5}) {
        gongzuozt.chuangkouzhuangtai = 2;
        tian(w, {300, 500, 300, 4, n});
        huitu(w);
        EXPECT_TRUE(boxes.empty()) << n;
        EXPECT_EQ(zhankai::a401Zhi().n, 12) << n;
        EXPECT_EQ(zhankai::a401Zhi().f.sifendianshu, 4);
    }
    shitu(w, 1, 2);
    EXPECT_EQ(lunkuo.lkdianshu, 19);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A round-to-square whose triangles cannot close (a side longer than the other two together) is refused
// with the calculation message and leaves no pattern behind.
TEST_F(Zhankai, RoundToSquareWithoutItsTrianglesIsRefused) {
    FamilyWindow& w = canshuye(4);
    tian(w, {703.1, 500, 5, 4, 12});
    huitu(w);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t191");
    EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_EQ(cuowujl.errn, 1) << cuowujl.errjilu;
    EXPECT_TRUE(tu1(w).displayList().empty());

    // The same window draws sound values afterwards.
    boxes.clear();
    tian(w, morenzhi());
    huitu(w);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_GT(tu1(w).displayList().size(), 20u);
}

// A wall too thick for the pipe's height leaves out the broken-out section instead of failing.
TEST_F(Zhankai, ThickWallOnAShortPipeDrawsWithoutErrors) {
    FamilyWindow& w = canshuye(1);
    tian(w, {350, 25, 120, 100, 24});
    huitu(w);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_GT(tu1(w).displayList().size(), 10u);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// Dimensions that pass every check but are absurdly large: each draw, in every view and output mode, ends
// within a second and leaves a drawing. The CAD output goes through the DXF writer itself.
TEST_F(Zhankai, HugeAcceptedDimensionsDrawWithinASecond) {
    realCad();
    struct C {
        int family;
        std::vector<double> v;
        int views;
    };
    const C cs[] = {
        {2, {9999999999, 300, 4}, 1},
        {2, {300, 300, 100000000}, 1},
        {2, {9999999999, 9999999999, 9999999999}, 1},
        {4, {300, 1000000000000, 300, 4, 24}, 1},
        {4, {1e-300, 1e12, 1e-300, 1e300, 360}, 1},
        {1, {9999999999, 25, 250, 4, 24}, 1},
        {1, {350, 25, 1e15, 1e14, 24}, 1},
        {3, {3e10, 200, 2e10, 1e11, 35, 4, 24}, 2},
    };
    for (const C& c : cs) {
        SCOPED_TRACE("family " + std::to_string(c.family) + " " + plat::CStr(c.v[0]) + " " + plat::CStr(c.v[1]));
        FamilyWindow& w = canshuye(c.family);
        tian(w, c.v);
        support::CpuStopwatch watch;
        huitu(w);
        EXPECT_LT(watch.elapsed(), std::chrono::seconds(1));
        for (int v = 1; v <= c.views; ++v) {
            for (int moshi = 1; moshi <= 3; ++moshi) {
                SCOPED_TRACE("view " + std::to_string(v) + " mode " + std::to_string(moshi));
                boxes.clear();
                watch.restart();
                shitu(w, v, moshi);
                EXPECT_LT(watch.elapsed(), std::chrono::seconds(1));
                if (moshi == 3) checkCad("view " + std::to_string(v));
            }
        }
        watch.restart();
        shitu(w, 0, 1);
        EXPECT_LT(watch.elapsed(), std::chrono::seconds(1));
        w.unload();
    }
    EXPECT_GT(dxf, 0);  // the writer itself was used
}

// Values far beyond any sheet in every box of the seven computing components: a draw is refused with a
// message, or drawn whole, or drawn with the drawing message; a failure the log records is never kept from
// the user. Every view the component offers, in every output mode. At 1e15 and 1e30 some pictures are placed
// and sized far beyond what a window takes (the sanitizer build checks that arithmetic). The CAD output goes
// through the DXF writer itself: a transfer beyond what a CAD program can use is refused with its message and
// writes nothing; any other writes a drawing that reads back within that bound.
struct Zhankai7 : Zhankai {
    void SetUp() override {
        Zhankai::SetUp();
        for (int f = 5; f <= 7; ++f) support::writeFamilyFiles(dir, f, 15);
    }
    void TearDown() override {
        unloadFamilyWindows(5, 7);
        Zhankai::TearDown();
    }
};

TEST_F(Zhankai7, NoIncompleteDrawingIsSilentWhateverTheValue) {
    const double zhi[] = {1e15, 1e30, 1e154, 1e155, 1e200, 1e240, std::numeric_limits<double>::max()};
    int jujue = 0, tishi = 0;
    realCad();
    // A pass that recorded an error must have told the user: the drawing message, or the calculation message
    // with the parameter page back.
    const auto bixuTishi = [&](const std::string& what, long errn0) {
        if (cuowujl.errn == errn0) return;
        bool told = false;
        for (const auto& b : boxes)
            told = told || b.prompt.find("t192") != std::string::npos ||
                   (b.prompt == "t191" && gongzuozt.chuangkouzhuangtai == 2);
        EXPECT_TRUE(told) << what << ": " << cuowujl.errn - errn0 << " errors without a word\n" << cuowujl.errjilu;
        tishi += told;
    };
    for (int f = 1; f <= 7; ++f) {
        FamilyWindow& w0 = canshuye(f);
        const std::vector<double> moren = morenzhi();
        w0.unload();
        plat::doEvents();
        for (size_t i = 0; i < moren.size(); ++i) {
            for (double v : zhi) {
                const std::string what =
                    "family " + std::to_string(f) + " box " + std::to_string(i + 1) + " = " + plat::CStr(v);
                SCOPED_TRACE(what);
                FamilyWindow& w = canshuye(f);
                std::vector<double> c = moren;
                c[i] = v;
                tian(w, c);
                // Typed out in digits, as the box takes a number.
                char digits[400];
                std::snprintf(digits, sizeof digits, "%.0f", v);
                w.textBox("Text1", static_cast<int>(i) + 1).setText(digits);
                boxes.clear();
                long errn0 = cuowujl.errn;
                huitu(w);
                if (gongzuozt.chuangkouzhuangtai == 2) {
                    EXPECT_FALSE(boxes.empty()) << "refused without a word";
                    ++jujue;
                } else {
                    bixuTishi(what + " view 0", errn0);
                    for (int view = 0; view <= 4; ++view) {
                        if (view > 0 && gongzuozt.anniuxianshi[10 + view] != 1) continue;
                        for (int moshi = 1; moshi <= 3; ++moshi) {
                            boxes.clear();
                            errn0 = cuowujl.errn;
                            shitu(w, view, moshi);
                            const std::string where =
                                what + " view " + std::to_string(view) + " mode " + std::to_string(moshi);
                            bixuTishi(where, errn0);
                            if (moshi == 3) checkCad(where);
                            if (gongzuozt.chuangkouzhuangtai == 2) break;
                        }
                        if (gongzuozt.chuangkouzhuangtai == 2) break;
                    }
                }
                w.unload();
                plat::doEvents();
            }
        }
    }
    std::cout << jujue << " refused, " << tishi << " passes told of an incomplete drawing, " << dxf
              << " drawings written, " << cadJujue << " transfers refused\n";
    EXPECT_GT(dxf, 0);
    EXPECT_GT(cadJujue, 0);
}

// The outline of a pattern view takes no arc from another window's outline: after the cone's fan went to the
// CAD program, the transition's pattern, drawn again in its own window without a new draw command, sends
// its own lines only.
TEST_F(Zhankai, PatternOutlineTakesNoArcFromAnotherWindow) {
    FamilyWindow& w4 = huiMoren(4);
    FamilyWindow& w2 = huiMoren(2);
    shitu(w2, 1, 3);
    ASSERT_EQ(lunkuo.lkhushu, 1);
    open(4);
    shitu(w4, 0, 1);
    cad.entities.clear();
    shitu(w4, 1, 3);
    EXPECT_EQ(lunkuo.lkdianshu, 31);
    EXPECT_EQ(lunkuo.lkhushu, 0);
    ASSERT_EQ(cad.entities.size(), 31u);
    for (const auto& e : cad.entities) EXPECT_FALSE(e.arc);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// Every file the program writes for the user, each the way the user asks for it, on a disk that fails as
// the data is written or only when it is flushed: nothing reaches the disk (no file, no temporary), and the
// user gets one message, the true one: which file and why. The DXF goes through the drawing pass (CAD输出),
// which must not add the drawing message that sends the user to the parameters.
TEST_F(Zhankai, EveryOutputThatFailsIsToldOnceWithItsCause) {
    FamilyWindow& w = huiMoren(1);
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    shitu(w, 1, 1);  // the pattern view, whose outline CAD输出 sends
    plat::setCadFactory({});
    const fs::path out = dir / "out";
    fs::create_directories(out);
    plat::setCadOutputDir(out.string());
    std::vector<std::string> opened;
    plat::setOpenAddressHandler([&](const std::string& a) { opened.push_back(a); });
    std::optional<std::string> saveAnswer;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest&) { return saveAnswer; });
    plat::setPrinter(nullptr);
    ASSERT_FALSE(plat::printer().available()) << "a printer of the machine is in force";
    formzbsj().get().get<plat::RichTextBox>("RcTxt1").setText("  A1      0           0\r\n");
    ErrorTrap trap("  test  Err.Number：");
    const std::string sets = plat::joinPath(plat::appPath(), "bjtxt/bjyhcs.txt");
    std::string ini;  // a settings file of its own for each step: each is told once in the run
    struct Output {
        std::string what;
        std::function<void()> run;
        std::function<std::string()> file;  // the file the message names; empty: the DXF's own new name
        std::string before;                 // what the message says before it
    };
    const auto in = [&](const char* name) { return [&out, name] { return (out / name).string(); }; };
    const Output outputs[] = {
        {"DXF", [] { comCADclick(); }, [] { return std::string(); }, "t1340"},
        // The print settings over the sheet as 打印 leaves it composed (no composition is installed here).
        {"PDF",
         [] {
             dayinsz.dayintuhecheng = 1;
             formdysz().get().commandButton("Comqure").onClick();
         },
         in("sheet.pdf"), "t1272\r\nt1274\r\nt1340"},
        {"bitmap", [] { savepm(); }, in("sheet.bmp"), "t1340"},
        {"listing", [] { formzbsj().get().menu("savefile").onClick(); }, in("sheet.rtf"), "t1340"},
        {"settings", [&] { writePrivateProfileString("yuyan", "ztyuyan", "1", ini); }, [&] { return ini; }, "t1340"},
        {"sets at a store and the exit",
         [&] {
             duYhcs(trap);  // a run of its own
             yonghucanshu.yhcs[1][1][1][1] = "1";
             cunYhcs(trap);
             yonghucanshu.yhcs[1][1][1][1] = "2";
             xieYhcs(trap);
         },
         [&] { return sets; }, "t1340"},
    };
    for (const plat::WriteStep step : {plat::WriteStep::Write, plat::WriteStep::Flush}) {
        for (const Output& o : outputs) {
            SCOPED_TRACE(o.what + (step == plat::WriteStep::Flush ? " at the flush" : " as written"));
            for (const auto& e : fs::directory_iterator(out)) fs::remove_all(e.path());
            boxes.clear();
            opened.clear();
            saveAnswer = (out / "sheet").string();
            ini = (out / ("sheet" + std::to_string(static_cast<int>(step)) + ".ini")).string();
            const bool setsBefore = fs::exists(sets);
            const std::string setsOld = setsBefore ? plat::readBytes(sets) : "";
            plat::setWriteFault(plat::WriteFault{step, 0, ENOSPC});
            o.run();
            plat::setWriteFault(std::nullopt);
            EXPECT_EQ(boxes.size(), 1u) << (boxes.size() > 1 ? boxes[1].prompt : "");
            if (boxes.empty()) continue;
            const std::string& m = boxes[0].prompt;
            if (o.what == "DXF") {
                EXPECT_EQ(m.rfind("t1340" + (out / "bjcad-").string(), 0), 0u) << m;
                EXPECT_NE(m.find(".dxf\r\nt1341"), std::string::npos) << m;
            } else {
                EXPECT_EQ(m, o.before + o.file() + "\r\nt1341") << m;
            }
            EXPECT_EQ(m.find("t192"), std::string::npos);
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(fs::is_empty(out)) << fs::directory_iterator(out)->path();
            EXPECT_EQ(fs::exists(sets), setsBefore);
            if (setsBefore) {
                EXPECT_EQ(plat::readBytes(sets), setsOld);
            }
            for (const auto& e : fs::directory_iterator(dir / "bjtxt"))
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
    }
    // With room again, each is written.
    boxes.clear();
    comCADclick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt.find("t1340"), std::string::npos) << boxes[0].prompt;
    EXPECT_FALSE(plat::readDxf(plat::lastCadFile()).empty());
    plat::setOpenAddressHandler({});
    plat::setSaveFileHandler({});
    plat::setCadOutputDir("");
    formzbsj().unload();
    formdysz().unload();
    w.unload();
}
