/*
 * Computes the flat patterns of several sheet-metal families. For each family, a check returns a
 * numbered message (a default Xiaoxi when every test passes), a compute fills a value struct, and
 * an outline turns those values into a closed Kuangxian polygon. Division, square root and tangent
 * go through chu, kaifang and youxian, which raise a run-time error instead of yielding infinite
 * or undefined values. Families 1 and 3 share jieguanDai to unroll a cut tube from its generator
 * heights. Family 4 instead chains triangles from true lengths in a fixed order through
 * sjx4Sanjiao.
 */
#include "unfold/jisuan.h"

#include <cmath>

#include "dims/quzheng.h"
#include "platform/errors.h"

namespace bj::zhankai {

namespace {

// Checked arithmetic: what the run-time reports for a bad operand instead of an infinite or undefined value.
double chu(double a, double b) { return plat::Div(a, b); }
double kaifang(double x) {
    if (!(x >= 0)) plat::raiseError(plat::errInvalidCall);
    return std::sqrt(x);
}
double youxian(double v) {
    if (!std::isfinite(v)) plat::raiseError(plat::errOverflow);
    return v;
}
double zq1(double x) { return quzheng1(x); }

}  // namespace

// ---- family 1 ----------------------------------------------------------------------------------------
Xiaoxi xieqieguanJiancha(const XieqieguanCanshu& c) {
    const double d = c.d, a = c.a, H = c.H, t = c.t, n = c.n;
    // The tests are written as negations so that NaN inputs fail too.
    if (!(a > 0 && t > 0 && d > 0 && H > 0)) return {234};
    if (!(a < 90)) return {235};
    if (!(n >= 12)) return {236};
    if (!(n <= 360)) return {237, " "};
    // n must be whole and a multiple of 4. For example, 30 fails (Mod gives 2) and 32 passes.
    if (n - plat::Int(n) > 0 || plat::Mod(n, 4) != 0) return {238, " "};
    return {};
}

XieqieguanZhi xieqieguanJisuan(const XieqieguanCanshu& c) {
    const double d = c.d, a = c.a, H = c.H, t = c.t, n = c.n;
    XieqieguanZhi z;
    z.d = d;
    z.a = a;
    z.H = H;
    z.t = t;
    // n is rounded down to a multiple of 4; after a passed check this equals n.
    z.n = plat::toI16(4LL * plat::IDiv(n, 4));
    z.rm = (d + t) / 2;
    z.ro = d / 2 + t;
    z.L = 2 * kPi * z.rm;
    z.s = chu(z.L, z.n);
    z.ahu = a * kPi / 180;
    // The m generators span half the circumference, from angle 0 to π inclusive; for example, n =
    // 12 gives m = 7. The other half mirrors them.
    z.m = plat::toI16(z.n / 2 + 1);
    z.tana = youxian(std::tan(z.ahu));
    z.gmax = 0;
    for (int k = 1; k <= z.m; ++k) {
        // The cosine term makes generator 1 (φ = 0) the shortest and generator m (φ = π) the
        // longest.
        z.g[k] = H - z.rm * std::cos(2 * kPi * (k - 1) / z.n) * z.tana;
        if (z.g[k] > z.gmax) z.gmax = z.g[k];
    }
    z.waijing = d + 2 * t;
    z.gao = H + 1.2 * z.ro * z.tana;
    return z;
}

Xiaoxi xieqieguanJiancha2(const XieqieguanZhi& z) {
    // If g[1], the shortest generator, is not positive, the cut reaches the foot.
    if (z.g[1] <= 0) return {239, " "};
    return {};
}

namespace {
// A strip of length L above the x axis whose top edge runs from the right through generators
// 1 .. m .. 1 (n + 1 of them, m the longest), closed along its foot.
Kuangxian jieguanDai(double L, int n, int m, const plat::Arr<double, 0, 400>& g) {
    // The polygon starts at (0,0) and (L,0), then walks the top edge from x = L to 0 in n steps. j
    // climbs from 1 to m and back; with n = 12 and m = 7 that is 1..7..1 over 13 points.
    Kuangxian k;
    k.dian(0, 0);
    k.dian(L, 0);
    int j = 1, bu = 1;
    for (int i = 0; i <= n; ++i) {
        k.dian((n - i) * L / n, g[j]);
        if (j == m) bu = -1;
        j += bu;
    }
    k.bihe();
    return k;
}
}  // namespace

Kuangxian xieqieguanKuangxian(const XieqieguanZhi& z) { return jieguanDai(z.L, z.n, z.m, z.g); }

// ---- family 2 ----------------------------------------------------------------------------------------
Xiaoxi yuanzhuiJiancha(const YuanzhuiCanshu& c) {
    if (!(c.D > 0 && c.H > 0 && c.t > 0)) return {234};
    return {};
}

YuanzhuiZhi yuanzhuiJisuan(const YuanzhuiCanshu& c) {
    const double D = c.D, H = c.H, t = c.t;
    YuanzhuiZhi z;
    z.D = D;
    z.H = H;
    z.t = t;
    z.r = (D + t) / 2;
    z.R = std::pow(z.r * z.r + H * H, 0.5);
    z.S0 = 2 * kPi * z.r;
    // The sector angle is 360·r/R degrees. For example, r = 300 and H = 400 give R = 500, jiaodu =
    // 216° and a chord of 1000·sin(1.885) ≈ 951.
    z.jiaodu = chu(z.r * 360, z.R);
    z.jiao = z.jiaodu * kPi / 180;
    const double chord = 2 * z.R * std::sin(z.S0 / (2 * z.R));
    z.S = zq1(z.S0);
    z.lx = zq1(chord);
    return z;
}

Kuangxian yuanzhuiKuangxian(const YuanzhuiZhi& z) {
    // The sector is centred on the direction 3π/2, half its angle on each side.
    const double a1 = 3 * kPi / 2 - z.jiao / 2, a2 = 3 * kPi / 2 + z.jiao / 2;
    Kuangxian k;
    // The arc points from hudian are covered by tiaoguo, and the same arc is also stored exactly
    // in hu.
    k.hudian(60, 0, 0, z.R, a1, a2);
    k.tiaoguo = {{1, k.dianshu()}};
    k.hu = {{0, 0, z.R, a1, a2}};
    k.dian(0, 0);
    k.bihe();
    return k;
}

// ---- family 3 ----------------------------------------------------------------------------------------
Xiaoxi yijingwanJiancha(const YijingwanCanshu& c) {
    const double D = c.D, h = c.h, d = c.d, L = c.L, a = c.a, t = c.t, n = c.n;
    if (!(D > 0 && d > 0 && h > 0 && L > 0 && t > 0 && a > 0 && n > 0)) return {234};
    if (!(n >= 12)) return {619};
    if (!(n <= 360)) return {620};
    if (!(d < D)) return {621};
    if (!(a <= 90)) return {622};
    if (n - plat::Int(n) > 0 || plat::Mod(n, 4) != 0) return {238};
    if (!(L * L + d * d / 4 - D * D / 4 > 0)) return {623};
    // The tangent construction takes its root over the mean radii, which lie a plate thickness further
    // out: a small end that passes the test above can still sit inside the sphere. Refused the same way.
    const double R1 = (D + t) / 2, R3 = (d + t) / 2;
    if (!(R3 * R3 + L * L - R1 * R1 > 0)) return {623};
    return {};
}

namespace {
void yijingwanGuan(YijingwanZhi& z, const YijingwanCanshu& c) {
    const double D = c.D, h = c.h, d = c.d, L = c.L, a = c.a, t = c.t, n = c.n;
    static_cast<YijingwanCanshu&>(z) = c;
    z.R1 = (D + t) / 2;
    z.R3 = (d + t) / 2;
    z.alpha = a * kPi / 180;
    // kaifang raises an error on a negative radicand; the check's second radius test keeps it
    // positive.
    z.beta = std::atan(chu(z.R3, L)) + std::atan(chu(kaifang(z.R3 * z.R3 + L * L - z.R1 * z.R1), z.R1));
    z.gamma1 = (kPi / 2 + z.alpha - z.beta) / 2;
    z.gamma2 = (z.alpha + z.beta - kPi / 2) / 2;
    const double q = (youxian(std::tan(z.gamma1)) + youxian(std::tan(z.gamma2))) * z.R1;
    z.theta = std::atan(chu(q, 2 * z.R1));
    z.hc = (std::tan(z.theta) - std::tan(z.gamma2)) * z.R1 + h;
    z.e = L - chu((std::sin(z.theta) - std::tan(z.gamma2) * std::cos(z.theta)) * z.R1, std::cos(z.theta - z.alpha));
    z.delta = z.alpha - z.theta;
    z.f = chu(z.e, youxian(std::tan(z.beta))) + z.R3;

    z.C1 = 2 * kPi * z.R1;
    z.C3 = 2 * kPi * z.R3;
    z.m1 = chu(z.C1, n);
    z.m3 = chu(z.C3, n);
    z.Ls = chu(z.R3, std::cos(z.beta));
    // Since Ls = R3/cos β, half the sector angle is π·R3/Ls = π·cos β. The chord is therefore
    // 2·Ls·sin(π·cos β), and the sector spans 360·cos β degrees.
    z.xianchang = 2 * z.Ls * std::sin(kPi * std::cos(z.beta));
    z.shanjiaodu = chu(360 * z.R3, z.Ls);
    z.M = plat::CInt(n / 2 + 1);
    z.C3f = quzheng1(z.C3);
    z.shanjiao = z.shanjiaodu * kPi / 180;

    // H[k] and C[k] are filled for the M = n/2 + 1 generators over half the circle, the same
    // halving family 1 uses.
    for (int k = 1; k <= z.M; ++k) {
        const double phi = 2 * kPi * (k - 1) / n;
        z.H[k] = z.hc - z.R1 * std::cos(phi) * std::tan(z.theta);
        const double wk = std::tan(z.delta) * std::cos(phi);
        const double xk = chu(z.e * z.f * wk, z.e - (z.R3 - z.f) * wk);
        z.C[k] = chu(z.e - xk, std::sin(z.beta));
    }
}
}  // namespace

Xiaoxi yijingwanJiancha2(const YijingwanZhi& z) {
    // The second check runs on computed values: a non-positive first height or length is rejected.
    if (!(z.H[1] > 0)) return {624};
    if (!(z.C[1] > 0)) return {623};
    return {};
}

namespace {
// The point at the distance dist from p towards q, moved across by s (the figure routines' rule).
Dian pianyi(Dian p, Dian q, double dist, double s) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double l = std::sqrt(dx * dx + dy * dy);
    // A zero-length direction returns p unchanged. Otherwise s moves along the normal (−uy, ux);
    // for example, p(0,0), q(10,0), dist 3 and s 2 give (3,2).
    if (l <= kWufangxiang) return p;
    const double ux = dx / l, uy = dy / l;
    return {p.x + ux * dist - uy * s, p.y + uy * dist + ux * s};
}
double fangxiang(Dian p, Dian q) {
    // y is negated before atan2 and the result is moved into [0, 2π). For example, p(0,0) and
    // q(0,−1) give π/2.
    double j = std::atan2(-(q.y - p.y), q.x - p.x);
    if (j < 0) j += 2 * kPi;
    return j;
}

// The model points of the component view (needs the computation).
void yijingwanShitudian(YijingwanZhi& z) {
    const double D = z.D, t = z.t, d = z.d, L = z.L, h = z.h, al = z.alpha;
    const double H1 = z.H[1], HM = z.H[z.M];
    // xie is the slope of the big-end cut across its outer width, used to place the inner corners
    // JiA and JiB a thickness in.
    z.xie = chu(HM - H1, 2 * t + D);
    z.O = {0, -h};
    z.JA = {-D / 2 - t, -HM};
    z.JB = {D / 2 + t, -H1};
    z.JiA = {-D / 2, -HM + t * z.xie};
    z.JiB = {D / 2, -H1 - t * z.xie};
    z.K = {L * std::sin(al), -h - L * std::cos(al)};
    z.A = {z.K.x - d / 2 * std::cos(al), z.K.y - d / 2 * std::sin(al)};
    z.B = {z.K.x + d / 2 * std::cos(al), z.K.y + d / 2 * std::sin(al)};
    z.A1 = pianyi(z.A, z.B, -t, 0);
    z.B1 = pianyi(z.B, z.A, -t, 0);
    const double sn = std::fabs(std::sin(fangxiang(z.JA, z.A1) - fangxiang(z.JA, z.JB)));
    // The thickness is stretched by 1/sin of the angle between the two directions from JA.
    // Near-parallel directions keep t, so the value cannot blow up.
    z.tj = sn > kJiaoZhengxian ? t / sn : t;
    z.G = pianyi(z.JA, z.JB, z.tj, 0);
    // W0 runs from the outer left corner to whichever lies further right: the outer right corner
    // or B1.
    z.W0 = std::max(D / 2 + t, z.B1.x) - (-D / 2 - t);
    z.H0 = -z.A1.y;
    z.lambda = L * std::tan(kPi / 2 - z.beta);
}
}  // namespace

YijingwanZhi yijingwanJisuan(const YijingwanCanshu& c) {
    YijingwanZhi z;
    yijingwanGuan(z, c);
    yijingwanShitudian(z);
    return z;
}

// The strip uses the rounded circumference C1 as its length and H as its generator heights.
Kuangxian yijingwanKuangxian(const YijingwanZhi& z) { return jieguanDai(quzheng1(z.C1), plat::CInt(z.n), z.M, z.H); }

// ---- family 4 ----------------------------------------------------------------------------------------
Xiaoxi fangyuanJiancha(const FangyuanCanshu& c) {
    const double D = c.D, A = c.A, H = c.H, t = c.t;
    const int16_t n = c.n;
    if (!(D > 0 && A > 0 && H > 0 && t > 0)) return {756};
    if (n < 12) return {619};
    if (n > 360) return {620};
    // n is an integer here, so no whole-number test is needed.
    if (n % 4 != 0) return {238};
    return {};
}

namespace {
// The true lengths from each corner to its quarter of the round end.
void fangyuanZhenchang(FangyuanZhi& z, const FangyuanCanshu& c) {
    const double D = c.D, A = c.A, H = c.H, t = c.t;
    const int16_t n = c.n;
    Fangyuan& f = z.f;
    static_cast<FangyuanCanshu&>(z) = c;
    z.r = (D + t) / 2;
    const double C = 2 * kPi * z.r;
    f.zhouchang = C;
    f.fenhuchang = chu(C, n);
    f.banbian = A / 2;
    // The seam length combines H with the horizontal gap between a side's middle and the circle.
    f.jiefengchang = std::sqrt(H * H + (A / 2 - z.r) * (A / 2 - z.r));
    f.jiefengchang2 = f.jiefengchang;
    // Each quarter has n/4 + 1 points, both ends included; for example, n = 12 gives 4. By
    // symmetry, the same true lengths serve all four quarters.
    const int m = n / 4 + 1;
    for (int i = 1; i <= m; ++i) {
        z.theta[i] = 2 * kPi * (i - 1) / n;
        const double u = A / 2 - z.r * std::cos(z.theta[i]);
        const double v = A / 2 - z.r * std::sin(z.theta[i]);
        const double l = std::sqrt(H * H + u * u + v * v);
        f.shichanga[i] = l;
        f.shichangb[i] = l;
        f.shichangc[i] = l;
        f.shichangd[i] = l;
    }
    f.fangbian = A;
    f.sifendianshu = plat::toI16(m);
}
}  // namespace

void fangyuanShitu(FangyuanZhi& z, double tp) {
    const double D = z.D, A = z.A, H = z.H;
    const double run = A / 2 - D / 2;
    // A run/H below kShuzhiBi, negative included, is treated as a vertical wall of π/2.
    z.alpha = run / H >= kShuzhiBi ? std::atan(H / run) : kBanPi;
    // w = tp/sin α, the thickness measured across the sloped wall; for example, α = π/2 gives w =
    // tp.
    z.w = chu(tp, std::cos(kBanPi - z.alpha));
    z.Ro = D / 2 + z.w;
    const double side = A + 2 * z.w;
    const double cx = A / 2 + z.w, cy = -(z.w + A / 2);
    z.xmin = std::min(0.0, cx - z.Ro);
    z.xmax = std::max(side, cx + z.Ro);
    z.ymax = std::max(0.0, cy + z.Ro);
    z.ymin = std::min(-side, cy - z.Ro);
    z.tukuan = z.xmax - z.xmin;
    z.tugao = H + (z.ymax - z.ymin);
}

FangyuanZhi fangyuanJisuan(const FangyuanCanshu& c) {
    FangyuanZhi z;
    fangyuanZhenchang(z, c);
    fangyuanShitu(z, c.t);
    z.bihe = sjx4Sanjiao(z.f, z.fanwei);
    return z;
}

Kuangxian fangyuanKuangxian(const FangyuanZhi& z) {
    const Fangyuan& f = z.f;
    const int m = f.sifendianshu;
    const double ymax = z.fanwei.tuymax;
    Kuangxian k;
    k.yuandiany = ymax;
    // y is flipped about tuymax, which yuandiany records. Shared points (a1 = b1, am = d1, dm =
    // cm) are listed once by where each loop starts.
    auto dian = [&](double x, double y) { k.dian(x, ymax - y); };
    for (int i = 2; i <= 7; ++i) dian(f.tzd[i].x, f.tzd[i].y);
    for (int i = m; i >= 1; --i) dian(f.yuanxb[i], f.yuanyb[i]);
    for (int i = 2; i <= m; ++i) dian(f.yuanxa[i], f.yuanya[i]);
    for (int i = 2; i <= m; ++i) dian(f.yuanxd[i], f.yuanyd[i]);
    for (int i = m - 1; i >= 1; --i) dian(f.yuanxc[i], f.yuanyc[i]);
    k.bihe();
    return k;
}

bool disandian(Dian P, Dian Q, double c, double b, double a, int s, Dian& out) {
    // When the side lengths cannot form a triangle, this returns false and leaves out unchanged.
    if (a + b <= c || a + c <= b || b + c <= a) return false;
    // c is |PQ|, b is the side from P and a the side from Q, and s picks the side. For example,
    // P(0,0), Q(4,0), b 3 and a 5 give d = 0, h = 3 and out = (0, −3s).
    const double d = (b * b + c * c - a * a) / (2 * c);
    const double h = std::sqrt(std::max(0.0, b * b - d * d));
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    out = {P.x + dx * d / c + s * dy * h / c, P.y + dy * d / c - s * dx * h / c};
    return true;
}

namespace {
// One quarter of the curved edge: its points by index.
struct Sifen {
    plat::Arr<double, 0, 480>& x;
    plat::Arr<double, 0, 480>& y;
    Dian operator()(int i) const { return {x[i], y[i]}; }
    void fang(int i, Dian p) {
        x[i] = p.x;
        y[i] = p.y;
    }
};
}  // namespace

bool sjx4Sanjiao(Fangyuan& f, Tufanwei& w) {
    const int m = f.sifendianshu;
    Dian zuijin{0, 0};  // the vertex most recently solved in this call
    bool bihe = true;
    // When a solve fails, jie returns the last vertex that succeeded and marks bihe false. The
    // chain then carries on from that point, and the return value reports the failure.
    auto jie = [&](Dian P, Dian Q, double c, double b, double a) {
        Dian v;
        if (disandian(P, Q, c, b, a, f.sjxce, v)) zuijin = v;
        else bihe = false;
        return zuijin;
    };
    Sifen a_{f.yuanxa, f.yuanya}, b_{f.yuanxb, f.yuanyb}, c_{f.yuanxc, f.yuanyc}, d_{f.yuanxd, f.yuanyd};

    // Side 4-5 lies on the x axis, centred on the origin, one full side long.
    const Dian j4{-f.banbian, 0}, j5{f.banbian, 0};
    f.tzd[4] = j4;
    f.tzd[5] = j5;
    // 1: the point of quarters a and d opposite the side 4-5.
    a_.fang(m, jie(j4, j5, 2 * f.banbian, f.shichangd[1], f.shichanga[m]));
    d_.fang(1, a_(m));
    // 2: quarter a back to its first point.
    for (int i = m - 1; i >= 1; --i) a_.fang(i, jie(a_(i + 1), j5, f.shichanga[i + 1], f.fenhuchang, f.shichanga[i]));
    // 3: corner 6.
    const Dian j6 = jie(a_(1), j5, f.shichanga[1], f.shichangb[1], f.fangbian);
    f.tzd[6] = j6;
    // 4: quarter b from the shared point.
    b_.fang(1, a_(1));
    for (int i = 2; i <= m; ++i) b_.fang(i, jie(b_(i - 1), j6, f.shichangb[i - 1], f.fenhuchang, f.shichangb[i]));
    // 5: the seam next to corner 6.
    f.tzd[8] = b_(m);
    f.tzd[7] = jie(b_(m), j6, f.shichangb[m], f.jiefengchang, f.banbian);
    // 6: quarter d.
    for (int i = 2; i <= m; ++i) d_.fang(i, jie(j4, d_(i - 1), f.shichangd[i - 1], f.shichangd[i], f.fenhuchang));
    // 7: corner 3.
    c_.fang(m, d_(m));
    const Dian j3 = jie(j4, d_(m), f.shichangd[m], f.fangbian, f.shichangc[m]);
    f.tzd[3] = j3;
    // 8: quarter c back to its first point.
    for (int i = m - 1; i >= 1; --i) c_.fang(i, jie(j3, c_(i + 1), f.shichangc[i + 1], f.shichangc[i], f.fenhuchang));
    // 9: the seam next to corner 3.
    f.tzd[1] = zuijin;
    f.tzd[2] = jie(j3, c_(1), f.shichangc[1], f.banbian, f.jiefengchang);

    // The whole curved edge in pattern order: c1..cm, dm..d1, am..a1, b1..bm.
    int k = 0;
    auto push = [&](Dian p) {
        ++k;
        f.yuanzongx[k] = p.x;
        f.yuanzongy[k] = p.y;
    };
    for (int i = 1; i <= m; ++i) push(c_(i));
    for (int i = m; i >= 1; --i) push(d_(i));
    for (int i = m; i >= 1; --i) push(a_(i));
    for (int i = 1; i <= m; ++i) push(b_(i));
    // The count is 4m, since each quarter is pushed in full.
    f.yuanzongshu = plat::toI16(k);

    // Extents: from key point 1, the first point met wins a tie.
    const Dian k1 = f.tzd[1];
    // Every slot starts at key point 1, and kan then widens the extents over all eight key points
    // and the whole curved edge.
    w = {k1.x, k1.y, k1.x, k1.y, k1.y, k1.x, k1.y, k1.x};
    auto kan = [&](Dian p) { w.kan(p.x, p.y); };
    for (int i = 1; i <= 8; ++i) kan(f.tzd[i]);
    for (int i = 1; i <= f.yuanzongshu; ++i) kan({f.yuanzongx[i], f.yuanzongy[i]});
    return bihe;
}

}  // namespace bj::zhankai
