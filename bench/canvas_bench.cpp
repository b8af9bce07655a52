// Painting retained pictures: the window a screen shows of a huge sheet at a high zoom (culled to what it
// shows), and three thousand primitives in full. Either must stay well inside one frame (16 ms); the tests
// of tests/platform/canvas_test.cpp check what the same paints draw.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/screen.h"

namespace {

constexpr long kWhite = 0xFFFFFF, kBlack = 0, kBlue = 0xFF0000;

// An A0 sheet at a high zoom, about 1.4 million pixels wide, and a 64-pixel window on its circle's edge.
void BM_PaintHugeSheet(benchmark::State& state) {
    plat::ensureApp();
    plat::setScreenMetrics(plat::ScreenMetrics{});
    plat::Canvas c;
    c.setClientSize(2.0e7, 1.4e7);
    c.setBackColor(kWhite);
    for (int i = 0; i < 2000; ++i) {
        const double x = 1000.0 + i * 9000.0;
        c.Line(x, 1000, x + 5000, 1.3e7, kBlack);
    }
    c.Circle(1.0e7, 7.0e6, 6.0e6, kBlue);
    const int ox = 266667 - 32, oy = 466667 - 32;
    QImage img(64, 64, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        p.translate(-ox, -oy);
        c.paint(p, QRect(ox, oy, 64, 64));
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
    plat::resetScreenMetrics();
}
BENCHMARK(BM_PaintHugeSheet)->Unit(benchmark::kMillisecond);

void BM_PaintThreeThousand(benchmark::State& state) {
    plat::ensureApp();
    plat::setScreenMetrics(plat::ScreenMetrics{});
    plat::Canvas c;
    c.setClientSize(1000 * 15.0, 700 * 15.0);
    c.setBackColor(kWhite);
    for (int i = 0; i < 1000; ++i) {
        const double x = (i % 100) * 150.0, y = (i / 100) * 1000.0;
        c.Line(x, y, x + 3000, y + 2000, kBlack);
        c.Circle(x + 500, y + 500, 400, kBlue, 0.2, 2.5);
        c.FillPolygon({{x, y}, {x + 300, y + 50}, {x + 300, y - 50}}, kBlue);
    }
    QImage img(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        c.paint(p, QRect(0, 0, 1000, 700));
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["primitives"] = static_cast<double>(c.lastPaintCount());
    plat::resetScreenMetrics();
}
BENCHMARK(BM_PaintThreeThousand)->Unit(benchmark::kMillisecond);

}  // namespace
