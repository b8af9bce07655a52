// Family windows 5 to 7 driven offscreen: loading, what differs from the template, and the first
// component of each family drawn end to end (checks, views, outline of the coordinate figure).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "support/cputime.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/gouzi.h"
#include "typewin/shell/daohang.h"
#include "typewin/shell/family567.h"
#include "typewin/shell/familywindow.h"
#include "view/anniu.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

struct Fam567 : support::FamilyWindowTest {
    void SetUp() override {
        startProgram("fam567", false, {installMingling, installHuitu});
        for (int f = 5; f <= 7; ++f) support::writeFamilyFiles(dir, f, 15);
        support::resetWindowRecords();
        support::resetDrawingRecords();
        support::numberTexts();
        tianMulu();
        recordBoxes();
    }
    void TearDown() override {
        unloadFamilyWindows(5, 7);
        plat::doEvents();
        restore();
    }
    // Component 1 picked, its example values typed, the draw button pressed.
    FamilyWindow& draw(int f, const std::vector<std::pair<int, std::string>>& changes = {}) {
        FamilyWindow& w = open(f);
        plat::sim::click(w.image("Imaxigmu", 1));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        for (int i = 1; i <= canshukuai.csgeshu; ++i) w.textBox("Text1", i).setText(plat::CStr(canshukuai.csmoren[i]));
        for (const auto& [i, text] : changes) w.textBox("Text1", i).setText(text);
        w.commandButton("Comhuitu").onClick();
        return w;
    }
    static size_t ops(FamilyWindow& w, const char* pic = "Picture1") {
        return w.pictureBox(pic).canvas().displayList().size();
    }
    static void view(FamilyWindow& w, int n) { w.control("Comxiatu" + std::to_string(n)).onClick(); }
};

}  // namespace

TEST_F(Fam567, LoadingByFamily) {
    struct Case {
        int f, components, rows;
        const char* caption;
    } const cases[] = {{5, 9, 11, " t45"}, {6, 6, 13, " t46"}, {7, 15, 13, " t47"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        FamilyWindow& w = open(c.f);
        EXPECT_EQ(gongzuozt.leixinghao, c.f);
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(gongzuozt.zileixingshu, c.components);
        EXPECT_EQ(gongzuozt.cshangshu, c.rows);
        EXPECT_EQ(gongzuozt.zileixinghao, 1);
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
        EXPECT_EQ(w.array("Text1").count(), c.rows + 1);
        EXPECT_FALSE(w.commandButton("Comxiangmuye").visible());
        EXPECT_EQ(w.has("Label2"), c.f == 7);
        if (c.f == 7) {
            EXPECT_FALSE(w.label("Label2").visible());
            EXPECT_FALSE(w.label("Label3").visible());
        }
        w.unload();
        plat::doEvents();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Fam567, CreditLinesOnlyInFamilySixAndOnlyForTheExactWord) {
    FamilyWindow& w6 = open(6);
    plat::sim::click(w6.image("Imaxigmu", 1));
    w6.textBox("Text1", 1).setText(kZuozheCi);
    w6.commandButton("Comhuitu").onClick();
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);  // nothing drawn, nothing checked
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(w6.has("Labzuozhe1"));
    EXPECT_TRUE(w6.label("Labzuozhe1").visible());
    EXPECT_LT(w6.label("Labzuozhe1").top(), w6.commandButton("Comhuitu").top());
    EXPECT_GT(w6.label("Labzuozhe2").top(), w6.commandButton("Comhuitu").top());

    // With a trailing blank the word goes to the draw command, which rejects it as not a number.
    w6.textBox("Text1", 1).setText(std::string(kZuozheCi) + " ");
    w6.commandButton("Comhuitu").onClick();
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_FALSE(boxes.empty());
    w6.unload();
    plat::doEvents();

    boxes.clear();
    FamilyWindow& w5 = open(5);
    plat::sim::click(w5.image("Imaxigmu", 1));
    w5.textBox("Text1", 1).setText(kZuozheCi);
    w5.commandButton("Comhuitu").onClick();
    EXPECT_FALSE(w5.has("Labzuozhe1"));
    EXPECT_FALSE(boxes.empty());
}

TEST_F(Fam567, ReducerDrawsItsViewsAndOutline) {
    FamilyWindow& w = draw(5);
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(gongzuozt.dqshitu, 0);
    EXPECT_EQ(tuzhizt.tubiaoti, "t844");
    EXPECT_GT(ops(w), 0u);
    EXPECT_EQ(gongzuozt.anniuxianshi[11], 1);
    EXPECT_EQ(gongzuozt.anniuxianshi[12], 0);

    view(w, 1);
    EXPECT_EQ(gongzuozt.dqshitu, 1);
    EXPECT_EQ(tuzhizt.tubiaoti, "t1250");  // from the language table, as every caption
    EXPECT_EQ(lunkuo.lkdianshu, 10);
    EXPECT_EQ(lunkuo.lkxianshu, 13);
    EXPECT_NEAR(lunkuo.lkx[4], 880.40, 5e-3);
    EXPECT_NEAR(lunkuo.lky[9], 740.16, 5e-3);
    EXPECT_GT(ops(w), 17u);  // 17 segments and two overall dimensions
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Fam567, ReducerCheckReturnsToTheParameterPage) {
    for (const auto& change : std::vector<std::pair<int, std::string>>{{5, "0"}, {1, "-3"}, {8, "-1"}}) {
        boxes.clear();
        draw(5, {change});
        ASSERT_EQ(boxes.size(), 1u) << change.first;
        EXPECT_EQ(boxes[0].prompt, "t234t240");
        EXPECT_EQ(boxes[0].title, "t135");
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        familyWindow(5).unload();
        plat::doEvents();
    }
}

TEST_F(Fam567, BranchChecksAndViews) {
    struct C {
        int k;
        const char* v;
        const char* msg;
    } const cases[] = {{10, "7", "t923t240"}, {10, "5", "t919t240"}, {5, "500", "t921t240"}, {3, "150", "t924t240"}};
    for (const C& c : cases) {
        boxes.clear();
        draw(6, {{c.k, c.v}});
        ASSERT_EQ(boxes.size(), 1u) << c.k;
        EXPECT_EQ(boxes[0].prompt, c.msg);
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        familyWindow(6).unload();
        plat::doEvents();
    }
    boxes.clear();
    FamilyWindow& w = draw(6);
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(gongzuozt.tuxuhaoshu, 6);
    EXPECT_EQ(gongzuozt.anniuxianshi[12], 1);
    view(w, 1);
    EXPECT_EQ(lunkuo.lkdianshu, 20);
    EXPECT_EQ(lunkuo.lkxianshu, 23);
    EXPECT_GT(ops(w), 0u);
    view(w, 2);
    EXPECT_EQ(lunkuo.lkdianshu, 18);
    EXPECT_EQ(lunkuo.lkduanbz[1], 2);
    EXPECT_EQ(tuzhizt.tubiaoti, "t929");
    EXPECT_GT(ops(w), 0u);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A check on the computed tables fails after the division count has passed its own: the window counts its
// views by the new count all the same, and the message is shown as every family's failed check is.
TEST_F(Fam567, BranchTableCheckAfterTheCountPassed) {
    draw(6, {{10, "8"}, {3, "150"}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t924t240");
    EXPECT_EQ(boxes[0].title, "t135");
    EXPECT_EQ(boxes[0].buttons, plat::vbCritical | plat::vbOKOnly);
    EXPECT_EQ(cuowujl.xiaoxi, "t924");
    EXPECT_EQ(canshukuai.tishibz, 1);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_EQ(gongzuozt.tuxuhaoshu, 8);
}

TEST_F(Fam567, SphereChecksViewsAndCoordinateFigure) {
    draw(7, {{3, "14"}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t643t240");
    familyWindow(7).unload();
    plat::doEvents();

    boxes.clear();
    FamilyWindow& w = draw(7);
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(tuzhizt.tubiaoti, "t1036");
    EXPECT_GT(ops(w), 10u);  // outline circle, meridians, 12-gon with radii, section detail
    view(w, 1);
    EXPECT_EQ(tuzhizt.tubiaoti, "t103712t1038");
    EXPECT_EQ(lunkuo.lkdianshu, 24);
    EXPECT_NEAR(lunkuo.lkx[13], 1029.53, 5e-3);
    EXPECT_EQ(zbbiao.zbhangshu, 7);
    EXPECT_GT(ops(w), 24u);  // the four edge polylines of 6 pieces each, and dimensions

    // The coordinate figure of the same view uses the same outline.
    w.control("Comxiatu1").onMouseMove(0, 0, 0, 0);
    w.control("Comzbsj").onClick();
    EXPECT_EQ(gongzuozt.shuchumoshi, 2);
    EXPECT_EQ(lunkuo.lkdianshu, 24);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Fam567, ButtonsThatDifferFromTheTemplate) {
    FamilyWindow& w6 = draw(6);
    // The variant view lays the view out again once, until a view button clears it.
    gongzuozt.bujuyouxiao = 1;
    w6.control("Comxiatu1a").onClick();
    EXPECT_EQ(gongzuozt.shitu1a, 1);
    const auto before = ops(w6);
    w6.control("Comxiatu1a").onClick();
    EXPECT_EQ(ops(w6), before);
    view(w6, 1);
    EXPECT_EQ(gongzuozt.shitu1a, 0);
    EXPECT_FALSE(w6.control("Comkjzk").onClick);
    w6.unload();
    plat::doEvents();

    FamilyWindow& w7 = draw(7);
    w7.control("Comshitu2").onClick();
    EXPECT_EQ(gongzuozt.xuanshitu, 5);
    // Picture3 presses are ignored on the print pages of component 2 only.
    gongzuozt.zileixinghao = 2;
    gongzuozt.chuangkouzhuangtai = 4;
    wbkcao.jiaodianci = "x";
    w7.control("Picture3").onMouseDown(1, 0, 10, 10);
    EXPECT_EQ(wbkcao.jiaodianci, "x");
    gongzuozt.chuangkouzhuangtai = 3;
    w7.control("Picture3").onMouseDown(1, 0, 10, 10);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");

    // The layout button does nothing on the parameter page.
    gongzuozt.chuangkouzhuangtai = 2;
    gongzuozt.bujuyouxiao = 1;
    w7.control("Comtuxuhao").onClick();
    EXPECT_EQ(gongzuozt.bujuyouxiao, 1);
}

TEST_F(Fam567, FamilyFivePictureClickRestoresTheHelpBox) {
    FamilyWindow& w5 = open(5);
    plat::sim::click(w5.image("Imaxigmu", 1));
    plat::Control& help = w5.control("RcText2");
    help.setTop(pingmu.bzkuangtop);
    w5.image("Images").onClick();
    EXPECT_EQ(help.top(), pingmu.bzkuangpingshitop);
    w5.unload();
    plat::doEvents();

    FamilyWindow& w6 = open(6);
    plat::sim::click(w6.image("Imaxigmu", 1));
    EXPECT_FALSE(w6.image("Images").onClick);
}

namespace {
// The texts printed on a picture, upright or turned, in drawing order.
std::vector<std::string> wenzi(FamilyWindow& w) {
    std::vector<std::string> v;
    for (const auto& op : w.pictureBox("Picture1").canvas().displayList())
        if (op.kind == plat::OpKind::Text || op.kind == plat::OpKind::RotatedText) v.push_back(op.text);
    return v;
}
bool you(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
std::string lianjie(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "[" + x + "]";
    return s;
}
}  // namespace

// Caption, then h and b in the front view, px, L2, py, w2, w1, l1 in the top view, and the centre mark.
TEST_F(Fam567, ReducerComponentViewCarriesItsDimensions) {
    FamilyWindow& w = draw(5);
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(lianjie(wenzi(w)), "[t844][4][500][150][420][210][300][240][320][o]");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    familyWindow(5).unload();
    plat::doEvents();
    // Small offsets take the short form; opening 1 wider than opening 2 on both sides.
    FamilyWindow& w2 = draw(5, {{6, "30"}, {7, "-20"}, {1, "500"}, {2, "400"}});
    ASSERT_TRUE(boxes.empty());
    const auto v = wenzi(w2);
    EXPECT_EQ(v.size(), 10u) << lianjie(v);
    EXPECT_TRUE(you(v, "500") && you(v, "400") && you(v, "o")) << lianjie(v);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// Caption, diameter with wall, depth with wall, L1, L4, L2, w and the angle; the steep and the upright branch draw too.
TEST_F(Fam567, BranchComponentViewCarriesItsDimensions) {
    FamilyWindow& w = draw(6);
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(lianjie(wenzi(w)), "[t927][Φ400][4][300][3][600][400][500][240][65°]");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    for (const char* jiao : {"50", "90"}) {
        familyWindow(6).unload();
        plat::doEvents();
        FamilyWindow& w2 = draw(6, {{6, jiao}});
        ASSERT_TRUE(boxes.empty()) << jiao << boxes.front().prompt;
        const auto v = wenzi(w2);
        EXPECT_EQ(v.size(), 10u) << lianjie(v);
        EXPECT_TRUE(you(v, std::string(jiao) + "°")) << lianjie(v);
        EXPECT_EQ(cuowujl.errn, 0) << jiao << cuowujl.errjilu;
    }
}

// One box at a time made absurdly large, then every box scaled up: whatever passes the checks is drawn,
// in every view, within a second.
TEST_F(Fam567, HugeValuesDrawWithinASecond) {
    for (int f = 5; f <= 7; ++f) {
        open(f);
        plat::sim::click(familyWindow(f).image("Imaxigmu", 1));
        std::vector<double> moren;
        for (int i = 1; i <= canshukuai.csgeshu; ++i) moren.push_back(canshukuai.csmoren[i]);
        familyWindow(f).unload();
        plat::doEvents();
        std::vector<std::vector<std::pair<int, std::string>>> cases;
        for (int i = 1; i <= static_cast<int>(moren.size()); ++i) cases.push_back({{i, "9999999999"}});
        cases.emplace_back();
        for (int i = 1; i <= static_cast<int>(moren.size()); ++i)
            cases.back().push_back({i, plat::CStr(moren[i - 1] * 1e12)});
        for (const auto& c : cases) {
            SCOPED_TRACE("family " + std::to_string(f) + " box " + std::to_string(c.front().first) + " of " +
                         std::to_string(c.size()));
            support::CpuStopwatch watch;
            FamilyWindow& w = draw(f, c);
            EXPECT_LT(watch.elapsed(), std::chrono::seconds(1));
            if (gongzuozt.chuangkouzhuangtai == 3) {
                for (int v = 1; v <= gongzuozt.tuxuhaoshu && v <= 2; ++v) {
                    watch.restart();
                    view(w, v);
                    EXPECT_LT(watch.elapsed(), std::chrono::seconds(1)) << "view " << v;
                }
            }
            w.unload();
            plat::doEvents();
        }
    }
}
