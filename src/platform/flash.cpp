/*
 * Keeps the movie path and looks beside it for the animated picture of the same name with ".gif".
 * It plays that picture through QMovie in a mouse-transparent label, or shows the fallback text
 * when there is none or it fails to load. Each setter stores its value and calls show, so the
 * label follows the latest state once the widget exists.
 */
#include "platform/flash.h"

#include <QLabel>
#include <QMovie>

#include "platform/textfile.h"
#include "platform/widgets_p.h"

namespace plat {

ShockwaveFlash::ShockwaveFlash(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Image, f, n, i, c) {}

std::unique_ptr<Control> ShockwaveFlash::clone() const { return std::unique_ptr<Control>(new ShockwaveFlash(*this)); }

QWidget* ShockwaveFlash::createWidget(QWidget* parent) {
    auto* l = new detail::Hooked<QLabel>(this, parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAlignment(Qt::AlignCenter);
    l->setScaledContents(false);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    return l;
}

// Only an extension in the last path component is cut. "intro.swf" becomes "intro.gif", while
// "a.b/intro" becomes "a.b/intro.gif". Setting a new movie stops playback until play is called.
void ShockwaveFlash::setMovie(const std::string& path) {
    movie_ = path;
    standIn_.clear();
    std::string gif = path;
    const size_t dot = gif.find_last_of('.');
    const size_t slash = gif.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) gif.erase(dot);
    gif += ".gif";
    if (fileExists(joinPath("", gif))) standIn_ = joinPath("", gif);
    playing_ = false;
    show();
}

void ShockwaveFlash::setBackgroundColor(Color c) {
    background_ = c;
    applyColors();
}

void ShockwaveFlash::setFallbackText(const std::string& t) {
    fallback_ = t;
    show();
}

void ShockwaveFlash::play() {
    playing_ = !standIn_.empty();
    show();
}

void ShockwaveFlash::show() {
    auto* l = qobject_cast<QLabel*>(w_);
    if (!l) return;
    if (playing_) {
        auto* m = new QMovie(QString::fromStdString(standIn_), QByteArray(), l);
        // A picture that cannot be read is deleted and playing_ drops to false, so the text below
        // is shown instead.
        if (m->isValid()) {
            m->setScaledSize(l->size());
            l->setMovie(m);
            m->start();
            return;
        }
        delete m;
        playing_ = false;
    }
    l->setText(QString::fromStdString(fallback_));
}

void ShockwaveFlash::applyColors() {
    if (!w_) return;
    QPalette p = w_->palette();
    p.setColor(QPalette::Window, detail::toQColor(background_));
    p.setColor(QPalette::WindowText, detail::toQColor(foreColor_));
    w_->setPalette(p);
}

void ShockwaveFlash::applyAll() {
    Control::applyAll();
    // Reapplies the picture or text on top of the state the base has just pushed to the widget.
    show();
}

}  // namespace plat
