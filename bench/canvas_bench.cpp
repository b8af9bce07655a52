// Painting retained pictures: the window a screen shows of a huge sheet at a high zoom (culled to what it
// shows), and three thousand primitives in full. Either must stay well inside one frame (16 ms); the tests
// of tests/platform/canvas_test.cpp check what the same paints draw.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/screen.h"
#include "support/canvas_scenes.h"

namespace {

void BM_PaintHugeSheet(benchmark::State& state) {
    plat::ensureApp();
    plat::setScreenMetrics(plat::ScreenMetrics{});
    plat::Canvas c;
    support::hugeSheet(c);
    // A 64-pixel window on the circle's leftmost point.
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
    support::threeThousandPrimitives(c);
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
