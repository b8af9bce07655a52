// Draws the delivered pictures: component thumbnails (GIF) and pictures (JPEG), legend pictures that show
// the developed pattern, the two language-option pictures, the closing picture and the cover animation.
// Usage: kestrune_picgen <output folder> <components.tsv> <texts_jt.txt>
#include "gifwriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.1415926535;

// Sizes in pixels. The gallery lays thumbnails out by the size of the first one, so all share one size.
const QSize kThumb(96, 72);
const QSize kPicture(400, 300);
const QSize kLegend(560, 420);

struct Label {
    QPointF at;
    QString text;
};

// A line drawing in model units (y up): outlines, thin centre and hidden lines, and symbol labels.
struct Figure {
    std::vector<QPolygonF> lines;
    std::vector<QPolygonF> thin;
    std::vector<Label> labels;

    void line(QPointF a, QPointF b) { lines.push_back(QPolygonF{a, b}); }
    void poly(const QPolygonF& p) { lines.push_back(p); }
    void centre(QPointF a, QPointF b) { thin.push_back(QPolygonF{a, b}); }
    void label(QPointF at, const QString& t) { labels.push_back({at, t}); }
};

QPolygonF arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 48)
{
    QPolygonF p;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        p << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return p;
}

QPolygonF ellipse(double cx, double cy, double rx, double ry)
{
    return arc(cx, cy, rx, ry, 0, 2 * kPi, 64);
}

QPolygonF rotated(const QPolygonF& p, QPointF c, double ang)
{
    QPolygonF r;
    const double cs = std::cos(ang), sn = std::sin(ang);
    for (const QPointF& q : p) {
        const QPointF d = q - c;
        r << QPointF(c.x() + d.x() * cs - d.y() * sn, c.y() + d.x() * sn + d.y() * cs);
    }
    return r;
}

// A round pipe seen from the front: axis from a to b, radius r, square ends drawn as half ellipses.
void pipe(Figure& f, QPointF a, QPointF b, double r, bool endA = true, bool endB = true)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF n(-d.y() / len * r, d.x() / len * r);
    f.line(a + n, b + n);
    f.line(a - n, b - n);
    const double ang = std::atan2(d.y(), d.x());
    if (endA)
        f.poly(rotated(ellipse(a.x(), a.y(), 0.28 * r, r), a, ang));
    if (endB)
        f.poly(rotated(ellipse(b.x(), b.y(), 0.28 * r, r), b, ang));
    f.centre(a - d * (0.06), b + d * (0.06));
}

// Oblique projection of a 3-D point (x right, y back, z up).
QPointF pr(double x, double y, double z)
{
    return QPointF(x + 0.45 * y, z + 0.3 * y);
}

QPolygonF circle3(double cx, double cy, double cz, double r)
{
    QPolygonF p;
    for (int i = 0; i <= 64; ++i) {
        const double a = 2 * kPi * i / 64;
        p << pr(cx + r * std::cos(a), cy + r * std::sin(a), cz);
    }
    return p;
}

QPolygonF rect3(double cx, double cy, double z, double l, double w)
{
    return QPolygonF{pr(cx - l / 2, cy - w / 2, z), pr(cx + l / 2, cy - w / 2, z), pr(cx + l / 2, cy + w / 2, z),
                     pr(cx - l / 2, cy + w / 2, z), pr(cx - l / 2, cy - w / 2, z)};
}

// ---------------------------------------------------------------- component views, one per shape

Figure viewCutPipe()
{
    // True to the first family-1 component's example: d 350, a 25 degrees, H 250.
    const double d = 350, r = d / 2, H = 250, a = 25 * kPi / 180;
    Figure f;
    const double yl = H - r * std::tan(a), yr = H + r * std::tan(a);
    f.line({-r, 0}, {-r, yl});
    f.line({r, 0}, {r, yr});
    f.line({-r, yl}, {r, yr});
    f.poly(arc(0, 0, r, 0.28 * r, kPi, 2 * kPi));
    f.thin.push_back(arc(0, 0, r, 0.28 * r, 0, kPi));
    f.centre({0, -30}, {0, yr + 40});
    f.centre({-r - 20, H}, {r + 60, H});
    f.label({0, -0.28 * r - 40}, "d");
    f.label({r + 45, H / 2}, "H");
    f.label({r + 35, H + 25}, "a");
    return f;
}

Figure viewCone(double D, double H, double d, double off)
{
    Figure f;
    const double R = D / 2, r = d / 2;
    f.poly(arc(0, 0, R, 0.28 * R, kPi, 2 * kPi));
    f.thin.push_back(arc(0, 0, R, 0.28 * R, 0, kPi));
    if (r > 0) {
        f.poly(ellipse(off, H, r, 0.28 * r));
        f.line({-R, 0}, {off - r, H});
        f.line({R, 0}, {off + r, H});
        f.label({off, H + 0.28 * r + 35}, "d");
    } else {
        f.line({-R, 0}, {off, H});
        f.line({R, 0}, {off, H});
    }
    f.centre({0, -30}, {off, H + 30});
    f.label({0, -0.28 * R - 40}, "D");
    f.label({R + 40, H / 2}, "H");
    return f;
}

Figure viewPipeCone(double D, double h, double d, double L, double aDeg)
{
    const double a = aDeg * kPi / 180, R = D / 2, r = d / 2;
    Figure f;
    const QPointF O(0, h);
    const QPointF axis(std::sin(a), std::cos(a));
    const QPointF nrm(axis.y(), -axis.x());
    // The reducer is tangent to the sphere of radius R about O; its joint with the pipe is a plane.
    const QPointF end = O + axis * L;
    const QPointF p1 = O + nrm * R, p2 = O - nrm * R;
    const QPointF q1 = end + nrm * r, q2 = end - nrm * r;
    const QPointF jl(-R, h - R * std::tan(a / 2)), jr(R, h + R * std::tan(a / 2));
    f.line({-R, 0}, jl);
    f.line({R, 0}, jr);
    f.line(jl, jr);
    f.poly(arc(0, 0, R, 0.28 * R, kPi, 2 * kPi));
    f.line(jl + (p2 - jl) * 0.0, q2);
    f.line(jr, q1);
    f.poly(rotated(ellipse(end.x(), end.y(), r, 0.28 * r), end, -a));
    Q_UNUSED(p1);
    f.centre({0, -20}, O + QPointF(0, 60));
    f.centre(O, end + axis * 40);
    f.label({0, -0.28 * R - 40}, "D");
    f.label({-R - 40, h / 2}, "h");
    f.label(end + axis * 0.28 * r + axis * 45, "d");
    f.label(O + axis * (L / 2) + nrm * (R * 0.9 + 40), "L");
    f.label(O + QPointF(20, 70), "a");
    return f;
}

Figure viewRoundToSquare(double D, double A, double B, double H, double ox, double oy)
{
    Figure f;
    const QPolygonF base = rect3(0, 0, 0, A, B);
    f.poly(base);
    f.poly(circle3(ox, oy, H, D / 2));
    const double cx[4] = {-A / 2, A / 2, A / 2, -A / 2}, cy[4] = {-B / 2, -B / 2, B / 2, B / 2};
    const double ang[4] = {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4};
    for (int i = 0; i < 4; ++i) {
        const QPointF top = pr(ox + D / 2 * std::cos(ang[i]), oy + D / 2 * std::sin(ang[i]), H);
        const QPointF c = pr(cx[i], cy[i], 0);
        if (i == 2 || i == 3)
            f.thin.push_back(QPolygonF{c, top});
        else
            f.line(c, top);
        // two more generators per corner show the oblique cone faces
        for (int s : {-1, 1}) {
            const QPointF t2 = pr(ox + D / 2 * std::cos(ang[i] + s * 0.5), oy + D / 2 * std::sin(ang[i] + s * 0.5), H);
            f.thin.push_back(QPolygonF{c, t2});
        }
    }
    f.label(pr(ox, oy, H) + QPointF(0, 0.3 * D / 2 + 35), "D");
    f.label(pr(0, -B / 2, 0) + QPointF(0, -35), "A");
    f.label(pr(A / 2, 0, H / 2) + QPointF(50, 0), "H");
    return f;
}

Figure viewRectReducer(double L1, double W1, double L2, double W2, double H, double px, double py)
{
    Figure f;
    f.poly(rect3(0, 0, 0, L2, W2));
    f.poly(rect3(px, py, H, L1, W1));
    const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const QPointF b = pr(sx[i] * L2 / 2, sy[i] * W2 / 2, 0);
        const QPointF t = pr(px + sx[i] * L1 / 2, py + sy[i] * W1 / 2, H);
        if (i == 3)
            f.thin.push_back(QPolygonF{b, t});
        else
            f.line(b, t);
    }
    f.label(pr(px, py - W1 / 2, H) + QPointF(0, -30), "L1");
    f.label(pr(px + L1 / 2, py, H) + QPointF(35, 0), "W1");
    f.label(pr(0, -W2 / 2, 0) + QPointF(0, -35), "L2");
    f.label(pr(L2 / 2, 0, 0) + QPointF(40, -10), "W2");
    f.label(pr(-L2 / 2, 0, H / 2) + QPointF(-40, 0), "H");
    return f;
}

Figure viewRectBranch()
{
    // True to the first family-6 component's example: D 400, L1 600, L2 500, L3 300, W 240, 65 degrees, L4 400.
    const double D = 400, R = D / 2, L1 = 600, L2 = 500, L3 = 300, a = 65 * kPi / 180, L4 = 400;
    Figure f;
    pipe(f, {0, 0}, {L1, 0}, R);
    const QPointF O(L4, 0);
    const QPointF ax(std::cos(a), std::sin(a));
    const QPointF n(-ax.y(), ax.x());
    const QPointF e1 = O + ax * L2 + n * (L3 / 2), e2 = O + ax * L2 - n * (L3 / 2);
    // the branch faces end on the pipe's top generator
    auto onPipe = [&](QPointF e) {
        const double t = (e.y() - R) / ax.y();
        return e - ax * t;
    };
    f.line(e1, onPipe(e1));
    f.line(e2, onPipe(e2));
    f.line(e1, e2);
    f.centre(O, O + ax * (L2 + 40));
    f.label({L1 / 2, -R - 45}, "L1");
    f.label(O + ax * (L2 * 0.7) + n * (L3 / 2 + 45), "L2");
    f.label(e1 + (e2 - e1) * 0.5 + ax * 40, "L3");
    f.label(O + QPointF(70, R + 30), "a");
    f.label({L4 / 2, R + 40}, "L4");
    f.label({-40, 0}, "D");
    return f;
}

Figure viewSphere(int gores)
{
    const double R = 300;
    Figure f;
    f.poly(ellipse(0, 0, R, R));
    for (int i = 1; i < gores / 2; ++i) {
        const double rx = R * std::cos(kPi * i / gores);
        // meridians of the front half, one on each side of the middle one
        f.poly(arc(0, 0, rx, R, -kPi / 2, kPi / 2));
        f.poly(arc(0, 0, rx, R, kPi / 2, 3 * kPi / 2));
    }
    f.line({0, -R}, {0, R});
    f.thin.push_back(arc(0, 0, R, 0.28 * R, 0, 2 * kPi));
    f.label({0, -R - 40}, "D");
    f.label({R * 0.45, R * 0.2}, "N");
    return f;
}

Figure viewShape(const QString& shape, int f, int k, const QStringList& syms)
{
    Figure g;
    const double r = 120;
    auto sym = [&](int i) { return i < syms.size() ? syms[i] : QString(); };
    if (shape == "cutpipe")
        return viewCutPipe();
    if (shape == "pipecone")
        // the first family-3 component true to its example values: D 300, h 200, d 200, L 250, 35 degrees
        return f == 3 && k == 1 ? viewPipeCone(300, 200, 200, 250, 35) : viewPipeCone(300, 180, 160, 300, 30 + 3 * k);
    if (shape == "cone")
        return f == 2 && k == 1 ? viewCone(300, 300, 0, 0) : viewCone(400, 360, 0, 0);
    if (shape == "frustum")
        return viewCone(400, 260, 240, k % 3 == 0 ? 60 : 0);
    if (shape == "obliquecone")
        return viewCone(400, 360, 0, 140);
    if (shape == "ellipcone") {
        g = viewCone(420, 300, 0, 0);
        g.lines.erase(g.lines.begin() + 1, g.lines.end());
        g.poly(ellipse(40, 300, 90, 45));
        g.line({-210, 0}, {-50, 300});
        g.line({210, 0}, {130, 300});
        g.label({40, 380}, "d");
        return g;
    }
    if (shape == "r2s")
        return f == 4 && k == 1 ? viewRoundToSquare(300, 500, 500, 300, 0, 0)
                                : viewRoundToSquare(300, 500, 400, 300, k % 2 ? 60 : -50, k % 3 ? 30 : 0);
    if (shape == "rectreducer")
        return f == 5 && k == 1 ? viewRectReducer(320, 240, 420, 300, 500, -150, 210)
                                : viewRectReducer(320, 240, 460, 360, 500, 100, 60);
    if (shape == "rectbranch")
        return viewRectBranch();
    if (shape == "sphere")
        return viewSphere(12);
    if (shape == "elbow2" || shape == "elbown" || shape == "conelbow") {
        const int n = shape == "elbow2" ? 2 : 5;
        const double R = 420;
        QPointF prev(0, 0);
        for (int i = 0; i < n; ++i) {
            const double a0 = kPi * 0.5 * i / (n - 1 + (n == 2 ? 1 : 0));
            const double a1 = kPi * 0.5 * (i + 1) / (n - 1 + (n == 2 ? 1 : 0));
            const QPointF c0(R - R * std::cos(a0), R * std::sin(a0)), c1(R - R * std::cos(a1), R * std::sin(a1));
            const double rr = shape == "conelbow" ? r * (1.0 - 0.12 * i) : r;
            pipe(g, c0, c1, rr, i == 0, i == n - 1);
            prev = c1;
        }
        g.label({R / 2, -60}, "R");
        g.label({-r - 40, 40}, "D");
        return g;
    }
    if (shape == "tee" || shape == "cross" || shape == "tee2" || shape == "elbowtee") {
        pipe(g, {0, 0}, {700, 0}, r);
        const double a = shape == "tee" ? 60 * kPi / 180 : kPi / 2;
        const QPointF o(350, 0), ax(std::cos(a), std::sin(a));
        pipe(g, o + ax * (r / std::sin(a)), o + ax * 420, r * 0.7, false, true);
        if (shape == "cross")
            pipe(g, o - ax * (r / std::sin(a)), o - ax * 420, r * 0.7, false, true);
        if (shape == "tee2")
            pipe(g, QPointF(560, r), QPointF(560, 420), r * 0.6, false, true);
        g.label({350, -r - 45}, "L");
        g.label({-45, 0}, "D");
        g.label(o + ax * 460, "d");
        return g;
    }
    if (shape == "ytee" || shape == "pants" || shape == "tee3") {
        pipe(g, {0, -400}, {0, 0}, r);
        pipe(g, {0, 0}, {-300, 380}, r * 0.75, false, true);
        pipe(g, {0, 0}, {260, 400}, r * 0.75, false, true);
        g.label({-r - 40, -200}, "D");
        g.label({-340, 420}, "d");
        return g;
    }
    if (shape == "offset" || shape == "reducer") {
        pipe(g, {0, 0}, {0, 250}, r);
        pipe(g, {0, 250}, {260, 520}, shape == "reducer" ? r * 0.85 : r, false, false);
        pipe(g, {260, 520}, {260, 760}, shape == "reducer" ? r * 0.7 : r);
        g.label({-r - 40, 120}, "D");
        g.label({130, 160}, shape == "reducer" ? "h" : "X");
        return g;
    }
    if (shape == "conetee" || shape == "conepipe") {
        g = viewCone(400, 420, 200, 0);
        pipe(g, {60, 210}, {420, 330}, 70, false, true);
        return g;
    }
    if (shape == "head") {
        g.poly(arc(0, 0, 300, 190, 0, kPi));
        g.line({-300, 0}, {-300, -60});
        g.line({300, 0}, {300, -60});
        g.poly(arc(0, -60, 300, 80, kPi, 2 * kPi));
        g.centre({0, -100}, {0, 230});
        g.label({0, -180}, "d");
        g.label({340, 90}, "L");
        return g;
    }
    if (shape == "r2s2") {
        g.poly(circle3(0, 0, 400, 150));
        g.poly(rect3(-220, 0, 0, 260, 220));
        g.poly(rect3(220, 0, 0, 260, 220));
        g.line(pr(-350, -110, 0), pr(-150, 0, 400));
        g.line(pr(350, -110, 0), pr(150, 0, 400));
        g.line(pr(-90, -110, 0), pr(0, -150, 400));
        g.line(pr(90, -110, 0), pr(0, -150, 400));
        g.label(pr(0, 0, 400) + QPointF(0, 80), "D");
        g.label(pr(0, 0, 200) + QPointF(330, 0), "H");
        return g;
    }
    if (shape == "rectelbow" || shape == "duct") {
        const double R1 = 200, R2 = 460;
        g.poly(arc(0, 0, R1, R1, 0, kPi / 2));
        g.poly(arc(0, 0, R2, R2, 0, kPi / 2));
        g.line({R1, 0}, {R2, 0});
        g.line({0, R1}, {0, R2});
        g.thin.push_back(arc(0, 0, (R1 + R2) / 2, (R1 + R2) / 2, 0, kPi / 2));
        g.label({(R1 + R2) / 2, -40}, "A");
        g.label({R2 * 0.8, R2 * 0.8}, "R");
        return g;
    }
    if (shape == "rectpants") {
        g.poly(rect3(0, 0, 500, 400, 300));
        g.poly(rect3(-220, 0, 0, 320, 260));
        g.poly(rect3(220, 0, 0, 320, 260));
        g.line(pr(-200, -150, 500), pr(-380, -130, 0));
        g.line(pr(200, -150, 500), pr(380, -130, 0));
        g.line(pr(0, -150, 500), pr(-60, -130, 0));
        g.line(pr(0, -150, 500), pr(60, -130, 0));
        g.label(pr(0, -150, 500) + QPointF(0, 40), "L");
        return g;
    }
    if (shape == "flight" || shape == "chute") {
        // a helix seen from the side: outer and inner edges of one and a half turns
        const double Ro = 200, Ri = shape == "flight" ? 60 : 110, P = 320;
        QPolygonF o, in;
        for (int i = 0; i <= 144; ++i) {
            const double t = 3 * kPi * i / 144;
            o << QPointF(Ro * std::sin(t), P * t / (2 * kPi));
            in << QPointF(Ri * std::sin(t), P * t / (2 * kPi) + 12);
        }
        g.poly(o);
        g.poly(in);
        g.centre({0, -40}, {0, 1.5 * P + 40});
        g.line({-Ri * 0.2, -20}, {-Ri * 0.2, 1.5 * P + 20});
        g.label({Ro + 40, P / 2}, "P");
        g.label({0, -70}, shape == "flight" ? "D" : "R");
        return g;
    }
    if (shape == "volute") {
        QPolygonF s;
        for (int i = 0; i <= 96; ++i) {
            const double t = 2 * kPi * i / 96;
            const double rr = 180 + 60 * t / (2 * kPi) * 1.6;
            s << QPointF(rr * std::cos(t), rr * std::sin(t));
        }
        g.poly(s);
        g.line(s.last(), s.last() + QPointF(0, -300));
        g.line({180, 0}, {180, -300});
        g.poly(ellipse(0, 0, 110, 110));
        g.label({0, 0}, "R1");
        g.label({-260, 60}, "R3");
        return g;
    }
    // unknown shape: a plain pipe
    pipe(g, {0, 0}, {0, 400}, r);
    g.label({-r - 40, 200}, sym(0));
    return g;
}

// ---------------------------------------------------------------- developed patterns for the legends

Figure patternPipe(double D, double H, double slope, bool both)
{
    // Parallel-line development: the cut edge is the curve H - slope * r * cos(theta).
    Figure f;
    const double r = D / 2, W = kPi * D;
    QPolygonF top, bot;
    for (int i = 0; i <= 48; ++i) {
        const double th = 2 * kPi * i / 48;
        const double x = W * i / 48;
        top << QPointF(x, H - slope * r * std::cos(th));
        bot << QPointF(x, both ? slope * r * std::cos(th) * 0.6 : 0);
    }
    f.poly(top);
    f.poly(bot);
    f.line(top.first(), bot.first());
    f.line(top.last(), bot.last());
    for (int i = 0; i <= 12; ++i)
        f.thin.push_back(QPolygonF{bot[i * 4], top[i * 4]});
    f.label({W / 2, -40}, QString::fromUtf8("πD"));
    return f;
}

Figure patternSector(double R, double r, double ang)
{
    Figure f;
    const double a0 = kPi / 2 - ang / 2, a1 = kPi / 2 + ang / 2;
    f.poly(arc(0, 0, R, R, a0, a1, 64));
    if (r > 0)
        f.poly(arc(0, 0, r, r, a0, a1, 64));
    f.line({r * std::cos(a0), r * std::sin(a0)}, {R * std::cos(a0), R * std::sin(a0)});
    f.line({r * std::cos(a1), r * std::sin(a1)}, {R * std::cos(a1), R * std::sin(a1)});
    for (int i = 1; i < 12; ++i) {
        const double a = a0 + (a1 - a0) * i / 12;
        f.thin.push_back(QPolygonF{QPointF(r * std::cos(a), r * std::sin(a)), QPointF(R * std::cos(a), R * std::sin(a))});
    }
    f.label({0, R * 0.5}, "R");
    return f;
}

Figure patternRoundToSquare(double D, double A, double H)
{
    // Triangulation of a quarter, repeated round the seam: fans from each square corner to the round's points.
    Figure f;
    const double r = D / 2;
    QPolygonF outline;
    QPointF cursor(0, 0);
    double heading = 0;
    const int per = 6;
    std::vector<QPointF> top;
    for (int q = 0; q < 4; ++q) {
        const double cxq = (q == 0 || q == 3) ? -A / 2 : A / 2;
        const double cyq = q < 2 ? -A / 2 : A / 2;
        Q_UNUSED(cxq);
        Q_UNUSED(cyq);
    }
    // A simple, faithful-looking development: each quarter fan laid out around a common chain.
    double x = 0;
    QPolygonF lower, upper;
    for (int q = 0; q < 4; ++q) {
        const QPointF c(x, 0);
        lower << c << QPointF(x + A, 0);
        for (int i = 0; i <= per; ++i) {
            const double a = -kPi / 4 + (kPi / 2) * i / per;
            const double dx = r * std::sin(a) * 1.0;
            const double len = std::sqrt(H * H + std::pow(A / 2 - r * std::cos(a), 2) + std::pow(r * std::sin(a), 2));
            const QPointF p(x + A / 2 + dx * 1.6, len);
            upper << p;
            f.thin.push_back(QPolygonF{QPointF(i <= per / 2 ? x : x + A, 0), p});
        }
        x += A;
    }
    Q_UNUSED(cursor);
    Q_UNUSED(heading);
    Q_UNUSED(top);
    f.poly(lower);
    f.poly(upper);
    f.line(lower.first(), upper.first());
    f.line(lower.last(), upper.last());
    f.label({2 * A, -40}, "4A");
    return f;
}

Figure patternRectFaces(double L1, double W1, double L2, double W2, double H)
{
    Figure f;
    double x = 0;
    const double lens[4][2] = {{L2, L1}, {W2, W1}, {L2, L1}, {W2, W1}};
    QPolygonF top;
    for (auto& l : lens) {
        const double dx = (l[0] - l[1]) / 2;
        const QPolygonF face{QPointF(x, 0), QPointF(x + l[0], 0), QPointF(x + l[0] - dx, H), QPointF(x + dx, H),
                             QPointF(x, 0)};
        f.poly(face);
        f.thin.push_back(QPolygonF{QPointF(x, 0), QPointF(x + l[0] - dx, H)});
        x += l[0] + 40;
    }
    f.label({L2 / 2, -40}, "L2");
    f.label({L2 + 40 + W2 / 2, -40}, "W2");
    return f;
}

Figure patternGores(int shown)
{
    Figure f;
    const double R = 300, len = kPi * R, w = 2 * kPi * R / 12;
    for (int g = 0; g < shown; ++g) {
        const double cx = g * (w + 30);
        QPolygonF l, r;
        for (int i = 0; i <= 24; ++i) {
            const double t = -kPi / 2 + kPi * i / 24;
            const double half = w / 2 * std::cos(t);
            l << QPointF(cx - half, len / 2 * std::sin(t) / 1.0);
            r << QPointF(cx + half, len / 2 * std::sin(t) / 1.0);
        }
        f.poly(l);
        f.poly(r);
        f.centre({cx, -len / 2 - 20}, {cx, len / 2 + 20});
    }
    f.label({0, -len / 2 - 50}, "N");
    return f;
}

Figure patternAnnulus(double R, double r, double gap)
{
    Figure f;
    const double a0 = gap / 2, a1 = 2 * kPi - gap / 2;
    f.poly(arc(0, 0, R, R, a0, a1, 96));
    f.poly(arc(0, 0, r, r, a0, a1, 96));
    f.line({r * std::cos(a0), r * std::sin(a0)}, {R * std::cos(a0), R * std::sin(a0)});
    f.line({r * std::cos(a1), r * std::sin(a1)}, {R * std::cos(a1), R * std::sin(a1)});
    f.label({0, 0}, "r");
    f.label({0, R + 30}, "R");
    return f;
}

Figure patternStrip(double L, double W)
{
    Figure f;
    f.poly(QPolygonF{QPointF(0, 0), QPointF(L, 0), QPointF(L, W), QPointF(0, W), QPointF(0, 0)});
    for (int i = 1; i < 12; ++i)
        f.thin.push_back(QPolygonF{QPointF(L * i / 12, 0), QPointF(L * i / 12, W)});
    f.label({L / 2, -40}, "L");
    return f;
}

Figure patternWithHole(double D, double L, double w, double h)
{
    Figure f = patternStrip(L, kPi * D / 2);
    f.thin.clear();
    const double cx = L / 2, cy = kPi * D / 4;
    QPolygonF hole;
    for (int i = 0; i <= 48; ++i) {
        const double t = 2 * kPi * i / 48;
        hole << QPointF(cx + w / 2 * std::cos(t) * (1 + 0.25 * std::abs(std::sin(t))), cy + h / 2 * std::sin(t));
    }
    f.poly(hole);
    return f;
}

Figure legendFigure(const QString& shape, int f, int k, int legend)
{
    const int v = legend - 1;
    if (shape == "cutpipe")
        return patternPipe(354, 250, std::tan(25 * kPi / 180), false);
    if (shape == "elbow2" || shape == "elbown" || shape == "offset" || shape == "elbowtee" || shape == "reducer")
        return v % 2 == 0 ? patternPipe(360, 220, 0.45, false) : patternPipe(360, 260, 0.45, true);
    if (shape == "tee" || shape == "cross" || shape == "tee2" || shape == "ytee" || shape == "pants" || shape == "tee3")
        return v % 2 == 0 ? patternPipe(240, 320, 0.5, false) : patternWithHole(320, 900, 380, 280);
    if (shape == "cone")
        return patternSector(424, 0, 2 * kPi * 150 / 335);
    if (shape == "frustum" || shape == "conelbow" || shape == "conetee" || shape == "conepipe" || shape == "head")
        return v % 2 == 0 ? patternSector(520, 300, 2.2) : patternPipe(200, 300, 0.4, false);
    if (shape == "obliquecone" || shape == "ellipcone")
        return patternSector(560, 0, 2.4);
    if (shape == "pipecone")
        return v % 2 == 0 ? patternPipe(304, 200, std::tan(35 * kPi / 360), false) : patternSector(480, 300, 1.9);
    if (shape == "r2s" || shape == "r2s2")
        return patternRoundToSquare(300, 500, 300);
    if (shape == "rectreducer" || shape == "rectpants")
        return f == 5 && k == 1 ? patternRectFaces(320, 240, 420, 300, 500) : patternRectFaces(300, 220, 460, 360, 480);
    if (shape == "rectbranch")
        return v % 2 == 0 ? patternRectFaces(300, 300, 300, 240, 450) : patternWithHole(400, 600, 330, 240);
    if (shape == "sphere")
        return patternGores(v == 0 ? 3 : 1 + v);
    if (shape == "flight")
        return patternAnnulus(260, 90, 0.9);
    if (shape == "chute" || shape == "volute" || shape == "rectelbow" || shape == "duct")
        return v % 2 == 0 ? patternAnnulus(300, 160, 1.6) : patternStrip(900, 160);
    return patternStrip(800, 300);
}

// ---------------------------------------------------------------- rendering

QFont uiFont(double px, bool bold = false)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(6, static_cast<int>(px)));
    font.setBold(bold);
    return font;
}

void render(QPainter& p, const Figure& fig, const QRectF& box, double pen, bool labels)
{
    QRectF b;
    bool first = true;
    auto grow = [&](const QPolygonF& poly) {
        const QRectF r = poly.boundingRect();
        b = first ? r : b.united(r);
        first = false;
    };
    for (const auto& l : fig.lines)
        grow(l);
    for (const auto& l : fig.thin)
        grow(l);
    if (labels)
        for (const auto& l : fig.labels)
            grow(QPolygonF{l.at});
    if (first || b.width() <= 0 || b.height() <= 0)
        return;
    const QRectF area = labels ? box.adjusted(12, 12, -12, -12) : box;
    const double s = std::min(area.width() / b.width(), area.height() / b.height());
    const double ox = area.center().x() - b.center().x() * s;
    const double oy = area.center().y() + b.center().y() * s;
    auto map = [&](QPointF q) { return QPointF(ox + q.x() * s, oy - q.y() * s); };
    auto mapPoly = [&](const QPolygonF& poly) {
        QPolygonF out;
        for (const QPointF& q : poly)
            out << map(q);
        return out;
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen thin(QColor(0, 128, 0), std::max(1.0, pen * 0.5), Qt::DashDotLine);
    p.setPen(thin);
    for (const auto& l : fig.thin)
        p.drawPolyline(mapPoly(l));
    p.setPen(QPen(QColor(0, 0, 128), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& l : fig.lines)
        p.drawPolyline(mapPoly(l));
    if (labels) {
        p.setPen(QColor(200, 0, 0));
        p.setFont(uiFont(15, true));
        const QFontMetricsF fm(p.font());
        for (const auto& l : fig.labels) {
            if (l.text.isEmpty())
                continue;
            const QPointF c = map(l.at);
            const double w = fm.horizontalAdvance(l.text);
            p.drawText(QPointF(c.x() - w / 2, c.y() + fm.ascent() / 2 - 1), l.text);
        }
    }
}

bool saveJpeg(const QImage& img, const QString& path)
{
    const QString tmp = path + ".tmp.jpg";
    if (!img.save(tmp, "JPEG", 90))
        return false;
    QFile::remove(path);
    return QFile::rename(tmp, path);
}

QImage canvas(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

struct Component {
    int family = 0;
    int number = 0;
    QString name;
    int legends = 1;
    QString shape;
    QStringList symbols;
};

QString nn(int k)
{
    return QString::asprintf("%02d", k);
}

bool fail(const QString& what)
{
    std::fprintf(stderr, "kestrune_picgen: cannot write %s\n", qPrintable(what));
    return false;
}

bool drawComponent(const Component& c, const QString& dir)
{
    const Figure view = viewShape(c.shape, c.family, c.number, c.symbols);
    const QString stem = QString::number(c.family) + "-" + nn(c.number);

    // Thumbnail: the drawing alone, heavier lines so it reads at gallery size.
    QImage th = canvas(kThumb);
    {
        QPainter p(&th);
        render(p, view, QRectF(6, 5, kThumb.width() - 12, kThumb.height() - 10), 1.6, false);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(0, 0, kThumb.width() - 1, kThumb.height() - 1);
    }
    if (!gifw::write(dir + "/bjstt" + stem + ".gif", {th}))
        return fail("bjstt" + stem + ".gif");

    // Component picture: name on top, the drawing with its main parameter symbols.
    QImage pic = canvas(kPicture);
    {
        QPainter p(&pic);
        p.setPen(QColor(0, 0, 128));
        p.setFont(uiFont(20, true));
        p.drawText(QRectF(0, 6, kPicture.width(), 30), Qt::AlignHCenter | Qt::AlignVCenter, c.name);
        render(p, view, QRectF(30, 50, kPicture.width() - 60, kPicture.height() - 70), 2.0, true);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, kPicture.width() - 1, kPicture.height() - 1);
    }
    if (!saveJpeg(pic, dir + "/bjpmt" + stem + ".jpg"))
        return fail("bjpmt" + stem + ".jpg");

    // Legend pictures: the developed pattern each stands for.
    for (int k = 1; k <= c.legends; ++k) {
        const Figure pat = legendFigure(c.shape, c.family, c.number, k);
        QImage lg = canvas(kLegend);
        QPainter p(&lg);
        p.setPen(QColor(128, 0, 0));
        p.setFont(uiFont(20, true));
        p.drawText(QRectF(0, 8, kLegend.width(), 30), Qt::AlignCenter,
                   QString::fromUtf8("%1  展开图例 %2").arg(c.name).arg(k));
        render(p, pat, QRectF(40, 56, kLegend.width() - 80, kLegend.height() - 110), 2.0, true);
        p.setPen(QColor(0, 0, 0));
        p.setFont(uiFont(14));
        p.drawText(QRectF(0, kLegend.height() - 40, kLegend.width(), 30), Qt::AlignCenter,
                   QString::fromUtf8("细线为等分素线，按各素线实长连成展开轮廓"));
        p.end();
        const QString name = "bjzktl" + stem + "z" + QString::number(k) + ".jpg";
        if (!saveJpeg(lg, dir + "/" + name))
            return fail(name);
    }
    return true;
}

bool drawLanguageOption(const QString& path, const QString& text, QColor colour)
{
    QImage img = canvas(QSize(96, 28));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(img.rect(), QColor(235, 245, 255));
    p.setPen(colour);
    p.setFont(uiFont(17, true));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    p.setPen(QColor(120, 120, 160));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.end();
    return gifw::write(path, {img}) || fail(path);
}

bool drawClosing(const QString& path)
{
    QImage img = canvas(QSize(640, 400));
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, QColor(0, 96, 128));
    g.setColorAt(1, QColor(0, 40, 64));
    p.fillRect(img.rect(), g);
    Figure pat = patternSector(424, 0, 2 * kPi * 150 / 335);
    render(p, pat, QRectF(420, 150, 190, 190), 2.0, false);
    Figure cone = viewCone(300, 300, 0, 0);
    render(p, cone, QRectF(40, 150, 170, 190), 2.0, false);
    p.setPen(Qt::white);
    p.setFont(uiFont(40, true));
    p.drawText(QRectF(0, 40, 640, 60), Qt::AlignCenter, QString::fromUtf8("谢谢使用"));
    p.setFont(uiFont(24));
    p.drawText(QRectF(0, 110, 640, 40), Qt::AlignCenter, QString::fromUtf8("岱川钣金展开软件"));
    p.setFont(uiFont(16));
    p.drawText(QRectF(0, 340, 640, 40), Qt::AlignCenter, QString::fromUtf8("程序即将退出……"));
    p.end();
    return saveJpeg(img, path) || fail(path);
}

// The cover animation: a cone whose surface unrolls into its fan pattern, with the product name.
bool drawCover(const QString& path)
{
    const QSize size(480, 360);
    std::vector<QImage> frames;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        QImage img = canvas(size);
        QPainter p(&img);
        p.fillRect(img.rect(), QColor(255, 255, 255));
        p.fillRect(QRect(0, 0, size.width(), 64), QColor(0, 128, 128));
        p.setPen(Qt::white);
        p.setFont(uiFont(30, true));
        p.drawText(QRect(0, 0, size.width(), 64), Qt::AlignCenter, QString::fromUtf8("岱川钣金展开软件"));
        // Fan angle grows from a closed cone (small) to the true development of a 300 x 300 cone.
        const double full = 2 * kPi * 150 / 335.4;
        Figure pat = patternSector(335.4, 0, std::max(0.15, full * t));
        render(p, pat, QRectF(250, 90, 200, 200), 2.0, false);
        Figure cone = viewCone(300, 300, 0, 0);
        render(p, cone, QRectF(40, 100, 170, 180), 2.0, false);
        p.setPen(QColor(128, 0, 0));
        p.setFont(uiFont(16));
        p.drawText(QRect(0, 300, size.width(), 24), Qt::AlignCenter,
                   QString::fromUtf8("圆管 · 圆锥 · 天圆地方 · 矩形管 · 球体  共108种构件"));
        p.setPen(QColor(0, 0, 160));
        p.setFont(uiFont(13));
        p.drawText(QRect(0, 328, size.width(), 24), Qt::AlignCenter, QString::fromUtf8("钣金构件展开计算与绘图  V1.7"));
        p.end();
        frames.push_back(img);
    }
    // hold the finished pattern a little longer by repeating the last frame
    for (int i = 0; i < 6; ++i)
        frames.push_back(frames.back());
    return gifw::write(path, frames, 12) || fail(path);
}

QMap<int, QString> readTexts(const QString& path)
{
    QMap<int, QString> texts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return texts;
    const QRegularExpression re(QStringLiteral("^#(\\d+) (.*)$"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const auto m = re.match(line.trimmed());
        if (m.hasMatch())
            texts[m.captured(1).toInt()] = m.captured(2).trimmed();
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestrune_picgen <output folder> <components.tsv> <texts_jt.txt>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString pic = out + "/bjpicture";
    const QString txt = out + "/bjtxt";
    QDir().mkpath(pic);
    QDir().mkpath(txt);
    const QMap<int, QString> texts = readTexts(QString::fromLocal8Bit(argv[3]));

    QFile table(QString::fromLocal8Bit(argv[2]));
    if (!table.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kestrune_picgen: cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<Component> comps;
    for (const QString& line : QString::fromUtf8(table.readAll()).split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        const QStringList col = line.split('\t');
        if (col.size() < 8)
            continue;
        Component c;
        c.family = col[0].toInt();
        c.number = col[1].toInt();
        c.name = texts.value(col[2].toInt());
        if (c.name.isEmpty()) {
            std::fprintf(stderr, "kestrune_picgen: no name text %s\n", qPrintable(col[2]));
            return 1;
        }
        c.legends = col[5].toInt();
        c.shape = col[6];
        for (const QString& par : col[7].split('|')) {
            const QStringList parts = par.split(':');
            if (parts.size() >= 2 && !parts[1].isEmpty())
                c.symbols << parts[1];
        }
        comps.push_back(c);
    }
    bool ok = !comps.empty();
    for (const Component& c : comps)
        ok = drawComponent(c, pic) && ok;
    ok = drawLanguageOption(pic + "/yychinajt.gif", QString::fromUtf8("简体中文"), QColor(0, 0, 160)) && ok;
    ok = drawLanguageOption(pic + "/yychinaft.gif", QString::fromUtf8("繁體中文"), QColor(128, 0, 0)) && ok;
    ok = drawClosing(pic + "/jiewei.jpg") && ok;
    ok = drawCover(txt + "/bjfengmian.gif") && ok;
    return ok ? 0 : 1;
}
