#include "platform/pointers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace plat {

const Picture& handPointer() {
    static const Picture hand = [] {
        QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // A pointing hand: the index finger up from the tip at the top left, the fist below it.
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 0, 5, 16), 2.5, 2.5);
        path.addRoundedRect(QRectF(1, 11, 17, 14), 4, 4);
        path.addRoundedRect(QRectF(6, 9, 4, 8), 2, 2);
        path.addRoundedRect(QRectF(10, 10, 4, 8), 2, 2);
        path.addRoundedRect(QRectF(14, 11, 4, 8), 2, 2);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(path.simplified());
        p.end();
        return Picture::fromImage(img);
    }();
    return hand;
}

}  // namespace plat
