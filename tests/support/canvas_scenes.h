// Pictures the canvas tests check and the benchmarks time (bench/canvas_bench.cpp): one scene each, so a time
// is of what a test checks.
#pragma once
#include "platform/canvas.h"

namespace support {

// An A0 sheet at a high zoom, about 1.4 million pixels wide: 2000 long lines, and a circle some 400000 pixels
// across whose leftmost point is at pixel (266667, 466667).
inline void hugeSheet(plat::Canvas& c) {
    c.setClientSize(2.0e7, 1.4e7);
    c.setBackColor(0xFFFFFF);
    for (int i = 0; i < 2000; ++i) {
        const double x = 1000.0 + i * 9000.0;
        c.Line(x, 1000, x + 5000, 1.3e7, 0x000000);
    }
    c.Circle(1.0e7, 7.0e6, 6.0e6, 0xFF0000);
}

// 1000 lines, 1000 arcs and 1000 filled triangles on a 1000 x 700 pixel picture.
inline void threeThousandPrimitives(plat::Canvas& c) {
    c.setClientSize(1000 * 15.0, 700 * 15.0);
    c.setBackColor(0xFFFFFF);
    for (int i = 0; i < 1000; ++i) {
        const double x = (i % 100) * 150.0, y = (i / 100) * 1000.0;
        c.Line(x, y, x + 3000, y + 2000, 0x000000);
        c.Circle(x + 500, y + 500, 400, 0xFF0000, 0.2, 2.5);
        c.FillPolygon({{x, y}, {x + 300, y + 50}, {x + 300, y - 50}}, 0xFF0000);
    }
}

}  // namespace support
