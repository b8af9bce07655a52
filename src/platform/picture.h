// A loaded picture (the Picture property of images, picture boxes and forms): shared and immutable.
#pragma once
#include <memory>
#include <string>

class QImage;

namespace plat {

class Picture {
public:
    Picture();
    // LoadPicture: GIF (first frame), JPEG, BMP, PNG. A missing file raises 53, an unreadable one 481.
    // An empty path gives the empty picture.
    static Picture load(const std::string& path);
    static Picture fromImage(const QImage& image);

    bool isNull() const;
    int widthPixels() const;
    int heightPixels() const;
    // Natural size in twips at the screen's twips per pixel.
    double widthTwips() const;
    double heightTwips() const;
    const QImage& image() const;  // a null image for the empty picture

    bool operator==(const Picture& o) const { return d_ == o.d_; }

private:
    std::shared_ptr<const QImage> d_;
};

}  // namespace plat
