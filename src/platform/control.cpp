/*
 * Bridges the Qt widgets to the classic event model: Qt key, mouse and focus events become VB key
 * codes, shift masks, button masks and twip coordinates, and then calls on the handlers of a
 * Control. Access raises each event, preferring the control's own handler and otherwise the
 * indexed handler of its control array. Each event runs inside an EventScope that counts how
 * deeply handlers are nested, and forms passed to deferDelete are destroyed only once that count
 * is back to zero. A single static MouseState records the capturing control and the pressed
 * control, with weak liveness tokens, so that a release can decide on Click; the Router filter
 * sends stray moves and releases to the capturing control. Control setters store each property in
 * a field and push it to the widget w_ when there is one, and applyAll pushes them all at once.
 */
#include "platform/control.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/widgets_p.h"

namespace plat {

// Used for labels only; a value outside the listed kinds falls through to "Control".
const char* kindName(Kind k) {
    switch (k) {
    case Kind::Form: return "Form";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CheckBox: return "CheckBox";
    case Kind::Frame: return "Frame";
    case Kind::Image: return "Image";
    case Kind::Shape: return "Shape";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::Timer: return "Timer";
    case Kind::Menu: return "Menu";
    case Kind::PictureBox: return "PictureBox";
    case Kind::RichTextBox: return "RichTextBox";
    }
    return "Control";
}

// A plain colour is cut to its low 24 bits. For a system colour the low byte picks the entry, e.g.
// vbButtonFace 0x8000000F gives index 15, which is 0xF0F0F0. Any index not listed gives black.
Color resolveColor(Color c) {
    if (!isSystemColor(c)) return c & 0xFFFFFF;
    switch (c & 0xFF) {
    case 1: return RGB(0, 0, 0);         // desktop
    case 2: return RGB(153, 180, 209);   // active caption
    case 4: return RGB(240, 240, 240);   // menu
    case 5: return RGB(255, 255, 255);   // window background
    case 6: return RGB(100, 100, 100);   // window frame
    case 7: return RGB(0, 0, 0);         // menu text
    case 8: return RGB(0, 0, 0);         // window text
    case 13: return RGB(51, 153, 255);   // highlight
    case 14: return RGB(255, 255, 255);  // highlight text
    case 15: return RGB(240, 240, 240);  // button face
    case 16: return RGB(160, 160, 160);  // button shadow
    case 17: return RGB(109, 109, 109);  // grey text
    case 18: return RGB(0, 0, 0);        // button text
    case 20: return RGB(255, 255, 255);  // button highlight
    case 24: return RGB(255, 255, 225);  // tool-tip background
    default: return RGB(0, 0, 0);
    }
}

namespace detail {

// ---- running handlers and deferred deletion ---------------------------------------------------------------
namespace {
// The number of event handlers running right now, nested ones included.
int& depth() {
    static int d = 0;
    return d;
}
// Holds forms whose deletion waits until no handler is running, so none is destroyed under its own
// handler.
std::vector<std::unique_ptr<Form>>& graveyard() {
    static std::vector<std::unique_ptr<Form>> g;
    return g;
}
// The vector is swapped out before it is cleared, so a form that defers another delete while it is
// being destroyed adds to a fresh graveyard. The loop then picks that form up as well.
void collect() {
    while (depth() == 0 && !graveyard().empty()) {
        std::vector<std::unique_ptr<Form>> dead;
        dead.swap(graveyard());
        dead.clear();
    }
}
}  // namespace

EventScope::EventScope() { ++depth(); }
// Only the outermost scope collects, so deletions requested during nested events wait until the
// whole chain has returned.
EventScope::~EventScope() {
    if (--depth() == 0) collect();
}

// Outside any handler, collect() runs at depth 0 and destroys the form at once; inside a handler
// it waits for the last EventScope to end.
void deferDelete(std::unique_ptr<Form> f) {
    graveyard().push_back(std::move(f));
    collect();
}

// System colours go through the fixed default scheme of resolveColor, not the desktop, e.g.
// vbWindowBackground becomes white.
QColor toQColor(Color c) {
    const Color r = resolveColor(c);
    return QColor(redOf(r), greenOf(r), blueOf(r));
}

// Adds together every modifier that is held, e.g. Shift+Ctrl gives vbShiftMask | vbCtrlMask.
int vbShift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

// Letters give uppercase codes whatever the Shift state. Top-row digits give '0'..'9', and keypad
// digits give 96 + digit, e.g. keypad 5 gives 101. Unmapped keys give 0, which the callers treat
// as "raise no KeyDown/KeyUp".
int vbKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        if (e->modifiers() & Qt::KeypadModifier) return 96 + (k - Qt::Key_0);
        return '0' + (k - Qt::Key_0);
    }
    // F1..F24 map to consecutive codes starting at vbKeyF1, e.g. F3 gives vbKeyF1 + 2.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return 106;
    // The main-keyboard plus returns 187, the same value as Key_Equal below; only the keypad plus
    // gets 107.
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (e->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (e->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

namespace {
// The character code a key produces (KeyPress), 0 when it produces none.
int keyAscii(const QKeyEvent* e) {
    // Control keys are answered first, so Tab gives 9 even with Ctrl held.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Ctrl+letter gives the control code 1..26, e.g. Ctrl+C gives 3, whatever text Qt attached.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return 1 + (e->key() - Qt::Key_A);
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    // Only the first code point of the typed text counts, and anything below 32 gives 0 (no
    // KeyPress).
    const uint cp = t.toUcs4().value(0);
    return cp >= 32 ? static_cast<int>(cp) : 0;
}

// The state of the pointer, shared by every control. The raw pointers are only followed while
// their weak tokens have not expired, so a destroyed control is recognised without touching it.
// afterDoubleClick keeps the release that follows a double click from also raising Click.
struct MouseState {
    Control* capture = nullptr;
    std::weak_ptr<bool> captureAlive;
    Control* pressed = nullptr;  // where the button went down (for Click)
    std::weak_ptr<bool> pressedAlive;
    bool afterDoubleClick = false;
};
MouseState& ms() {
    static MouseState m;
    return m;
}
// Capture counts only when both the pointer is set and the control's token is still alive.
bool captureLive() { return ms().capture && !ms().captureAlive.expired(); }

// Maps one button for Down/Up; any other button gives 0.
int vbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}
// The mask of all buttons held, as MouseMove reports them.
int vbButtons(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}

// Declared here for twipsOf; it is defined after Access.
QWidget* coordWidget(Control* c);
// Pointer position in twips relative to the control's client area.
void twipsOf(Control* c, const QMouseEvent* e, double& x, double& y) {
    // The position is mapped from global coordinates into the control's own client area, so it
    // stays relative to the control even when a captured move came from another widget, and then
    // may be negative or beyond its size.
    QWidget* w = coordWidget(c);
    const QPointF p = w ? w->mapFromGlobal(e->globalPosition()) : e->position();
    // Example: 10 px at 15 twips per pixel gives 150 twips.
    x = p.x() * screen().twipsPerPixelX;
    y = p.y() * screen().twipsPerPixelY;
}
}  // namespace

// Raising the events (own handler first, else the array's indexed one).
struct Access {
    static void run(Control& c, const char* ev, const std::function<void()>& f) {
        // No event reaches a form that is being destroyed, or any of its controls.
        if (c.form_ && c.form_->destroying_) return;
        // The form's own step before an event the user raised; events its handlers raise find it done.
        const bool outermost = depth() == 0;
        EventScope scope;
        if (outermost && c.form_ && c.form_->beforeEvent)
            guardEvent(c.form_->where("BeforeEvent"), c.form_->beforeEvent);
        // The label comes from where(), e.g. "Form1.Command1(2)_Click".
        guardEvent(c.where(ev), f);
    }
    // The element's own handler wins. The array's handler is copied and called with the element's
    // index, so the call does not refer into the array while it runs.
    static void click(Control& c) {
        if (c.onClick) return run(c, "Click", c.onClick);
        if (c.array_ && c.array_->onClick) {
            auto h = c.array_->onClick;
            const int i = c.index_;
            run(c, "Click", [h, i] { h(i); });
        }
    }
    static void dblClick(Control& c) {
        if (c.onDblClick) return run(c, "DblClick", c.onDblClick);
        if (c.array_ && c.array_->onDblClick) {
            auto h = c.array_->onDblClick;
            const int i = c.index_;
            run(c, "DblClick", [h, i] { h(i); });
        }
    }
    // Chooses GotFocus or LostFocus by the flag and otherwise follows the same own-then-array rule
    // as Click.
    static void gotFocus(Control& c, bool got) {
        const auto& own = got ? c.onGotFocus : c.onLostFocus;
        const char* ev = got ? "GotFocus" : "LostFocus";
        if (own) return run(c, ev, own);
        if (c.array_) {
            auto h = got ? c.array_->onGotFocus : c.array_->onLostFocus;
            const int i = c.index_;
            if (h) run(c, ev, [h, i] { h(i); });
        }
    }
    enum MouseEv { Down, Move, Up };
    // names is indexed by MouseEv (Down 0, Move 1, Up 2). The own handler is copied before it
    // runs, so a handler that reassigns it does not destroy the callable being executed. Capturing
    // by reference is enough because run calls the lambda before returning.
    static void mouse(Control& c, MouseEv which, int b, int s, double x, double y) {
        static const char* names[] = {"MouseDown", "MouseMove", "MouseUp"};
        const MouseHandler& own = which == Down ? c.onMouseDown : which == Move ? c.onMouseMove : c.onMouseUp;
        if (own) {
            MouseHandler h = own;
            return run(c, names[which], [&] { h(b, s, x, y); });
        }
        if (c.array_) {
            auto h = which == Down   ? c.array_->onMouseDown
                     : which == Move ? c.array_->onMouseMove
                                     : c.array_->onMouseUp;
            const int i = c.index_;
            if (h) run(c, names[which], [&] { h(i, b, s, x, y); });
        }
    }
    // keyCode may be zeroed by the handler.
    static void key(Control& c, bool down, int& code, int shift) {
        const char* ev = down ? "KeyDown" : "KeyUp";
        const KeyHandler& own = down ? c.onKeyDown : c.onKeyUp;
        if (own) {
            KeyHandler h = own;
            return run(c, ev, [&] { h(code, shift); });
        }
        if (c.array_) {
            auto h = down ? c.array_->onKeyDown : c.array_->onKeyUp;
            const int i = c.index_;
            if (h) run(c, ev, [&] { h(i, code, shift); });
        }
    }
    // ascii is passed by reference as well: a handler may set it to 0 to drop the key or replace
    // it with another character.
    static void keyPress(Control& c, int& ascii) {
        if (c.onKeyPress) {
            KeyPressHandler h = c.onKeyPress;
            return run(c, "KeyPress", [&] { h(ascii); });
        }
        if (c.array_ && c.array_->onKeyPress) {
            auto h = c.array_->onKeyPress;
            const int i = c.index_;
            run(c, "KeyPress", [&] { h(i, ascii); });
        }
    }
    // The control's own handler is passed in by the caller; only the array fallback is looked up
    // here.
    static void change(Control& c, const std::function<void()>& own) {
        if (own) return run(c, "Change", own);
        if (c.array_ && c.array_->onChange) {
            auto h = c.array_->onChange;
            const int i = c.index_;
            run(c, "Change", [h, i] { h(i); });
        }
    }
    static void timer(Control& c, const std::function<void()>& own) {
        if (own) return run(c, "Timer", own);
        if (c.array_ && c.array_->onTimer) {
            auto h = c.array_->onTimer;
            const int i = c.index_;
            run(c, "Timer", [h, i] { h(i); });
        }
    }
    // Forwarders through which the free functions below reach the members they use only via
    // Access.
    static bool synthesizesClick(const Control& c) { return c.synthesizesClick(); }
    static std::weak_ptr<bool> alive(const Control& c) { return c.alive_; }
    static void fromWidget(Control& c, double l, double t, double w, double h) { c.geometryFromWidget(l, t, w, h); }
    static QWidget* client(Control& c) { return c.clientWidget(); }
};

namespace {
// The client widget is preferred, so coordinates are measured from the client area.
QWidget* coordWidget(Control* c) { return c->eventWidget(); }
}  // namespace

// A press both captures the pointer and marks the control as pressed for Click, and clears any
// double-click state. It always reports the event as handled.
bool mousePress(Control* c, QMouseEvent* e) {
    MouseState& m = ms();
    m.capture = c;
    m.captureAlive = Access::alive(*c);
    m.pressed = c;
    m.pressedAlive = Access::alive(*c);
    m.afterDoubleClick = false;
    double x, y;
    twipsOf(c, e, x, y);
    Access::mouse(*c, Access::Down, vbButton(e->button()), vbShift(e->modifiers()), x, y);
    return true;
}

// MouseWheel has no array fallback; only the control's own handler is called.
void wheel(Control* c, int delta, bool horizontal) {
    auto h = c->onMouseWheel;
    if (h) Access::run(*c, "MouseWheel", [&] { h(delta, horizontal); });
}

void mouseMove(Control* c, QMouseEvent* e) {
    // While a capture is live, a move goes to the capturing control whatever widget it came from.
    Control* target = captureLive() ? ms().capture : c;
    double x, y;
    twipsOf(target, e, x, y);
    Access::mouse(*target, Access::Move, vbButtons(e->buttons()), vbShift(e->modifiers()), x, y);
}

// Example: press on a button, drag off it and release there: MouseUp is raised, but no Click,
// because the release point lies outside the widget.
void mouseRelease(Control* c, QMouseEvent* e) {
    MouseState& m = ms();
    Control* target = captureLive() ? m.capture : c;
    std::weak_ptr<bool> alive = Access::alive(*target);
    double x, y;
    twipsOf(target, e, x, y);
    const int button = vbButton(e->button());
    // Capture ends only when no button is still held, and before MouseUp, so a handler that starts
    // a new capture is not undone afterwards.
    if (!e->buttons()) m.capture = nullptr;
    Access::mouse(*target, Access::Up, button, vbShift(e->modifiers()), x, y);
    // A MouseUp handler may have destroyed the target; nothing below may touch it then.
    if (alive.expired()) return;
    // Both values are read before the reset below, which clears them once all buttons are up.
    const bool wasPressed = m.pressed == target && !m.pressedAlive.expired();
    const bool dbl = m.afterDoubleClick;
    if (!e->buttons()) {
        m.pressed = nullptr;
        m.afterDoubleClick = false;
    }
    // Click needs a left release on the control that got the press, still alive, not right after a
    // double click, and of a kind that makes its own Click.
    if (button != vbLeftButton || !wasPressed || dbl || !Access::synthesizesClick(*target)) return;
    QWidget* w = target->widget();
    if (!w || !w->isVisible()) return;
    const QPointF p = w->mapFromGlobal(e->globalPosition());
    if (w->rect().contains(p.toPoint())) Access::click(*target);
}

// Qt sends a double-click event in place of the second press, so capture and pressed are set here
// just as in mousePress.
void mouseDoubleClick(Control* c, QMouseEvent* e) {
    MouseState& m = ms();
    m.capture = c;
    m.captureAlive = Access::alive(*c);
    m.pressed = c;
    m.pressedAlive = Access::alive(*c);
    if (e->button() != Qt::LeftButton) {
        // Only the left button double-clicks; another counts as a press.
        double x, y;
        twipsOf(c, e, x, y);
        Access::mouse(*c, Access::Down, vbButton(e->button()), vbShift(e->modifiers()), x, y);
        return;
    }
    // The release that follows will raise no Click, because the DblClick below stands in for it.
    m.afterDoubleClick = true;
    // For a button the flag is cleared at once and MouseDown is raised, so the release that
    // follows gives an ordinary Click.
    if (c->kind() == Kind::CommandButton) {
        // A button knows no double click: the second click is a click of its own.
        m.afterDoubleClick = false;
        double x, y;
        twipsOf(c, e, x, y);
        Access::mouse(*c, Access::Down, vbLeftButton, vbShift(e->modifiers()), x, y);
        return;
    }
    Access::dblClick(*c);
}

// The order is KeyDown (the form first if KeyPreview is set and the control is not the form), then
// KeyPress, then the widget's own base handling. A zeroed code or ascii, or a destroyed control,
// stops the chain before base sees the key.
void keyPress(Control* c, QKeyEvent* e, const std::function<void(QKeyEvent*)>& base) {
    std::weak_ptr<bool> alive = Access::alive(*c);
    Form& f = c->form();
    std::weak_ptr<bool> formAlive = Access::alive(f);
    const bool preview = c != &f && f.keyPreview();
    const int code0 = vbKeyCode(e);
    const int shift = vbShift(e->modifiers());
    int code = code0;
    if (code) {
        if (preview) Access::key(f, true, code, shift);
        if (code && !alive.expired()) Access::key(*c, true, code, shift);
        // A cancelled KeyDown also suppresses the KeyPress and the widget's own reaction.
        if (code == 0 || alive.expired()) return;
    }
    const int ascii0 = keyAscii(e);
    int ascii = ascii0;
    // Tab raises no KeyPress here; it goes straight to base.
    if (ascii && ascii != 9) {
        if (preview && !formAlive.expired()) Access::keyPress(f, ascii);
        if (ascii && !alive.expired()) Access::keyPress(*c, ascii);
        if (ascii == 0 || alive.expired()) return;
        // Example: a handler turns 'a' (97) into 'A' (65); base then gets a new event whose text
        // is "A".
        if (ascii != ascii0) {
            // The handler replaced the character: the control receives the new one.
            const char32_t cp = static_cast<char32_t>(ascii);
            const QString t = ascii == 13 ? QString("\r") : QString::fromUcs4(&cp, 1);
            // Ctrl is stripped so that the widget inserts the new character instead of treating it
            // as a shortcut; 13 is sent as a Return key with text "\r".
            QKeyEvent k(QEvent::KeyPress, ascii == 13 ? Qt::Key_Return : Qt::Key_unknown,
                        e->modifiers() & ~Qt::ControlModifier, t);
            base(&k);
            return;
        }
    }
    base(e);
}

// Mirrors keyPress for KeyUp: the form previews first, and a zeroed code keeps the release from
// base.
void keyRelease(Control* c, QKeyEvent* e, const std::function<void(QKeyEvent*)>& base) {
    std::weak_ptr<bool> alive = Access::alive(*c);
    Form& f = c->form();
    int code = vbKeyCode(e);
    const int shift = vbShift(e->modifiers());
    if (code) {
        if (c != &f && f.keyPreview()) Access::key(f, false, code, shift);
        if (code && !alive.expired()) Access::key(*c, false, code, shift);
        if (code == 0 || alive.expired()) return;
    }
    base(e);
}

namespace {
// Focus changes from activating a window, from a popup or from the menu bar raise neither GotFocus
// nor LostFocus.
bool countsForFocus(QFocusEvent* e) {
    const Qt::FocusReason r = e->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}
}  // namespace

void focusIn(Control* c, QFocusEvent* e) {
    if (countsForFocus(e)) Access::gotFocus(*c, true);
}
void focusOut(Control* c, QFocusEvent* e) {
    if (countsForFocus(e)) Access::gotFocus(*c, false);
}

// Stores the raw Control pointer on the widget, where controlOf reads it back; the destructor
// clears it.
void tagWidget(QWidget* w, Control* c) { w->setProperty("platCtl", QVariant::fromValue(static_cast<void*>(c))); }

// Drops the shared mouse state's raw pointers to a control that is going away.
void widgetGone(Control* c) {
    MouseState& m = ms();
    if (m.capture == c) m.capture = nullptr;
    if (m.pressed == c) m.pressed = nullptr;
}

// Raise helpers used by the concrete controls.
void raiseClick(Control& c) { Access::click(c); }
void raiseChange(Control& c, const std::function<void()>& own) { Access::change(c, own); }
void raiseTimer(Control& c, const std::function<void()>& own) { Access::timer(c, own); }
void raiseEvent(Control& c, const char* ev, const std::function<void()>& f) { Access::run(c, ev, f); }
void geometryFromWidget(Control& c, double l, double t, double w, double h) { Access::fromWidget(c, l, t, w, h); }

namespace {
// Moves and the release while a control holds the capture go to it, wherever the pointer is and even when
// the control was hidden meanwhile.
class Router : public QObject {
public:
    // Only moves and releases under a live capture are considered. Events already aimed at the
    // capturing widget or one of its children pass on normally; all others are delivered to the
    // capture and consumed, so the widget under the pointer never sees them.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        const QEvent::Type t = ev->type();
        if (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
        if (!captureLive()) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        Control* cap = ms().capture;
        QWidget* cw = cap->widget();
        if (cw && (cw == w || cw->isAncestorOf(w))) return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (t == QEvent::MouseMove) mouseMove(cap, me);
        else mouseRelease(cap, me);
        return true;
    }
};
}  // namespace

// Installs the filter once per process; it is never removed. ensureApp() comes first because qApp
// must exist before the filter can be installed.
void installRouter() {
    static Router* r = nullptr;
    if (r) return;
    ensureApp();
    r = new Router;
    qApp->installEventFilter(r);
}

}  // namespace detail

// ---- Control ---------------------------------------------------------------------------------------------

Control::Control(Kind k, Form* f, const std::string& name, int index, Control* container)
    : kind_(k), form_(f), name_(name), index_(index), container_(container) {
    // Every control makes sure the application and the capture router exist before any widget is
    // built.
    ensureApp();
    detail::installRouter();
}

// Only properties are copied. The widget, array membership, handlers and paint bound are not in
// the list, so a copy starts from its member defaults; load() relies on this.
Control::Control(const Control& o)
    : kind_(o.kind_),
      form_(o.form_),
      name_(o.name_),
      index_(o.index_),
      container_(o.container_),
      left_(o.left_),
      top_(o.top_),
      width_(o.width_),
      height_(o.height_),
      visible_(o.visible_),
      enabled_(o.enabled_),
      toolTip_(o.toolTip_),
      mousePointer_(o.mousePointer_),
      mouseIcon_(o.mouseIcon_),
      tag_(o.tag_),
      fontName_(o.fontName_),
      fontSize_(o.fontSize_),
      fontBold_(o.fontBold_),
      fontItalic_(o.fontItalic_),
      fontUnderline_(o.fontUnderline_),
      backColor_(o.backColor_),
      foreColor_(o.foreColor_) {}

// The liveness flag goes false first, for any holder that reads it. The weak copies expire once
// the member itself is destroyed.
Control::~Control() {
    *alive_ = false;
    detail::widgetGone(this);
    if (w_) {
        // The widget may be inside its own event handler: let the toolkit delete it when it is safe.
        w_->setProperty("platCtl", QVariant());
        if (auto* h = dynamic_cast<detail::HookBase*>(w_)) h->ctl = nullptr;
        w_->hide();
        w_->deleteLater();
        w_ = nullptr;
    }
}

// Example: form "Form1", control "Text1", index 2, event "Change" gives "Form1.Text1(2)_Change";
// the form itself gives "Form1_Load". A negative index means the control is not an array element.
std::string Control::where(const char* event) const {
    std::string s = form_ && form_ != this ? form_->name() + "." : std::string();
    s += name_;
    if (index_ >= 0) s += "(" + std::to_string(index_) + ")";
    return s + "_" + event;
}

QWidget* Control::eventWidget() const {
    QWidget* c = clientWidget();
    return c ? c : w_;
}

namespace {
// Whole pixels of a length in twips, held to what a widget can take: the picture of a huge drawing is placed
// and sized far beyond any screen, and the rectangle's own arithmetic (its right edge is left + width - 1)
// must still stay within an int.
int pixels(double twips, double perPixel) {
    // QWIDGETSIZE_MAX is Qt's largest widget size. Example: 1440 twips at 15 twips per pixel
    // rounds to 96 px.
    constexpr double kMost = QWIDGETSIZE_MAX;
    return static_cast<int>(std::clamp(std::round(twips / perPixel), -kMost, kMost));
}
}  // namespace

void Control::applyGeometry() {
    if (!w_) return;
    const ScreenMetrics& m = screen();
    const int x = pixels(left_, m.twipsPerPixelX);
    const int y = pixels(top_, m.twipsPerPixelY);
    const int w = pixels(width_, m.twipsPerPixelX);
    const int h = shownHeight(pixels(height_, m.twipsPerPixelY));
    // The same rectangle again would still mark the container's opaque area for recomputing.
    const QRect r(x, y, std::max(0, w), std::max(0, h));
    if (w_->geometry() != r) w_->setGeometry(r);
    // The paint bound is in the container's twips. It is converted to pixels, moved into the
    // widget's own coordinates and clipped to the widget. Example: widget at x 100, bound at x 150
    // and 20 px wide gives a visible strip from 50 to 69.
    if (bound_) {
        const QRect b(static_cast<int>(std::lround(boundX_ / m.twipsPerPixelX)),
                      static_cast<int>(std::lround(boundY_ / m.twipsPerPixelY)),
                      static_cast<int>(std::lround(boundW_ / m.twipsPerPixelX)),
                      static_cast<int>(std::lround(boundH_ / m.twipsPerPixelY)));
        QRect seen = b.translated(-x, -y).intersected(QRect(0, 0, r.width(), r.height()));
        // An empty mask would show the whole widget: a pixel outside it shows nothing.
        const QRegion mask = seen.isEmpty() ? QRegion(-2, -2, 1, 1) : QRegion(seen);
        if (w_->mask() != mask) w_->setMask(mask);
    } else if (!w_->mask().isEmpty()) {
        w_->clearMask();
    }
}

// An identical bound returns early, so no mask is recomputed; negative sizes are stored as 0.
void Control::setPaintBound(double x, double y, double width, double height) {
    if (bound_ && boundX_ == x && boundY_ == y && boundW_ == width && boundH_ == height) return;
    bound_ = true;
    boundX_ = x, boundY_ = y, boundW_ = std::max(0.0, width), boundH_ = std::max(0.0, height);
    applyGeometry();
}

void Control::clearPaintBound() {
    if (!bound_) return;
    bound_ = false;
    applyGeometry();
}

// The size is in points at 20 twips each. Example: 9 pt at 15 twips per pixel gives 180 / 15 = 12
// px, and never less than 1 px.
void Control::applyFont() {
    if (!w_) return;
    QFont f(QString::fromStdString(fontName_));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * 20.0 / screen().twipsPerPixelY))));
    f.setBold(fontBold_);
    f.setItalic(fontItalic_);
    f.setUnderline(fontUnderline_);
    // A font is set again if none was set explicitly or it differs from the widget's current one.
    if (!w_->testAttribute(Qt::WA_SetFont) || w_->font() != f) w_->setFont(f);
}

namespace {
// Any other value, vbCustom included, gives the arrow.
Qt::CursorShape cursorShape(int p) {
    switch (p) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}
}  // namespace

// Pushes every property; what the widget already shows is not set again (a tool tip or a cursor set again
// sends its change event, a font recomputes the inherited one).
void Control::applyAll() {
    // Geometry, font and colours come first and visibility last, so a widget is shown already laid
    // out.
    if (!w_) return;
    applyGeometry();
    applyFont();
    applyColors();
    w_->setEnabled(enabled_);
    const QString tip = QString::fromStdString(toolTip_);
    if (w_->toolTip() != tip) w_->setToolTip(tip);
    if (mousePointer_ == vbDefault) {
        if (w_->testAttribute(Qt::WA_SetCursor)) w_->unsetCursor();
    } else if (mousePointer_ == vbCustom && !mouseIcon_.isNull()) {
        w_->setCursor(QCursor(QPixmap::fromImage(mouseIcon_.image()), 0, 0));
    } else if (!w_->testAttribute(Qt::WA_SetCursor) || w_->cursor().shape() != cursorShape(mousePointer_)) {
        w_->setCursor(cursorShape(mousePointer_));
    }
    w_->setVisible(visible_);
}

// Records a size that the widget already has: nothing is applied and nothing is checked.
void Control::geometryFromWidget(double l, double t, double w, double h) {
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
}

// All four position setters go through move(), so each is checked the same way.
void Control::setLeft(double v) { move(v, top_, width_, height_); }
void Control::setTop(double v) { move(left_, v, width_, height_); }
void Control::setWidth(double v) { move(left_, top_, v, height_); }
void Control::setHeight(double v) { move(left_, top_, width_, v); }
void Control::move(double l, double t) { move(l, t, width_, height_); }
// Example: setWidth(-1) raises errInvalidPropertyValue and the old width stays.
void Control::move(double l, double t, double w, double h) {
    // A refused geometry leaves the control as it was: kept, every later setter would apply it again and fail.
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0 ||
        !sizeTaken(w, h))
        raiseError(errInvalidPropertyValue);
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    applyGeometry();
}

// Without a widget the value is only stored, for applyAll to push later.
void Control::setVisible(bool v) {
    visible_ = v;
    if (w_) w_->setVisible(v);
}

void Control::setEnabled(bool e) {
    enabled_ = e;
    if (w_) w_->setEnabled(e);
}

void Control::setToolTipText(const std::string& t) {
    // Skips only when a widget exists; without one the value is always stored.
    if (w_ && t == toolTip_) return;
    toolTip_ = t;
    if (w_) w_->setToolTip(QString::fromStdString(t));
}

// Accepts 0..15 or vbCustom. A custom pointer with no icon leaves the current cursor as it is.
void Control::setMousePointer(int p) {
    if (p < 0 || (p > 15 && p != vbCustom)) raiseError(errInvalidPropertyValue);
    mousePointer_ = p;
    if (!w_) return;
    if (p == vbDefault) w_->unsetCursor();
    else if (p == vbCustom) {
        if (!mouseIcon_.isNull()) w_->setCursor(QCursor(QPixmap::fromImage(mouseIcon_.image()), 0, 0));
    } else w_->setCursor(cursorShape(p));
}

// The new icon takes effect at once only while the pointer is vbCustom.
void Control::setMouseIcon(const Picture& p) {
    mouseIcon_ = p;
    if (mousePointer_ == vbCustom) setMousePointer(vbCustom);
}

// A picture's font is also its drawing font, which drawing code changes on the canvas itself: setting it
// again must reach the canvas.
bool Control::keepsFont() const { return w_ && kind_ != Kind::PictureBox; }

// The setters below leave an unchanged value alone: the page layout sets most properties again on every
// redraw, and re-applying a font or a colour style re-polishes the widget.
template <class T>
void Control::setFontValue(T& field, const T& v) {
    // keepsFont() is false with no widget or for a PictureBox, so there even an unchanged value is
    // applied again.
    if (keepsFont() && v == field) return;
    field = v;
    applyFont();
}
void Control::setColorValue(Color& field, Color c) {
    // Without a widget the colour is always stored and passed to applyColors.
    if (w_ && c == field) return;
    field = c;
    applyColors();
}
void Control::setFontName(const std::string& n) { setFontValue(fontName_, n); }
void Control::setFontSize(double s) {
    // !(s > 0) also rejects NaN, so the accepted range is greater than 0 and up to 2048.
    if (!(s > 0) || s > 2048) raiseError(errInvalidPropertyValue);
    setFontValue(fontSize_, s);
}
void Control::setFontBold(bool b) { setFontValue(fontBold_, b); }
void Control::setFontItalic(bool b) { setFontValue(fontItalic_, b); }
void Control::setFontUnderline(bool b) { setFontValue(fontUnderline_, b); }
void Control::setBackColor(Color c) { setColorValue(backColor_, c); }
void Control::setForeColor(Color c) { setColorValue(foreColor_, c); }

namespace {
// Gives null for any widget that carries no tag, or whose tag the Control destructor has cleared.
Control* controlOf(QObject* o) {
    const QVariant v = o->property("platCtl");
    return v.isValid() ? static_cast<Control*>(v.value<void*>()) : nullptr;
}
bool isWindowless(Control* c) {
    return c->kind() == Kind::Label || c->kind() == Kind::Image || c->kind() == Kind::Shape;
}
}  // namespace

// For a form, only position 0 does anything, raising its top-level window. A control with no
// widget or parent is left alone without a range check.
void Control::zOrder(int position) {
    if (!w_ || !w_->parentWidget() || form_ == this) {
        if (form_ == this && position == 0) {
            if (QWidget* win = w_ ? w_->window() : nullptr) win->raise();
        }
        return;
    }
    if (position != 0 && position != 1) raiseError(errInvalidPropertyValue);
    if (position == 0 && !windowless()) {
        // A windowed control simply goes on top of all; one already there is left alone, since a raise
        // repaints it. The page layout brings dozens of buttons forward on every redraw.
        const QObjectList& kids = w_->parentWidget()->children();
        // The code takes the parent's last child as the top of the stack, which is where raise()
        // puts a widget.
        if (kids.isEmpty() || kids.last() != w_) w_->raise();
        return;
    }
    // Siblings bottom first; windowed controls always stay above windowless ones.
    std::vector<QWidget*> windowed;
    // Siblings are gathered in children order, so front() is the lowest windowed sibling.
    for (QObject* o : w_->parentWidget()->children()) {
        auto* sw = qobject_cast<QWidget*>(o);
        Control* sc = sw && sw != w_ ? controlOf(sw) : nullptr;
        if (sc && !isWindowless(sc)) windowed.push_back(sw);
    }
    if (position == 0) {
        // A windowless control sent to the front is put just under the lowest windowed sibling:
        // above every windowless one, but below all windowed ones.
        if (!windowless() || windowed.empty()) w_->raise();
        else w_->stackUnder(windowed.front());
    } else {
        // A windowed control sent to the back also goes just under the lowest windowed sibling,
        // which keeps it above every windowless one.
        if (windowless() || windowed.empty()) w_->lower();
        else w_->stackUnder(windowed.front());
    }
}

// Brings the control to the front through the same path as zOrder(0).
void Control::restack() { zOrder(0); }

// Focus needs the control's own widget to be visible and enabled, and every container up the chain
// as well; otherwise errInvalidCall is raised.
void Control::setFocus() {
    if (!w_ || !visible_ || !enabled_) raiseError(errInvalidCall);
    for (Control* c = container_; c; c = c->container_)
        if (!c->visible_ || !c->enabled_) raiseError(errInvalidCall);
    w_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const { return w_ && w_->hasFocus(); }

void Control::refresh() {
    // repaint() draws at once, not at the next event loop pass.
    if (w_) w_->repaint();
}

// ---- ControlArray ----------------------------------------------------------------------------------------

bool ControlArray::exists(int i) const { return els_.count(i) != 0; }

// A missing index raises errNoSuchControlElement instead of adding an element.
Control& ControlArray::operator[](int i) const {
    auto it = els_.find(i);
    if (it == els_.end()) raiseError(errNoSuchControlElement);
    return *it->second;
}

// els_ is ordered by index: for elements 0, 3 and 7, lbound is 0 and ubound is 7; both raise on an
// empty array.
int ControlArray::lbound() const {
    if (els_.empty()) raiseError(errNoSuchControlElement);
    return els_.begin()->first;
}
int ControlArray::ubound() const {
    if (els_.empty()) raiseError(errNoSuchControlElement);
    return els_.rbegin()->first;
}
// Gives the indexes in ascending order, e.g. [0, 3, 7].
std::vector<int> ControlArray::indexes() const {
    std::vector<int> r;
    for (const auto& [i, c] : els_) r.push_back(i);
    return r;
}

// The checks run in order: range 0..32767, then an index that already exists (error 360), then an
// empty array. The new element is cloned from the lowest-index one, starts hidden and has array_
// cleared before the form adopts it.
Control& ControlArray::load(int index) {
    if (index < 0 || index > 32767) raiseError(errNoSuchControlElement);
    if (exists(index)) raiseError(360, "对象已经装载");
    if (els_.empty()) raiseError(errNoSuchControlElement);
    const Control& src = *els_.begin()->second;
    std::unique_ptr<Control> c = src.clone();
    c->index_ = index;
    c->visible_ = false;
    c->array_ = nullptr;
    Control& r = form_->adopt(std::move(c));
    // Marked as loaded at run time, so unload() may remove it again.
    design_[index] = false;
    return r;
}

// Elements that exist from design time are refused with error 362. The design entry is erased
// before the form removes the control.
void ControlArray::unload(int index) {
    if (!exists(index)) raiseError(errNoSuchControlElement);
    if (design_[index]) raiseError(362, "不能卸载在设计时创建的控件");
    Control* c = els_[index];
    design_.erase(index);
    form_->remove(c);
}

}  // namespace plat
