// The kinds of control of the forms runtime. Each is made through Form::add<T>() (see form.h) and reached
// by name through the form's typed accessors.
#pragma once
#include <string>
#include <vector>

#include "platform/control.h"

class QAction;
class QMenu;

namespace plat {

// The push, option and check buttons: a caption on a button widget, and a click of their own.
class CaptionedButton : public Control {
public:
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);

protected:
    using Control::Control;
    void applyAll() override;
    void applyColors() override;
    bool synthesizesClick() const override { return false; }
    std::string caption_;
};

class CommandButton : public CaptionedButton {
public:
    static constexpr Kind kKind = Kind::CommandButton;
    // Value = True presses it in code: raises Click.
    void setValue(bool v);
    void setBackColor(Color c) override;  // any colour but the button face paints the button

protected:
    friend class Form;
    CommandButton(Form* f, const std::string& n, int i, Control* c);
    CommandButton(const CommandButton&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
};

class Label : public Control {
public:
    static constexpr Kind kKind = Kind::Label;
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    // AutoSize: the label takes the size of its caption (with WordWrap: keeps its width, grows in height).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool b);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool b);
    // A label of fixed size breaks its caption at its width, as the classic label does; WordWrap only
    // decides how an automatic size grows.
    bool breaksLines() const { return wordWrap_ || !autoSize_; }
    int alignment() const { return alignment_; }
    void setAlignment(int a);  // 0 left, 1 right, 2 centre; else 380
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);  // 0 none, 1 fixed single; else 380
    int backStyle() const { return backStyle_; }
    void setBackStyle(int b);  // 0 transparent, 1 opaque; else 380

protected:
    friend class Form;
    Label(Form* f, const std::string& n, int i, Control* c);
    Label(const Label&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyFont() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
    bool windowless() const override { return true; }
    void fitToCaption();
    std::string caption_;
    bool autoSize_ = false, wordWrap_ = false;
    // The last caption measured, with its font and wrapping width, and its size in pixels: the page layout
    // refits the same caption on every redraw, and measuring lays the text out.
    struct Measured {
        std::string caption, font;  // the font as the widget has it (family, size, style)
        int wrapWidth = -1, frame = 0;
        int width = 0, height = 0;
        bool operator==(const Measured& o) const {
            return caption == o.caption && font == o.font && wrapWidth == o.wrapWidth && frame == o.frame;
        }
    };
    Measured measured_;
    int alignment_ = 0, borderStyle_ = 0, backStyle_ = 1;
};

class TextBox : public Control {
public:
    static constexpr Kind kKind = Kind::TextBox;
    // The text; in a multi-line box line breaks read back as CR LF.
    std::string text() const;
    void setText(const std::string& t);  // raises Change when the text differs
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool b);
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int s);  // 0 none, 1 horizontal, 2 vertical, 3 both
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);  // 0 none, 1 fixed single
    bool locked() const { return locked_; }
    void setLocked(bool b);
    int alignment() const { return alignment_; }
    void setAlignment(int a);
    long maxLength() const { return maxLength_; }
    void setMaxLength(long n);
    // 0: the box shows what lies beneath it around its text (as a printed text does), 1: its back colour.
    int backStyle() const { return backStyle_; }
    void setBackStyle(int b);  // else 380
    // Selection in characters.
    long selStart() const;
    void setSelStart(long s);
    long selLength() const;
    void setSelLength(long n);
    std::string selText() const;
    void setSelText(const std::string& t);
    // The text as displayed, row by row (wrapped at the box's width in a multi-line box): the number of rows
    // and row i (0-based, without its line break). A row outside raises 9.
    long lineCount() const;
    std::string line(long i) const;
    // Every row as displayed, as lineCount and line give them one at a time.
    std::vector<std::string> lines() const;
    // How many times any box of the run has wrapped its text into rows. A box keeps the rows it wrapped last
    // and wraps again only for another text, width or font: the count is how often that happened (tests).
    static long wrapCount();
    // A box that elides shows its text from its start while it lacks the focus, and where the text does not
    // show whole in it (wider than a one-line box, more rows than a multi-line box holds) the last row it
    // shows ends in "…" within its edge. The text itself stays whole.
    bool elides() const { return elides_; }
    void setElides(bool b);
    // The rows as the box shows them without the focus: the displayed rows, cut as above when it elides.
    std::vector<std::string> rowsShown() const;
    // Whether the box, eliding, shows less than its whole text.
    bool cut() const;
    // Twips from the box's top edge to the top of row i as the box lays its rows out on the screen: its
    // frame and text margin, then one line spacing of its font a row. 0 for a box not yet on the screen.
    double rowTop(long i) const;

    std::function<void()> onChange;

protected:
    friend class Form;
    friend struct detail::Access;
    TextBox(Form* f, const std::string& n, int i, Control* c);
    TextBox(const TextBox& o);
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyColors() override;
    void applyFont() override;
    int shownHeight(int h) const override;
    std::unique_ptr<Control> clone() const override;
    bool synthesizesClick() const override { return true; }
    const std::vector<std::string>& displayedRows() const;
    int wrapWidthPixels() const;
    // The rows last laid out and what they were laid out for: a page layout asks a note for its rows again and
    // again, and each wrap lays the whole text out.
    struct Wrapped {
        std::string text, font;  // the font as the widget has it (family, size, style)
        int width = -1;          // pixels; -1 where the box does not wrap
        bool valid = false;
        std::vector<std::string> rows;
    };
    mutable Wrapped wrapped_;
    std::string initialText_;  // the text before the widget exists (copies of an element)
    bool multiLine_ = false;
    int scrollBars_ = 0, borderStyle_ = 1, alignment_ = 0, backStyle_ = 1;
    bool locked_ = false;
    bool elides_ = false;
    long maxLength_ = 0;
    bool settingText_ = false;
};

class OptionButton : public CaptionedButton {
public:
    static constexpr Kind kKind = Kind::OptionButton;
    bool value() const { return value_; }
    // True: clears the other option buttons of the same container and raises Click (when it was false).
    void setValue(bool v);

protected:
    friend class Form;
    friend struct detail::Access;
    OptionButton(Form* f, const std::string& n, int i, Control* c);
    OptionButton(const OptionButton&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    std::unique_ptr<Control> clone() const override;
    void userClicked();
    bool value_ = false;
};

class CheckBox : public CaptionedButton {
public:
    static constexpr Kind kKind = Kind::CheckBox;
    int value() const { return value_; }
    void setValue(int v);  // 0 unchecked, 1 checked, 2 grayed, else 380; a change raises Click

protected:
    friend class Form;
    friend struct detail::Access;
    CheckBox(Form* f, const std::string& n, int i, Control* c);
    CheckBox(const CheckBox&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    std::unique_ptr<Control> clone() const override;
    void userClicked();
    int value_ = 0;
};

class Frame : public Control {
public:
    static constexpr Kind kKind = Kind::Frame;
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);

protected:
    friend class Form;
    Frame(Form* f, const std::string& n, int i, Control* c);
    Frame(const Frame&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
    QWidget* clientWidget() const override { return w_; }
    std::string caption_;
    int borderStyle_ = 1;
};

class Image : public Control {
public:
    static constexpr Kind kKind = Kind::Image;
    const Picture& picture() const { return picture_; }
    // Not stretched, the image takes the picture's natural size; stretched, the picture fills the image.
    void setPicture(const Picture& p);
    void loadPicture(const std::string& path);  // 53 missing, 481 unreadable; "" clears
    bool stretch() const { return stretch_; }
    void setStretch(bool s);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);

protected:
    friend class Form;
    Image(Form* f, const std::string& n, int i, Control* c);
    Image(const Image&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    std::unique_ptr<Control> clone() const override;
    bool windowless() const override { return true; }
    void fitNatural();
    Picture picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

class Shape : public Control {
public:
    static constexpr Kind kKind = Kind::Shape;
    enum { rectangle = 0, square = 1, oval = 2, circle = 3, roundedRectangle = 4, roundedSquare = 5 };
    int shape() const { return shape_; }
    void setShape(int s);  // 0..5, else 380
    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int px);  // 1..8192, else 380
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c);
    // 0 solid, 1 transparent, 2..7 hatched
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color c);
    int backStyle() const { return backStyle_; }
    void setBackStyle(int b);  // 0 transparent, 1 opaque (back colour)

    // Shapes take no mouse or keyboard events.
protected:
    friend class Form;
    friend struct detail::Access;
    Shape(Form* f, const std::string& n, int i, Control* c);
    Shape(const Shape&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
    bool windowless() const override { return true; }
    int shape_ = 0, borderStyle_ = 1, borderWidth_ = 1, fillStyle_ = 1, backStyle_ = 0;
    Color borderColor_ = vbWindowText, fillColor_ = vbBlack;
};

class ScrollBar : public Control {
public:
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setMin(int v);  // -32768..32767, else 380
    void setMax(int v);
    // Outside min..max raises 380; a change raises Change (also when the program sets it).
    void setValue(int v);
    int smallChange() const { return smallChange_; }
    void setSmallChange(int v);  // 0..32767
    int largeChange() const { return largeChange_; }
    void setLargeChange(int v);

    std::function<void()> onChange;
    std::function<void()> onScroll;  // while the thumb is dragged

protected:
    friend class Form;
    friend struct detail::Access;
    ScrollBar(Kind k, Form* f, const std::string& n, int i, Control* c);
    ScrollBar(const ScrollBar&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void userValue(int v, bool scrolling);
    int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
    bool applying_ = false;
};

// The horizontal and the vertical scroll bar differ in nothing but their kind.
template <Kind K>
class OrientedScrollBar : public ScrollBar {
public:
    static constexpr Kind kKind = K;

protected:
    friend class Form;
    OrientedScrollBar(Form* f, const std::string& n, int i, Control* c) : ScrollBar(K, f, n, i, c) {}
    OrientedScrollBar(const OrientedScrollBar&) = default;
    std::unique_ptr<Control> clone() const override { return std::unique_ptr<Control>(new OrientedScrollBar(*this)); }
};
using HScrollBar = OrientedScrollBar<Kind::HScrollBar>;
using VScrollBar = OrientedScrollBar<Kind::VScrollBar>;

// Fires onTimer every interval milliseconds while enabled and interval > 0, on the clock of seams.h.
class Timer : public Control {
public:
    static constexpr Kind kKind = Kind::Timer;
    ~Timer() override;
    int interval() const { return interval_; }
    void setInterval(int ms);  // restarts the count; 0 stops it; 0..65535 else 380
    void setEnabled(bool e) override;
    void setVisible(bool) override {}
    std::function<void()> onTimer;

protected:
    friend class Form;
    Timer(Form* f, const std::string& n, int i, Control* c);
    Timer(const Timer& o);
    QWidget* createWidget(QWidget*) override { return nullptr; }
    void applyAll() override {}
    void applyGeometry() override {}
    void applyFont() override {}
    std::unique_ptr<Control> clone() const override;
    void restart();
    void fire();
    int interval_ = 0;
    int timerId_ = 0;
    class Clock* clock_ = nullptr;
};

// A menu item of the form's menu bar, or of another item's submenu; a top item may serve as a popup menu.
class Menu : public Control {
public:
    static constexpr Kind kKind = Kind::Menu;
    ~Menu() override;
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& c);  // "-" makes a separator
    bool checked() const { return checked_; }
    void setChecked(bool c);
    void setEnabled(bool e) override;
    void setVisible(bool v) override;
    Menu* parentMenu() const { return parent_; }
    const std::vector<Menu*>& items() const { return items_; }
    // Raises Click as if chosen.
    void click();

    QAction* action() const { return action_; }
    QMenu* submenu() const { return submenu_; }

protected:
    friend class Form;
    Menu(Form* f, const std::string& n, int i, Menu* parent);
    Menu(const Menu& o);
    QWidget* createWidget(QWidget*) override { return nullptr; }
    void applyAll() override;
    void applyGeometry() override {}
    void applyFont() override {}
    std::unique_ptr<Control> clone() const override;
    QMenu* ensureSubmenu();
    std::string caption_;
    bool checked_ = false;
    Menu* parent_ = nullptr;
    std::vector<Menu*> items_;
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
};

}  // namespace plat
