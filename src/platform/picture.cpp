/*
 * Loads picture files into shared, immutable images and measures them. load checks the path, picks
 * the decoder from the file's first bytes when it recognises them, and wraps the decoded image
 * through fromImage. Every accessor treats an empty pointer as the empty picture.
 */
#include "platform/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/screen.h"

namespace plat {

namespace {
// Names the format from the signature in the first eight bytes. A file that cannot be opened, or
// an unknown signature, gives an empty name, so load lets the reader decide from the content.
QByteArray formatByContent(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = f.read(8);
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "gif";
    if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return "png";
    if (head.startsWith("BM")) return "bmp";
    return {};
}
}  // namespace

Picture::Picture() = default;

Picture Picture::load(const std::string& path) {
    if (path.empty()) return Picture();
    ensureApp();
    QString p = QString::fromStdString(path);
    // Backslashes become slashes so that paths written with them resolve.
    p.replace('\\', '/');
    const QFileInfo fi(p);
    if (!fi.exists() || fi.isDir()) raiseError(errFileNotFound);
    QImageReader reader(p);
    // The format follows the content, not the name. The delivered pictures are GIF, JPEG, PNG or BMP:
    // known by their first bytes, they are read without asking every picture plugin installed in turn.
    if (const QByteArray format = formatByContent(p); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    QImage img = reader.read();
    if (img.isNull()) raiseError(errInvalidPicture);
    return fromImage(img);
}

Picture Picture::fromImage(const QImage& image) {
    Picture p;
    // A null image leaves d_ empty, so the result equals the default picture.
    if (!image.isNull()) p.d_ = std::make_shared<const QImage>(image);
    return p;
}

bool Picture::isNull() const { return !d_; }
int Picture::widthPixels() const { return d_ ? d_->width() : 0; }
int Picture::heightPixels() const { return d_ ? d_->height() : 0; }
// For example, 100 pixels at 15 twips per pixel give 1500 twips.
double Picture::widthTwips() const { return widthPixels() * screen().twipsPerPixelX; }
double Picture::heightTwips() const { return heightPixels() * screen().twipsPerPixelY; }

const QImage& Picture::image() const {
    static const QImage none;
    return d_ ? *d_ : none;
}

}  // namespace plat
