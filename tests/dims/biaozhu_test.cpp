// Dimensions as they land in the picture's display list: line, arrowheads, text position and angle.
#include <cmath>

#include "dims/biaozhu.h"
#include "fixture.h"
#include "platform/colors.h"

namespace bj::test {
namespace {

constexpr double kMm = 56.692;

// Perpendicular distance of a point from the line through two points.
double juli(double px, double py, double x1, double y1, double x2, double y2) {
    // The 2D cross product of the line direction and the vector from the point to the first line
    // point is twice the triangle's area, and dividing by the base length leaves the height. For
    // the point (0, -145) and the line (0, 0)-(10000, 0): |10000 * 145 - 0| / 10000 = 145.
    return std::fabs((x2 - x1) * (y1 - py) - (x1 - px) * (y2 - y1)) / std::hypot(x2 - x1, y2 - y1);
}

class ZixibzcTest : public DimsTest {
protected:
    // The request every case starts from; a case changes the fields it is about.
    Chicun a{.biaoqian = "L", .xuhao = 3, .zhi = 25.3, .wenzimoshi = 4, .fangshi = 2, .xishu = 0.5, .mubiao = 1};
    // Clears all four pictures so the display lists hold only this call's drawing. It sets only
    // the endpoints, so any other field a case changed stays in force for this call and every
    // later one in the same test.
    void hua(double x1, double y1, double x2, double y2) {
        clear();
        a.x1 = x1;
        a.y1 = y1;
        a.x2 = x2;
        a.y2 = y2;
        zixibzc(a);
    }
    // Flags a failure unless exactly one rotated-text op was drawn. With none, it returns a
    // default DrawOp kept in a function-local static, so the caller's field checks fail instead of
    // reading an empty list.
    const plat::DrawOp& wenzi() {
        auto t = of(plat::OpKind::RotatedText);
        EXPECT_EQ(t.size(), 1u);
        static plat::DrawOp none;
        return t.empty() ? none : *t[0];
    }
    // Half the estimated width of "L3=25.3" at text size 7: 7 characters of 74 twips, times 10/11.
    const double halfW = 7 * 74 * 10.0 / 11 / 2;
};

TEST_F(ZixibzcTest, HorizontalDimensionHasLineTwoArrowheadsAndTextAboveTheMiddle) {
    hua(1000, 500, 3000, 500);
    const auto& l = ops();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].kind, plat::OpKind::Line);
    EXPECT_EQ(l[0].color, plat::qbColor(9));
    EXPECT_EQ(l[0].width, 1);
    ASSERT_EQ(l[1].kind, plat::OpKind::Polygon);
    ASSERT_EQ(l[1].points.size(), 3u);
    // Each arrowhead is a triangle with its tip on an endpoint and its base 300 twips back along
    // the line, 50 twips either side of it.
    const double a1[3][2] = {{1000, 500}, {1300, 450}, {1300, 550}};
    const double a2[3][2] = {{3000, 500}, {2700, 450}, {2700, 550}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(l[1].points[k].x, a1[k][0]);
        EXPECT_DOUBLE_EQ(l[1].points[k].y, a1[k][1]);
        EXPECT_DOUBLE_EQ(l[2].points[k].x, a2[k][0]);
        EXPECT_DOUBLE_EQ(l[2].points[k].y, a2[k][1]);
    }
    EXPECT_EQ(l[1].color, plat::qbColor(9));
    const auto& t = wenzi();
    EXPECT_EQ(t.text, "L3=25.3");
    EXPECT_EQ(t.logFont.escapement, 0);
    EXPECT_EQ(t.logFont.height, 12);
    EXPECT_EQ(t.color, plat::qbColor(4));
    // The op holds the text's left end. The centre sits at xishu 0.5 of the run, 1000 + 0.5 * 2000
    // = 2000, and the left end is half the estimated width, about 235.5 twips, before it.
    EXPECT_NEAR(t.x1, 2000 - halfW, 1e-9);
    // Y grows downwards, so subtracting puts the text above the line: 0.5 mm of clearance (about
    // 28.3 twips), 15 twips per unit of text size 7 (105) and a 40-twip allowance for a level
    // line.
    EXPECT_NEAR(t.y1, 500 - (0.5 * kMm + 15 * 7 + 40), 1e-9);
    EXPECT_EQ(tu().drawStyle(), 0);
}

// Drawn from 3000 to 1000, xishu 0.25 is measured from point 1, giving 3000 - 0.25 * 2000 = 2500
// for the centre, yet the text still reads left to right above the line.
TEST_F(ZixibzcTest, RightToLeftReadsLeftToRightWithTheCentreMeasuredFromPointOne) {
    a.xishu = 0.25;
    hua(3000, 500, 1000, 500);
    const auto& t = wenzi();
    EXPECT_EQ(t.logFont.escapement, 0);
    EXPECT_NEAR(t.x1 + halfW, 2500, 1e-9);
    EXPECT_LT(t.y1, 500);
}

TEST_F(ZixibzcTest, VerticalTextReadsBottomToTopLeftOfTheLineWhicheverWayItIsDrawn) {
    for (bool up : {true, false}) {
        if (up) hua(1000, 3000, 1000, 1000);
        else hua(1000, 1000, 1000, 3000);
        const auto& t = wenzi();
        // Escapement is in tenths of a degree, so 900 is a quarter turn; the text sits left of the
        // line with a 30-twip angle allowance where a level line has 40.
        EXPECT_EQ(t.logFont.escapement, 900) << up;
        EXPECT_NEAR(t.x1, 1000 - (0.5 * kMm + 15 * 7 + 30), 1e-9) << up;
        // Turned by 90 degrees, the text starts below and runs upwards, centred on the segment.
        EXPECT_NEAR(t.y1, 2000 + halfW, 1e-9) << up;
    }
}

TEST_F(ZixibzcTest, SlantedTextTurnsWithTheLineAndTheAngleAllowanceFollowsTheTable) {
    hua(0, 2000, 2000, 0);
    EXPECT_EQ(wenzi().logFont.escapement, 450);
    const double base = 0.5 * kMm + 15 * 7;
    struct C {
        double dy, jia;
    } cases[] = {{0, 40}, {-5, 40}, {5, 0}, {174.55, 60}, {-5000, 60}, {-3000, 40}};
    // Negative dy rises to the right. The distance from the line is the base plus the allowance
    // for that slope: 40 when level or rising by 5 or 3000, 0 when falling by 5, 60 when falling
    // by 174.55 or rising by 5000.
    for (const C& c : cases) {
        hua(0, 0, 10000, c.dy);
        const auto& t = wenzi();
        EXPECT_NEAR(juli(t.x1, t.y1, 0, 0, 10000, c.dy), base + c.jia, 1e-6) << c.dy;
    }
}

TEST_F(ZixibzcTest, TextIsKeptInsideTheSegmentAndCentredWhenWider) {
    // A horizontal run of length chang from the origin; the text's left end, or its centre where zhongxin.
    struct C {
        double xishu, weizhi, chang;
        bool zhongxin;
        double want;
    } const cases[] = {
        {0.95, 0, 2000, false, 2000 - 2 * halfW},
        {0.05, 0, 2000, false, 0},
        {0.9, 0, 300, true, 150},
        // Factor 0 places the centre at weizhi: 0 at the start of the run, 300 after a leader.
        {0, 0, 2000, false, 0},
        {0, 300, 2000, true, 300},
    };
    // The text is about 471 twips wide. At 0.95 of 2000 the centre, 1900, would push it past the
    // end, so its right end is held at 2000; at 0.05 its left end is held at 0. A 300-twip run is
    // narrower than the text, which is then centred at 150.
    for (const C& c : cases) {
        a.xishu = c.xishu;
        a.weizhi = c.weizhi;
        hua(0, 0, c.chang, 0);
        EXPECT_NEAR(wenzi().x1 + (c.zhongxin ? halfW : 0), c.want, 1e-9) << c.xishu << " " << c.weizhi;
    }
}

TEST_F(ZixibzcTest, LineCodesArrowModesAndDegenerateSegments) {
    a.xianma = kLineTextOnly;
    hua(0, 0, 2000, 0);
    EXPECT_EQ(ops().size(), 1u);
    EXPECT_EQ(ops()[0].kind, plat::OpKind::RotatedText);

    a.xianma = kLineDimension;
    a.fangshi = 1;
    hua(0, 0, 2000, 0);
    ASSERT_EQ(of(plat::OpKind::Polygon).size(), 1u);
    EXPECT_DOUBLE_EQ(of(plat::OpKind::Polygon)[0]->points[0].x, 0);

    a.fangshi = 0;
    a.xianma = kLineDashDotDot;
    hua(0, 0, 2000, 0);
    ASSERT_EQ(of(plat::OpKind::Line).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->style, 4);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->color, plat::qbColor(0));
    a.xianma = kLineThick;
    hua(0, 0, 2000, 0);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->width, 2);

    // A segment about 0.000014 twips long draws nothing. Under the dimension code, one of 0.05
    // twips keeps its line but loses its text.
    hua(5, 5, 5.00001, 5.00001);
    EXPECT_TRUE(ops().empty());
    a.xianma = kLineDimension;
    hua(5, 5, 5.05, 5);
    EXPECT_EQ(of(plat::OpKind::Line).size(), 1u);
    EXPECT_TRUE(of(plat::OpKind::RotatedText).empty());

    // An unknown target picture draws nothing anywhere.
    a.mubiao = 7;
    hua(0, 0, 2000, 0);
    EXPECT_TRUE(ops().empty());
    // Target 2 sends the whole drawing to Picture2.
    a.mubiao = 2;
    hua(0, 0, 2000, 0);
    EXPECT_TRUE(ops().empty());
    EXPECT_FALSE(ops("Picture2").empty());
}

TEST_F(ZixibzcTest, OnlyTheCallThatAsksForTheClearanceStandsFurtherOff) {
    a.jianxi = 0.8;
    hua(0, 0, 2000, 0);
    // jianxi adds its millimetres to the 0.5 mm clearance, so 0.8 puts the text 1.3 * 56.692 + 105
    // + 40, about 218.7 twips, above the line at y 0.
    EXPECT_NEAR(-wenzi().y1, 1.3 * kMm + 105 + 40, 1e-9);
    a.jianxi = 0;
    hua(0, 0, 2000, 0);
    EXPECT_NEAR(-wenzi().y1, 0.5 * kMm + 105 + 40, 1e-9);
}

TEST(BiaozhuWenben, TextModes) {
    // Option 3 decides mode 2: set, it writes label, index and value like mode 4, and cleared, the
    // value alone. Mode 4 drops index and equals sign for index 0, and values print without
    // trailing zeros.
    shezhixiang.xianshixuanxiang[3] = 1;
    struct C {
        int mode;
        int xuhao;
        double zhi;
        const char* text;
    } cases[] = {
        {4, 3, 25.3, "L3=25.3"}, {3, 3, 25.3, "L25.3"},   {1, 3, 25.3, "25.3"},         {0, 3, 25.3, "L"},
        {4, 0, 25.3, "L25.3"},   {2, 3, 25.3, "L3=25.3"}, {9, 3, 25.3, "25.3"},         {1, 0, 0.5, "0.5"},
        {1, 0, -0.5, "-0.5"},    {1, 0, 12, "12"},        {1, 0, -123.456, "-123.456"},
    };
    for (const C& c : cases) EXPECT_EQ(biaozhuWenben(c.mode, "L", c.xuhao, c.zhi), c.text) << c.mode;
    shezhixiang.xianshixuanxiang[3] = 0;
    EXPECT_EQ(biaozhuWenben(2, "L", 3, 25.3), "25.3");
    // Back to 1, as the DimsTest set-up has it, because this test runs outside that fixture and
    // the setting is shared.
    shezhixiang.xianshixuanxiang[3] = 1;
}

TEST_F(DimsTest, ZixibzdTakesItsOwnColoursAndStyle) {
    zixibzd({.x2 = 2000,
             .biaoqian = "L",
             .xuhao = 2,
             .zhi = 7.5,
             .wenzimoshi = 4,
             .fangshi = 0,
             .xian = {.yanse = 9, .kuan = 1, .huafa = 4},
             .wenziyanse = 4});
    ASSERT_EQ(of(plat::OpKind::Line).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->style, 4);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->color, plat::qbColor(9));
    ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "L2=7.5");
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->color, plat::qbColor(4));
    EXPECT_EQ(tu().drawStyle(), 0);
    // With an arrowhead the arrow runs from point 1 towards point 2.
    clear();
    zixibzd({.x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .biaoqian = "R", .zhi = 5, .wenzimoshi = 3, .fangshi = 1});
    ASSERT_EQ(of(plat::OpKind::Polygon).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::Polygon)[0]->points[0].x, 10);
    ASSERT_EQ(of(plat::OpKind::Line).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::Line)[0]->y2, 40);
}

TEST_F(DimsTest, ArrowheadCornersAreSnappedToDevicePixels) {
    // Fifteen twips per pixel makes the snapping show. moshi 2 puts an arrowhead at each end,
    // hence two polygons.
    pingmu.twipsx = pingmu.twipsy = 15;
    huajt({.x1 = 1000, .y1 = 500, .x2 = 3000, .y2 = 500, .moshi = 2});
    const auto p = of(plat::OpKind::Polygon);
    ASSERT_EQ(p.size(), 2u);
    // 1000 / 15 = 66.7 -> 67 pixels; 1300 / 15 = 86.7 -> 87; 450 / 15 = 30.
    EXPECT_DOUBLE_EQ(p[0]->points[0].x, 67 * 15);
    EXPECT_DOUBLE_EQ(p[0]->points[1].x, 87 * 15);
    EXPECT_DOUBLE_EQ(p[0]->points[1].y, 450);
    // Too short: nothing.
    clear();
    huajt({.x1 = 1000, .y1 = 500, .x2 = 1000.000001, .y2 = 500, .moshi = 2});
    EXPECT_TRUE(ops().empty());
}

TEST_F(DimsTest, WithoutAWindowEveryFailureIsRecordedWithTwoDots) {
    // The window getter yields a null form, so each routine fails where it needs the window and
    // records that in cuowujl.
    setDqChuangkou({[] { return static_cast<plat::Form*>(nullptr); }, [] {}, [] {}});
    zixibzc({.x2 = 1000, .fangshi = 2});
    ASSERT_GE(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/zixibzc  Err.Number："), std::string::npos);
    EXPECT_EQ(cuowujl.errsthao.substr(0, 4), "91..");
    cuowujl = Cuowujl{};
    zixibzd({.x2 = 1000, .biaoqian = "L", .zhi = 1, .fangshi = 0});
    EXPECT_EQ(cuowujl.errsthao.substr(0, 4), "91..");
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/zixibzd  Err.Number："), std::string::npos);
    // One point for the handlers outside the two-dot list.
    cuowujl = Cuowujl{};
    huajt({.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0});
    EXPECT_EQ(cuowujl.errsthao.substr(0, 3), "91.");
    EXPECT_NE(cuowujl.errsthao.substr(0, 4), "91..");
}

}  // namespace
}  // namespace bj::test
