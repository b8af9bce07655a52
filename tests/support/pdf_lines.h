// A PDF's first page as the reader sees it printed: the lines it strokes and its words, in points from the page's
// top left, read by poppler's tools (pdftocairo draws the page into SVG, whose paths are parsed here; pdftotext
// gives the words). The tests that look for where a note is printed decide from these alone whether it lies on
// the figure's lines, on blank paper or over another word, never from the program's own rectangles.
#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/pdf_words.h"

namespace support {

// A stroked straight piece of a path (curves are cut into short pieces), in points.
struct PdfSegment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// A box in points from the page's top left.
struct PdfBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// A box as a failure message gives it, in points.
inline std::string str(const PdfBox& b) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.1f, %.1f) - (%.1f, %.1f) pt", b.x0, b.y0, b.x1, b.y1);
    return s;
}
// The printed page: its size, the pieces of every line it strokes and its words.
struct PdfDrawing {
    double pageW = 0, pageH = 0;
    std::vector<PdfSegment> lines;
    std::vector<PdfWord> words;
};

constexpr double kPtPerMm = 72 / 25.4;

namespace detail {
// The value of attribute `name` of the element that starts at `at` and ends before `end`; empty when it has none.
inline std::string svgAttr(const std::string& svg, size_t at, size_t end, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t p = svg.find(key, at);
    if (p == std::string::npos || p >= end) return {};
    const size_t b = p + key.size(), e = svg.find('"', b);
    return e == std::string::npos ? std::string{} : svg.substr(b, e - b);
}
// Whether an SVG path element strokes its outline: a stroke given in its style or as an attribute, not "none".
inline bool svgStroked(const std::string& style, const std::string& stroke) {
    if (!stroke.empty()) return stroke != "none";
    const size_t s = style.find("stroke:");
    return s != std::string::npos && style.compare(s + 7, 4, "none") != 0;
}
// The numbers of a list such as "matrix(1, 0, 0, -1, 0, 595)" or a path's data, in order.
inline std::vector<double> svgNumbers(const std::string& s, size_t from = 0) {
    std::vector<double> v;
    const char* p = s.c_str() + from;
    while (*p) {
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.') {
            char* e = nullptr;
            v.push_back(std::strtod(p, &e));
            p = e;
        } else ++p;
    }
    return v;
}
// The pieces of an SVG path's data (absolute M, L, H, V, C, Z, as cairo writes them), through the matrix m.
inline void svgPathSegments(const std::string& d, const double m[6], std::vector<PdfSegment>& out) {
    const auto put = [&](double ax, double ay, double bx, double by) {
        out.push_back({m[0] * ax + m[2] * ay + m[4], m[1] * ax + m[3] * ay + m[5], m[0] * bx + m[2] * by + m[4],
                       m[1] * bx + m[3] * by + m[5]});
    };
    double x = 0, y = 0, sx = 0, sy = 0;
    char cmd = 0;
    size_t i = 0;
    const auto number = [&]() {
        while (i < d.size() && (d[i] == ' ' || d[i] == ',')) ++i;
        char* e = nullptr;
        const double v = std::strtod(d.c_str() + i, &e);
        i = static_cast<size_t>(e - d.c_str());
        return v;
    };
    while (i < d.size()) {
        const char c = d[i];
        if (c == ' ' || c == ',') {
            ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c, ++i;
            if (cmd == 'Z' || cmd == 'z') {
                if (x != sx || y != sy) put(x, y, sx, sy);
                x = sx, y = sy;
            }
            continue;
        }
        const size_t before = i;
        switch (cmd) {
        case 'M': x = sx = number(), y = sy = number(), cmd = 'L'; break;
        case 'L': {
            const double nx = number(), ny = number();
            put(x, y, nx, ny), x = nx, y = ny;
            break;
        }
        case 'H': {
            const double nx = number();
            put(x, y, nx, y), x = nx;
            break;
        }
        case 'V': {
            const double ny = number();
            put(x, y, x, ny), y = ny;
            break;
        }
        case 'C': {
            const double c1x = number(), c1y = number(), c2x = number(), c2y = number(), nx = number(), ny = number();
            double px = x, py = y;
            for (int k = 1; k <= 8; ++k) {
                const double t = k / 8.0, u = 1 - t;
                const double qx = u * u * u * x + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * nx;
                const double qy = u * u * u * y + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * ny;
                put(px, py, qx, qy), px = qx, py = qy;
            }
            x = nx, y = ny;
            break;
        }
        default: number();  // a command this reader does not draw: its numbers skipped
        }
        if (i == before) ++i;
    }
}
}  // namespace detail

// The first page of a PDF: the pieces of every path it strokes (outside the definitions and clip paths, where
// the glyphs of its words are) and its words.
inline PdfDrawing readPdfDrawing(const std::filesystem::path& pdf) {
    PdfDrawing r;
    PdfPage p = readPdfWords(pdf);
    r.pageW = p.pageW, r.pageH = p.pageH, r.words = std::move(p.words);
    const std::string svg = commandOutput("/usr/bin/pdftocairo -svg -f 1 -l 1 '" + pdf.string() + "' -");
    // Glyphs and clip paths are defined apart from what the page draws.
    std::string body = svg;
    for (const auto& [open, close] :
         {std::pair<std::string, std::string>{"<defs>", "</defs>"}, {"<clipPath", "</clipPath>"}})
        for (size_t a = body.find(open); a != std::string::npos; a = body.find(open, a)) {
            const size_t e = body.find(close, a);
            body.erase(a, e == std::string::npos ? std::string::npos : e + close.size() - a);
        }
    for (size_t at = body.find("<path"); at != std::string::npos; at = body.find("<path", at + 1)) {
        const size_t end = body.find('>', at);
        if (end == std::string::npos) break;
        if (!detail::svgStroked(detail::svgAttr(body, at, end, "style"), detail::svgAttr(body, at, end, "stroke")))
            continue;
        double m[6] = {1, 0, 0, 1, 0, 0};
        const std::vector<double> t = detail::svgNumbers(detail::svgAttr(body, at, end, "transform"));
        if (t.size() == 6) std::copy(t.begin(), t.end(), m);
        detail::svgPathSegments(detail::svgAttr(body, at, end, "d"), m, r.lines);
    }
    return r;
}

// How far box b is from a piece of line, in points (0 where the line crosses it).
inline double distance(const PdfBox& b, const PdfSegment& s) {
    const auto inside = [&](double x, double y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; };
    if (inside(s.x0, s.y0) || inside(s.x1, s.y1)) return 0;
    // The nearest of the piece's points to the box, searched along it finely enough for a millimetre.
    const double len = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    const int n = std::max(1, static_cast<int>(len / 0.5));
    double best = 1e9;
    for (int k = 0; k <= n; ++k) {
        const double x = s.x0 + (s.x1 - s.x0) * k / n, y = s.y0 + (s.y1 - s.y0) * k / n;
        const double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dy = std::max({b.y0 - y, 0.0, y - b.y1});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}
inline double distance(const PdfBox& a, const PdfBox& b) {
    const double dx = std::max({a.x0 - b.x1, 0.0, b.x0 - a.x1}), dy = std::max({a.y0 - b.y1, 0.0, b.y0 - a.y1});
    return std::hypot(dx, dy);
}
inline PdfBox boxOf(const PdfWord& w) { return {w.x0, w.y0, w.x1, w.y1}; }
// Whether two boxes share more than a hairline (the reader's boxes of neighbouring words may touch).
inline bool overlap(const PdfBox& a, const PdfBox& b, double hair = 0.3) {
    return a.x0 + hair < b.x1 && b.x0 + hair < a.x1 && a.y0 + hair < b.y1 && b.y0 + hair < a.y1;
}

}  // namespace support
