// The controls of the forms runtime: one base class with the properties every control shares (geometry in
// twips relative to its container, visibility, font, colours, pointer) and the events, control arrays that
// grow at run time, and the event rules of the classic runtime (see the notes at each handler).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/errors.h"
#include "platform/picture.h"

class QWidget;

namespace plat {

class Form;
class ControlArray;

enum class Kind {
    Form,
    CommandButton,
    Label,
    TextBox,
    OptionButton,
    CheckBox,
    Frame,
    Image,
    Shape,
    HScrollBar,
    VScrollBar,
    Timer,
    Menu,
    PictureBox,
    RichTextBox,
};
const char* kindName(Kind k);

enum MouseButtons : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MousePointers : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99,
};
enum Alignments : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum BorderStyles : int { vbBSNone = 0, vbFixedSingle = 1 };

// Key codes are the classic virtual-key numbers (A..Z = 65..90, 0..9 = 48..57, F1 = 112, Return = 13 …).
enum KeyCodes : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF2,
    vbKeyF3,
    vbKeyF4,
    vbKeyF5,
    vbKeyF6,
    vbKeyF7,
    vbKeyF8,
    vbKeyF9,
    vbKeyF10,
    vbKeyF11,
    vbKeyF12,
};

using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
using KeyHandler = std::function<void(int& keyCode, int shift)>;  // zero keyCode to swallow the key
using KeyPressHandler = std::function<void(int& keyAscii)>;       // zero keyAscii to swallow the key

namespace detail {
struct Access;  // the layer's own entry points into controls
}

class Control {
public:
    virtual ~Control();
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // Index in its control array, -1 for a control that is no array element.
    int index() const { return index_; }
    ControlArray* array() const { return array_; }
    Form& form() const { return *form_; }
    // The control it lies in (frame, picture box), or nullptr for the form's client area.
    Control* container() const { return container_; }

    // ---- geometry: twips, relative to the container's client area; kept exactly as set ----
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);   // negative raises 380
    void setHeight(double v);  // negative raises 380
    void move(double left, double top);
    void move(double left, double top, double width, double height);

    // The part of its container the control is seen through, in the container's twips, as the port of a
    // scrolled view: nothing of the control is painted outside it. clearPaintBound: the whole control.
    void setPaintBound(double x, double y, double width, double height);
    void clearPaintBound();

    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool v);
    const std::string& toolTipText() const { return toolTip_; }
    void setToolTipText(const std::string& t);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int p);  // vbDefault … vbSizeAll, vbCustom with mouseIcon
    const Picture& mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const Picture& p);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }

    // ---- font and colours (colours are 0x00BBGGRR or system colours) ----
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& n);
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);  // <= 0 or above 2048 raises 380
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool b);
    bool fontItalic() const { return fontItalic_; }
    void setFontItalic(bool b);
    bool fontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool b);
    Color backColor() const { return backColor_; }
    virtual void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    virtual void setForeColor(Color c);

    // ZOrder: 0 brings it to the front, 1 sends it to the back (among the controls of its container; windowless
    // controls — labels, images, shapes — always stay beneath the others, as in the classic runtime).
    void zOrder(int position = 0);
    // Gives it the keyboard focus; a hidden or disabled control raises 5.
    void setFocus();
    bool hasFocus() const;
    // Paints it now.
    void refresh();

    // ---- events. A control array's elements may instead use the array's indexed handlers (ControlArray);
    // an element's own handler, when set, wins. Every handler runs guarded: an error goes to the
    // unhandled-error sink, never into the toolkit. Mouse x, y are twips relative to the control. A press
    // captures the mouse: moves and the release go to the pressed control even outside it or while hidden.
    // No event passes on to the container. Order of a click: MouseDown, MouseUp, Click; of a double click:
    // MouseDown, MouseUp, Click, DblClick, MouseUp. Key events: the form's handlers first when KeyPreview.
    std::function<void()> onClick, onDblClick, onGotFocus, onLostFocus;
    MouseHandler onMouseDown, onMouseMove, onMouseUp;
    // The mouse wheel over the control: delta in eighths of a degree (120 a notch, away from the user
    // positive), horizontal for a sideways wheel or with Shift held.
    std::function<void(int delta, bool horizontal)> onMouseWheel;
    KeyHandler onKeyDown, onKeyUp;
    KeyPressHandler onKeyPress;

    // The Qt widget (platform code only); nullptr for timers and menus.
    QWidget* widget() const { return w_; }
    // The widget mouse coordinates are measured in: the client area of a container, else the widget.
    QWidget* eventWidget() const;

protected:
    Control(Kind k, Form* f, const std::string& name, int index, Control* container);
    // Copies every property (not handlers, not the widget): Load of a new array element.
    Control(const Control& o);

    // Creates the widget, parented to `parent` (the container's client area); called once.
    virtual QWidget* createWidget(QWidget* parent) = 0;
    // Pushes every property to the widget.
    virtual void applyAll();
    virtual void applyGeometry();
    // Pixels: the height the widget takes for a control `h` pixels high (a control may show more than its
    // box below it).
    virtual int shownHeight(int h) const { return h; }
    // Whether the control can take this size: move refuses another with 380 before it keeps anything.
    virtual bool sizeTaken(double /*width*/, double /*height*/) const { return true; }
    virtual void applyFont();
    bool keepsFont() const;  // an unchanged font value may be skipped
    virtual void applyColors() {}
    // Sets a font property or a colour, leaving an unchanged value alone where that is allowed.
    template <class T>
    void setFontValue(T& field, const T& v);
    void setColorValue(Color& field, Color c);
    // A copy for a new array element (see the copy constructor).
    virtual std::unique_ptr<Control> clone() const = 0;
    // The widget other controls lie in, for containers (form, frame, picture box).
    virtual QWidget* clientWidget() const { return nullptr; }
    // Windowless controls (label, image, shape) stay beneath windowed ones in z-order.
    virtual bool windowless() const { return false; }
    // Click is made from press and release inside (labels, images, pictures, frames, forms); buttons and
    // option and check boxes have their own.
    virtual bool synthesizesClick() const { return true; }
    // The geometry changed from outside (the user resized a form).
    void geometryFromWidget(double l, double t, double w, double h);
    void restack();

    std::string where(const char* event) const;

    Kind kind_;
    Form* form_;
    std::string name_;
    int index_;
    ControlArray* array_ = nullptr;
    Control* container_;
    QWidget* w_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    double left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
    bool bound_ = false;
    double boundX_ = 0, boundY_ = 0, boundW_ = 0, boundH_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string toolTip_;
    int mousePointer_ = vbDefault;
    Picture mouseIcon_;
    std::string tag_;
    std::string fontName_ = "宋体";
    double fontSize_ = 9;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false;
    Color backColor_ = vbButtonFace;
    Color foreColor_ = vbButtonText;
    long zSeq_ = 0;  // stacking order inside the container: higher is in front

    friend class Form;
    friend class ControlArray;
    friend struct detail::Access;
};

// A control array: elements by index, grown by load() at run time.
class ControlArray {
public:
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool exists(int index) const;
    // The element; a missing one raises 340.
    Control& operator[](int index) const;
    template <class T>
    T& at(int index) const {
        T* t = dynamic_cast<T*>(&(*this)[index]);
        if (!t) raiseError(errTypeMismatch);
        return *t;
    }
    long count() const { return static_cast<long>(els_.size()); }
    int lbound() const;  // 340 when empty
    int ubound() const;
    std::vector<int> indexes() const;
    // Load: a new element copying the lowest element's properties, hidden, in front. An index already loaded
    // raises 360, a negative one or above 32767 raises 340.
    Control& load(int index);
    template <class T>
    T& load(int index) {
        Control& c = load(index);
        T* t = dynamic_cast<T*>(&c);
        if (!t) raiseError(errTypeMismatch);
        return *t;
    }
    // Unload: removes an element created by load(); a missing one raises 340, one of the design raises 362.
    void unload(int index);

    // Indexed handlers: used for every element that has no handler of its own.
    std::function<void(int index)> onClick, onDblClick, onGotFocus, onLostFocus, onChange, onTimer;
    std::function<void(int index, int button, int shift, double x, double y)> onMouseDown, onMouseMove, onMouseUp;
    std::function<void(int index, int&keyCode, int shift)> onKeyDown, onKeyUp;
    std::function<void(int index, int& keyAscii)> onKeyPress;

private:
    friend class Form;
    ControlArray(Form* f, std::string name, Kind k) : form_(f), name_(std::move(name)), kind_(k) {}
    Form* form_;
    std::string name_;
    Kind kind_;
    std::map<int, Control*> els_;
    std::map<int, bool> design_;  // elements of the design (not created by load)
};

}  // namespace plat
