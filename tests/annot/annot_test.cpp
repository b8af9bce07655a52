// The annotation text boxes on a family window driven offscreen: text-insert mode over still copies of the
// pictures, a box from a rubber band on a tool image or on the sheet, moving and resizing an editing box
// by each zone, the text-box menu and deletion, commit into the fixed boxes and their drag, the
// title-block cells' focus and the font-size buttons by focus word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "shell/qidong.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/familywindow.h"
#include "view/anniu.h"
#include "view/tupian.h"
#include "view/tuzhi.h"
#include "view/wenbenkuang.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

struct Geo {
    double l, t, w, h;
};
Geo geo(const plat::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }
void expectGeo(const plat::Control& c, Geo g) {
    EXPECT_DOUBLE_EQ(c.left(), g.l) << c.name();
    EXPECT_DOUBLE_EQ(c.top(), g.t) << c.name();
    EXPECT_DOUBLE_EQ(c.width(), g.w) << c.name();
    EXPECT_DOUBLE_EQ(c.height(), g.h) << c.name();
}

struct Annot : support::FamilyWindowTest {
    FamilyWindow* w = nullptr;
    int popups = 0;
    bool chooseDelete = false;
    plat::PopupMenuHandler oldPopup;

    void SetUp() override {
        startProgram("annot", false, {installFamilyWindows, installHuitu});
        support::writeFamilyFiles(dir, 2, 22, {8, 8, 8, 8});
        support::resetWindowRecords();
        bj::resetSheetRecords();
        support::numberTexts();
        tianMulu();
        for (int d = 2; d <= 30; ++d) ziti.zigaobiao[d] = 19.0 * d + 22;
        oldPopup = plat::setPopupMenuHandler([this](plat::Form& f, plat::Menu&) -> plat::Menu* {
            ++popups;
            return chooseDelete ? &f.menu("deltext") : nullptr;
        });
        recordBoxes();
        w = &open(2);
        drawingPage();
        cuowujl = Cuowujl{};
    }
    void TearDown() override {
        plat::setPopupMenuHandler(oldPopup);
        plat::setMsgBoxHandler({});
        unloadFamilyWindows(2, 2);
        plat::doEvents();
        restore();
    }

    // A drawing page as a component's layout leaves it: the sheet, Picture1 with a drawing on it, the frame.
    void drawingPage(int page = 3) {
        Gongzuozt& g = gongzuozt;
        g.chuangkouzhuangtai = static_cast<uint8_t>(page);
        g.shangcizhuangtai = static_cast<uint8_t>(page);
        g.dqshitu = 1;
        g.shangcishitu = 1;
        g.zileixinghao = 2;  // a component that only defines parameters: redraws draw nothing
        tuzhizt.yekuangx = 600;
        tuzhizt.yekuangy = 300;
        tuzhizt.kuangkuan = 15000;
        tuzhizt.kuanggao = 10500;
        plat::Control& frame = w->control("Picframe");
        frame.move(0, 600, 16500, 11400);
        frame.setVisible(true);
        plat::PictureBox& p1 = w->pictureBox("Picture1");
        p1.move(1500, 900, 6000, 4500);
        p1.setVisible(true);
        p1.canvas().Line(0, 0, 3000, 3000, 0);
    }
    plat::TextBox& edit(int k) { return w->textBox("Textpic", k); }
    plat::TextBox& fixed(int k) { return w->textBox("Textpic" + std::to_string(k)); }
    plat::Shape& frameOf(int k) { return w->shape("Shapepic", k); }
    plat::Control& ctl(const char* n) { return w->control(n); }

    // A band dragged on a tool image from (x0, y0) to (x1, y1), image coordinates, by direct calls.
    void band(int n, double x0, double y0, double x1, double y1, bool drag = true) {
        imagetextmousedown(n, 1, 0, x0, y0);
        if (drag) imagetextmousemove(n, 1, 0, x1, y1);
        imagetextmouseup(n, 1, 0, x1, y1);
    }
    // An editing box in slot k at frame place g, as a band leaves it.
    void placeBox(Geo g) {
        const plat::Control& t = ctl("Imagetext");
        band(1, g.l - t.left(), g.t - t.top(), g.l + g.w + 20 - t.left(), g.t + g.h + 20 - t.top());
    }
};

}  // namespace

TEST_F(Annot, InsertModeCoversPicturesAndABandOnAToolImagePlacesATypedBox) {
    crtxt();
    EXPECT_EQ(gongzuozt.minglingci, "carutxt");
    EXPECT_EQ(wbkcao.charuwenben, 1);
    plat::Image& tool = w->image("Imagetext");
    EXPECT_TRUE(tool.visible());
    EXPECT_FALSE(ctl("Picture1").visible());
    expectGeo(tool, {1500, 900, 6000, 4500});
    EXPECT_EQ(tool.borderStyle(), 1);
    EXPECT_FALSE(tool.picture().isNull());
    EXPECT_EQ(tool.picture().widthPixels(), 400);
    EXPECT_FALSE(w->image("Imagetext2").visible());

    // Real pointer: press, drag, release on the tool image.
    plat::sim::mouseDown(tool, 300, 300);
    EXPECT_TRUE(ctl("Shapex").visible());
    EXPECT_EQ(shubiao.anxia, 1);
    plat::sim::mouseMove(tool, 1800, 900);
    expectGeo(ctl("Shapex"), {1800, 1200, 1500, 600});
    plat::sim::mouseUp(tool, 1800, 900);
    EXPECT_EQ(wbkcao.wbkdq, 1);
    EXPECT_EQ(wbkcao.wbkzuihou, 1);
    EXPECT_EQ(wbkcao.wbkyong[1], 1);
    plat::TextBox& b = edit(1);
    EXPECT_TRUE(b.visible());
    expectGeo(b, {1800, 1200, 1480, 580});
    EXPECT_EQ(b.fontSize(), 12);
    EXPECT_EQ(b.borderStyle(), 0);
    // The selection frame: 20 outside on the left and top, 40 on the right and bottom.
    expectGeo(frameOf(1), {1780, 1180, 1540, 640});
    EXPECT_TRUE(frameOf(1).visible());
    EXPECT_FALSE(ctl("Shapex").visible());
    EXPECT_EQ(shubiao.anxia, 0);
    EXPECT_EQ(gongzuozt.shitugaidong[1], 1);
    // Its centre as fractions of the figure's picture.
    EXPECT_DOUBLE_EQ(wbkcao.wbkxdx[1], (1800 + 740 - 1500) / 6000.0);
    EXPECT_DOUBLE_EQ(wbkcao.wbkxdy[1], (1200 + 290 - 900) / 4500.0);
    // The focus word stays what it was: the font-size buttons keep their target.
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
    // The box has the focus: typing goes into it at once.
    EXPECT_EQ(w->activeControl(), &b);
    plat::sim::type(b, "Note");
    EXPECT_EQ(b.text(), "Note");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Annot, ToolBandThresholdsAndDirections) {
    crtxt();
    const plat::Control& t = ctl("Imagetext");
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        bool drag;
        bool box;
        bool flag;
        Geo g;
    };
    const Case cases[] = {
        {"press and release", 400, 400, 2000, 2000, false, false, true, {}},
        {"99 right, 500 down", 400, 400, 499, 900, true, false, false, {}},
        {"exactly 100 x 100", 400, 400, 500, 500, true, true, true, {t.left() + 400, t.top() + 400, 80, 80}},
        {"down and right", 400, 400, 1400, 900, true, true, true, {t.left() + 400, t.top() + 400, 980, 480}},
        {"up and left", 1400, 900, 400, 400, true, true, true, {t.left() + 400, t.top() + 400, 980, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wbkcao.wbkyong[1] = 0;
        wbkcao.wbkzuihou = 0;
        gongzuozt.shitugaidong[1] = 0;
        edit(1).setVisible(false);
        band(1, c.x0, c.y0, c.x1, c.y1, c.drag);
        EXPECT_FALSE(ctl("Shapex").visible());
        EXPECT_EQ(shubiao.anxia, 0);
        EXPECT_EQ(wbkcao.lakuang, 0);
        EXPECT_EQ(gongzuozt.shitugaidong[1], c.flag ? 1 : 0);
        EXPECT_EQ(wbkcao.wbkyong[1], c.box ? 1 : 0);
        EXPECT_EQ(edit(1).visible(), c.box);
        if (c.box) expectGeo(edit(1), c.g);
    }
}

TEST_F(Annot, ABandOnAnyToolImagePlacesTheBoxWhereItWasDrawn) {
    tuzhizt.tuxianshi2 = 1;
    plat::PictureBox& p3 = w->pictureBox("Picture3");
    p3.move(9000, 2000, 4000, 3000);
    p3.setVisible(true);
    crtxt();
    ASSERT_TRUE(ctl("Imagetext3").visible());
    EXPECT_FALSE(ctl("Imagetext2").visible());
    EXPECT_FALSE(p3.visible());
    band(3, 200, 300, 1200, 800);
    expectGeo(edit(1), {9200, 2300, 980, 480});
    // In the frame's coordinates the same band on the frame itself gives the same box in the next slot.
    picframemousedown(1, 0, 9200, 2300);
    picframemousemove(1, 0, 10200, 2800);
    picframemouseup(1, 0, 10200, 2800);
    EXPECT_EQ(wbkcao.wbkdq, 2);
    expectGeo(edit(2), {9200, 2300, 980, 480});
}

TEST_F(Annot, SlotSearch) {
    struct Case {
        std::vector<int> used;
        int zuihou;
        int slot;
        int zuihouAfter;
    };
    const Case cases[] = {
        {{}, 0, 1, 1}, {{1, 3}, 3, 2, 3}, {{1, 2, 3}, 3, 4, 4}, {{1, 2, 3, 4, 5}, 5, 1, 5}, {{2, 3}, 5, 1, 5},
    };
    for (const Case& c : cases) {
        wbkcao = Wbkcao{};
        for (int k : c.used) wbkcao.wbkyong[k] = 1;
        wbkcao.wbkzuihou = static_cast<uint8_t>(c.zuihou);
        EXPECT_EQ(xinKongwei(), c.slot);
        EXPECT_EQ(wbkcao.wbkdq, c.slot);
        EXPECT_EQ(wbkcao.wbkyong[c.slot], 1);
        EXPECT_EQ(wbkcao.wbkzuihou, c.zuihouAfter);
    }
}

TEST_F(Annot, AllSlotsInUseTheNextBandMovesBoxOneWithItsText) {
    crtxt();
    for (int k = 0; k < 5; ++k) placeBox({2000.0 + 1000 * k, 2000, 500, 300});
    edit(1).setText("one");
    edit(1).setFontSize(16);
    placeBox({3000, 6000, 800, 400});
    EXPECT_EQ(wbkcao.wbkdq, 1);
    EXPECT_EQ(wbkcao.wbkzuihou, 5);
    expectGeo(edit(1), {3000, 6000, 800, 400});
    EXPECT_EQ(edit(1).text(), "one");
    EXPECT_EQ(edit(1).fontSize(), 12);
}

TEST_F(Annot, SheetRubberBandNeeds300TwipsEachWay) {
    crtxt();
    picframemousedown(1, 0, 1000, 7000);
    EXPECT_TRUE(ctl("Shapex").visible());
    picframemousemove(1, 0, 2000, 7200);
    expectGeo(ctl("Shapex"), {1000, 7000, 1000, 200});
    picframemouseup(1, 0, 2000, 7200);
    EXPECT_FALSE(ctl("Shapex").visible());
    EXPECT_EQ(wbkcao.wbkzuihou, 0);
    EXPECT_EQ(gongzuozt.shitugaidong[1], 1);

    picframemousedown(1, 0, 2000, 7300);
    picframemousemove(1, 0, 1000, 7000);
    picframemouseup(1, 0, 1000, 7000);
    expectGeo(edit(1), {1000, 7000, 980, 280});
    EXPECT_EQ(edit(1).fontSize(), 12);
    EXPECT_EQ(w->activeControl(), &edit(1));
    EXPECT_EQ(shubiao.tuozhuai, 0);

    // Off the drawing pages a press on the sheet starts nothing but still names the dimension text.
    gongzuozt.chuangkouzhuangtai = 2;
    wbkcao.jiaodianci = "textpic";
    picframemousedown(1, 0, 500, 500);
    EXPECT_EQ(shubiao.anxia, 0);
    EXPECT_EQ(shubiao.tuozhuai, 0);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
}

TEST_F(Annot, MoveAnEditingBoxWithThePointer) {
    crtxt();
    placeBox({3000, 3000, 1500, 900});
    gongzuozt.shitugaidong[1] = 0;
    plat::TextBox& b = edit(1);
    plat::sim::mouseMove(b, 750, 450);
    EXPECT_EQ(wbkcao.zaituozhuaiqu, 0);
    plat::sim::mouseDown(b, 750, 450);
    EXPECT_EQ(wbkcao.wbkyidong, 1);
    EXPECT_EQ(wbkcao.jiaodianci, "textpic");
    EXPECT_EQ(frameOf(1).borderStyle(), 1);
    EXPECT_EQ(frameOf(1).borderColor(), plat::qbColor(0));
    plat::sim::mouseMove(b, 750 + 600, 450 - 300);
    expectGeo(b, {3600, 2700, 1500, 900});
    expectGeo(frameOf(1), {3580, 2680, 1560, 960});
    EXPECT_EQ(gongzuozt.shitugaidong[1], 1);
    plat::sim::mouseUp(b, 750, 450);
    EXPECT_EQ(wbkcao.wbkyidong, 0);
    expectGeo(b, {3600, 2700, 1500, 900});
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Annot, ResizeByEachZone) {
    // Box 1500 x 900 at (1500, 1500); its frame (1480, 1480, 1560, 960). The pointer moves 300 inward
    // horizontally and 150 or 300 vertically; the box then fits the rubber frame less the margins.
    struct Case {
        const char* zone;
        int pointer;
        double px, py, mx, my;
        Geo box;
    };
    const Case cases[] = {
        {"ltop", plat::vbSizeNWSE, 30, 30, 330, 180, {1870, 1720, 1130, 680}},
        {"rtop", plat::vbSizeNESW, 1470, 30, 1170, 180, {1500, 1720, 1130, 680}},
        {"rbot", plat::vbSizeNWSE, 1470, 870, 1170, 570, {1500, 1500, 1130, 530}},
        {"lbot", plat::vbSizeNESW, 30, 870, 330, 570, {1870, 1500, 1130, 530}},
        {"l", plat::vbSizeWE, 30, 450, 330, 600, {1870, 1500, 1130, 900}},
        {"r", plat::vbSizeWE, 1470, 450, 1170, 300, {1500, 1500, 1130, 900}},
        {"top", plat::vbSizeNS, 750, 30, 900, 180, {1500, 1720, 1500, 680}},
        {"bot", plat::vbSizeNS, 750, 870, 600, 570, {1500, 1500, 1500, 530}},
    };
    crtxt();
    placeBox({1500, 1500, 1500, 900});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        plat::TextBox& b = edit(1);
        b.move(1500, 1500, 1500, 900);
        shapepicxianshi(1);
        plat::sim::mouseMove(b, c.px, c.py);
        EXPECT_EQ(wbkcao.tuozhuaiqu, c.zone);
        EXPECT_EQ(wbkcao.zaituozhuaiqu, 1);
        EXPECT_EQ(b.mousePointer(), c.pointer);
        plat::sim::mouseDown(b, c.px, c.py);
        ASSERT_EQ(wbkcao.wbktiaozheng, 1);
        // The box gives way to a still copy of itself inside a magenta frame.
        EXPECT_FALSE(b.visible());
        EXPECT_TRUE(ctl("Imatext").visible());
        EXPECT_FALSE(w->image("Imatext").picture().isNull());
        EXPECT_EQ(frameOf(1).borderColor(), plat::qbColor(13));
        expectGeo(ctl("Shapex"), {1480, 1480, 1560, 960});
        // The hidden box keeps the pointer: the first movement (one pixel inward) engages, the next drags
        // the edge.
        const std::string z = c.zone;
        const double ix = z[0] == 'r' ? -15 : 15;
        const double iy = z.find("bot") != std::string::npos ? -15 : 15;
        plat::sim::mouseMove(b, c.px + ix, c.py + iy);
        expectGeo(ctl("Shapex"), {1480, 1480, 1560, 960});
        plat::sim::mouseMove(b, c.mx, c.my);
        plat::sim::mouseUp(b, c.mx, c.my);
        EXPECT_EQ(wbkcao.wbktiaozheng, 0);
        EXPECT_EQ(wbkcao.zaituozhuaiqu, 0);
        EXPECT_EQ(wbkcao.tuozhuaiqu, "");
        expectGeo(b, c.box);
        EXPECT_TRUE(b.visible());
        EXPECT_EQ(w->activeControl(), &b);
        EXPECT_FALSE(ctl("Shapex").visible());
        EXPECT_FALSE(ctl("Imatext").visible());
        EXPECT_FALSE(ctl("Pictext").visible());
        expectGeo(frameOf(1), {c.box.l - 20, c.box.t - 20, c.box.w + 60, c.box.h + 60});
        EXPECT_EQ(frameOf(1).borderColor(), plat::qbColor(0));
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

TEST_F(Annot, ResizeEngagementFlipAndLowerLimit) {
    crtxt();
    placeBox({1500, 1500, 1500, 900});
    // Press in the "l" zone at X = 50: 40 is outward and small, nothing moves; 60 is inward and engages.
    textpicmousemove(1, 0, 0, 50, 450);
    textpicmousedown(1, 1, 0, 50, 450);
    plat::Control& sx = ctl("Shapex");
    textpicmousemove(1, 0, 0, 40, 450);
    expectGeo(sx, {1480, 1480, 1560, 960});
    EXPECT_EQ(wbkcao.tiaozhengx, 0);
    textpicmousemove(1, 0, 0, 60, 450);
    EXPECT_EQ(wbkcao.tiaozhengx, 1);
    expectGeo(sx, {1480, 1480, 1560, 960});
    // Only vertical pointer movement in a horizontal zone leaves the height alone.
    textpicmousemove(1, 0, 0, 60, 100);
    expectGeo(sx, {1480 + 1560 - 1460, 1480, 1460, 960});
    // Past the right anchor (3040) the frame starts at the anchor and grows to the right.
    textpicmousemove(1, 0, 0, 2020, 450);
    expectGeo(sx, {3040, 1480, 500, 960});
    // A frame 100 wide and 300 high gives a box limited to 60 wide, 240 high.
    sx.move(2000, 2000, 100, 300);
    textpicmouseup(1, 1, 0, 0, 0);
    expectGeo(edit(1), {2020, 2020, 60, 240});
    // Width 0: still 60 wide, 20 right of the frame's left edge.
    textpicmousemove(1, 0, 0, 10, 10);
    textpicmousedown(1, 1, 0, 10, 10);
    sx.move(2500, 2500, 0, 400);
    textpicmouseup(1, 1, 0, 0, 0);
    expectGeo(edit(1), {2520, 2520, 60, 340});
    // A release always clears the zone: the next press on the same spot starts a move.
    textpicmousedown(1, 1, 0, 10, 10);
    EXPECT_EQ(wbkcao.wbkyidong, 1);
    EXPECT_EQ(wbkcao.wbktiaozheng, 0);
    textpicmouseup(1, 1, 0, 10, 10);
}

TEST_F(Annot, HoverZonesOnANarrowBoxAndOutside) {
    crtxt();
    placeBox({1500, 1500, 1500, 900});
    struct Case {
        double x, y;
        const char* zone;
        int on;
    };
    for (const Case& c : {Case{80, 80, "ltop", 1}, Case{80, 300, "ltop", 0}, Case{79, 300, "l", 1},
                          Case{700, 400, "l", 0}, Case{1421, 400, "r", 1}}) {
        textpicmousemove(1, 0, 0, c.x, c.y);
        EXPECT_EQ(wbkcao.tuozhuaiqu, c.zone) << c.x << "," << c.y;
        EXPECT_EQ(wbkcao.zaituozhuaiqu, c.on) << c.x << "," << c.y;
    }
    EXPECT_EQ(edit(1).mousePointer(), plat::vbSizeWE);
    // 120 wide: left and right zones overlap; "l" is tested before "r".
    edit(1).setWidth(120);
    textpicmousemove(1, 0, 0, 60, 400);
    EXPECT_EQ(wbkcao.tuozhuaiqu, "l");
}

TEST_F(Annot, RightPressOpensTheMenuAndDeleteFreesTheSlot) {
    crtxt();
    placeBox({1500, 1500, 800, 400});
    placeBox({3500, 1500, 800, 400});
    placeBox({5500, 1500, 800, 400});
    edit(2).setText("two");
    wbkcao.jiaodianci = "picbz";
    chooseDelete = true;
    plat::sim::mouseDown(edit(2), 100, 100, plat::vbRightButton);
    plat::sim::mouseUp(edit(2), 100, 100, plat::vbRightButton);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(wbkcao.wbkdq, 2);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
    EXPECT_EQ(wbkcao.wbkyidong, 0);
    EXPECT_EQ(wbkcao.wbkyong[2], 0);
    EXPECT_FALSE(edit(2).visible());
    EXPECT_EQ(edit(2).text(), "");
    EXPECT_FALSE(frameOf(2).visible());
    EXPECT_EQ(wbkcao.wbkzuihou, 3);
    placeBox({1500, 4000, 800, 400});
    EXPECT_EQ(wbkcao.wbkdq, 2);
}

TEST_F(Annot, CommitIntoFixedBoxesDragThemAndComeBack) {
    crtxt();
    placeBox({1500, 1500, 800, 400});
    placeBox({4000, 1500, 800, 400});
    edit(1).setText("one");
    edit(1).setFontSize(14);
    fixed(1).setForeColor(plat::qbColor(12));
    edit(1).setForeColor(plat::qbColor(9));
    crtxttohuitu();
    EXPECT_EQ(wbkcao.charuwenben, 0);
    expectGeo(fixed(1), {1500, 1500, 800, 400});
    EXPECT_EQ(fixed(1).text(), "one");
    EXPECT_EQ(fixed(1).fontSize(), 14);
    EXPECT_TRUE(fixed(1).visible());
    EXPECT_EQ(fixed(1).foreColor(), plat::qbColor(12));  // the colour is not copied back
    // A used slot with an empty box stays used but its fixed box stays hidden.
    EXPECT_FALSE(fixed(2).visible());
    EXPECT_EQ(wbkcao.wbkyong[2], 1);
    EXPECT_FALSE(edit(1).visible());
    EXPECT_FALSE(frameOf(1).visible());
    EXPECT_FALSE(ctl("Imagetext").visible());
    EXPECT_TRUE(ctl("Picture1").visible());
    // A second commit only clears the mode.
    fixed(1).setText("stays");
    crtxttohuitu();
    EXPECT_EQ(fixed(1).text(), "stays");
    fixed(1).setText("one");

    // Dragging a fixed box with the left button; the selection frame follows.
    gongzuozt.shitugaidong[1] = 0;
    const Geo fr = geo(frameOf(1));
    plat::sim::mouseMove(fixed(1), 200, 100);
    EXPECT_EQ(fixed(1).left(), 1500);  // no press: no drag
    plat::sim::mouseDown(fixed(1), 200, 100);
    EXPECT_EQ(wbkcao.gudingyidong, 1);
    plat::sim::mouseMove(fixed(1), 500, 250);
    expectGeo(fixed(1), {1800, 1650, 800, 400});
    expectGeo(frameOf(1), {fr.l + 300, fr.t + 150, fr.w, fr.h});
    EXPECT_EQ(gongzuozt.shitugaidong[1], 1);
    plat::sim::mouseUp(fixed(1), 200, 100);
    EXPECT_EQ(wbkcao.gudingyidong, 0);
    EXPECT_EQ(popups, 0);

    // Back into insert mode: the fixed box goes into its editing box, colour included.
    crtxt();
    expectGeo(edit(1), {1800, 1650, 800, 400});
    EXPECT_EQ(edit(1).text(), "one");
    EXPECT_EQ(edit(1).foreColor(), plat::qbColor(12));
    EXPECT_FALSE(fixed(1).visible());
    EXPECT_TRUE(frameOf(2).visible());
    EXPECT_FALSE(edit(2).visible());  // empty: the layout hides it, its frame stays
}

TEST_F(Annot, RightPressOnAFixedBoxDeletesThatSlot) {
    crtxt();
    for (int k = 0; k < 3; ++k) placeBox({1500.0 + 2000 * k, 1500, 800, 400});
    for (int k = 1; k <= 3; ++k) edit(k).setText("t" + std::to_string(k));
    crtxttohuitu();
    wbkcao.wbkdq = 1;
    chooseDelete = true;
    plat::sim::mouseDown(fixed(3), 100, 100, plat::vbRightButton);
    plat::sim::mouseUp(fixed(3), 100, 100, plat::vbRightButton);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(wbkcao.gudingyidong, 0);
    EXPECT_EQ(wbkcao.wbkyong[3], 0);
    EXPECT_FALSE(fixed(3).visible());
    EXPECT_EQ(fixed(3).text(), "");
    EXPECT_EQ(edit(3).text(), "");
    EXPECT_TRUE(fixed(2).visible());
}

TEST_F(Annot, InsertCommandByPageState) {
    for (int page : {1, 2, 4}) {
        gongzuozt.chuangkouzhuangtai = static_cast<uint8_t>(page);
        crtxt();
        EXPECT_EQ(wbkcao.charuwenben, 0) << page;
        EXPECT_EQ(gongzuozt.minglingci, "carutxt");
    }
    EXPECT_TRUE(ctl("Picture1").visible());

    // Page 5 from a composed print sheet: the frame comes back 40 twips up and left of the sheet.
    drawingPage(5);
    dayinsz.dayintuhecheng = 1;
    ctl("Picdayin").move(3000, 2000, 8000, 6000);
    crtxt();
    EXPECT_EQ(wbkcao.charuwenben, 1);
    EXPECT_EQ(dayinsz.dayintuhecheng, 0);
    EXPECT_DOUBLE_EQ(ctl("Picframe").left(), 2960);
    EXPECT_DOUBLE_EQ(ctl("Picframe").top(), 1960);
    EXPECT_EQ(w->image("Imagetext").borderStyle(), 0);
    EXPECT_TRUE(ctl("Picframe").visible());
    // Pressed again with the mode on and no sheet: nothing changes.
    placeBox({2000, 2000, 600, 300});
    edit(1).setText("stays");
    crtxt();
    EXPECT_EQ(edit(1).text(), "stays");
    EXPECT_TRUE(edit(1).visible());

    // Page 3 from a composed sheet: Picture1 stands where the sheet stood.
    crtxttohuitu();
    drawingPage(3);
    dayinsz.dayintuhecheng = 1;
    ctl("Picdayin").move(4000, 2500, 8000, 6000);
    crtxt();
    EXPECT_DOUBLE_EQ(ctl("Picframe").left() + ctl("Picture1").left(), 4000);
    EXPECT_DOUBLE_EQ(ctl("Picframe").top() + ctl("Picture1").top(), 2500);
    EXPECT_FALSE(ctl("Picdayin").visible());
}

TEST_F(Annot, RedrawAfterAMoveCommitsAndRecordsTheBoxCentres) {
    // A line of the figure under the box: the note is on the figure.
    w->pictureBox("Picture1").canvas().Line(500, 2100, 1500, 2600, 0);
    crtxt();
    placeBox({2000, 3000, 1000, 500});
    edit(1).setText("middle");
    ASSERT_EQ(gongzuozt.shitugaidong[1], 1);
    w->bjzkt();
    EXPECT_EQ(wbkcao.charuwenben, 0);
    EXPECT_EQ(fixed(1).text(), "middle");
    EXPECT_EQ(gongzuozt.shitugaidong[1], 0);
    EXPECT_DOUBLE_EQ(wbkcao.wbkxdx[1], (2500 - 1500) / 6000.0);
    EXPECT_DOUBLE_EQ(wbkcao.wbkxdy[1], (3250 - 900) / 4500.0);
    // A change of scale puts the box back at the same fractions of the figure's picture, grown by the ratio.
    tuzhizt.qianmmtwips = 56.692;
    tuzhizt.mmtwips = 2 * 56.692;
    tuzhizt.kuangkuan = 30000;
    tuzhizt.kuanggao = 21000;
    textzbdw();
    EXPECT_NEAR(fixed(1).left(), 2500 - 1000, 1e-6);
    EXPECT_NEAR(fixed(1).top(), 3250 - 500, 1e-6);
    EXPECT_NEAR(fixed(1).width(), 2000, 1e-9);
    EXPECT_NEAR(fixed(1).height(), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(fixed(1).fontSize(), 24);
}

TEST_F(Annot, TextTypedIntoAnEditingBoxSurvivesARedraw) {
    crtxt();
    placeBox({2000, 3000, 1000, 500});
    edit(1).setText("old");
    w->bjzkt();
    ASSERT_EQ(fixed(1).text(), "old");
    // Back into insert mode, the text is changed without moving the box; a zoom redraw follows.
    crtxt();
    ASSERT_EQ(gongzuozt.shitugaidong[1], 0);
    plat::TextBox& b = edit(1);
    plat::sim::click(b, 900, 100);
    plat::sim::type(b, "new");
    EXPECT_EQ(gongzuozt.shitugaidong[1], 1);
    w->bjzkt();
    EXPECT_EQ(fixed(1).text(), "oldnew");
    EXPECT_EQ(wbkcao.charuwenben, 0);
}

TEST_F(Annot, TitleBlockCellTakesTheFocusWord) {
    biaotilan.btlgeshu = 20;
    plat::TextBox& cell = w->textBox("Textbtl", 3);
    cell.move(2000, 9000, 1500, 300);
    cell.setVisible(true);
    plat::sim::click(cell);
    EXPECT_EQ(wbkcao.jiaodianci, "textbtl");
    EXPECT_EQ(biaotilan.btlgehao, 3);
    EXPECT_EQ(biaotilan.btljiaodian, 1);
    EXPECT_TRUE(ctl("Comdgbtl").visible());
    // A press on the sheet hands the buttons back to the dimension text.
    plat::sim::mouseDown(ctl("Picframe"), 9000, 7000);
    plat::sim::mouseUp(ctl("Picframe"), 9000, 7000);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
    EXPECT_FALSE(ctl("Comdgbtl").visible());
}

TEST_F(Annot, FontSizeButtonsByFocusWord) {
    crtxt();
    placeBox({2000, 2000, 1000, 500});
    placeBox({4000, 2000, 1000, 500});
    plat::sim::mouseDown(edit(1), 500, 250);
    plat::sim::mouseUp(edit(1), 500, 250);
    ASSERT_EQ(wbkcao.jiaodianci, "textpic");
    ASSERT_EQ(wbkcao.wbkdq, 1);
    plat::CommandButton& plus = w->commandButton("Comzihaji");
    plat::CommandButton& minus = w->commandButton("Comzihajian");
    plus.setVisible(true);
    minus.setVisible(true);
    plat::sim::click(plus);
    EXPECT_EQ(edit(1).fontSize(), 13);
    EXPECT_EQ(edit(2).fontSize(), 12);
    edit(1).setFontSize(20);
    plat::sim::click(plus);
    EXPECT_EQ(edit(1).fontSize(), 20);
    edit(1).setFontSize(8);
    plat::sim::click(minus);
    EXPECT_EQ(edit(1).fontSize(), 8);

    // The value table wins when the data picture was pressed last, whatever the focus word.
    zbbiao.zbxianshi = 1;
    zbbiao.zbzihao = 12;
    shubiao.dianjitu = 5;
    int redraws = 0;
    gouzi().pictxzbjs = [&redraws] { ++redraws; };
    gongzuozt.shitugaidong[1] = 1;
    plat::sim::click(plus);
    EXPECT_EQ(zbbiao.zbzihao, 13);
    EXPECT_EQ(edit(1).fontSize(), 8);
    EXPECT_EQ(redraws, 1);
    zbbiao.zbxianshi = 0;
    gouzi().pictxzbjs = Pictxzbjs;

    // Title block: every cell, or the focused one only, each within its own limits.
    biaotilan.btlgeshu = 20;
    for (int i = 1; i <= 20; ++i) w->textBox("Textbtl", i).setFontSize(i == 5 ? 13 : 12);
    wbkcao.jiaodianci = "textbtl";
    biaotilan.btlxuanxiang = 0;
    plus.setVisible(true);
    plat::sim::click(plus);
    EXPECT_EQ(w->textBox("Textbtl", 5).fontSize(), 13);
    EXPECT_EQ(w->textBox("Textbtl", 6).fontSize(), 13);
    EXPECT_EQ(w->textBox("Textbtl", 18).fontSize(), 13);
    EXPECT_EQ(biaotilan.btlzihao[6], 13);
    biaotilan.btlxuanxiang = 1;
    biaotilan.btlgehao = 18;
    plat::sim::click(plus);
    EXPECT_EQ(w->textBox("Textbtl", 18).fontSize(), 14);
    EXPECT_EQ(w->textBox("Textbtl", 17).fontSize(), 13);

    // Dimension text: the current view's step only.
    wbkcao.jiaodianci = "picbz";
    ziti.bzzihao = 12;
    tuzhizt.bzzihaopianyi[2] = 3;
    plus.setVisible(true);
    plat::sim::click(plus);
    EXPECT_EQ(tuzhizt.bzzihaopianyi[1], 1);
    EXPECT_EQ(tuzhizt.bzzihaopianyi[2], 3);
}

// ---- where a note stays ----------------------------------------------------------------------------------

namespace {

// A move of the note in slot 1 by (dx, dy) twips, as the user makes it: the editing box by its middle
// (text-insert mode on), the box on the drawing by its middle (mode left), or the editing box's left edge.
enum class Yidong { Editing, Fixed, Edge };

struct NotePlace : Annot {
    // A note at frame place g, typed and, for a move of the box on the drawing, committed.
    void typed(Geo g, Yidong how) {
        crtxt();
        placeBox(g);
        edit(1).setText("note");
        if (how == Yidong::Fixed) crtxttohuitu();
    }
    void move(Yidong how, double dx, double dy) {
        plat::TextBox& b = how == Yidong::Fixed ? fixed(1) : edit(1);
        const double x = how == Yidong::Edge ? 30 : b.width() / 2, y = b.height() / 2;
        plat::sim::mouseMove(b, x, y);
        plat::sim::mouseDown(b, x, y);
        plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
        if (how != Yidong::Edge) plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
        else plat::sim::mouseMove(b, x + dx, y + dy);
        plat::sim::mouseUp(b, x, y);
    }
    // A later layout as a view button makes it: the mark of a moved view cleared, the window redrawn; then
    // the figure drawn elsewhere at the same size, and the notes put back.
    void viewButton() {
        gongzuozt.shitugaidong[1] = 0;
        w->bjzkt();
        ctl("Picture1").move(3000, 1500, 6000, 4500);
        textzbdw();
    }
};

}  // namespace

// Wherever a move of a note ends, it is the note's place from then on: a view button's redraw, which skips the
// record of a moved view, and the next layout put it there, on the figure as the figure is drawn then.
TEST_F(NotePlace, AMovedNoteKeepsThePlaceWhereTheMoveEnded) {
    struct Case {
        const char* what;
        Yidong how;
        double dx, dy;
        double left;  // where the move leaves the box's left edge; 0: anywhere but where it was
    };
    const Case cases[] = {
        {"editing box by its middle", Yidong::Editing, 600, -300, 2600},
        {"box on the drawing by its middle", Yidong::Fixed, 600, -300, 2600},
        {"editing box's left edge", Yidong::Edge, 600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawingPage();
        wbkcao.wbkyong[1] = 0;
        wbkcao.wbkzuihou = 0;
        typed({2000, 2000, 1000, 500}, c.how);
        move(c.how, c.dx, c.dy);
        EXPECT_EQ(wbkcao.wbkyidong, 0);
        EXPECT_EQ(wbkcao.gudingyidong, 0);
        const Geo at = geo(c.how == Yidong::Fixed ? fixed(1) : edit(1));
        if (c.left != 0) EXPECT_DOUBLE_EQ(at.l, c.left);
        else EXPECT_NE(at.l, 2000) << "the edge did not move";
        viewButton();
        EXPECT_EQ(wbkcao.charuwenben, 0);
        // Picture1 moved by (1500, 600).
        expectGeo(fixed(1), {at.l + 1500, at.t + 600, at.w, at.h});
        crtxttohuitu();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A layout that pushes a note (inside the page frame, clear of a picture) moves it for that layout only: a
// redraw after a pan records the pictures, not the pushed note, and the next layout puts the note at the place
// the user gave it.
TEST_F(NotePlace, ALayoutsPushIsForThatLayoutOnly) {
    typed({2000, 2000, 1000, 500}, Yidong::Fixed);
    // A layout whose frame begins right of the note.
    tuzhizt.yekuangx = 2500;
    textzbdw();
    ASSERT_DOUBLE_EQ(fixed(1).left(), 2500);
    // A picture panned, the window redrawn with the frame of before.
    tuzhizt.yekuangx = 600;
    gongzuozt.shitugaidong[1] = 1;
    w->bjzkt();
    textzbdw();
    expectGeo(fixed(1), {2000, 2000, 1000, 500});
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A note the user put on the sheet away from the figure stays at its place on the page when the figure is
// drawn elsewhere or larger; one he put on the figure goes with the figure.
TEST_F(NotePlace, ANoteOnTheSheetStaysOnThePageAndOneOnTheFigureGoesWithIt) {
    crtxt();
    placeBox({9000, 8000, 1000, 500});  // right of and below Picture1 (1500..7500, 900..5400)
    placeBox({2000, 2000, 1000, 500});
    edit(1).setText("sheet");
    edit(2).setText("figure");
    crtxttohuitu();
    // A zoom: the figure grows from its middle to 7200 x 5400.
    ctl("Picture1").move(3000 - 600, 1500 - 450, 7200, 5400);
    textzbdw();
    expectGeo(fixed(1), {9000, 8000, 1000, 500});
    EXPECT_NEAR(fixed(2).left() + 500, 2400 + (2500 - 1500) / 6000.0 * 7200, 1e-6);
    EXPECT_NEAR(fixed(2).top() + 250, 1050 + (2250 - 900) / 4500.0 * 5400, 1e-6);
    // Another page at the same scale: a frame elsewhere on the sheet; the sheet's note keeps its place on it.
    tuzhizt.yekuangx = 1600;
    tuzhizt.yekuangy = 800;
    textzbdw();
    expectGeo(fixed(1), {10000, 8500, 1000, 500});
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A note dragged past the page frame ends inside it, at the place nearest to where it was let go, as a layout
// keeps it; and that is its place.
TEST_F(NotePlace, ANoteDraggedPastThePageFrameEndsInsideIt) {
    struct Case {
        const char* what;
        Yidong how;
        double dx, dy;
        Geo at;
    };
    // The frame: (600, 300) to (6600, 10800).
    const Case cases[] = {
        {"box on the drawing, up past the top", Yidong::Fixed, 0, -2400, {2000, 300, 1000, 500}},
        {"editing box, left past the left edge", Yidong::Editing, -1800, 0, {600, 2000, 1000, 500}},
        {"box on the drawing, right past the right edge", Yidong::Fixed, 5400, 0, {5600, 2000, 1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawingPage();
        tuzhizt.kuangkuan = 6000;
        wbkcao.wbkyong[1] = 0;
        wbkcao.wbkzuihou = 0;
        typed({2000, 2000, 1000, 500}, c.how);
        move(c.how, c.dx, c.dy);
        plat::TextBox& b = c.how == Yidong::Fixed ? fixed(1) : edit(1);
        expectGeo(b, c.at);
        if (c.how == Yidong::Editing) expectGeo(frameOf(1), {c.at.l - 20, c.at.t - 20, c.at.w + 60, c.at.h + 60});
        crtxttohuitu();
        textzbdw();
        expectGeo(fixed(1), c.at);
    }
}

// The font-size buttons act on the note clicked last, at once, the box on the drawing too; the box grows to
// show every line its print holds.
TEST_F(NotePlace, TheFontButtonsActOnTheNoteClickedLast) {
    typed({2000, 2000, 1500, 500}, Yidong::Editing);
    edit(1).setText("one\r\ntwo\r\nthree");
    crtxttohuitu();
    wbkcao.jiaodianci = "picbz";
    wbkcao.wbkdq = 0;
    plat::sim::mouseDown(fixed(1), 100, 100);
    plat::sim::mouseUp(fixed(1), 100, 100);
    EXPECT_EQ(wbkcao.jiaodianci, "textpic");
    EXPECT_EQ(wbkcao.wbkdq, 1);
    plat::CommandButton& plus = w->commandButton("Comzihaji");
    plus.setVisible(true);
    for (int s = 13; s <= 16; ++s) {
        plat::sim::click(plus);
        EXPECT_EQ(fixed(1).fontSize(), s);
        ASSERT_EQ(fixed(1).lineCount(), 3);
        EXPECT_GE(fixed(1).height(), fixed(1).rowTop(3) + fixed(1).rowTop(0)) << s << " points";
        EXPECT_GE(fixed(1).height(), 3 * (60 + 18 * (s - 2))) << s << " points";
    }
    EXPECT_EQ(fixed(1).text(), "one\r\ntwo\r\nthree");
    // Back into text-insert mode: the editing box is the note at its size.
    crtxt();
    EXPECT_EQ(edit(1).fontSize(), 16);
    EXPECT_DOUBLE_EQ(edit(1).height(), fixed(1).height());
}

// Two drags of a note in a row, the second on its text left selected (the box on the drawing selects its whole
// text when it takes the focus from the editing box that hid): each moves the note and ends at its release,
// which leaves no move under way for the next press.
TEST_F(NotePlace, EveryDragOfANoteEndsAtItsRelease) {
    for (const Yidong how : {Yidong::Fixed, Yidong::Editing}) {
        SCOPED_TRACE(how == Yidong::Fixed ? "box on the drawing" : "editing box");
        drawingPage();
        wbkcao.wbkyong[1] = 0;
        wbkcao.wbkzuihou = 0;
        typed({2000, 2000, 1000, 500}, how);
        plat::TextBox& b = how == Yidong::Fixed ? fixed(1) : edit(1);
        for (const auto& [dx, dy] : {std::pair{3000.0, 600.0}, std::pair{-3000.0, -600.0}}) {
            b.setSelStart(0);
            b.setSelLength(4);
            const Geo was = geo(b);
            move(how, dx, dy);
            EXPECT_EQ(wbkcao.gudingyidong, 0);
            EXPECT_EQ(wbkcao.wbkyidong, 0);
            expectGeo(b, {was.l + dx, was.t + dy, was.w, was.h});
        }
        crtxttohuitu();
    }
}
