#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/textfile.h"

namespace plat {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Largest coordinate accepted: the original converts twips to pixels as 32-bit longs.
constexpr double kMaxCoord = 2147483647.0;
// Beyond this radius in pixels an arc is sampled by the canvas itself, only where it crosses the area
// being painted, instead of handing huge coordinates to the rasteriser.
constexpr double kBigArcPixels = 8000.0;

// Fonts need the application object; a test program may not have made one yet.
void ensureGui() { ensureApp(); }

double tppX() { return screen().twipsPerPixelX > 0 ? screen().twipsPerPixelX : 15.0; }
double tppY() { return screen().twipsPerPixelY > 0 ? screen().twipsPerPixelY : 15.0; }

// Not a number and the infinities fail the comparison too.
void checkCoord(double v) {
    if (!(std::fabs(v) <= kMaxCoord)) raiseError(errOverflow);
}
void checkAngle(double a) {
    if (!std::isfinite(a) || std::fabs(a) > kTwoPi + bj::kJiaoduYuliang) raiseError(errInvalidCall);
}

QColor qcolor(long c) {
    const Color rgb = resolveColor(c);
    return QColor(redOf(rgb), greenOf(rgb), blueOf(rgb));
}

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Splits a text into its lines at CR LF, LF or a lone CR.
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '\r' || ch == '\n') {
            out.push_back(cur);
            cur.clear();
            if (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            cur += ch;
        }
    }
    out.push_back(cur);
    return out;
}

QFont qfontFor(const FontSpec& f) {
    QFont q(qs(f.name));
    const double px = f.size * 20.0 / tppY();  // points to pixels at the screen's resolution
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

QFont qfontFor(const LogFont& f) {
    QFont q;
    if (!f.faceName.empty()) q.setFamily(qs(f.faceName));
    if (f.weight > 0) q.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 1, 1000)));
    if (f.height < 0) {
        q.setPixelSize(std::max(1, -f.height));
    } else if (f.height == 0) {
        q.setPixelSize(12);
    } else {
        // The height is the whole cell (ascent and descent): find the character size that gives it.
        q.setPixelSize(f.height);
        const int cell = QFontMetrics(q).height();
        if (cell > 0 && cell != f.height) {
            const double scaled = static_cast<double>(f.height) * f.height / cell;
            q.setPixelSize(std::max(1, static_cast<int>(std::lround(scaled))));
        }
    }
    return q;
}

// Text measures of one font, remembered: value tables and dimensions measure the same few hundred strings
// on every redraw, and shaping them is the dearest part of laying out a drawing. Bounded; emptied when full.
class Measures {
public:
    struct Metrics {
        int height = 0, ascent = 0;
    };
    explicit Measures(QFont f) : font_(std::move(f)), fm_(font_) { m_ = {fm_.height(), fm_.ascent()}; }
    int advance(const std::string& text) {
        auto it = widths_.find(text);
        if (it != widths_.end()) return it->second;
        if (widths_.size() >= 4096) widths_.clear();
        const int w = fm_.horizontalAdvance(qs(text));
        widths_.emplace(text, w);
        return w;
    }
    const Metrics& metrics() const { return m_; }

private:
    QFont font_;
    QFontMetrics fm_;
    Metrics m_;
    std::unordered_map<std::string, int> widths_;
};

std::string fontKey(const FontSpec& f) {
    return "S" + f.name + '\x1f' + std::to_string(f.size) + '\x1f' + std::to_string(tppY()) + (f.bold ? "b" : "") +
           (f.italic ? "i" : "") + (f.underline ? "u" : "");
}
std::string fontKey(const LogFont& f) {
    return "L" + f.faceName + '\x1f' + std::to_string(f.height) + '\x1f' + std::to_string(f.weight);
}

bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.name == b.name;
}
bool sameFont(const LogFont& a, const LogFont& b) {
    return a.height == b.height && a.weight == b.weight && a.faceName == b.faceName;
}

template <class F>
Measures& measuresFor(const F& f) {
    // Never destroyed: fonts must not outlive the application object at the program's end.
    static auto& all = *new std::unordered_map<std::string, std::unique_ptr<Measures>>;
    // A table prints hundreds of texts in one font: the font asked for last is found without building its key.
    static auto& last = *new F;
    static double lastTpp = 0;
    static Measures* lastMeasures = nullptr;
    if (lastMeasures && lastTpp == tppY() && sameFont(last, f)) return *lastMeasures;
    const std::string key = fontKey(f);
    auto it = all.find(key);
    if (it == all.end()) {
        if (all.size() >= 64) all.clear();
        it = all.emplace(key, std::make_unique<Measures>(qfontFor(f))).first;
    }
    last = f;
    lastTpp = tppY();
    lastMeasures = it->second.get();
    return *lastMeasures;
}

// Pens and patterns of the classic draw styles; styled lines exist only at width 1.
QPen makePen(long color, int width, int style) {
    QPen pen(qcolor(color));
    pen.setWidth(std::max(1, width));
    if (width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case 1: pen.setDashPattern({18, 6}); break;
    case 2: pen.setDashPattern({3, 3}); break;
    case 3: pen.setDashPattern({9, 6, 3, 6}); break;
    case 4: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return pen;
}

QBrush fillBrush(int fillStyle, long fillColor) {
    const QColor c = qcolor(fillColor);
    switch (fillStyle) {
    case 0: return QBrush(c, Qt::SolidPattern);
    case 2: return QBrush(c, Qt::HorPattern);
    case 3: return QBrush(c, Qt::VerPattern);
    case 4: return QBrush(c, Qt::BDiagPattern);
    case 5: return QBrush(c, Qt::FDiagPattern);
    case 6: return QBrush(c, Qt::CrossPattern);
    case 7: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// Liang-Barsky: clips the segment to the window; t0/t1 give the part kept.
bool clipSegment(double x0, double y0, double x1, double y1, const QRectF& w, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - w.left(), w.right() - x0, y0 - w.top(), w.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            const double r = q[i] / p[i];
            if (p[i] < 0) {
                if (r > t1) return false;
                if (r > t0) t0 = r;
            } else {
                if (r < t0) return false;
                if (r < t1) t1 = r;
            }
        }
    }
    return true;
}

// Geometric angle on the screen (counter-clockwise, y down) to the ellipse's parametric angle.
double parametric(double a, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return a;
    double t = std::atan2(rx * std::sin(a), ry * std::cos(a));
    if (t < 0) t += kTwoPi;
    return t;
}

// ---- marks -------------------------------------------------------------------------------------------
// The raster engine draws an item at a whole-pixel offset exactly as it draws it anywhere else: its edges
// and samples move by whole pixels. Short thick lines and turned texts are costly to stroke or turn, and a
// drawing has hundreds of them that recur from one drawing to the next, so each is drawn once into a small
// image (a mark) and copied. A copy of an opaque-or-empty mark, or of a mark drawn over nothing, lays the
// same pixels as the drawing it was made from.
struct Mark {
    QImage img;  // lines and turned texts: premultiplied, empty where no ink; texts: opaque over the background
    QPoint at;   // top-left corner relative to the item's anchor pixel
};

// The smallest rect holding every pixel of an image that differs from `back`.
QRect inkOn(const QImage& img, QRgb back) {
    const int w = img.width(), h = img.height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (row[x] == back) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Longest side in pixels of a line drawn as a mark, and the thickest pen.
constexpr int kMarkSpan = 16;
constexpr int kMarkWidth = 8;

// Bounded tables of marks; emptied when full (drawings reuse few).
template <class Key>
class MarkTable {
public:
    template <class Make>
    const Mark& get(const Key& key, Make make) {
        auto it = marks_.find(key);
        if (it != marks_.end()) return it->second;
        if (marks_.size() >= 4096) marks_.clear();
        return marks_.emplace(key, make()).first->second;
    }

private:
    std::unordered_map<Key, Mark> marks_;
};

// A solid line of a thick pen from its anchor pixel to (dx, dy) further, or a dot where both are 0.
const Mark& lineMark(int dx, int dy, long color, int width) {
    static auto& table = *new MarkTable<uint64_t>;
    const Color rgb = resolveColor(color);
    const uint64_t key = static_cast<uint64_t>(dx + 64) | static_cast<uint64_t>(dy + 64) << 8 |
                         static_cast<uint64_t>(width) << 16 | static_cast<uint64_t>(rgb & 0xFFFFFF) << 24;
    return table.get(key, [&] {
        const int pad = width + 2;
        const QPoint a(pad - std::min(0, dx), pad - std::min(0, dy));
        Mark m{QImage(std::abs(dx) + 2 * pad + 1, std::abs(dy) + 2 * pad + 1, QImage::Format_ARGB32_Premultiplied), -a};
        m.img.fill(Qt::transparent);
        QPainter q(&m.img);
        q.setPen(makePen(color, width, 0));
        if (dx == 0 && dy == 0) {
            q.drawPoint(QPointF(a));
        } else {
            const QLineF l(QPointF(a), QPointF(a + QPoint(dx, dy)));
            q.drawLines(&l, 1);
        }
        return m;
    });
}

struct Painter {
    QPainter& p;
    QRectF window;  // the area being painted, in pixels, grown by a margin
    QRect dirty;    // the area being painted, in pixels
    double tx, ty;  // twips per pixel

    double px(double t) const { return std::nearbyint(t / tx); }
    double py(double t) const { return std::nearbyint(t / ty); }

    void segment(double x0, double y0, double x1, double y1, const QPen& pen) {
        double t0, t1;
        if (!clipSegment(x0, y0, x1, y1, window, t0, t1)) return;
        QPen pn = pen;
        if (t0 > 0 && pen.style() == Qt::CustomDashLine) {
            // Keep the dash pattern in step with the part cut off in front.
            const double cut = t0 * std::hypot(x1 - x0, y1 - y0);
            pn.setDashOffset(cut / std::max(1.0, pen.widthF()));
        }
        p.setPen(pn);
        const double dx = x1 - x0, dy = y1 - y0;
        const QPointF a(x0 + t0 * dx, y0 + t0 * dy), b(x0 + t1 * dx, y0 + t1 * dy);
        if (a == b) p.drawPoint(a);
        else p.drawLine(a, b);
    }

    // Solid lines of one pen in a row are drawn in one call: a pattern is thousands of them, and a pen
    // change and a stroke per line cost more than the drawing.
    void flush() {
        if (batch.empty()) return;
        p.setPen(makePen(batchColor, batchWidth, 0));
        p.drawLines(batch.data(), static_cast<int>(batch.size()));
        batch.clear();
    }

    void line(const DrawOp& op) {
        if (op.style == 5) return;
        const bool solid = op.width > 1 || op.style == 0 || op.style == 6;
        if (!solid) {
            flush();
            segment(px(op.x1), py(op.y1), px(op.x2), py(op.y2), makePen(op.color, op.width, op.style));
            return;
        }
        const double x0 = px(op.x1), y0 = py(op.y1), x1 = px(op.x2), y1 = py(op.y2);
        double t0, t1;
        if (!clipSegment(x0, y0, x1, y1, window, t0, t1)) return;
        const double dx = x1 - x0, dy = y1 - y0;
        const QPointF a(x0 + t0 * dx, y0 + t0 * dy), b(x0 + t1 * dx, y0 + t1 * dy);
        if (!batch.empty() && (op.color != batchColor || std::max(1, op.width) != batchWidth)) flush();
        if (copyLine(a, b, op)) return;
        if (a == b) {
            flush();
            p.setPen(makePen(op.color, op.width, 0));
            p.drawPoint(a);
            return;
        }
        batchColor = op.color;
        batchWidth = std::max(1, op.width);
        batch.emplace_back(a, b);
    }

    // Copies a mark with its anchor at a pixel; false where it must be drawn: the mark would reach past the
    // device, or (whole) the area painted does not hold all of it (a cut alters a turned image's samples).
    bool copy(const Mark& m, QPoint anchor, bool whole) {
        const QRect r(anchor + m.at, m.img.size());
        if (!deviceArea.contains(r)) return false;
        if (whole && !clipHolds(r)) return false;
        p.drawImage(r.topLeft(), m.img);
        return true;
    }
    bool clipHolds(const QRect& r) {
        if (!clip) {
            clip = p.clipRegion();
            const QRegion sys = p.paintEngine()->systemClip();
            if (!sys.isEmpty()) *clip &= sys.translated(deviceArea.topLeft());
        }
        if (clip->rectCount() == 1) return clip->boundingRect().contains(r);
        return QRegion(r).subtracted(*clip).isEmpty();
    }

    // A short line of a thick pen between whole pixels, copied from its mark.
    bool copyLine(QPointF a, QPointF b, const DrawOp& op) {
        if (!marks || op.width < 2 || op.width > kMarkWidth) return false;
        const QPoint ai = a.toPoint(), bi = b.toPoint();
        if (QPointF(ai) != a || QPointF(bi) != b) return false;
        const QPoint d = bi - ai;
        if (std::abs(d.x()) > kMarkSpan || std::abs(d.y()) > kMarkSpan) return false;
        return copy(lineMark(d.x(), d.y(), op.color, op.width), ai, false);
    }

    void box(const DrawOp& op) {
        double x0 = px(op.x1), y0 = py(op.y1), x1 = px(op.x2), y1 = py(op.y2);
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        if (op.kind == OpKind::FilledBox) {
            // The box and its outline both take the line colour; the outer pixels of both corners belong to it.
            if (op.style == 5) return;
            const double grow = op.width > 1 ? std::floor(op.width / 2.0) : 0;
            QRectF r(QPointF(x0 - grow, y0 - grow), QPointF(x1 + grow + 1, y1 + grow + 1));
            r = r.intersected(window);
            if (!r.isEmpty()) p.fillRect(r, qcolor(op.color));
            return;
        }
        if (op.style == 6 && op.width > 1) {
            const double in = std::floor(op.width / 2.0);
            x0 += in, y0 += in, x1 -= in, y1 -= in;
            if (x1 < x0) x1 = x0;
            if (y1 < y0) y1 = y0;
        }
        QRectF r(QPointF(x0, y0), QPointF(x1, y1));
        const QBrush brush = fillBrush(op.fillStyle, op.fillColor);
        if (brush.style() != Qt::NoBrush) {
            QRectF f(QPointF(x0, y0), QPointF(x1 + 1, y1 + 1));
            f = f.intersected(window);
            if (!f.isEmpty()) p.fillRect(f, brush);
        }
        if (op.style == 5) return;
        const int style = op.style == 6 ? 0 : op.style;
        const QPen pen = makePen(op.color, op.width, style);
        if (!window.contains(r)) {
            // Edges outside the painted area are invisible: draw the four sides clipped.
            segment(x0, y0, x1, y0, pen);
            segment(x1, y0, x1, y1, pen);
            segment(x0, y1, x1, y1, pen);
            segment(x0, y0, x0, y1, pen);
            return;
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }

    void point(const DrawOp& op) {
        const double x = px(op.x1), y = py(op.y1);
        if (op.width <= 1) {
            p.fillRect(QRectF(x, y, 1, 1), qcolor(op.color));
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(qcolor(op.color));
        const double r = op.width / 2.0;
        p.drawEllipse(QPointF(x + 0.5, y + 0.5), r, r);
    }

    // Samples a huge arc and draws only the runs that cross the painted area.
    void bigArc(QPointF c, double rx, double ry, double t0, double sweep, const QPen& pen) {
        const double r = std::max(rx, ry);
        double dt = 2.0 * std::acos(std::max(-1.0, 1.0 - 0.25 / r));
        const double maxSamples = 400000;
        if (sweep / dt > maxSamples) dt = sweep / maxSamples;
        const int n = std::max(1, static_cast<int>(std::ceil(sweep / dt)));
        auto at = [&](int i) {
            const double t = t0 + sweep * i / n;
            return QPointF(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
        };
        p.setPen(pen);
        QPolygonF run;
        QPointF prev = at(0);
        for (int i = 1; i <= n; ++i) {
            const QPointF cur = at(i);
            const QRectF seg = QRectF(prev, cur).normalized().adjusted(-1, -1, 1, 1);
            if (seg.intersects(window)) {
                if (run.isEmpty()) run << prev;
                run << cur;
            } else if (!run.isEmpty()) {
                p.drawPolyline(run);
                run.clear();
            }
            prev = cur;
        }
        if (!run.isEmpty()) p.drawPolyline(run);
    }

    // An outline without fill or radii whose inside holds the whole painted area shows nothing there.
    bool circleHidden(const DrawOp& op) const {
        if (op.radiusToStart || op.radiusToEnd) return false;
        if (!op.arc && op.fillStyle != 1) return false;
        const double r = std::fabs(op.radius), aspect = std::fabs(op.aspect);
        const double rx = aspect > 1 ? r / aspect : r, ry = aspect < 1 ? r * aspect : r;
        const double ix = rx / tx - op.width - 1, iy = ry / ty - op.width - 1;
        if (ix <= 0 || iy <= 0) return false;
        const double cx = px(op.x1), cy = py(op.y1);
        for (const QPointF& q : {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()}) {
            const double u = (q.x() - cx) / ix, v = (q.y() - cy) / iy;
            if (u * u + v * v >= 1) return false;
        }
        return true;
    }

    void circle(const DrawOp& op) {
        const double r = std::fabs(op.radius);
        const double aspect = std::fabs(op.aspect);
        double rx = r, ry = r;
        if (aspect < 1) ry = r * aspect;
        else if (aspect > 1) rx = r / aspect;
        const QPointF c(px(op.x1), py(op.y1));
        double rxp = rx / tx, ryp = ry / ty;
        if (op.style == 6 && op.width > 1 && !op.arc) {
            const double in = op.width / 2.0;
            rxp = std::max(0.0, rxp - in);
            ryp = std::max(0.0, ryp - in);
        }
        const bool pie = op.arc && op.radiusToStart && op.radiusToEnd;
        const QBrush brush = (!op.arc || pie) ? fillBrush(op.fillStyle, op.fillColor) : QBrush(Qt::NoBrush);
        const int style = op.style == 6 ? 0 : op.style;
        const QPen pen = op.style == 5 ? QPen(Qt::NoPen) : makePen(op.color, op.width, style);
        const QRectF rect(c.x() - rxp, c.y() - ryp, 2 * rxp, 2 * ryp);
        double t0 = 0, sweep = kTwoPi;
        if (op.arc) {
            t0 = parametric(op.start, rxp, ryp);
            const double t1 = parametric(op.end, rxp, ryp);
            sweep = t1 - t0;
            if (sweep <= 0) sweep += kTwoPi;  // through 0 when the start is larger; equal ends: the whole ellipse
        }
        // The ends of the radii fall on whole pixels, as the device points of the original do.
        const QPointF ps(std::nearbyint(c.x() + rxp * std::cos(t0)), std::nearbyint(c.y() - ryp * std::sin(t0)));
        const QPointF pe(std::nearbyint(c.x() + rxp * std::cos(t0 + sweep)),
                         std::nearbyint(c.y() - ryp * std::sin(t0 + sweep)));
        const bool big = std::max(rxp, ryp) > kBigArcPixels;
        if (big) {
            if (brush.style() != Qt::NoBrush) {
                QPainterPath path;
                if (pie) path.moveTo(c);
                path.arcTo(rect, t0 * 180 / std::numbers::pi, sweep * 180 / std::numbers::pi);
                path.closeSubpath();
                p.fillPath(path, brush);
            }
            if (pen.style() == Qt::NoPen) return;
            bigArc(c, rxp, ryp, t0, sweep, pen);
            if (op.radiusToStart) segment(c.x(), c.y(), ps.x(), ps.y(), pen);
            if (op.radiusToEnd) segment(c.x(), c.y(), pe.x(), pe.y(), pen);
            return;
        }
        p.setPen(pen);
        p.setBrush(brush);
        if (!op.arc) {
            p.drawEllipse(rect);
            return;
        }
        QPainterPath path;
        if (op.radiusToStart) {
            path.moveTo(c);
            path.lineTo(ps);
        } else {
            path.moveTo(ps);
        }
        path.arcTo(rect, t0 * 180 / std::numbers::pi, sweep * 180 / std::numbers::pi);
        if (op.radiusToEnd) path.lineTo(c);
        if (pie) {
            p.fillPath(path, brush);
            p.setBrush(Qt::NoBrush);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        p.drawPath(path);
    }

    // The text and its font as a key, cheaply: built for every text of every paint.
    static std::string textKey(const DrawOp& op) {
        const FontSpec& f = op.font;
        std::string key = op.text;
        key += '\x1f';
        key += f.name;
        key.append(reinterpret_cast<const char*>(&f.size), sizeof f.size);
        key += static_cast<char>((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0));
        return key;
    }
    // A shaped text and its marks over the backgrounds it was printed on (see copyText).
    struct Shaped {
        std::shared_ptr<QStaticText> text;
        std::vector<std::pair<std::string, Mark>> marks;  // keyed by colour, background, device and screen
        int prints = 0;  // a text printed once is drawn; marks pay for texts that come back
    };
    static Shaped& shaped(std::string& key, const std::string& text) {
        static auto& all = *new std::unordered_map<std::string, Shaped>;
        auto it = all.find(key);
        if (it != all.end()) return it->second;
        if (all.size() >= 8192) all.clear();
        auto st = std::make_shared<QStaticText>(qs(text));
        st->setTextFormat(Qt::PlainText);
        st->setPerformanceHint(QStaticText::AggressiveCaching);
        return all.emplace(std::move(key), Shaped{std::move(st), {}}).first->second;
    }

    // Texts mostly come in runs of one font: keep the last one resolved.
    const FontSpec* lastSpec = nullptr;
    const LogFont* lastLog = nullptr;
    QFont font{};
    int ascent = 0;
    std::vector<QLineF> batch{};  // see line()
    long batchColor = 0;
    int batchWidth = 0;
    PaintWay way = PaintWay::Marks;
    bool marks = false;              // items may be copied from marks (see Mark)
    QRect deviceArea{};              // the device's pixels, in the painter's coordinates
    std::optional<QRegion> clip{};   // where painting lands, in the painter's coordinates; on first use
    const QImage* device = nullptr;  // the device's pixels where texts may be copied (see copyText)
    QRgb back = 0;                   // the background as the device holds it

    void useFont(const FontSpec& f) {
        if (lastSpec && lastSpec->name == f.name && lastSpec->size == f.size && lastSpec->bold == f.bold &&
            lastSpec->italic == f.italic && lastSpec->underline == f.underline)
            return;
        font = qfontFor(f);
        ascent = QFontMetrics(font).ascent();
        lastSpec = &f;
        lastLog = nullptr;
    }
    void useFont(const LogFont& f) {
        if (lastLog && lastLog->height == f.height && lastLog->weight == f.weight && lastLog->faceName == f.faceName)
            return;
        font = qfontFor(f);
        ascent = QFontMetrics(font).ascent();
        lastLog = &f;
        lastSpec = nullptr;
    }

    void text(const DrawOp& op) {
        useFont(op.font);
        // Shaped once and kept with the item: a repaint then only places the glyphs. A drawing made anew
        // (a view switch, a zoom step, a page fit) prints mostly the texts it printed before: those are shaped
        // once per font and shared.
        const QPoint at(static_cast<int>(px(op.x1)), static_cast<int>(py(op.y1)));
        // Underlines are laid from where the shaped text was first drawn, not from its place: drawn.
        const bool copying = device && !op.font.underline;
        if (copying || !op.staticText) {
            std::string key = textKey(op);
            Shaped& s = shaped(key, op.text);
            if (!op.staticText) op.staticText = s.text;
            if (copying && ++s.prints > 1 && copyText(textMark(op, s), at)) return;
        }
        p.setFont(font);
        p.setPen(qcolor(op.color));
        p.drawStaticText(QPointF(at), *op.staticText);
    }

    // The text as it lands on the bare background, cut to its ink; null where that cannot be told.
    const Mark& textMark(const DrawOp& op, Shaped& s) {
        std::string look;
        const double tpp = tppY();  // the font's pixel size follows it
        look.append(reinterpret_cast<const char*>(&tpp), sizeof tpp);
        for (const long v :
             {static_cast<long>(resolveColor(op.color)), static_cast<long>(back), static_cast<long>(device->format())})
            look.append(reinterpret_cast<const char*>(&v), sizeof v);
        for (const auto& [l, m] : s.marks)
            if (l == look) return m;
        if (s.marks.size() >= 8) s.marks.clear();
        return s.marks.emplace_back(std::move(look), makeTextMark(op)).second;
    }
    Mark makeTextMark(const DrawOp& op) const {
        const int m = std::max(8, static_cast<int>(std::ceil(op.h / ty)));  // room for ink beyond the cell
        QImage img(static_cast<int>(std::ceil(op.w / tx)) + 2 * m, static_cast<int>(std::ceil(op.h / ty)) + 2 * m,
                   device->format());
        img.fill(back);
        QPainter q(&img);
        q.setFont(font);
        q.setPen(qcolor(op.color));
        q.drawStaticText(QPointF(m, m), *op.staticText);
        q.end();
        const QRect ink = inkOn(img, back);
        const QRect inner = img.rect().adjusted(1, 1, -1, -1);
        if (ink.isEmpty() || !inner.contains(ink)) return Mark{};
        return Mark{img.copy(ink), ink.topLeft() - QPoint(m, m)};
    }

    // A text whose place shows nothing but the background is copied from its mark: the glyphs blend with
    // what lies under them, and over the bare background they give the mark's pixels.
    bool copyText(const Mark& m, QPoint at) {
        if (m.img.isNull()) return false;
        const QRect r(at + m.at, m.img.size());
        if (!deviceArea.contains(r)) return false;
        const QRect painted = r & dirty;
        if (painted.isEmpty()) return true;
        if (!clipHolds(painted) || !onlyBack(painted)) return false;
        p.drawImage(r.topLeft(), m.img);
        return true;
    }
    bool onlyBack(const QRect& r) const {
        const QRect d = r.translated(-deviceArea.topLeft());
        for (int y = d.top(); y <= d.bottom(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(device->constScanLine(y)) + d.left();
            if (std::any_of(row, row + d.width(), [this](QRgb v) { return v != back; })) return false;
        }
        return true;
    }

    // The text drawn upright, with 2 pixels to spare around its cell.
    const QImage& uprightText(const DrawOp& op) {
        if (!op.textImage) {
            useFont(op.logFont);
            const QFontMetrics fm(font);
            const int w = std::max(1, fm.horizontalAdvance(qs(op.text))) + 4, h = std::max(1, fm.height()) + 4;
            auto img = std::make_shared<QImage>(w, h, QImage::Format_ARGB32_Premultiplied);
            img->fill(Qt::transparent);
            QPainter q(img.get());
            q.setFont(font);
            q.setPen(qcolor(op.color));
            q.drawText(QPointF(2, 2 + ascent), qs(op.text));
            q.end();
            op.textImage = std::move(img);
        }
        return *op.textImage;
    }

    // The upright image turned about the text's anchor, as rotatedText() turns it onto the picture.
    const Mark& turnedText(const DrawOp& op) {
        static auto& table = *new MarkTable<std::string>;
        const LogFont& f = op.logFont;
        std::string key = op.text;
        key += '\x1f';
        key += f.faceName;
        for (const long v : {static_cast<long>(f.height), static_cast<long>(f.weight), static_cast<long>(f.escapement),
                             static_cast<long>(resolveColor(op.color))})
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        return table.get(key, [&] {
            const QImage& up = uprightText(op);
            QTransform turn;
            turn.rotate(-f.escapement / 10.0);
            const QRect box =
                turn.mapRect(QRectF(-2, -2, up.width(), up.height())).toAlignedRect().adjusted(-1, -1, 1, 1);
            Mark m{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
            m.img.fill(Qt::transparent);
            QPainter q(&m.img);
            q.translate(-box.x(), -box.y());
            q.rotate(-f.escapement / 10.0);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            q.drawImage(QPointF(-2, -2), up);
            return m;
        });
    }

    void rotatedText(const DrawOp& op) {
        const QTransform saved = p.transform();
        const bool square = op.logFont.escapement % 900 == 0;
        if (!square && saved.type() <= QTransform::TxTranslate) {
            if (marks && copy(turnedText(op), QPoint(static_cast<int>(px(op.x1)), static_cast<int>(py(op.y1))), true))
                return;
            // Glyphs at an odd angle are slow to rasterise each time: turn a cached upright image instead.
            const QImage& up = uprightText(op);
            p.translate(px(op.x1), py(op.y1));
            p.rotate(-op.logFont.escapement / 10.0);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QPointF(-2, -2), up);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.setTransform(saved);
            return;
        }
        useFont(op.logFont);
        p.setFont(font);
        p.setPen(qcolor(op.color));
        p.translate(px(op.x1), py(op.y1));
        p.rotate(-op.logFont.escapement / 10.0);  // counter-clockwise on the screen
        if (marks) {
            std::string key = op.text;
            key += "\x1fL";
            key += fontKey(op.logFont);
            if (!op.staticText) op.staticText = shaped(key, op.text).text;
            p.drawStaticText(QPointF(0, 0), *op.staticText);
        } else {
            p.drawText(QPointF(0, ascent), qs(op.text));
        }
        p.setTransform(saved);
    }

    void polygon(const DrawOp& op) {
        if (op.points.size() < 3) return;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(op.points.size()));
        for (const bj::Dian& q : op.points) poly << QPointF(px(q.x), py(q.y));
        p.setPen(Qt::NoPen);
        p.setBrush(qcolor(op.color));
        p.drawPolygon(poly, Qt::WindingFill);
    }

    // Maps the destination rect to pixels and the source rect to the source's pixels; false when empty.
    bool pictureRects(const DrawOp& op, QRectF& dst, QRectF& src, double sUnitX, double sUnitY) const {
        dst = QRectF(QPointF(px(op.x1), py(op.y1)), QPointF(px(op.x1 + op.w), py(op.y1 + op.h)));
        src = QRectF(op.sx / sUnitX, op.sy / sUnitY, op.sw / sUnitX, op.sh / sUnitY);
        return dst.width() > 0 && dst.height() > 0 && src.width() > 0 && src.height() > 0;
    }

    void paintImage(const DrawOp& op) {
        if (op.picture.isNull()) return;
        QRectF dst, src;
        if (!pictureRects(op, dst, src, tx, ty)) return;
        p.drawImage(dst, op.picture.image(), src);
    }

    int paintCanvas(const DrawOp& op) {
        if (!op.canvas) return 0;
        QRectF dst, src;
        if (!pictureRects(op, dst, src, tx, ty)) return 0;
        const QRectF visible = dst.intersected(QRectF(dirty));
        if (visible.isEmpty()) return 0;
        p.save();
        p.setClipRect(visible, Qt::IntersectClip);
        QTransform t;
        t.translate(dst.x(), dst.y());
        t.scale(dst.width() / src.width(), dst.height() / src.height());
        t.translate(-src.x(), -src.y());
        p.setTransform(t, true);
        const QRect inner = t.inverted().mapRect(visible).toAlignedRect();
        const int n = paintContent(p, *op.canvas, inner, way);
        p.restore();
        return n;
    }
};

template <class B>
void growBounds(B& op, double x, double y) {
    op.bx0 = std::min(op.bx0, x);
    op.by0 = std::min(op.by0, y);
    op.bx1 = std::max(op.bx1, x);
    op.by1 = std::max(op.by1, y);
}
template <class B>
void startBounds(B& op, double x, double y) {
    op.bx0 = op.bx1 = x, op.by0 = op.by1 = y;
}
template <class B>
void padBounds(B& op, double pixels) {
    const double dx = pixels * tppX(), dy = pixels * tppY();
    op.bx0 -= dx, op.bx1 += dx, op.by0 -= dy, op.by1 += dy;
}

// The four corners of a text cell of w x h twips turned about (x, y).
template <class B>
void rotatedBounds(B& op, double x, double y, double w, double h, int escapement) {
    const double a = escapement / 10.0 * std::numbers::pi / 180.0;
    const double ux = std::cos(a), uy = -std::sin(a);  // along the text
    const double vx = std::sin(a), vy = std::cos(a);   // down the cell
    startBounds(op, x, y);
    growBounds(op, x + w * ux, y + w * uy);
    growBounds(op, x + h * vx, y + h * vy);
    growBounds(op, x + w * ux + h * vx, y + w * uy + h * vy);
}

// The bounds of a turned text while it is only measured.
struct Kuang {
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
};
// A turned text's ink: its cell, its bounds without their padding.
template <class B>
InkRect turnedInk(const B& b) {
    const double dx = 2 * tppX(), dy = 2 * tppY();
    return {b.bx0 + dx, b.by0 + dy, b.bx1 - dx, b.by1 - dy};
}

}  // namespace

// ---- bitmaps ---------------------------------------------------------------------------------------
void SaveBitmap(const QImage& src, const std::string& path) {
    if (src.isNull()) raiseError(errInvalidPicture);
    if (path.empty()) raiseError(errPathFileAccess);
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    if (img.isNull()) raiseError(errOutOfMemory);
    const uint32_t w = static_cast<uint32_t>(img.width()), h = static_cast<uint32_t>(img.height());
    const uint32_t row = (w * 3 + 3) & ~3u;
    const uint64_t imageBytes = static_cast<uint64_t>(row) * h;
    const uint64_t fileBytes = 54 + imageBytes;
    if (fileBytes > 0xFFFFFFFFull) raiseError(errOutOfMemory);

    std::string head(54, '\0');
    auto put16 = [&](size_t at, uint32_t v) {
        head[at] = static_cast<char>(v & 0xFF);
        head[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    head[0] = 'B';
    head[1] = 'M';
    put32(2, static_cast<uint32_t>(fileBytes));
    put32(10, 54);  // offset of the pixels
    put32(14, 40);  // BITMAPINFOHEADER
    put32(18, w);
    put32(22, h);   // positive: rows bottom-up
    put16(26, 1);   // planes
    put16(28, 24);  // bits per pixel
    put32(30, 0);   // BI_RGB
    put32(34, static_cast<uint32_t>(imageBytes));
    put32(38, 3780);  // 96 dots per inch
    put32(42, 3780);

    writeFile(path, [&](const FilePut& put) {
        put(head.data(), 54);
        std::string line(row, '\0');
        for (uint32_t y = h; y-- > 0;) {
            const QRgb* px = reinterpret_cast<const QRgb*>(img.constScanLine(static_cast<int>(y)));
            for (uint32_t x = 0; x < w; ++x) {
                line[x * 3] = static_cast<char>(qBlue(px[x]));
                line[x * 3 + 1] = static_cast<char>(qGreen(px[x]));
                line[x * 3 + 2] = static_cast<char>(qRed(px[x]));
            }
            put(line.data(), row);
        }
    });
}

// ---- painting ---------------------------------------------------------------------------------------
namespace {
// Where marks may stand in for drawing: the raster engine at a whole-pixel offset, plain source-over. Sets
// the device's pixels in the painter's coordinates.
bool marksHold(QPainter& p, QRect& deviceArea) {
    const QPaintEngine* e = p.paintEngine();
    if (!e || e->type() != QPaintEngine::Raster || !e->paintDevice()) return false;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return false;
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0) return false;
    const QPaintDevice& d = *e->paintDevice();
    deviceArea = QRect(-static_cast<int>(t.dx()), -static_cast<int>(t.dy()), d.width(), d.height());
    return true;
}

// The device's image where its pixels can be read as 32-bit colours.
const QImage* readableDevice(QPainter& p) {
    QPaintDevice* d = p.paintEngine()->paintDevice();
    if (d->devType() != QInternal::Image) return nullptr;
    const auto* img = static_cast<const QImage*>(d);
    switch (img->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return img;
    default: return nullptr;
    }
}
}  // namespace

int paintContent(QPainter& p, const CanvasContent& c, const QRect& dirtyPixels, PaintWay way) {
    const double tx = tppX(), ty = tppY();
    const QRect client(0, 0, static_cast<int>(std::nearbyint(c.widthTwips / tx)),
                       static_cast<int>(std::nearbyint(c.heightTwips / ty)));
    const QRect dirty = dirtyPixels.intersected(client);
    if (dirty.isEmpty()) return 0;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(dirty, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.fillRect(dirty, qcolor(c.backColor));
    if (!c.picture.isNull()) p.drawImage(QPointF(0, 0), c.picture.image());

    // Culling in twips: a primitive whose bounds miss the dirty area (with a pixel to spare) is skipped.
    const double wx0 = (dirty.left() - 1) * tx, wx1 = (dirty.right() + 2) * tx;
    const double wy0 = (dirty.top() - 1) * ty, wy1 = (dirty.bottom() + 2) * ty;
    Painter pt{p, QRectF(dirty).adjusted(-40, -40, 40, 40), dirty, tx, ty};
    pt.way = way;
    pt.marks = way == PaintWay::Marks && marksHold(p, pt.deviceArea);
    if (pt.marks && c.picture.isNull()) pt.device = readableDevice(p);
    pt.back = qcolor(c.backColor).rgba();
    int drawn = 0;
    for (const DrawOp& op : c.ops) {
        if (op.bx1 < wx0 || op.bx0 > wx1 || op.by1 < wy0 || op.by0 > wy1) continue;
        if (op.kind == OpKind::Circle && pt.circleHidden(op)) continue;
        ++drawn;
        if (op.kind != OpKind::Line) pt.flush();
        switch (op.kind) {
        case OpKind::Line: pt.line(op); break;
        case OpKind::Box:
        case OpKind::FilledBox: pt.box(op); break;
        case OpKind::Point: pt.point(op); break;
        case OpKind::Circle: pt.circle(op); break;
        case OpKind::Text: pt.text(op); break;
        case OpKind::RotatedText: pt.rotatedText(op); break;
        case OpKind::Polygon: pt.polygon(op); break;
        case OpKind::PaintImage: pt.paintImage(op); break;
        case OpKind::PaintCanvas: drawn += pt.paintCanvas(op); break;
        }
    }
    pt.flush();
    p.restore();
    return drawn;
}

// ---- canvas -----------------------------------------------------------------------------------------
Canvas::Canvas() {
    ensureGui();
    font_.name = "宋体";
    font_.size = 9;
}

void Canvas::changed() {
    if (onChanged) onChanged();
}

void Canvas::add(DrawOp&& op) {
    if (measuring_) return keep(inkBounds(op));
    c_.ops.push_back(std::move(op));
    changed();
}

namespace {
InkRect grown(const InkRect& a, const InkRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

void Canvas::keep(const InkRect& r) { ink_ = grown(ink_, r); }

void Canvas::setMeasuring(bool on) {
    measuring_ = on;
    forgetInk();
}

InkRect Canvas::inkExtent(InkRect r) const {
    for (const DrawOp& op : c_.ops) r = grown(r, inkBounds(op));
    return grown(r, ink_);
}

bool Canvas::clientSizeTaken(double w, double h) {
    return std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0 && w <= kMaxCoord && h <= kMaxCoord;
}

void Canvas::setClientSize(double w, double h) {
    if (!clientSizeTaken(w, h)) raiseError(errInvalidPropertyValue);
    if (w == c_.widthTwips && h == c_.heightTwips) return;
    c_.widthTwips = w;
    c_.heightTwips = h;
    changed();
}

int Canvas::widthPixels() const { return static_cast<int>(std::nearbyint(c_.widthTwips / tppX())); }
int Canvas::heightPixels() const { return static_cast<int>(std::nearbyint(c_.heightTwips / tppY())); }

void Canvas::setDrawWidth(int pixels) {
    if (pixels < 1 || pixels > 32767) raiseError(errInvalidPropertyValue);
    drawWidth_ = pixels;
}
void Canvas::setDrawStyle(int style) {
    if (style < 0 || style > 6) raiseError(errInvalidPropertyValue);
    drawStyle_ = style;
}
void Canvas::setFillStyle(int style) {
    if (style < 0 || style > 7) raiseError(errInvalidPropertyValue);
    fillStyle_ = style;
}
void Canvas::setBackColor(long c) {
    c_.backColor = c;
    c_.ops.clear();
    forgetInk();
    changed();
}
void Canvas::setFontName(const std::string& name) { font_.name = name; }
void Canvas::setFontSize(double points) {
    if (!std::isfinite(points) || points <= 0 || points > 2160) raiseError(errInvalidPropertyValue);
    font_.size = points;
}
void Canvas::setPicture(const Picture& p) {
    c_.picture = p;
    changed();
}

void Canvas::Cls() {
    CurrentX = 0;
    CurrentY = 0;
    forgetInk();
    // Clearing an empty drawing changes nothing on show: no repaint of the whole area.
    if (c_.ops.empty()) return;
    c_.ops.clear();
    changed();
}

void Canvas::shiftDrawing(double dx, double dy) {
    checkCoord(dx), checkCoord(dy);
    for (DrawOp& op : c_.ops) {
        op.x1 += dx, op.x2 += dx, op.bx0 += dx, op.bx1 += dx;
        op.y1 += dy, op.y2 += dy, op.by0 += dy, op.by1 += dy;
        for (bj::Dian& p : op.points) p.x += dx, p.y += dy;
    }
    ink_ = {ink_.x0 + dx, ink_.y0 + dy, ink_.x1 + dx, ink_.y1 + dy};
    CurrentX += dx;
    CurrentY += dy;
    // Measured ink is never painted.
    if (!measuring_ || !c_.ops.empty()) changed();
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<long> color, LineForm form) {
    checkCoord(x1), checkCoord(y1), checkCoord(x2), checkCoord(y2);
    if (measuring_) {
        CurrentX = x2;
        CurrentY = y2;
        return keep({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    DrawOp op;
    op.kind = form == LineForm::Line ? OpKind::Line : form == LineForm::Box ? OpKind::Box : OpKind::FilledBox;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.color = color.value_or(foreColor_);
    op.width = drawWidth_;
    op.style = drawStyle_;
    op.fillStyle = fillStyle_;
    op.fillColor = fillColor_;
    startBounds(op, x1, y1);
    growBounds(op, x2, y2);
    padBounds(op, drawWidth_ / 2.0 + 1);
    CurrentX = x2;
    CurrentY = y2;
    add(std::move(op));
}

void Canvas::LineTo(double x2, double y2, std::optional<long> color, LineForm form) {
    Line(CurrentX, CurrentY, x2, y2, color, form);
}

void Canvas::PSet(double x, double y, std::optional<long> color) {
    checkCoord(x), checkCoord(y);
    if (measuring_) {
        CurrentX = x;
        CurrentY = y;
        return keep({x, y, x, y});
    }
    DrawOp op;
    op.kind = OpKind::Point;
    op.x1 = x, op.y1 = y;
    op.color = color.value_or(foreColor_);
    op.width = drawWidth_;
    op.style = drawStyle_;
    startBounds(op, x, y);
    padBounds(op, drawWidth_ / 2.0 + 1);
    CurrentX = x;
    CurrentY = y;
    add(std::move(op));
}

void Canvas::Circle(double x, double y, double r, std::optional<long> color, std::optional<double> start,
                    std::optional<double> end, std::optional<double> aspect) {
    checkCoord(x), checkCoord(y), checkCoord(r);
    if (start) checkAngle(*start);
    if (end) checkAngle(*end);
    if (aspect && !std::isfinite(*aspect)) raiseError(errInvalidCall);
    DrawOp op;
    op.kind = OpKind::Circle;
    op.x1 = x, op.y1 = y;
    op.radius = r;
    op.aspect = aspect.value_or(1.0);
    op.color = color.value_or(foreColor_);
    op.width = drawWidth_;
    op.style = drawStyle_;
    op.fillStyle = fillStyle_;
    op.fillColor = fillColor_;
    if (start || end) {
        op.arc = true;
        const double s = start.value_or(0.0), e = end.value_or(kTwoPi);
        op.radiusToStart = s < 0;
        op.radiusToEnd = e < 0;
        op.start = std::fabs(s);
        op.end = std::fabs(e);
    }
    double rx = std::fabs(r), ry = std::fabs(r);
    const double a = std::fabs(op.aspect);
    if (a < 1) ry *= a;
    else if (a > 1) rx /= a;
    startBounds(op, x - rx, y - ry);
    growBounds(op, x + rx, y + ry);
    padBounds(op, drawWidth_ / 2.0 + 1);
    CurrentX = x;
    CurrentY = y;
    add(std::move(op));
}

double Canvas::TextWidth(const std::string& text) const {
    Measures& fm = measuresFor(font_);
    int w = 0;
    for (const std::string& line : splitLines(text)) w = std::max(w, fm.advance(line));
    return w * tppX();
}

double Canvas::TextHeight(const std::string& text) const {
    return static_cast<double>(splitLines(text).size()) * measuresFor(font_).metrics().height * tppY();
}

void Canvas::Print(const std::string& text, bool newLine) {
    checkCoord(CurrentX), checkCoord(CurrentY);
    Measures& fm = measuresFor(font_);
    const double rowHeight = fm.metrics().height * tppY();
    // Most texts are one line: no copy into a list of lines.
    const std::vector<std::string> lines =
        text.find_first_of("\r\n") == std::string::npos ? std::vector<std::string>{} : splitLines(text);
    const auto line1 = [&](size_t i) -> const std::string& { return lines.empty() ? text : lines[i]; };
    bool any = false;
    const size_t n = std::max<size_t>(1, lines.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string& line = line1(i);
        const double w = fm.advance(line) * tppX();
        if (!line.empty() && measuring_) {
            keep({CurrentX, CurrentY, CurrentX + w, CurrentY + rowHeight});
        } else if (!line.empty()) {
            DrawOp op;
            op.kind = OpKind::Text;
            op.x1 = CurrentX, op.y1 = CurrentY;
            op.w = w, op.h = rowHeight;
            op.color = foreColor_;
            op.text = line;
            op.font = font_;
            startBounds(op, CurrentX, CurrentY);
            growBounds(op, CurrentX + w, CurrentY + rowHeight);
            padBounds(op, 2);  // italics and overhangs
            c_.ops.push_back(std::move(op));
            any = true;
        }
        if (i + 1 < n || newLine) {
            CurrentX = 0;
            CurrentY += rowHeight;
        } else {
            CurrentX += w;
        }
    }
    if (any) changed();
}

void Canvas::measureRotated(const std::string& text, const LogFont& font, double& widthTwips, double& heightTwips) {
    ensureGui();
    Measures& fm = measuresFor(font);
    widthTwips = fm.advance(text) * tppX();
    heightTwips = fm.metrics().height * tppY();
}

void Canvas::PrintRotated(double x, double y, const std::string& text, const LogFont& font) {
    checkCoord(x), checkCoord(y);
    if (measuring_) {
        Kuang k;
        double w = 0, h = 0;
        measureRotated(text, font, w, h);
        rotatedBounds(k, x, y, w, h, font.escapement);
        padBounds(k, 2);
        return keep(turnedInk(k));
    }
    DrawOp op;
    op.kind = OpKind::RotatedText;
    op.x1 = x, op.y1 = y;
    op.color = foreColor_;
    op.text = text;
    op.logFont = font;
    measureRotated(text, font, op.w, op.h);
    rotatedBounds(op, x, y, op.w, op.h, font.escapement);
    padBounds(op, 2);
    add(std::move(op));
}

void Canvas::FillPolygon(const std::vector<bj::Dian>& points, long color) {
    if (points.empty()) return;
    for (const bj::Dian& q : points) checkCoord(q.x), checkCoord(q.y);
    DrawOp op;
    op.kind = OpKind::Polygon;
    op.color = color;
    op.points = points;
    startBounds(op, points[0].x, points[0].y);
    for (const bj::Dian& q : points) growBounds(op, q.x, q.y);
    padBounds(op, 1);
    add(std::move(op));
}

namespace {
// Fills the rects of a PaintPicture; a zero or negative size draws nothing.
void pictureOp(DrawOp& op, double naturalW, double naturalH, double x, double y, std::optional<double> width,
               std::optional<double> height, std::optional<double> srcX, std::optional<double> srcY,
               std::optional<double> srcWidth, std::optional<double> srcHeight) {
    checkCoord(x), checkCoord(y);
    op.x1 = x, op.y1 = y;
    op.w = width.value_or(naturalW);
    op.h = height.value_or(naturalH);
    op.sx = srcX.value_or(0.0);
    op.sy = srcY.value_or(0.0);
    op.sw = srcWidth.value_or(naturalW - op.sx);
    op.sh = srcHeight.value_or(naturalH - op.sy);
    for (double v : {op.w, op.h, op.sx, op.sy, op.sw, op.sh}) checkCoord(v);
    startBounds(op, x, y);
    growBounds(op, x + op.w, y + op.h);
    padBounds(op, 1);
}
}  // namespace

void Canvas::PaintPicture(const Canvas& src, double x, double y, std::optional<double> width,
                          std::optional<double> height, std::optional<double> srcX, std::optional<double> srcY,
                          std::optional<double> srcWidth, std::optional<double> srcHeight) {
    DrawOp op;
    op.kind = OpKind::PaintCanvas;
    pictureOp(op, src.c_.widthTwips, src.c_.heightTwips, x, y, width, height, srcX, srcY, srcWidth, srcHeight);
    if (!measuring_) op.canvas = std::make_shared<const CanvasContent>(src.c_);
    add(std::move(op));
}

void Canvas::PaintPicture(const Picture& src, double x, double y, std::optional<double> width,
                          std::optional<double> height, std::optional<double> srcX, std::optional<double> srcY,
                          std::optional<double> srcWidth, std::optional<double> srcHeight) {
    if (src.isNull()) raiseError(errInvalidPicture);
    DrawOp op;
    op.kind = OpKind::PaintImage;
    pictureOp(op, src.widthTwips(), src.heightTwips(), x, y, width, height, srcX, srcY, srcWidth, srcHeight);
    op.picture = src;
    add(std::move(op));
}

void Canvas::paint(QPainter& p, const QRect& dirtyPixels) const { lastPaintCount_ = paintContent(p, c_, dirtyPixels); }

QImage Canvas::Image() const {
    const long long w = std::max(1, widthPixels()), h = std::max(1, heightPixels());
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) raiseError(errOutOfMemory);
    QImage img(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (img.isNull()) raiseError(errOutOfMemory);
    img.fill(qcolor(c_.backColor));
    QPainter p(&img);
    paintContent(p, c_, QRect(0, 0, static_cast<int>(w), static_cast<int>(h)));
    p.end();
    return img;
}

void Canvas::SavePicture(const std::string& path) const { SaveBitmap(Image(), path); }

InkRect inkBounds(const DrawOp& op) {
    InkRect r{op.bx0, op.by0, op.bx1, op.by1};
    const auto dian = [&r](bool first, double x, double y) {
        if (first) r = {x, y, x, y};
        r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
    };
    switch (op.kind) {
    case OpKind::Line:
    case OpKind::Box:
    case OpKind::FilledBox:
        dian(true, op.x1, op.y1);
        dian(false, op.x2, op.y2);
        break;
    case OpKind::Point: dian(true, op.x1, op.y1); break;
    case OpKind::Text:
    case OpKind::PaintCanvas:
    case OpKind::PaintImage: r = {op.x1, op.y1, op.x1 + op.w, op.y1 + op.h}; break;
    case OpKind::RotatedText: r = turnedInk(op); break;
    case OpKind::Polygon:
        for (size_t i = 0; i < op.points.size(); ++i) dian(i == 0, op.points[i].x, op.points[i].y);
        break;
    case OpKind::Circle: {
        double rx = std::fabs(op.radius), ry = rx;
        const double a = std::fabs(op.aspect);
        if (a < 1) ry *= a;
        else if (a > 1) rx /= a;
        const double s = op.arc ? op.start : 0;
        double e = op.arc ? op.end : kTwoPi;
        if (e <= s) e += kTwoPi;
        constexpr int kBu = 256;
        for (int i = 0; i <= kBu; ++i) {
            const double t = s + (e - s) * i / kBu;
            dian(i == 0, op.x1 + rx * std::cos(t), op.y1 - ry * std::sin(t));
        }
        if (op.radiusToStart || op.radiusToEnd) dian(false, op.x1, op.y1);
        break;
    }
    }
    return r;
}

}  // namespace plat
