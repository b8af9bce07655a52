// The pattern computations of the offset rectangular reducer, the rectangular branch and the sphere gores
// against their worked examples, the checks' messages, and the developed outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "support/worked_example.h"
#include "unfold/family567.h"

using namespace bj::unfold;

namespace {

// The defaults are L1, W1, L2, W2 and H, then −150 and 210 as the sixth and seventh values, and t
// = 4.
A501Zhi a501Moren() { return a501Jisuan({320, 240, 420, 300, 500, -150, 210, 4}); }

// The order is D, L1, L2, L3, W, jiao, L4, b1, b2, n, as a601Canshu numbers them.
A601Canshu a601Moren() { return {400, 600, 500, 300, 240, 65, 400, 4, 3, 6}; }

// Parameter k (1..10) of the branch, numbered as its parameter row.
double& a601Canshu(A601Canshu& c, int k) {
    // k must lie in 1..10, and the reference returned writes straight into c.
    double* const p[] = {&c.D, &c.L1, &c.L2, &c.L3, &c.W, &c.jiao, &c.L4, &c.b1, &c.b2, &c.n};
    return *p[k - 1];
}

// The text number of the branch's first failing check, before or after the computation; 0 when all pass.
int a601Wenzi(const A601Canshu& c) {
    const Xiaoxi x = a601Jiancha(c);
    // The second check runs only when the first passes, because it needs the computed result.
    return x.ok() ? a601Jiancha2(a601Jisuan(c)).wenzi : x.wenzi;
}

}  // namespace

TEST(A501, TrueLengthsOfTheDefaults) {
    const A501Zhi z = a501Moren();
    EXPECT_TRUE(support::rowNear(z.Ls, 1, {563.5601, 540.7402, 567.8028, 589.5761}, 5e-5));
    EXPECT_TRUE(support::rowNear(z.Lx, 1, {596.6574, 513.4199, 575.1522, 541.8487}, 5e-5));
    // Tables in unfolding order from the seam Ls3 back to it.
    EXPECT_EQ(z.lengxianchang[1], z.Ls[3]);
    EXPECT_EQ(z.lengxianchang[9], z.Ls[3]);
    EXPECT_EQ(z.lengxianchang[4], z.Lx[1]);
    EXPECT_EQ(z.lengxianbiaoqian[2], "Lx4");
    EXPECT_EQ(z.kou2bian[2], 420);
    EXPECT_EQ(z.kou1biaoqian[3], "W1");
}

TEST(A501, CentredEqualOpeningsHaveCornerLinesOfTheHeight) {
    // Designated initialisers leave the other fields at their defaults. With equal openings, every
    // corner line is just H.
    const A501Zhi z = a501Jisuan({.L1 = 300, .W1 = 200, .L2 = 300, .W2 = 200, .H = 450});
    for (int k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(z.Ls[k], 450);
}

TEST(A501, CombinedCheck) {
    const auto jiancha = [](double L1, double W1, double L2, double W2, double H, double t) {
        return a501Jiancha({L1, W1, L2, W2, H, 0, 0, t}).wenzi;
    };
    EXPECT_EQ(jiancha(320, 240, 420, 300, 500, 4), 0);
    // Only a negative thickness fails, while a zero or negative length or height gives 234.
    EXPECT_EQ(jiancha(320, 240, 420, 300, 500, 0), 0);  // thickness 0 passes
    EXPECT_EQ(jiancha(320, 240, 420, 300, 0, 4), 234);
    EXPECT_EQ(jiancha(0, 240, 420, 300, 500, 4), 234);
    EXPECT_EQ(jiancha(320, 240, 420, -1, 500, 4), 234);
    EXPECT_EQ(jiancha(320, 240, 420, 300, 500, -0.1), 234);
}

TEST(A501, PatternPointsOfTheDefaults) {
    const A501Zhi z = a501Moren();
    const Juxing j = juxingJisuan(z);
    struct P {
        int k;
        double x, y;
    } const want[] = {{1, 0, 0},
                      {2, 249.7531, -166.2028},
                      {3, 663.1045, -91.7673},
                      {4, 934.5687, 35.9324},
                      {5, 1353.0288, 0},
                      {6, 148.4913, 548.0423},
                      {7, 348.2938, 415.0800},
                      {8, 663.2281, 471.7928},
                      {9, 880.3995, 573.9526},
                      {10, 1199.2262, 546.5755}};
    for (const P& p : want) {
        EXPECT_NEAR(j.zhankaix[p.k], p.x, 1e-3) << p.k;
        EXPECT_NEAR(j.zhankaiy[p.k], p.y, 1e-3) << p.k;
    }
    // tuymin falls at point 2 and tuymax at point 9. W is 1353.0 from 1353.0288, and Hp is 740.1
    // from 573.9526 + 166.2028 = 740.1554, so both are cut down to one decimal.
    EXPECT_EQ(j.tuxmin, 0);
    EXPECT_NEAR(j.tuxmax, 1353.0288, 1e-3);
    EXPECT_NEAR(j.tuymin, -166.2028, 1e-3);
    EXPECT_NEAR(j.tuyminx, 249.7531, 1e-3);
    EXPECT_NEAR(j.tuymax, 573.9526, 1e-3);
    EXPECT_NEAR(j.tuymaxx, 880.3995, 1e-3);
    EXPECT_DOUBLE_EQ(j.W, 1353.0);
    EXPECT_DOUBLE_EQ(j.Hp, 740.1);
    // The faces close up on the seam: T5-B5 is Ls3 again.
    EXPECT_NEAR(std::hypot(j.zhankaix[10] - j.zhankaix[5], j.zhankaiy[10] - j.zhankaiy[5]), z.Ls[3], 1e-6);
}

TEST(A501, PatternOutline) {
    const A501Zhi z = a501Moren();
    const Juxing j = juxingJisuan(z);
    const Kuangxian k = juxingKuangxian(j);
    ASSERT_EQ(k.dianshu(), 10);
    ASSERT_EQ(k.xianshu(), 13);
    EXPECT_NEAR(k.x[4], 880.40, 5e-3);  // T4
    EXPECT_NEAR(k.y[4], 0, 1e-9);
    EXPECT_NEAR(k.x[9], 249.75, 5e-3);  // B2
    EXPECT_NEAR(k.y[9], 740.16, 5e-3);
    EXPECT_TRUE(support::lineJoins(k, 10, 10, 1));
    EXPECT_TRUE(support::lineJoins(k, 11, 2, 9));
    EXPECT_TRUE(support::lineJoins(k, 13, 4, 7));
    for (int p = 1; p <= 10; ++p) {
        EXPECT_GE(k.x[p], -1e-9);
        EXPECT_GE(k.y[p], -1e-9);
    }
}

TEST(A601, TablesOfTheDefaults) {
    ASSERT_EQ(a601Wenzi(a601Moren()), 0);
    const A601Zhi z = a601Jisuan(a601Moren());
    EXPECT_EQ(z.n, 6);
    EXPECT_EQ(z.m, 4);
    // R is 400/2 + 4/2 = 202 and zhifenju is 240 / 6 = 40. m is 6/2 + 1. guanzhouchang is 2π ×
    // 202, and kongfenju is konghuchang / 6.
    EXPECT_DOUBLE_EQ(z.R, 202);
    EXPECT_DOUBLE_EQ(z.zhifenju, 40);
    EXPECT_NEAR(z.kongchang, 337.634, 5e-4);
    EXPECT_NEAR(z.guanzhouchang, 1269.203, 5e-4);
    EXPECT_NEAR(z.konghuchang, 262.983, 5e-4);
    EXPECT_NEAR(z.kongfenju, 43.830, 5e-4);
    const double kb[] = {136.989, 139.098, 145.332, 155.411};
    const double sb[] = {349.271, 353.729, 367.694, 393.406};
    const double sc[] = {209.378, 213.837, 227.801, 253.513};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(z.kongbianju[k], kb[k - 1], 5e-4) << k;
        EXPECT_NEAR(z.suxianb[k], sb[k - 1], 5e-4) << k;
        EXPECT_NEAR(z.suxianc[k], sc[k - 1], 5e-4) << k;
    }
    EXPECT_NEAR(z.kongchang + z.kongbianju[4], 493.045, 5e-4);
}

TEST(A601, ChecksInOrder) {
    struct C {
        int k;
        double v;
        int msg;
    } const cases[] = {
        {1, 0, 234},   {6, -5, 234},  {9, 0, 234},  {10, 5, 919}, {10, 0, 919},  // count not in the first check
        {10, 50, 920}, {5, 401, 921}, {6, 91, 922}, {10, 7, 923}, {10, 6.5, 923}, {3, 150, 924},  // branch too short
        {7, 100, 925},  // hole before the pipe end
        {2, 450, 926},  // hole past the other end
    };
    // A count of 0 gives 919 rather than 234, so the count is not part of the positivity check. 50
    // gives 920, W 401 above D 400 gives 921, and 91° gives 922. Odd or fractional counts give
    // 923, and L3, L4 and L1 out of range give 924 to 926.
    for (const C& c : cases) {
        auto v = a601Moren();
        // Only the one value changes, and the rest keep the defaults.
        a601Canshu(v, c.k) = c.v;
        EXPECT_EQ(a601Wenzi(v), c.msg) << "parameter " << c.k << " = " << c.v;
    }
}

TEST(A601, EdgeValuesPass) {
    auto v = a601Moren();
    // W equal to D is the edge of 921 and must still pass with a finite last generator.
    v.W = 400;  // as wide as the pipe
    ASSERT_EQ(a601Wenzi(v), 0);
    A601Zhi z = a601Jisuan(v);
    EXPECT_FALSE(std::isnan(z.suxianb[z.m]));
    EXPECT_NEAR(z.suxianb[z.m], v.L3 / (2 * z.tana) + v.L2, 1e-9);  // the generator ends at the axis height

    v = a601Moren();
    // At 90° the b and c generator tables coincide.
    v.jiao = 90;
    ASSERT_EQ(a601Wenzi(v), 0);
    z = a601Jisuan(v);
    for (int k = 1; k <= z.m; ++k) EXPECT_NEAR(z.suxianb[k], z.suxianc[k], 1e-6);
}

TEST(A601, BranchOutline) {
    ASSERT_EQ(a601Wenzi(a601Moren()), 0);
    A601Zhi z = a601Jisuan(a601Moren());
    const Kuangxian k = a601Zhiguan(z);
    // n = 6 gives 20 points and 23 lines, and n = 8 gives 24 points. The three inner lines move by
    // two indices per extra pair of divisions.
    EXPECT_EQ(k.dianshu(), 20);
    EXPECT_EQ(k.xianshu(), 23);
    // yuandiany is suxianb[4], the longest generator.
    EXPECT_DOUBLE_EQ(k.yuandianx, 108);
    EXPECT_NEAR(k.yuandiany, 393.406, 5e-4);
    EXPECT_TRUE(support::lineJoins(k, 21, 10, 18));
    EXPECT_TRUE(support::lineJoins(k, 22, 9, 19));
    EXPECT_TRUE(support::lineJoins(k, 23, 3, 20));
    EXPECT_EQ(k.zhongdian[20], 1);
    // The middle generator of the first wide face is row 1.
    EXPECT_NEAR(k.y[6], k.yuandiany - z.suxianb[1], 1e-9);
    // x[6] is 108 + L3 (300) + 3 × zhifenju (40).
    EXPECT_NEAR(k.x[6], 108 + 300 + 3 * 40, 1e-9);

    auto v = a601Moren();
    v.n = 8;
    ASSERT_EQ(a601Wenzi(v), 0);
    z = a601Jisuan(v);
    const Kuangxian k8 = a601Zhiguan(z);
    EXPECT_EQ(k8.dianshu(), 24);
    EXPECT_TRUE(support::lineJoins(k8, 25, 12, 22));
    EXPECT_TRUE(support::lineJoins(k8, 27, 3, 24));
}

TEST(A601, PipeOutlineWithTheHole) {
    ASSERT_EQ(a601Wenzi(a601Moren()), 0);
    const A601Zhi z = a601Jisuan(a601Moren());
    const Kuangxian k = a601Zhuguan(z);
    EXPECT_EQ(k.dianshu(), 18);
    EXPECT_EQ(k.xianshu(), 18);
    EXPECT_EQ(k.duanbz, 2);
    EXPECT_DOUBLE_EQ(k.yuandianx, 1242);
    EXPECT_NEAR(k.y[3], 1269.203, 5e-4);
    // y[12] − y[5] is 262.983, konghuchang, and the x gaps below repeat kongbianju[1],
    // kongbianju[4] and kongchang.
    EXPECT_NEAR(k.y[5], 503.110, 5e-4);            // first near-edge point at yL
    EXPECT_NEAR(k.y[12], 766.093, 5e-4);           // first far-edge point at yU
    EXPECT_NEAR(k.x[2] - k.x[8], 136.989, 5e-4);   // middle row, near edge
    EXPECT_NEAR(k.x[2] - k.x[5], 155.411, 5e-4);   // edge row
    EXPECT_NEAR(k.x[8] - k.x[15], 337.634, 5e-4);  // far edge Lp further
    EXPECT_TRUE(support::lineJoins(k, 4, 4, 1));
    EXPECT_TRUE(support::lineJoins(k, 18, 18, 5));
    ASSERT_EQ(k.ziduanqi.size(), 2u);
    EXPECT_EQ(k.ziduanqi[1], 5);
    EXPECT_EQ(k.ziduanzhi[1], 18);
}

TEST(A701, ChecksInOrder) {
    struct C {
        double D, t, N, M;
        int msg;
    } const cases[] = {
        {600, 5, 12, 12, 0},     {600, 5, 48, 360, 0},  {0, 5, 12, 12, 234},     {600, 0, 12, 12, 234},
        {0, 5, 10, 12, 978},     {600, 5, 8, 13, 978},  {600, 5, 52, 12, 1033},  {600, 5, 12, 10, 1034},
        {600, 5, 12, 362, 1035}, {600, 5, 14, 12, 643}, {600, 5, 12.5, 12, 643}, {600, 5, 12, 13, 982},
        {600, 5, 12, 12.5, 982},
    };
    // D = 0 with N = 10 gives 978, so the lower bound on N is checked before positivity. 52 gives
    // 1033, M = 10 gives 1034 and M = 362 gives 1035. N not a multiple of 4 gives 643, and an odd
    // or fractional M gives 982.
    for (const C& c : cases)
        EXPECT_EQ(a701Jiancha({c.D, c.t, c.N, c.M}).wenzi, c.msg) << c.D << " " << c.t << " " << c.N << " " << c.M;
}

TEST(A701, GoreWidthsOfTheDefaults) {
    A701Zhi z = a701Jisuan({600, 5, 12, 12});
    // qiuhangshu is 12/2 + 1 = 7, and 360 gives 181.
    EXPECT_EQ(z.qiubanshu, 12);
    EXPECT_EQ(z.tuxuhaoshu, 12);
    EXPECT_EQ(z.qiuhangshu, 7);
    EXPECT_EQ(z.tuoyuanshu, 2);
    // qiubanchang is π × 605 / 2 ≈ 950.33, and qiufenchang is that over 12. The row-1 width is 605
    // · tan(π/12) ≈ 162.11 and falls to nearly 0 at row 7. qiushitugao is 2 × 605.
    EXPECT_NEAR(z.qiubanchang, 950.3318, 5e-5);
    EXPECT_NEAR(z.qiufenchang, 79.1943, 5e-5);
    EXPECT_NEAR(z.qiubankuan[1], 605 * std::tan(3.1415926535 / 12), 1e-9);
    EXPECT_NEAR(z.qiubankuan[1], 162.11, 5e-3);
    EXPECT_GE(z.qiubankuan[7], 0);
    EXPECT_LT(z.qiubankuan[7], 1e-6);
    EXPECT_DOUBLE_EQ(z.qiushitukuan, 605);
    EXPECT_DOUBLE_EQ(z.qiushitugao, 1210);

    z = a701Jisuan({600, 5, 48, 360});
    EXPECT_EQ(z.qiuhangshu, 181);
    EXPECT_EQ(z.tuoyuanshu, 11);
}

TEST(A701, GoreOutline) {
    A701Zhi z = a701Jisuan({600, 5, 12, 12});
    const Kuangxian k = a701Kuangxian(z);
    ASSERT_EQ(k.dianshu(), 24);
    ASSERT_EQ(k.xianshu(), 24);
    // The outline runs from point 1 at (79.19, 81.05) to point 7 at (79.19 + 950.33/2, 0), then to
    // point 13 at 79.19 + 950.33, and returns along the other edge through point 19 at width
    // 162.11.
    EXPECT_TRUE(support::outlinePointNear(k, 1, 79.19, 81.05, 5e-3));
    EXPECT_NEAR(k.x[7], 554.36, 5e-3);
    EXPECT_NEAR(k.y[7], 0, 1e-9);
    EXPECT_TRUE(support::outlinePointNear(k, 13, 1029.53, 81.05, 5e-3));
    EXPECT_TRUE(support::outlinePointNear(k, 19, 554.36, 162.11, 5e-3));
    EXPECT_TRUE(support::lineJoins(k, 24, 24, 1));

    z = a701Jisuan({600, 5, 48, 360});
    const Kuangxian big = a701Kuangxian(z);
    // 720 is 2 × 360, two points per row.
    EXPECT_EQ(big.dianshu(), 720);
    EXPECT_EQ(big.xianshu(), 720);
}
