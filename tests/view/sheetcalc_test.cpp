// The sheet arithmetic: paper and margins, the paper-fit zoom step, scale texts, text sizes, scrolling.
#include <gtest/gtest.h>

#include "view/sheetcalc.h"

namespace bj {
namespace {

Suofangbiao biao() {
    Suofangbiao t;
    tianSuofangbiao(t);
    return t;
}

TEST(SheetCalc, PaperTableAndMarginPerSizeAndOrientation) {
    struct Case {
        int hao, fx;
        double kuan, gao, bianju;
    };
    const Case cases[] = {
        {0, 0, 1189, 841, 10}, {1, 0, 841, 594, 10},  {2, 0, 594, 420, 10}, {3, 0, 420, 297, 10},
        {4, 0, 297, 210, 8},   {0, 1, 841, 1189, 10}, {3, 1, 297, 420, 10}, {4, 1, 210, 297, 10},
        {7, 0, 297, 210, 8},   {-1, 1, 210, 297, 10},  // unknown index: A4 of the orientation
        {4, 5, 210, 297, 10},                          // any non-zero orientation is portrait
    };
    for (const auto& c : cases) {
        const Zhizhang t = zhizhangBiao(c.hao, c.fx);
        const Zhizhang z = jianchaZhizhang(t.zhikuan, t.zhigao, c.fx);
        SCOPED_TRACE(testing::Message() << "paper " << c.hao << " orientation " << c.fx);
        EXPECT_DOUBLE_EQ(z.zhikuan, c.kuan);
        EXPECT_DOUBLE_EQ(z.zhigao, c.gao);
        EXPECT_DOUBLE_EQ(z.zhibianju, c.bianju);
        EXPECT_EQ(z.fangxiang, c.fx != 0 ? 1 : 0);
    }
}

TEST(SheetCalc, PaperFitPicksTheLargestTableScaleThatFits) {
    const auto t = biao();
    struct Case {
        double s;  // needed twips per model mm
        int step;
        double bilizhi;
    };
    const Case cases[] = {
        {kMmtwips, 0, 1},               // fits exactly at true size
        {kMmtwips / 3.2, -7, 1 / 3.5},  // reduced 3.2 times: 1:3.5
        {kMmtwips / 3.5, -7, 1 / 3.5},  // exactly 1:3.5
        {kMmtwips / 3.6, -8, 1 / 4.0},
        {kMmtwips * 1.7, 3, 1.7},   // enlarged exactly 1.7 times
        {kMmtwips * 1.69, 2, 1.5},  // just short of 1.7: 1.5
        {kMmtwips * 999, 38, 800},
        {kMmtwips * 1000, 39, 1000},
        {kMmtwips / 1000, -39, 1 / 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        const auto f = zhizhangShiying(c.s, kMmtwips, t);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->suofangji, c.step);
        EXPECT_NEAR(f->bilizhi, c.bilizhi, 1e-12);
        EXPECT_NEAR(f->tubili, kMmtwips * c.bilizhi, 1e-9);
    }
    // Beyond the table either way, or no size at all: no step (the caller keeps its scale).
    EXPECT_FALSE(zhizhangShiying(kMmtwips * 1001, kMmtwips, t).has_value());
    EXPECT_FALSE(zhizhangShiying(kMmtwips / 1001, kMmtwips, t).has_value());
    EXPECT_FALSE(zhizhangShiying(0, kMmtwips, t).has_value());
    EXPECT_FALSE(zhizhangShiying(-5, kMmtwips, t).has_value());
}

TEST(SheetCalc, ScaleTextAndScaleOfAZoomStep) {
    const auto t = biao();
    struct Case {
        int step;
        const char* text;
        double bilizhi;
    };
    const Case cases[] = {
        {-7, "1：3.5", 1 / 3.5}, {-3, "1：1.7", 1 / 1.7}, {3, "1.7：1", 1.7},
        {0, "1：1", 1},          {39, "1000：1", 1000},   {-39, "1：1000", 1 / 1000.0},
        {2, "1.5：1", 1.5},      {40, "1000：1", 1000},   {-45, "1：1000", 1 / 1000.0},  // held to -39..39
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(biliWenben(c.step, t), c.text);
        EXPECT_NEAR(suofangTubili(c.step, kMmtwips, t), kMmtwips * c.bilizhi, 1e-9);
    }
}

TEST(SheetCalc, DimensionTextSizeStaysInsideTheFontTables) {
    EXPECT_EQ(bzzihaoJichu(100, 2), 12);     // 200 \ 24 = 8 -> 12
    EXPECT_EQ(bzzihaoJichu(100, 3.9), 16);   // 390 \ 24 = 16
    EXPECT_EQ(bzzihaoJichu(1000, 100), 18);  // far above: 18
    EXPECT_EQ(bzzihaoJichu(0, 0), 12);
    EXPECT_EQ(bzzihaoJichu(24 * 14 + 0.5, 1), 14);              // 336.5 rounds to 336 (even) -> 14
    EXPECT_THROW(bzzihaoJichu(1e12, 1e3), plat::RuntimeError);  // overflow is an error, not UB
    EXPECT_EQ(bzzihaoXianzhi(18, 8), kBzzihaoMax);              // steps from the font buttons plus a zoom
    EXPECT_EQ(bzzihaoXianzhi(12, -9), kBzzihaoMin);
    EXPECT_EQ(bzzihaoXianzhi(15, 3), 18);
}

TEST(SheetCalc, MarginsAreAbsoluteAndAtMostAThirdOfTheInnerPaper) {
    const Bianju b = bianjuXianzhi({-20, 500, 30, -400}, 277, 194);
    EXPECT_DOUBLE_EQ(b.x, 20);
    EXPECT_DOUBLE_EQ(b.y, 194.0 / 3);
    EXPECT_DOUBLE_EQ(b.you, 30);
    EXPECT_DOUBLE_EQ(b.xia, 194.0 / 3);
}

TEST(SheetCalc, PageLayouts) {
    // A wide drawing area and an A4 landscape page (aspect 210/297): the page fills 95 % of the height.
    const double mt = 8 * kMmtwips;
    const YeBuju y = yulanBuju(19100, 12630, 330, 210.0 / 297, mt, kMmtwips);
    EXPECT_DOUBLE_EQ(y.yegao, 0.95 * 12630);
    EXPECT_DOUBLE_EQ(y.yekuan, 0.95 * 12630 / (210.0 / 297));
    EXPECT_DOUBLE_EQ(y.left, (19100 - y.yekuan) / 2 + 30);
    EXPECT_DOUBLE_EQ(y.kuanggao, y.yegao - 2 * mt - 42 * kMmtwips);
    EXPECT_DOUBLE_EQ(y.yekuangx, 20 + mt);
    // A tall area: the page fills 95 % of the width.
    const YeBuju t = yulanBuju(14000, 20000, 330, 210.0 / 297, mt, kMmtwips);
    EXPECT_DOUBLE_EQ(t.yekuan, 13300);
    // A narrow area: the page is never narrower than the title block (180 mm + 120) within its margins,
    // and keeps the paper's aspect.
    const YeBuju n = yulanBuju(10000, 12000, 330, 210.0 / 297, mt, kMmtwips);
    EXPECT_DOUBLE_EQ(n.yekuan, 180 * kMmtwips + 120 + 2 * mt);
    EXPECT_DOUBLE_EQ(n.yegao, n.yekuan * 210.0 / 297);
    EXPECT_GE(n.kuangkuan, 180 * kMmtwips + 80);
    // The print page at true size.
    const YeBuju d = dayinBuju(19100, 12630, 330, 1189, 841, 10 * kMmtwips, kMmtwips);
    EXPECT_DOUBLE_EQ(d.yekuan, 1189 * kMmtwips);
    EXPECT_DOUBLE_EQ(d.top, (12630 - 841 * kMmtwips) / 2 + 330);
    EXPECT_DOUBLE_EQ(d.kuangkuan, (1189 - 20) * kMmtwips);
    // The line below the frame takes a deeper bottom margin where it needs more than the others: the frame
    // ends higher, its top and sides stay.
    for (const bool yulan : {true, false}) {
        const double xt = 13 * kMmtwips;
        const YeBuju a = yulan ? yulanBuju(19100, 12630, 330, 210.0 / 297, mt, kMmtwips, xt)
                               : dayinBuju(19100, 12630, 330, 297, 210, mt, kMmtwips, xt);
        const YeBuju b = yulan ? yulanBuju(19100, 12630, 330, 210.0 / 297, mt, kMmtwips)
                               : dayinBuju(19100, 12630, 330, 297, 210, mt, kMmtwips);
        EXPECT_DOUBLE_EQ(a.yeneigao, a.yegao - mt - xt);
        EXPECT_DOUBLE_EQ(a.kuanggao, b.kuanggao - (xt - mt));
        EXPECT_DOUBLE_EQ(a.yekuangy, b.yekuangy);
        EXPECT_DOUBLE_EQ(a.kuangkuan, b.kuangkuan);
        // A smaller one changes nothing.
        const YeBuju c = yulan ? yulanBuju(19100, 12630, 330, 210.0 / 297, mt, kMmtwips, mt / 2)
                               : dayinBuju(19100, 12630, 330, 297, 210, mt, kMmtwips, mt / 2);
        EXPECT_DOUBLE_EQ(c.yeneigao, b.yeneigao);
    }
}

TEST(SheetCalc, ScrollStepsReachBothEnds) {
    const double g = 500, rx = 60000, ry = 40000;
    const GundongBu b = gundongBu(g, rx, ry);
    EXPECT_DOUBLE_EQ(gundongWeizhiX(g, 0, b.x), 1000);  // left edge 2 bases right of the screen's
    EXPECT_DOUBLE_EQ(gundongWeizhiY(g, 0, b.y), 1500);
    // Value 10000: the frame's right edge 2 bases left of the screen's right edge (width W + rx).
    EXPECT_NEAR(gundongWeizhiX(g, 10000, b.x), -rx - 2 * g, 1e-6);
    EXPECT_NEAR(gundongWeizhiY(g, 10000, b.y), -ry - 5 * g, 1e-6);
}

TEST(SheetCalc, FigureAndTableArePlacedAsOnePairCentredInTheRoom) {
    const Juxing q{100, 200, 10000, 6000};
    struct Anli {
        double w1, h1, w2, h2;
        bool xiamian;
        bool fits;
        Juxing tu, biao;
    };
    const Anli anli[] = {
        // Below: the pair 5000 wide and 4000 high, each part centred on the pair's middle line.
        {5000, 3000, 4000, 1000, true, true, {2600, 1200, 5000, 3000}, {3100, 4200, 4000, 1000}},
        // Beside: 9000 wide, 3000 high; the table centred on the figure's height.
        {5000, 3000, 4000, 1000, false, true, {600, 1700, 5000, 3000}, {5600, 2700, 4000, 1000}},
        // No table: the figure alone.
        {5000, 3000, 0, 0, true, true, {2600, 1700, 5000, 3000}, {}},
        // Exactly the room.
        {10000, 5000, 10000, 1000, true, true, {100, 200, 10000, 5000}, {100, 5200, 10000, 1000}},
        // One twip too high below, one too wide beside.
        {10000, 5000, 10000, 1001, true, false, {}, {}},
        {6000, 3000, 4001, 1000, false, false, {}, {}},
    };
    for (const Anli& a : anli) {
        const auto r = tuBiaoAnpai(q, a.w1, a.h1, a.w2, a.h2, a.xiamian);
        ASSERT_EQ(r.has_value(), a.fits) << a.w1 << " " << a.h1 << " " << a.w2 << " " << a.h2;
        if (!r) continue;
        for (const auto& [got, want] : {std::pair{r->tu, a.tu}, std::pair{r->biao, a.biao}}) {
            EXPECT_DOUBLE_EQ(got.x, want.x);
            EXPECT_DOUBLE_EQ(got.y, want.y);
            EXPECT_DOUBLE_EQ(got.kuan, want.kuan);
            EXPECT_DOUBLE_EQ(got.gao, want.gao);
        }
        EXPECT_TRUE(q.hanyou(r->tu));
        if (a.w2 > 0) {
            EXPECT_FALSE(r->tu.xiangjiao(r->biao));
        }
    }
}

}  // namespace
}  // namespace bj
