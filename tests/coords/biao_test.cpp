// Arc points of the outline, the label-point choice, the value tables and the result-data table.
#include <cmath>

#include "coords/lunkuo.h"
#include "coords/shujubiao.h"
#include "fixture.h"
#include "platform/errors.h"

namespace bj::test {
namespace {

class HujiadianTest : public ZbTest {};

TEST_F(HujiadianTest, AppendsCountPlusOnePointsFromTheStartAngle) {
    struct Case {
        int count;
        double qi, zhi;
        int expected;
    };
    for (const Case& c : {Case{60, 1.0, 2.0, 61}, Case{5, 0.0, 1.0, 21}, Case{5, 0.0, 0.125, 3}, Case{5, 0.0, 0.375, 9},
                          Case{5, 1.0, 1.0, 0}}) {
        lunkuo.lkdianshu = 7;
        hujiadian(static_cast<int16_t>(c.count), 10, 20, 5, c.qi, c.zhi);
        EXPECT_EQ(lunkuo.lkdianshu, 7 + c.expected) << c.count << " " << c.zhi;
        if (c.expected == 0) continue;
        EXPECT_NEAR(lunkuo.lkx[8], 10 + 5 * std::cos(c.qi), 1e-12);
        EXPECT_NEAR(lunkuo.lky[8], 20 + 5 * std::sin(c.qi), 1e-12);
        EXPECT_NEAR(lunkuo.lkx[lunkuo.lkdianshu], 10 + 5 * std::cos(c.zhi), 1e-12);
    }
}

TEST_F(HujiadianTest, ADecreasingArcRunsFromTheStartAngleDown) {
    hujiadian(10, 0, 0, 1, 2.0, 1.0);
    ASSERT_EQ(lunkuo.lkdianshu, 11);
    for (int n = 1; n <= 11; ++n) {
        const double a = 1.0 + ((11 - n) * 1.0) / 10;
        EXPECT_DOUBLE_EQ(lunkuo.lkx[n], std::cos(a));
        EXPECT_DOUBLE_EQ(lunkuo.lky[n], std::sin(a));
    }
}

TEST_F(HujiadianTest, RefusalsLeaveTheOutlineAsTheyFoundIt) {
    // A count that works out as 0.
    EXPECT_THROW(hujiadian(3, 0, 0, 1, 0, 0.02), plat::RuntimeError);
    EXPECT_EQ(lunkuo.lkdianshu, 0);
    // A decreasing arc beyond the 400-point buffer appends nothing.
    EXPECT_THROW(hujiadian(400, 0, 0, 1, 2.0, 1.0), plat::RuntimeError);
    EXPECT_EQ(lunkuo.lkdianshu, 0);
    // The outline stops at 3000 points.
    lunkuo.lkdianshu = 2990;
    EXPECT_THROW(hujiadian(20, 0, 0, 1, 0, 1), plat::RuntimeError);
    EXPECT_EQ(lunkuo.lkdianshu, 3000);
}

TEST_F(HujiadianTest, TheDrawCommandResetsTheOutlineState) {
    lunkuo.lkxiugai = 2;
    lunkuo.lkbeifentu = 3;
    lunkuo.zbduanqi = lunkuo.zbduanzhi = 4;
    lunkuo.lkhushu = 2;
    lunkuo.lkzushu = 1;
    lunkuo.lkfenshu = 1;
    lunkuo.lkduanshuju[30][0] = 1;
    lunkuoChongzhi();
    EXPECT_EQ(lunkuo.lkxiugai, 0);
    EXPECT_EQ(lunkuo.lkbeifentu, 0);
    EXPECT_EQ(lunkuo.zbduanqi, 1);
    EXPECT_EQ(lunkuo.zbduanzhi, 1);
    EXPECT_EQ(lunkuo.lkhushu + lunkuo.lkzushu + lunkuo.lkfenshu, 0);
    EXPECT_EQ(lunkuo.lkduanshuju[30][0], 0);
}

class BzdianxuanTest : public ZbTest {};

TEST_F(BzdianxuanTest, MarksEndsAndEvenlySpacedInteriorRows) {
    struct Case {
        int qi, zhi;
        double kongjian;
        int duanshu;
        double count;
        std::vector<int> marked;
        int spacing;
    };
    // At font 12 (row height 250) four rows take 1000 twips: a room of 8000 gives 8 parts.
    const std::vector<Case> cases = {
        {5, 5, 0, 0, 1, {5}, 1},
        {5, 6, 0, 0, 3, {5, 6}, 1},
        {5, 7, 0, 0, 3, {5, 6, 7}, 1},
        {1, 41, 8000, 0, 11, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41}, 4},
        {1, 16, 0, 8, 9, {1, 3, 5, 7, 9, 11, 13, 15, 16}, 2},
        {1, 4, 0, 8, 4, {1, 2, 3, 4}, 1},
        {1, 25, 100, 0, 0, {}, 12},  // a tiny room still gives two parts: spacing 12
    };
    for (const Case& c : cases) {
        zbbiao.bzxuandian[2].fill(7);
        const double n = bzdianxuan(2, c.kongjian, static_cast<int16_t>(c.duanshu), static_cast<int16_t>(c.qi),
                                    static_cast<int16_t>(c.zhi));
        EXPECT_EQ(zbbiao.bzxuandianshu, c.spacing) << c.qi << ".." << c.zhi;
        if (c.marked.empty()) continue;
        EXPECT_EQ(n, c.count) << c.qi << ".." << c.zhi;
        for (int i = c.qi; i <= c.zhi; ++i) {
            const bool want = std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
            EXPECT_EQ(zbbiao.bzxuandian[2][i], want ? 1 : 0) << "row " << i;
        }
        // Rows outside the run keep their flags.
        EXPECT_EQ(zbbiao.bzxuandian[2][c.zhi + 1], 7);
    }
}

class ZhibiaoTest : public ZbTest {
protected:
    void SetUp() override {
        ZbTest::SetUp();
        tuzhizt.haomi[2] = 100;
        tuzhizt.huitukuan = 15000;
        tuzhizt.huitugao = 10000;
        tuzhizt.kuangkuan = 16000;
        tuzhizt.kuanggao = 11000;
        tuzhizt.yekuangx = 500;
        tuzhizt.yekuangy = 300;
        pic("Picture1").move(0, 0, 4000, 1000);
        zbbiao.zbzihao = 12;
    }
    // The table area beside the drawing, gao twips tall, for hangshu lines.
    static void pangbian(double gao, int16_t hangshu) {
        zbbiao.zbweizhi = 0;
        zbbiao.zbbiaogao = gao;
        zbbiao.zbhangshu = hangshu;
    }
    // The table area below the drawing, kuan twips wide, for hangshu lines.
    static void xiabian(double kuan, int16_t hangshu) {
        zbbiao.zbweizhi = 1;
        zbbiao.zbbiaokuan = kuan;
        zbbiao.zbhangshu = hangshu;
    }
};

TEST_F(ZhibiaoTest, TwoSeriesRunDownColumnsWithAGapBetweenThem) {
    pangbian(6 * 250 + 200, 21);  // six rows per column
    zbbiao.zbbiaokuan = 3000;
    for (int i = 1; i <= 10; ++i) {
        zbbiao.zbshuju[1][i] = i + 0.345;
        zbbiao.zbshuju[2][i] = -0.5;
    }
    zbbiao.zbshuju[3][1] = -1.234;  // floored although not printed
    zbbiaoa(2, 2, "L", 1, 10, "M", 1, 10, "", 1, 1, "", 1, 1);
    EXPECT_DOUBLE_EQ(zbbiao.zbshuju[3][1], -1.24);
    EXPECT_DOUBLE_EQ(zbbiao.zbshuju[1][3], 3.34);
    const double col = 19 * 120;
    const double m = 100;
    const auto* l3 = text("Picture2", "L3= 3.34");
    ASSERT_NE(l3, nullptr);
    EXPECT_DOUBLE_EQ(l3->x1, m);
    EXPECT_DOUBLE_EQ(l3->y1, m + 2 * 250);
    const auto* l7 = text("Picture2", "L7= 7.34");
    ASSERT_NE(l7, nullptr);
    EXPECT_DOUBLE_EQ(l7->x1, m + col);
    EXPECT_DOUBLE_EQ(l7->y1, m);
    const auto* m1 = text("Picture2", "M1=-0.5");
    ASSERT_NE(m1, nullptr);  // row 5 of column 2 is the gap
    EXPECT_DOUBLE_EQ(m1->x1, m + col);
    EXPECT_DOUBLE_EQ(m1->y1, m + 5 * 250);
    const auto* m2 = text("Picture2", "M2=-0.5");
    ASSERT_NE(m2, nullptr);
    EXPECT_DOUBLE_EQ(m2->x1, m + 2 * col);
    EXPECT_DOUBLE_EQ(m2->y1, m);
    EXPECT_DOUBLE_EQ(pic("Picture2").height(), 6 * 250 + 2 * m);
    EXPECT_DOUBLE_EQ(pic("Picture2").width(), 4 * col + 2 * m);
    EXPECT_EQ(zbbiao.zbxianshi, 1);
    EXPECT_EQ(zbbiao.zbyibuju, 1);
    EXPECT_EQ(cuowujl.jisuanzhong, 3);
}

TEST_F(ZhibiaoTest, TheFirstPlacementCentresThePairAndLaterRedrawsKeepDraggedPlaces) {
    pangbian(3000, 3);
    zbbiao.zbbiaokuan = 3000;
    zbbiaob(2, 1, "h", 3, "", 0, "", 0, "", 0);
    // Three entries fit one column: the picture is only as tall as they are.
    EXPECT_DOUBLE_EQ(pic("Picture2").height(), 3 * 250 + 200);
    const double w1 = 4000, w2 = pic("Picture2").width();
    const double g = (15000 - w1 - w2) / 2;
    EXPECT_DOUBLE_EQ(tuzhizt.shituzhongx[1], (g + w1 / 2) / 16000);
    EXPECT_DOUBLE_EQ(tuzhizt.shituzhongx[2], (g + w1 + w2 / 2) / 16000);
    EXPECT_DOUBLE_EQ(pic("Picture1").left(), 16000 * tuzhizt.shituzhongx[1] + 500 - w1 / 2);
    EXPECT_DOUBLE_EQ(pic("Picture2").left(), 16000 * tuzhizt.shituzhongx[2] + 500 - w2 / 2);
    // The user drags both; the drawing view keeps the new centres; the next table leaves Picture1 alone.
    pic("Picture1").setLeft(123);
    tuzhizt.shituzhongx[2] = 0.9;
    zbbiaob(2, 1, "h", 3, "", 0, "", 0, "", 0);
    EXPECT_DOUBLE_EQ(pic("Picture1").left(), 123);
    EXPECT_DOUBLE_EQ(pic("Picture2").left(), 16000 * 0.9 + 500 - w2 / 2);
    // Mode other than 2: floors and flags only.
    pic("Picture2").canvas().Cls();
    zbbiao.zbshuju[1][1] = 1.019;
    zbbiaob(1, 1, "h", 3, "", 0, "", 0, "", 0);
    EXPECT_DOUBLE_EQ(zbbiao.zbshuju[1][1], 1.01);
    EXPECT_TRUE(texts("Picture2").empty());
}

TEST_F(ZhibiaoTest, BelowTheDrawingTheTableIsNeverWiderThanItsColumns) {
    xiabian(4 * 2280 + 100, 25);  // four columns
    zbbiaob(2, 1, "L", 25, "", 0, "", 0, "", 0);
    EXPECT_DOUBLE_EQ(pic("Picture2").width(), 4 * 2280);
    EXPECT_DOUBLE_EQ(pic("Picture2").height(), 7 * 250 + 200);
    EXPECT_DOUBLE_EQ(tuzhizt.shituzhongx[1], 0.5);
}

TEST_F(ZhibiaoTest, ResultDataCutsAllSixSeriesAndPrintsTheFirst) {
    pangbian(10 * 250 + 200, 25);  // ten rows per column
    for (int s = 1; s <= 6; ++s)
        for (int i = 1; i <= 25; ++i) zbbiao.zbshuju[s][i] = 12.349;
    zbbiao.zbshuju[1][3] = 0.25;
    jgsju(2, 1, "ms", 1, 25, "Lb", 1, 25, "Lc", 1, 25, "Ld", 1, 25, "Lc", 1, 25, "Ld", 1, 25);
    for (int s = 1; s <= 6; ++s) EXPECT_DOUBLE_EQ(zbbiao.zbshuju[s][25], 12.34) << s;
    EXPECT_NE(text("Picture2", "ms3= 0.25"), nullptr);
    EXPECT_EQ(text("Picture2", "Lb1= 12.34"), nullptr);
    const auto* e21 = text("Picture2", "ms21= 12.34");
    ASSERT_NE(e21, nullptr);
    EXPECT_DOUBLE_EQ(e21->x1, 100 + 2 * 19 * 120);
    EXPECT_DOUBLE_EQ(e21->y1, 100);
    EXPECT_DOUBLE_EQ(pic("Picture2").width(), 3 * 19 * 120 + 200);
    EXPECT_EQ(cuowujl.errn, 0);
    EXPECT_EQ(cuowujl.jisuanzhong, 3);
}

TEST_F(ZhibiaoTest, ResultDataLogsEachFailingStepAndReportsIt) {
    // Below the drawing with no entries: a division by zero; a row beyond the table is skipped.
    xiabian(5000, 0);
    cuowujl.jisuanzhong = 1;
    jgsju(2, 1, "ms", 400, 401, "", 1, 0, "", 1, 0, "", 1, 0, "", 1, 0, "", 1, 0);
    EXPECT_GE(cuowujl.errn, 2);
    EXPECT_NE(cuowujl.errjilu.find("  formhtsub/jgsju   Err.Number： 9---"), std::string::npos);
    EXPECT_NE(cuowujl.errjilu.find("  formhtsub/jgsju   Err.Number： 11---"), std::string::npos);
    EXPECT_EQ(cuowujl.errxiaoxi2, 1);  // errchul: the layout ran, so the drawing message
    EXPECT_EQ(cuowujl.jisuanzhong, 3);
}

}  // namespace
}  // namespace bj::test
