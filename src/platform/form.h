// Forms: top-level windows holding controls reached by name (and control-array index) through typed
// accessors, with the classic window events and lifecycle (Load, QueryUnload, Unload).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/picturebox.h"

class QMenuBar;

namespace plat {

enum WindowStates : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// Why a form is being unloaded (QueryUnload's unloadMode).
enum UnloadModes : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

class Form : public Control {
public:
    static constexpr Kind kKind = Kind::Form;
    explicit Form(const std::string& name);
    ~Form() override;

    // ---- building the form (the design): controls are created in z-order, the last in front ----
    // A single control; a name already used raises 5.
    template <class T>
    T& add(const std::string& name, Control* container = nullptr) {
        return static_cast<T&>(adopt(std::unique_ptr<Control>(new T(this, name, -1, container))));
    }
    // An element of the design of a control array (usually index 0); further elements come from load().
    template <class T>
    T& addElement(const std::string& name, int index, Control* container = nullptr) {
        return static_cast<T&>(adopt(std::unique_ptr<Control>(new T(this, name, index, container))));
    }
    // A menu item: a top item of the menu bar (parent nullptr) or an item of parent's submenu.
    Menu& addMenu(const std::string& name, Menu* parent = nullptr, int index = -1);

    // ---- reaching controls by name (case-insensitive) ----
    // Missing name: 438. An array named without index, or a single control named with one: 13.
    // Missing element: 340. Wrong kind asked for: 13.
    bool has(const std::string& name) const;
    Control& control(const std::string& name) const;
    Control& control(const std::string& name, int index) const;
    ControlArray& array(const std::string& name) const;
    template <class T>
    T& get(const std::string& name) const {
        T* t = dynamic_cast<T*>(&control(name));
        if (!t) raiseError(errTypeMismatch);
        return *t;
    }
    template <class T>
    T& get(const std::string& name, int index) const {
        T* t = dynamic_cast<T*>(&control(name, index));
        if (!t) raiseError(errTypeMismatch);
        return *t;
    }
    CommandButton& commandButton(const std::string& n) const { return get<CommandButton>(n); }
    CommandButton& commandButton(const std::string& n, int i) const { return get<CommandButton>(n, i); }
    Label& label(const std::string& n) const { return get<Label>(n); }
    Label& label(const std::string& n, int i) const { return get<Label>(n, i); }
    TextBox& textBox(const std::string& n) const { return get<TextBox>(n); }
    TextBox& textBox(const std::string& n, int i) const { return get<TextBox>(n, i); }
    OptionButton& optionButton(const std::string& n) const { return get<OptionButton>(n); }
    OptionButton& optionButton(const std::string& n, int i) const { return get<OptionButton>(n, i); }
    CheckBox& checkBox(const std::string& n) const { return get<CheckBox>(n); }
    CheckBox& checkBox(const std::string& n, int i) const { return get<CheckBox>(n, i); }
    Frame& frame(const std::string& n) const { return get<Frame>(n); }
    Frame& frame(const std::string& n, int i) const { return get<Frame>(n, i); }
    Image& image(const std::string& n) const { return get<Image>(n); }
    Image& image(const std::string& n, int i) const { return get<Image>(n, i); }
    Shape& shape(const std::string& n) const { return get<Shape>(n); }
    Shape& shape(const std::string& n, int i) const { return get<Shape>(n, i); }
    HScrollBar& hScrollBar(const std::string& n) const { return get<HScrollBar>(n); }
    VScrollBar& vScrollBar(const std::string& n) const { return get<VScrollBar>(n); }
    Timer& timer(const std::string& n) const { return get<Timer>(n); }
    PictureBox& pictureBox(const std::string& n) const { return get<PictureBox>(n); }
    PictureBox& pictureBox(const std::string& n, int i) const { return get<PictureBox>(n, i); }
    Menu& menu(const std::string& n) const { return get<Menu>(n); }
    Menu& menu(const std::string& n, int i) const { return get<Menu>(n, i); }
    // Every control in creation order.
    std::vector<Control*> controls() const;

    // ---- the window ----
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool b) { keyPreview_ = b; }
    int windowState() const;
    void setWindowState(int s);  // 0 normal, 1 minimised, 2 maximised; else 380
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);  // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4/5 tool windows
    bool topmost() const { return topmost_; }
    void setTopmost(bool t);  // stays above other windows; keeps position and size
    // The form this one belongs to (the owner form of a modeless Show): a window manager keeps this window
    // above its owner's, and it stays a window of its own that moves freely. nullptr: none. A form shown
    // keeps showing, at its place, when its owner changes; its owner's going leaves it without one.
    Form* owner() const;
    void setOwner(Form* owner);
    void setVisible(bool v) override;
    // Client area in twips (ScaleWidth, ScaleHeight).
    double scaleWidth() const;
    double scaleHeight() const;

    bool loaded() const { return loaded_; }
    // Load: raises the Load event once (done by FormSlot on first use).
    void load();
    // Show modeless (loads first).
    void show();
    void hide();
    // The window's screen buffer given back while other windows cover it; its next paint paints it whole.
    void releaseScreenBuffer();
    // Unload: QueryUnload (mode vbFormCode) and Unload may cancel; returns true when unloaded. The form's
    // slot then forgets it: the next use makes a fresh instance.
    bool unload();
    // Pops up a top menu item's submenu at the pointer (PopupMenu); the chosen item's Click follows.
    void popupMenu(Menu& m);
    // The pixels of the client area (a screen copy), as a picture; the rect is clipped to the client.
    Picture grabClient(int xPixels, int yPixels, int widthPixels, int heightPixels) const;
    // The control that has the keyboard focus (ActiveControl), or nullptr.
    Control* activeControl() const;

    // Form events (besides those of every control).
    std::function<void()> onLoad, onActivate, onDeactivate, onResize;
    std::function<void(int& cancel, int unloadMode)> onQueryUnload;
    std::function<void(int& cancel)> onUnload;
    // Runs before the handler of any event of the form or one of its controls, when the event is not raised
    // while another handler runs (a window that must own the shared state before its handlers read it).
    std::function<void()> beforeEvent;

    // Called by a FormSlot when it owns this form: unload() hands the instance back to it.
    void setReleaser(std::function<void()> r) { releaser_ = std::move(r); }
    // True while this instance is loaded or not yet unloaded; false from its unload on (see FormRef).
    std::shared_ptr<const bool> lifeToken() const { return alive_; }
    QWidget* window() const { return window_; }

protected:
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyGeometry() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
    QWidget* clientWidget() const override { return w_; }

private:
    friend class Control;
    friend class ControlArray;
    friend struct detail::Access;
    Control& adopt(std::unique_ptr<Control> c);
    void remove(Control* c);
    bool closeRequested(int mode);  // QueryUnload and Unload; true when not cancelled
    void applyWindowFlags();
    void layoutWindow();

    struct Entry {
        Control* single = nullptr;
        std::unique_ptr<ControlArray> array;
    };
    // Names match regardless of case, found without a lower-case copy: a redraw looks controls up by name
    // hundreds of times.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, Entry, NameHash, NameEqual> byName_;  // lower-case names
    std::vector<std::unique_ptr<Control>> owned_;
    QWidget* window_ = nullptr;  // the top-level window; w_ is its client area
    QMenuBar* menuBar_ = nullptr;
    std::vector<Menu*> topMenus_;
    std::string caption_;
    bool keyPreview_ = false;
    int windowState_ = vbNormal;
    int borderStyle_ = 2;
    bool topmost_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    bool destroying_ = false;  // no more events once the form is being torn down
    long zCounter_ = 0;
    std::function<void()> releaser_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A form held without keeping it: empty once that instance has unloaded or is destroyed, also when a new
// instance of the same form has since taken its place (even at the same address).
template <class F>
class FormRef {
public:
    FormRef() = default;
    explicit FormRef(F* f) : f_(f) {
        if (f) alive_ = f->lifeToken();
    }
    F* get() const { return alive_ && *alive_ ? f_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Made from a form, which may be gone since.
    bool bound() const { return f_ != nullptr; }

private:
    F* f_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// One implicit instance of a form class: made (and loaded) on first use, forgotten on unload, made afresh
// on the next use.
template <class F>
class FormSlot {
public:
    F& get() {
        if (!p_) {
            p_ = std::make_unique<F>();
            p_->setReleaser([this] { release(); });
            p_->load();
        }
        return *p_;
    }
    F& operator()() { return get(); }
    bool exists() const { return p_ != nullptr; }
    F* ptr() const { return p_.get(); }
    // Unload if it exists; true when it is gone.
    bool unload() { return !p_ || p_->unload(); }

private:
    void release();
    std::unique_ptr<F> p_;
};

namespace detail {
// Deletes the object once no event handler is running (a form may unload itself inside its own event).
void deferDelete(std::unique_ptr<Form> f);
}  // namespace detail

template <class F>
void FormSlot<F>::release() {
    if (p_) detail::deferDelete(std::unique_ptr<Form>(p_.release()));
}

// PopupMenu seam: answers which item of the menu the user chose (nullptr: none). Tests replace it; the
// default shows the menu at the pointer and lets the chosen item raise its own Click.
using PopupMenuHandler = std::function<Menu*(Form& form, Menu& menu)>;
PopupMenuHandler setPopupMenuHandler(PopupMenuHandler h);

// SendKeys to the window that has the focus: "{TAB}", "{ENTER}" / "~", "{ESC}", plain characters.
// The keys are queued, as the classic call does; they act on the next DoEvents or event-loop turn.
void sendKeys(const std::string& keys);

}  // namespace plat
