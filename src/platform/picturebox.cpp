#include "platform/picturebox.h"

#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/form.h"
#include "platform/screen.h"
#include "platform/widgets_p.h"

namespace plat {
using detail::Hooked;

namespace {
constexpr int kBorderPixels = 2;  // the sunken border of a fixed-single picture box

class CanvasWidget : public Hooked<QWidget> {
public:
    CanvasWidget(Control* c, QWidget* parent) : Hooked<QWidget>(c, parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    const Canvas* canvas = nullptr;

    // The drawing changed. Every line drawn reports it: once the whole widget waits for its paint, asking
    // again adds nothing (and would map the widget to its window each time).
    void changed() {
        if (updatePending_ || !isVisible()) return;
        updatePending_ = true;
        update();
    }

protected:
    void hideEvent(QHideEvent* e) override {
        updatePending_ = false;  // a hidden widget's pending paint is dropped; showing it paints it whole
        Hooked<QWidget>::hideEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        updatePending_ = false;
        if (!canvas) return;
        QPainter p(this);
        canvas->paint(p, e->rect());  // only the exposed part
    }

private:
    bool updatePending_ = false;
};
}  // namespace

PictureBox::PictureBox(Form* f, const std::string& n, int i, Control* c) : Control(Kind::PictureBox, f, n, i, c) {
    width_ = 1200;
    height_ = 1200;
    canvas_->setBackColor(resolveColor(backColor_));
    canvas_->setForeColor(resolveColor(foreColor_));
}

PictureBox::PictureBox(const PictureBox& o) : Control(o), borderStyle_(o.borderStyle_), autoSize_(o.autoSize_) {
    canvas_->setBackColor(resolveColor(backColor_));
    canvas_->setForeColor(resolveColor(foreColor_));
    canvas_->setPicture(o.canvas_->picture());
}

PictureBox::~PictureBox() {
    canvas_->onChanged = nullptr;
    if (auto* cw = dynamic_cast<CanvasWidget*>(client_)) {
        cw->canvas = nullptr;
        cw->ctl = nullptr;
    }
}

QWidget* PictureBox::createWidget(QWidget* parent) {
    auto* frame = new Hooked<QFrame>(this, parent);
    auto* client = new CanvasWidget(this, frame);
    client->canvas = canvas_.get();
    client_ = client;
    detail::tagWidget(client, this);
    canvas_->onChanged = [client] { client->changed(); };
    return frame;
}

double PictureBox::borderTwipsX() const { return borderStyle_ ? kBorderPixels * 2 * screen().twipsPerPixelX : 0; }
double PictureBox::borderTwipsY() const { return borderStyle_ ? kBorderPixels * 2 * screen().twipsPerPixelY : 0; }

void PictureBox::applyAll() {
    auto* frame = static_cast<QFrame*>(w_);
    const int style = borderStyle_ ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame;
    if (frame->frameStyle() != style) frame->setFrameStyle(style);
    if (frame->lineWidth() != (borderStyle_ ? kBorderPixels : 0)) frame->setLineWidth(borderStyle_ ? kBorderPixels : 0);
    Control::applyAll();
    const QCursor c = w_->cursor();
    if (!client_->testAttribute(Qt::WA_SetCursor) || c.shape() == Qt::BitmapCursor ||
        client_->cursor().shape() != c.shape())
        client_->setCursor(c);
}

// The client area inside the border is what the canvas must hold.
bool PictureBox::sizeTaken(double width, double height) const {
    return Canvas::clientSizeTaken(std::max(0.0, width - borderTwipsX()), std::max(0.0, height - borderTwipsY()));
}

void PictureBox::applyGeometry() {
    Control::applyGeometry();
    // The canvas keeps the exact size in twips; only the widget is rounded.
    canvas_->setClientSize(std::max(0.0, width_ - borderTwipsX()), std::max(0.0, height_ - borderTwipsY()));
    if (client_) {
        const int b = borderStyle_ ? kBorderPixels : 0;
        client_->setGeometry(b, b, std::max(0, w_->width() - 2 * b), std::max(0, w_->height() - 2 * b));
    }
    if (onResize) detail::raiseEvent(*this, "Resize", onResize);
}

void PictureBox::applyFont() {
    Control::applyFont();
    canvas_->setFontName(fontName_);
    canvas_->setFontSize(fontSize_);
    canvas_->setFontBold(fontBold_);
    canvas_->setFontItalic(fontItalic_);
    canvas_->setFontUnderline(fontUnderline_);
}

// The canvas paints the colours and reports a new back colour itself (it erases the drawing): the widget is
// not repainted whole whenever the box's properties are applied again, as a border style set again does.
void PictureBox::setBackColor(Color c) {
    backColor_ = c;
    canvas_->setBackColor(resolveColor(c));
}

void PictureBox::setForeColor(Color c) {
    foreColor_ = c;
    canvas_->setForeColor(resolveColor(c));
}

void PictureBox::setBorderStyle(int b) {
    if (b < 0 || b > 1) raiseError(errInvalidPropertyValue);
    borderStyle_ = b;
    fitToPicture();
    applyAll();
}

void PictureBox::setAutoSize(bool b) {
    autoSize_ = b;
    fitToPicture();
    applyGeometry();
}

void PictureBox::fitToPicture() {
    if (!autoSize_ || canvas_->picture().isNull()) return;
    width_ = canvas_->pictureWidthTwips() + borderTwipsX();
    height_ = canvas_->pictureHeightTwips() + borderTwipsY();
}

void PictureBox::setPicture(const Picture& p) {
    canvas_->setPicture(p);
    fitToPicture();
    applyGeometry();
}

void PictureBox::loadPicture(const std::string& path) { setPicture(Picture::load(path)); }

double PictureBox::scaleWidth() const { return canvas_->scaleWidth(); }
double PictureBox::scaleHeight() const { return canvas_->scaleHeight(); }

Picture PictureBox::image() const { return Picture::fromImage(canvas_->Image()); }

void PictureBox::savePictureIn(const Control& area, const std::string& path) const {
    // The pixels as the controls' geometry puts them on the screen.
    const ScreenMetrics& m = screen();
    const auto px = [](double twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); };
    const int w = px(area.width(), m.twipsPerPixelX), h = px(area.height(), m.twipsPerPixelY);
    const int b = borderStyle_ ? kBorderPixels : 0;
    const int x = px(left(), m.twipsPerPixelX) - px(area.left(), m.twipsPerPixelX) + b;
    const int y = px(top(), m.twipsPerPixelY) - px(area.top(), m.twipsPerPixelY) + b;
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide || static_cast<long long>(w) * h > kMaxImagePixels)
        raiseError(errOutOfMemory);
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull()) raiseError(errOutOfMemory);
    img.fill(detail::toQColor(backColor()));
    // The drawing painted straight into the paper's image, only where the two overlap (the paint fills its
    // back colour and clips to its client area): no image of the whole client area beside it, which for an A0
    // sheet is as large as the paper's.
    {
        QPainter p(&img);
        p.translate(x, y);
        canvas_->paint(p, img.rect().translated(-x, -y));
    }
    SaveBitmap(img, path);
}

std::unique_ptr<Control> PictureBox::clone() const { return std::unique_ptr<Control>(new PictureBox(*this)); }

}  // namespace plat
