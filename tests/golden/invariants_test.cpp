// Geometric invariants of the seven computed patterns, each checked against the geometry of the part itself
// (a 3D model built here, or a length the sheet must have) rather than against the computation's own
// formulas: a flat pattern is right when its lengths are the part's true lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "unfold/family567.h"
#include "unfold/jisuan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V3 a) { return std::sqrt(dot(a, a)); }
double dist2(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// The root of f on [lo, hi], where f changes sign, by halving.
template <class F>
double root(F f, double lo, double hi) {
    const bool rising = f(hi) > f(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        if ((f(mid) > 0) == rising) hi = mid;
        else lo = mid;
    }
    return (lo + hi) / 2;
}

// Lengths agree to a thousandth of a millimetre (the patterns are cut to 0.1 mm).
constexpr double kTol = 1e-3;

std::vector<double> sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ---- the obliquely cut pipe -------------------------------------------------------------------------------
TEST(Invariants, CutPipe) {
    struct {
        double d, a, H, t, n;
    } const cases[] = {{350, 25, 250, 4, 24}, {350, 25, 250, 4, 48}, {100, 60, 300, 2, 12}, {1000, 10, 100, 12, 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " " << c.a << " " << c.H << " " << c.t << " n " << c.n);
        const bj::zhankai::XieqieguanZhi z = bj::zhankai::xieqieguanJisuan({c.d, c.a, c.H, c.t, c.n});
        const double dm = c.d + c.t;  // mean diameter
        // The pattern is as wide as the mean circumference, in n equal divisions.
        EXPECT_NEAR(z.L, kPi * dm, kTol);
        EXPECT_NEAR(z.s * c.n, kPi * dm, kTol);
        // Every generator ends on the cut plane: through the axis at height H, tilted by a about the axis
        // across the bend; generator 1 on the side where the cut comes lowest.
        const double a = c.a * kPi / 180;
        const V3 normal{std::sin(a), 0, std::cos(a)}, onPlane{0, 0, c.H};
        ASSERT_EQ(z.m, c.n / 2 + 1);
        for (int k = 1; k <= z.m; ++k) {
            const double phi = 2 * kPi * (k - 1) / c.n;
            const V3 end{dm / 2 * std::cos(phi), dm / 2 * std::sin(phi), z.g[k]};
            EXPECT_NEAR(dot(normal, end - onPlane), 0, kTol) << "generator " << k;
        }
    }
}

// ---- the right circular cone --------------------------------------------------------------------------------
TEST(Invariants, Cone) {
    struct {
        double D, H, t;
    } const cases[] = {{300, 300, 4}, {1200, 150, 10}, {80, 900, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.H << " " << c.t);
        const bj::zhankai::YuanzhuiZhi z = bj::zhankai::yuanzhuiJisuan({c.D, c.H, c.t});
        const double dm = c.D + c.t;
        // The fan's radius is the slant height of the mean surface; its arc is the mean base circumference.
        EXPECT_NEAR(z.R, std::hypot(dm / 2, c.H), kTol);
        EXPECT_NEAR(z.S0, kPi * dm, kTol);
        EXPECT_NEAR(z.jiao * z.R, kPi * dm, kTol);
        EXPECT_NEAR(z.jiaodu, z.jiao * 180 / kPi, 1e-6);
        // The chord spans the fan angle; shown values are cut down to 0.1.
        const double chord = 2 * z.R * std::sin(z.jiao / 2);
        EXPECT_NEAR(z.lx, std::floor(chord * 10) / 10, 1e-6);
        EXPECT_NEAR(z.S, std::floor(kPi * dm * 10) / 10, 1e-6);
    }
}

// ---- the reducing bend: a pipe and a cone tangent to one sphere ---------------------------------------------
// The pipe stands on its end (z = 0) with its axis on z; both axes meet at O, h above the end; the reducer's
// axis leans by a towards +x; the cone is tangent to the sphere of the pipe's mean radius about O and has the
// small end's mean radius at L from O. Such a pipe and cone meet in a plane, found as the draughtsman finds
// it: through the crossings of the inner and of the outer contour lines in the plane of the bend. Position k
// stands at phi = 2 pi (k - 1) / n from the inside of the bend (+x), round the pipe's axis for the pipe and
// round the cone's axis for the reducer.
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

TEST(Invariants, ReducingBend) {
    struct {
        double D, h, d, L, a, t, n;
    } const cases[] = {{300, 200, 200, 250, 35, 4, 24},
                       {300, 200, 200, 250, 35, 4, 48},
                       {500, 300, 150, 600, 60, 6, 36},
                       {300, 200, 200, 250, 90, 4, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.h << " " << c.d << " " << c.L << " " << c.a << " n " << c.n);
        const bj::zhankai::YijingwanCanshu canshu{c.D, c.h, c.d, c.L, c.a, c.t, c.n};
        ASSERT_TRUE(bj::zhankai::yijingwanJiancha(canshu).ok());
        const bj::zhankai::YijingwanZhi z = bj::zhankai::yijingwanJisuan(canshu);
        const double R1 = (c.D + c.t) / 2, R3 = (c.d + c.t) / 2, al = c.a * kPi / 180;
        const V3 O{0, 0, c.h}, u{std::sin(al), 0, std::cos(al)}, inward{std::cos(al), 0, -std::sin(al)};
        // The apex V = O + Lv u: the cone's half angle psi has sin psi = R1 / Lv (tangent to the sphere) and
        // its radius at the small end is R3.
        const double Lv = root([&](double l) { return (l - c.L) * std::tan(std::asin(R1 / l)) - R3; },
                               std::max(c.L, R1) * (1 + 1e-12), 1e7);
        const double psi = std::asin(R1 / Lv);
        const V3 apex = O + Lv * u, smallEnd = O + c.L * u;
        const double slantToSmallEnd = (Lv - c.L) / std::cos(psi);
        EXPECT_NEAR(z.Ls, slantToSmallEnd, kTol);
        // The developed reducer's inner arc is the small end's mean circumference; the pipe's strip is the
        // pipe's mean circumference.
        EXPECT_NEAR(z.shanjiao * z.Ls, 2 * kPi * R3, kTol);
        EXPECT_NEAR(z.C1, kPi * (c.D + c.t), kTol);
        EXPECT_NEAR(z.m1 * c.n, kPi * (c.D + c.t), kTol);
        // The joint plane: through the crossing of the inner contours (pipe x = R1, cone through the small
        // end's inner point) and of the outer ones, square to the plane of the bend.
        auto crossing = [&](double side) {
            const V3 s = smallEnd + side * R3 * inward;
            return apex + ((side * R1 - apex.x) / (s.x - apex.x)) * (s - apex);
        };
        const V3 I = crossing(1), E = crossing(-1);
        V3 normal = cross(E - I, V3{0, 1, 0});
        normal = (1 / len(normal)) * normal;
        for (int k = 1; k <= z.M; ++k) {
            SCOPED_TRACE(testing::Message() << "position " << k);
            const double phi = 2 * kPi * (k - 1) / c.n;
            // The pipe generator's end lies in the joint plane and on the cone, beyond its small end.
            const V3 joint{R1 * std::cos(phi), R1 * std::sin(phi), z.H[k]};
            EXPECT_NEAR(dot(normal, joint - I), 0, kTol) << "pipe generator off the joint plane";
            const V3 fromApex = joint - apex;
            const double along = -dot(fromApex, u);
            const double off = std::acos(std::clamp(along / len(fromApex), -1.0, 1.0)) - psi;
            EXPECT_NEAR(len(fromApex) * std::sin(off), 0, kTol) << "pipe generator off the cone";
            EXPECT_GT(along, Lv - c.L);
            // The reducer's generator runs from its small-end point away from the apex to the joint plane.
            const V3 s = smallEnd + R3 * (std::cos(phi) * inward + std::sin(phi) * V3{0, 1, 0});
            const V3 g = (1 / len(s - apex)) * (s - apex);
            EXPECT_NEAR(z.C[k], -dot(normal, s - I) / dot(normal, g), kTol) << "reducer generator";
        }
    }
}

// ---- the round-to-square transition: the flat triangles keep the true lengths --------------------------------
// The square's inner side A lies at z = 0 centred on the axis, the round end's mean circle at height H. Each
// quarter of the round edge fans out from one corner; the seam lies in the middle of a side.
TEST(Invariants, RoundToSquareTriangulation) {
    struct {
        double D, A, H, t;
        int16_t n;
    } const cases[] = {{300, 500, 300, 4, 24}, {300, 500, 300, 4, 48}, {600, 400, 250, 6, 12}, {200, 200, 150, 2, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.A << " " << c.H << " " << c.t << " n " << c.n);
        const bj::zhankai::FangyuanZhi z = bj::zhankai::fangyuanJisuan({c.D, c.A, c.H, c.t, c.n});
        const bj::zhankai::Fangyuan& f = z.f;
        const double r = (c.D + c.t) / 2, b = c.A / 2;
        const int m = c.n / 4 + 1;
        const V3 corner{b, b, 0};
        auto trueLength = [&](int i) {  // corner to the i-th point of its quarter
            const double th = 2 * kPi * (i - 1) / c.n;
            return len(V3{r * std::cos(th), r * std::sin(th), c.H} - corner);
        };
        using Quarter = std::array<const plat::Arr<double, 0, 480>*, 2>;
        const struct {
            const char* name;
            bj::Dian corner;
            Quarter xy;
        } fans[] = {{"a", f.tzd[5], {&f.yuanxa, &f.yuanya}},
                    {"b", f.tzd[6], {&f.yuanxb, &f.yuanyb}},
                    {"c", f.tzd[3], {&f.yuanxc, &f.yuanyc}},
                    {"d", f.tzd[4], {&f.yuanxd, &f.yuanyd}}};
        const double division = kPi * 2 * r / c.n;
        for (const auto& fan : fans) {
            const auto& X = *fan.xy[0];
            const auto& Y = *fan.xy[1];
            for (int i = 1; i <= m; ++i) {
                EXPECT_NEAR(dist2(fan.corner.x, fan.corner.y, X[i], Y[i]), trueLength(i), kTol)
                    << "corner line " << fan.name << i;
                if (i < m) {
                    EXPECT_NEAR(dist2(X[i], Y[i], X[i + 1], Y[i + 1]), division, kTol) << fan.name << i;
                }
            }
        }
        // The square's sides and the two halves of the seam side.
        const auto& k = f.tzd;
        EXPECT_NEAR(dist2(k[4].x, k[4].y, k[5].x, k[5].y), c.A, kTol);
        EXPECT_NEAR(dist2(k[5].x, k[5].y, k[6].x, k[6].y), c.A, kTol);
        EXPECT_NEAR(dist2(k[4].x, k[4].y, k[3].x, k[3].y), c.A, kTol);
        EXPECT_NEAR(dist2(k[6].x, k[6].y, k[7].x, k[7].y), b, kTol);
        EXPECT_NEAR(dist2(k[3].x, k[3].y, k[2].x, k[2].y), b, kTol);
        // The seam runs from the middle of a side to the round end's nearest point.
        const double seam = len(V3{r, 0, c.H} - V3{b, 0, 0});
        EXPECT_NEAR(dist2(k[7].x, k[7].y, k[8].x, k[8].y), seam, kTol);
        EXPECT_NEAR(dist2(k[2].x, k[2].y, k[1].x, k[1].y), seam, kTol);
        // The whole curved edge is the mean circumference.
        double edge = 0;
        for (int i = 1; i < f.yuanzongshu; ++i)
            edge += dist2(f.yuanzongx[i], f.yuanzongy[i], f.yuanzongx[i + 1], f.yuanzongy[i + 1]);
        EXPECT_NEAR(edge, 2 * kPi * r, kTol);
    }
}

// ---- the offset rectangular reducer: four flat trapezoids ---------------------------------------------------
// Opening 1 (L1 x W1) at z = 0 centred on the axis, opening 2 (L2 x W2) at z = H shifted by (px, py).
TEST(Invariants, OffsetRectangularReducer) {
    struct {
        double L1, W1, L2, W2, H, px, py;
    } const cases[] = {
        {320, 240, 420, 300, 500, -150, 210}, {600, 400, 300, 200, 350, 0, 0}, {500, 500, 200, 100, 800, 60, -40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.L1 << " " << c.W1 << " " << c.L2 << " " << c.W2 << " " << c.H << " "
                                        << c.px << " " << c.py);
        const bj::unfold::A501Zhi z = bj::unfold::a501Jisuan({c.L1, c.W1, c.L2, c.W2, c.H, c.px, c.py, 4});
        const bj::unfold::Juxing j = bj::unfold::juxingJisuan(z);
        // The 3D corners in turn round both openings, and the faces between them.
        const double sx[] = {1, -1, -1, 1}, sy[] = {1, 1, -1, -1};
        std::vector<double> edges, heights;
        for (int i = 0; i < 4; ++i) {
            const V3 c1{sx[i] * c.L1 / 2, sy[i] * c.W1 / 2, 0},
                c2{c.px + sx[i] * c.L2 / 2, c.py + sy[i] * c.W2 / 2, c.H};
            edges.push_back(len(c2 - c1));
            // The face from corner i to i + 1: its parallel sides lie on a line of constant x or y.
            const bool alongX = i % 2 == 0;  // corners 0-1 and 2-3 share y
            const double off1 = alongX ? sy[i] * c.W1 / 2 : sx[i] * c.L1 / 2;
            const double off2 = alongX ? c.py + sy[i] * c.W2 / 2 : c.px + sx[i] * c.L2 / 2;
            heights.push_back(std::hypot(c.H, off2 - off1));
        }
        // The pattern: B1..B5 on opening 2, T1..T5 on opening 1 (points 1..5 and 6..10).
        auto P = [&](int k) { return std::array<double, 2>{j.zhankaix[k], j.zhankaiy[k]}; };
        auto d = [&](int a, int b) { return dist2(P(a)[0], P(a)[1], P(b)[0], P(b)[1]); };
        std::vector<double> patternEdges, patternHeights, sides2, sides1;
        for (int i = 1; i <= 4; ++i) {
            const int b1 = i, b2 = i + 1, t1 = i + 5, t2 = i + 6;
            patternEdges.push_back(d(b1, t1));
            sides2.push_back(d(b1, b2));
            sides1.push_back(d(t1, t2));
            // A flat face keeps its parallel sides parallel and the same way round.
            const double bx = P(b2)[0] - P(b1)[0], by = P(b2)[1] - P(b1)[1];
            const double tx = P(t2)[0] - P(t1)[0], ty = P(t2)[1] - P(t1)[1];
            EXPECT_NEAR((bx * ty - by * tx) / (std::hypot(bx, by) * std::hypot(tx, ty)), 0, 1e-9) << "face " << i;
            EXPECT_GT(bx * tx + by * ty, 0) << "face " << i;
            // Its height: the distance of T1 from the line B1-B2.
            const double hx = P(t1)[0] - P(b1)[0], hy = P(t1)[1] - P(b1)[1];
            patternHeights.push_back(std::fabs(bx * hy - by * hx) / std::hypot(bx, by));
        }
        EXPECT_NEAR(d(5, 10), d(1, 6), kTol) << "the seam closes";
        const std::vector<double> want = sorted(edges), got = sorted(patternEdges);
        const std::vector<double> wantH = sorted(heights), gotH = sorted(patternHeights);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], want[i], kTol) << "corner line";
            EXPECT_NEAR(gotH[i], wantH[i], kTol) << "face height";
        }
        // The openings' sides in turn: W, L, W, L.
        const double o2[] = {c.W2, c.L2, c.W2, c.L2}, o1[] = {c.W1, c.L1, c.W1, c.L1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(sides2[i], o2[i], kTol) << "opening 2 side " << i + 1;
            EXPECT_NEAR(sides1[i], o1[i], kTol) << "opening 1 side " << i + 1;
        }
    }
}

// ---- the rectangular branch on a round pipe -----------------------------------------------------------------
// The pipe's axis is x, its end at x = 0; the branch's axis meets it at x = L4 and leans towards the end at
// the angle a; the branch's inner section is L3 (in the plane of both axes) by W. Its generators run from the
// pipe's surface of radius D/2 to the branch end, L2 from the pipe's axis along the branch's axis.
TEST(Invariants, RectangularBranch) {
    struct {
        double D, L1, L2, L3, W, a, L4, b1, b2, n;
    } const cases[] = {{400, 600, 500, 300, 240, 65, 400, 4, 3, 6},
                       {400, 600, 500, 300, 240, 65, 400, 4, 3, 12},
                       {800, 1500, 900, 200, 500, 45, 700, 6, 5, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.L3 << " " << c.W << " " << c.a << " n " << c.n);
        const bj::unfold::A601Canshu in{c.D, c.L1, c.L2, c.L3, c.W, c.a, c.L4, c.b1, c.b2, c.n};
        ASSERT_EQ(bj::unfold::a601Jiancha(in).wenzi, 0);
        const bj::unfold::A601Zhi z = bj::unfold::a601Jisuan(in);
        ASSERT_EQ(bj::unfold::a601Jiancha2(z).wenzi, 0);
        const double al = c.a * kPi / 180, r = c.D / 2, R = (c.D + c.b1) / 2;
        const V3 u{-std::cos(al), 0, std::sin(al)}, across{std::sin(al), 0, std::cos(al)};
        // The generator at width offset x on the face at offset w from the axis: where it leaves the pipe.
        auto generator = [&](double w, double x) {
            const V3 base = w * across + V3{c.L4, x, 0};
            const double s = root(
                [&](double s) {
                    const V3 p = base + s * u;
                    return std::hypot(p.y, p.z) - r;
                },
                0, 2 * c.D + c.L2);
            return c.L2 - s;
        };
        for (int k = 1; k <= z.m; ++k) {
            const double x = (k - 1) * c.W / c.n;
            // Face "b" is the obtuse side, its generators the longer.
            EXPECT_NEAR(z.suxianb[k], generator(c.L3 / 2, x), kTol) << "generator b" << k;
            EXPECT_NEAR(z.suxianc[k], generator(-c.L3 / 2, x), kTol) << "generator c" << k;
            // The hole's edge nearer the pipe end: where the outer face of the branch plate (L3/2 + b2 from
            // the axis) crosses the pipe's mean surface, in the row at the angle th from the top.
            const double th = 2 * z.beta * (k - 1) / c.n, hb = c.L3 / 2 + c.b2;
            const double zTop = R * std::cos(th);
            const double xNear = root([&](double X) { return dot(V3{X - c.L4, 0, zTop}, across) + hb; }, -1e5, 1e5);
            EXPECT_NEAR(z.kongbianju[k], xNear, kTol) << "hole edge " << k;
        }
        // The branch pattern is its section's perimeter wide; the pipe's is its mean circumference; the hole
        // spans the arc the branch's width covers on the mean circle plus both plates.
        const bj::unfold::Kuangxian b = bj::unfold::a601Zhiguan(z);
        const auto [bx0, bx1] = std::minmax_element(b.x.begin() + 1, b.x.end());
        EXPECT_NEAR(*bx1 - *bx0, 2 * (c.L3 + c.W), kTol);
        EXPECT_NEAR(z.guanzhouchang, kPi * (c.D + c.b1), kTol);
        EXPECT_NEAR(z.konghuchang, 2 * R * std::asin(c.W / 2 / R) + 2 * c.b2, kTol);
        const bj::unfold::Kuangxian p = bj::unfold::a601Zhuguan(z);
        EXPECT_NEAR(p.x[2] - p.x[1], c.L1, kTol);
        EXPECT_NEAR(p.y[3] - p.y[2], kPi * (c.D + c.b1), kTol);
    }
}

// ---- the sphere's gores -------------------------------------------------------------------------------------
// A gore runs from pole to pole over half the mean sphere's circumference; at every latitude it is one side of
// the regular N-gon about that parallel of the mean sphere.
TEST(Invariants, SphereGores) {
    struct {
        double D, t, N, M;
    } const cases[] = {{600, 5, 12, 12}, {600, 5, 16, 24}, {2000, 12, 48, 360}, {300, 3, 12, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.t << " N " << c.N << " M " << c.M);
        ASSERT_EQ(bj::unfold::a701Jiancha({c.D, c.t, c.N, c.M}).wenzi, 0);
        const bj::unfold::A701Zhi z = bj::unfold::a701Jisuan({c.D, c.t, c.N, c.M});
        const bj::unfold::Kuangxian k = bj::unfold::a701Kuangxian(z);
        const double r = (c.D + c.t) / 2;
        const int M = static_cast<int>(c.M);
        ASSERT_EQ(k.dianshu(), 2 * M);
        const auto [x0, x1] = std::minmax_element(k.x.begin() + 1, k.x.end());
        EXPECT_NEAR(*x1 - *x0, kPi * r, kTol) << "gore length";
        // Points 1..M+1 run along one edge from pole to pole, M+2..2M back along the other.
        for (int j = 0; j <= M; ++j) {
            const double latitude = kPi / 2 - kPi * j / M;
            const double want = 2 * r * std::cos(latitude) * std::tan(kPi / c.N);
            const double x = k.x[1 + j];
            EXPECT_NEAR(x - k.x[1], kPi * r * j / M, kTol) << "division " << j;
            const double other = j == 0 || j == M ? k.y[1 + j] : k.y[2 * M + 1 - j];
            EXPECT_NEAR(std::fabs(other - k.y[1 + j]), std::max(0.0, want), kTol) << "width at division " << j;
        }
    }
}

}  // namespace
