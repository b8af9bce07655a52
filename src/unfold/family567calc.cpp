/*
 * Computes the developed patterns of three sheet-metal families without drawing anything: an
 * offset rectangular reducer, a rectangular branch on a round pipe, and sphere gores, each
 * returned as a Kuangxian of points, lines and pieces. Each family runs in a fixed order: its
 * Jiancha gives the first failing rule, Jisuan fills a value struct from an accepted entry, and
 * the outline builders read only that struct. For family 6, a601Jiancha2 must also pass on the
 * computed tables before the outlines are valid. The reducer is laid out by chaining triangles
 * face by face from the seam, then rotated so B1->B5 lies along x.
 */
#include <algorithm>
#include <cmath>

#include "unfold/family567.h"

#include "dims/quzheng.h"
#include "platform/errors.h"
#include "unfold/dian.h"

namespace bj::unfold {

namespace {

// True length of an edge that rises H with plan offsets dx and dy. For example, H = 300, dx = 40,
// dy = 0 gives sqrt(90000 + 1600) ≈ 302.65.
double zhenchang(double H, double dx, double dy) { return std::sqrt(H * H + dx * dx + dy * dy); }

// Square root of a value that can only fall below zero by rounding (a generator meeting the pipe at the
// height of its axis).
double genhao(double v) { return std::sqrt(std::max(0.0, v)); }

}  // namespace

// ---- the outline value -----------------------------------------------------------------------------------

void Kuangxian::hudian(int16_t count, double cx, double cy, double r, double qi, double zhi) {
    // An empty span adds no points.
    if (zhi == qi) return;
    const bool zeng = zhi > qi;
    const double kuadu = zeng ? zhi - qi : qi - zhi;
    long n = count;
    // A count below 8 means automatic: 20 segments per radian. A quarter turn gives CInt(31.42) =
    // 31 segments, so 32 points.
    if (n < 8) n = plat::CInt(20 * kuadu);
    // A span under about 0.025 rad rounds to zero segments and is reported as a division by zero.
    if (n <= 0) plat::raiseError(plat::errDivZero);
    // A decreasing arc is computed upwards from its end angle and laid from its start.
    if (!zeng && n + 1 > 400) plat::raiseError(plat::errSubscript);
    // The loop always runs from the smaller angle upwards. shou marks where this arc's points
    // begin, so the reversal below touches only them and leaves earlier points alone.
    const double ji = zeng ? qi : zhi;
    const size_t shou = x.size();
    for (long i = 0; i <= n; ++i) {
        // i runs 0..n, so both end angles are included: n + 1 points.
        const double a = ji + (static_cast<double>(i) * kuadu) / static_cast<double>(n);
        dian(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    if (!zeng) {
        std::reverse(x.begin() + static_cast<long>(shou), x.end());
        std::reverse(y.begin() + static_cast<long>(shou), y.end());
    }
}

// Joins each point to the next and the last back to the first, and replaces any earlier pieces
// with the single piece 1..n.
void Kuangxian::bihe() {
    const int n = dianshu();
    for (int i = 1; i <= n; ++i) xian(i, i < n ? i + 1 : 1);
    ziduanqi = {1};
    ziduanzhi = {n};
}

// ---- family 5 -------------------------------------------------------------------------------------------

Xiaoxi a501Jiancha(const A501Canshu& c) {
    // A zero thickness passes; the offsets px and py are not checked and may be negative.
    if (c.L1 > 0 && c.W1 > 0 && c.L2 > 0 && c.W2 > 0 && c.H > 0 && c.t >= 0) return {};
    return {234};
}

A501Zhi a501Jisuan(const A501Canshu& cs) {
    A501Zhi z;
    // Copies the entered values into the base part, so the result carries them along with what is
    // derived.
    static_cast<A501Canshu&>(z) = cs;
    // The eight true lengths.
    const double a = z.L1 / 2, b = z.W1 / 2, c = z.L2 / 2, d = z.W2 / 2, e = z.px, f = z.py;
    // Example: L1 = 600, W1 = 400, L2 = 300, W2 = 200, H = 500, px = py = 0 gives sqrt(250000 +
    // 150² + 100²) = sqrt(282500) ≈ 531.5. With no offset all four Ls are equal.
    z.Ls[1] = zhenchang(z.H, a - c - e, b - d - f);
    z.Ls[2] = zhenchang(z.H, a - c - e, b - d + f);
    z.Ls[3] = zhenchang(z.H, a - c + e, b - d + f);
    z.Ls[4] = zhenchang(z.H, a - c + e, b - d - f);
    // A face diagonal sums a half-size instead of subtracting it in one direction, because it runs
    // from a corner of one opening to the far corner of the other.
    z.Lx[1] = zhenchang(z.H, a + c + e, b - d - f);
    z.Lx[2] = zhenchang(z.H, a - c - e, b + d - f);
    z.Lx[3] = zhenchang(z.H, a + c + e, b - d + f);
    z.Lx[4] = zhenchang(z.H, a - c + e, b + d - f);
    // The tables the pattern reads.
    const double k2[] = {z.W2, z.L2, z.W2, z.L2};
    const double k1[] = {z.W1, z.L1, z.W1, z.L1};
    const char* const b2[] = {"W2", "L2", "W2", "L2"};
    const char* const b1[] = {"W1", "L1", "W1", "L1"};
    for (int i = 1; i <= 4; ++i) {
        z.kou2bian[i] = k2[i - 1];
        z.kou1bian[i] = k1[i - 1];
        z.kou2biaoqian[i] = b2[i - 1];
        z.kou1biaoqian[i] = b1[i - 1];
    }
    // Nine fold lines in unfolding order, starting and ending with the seam Ls3, which bounds both
    // ends of the pattern. Face i lies between entries 2i-1 and 2i+1, and its diagonal is entry
    // 2i.
    const double lx[] = {z.Ls[3], z.Lx[4], z.Ls[4], z.Lx[1], z.Ls[1], z.Lx[2], z.Ls[2], z.Lx[3], z.Ls[3]};
    const char* const lb[] = {"Ls3", "Lx4", "Ls4", "Lx1", "Ls1", "Lx2", "Ls2", "Lx3", "Ls3"};
    for (int j = 1; j <= 9; ++j) {
        z.lengxianchang[j] = lx[j - 1];
        z.lengxianbiaoqian[j] = lb[j - 1];
    }
    // Entry 10 holds a title text rather than a fold line label.
    z.lengxianbiaoqian[10] = "平口任意偏心矩形锥管";
    return z;
}

// Faces 1 and 4 use diagonal 1; faces 2 and 3 use diagonal 0.
int juxingDuijiao(int face) { return face == 1 || face == 4 ? 1 : 0; }

namespace {

// The third vertex right of P->Q from the base length c, |PR| = b and |QR| = a; lengths that form no
// proper triangle leave r as it was.
void disandian(const Dian& p, const Dian& q, double c, double b, double a, Dian& r) {
    // Equality is also rejected, so three collinear lengths leave r unchanged.
    if (a + b <= c || a + c <= b || b + c <= a) return;
    // t is the foot of R along P->Q, from the law of cosines, and h is the height. For c = 5, b =
    // 4, a = 3: t = (25 + 16 - 9) / 10 = 3.2 and h = sqrt(16 - 10.24) = 2.4.
    const double t = (c * c + b * b - a * a) / 2 / c;
    const double h = genhao(b * b - t * t);
    const double dx = q.x - p.x, dy = q.y - p.y;
    r.x = p.x + dx * t / c + dy * h / c;
    r.y = p.y + dy * t / c - dx * h / c;
}

// Direction of a vector, 0 to 2 pi, counted with the y axis pointing down.
double fangxiang(double dx, double dy) {
    // dy is negated so that angles grow counter-clockwise as seen on a y-down sheet.
    double a = std::atan2(-dy, dx);
    if (a < 0) a += kErPi;
    return a;
}

}  // namespace

// B holds opening 2's corners (spaced by S2) and T holds opening 1's (spaced by S1). Each face
// adds two triangles, so every new corner depends on the one before and errors build up from face
// 1 to face 4.
Juxing juxingJisuan(const A501Zhi& z) {
    Juxing j;
    Dian B[6], T[6];
    B[1] = {0, 0};
    // The seam Ls3 is laid straight down from B1.
    T[1] = {0, z.lengxianchang[1]};
    for (int i = 1; i <= 4; ++i) {
        const double S2 = z.kou2bian[i], S1 = z.kou1bian[i];
        // C and C2 are the face's left and right corner lines, and D is its diagonal.
        const double C = z.lengxianchang[2 * i - 1], C2 = z.lengxianchang[2 * i + 1], D = z.lengxianchang[2 * i];
        if (juxingDuijiao(i) == 1) {
            // With diagonal Bi-T(i+1): first T(i+1) from |Bi T(i+1)| = D and |Ti T(i+1)| = S1,
            // then B(i+1) on base Bi-T(i+1) from |Bi B(i+1)| = S2 and |T(i+1) B(i+1)| = C2.
            disandian(B[i], T[i], C, D, S1, T[i + 1]);
            disandian(B[i], T[i + 1], D, S2, C2, B[i + 1]);
        } else {
            // With diagonal Ti-B(i+1): first B(i+1) from S2 and D, then T(i+1) on base B(i+1)-Ti
            // from C2 and S1.
            disandian(B[i], T[i], C, S2, D, B[i + 1]);
            disandian(B[i + 1], T[i], D, C2, S1, T[i + 1]);
        }
    }
    Dian p[11];
    for (int k = 1; k <= 5; ++k) {
        p[k] = B[k];
        p[k + 5] = T[k];
    }
    // Each point is re-expressed in polar form about point 1, with its angle measured from the
    // direction 1->5. Point 5 therefore lands on the positive x axis, and y is negated to point
    // downwards.
    const double theta5 = fangxiang(p[5].x - p[1].x, p[5].y - p[1].y);
    j.zhankaix[1] = 0;
    j.zhankaiy[1] = 0;
    for (int k = 2; k <= 10; ++k) {
        const double dx = p[k].x - p[1].x, dy = p[k].y - p[1].y;
        const double r = std::sqrt(dx * dx + dy * dy);
        double d = fangxiang(dx, dy) - theta5;
        // Keeps d in 0..2π.
        if (d < 0) d += 2 * kPi;
        j.zhankaix[k] = r * std::cos(d);
        j.zhankaiy[k] = -r * std::sin(d);
    }
    for (int k = 2; k <= 10; ++k) j.kan(j.zhankaix[k], j.zhankaiy[k]);
    j.W = quzheng1(j.tuxmax - j.tuxmin);
    j.Hp = quzheng1(j.tuymax - j.tuymin);
    return j;
}

Kuangxian juxingKuangxian(const Juxing& j) {
    Kuangxian k;
    // Shifts the pattern so its least x falls at 0 and flips y about tuymax.
    k.yuandianx = -j.tuxmin;
    k.yuandiany = j.tuymax;
    // Outline points 1..5 are T1..T5 and points 6..10 are B5..B1, so consecutive points walk round
    // the contour.
    for (int p = 6; p <= 10; ++p) k.dian(k.yuandianx + j.zhankaix[p], k.yuandiany - j.zhankaiy[p]);
    for (int p = 5; p >= 1; --p) k.dian(k.yuandianx + j.zhankaix[p], k.yuandiany - j.zhankaiy[p]);
    // Ten contour lines, including T5-B5 and B1-T1 (the two seam edges); lines from 11 on are fold
    // lines.
    for (int n = 1; n <= 10; ++n) k.xian(n, n == 10 ? 1 : n + 1);
    k.zhexianqi = 11;
    // Points 9, 8 and 7 are B2, B3 and B4, so these three lines are the inner corner lines T2-B2,
    // T3-B3 and T4-B4.
    k.xian(2, 9);
    k.xian(3, 8);
    k.xian(4, 7);
    k.ziduanqi = {1};
    k.ziduanzhi = {10};
    return k;
}

// ---- family 6 -------------------------------------------------------------------------------------------

Xiaoxi a601Jiancha(const A601Canshu& c) {
    const double n = c.n;
    if (!(c.D > 0 && c.L1 > 0 && c.L2 > 0 && c.L3 > 0 && c.W > 0 && c.L4 > 0 && c.b1 > 0 && c.b2 > 0 && c.jiao > 0))
        return {234};
    if (n < 6) return {919};
    if (n > 48) return {920};
    if (c.W > c.D) return {921};
    if (c.jiao > 90) return {922};
    // A fraction or an odd count reports 923; for example, 7 or 8.5.
    if (n - plat::Int(n) > 0 || plat::Mod(plat::CLng(n), 2) > 0) return {923};
    return {};
}

A601Zhi a601Jisuan(const A601Canshu& c) {
    A601Zhi z;
    z.D = c.D;
    z.L1 = c.L1;
    z.L2 = c.L2;
    z.L3 = c.L3;
    z.W = c.W;
    z.jiao = c.jiao;
    z.L4 = c.L4;
    z.b1 = c.b1;
    z.b2 = c.b2;
    // nZhi keeps the entered value. The checks have already made it a whole even number, so CInt
    // changes nothing.
    z.nZhi = c.n;
    const double n = z.nZhi;
    z.n = plat::CInt(n);
    // R is the radius at the middle of the pipe wall; r is the inner radius and is the one used by
    // the branch generators.
    z.R = (z.D + z.b1) / 2;
    z.r = z.D / 2;
    z.alpha = z.jiao * kPi / 180;
    // Half the angle that W subtends at radius R. For R = 202 and W = 240: sqrt(40804 - 14400) ≈
    // 162.5, and atan(120 / 162.5) ≈ 0.636 rad.
    z.beta = std::atan(z.W / (2 * genhao(z.R * z.R - (z.W / 2) * (z.W / 2))));
    z.guanzhouchang = 2 * kPi * z.R;
    // The hole's width round the pipe: the arc at R plus one branch plate thickness on each side.
    z.konghuchang = 2 * z.beta * z.R + 2 * z.b2;
    z.kongfenju = z.konghuchang / z.n;
    z.zhifenju = z.W / z.n;
    const double sina = std::sin(z.alpha), cosa = std::cos(z.alpha), tana = sina / cosa;
    // The hole's length along the pipe, stretched by 1/sin α because the branch meets the pipe at
    // an angle.
    z.kongchang = (2 * z.b2 + z.L3) / sina;
    // Rows run from the centre generator to the edge: n = 6 gives m = 4.
    z.m = plat::CInt(n / 2 + 1);
    for (int k = 1; k <= z.m; ++k) {
        // Row k steps 2β/n round the pipe and W/n across the branch, from the centre at k = 1 to
        // the edge at k = m.
        const double th = 2 * z.beta * (k - 1) / z.n;
        const double xk = (k - 1) * z.zhifenju;
        // For r = 200 and α = 65°, row 1 gives s = 200 / 0.906 ≈ 220.7.
        const double s = genhao(z.r * z.r - xk * xk) / sina;
        // The distance from the pipe's right end to the hole's near edge at row k; it grows with k
        // as cos(th) falls.
        z.kongbianju[k] = z.L4 - z.kongchang / 2 - z.R * std::cos(th) / tana;
        // The two wide faces' generators differ by L3/tan α and are shortened by s, so suxianc is
        // the shorter one.
        z.suxianb[k] = z.L3 / (2 * tana) + z.L2 - s;
        z.suxianc[k] = z.L2 - z.L3 / (2 * tana) - s;
    }
    z.sina = sina;
    z.cosa = cosa;
    z.tana = tana;
    z.ro = z.D / 2 + z.b1;
    z.hb = z.L3 / 2 + z.b2;
    z.Hb = z.L2 * cosa + z.hb * sina;
    z.Vb = z.L2 * sina + z.hb * cosa;
    z.tugao = 3 * z.ro + z.Vb;
    // While the branch's horizontal reach Hb stays within L4, the width is the pipe plus two
    // radii; otherwise the overhang Hb - L4 is added.
    z.tukuan = z.Hb <= z.L4 ? 2 * z.ro + z.L1 : (z.L1 - z.L4 + z.Hb) + 2 * z.ro;
    return z;
}

Xiaoxi a601Jiancha2(const A601Zhi& z) {
    // s is largest at row 1 and suxianc is the shorter face, so suxianc[1] is the shortest
    // generator; if it is positive, all of them are.
    if (z.suxianc[1] <= 0) return {924};
    // kongbianju grows with k, so row 1 is the hole edge nearest the pipe's right end, and row m
    // is the farthest from it.
    if (z.kongbianju[1] <= 0) return {925};
    if (z.kongchang + z.kongbianju[z.m] >= z.L1) return {926};
    return {};
}

namespace {
// Row of generator j of a face: m, m-1, ..., 1, ..., m for j = 0..n.
int hang(int j, int n) { return std::abs(2 * j - n) / 2 + 1; }
}  // namespace

Kuangxian a601Zhiguan(const A601Zhi& z) {
    Kuangxian k;
    const int n = z.n, m = z.m;
    // A left margin of one fifth of the developed width 2(L3 + W).
    const double X0 = 2 * (z.L3 + z.W) / 10;
    // The taller edge generator sets the baseline, so every Y0 - value stays at or above 0.
    const double Y0 = z.suxianb[m] > z.suxianc[m] ? z.suxianb[m] : z.suxianc[m];
    const double X1 = X0 + z.L3, X2 = X1 + z.W, X3 = X2 + z.L3, X4 = X3 + z.W;
    k.yuandianx = X0;
    k.yuandiany = Y0;
    k.dian(X0, Y0);
    // Points: 1 and 2 are the left edge; 3..n+3 are face b from X1 to X2; n+4..2n+4 are face c
    // from X3 to X4; then the baseline points X4, X3, X2, X1. That makes 2n + 8 in all.
    k.dian(X0, Y0 - z.suxianc[m]);
    for (int j = 0; j <= n; ++j) k.dian(X1 + j * z.zhifenju, Y0 - z.suxianb[hang(j, n)]);
    for (int j = 0; j <= n; ++j) k.dian(X3 + j * z.zhifenju, Y0 - z.suxianc[hang(j, n)]);
    k.dian(X4, Y0);
    k.dian(X3, Y0);
    k.dian(X2, Y0);
    k.dian(X1, Y0);
    const int last = 2 * n + 8;
    for (int i = 1; i <= last; ++i) k.xian(i, i == last ? 1 : i + 1);
    k.zhexianqi = last + 1;
    // The three fold lines drop from the first point of face c, the last of face b and the first
    // of face b to the baseline at X3, X2 and X1.
    k.xian(n + 4, 2 * n + 6);
    k.xian(n + 3, 2 * n + 7);
    k.xian(3, 2 * n + 8);
    k.ziduanqi = {1};
    k.ziduanzhi = {last};
    k.fendian = {{1, 3}, {3, n + 3}, {5, n + 4}};
    return k;
}

Kuangxian a601Zhuguan(const A601Zhi& z) {
    Kuangxian k;
    const int n = z.n;
    // The pipe is drawn to the right of the branch pattern; its height is the circumference S1.
    const double X0 = 2.3 * (z.L3 + z.W), XE = X0 + z.L1, S1 = z.guanzhouchang, S2 = z.konghuchang;
    // Centres the hole's width S2 within the circumference.
    const double yL = (S1 - S2) / 2, yU = (S1 + S2) / 2;
    k.yuandianx = X0;
    k.yuandiany = 0;
    k.dian(X0, 0);
    k.dian(XE, 0);
    k.dian(XE, S1);
    k.dian(X0, S1);
    for (int i = 1; i <= 4; ++i) k.xian(i, i == 4 ? 1 : i + 1);
    for (int j = 0; j <= n; ++j) k.dian(XE - z.kongbianju[hang(j, n)], yL + j * z.kongfenju);
    for (int j = 0; j <= n; ++j) k.dian(XE - z.kongchang - z.kongbianju[hang(j, n)], yU - j * z.kongfenju);
    const int last = 2 * n + 6;
    for (int i = 5; i <= last; ++i) k.xian(i, i == last ? 5 : i + 1);
    k.ziduanqi = {1, 5};
    k.ziduanzhi = {4, last};
    k.duanbz = 2;
    return k;
}

// ---- family 7 -------------------------------------------------------------------------------------------

Xiaoxi a701Jiancha(const A701Canshu& c) {
    const double N = c.N, M = c.M;
    // A non-positive size is held back and reported only if every count check passes.
    const int first = c.D > 0 && c.t > 0 ? 0 : 234;
    if (N < 12) return {978};
    if (N > 48) return {1033};
    if (M < 12) return {1034};
    if (M > 360) return {1035};
    // N must be a whole multiple of 4 and M a whole even number.
    if (N - plat::Int(N) > 0 || plat::Mod(plat::CLng(N), 4) != 0) return {643};
    if (M - plat::Int(M) > 0 || plat::Mod(plat::CLng(M), 2) != 0) return {982};
    return {first};
}

A701Zhi a701Jisuan(const A701Canshu& c) {
    A701Zhi z;
    const double D = c.D, t = c.t;
    // Rounds N down to a multiple of 4 and M down to an even number. After the checks these leave
    // the values unchanged.
    const double N = plat::IDiv(plat::CLng(c.N), 4) * 4.0;
    const double M = plat::IDiv(plat::CLng(c.M), 2) * 2.0;
    z.qiubanshu = plat::CInt(N);
    z.tuxuhaoshu = plat::CInt(M);
    z.qiuhangshu = plat::CInt(M / 2 + 1);
    z.tuoyuanshu = plat::CByte(z.qiubanshu / 4.0 - 1);
    // Radius at the middle of the plate.
    const double r = (D + t) / 2;
    const double alpha = 2 * kPi / N;
    // A gore runs from pole to pole along half the circumference at r.
    z.qiubanchang = kPi * r;
    z.qiufenchang = z.qiubanchang / M;
    for (int i = 1; i <= z.qiuhangshu; ++i) {
        const double phi = kPi * (i - 1) / M;
        // The gore's width at latitude phi: full at row 1 and about 0 at the last row, where phi =
        // π/2. A rounding below 0 is clamped. For D = 1000, t = 10, N = 12: 2 × 505 × tan(15°) ≈
        // 270.6 at row 1.
        double w = 2 * r * std::tan(alpha / 2) * std::cos(phi);
        if (w < 0) w = 0;
        z.qiubankuan[i] = w;
    }
    z.qiushitukuan = D + t;
    z.qiushitugao = 2 * z.qiushitukuan;
    z.qiuneibanjing = D / 2;
    z.banhouzhi = t;
    return z;
}

Kuangxian a701Kuangxian(const A701Zhi& z) {
    Kuangxian k;
    const int M = z.tuxuhaoshu, R = z.qiuhangshu;
    // Leaves a margin of one twelfth of the length on the left and half the widest width above, so
    // the lower edge stays at y ≥ 0.
    k.yuandianx = z.qiubanchang / 12;
    k.yuandiany = z.qiubankuan[1] / 2;
    // Reflects at row 1 and at row R, then steps, so rows run R, ..., 1, ..., R along the gore.
    const auto buzhi = [R](int& row, int& s) {
        if (row == 1) s = 1;
        if (row == R) s = -1;
        row += s;
    };
    int row = R, s = -1;
    // The lower edge takes M + 1 points, from pole to pole.
    for (int j = 0; j <= M; ++j) {
        k.dian(z.qiufenchang * j + k.yuandianx, k.yuandiany - z.qiubankuan[row] / 2);
        buzhi(row, s);
    }
    // The upper edge skips both poles, which have zero width and so coincide with the lower edge's
    // ends; it takes M - 1 points, so the gore has 2M in all.
    row = R - 1;
    s = -1;
    for (int j = M - 1; j >= 1; --j) {
        k.dian(z.qiufenchang * j + k.yuandianx, z.qiubankuan[row] / 2 + k.yuandiany);
        buzhi(row, s);
    }
    const int last = k.dianshu();
    for (int i = 1; i <= last; ++i) k.xian(i, i == last ? 1 : i + 1);
    k.ziduanqi = {1};
    k.ziduanzhi = {last};
    return k;
}

}  // namespace bj::unfold
