// The pattern computations of families 1 to 4 against their worked examples, and their input checks.
#include <gtest/gtest.h>

#include <cmath>

#include "support/worked_example.h"
#include "unfold/jisuan.h"

namespace bj::zhankai {
namespace {

// ---- family 1 ----------------------------------------------------------------------------------------
TEST(Xieqieguan, WorkedExampleWithDefaults) {
    // ASSERT rather than EXPECT, so that a failing first check stops the test before the computed
    // values are compared.
    ASSERT_TRUE(xieqieguanJiancha({350, 25, 250, 4, 24}).ok());
    const XieqieguanZhi z = xieqieguanJisuan({350, 25, 250, 4, 24});
    // rm is 350/2 + 4/2 = 177 and ro is 350/2 + 4 = 179, and waijing below is twice ro, 358.
    EXPECT_DOUBLE_EQ(z.rm, 177);
    EXPECT_DOUBLE_EQ(z.ro, 179);
    // L is 2π × 177 ≈ 1112.12, and s is L / 24 ≈ 46.34, one step per division.
    EXPECT_NEAR(z.L, 1112.12, 0.005);
    EXPECT_NEAR(z.s, 46.34, 0.005);
    // m is 24 / 2 + 1 = 13, so generators 1 to 13 count both ends of half the circumference.
    EXPECT_EQ(z.m, 13);
    // g[1] is 250 − 177 · tan 25° = 250 − 82.54. The exact form pins the formula to 1e-9, and the
    // next line checks the rounded worked figure.
    EXPECT_NEAR(z.g[1], 250 - 177 * std::tan(25 * kPi / 180), 1e-9);
    EXPECT_NEAR(z.g[1], 167.46, 0.005);
    // g[13] is the mirror value 250 + 82.54. It is the largest height, which is why gmax equals
    // it.
    EXPECT_NEAR(z.g[13], 332.54, 0.005);
    EXPECT_DOUBLE_EQ(z.gmax, z.g[13]);
    EXPECT_DOUBLE_EQ(z.waijing, 358);
    // The second check works on the computed values, not the entered ones.
    EXPECT_TRUE(xieqieguanJiancha2(z).ok());
    // The middle generator stands at the quarter: the axis height.
    EXPECT_NEAR(z.g[7], 250, 1e-6);
}

// Each row holds the entered values, the expected text number (0 when every check passes) and the
// expected hou string. Rows where two values fail show which check comes first.
TEST(Xieqieguan, ChecksInOrder) {
    struct C {
        double d, a, H, t, n;
        int wenzi;
        const char* hou;
    } cases[] = {
        {350, 25, 250, 4, 12, 0, ""},      {350, 25, 250, 4, 360, 0, ""},    {350, 25, 250, 4, 14, 238, " "},
        {350, 25, 250, 4, 12.5, 238, " "}, {350, 25, 250, 4, 364, 237, " "}, {350, 25, 250, 4, 8, 236, ""},
        {350, 89.9, 250, 4, 24, 0, ""},    {350, 90, 250, 4, 24, 235, ""},   {350, 0, 250, 4, 24, 234, ""},
        {0, 25, 250, 4, 24, 234, ""},      {350, 25, 250, -1, 5, 234, ""},   {350, 95, 250, 4, 7, 235, ""},
    };
    // 12 and 360 divisions pass. 14 and 12.5 give 238, 364 gives 237 and 8 gives 236. 90° gives
    // 235 while 89.9° passes. A zero angle or diameter gives 234. Thickness −1 with 5 divisions
    // gives 234 and 95° with 7 divisions gives 235, so both checks run before the count checks.
    for (const C& c : cases) {
        const Xiaoxi x = xieqieguanJiancha({c.d, c.a, c.H, c.t, c.n});
        EXPECT_EQ(x.wenzi, c.wenzi) << c.d << " " << c.a << " " << c.n;
        // In these rows hou is " " only with 237 and 238, and empty otherwise.
        EXPECT_STREQ(x.hou, c.hou) << c.n;
    }
}

TEST(Xieqieguan, ShortPipeFailsTheSecondCheckAndSymmetry) {
    // A height of 80 puts g[1] at 80 − 82.54, below zero. The first check accepts these values,
    // and only the second check reports 239.
    XieqieguanZhi z = xieqieguanJisuan({350, 25, 80, 4, 24});
    EXPECT_LT(z.g[1], 0);
    EXPECT_EQ(xieqieguanJiancha2(z).wenzi, 239);
    // 360 divisions give m = 180 + 1 = 181, and the heights must rise strictly from g[1] to
    // g[181].
    z = xieqieguanJisuan({350, 25, 250, 4, 360});
    EXPECT_EQ(z.m, 181);
    for (int k = 1; k < z.m; ++k) EXPECT_LT(z.g[k], z.g[k + 1]);
}

// ---- family 2 ----------------------------------------------------------------------------------------
TEST(Yuanzhui, WorkedExampleWithDefaults) {
    // r is 300/2 + 4/2 = 152 and R is √(152² + 300²) ≈ 336.31. jiaodu is then 360 × 152 / 336.31 ≈
    // 162.71.
    const YuanzhuiZhi z = yuanzhuiJisuan({300, 300, 4});
    EXPECT_DOUBLE_EQ(z.r, 152);
    EXPECT_NEAR(z.R, 336.31, 0.005);
    EXPECT_NEAR(z.jiaodu, 162.71, 0.005);
    // S0 is 2π × 152 ≈ 955.04, while S is held to one decimal and compared exactly; lx is likewise
    // a one-decimal value.
    EXPECT_DOUBLE_EQ(z.S, 955.0);
    EXPECT_NEAR(z.S0, 955.04, 0.005);
    EXPECT_DOUBLE_EQ(z.lx, 664.9);
    // jiao is jiaodu in radians.
    EXPECT_NEAR(z.jiao, z.jiaodu * kPi / 180, 1e-12);
}

TEST(Yuanzhui, FlatAndTallConesAndTheCheck) {
    // r = 502 and R = √(502² + 100²) ≈ 511.86 give about 353°, close to but below a full turn.
    YuanzhuiZhi z = yuanzhuiJisuan({1000, 100, 4});
    EXPECT_GT(z.jiaodu, 350);
    EXPECT_LT(z.jiaodu, 360);
    // r = 52 under a height of 5000 gives under 4°.
    z = yuanzhuiJisuan({100, 5000, 4});
    EXPECT_LT(z.jiaodu, 4);
    // Each zero or negative entry gives 234, and the positive defaults pass.
    EXPECT_EQ(yuanzhuiJiancha({0, 300, 4}).wenzi, 234);
    EXPECT_EQ(yuanzhuiJiancha({300, 0, 4}).wenzi, 234);
    EXPECT_EQ(yuanzhuiJiancha({300, 300, -4}).wenzi, 234);
    EXPECT_TRUE(yuanzhuiJiancha({300, 300, 4}).ok());
}

// ---- family 3 ----------------------------------------------------------------------------------------
TEST(Yijingwan, WorkedExampleWithDefaults) {
    // The values are, in order, D, h, d, L, a, t and n, as the check table below names them.
    ASSERT_TRUE(yijingwanJiancha({300, 200, 200, 250, 35, 4, 24}).ok());
    const YijingwanZhi z = yijingwanJisuan({300, 200, 200, 250, 35, 4, 24});
    // R1 is 300/2 + 4/2 = 152 and R3 is 200/2 + 4/2 = 102.
    EXPECT_DOUBLE_EQ(z.R1, 152);
    EXPECT_DOUBLE_EQ(z.R3, 102);
    // The angles come out in radians and are compared in degrees.
    EXPECT_NEAR(z.beta * 180 / kPi, 77.9356, 5e-5);
    EXPECT_NEAR(z.theta * 180 / kPi, 17.7017, 5e-5);
    EXPECT_NEAR(z.hc, 217.6787, 5e-5);
    EXPECT_NEAR(z.e, 232.3605, 5e-5);
    EXPECT_NEAR(z.f, 151.6629, 5e-5);
    // M is 24/2 + 1, and the middle generator H[7] equals hc.
    EXPECT_EQ(z.M, 13);
    EXPECT_NEAR(z.H[1], 169.164, 5e-4);
    EXPECT_NEAR(z.H[7], 217.679, 5e-4);
    EXPECT_NEAR(z.H[13], 266.193, 5e-4);
    EXPECT_NEAR(z.C[1], 192.323, 5e-4);
    EXPECT_NEAR(z.C[7], 237.609, 5e-4);
    EXPECT_NEAR(z.C[13], 289.352, 5e-4);
    // C1 is 2π × 152 ≈ 955.0442, and m1 is C1 / 24.
    EXPECT_NEAR(z.C1, 955.0442, 5e-5);
    EXPECT_NEAR(z.m1, 39.7935, 5e-5);
    // C3f is 640.8 while 2π × 102 ≈ 640.885, so it is cut down to one decimal. m3 ≈ 26.7035 is
    // 640.885 / 24, taken from the uncut length.
    EXPECT_DOUBLE_EQ(z.C3f, 640.8);
    EXPECT_NEAR(z.m3, 26.7035, 5e-5);
    EXPECT_NEAR(z.Ls, 488.0116, 5e-5);
    EXPECT_NEAR(z.xianchang, 595.8135, 5e-5);
    EXPECT_NEAR(z.shanjiaodu, 75.2441, 5e-5);
    // shanjiao is shanjiaodu in radians.
    EXPECT_NEAR(z.shanjiao, z.shanjiaodu * kPi / 180, 1e-12);
    EXPECT_TRUE(yijingwanJiancha2(z).ok());
    // The joint's heights at the two walls.
    EXPECT_NEAR(z.H[1], z.h - z.R1 * std::tan(z.gamma2), 1e-9);
    EXPECT_NEAR(z.H[13], z.h + z.R1 * std::tan(z.gamma1), 1e-9);
    // Both the heights and the C lengths must rise strictly from row 1 to row M.
    for (int k = 1; k < z.M; ++k) {
        EXPECT_LT(z.H[k], z.H[k + 1]);
        EXPECT_LT(z.C[k], z.C[k + 1]);
    }
}

TEST(Yijingwan, ComponentViewPoints) {
    YijingwanZhi z = yijingwanJisuan({300, 200, 200, 250, 35, 4, 24});
    // The view points lie below the x axis, so their y values are negative. H0 below is −A1.y,
    // 464.440.
    EXPECT_TRUE(support::pointNear(z.K, 143.394, -404.788, 5e-4));
    EXPECT_TRUE(support::pointNear(z.A1, 58.202, -464.440, 5e-4));
    EXPECT_TRUE(support::pointNear(z.B1, 228.586, -345.136, 5e-4));
    EXPECT_NEAR(z.W0, 382.586, 5e-4);
    EXPECT_NEAR(z.H0, 464.440, 5e-4);
    // JB and JA sit at depths H[1] and H[13], the same 169.164 and 266.193 checked in the worked
    // example.
    EXPECT_NEAR(-z.JB.y, 169.164, 5e-4);
    EXPECT_NEAR(-z.JA.y, 266.193, 5e-4);
    // A1 and B1 lie one plate thickness beyond the rim points on the rim line.
    EXPECT_NEAR(std::hypot(z.A1.x - z.A.x, z.A1.y - z.A.y), 4, 1e-9);
    EXPECT_NEAR(std::hypot(z.B1.x - z.B.x, z.B1.y - z.B.y), 4, 1e-9);

    // At 90° with thickness 10, K lands on (L, −h) = (250, −200), the rim line stands vertical,
    // and A1 is 10 away from A in y.
    z = yijingwanJisuan({300, 200, 200, 250, 90, 10, 24});
    EXPECT_NEAR(z.K.x, 250, 1e-6);
    EXPECT_NEAR(z.K.y, -200, 1e-6);
    EXPECT_NEAR(z.A.x, z.B.x, 1e-6);  // the rim line is vertical
    EXPECT_NEAR(std::fabs(z.A1.y - z.A.y), 10, 1e-9);
}

TEST(Yijingwan, ChecksInOrder) {
    struct C {
        double D, h, d, L, a, t, n;
        int wenzi;
    } cases[] = {
        {300, 200, 200, 250, 35, 4, 12, 0},
        {300, 200, 200, 250, 35, 4, 360, 0},
        {300, 200, 200, 250, 35, 4, 8, 619},
        {300, 200, 200, 250, 35, 4, 364, 620},
        {300, 200, 200, 250, 35, 4, 26, 238},
        {300, 200, 200, 250, 35, 4, 24.5, 238},
        {300, 200, 300, 250, 35, 4, 24, 621},
        {300, 200, 200, 250, 90, 4, 24, 0},
        {300, 200, 200, 250, 90.5, 4, 24, 622},
        {0, 200, 200, 250, 35, 4, 5, 234},
        {300, 200, 200, 250, 35, 4, 0, 234},
        {300, 200, 200, 100, 35, 4, 24, 623},
        // Passes the entered-size test but the mean radii put the small end inside the sphere.
        {300, 200, 200, 112, 35, 4, 24, 623},
    };
    // 12 and 360 pass, 8 gives 619 and 364 gives 620. 26 and 24.5 give 238, d equal to D gives
    // 621, and 90.5° gives 622 while 90° passes. D = 0 with 5 divisions gives 234, so positivity
    // is checked before the counts. L of 100 and of 112 both give 623.
    for (const C& c : cases)
        EXPECT_EQ(yijingwanJiancha({c.D, c.h, c.d, c.L, c.a, c.t, c.n}).wenzi, c.wenzi)
            << c.L << " " << c.a << " " << c.n;

    // h = 50 at 90° puts H[1] at −72.95, which only the second check reports (624).
    YijingwanZhi z = yijingwanJisuan({300, 50, 200, 250, 90, 4, 24});
    EXPECT_NEAR(z.H[1], -72.95, 0.005);
    EXPECT_EQ(yijingwanJiancha2(z).wenzi, 624);
    // L = 120 passes the first check, but C[1] comes out at −38.81. The second check then gives
    // 623, the same text the first check gives for a short L.
    ASSERT_TRUE(yijingwanJiancha({300, 200, 200, 120, 90, 4, 24}).ok());
    z = yijingwanJisuan({300, 200, 200, 120, 90, 4, 24});
    EXPECT_NEAR(z.C[1], -38.81, 0.005);
    EXPECT_EQ(yijingwanJiancha2(z).wenzi, 623);
}

// ---- family 4 ----------------------------------------------------------------------------------------
TEST(Fangyuan, TrueLengthsWithDefaults) {
    ASSERT_TRUE(fangyuanJiancha({300, 500, 300, 4, 24}).ok());
    const FangyuanZhi z = fangyuanJisuan({300, 500, 300, 4, 24});
    const Fangyuan& f = z.f;
    // r is 300/2 + 4/2 = 152, zhouchang is 2π × 152, and fenhuchang is that over 24. sifendianshu
    // is 24/4 + 1 = 7 points per quarter.
    EXPECT_DOUBLE_EQ(z.r, 152);
    EXPECT_NEAR(f.zhouchang, 955.044, 5e-4);
    EXPECT_NEAR(f.fenhuchang, 39.7935, 5e-5);
    EXPECT_NEAR(f.jiefengchang, 315.601, 5e-4);
    EXPECT_DOUBLE_EQ(f.jiefengchang2, f.jiefengchang);
    EXPECT_EQ(f.sifendianshu, 7);
    // The seven true lengths are symmetric about the fourth, and quarters b, c and d repeat
    // quarter a exactly.
    const double expect[] = {402.621, 380.819, 366.451, 361.419, 366.451, 380.819, 402.621};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(f.shichanga[i], expect[i - 1], 5e-4) << i;
        EXPECT_DOUBLE_EQ(f.shichangb[i], f.shichanga[i]);
        EXPECT_DOUBLE_EQ(f.shichangc[i], f.shichanga[i]);
        EXPECT_DOUBLE_EQ(f.shichangd[i], f.shichanga[i]);
    }
}

TEST(Fangyuan, Checks) {
    struct C {
        double D, A, H, t;
        int n;
        int wenzi;
    } cases[] = {
        {300, 500, 300, 4, 12, 0},    {300, 500, 300, 4, 360, 0}, {300, 500, 300, 4, 14, 238},
        {300, 500, 300, 4, 362, 620}, {300, 500, 300, 4, 8, 619}, {0, 500, 300, 4, 5, 756},
        {300, 500, 300, 0, 24, 756},  {600, 500, 300, 4, 24, 0},
    };
    // 12 and 360 pass, 14 gives 238, 362 gives 620 and 8 gives 619. Zero diameter with 5 divisions
    // gives 756, so positivity runs first. A diameter of 600 above the side of 500 still passes.
    // The cast is needed because brace initialisation refuses the narrowing from int.
    for (const C& c : cases) EXPECT_EQ(fangyuanJiancha({c.D, c.A, c.H, c.t, static_cast<int16_t>(c.n)}).wenzi, c.wenzi);
}

TEST(Fangyuan, TriangulatedPatternWithDefaults) {
    const FangyuanZhi z = fangyuanJisuan({300, 500, 300, 4, 24});
    // bihe is set for the default pattern.
    EXPECT_TRUE(z.bihe);
    Fangyuan f = z.f;
    Tufanwei w;
    // The call rebuilds into the copy f and the fresh range w, so w holds only what this call
    // writes.
    EXPECT_TRUE(sjx4Sanjiao(f, w));  // the same triangulation again, from the same true lengths
    const int m = 7;
    // 28 is 4 quarters × 7 points. Neighbouring quarters share end points, as checked at the end,
    // so those spots appear twice. The same rule gives 16 for 12 divisions and 364 for 360.
    EXPECT_EQ(f.yuanzongshu, 28);
    // The last point of quarter a sits on the y axis at −315.60, the jiefengchang length.
    EXPECT_NEAR(f.yuanxa[m], 0, 1e-6);
    EXPECT_NEAR(f.yuanya[m], -315.60, 0.005);
    // tzd[4] and tzd[5] lie at ±250, half the side of 500.
    EXPECT_NEAR(f.tzd[4].x, -250, 1e-12);
    EXPECT_NEAR(f.tzd[5].x, 250, 1e-12);
    // Symmetric about the y axis.
    auto mirrors = [](Dian p, Dian q) {
        EXPECT_NEAR(p.x, -q.x, 1e-6);
        EXPECT_NEAR(p.y, q.y, 1e-6);
    };
    mirrors(f.tzd[1], f.tzd[8]);
    mirrors(f.tzd[2], f.tzd[7]);
    mirrors(f.tzd[3], f.tzd[6]);
    auto dist = [](Dian p, Dian q) { return std::hypot(p.x - q.x, p.y - q.y); };
    // tzd 1–2 and 8–7 are seam lengths, 3–2 and 6–7 are half a side, and 5–6 is a whole side.
    EXPECT_NEAR(dist(f.tzd[1], f.tzd[2]), f.jiefengchang, 1e-6);
    EXPECT_NEAR(dist(f.tzd[8], f.tzd[7]), f.jiefengchang, 1e-6);
    EXPECT_NEAR(dist(f.tzd[3], f.tzd[2]), 250, 1e-6);
    EXPECT_NEAR(dist(f.tzd[6], f.tzd[7]), 250, 1e-6);
    EXPECT_NEAR(dist(f.tzd[5], f.tzd[6]), 500, 1e-6);
    // The pattern hangs below y = 0, with tuymax at 0.
    EXPECT_DOUBLE_EQ(w.tuymax, 0);
    EXPECT_NEAR(w.tuxmax - w.tuxmin, 1260.4, 0.05);
    EXPECT_NEAR(w.tuymax - w.tuymin, 611.6, 0.05);
    // The curved edge is as long as the mean circumference (its doubled points add nothing).
    double len = 0;
    // The loop sums chords over all 28 points, and each doubled point adds a zero-length step.
    for (int i = 2; i <= f.yuanzongshu; ++i)
        len += dist({f.yuanzongx[i - 1], f.yuanzongy[i - 1]}, {f.yuanzongx[i], f.yuanzongy[i]});
    EXPECT_NEAR(len, 24 * f.fenhuchang, 1e-6);
    // The quarters share their ends.
    EXPECT_DOUBLE_EQ(f.yuanxb[1], f.yuanxa[1]);
    // These check the quarter joins.
    EXPECT_DOUBLE_EQ(f.yuanxd[1], f.yuanxa[m]);
    EXPECT_DOUBLE_EQ(f.yuanxc[m], f.yuanxd[m]);
    EXPECT_DOUBLE_EQ(f.tzd[1].x, f.yuanxc[1]);
    EXPECT_DOUBLE_EQ(f.tzd[8].x, f.yuanxb[m]);
}

TEST(Fangyuan, ImpossibleTriangleRepeatsThePreviousVertex) {
    Dian v{7, 7};
    // 3 + 7 = 10 makes the triangle flat, so the call returns false and v keeps its previous
    // value.
    EXPECT_FALSE(disandian({0, 0}, {10, 0}, 10, 3, 7, 1, v));  // 3 + 7 = 10: equality fails
    EXPECT_DOUBLE_EQ(v.x, 7);
    // With sides 6 and 8 over a base of 10, x = (36 − 64 + 100) / 20 = 3.6 and |y| = √(36 − 12.96)
    // = 4.8. Side +1 takes the negative root.
    ASSERT_TRUE(disandian({0, 0}, {10, 0}, 10, 6, 8, 1, v));
    EXPECT_NEAR(v.x, 3.6, 1e-12);
    EXPECT_NEAR(v.y, -4.8, 1e-12);  // right of P->Q for side +1
    // The first triangle failing puts am at the origin.
    Fangyuan f;
    f.banbian = 10;
    f.fangbian = 20;
    f.sifendianshu = 4;
    f.sjxce = 1;
    Tufanwei w;
    EXPECT_FALSE(sjx4Sanjiao(f, w));  // all true lengths 0
    EXPECT_DOUBLE_EQ(f.yuanxa[4], 0);
    EXPECT_DOUBLE_EQ(f.yuanya[4], 0);
}

TEST(Fangyuan, ComponentViewExtents) {
    FangyuanZhi z = fangyuanJisuan({300, 500, 300, 4, 24});
    fangyuanShitu(z, 4);
    // alpha is atan(300 / 100), and w is t / sin alpha. The view is then 500 + 2w wide and 300 +
    // 500 + 2w high.
    EXPECT_NEAR(z.alpha, std::atan(3.0), 1e-12);
    EXPECT_NEAR(z.w, 4 / std::sin(std::atan(3.0)), 1e-9);
    EXPECT_NEAR(z.tukuan, 500 + 2 * z.w, 1e-9);
    EXPECT_NEAR(z.tugao, 300 + 500 + 2 * z.w, 1e-9);
    z = fangyuanJisuan({500, 500, 300, 4, 24});
    fangyuanShitu(z, 4);
    // With D equal to A, alpha is π/2 and w equals t. With D above A, w stays at t and the width
    // follows D instead of A.
    EXPECT_DOUBLE_EQ(z.alpha, kBanPi);
    EXPECT_NEAR(z.w, 4, 1e-9);
    z = fangyuanJisuan({600, 500, 300, 4, 24});
    fangyuanShitu(z, 4);
    EXPECT_NEAR(z.w, 4, 1e-9);
    EXPECT_NEAR(z.tukuan, 600 + 2 * z.w, 1e-9);
}

}  // namespace
}  // namespace bj::zhankai

namespace bj::zhankai {
namespace {

// Each component's computation takes its entered values as one struct and returns everything the views
// draw from: the result of an entry never carries anything over from an earlier, larger one.
TEST(Jisuan, ValuesComeWholeFromTheEnteredParameters) {
    // g360 has a value at index 100, while g24 has zeros past m = 13.
    const XieqieguanZhi g360 = xieqieguanJisuan(XieqieguanCanshu{350, 25, 250, 4, 360});
    const XieqieguanZhi g24 = xieqieguanJisuan(XieqieguanCanshu{350, 25, 250, 4, 24});
    EXPECT_GT(g360.g[100], 0);
    EXPECT_EQ(g24.m, 13);
    EXPECT_EQ(g24.g[14], 0);
    EXPECT_EQ(g24.g[100], 0);

    // The reducing bend's result includes the component view's model points.
    const YijingwanZhi w360 = yijingwanJisuan(YijingwanCanshu{300, 200, 200, 250, 35, 4, 360});
    const YijingwanZhi w = yijingwanJisuan(YijingwanCanshu{300, 200, 200, 250, 35, 4, 24});
    EXPECT_GT(w360.H[100], 0);
    EXPECT_EQ(w.H[100], 0);
    EXPECT_GT(w.W0, 0);
    EXPECT_DOUBLE_EQ(w.H0, -w.A1.y);

    // The transition's result includes the component view at the entered thickness and the whole
    // triangulation: a small division count leaves nothing of an earlier, finer one.
    const FangyuanZhi f360 = fangyuanJisuan(FangyuanCanshu{300, 500, 300, 4, 360});
    const FangyuanZhi f12 = fangyuanJisuan(FangyuanCanshu{300, 500, 300, 4, 12});
    // fz is a copy re-run through fangyuanShitu at thickness 4. Its unchanged extents show that
    // fangyuanJisuan already ran the view at the entered thickness.
    FangyuanZhi fz = f12;
    fangyuanShitu(fz, 4);
    EXPECT_DOUBLE_EQ(f12.tukuan, fz.tukuan);
    EXPECT_DOUBLE_EQ(f12.tugao, fz.tugao);
    // 364 = 4 × 91 and 16 = 4 × 4. With 4 points per quarter, shichanga[5] stays 0.
    EXPECT_EQ(f360.f.yuanzongshu, 364);
    EXPECT_EQ(f12.f.yuanzongshu, 16);
    EXPECT_EQ(f12.f.yuanzongx[17], 0);
    EXPECT_EQ(f12.f.shichanga[5], 0);
    EXPECT_TRUE(f12.bihe);
}

}  // namespace
}  // namespace bj::zhankai
