// Canonical text of what a drawing holds: one display-list item per line, numbers rounded to 0.01 (twips on
// the screen, millimetres in a DXF drawing), angles in degrees, nothing that changes from run to run (no
// addresses, file names or times). Two dumps are equal exactly when the drawings agree to that precision.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace golden {

// A number at 0.01, without a negative zero.
inline std::string num(double v) {
    // Infinite and NaN values alike print as "nan", so a dump never depends on which kind of
    // non-finite value, or which sign, the platform's printf would show.
    if (!std::isfinite(v)) return "nan";
    // Rounding before formatting fixes the hundredths used for comparison: 2.346 becomes
    // round(234.6) / 100 = 2.35, and -0.004 becomes round(-0.4) / 100, a negative zero.
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // -0.00 reads as 0.00
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", r);
    return b;
}
// For example pi / 2 prints as "90.00"; the angle goes through num, so it gets the same rounding
// as lengths.
inline std::string deg(double radians) { return num(radians * 180 / 3.14159265358979323846); }
// Only the low 32 bits are kept, as eight lowercase hex digits, so the text does not depend on the
// width of long: 255 gives "000000ff" and -1 gives "ffffffff".
inline std::string hex(long c) {
    char b[24];
    std::snprintf(b, sizeof b, "%08lx", static_cast<unsigned long>(c) & 0xFFFFFFFFul);
    return b;
}
// A quote or backslash gets a backslash before it, and CR and LF are written as \r and \n, so
// every text stays on its one dump line: a"b becomes "a\"b".
inline std::string quoted(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        if (c == '\n') {
            o += "\\n";
            continue;
        }
        if (c == '\r') {
            o += "\\r";
            continue;
        }
        o += c;
    }
    return o + '"';
}

// The pen a stroke is drawn with: colour, width in pixels, dash style.
inline std::string pen(const plat::DrawOp& o) {
    return " c=" + hex(o.color) + " w=" + std::to_string(o.width) + " s=" + std::to_string(o.style);
}

// Declared ahead because dumpOp and dumpContent call each other: a PaintCanvas op holds a whole
// canvas content of its own.
inline void dumpContent(const plat::CanvasContent& c, const std::string& indent, std::vector<std::string>& out);

inline void dumpOp(const plat::DrawOp& o, const std::string& in, std::vector<std::string>& out) {
    using plat::OpKind;
    // Every kind but Polygon begins with this first point; a polygon lists all its points instead.
    const std::string p1 = num(o.x1) + " " + num(o.y1);
    switch (o.kind) {
    case OpKind::Line: out.push_back(in + "line " + p1 + " " + num(o.x2) + " " + num(o.y2) + pen(o)); break;
    case OpKind::Box:
        out.push_back(in + "box " + p1 + " " + num(o.x2) + " " + num(o.y2) + pen(o) +
                      " fill=" + std::to_string(o.fillStyle) + "/" + hex(o.fillColor));
        break;
    case OpKind::FilledBox: out.push_back(in + "filledbox " + p1 + " " + num(o.x2) + " " + num(o.y2) + pen(o)); break;
    case OpKind::Point: out.push_back(in + "point " + p1 + pen(o)); break;
    case OpKind::Circle: {
        std::string s = in + "circle " + p1 + " r=" + num(o.radius) + " aspect=" + num(o.aspect);
        // A minus sign before an arc angle marks that a radius is drawn to that end of the arc.
        if (o.arc)
            s += " arc " + std::string(o.radiusToStart ? "-" : "") + deg(o.start) + " " +
                 std::string(o.radiusToEnd ? "-" : "") + deg(o.end);
        s += pen(o) + " fill=" + std::to_string(o.fillStyle) + "/" + hex(o.fillColor);
        out.push_back(s);
        break;
    }
    case OpKind::Text:
        out.push_back(in + "text " + p1 + " size " + num(o.w) + " " + num(o.h) + " c=" + hex(o.color) + " font " +
                      quoted(o.font.name) + " " + num(o.font.size) + (o.font.bold ? " bold" : "") +
                      (o.font.italic ? " italic" : "") + (o.font.underline ? " underline" : "") + " " + quoted(o.text));
        break;
    case OpKind::RotatedText:
        // Rotated text is described by its logical font, whose integer fields are printed
        // unrounded.
        out.push_back(in + "rtext " + p1 + " size " + num(o.w) + " " + num(o.h) + " c=" + hex(o.color) + " esc " +
                      std::to_string(o.logFont.escapement) + " height " + std::to_string(o.logFont.height) +
                      " weight " + std::to_string(o.logFont.weight) + " font " + quoted(o.logFont.faceName) + " " +
                      quoted(o.text));
        break;
    case OpKind::Polygon: {
        std::string s = in + "polygon c=" + hex(o.color) + " n=" + std::to_string(o.points.size());
        for (const bj::Dian& q : o.points) s += " " + num(q.x) + "," + num(q.y);
        out.push_back(s);
        break;
    }
    case OpKind::PaintCanvas:
        out.push_back(in + "canvas " + p1 + " " + num(o.w) + " " + num(o.h) + " from " + num(o.sx) + " " + num(o.sy) +
                      " " + num(o.sw) + " " + num(o.sh));
        // The nested canvas follows its op's line, two spaces deeper per level; with no canvas
        // only the line is written.
        if (o.canvas) dumpContent(*o.canvas, in + "  ", out);
        break;
    case OpKind::PaintImage:
        // Only the picture's pixel size is recorded, so two pictures of the same size give the
        // same line.
        out.push_back(in + "image " + p1 + " " + num(o.w) + " " + num(o.h) + " from " + num(o.sx) + " " + num(o.sy) +
                      " " + num(o.sw) + " " + num(o.sh) + " picture " + std::to_string(o.picture.widthPixels()) + "x" +
                      std::to_string(o.picture.heightPixels()));
        break;
    }
}

inline void dumpContent(const plat::CanvasContent& c, const std::string& indent, std::vector<std::string>& out) {
    // The header gives the size in twips and the background colour, plus a picture size only when
    // the content has a picture.
    out.push_back(indent + "size " + num(c.widthTwips) + " " + num(c.heightTwips) + " back=" + hex(c.backColor) +
                  (c.picture.isNull() ? ""
                                      : " picture " + std::to_string(c.picture.widthPixels()) + "x" +
                                            std::to_string(c.picture.heightPixels())));
    // Ops keep their drawing order and take the header's indent, so a change of order changes the
    // dump.
    for (const plat::DrawOp& o : c.ops) dumpOp(o, indent, out);
}

// A picture box's drawing under a heading line.
inline void dumpCanvas(const std::string& name, const plat::Canvas& c, std::vector<std::string>& out) {
    // The heading is never indented, so each top-level picture starts at the left margin.
    out.push_back("[picture " + name + "]");
    dumpContent(c.content(), "", out);
}

}  // namespace golden
