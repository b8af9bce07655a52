// The geometry helpers and value floors as tables of cases.
#include <gtest/gtest.h>

#include <cmath>

#include "dims/jihe.h"
#include "model/cuowujl.h"

namespace bj {
namespace {

TEST(Quzheng, FloorsToATenthAndAHundredth) {
    struct C {
        double x, q1, q2;
    } cases[] = {
        {12.345, 12.3, 12.34}, {-1.23, -1.3, -1.23},      {0.3, 0.3, 0.3},      {2.3, 2.3, 2.3}, {1.15, 1.1, 1.15},
        {-0.05, -0.1, -0.05},  {-0.055, -0.1, -0.06},     {25.39, 25.3, 25.39}, {0, 0, 0},       {100, 100, 100},
        {0.1 + 0.2, 0.3, 0.3}, {149.9999, 149.9, 149.99}, {7.99999, 7.9, 7.99},
    };
    for (const C& c : cases) {
        EXPECT_DOUBLE_EQ(quzheng1(c.x), c.q1) << c.x;
        EXPECT_DOUBLE_EQ(quzheng2(c.x), c.q2) << c.x;
    }
    // Every multiple of a hundredth typed in decimal floors to itself.
    for (int i = -2000; i <= 2000; ++i) {
        const double v = i / 100.0;
        ASSERT_DOUBLE_EQ(quzheng2(v), v) << v;
        ASSERT_DOUBLE_EQ(quzheng1(i / 10.0), i / 10.0) << i / 10.0;
    }
}

// One floor and one text for every shown value: binary noise never costs a unit, anything beyond it is cut
// (not rounded), and a value between -1 and 1 keeps its "0" before the point.
TEST(Quzheng, EveryShownValueTakesTheSameFloorAndText) {
    // A generator of exactly 250 mm as a cosine leaves it, and the noise of a decimal product.
    const double shengcheng = 250 - 83.4 * std::cos(1.57079632675) * 0.9;
    struct C {
        double x;
        int k;
        const char* text;
    } cases[] = {
        {250, 1, "250"},        {250, 2, "250"},       {shengcheng, 1, "250"},
        {shengcheng, 2, "250"}, {2.3, 1, "2.3"},       {2.3, 2, "2.3"},
        {249.96, 1, "249.9"},   {249.96, 2, "249.96"}, {249.999, 2, "249.99"},
        {1112.19, 1, "1112.1"}, {0.37, 2, "0.37"},     {-0.37, 2, "-0.37"},
        {0.379, 1, "0.3"},      {-0.371, 2, "-0.38"},  {0.05, 1, "0"},
        {-1.23, 1, "-1.3"},     {1e-12, 2, "0"},       {100000.01, 2, "100000.01"},
        {0.1 + 0.2, 2, "0.3"},  {1.15, 2, "1.15"},
    };
    for (const C& c : cases) {
        EXPECT_EQ(quzhengWenben(c.x, c.k), c.text) << c.x << " to " << c.k;
        EXPECT_EQ(xianshiShu(quzheng(c.x, c.k)), c.text) << c.x << " to " << c.k;
    }
    EXPECT_EQ(quzhengWenben(250 - 1e-8, 1), quzhengWenben(250, 1));
    EXPECT_EQ(quzheng1(shengcheng), 250);
    EXPECT_EQ(quzheng2(2.3), 2.3);
    // The blank in place of the plus sign, as tables line up their values.
    EXPECT_EQ(xianshiShuFuhao(0.37), " 0.37");
    EXPECT_EQ(xianshiShuFuhao(-0.37), "-0.37");
    EXPECT_EQ(xianshiShuFuhao(12.5), " 12.5");
    EXPECT_EQ(xianshiShu(-12.5), "-12.5");
}

TEST(Hujiaodu, SweepsAcrossZeroAndReducesOnce) {
    EXPECT_NEAR(hujiaodu(5.5, 0.5, 0.5), 6.1415926535, 1e-12);
    EXPECT_NEAR(hujiaodu(6, 1, 0.5), 0.3584073465, 1e-12);
    EXPECT_NEAR(hujiaodu(0, 1.57079632675, 0.4), 0.6283185307, 1e-12);
}

TEST(Zbjd, LengthAndDirectionOnAYDownPicture) {
    struct C {
        double x, y, len, jiao;
    } cases[] = {
        {10, 0, 10, 0},
        {0, -10, 10, 1.57079632675},
        {-10, 0, 10, 3.1415926535},
        {0, 10, 10, 4.71238898025},
        {10, 10, std::sqrt(200.0), 6.283185307 - (1.57079632675 - std::atan(1.0))},
        {-10, -10, std::sqrt(200.0), 3.1415926535 - (1.57079632675 - std::atan(1.0))},
        {-10, 5, std::sqrt(125.0), 3.1415926535 - std::atan(-0.5)},
    };
    for (const C& c : cases) {
        const Xiangliang v = zbjd(0, 0, c.x, c.y);
        EXPECT_NEAR(v.chang, c.len, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(v.jiao, c.jiao, 1e-9) << c.x << "," << c.y;
    }
    // A zero vector keeps the previous direction.
    const Xiangliang v = zbjd(3, 4, 3, 4, 2.5);
    EXPECT_EQ(v.chang, 0);
    EXPECT_EQ(v.jiao, 2.5);
}

TEST(Pianyidian, PointAlongAndAcross) {
    auto p = pianyidian(0, 0, 10, 0, -4, 0);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, -4);
    EXPECT_DOUBLE_EQ(p->y, 0);
    p = pianyidian(0, 0, 0, 10, 2, 3);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, -3);
    EXPECT_DOUBLE_EQ(p->y, 2);
    EXPECT_FALSE(pianyidian(1, 1, 1, 1, 5, 5));
}

TEST(Zixijicadizb, IntersectionParallelAndSameLine) {
    struct C {
        double x1, y1, x2, y2, x3, y3, x4, y4, x, y;
    } cases[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, 5, 0},
        {0, 0, 10, 10, 0, 10, 10, 0, 5, 5},
        // A steep first line goes through the other branch.
        {3, 0, 3, 10, 0, 4, 10, 4, 3, 4},
    };
    for (const C& c : cases) {
        const auto p = zixijicadizb(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        ASSERT_TRUE(p) << c.x1 << "," << c.y2;
        EXPECT_DOUBLE_EQ(p->x, c.x);
        EXPECT_DOUBLE_EQ(p->y, c.y);
    }
    // Parallel, the same line in the same order, the same points reversed: no intersection.
    EXPECT_FALSE(zixijicadizb(0, 0, 10, 0, 0, 5, 10, 5));
    EXPECT_FALSE(zixijicadizb(0, 0, 10, 0, 0, 0, 10, 0));
    EXPECT_FALSE(zixijicadizb(0, 0, 10, 0, 10, 0, 0, 0));
}

TEST(Zixijicadizb, APointForAFirstLineIsRecordedNotCrashed) {
    cuowujl = Cuowujl{};
    EXPECT_FALSE(zixijicadizb(1, 1, 1, 1, 0, 0, 5, 5));
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/zixijicadizb  Err.Number："), std::string::npos);
    // 0 / 0 is an overflow, as the classic runtime reports it.
    EXPECT_EQ(cuowujl.errsthao, "6.");
}

TEST(Yuanqiexian, TangentPointsFromOutsideOnlyAndTheRadiusZeroFailureIsRecorded) {
    const auto q = yuanqiexian(0, 0, 10, 0, 5);
    ASSERT_TRUE(q);
    EXPECT_NEAR(std::hypot(q->x1, q->y1), std::sqrt(75.0), 1e-9);
    EXPECT_NEAR(std::hypot(q->x2, q->y2), std::sqrt(75.0), 1e-9);
    EXPECT_NEAR(q->x1, q->x2, 1e-9);
    EXPECT_NEAR(q->y1, -q->y2, 1e-9);
    EXPECT_NEAR(std::hypot(q->x1 - 10, q->y1), 5, 1e-9);
    // Inside the circle there are no tangent points.
    EXPECT_FALSE(yuanqiexian(9, 0, 10, 0, 5));
    cuowujl = Cuowujl{};
    EXPECT_FALSE(yuanqiexian(0, 0, 10, 0, 0));
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/yuanqiexian  Err.Number："), std::string::npos);
}

TEST(Yuanggexian, SecondPointOnTheCircle) {
    auto p = yuanggexian(5, 0, 0, 5, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1e-12);
    EXPECT_NEAR(p->y, 5, 1e-12);
    p = yuanggexian(5, 0, 5, 3, 0, 0);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 5, 1e-12);
    EXPECT_NEAR(p->y, 0, 1e-12);
    cuowujl = Cuowujl{};
    EXPECT_FALSE(yuanggexian(5, 0, 5, 0, 0, 0));
    EXPECT_EQ(cuowujl.errn, 1);
}

}  // namespace
}  // namespace bj
