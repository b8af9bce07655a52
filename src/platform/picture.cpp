#include "platform/picture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/screen.h"

namespace plat {

Picture::Picture() = default;

Picture Picture::load(const std::string& path) {
    if (path.empty()) return Picture();
    ensureApp();
    QString p = QString::fromStdString(path);
    p.replace('\\', '/');
    const QFileInfo fi(p);
    if (!fi.exists() || fi.isDir()) raiseError(errFileNotFound);
    QImageReader reader(p);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) raiseError(errInvalidPicture);
    return fromImage(img);
}

Picture Picture::fromImage(const QImage& image) {
    Picture p;
    if (!image.isNull()) p.d_ = std::make_shared<const QImage>(image);
    return p;
}

bool Picture::isNull() const { return !d_; }
int Picture::widthPixels() const { return d_ ? d_->width() : 0; }
int Picture::heightPixels() const { return d_ ? d_->height() : 0; }
double Picture::widthTwips() const { return widthPixels() * screen().twipsPerPixelX; }
double Picture::heightTwips() const { return heightPixels() * screen().twipsPerPixelY; }

const QImage& Picture::image() const {
    static const QImage none;
    return d_ ? *d_ : none;
}

}  // namespace plat
