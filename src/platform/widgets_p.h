// Platform-private: the Qt widgets behind the controls. Every widget routes its mouse, key, focus and
// resize events into the control's handlers (guarded), and accepts them so nothing reaches the container.
#pragma once
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <functional>

#include "platform/control.h"

namespace plat {
namespace detail {

// Keeps track of running handlers; objects queued with deferDelete go when the last one returns.
struct EventScope {
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

// Returns true when the widget's own handling should run.
bool mousePress(Control* c, QMouseEvent* e);
void mouseMove(Control* c, QMouseEvent* e);
void wheel(Control* c, int delta, bool horizontal);
void mouseRelease(Control* c, QMouseEvent* e);
void mouseDoubleClick(Control* c, QMouseEvent* e);
void keyPress(Control* c, QKeyEvent* e, const std::function<void(QKeyEvent*)>& base);
void keyRelease(Control* c, QKeyEvent* e, const std::function<void(QKeyEvent*)>& base);
void focusIn(Control* c, QFocusEvent* e);
void focusOut(Control* c, QFocusEvent* e);
void widgetResized(Control* c);
void widgetGone(Control* c);
void raiseClick(Control& c);
void raiseChange(Control& c, const std::function<void()>& own);
void raiseTimer(Control& c, const std::function<void()>& own);
void raiseEvent(Control& c, const char* ev, const std::function<void()>& f);
void geometryFromWidget(Control& c, double l, double t, double w, double h);
// Marks a widget as the face of a control (z-order, look-ups).
void tagWidget(QWidget* w, Control* c);
void installRouter();

QColor toQColor(Color c);
int vbKeyCode(const QKeyEvent* e);
int vbShift(Qt::KeyboardModifiers m);

struct HookBase {
    explicit HookBase(Control* c) : ctl(c) {}
    virtual ~HookBase() = default;
    Control* ctl;
};

template <class Base>
class Hooked : public Base, public HookBase {
public:
    template <class... A>
    explicit Hooked(Control* c, A&&... a) : Base(std::forward<A>(a)...), HookBase(c) {
        this->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // A double click's second press arrives as DblClick, which the base class may turn into a press.
        if (!ctl || inDouble_ || mousePress(ctl, e)) Base::mousePressEvent(e);
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (ctl) mouseMove(ctl, e);
        Base::mouseMoveEvent(e);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (ctl) mouseRelease(ctl, e);
        Base::mouseReleaseEvent(e);
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (ctl) mouseDoubleClick(ctl, e);
        inDouble_ = true;
        Base::mouseDoubleClickEvent(e);
        inDouble_ = false;
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (ctl) keyPress(ctl, e, [this](QKeyEvent* k) { Base::keyPressEvent(k); });
        else Base::keyPressEvent(e);
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (ctl) keyRelease(ctl, e, [this](QKeyEvent* k) { Base::keyReleaseEvent(k); });
        else Base::keyReleaseEvent(e);
        e->accept();
    }
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        if (ctl) focusIn(ctl, e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        Base::focusOutEvent(e);
        if (ctl) focusOut(ctl, e);
    }
    bool inDouble_ = false;
    void wheelEvent(QWheelEvent* e) override {
        if (ctl && ctl->onMouseWheel) {
            const QPoint d = e->angleDelta();
            const bool sideways = d.x() != 0 || (e->modifiers() & Qt::ShiftModifier);
            wheel(ctl, sideways ? (d.x() != 0 ? d.x() : d.y()) : d.y(), sideways);
        } else {
            Base::wheelEvent(e);
        }
        e->accept();
    }
};

}  // namespace detail
}  // namespace plat
