// The draw command, the example and stored parameter sets, the command dispatcher, the page navigation and
// menus of the family windows, the settings dialog and the diagnostics window, driven offscreen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/anzhuang.h"
#include "shell/form2b.h"
#include "shell/formceshixx.h"
#include "shell/formcssz.h"
#include "shell/formzhua.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "shell/yhcswenjian.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/huitu.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/daohang.h"
#include "typewin/shell/familywindow.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

struct DrawCmd : support::FamilyWindowTest {
    std::vector<std::string> opened;
    std::vector<std::string> hooks;  // the neighbours' procedures called, in order

    void SetUp() override {
        startProgram("drawcmd", true, {installMingling, installZhuchuangkou});
        fs::create_directories(dir / "out");
        for (int f = 1; f <= 4; ++f) support::writeFamilyFiles(dir, f, 25);
        support::resetWindowRecords();
        support::resetDrawingRecords();  // most tests are past the first draw
        support::numberTexts();
        yuyanwenzi.yuyanhao = 0;
        tianMulu();
        support::nameComponents();
        recordBoxes();
        for (const char* n : {"Formcssz", "formceshixx", "formhelp"})
            setWindowOpener(n, [this, n] { opened.push_back(n); });
        MinglingGouzi& h = minglingGouzi();
        h = MinglingGouzi{};
        h.zengtuyudo = [this] {
            hooks.push_back("zengtuyudo");
            dayinsz.dayintuhecheng = 1;
        };
        h.formdysz = [this] { hooks.push_back("formdysz"); };
        h.crtxttohuitu = [this] {
            hooks.push_back("crtxttohuitu");
            wbkcao.charuwenben = 0;
        };
        h.cadlianjie = [this] { hooks.push_back("cadlianjie"); };
    }
    void TearDown() override {
        unloadFamilyWindows(1, 4);
        formcssz().unload();
        formceshixx().unload();
        plat::doEvents();
        minglingGouzi() = MinglingGouzi{};
        installShezhiCeshi();
        plat::setSaveFileHandler({});
        restore();
    }

    // Family 1 with component k chosen: the parameter page.
    FamilyWindow& parameterPage(int k = 1) {
        FamilyWindow& w = open(1);
        plat::sim::click(w.image("Imaxigmu", k));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        return w;
    }
    // The boxes in order; the component's further boxes get "1".
    static void fill(FamilyWindow& w, const std::vector<std::string>& values) {
        for (int i = 1; i <= canshukuai.csgeshu; ++i)
            w.textBox("Text1", i).setText(i <= static_cast<int>(values.size()) ? values[i - 1] : "1");
    }
    std::string ini(const std::string& section, const std::string& key) const {
        return getPrivateProfileString(section, key, "<none>", 256, (dir / "bjshezhi.ini").string());
    }
    static void press(plat::Control& c) {
        ASSERT_TRUE(c.onClick);
        c.onClick();
    }
};

}  // namespace

// ---- the draw check ----------------------------------------------------------------------------------

TEST(CsJiancha, CharactersOfATrimmedBox) {
    struct Case {
        std::string text;
        int16_t r;
    };
    const Case cases[] = {{"", 1},
                          {"350", 0},
                          {"-5", 0},
                          {"1-2", 2},
                          {".", 2},
                          {"2.5.1", 2},
                          {"3,5", 2},
                          {"3 5", 2},
                          {"1e5", 2},
                          {"３", 2},
                          {"abc", 2},
                          // the largest double has 309 digits; one more digit cannot be read
                          {std::string(308, '9'), 0},
                          {std::string(309, '9'), 3},
                          {"-" + std::string(400, '9'), 3},
                          {"1" + std::string(400, '0') + ".5", 3},
                          {"0." + std::string(400, '9'), 0}};
    for (const Case& c : cases) EXPECT_EQ(csJiancha(c.text), c.r) << c.text;
}

// The one reader of a typed number, the parameter page's and the edge-line editor's: trimmed, checked, read.
TEST(DuShuzhi, TrimsChecksAndReads) {
    struct Case {
        std::string text;
        int16_t r;
        double zhi;
    };
    const Case cases[] = {
        {"", 1, 0},     {"   ", 1, 0}, {" 12 ", 0, 12}, {".5", 0, 0.5},   {"-.25", 0, -0.25},
        {"1-2", 2, 0},  {"-", 2, 0},   {"2.5.1", 2, 0}, {"12.5mm", 2, 0}, {"&H10", 2, 0},
        {"１２", 2, 0}, {"1 2", 2, 0}, {"1e3", 2, 0},   {"\t7", 2, 0},    {std::string(400, '9'), 3, 0},
        {"-0", 0, 0},   {"5.", 0, 5},  {"--1", 2, 0},   {"-1-", 2, 0},    {"-.", 2, 0}};
    for (const Case& c : cases) {
        const Shuzhi s = duShuzhi(c.text);
        EXPECT_EQ(s.jiancha, c.r) << c.text;
        EXPECT_DOUBLE_EQ(s.zhi, c.zhi) << c.text;
        EXPECT_FALSE(std::signbit(s.zhi) && c.zhi == 0) << c.text << ": shown as -0";
        EXPECT_EQ(s.jiancha, csJiancha(plat::Trim(c.text))) << c.text;
    }
}

// A component without a pattern computation of its own, so that only the draw command checks the values.
TEST_F(DrawCmd, DrawCheckTable) {
    FamilyWindow& w = parameterPage(2);
    ASSERT_EQ(canshukuai.csgeshu, 6);
    struct Case {
        std::vector<std::string> boxes;
        std::string message;  // empty: the check passes
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {{"350", "25", "", "4", "24"}, "t1143", {}},
        {{"350", "3,5", "250", "4", "24"}, "t1144", {}},
        {{"350", "25", "250", "4 ", "2 4"}, "t1144", {}},
        {{" 350 ", "25", "250", "4", "24"}, "", {350, 25, 250, 4, 24}},
        {{"-5", "5.", ".5", "-0", "24"}, "", {-5, 5, 0.5, 0, 24}},
        {{"350", "1-2", ".", "2.5.1", "24"}, "t1144", {}},
        {{"350", "25", std::string(400, '9'), "4", "24"}, "t1290", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes[0] + "|" + c.boxes[1] + "|" + c.boxes[2]);
        gongzuozt.chuangkouzhuangtai = 2;
        canshukuai.csshuzhi.fill(-77);
        boxes.clear();
        fill(w, c.boxes);
        press(w.commandButton("Comhuitu"));
        if (c.message.empty()) {
            // Values that pass are taken; the component computes nothing, which the user is told on its
            // parameter page.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, "构件1-2\r\nt1270");
            EXPECT_EQ(boxes[0].title, "t135");
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
            EXPECT_EQ(canshukuai.tishibz, 0);
            for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(canshukuai.csshuzhi[i + 1], c.values[i]) << i;
            EXPECT_EQ(canshukuai.cswenben[1], plat::Trim(c.boxes[0]));
            EXPECT_EQ(yonghucanshu.yhcs[1][2][1][1], plat::Trim(c.boxes[0]));  // the set on show keeps them
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, c.message);
            EXPECT_EQ(boxes[0].title, "t135");
            EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
            EXPECT_EQ(canshukuai.csshuzhi[1], -77);  // nothing captured
            EXPECT_EQ(canshukuai.cswenben[1], "350");
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(DrawCmd, ValidDrawResetsTheDrawingStateAndRunsTheNeighboursResets) {
    FamilyWindow& w = parameterPage(1);
    int neighbour = 0;
    // The component's own drawing sets the view and the sheet again: they are seen as the reset left them.
    int shituAtReset = -1;
    double tukuanAtReset = -1;
    minglingGouzi().huituChongzhi.push_back([&] {
        ++neighbour;
        shituAtReset = gongzuozt.dqshitu;
        tukuanAtReset = tuzhizt.tukuan;
    });
    fill(w, {"350", "25", "250", "4", "24"});
    // Leftovers of an earlier drawing.
    cuowujl.errjisuan = 1;
    cuowujl.errbuzhou[2] = "old";
    cuowujl.errbuzhou[6] = "kept";
    cuowujl.jisuanzhong = 3;
    gongzuozt.jiange = 9;
    gongzuozt.shangcishitu = 2;
    gongzuozt.shitugaidong[3] = 1;
    tuzhizt.tukuan = 500;
    zbbiao.zbzihao = 20;
    zbbiao.zbxianshi = 1;
    wbkcao.jiaodianci = "textpic";
    wbkcao.wbkyong[4] = 1;
    dayinsz.dayintuhecheng = 1;
    w.textBox("Textpic3").setText("note");
    w.textBox("Textbtl", 2).setText("cell");
    biaotilan.btlzihao[2] = 14;
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(neighbour, 1);
    EXPECT_EQ(cuowujl.errjisuan, 0);
    EXPECT_EQ(cuowujl.errbuzhou[2], "");
    EXPECT_EQ(cuowujl.errbuzhou[6], "kept");
    EXPECT_EQ(gongzuozt.jiange, 5);
    EXPECT_EQ(gongzuozt.shitugaidong[3], 0);
    EXPECT_EQ(shituAtReset, 1);
    EXPECT_EQ(gongzuozt.shuchumoshi, 1);
    EXPECT_EQ(tukuanAtReset, 0);
    EXPECT_EQ(zbbiao.zbzihao, 12);
    EXPECT_EQ(zbbiao.zbxianshi, 0);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
    EXPECT_EQ(wbkcao.wbkyong[4], 0);
    EXPECT_EQ(w.textBox("Textpic3").text(), "");
    EXPECT_EQ(w.textBox("Textbtl", 2).text(), "");
    EXPECT_EQ(w.textBox("Textbtl", 2).fontSize(), 14);
    // The drawing driver ran and consumed the recompute request.
    EXPECT_EQ(gongzuozt.chongsuan, 4);
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 3);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;

    // A failing statement is recorded with two points and the draw goes on to the drawing page.
    gongzuozt.chuangkouzhuangtai = 2;
    biaotilan.btlzihao[20] = 0;  // no font has size 0
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(cuowujl.errsthao, "380..");
    EXPECT_EQ(cuowujl.errweizhi, "  modggsub/huitu   Err.Number：");
    EXPECT_EQ(neighbour, 2);

    // Pressed again on the drawing page nothing changes.
    gongzuozt.jiange = 7;
    fill(w, {"", "", "", "", ""});
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(gongzuozt.jiange, 7);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(neighbour, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DrawCmd, FirstDrawOpensTheFirstUseDialogOnceAndWritesTheKey) {
    FamilyWindow& w = parameterPage();
    shezhixiang.shoucicadsz = 0;
    fill(w, {"350", "25", "250", "4", "24"});
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(opened, std::vector<std::string>{"Formcssz"});
    EXPECT_EQ(shezhixiang.shoucimoshi, 1);
    EXPECT_EQ(shezhixiang.shoucicadsz, 1);
    EXPECT_EQ(ini("qidong", "shoucicad"), "1");
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);  // the drawing goes on at once
    // Later draws, on any page, leave the dialog alone.
    gongzuozt.chuangkouzhuangtai = 2;
    press(w.commandButton("Comhuitu"));
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(opened.size(), 1u);

    // The next start reads the key: no first-use dialog in that run either.
    shezhixiang = Shezhixiang{};
    ErrorTrap t("test");
    duShezhiXiang(t);
    EXPECT_EQ(shezhixiang.shoucicadsz, 1);
}

TEST_F(DrawCmd, FirstDrawOnTheGalleryStillAsksOnce) {
    FamilyWindow& w = open(2);
    shezhixiang.shoucicadsz = 0;
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 1);
}

// ---- example values and stored sets ------------------------------------------------------------------

// A fractional example value reads as a number is written on a drawing ("0.28", not ".28"), and is kept so
// in the stored set.
TEST_F(DrawCmd, ExampleValuesBelowOneKeepTheirLeadingZero) {
    FamilyWindow& w = parameterPage();
    canshukuai.csmoren[4] = 0.28;
    canshukuai.csmoren[5] = -0.5;
    press(w.commandButton("Comshilicanshu"));
    EXPECT_EQ(w.textBox("Text1", 1).text(), "350");
    EXPECT_EQ(w.textBox("Text1", 4).text(), "0.28");
    EXPECT_EQ(w.textBox("Text1", 5).text(), "-0.5");
    press(w.commandButton("Comshilicanshu"));
    EXPECT_EQ(yonghucanshu.yhcs[1][1][1][4], "0.28");
}

TEST_F(DrawCmd, ExampleStoreAndRecallCycle) {
    FamilyWindow& w = parameterPage();
    auto& sets = yonghucanshu.yhcs[1][1];
    plat::Control& example = w.commandButton("Comshilicanshu");
    plat::Control& recall = w.commandButton("Comyhcs");
    const plat::Label& label = w.label("Labcsxh");

    // One press shows the examples and stores nothing.
    press(example);
    EXPECT_EQ(w.textBox("Text1", 1).text(), "350");
    EXPECT_EQ(w.textBox("Text1", 5).text(), "24");
    EXPECT_EQ(label.caption(), "t215");
    EXPECT_EQ(yonghucanshu.yhcszuhao, 0);
    EXPECT_EQ(sets[1][1], "");
    // The second press stores them as set 1.
    press(example);
    EXPECT_EQ(label.caption(), "1");
    EXPECT_EQ(sets[1][1], "350");
    EXPECT_EQ(sets[1][5], "24");

    // Give sets 2 to 5 a value each, then recall in turn: 2, 3, 4, 5, 1, 2.
    for (int s = 2; s <= 5; ++s) sets[s][1] = std::to_string(s * 100);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        press(recall);
        seen.push_back(label.caption() + ":" + w.textBox("Text1", 1).text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2:200", "3:300", "4:400", "5:500", "1:350", "2:200"}));
    EXPECT_EQ(w.textBox("Text1", 2).text(), "");  // set 2 holds nothing there

    // Recall set 3, then the example button twice: the examples go into set 3.
    press(recall);
    ASSERT_EQ(yonghucanshu.yhcszuhao, 3);
    press(example);
    press(example);
    EXPECT_EQ(label.caption(), "3");
    EXPECT_EQ(sets[3][1], "350");
    EXPECT_EQ(sets[3][2], "25");

    // Draw with set 4 shown: set 4 takes the typed texts, trimmed.
    press(recall);
    ASSERT_EQ(yonghucanshu.yhcszuhao, 4);
    fill(w, {" 360", "26 ", "251", "5", "20"});
    press(w.commandButton("Comhuitu"));
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(sets[4][1], "360");
    EXPECT_EQ(sets[4][2], "26");
    EXPECT_EQ(sets[4][5], "20");
    EXPECT_EQ(sets[4][6], "");

    // Draw right after the example button stores nothing.
    gongzuozt.chuangkouzhuangtai = 2;
    press(example);
    const auto before = sets;
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    for (int s = 1; s <= 5; ++s)
        for (int i = 1; i <= 13; ++i) EXPECT_EQ(sets[s][i], before[s][i]);
}

TEST_F(DrawCmd, ExampleCounterStartsAgainOnAnotherComponent) {
    FamilyWindow& w = parameterPage(2);
    press(w.commandButton("Comshilicanshu"));
    plat::sim::click(w.commandButton("Comhotu"));
    plat::sim::click(w.image("Imaxigmu", 5));
    ASSERT_EQ(gongzuozt.zileixinghao, 5);
    press(w.commandButton("Comshilicanshu"));
    EXPECT_EQ(yonghucanshu.yhcsjishu, 1);
    EXPECT_EQ(yonghucanshu.yhcszuhao, 0);
    for (int k : {2, 5})
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(yonghucanshu.yhcs[1][k][s][1], "") << k << "/" << s;
}

// Component numbers repeat in every family: a press for component 1 of one family and then one for component 1
// of another is a single press for each and stores nothing; a second press for the same one still stores.
TEST_F(DrawCmd, ExampleCounterStartsAgainInAnotherFamily) {
    const std::string file = (dir / "bjtxt" / "bjyhcs.txt").string();
    yonghucanshu.yhcs[2][1][1][1] = "777";  // the user's set 1 of family 2's first component
    FamilyWindow& w1 = parameterPage();
    press(w1.commandButton("Comshilicanshu"));
    FamilyWindow& w2 = open(2);
    plat::sim::click(w2.image("Imaxigmu", 1));
    ASSERT_EQ(gongzuozt.leixinghao, 2);
    ASSERT_EQ(gongzuozt.zileixinghao, 1);
    ASSERT_EQ(w2.textBox("Text1", 1).text(), "777");
    press(w2.commandButton("Comshilicanshu"));
    EXPECT_EQ(yonghucanshu.yhcsjishu, 1);
    EXPECT_EQ(yonghucanshu.yhcszuhao, 0);
    EXPECT_EQ(w2.label("Labcsxh").caption(), "t215");
    EXPECT_EQ(yonghucanshu.yhcs[2][1][1][1], "777");
    for (int s = 2; s <= 5; ++s) EXPECT_EQ(yonghucanshu.yhcs[2][1][s][1], "") << s;
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(yonghucanshu.yhcs[1][1][s][1], "") << s;
    EXPECT_FALSE(fs::exists(file));
    // Pressed again for the same component: the examples become set 1, as the user asked.
    const std::string example = w2.textBox("Text1", 1).text();
    press(w2.commandButton("Comshilicanshu"));
    EXPECT_EQ(w2.label("Labcsxh").caption(), "1");
    EXPECT_EQ(yonghucanshu.yhcs[2][1][1][1], example);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(DrawCmd, NewUserDrawsStoresAndRecallsAcrossARestart) {
    {
        FamilyWindow& w = parameterPage();
        press(w.commandButton("Comshilicanshu"));
        w.textBox("Text1", 1).setText(" 400 ");  // typed with blanks around it
        // After the example values one recall shows set 1 again; the draw stores into it.
        press(w.commandButton("Comyhcs"));
        ASSERT_EQ(yonghucanshu.yhcszuhao, 1);
        fill(w, {" 400 ", "25", "250", "4", "24"});
        press(w.commandButton("Comhuitu"));
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        ErrorTrap t("  formzhua/tuichu   Err.Number：");
        ASSERT_TRUE(xieYhcs(t));
        w.unload();
        plat::doEvents();
    }
    // The next run reads the file: every value stays in its place.
    yonghucanshu = Yonghucanshu{};
    ErrorTrap t("  formzhua/form_load   Err.Number：");
    duYhcs(t);
    EXPECT_EQ(yonghucanshu.yhcs[1][1][1][1], "400");
    EXPECT_EQ(yonghucanshu.yhcs[1][1][1][2], "25");
    EXPECT_EQ(yonghucanshu.yhcs[1][1][1][5], "24");
    FamilyWindow& w = parameterPage();
    EXPECT_EQ(w.textBox("Text1", 1).text(), "400");
    EXPECT_EQ(w.textBox("Text1", 5).text(), "24");
    press(w.commandButton("Comyhcs"));
    press(w.commandButton("Comyhcs"));
    press(w.commandButton("Comyhcs"));
    press(w.commandButton("Comyhcs"));
    press(w.commandButton("Comyhcs"));
    EXPECT_EQ(w.label("Labcsxh").caption(), "1");
    EXPECT_EQ(w.textBox("Text1", 3).text(), "250");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A stored set reaches the file at once, not only at the exit: a crash loses nothing.
TEST_F(DrawCmd, AStoredSetIsInTheFileAtOnce) {
    FamilyWindow& w = parameterPage();
    const std::string file = (dir / "bjtxt" / "bjyhcs.txt").string();
    press(w.commandButton("Comshilicanshu"));
    EXPECT_FALSE(fs::exists(file));  // nothing stored yet
    press(w.commandButton("Comshilicanshu"));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(plat::readBytes(file), "\"#1-1-1 350 25 250 4 24 " + std::string(8, ' ') + "\"\r\n");
    fill(w, {"400", "25", "250", "4", "24"});
    press(w.commandButton("Comhuitu"));
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(plat::readBytes(file), "\"#1-1-1 400 25 250 4 24 " + std::string(8, ' ') + "\"\r\n");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// ---- page navigation and menus -------------------------------------------------------------------------

TEST_F(DrawCmd, BackButtonFromEachPage) {
    FamilyWindow& w = parameterPage(2);  // draws nothing of its own
    struct Case {
        uint8_t from, to;
        bool redraw;
    };
    for (const Case& c : {Case{5, 3, true}, Case{4, 3, true}, Case{3, 2, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(int(c.from));
        gongzuozt.chuangkouzhuangtai = c.from;
        gongzuozt.chongsuan = 0;
        press(w.commandButton("Comhotu"));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, c.to);
        EXPECT_EQ(gongzuozt.qianzhuangtai == c.from || c.redraw, true);
        EXPECT_EQ(gongzuozt.chongsuan == 4, c.redraw);
    }
    EXPECT_TRUE(w.image("Imaxigmu", 1).visible());
    press(w.commandButton("Comhotu"));
    plat::doEvents();
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 0);
    EXPECT_EQ(loadedFamilyWindow(1), nullptr);
}

TEST_F(DrawCmd, ParameterEntryButtonAndFamilyOneRemembersThePage) {
    FamilyWindow& w = parameterPage(2);  // draws nothing of its own
    gongzuozt.chuangkouzhuangtai = 4;
    gongzuozt.shangcizhuangtai = 0;
    press(w.commandButton("Comsurucasu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_EQ(gongzuozt.qianzhuangtai, 4);
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 4);
    EXPECT_FALSE(w.control("Picframe").visible());
    press(w.commandButton("Comsurucasu"));  // on the parameter page: nothing
    EXPECT_EQ(gongzuozt.qianzhuangtai, 4);
    EXPECT_EQ(gongzuozt.shangcizhuangtai, 4);
}

// A family window's load puts the catalogue summary back on the main window, whose hover over a family
// label left its own text there.
TEST_F(DrawCmd, AFamilyWindowLoadPutsTheSummaryBackOnTheMainWindow) {
    xieShezhi("qidong", "kaijidonghua", "0");
    plat::Label& l = formzhua().get().label("Label3");
    cuowujl = Cuowujl{};  // the main window's start reads files this folder does not hold
    l.setCaption("t217");
    mulu.mulutongji = "108 t1175";
    open(2);
    EXPECT_EQ(l.caption(), "108 t1175");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    formzhua().unload();
    guanbiFengmian();
    plat::doEvents();
}

TEST_F(DrawCmd, MenusOfTheFamilyWindow) {
    FamilyWindow& w = open(3);
    press(w.menu("canshushezhi"));
    press(w.menu("ceshi"));
    press(w.menu("ljcad"));
    EXPECT_EQ(opened, (std::vector<std::string>{"Formcssz", "formceshixx"}));
    EXPECT_EQ(hooks, std::vector<std::string>{"cadlianjie"});
    gongzuozt.chuangkouzhuangtai = 2;
    press(w.menu("tuichu"));
    plat::doEvents();
    EXPECT_EQ(loadedFamilyWindow(3), nullptr);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);  // closing does not change the page state
    FamilyWindow& w4 = open(4);
    press(w4.menu("bjleixing"));
    plat::doEvents();
    EXPECT_EQ(loadedFamilyWindow(4), nullptr);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(DrawCmd, DrawingToolButtons) {
    FamilyWindow& w = parameterPage(2);  // draws nothing of its own
    gongzuozt.chuangkouzhuangtai = 3;
    gongzuozt.xuanshitu = 2;
    gongzuozt.chongsuan = 0;
    press(w.commandButton("Comzbsj"));
    EXPECT_EQ(gongzuozt.shuchumoshi, 2);
    EXPECT_EQ(gongzuozt.dqshitu, 2);
    EXPECT_EQ(gongzuozt.chongsuan, 4);
    // Quick unfold: nothing in family 1 while view 1 is current.
    gongzuozt.dqshitu = 1;
    gongzuozt.shuchumoshi = 1;
    press(w.commandButton("Comkjzk"));
    EXPECT_EQ(gongzuozt.shuchumoshi, 1);
    gongzuozt.dqshitu = 3;
    press(w.commandButton("Comkjzk"));
    EXPECT_EQ(gongzuozt.shuchumoshi, 4);
    EXPECT_EQ(gongzuozt.dqshitu, 2);
    // Saving the visible drawing: the button is lit while it runs and plain after.
    plat::Color during = 0;
    minglingGouzi().savepm = [&] {
        during = w.commandButton("Comsavepm").backColor();
        w.commandButton("Comsavepm").setBackColor(plat::vbButtonFace);
    };
    press(w.commandButton("Comsavepm"));
    EXPECT_EQ(gongzuozt.minglingci, "savepm");
    EXPECT_EQ(during, plat::qbColor(11));
    EXPECT_EQ(w.commandButton("Comsavepm").backColor(), plat::vbButtonFace);
    // The AutoCAD notice is hidden by the timer's tick.
    w.textBox("Textcad").setVisible(true);
    ASSERT_TRUE(w.timer("Timer1").onTimer);
    w.timer("Timer1").onTimer();
    EXPECT_FALSE(w.textBox("Textcad").visible());
    // A failure in the AutoCAD transfer is recorded under the window's location.
    minglingGouzi().comCADclick = [] { plat::raiseError(429); };
    press(w.commandButton("ComCAD"));
    EXPECT_EQ(cuowujl.errweizhi, "  formbj1hb/comCAD  Err.Number：");
    EXPECT_EQ(cuowujl.errsthao, "429.");
}

// ---- the command dispatcher ----------------------------------------------------------------------------

TEST_F(DrawCmd, DispatcherWords) {
    FamilyWindow& w = parameterPage(2);  // draws nothing of its own
    struct Case {
        std::string word;
        uint8_t from;
        uint8_t sheet;   // dayintuhecheng before
        uint8_t insert;  // charuwenben before
        uint8_t to;
        bool redraw;
        std::vector<std::string> hooks;
    };
    const std::vector<Case> cases = {
        {"qupihuitu", 3, 0, 0, 3, false, {}},
        {"qupihuitu", 4, 0, 0, 3, true, {}},
        {"qupihuitu", 3, 1, 1, 3, false, {"crtxttohuitu"}},
        {"yulahuitu", 4, 0, 1, 4, false, {"crtxttohuitu"}},
        {"yulahuitu", 4, 0, 0, 4, true, {}},
        {"yulahuitu", 3, 0, 0, 4, true, {}},
        // Leaving text-insert mode commits the notes being typed, whatever the route.
        {"sixihuitu", 3, 1, 1, 5, true, {"crtxttohuitu"}},
        {"sixihuitu", 5, 1, 0, 5, false, {}},
        {"xiatu", 4, 0, 0, 4, true, {}},
        {"dayiyula", 3, 0, 0, 3, false, {"zengtuyudo"}},
        {"dayiyula", 3, 1, 0, 3, false, {}},
        {"dayin", 3, 0, 0, 3, false, {"zengtuyudo", "formdysz"}},
        {"dayin", 4, 0, 0, 5, true, {"zengtuyudo", "formdysz"}},
        {"dayin", 5, 1, 0, 5, false, {"formdysz"}},
        {"carutxt", 3, 0, 0, 3, false, {}},
        {"savepm", 3, 0, 0, 3, false, {}},
        {"QUPIHUITU", 4, 0, 0, 4, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " from " + std::to_string(c.from));
        gongzuozt.chuangkouzhuangtai = c.from;
        gongzuozt.qianzhuangtai = 0;
        gongzuozt.chongsuan = 0;
        gongzuozt.xuanshitu = 3;
        gongzuozt.dqshitu = 1;
        dayinsz.dayintuhecheng = c.sheet;
        wbkcao.charuwenben = c.insert;
        hooks.clear();
        gongzuozt.minglingci = c.word;
        w.azgl();
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, c.to);
        EXPECT_EQ(gongzuozt.chongsuan == 4, c.redraw);
        EXPECT_EQ(hooks, c.hooks);
        if (c.word == "xiatu") {
            EXPECT_EQ(gongzuozt.dqshitu, 3);
        }
        if (c.word == "sixihuitu") {
            EXPECT_EQ(dayinsz.dayintuhecheng, 0);
            EXPECT_EQ(wbkcao.charuwenben, 0);
            EXPECT_FALSE(w.control("Picdayin").visible());
        }
        if (c.word == "qupihuitu" && c.from == 3) {
            EXPECT_TRUE(w.control("Picture1").visible());
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(DrawCmd, SavePicWritesABitmapOnlyWhenNamed) {
    FamilyWindow& w = parameterPage(2);  // draws nothing of its own
    gongzuozt.chuangkouzhuangtai = 3;
    plat::PictureBox& sheet = w.pictureBox("Picdayin");
    sheet.move(0, 0, 1500, 900);
    sheet.canvas().Line(0, 0, 600, 600, 0xFF);
    std::vector<plat::SaveFileRequest> asked;
    std::optional<std::string> answer;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest& r) {
        asked.push_back(r);
        EXPECT_EQ(gongzuozt.baocunzhong, 1);  // the save button is lit while the dialog is open
        return answer;
    });
    const auto save = [&] {
        gongzuozt.minglingci = "savepic";
        w.azgl();
        EXPECT_EQ(gongzuozt.baocunzhong, 0);
    };
    // Cancel: nothing written, nothing said.
    answer.reset();
    save();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, "t92(*.bmp)");
    EXPECT_EQ(hooks, std::vector<std::string>{"zengtuyudo"});  // composed first
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    EXPECT_TRUE(boxes.empty());
    // Names without and with the extension, in any case.
    struct Case {
        std::string chosen, written;
    };
    for (const Case& c :
         {Case{"sheet", "sheet.bmp"}, Case{"Sheet2.BMP", "Sheet2.BMP"}, Case{"s3.bmp.txt", "s3.bmp.txt.bmp"}}) {
        answer = (dir / "out" / c.chosen).string();
        save();
        const fs::path p = dir / "out" / c.written;
        ASSERT_TRUE(fs::exists(p)) << c.written;
        std::ifstream in(p, std::ios::binary);
        char head[30] = {};
        in.read(head, sizeof head);
        EXPECT_EQ(std::string(head, 2), "BM");
        EXPECT_EQ(static_cast<int>(head[28]), 24);  // 24 bits per pixel
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator{}), 3);
    EXPECT_TRUE(boxes.empty());
    // A write that fails is reported, and the run goes on.
    answer = (dir / "missing" / "sheet").string();
    save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt.find("sheet.bmp"), std::string::npos);
    EXPECT_EQ(boxes[0].title, "t135");
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_EQ(cuowujl.errweizhi, "  modggsub/zongguanli  Err.Number：");
    EXPECT_EQ(plat::Right(cuowujl.errsthao, 1), ".");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// ---- the settings dialog ------------------------------------------------------------------------------

TEST(KaiguanZhuangtai, StoredSwitchTextToCheckBox) {
    struct Case {
        const char* stored;
        int state;
    };
    for (const Case& c : {Case{"", 1}, Case{"0", 0}, Case{" 0", 0}, Case{"1", 1}, Case{" 1", 1}, Case{"2", 2},
                          Case{"00", 1}, Case{"no", 1}, Case{"7", 1}})
        EXPECT_EQ(kaiguanZhuangtai(c.stored), c.state) << "[" << c.stored << "]";
}

TEST_F(DrawCmd, SettingsDialogWritesItsKeysWhenThePartSays) {
    installShezhiCeshi();
    cadzt.cadbanbenhao = 3;
    shezhixiang.kaijidonghuasz = "";  // as a first start leaves it: the cover is on
    shezhixiang.guanjidonghuasz = "0";
    openWindow("Formcssz");
    Formcssz& d = formcssz().get();
    ASSERT_TRUE(plat::sim::waitShown(d));
    // Loading selects the stored version and writes it once more.
    EXPECT_TRUE(d.optionButton("Opa", 3).value());
    EXPECT_EQ(ini("CADbanben", "banbenxuhao"), "3");
    EXPECT_EQ(d.optionButton("Opa", 5).caption(), "t109");
    EXPECT_EQ(d.optionButton("Opa", 0).caption(), "CAD2002");
    EXPECT_EQ(d.checkBox("ckkaiji").value(), 1);
    EXPECT_EQ(d.checkBox("ckguanji").value(), 0);
    EXPECT_TRUE(d.commandButton("Comqueren").visible());
    // Whole sentences, one a line: the view's one-word name (114) is no line of its own.
    EXPECT_EQ(d.get<plat::RichTextBox>("RTxta").text(), "    t111\r\n    t112\r\n    t113\r\n");
    // A version click is stored at once; the switches are not stored before the confirm.
    plat::sim::click(d.optionButton("Opa", 1), 120);  // on the round mark
    EXPECT_EQ(cadzt.cadbanbenhao, 1);
    EXPECT_EQ(ini("CADbanben", "banbenxuhao"), "1");
    EXPECT_EQ(ini("qidong", "kaijidonghua"), "<none>");
    // Confirming unchanged keeps the cover on and the closing picture off.
    press(d.commandButton("Comqueren"));
    plat::doEvents();
    EXPECT_FALSE(formcssz().exists());
    EXPECT_EQ(ini("qidong", "kaijidonghua"), "1");
    EXPECT_EQ(ini("qidong", "guanjidonghua"), "0");
    EXPECT_EQ(shezhixiang.kaijidonghuasz, "1");
    EXPECT_EQ(shezhixiang.guanjidonghuasz, "0");

    // Exit after changing the boxes stores nothing; a greyed switch stays greyed.
    shezhixiang.guanjidonghuasz = "2";
    openWindow("Formcssz");
    Formcssz& d2 = formcssz().get();
    EXPECT_EQ(d2.checkBox("ckguanji").value(), 2);
    d2.checkBox("ckkaiji").setValue(0);
    press(d2.commandButton("Comexit"));
    plat::doEvents();
    EXPECT_EQ(ini("qidong", "kaijidonghua"), "1");
    EXPECT_EQ(shezhixiang.kaijidonghuasz, "1");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(DrawCmd, SettingsDialogFirstUseModeShowsOnlyTheVersionChoiceOnce) {
    installShezhiCeshi();
    FamilyWindow& w = parameterPage();
    shezhixiang.shoucicadsz = 0;
    fill(w, {"350", "25", "250", "4", "24"});
    press(w.commandButton("Comhuitu"));
    ASSERT_TRUE(formcssz().exists());
    Formcssz& d = formcssz().get();
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(shezhixiang.shoucimoshi, 0);  // consumed by the load
    EXPECT_FALSE(d.checkBox("ckkaiji").visible());
    EXPECT_FALSE(d.checkBox("ckguanji").visible());
    EXPECT_FALSE(d.commandButton("Comqueren").visible());
    EXPECT_TRUE(d.frame("Framea").visible());
    EXPECT_EQ(d.get<plat::RichTextBox>("RTxta").text(), "    t111");
    EXPECT_NEAR(d.width(), 0.20 * 19200, 1);
    press(d.commandButton("Comexit"));
    plat::doEvents();
    // From the menu afterwards: the normal layout.
    press(w.menu("canshushezhi"));
    Formcssz& n = formcssz().get();
    EXPECT_TRUE(n.commandButton("Comqueren").visible());
    EXPECT_NEAR(n.width(), 0.34 * 19200, 1);
}

// ---- the diagnostics window ----------------------------------------------------------------------------

TEST_F(DrawCmd, DiagnosticsReport) {
    EXPECT_EQ(ceshiBaogao(), "\r\n    t104");
    jilu("  modggsub/huitu   Err.Number：", 13, "Type mismatch", 2);
    jilu("  formzhua/kjsz   Err.Number：", 9, "Subscript out of range");
    const std::string head = "\r\n  errn= 2    errsthao=13..9.\r\n" + cuowujl.errjilu;
    EXPECT_EQ(ceshiBaogao(), head);
    cuowujl.errjisuan = 1;
    cuowujl.errbuzhou[0] = "   ";
    cuowujl.errbuzhou[2] = " view2\r\n";
    cuowujl.errbuzhou[6] = "six\r\n";
    canshukuai.csgeshu = 3;
    canshukuai.cswenben[1] = "350";
    canshukuai.cswenben[2] = "";
    canshukuai.cswenben[3] = "25";
    EXPECT_EQ(ceshiBaogao(), head + " view2\r\nt105 1－350  2－  3－25 ");

    // Entries beyond the kept ones are counted under the log.
    cuowujl = Cuowujl{};
    for (int i = 0; i < kErrJiluShangxian + 5; ++i) jilu("  a/b  Err.Number：", 9, "x");
    const std::string report = ceshiBaogao();
    EXPECT_NE(report.find(cuowujl.errjilu + "t1291 5\r\n"), std::string::npos) << report.substr(report.size() - 80);
}

TEST_F(DrawCmd, DiagnosticsWindowIsASnapshotUntilUnloaded) {
    installShezhiCeshi();
    jilu("  modggsub/huitu   Err.Number：", 13, "Type mismatch", 2);
    openWindow("formceshixx");
    Formceshixx& d = formceshixx().get();
    EXPECT_EQ(d.caption(), "t182");
    EXPECT_EQ(d.label("Label1").caption(), "t103");
    EXPECT_EQ(d.get<plat::RichTextBox>("RcTxt1").text(), ceshiBaogao());
    const std::string first = d.get<plat::RichTextBox>("RcTxt1").text();
    EXPECT_NE(first.find("errn= 1"), std::string::npos);
    press(d.menu("zcexit"));
    EXPECT_FALSE(d.visible());
    jilu("  x/y   Err.Number：", 5, "Invalid procedure call");
    openWindow("formceshixx");
    EXPECT_EQ(formceshixx().get().get<plat::RichTextBox>("RcTxt1").text(), first);
    formceshixx().unload();
    plat::doEvents();
    openWindow("formceshixx");
    EXPECT_NE(formceshixx().get().get<plat::RichTextBox>("RcTxt1").text().find("errn= 2"), std::string::npos);
}

// ---- end to end with the delivered texts and pictures ---------------------------------------------------

TEST_F(DrawCmd, NewUserEndToEndWithTheDeliveredData) {
    const fs::path data = KESTRUNE_DATA_DIR;
    if (!fs::exists(data / "bjtxt" / "bjwenzijt.txt")) GTEST_SKIP() << "no delivered data beside the tests";
    fs::remove_all(dir / "bjtxt");
    fs::remove_all(dir / "bjpicture");
    fs::copy(data / "bjtxt", dir / "bjtxt", fs::copy_options::recursive);
    fs::remove(dir / "bjtxt" / "bjyhcs.txt");  // a new user has no stored sets
    fs::create_directory_symlink(data / "bjpicture", dir / "bjpicture");
    installShezhiCeshi();
    const auto start = [] {
        shezhixiang = Shezhixiang{};
        yonghucanshu = Yonghucanshu{};
        gongzuozt = Gongzuozt{};
        ErrorTrap t("  formzhua/form_load   Err.Number：");
        qidongShuju(t);
    };
    start();
    ASSERT_EQ(shezhixiang.shoucicadsz, 0);  // a new installation
    {
        FamilyWindow& w = parameterPage();
        ASSERT_EQ(canshukuai.csgeshu, 5);
        press(w.commandButton("Comshilicanshu"));
        press(w.commandButton("Comyhcs"));  // back to set 1, which the draw fills
        fill(w, {"350", "25", "250", "4", "24"});
        press(w.commandButton("Comhuitu"));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        EXPECT_TRUE(formcssz().exists());  // the first-use dialog stands beside the drawing
        EXPECT_FALSE(formcssz().get().commandButton("Comqueren").visible());
        EXPECT_TRUE(boxes.empty()) << boxes[0].prompt;
        ErrorTrap t("  formzhua/tuichu   Err.Number：");
        tuichuXieWenjian(t);
        w.unload();
        formcssz().unload();
        plat::doEvents();
    }
    start();
    EXPECT_EQ(shezhixiang.shoucicadsz, 1);
    FamilyWindow& w = parameterPage();
    EXPECT_EQ(w.textBox("Text1", 1).text(), "350");
    EXPECT_EQ(w.textBox("Text1", 5).text(), "24");
    press(w.commandButton("Comhuitu"));
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_FALSE(formcssz().exists());
}
