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
#include <QVector3D>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every angle in this file is in radians; degree inputs are multiplied by kDeg or by kPi / 180.
constexpr double kPi = 3.1415926535;

// Sizes in pixels. The gallery lays thumbnails out by the size of the first one, so all share one size.
const QSize kThumb(96, 72);
// The picture and legend canvases keep the thumbnail's 4:3 proportion.
const QSize kPicture(400, 300);
const QSize kLegend(560, 420);

// A text placed in model units; render() centres it horizontally on `at` and draws it only when
// asked for labels.
struct Label {
    QPointF at;
    QString text;
};

// A line drawing in model units (y up): outlines, thin centre and hidden lines, and symbol labels.
struct Figure {
    // render() draws `lines` solid, `thin` dash-dot in a lighter pen underneath, and `labels` in
    // red; all three lists share one model space, and together they decide the fitted scale.
    std::vector<QPolygonF> lines;
    std::vector<QPolygonF> thin;
    std::vector<Label> labels;

    void line(QPointF a, QPointF b) { lines.push_back(QPolygonF{a, b}); }
    void poly(const QPolygonF& p) { lines.push_back(p); }
    void centre(QPointF a, QPointF b) { thin.push_back(QPolygonF{a, b}); }
    void label(QPointF at, const QString& t) { labels.push_back({at, t}); }
};

// Samples steps + 1 points from a0 to a1 inclusive, so a full turn repeats its first point at the
// end and closes without an extra segment. Separate rx and ry let circles seen edge-on be drawn
// flattened, as everywhere here, with ry = 0.28 × r.
QPolygonF arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 48) {
    QPolygonF p;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (a1 - a0) * i / steps;
        p << QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return p;
}

// A closed 65-point ellipse whose first and last points coincide.
QPolygonF ellipse(double cx, double cy, double rx, double ry) { return arc(cx, cy, rx, ry, 0, 2 * kPi, 64); }

// Rotates every point about c by `ang`, counterclockwise in the y-up model space.
QPolygonF rotated(const QPolygonF& p, QPointF c, double ang) {
    QPolygonF r;
    const double cs = std::cos(ang), sn = std::sin(ang);
    for (const QPointF& q : p) {
        const QPointF d = q - c;
        r << QPointF(c.x() + d.x() * cs - d.y() * sn, c.y() + d.x() * sn + d.y() * cs);
    }
    return r;
}

// A round pipe seen from the front: axis from a to b, radius r, square ends drawn as half ellipses.
void pipe(Figure& f, QPointF a, QPointF b, double r, bool endA = true, bool endB = true) {
    // A zero-length axis draws nothing.
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    // n is the axis direction turned 90° and scaled to the radius, so a ± n are the two outline
    // ends at the start.
    const QPointF n(-d.y() / len * r, d.x() / len * r);
    f.line(a + n, b + n);
    f.line(a - n, b - n);
    const double ang = std::atan2(d.y(), d.x());
    // An end ring is an ellipse 0.28 r by r turned to the axis angle, so its long axis stands
    // across the pipe.
    if (endA) f.poly(rotated(ellipse(a.x(), a.y(), 0.28 * r, r), a, ang));
    if (endB) f.poly(rotated(ellipse(b.x(), b.y(), 0.28 * r, r), b, ang));
    // The centre line overshoots each end by 6% of the pipe's length.
    f.centre(a - d * (0.06), b + d * (0.06));
}

// Oblique projection of a 3-D point (x right, y back, z up).
QPointF pr(double x, double y, double z) { return QPointF(x + 0.45 * y, z + 0.3 * y); }

// ---------------------------------------------------------------- component views, one per shape

Figure viewCutPipe() {
    // True to the first family-1 component's example: d 350, a 25 degrees, H 250.
    const double d = 350, r = d / 2, H = 250, a = 25 * kPi / 180;
    Figure f;
    // The cut plane crosses the axis at height H and tilts by a; with r 175 and a 25°, r × tan a ≈
    // 81.6, so the left side ends near 168.4 and the right near 331.6.
    const double yl = H - r * std::tan(a), yr = H + r * std::tan(a);
    f.line({-r, 0}, {-r, yl});
    f.line({r, 0}, {r, yr});
    f.line({-r, yl}, {r, yr});
    // The front half of the base ellipse (angles π to 2π, below its centre) is solid, and the back
    // half goes in `thin` as a hidden line.
    f.poly(arc(0, 0, r, 0.28 * r, kPi, 2 * kPi));
    f.thin.push_back(arc(0, 0, r, 0.28 * r, 0, kPi));
    f.centre({0, -30}, {0, yr + 40});
    f.centre({-r - 20, H}, {r + 60, H});
    f.label({0, -0.28 * r - 40}, "d");
    f.label({r + 45, H / 2}, "H");
    f.label({r + 35, H + 25}, "a");
    return f;
}

// The base ring sits on y = 0 with diameter D; the top mouth of diameter d is centred at height H,
// shifted sideways by `off`.
Figure viewCone(double D, double H, double d, double off) {
    Figure f;
    const double R = D / 2, r = d / 2;
    f.poly(arc(0, 0, R, 0.28 * R, kPi, 2 * kPi));
    f.thin.push_back(arc(0, 0, R, 0.28 * R, 0, kPi));
    // A zero small diameter turns the frustum into a cone whose two sides meet at the apex.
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

// A vertical pipe up to height h carries a reducer whose axis leans `aDeg` from the vertical
// towards +x, ending in a mouth of diameter d at distance L from O.
Figure viewPipeCone(double D, double h, double d, double L, double aDeg) {
    const double a = aDeg * kPi / 180, R = D / 2, r = d / 2;
    Figure f;
    const QPointF O(0, h);
    // The axis is measured from the vertical: a = 0 points straight up.
    const QPointF axis(std::sin(a), std::cos(a));
    // nrm is the axis turned −90°, pointing to the right of the axis.
    const QPointF nrm(axis.y(), -axis.x());
    // The reducer is tangent to the sphere of radius R about O; its joint with the pipe is a plane.
    const QPointF end = O + axis * L;
    const QPointF p1 = O + nrm * R, p2 = O - nrm * R;
    const QPointF q1 = end + nrm * r, q2 = end - nrm * r;
    // The joint bisects the bend, so its line rises by R × tan(a / 2) across each half; for a 35°
    // bend, tan 17.5° ≈ 0.315.
    const QPointF jl(-R, h - R * std::tan(a / 2)), jr(R, h + R * std::tan(a / 2));
    f.line({-R, 0}, jl);
    f.line({R, 0}, jr);
    f.line(jl, jr);
    f.poly(arc(0, 0, R, 0.28 * R, kPi, 2 * kPi));
    f.line(jl + (p2 - jl) * 0.0, q2);
    f.line(jr, q1);
    // Turning by −a lays the mouth ellipse's long axis across the leaning axis.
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

// Uses fixed numbers rather than parameters; viewShape sends only family 6, number 1 here.
Figure viewRectBranch() {
    // True to the first family-6 component's example: D 400, L1 600, L2 500, L3 300, W 240, 65 degrees, L4 400.
    const double D = 400, R = D / 2, L1 = 600, L2 = 500, L3 = 300, a = 65 * kPi / 180, L4 = 400;
    Figure f;
    pipe(f, {0, 0}, {L1, 0}, R);
    const QPointF O(L4, 0);
    const QPointF ax(std::cos(a), std::sin(a));
    const QPointF n(-ax.y(), ax.x());
    // e1 and e2 are the two corners of the branch's far end, L3 apart, L2 along the branch axis
    // from its foot O on the pipe axis.
    const QPointF e1 = O + ax * L2 + n * (L3 / 2), e2 = O + ax * L2 - n * (L3 / 2);
    // the branch faces end on the pipe's top generator
    auto onPipe = [&](QPointF e) {
        // Slides e back along the branch axis until its y equals R, the pipe's top line; with a =
        // 65°, ax.y ≈ 0.906.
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

// A component's own parameters: captions, example values and the symbols its parameter page shows.
struct Params {
    // captions, symbols and values are filled together in main(), one entry per parameter, so an
    // index from find() is valid in all three lists when symbols has the same length.
    QString name;
    QStringList captions;
    std::vector<double> values;
    QStringList symbols;

    // The first parameter whose caption holds the first keyword that any caption holds; -1 when none.
    int find(std::initializer_list<const char*> keys) const {
        // Keys are tried in order and each scans every caption, so key order sets priority; with
        // captions ["xB", "xA"], find({"A", "B"}) returns 1, not 0. Matching is by substring, so a
        // short key can also hit a longer caption that contains it.
        for (const char* k : keys)
            for (int i = 0; i < captions.size(); ++i)
                if (captions[i].contains(QString::fromUtf8(k))) return i;
        return -1;
    }
    bool has(std::initializer_list<const char*> keys) const { return find(keys) >= 0; }
    // Falls back to `def` when no caption matches, which is how every view gets its default
    // dimensions.
    double v(std::initializer_list<const char*> keys, double def) const {
        const int i = find(keys);
        return i >= 0 ? values[i] : def;
    }
    // The symbol of that parameter on its page, empty when the page shows none.
    QString s(std::initializer_list<const char*> keys) const {
        const int i = find(keys);
        // The bounds check covers a symbol list shorter than the captions; an empty result makes
        // render() skip that label.
        return i >= 0 && i < symbols.size() ? symbols[i] : QString();
    }
    // A substring test on the component's name, used to choose drawing variants.
    bool named(const char* part) const { return name.contains(QString::fromUtf8(part)); }
};

constexpr double kDeg = kPi / 180;

// A circle (or ellipse with half axes rx, ry) in a plane through c, tilted by `tilt` about the x axis,
// seen in the oblique projection.
QPolygonF ring3(double cx, double cy, double cz, double rx, double ry, double tilt = 0, double tiltX = 0) {
    // A point (x, y) on the ellipse is lifted out of the floor plane: y tilts about the x axis by
    // `tilt` and x tilts about the y axis by `tiltX`, then pr() projects it. Sixty-five points
    // with both tilts 0 give a flat ring at height cz.
    QPolygonF p;
    for (int i = 0; i <= 64; ++i) {
        const double a = 2 * kPi * i / 64;
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        p << pr(cx + x * std::cos(tiltX), cy + y * std::cos(tilt), cz + y * std::sin(tilt) + x * std::sin(tiltX));
    }
    return p;
}

// An oblong (two half circles joined by straight sides): length l along x, width w.
QPolygonF oblong3(double cx, double cy, double cz, double l, double w, double tilt = 0) {
    QPolygonF p;
    // s is half the straight run; when l ≤ w, s is 0 and the outline becomes a circle of diameter
    // w. For example, l 400 and w 300 give r 150 and s 50.
    const double r = w / 2, s = std::max(0.0, l / 2 - r);
    auto put = [&](double x, double y) { p << pr(cx + x, cy + y * std::cos(tilt), cz + y * std::sin(tilt)); };
    // The right half-circle runs from −90° to 90° and the left one from 90° to 270°, so the points
    // go counterclockwise.
    for (int i = 0; i <= 24; ++i) {
        const double a = -kPi / 2 + kPi * i / 24;
        put(s + r * std::cos(a), r * std::sin(a));
    }
    for (int i = 0; i <= 24; ++i) {
        const double a = kPi / 2 + kPi * i / 24;
        put(-s + r * std::cos(a), r * std::sin(a));
    }
    p << p.first();
    return p;
}

// A rectangle l x w, corners rounded by r, in a plane tilted by `tilt` about the x axis.
QPolygonF box3(double cx, double cy, double cz, double l, double w, double r = 0, double tilt = 0, double tiltX = 0) {
    QPolygonF p;
    // r is clamped into 0 to half the shorter side; at the maximum the short sides become full
    // half circles.
    r = std::clamp(r, 0.0, std::min(l, w) / 2);
    const double hx = l / 2 - r, hy = w / 2 - r;
    const double sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    auto put = [&](double x, double y) {
        p << pr(cx + x * std::cos(tiltX), cy + y * std::cos(tilt), cz + y * std::sin(tilt) + x * std::sin(tiltX));
    };
    // Corners are visited counterclockwise starting at (+x, +y), with nine points per rounded
    // corner. With r 0 the outline has just the four corners plus the closing point, which lets
    // viewRectFamily use indices 0 to 3 as corners.
    for (int q = 0; q < 4; ++q) {
        const double a0 = q * kPi / 2;
        if (r > 0)
            for (int i = 0; i <= 8; ++i) {
                const double a = a0 + kPi / 2 * i / 8;
                put(sx[q] * hx + r * std::cos(a), sy[q] * hy + r * std::sin(a));
            }
        else put(sx[q] * l / 2, sy[q] * w / 2);
    }
    p << p.first();
    return p;
}

// Joins two closed outlines of a transition by generators from matching points (every eighth).
void generators(Figure& f, const QPolygonF& a, const QPolygonF& b, int n = 8) {
    // Points are taken at equal index steps over size − 1, so the repeated closing point is
    // skipped. On a 65-point ring with n 8 the indices are 0, 8, …, 56; on a 5-point box they are
    // 0, 0, 1, 1, 2, 2, 3, 3. The pairs line up only if both outlines start at a similar angle and
    // run the same way.
    for (int i = 0; i < n; ++i) {
        const QPointF pa = a[i * (a.size() - 1) / n], pb = b[i * (b.size() - 1) / n];
        f.thin.push_back(QPolygonF{pa, pb});
    }
    // the two silhouette lines: the leftmost and rightmost points
    auto extreme = [](const QPolygonF& p, bool right) {
        int k = 0;
        for (int i = 1; i < p.size(); ++i)
            if (right ? p[i].x() > p[k].x() : p[i].x() < p[k].x()) k = i;
        return p[k];
    };
    f.line(extreme(a, false), extreme(b, false));
    f.line(extreme(a, true), extreme(b, true));
}

// A round-to-square or rectangle-to-oblong transition true to the component's values.
Figure viewTransition(const Params& p) {
    Figure f;
    // Rect-to-rect is chosen only when both the lower and the upper length exist.
    const bool twoRects = p.has({"下口长度"}) && p.has({"上口长度"});
    // The width falls back to the length, giving a square when only one side is given.
    const double L = p.v({"方口长度", "下口长度", "方口内边长"}, 500),
                 W = p.v({"方口宽度", "下口宽度", "方口内边长"}, L);
    const double H = p.v({"高度"}, 300), ox = p.v({"X向偏心距"}, 0), oy = p.v({"Y向偏心距"}, 0);
    const double D = p.v({"圆口内径"}, 300);
    // rounded corners a user can see at gallery size where the name says the square is rounded
    const double rc = std::max(p.v({"圆角"}, 0), p.named("圆角") ? std::min(L, W) * 0.2 : 0);
    const double topTilt = p.v({"圆口倾斜角", "长圆口倾斜角", "倾斜角"}, 0) * kDeg;
    const double baseTilt = p.v({"方口倾斜角"}, 0) * kDeg;
    const bool tiltedBase = p.has({"方口倾斜角"});
    // The top's key list includes the bare tilt word, which also matches the base tilt caption by
    // substring, so the top counts as tilted only when the caption found is not the base's own.
    const bool tiltedTop = p.find({"圆口倾斜角", "长圆口倾斜角", "倾斜角"}) >= 0 &&
                           p.find({"圆口倾斜角", "长圆口倾斜角", "倾斜角"}) != p.find({"方口倾斜角"});
    // The base lies on z = 0; the top sits at height H, moved by the X and Y offsets.
    const QPolygonF base = box3(0, 0, 0, L, W, rc, tiltedBase ? baseTilt : 0);
    QPolygonF top;
    // The top is a tilted rectangle, an oblong or a circle, in that order of preference.
    if (twoRects) top = box3(ox, oy, H, p.v({"上口长度"}, 360), p.v({"上口宽度"}, 240), 0, 0, tiltedTop ? topTilt : 0);
    else if (p.has({"长圆口长度"}))
        top = oblong3(ox, oy, H, p.v({"长圆口长度"}, 400), p.v({"长圆口宽度"}, 300), tiltedTop ? topTilt : 0);
    else top = ring3(ox, oy, H, D / 2, D / 2, tiltedTop ? topTilt : 0);
    f.poly(base);
    f.poly(top);
    generators(f, base, top, 8);
    f.centre(pr(0, 0, -40), pr(0, 0, 40));
    f.centre(pr(ox, oy, H - 40), pr(ox, oy, H + 60));
    // Labels carry the page's own symbols; a parameter the page does not show yields an empty,
    // skipped label.
    f.label(pr(ox, oy, H) + QPointF(0, D * 0.2 + 45), p.s({"圆口内径"}));
    f.label(pr(0, -W / 2, 0) + QPointF(0, -40), p.s({"方口长度", "方口内边长"}));
    f.label(pr(L / 2, 0, H / 2) + QPointF(60, 0), p.s({"高度"}));
    return f;
}

// One round mouth over two rectangular ones.
Figure viewTwoSquares(const Params& p) {
    Figure f;
    // With the defaults l1 320, l2 400 and gap −200, the rectangles centre at x −210 and 250 and
    // the round mouth at x −100.
    const double D = p.v({"圆口内径"}, 600), H = p.v({"高度"}, 600), gap = p.v({"中心距"}, -200);
    const double l1 = p.v({"左方口长度"}, 320), w1 = p.v({"左方口宽度"}, 250);
    const double l2 = p.v({"右方口长度"}, 400), w2 = p.v({"右方口宽度"}, 300);
    // Each rectangle stands a quarter of |gap| clear of x = 0 on its own side.
    const double x1 = -(l1 / 2 + std::abs(gap) / 4), x2 = l2 / 2 + std::abs(gap) / 4;
    const QPolygonF top = ring3(gap / 2, 0, H, D / 2, D / 2);
    const QPolygonF a = box3(x1, 0, 0, l1, w1), b = box3(x2, 0, 0, l2, w2);
    f.poly(top);
    f.poly(a);
    f.poly(b);
    // Six generators run from each rectangle to the one round mouth.
    generators(f, a, top, 6);
    generators(f, b, top, 6);
    return f;
}

// A straight round pipe along any 3-D axis, drawn as its outline and two end rings.
void pipe3(Figure& f, QVector3D a, QVector3D b, double r, bool endA = true, bool endB = true) {
    // Only the endpoints are projected; the radius is not, so the result is a front-view pipe
    // along the projected axis.
    const QPointF pa = pr(a.x(), a.y(), a.z()), pb = pr(b.x(), b.y(), b.z());
    pipe(f, pa, pb, r, endA, endB);
}

Figure viewElbow(const Params& p, const QString& shape) {
    Figure g;
    const double D = p.v({"大口内径", "圆管内径", "主管内径"}, 400), d = p.v({"小口内径"}, D);
    const double ang = p.v({"弯头角度", "轴线夹角"}, 90) * kDeg;
    const double R = p.v({"弯曲半径"}, 1.5 * D);
    // The piece count defaults to 2 for elbow2 and 4 otherwise, and is clamped into 2 to 8.
    int n = static_cast<int>(p.v({"节数"}, shape == "elbow2" ? 2 : 4));
    n = std::clamp(n, 2, 8);
    const bool eccentric = p.named("偏心");
    const double straight = p.v({"直段长度"}, 0), start = p.v({"起始角度"}, 0) * kDeg;
    // An elbow2 without a bend radius is drawn as straight pieces meeting at a mitre rather than
    // as a bend.
    if (shape == "elbow2" && !p.has({"弯曲半径"})) {
        // two (or a main and a branch) straight pieces meeting at a mitre
        const double h1 = p.v({"第一节中心高", "主管长度"}, 300), h2 = p.v({"第二节中心高", "弯头出口长度"}, 250);
        const double a = p.v({"轴线夹角", "弯头角度"}, 36) * kDeg, off = p.v({"弯头偏移"}, 0);
        // m is the mitre point at height h1; e is the outlet end, h2 along the axis leaning a from
        // the vertical, plus the sideways offset.
        const QPointF m(0, h1), e = m + QPointF(std::sin(a), std::cos(a)) * h2 + QPointF(off, 0);
        pipe(g, {0, 0}, m, D / 2, true, false);
        pipe(g, m, e, D / 2, false, true);
        // The mitre line slopes at half the bend angle, since the joint bisects it.
        g.line(m + QPointF(-D / 2, -D / 2 * std::tan(a / 2)), m + QPointF(D / 2, D / 2 * std::tan(a / 2)));
        if (p.has({"弯头中心高"})) pipe(g, m, m + QPointF(0, p.v({"弯头中心高"}, 500) * 0.6), D / 2 * 0.9, false, true);
        return g;
    }
    // a bend of n pieces (the two end pieces half pieces), tapering from D to d
    QPointF prev(0, 0);
    // With the two end pieces counted as halves, the bend spans 2(n − 1) half-units. For n 4 that
    // is 6, and the pieces cover 0–1/6, 1/6–3/6, 3/6–5/6 and 5/6–1 of the sweep.
    const int pieces = 2 * (n - 1);
    for (int i = 0; i < n; ++i) {
        const double t0 = std::max(0.0, (2.0 * i - 1) / pieces), t1 = std::min(1.0, (2.0 * i + 1) / pieces);
        const double a1 = start + (ang - start) * t1;
        // c1 lies on a circle of radius R about (R, 0), so an angle of 0 is the origin and the
        // bend curves up and to the right; consecutive points are joined as straight chords.
        const QPointF c1(R - R * std::cos(a1), R * std::sin(a1));
        // Radii taper linearly from D / 2 to d / 2 over the sweep fraction.
        const double r0 = (D + (d - D) * t0) / 2, r1 = (D + (d - D) * t1) / 2;
        // an eccentric taper keeps its outer side on one line: the axis moves in by the change of radius
        const QPointF shift = eccentric ? QPointF(std::cos(a1), -std::sin(a1)) * (D / 2 - r1) : QPointF();
        const QPointF a = prev, b = c1 + shift;
        const QPointF dir = b - a;
        const double len = std::hypot(dir.x(), dir.y());
        if (len > 0) {
            const QPointF nrm(-dir.y() / len, dir.x() / len);
            g.line(a + nrm * r0, b + nrm * r1);
            g.line(a - nrm * r0, b - nrm * r1);
            // A cross line marks the joint at the end of each piece.
            g.line(b + nrm * r1, b - nrm * r1);
            // Only the first piece gets an end ring, at the inlet.
            if (i == 0) g.poly(rotated(ellipse(a.x(), a.y(), 0.28 * r0, r0), a, std::atan2(dir.y(), dir.x())));
            g.centre(a, b);
        }
        prev = b;
    }
    // The straight outlet continues along (sin ang, cos ang) at half its given length.
    if (straight > 0) {
        const QPointF dir(std::sin(ang), std::cos(ang));
        pipe(g, prev, prev + dir * straight * 0.5, d / 2, false, true);
    }
    g.label({R / 2, -D / 2 - 60}, p.s({"弯曲半径"}));
    g.label({-D / 2 - 50, 20}, p.s({"大口内径", "圆管内径"}));
    return g;
}

Figure viewTee(const Params& p, const QString& shape) {
    Figure g;
    const double D = p.v({"主管内径", "圆管内径", "第二管内径"}, 300);
    const double d = p.v({"支管内径", "第二管内径", "第三管内径"}, D);
    const double L = p.v({"主管长度", "圆管长度"}, 4 * D);
    const double a = p.v({"两管交角", "支管倾斜角", "倾斜角度", "汇交角度"}, 90) * kDeg;
    const double lb = p.v({"支管长度", "支管高度", "第二管长度"}, 1.5 * D);
    const double at = p.v({"支管中心位置", "交点到管端距离", "第一支管中心位置"}, L / 2);
    const double e = p.v({"偏心距"}, 0);
    pipe(g, {0, 0}, {L, 0}, D / 2);
    // The branch foot is kept at least D / 2 from either pipe end.
    const double x0 = std::clamp(at, D / 2, L - D / 2);
    auto branch = [&](double x, double len, double dia, double ang, double side) {
        const QPointF o(x, 0), ax(std::cos(ang), side * std::sin(ang));
        // The distance along the branch axis from the main axis to the pipe surface is √(R² − e²)
        // / sin(angle), with the sine floored at 0.2. D 300 and e 0 give 150 at 90° and 300 at
        // 30°. The branch starts at 95% of that, just inside the outline.
        const double start = std::sqrt(std::max(0.0, D * D / 4 - e * e)) / std::max(0.2, std::sin(ang));
        pipe(g, o + ax * start * 0.95, o + ax * (start + len), dia / 2, false, true);
    };
    branch(x0, lb, d, a, 1);
    // The cross's second branch points the other way (side −1), shifted by 0.3 of the spacing and
    // drawn at 60% of its length.
    if (shape == "cross")
        branch(std::clamp(x0 + p.v({"支管间距"}, 0) * 0.3, D / 2, L - D / 2), p.v({"第二支管长度"}, lb) * 0.6, d, a,
               -1);
    if (shape == "tee2") branch(std::clamp(x0 + p.v({"支管间距"}, 600), D / 2, L), lb, d * 0.9, a, 1);
    // The tee3 branch sits at half the first one's position, leaning the mirrored way (π − a).
    if (shape == "tee3") branch(x0 * 0.5, p.v({"第三管长度"}, lb), p.v({"第三管内径"}, d), kPi - a, 1);
    if (shape == "elbowtee") {
        // a segmented elbow on the branch: up, then bending over to its outlet
        const double h = p.v({"弯头中心高", "支管高度"}, 500), out = p.v({"弯头出口长度"}, 400);
        const QPointF top(x0, h);
        g.line(top + QPointF(-d / 2, 0), top + QPointF(-d / 2 + out * 0.2, d / 2 + out * 0.1));
        pipe(g, top + QPointF(d / 2, d / 2), top + QPointF(d / 2 + out, d / 2), d / 2, false, true);
    }
    if (e != 0) {
        // an end view beside it shows the branch off the main pipe's axis
        const QPointF c(L + D * 1.1, 0);
        g.poly(ellipse(c.x(), c.y(), D / 2, D / 2));
        g.line(c + QPointF(e - d / 2, D * 0.3), c + QPointF(e - d / 2, D * 0.3 + lb * 0.6));
        g.line(c + QPointF(e + d / 2, D * 0.3), c + QPointF(e + d / 2, D * 0.3 + lb * 0.6));
        g.centre(c + QPointF(e, -D * 0.6), c + QPointF(e, D * 0.3 + lb * 0.7));
    }
    g.label({L / 2, -D / 2 - 50}, p.s({"主管长度", "圆管长度"}));
    g.label({-50, 0}, p.s({"圆管内径", "主管内径"}));
    return g;
}

Figure viewBranches(const Params& p, const QString& shape) {
    Figure g;
    const double D = p.v({"大口内径", "圆管内径", "主管内径"}, 400);
    const double d = p.v({"支管内径", "小口内径"}, D * 0.75);
    const double hm = p.v({"主管高度", "锥管高度", "弯头中心高"}, 500);
    const double lb = p.v({"支管长度", "弯头出口长度", "高度"}, 450);
    double aL = p.v({"左支管夹角", "分叉角度", "轴线夹角"}, 45), aR = p.v({"右支管夹角"}, aL);
    // Without its own left angle, a pants fork splits the total angle evenly: 60 gives 30 each
    // side.
    if (shape == "pants" && !p.has({"左支管夹角"})) aL = aR = p.v({"分叉角度", "轴线夹角"}, 60) / 2;
    const double spread = p.v({"分叉间距", "两小口中心距"}, 0);
    const bool cone = p.has({"锥管高度"});
    // the trunk: a pipe, or a cone narrowing to the fork
    const double top = cone ? d * 1.2 : D;
    g.line({-D / 2, -hm}, {-top / 2, 0});
    g.line({D / 2, -hm}, {top / 2, 0});
    g.poly(ellipse(0, -hm, D / 2, 0.28 * D / 2));
    g.centre({0, -hm - 40}, {0, 40});
    if (p.has({"直段长度"})) pipe(g, {0, -hm - p.v({"直段长度"}, 100)}, {0, -hm}, D / 2);
    for (int side : {-1, 1}) {
        const double ang = (side < 0 ? aL : aR) * kDeg;
        // Branch feet sit ± spread / 4 from the axis, each leaning its own angle from the
        // vertical.
        const QPointF o(side * spread / 4, 0), ax(side * std::sin(ang), std::cos(ang));
        pipe(g, o, o + ax * lb, d / 2, false, true);
    }
    g.label({-D / 2 - 50, -hm / 2}, p.s({"主管内径", "圆管内径"}));
    return g;
}

Figure viewOffsetPipe(const Params& p, const QString& shape) {
    Figure g;
    const double D = p.v({"大口内径", "圆管内径"}, 400), d = p.v({"小口内径"}, D);
    if (shape == "reducer") {
        const double L1 = p.v({"大口直段长度"}, 300), L2 = p.v({"过渡段长度"}, 400), h = p.v({"偏心距"}, 200);
        const double L3 = p.v({"小口直段长度"}, 360);
        // an eccentric reducer: the small mouth's axis moved off the big one's by the offset
        const double cx = -std::min(std::abs(h), (D - d) / 2);
        pipe(g, {0, 0}, {0, L1}, D / 2, true, false);
        g.line({-D / 2, L1}, {cx - d / 2, L1 + L2});
        g.line({D / 2, L1}, {cx + d / 2, L1 + L2});
        pipe(g, {cx, L1 + L2}, {cx, L1 + L2 + L3}, d / 2, false, true);
        g.line({-D / 2, L1}, {D / 2, L1});
        g.label({0, L1 / 2}, p.s({"大口直段长度"}));
        g.label({cx + d / 2 + 50, L1 + L2 / 2}, p.s({"过渡段长度"}));
        g.label({cx, L1 + L2 + L3 + 60}, p.s({"小口直段长度"}));
        g.label({-D / 2 - 50, L1 + L2 / 2}, p.s({"偏心距"}));
        return g;
    }
    // straight ports joined by pieces that move the axis by the X and Y offsets
    std::vector<QVector3D> pts{{0, 0, 0}};
    const double port = p.v({"端口高度"}, 250);
    pts.push_back({0, 0, static_cast<float>(port)});
    for (int k = 0; k < 3; ++k) {
        const char* xs[3] = {"X向偏移", "第二段X向偏移", "第三段X向偏移"};
        const char* ys[3] = {"Y向偏移", "第二段Y向偏移", "第三段Y向偏移"};
        // Stops at the first step with no X offset; a missing Y offset counts as 0.
        if (!p.has({xs[k]})) break;
        const int ix = k == 0 ? p.find({xs[0]}) : p.find({xs[k]});
        const int iy = k == 0 ? p.find({ys[0]}) : p.find({ys[k]});
        const double dx = p.values[ix], dy = iy >= 0 ? p.values[iy] : 0;
        // Every step rises by the connecting length, scaled to 0.6 for names containing 斜向.
        const double rise = p.v({"连接管长度", "连接管斜长", "过渡段长度"}, 250) * (p.named("斜向") ? 0.6 : 1);
        const QVector3D last = pts.back();
        pts.push_back(last + QVector3D(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(rise)));
    }
    pts.push_back(pts.back() + QVector3D(0, 0, static_cast<float>(port)));
    // Only the first and last segments get end rings, so the joints between segments show none.
    for (size_t i = 0; i + 1 < pts.size(); ++i) pipe3(g, pts[i], pts[i + 1], d / 2, i == 0, i + 2 == pts.size());
    g.label(pr(0, 0, 0) + QPointF(-D / 2 - 50, 60), p.s({"圆管内径"}));
    return g;
}

Figure viewDuct(const Params& p) {
    Figure g;
    const double L = p.v({"烟道长度"}, 3000), h1 = p.v({"第一段高度"}, 1750), h2 = p.v({"第二段高度"}, 625);
    const double h3 = p.v({"第三段高度"}, 1950), h4 = p.v({"第四段高度"}, 825);
    // the duct's side: a floor and a roof of arcs falling from the inlet to the outlet
    QPolygonF roof;
    const double hs[4] = {h1, h2, h3, h4};
    // The roof is sampled 49 times across three segments; each eases from one height to the next
    // with (1 − cos πu) / 2, flat at both joints. At t = 0.5, seg is 1.5, k is 1 and s is 0.5,
    // halfway between h2 and h3. k is capped at 2 so that t = 1 ends on h4.
    for (int i = 0; i <= 48; ++i) {
        const double t = i / 48.0, seg = t * 3;
        const int k = std::min(2, static_cast<int>(seg));
        const double u = seg - k, s = (1 - std::cos(u * kPi)) / 2;
        roof << QPointF(L * t, hs[k] + (hs[k + 1] - hs[k]) * s);
    }
    g.poly(roof);
    g.line({0, 0}, {L, 0});
    g.line({0, 0}, roof.first());
    g.line({L, 0}, roof.last());
    g.label({L / 2, -120}, p.s({"烟道长度"}));
    g.label({-150, h1 / 2}, p.s({"第一段高度"}));
    g.label({L + 150, h4 / 2}, p.s({"第四段高度"}));
    g.label({L / 3, h2 + 250}, p.s({"第二圆弧半径"}));
    return g;
}

Figure viewConeFamily(const Params& p, const QString& shape) {
    Figure g;
    const double D = p.v({"大口内径", "锥底内径", "主锥大口内径", "椭圆长径", "下口长轴"}, 400);
    const double Db = p.v({"椭圆短径", "短轴"}, D);  // the base's other axis
    // There is an apex when a cone has no small mouth, always for an oblique cone, and when an
    // elliptic cone has no top mouth.
    const bool apex = (shape == "cone" && !p.has({"小口内径"})) || shape == "obliquecone" ||
                      (shape == "ellipcone" && !p.has({"圆口内径", "上口长轴"}));
    const double d = apex ? 0 : p.v({"小口内径", "主锥小口内径", "圆口内径", "上口长轴"}, D * 0.6);
    // an elliptic top mouth gives its short axis right after its long one
    const int topLong = p.find({"上口长轴"});
    // The value right after the top's long axis is read as its short axis; otherwise the top is
    // round with diameter d.
    const double db = topLong >= 0 && topLong + 1 < static_cast<int>(p.values.size()) ? p.values[topLong + 1] : d;
    const double H = p.v({"锥管高度", "锥体高度", "高度", "锥高", "主锥高度"}, 400);
    const double ex = p.v({"锥顶偏心距", "X向偏心距", "偏心距"}, 0), ey = p.v({"Y向偏心距"}, 0);
    const double cut = p.v({"斜截角度", "小口倾斜角", "圆口倾斜角", "倾斜角", "轴线夹角"}, 0) * kDeg;
    // A base cut height only tilts the base ring by a fixed 20°; its value is not used.
    const double baseCut = p.has({"大口斜截高度"}) ? 20 * kDeg : 0;
    const QPolygonF base = ring3(0, 0, 0, D / 2, Db / 2, baseCut);
    g.poly(base);
    QPolygonF top;
    if (d > 0) {
        top = ring3(ex, ey, H, d / 2, db / 2, cut);
        g.poly(top);
        generators(g, base, top, 8);
    } else {
        const QPointF apex = pr(ex, ey, H);
        for (const QPointF& q : {pr(-D / 2, 0, 0), pr(D / 2, 0, 0)}) g.line(q, apex);
        // The base ring has 65 points; indices 0, 8, …, 56 give eight generators to the apex.
        for (int i = 0; i < 8; ++i) g.thin.push_back(QPolygonF{base[i * 8], apex});
    }
    if (p.has({"平口高度"})) {
        const double hp = p.v({"平口高度"}, 0);
        // The flat mouth at height hp is interpolated linearly between the mouths, with its centre
        // moved by ex × hp / H and a fixed 15° tilt.
        g.poly(ring3(ex * hp / H, 0, hp, (D + (d - D) * hp / H) / 2, (D + (d - D) * hp / H) / 2, 15 * kDeg));
    }
    // Division lines join the rings at index k × 64 / n: four divisions use 0, 16, 32 and 48.
    if (p.has({"分块数"}))
        for (int k = 0; k < static_cast<int>(p.v({"分块数"}, 4)); ++k)
            g.line(base[k * 64 / static_cast<int>(p.v({"分块数"}, 4))],
                   top.isEmpty() ? base[0] : top[k * 64 / static_cast<int>(p.v({"分块数"}, 4))]);
    // The knuckle ring sits 8% of H below the base and is joined to the base by its two side
    // lines.
    if (p.has({"折边处内径"})) {
        const double d3 = p.v({"折边处内径"}, D);
        g.poly(ring3(0, 0, -H * 0.08, d3 / 2, d3 / 2));
        g.line(pr(-d3 / 2, 0, -H * 0.08), pr(-D / 2, 0, 0));
        g.line(pr(d3 / 2, 0, -H * 0.08), pr(D / 2, 0, 0));
    }
    if (shape == "conetee" || shape == "conepipe") {
        // the branch or the crossing pipe: its own diameter, height, slope and offset
        const double dp = p.v({"支管内径", "圆管内径", "支锥大口内径"}, D * 0.4);
        const double hc = p.v({"支管中心高", "圆管中心高", "支锥中心高", "支管高度", "锥管高度"}, H / 2);
        const double lp = p.v({"支管长度", "圆管长度", "支锥长度"}, D);
        const double ap = p.v({"支管倾斜角"}, shape == "conepipe" ? 0 : 30) * kDeg;
        const double off = p.v({"支管偏心距", "圆管中心偏距", "支锥偏心距"}, 0);
        // rAt is the cone's radius at the branch height, interpolated linearly and capped at the
        // top.
        const double rAt = (D + (std::max(d, 0.0) - D) * std::min(1.0, hc / H)) / 2;
        // A crossing pipe starts lp / 2 left of the axis and runs its full length; a tee branch
        // starts at 0.8 rAt, just inside the cone's side.
        const QPointF s = pr(shape == "conepipe" ? -lp / 2 : rAt * 0.8, off, hc);
        const QPointF e = s + QPointF(std::cos(ap), std::sin(ap)) * (shape == "conepipe" ? lp : lp + rAt * 0.5);
        pipe(g, s, e, dp / 2, shape == "conepipe", true);
        if (p.has({"支锥小口内径"}))
            g.poly(rotated(ellipse(e.x(), e.y(), 0.28 * p.v({"支锥小口内径"}, dp) / 2, p.v({"支锥小口内径"}, dp) / 2),
                           e, ap));
    }
    g.centre(pr(0, 0, -40), pr(0, 0, H + 60));
    g.label(pr(0, -Db / 2, 0) + QPointF(0, -45), p.s({"锥底内径", "大口内径", "下口长轴"}));
    g.label(pr(D / 2, 0, H / 2) + QPointF(60, 0), p.s({"高度", "锥体高度"}));
    if (d > 0) g.label(pr(ex, ey, H) + QPointF(d * 0.3, -db * 0.15), p.s({"小口内径", "上口长轴"}));
    return g;
}

Figure viewPipeConeOf(const Params& p) {
    const double D = p.v({"圆管内径"}, 300);
    const double dSmall = p.v({"锥管小口内径", "小口内径"}, D * 0.6);
    const double L = p.v({"锥管长度", "锥管高度"}, 300);
    const double a = p.v({"两轴线夹角", "轴线夹角"}, 35);
    const double h = p.v({"交点高度", "锥管中心位置", "高度"}, 200);
    // Reuses the pipe-and-reducer drawing with this component's values, then swaps its fixed
    // labels for the page's symbols.
    Figure f = viewPipeCone(D, h, dSmall, L, a);
    const double e = p.v({"偏心距", "偏移距离"}, 0);
    if (p.has({"锥管大口内径"}) || e != 0) {
        // the cone's big mouth on the pipe, off its axis by the offset: an end view beside it
        const double big = p.v({"锥管大口内径"}, dSmall * 1.4);
        // The end view is placed to the right, at the joint height, with the cone's big mouth
        // moved off centre by e.
        const QPointF c(D * 1.6 + big / 2, h);
        f.poly(ellipse(c.x(), c.y(), D / 2, D / 2));
        f.line(c + QPointF(e - big / 2, 0), c + QPointF(e - dSmall / 2, L * 0.8));
        f.line(c + QPointF(e + big / 2, 0), c + QPointF(e + dSmall / 2, L * 0.8));
    }
    // A pipe length only extends the left outline downward by 30% of it.
    if (p.has({"圆管长度", "支管长度"})) f.line({-D / 2, -p.v({"圆管长度", "支管长度"}, 400) * 0.3}, {-D / 2, 0});
    f.labels.clear();
    f.label({0, -0.28 * D / 2 - 40}, p.s({"圆管内径"}));
    f.label({-D / 2 - 40, h / 2}, p.s({"交点高度"}));
    // Label points follow the axis at a degrees from the vertical, as in viewPipeCone.
    f.label(QPointF(std::sin(a * kDeg), std::cos(a * kDeg)) * (L + 60) + QPointF(0, h),
            p.s({"锥管小口内径", "小口内径"}));
    f.label(QPointF(std::sin(a * kDeg), std::cos(a * kDeg)) * (L / 2) + QPointF(D * 0.6 + 40, h), p.s({"锥管长度"}));
    f.label(QPointF(20, h + 70), p.s({"两轴线夹角"}));
    f.label(QPointF(D / 2 + 60, h * 0.4), p.s({"偏移距离"}));
    return f;
}

Figure viewRectFamily(const Params& p, const QString& shape) {
    Figure g;
    const double L1 = p.v({"上口长度", "进口长度"}, 320), W1 = p.v({"上口宽度", "进口宽度"}, 240);
    const double L2 = p.v({"下口长度", "出口长度", "左出口长度"}, 420),
                 W2 = p.v({"下口宽度", "出口宽度", "左出口宽度"}, 300);
    // The height falls back to the bend-height and bend-radius keys, so elbows reuse it as their
    // size.
    const double H = p.v({"高度", "弯头高度", "弯曲半径"}, 500);
    const double px = p.v({"X向偏心距"}, 0), py = p.v({"Y向偏心距"}, 0);
    if (shape == "rectreducer") {
        const double t1 = p.v({"上口倾斜角", "斜口角度", "上口长边倾斜角"}, 0) * kDeg;
        const double t2 = p.v({"上口短边倾斜角"}, 0) * kDeg;
        // The top is tilted by t1 about the x axis and t2 about the y axis, then moved by the
        // offsets to height H.
        const QPolygonF bot = box3(0, 0, 0, L2, W2), top = box3(px, py, H, L1, W1, 0, t1, t2);
        g.poly(bot);
        g.poly(top);
        // Corner i of the bottom joins corner i of the top; the edge at index 2, the (−x, −y)
        // corner, goes in the thin list.
        for (int i = 0; i < 4; ++i) (i == 2 ? g.thin : g.lines).push_back(QPolygonF{bot[i], top[i]});
        g.label(pr(px, py - W1 / 2, H) + QPointF(0, -35), p.s({"上口长度"}));
        g.label(pr(px + L1 / 2, py, H) + QPointF(40, 0), p.s({"上口宽度"}));
        g.label(pr(0, -W2 / 2, 0) + QPointF(0, -40), p.s({"下口长度"}));
        g.label(pr(L2 / 2, 0, 0) + QPointF(45, -10), p.s({"下口宽度"}));
        g.label(pr(-L2 / 2, 0, H / 2) + QPointF(-45, 0), p.s({"高度"}));
        return g;
    }
    if (shape == "rectpants") {
        const double l3 = p.v({"右出口长度"}, 280), w3 = p.v({"右出口宽度"}, 200), gap = p.v({"两出口中心距"}, 360);
        const double hf = p.v({"分叉高度"}, 400), Ht = p.v({"高度"}, 600);
        // The inlet sits at height Ht and the two outlets on the floor gap apart; each outlet gets
        // four generators to the inlet.
        const QPolygonF in = box3(0, py, Ht, L1, W1), a = box3(-gap / 2, 0, 0, L2, W2), b = box3(gap / 2, 0, 0, l3, w3);
        g.poly(in);
        g.poly(a);
        g.poly(b);
        generators(g, a, in, 4);
        generators(g, b, in, 4);
        g.line(pr(0, 0, hf), pr(0, py, Ht));
        return g;
    }
    // an elbow: the side of a bend from the inlet to the outlet, the sections tapering between them
    const double ang = p.v({"弯头角度"}, p.has({"出口倾斜角"}) ? 90 - p.v({"出口倾斜角"}, 30) : 90) * kDeg;
    const double R = p.has({"弯曲半径"}) ? p.v({"弯曲半径"}, 500) : H * 0.8;
    QPolygonF inner, outer;
    for (int i = 0; i <= 24; ++i) {
        // Across 25 stations the section width tapers from L1 to L2. The inner and outer edges lie
        // at R ∓ w/2 about (R, 0), drifting up to 20% of the X offset.
        const double a = ang * i / 24, w = L1 + (L2 - L1) * i / 24.0;
        inner << QPointF(R - (R - w / 2) * std::cos(a), (R - w / 2) * std::sin(a)) + QPointF(px * 0.2 * i / 24, 0);
        outer << QPointF(R - (R + w / 2) * std::cos(a), (R + w / 2) * std::sin(a)) + QPointF(px * 0.2 * i / 24, 0);
    }
    g.poly(inner);
    g.poly(outer);
    g.line(inner.first(), outer.first());
    g.line(inner.last(), outer.last());
    // Thin cross-section lines are drawn at stations 4, 8, 12, 16 and 20.
    for (int i = 4; i < 24; i += 4) g.thin.push_back(QPolygonF{inner[i], outer[i]});
    return g;
}

Figure viewRectBranchOf(const Params& p) {
    Figure g;
    // The main is round only when a round-pipe diameter is given and the name holds neither of the
    // two markers.
    const bool roundMain = p.has({"圆管内径"}) && !p.named("矩形管上接") && !p.named("组合");
    const bool coneMain = p.named("圆锥台");
    if (coneMain) {
        // A cone main reuses viewCone with its labels dropped, since its D, H and d symbols are
        // not this page's.
        g = viewCone(p.v({"大口内径"}, 800), p.v({"高度"}, 600), p.v({"小口内径"}, 400), 0);
        g.labels.clear();
    } else if (roundMain) {
        pipe(g, {0, 0}, {p.v({"圆管长度"}, 600), 0}, p.v({"圆管内径"}, 400) / 2);
    } else {
        const double l = p.v({"矩形管长度", "主管长度"}, 800), h = p.v({"矩形管高度", "主管高度"}, 360);
        g.poly(QPolygonF{QPointF(0, -h / 2), QPointF(l, -h / 2), QPointF(l, h / 2), QPointF(0, h / 2),
                         QPointF(0, -h / 2)});
        g.line({l * 0.08, h / 2 + 60}, {l * 0.08 + 60, h / 2 + 90});
    }
    const double a = p.v({"夹角", "支管倾斜角"}, 90) * kDeg;
    const double at = p.v({"支管中心位置", "矩形管中心位置", "圆管中心位置"}, 300);
    const double top = coneMain ? p.v({"矩形管中心高"}, 300) : p.v({"圆管内径"}, 400) / 2;
    const QPointF o(coneMain ? 0 : at, top), ax(std::cos(a), std::sin(a)), n(-ax.y(), ax.x());
    const double len = p.v({"支管长度", "矩形管长度", "圆管高度"}, 400);
    const double w1 = p.v({"支管厚度方向边长", "支管大口长度", "矩形管宽度", "矩形支管长度"}, 300);
    const double w2 = p.v({"支管小口长度"}, w1);
    // A round branch on a non-round main is drawn as an upright pipe, returning before the
    // rectangular branch and the labels.
    if (p.has({"圆管高度"}) && !roundMain) {
        // a round branch on a rectangular main
        pipe(g, o, o + QPointF(0, p.v({"圆管高度"}, 200)), p.v({"圆管内径"}, 240) / 2, false, true);
        if (p.named("组合"))
            for (double s : {-1.0, 1.0})
                g.line(o + QPointF(p.v({"两支管中心距"}, 600) * 0.5 + s * w1 / 2, 0),
                       o + QPointF(p.v({"两支管中心距"}, 600) * 0.5 + s * w1 / 2 + len * std::cos(a) * 0.5, len * 0.6));
        return g;
    }
    // The branch tapers from w1 where it meets the main to w2 at its far end.
    const QPointF e1 = o + ax * len + n * (w2 / 2), e2 = o + ax * len - n * (w2 / 2);
    g.line(o + n * (w1 / 2), e1);
    g.line(o - n * (w1 / 2), e2);
    g.line(e1, e2);
    g.centre(o, o + ax * (len + 40));
    g.label({p.v({"圆管长度"}, 600) / 2, -p.v({"圆管内径"}, 400) / 2 - 45}, p.s({"圆管长度"}));
    g.label(o + ax * (len * 0.6) + n * (w1 / 2 + 45), p.s({"支管长度"}));
    g.label(e1 + (e2 - e1) * 0.5 + ax * 40, p.s({"支管厚度方向边长"}));
    g.label(o + QPointF(70, 30), p.s({"夹角"}));
    g.label({at / 2, top + 40}, p.s({"支管中心位置"}));
    g.label({-40, 0}, p.s({"圆管内径"}));
    return g;
}

Figure viewSphereOf(const Params& p) {
    Figure g;
    // The sphere is always drawn at radius 300; only the gore count and the name's variants change
    // the drawing.
    const double R = 300;
    const int N = static_cast<int>(p.v({"分瓣数"}, 12));
    const bool half = p.named("半球"), cap = p.named("球冠"), bands = p.named("分带");
    // Outlines start at 36° for a cap, at the equator for a hemisphere, and at the bottom pole for
    // a full sphere.
    const double from = cap ? kPi / 5 : half ? 0 : -kPi / 2;
    g.poly(arc(0, 0, R, R, from, kPi - from, 64));
    if (half || cap) {
        // A cut shape shows its rim as a line plus the front half of its flattened circle at that
        // height.
        const double y = R * std::sin(from);
        g.line({-R * std::cos(from), y}, {R * std::cos(from), y});
        g.poly(arc(0, y, R * std::cos(from), 0.28 * R * std::cos(from), kPi, 2 * kPi));
    } else {
        g.poly(arc(0, 0, R, R, kPi, 2 * kPi, 64));
    }
    if (bands) {
        // Banding draws five latitude circles at 30° steps instead of meridians.
        for (int i = 1; i < 6; ++i) {
            const double a = -kPi / 2 + kPi * i / 6, rr = R * std::cos(a);
            g.poly(arc(0, R * std::sin(a), rr, 0.28 * rr, kPi, 2 * kPi));
        }
    } else {
        // Each meridian is an ellipse arc with half-width R cos(πi / N), mirrored to the left;
        // with N 12 these are i = 1 to 5.
        for (int i = 1; i < N / 2; ++i) {
            const double rx = R * std::cos(kPi * i / N);
            const QPolygonF m = arc(0, 0, rx, R, std::max(from, -kPi / 2), kPi / 2);
            g.poly(m);
            QPolygonF mirrored;
            for (const QPointF& q : m) mirrored << QPointF(-q.x(), q.y());
            g.poly(mirrored);
        }
        g.line({0, R * std::sin(std::max(from, -kPi / 2))}, {0, R});
        // A cap gets a small ring near its top.
        if (cap) g.poly(ellipse(0, R * 0.85, R * 0.3, 0.28 * R * 0.3));
    }
    g.label({0, -R - 40}, p.s({"球体内径"}));
    g.label({R * 0.45, R * 0.2}, p.s({"分瓣数"}));
    return g;
}

Figure viewHelix(const Params& p, const QString& /*shape*/) {
    Figure g;
    const bool square = p.named("方形");
    // The outer radius adds half the diameter to the radius, or to half the side length for a
    // square path; normally only one of the two is given.
    const double Ro = p.v({"叶片外径", "外圈直径"}, 0) / 2 + p.v({"外圈半径", "外圈边长"}, 0) * (square ? 0.5 : 1);
    const double Ri = p.v({"叶片内径", "内圈直径"}, 0) / 2 + p.v({"内圈半径", "内圈边长"}, 0) * (square ? 0.5 : 1);
    const double P0 = p.v({"起始螺距", "螺距"}, 320), P1 = p.v({"终止螺距"}, P0);
    const double wall = p.v({"槽帮高度", "外侧帮高"}, 0), raise = p.v({"加高段高度"}, 0);
    // One and a quarter turns when a rotation angle is given, otherwise one and a half.
    const double turns = p.has({"旋转角度"}) ? 0.25 + 1.0 : 1.5;
    QPolygonF o, in, w;
    // There are 145 samples, and the pitch changes linearly from P0 to P1 along them.
    for (int i = 0; i <= 144; ++i) {
        const double t = 2 * kPi * turns * i / 144;
        const double P = P0 + (P1 - P0) * i / 144.0;
        double x = std::sin(t), c = std::cos(t);
        if (square) {
            // a square path: the sine pushed to its corners
            x = std::clamp(x * 1.4, -1.0, 1.0);
            c = std::clamp(c * 1.4, -1.0, 1.0);
        }
        // Height rises one pitch per turn, plus c × 0.15 Ro so the path reads as a tilted ellipse;
        // with P 320 at t = π it is 160 − 0.15 Ro.
        const double z = P * t / (2 * kPi) + c * Ro * 0.15;
        o << QPointF(Ro * x, z);
        in << QPointF(std::max(Ri, 30.0) * x, z + 12);
        if (wall > 0) w << QPointF(Ro * x, z + wall);
    }
    g.poly(o);
    g.poly(in);
    if (!w.isEmpty()) g.poly(w);
    if (raise > 0) g.line(o.last(), o.last() + QPointF(0, raise));
    const double top = o.last().y();
    g.centre({0, -40}, {0, top + 40});
    // The inner pipe's radius is at least 40.
    if (p.has({"圆管长度"}) || p.named("内管")) pipe(g, {0, -60}, {0, top + 60}, std::max(Ri, 40.0), true, true);
    g.label({Ro + 40, P0 / 2}, p.s({"螺距"}));
    g.label({0, -70}, p.s({"叶片外径"}));
    return g;
}

Figure viewVoluteOf(const Params& p) {
    Figure g;
    const double R1 = p.v({"圆口内半径"}, 1184), R2 = p.v({"渐开线起始内半径"}, 1354),
                 R3 = p.v({"渐开线后段内半径"}, 1594);
    const double L2 = p.v({"直板段长度"}, 1052);
    QPolygonF s;
    for (int i = 0; i <= 96; ++i) {
        const double t = 2 * kPi * i / 96;
        // The radius grows linearly with t, to R2 + 1.6 (R3 − R2) after one turn; the defaults
        // give 1354 + 1.6 × 240 = 1738.
        const double rr = R2 + (R3 - R2) * t / (2 * kPi) + (R3 - R2) * 0.3 * t / kPi;
        s << QPointF(rr * std::cos(t), rr * std::sin(t));
    }
    g.poly(s);
    // The straight plate drops L2 from the spiral's end, with a parallel line at x = R2.
    g.line(s.last(), s.last() + QPointF(0, -L2));
    g.line({R2, 0}, {R2, -L2});
    // The round mouth is drawn at 60% of its radius.
    g.poly(ellipse(0, 0, R1 * 0.6, R1 * 0.6));
    g.label({0, 0}, p.s({"圆口内半径"}));
    g.label({-R3 - 150, 200}, p.s({"渐开线后段内半径"}));
    g.label({R2 + 150, -L2 / 2}, p.s({"直板段长度"}));
    return g;
}

Figure viewHeadOf(const Params& p) {
    Figure g;
    const double d = p.v({"封头内径", "大口内径"}, 2500), h = p.v({"封头高度", "高度"}, 650);
    const double st = p.v({"直边高度"}, 0);
    // A small mouth means a cone head: a short knuckle up to 8% of the height, then straight sides
    // to the small mouth.
    if (p.has({"小口内径"})) {
        // a cone head with a knuckle at its big mouth
        const double d2 = p.v({"小口内径"}, 500), d3 = p.v({"折边处内径"}, d * 0.95);
        g.line({-d / 2, 0}, {-d3 / 2, h * 0.08});
        g.line({d / 2, 0}, {d3 / 2, h * 0.08});
        g.line({-d3 / 2, h * 0.08}, {-d2 / 2, h});
        g.line({d3 / 2, h * 0.08}, {d2 / 2, h});
        g.poly(arc(0, 0, d / 2, 0.28 * d / 2, kPi, 2 * kPi));
        g.poly(ellipse(0, h, d2 / 2, 0.28 * d2 / 2));
        g.label({0, -0.28 * d / 2 - 80}, p.s({"大口内径"}));
        g.label({0, h + 0.28 * d2 / 2 + 80}, p.s({"小口内径"}));
        g.label({d / 2 + 120, h / 2}, p.s({"高度"}));
        return g;
    }
    const bool dished = p.named("碟形");
    if (dished) {
        // a large crown and small knuckles
        const double Rc = d * 0.9, kn = d * 0.12;
        const double yc = st + h - Rc;
        const double a0 = std::asin(std::min(1.0, (d / 2 - kn) / Rc));
        g.poly(arc(0, yc, Rc, Rc, kPi / 2 - a0, kPi / 2 + a0));
        // Each knuckle is a quarter ellipse whose height makes up what the crown leaves: h − Rc (1
        // − cos a0).
        g.poly(arc(d / 2 - kn, st, kn, h - Rc * (1 - std::cos(a0)), 0, kPi / 2 - a0));
        g.poly(arc(-(d / 2 - kn), st, kn, h - Rc * (1 - std::cos(a0)), kPi / 2 + a0, kPi));
    } else {
        g.poly(arc(0, st, d / 2, h, 0, kPi));
        if (p.has({"分瓣圆直径"})) {
            const double d1 = p.v({"分瓣圆直径"}, 1500);
            // y1 is where the half ellipse is d1 / 2 wide; d1 1500 on d 2500 gives √(1 − 0.36) =
            // 0.8, so y1 = st + 0.8 h.
            const double y1 = st + h * std::sqrt(std::max(0.0, 1 - (d1 / d) * (d1 / d)));
            g.line({-d1 / 2, y1}, {d1 / 2, y1});
            for (int i = -3; i <= 3; ++i)
                g.thin.push_back(QPolygonF{QPointF(i * d1 / 7, y1), QPointF(i * d / 7.5, st + h * 0.2)});
        }
    }
    g.line({-d / 2, 0}, {-d / 2, st});
    g.line({d / 2, 0}, {d / 2, st});
    g.poly(arc(0, 0, d / 2, 0.2 * d / 2, kPi, 2 * kPi));
    g.centre({0, -100}, {0, st + h + 100});
    g.label({0, -0.2 * d / 2 - 120}, p.s({"封头内径"}));
    g.label({d / 2 + 150, st + h / 2}, p.s({"封头高度"}));
    g.label({-d / 2 - 150, st / 2}, p.s({"直边高度"}));
    return g;
}

// Dispatch is by shape key; the cases run in order, so the fixed family-6, number-1 branch must
// come before the general rectangular-branch case.
Figure viewShape(const QString& shape, const Params& p, int f, int k) {
    if (shape == "cutpipe") return viewCutPipe();
    if (shape == "rectbranch" && f == 6 && k == 1) return viewRectBranch();
    if (shape == "r2s") return viewTransition(p);
    if (shape == "r2s2") return viewTwoSquares(p);
    if (shape == "elbow2" || shape == "elbown") return viewElbow(p, shape);
    // A cone elbow is drawn as an elbow in family 2 or when its name says so, and otherwise as a
    // cone with a branch.
    if (shape == "conelbow") return f == 2 || p.named("弯头") ? viewElbow(p, shape) : viewConeFamily(p, "conetee");
    if (shape == "tee" || shape == "cross" || shape == "tee2" || shape == "tee3" || shape == "elbowtee")
        return viewTee(p, shape);
    if (shape == "ytee" || shape == "pants") return viewBranches(p, shape);
    if (shape == "offset" || shape == "reducer") return viewOffsetPipe(p, shape);
    if (shape == "duct") return viewDuct(p);
    if (shape == "cone" || shape == "frustum" || shape == "obliquecone" || shape == "ellipcone" || shape == "conetee" ||
        shape == "conepipe")
        return viewConeFamily(p, shape);
    if (shape == "pipecone") return viewPipeConeOf(p);
    if (shape == "rectreducer" || shape == "rectelbow" || shape == "rectpants") return viewRectFamily(p, shape);
    if (shape == "rectbranch") return viewRectBranchOf(p);
    if (shape == "sphere") return viewSphereOf(p);
    if (shape == "flight" || shape == "chute") return viewHelix(p, shape);
    if (shape == "volute") return viewVoluteOf(p);
    if (shape == "head") return viewHeadOf(p);
    // unknown shape: a plain pipe
    Figure g;
    // A shape key not listed falls through to this plain upright pipe.
    pipe(g, {0, 0}, {0, 400}, 120);
    return g;
}

// ---------------------------------------------------------------- developed patterns for the legends

Figure patternPipe(double D, double H, double slope, bool both) {
    // Parallel-line development: the cut edge is the curve H - slope * r * cos(theta).
    Figure f;
    // The strip is one circumference, πD, wide.
    const double r = D / 2, W = kPi * D;
    QPolygonF top, bot;
    for (int i = 0; i <= 48; ++i) {
        const double th = 2 * kPi * i / 48;
        const double x = W * i / 48;
        // For the cut pipe, slope tan 25° ≈ 0.466 and r 177 give an amplitude of about 82.5, so
        // the edge swings between about 167.5 and 332.5.
        top << QPointF(x, H - slope * r * std::cos(th));
        // With `both`, the lower edge is cut too, at 0.6 of the upper curve's amplitude.
        bot << QPointF(x, both ? slope * r * std::cos(th) * 0.6 : 0);
    }
    f.poly(top);
    f.poly(bot);
    f.line(top.first(), bot.first());
    f.line(top.last(), bot.last());
    // Thirteen generators every fourth sample, 30° of the round apart.
    for (int i = 0; i <= 12; ++i) f.thin.push_back(QPolygonF{bot[i * 4], top[i * 4]});
    f.label({W / 2, -40}, QString::fromUtf8("πD"));
    return f;
}

Figure patternSector(double R, double r, double ang) {
    Figure f;
    // The fan is centred on the vertical and spans `ang` radians; r 0 gives a full sector to the
    // centre.
    const double a0 = kPi / 2 - ang / 2, a1 = kPi / 2 + ang / 2;
    f.poly(arc(0, 0, R, R, a0, a1, 64));
    if (r > 0) f.poly(arc(0, 0, r, r, a0, a1, 64));
    f.line({r * std::cos(a0), r * std::sin(a0)}, {R * std::cos(a0), R * std::sin(a0)});
    f.line({r * std::cos(a1), r * std::sin(a1)}, {R * std::cos(a1), R * std::sin(a1)});
    // Eleven thin radii divide the fan into 12 equal angles.
    for (int i = 1; i < 12; ++i) {
        const double a = a0 + (a1 - a0) * i / 12;
        f.thin.push_back(
            QPolygonF{QPointF(r * std::cos(a), r * std::sin(a)), QPointF(R * std::cos(a), R * std::sin(a))});
    }
    f.label({0, R * 0.5}, "R");
    return f;
}

Figure patternRoundToSquare(double D, double A, double H) {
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
    // Each of the four quarters lays a base edge of length A and seven points above it. A point's
    // height is the straight-line length from the nearer square corner to a point on the round
    // edge: for D 300, A 500 and H 300 at a = 0 that is √(90000 + 100²) ≈ 316.2. Points spread 1.6
    // × r sin a about the edge's middle.
    for (int q = 0; q < 4; ++q) {
        const QPointF c(x, 0);
        lower << c << QPointF(x + A, 0);
        for (int i = 0; i <= per; ++i) {
            const double a = -kPi / 4 + (kPi / 2) * i / per;
            const double dx = r * std::sin(a) * 1.0;
            const double len = std::sqrt(H * H + std::pow(A / 2 - r * std::cos(a), 2) + std::pow(r * std::sin(a), 2));
            const QPointF p(x + A / 2 + dx * 1.6, len);
            upper << p;
            // Points 0 to 3 fan from the quarter's left corner and 4 to 6 from its right one.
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

Figure patternRectFaces(double L1, double W1, double L2, double W2, double H) {
    Figure f;
    double x = 0;
    // Faces alternate long and short sides, bottom length first, top length second.
    const double lens[4][2] = {{L2, L1}, {W2, W1}, {L2, L1}, {W2, W1}};
    QPolygonF top;
    for (auto& l : lens) {
        // Each face is a trapezoid, its top inset by dx on both sides: 420 below and 320 above
        // give dx 50.
        const double dx = (l[0] - l[1]) / 2;
        const QPolygonF face{QPointF(x, 0), QPointF(x + l[0], 0), QPointF(x + l[0] - dx, H), QPointF(x + dx, H),
                             QPointF(x, 0)};
        f.poly(face);
        f.thin.push_back(QPolygonF{QPointF(x, 0), QPointF(x + l[0] - dx, H)});
        // Faces are laid side by side, 40 apart.
        x += l[0] + 40;
    }
    f.label({L2 / 2, -40}, "L2");
    f.label({L2 + 40 + W2 / 2, -40}, "W2");
    return f;
}

Figure patternGores(int shown) {
    Figure f;
    // A gore is half a meridian (πR) long and 1/12 of the equator (about 157) wide at its middle.
    const double R = 300, len = kPi * R, w = 2 * kPi * R / 12;
    for (int g = 0; g < shown; ++g) {
        const double cx = g * (w + 30);
        QPolygonF l, r;
        for (int i = 0; i <= 24; ++i) {
            const double t = -kPi / 2 + kPi * i / 24;
            // The half-width shrinks with cos t, closing to points at both ends.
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

Figure patternAnnulus(double R, double r, double gap) {
    Figure f;
    // A ring with a wedge of `gap` radians cut out around the +x direction, bounded by two radial
    // lines.
    const double a0 = gap / 2, a1 = 2 * kPi - gap / 2;
    f.poly(arc(0, 0, R, R, a0, a1, 96));
    f.poly(arc(0, 0, r, r, a0, a1, 96));
    f.line({r * std::cos(a0), r * std::sin(a0)}, {R * std::cos(a0), R * std::sin(a0)});
    f.line({r * std::cos(a1), r * std::sin(a1)}, {R * std::cos(a1), R * std::sin(a1)});
    f.label({0, 0}, "r");
    f.label({0, R + 30}, "R");
    return f;
}

Figure patternStrip(double L, double W) {
    Figure f;
    f.poly(QPolygonF{QPointF(0, 0), QPointF(L, 0), QPointF(L, W), QPointF(0, W), QPointF(0, 0)});
    // Eleven thin lines divide the strip into 12 equal parts.
    for (int i = 1; i < 12; ++i) f.thin.push_back(QPolygonF{QPointF(L * i / 12, 0), QPointF(L * i / 12, W)});
    f.label({L / 2, -40}, "L");
    return f;
}

Figure patternWithHole(double D, double L, double w, double h) {
    // The strip is half a circumference, πD / 2, high, with no division lines.
    Figure f = patternStrip(L, kPi * D / 2);
    f.thin.clear();
    const double cx = L / 2, cy = kPi * D / 4;
    QPolygonF hole;
    for (int i = 0; i <= 48; ++i) {
        const double t = 2 * kPi * i / 48;
        // The hole is a w × h ellipse whose x offsets are scaled by 1 + 0.25 |sin t|.
        hole << QPointF(cx + w / 2 * std::cos(t) * (1 + 0.25 * std::abs(std::sin(t))), cy + h / 2 * std::sin(t));
    }
    f.poly(hole);
    return f;
}

Figure legendFigure(const QString& shape, int f, int k, int legend) {
    // v counts from 0; most shapes alternate two patterns on its parity, so legend 2 gets the
    // second one.
    const int v = legend - 1;
    if (shape == "cutpipe") return patternPipe(354, 250, std::tan(25 * kPi / 180), false);
    if (shape == "elbow2" || shape == "elbown" || shape == "offset" || shape == "elbowtee" || shape == "reducer")
        return v % 2 == 0 ? patternPipe(360, 220, 0.45, false) : patternPipe(360, 260, 0.45, true);
    if (shape == "tee" || shape == "cross" || shape == "tee2" || shape == "ytee" || shape == "pants" || shape == "tee3")
        return v % 2 == 0 ? patternPipe(240, 320, 0.5, false) : patternWithHole(320, 900, 380, 280);
    if (shape == "cone") return patternSector(424, 0, 2 * kPi * 150 / 335);
    if (shape == "frustum" || shape == "conelbow" || shape == "conetee" || shape == "conepipe" || shape == "head")
        return v % 2 == 0 ? patternSector(520, 300, 2.2) : patternPipe(200, 300, 0.4, false);
    if (shape == "obliquecone" || shape == "ellipcone") return patternSector(560, 0, 2.4);
    // The slope is tan(17.5°), half of 35°.
    if (shape == "pipecone")
        return v % 2 == 0 ? patternPipe(304, 200, std::tan(35 * kPi / 360), false) : patternSector(480, 300, 1.9);
    if (shape == "r2s" || shape == "r2s2") return patternRoundToSquare(300, 500, 300);
    // Family 5, number 1 gets its own face sizes; the other rectangular reducers and pants share
    // one set.
    if (shape == "rectreducer" || shape == "rectpants")
        return f == 5 && k == 1 ? patternRectFaces(320, 240, 420, 300, 500) : patternRectFaces(300, 220, 460, 360, 480);
    if (shape == "rectbranch")
        return v % 2 == 0 ? patternRectFaces(300, 300, 300, 240, 450) : patternWithHole(400, 600, 330, 240);
    // Legend 1 shows three gores and legend k > 1 shows k.
    if (shape == "sphere") return patternGores(v == 0 ? 3 : 1 + v);
    if (shape == "flight") return patternAnnulus(260, 90, 0.9);
    if (shape == "chute" || shape == "volute" || shape == "rectelbow" || shape == "duct")
        return v % 2 == 0 ? patternAnnulus(300, 160, 1.6) : patternStrip(900, 160);
    return patternStrip(800, 300);
}

// ---------------------------------------------------------------- rendering

QFont uiFont(double px, bool bold = false) {
    // The size is floored at 6 pixels; if that family is not installed, Qt falls back to another
    // font.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(6, static_cast<int>(px)));
    font.setBold(bold);
    return font;
}

// Fits the whole figure into `box` at one uniform scale, centred, flipping y because model units
// run upward.
void render(QPainter& p, const Figure& fig, const QRectF& box, double pen, bool labels) {
    QRectF b;
    bool first = true;
    auto grow = [&](const QPolygonF& poly) {
        const QRectF r = poly.boundingRect();
        b = first ? r : b.united(r);
        first = false;
    };
    for (const auto& l : fig.lines) grow(l);
    for (const auto& l : fig.thin) grow(l);
    if (labels)
        for (const auto& l : fig.labels) grow(QPolygonF{l.at});
    // A figure with nothing in it, or with a bounding box of zero width or height, is not drawn at
    // all.
    if (first || b.width() <= 0 || b.height() <= 0) return;
    // A 12-pixel margin leaves room for label text; without labels the drawing fills the box.
    const QRectF area = labels ? box.adjusted(12, 12, -12, -12) : box;
    // A 400 × 300 figure in a 376 × 276 area gives s = min(0.94, 0.92) = 0.92.
    const double s = std::min(area.width() / b.width(), area.height() / b.height());
    const double ox = area.center().x() - b.center().x() * s;
    // The y offset adds because y is negated on mapping.
    const double oy = area.center().y() + b.center().y() * s;
    auto map = [&](QPointF q) { return QPointF(ox + q.x() * s, oy - q.y() * s); };
    auto mapPoly = [&](const QPolygonF& poly) {
        QPolygonF out;
        for (const QPointF& q : poly) out << map(q);
        return out;
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen thin(QColor(0, 128, 0), std::max(1.0, pen * 0.5), Qt::DashDotLine);
    p.setPen(thin);
    // Thin lines are drawn first so the outlines cover them where they cross.
    for (const auto& l : fig.thin) p.drawPolyline(mapPoly(l));
    p.setPen(QPen(QColor(0, 0, 128), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& l : fig.lines) p.drawPolyline(mapPoly(l));
    if (labels) {
        p.setPen(QColor(200, 0, 0));
        p.setFont(uiFont(15, true));
        const QFontMetricsF fm(p.font());
        for (const auto& l : fig.labels) {
            // Empty labels from parameters without a page symbol are skipped.
            if (l.text.isEmpty()) continue;
            const QPointF c = map(l.at);
            const double w = fm.horizontalAdvance(l.text);
            // The text is centred horizontally on its point, with the baseline set about half the
            // ascent below it.
            p.drawText(QPointF(c.x() - w / 2, c.y() + fm.ascent() / 2 - 1), l.text);
        }
    }
}

// Saves at quality 90 to a side file first. The old file has to be removed before renaming,
// because QFile::rename does not overwrite an existing file.
bool saveJpeg(const QImage& img, const QString& path) {
    const QString tmp = path + ".tmp.jpg";
    if (!img.save(tmp, "JPEG", 90)) return false;
    QFile::remove(path);
    return QFile::rename(tmp, path);
}

QImage canvas(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// One row of the component table, filled in main(); `legends` sets how many legend pictures are
// drawn.
struct Component {
    int family = 0;
    int number = 0;
    QString name;
    int legends = 1;
    QString shape;
    Params params;
};

// Zero-pads to two digits, so family 3, number 7 gets the stem "3-07".
QString nn(int k) { return QString::asprintf("%02d", k); }

// Returns false so callers can write `return fail(...)` or `… || fail(...)`.
bool fail(const QString& what) {
    std::fprintf(stderr, "kestrune_picgen: cannot write %s\n", qPrintable(what));
    return false;
}

// Writes three kinds of file from one view: a GIF thumbnail, a JPEG picture with labels, and one
// JPEG per legend. It stops at the first write that fails.
bool drawComponent(const Component& c, const QString& dir) {
    const Figure view = viewShape(c.shape, c.params, c.family, c.number);
    const QString stem = QString::number(c.family) + "-" + nn(c.number);

    // Thumbnail: the drawing alone, heavier lines so it reads at gallery size.
    QImage th = canvas(kThumb);
    {
        QPainter p(&th);
        // The drawing is inset 6 pixels left and right and 5 top and bottom, without labels, at
        // the heavier pen width of 1.6.
        render(p, view, QRectF(6, 5, kThumb.width() - 12, kThumb.height() - 10), 1.6, false);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(0, 0, kThumb.width() - 1, kThumb.height() - 1);
    }
    if (!gifw::write(dir + "/bjstt" + stem + ".gif", {th})) return fail("bjstt" + stem + ".gif");

    // Component picture: name on top, the drawing with its main parameter symbols.
    QImage pic = canvas(kPicture);
    {
        QPainter p(&pic);
        p.setPen(QColor(0, 0, 128));
        p.setFont(uiFont(20, true));
        p.drawText(QRectF(0, 6, kPicture.width(), 30), Qt::AlignHCenter | Qt::AlignVCenter, c.name);
        // Labels are drawn here, so symbols the page shows appear on the picture.
        render(p, view, QRectF(30, 50, kPicture.width() - 60, kPicture.height() - 70), 2.0, true);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(0, 0, kPicture.width() - 1, kPicture.height() - 1);
    }
    if (!saveJpeg(pic, dir + "/bjpmt" + stem + ".jpg")) return fail("bjpmt" + stem + ".jpg");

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
        // The painter is ended before the image is saved, so all drawing is finished first.
        p.end();
        const QString name = "bjzktl" + stem + "z" + QString::number(k) + ".jpg";
        if (!saveJpeg(lg, dir + "/" + name)) return fail(name);
    }
    return true;
}

bool drawLanguageOption(const QString& path, const QString& text, QColor colour) {
    // A 96 × 28 button image, saved as GIF.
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
    // On failure `fail` prints the path and yields false.
    return gifw::write(path, {img}) || fail(path);
}

bool drawClosing(const QString& path) {
    QImage img = canvas(QSize(640, 400));
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, QColor(0, 96, 128));
    g.setColorAt(1, QColor(0, 40, 64));
    p.fillRect(img.rect(), g);
    // The closing picture shows the same cone fan as the cone legend next to a plain cone, under
    // three lines of text on a vertical gradient.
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
bool drawCover(const QString& path) {
    const QSize size(480, 360);
    std::vector<QImage> frames;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        // t runs 0, 1/15, …, 1 across the 16 frames.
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
        // The angle is floored at 0.15 radians, so the first frame shows a thin fan rather than
        // nothing.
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
    for (int i = 0; i < 6; ++i) frames.push_back(frames.back());
    return gifw::write(path, frames, 12) || fail(path);
}

// Reads lines of the form "#<number> <text>", trimmed, into a map; a later line with the same
// number overwrites an earlier one. An unreadable file gives an empty map, which makes the first
// component fail its name lookup.
QMap<int, QString> readTexts(const QString& path) {
    QMap<int, QString> texts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return texts;
    const QRegularExpression re(QStringLiteral("^#(\\d+) (.*)$"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const auto m = re.match(line.trimmed());
        if (m.hasMatch()) texts[m.captured(1).toInt()] = m.captured(2).trimmed();
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    // A QGuiApplication has to exist before fonts are used and text is painted on images.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestrune_picgen <output folder> <components.tsv> <texts_jt.txt>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString pic = out + "/bjpicture";
    const QString txt = out + "/bjtxt";
    // Both output folders are created, along with any missing parents.
    QDir().mkpath(pic);
    QDir().mkpath(txt);
    const QMap<int, QString> texts = readTexts(QString::fromLocal8Bit(argv[3]));

    QFile table(QString::fromLocal8Bit(argv[2]));
    if (!table.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kestrune_picgen: cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<Component> comps;
    // Each row has tab-separated columns: family, number, name text id, two columns not read here,
    // legend count, shape key and the parameter list.
    for (const QString& line : QString::fromUtf8(table.readAll()).split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        const QStringList col = line.split('\t');
        if (col.size() < 8) continue;
        Component c;
        c.family = col[0].toInt();
        c.number = col[1].toInt();
        // A name id missing from the text file aborts the run with status 1.
        c.name = texts.value(col[2].toInt());
        if (c.name.isEmpty()) {
            std::fprintf(stderr, "kestrune_picgen: no name text %s\n", qPrintable(col[2]));
            return 1;
        }
        c.legends = col[5].toInt();
        c.shape = col[6];
        c.params.name = c.name;
        // Parameters are "textId:symbol:value" entries separated by '|'; an entry with fewer than
        // three parts is skipped, and a value that does not parse becomes 0.
        for (const QString& par : col[7].split('|')) {
            const QStringList parts = par.split(':');
            if (parts.size() < 3) continue;
            // a caption may carry its symbol after it ("圆口内径 D"): the caption alone is matched
            c.params.captions << texts.value(parts[0].toInt()).section(' ', 0, 0);
            c.params.symbols << parts[1];
            c.params.values.push_back(parts[2].toDouble());
        }
        comps.push_back(c);
    }
    // With no components the run fails. Each draw call comes before `&& ok`, so every file is
    // still attempted after an earlier failure.
    bool ok = !comps.empty();
    for (const Component& c : comps) ok = drawComponent(c, pic) && ok;
    ok = drawLanguageOption(pic + "/yychinajt.gif", QString::fromUtf8("简体中文"), QColor(0, 0, 160)) && ok;
    ok = drawLanguageOption(pic + "/yychinaft.gif", QString::fromUtf8("繁體中文"), QColor(128, 0, 0)) && ok;
    ok = drawClosing(pic + "/jiewei.jpg") && ok;
    ok = drawCover(txt + "/bjfengmian.gif") && ok;
    // Exit status 0 only when every file was written.
    return ok ? 0 : 1;
}
