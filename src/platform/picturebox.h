// The picture box: a container whose drawing is retained (AutoRedraw is always on) by its Canvas, painted
// only where exposed, so a huge sheet at a high zoom costs no bitmap of its size.
#pragma once
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/control.h"

namespace plat {

class PictureBox : public Control {
public:
    static constexpr Kind kKind = Kind::PictureBox;
    ~PictureBox() override;

    // The drawing: Cls, Line, Circle, Print, PaintPicture … and the drawing state.
    Canvas& canvas() { return *canvas_; }
    const Canvas& canvas() const { return *canvas_; }

    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);  // 0 none, 1 fixed single; else 380
    // AutoSize: with a picture, the box takes the picture's size (plus its border).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool b);
    bool autoRedraw() const { return true; }
    void setAutoRedraw(bool) {}  // the drawing is always retained
    const Picture& picture() const { return canvas_->picture(); }
    void setPicture(const Picture& p);
    void loadPicture(const std::string& path);  // 53 missing, 481 unreadable; "" clears
    // The client area in twips (ScaleWidth, ScaleHeight): inside the border.
    double scaleWidth() const;
    double scaleHeight() const;
    // The drawing as a picture of the client area (Image); a giant one raises 7.
    Picture image() const;
    // Saves as a 24-bit bitmap what the screen shows inside the rectangle of `area` (a control of the same
    // container, such as the paper outline round a composed sheet): its size in pixels, this picture's client
    // area at its place on the screen and the rest in this picture's back colour. The drawing is painted
    // straight into the bitmap's image, so a drawing of any size saves; a frame larger than an image raises 7,
    // else errors as SaveBitmap.
    void savePictureIn(const Control& area, const std::string& path) const;

    void setBackColor(Color c) override;  // erases the drawing, as the classic control does
    void setForeColor(Color c) override;

    std::function<void()> onResize;

protected:
    friend class Form;
    PictureBox(Form* f, const std::string& n, int i, Control* c);
    PictureBox(const PictureBox& o);
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyGeometry() override;
    bool sizeTaken(double width, double height) const override;
    void applyFont() override;
    std::unique_ptr<Control> clone() const override;
    QWidget* clientWidget() const override { return client_; }
    void fitToPicture();
    double borderTwipsX() const;
    double borderTwipsY() const;

    std::unique_ptr<Canvas> canvas_ = std::make_unique<Canvas>();
    QWidget* client_ = nullptr;
    int borderStyle_ = 1;
    bool autoSize_ = false;
};

}  // namespace plat
