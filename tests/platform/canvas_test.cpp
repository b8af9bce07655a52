#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/errors.h"
#include "platform/screen.h"
#include "support/canvas_scenes.h"
#include "support/errors.h"

namespace {

using plat::Canvas;
using plat::DrawOp;
using plat::OpKind;

constexpr long kRed = 0x0000FF;  // 0x00BBGGRR
constexpr long kBlue = 0xFF0000;
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0x000000;
constexpr double kPi = 3.1415926535;

using support::errorOf;

bool isColor(const QImage& img, int x, int y, long bgr) {
    const QRgb px = img.pixel(x, y);
    return qRed(px) == static_cast<int>(bgr & 0xFF) && qGreen(px) == static_cast<int>((bgr >> 8) & 0xFF) &&
           qBlue(px) == static_cast<int>((bgr >> 16) & 0xFF);
}

// Bounding box in pixels of everything that is not the background colour.
QRect inkBounds(const QImage& img, long bg) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isColor(img, x, y, bg)) r = r.united(QRect(x, y, 1, 1));
    return r;
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { plat::setScreenMetrics(plat::ScreenMetrics{}); }  // 15 twips per pixel
    void TearDown() override { plat::resetScreenMetrics(); }

    // A white canvas of w x h pixels.
    void whiteCanvas(Canvas& c, int w, int h) {
        c.setClientSize(w * 15.0, h * 15.0);
        c.setBackColor(kWhite);
    }
};

TEST_F(CanvasTest, LineFormsRecordStateAndMoveCurrentPosition) {
    struct Case {
        Canvas::LineForm form;
        std::optional<long> color;
        OpKind kind;
        long expectColor;
    };
    const Case cases[] = {
        {Canvas::LineForm::Line, std::nullopt, OpKind::Line, 0x123456},
        {Canvas::LineForm::Line, kRed, OpKind::Line, kRed},
        {Canvas::LineForm::Box, kBlue, OpKind::Box, kBlue},
        {Canvas::LineForm::BoxFilled, std::nullopt, OpKind::FilledBox, 0x123456},
    };
    for (const Case& k : cases) {
        Canvas c;
        c.setForeColor(0x123456);
        c.setDrawWidth(2);
        c.setDrawStyle(3);
        c.Line(100, 200, 300, 400, k.color, k.form);
        ASSERT_EQ(c.displayList().size(), 1u);
        const DrawOp& op = c.displayList()[0];
        EXPECT_EQ(op.kind, k.kind);
        EXPECT_EQ(op.color, k.expectColor);
        EXPECT_EQ(op.width, 2);
        EXPECT_EQ(op.style, 3);
        EXPECT_DOUBLE_EQ(op.x1, 100);
        EXPECT_DOUBLE_EQ(op.y2, 400);
        EXPECT_DOUBLE_EQ(c.CurrentX, 300);
        EXPECT_DOUBLE_EQ(c.CurrentY, 400);
    }
    // Line -(x, y) starts at the current position.
    Canvas c;
    c.Line(10, 20, 30, 40);
    c.LineTo(50, 60);
    EXPECT_DOUBLE_EQ(c.displayList()[1].x1, 30);
    EXPECT_DOUBLE_EQ(c.displayList()[1].y1, 40);
    // Cls clears the list and the position; a new back colour clears the drawing too.
    c.Cls();
    EXPECT_TRUE(c.displayList().empty());
    EXPECT_EQ(c.CurrentX, 0);
    EXPECT_EQ(c.CurrentY, 0);
    c.Line(0, 0, 10, 10);
    c.setBackColor(kWhite);
    EXPECT_TRUE(c.displayList().empty());
}

TEST_F(CanvasTest, CircleArcsNegativeAnglesAndAspect) {
    Canvas c;
    c.setForeColor(kBlue);
    c.Circle(1000, 2000, 300);
    c.Circle(1000, 2000, 300, kRed, 0.5, 1.5);
    c.Circle(1000, 2000, 300, std::nullopt, -0.5, 1.5);
    c.Circle(1000, 2000, 300, std::nullopt, 0.5, -1.5);
    c.Circle(1000, 2000, 300, std::nullopt, std::nullopt, std::nullopt, 0.5);
    c.Circle(1000, 2000, 300, std::nullopt, std::nullopt, std::nullopt, 2.0);
    const auto& ops = c.displayList();
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_FALSE(ops[0].arc);
    EXPECT_EQ(ops[0].color, kBlue);
    EXPECT_TRUE(ops[1].arc);
    EXPECT_EQ(ops[1].color, kRed);
    EXPECT_DOUBLE_EQ(ops[1].start, 0.5);
    EXPECT_DOUBLE_EQ(ops[1].end, 1.5);
    EXPECT_FALSE(ops[1].radiusToStart || ops[1].radiusToEnd);
    EXPECT_TRUE(ops[2].radiusToStart);
    EXPECT_FALSE(ops[2].radiusToEnd);
    EXPECT_DOUBLE_EQ(ops[2].start, 0.5);  // the angle itself is the absolute value
    EXPECT_TRUE(ops[3].radiusToEnd);
    EXPECT_DOUBLE_EQ(ops[3].end, 1.5);
    // Aspect < 1: r is the x radius; > 1: r is the y radius. The bounds show it.
    const double pad = 2 * 15;  // at most a pixel and a half of pen on each side
    EXPECT_NEAR(ops[4].bx1 - ops[4].bx0, 600, pad * 2);
    EXPECT_NEAR(ops[4].by1 - ops[4].by0, 300, pad * 2);
    EXPECT_NEAR(ops[5].bx1 - ops[5].bx0, 300, pad * 2);
    EXPECT_NEAR(ops[5].by1 - ops[5].by0, 600, pad * 2);
    EXPECT_DOUBLE_EQ(c.CurrentX, 1000);
    EXPECT_DOUBLE_EQ(c.CurrentY, 2000);
    // Angles beyond 2 pi are an invalid call; the classic 6.283185307 is accepted.
    EXPECT_EQ(errorOf([&] { c.Circle(0, 0, 10, std::nullopt, 0, 7.0); }), plat::errInvalidCall);
    EXPECT_EQ(errorOf([&] { c.Circle(0, 0, 10, std::nullopt, 3.14159265, 6.283185307); }), 0);
}

TEST_F(CanvasTest, ArcRunsCounterClockwiseAndDrawsRadiiOfNegativeEnds) {
    Canvas c;
    whiteCanvas(c, 200, 200);
    // Quarter arc from 0 (right) to pi/2 (up) about the centre, radius 80 px, radius lines to both ends.
    c.Circle(100 * 15, 100 * 15, 80 * 15, kRed, -0.0001, -kPi / 2);
    const QImage img = c.Image();
    EXPECT_TRUE(isColor(img, 100 + 57, 100 - 57, kRed) || isColor(img, 100 + 56, 100 - 57, kRed) ||
                isColor(img, 100 + 57, 100 - 56, kRed));    // on the arc at 45 degrees, upper right
    EXPECT_TRUE(isColor(img, 140, 100, kRed));              // radius to the start (pointing right)
    EXPECT_TRUE(isColor(img, 100, 60, kRed));               // radius to the end (pointing up)
    EXPECT_TRUE(isColor(img, 100 - 57, 100 + 57, kWhite));  // nothing in the lower left
    EXPECT_TRUE(isColor(img, 60, 100, kWhite));

    // A start larger than the end runs through 0: from 3 pi/2 (down) to pi/2 (up) is the right half.
    Canvas d;
    whiteCanvas(d, 200, 200);
    d.Circle(100 * 15, 100 * 15, 80 * 15, kRed, 3 * kPi / 2, kPi / 2);
    const QImage im2 = d.Image();
    const QRect ink = inkBounds(im2, kWhite);
    EXPECT_GE(ink.left(), 99);
    EXPECT_NEAR(ink.right(), 180, 1);
    EXPECT_NEAR(ink.top(), 20, 1);
    EXPECT_NEAR(ink.bottom(), 180, 1);
}

TEST_F(CanvasTest, EllipseByAspect) {
    struct Case {
        double aspect;
        int halfW, halfH;
    };
    for (const Case& k : {Case{0.5, 60, 30}, Case{2.0, 30, 60}}) {
        Canvas c;
        whiteCanvas(c, 200, 200);
        c.Circle(100 * 15, 100 * 15, 60 * 15, kBlack, std::nullopt, std::nullopt, k.aspect);
        const QRect ink = inkBounds(c.Image(), kWhite);
        EXPECT_NEAR(ink.width(), 2 * k.halfW + 1, 2) << k.aspect;
        EXPECT_NEAR(ink.height(), 2 * k.halfH + 1, 2) << k.aspect;
    }
}

TEST_F(CanvasTest, PrintPlacesTextAndAdvancesCurrentPosition) {
    Canvas c;
    c.setFontSize(12);
    const double th = c.TextHeight("A");
    const double tw = c.TextWidth("AB");
    ASSERT_GT(th, 0);
    ASSERT_GT(tw, 0);
    EXPECT_DOUBLE_EQ(c.TextHeight("a\r\nb"), 2 * th);
    EXPECT_DOUBLE_EQ(c.TextWidth("AB\r\nA"), tw);

    c.CurrentX = 300;
    c.CurrentY = 500;
    c.Print("AB", false);  // Print "AB";
    EXPECT_DOUBLE_EQ(c.CurrentX, 300 + tw);
    EXPECT_DOUBLE_EQ(c.CurrentY, 500);
    c.Print("AB");
    EXPECT_DOUBLE_EQ(c.CurrentX, 0);
    EXPECT_DOUBLE_EQ(c.CurrentY, 500 + th);
    c.Print("x\r\ny");
    EXPECT_DOUBLE_EQ(c.CurrentY, 500 + 3 * th);

    const auto& ops = c.displayList();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, OpKind::Text);
    EXPECT_DOUBLE_EQ(ops[0].x1, 300);
    EXPECT_DOUBLE_EQ(ops[0].y1, 500);
    EXPECT_DOUBLE_EQ(ops[1].x1, 300 + tw);  // after the ";" the text goes on on the same row
    EXPECT_EQ(ops[1].font.size, 12);
    EXPECT_DOUBLE_EQ(ops[3].x1, 0);
    EXPECT_DOUBLE_EQ(ops[3].y1, 500 + 2 * th);
    // An empty Print only moves to the next row.
    c.Print("");
    EXPECT_EQ(ops.size(), 4u);
    EXPECT_DOUBLE_EQ(c.CurrentY, 500 + 4 * th);
    // A larger font gives a taller row.
    c.setFontSize(24);
    EXPECT_GT(c.TextHeight("A"), th * 1.5);
}

TEST_F(CanvasTest, PrintedTextStartsAtTheTopLeftOfItsCell) {
    Canvas c;
    whiteCanvas(c, 200, 100);
    c.setForeColor(kBlack);
    c.setFontSize(20);
    c.CurrentX = 40 * 15;
    c.CurrentY = 30 * 15;
    c.Print("HH");
    const QRect ink = inkBounds(c.Image(), kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.left(), 45);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + c.TextHeight("H") / 15);
}

TEST_F(CanvasTest, DrawStyleAppliesOnlyAtWidthOne) {
    // Count the ink along a horizontal dashed line at width 1 and at width 2.
    for (int width : {1, 2}) {
        Canvas c;
        whiteCanvas(c, 300, 40);
        c.setDrawStyle(1);
        c.setDrawWidth(width);
        c.Line(10 * 15, 20 * 15, 290 * 15, 20 * 15, kRed);
        EXPECT_EQ(c.displayList()[0].style, 1);
        const QImage img = c.Image();
        int red = 0;
        for (int x = 20; x < 280; ++x)
            if (isColor(img, x, 20, kRed)) ++red;
        if (width == 1) {
            EXPECT_GT(red, 150);  // dashes 18 on, 6 off
            EXPECT_LT(red, 240);
        } else {
            EXPECT_EQ(red, 260);  // wider lines draw solid
        }
    }
    // Invisible draws nothing at any width but is kept in the list.
    Canvas c;
    whiteCanvas(c, 100, 40);
    c.setDrawStyle(5);
    c.Line(0, 300, 1500, 300, kRed);
    EXPECT_EQ(c.displayList().size(), 1u);
    EXPECT_TRUE(inkBounds(c.Image(), kWhite).isEmpty());
}

TEST_F(CanvasTest, PaintsPrimitivesWhereTheyBelong) {
    Canvas c;
    c.setClientSize(100 * 15, 80 * 15);
    c.setBackColor(kWhite);
    c.Line(10 * 15, 10 * 15, 90 * 15, 10 * 15, kRed);                                // red horizontal line, row 10
    c.Line(20 * 15, 30 * 15, 40 * 15, 50 * 15, kBlue, Canvas::LineForm::BoxFilled);  // blue filled box
    c.setFillStyle(0);
    c.setFillColor(kRed);
    c.Line(60 * 15, 30 * 15, 80 * 15, 50 * 15, kBlack, Canvas::LineForm::Box);  // black box filled red
    c.setDrawWidth(3);
    c.PSet(5 * 15, 70 * 15, kBlue);
    const QImage img = c.Image();
    ASSERT_EQ(img.width(), 100);
    ASSERT_EQ(img.height(), 80);
    EXPECT_TRUE(isColor(img, 10, 10, kRed));
    EXPECT_TRUE(isColor(img, 50, 10, kRed));
    EXPECT_TRUE(isColor(img, 90, 10, kRed) || isColor(img, 89, 10, kRed));
    EXPECT_TRUE(isColor(img, 50, 9, kWhite));
    EXPECT_TRUE(isColor(img, 50, 11, kWhite));
    EXPECT_TRUE(isColor(img, 20, 30, kBlue));
    EXPECT_TRUE(isColor(img, 40, 50, kBlue));  // both corners belong to a filled box
    EXPECT_TRUE(isColor(img, 41, 51, kWhite));
    EXPECT_TRUE(isColor(img, 60, 40, kBlack));  // the outline
    EXPECT_TRUE(isColor(img, 70, 40, kRed));    // the inside by fill style and colour
    EXPECT_TRUE(isColor(img, 5, 70, kBlue));
}

TEST_F(CanvasTest, FilledPolygonHasNoBorder) {
    Canvas c;
    whiteCanvas(c, 100, 100);
    c.setForeColor(kBlack);
    // The arrowhead of a dimension line: tip at (10, 50) px, base 20 px back, 6 px wide.
    c.FillPolygon({{150, 750}, {450, 660}, {450, 840}}, kBlue);
    ASSERT_EQ(c.displayList()[0].kind, OpKind::Polygon);
    const QImage img = c.Image();
    EXPECT_TRUE(isColor(img, 25, 50, kBlue));
    EXPECT_TRUE(isColor(img, 8, 50, kWhite));
    EXPECT_TRUE(isColor(img, 35, 50, kWhite));
    // Every inked pixel is the fill colour.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_TRUE(isColor(img, x, y, kWhite) || isColor(img, x, y, kBlue));
}

TEST_F(CanvasTest, RotatedTextTurnsAboutItsTopLeftCorner) {
    plat::LogFont f;
    f.height = 20;  // cell height in pixels
    double w = 0, h = 0;
    Canvas::measureRotated("12345", f, w, h);
    ASSERT_GT(w, h);
    EXPECT_NEAR(h, 20 * 15, 2 * 15);

    struct Case {
        int escapement;
        double x0, y0, x1, y1;  // expected bounds relative to the anchor, before the padding
    };
    const Case cases[] = {
        {0, 0, 0, w, h},       // reads to the right, hangs down
        {900, 0, -w, h, 0},    // reads upwards, the cell lies to the right of the anchor
        {1800, -w, -h, 0, 0},  // upside down, to the left and above
    };
    for (const Case& k : cases) {
        Canvas c;
        f.escapement = k.escapement;
        c.PrintRotated(3000, 3000, "12345", f);
        const DrawOp& op = c.displayList()[0];
        EXPECT_EQ(op.kind, OpKind::RotatedText);
        EXPECT_EQ(op.logFont.escapement, k.escapement);
        const double pad = 3 * 15;
        EXPECT_NEAR(op.bx0, 3000 + k.x0, pad) << k.escapement;
        EXPECT_NEAR(op.by0, 3000 + k.y0, pad) << k.escapement;
        EXPECT_NEAR(op.bx1, 3000 + k.x1, pad) << k.escapement;
        EXPECT_NEAR(op.by1, 3000 + k.y1, pad) << k.escapement;
    }
    // Painted at 90 degrees the ink lies above the anchor and to its right.
    Canvas c;
    whiteCanvas(c, 200, 200);
    c.setForeColor(kRed);
    f.escapement = 900;
    c.PrintRotated(100 * 15, 150 * 15, "12345", f);
    const QRect ink = inkBounds(c.Image(), kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 99);
    EXPECT_LE(ink.right(), 100 + 21);
    EXPECT_LE(ink.bottom(), 151);
    EXPECT_GT(ink.height(), ink.width());
}

TEST_F(CanvasTest, SavePictureWrites24BitBitmapOfTheClientSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Canvas c;
    c.setClientSize(1000, 500);  // 66.7 x 33.3 pixels: 67 x 33
    c.setBackColor(kWhite);
    c.Line(0, 0, 0, 0, kRed);  // the top-left pixel
    const std::string path = dir.filePath("drawing.bmp").toStdString();
    c.SavePicture(path);

    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    auto u16 = [&](int at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    };
    auto u32 = [&](int at) { return static_cast<uint32_t>(u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16); };
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(18), 67u);
    EXPECT_EQ(u32(22), 33u);
    EXPECT_EQ(u16(28), 24);
    EXPECT_EQ(u32(30), 0u);
    const uint32_t row = (67 * 3 + 3) & ~3u;  // 204
    EXPECT_EQ(u32(2), 54 + row * 33);
    EXPECT_EQ(static_cast<uint32_t>(b.size()), 54 + row * 33);
    // Bottom-up: the top-left pixel is the first of the last row, stored blue, green, red.
    const int top = 54 + static_cast<int>(row) * 32;
    EXPECT_EQ(static_cast<uint8_t>(b[top]), 0);
    EXPECT_EQ(static_cast<uint8_t>(b[top + 1]), 0);
    EXPECT_EQ(static_cast<uint8_t>(b[top + 2]), 255);
    EXPECT_EQ(static_cast<uint8_t>(b[54]), 255);  // bottom-left is white

    // It loads back as a picture of the same size.
    const plat::Picture p = plat::Picture::load(path);
    EXPECT_EQ(p.widthPixels(), 67);
    EXPECT_EQ(p.heightPixels(), 33);
    EXPECT_DOUBLE_EQ(p.widthTwips(), 67 * 15);

    // Writing into a folder that does not exist fails with 76 (path not found) and leaves nothing behind.
    const std::string bad = dir.filePath("no/such/folder/x.bmp").toStdString();
    EXPECT_EQ(errorOf([&] { c.SavePicture(bad); }), plat::errPathNotFound);
}

TEST_F(CanvasTest, GiantImageRaisesOutOfMemoryInsteadOfAllocating) {
    Canvas c;
    c.setClientSize(16385 * 15.0, 15);
    EXPECT_EQ(errorOf([&] { (void)c.Image(); }), plat::errOutOfMemory);
    c.setClientSize(15000 * 15.0, 15000 * 15.0);  // 225 MPixel
    EXPECT_EQ(errorOf([&] { (void)c.Image(); }), plat::errOutOfMemory);
    EXPECT_EQ(errorOf([&] { c.SavePicture("/tmp/never-written.bmp"); }), plat::errOutOfMemory);
    c.setClientSize(16384 * 15.0, 15);
    EXPECT_EQ(c.Image().width(), 16384);
}

TEST_F(CanvasTest, LoadPictureErrorsAndBackgroundPicture) {
    QTemporaryDir dir;
    EXPECT_EQ(errorOf([&] { plat::Picture::load(dir.filePath("missing.jpg").toStdString()); }), plat::errFileNotFound);
    const QString junk = dir.filePath("junk.gif");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture at all");
    }
    EXPECT_EQ(errorOf([&] { plat::Picture::load(junk.toStdString()); }), plat::errInvalidPicture);
    EXPECT_TRUE(plat::Picture::load("").isNull());

    QImage green(10, 6, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    const QString gif = dir.filePath("green.png");
    ASSERT_TRUE(green.save(gif));
    Canvas c;
    whiteCanvas(c, 40, 40);
    c.setPicture(plat::Picture::load(gif.toStdString()));
    EXPECT_DOUBLE_EQ(c.pictureWidthTwips(), 150);
    EXPECT_DOUBLE_EQ(c.pictureHeightTwips(), 90);
    c.Cls();  // keeps the picture
    const QImage img = c.Image();
    EXPECT_TRUE(isColor(img, 0, 0, 0x00FF00));
    EXPECT_TRUE(isColor(img, 9, 5, 0x00FF00));
    EXPECT_TRUE(isColor(img, 10, 6, kWhite));
}

TEST_F(CanvasTest, PaintPictureCopiesAnotherCanvasAsItIsNow) {
    Canvas src;
    whiteCanvas(src, 50, 50);
    src.Line(0, 10 * 15, 49 * 15, 10 * 15, kRed);  // red row 10

    Canvas dst;
    whiteCanvas(dst, 200, 200);
    dst.PaintPicture(src, 20 * 15, 30 * 15);                                       // one to one at (20, 30) px
    dst.PaintPicture(src, 100 * 15, 100 * 15, 100 * 15, 100 * 15);                 // scaled twice
    dst.PaintPicture(src, 0, 150 * 15, 25 * 15, 25 * 15, 0, 0, 25 * 15, 25 * 15);  // top-left quarter
    src.Line(0, 40 * 15, 49 * 15, 40 * 15, kBlue);  // drawn afterwards: not in the copies

    ASSERT_EQ(dst.displayList().size(), 3u);
    EXPECT_EQ(dst.displayList()[0].kind, OpKind::PaintCanvas);
    const QImage img = dst.Image();
    EXPECT_TRUE(isColor(img, 40, 40, kRed));
    EXPECT_TRUE(isColor(img, 40, 41, kWhite));
    EXPECT_TRUE(isColor(img, 40, 70, kWhite));  // no blue line in the copy
    EXPECT_TRUE(isColor(img, 150, 120, kRed) || isColor(img, 150, 121, kRed));
    EXPECT_TRUE(isColor(img, 150, 125, kWhite));
    EXPECT_TRUE(isColor(img, 10, 160, kRed));
    EXPECT_TRUE(isColor(img, 30, 160, kWhite));  // outside the quarter's destination

    // A picture paints the same way, scaled to its destination.
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    Canvas d2;
    whiteCanvas(d2, 50, 50);
    d2.PaintPicture(plat::Picture::fromImage(blue), 10 * 15, 10 * 15, 20 * 15, 20 * 15);
    const QImage i2 = d2.Image();
    EXPECT_TRUE(isColor(i2, 10, 10, kBlue));
    EXPECT_TRUE(isColor(i2, 29, 29, kBlue));
    EXPECT_TRUE(isColor(i2, 30, 30, kWhite));
    EXPECT_EQ(errorOf([&] { d2.PaintPicture(plat::Picture(), 0, 0); }), plat::errInvalidPicture);
}

TEST_F(CanvasTest, PaintCullsToTheDirtyRectOnAHugeSheet) {
    // An A0 sheet at a high zoom: about 1.4 million pixels wide. Nothing of that size is ever allocated.
    Canvas c;
    support::hugeSheet(c);  // white, 2000 black lines and a blue circle some 400000 px across
    // The circle's leftmost point is at 4.0e6 twips = 266667 px; a 64-px window around it.
    const int ox = 266667 - 32, oy = 466667 - 32;
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    p.translate(-ox, -oy);
    // How long this takes is measured by kestrune_bench (BM_PaintHugeSheet).
    c.paint(p, QRect(ox, oy, 64, 64));
    p.end();
    EXPECT_LE(c.lastPaintCount(), 3);  // the circle and at most a line or two
    EXPECT_TRUE(isColor(img, 32, 32, kBlue) || isColor(img, 33, 32, kBlue) || isColor(img, 31, 32, kBlue));
    EXPECT_TRUE(isColor(img, 60, 32, kWhite));  // inside the circle: background
    EXPECT_TRUE(isColor(img, 5, 32, kWhite));   // outside it: background

    // Inside a huge circle, far from its outline, nothing at all is drawn.
    Canvas ring;
    ring.setClientSize(2.0e7, 1.4e7);
    ring.Circle(1.0e7, 7.0e6, 6.0e6, kBlue);
    QImage in(32, 32, QImage::Format_RGB32);
    QPainter q(&in);
    const int cx = 666667, cy = 466667;
    q.translate(-cx, -cy);
    ring.paint(q, QRect(cx, cy, 32, 32));
    q.end();
    EXPECT_EQ(ring.lastPaintCount(), 0);
}

// How long the paint takes is measured by kestrune_bench (BM_PaintThreeThousand).
TEST_F(CanvasTest, ThreeThousandPrimitivesAllPaint) {
    Canvas c;
    support::threeThousandPrimitives(c);
    QImage img(1000, 700, QImage::Format_RGB32);
    QPainter p(&img);
    c.paint(p, QRect(0, 0, 1000, 700));
    p.end();
    EXPECT_EQ(c.lastPaintCount(), 3000);
}

TEST_F(CanvasTest, BadArgumentsRaiseClassicErrors) {
    Canvas c;
    EXPECT_EQ(errorOf([&] { c.Line(std::nan(""), 0, 1, 1); }), plat::errOverflow);
    EXPECT_EQ(errorOf([&] { c.Circle(0, 0, INFINITY); }), plat::errOverflow);
    EXPECT_EQ(errorOf([&] { c.PSet(1e300, 0); }), plat::errOverflow);
    EXPECT_EQ(errorOf([&] { c.setDrawWidth(0); }), plat::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { c.setDrawStyle(7); }), plat::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { c.setFillStyle(-1); }), plat::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { c.setFontSize(0); }), plat::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { c.setClientSize(-1, 10); }), plat::errInvalidPropertyValue);
    EXPECT_TRUE(c.displayList().empty());
    EXPECT_EQ(c.drawWidth(), 1);
}

// A measuring canvas keeps exactly the ink a recording one stores, moves its position the same way, and
// stores and repaints nothing.
TEST_F(CanvasTest, MeasuringKeepsTheInkOfWhatRecordingStores) {
    const plat::Picture blue = plat::Picture::fromImage(QImage(8, 6, QImage::Format_RGB32));
    Canvas src;
    src.setClientSize(300, 200);
    src.Line(0, 0, 100, 100);
    plat::LogFont turned;
    turned.height = 16;
    turned.escapement = 1350;
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
    };
    const Case cases[] = {
        {"line", [](Canvas& c) { c.Line(500, -70, -30.5, 900); }},
        {"thick box", [](Canvas& c) { c.setDrawWidth(9), c.Line(700, 800, 100, 50, kRed, Canvas::LineForm::Box); }},
        {"filled box", [](Canvas& c) { c.Line(10, 20, 30, 40, {}, Canvas::LineForm::BoxFilled); }},
        {"line from here", [](Canvas& c) { c.CurrentX = -400, c.CurrentY = 20, c.LineTo(30, -60); }},
        {"thick point", [](Canvas& c) { c.setDrawWidth(5), c.PSet(-12.25, 3000); }},
        {"circle", [](Canvas& c) { c.Circle(1000, 1000, 1500); }},
        {"ellipse arc with radii", [](Canvas& c) { c.Circle(200, 300, 900, kBlue, -0.5, -2.5, 0.4); }},
        {"arc through zero", [](Canvas& c) { c.Circle(-200, 100, 600, {}, 5.5, 1.0, 3.0); }},
        {"text", [](Canvas& c) { c.CurrentX = 75, c.CurrentY = -40, c.Print("R=125.4", false); }},
        {"lines of text", [](Canvas& c) { c.setFontSize(14), c.Print("A\r\n\r\nlonger line\nB"); }},
        {"turned text", [&](Canvas& c) { c.PrintRotated(300, 400, "L=1200", turned); }},
        {"polygon",
         [](Canvas& c) {
             c.FillPolygon({{0, 0}, {-300, 50}, {120, 4000}}, kRed);
         }},
        {"picture", [&](Canvas& c) { c.PaintPicture(blue, 45, -90, 400, 300); }},
        {"canvas", [&](Canvas& c) { c.PaintPicture(src, -45, 90); }},
        {"after a clear", [](Canvas& c) { c.Line(-9000, 0, 0, 0), c.Cls(), c.Line(5, 6, 7, 8); }},
        {"moved", [](Canvas& c) { c.Line(0, 0, 100, 200), c.shiftDrawing(-1500, 300), c.Line(0, 0, 10, 10); }},
    };
    const plat::InkRect start{0, 0, 600, 500};
    const auto same = [](const plat::InkRect& a, const plat::InkRect& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    Canvas allRecorded, allMeasured;
    allMeasured.setMeasuring(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas rec, mea;
        int repaints = 0;
        mea.setMeasuring(true);
        mea.onChanged = [&] { ++repaints; };
        k.draw(rec);
        k.draw(mea);
        k.draw(allRecorded);
        k.draw(allMeasured);
        ASSERT_FALSE(rec.displayList().empty());
        EXPECT_TRUE(mea.displayList().empty());
        EXPECT_EQ(repaints, 0);
        EXPECT_TRUE(same(mea.inkExtent(start), rec.inkExtent(start)));
        EXPECT_EQ(mea.CurrentX, rec.CurrentX);
        EXPECT_EQ(mea.CurrentY, rec.CurrentY);
    }
    EXPECT_TRUE(same(allMeasured.inkExtent(start), allRecorded.inkExtent(start)));
    // Errors as when recording; back to recording, the measured ink is gone with the drawing it stood for.
    EXPECT_EQ(errorOf([&] { allMeasured.Line(std::nan(""), 0, 1, 1); }), plat::errOverflow);
    EXPECT_EQ(errorOf([&] { allMeasured.Circle(0, 0, 10, {}, 7.0); }), plat::errInvalidCall);
    allMeasured.setMeasuring(false);
    EXPECT_TRUE(same(allMeasured.inkExtent(start), start));
    allMeasured.Line(-5, -5, 1, 1);
    EXPECT_EQ(allMeasured.displayList().size(), 1u);
}

TEST_F(CanvasTest, ChangesNotifyThePictureBox) {
    Canvas c;
    int calls = 0;
    c.onChanged = [&] { ++calls; };
    c.Line(0, 0, 100, 100);
    c.Circle(0, 0, 100);
    c.Print("x");
    c.Cls();
    c.setBackColor(kWhite);
    EXPECT_EQ(calls, 5);
    c.setForeColor(kRed);  // state only: nothing to repaint
    c.CurrentX = 10;
    EXPECT_EQ(calls, 5);
}

}  // namespace
