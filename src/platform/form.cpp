/*
 * A form owns a top-level FormWindow, a client widget inside it, an optional menu bar, and every
 * control and menu adopted into it. Names are looked up without regard to ASCII case. Position and
 * size are kept in twips and converted through the screen metrics each time the window is placed
 * or resized. Showing loads the form first, and Load runs once per life. Closing, by the close box
 * or by unload, runs QueryUnload and then Unload, either of which can veto. The shared alive flag
 * goes false on unload and on destruction, and a later load replaces it.
 */
#include "platform/form.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "platform/widgets_p.h"

namespace plat {
using detail::Hooked;

namespace {
// Names and key words are ASCII: their case folds the same whatever the locale.
char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers ASCII letters only; used for map keys and for the key names of sendKeys.
std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = lowerChar(c);
    return r;
}

// A function-local static, so the handler exists on first use whatever the order of static
// initialization.
PopupMenuHandler& popupHandler() {
    static PopupMenuHandler h;
    return h;
}
}  // namespace

// FNV-1a over the ASCII-lowered bytes, so "Cmd" and "cmd" hash alike. NameEqual compares the same
// way, which lets byName_ find a control whatever case the caller uses.
size_t Form::NameHash::operator()(std::string_view s) const {
    size_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<unsigned char>(lowerChar(c))) * 1099511628211ull;
    return h;
}
bool Form::NameEqual::operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return x == y || lowerChar(x) == lowerChar(y); });
}

namespace detail {
// The top-level window of a form: its close box asks the form, its size and activation are the form's.
class FormWindow : public Hooked<QWidget> {
public:
    // ~Form clears ctl, so each handler below does nothing once the form's destruction has begun.
    FormWindow(Form* f) : Hooked<QWidget>(f, nullptr), form(f) {}
    Form* form;
    std::function<bool()> onClose;
    std::function<void()> onResized, onActivation;

protected:
    void closeEvent(QCloseEvent* e) override {
        // The toolkit never closes the window itself. The form decides through onClose and hides
        // the window when it accepts.
        e->ignore();
        if (ctl && onClose) onClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (ctl && onResized) onResized();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (ctl && e->type() == QEvent::ActivationChange && onActivation) onActivation();
    }
};
}  // namespace detail

Form::Form(const std::string& name) : Control(Kind::Form, this, name, -1, nullptr) {
    // A new form is 4800 by 3600 twips and captioned with its name. Its window starts hidden, and
    // applyAll pushes this initial state to it.
    width_ = 4800;
    height_ = 3600;
    caption_ = name;
    auto* win = new detail::FormWindow(this);
    window_ = win;
    detail::tagWidget(win, this);
    w_ = createWidget(win);
    detail::tagWidget(w_, this);
    // A close from the close box counts as vbFormControlMenu. The form is released only if the
    // close was accepted, and the handler always reports the event handled.
    win->onClose = [this] {
        if (closeRequested(vbFormControlMenu)) {
            if (releaser_) releaser_();
        }
        return true;
    };
    win->onResized = [this] {
        layoutWindow();
        const ScreenMetrics& m = screen();
        const QRect g = window_->geometry();
        const double nw = g.width() * m.twipsPerPixelX, nh = g.height() * m.twipsPerPixelY;
        // The twips are written back only when the window's pixel size differs from the stored
        // size rounded to pixels. At 15 twips per pixel, a stored width of 4810 gives 321 pixels,
        // so the 321-pixel window applyGeometry made does not overwrite it with 4815.
        const bool changed = std::lround(width_ / m.twipsPerPixelX) != g.width() ||
                             std::lround(height_ / m.twipsPerPixelY) != g.height();
        if (changed) geometryFromWidget(g.x() * m.twipsPerPixelX, g.y() * m.twipsPerPixelY, nw, nh);
        // Resize is raised only for a visible window.
        if (window_->isVisible() && onResize) detail::raiseEvent(*this, "Resize", onResize);
    };
    win->onActivation = [this] {
        // Activation changes of an unloaded form raise no events.
        if (!loaded_) return;
        if (window_->isActiveWindow()) {
            if (onActivate) detail::raiseEvent(*this, "Activate", onActivate);
        } else if (onDeactivate) {
            detail::raiseEvent(*this, "Deactivate", onDeactivate);
        }
    };
    visible_ = false;
    applyAll();
}

Form::~Form() {
    // destroying_ is set and the shared alive flag goes false before anything is torn down, so
    // code holding that flag sees the form as gone.
    destroying_ = true;
    *alive_ = false;
    // The windows this form owns are children of its window: they are let go rather than deleted with it.
    const QObjectList kids = window_->children();
    for (QObject* o : kids)
        if (auto* owned = dynamic_cast<detail::FormWindow*>(o)) {
            const bool shown = owned->isVisible();
            // setParent hides the widget. applyWindowFlags then recomputes the flags of an unowned
            // Window, since parentWidget is now null, and a window that was visible is shown
            // again.
            owned->setParent(nullptr, owned->windowFlags());
            if (owned->ctl) owned->form->applyWindowFlags();
            if (shown) owned->show();
        }
    // Controls go before the window, children before their containers.
    while (!owned_.empty()) owned_.pop_back();
    byName_.clear();
    if (menuBar_) menuBar_ = nullptr;
    if (auto* h = dynamic_cast<detail::HookBase*>(w_)) h->ctl = nullptr;
    if (auto* h = dynamic_cast<detail::HookBase*>(window_)) h->ctl = nullptr;
    // w_ is deleted along with window_, so only the pointer is cleared here.
    w_ = nullptr;  // a child of the window
    window_->hide();
    // deleteLater leaves the deletion to the event loop, so the window is not deleted while one of
    // its own event handlers may still be running.
    window_->deleteLater();
    window_ = nullptr;
}

QWidget* Form::createWidget(QWidget* parent) {
    auto* client = new Hooked<QWidget>(this, parent);
    return client;
}

// A form cannot be cloned into a control array: this always raises error 5.
std::unique_ptr<Control> Form::clone() const { raiseError(errInvalidCall); }

void Form::applyAll() {
    applyGeometry();
    applyFont();
    applyColors();
    window_->setWindowTitle(QString::fromStdString(caption_));
    w_->setEnabled(enabled_);
    applyWindowFlags();
}

void Form::applyColors() {
    QPalette p = w_->palette();
    p.setColor(QPalette::Window, detail::toQColor(backColor_));
    p.setColor(QPalette::WindowText, detail::toQColor(foreColor_));
    w_->setPalette(p);
    w_->setAutoFillBackground(true);
}

void Form::applyGeometry() {
    if (!window_) return;
    const ScreenMetrics& m = screen();
    // A visible maximized or minimized window keeps its toolkit geometry, which the stored twips
    // would otherwise undo. Each size is rounded to pixels and kept at least 1.
    if (window_->isVisible() && (window_->isMaximized() || window_->isMinimized())) return;
    window_->setGeometry(static_cast<int>(std::lround(left_ / m.twipsPerPixelX)),
                         static_cast<int>(std::lround(top_ / m.twipsPerPixelY)),
                         std::max(1, static_cast<int>(std::lround(width_ / m.twipsPerPixelX))),
                         std::max(1, static_cast<int>(std::lround(height_ / m.twipsPerPixelY))));
    layoutWindow();
}

void Form::layoutWindow() {
    if (!window_ || !w_) return;
    int top = 0;
    if (menuBar_) {
        bool any = false;
        // The bar shows only while at least one top-level menu is visible. Hidden, it takes no
        // height, and the client widget starts at the top.
        for (Menu* mm : topMenus_) any = any || mm->visible();
        menuBar_->setVisible(any);
        if (any) {
            top = menuBar_->sizeHint().height();
            menuBar_->setGeometry(0, 0, window_->width(), top);
        }
    }
    w_->setGeometry(0, top, window_->width(), std::max(0, window_->height() - top));
}

void Form::applyWindowFlags() {
    // An owned window is a dialog to the toolkit: the X11 platform tells the window manager the transient
    // parent of dialogs and tool windows only. A sizable one keeps the buttons of a window.
    const bool owned = window_->parentWidget() != nullptr;
    Qt::WindowFlags f = owned ? Qt::Dialog : Qt::Window;
    // borderStyle 0 drops the frame. 1 and 3 give a fixed-size titled window with a close button.
    // 4 and 5 give a tool window. 2 gives the normal sizable one.
    switch (borderStyle_) {
    case 0: f |= Qt::FramelessWindowHint; break;
    case 1:
    case 3: f |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case 4:
    case 5: f |= Qt::Tool; break;
    default:
        if (owned)
            f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
        break;
    }
    if (topmost_) f |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides the window, so it is skipped when nothing changes, and otherwise a
    // visible window is shown again.
    if (window_->windowFlags() == f) return;
    const bool shown = window_->isVisible();
    window_->setWindowFlags(f);
    if (shown) window_->show();
}

void Form::setCaption(const std::string& c) {
    caption_ = c;
    window_->setWindowTitle(QString::fromStdString(c));
}

int Form::windowState() const {
    // A visible window reports its actual state; a hidden one reports the state stored for its
    // next show.
    if (window_->isVisible()) {
        if (window_->isMinimized()) return vbMinimized;
        if (window_->isMaximized()) return vbMaximized;
        return vbNormal;
    }
    return windowState_;
}

void Form::setWindowState(int s) {
    // Only 0 to 2 are valid. Anything else raises 380 without touching the stored state.
    if (s < 0 || s > 2) raiseError(errInvalidPropertyValue);
    windowState_ = s;
    if (!window_->isVisible()) return;
    if (s == vbMaximized) window_->showMaximized();
    else if (s == vbMinimized) window_->showMinimized();
    else window_->showNormal();
}

void Form::setBorderStyle(int b) {
    if (b < 0 || b > 5) raiseError(errInvalidPropertyValue);
    borderStyle_ = b;
    applyWindowFlags();
}

void Form::setTopmost(bool t) {
    topmost_ = t;
    applyWindowFlags();
}

Form* Form::owner() const {
    auto* p = dynamic_cast<detail::FormWindow*>(window_->parentWidget());
    return p && p->ctl ? p->form : nullptr;
}

void Form::setOwner(Form* owner) {
    // A null owner, or the form itself, detaches the window.
    QWidget* parent = owner && owner != this ? owner->window_ : nullptr;
    if (window_->parentWidget() == parent) return;
    // A window with a parent widget stays a window (its flags keep Qt::Window); the toolkit makes it a
    // transient of the parent's window, which is what a window manager keeps it above.
    const bool shown = window_->isVisible();
    // The flags are recomputed after reparenting because applyWindowFlags picks Dialog or Window
    // from the new parent. The geometry is then reapplied, and a visible window is shown again in
    // its stored state.
    window_->setParent(parent, window_->windowFlags());
    applyWindowFlags();
    applyGeometry();
    if (shown) {
        if (windowState_ == vbMaximized) window_->showMaximized();
        else if (windowState_ == vbMinimized) window_->showMinimized();
        else window_->show();
    }
}

void Form::setVisible(bool v) {
    if (v) show();
    else hide();
}

// Measures the client area only, converted to twips, so the menu bar's height is left out.
double Form::scaleWidth() const { return w_->width() * screen().twipsPerPixelX; }
double Form::scaleHeight() const { return w_->height() * screen().twipsPerPixelY; }

void Form::load() {
    // Load runs only on the first call after construction or after an unload.
    if (loaded_) return;
    loaded_ = true;
    // Loaded again after an unload: a new life, which the references to the old one do not see.
    if (!*alive_) alive_ = std::make_shared<bool>(true);
    if (onLoad) detail::raiseEvent(*this, "Load", onLoad);
}

void Form::show() {
    // Showing an unloaded form loads it first, so Load runs before the window appears.
    load();
    if (!window_) return;
    visible_ = true;
    if (windowState_ == vbMaximized) window_->showMaximized();
    else if (windowState_ == vbMinimized) window_->showMinimized();
    else window_->show();
    if (QGuiApplication::platformName() != "offscreen") window_->raise();  // offscreen windows have no stacking
    window_->activateWindow();
}

void Form::hide() {
    visible_ = false;
    if (window_) window_->hide();
}

void Form::releaseScreenBuffer() {
    // The toolkit keeps a window's buffer at full size for as long as the window lives; a buffer of the
    // wrong size is made anew and painted whole on the next paint.
    if (window_)
        if (QBackingStore* b = window_->backingStore()) b->resize(QSize(1, 1));
}

bool Form::closeRequested(int mode) {
    // A close asked for while QueryUnload or Unload is running is refused rather than nested.
    if (unloading_) return false;
    unloading_ = true;
    int cancel = 0;
    if (onQueryUnload) {
        // The handler is copied so that one which reassigns onQueryUnload while it runs still
        // completes.
        auto h = onQueryUnload;
        detail::raiseEvent(*this, "QueryUnload", [&] { h(cancel, mode); });
    }
    // A nonzero cancel from QueryUnload skips Unload. Unload can also set cancel and so veto the
    // close.
    if (!cancel && onUnload) {
        auto h = onUnload;
        detail::raiseEvent(*this, "Unload", [&] { h(cancel); });
    }
    unloading_ = false;
    if (cancel) return false;
    // Once accepted, the form is unloaded, its alive flag dropped, its window hidden and every
    // timer stopped. Its controls stay in place.
    loaded_ = false;
    *alive_ = false;
    hide();
    for (Control* c : controls())
        if (auto* t = dynamic_cast<Timer*>(c)) t->setEnabled(false);
    return true;
}

bool Form::unload() {
    // An unloaded form raises no events: it is only marked dead and released.
    if (!loaded_) {
        *alive_ = false;
        if (releaser_) releaser_();
        return true;
    }
    // The releaser runs only when the close was not cancelled.
    if (!closeRequested(vbFormCode)) return false;
    if (releaser_) releaser_();
    return true;
}

Control& Form::adopt(std::unique_ptr<Control> c) {
    const std::string key = lower(c->name_);
    // An empty name raises 5. A non-menu control must sit in a container of this form that has a
    // client widget, or 380 is raised.
    if (key.empty()) raiseError(errInvalidCall);
    if (c->kind_ != Kind::Menu && c->container_ && (c->container_->form_ != this || !c->container_->clientWidget()))
        raiseError(errInvalidPropertyValue);
    Entry& e = byName_[key];
    // A negative index means a single control. A name holds either one single control or one
    // control array, never both. Array elements must share the array's kind (13), and each index
    // can be taken only once (360).
    if (c->index_ < 0) {
        if (e.single || e.array) raiseError(errInvalidCall, "名称已被使用: " + c->name_);
        e.single = c.get();
    } else {
        if (e.single) raiseError(errInvalidCall, "名称已被使用: " + c->name_);
        if (!e.array) e.array.reset(new ControlArray(this, c->name_, c->kind_));
        if (e.array->kind_ != c->kind_) raiseError(errTypeMismatch);
        if (e.array->exists(c->index_)) raiseError(360, "对象已经装载");
        e.array->els_[c->index_] = c.get();
        e.array->design_[c->index_] = true;
        c->array_ = e.array.get();
    }
    Control& r = *c;
    owned_.push_back(std::move(c));
    if (r.kind_ == Kind::Menu) {
        auto& m = static_cast<Menu&>(r);
        // The action is a child of the window. Its trigger raises Click only while the menu's
        // alive flag still exists.
        m.action_ = new QAction(window_);
        std::weak_ptr<bool> alive = m.alive_;
        Menu* mp = &m;
        QObject::connect(m.action_, &QAction::triggered, m.action_, [alive, mp] {
            if (!alive.expired()) detail::raiseClick(*mp);
        });
        // A menu with a parent goes into the parent's submenu and item list. A top-level menu goes
        // into the menu bar, which is created on first use.
        if (m.parent_) {
            m.parent_->ensureSubmenu()->addAction(m.action_);
            m.parent_->items_.push_back(&m);
        } else {
            if (!menuBar_) menuBar_ = new QMenuBar(window_);
            menuBar_->addAction(m.action_);
            topMenus_.push_back(&m);
        }
        m.applyAll();
        // Layout is redone because the bar may just have appeared.
        layoutWindow();
        return r;
    }
    // A control is placed in its container's client widget, or in the form's client widget when it
    // has no container. A control whose createWidget returns null gets no tag, no applied state
    // and no stacking.
    QWidget* parent = r.container_ ? r.container_->clientWidget() : w_;
    r.w_ = r.createWidget(parent);
    if (r.w_) {
        detail::tagWidget(r.w_, &r);
        r.applyAll();
        r.zOrder(0);
    }
    return r;
}

Menu& Form::addMenu(const std::string& name, Menu* parent, int index) {
    if (parent && parent->form_ != this) raiseError(errInvalidCall);
    return static_cast<Menu&>(adopt(std::unique_ptr<Control>(new Menu(this, name, index, parent))));
}

void Form::remove(Control* c) {
    // Whatever lies in it goes first.
    std::vector<Control*> inner;
    for (const auto& o : owned_)
        if (o->container_ == c) inner.push_back(o.get());
    for (Control* i : inner) remove(i);
    if (auto* m = dynamic_cast<Menu*>(c)) {
        std::vector<Menu*> items = m->items_;
        for (Menu* i : items) remove(i);
        topMenus_.erase(std::remove(topMenus_.begin(), topMenus_.end(), m), topMenus_.end());
    }
    auto it = byName_.find(c->name_);
    if (it != byName_.end()) {
        // The name entry is erased only for a single control. An array element just leaves its
        // index, and the array stays even when emptied.
        if (it->second.single == c) byName_.erase(it);
        else if (it->second.array) it->second.array->els_.erase(c->index_);
    }
    auto o = std::find_if(owned_.begin(), owned_.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the unique_ptr destroys c, so the caller must not use c after this call.
    if (o != owned_.end()) owned_.erase(o);
}

// True for a single control or an array under the name, in any case.
bool Form::has(const std::string& name) const { return byName_.count(name) != 0; }

Control& Form::control(const std::string& name) const {
    auto it = byName_.find(name);
    // An unknown name raises 438. A name that holds only an array raises 13 here, and a single
    // name raises 13 in the indexed lookups below. A bad index is left to ControlArray's
    // operator[].
    if (it == byName_.end()) raiseError(errNoSuchMember);
    if (!it->second.single) raiseError(errTypeMismatch);
    return *it->second.single;
}

Control& Form::control(const std::string& name, int index) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) raiseError(errNoSuchMember);
    if (!it->second.array) raiseError(errTypeMismatch);
    return (*it->second.array)[index];
}

ControlArray& Form::array(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) raiseError(errNoSuchMember);
    if (!it->second.array) raiseError(errTypeMismatch);
    return *it->second.array;
}

std::vector<Control*> Form::controls() const {
    std::vector<Control*> r;
    r.reserve(owned_.size());
    for (const auto& o : owned_) r.push_back(o.get());
    return r;
}

void Form::popupMenu(Menu& m) {
    // An installed handler replaces the toolkit menu. It returns the chosen item, or null for
    // none, and the chosen item's click runs here.
    if (popupHandler()) {
        Menu* chosen = popupHandler()(*this, m);
        if (chosen) chosen->click();
        return;
    }
    // exec blocks in a nested event loop until the menu closes. A menu without a submenu shows
    // nothing.
    if (QMenu* sm = m.submenu()) sm->exec(QCursor::pos());
}

Picture Form::grabClient(int x, int y, int w, int h) const {
    // The rectangle is in client pixels and clipped to the client area. Negative sizes count as
    // zero, and an empty result gives an empty Picture.
    const QRect r = QRect(x, y, std::max(0, w), std::max(0, h)).intersected(w_->rect());
    if (r.isEmpty()) return Picture();
    return Picture::fromImage(w_->grab(r).toImage());
}

Control* Form::activeControl() const {
    // Walks up from the focused widget to the first widget tagged with a control. Reaching the
    // form's own client or window first, or a control of another form, gives no active control.
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget()) {
        if (f == w_ || f == window_) return nullptr;
        const QVariant v = f->property("platCtl");
        if (v.isValid()) {
            auto* c = static_cast<Control*>(v.value<void*>());
            return c && c->form_ == this ? c : nullptr;
        }
    }
    return nullptr;
}

PopupMenuHandler setPopupMenuHandler(PopupMenuHandler h) {
    // Returns the previous handler so the caller can put it back.
    PopupMenuHandler old = std::move(popupHandler());
    popupHandler() = std::move(h);
    return old;
}

void sendKeys(const std::string& keys) {
    // Keys go to the focused widget, else to the active window; with neither, nothing is sent.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    // Each key is posted as a press and a release, which the event loop delivers only after
    // sendKeys returns.
    auto post = [target](int key, const QString& text) {
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    };
    // For example, "ab{TAB}~" posts A, B, Tab and Return, in that order.
    size_t i = 0;
    while (i < keys.size()) {
        if (keys[i] == '{') {
            const size_t end = keys.find('}', i + 1);
            // An unclosed or unknown brace name raises 5, but the keys posted before it stay
            // queued. Names inside braces are matched without regard to case.
            if (end == std::string::npos) raiseError(errInvalidCall);
            const std::string k = lower(keys.substr(i + 1, end - i - 1));
            if (k == "tab") post(Qt::Key_Tab, "\t");
            else if (k == "enter") post(Qt::Key_Return, "\r");
            else if (k == "esc" || k == "escape") post(Qt::Key_Escape, QString(QChar(27)));
            else if (k == "backspace" || k == "bs") post(Qt::Key_Backspace, QString(QChar(8)));
            else raiseError(errInvalidCall);
            i = end + 1;
        } else if (keys[i] == '~') {
            post(Qt::Key_Return, "\r");
            ++i;
        } else {
            const unsigned char ch = static_cast<unsigned char>(keys[i]);
            // Letters map to the Qt key of their capital, digits to the digit keys, and anything
            // else to Key_unknown. Each key carries its character as its text.
            const int key = std::isalpha(ch)   ? Qt::Key_A + (std::toupper(ch) - 'A')
                            : std::isdigit(ch) ? Qt::Key_0 + (ch - '0')
                                               : Qt::Key_unknown;
            post(key, QString(QChar(ch)));
            ++i;
        }
    }
}

}  // namespace plat
