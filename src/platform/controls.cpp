#include "platform/controls.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "platform/form.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/widgets_p.h"

namespace plat {
using detail::HookBase;
using detail::Hooked;
using detail::toQColor;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// Line breaks of captions and texts: CR LF (or a lone CR) shows as a break.
QString breaks(const std::string& s) {
    QString t = q(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}
void setPaletteColors(QWidget* w, Color back, Color fore, bool fill) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(back));
    p.setColor(QPalette::Button, toQColor(back));
    // A disabled control's text is greyed whatever its own colour, as the desktop greys it.
    const QPalette desktop = QApplication::palette(w);
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        p.setColor(QPalette::Active, r, toQColor(fore));
        p.setColor(QPalette::Inactive, r, toQColor(fore));
        p.setColor(QPalette::Disabled, r, desktop.color(QPalette::Disabled, r));
    }
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}
// Stores a property value limited to lo..hi; outside it raises 380 and nothing changes.
template <class T>
void setInRange(T& field, T v, T lo, T hi) {
    if (v < lo || v > hi) raiseError(errInvalidPropertyValue);
    field = v;
}
// A property stored (limited to lo..hi, as setInRange), then shown by the control's member `show`
// (applyAll, applyColors, ...). The page layout sets most properties again on every redraw: an unchanged
// value of a control with a widget is left alone, since showing it again re-polishes and repaints. Timers
// and menus have no widget and take every set (an interval set again restarts the timer).
template <class T, class C, class Show>
void setShown(T& field, T v, C* control, Show show) {
    if (control->widget() && field == v) return;
    field = v;
    (control->*show)();
}
template <class T, class C, class Show>
void setShown(T& field, T v, T lo, T hi, C* control, Show show) {
    if (v < lo || v > hi) raiseError(errInvalidPropertyValue);
    setShown(field, v, control, show);
}
}  // namespace

// ---- CaptionedButton -------------------------------------------------------------------------------------

void CaptionedButton::applyAll() {
    Control::applyAll();
    if (auto* b = static_cast<QAbstractButton*>(w_)) b->setText(q(caption_));
}
void CaptionedButton::applyColors() {
    if (w_) setPaletteColors(w_, backColor_, foreColor_, true);
}
void CaptionedButton::setCaption(const std::string& c) {
    if (w_ && c == caption_) return;
    caption_ = c;
    if (w_) static_cast<QAbstractButton*>(w_)->setText(q(c));
}

// ---- CommandButton ---------------------------------------------------------------------------------------

CommandButton::CommandButton(Form* f, const std::string& n, int i, Control* c)
    : CaptionedButton(Kind::CommandButton, f, n, i, c) {}

QWidget* CommandButton::createWidget(QWidget* parent) {
    auto* b = new Hooked<QPushButton>(this, parent);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [b] {
        if (Control* c = b->ctl) detail::raiseClick(*c);
    });
    return b;
}

void CommandButton::applyColors() {
    if (!w_) return;
    if (backColor_ == vbButtonFace && foreColor_ == vbButtonText) {
        w_->setStyleSheet(QString());
        return;
    }
    // A style sheet paints the exact colour, whatever the widget style. A disabled caption is a dark (or,
    // on a dark face, light) shade of the face itself: dimmed, yet readable on a highlighted button.
    const QColor back = toQColor(backColor_);
    const bool lightFace = 0.299 * back.red() + 0.587 * back.green() + 0.114 * back.blue() > 110;
    const QColor dim =
        lightFace ? QColor(back.red() * 2 / 5, back.green() * 2 / 5, back.blue() * 2 / 5)
                  : QColor(back.red() + (255 - back.red()) * 3 / 5, back.green() + (255 - back.green()) * 3 / 5,
                           back.blue() + (255 - back.blue()) * 3 / 5);
    w_->setStyleSheet(QString("QPushButton{background-color:%1;color:%2;border:1px solid #808080;}"
                              "QPushButton:pressed{border:2px inset #808080;}"
                              "QPushButton:disabled{color:%3;}")
                          .arg(back.name(), toQColor(foreColor_).name(), dim.name()));
}

void CommandButton::setValue(bool v) {
    if (v) detail::raiseClick(*this);
}
void CommandButton::setBackColor(Color c) { Control::setBackColor(c); }
std::unique_ptr<Control> CommandButton::clone() const { return std::unique_ptr<Control>(new CommandButton(*this)); }

// ---- Label -----------------------------------------------------------------------------------------------

Label::Label(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Label, f, n, i, c) {}

QWidget* Label::createWidget(QWidget* parent) {
    auto* l = new Hooked<QLabel>(this, parent);
    l->setTextFormat(Qt::PlainText);
    // The caption starts right inside the border, as it is measured; the toolkit would indent a framed
    // label's text by half a letter and cut its end.
    l->setIndent(0);
    return l;
}

void Label::applyAll() {
    Control::applyAll();
    auto* l = static_cast<QLabel*>(w_);
    l->setText(breaks(caption_));
    l->setWordWrap(breaksLines());
    const Qt::Alignment h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    l->setAlignment(h | Qt::AlignTop);
    l->setFrameStyle(borderStyle_ ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    l->setLineWidth(1);
    applyColors();
    fitToCaption();
}

void Label::applyFont() {
    Control::applyFont();
    fitToCaption();
}

void Label::applyColors() {
    if (w_) setPaletteColors(w_, backColor_, foreColor_, backStyle_ == 1);
}

void Label::fitToCaption() {
    if (!autoSize_ || !w_) return;
    auto* l = static_cast<QLabel*>(w_);
    const QFont font = l->font();
    const int frame = borderStyle_ ? 2 * l->frameWidth() : 0;
    const ScreenMetrics& m = screen();
    Measured key{caption_, font.key().toStdString(), -1, frame};
    if (wordWrap_) key.wrapWidth = std::max(1, static_cast<int>(std::lround(width_ / m.twipsPerPixelX)) - frame);
    if (!(key == measured_)) {
        const QFontMetrics fm(font);
        const QString t = breaks(caption_);
        if (wordWrap_) {
            const QRect r =
                fm.boundingRect(QRect(0, 0, key.wrapWidth, 1 << 20), Qt::TextWordWrap, t.isEmpty() ? QString(" ") : t);
            key.height = r.height() + frame;
        } else {
            const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, t);
            key.width = t.isEmpty() ? 0 : r.width() + frame;
            key.height = std::max(r.height(), fm.height()) + frame;
        }
        measured_ = key;
    }
    if (!wordWrap_) width_ = measured_.width * m.twipsPerPixelX;
    height_ = measured_.height * m.twipsPerPixelY;
    applyGeometry();
}

void Label::setCaption(const std::string& c) {
    caption_ = c;
    if (w_) static_cast<QLabel*>(w_)->setText(breaks(c));
    fitToCaption();
}
// Both refit the caption even when unchanged: a size set meanwhile gives way to the caption's again.
void Label::setAutoSize(bool b) {
    autoSize_ = b;
    if (w_ && static_cast<QLabel*>(w_)->wordWrap() != breaksLines())
        static_cast<QLabel*>(w_)->setWordWrap(breaksLines());
    fitToCaption();
}
void Label::setWordWrap(bool b) {
    wordWrap_ = b;
    if (w_ && static_cast<QLabel*>(w_)->wordWrap() != breaksLines())
        static_cast<QLabel*>(w_)->setWordWrap(breaksLines());
    fitToCaption();
}
void Label::setAlignment(int a) { setShown(alignment_, a, 0, 2, this, &Label::applyAll); }
void Label::setBorderStyle(int b) { setShown(borderStyle_, b, 0, 1, this, &Label::applyAll); }
void Label::setBackStyle(int b) { setShown(backStyle_, b, 0, 1, this, &Label::applyColors); }
std::unique_ptr<Control> Label::clone() const { return std::unique_ptr<Control>(new Label(*this)); }

// ---- TextBox ---------------------------------------------------------------------------------------------

namespace {
class TextEditWidget : public Hooked<QPlainTextEdit> {
public:
    TextEditWidget(Control* c, QWidget* parent) : Hooked<QPlainTextEdit>(c, parent) {
        viewport()->setMouseTracking(true);
        setTabChangesFocus(true);
        // The edit scrolls to its caret whenever its wrap, font, size, text or caret changes, focus or not:
        // an eliding box re-laid out after it was left (a font-size step, a page build) would show the end of
        // its text. It moves its rows without its vertical bar's signal, but asks for each repaint it needs.
        const auto back = [this] {
            if (keptAtStart() && scrolled()) toStart();
        };
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, back);
        QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, back);
        QObject::connect(this, &QPlainTextEdit::updateRequest, this, back);
    }
    bool singleLine = true;
    bool elides() const {
        const auto* box = dynamic_cast<const TextBox*>(ctl);
        return box && box->elides();
    }
    // An eliding box shows its text from the start while it lacks the focus.
    bool keptAtStart() const { return elides() && !hasFocus(); }
    // Whether the box shows its text from elsewhere than its first row and column.
    bool scrolled() const {
        return horizontalScrollBar()->value() != 0 || verticalScrollBar()->value() != 0 ||
               firstVisibleBlock().blockNumber() != 0 || contentOffset() != QPointF(0, 0);
    }
    void toStart() {
        // The scrolling back tells of itself again: once is enough.
        if (toStart_) return;
        toStart_ = true;
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        // The rows shown follow the bar's value again, also where the edit moved them without it.
        QPlainTextEdit::scrollContentsBy(0, 0);
        viewport()->update();
        toStart_ = false;
    }

protected:
    // The classic idiom of disabling and at once re-enabling a text box in its MouseDown keeps the box's
    // own edit menu from opening after the program's pop-up menu.
    void mousePressEvent(QMouseEvent* e) override {
        noEditMenu_ = false;
        // A box drags no text away: a press on its selected text places the caret there as a press elsewhere
        // does, so the drag that follows moves the pointer (and whatever the program moves with it) and its
        // release comes back to the box.
        if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier) && textCursor().hasSelection()) {
            QTextCursor c = cursorForPosition(viewport()->mapFromGlobal(e->globalPosition().toPoint()));
            setTextCursor(c);
        }
        Hooked<QPlainTextEdit>::mousePressEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::EnabledChange && !isEnabled()) noEditMenu_ = true;
        Hooked<QPlainTextEdit>::changeEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (noEditMenu_) {
            noEditMenu_ = false;
            e->accept();
            return;
        }
        Hooked<QPlainTextEdit>::contextMenuEvent(e);
    }
    // An eliding box without the focus shows its text from the start, cut with its mark where it does not
    // show whole.
    void paintEvent(QPaintEvent* e) override {
        auto* box = dynamic_cast<TextBox*>(ctl);
        if (!box || hasFocus() || !box->cut()) return QPlainTextEdit::paintEvent(e);
        QPainter p(viewport());
        p.setFont(font());
        p.setPen(palette().color(QPalette::Text));
        const QFontMetrics fm(font());
        const int margin = static_cast<int>(std::ceil(document()->documentMargin()));
        int y = margin + fm.ascent();
        for (const std::string& r : box->rowsShown()) {
            p.drawText(margin, y, QString::fromStdString(r));
            y += fm.lineSpacing();
        }
    }
    void focusInEvent(QFocusEvent* e) override {
        Hooked<QPlainTextEdit>::focusInEvent(e);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        // Left, the box shows its text from the start again, not where the typing ended.
        if (elides()) toStart();
        Hooked<QPlainTextEdit>::focusOutEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!ctl) return QPlainTextEdit::keyPressEvent(e);
        detail::keyPress(ctl, e, [this](QKeyEvent* k) {
            // A single-line box takes no line break.
            if (singleLine && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) return;
            QPlainTextEdit::keyPressEvent(k);
        });
        e->accept();
    }

private:
    bool noEditMenu_ = false;
    bool toStart_ = false;
};
}  // namespace

TextBox::TextBox(Form* f, const std::string& n, int i, Control* c) : Control(Kind::TextBox, f, n, i, c) {
    backColor_ = vbWindowBackground;
    foreColor_ = vbWindowText;
    width_ = 1200;
    height_ = 285;
}

TextBox::TextBox(const TextBox& o)
    : Control(o),
      initialText_(o.text()),
      multiLine_(o.multiLine_),
      scrollBars_(o.scrollBars_),
      borderStyle_(o.borderStyle_),
      alignment_(o.alignment_),
      backStyle_(o.backStyle_),
      locked_(o.locked_),
      maxLength_(o.maxLength_) {}

QWidget* TextBox::createWidget(QWidget* parent) {
    auto* t = new TextEditWidget(this, parent);
    t->setPlainText(breaks(initialText_));
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] {
        auto* box = dynamic_cast<TextBox*>(t->ctl);
        if (box && !box->settingText_) detail::raiseChange(*box, box->onChange);
    });
    return t;
}

void TextBox::applyAll() {
    Control::applyAll();
    auto* t = static_cast<TextEditWidget*>(w_);
    t->singleLine = !multiLine_;
    const bool hbar = multiLine_ && (scrollBars_ == 1 || scrollBars_ == 3);
    const bool vbar = multiLine_ && (scrollBars_ == 2 || scrollBars_ == 3);
    t->setLineWrapMode(multiLine_ && !hbar ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    t->setHorizontalScrollBarPolicy(hbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(vbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setFrameStyle(borderStyle_ ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    // The classic edit control puts its text right at the top with a pixel or two at the side; Qt's default
    // 4-pixel margin cuts the text of small boxes such as the title-block cells.
    if (t->document()->documentMargin() != (borderStyle_ ? 2.0 : 1.0))
        t->document()->setDocumentMargin(borderStyle_ ? 2.0 : 1.0);
    t->setReadOnly(locked_);
    t->setTextInteractionFlags(locked_ ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::TextEditorInteraction);
    // A new text option lays the whole text out again: only when the alignment changed.
    QTextOption opt = t->document()->defaultTextOption();
    const Qt::Alignment a = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (opt.alignment() != a) {
        opt.setAlignment(a);
        t->document()->setDefaultTextOption(opt);
    }
    // The frame, the margin and the line decide how far the picture reaches (see shownHeight).
    applyGeometry();
}

// A one-line box without a frame shows its line whole below its bottom edge where the box is not as high as
// the line: such boxes are sized from a table of character heights one em high, as the text printed from the
// box's top is, and the face that stands in for the Song face lays out lines taller than an em at some sizes.
// The box keeps its height; only its picture on the screen reaches down, as the printed text does.
int TextBox::shownHeight(int h) const {
    if (!w_ || multiLine_ || borderStyle_) return h;
    const auto* t = static_cast<const QPlainTextEdit*>(w_);
    const int margin = static_cast<int>(std::ceil(t->document()->documentMargin()));
    return std::max(h, 2 * margin + QFontMetrics(t->font()).height());
}

void TextBox::applyFont() {
    Control::applyFont();
    // The line's height goes with the font.
    applyGeometry();
}

void TextBox::setBackStyle(int b) { setShown(backStyle_, b, 0, 1, this, &TextBox::applyColors); }

void TextBox::applyColors() {
    if (!w_) return;
    auto* t = static_cast<QPlainTextEdit*>(w_);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, backStyle_ == 1 ? toQColor(backColor_) : QColor(Qt::transparent));
    t->viewport()->setAutoFillBackground(backStyle_ == 1);
    p.setColor(QPalette::Active, QPalette::Text, toQColor(foreColor_));
    p.setColor(QPalette::Inactive, QPalette::Text, toQColor(foreColor_));
    p.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette(t).color(QPalette::Disabled, QPalette::Text));
    t->setPalette(p);
}

std::string TextBox::text() const {
    if (!w_) return initialText_;
    QString s = static_cast<QPlainTextEdit*>(w_)->toPlainText();
    if (multiLine_) s.replace("\n", "\r\n");
    return s.toStdString();
}

void TextBox::setText(const std::string& t) {
    if (t == text()) return;
    if (w_) {
        settingText_ = true;
        static_cast<QPlainTextEdit*>(w_)->setPlainText(breaks(t));
        settingText_ = false;
    } else initialText_ = t;
    detail::raiseChange(*this, onChange);
}

void TextBox::setMultiLine(bool b) { setShown(multiLine_, b, this, &TextBox::applyAll); }
void TextBox::setScrollBars(int s) { setShown(scrollBars_, s, 0, 3, this, &TextBox::applyAll); }
void TextBox::setBorderStyle(int b) { setShown(borderStyle_, b, 0, 1, this, &TextBox::applyAll); }
void TextBox::setLocked(bool b) { setShown(locked_, b, this, &TextBox::applyAll); }
void TextBox::setAlignment(int a) { setShown(alignment_, a, 0, 2, this, &TextBox::applyAll); }
void TextBox::setMaxLength(long n) {
    if (n < 0) raiseError(errInvalidPropertyValue);
    maxLength_ = n;
}

long TextBox::selStart() const { return static_cast<QPlainTextEdit*>(w_)->textCursor().selectionStart(); }
void TextBox::setSelStart(long s) {
    if (s < 0) raiseError(errInvalidPropertyValue);
    auto* t = static_cast<QPlainTextEdit*>(w_);
    QTextCursor c = t->textCursor();
    c.setPosition(std::min<long>(s, t->document()->characterCount() - 1));
    t->setTextCursor(c);
}
long TextBox::selLength() const {
    const QTextCursor c = static_cast<QPlainTextEdit*>(w_)->textCursor();
    return c.selectionEnd() - c.selectionStart();
}
void TextBox::setSelLength(long n) {
    if (n < 0) raiseError(errInvalidPropertyValue);
    auto* t = static_cast<QPlainTextEdit*>(w_);
    QTextCursor c = t->textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::min<long>(start + n, t->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    t->setTextCursor(c);
}
std::string TextBox::selText() const {
    QString s = static_cast<QPlainTextEdit*>(w_)->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, multiLine_ ? QString("\r\n") : QString("\n"));
    return s.toStdString();
}
void TextBox::setSelText(const std::string& t) { static_cast<QPlainTextEdit*>(w_)->textCursor().insertText(breaks(t)); }

namespace {
long wraps = 0;
}  // namespace

long TextBox::wrapCount() { return wraps; }

const std::vector<std::string>& TextBox::displayedRows() const {
    auto* t = static_cast<QPlainTextEdit*>(w_);
    const QString all = t->toPlainText();
    const bool wrapping = multiLine_ && !(scrollBars_ == 1 || scrollBars_ == 3);
    const int avail = wrapping ? wrapWidthPixels() : -1;
    std::string text = all.toStdString(), font = wrapping ? t->font().key().toStdString() : std::string();
    Wrapped& c = wrapped_;
    if (c.valid && c.width == avail && c.text == text && c.font == font) return c.rows;
    c.valid = false;
    c.rows.clear();
    const QStringList paras = all.split('\n');
    if (!wrapping) {
        for (const QString& p : paras) c.rows.push_back(p.toStdString());
    } else {
        ++wraps;
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString& p : paras) {
            if (p.isEmpty()) {
                c.rows.emplace_back();
                continue;
            }
            QTextLayout layout(p, t->font());
            layout.setTextOption(opt);
            layout.beginLayout();
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid()) break;
                line.setLineWidth(avail);
                c.rows.push_back(p.mid(line.textStart(), line.textLength()).toStdString());
            }
            layout.endLayout();
        }
    }
    c.text = std::move(text);
    c.font = std::move(font);
    c.width = avail;
    c.valid = true;
    return c.rows;
}

// The width the text wraps at, from the box's own width (it need not be on the screen): pixels.
int TextBox::wrapWidthPixels() const {
    auto* t = static_cast<QPlainTextEdit*>(w_);
    int avail = static_cast<int>(std::lround(width_ / screen().twipsPerPixelX));
    avail -= 2 * t->frameWidth();
    if (scrollBars_ == 2) avail -= t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t);
    avail -= 2 * static_cast<int>(std::ceil(t->document()->documentMargin()));
    return std::max(avail, 1);
}

long TextBox::lineCount() const { return static_cast<long>(displayedRows().size()); }

void TextBox::setElides(bool b) {
    if (elides_ == b) return;
    elides_ = b;
    if (!w_) return;
    auto* t = static_cast<TextEditWidget*>(w_);
    if (t->keptAtStart()) t->toStart();
    w_->update();
}

namespace {
// Rows a box shows, and whether they are the whole text.
struct ElidedRows {
    std::vector<std::string> rows;
    bool cut = false;
};

// The rows of an eliding box: as many as its height holds, each as wide as its width allows (with the
// caret's pixel kept free, as the box itself keeps it), the last one shown ending in "…" where text is left.
ElidedRows elidedRows(const TextBox& b, const QWidget* w, std::vector<std::string> rows) {
    ElidedRows g;
    const ScreenMetrics& m = screen();
    const QFontMetrics fm(w->font());
    const int margin = (b.borderStyle() ? 2 * 2 : 0) + 2 * (b.borderStyle() ? 2 : 1);
    const int widthPx = static_cast<int>(std::lround(b.width() / m.twipsPerPixelX)) - margin - 1;
    const int heightPx = static_cast<int>(std::lround(b.height() / m.twipsPerPixelY)) - margin;
    const size_t rowsFitting =
        !b.multiLine() ? 1 : static_cast<size_t>(std::max(1, heightPx / std::max(1, fm.lineSpacing())));
    const auto tooWide = [&](const QString& s) { return fm.horizontalAdvance(s) > widthPx; };
    size_t cutAt = rows.size();
    for (size_t i = 0; i < rows.size() && i < rowsFitting; ++i) {
        if (tooWide(QString::fromStdString(rows[i]))) {
            cutAt = i;
            break;
        }
    }
    if (cutAt == rows.size() && rows.size() > rowsFitting) cutAt = rowsFitting - 1;
    if (cutAt == rows.size()) {
        g.rows = std::move(rows);
        return g;
    }
    // The row cut and what follows it, shortened to the width with the mark at its end.
    QString rest;
    for (size_t i = cutAt; i < rows.size(); ++i) rest += QString::fromStdString(rows[i]);
    const QString mark = QStringLiteral("…");
    while (!rest.isEmpty() && tooWide(rest + mark)) rest.chop(1);
    g.rows.assign(rows.begin(), rows.begin() + static_cast<long>(cutAt));
    g.rows.push_back((rest + mark).toStdString());
    g.cut = true;
    return g;
}
}  // namespace

std::vector<std::string> TextBox::rowsShown() const {
    if (!w_) return {text()};
    std::vector<std::string> rows = displayedRows();
    if (!elides_) return rows;
    return elidedRows(*this, w_, std::move(rows)).rows;
}

bool TextBox::cut() const { return elides_ && w_ && elidedRows(*this, w_, displayedRows()).cut; }

// The edit lays its rows one line spacing apart (less than the font's height where the face's leading is
// negative, as with the Song faces), the first below its frame and document margin.
double TextBox::rowTop(long i) const {
    if (!w_) return 0;
    const auto* t = static_cast<const QPlainTextEdit*>(w_);
    const int margin = t->frameWidth() + static_cast<int>(std::ceil(t->document()->documentMargin()));
    return (margin + static_cast<double>(i) * QFontMetrics(t->font()).lineSpacing()) * screen().twipsPerPixelY;
}

std::vector<std::string> TextBox::lines() const { return displayedRows(); }

std::string TextBox::line(long i) const {
    const std::vector<std::string>& rows = displayedRows();
    if (i < 0 || i >= static_cast<long>(rows.size())) raiseError(errSubscript);
    return rows[static_cast<size_t>(i)];
}

std::unique_ptr<Control> TextBox::clone() const { return std::unique_ptr<Control>(new TextBox(*this)); }

// ---- OptionButton ----------------------------------------------------------------------------------------

namespace {
// The classic option and check box take a click anywhere in their box, not only on the indicator and the
// caption's ink.
template <class Button>
class WholeBox : public Hooked<Button> {
public:
    using Hooked<Button>::Hooked;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};
}  // namespace

OptionButton::OptionButton(Form* f, const std::string& n, int i, Control* c)
    : CaptionedButton(Kind::OptionButton, f, n, i, c) {}

QWidget* OptionButton::createWidget(QWidget* parent) {
    auto* r = new WholeBox<QRadioButton>(this, parent);
    r->setAutoExclusive(false);  // the group is kept here: the option buttons of one container
    QObject::connect(r, &QRadioButton::clicked, r, [r] {
        if (auto* o = dynamic_cast<OptionButton*>(r->ctl)) o->userClicked();
    });
    return r;
}

void OptionButton::applyAll() {
    CaptionedButton::applyAll();
    static_cast<QRadioButton*>(w_)->setChecked(value_);
}

void OptionButton::setValue(bool v) {
    const bool was = value_;
    value_ = v;
    if (w_) static_cast<QRadioButton*>(w_)->setChecked(v);
    if (!v) return;
    for (Control* c : form_->controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o != this && o->container_ == container_ && o->value_) {
            o->value_ = false;
            if (o->w_) static_cast<QRadioButton*>(o->w_)->setChecked(false);
        }
    }
    if (!was) detail::raiseClick(*this);
}

void OptionButton::userClicked() {
    if (value_) {
        // Clicking the chosen one keeps it chosen and clicks again.
        if (w_) static_cast<QRadioButton*>(w_)->setChecked(true);
        detail::raiseClick(*this);
        return;
    }
    setValue(true);
}
std::unique_ptr<Control> OptionButton::clone() const {
    auto c = std::unique_ptr<OptionButton>(new OptionButton(*this));
    c->value_ = false;
    return c;
}

// ---- CheckBox --------------------------------------------------------------------------------------------

CheckBox::CheckBox(Form* f, const std::string& n, int i, Control* c) : CaptionedButton(Kind::CheckBox, f, n, i, c) {}

QWidget* CheckBox::createWidget(QWidget* parent) {
    auto* b = new WholeBox<QCheckBox>(this, parent);
    b->setTristate(true);
    QObject::connect(b, &QCheckBox::clicked, b, [b] {
        if (auto* c = dynamic_cast<CheckBox*>(b->ctl)) c->userClicked();
    });
    return b;
}
void CheckBox::applyAll() {
    CaptionedButton::applyAll();
    const Qt::CheckState state = value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    static_cast<QCheckBox*>(w_)->setCheckState(state);
}
void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) raiseError(errInvalidPropertyValue);
    const bool changed = v != value_;
    value_ = v;
    if (w_ && changed) applyAll();
    if (changed) detail::raiseClick(*this);
}
void CheckBox::userClicked() {
    // The user toggles between unchecked and checked; a grayed box becomes unchecked.
    value_ = value_ == 0 ? 1 : 0;
    if (w_) static_cast<QCheckBox*>(w_)->setCheckState(value_ ? Qt::Checked : Qt::Unchecked);
    detail::raiseClick(*this);
}
std::unique_ptr<Control> CheckBox::clone() const { return std::unique_ptr<Control>(new CheckBox(*this)); }

// ---- Frame -----------------------------------------------------------------------------------------------

Frame::Frame(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Frame, f, n, i, c) {
    width_ = 2000;
    height_ = 1500;
}
QWidget* Frame::createWidget(QWidget* parent) { return new Hooked<QGroupBox>(this, parent); }
void Frame::applyAll() {
    Control::applyAll();
    auto* g = static_cast<QGroupBox*>(w_);
    g->setTitle(q(caption_));
    applyColors();
}
void Frame::applyColors() {
    if (!w_) return;
    setPaletteColors(w_, backColor_, foreColor_, true);
    static_cast<QGroupBox*>(w_)->setFlat(borderStyle_ == 0);
}
void Frame::setCaption(const std::string& c) {
    if (w_ && c == caption_) return;
    caption_ = c;
    if (w_) static_cast<QGroupBox*>(w_)->setTitle(q(c));
}
void Frame::setBorderStyle(int b) { setShown(borderStyle_, b, 0, 1, this, &Frame::applyColors); }
std::unique_ptr<Control> Frame::clone() const { return std::unique_ptr<Control>(new Frame(*this)); }

// ---- Image -----------------------------------------------------------------------------------------------

Image::Image(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Image, f, n, i, c) {}
QWidget* Image::createWidget(QWidget* parent) {
    auto* l = new Hooked<QLabel>(this, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
void Image::fitNatural() {
    // Not stretched, the image takes its picture's size when it gets the picture (it may be resized later).
    if (!stretch_ && !picture_.isNull()) {
        width_ = picture_.widthTwips();
        height_ = picture_.heightTwips();
    }
}

void Image::applyAll() {
    Control::applyAll();
    auto* l = static_cast<QLabel*>(w_);
    l->setScaledContents(stretch_);
    l->setFrameStyle(borderStyle_ ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    if (picture_.isNull()) l->clear();
    else l->setPixmap(QPixmap::fromImage(picture_.image()));
}
void Image::setPicture(const Picture& p) {
    picture_ = p;
    fitNatural();
    applyAll();
}
void Image::loadPicture(const std::string& path) { setPicture(Picture::load(path)); }
void Image::setStretch(bool s) {
    stretch_ = s;
    fitNatural();
    applyAll();
}
void Image::setBorderStyle(int b) { setShown(borderStyle_, b, 0, 1, this, &Image::applyAll); }
std::unique_ptr<Control> Image::clone() const { return std::unique_ptr<Control>(new Image(*this)); }

// ---- Shape -----------------------------------------------------------------------------------------------

namespace {
class ShapeWidget : public Hooked<QWidget> {
public:
    using Hooked<QWidget>::Hooked;

protected:
    void paintEvent(QPaintEvent*) override {
        auto* s = dynamic_cast<Shape*>(ctl);
        if (!s) return;
        paintShape(*s);
    }
    void paintShape(const Shape& s);
};
}  // namespace

Shape::Shape(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Shape, f, n, i, c) {
    width_ = 1000;
    height_ = 1000;
    backColor_ = vbWindowBackground;
}

void ShapeWidget::paintShape(const Shape& s) {
    QPainter p(this);
    const int bw = std::max(1, s.borderWidth());
    QRectF r = QRectF(rect());
    const int kind = s.shape();
    if (kind == Shape::square || kind == Shape::circle || kind == Shape::roundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    QPen pen(toQColor(s.borderColor()));
    pen.setWidth(bw);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (s.borderStyle()) {
    case 0: pen = Qt::NoPen; break;
    case 2: pen.setStyle(bw == 1 ? Qt::DashLine : Qt::SolidLine); break;
    case 3: pen.setStyle(bw == 1 ? Qt::DotLine : Qt::SolidLine); break;
    case 4: pen.setStyle(bw == 1 ? Qt::DashDotLine : Qt::SolidLine); break;
    case 5: pen.setStyle(bw == 1 ? Qt::DashDotDotLine : Qt::SolidLine); break;
    default: break;
    }
    // The border lies inside the control's rectangle.
    const double inset = s.borderStyle() == 0 ? 0 : bw / 2.0;
    const QRectF inner = r.adjusted(inset, inset, -inset - (bw % 2 ? 1 : 0) * 0, -inset);
    const double radius = std::min(r.width(), r.height()) / 6.0;
    auto draw = [&] {
        if (kind == Shape::oval || kind == Shape::circle) p.drawEllipse(inner);
        else if (kind == Shape::roundedRectangle || kind == Shape::roundedSquare)
            p.drawRoundedRect(inner, radius, radius);
        else p.drawRect(inner.adjusted(0, 0, -1 + (bw > 1 ? 1 : 0), -1 + (bw > 1 ? 1 : 0)));
    };
    p.setRenderHint(QPainter::Antialiasing, kind != Shape::rectangle && kind != Shape::square);
    if (s.backStyle() == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(s.backColor()));
        draw();
    }
    static const Qt::BrushStyle hatch[8] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                            Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    p.setBrush(QBrush(toQColor(s.fillColor()), hatch[std::clamp(s.fillStyle(), 0, 7)]));
    p.setPen(pen);
    draw();
}

QWidget* Shape::createWidget(QWidget* parent) {
    auto* w = new ShapeWidget(this, parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setMouseTracking(false);
    return w;
}
void Shape::applyAll() {
    Control::applyAll();
    w_->update();
}
void Shape::applyColors() {
    if (w_) w_->update();
}
void Shape::setShape(int s) { setShown(shape_, s, 0, 5, this, &Shape::applyColors); }
void Shape::setBorderStyle(int b) { setShown(borderStyle_, b, 0, 6, this, &Shape::applyColors); }
void Shape::setBorderWidth(int px) { setShown(borderWidth_, px, 1, 8192, this, &Shape::applyColors); }
void Shape::setBorderColor(Color c) { setShown(borderColor_, c, this, &Shape::applyColors); }
void Shape::setFillStyle(int s) { setShown(fillStyle_, s, 0, 7, this, &Shape::applyColors); }
void Shape::setFillColor(Color c) { setShown(fillColor_, c, this, &Shape::applyColors); }
void Shape::setBackStyle(int b) { setShown(backStyle_, b, 0, 1, this, &Shape::applyColors); }
std::unique_ptr<Control> Shape::clone() const { return std::unique_ptr<Control>(new Shape(*this)); }

// ---- ScrollBar -------------------------------------------------------------------------------------------

ScrollBar::ScrollBar(Kind k, Form* f, const std::string& n, int i, Control* c) : Control(k, f, n, i, c) {
    if (k == Kind::HScrollBar) height_ = 255;
    else {
        width_ = 255;
        height_ = 1200;
    }
}

namespace {
// The stock style fills a bar's groove and handle with gradients, and the classic style its groove with a
// dither pattern; the toolkit hands any such fill as long as a drawing page's bar to its thread pool in
// slices, so every paint of a bar woke its threads tens of times, and a drawing page repaints its bars with
// each zoom, move and redraw. The bars are drawn as the classic bars, with the groove's dither in its mean
// colour: flat fills, painted in the calling thread. A desktop's own style stays as it is.
class BarStyle : public QProxyStyle {
public:
    BarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("windows"))) {}
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e != CE_ScrollBarAddPage && e != CE_ScrollBarSubPage) return QProxyStyle::drawControl(e, o, p, w);
        const bool down = o->state & State_Sunken;
        const QColor a = down ? o->palette.shadow().color() : o->palette.light().color();
        const QColor b = down ? o->palette.dark().color() : o->palette.button().color();
        p->fillRect(o->rect, QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2));
    }
};

QStyle* barStyle() {
    static QPointer<QStyle> s;
    QStyle* app = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(app)) app = proxy->baseStyle();
    if (!s && app->name() == QLatin1String("fusion")) {
        s = new BarStyle;
        s->setParent(qApp);
    }
    return s;
}
}  // namespace

QWidget* ScrollBar::createWidget(QWidget* parent) {
    auto* sb = new Hooked<QScrollBar>(this, kind_ == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
    if (QStyle* s = barStyle()) sb->setStyle(s);
    QObject::connect(sb, &QScrollBar::valueChanged, sb, [sb](int v) {
        if (auto* s = dynamic_cast<ScrollBar*>(sb->ctl)) s->userValue(v, sb->isSliderDown());
    });
    QObject::connect(sb, &QScrollBar::sliderReleased, sb, [sb] {
        if (auto* s = dynamic_cast<ScrollBar*>(sb->ctl)) detail::raiseChange(*s, s->onChange);
    });
    return sb;
}

void ScrollBar::applyAll() {
    Control::applyAll();
    auto* sb = static_cast<QScrollBar*>(w_);
    applying_ = true;
    sb->setInvertedAppearance(min_ > max_);
    sb->setRange(std::min(min_, max_), std::max(min_, max_));
    sb->setSingleStep(smallChange_);
    sb->setPageStep(largeChange_);
    sb->setValue(value_);
    applying_ = false;
}

void ScrollBar::userValue(int v, bool scrolling) {
    if (applying_ || v == value_) return;
    value_ = v;
    if (scrolling) {
        if (onScroll) detail::raiseEvent(*this, "Scroll", onScroll);
    } else detail::raiseChange(*this, onChange);
}

// A range set again as it is leaves the bar alone: applying it repaints the bar, and the drawing page sets
// its bars' range whenever it places the sheet.
void ScrollBar::setMin(int v) {
    if (w_ && v == min_) return;
    setInRange(min_, v, -32768, 32767);
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) value_ = min_;
    if (w_) applyAll();
}
void ScrollBar::setMax(int v) {
    if (w_ && v == max_) return;
    setInRange(max_, v, -32768, 32767);
    if (value_ < std::min(min_, max_) || value_ > std::max(min_, max_)) value_ = max_;
    if (w_) applyAll();
}
void ScrollBar::setValue(int v) {
    if (v < std::min(min_, max_) || v > std::max(min_, max_)) raiseError(errInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    if (w_) {
        applying_ = true;
        static_cast<QScrollBar*>(w_)->setValue(v);
        applying_ = false;
    }
    detail::raiseChange(*this, onChange);
}
void ScrollBar::setSmallChange(int v) {
    setInRange(smallChange_, v, 0, 32767);
    if (w_) static_cast<QScrollBar*>(w_)->setSingleStep(v);
}
void ScrollBar::setLargeChange(int v) {
    setInRange(largeChange_, v, 1, 32767);
    if (w_) static_cast<QScrollBar*>(w_)->setPageStep(v);
}

// ---- Timer -----------------------------------------------------------------------------------------------

Timer::Timer(Form* f, const std::string& n, int i, Control* c) : Control(Kind::Timer, f, n, i, c) { visible_ = false; }
Timer::Timer(const Timer& o) : Control(o), interval_(o.interval_) {}
Timer::~Timer() {
    if (timerId_ && clock_) clock_->stopTimer(timerId_);
}

void Timer::restart() {
    if (timerId_ && clock_) clock_->stopTimer(timerId_);
    timerId_ = 0;
    clock_ = nullptr;
    if (!enabled_ || interval_ <= 0) return;
    clock_ = &clock();
    std::weak_ptr<bool> alive = alive_;
    timerId_ = clock_->startTimer(interval_, [this, alive] {
        if (!alive.expired()) fire();
    });
}
void Timer::fire() { detail::raiseTimer(*this, onTimer); }

void Timer::setInterval(int ms) { setShown(interval_, ms, 0, 65535, this, &Timer::restart); }
void Timer::setEnabled(bool e) { setShown(enabled_, e, this, &Timer::restart); }
std::unique_ptr<Control> Timer::clone() const { return std::unique_ptr<Control>(new Timer(*this)); }

// ---- Menu ------------------------------------------------------------------------------------------------

Menu::Menu(Form* f, const std::string& n, int i, Menu* parent)
    : Control(Kind::Menu, f, n, i, parent), parent_(parent) {}
Menu::Menu(const Menu& o) : Control(o), caption_(o.caption_), checked_(o.checked_), parent_(o.parent_) {}
Menu::~Menu() {
    if (parent_) {
        auto& v = parent_->items_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (action_) action_->deleteLater();
    if (submenu_) submenu_->deleteLater();
}

QMenu* Menu::ensureSubmenu() {
    if (!submenu_) {
        submenu_ = new QMenu;
        submenu_->setTitle(q(caption_));
        action_->setMenu(submenu_);
    }
    return submenu_;
}

void Menu::applyAll() {
    if (!action_) return;
    action_->setText(q(caption_));
    action_->setSeparator(caption_ == "-");
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    if (submenu_) submenu_->setTitle(q(caption_));
}

void Menu::setCaption(const std::string& c) { setShown(caption_, c, this, &Menu::applyAll); }
void Menu::setChecked(bool c) { setShown(checked_, c, this, &Menu::applyAll); }
void Menu::setEnabled(bool e) { setShown(enabled_, e, this, &Menu::applyAll); }
void Menu::setVisible(bool v) { setShown(visible_, v, this, &Menu::applyAll); }
void Menu::click() { detail::raiseClick(*this); }
std::unique_ptr<Control> Menu::clone() const { return std::unique_ptr<Control>(new Menu(*this)); }

}  // namespace plat
