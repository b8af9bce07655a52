// A drawing painted through the production path (marks copied where they stand in) and the plain path
// (the painter draws every item), compared pixel by pixel.
#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <string>

#include "platform/canvas.h"

namespace support {

inline std::string rectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The content painted into the dirty area of a device holding it at `offset` (a margin of grey around it,
// as a window holds a picture box), either way.
inline QImage paintedWay(const plat::CanvasContent& c, const QRect& dirty, QPoint offset, plat::PaintWay way,
                         bool tight, QImage::Format format) {
    const int w = static_cast<int>(c.widthTwips / 15.0 + 0.5), h = static_cast<int>(c.heightTwips / 15.0 + 0.5);
    const int margin = tight ? 0 : 20;
    QImage img(w + offset.x() + margin, h + offset.y() + margin, format);
    img.fill(0xFF808080);
    QPainter p(&img);
    p.translate(offset);
    plat::paintContent(p, c, dirty, way);
    p.end();
    return img;
}

// Both ways alike on a bitmap (as saved) and on a window's backing store; on a difference, where the first
// differing pixel lies and how many differ.
inline ::testing::AssertionResult paintsAlike(const plat::CanvasContent& c, const QRect& dirty, QPoint offset,
                                              bool tight = false) {
    for (const QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage a = paintedWay(c, dirty, offset, plat::PaintWay::Marks, tight, f);
        const QImage b = paintedWay(c, dirty, offset, plat::PaintWay::Plain, tight, f);
        if (a == b) continue;
        int n = 0, fx = -1, fy = -1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) fx = x, fy = y;
        return ::testing::AssertionFailure()
               << n << " pixels differ in format " << static_cast<int>(f) << ", the first at " << fx << "," << fy;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace support
