// Fan frame and fan, projected arc, radial line, the dimensioned curve, the equal-parts fan and the
// picture picks.
#include <cmath>

#include "coords/dengfen.h"
#include "dims/tuxing.h"
#include "fixture.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "typewin/framework/gouzi.h"
#include "view/xuandian.h"

namespace bj::test {
namespace {

// Twips in one millimetre (1440 / 25.4), so 8 * kMm is an 8 mm margin in the picture's units.
constexpr double kMm = 56.692;

TEST_F(DimsTest, FanFrameBelowAndAboveAHalfCircle) {
    // A quarter-turn sweep of radius 100: the width is the chord 2 * 100 * sin(pi/4) = 141.4214.
    // The last argument scales the height into the total: 2 * 100 + 299.54 + 8 * 56.692 = 953.08,
    // the shanzonggao checked below.
    yhdhwthg(1.57079632675, 100, 0, 8, 8, 2);
    const auto& s = shankuang;
    EXPECT_NEAR(s.shankuan, 141.4214, 1e-4);
    EXPECT_DOUBLE_EQ(s.shangao, 100);
    EXPECT_DOUBLE_EQ(s.shangaozhi, 100);
    EXPECT_NEAR(s.shanzuobian, 440.96, 0.01);
    EXPECT_NEAR(s.shanshangbian, 299.54, 0.01);
    EXPECT_NEAR(s.shanzongkuan, 723.80, 0.01);
    EXPECT_NEAR(s.shanzonggao, 953.07, 0.01);
    // Without a scale only the millimetre fields change.
    yhdhwthg(1, 50, 0, 8, 8, 0);
    EXPECT_DOUBLE_EQ(s.shangao, 50);
    EXPECT_NEAR(s.shanzongkuan, 723.80, 0.01);

    // A 240-degree sweep passes a half circle, so the width is the full diameter 200. The part
    // above the centre is 100 * cos(60 degrees) = 50, which makes the height value 150.
    yhdhwthg(4.18879020467, 100, 0, 8, 8, 1.5);
    EXPECT_DOUBLE_EQ(s.shankuan, 200);
    EXPECT_NEAR(s.shanshangchu, 50, 1e-6);
    EXPECT_DOUBLE_EQ(s.shangaozhi, 150);  // a hair below 150 from the ten-digit angle: noise, not a cut
    EXPECT_NEAR(s.shanzuobian, 519.97, 0.01);
    EXPECT_NEAR(s.shanshangbian, 540.06, 0.01);
    EXPECT_NEAR(s.shanzongkuan, 300 + 2 * 519.97, 0.02);
    EXPECT_NEAR(s.shanzonggao, 1.5 * s.shangao + s.shanshangbian + 8 * kMm, 1e-9);

    // At exactly a half-turn the width is still the diameter, and the apex sits at (100, 0).
    yhdhwthg(3.1415926535, 100, 0, 8, 8, 0);
    EXPECT_DOUBLE_EQ(s.shankuan, 200);
    EXPECT_DOUBLE_EQ(s.shandingx, 100);
    EXPECT_DOUBLE_EQ(s.shandingy, 0);
    // Two pi or more: the frame is left as it was.
    yhdhwthg(7, 10, 0, 8, 8, 1);
    // Still 200 from the previous call, because the frame was left untouched.
    EXPECT_DOUBLE_EQ(s.shankuan, 200);
}

TEST_F(DimsTest, FanStyles) {
    // Style 1 at a quarter turn. The arc runs 3pi/2 plus or minus pi/4, that is 3.927 to 5.498, in
    // black at width 2. Its two radii are separate blue lines at width 1.
    Shan a{.cx = 3000, .cy = 3000, .jiaodu = 1.57079632675, .banjing = 2000, .moshi = 1};
    const Duan d = hyhzh(a);
    auto c = of(plat::OpKind::Circle);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0]->start, 3.926990816875, 1e-12);
    EXPECT_NEAR(c[0]->end, 5.497787143625, 1e-12);
    EXPECT_EQ(c[0]->width, 2);
    EXPECT_EQ(c[0]->color, plat::qbColor(0));
    auto l = of(plat::OpKind::Line);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->width, 1);
    EXPECT_EQ(l[0]->color, plat::qbColor(9));
    // The returned segment's ends are the radius projected at pi/4 either side of the centre.
    EXPECT_NEAR(d.x1, 3000 - 2000 * std::sin(0.785398163375), 1e-9);
    EXPECT_NEAR(d.y2, 3000 + 2000 * std::cos(0.785398163375), 1e-9);
    // The fan changes the draw width while drawing, and the width is back to 1 afterwards.
    EXPECT_EQ(tu().drawWidth(), 1);

    // The ops are cleared so that of() sees only the style-2 call.
    clear();
    a.moshi = 2;
    a.jiaodu = 4.18879020467;
    hyhzh(a);
    c = of(plat::OpKind::Circle);
    ASSERT_EQ(c.size(), 1u);
    // Style 2 at 240 degrees gives an arc from 150 to 30 degrees. Its radii come from the circle's
    // own radius flags, so no Line ops are recorded, and the draw width is left at 2.
    EXPECT_NEAR(c[0]->start, 2.61799, 1e-5);
    EXPECT_NEAR(c[0]->end, 0.52360, 1e-5);
    EXPECT_TRUE(c[0]->radiusToStart);
    EXPECT_TRUE(c[0]->radiusToEnd);
    EXPECT_TRUE(of(plat::OpKind::Line).empty());
    EXPECT_EQ(tu().drawWidth(), 2);
}

TEST_F(DimsTest, ProjectedArcStepsAndEnds) {
    // A fifth argument of 500 against 1000 gives 22 lines. The last two are the end pieces,
    // mirrored in y.
    archgjx(1000, 1000, 0, 0, 500, 0);
    const auto l = of(plat::OpKind::Line);
    ASSERT_EQ(l.size(), 22u);
    const auto* a = l[20];
    const auto* b = l[21];
    EXPECT_DOUBLE_EQ(a->x1, 878);
    EXPECT_NEAR(a->y1, -479.43, 0.01);
    EXPECT_NEAR(a->x2, 866.03, 0.01);
    EXPECT_DOUBLE_EQ(a->y2, -500);
    EXPECT_NEAR(b->y1, 479.43, 0.01);
    EXPECT_DOUBLE_EQ(b->y2, 500);
    clear();
    // A fifth argument equal to 1000 or above it draws nothing.
    archgjx(1000, 1000, 0, 0, 1000, 0);
    archgjx(1000, 1000, 0, 0, 1200, 0);
    EXPECT_TRUE(ops().empty());
}

TEST_F(DimsTest, RadialLine) {
    // An angle of 3pi/2 sends the line along +y. It runs from cy + qi = 1500 to cy + zhong = 1800.
    const Duan d = huarxian({.cx = 1000, .cy = 1000, .jiaodu = 4.71238898025, .qi = 500, .zhong = 800});
    EXPECT_NEAR(d.y1, 1500, 1e-6);
    EXPECT_NEAR(d.y2, 1800, 1e-6);
    ASSERT_EQ(ops().size(), 1u);
    EXPECT_NEAR(ops()[0].y1, 1500, 1e-6);
    EXPECT_NEAR(ops()[0].y2, 1800, 1e-6);
    EXPECT_EQ(ops()[0].color, plat::qbColor(9));
}

class QuxianTest : public DimsTest {
protected:
    void SetUp() override {
        DimsTest::SetUp();
        // Eleven points, 1-based, from x = 0 to 1000 in steps of 100, all on y = 0.
        for (int i = 1; i <= 11; ++i) {
            x[i] = 100.0 * (i - 1);
            y[i] = 0;
        }
        // A repeated point is dropped.
        x[12] = 1000.00001;
        // This point lies 1e-5 from point 11 and is still counted in dianshu = 12.
        y[12] = 0;
        // The extension lines reach 100 beyond the offset: with pianju 200 they end at y = -300.
        tuzhizt.yanchangliang = 100;
    }
    plat::Arr<double, 0, 400> x, y;
    // With fanweihao 5, the extents land in slots 5 and 6 of the fanwei arrays, as minimum and
    // maximum.
    Quxianbz a{.x = &x, .y = &y, .dianshu = 12, .ce = 1, .pianju = 200, .zhi = 55.5, .xishu = 0.4, .fanweihao = 5};
};

// The dimension line at y = -200 is drawn in pieces that meet at 400, 500 and 600. Each piece is
// matched by its exact ends.
TEST_F(QuxianTest, DrawingCall) {
    squxian(a);
    EXPECT_DOUBLE_EQ(fanwei.fanweix[5], 0);
    EXPECT_DOUBLE_EQ(fanwei.fanweix[6], 1000);
    EXPECT_DOUBLE_EQ(fanwei.fanweiy[5], -300);
    EXPECT_DOUBLE_EQ(fanwei.fanweiy[6], 0);
    const auto l = of(plat::OpKind::Line);
    // The lambda matches a line only in the given direction, within 1e-9 at both ends.
    const auto has = [&](double x1, double y1, double x2, double y2) {
        for (const auto* p : l)
            if (std::fabs(p->x1 - x1) < 1e-9 && std::fabs(p->y1 - y1) < 1e-9 && std::fabs(p->x2 - x2) < 1e-9 &&
                std::fabs(p->y2 - y2) < 1e-9)
                return true;
        return false;
    };
    EXPECT_TRUE(has(0, 0, 0, -300));
    EXPECT_TRUE(has(1000, 0, 1000, -300));
    EXPECT_TRUE(has(0, -200, 400, -200));
    EXPECT_TRUE(has(1000, -200, 600, -200));
    EXPECT_TRUE(has(400, -200, 500, -200));
    EXPECT_TRUE(has(500, -200, 600, -200));
    // Two Polygon ops: one arrowhead at each end.
    EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
    ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "55.5");
    // The value stands on the offset segment 300..400, at its middle ("55.5": 4 characters of 74 twips).
    EXPECT_NEAR(of(plat::OpKind::RotatedText)[0]->x1 + 4 * 74 * 10.0 / 11 / 2, 350, 1e-9);
}

TEST_F(QuxianTest, MeasuringCallStoresExtentsOnly) {
    a.celiang = true;
    a.fanweihao = 25;  // cut to the last slot, 19
    squxian(a);
    EXPECT_TRUE(ops().empty());
    EXPECT_DOUBLE_EQ(fanwei.fanweiy[19], -203);
    EXPECT_DOUBLE_EQ(fanwei.fanweix[20], 1000);
}

// A single point is not an error. The call returns with nothing drawn and nothing recorded.
TEST_F(QuxianTest, ACurveOfOnePointIsLeftAlone) {
    a.dianshu = 1;
    squxian(a);
    EXPECT_TRUE(ops().empty());
    EXPECT_EQ(cuowujl.errn, 0);
}

// ---- the equal-parts fan

class DengfenTest : public DimsTest {
protected:
    void SetUp() override {
        DimsTest::SetUp();
        // The dqshitu = 2 and zbshitu = -1 pair makes the first call build the outline. The call
        // then sets zbshitu to 2, and a repeat call for the same view skips the rebuild.
        gongzuozt.leixinghao = 3;
        gongzuozt.dqshitu = 2;
        gongzuozt.zbshitu = -1;
        tuzhizt.zhizhanghao = 4;
        // The side lengths are 45, 50, ..., 75, so 45 and 75 are the side edges the drawing test
        // looks for.
        for (int i = 1; i <= 7; ++i) suxianchang[i] = 40 + 5 * i;
        // The hook records the counts handed to the CAD link. It is cleared in TearDown so that no
        // later test calls into this fixture.
        gouzi().cadzubitu = [this](int16_t x, int16_t h) {
            xianshu = x;
            hushu = h;
            ++cad;
        };
    }
    void TearDown() override {
        gouzi().cadzubitu = nullptr;
        DimsTest::TearDown();
    }
    void hua() {
        // A radius of 200 and a 120-degree sweep give a chord of 2 * 200 * sin(60 degrees) =
        // 346.41, shown floored as "346.4".
        const double R = 200, jiao = 120, th = jiao * 3.1415926535 / 180;
        yuanhudengfen({.pianyichang = 300,
                       .fenshu = 12,
                       .suxianshu = 7,
                       .xianchang = 2 * R * std::sin(th / 2),
                       .shanjiao = jiao,
                       .huchang = 418.8,
                       .fenchang = R * th / 12,
                       .neibanjing = R,
                       .suxianchang = &suxianchang});
    }
    plat::Arr<double, 0, 400> suxianchang;
    int cad = 0;
    int16_t xianshu = 0, hushu = 0;
};

TEST_F(DengfenTest, OutlineForTheCadLink) {
    // Output mode 3 builds the CAD outline: 13 points on the outer edge and 13 on the arc, 26 in
    // all, passed to the hook once.
    gongzuozt.shuchumoshi = 3;
    hua();
    EXPECT_EQ(cad, 1);
    EXPECT_EQ(xianshu, 26);
    EXPECT_EQ(hushu, 1);
    const auto& l = lunkuo;
    EXPECT_EQ(l.lkdianshu, 26);
    EXPECT_EQ(l.lkduandian, 26);
    EXPECT_EQ(l.lkzhongdian[26], 1);
    EXPECT_EQ(l.lkqidian[13], 13);
    EXPECT_EQ(l.lkduanshuju[1][3], 14);
    EXPECT_EQ(l.lkduanshuju[1][4], 26);
    // The outer edge runs left to right, the arc right to left; the apex is at the bottom point's height.
    EXPECT_LT(l.lkx[1], l.lkx[13]);
    EXPECT_GT(l.lkx[14], l.lkx[26]);
    EXPECT_NEAR(std::hypot(l.lkx[14] - l.lkyuandianx, l.lky[14] - l.lkyuandiany), 200, 1e-9);
    EXPECT_NEAR(l.lkx[7], l.lkyuandianx, 1e-9);
    // Point 7 is the middle of 13. It lies straight above the centre by the radius 200 plus the
    // longest side, 75.
    EXPECT_NEAR(l.lkyuandiany - l.lky[7], 200 + suxianchang[7], 1e-9);
    EXPECT_DOUBLE_EQ(l.lkhu[1][3], 200);
    EXPECT_EQ(gongzuozt.zbshitu, 2);
    EXPECT_EQ(cuowujl.errn, 0);
    // A second call for the same view keeps the outline as it stands.
    lunkuo.lkx[1] = -99;
    hua();
    EXPECT_EQ(lunkuo.lkx[1], -99);
}

TEST_F(DengfenTest, DrawingCarriesEveryDimensionAndTheTable) {
    // Mode 1 draws on the picture instead, so the CAD hook is never called here.
    gongzuozt.shuchumoshi = 1;
    hua();
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    EXPECT_EQ(gongzuozt.shitubuju2, 1);
    EXPECT_EQ(zbbiao.zbhangshu, 8);
    std::vector<std::string> texts;
    for (const auto* t : of(plat::OpKind::RotatedText)) texts.push_back(t->text);
    const auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("R200")) << testing::PrintToString(texts);
    EXPECT_TRUE(has("120°"));
    EXPECT_TRUE(has("418.8"));
    EXPECT_TRUE(has("346.4"));  // the chord, floored
    bool apex = false;
    // The apex is marked by an "o" in colour 4.
    for (const auto* t : of(plat::OpKind::Text)) apex |= t->text == "o" && t->color == plat::qbColor(4);
    EXPECT_TRUE(apex);
    // The side edges and the middle line are always dimensioned.
    int side = 0;
    // A text counts as a side or middle dimension when it contains 45 or 75, the lengths given in
    // SetUp.
    for (const auto& s : texts) side += s.find("45") != std::string::npos || s.find("75") != std::string::npos;
    EXPECT_GE(side, 3);
    EXPECT_FALSE(ops("Picture2").empty());
    EXPECT_EQ(cad, 0);
}

// ---- picks

TEST_F(DimsTest, PicturePressesToggleTheDragAndTakeTheFocus) {
    // Focus starts on the title-bar text. A press on Picture1 moves it to "picbz" and clears
    // btljiaodian.
    wbkcao.jiaodianci = "textbtl";
    biaotilan.btljiaodian = 1;
    w->control("Comdgbtl").setVisible(true);
    // The press at (12.7, -0.5) stores (12, -1), rounding down. Button 1 starts a drag from that
    // x.
    picture1mousedown(1, 0, 12.7, -0.5);
    EXPECT_EQ(shubiao.xuandianx, 12);
    EXPECT_EQ(shubiao.xuandiany, -1);
    EXPECT_EQ(shubiao.tuozhuai, 1);
    EXPECT_EQ(shubiao.tuozhuaix, 12);
    EXPECT_EQ(w->control("Picture1").mousePointer(), plat::vbCrosshair);
    EXPECT_EQ(wbkcao.jiaodianci, "picbz");
    EXPECT_EQ(biaotilan.btljiaodian, 0);
    EXPECT_EQ(shubiao.dianjitu, 1);
    // A second press, with button 2, ends the drag. It moves the pick point but keeps the drag
    // start at 12.
    picture1mousedown(2, 0, 400, 500);
    EXPECT_EQ(shubiao.tuozhuai, 0);
    EXPECT_EQ(shubiao.xuandianx, 400);
    EXPECT_EQ(shubiao.tuozhuaix, 12);
    EXPECT_EQ(w->control("Picture1").mousePointer(), plat::vbCrosshair);
    // A press in picsj hides both title-bar buttons.
    picsjmousedown(1, 0, 1, 1);
    EXPECT_EQ(shubiao.dianjitu, 5);
    EXPECT_FALSE(w->control("Comdgbtl").visible());
    EXPECT_FALSE(w->control("Comygbtl").visible());
    picture3mousedown(1, 0, 1, 1);
    EXPECT_EQ(shubiao.dianjitu, 3);
    EXPECT_EQ(w->control("Picture3").mousePointer(), plat::vbDefault);  // this press ended the drag
}

TEST_F(DimsTest, ViewButtonHoverAndTheCoordinateAndQuickUnfoldButtons) {
    gongzuozt.shuchumoshi = 3;
    // Hovering over view button 3 moves Comzbsj under it and selects view 3. It switches mode 3 to
    // mode 1 without a redraw. zbsjxianshi then sets mode 2 on that view and redraws once.
    xiatuyidong(3);
    EXPECT_TRUE(w->control("Comzbsj").visible());
    EXPECT_EQ(w->control("Comzbsj").left(), w->control("Comxiatu3").left());
    EXPECT_EQ(gongzuozt.xuanshitu, 3);
    EXPECT_EQ(gongzuozt.shuchumoshi, 1);
    EXPECT_EQ(redraws, 0);
    zbsjxianshi();
    EXPECT_EQ(gongzuozt.shuchumoshi, 2);
    EXPECT_EQ(gongzuozt.dqshitu, 3);
    EXPECT_EQ(redraws, 1);

    gongzuozt.leixinghao = 1;
    gongzuozt.dqshitu = 1;
    gongzuozt.shuchumoshi = 1;
    // In family 1 the quick unfold does nothing while view 1 is current. From view 2 it picks mode
    // 4 on view 3 and redraws. In family 2, view 1 redraws as well.
    kjzkxianshi();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(gongzuozt.shuchumoshi, 1);
    gongzuozt.dqshitu = 2;
    kjzkxianshi();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(gongzuozt.shuchumoshi, 4);
    EXPECT_EQ(gongzuozt.dqshitu, 3);
    gongzuozt.leixinghao = 2;
    gongzuozt.dqshitu = 1;
    kjzkxianshi();
    EXPECT_EQ(redraws, 3);
    xiatuyidong(0);
    EXPECT_FALSE(w->control("Comzbsj").visible());
}

}  // namespace
}  // namespace bj::test
