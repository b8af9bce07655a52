// Items copied from marks lay exactly the pixels the painter lays when it draws every item itself: random
// drawings of lines, dots, texts and turned texts at several sizes, dirty areas, offsets and devices.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/screen.h"
#include "support/paint_compare.h"

namespace {

using plat::Canvas;

class PaintMarks : public ::testing::Test {
protected:
    void SetUp() override { plat::setScreenMetrics(plat::ScreenMetrics{}); }  // 15 twips per pixel
    void TearDown() override { plat::resetScreenMetrics(); }
};

const long kColors[] = {0x000000, 0x0000FF, 0xFF0000, 0x00A000, 0x808080, 0x80000012};
const char* const kTexts[] = {"R125.5", "45°", "展开图", "φ 300", "12", "L=1570.8", "A-A", "x"};

// A drawing of w x h pixels: mostly short lines of thick pens as curves are drawn, long lines and dots,
// texts in several fonts over the bare background and over lines, texts turned at odd and square angles,
// some reaching past the edges.
void randomDrawing(Canvas& c, int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    c.setClientSize(w * 15.0, h * 15.0);
    c.setBackColor(seed % 3 == 0 ? 0xE0F0FF : 0xFFFFFF);
    for (int i = 0; i < 600; ++i) {
        c.setForeColor(kColors[uni(0, 5)]);
        c.setDrawWidth(uni(0, 3) == 0 ? 1 : uni(2, 5));
        c.setDrawStyle(uni(0, 6) == 0 ? uni(1, 4) : 0);
        // Twips off the pixel grid too: the painter rounds them.
        const double x = uni(-40 * 15, (w + 40) * 15), y = uni(-40 * 15, (h + 40) * 15);
        const int kind = uni(0, 19);
        if (kind < 12) {
            const int span = kind < 9 ? 3 : kind < 11 ? 20 : 400;
            c.Line(x, y, x + uni(-span * 15, span * 15), y + uni(-span * 15, span * 15));
        } else if (kind < 14) {
            c.Line(x, y, x + uni(-7, 7), y + uni(-7, 7));  // within a pixel: a dot
        } else if (kind < 15) {
            c.PSet(x, y);
        } else if (kind < 17) {
            c.CurrentX = x;
            c.CurrentY = y;
            c.setFontSize(uni(0, 2) == 0 ? 9 : uni(6, 20));
            c.setFontBold(uni(0, 3) == 0);
            c.setFontItalic(uni(0, 5) == 0);
            c.setFontUnderline(uni(0, 7) == 0);
            c.Print(kTexts[uni(0, 7)]);
        } else {
            plat::LogFont f;
            f.height = uni(0, 2) == 0 ? 0 : -uni(9, 20);
            f.escapement = uni(0, 4) == 0 ? 900 * uni(0, 3) : uni(-3599, 3599);
            f.weight = uni(0, 1) ? 700 : 0;
            f.faceName = uni(0, 1) ? "宋体" : "";
            c.PrintRotated(x, y, kTexts[uni(0, 7)], f);
        }
    }
}

TEST_F(PaintMarks, RandomDrawingsPaintAlikeBothWays) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{160, 120}, Size{640, 480}, Size{1200, 850}}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            Canvas c;
            randomDrawing(c, s.w, s.h, seed * 7919 + static_cast<uint32_t>(s.w));
            std::mt19937 rng(seed);
            auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            std::vector<QRect> dirty = {QRect(0, 0, s.w, s.h)};
            for (int k = 0; k < 3; ++k) {
                const int x = uni(0, s.w - 2), y = uni(0, s.h - 2);
                dirty.emplace_back(x, y, uni(1, s.w - x), uni(1, s.h - y));
            }
            for (const QRect& d : dirty) {
                const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h) + " seed " +
                                         std::to_string(seed) + " dirty " + support::rectText(d);
                EXPECT_TRUE(support::paintsAlike(c.content(), d, {0, 0})) << what;
                // The picture box's place in its window: a whole-pixel offset on a larger device.
                EXPECT_TRUE(support::paintsAlike(c.content(), d, {13, 7})) << what << " offset";
            }
        }
    }
}

// Marks that would reach past the device are drawn, not copied; the device's edge cuts the same pixels.
TEST_F(PaintMarks, ItemsAtTheDeviceEdgePaintAlike) {
    Canvas c;
    c.setClientSize(60 * 15.0, 40 * 15.0);
    c.setBackColor(0xFFFFFF);
    c.setDrawWidth(3);
    for (int i = -3; i <= 3; ++i) {
        c.Line(i * 15.0, 20 * 15.0, (i + 2) * 15.0, 22 * 15.0);
        c.Line(59 * 15.0 + i * 15.0, 10 * 15.0, 60 * 15.0 + i * 15.0, 12 * 15.0);
        c.Line(30 * 15.0, i * 15.0, 31 * 15.0, (i + 3) * 15.0);
    }
    plat::LogFont f;
    f.escapement = 450;
    c.PrintRotated(55 * 15.0, 38 * 15.0, "R125", f);
    c.PrintRotated(-2 * 15.0, 5 * 15.0, "R125", f);
    EXPECT_TRUE(support::paintsAlike(c.content(), QRect(0, 0, 60, 40), {0, 0}, true));
}

// A second painting of the same items, now copied from marks made by the first, still paints alike.
TEST_F(PaintMarks, CopiesOfMarksMadeEarlierPaintAlike) {
    for (uint32_t seed : {11u, 12u}) {
        Canvas c;
        randomDrawing(c, 500, 400, seed);
        EXPECT_TRUE(support::paintsAlike(c.content(), QRect(0, 0, 500, 400), {0, 0}));
        Canvas again;
        randomDrawing(again, 500, 400, seed);
        EXPECT_TRUE(support::paintsAlike(again.content(), QRect(0, 0, 500, 400), {3, 5}));
    }
}

}  // namespace
