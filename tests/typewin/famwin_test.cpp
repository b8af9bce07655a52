// Family windows driven offscreen: construction, gallery pages, button bar, component choice, back walk,
// the active-window rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/tuzhizt.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/kjsza.h"
#include "typewin/framework/xuanze.h"
#include "typewin/shell/familywindow.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

// Starts a program with picture files for families 1–4 and a help file for family 1, then fills
// the catalogue and the component names. It swaps the formhelp opener for one that only records
// the request. TearDown unloads the family windows and runs pending events before clearing that
// hook and calling restore().
struct FamWin : support::FamilyWindowTest {
    // Window names handed to the recording opener, in the order they were asked for.
    std::vector<std::string> opened;

    void SetUp() override {
        startProgram("famwin", false);
        // Thumbnails 100 x 80 pixels (1500 x 1200 twips); large pictures 200 x 300 pixels.
        for (int f = 1; f <= 4; ++f) support::writeFamilyFiles(dir, f, 25, {100, 80, 200, 300, 0xC0});
        // Component 3 of family 1 gets help lines in both the # and the $ section, and the
        // thumbnail test looks for them in RcText2.
        plat::writeLines((dir / "bjtxt" / "bjhelpje1.txt").string(),
                         {"#03 三号构件", "第一行帮助", "第二行帮助", "$03 Component three", "line"});
        support::numberTexts();
        yuyanwenzi.yuyanhao = 0;
        tianMulu();
        support::nameComponents();
        support::resetWindowRecords();
        recordBoxes();
        setWindowOpener("formhelp", [this] { opened.push_back("formhelp"); });
    }
    void TearDown() override {
        unloadFamilyWindows(1, 4);
        plat::doEvents();
        setWindowOpener("formhelp", {});
        restore();
    }
    // Element 0 of Imaxigmu is skipped, so the returned indices are component numbers; each array
    // holds one element more than the family has components.
    static std::vector<int> shownThumbnails(FamilyWindow& w) {
        std::vector<int> v;
        for (int i = 1; i < w.array("Imaxigmu").count(); ++i)
            if (w.image("Imaxigmu", i).visible()) v.push_back(i);
        return v;
    }
};

}  // namespace

TEST_F(FamWin, ConstructionByFamily) {
    struct Case {
        int f;
        int components;
        int rows;
        std::string caption;
    };
    // Each family has its own component and parameter-row counts, and the per-component and
    // per-row arrays follow them with one spare element, while Textbtl, Textbiti, Textpic and
    // Opzhihao have fixed sizes.
    for (const Case& c :
         {Case{1, 25, 13, "t41"}, Case{2, 22, 11, " t42"}, Case{3, 14, 12, " t43"}, Case{4, 17, 12, " t44"}}) {
        FamilyWindow& w = open(c.f);
        SCOPED_TRACE(c.f);
        EXPECT_EQ(gongzuozt.dqchuangkou, &w);
        EXPECT_EQ(gongzuozt.leixinghao, c.f);
        EXPECT_EQ(w.caption(), c.caption);
        EXPECT_EQ(gongzuozt.cshangshu, c.rows);
        EXPECT_EQ(gongzuozt.zileixingshu, c.components);
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
        EXPECT_EQ(w.array("Imaxigmu").count(), c.components + 1);
        EXPECT_EQ(w.array("Labgjbt").count(), c.components + 1);
        EXPECT_EQ(w.array("Imagest").count(), c.components + 1);
        EXPECT_EQ(w.array("Text1").count(), c.rows + 1);
        EXPECT_EQ(w.array("sptext").count(), c.rows + 1);
        EXPECT_EQ(w.array("Textbtl").count(), 21);
        EXPECT_EQ(w.array("Textbiti").count(), 13);
        EXPECT_EQ(w.array("Textpic").count(), 6);
        EXPECT_EQ(w.array("Opzhihao").count(), 5);
        EXPECT_EQ(w.label("Labzhihao", 3).caption(), "A3");
        // A newly opened window starts with Opzhihao 4 and Optzfx 0 chosen.
        EXPECT_TRUE(w.optionButton("Opzhihao", 4).value());
        EXPECT_TRUE(w.optionButton("Optzfx", 0).value());
        EXPECT_FALSE(w.optionButton("Optzfx", 1).value());
        // The gallery page: thumbnails shown, parameter rows and the page heading hidden; only Comhotu on the bar.
        EXPECT_TRUE(w.label("Labgjs").visible());
        EXPECT_FALSE(w.textBox("Text1", 1).visible());
        EXPECT_FALSE(w.label("Labelzubiti").visible());
        EXPECT_TRUE(w.commandButton("Comhotu").visible());
        EXPECT_EQ(w.commandButton("Comhotu").left(), 0);
        for (const char* b : {"Comsurucasu", "Comfada", "Comxiatu1", "Comshitu", "Comzbsj", "ComCAD"})
            EXPECT_FALSE(w.commandButton(b).visible()) << b;
        EXPECT_EQ(w.label("Labgjbt", 1).caption(), "      构件" + std::to_string(c.f) + "-1");
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(FamWin, GalleryPagesOnNarrowAndWideScreens) {
    {
        FamilyWindow& w = open(1);
        // At this size all 25 components of family 1 fit one page, so the page button stays
        // hidden.
        EXPECT_EQ(gongzuozt.meiyeshu, 66);  // 11 columns, 6 rows
        EXPECT_FALSE(w.commandButton("Comxiangmuye").visible());
        EXPECT_EQ(shownThumbnails(w).size(), 25u);
        w.unload();
        plat::doEvents();
    }
    // At 9600 × 7200 a page holds 15, so 25 components make pages 1–15 and 16–25. The button
    // caption changes with the page, and a click on the last page goes back to the first.
    screen(9600, 7200);
    FamilyWindow& w = open(1);
    EXPECT_EQ(gongzuozt.meiyeshu, 15);  // 5 columns, 3 rows
    plat::CommandButton& page = w.commandButton("Comxiangmuye");
    EXPECT_TRUE(page.visible());
    EXPECT_EQ(page.caption(), "t194");
    std::vector<int> first = shownThumbnails(w);
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(first.front(), 1);
    // The first thumbnail of each page sits at the top-left place.
    const double left1 = w.image("Imaxigmu", 1).left(), top1 = w.image("Imaxigmu", 1).top();
    // Component 16 opens the second page in the place of component 1, and component 6 starts the
    // second row below it at the same left edge, since there are five columns.
    EXPECT_EQ(w.image("Imaxigmu", 16).left(), left1);
    EXPECT_EQ(w.image("Imaxigmu", 16).top(), top1);
    EXPECT_EQ(w.image("Imaxigmu", 6).left(), left1);
    EXPECT_GT(w.image("Imaxigmu", 6).top(), top1);
    plat::sim::click(page);
    std::vector<int> second = shownThumbnails(w);
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second.front(), 16);
    EXPECT_EQ(page.caption(), "t37");
    plat::sim::click(page);
    EXPECT_EQ(shownThumbnails(w).size(), 15u);
    w.unload();
    plat::doEvents();

    // Family 3 (14 components) fits one page on the same screen.
    FamilyWindow& w3 = open(3);
    EXPECT_FALSE(w3.commandButton("Comxiangmuye").visible());
    EXPECT_EQ(shownThumbnails(w3).size(), 14u);
}

TEST_F(FamWin, ScreenTooSmallForOneThumbnailStillPagesThroughEveryComponent) {
    // Here not even one thumbnail fits, so meiyeshu falls to 1. Each click shows the next
    // component in the same top-left place, and after the last one the first comes back.
    screen(3000, 4000);
    // Family 3 included: its components past the first page must be reachable too.
    for (const auto& [f, count] : {std::pair{4, 17}, std::pair{3, 14}}) {
        FamilyWindow& w = open(f);
        EXPECT_EQ(gongzuozt.meiyeshu, 1);
        plat::CommandButton& page = w.commandButton("Comxiangmuye");
        ASSERT_TRUE(page.visible()) << f;
        const double left1 = w.image("Imaxigmu", 1).left(), top1 = w.image("Imaxigmu", 1).top();
        for (int k = 1; k <= count; ++k) {
            const std::vector<int> shown = shownThumbnails(w);
            ASSERT_EQ(shown, std::vector<int>{k}) << f;
            EXPECT_EQ(w.image("Imaxigmu", k).left(), left1);
            EXPECT_EQ(w.image("Imaxigmu", k).top(), top1);
            plat::sim::click(page);
        }
        EXPECT_EQ(shownThumbnails(w), std::vector<int>{1}) << f;
        EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
        w.unload();
        plat::doEvents();
    }
}

TEST_F(FamWin, ButtonBarFollowsThePageState) {
    screen(15360, 11520);
    FamilyWindow& w = open(2);
    // Component 3 of family 2 gets two variants, so Comxiatu1 and Comxiatu2 show but Comxiatu3
    // does not. The page state is set by hand and kjsza lays the bar out again from it.
    mulu.biantishu[2][3] = 2;
    gongzuozt.zileixinghao = 3;
    gongzuozt.chuangkouzhuangtai = 3;
    gongzuozt.dqshitu = 1;
    kjsza();
    // These are the narrow, medium and wide widths of the buju worked example, and each expected
    // left is the sum of the widths before it.
    const double n = 15360.0 / 28, d = 15360.0 / 22, wd = 15360.0 / 21;
    struct At {
        const char* name;
        double left;
    };
    double x = 0;
    std::vector<At> row;
    for (const auto& [name, width] : std::vector<std::pair<const char*, double>>{{"Comhotu", n},
                                                                                 {"Comsurucasu", n},
                                                                                 {"Comfada", n},
                                                                                 {"Comsuxi", n},
                                                                                 {"Comzihaji", d},
                                                                                 {"Comzihajian", d},
                                                                                 {"Comqupihuitu", n},
                                                                                 {"Comsixihuitu", n},
                                                                                 {"Comshitu", d},
                                                                                 {"Comxiatu1", d},
                                                                                 {"Comxiatu2", d},
                                                                                 {"Comcrtxt", n},
                                                                                 {"Comdayiyula", n},
                                                                                 {"Comdayi", n},
                                                                                 {"Comsave", wd},
                                                                                 {"Comsavepm", wd},
                                                                                 {"ComCAD", wd},
                                                                                 {"Comsuju", n},
                                                                                 {"Comzhebian", n}}) {
        row.push_back({name, x});
        x += width;
    }
    for (const At& a : row) {
        plat::CommandButton& b = w.commandButton(a.name);
        EXPECT_TRUE(b.visible()) << a.name;
        EXPECT_NEAR(b.left(), a.left, 1e-6) << a.name;
        EXPECT_EQ(b.top(), 0) << a.name;
        EXPECT_NEAR(b.height(), 357.12, 1e-9);
    }
    EXPECT_FALSE(w.commandButton("Comxiatu3").visible());
    EXPECT_FALSE(w.commandButton("Comyulahuitu").visible());
    // qbColor(11) is the lit colour and vbButtonFace the unlit one.
    EXPECT_EQ(w.commandButton("Comqupihuitu").backColor(), plat::qbColor(11));
    EXPECT_EQ(w.commandButton("Comxiatu1").backColor(), plat::qbColor(11));
    EXPECT_EQ(w.commandButton("Comsuju").backColor(), plat::qbColor(11));
    EXPECT_EQ(w.commandButton("Comsixihuitu").backColor(), plat::vbButtonFace);

    // Page state 4: the save, CAD and coordinate buttons go, the print buttons stay.
    gongzuozt.chuangkouzhuangtai = 4;
    kjsza();
    for (const char* b : {"Comsavepm", "ComCAD", "Comsuju", "Comzhebian"})
        EXPECT_FALSE(w.commandButton(b).visible()) << b;
    for (const char* b : {"Comcrtxt", "Comdayiyula", "Comdayi", "Comsave"})
        EXPECT_TRUE(w.commandButton(b).visible()) << b;

    // While a save runs the save button is lit and the print button is not.
    gongzuozt.baocunzhong = 1;
    // anniubuju alone recolours the buttons from baocunzhong.
    anniubuju();
    EXPECT_EQ(w.commandButton("Comsave").backColor(), plat::qbColor(11));
    EXPECT_EQ(w.commandButton("Comdayi").backColor(), plat::vbButtonFace);
}

TEST_F(FamWin, ThumbnailFillsTheParameterPageAndBackWalksToClosing) {
    FamilyWindow& w = open(1);
    // The stored user value must come back in the second parameter box once thumbnail 3 is
    // clicked, while box 1 shows empty.
    yonghucanshu.yhcs[1][3][1][2] = "75";
    plat::sim::click(w.image("Imaxigmu", 3));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_EQ(gongzuozt.zileixinghao, 3);
    EXPECT_EQ(gongzuozt.dqshitu, 1);
    // The test needs between 1 and 12 parameters, so that some of the 13 boxes are hidden.
    const int n = canshukuai.csgeshu;
    ASSERT_GT(n, 0);
    ASSERT_LT(n, 13);
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(w.textBox("Text1", i).visible(), i <= n) << i;
        EXPECT_EQ(w.label("Labelsrcasu", i).visible(), i <= n) << i;
        if (i <= n) {
            EXPECT_EQ(w.label("Labelsrcasu", i).caption(), canshukuai.csmingcheng[i]);
        }
    }
    EXPECT_EQ(w.textBox("Text1", 1).text(), "");
    EXPECT_EQ(w.textBox("Text1", 2).text(), "75");
    EXPECT_EQ(w.label("Labcsxh").caption(), "1");
    EXPECT_TRUE(w.label("Labelzubiti").visible());
    EXPECT_EQ(w.label("Labelzubiti").caption(), "构件1-3");
    EXPECT_TRUE(w.image("Images").visible());
    EXPECT_FALSE(w.image("Images").picture().isNull());
    EXPECT_TRUE(shownThumbnails(w).empty());
    const std::string help = w.get<plat::RichTextBox>("RcText2").text();
    EXPECT_NE(help.find("三号构件"), std::string::npos);
    EXPECT_NE(help.find("第二行帮助"), std::string::npos);
    // Opening component 3 sets its flag in gjbiaozhi.
    EXPECT_EQ(gongzuozt.gjbiaozhi[3], 1);

    // Back: parameters -> gallery -> the window closes and no family window is active.
    plat::sim::click(w.commandButton("Comhotu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    EXPECT_EQ(shownThumbnails(w).size(), 25u);
    EXPECT_FALSE(w.textBox("Text1", 1).visible());
    EXPECT_FALSE(w.get<plat::RichTextBox>("RcText2").visible());
    // The second back closes the window, and once events run no family window is loaded or active.
    plat::sim::click(w.commandButton("Comhotu"));
    plat::doEvents();
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 0);
    EXPECT_EQ(loadedFamilyWindow(1), nullptr);
    EXPECT_EQ(gongzuozt.dqchuangkou, nullptr);
    // The shared procedures do nothing without an active window.
    kjsza();
    anniubuju();
    imaxigmuclick(2);
    // zileixinghao still holds 3, so imaxigmuclick(2) changed nothing.
    EXPECT_EQ(gongzuozt.zileixinghao, 3);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(FamWin, DrawingPagesWalkBackThroughTheDriver) {
    FamilyWindow& w = open(2);
    plat::sim::click(w.image("Imaxigmu", 2));
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    // State 4 is set by hand. bjzkt with suofangji −3 shows the scale from suofangbiao[3] and
    // records 4 as the previous state, and the back button then steps 4 → 3 → 2.
    gongzuozt.chuangkouzhuangtai = 4;
    tuzhizt.suofangji = -3;
    w.bjzkt();
    EXPECT_EQ(w.textBox("Textbili").text(), "1：" + plat::CStr(tuzhizt.suofangbiao[3]));
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 4);
    EXPECT_EQ(gongzuozt.chongsuan, 4);
    plat::sim::click(w.commandButton("Comhotu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 3);
    plat::sim::click(w.commandButton("Comhotu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_TRUE(w.textBox("Text1", 1).visible());
    // A component number outside the family runs no procedure and still refreshes the state.
    gongzuozt.zileixinghao = 40;
    gongzuozt.chuangkouzhuangtai = 3;
    w.bjzkt();
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 3);
    EXPECT_EQ(gongzuozt.chongsuan, 4);
}

TEST_F(FamWin, EachWindowDrivesOnlyItsOwnControls) {
    FamilyWindow& w1 = open(1);
    FamilyWindow& w2 = open(2);
    // The window opened last is active, and its row count (11 for family 2) is in the shared
    // state.
    EXPECT_EQ(gongzuozt.dqchuangkou, &w2);
    EXPECT_EQ(gongzuozt.cshangshu, 11);
    // A click in the first window makes it active again with its own state.
    plat::sim::click(w1.image("Imaxigmu", 5));
    EXPECT_EQ(gongzuozt.dqchuangkou, &w1);
    EXPECT_EQ(gongzuozt.leixinghao, 1);
    EXPECT_EQ(gongzuozt.cshangshu, 13);
    EXPECT_EQ(gongzuozt.zileixinghao, 5);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_TRUE(w1.textBox("Text1", 1).visible());
    EXPECT_FALSE(w2.textBox("Text1", 1).visible());
    // The click leaves the second window's controls alone: its parameter boxes stay hidden and its
    // gallery still shows all 22 thumbnails.
    EXPECT_EQ(shownThumbnails(w2).size(), 22u);
    // Back in the second window: it is still on its gallery with component 1.
    w2.activate();
    // activate() brings the second window's own page state and counts back into gongzuozt.
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    EXPECT_EQ(gongzuozt.zileixinghao, 1);
    EXPECT_EQ(gongzuozt.cshangshu, 11);
    plat::sim::click(w2.image("Imaxigmu", 4));
    EXPECT_EQ(gongzuozt.leixinghao, 2);
    EXPECT_EQ(gongzuozt.zileixinghao, 4);
    // Each window keeps its own heading after the other one changed component.
    EXPECT_EQ(w1.label("Labelzubiti").caption(), "构件1-5");
    EXPECT_EQ(w2.label("Labelzubiti").caption(), "构件2-4");
    // The first window's back button walks its own pages.
    plat::sim::click(w1.commandButton("Comhotu"));
    EXPECT_EQ(gongzuozt.dqchuangkou, &w1);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    // Going back in window 1 leaves window 2 on its parameter page.
    EXPECT_TRUE(w2.textBox("Text1", 1).visible());
    // Closing the active window leaves none active.
    plat::sim::click(w1.commandButton("Comhotu"));
    plat::doEvents();
    EXPECT_EQ(gongzuozt.dqchuangkou, nullptr);
    // Window 2 stays loaded, just not active.
    EXPECT_EQ(loadedFamilyWindow(2), &w2);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(FamWin, EnterF1AndTheHelpBox) {
    FamilyWindow& w = open(1);
    plat::sim::click(w.image("Imaxigmu", 1));
    const int n = canshukuai.csgeshu;
    ASSERT_GE(n, 2);
    // Enter moves the focus from box n−1 to box n and leaves it on the last box, where F1 asks the
    // opener for formhelp exactly once.
    plat::TextBox& first = w.textBox("Text1", n - 1);
    first.setFocus();
    plat::sim::key(first, plat::vbKeyReturn);
    EXPECT_TRUE(w.textBox("Text1", n).hasFocus());
    plat::sim::key(w.textBox("Text1", n), plat::vbKeyReturn);
    EXPECT_TRUE(w.textBox("Text1", n).hasFocus());
    plat::sim::key(w.textBox("Text1", n), plat::vbKeyF1);
    EXPECT_EQ(opened, std::vector<std::string>{"formhelp"});

    plat::RichTextBox& help = w.get<plat::RichTextBox>("RcText2");
    const double rest = help.top();
    // A click enlarges the help box: it moves to bzkuangtop, bzkuangfangda becomes 1 and Comhuitu
    // is hidden. imagesmousemove then puts it back at bzkuangpingshitop.
    plat::sim::click(help);
    EXPECT_EQ(help.top(), pingmu.bzkuangtop);
    EXPECT_EQ(pingmu.bzkuangfangda, 1);
    EXPECT_FALSE(w.commandButton("Comhuitu").visible());
    imagesmousemove();
    EXPECT_EQ(help.top(), pingmu.bzkuangpingshitop);
    EXPECT_EQ(pingmu.bzkuangfangda, 0);
    // The resting top differs from the enlarged one, so the box really moved.
    EXPECT_NE(rest, pingmu.bzkuangtop);
}

// A window covered by another family's gives back its screen buffer, and shows whole, not a stale or empty
// buffer, when the user brings it forward again and something in it changes.
TEST_F(FamWin, ACoveredWindowShowsWholeWhenItComesBack) {
    // Window 1 is on a parameter page and drawn whole before window 2 covers it. After
    // showFamilyWindow(1) brings it back, a caption change must still leave the whole form on
    // screen.
    FamilyWindow& w1 = open(1);
    plat::sim::click(w1.image("Imaxigmu", 5));
    ASSERT_TRUE(plat::sim::screenShowsWholeForm(w1));
    open(2);
    showFamilyWindow(1);
    plat::sim::waitShown(w1);
    w1.label("Labelzubiti").setCaption("x");
    EXPECT_TRUE(plat::sim::screenShowsWholeForm(w1));
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}
