// The drawing view on a window: a test component procedure that draws a known rectangle is laid out on
// the drawing, preview and print pages; zoom, paper, view, spacing and figure-number buttons, the
// pictures' drags, the scroll bars and the guarded failures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/biaotilan.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "view/anniu.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"
#include "view/tupian.h"
#include "view/tuzhi.h"

#include "platform/picturebox.h"
#include "support/sheet_window.h"

namespace bj {
namespace {

// The controls of a family window that the drawing view works on.
class TestChuangkou : public support::SheetWindow {
public:
    TestChuangkou()
        : support::SheetWindow({"Comzihaji", "Comdgbtl", "Comygbtl", "Comzbsj", "Comshitu", "Comshitu2", "Comquantu",
                                "Comzhutu", "Comfada", "Comsuxi", "Comzihajian", "Comjgjia", "Comjgjian", "Comtuxuhao",
                                "Comxiatu1a"}) {}
};

// The test component: a 200 x 100 mm rectangle with 10-mm margins and a caption.
struct Rect {
    double kuan = 200, gao = 100, bianju = 10;
    std::string biaoti = "矩形";
};

class HuituTest : public support::SheetWindowTest<TestChuangkou> {
protected:
    void SetUp() override {
        support::fixScreen(19200, 14400, 13800);
        w = std::make_unique<TestChuangkou>();
        bangdingHuitu(*w, 2);
        activate([this] { bjzkt(); }, [this] { azgl(); });
        support::resetSheetRecords();
        tuzhizt.zhizhanghao = 4;
        tuzhizt.tuzhifangxiang = 0;
        dayinsz = Dayinsz{};
        biaotilan = Biaotilan{};
        for (int d = 2; d <= 26; ++d) {
            ziti.zikuanbiao[d] = 10.0 * d;
            ziti.zigaobiao[d] = 19.0 * d + 22;
        }
        ziti.bzzihao = 0;
        gongzuozt.leixinghao = 2;
        gongzuozt.shuchumoshi = 1;
        gongzuozt.chuangkouzhuangtai = 3;
    }

    // The component procedure: lays out the sheet when the layout is not valid, then scale and origin,
    // then draws the rectangle into Picture1.
    void zujian() {
        auto& z = tuzhizt;
        z.tukuan = rect.kuan;
        z.tugao = rect.gao;
        z.tuchicun = std::max(rect.kuan, rect.gao);
        z.bianjux = z.bianjuy = z.bianjuyou = z.bianjuxia = rect.bianju;
        z.biaotix = rect.kuan;
        z.biaotiy = rect.gao;
        z.tubiaoti = rect.biaoti;
        if (gongzuozt.bujuyouxiao == 0) cshht();
        sxsufa();
        txsufa1();
        plat::Canvas& c = huabu(*w, "Picture1");
        c.Line(z.pianyix, z.pianyiy, z.pianyix + rect.kuan * z.tubili, z.pianyiy + rect.gao * z.tubili, 0,
               plat::Canvas::LineForm::Box);
    }
    // The drawing driver as far as the drawing view needs it.
    void bjzkt() {
        ++redraws;
        auto& g = gongzuozt;
        if (g.chuangkouzhuangtai != g.shangcizhuangtai || g.dqshitu != g.shangcishitu) g.bujuyouxiao = 0;
        zujian();
        g.bujuyouxiao = 1;
        if (g.chuangkouzhuangtai == 4 || g.chuangkouzhuangtai == 5) bili = biliWenbenDq();
        g.shangcizhuangtai = g.chuangkouzhuangtai;
        g.shangcishitu = g.dqshitu;
        w->control("Picframe").setVisible(true);
    }
    void azgl() {
        ++commands;
        if (gongzuozt.minglingci == "xiatu") {
            gongzuozt.shuchumoshi = 1;
            gongzuozt.dqshitu = gongzuozt.xuanshitu;
            bjzkt();
        }
    }
    void page(int p) {
        gongzuozt.chuangkouzhuangtai = static_cast<uint8_t>(p);
        bjzkt();
    }
    const plat::Control& c(const char* n) const { return w->control(n); }
    // The rectangle as drawn: the box in Picture1's display list.
    const plat::DrawOp* box() {
        for (const auto& op : huabu(*w, "Picture1").displayList())
            if (op.kind == plat::OpKind::Box) return &op;
        return nullptr;
    }

    Rect rect;
    int redraws = 0, commands = 0;
    std::string bili;
};

TEST_F(HuituTest, TheRectangleShowsOnTheDrawingPreviewAndPrintPages) {
    page(3);
    const double fit = tuzhizt.shiyingbili;
    EXPECT_DOUBLE_EQ(tuzhizt.tubili, fit * 9 / 10);
    EXPECT_EQ(cuowujl.jisuanzhong, 3);
    const plat::DrawOp* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x2 - b->x1, 200 * tuzhizt.tubili, 1e-6);
    // Picture1 is centred on the drawing frame, which is centred on the screen.
    const auto& p1 = c("Picture1");
    EXPECT_NEAR(p1.left() + p1.width() / 2, tuzhizt.yekuangx + tuzhizt.kuangkuan / 2, 1e-6);
    EXPECT_DOUBLE_EQ(c("Picframe").width(), 5 * 19200);
    EXPECT_DOUBLE_EQ(c("Picframe").left(), 19200 / 2.0 - 5 * 19200 / 2.0);
    // The caption is printed at the bottom, centred.
    bool caption = false;
    for (const auto& op : huabu(*w, "Picture1").displayList())
        caption |= op.kind == plat::OpKind::Text && op.text == "矩形";
    EXPECT_TRUE(caption);

    // A4 landscape, 261 x 132 mm free: 200 x 100 fits 1.305 times -> the table's 1.2.
    page(4);
    EXPECT_EQ(tuzhizt.suofangji, 1);
    EXPECT_EQ(bili, "1.2：1");
    EXPECT_NEAR(tuzhizt.tubili, kMmtwips * 1.2, 1e-9);
    EXPECT_DOUBLE_EQ(tuzhizt.zhibianju, 8);
    b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x2 - b->x1, 200 * kMmtwips * 1.2, 1e-6);
    EXPECT_GE(c("Picframe").width(), tuzhizt.yekuan);

    page(5);
    EXPECT_EQ(bili, "1.2：1");
    EXPECT_DOUBLE_EQ(tuzhizt.yekuan, 297 * kMmtwips);
    EXPECT_DOUBLE_EQ(c("Picframe").width(), 297 * kMmtwips + 210);
    EXPECT_DOUBLE_EQ(c("Shapezhi").width(), 297 * kMmtwips);
    EXPECT_FALSE(c("HScroll1").visible());  // an A4 sheet needs no scroll bars
}

TEST_F(HuituTest, ScaleTextAndZoomSteps) {
    // A figure that fits only when reduced 3.2 times: 1:3.5, then zoom -3 .. +39.
    rect.kuan = 261 * 3.2;
    rect.gao = 10;
    page(4);
    EXPECT_EQ(tuzhizt.suofangji, -7);
    EXPECT_EQ(bili, "1：3.5");
    struct Case {
        int step;
        const char* text;
    };
    // On the print page and on the preview alike, both ways.
    for (int p : {5, 4}) {
        page(p);
        for (const Case k : {Case{-3, "1：1.7"}, Case{3, "1.7：1"}, Case{0, "1：1"}, Case{39, "1000：1"}}) {
            for (int i = 0; i < 100 && tuzhizt.suofangji < k.step; ++i) comfadaclick();
            for (int i = 0; i < 100 && tuzhizt.suofangji > k.step; ++i) comsuxiclick();
            EXPECT_EQ(bili, k.text) << "page " << p;
            EXPECT_EQ(tuzhizt.suofangji, k.step) << "page " << p;
        }
    }
    // At the ends the buttons do nothing.
    const int before = redraws;
    comfadaclick();
    EXPECT_EQ(tuzhizt.suofangji, 39);
    EXPECT_EQ(redraws, before);
    while (tuzhizt.suofangji > -39) comsuxiclick();
    comsuxiclick();
    EXPECT_EQ(tuzhizt.suofangji, -39);
    EXPECT_EQ(bili, "1：1000");
    // The drawing at the largest zoom is large, yet only a display list: nothing giant is allocated.
    EXPECT_LT(huabu(*w, "Picture1").displayList().size(), 10u);
}

TEST_F(HuituTest, ZoomOnTheDrawingPageStopsAtTheFrameAndAtHalfSize) {
    page(3);
    while (c("Picture1").width() * 1.1 < c("Picframe").width() && c("Picture1").height() * 1.1 < c("Picframe").height())
        comfadaclick();
    const int before = redraws;
    comfadaclick();
    EXPECT_EQ(redraws, before);
    while (tuzhizt.tianchongxishu > 5) comsuxiclick();
    const int after = redraws;
    comsuxiclick();
    EXPECT_EQ(redraws, after);
    EXPECT_GT(tuzhizt.tianchongxishu, 5 / 1.1);
}

TEST_F(HuituTest, PaperChoiceTakesEffectAtTheNextSheetAndA0ScrollsOnThePrintPage) {
    page(5);
    w->optionButton("Opzhihao", 0).setValue(true);  // A0, no redraw
    EXPECT_EQ(tuzhizt.zhizhanghao, 0);
    EXPECT_DOUBLE_EQ(tuzhizt.zhikuan, 297);
    gongzuozt.bujuyouxiao = 0;
    gongzuozt.shangcizhuangtai = 0;  // a new layout
    page(5);
    EXPECT_DOUBLE_EQ(tuzhizt.zhikuan, 1189);
    EXPECT_DOUBLE_EQ(tuzhizt.zhibianju, 10);
    const auto& hs = w->hScrollBar("HScroll1");
    const auto& vs = w->vScrollBar("VScroll1");
    ASSERT_TRUE(hs.visible());
    ASSERT_TRUE(vs.visible());
    EXPECT_EQ(hs.value(), 5000);
    EXPECT_EQ(vs.max(), 10000);
    // The bars place the frame at once, with the steps of this sheet.
    const double rx = c("Picframe").width() - 19200;
    EXPECT_NEAR(tuzhizt.gundongbux, (4 * 330 + rx) / 10000, 1e-9);
    EXPECT_NEAR(c("Picframe").left(), static_cast<float>(2 * 330 - 5000 * tuzhizt.gundongbux), 1e-3);
    w->hScrollBar("HScroll1").setValue(0);
    EXPECT_NEAR(c("Picframe").left(), 660, 1e-3);
    // With the print page composed the bars move it and its outline.
    dayinsz.dayintuhecheng = 1;
    w->vScrollBar("VScroll1").setValue(100);
    EXPECT_NEAR(c("Picdayin").top(), static_cast<float>(3 * 330 - 100 * tuzhizt.gundongbuy), 1e-3);
    EXPECT_DOUBLE_EQ(c("Shapezhix").top(), c("Picdayin").top() - 20);
    // Portrait, and an unknown paper index gives A4.
    w->optionButton("Optzfx", 1).setValue(true);
    EXPECT_EQ(tuzhizt.tuzhifangxiang, 1);
    opzhihaoclick(9);
    EXPECT_EQ(tuzhizt.zhizhanghao, 4);
}

TEST_F(HuituTest, ThePreviewFrameHoldsTheWholePage) {
    page(3);
    w->control("Picframe").move(0, 0, 1000, 1000);  // left small by an earlier page
    page(4);
    EXPECT_GE(c("Picframe").width(), tuzhizt.yekuan + 2 * tuzhizt.yepianx);
    EXPECT_GE(c("Picframe").height(), tuzhizt.yegao + 2 * tuzhizt.yepiany);
}

TEST_F(HuituTest, ZeroSizesAreRecordedNotDividedBy) {
    page(4);
    const double tubili = tuzhizt.tubili;
    const int step = tuzhizt.suofangji;
    rect.kuan = 0;
    gongzuozt.bujuyouxiao = 0;
    gongzuozt.shangcizhuangtai = 0;
    page(4);
    EXPECT_NE(cuowujl.errjilu.find("  modggsub/cshht   Err.Number： 11---"), std::string::npos);
    EXPECT_EQ(cuowujl.errsthao.substr(0, 4), "11..");
    // The paper fit finds nothing: scale and step keep their values.
    EXPECT_DOUBLE_EQ(tuzhizt.tubili, tubili);
    EXPECT_EQ(tuzhizt.suofangji, step);
    // A scale of 0 before the first fit.
    cuowujl = Cuowujl{};
    tuzhizt.jizhunbili = 0;
    tuzhizt.sxsufayiyun = true;
    sxsufa();
    EXPECT_NE(cuowujl.errjilu.find("  modggsub/sxsufa   Err.Number： 11---"), std::string::npos);
    // A stored zoom step beyond the table is held to it.
    tuzhizt.suofangji = 40;
    sxsufa();
    EXPECT_EQ(tuzhizt.suofangji, 39);
}

TEST_F(HuituTest, DimensionTextSizeStaysInItsTablesAfterFontStepsAndZoom) {
    page(4);
    wbkcao.jiaodianci = "picbz";
    while (ziti.bzzihao < kBzzihaoMax) zihaojia();
    const int steps = tuzhizt.bzzihaopianyi[0];
    EXPECT_GT(steps, 0);
    // Zooming in raises the base size; the sum would pass the tables.
    while (tuzhizt.suofangji < 39) comfadaclick();
    EXPECT_EQ(ziti.bzzihao, kBzzihaoMax);
    while (tuzhizt.suofangji > -39) comsuxiclick();
    EXPECT_GE(ziti.bzzihao, kBzzihaoMin);
    EXPECT_LE(ziti.bzzihao, kBzzihaoMax);
    // On the parameter page the buttons do nothing.
    gongzuozt.chuangkouzhuangtai = 2;
    const int before = redraws;
    zihaojia();
    EXPECT_EQ(redraws, before);
}

TEST_F(HuituTest, ViewButtonsRequestTheirViewThroughTheCommandEntry) {
    page(3);
    gongzuozt.dqshitu = 1;
    gongzuozt.shitugaidong[1] = 1;
    w->commandButton("Comxiatu2").setValue(true);  // click
    EXPECT_EQ(gongzuozt.minglingci, "xiatu");
    EXPECT_EQ(gongzuozt.dqshitu, 2);
    EXPECT_EQ(gongzuozt.shitugaidong[1], 0);
    EXPECT_EQ(commands, 1);
    w->commandButton("Comxiatu2").setValue(true);  // the current view again: redrawn again
    EXPECT_EQ(commands, 2);
    w->commandButton("Comxiatu1a").setValue(true);
    EXPECT_EQ(gongzuozt.dqshitu, 5);
    w->commandButton("Comshitu").setValue(true);
    EXPECT_EQ(gongzuozt.dqshitu, 0);
    // Family 2 has no Comxiatu5..7 or Comshitu2 handlers.
    w->commandButton("Comxiatu6").setValue(true);
    w->commandButton("Comshitu2").setValue(true);
    EXPECT_EQ(commands, 4);
    // Hover: the coordinate-figure button moves beside the view button; nothing is redrawn.
    const int before = redraws;
    xiatuyidong(3);
    EXPECT_TRUE(c("Comzbsj").visible());
    EXPECT_DOUBLE_EQ(c("Comzbsj").left(), 3000);
    EXPECT_EQ(gongzuozt.xuanshitu, 3);
    EXPECT_EQ(redraws, before);
    xiatuyidong(9);
    EXPECT_FALSE(c("Comzbsj").visible());
}

TEST_F(HuituTest, SpacingLimitsPerFamilyAndMode) {
    page(3);
    struct Case {
        int family, moshi;
        double jiange, bili;
        int d;
        double jiangeAfter, biliAfter;
        bool redraw;
    };
    const Case cases[] = {
        {1, 0, 12, 1, +1, 12, 1, false},        {1, 0, 11.5, 1, +1, 12, 1, true},    {1, 0, 2, 1, -1, 2, 1, false},
        {1, 1, 5, 1, +1, 5.5, 1, true},  // family 1 ignores the mode
        {2, 1, 5, 1.9, +1, 5, 1.9 * 1.1, true}, {2, 1, 5, 2.09, +1, 5, 2.09, false}, {3, 1, 5, 0.4, -1, 5, 0.4, false},
        {4, 1, 5, 1, -1, 5, 1 / 1.1, true},     {4, 0, 5, 1, -1, 4.5, 1, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "family " << k.family << " mode " << k.moshi << " " << k.jiange);
        gongzuozt.leixinghao = static_cast<int16_t>(k.family);
        gongzuozt.jiangemoshi = static_cast<uint8_t>(k.moshi);
        gongzuozt.jiange = k.jiange;
        gongzuozt.jiangebili = k.bili;
        const int before = redraws;
        if (k.d > 0) comjgjiaclick();
        else comjgjianclick();
        EXPECT_DOUBLE_EQ(gongzuozt.jiange, k.jiangeAfter);
        EXPECT_DOUBLE_EQ(gongzuozt.jiangebili, k.biliAfter);
        EXPECT_EQ(redraws - before, k.redraw ? 1 : 0);
    }
}

TEST_F(HuituTest, WholeDrawingMainFigureAndFigureNumber) {
    page(3);
    gongzuozt.qianshuchumoshi = 1;
    int before = redraws;
    comquantuclick();  // already the whole drawing
    EXPECT_EQ(redraws, before);
    comzhutuclick();
    EXPECT_EQ(gongzuozt.zhutumoshi, 1);
    EXPECT_EQ(redraws, before + 1);
    comzhutuclick();
    EXPECT_EQ(redraws, before + 1);
    // Families 1 and 4 only ask for the drawing mode.
    gongzuozt.leixinghao = 4;
    gongzuozt.shuchumoshi = 2;
    comzhutuclick();
    EXPECT_EQ(gongzuozt.shuchumoshi, 1);
    EXPECT_EQ(redraws, before + 1);
    // Figure number: wraps, a fresh layout every time; nothing off the drawing pages.
    gongzuozt.tuxuhaoshu = 2;
    comtuxuhaoclick();
    EXPECT_EQ(gongzuozt.dqtuxuhao, 2);
    comtuxuhaoclick();
    EXPECT_EQ(gongzuozt.dqtuxuhao, 1);
    EXPECT_TRUE(c("Picframe").visible());
    gongzuozt.chuangkouzhuangtai = 2;
    before = redraws;
    comtuxuhaoclick();
    EXPECT_EQ(redraws, before);
}

TEST_F(HuituTest, DraggingAPictureMovesItOrTheSheet) {
    page(3);
    auto& p1 = w->control("Picture1");
    auto& frame = w->control("Picframe");
    p1.setLeft(100);
    picture1mousedown(1, 0, 500, 500);
    EXPECT_EQ(shubiao.tuozhuai, 1);
    EXPECT_EQ(shubiao.dianjitu, 1);
    EXPECT_EQ(p1.mousePointer(), plat::vbCrosshair);  // the pick and drag start shows the cross hair
    const double fl = frame.left();
    picture1mousemove(1, 0, 350, 500);  // 150 left: the picture would leave the sheet
    EXPECT_DOUBLE_EQ(p1.left(), 100);
    EXPECT_DOUBLE_EQ(frame.left(), fl - 150);
    picture1mousemove(1, 0, 450, 500);  // 50 left: the picture moves
    EXPECT_DOUBLE_EQ(p1.left(), 50);
    EXPECT_EQ(gongzuozt.shitugaidong[gongzuozt.dqshitu], 1);
    // The redraw keeps the moved centre.
    Pictxzbjs();
    const double cx = tuzhizt.shituzhongx[1];
    EXPECT_NE(cx, 0.5);
    gongzuozt.bujuyouxiao = 1;
    bjzkt();
    EXPECT_NEAR(p1.left() + p1.width() / 2, tuzhizt.yekuangx + cx * tuzhizt.kuangkuan, 1e-6);
    tupianmouseup(1);
    EXPECT_EQ(shubiao.tuozhuai, 0);
    EXPECT_EQ(p1.mousePointer(), 0);
    // Two presses without a release: the second ends the drag.
    picture1mousedown(1, 0, 0, 0);
    picture1mousedown(1, 0, 0, 0);
    EXPECT_EQ(shubiao.tuozhuai, 0);
}

TEST_F(HuituTest, ThePrintPageFollowsThePointerOnlyOnThePrintPage) {
    page(4);
    auto& p = w->control("Picdayin");
    p.move(1000, 1000);
    w->control("Shapezhix").move(980, 980);
    picdayinmousedown(1, 0, 10, 10);
    picdayinmousemove(1, 0, 110, 60);
    EXPECT_DOUBLE_EQ(p.left(), 1000);  // preview page: nothing
    gongzuozt.chuangkouzhuangtai = 5;
    picdayinmousemove(1, 0, 110, 60);
    EXPECT_DOUBLE_EQ(p.left(), 1100);
    EXPECT_DOUBLE_EQ(p.top(), 1050);
    EXPECT_DOUBLE_EQ(c("Shapezhix").left(), 1080);
    picdayinmouseup(1, 0, 0, 0);
    EXPECT_EQ(shubiao.anxia, 0);
}

TEST_F(HuituTest, TitleBlockButtonsFollowTheFocus) {
    wbkcao.jiaodianci = "textbtl";
    biaotilan.btlxuanxiang = 1;
    w->commandButton("Comzihaji").move(500, 600, 1000, 300);
    combtl();
    EXPECT_TRUE(c("Comdgbtl").visible());
    EXPECT_DOUBLE_EQ(c("Comdgbtl").top(), 900);
    EXPECT_DOUBLE_EQ(c("Comygbtl").top(), 900 + 0.031 * 14400);
    EXPECT_DOUBLE_EQ(c("Comygbtl").width(), 19200 / 8.0);
    EXPECT_EQ(w->commandButton("Comygbtl").backColor(), plat::qbColor(11));
    w->commandButton("Comdgbtl").setValue(true);
    EXPECT_EQ(biaotilan.btlxuanxiang, 0);
    EXPECT_EQ(w->commandButton("Comdgbtl").backColor(), plat::qbColor(11));
    wbkcao.jiaodianci = "picbz";
    combtl();
    EXPECT_FALSE(c("Comdgbtl").visible());
}

}  // namespace
}  // namespace bj
