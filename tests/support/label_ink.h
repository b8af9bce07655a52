// What a label shows of its caption as the user sees it: the ink its widget paints, held against the same
// caption drawn whole on one line, unclipped, in the label's font. A caption broken onto a second line or cut
// at the label's edge loses ink, or spreads it over more than a line.
#pragma once
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/controls.h"

namespace support {

struct Ink {
    int pixels = 0;
    QRect box;  // the smallest rectangle holding the ink, empty when there is none
};

// The pixels that differ clearly from the back colour.
inline Ink inkOn(const QImage& image, const QColor& back) {
    Ink ink;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d =
                std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue());
            if (d < 96) continue;
            ++ink.pixels;
            ink.box |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Empty when the label's widget shows its whole caption on one line; else what is wrong. The label is
// opaque and its caption has no line breaks of its own.
inline std::string captionWholeOnOneLine(const plat::Label& l) {
    const auto* w = static_cast<const QLabel*>(l.widget());
    const QColor back = w->palette().color(QPalette::Window);
    const QFontMetrics fm(w->font());
    const QString text = w->text();
    QImage whole(fm.horizontalAdvance(text) + 4 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
    whole.fill(back);
    {
        QPainter p(&whole);
        p.setFont(w->font());
        p.setPen(w->palette().color(QPalette::WindowText));
        p.drawText(2 * fm.height(), fm.height() + fm.ascent(), text);
    }
    const Ink want = inkOn(whole, back);
    // Inside the label's border, if it has one.
    const Ink shown = inkOn(const_cast<QLabel*>(w)->grab(w->contentsRect()).toImage(), back);
    std::ostringstream s;
    if (want.pixels == 0) return "";
    // Anti-aliasing at another sub-pixel offset changes a few edge pixels, never a tenth of a caption's ink.
    if (shown.pixels + 6 < want.pixels * 9 / 10)
        s << "shows " << shown.pixels << " of the caption's " << want.pixels << " ink pixels; ";
    if (shown.box.height() > fm.height())
        s << "ink " << shown.box.height() << " px high, more than a line (" << fm.height() << " px); ";
    if (shown.box.width() < want.box.width() * 9 / 10)
        s << "ink " << shown.box.width() << " px wide, the caption's " << want.box.width() << " px; ";
    return s.str();
}

}  // namespace support
