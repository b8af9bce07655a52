/*
 * A rich-text box control that keeps its content in a RichDoc model and mirrors it into a
 * QTextEdit. A property change goes to the model first; show() then rewrites the whole Qt document
 * and puts back the selection. What the user types or selects comes back through the widget's
 * signals into fromWidget and selectionFromWidget. syncing_ is set while the control itself writes
 * to the widget, so those signals do not read the write back into the model; Change is raised on
 * both paths, SelChange only when the widget's selection moves the model's.
 */
#include "platform/richtextbox.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/richtext_qt.h"
#include "platform/widgets_p.h"

namespace plat {

namespace {
// The edit widget: Tab moves focus instead of being typed, and the document keeps no undo history.
class RichEditWidget : public detail::Hooked<QTextEdit> {
public:
    RichEditWidget(Control* c, QWidget* parent) : detail::Hooked<QTextEdit>(c, parent) {
        viewport()->setMouseTracking(true);
        setTabChangesFocus(true);
        setAcceptRichText(false);  // pasted text takes the format at the cursor, as typed text does
        document()->setUndoRedoEnabled(false);
    }
};
}  // namespace

// The model's default format takes the control's font size and name, so text set before any font
// change already uses them.
RichTextBox::RichTextBox(Form* f, const std::string& n, int i, Control* c) : Control(Kind::RichTextBox, f, n, i, c) {
    backColor_ = vbWindowBackground;
    foreColor_ = vbWindowText;
    width_ = 2400;
    height_ = 1800;
    RichFormat base = doc_.defaultFormat();
    base.size = fontSize_;
    doc_.setDefaultFormat(base);
    doc_.setFontName(fontName_);
}

std::unique_ptr<Control> RichTextBox::clone() const { return std::unique_ptr<Control>(new RichTextBox(*this)); }

QWidget* RichTextBox::createWidget(QWidget* parent) {
    auto* t = new RichEditWidget(this, parent);
    // Each handler finds the box through the widget's control and does nothing while syncing_ is
    // set, that is while show() or showSelection() is writing.
    QObject::connect(t, &QTextEdit::textChanged, t, [t] {
        auto* box = dynamic_cast<RichTextBox*>(t->ctl);
        if (box && !box->syncing_) box->fromWidget();
    });
    QObject::connect(t, &QTextEdit::cursorPositionChanged, t, [t] {
        auto* box = dynamic_cast<RichTextBox*>(t->ctl);
        if (box && !box->syncing_) box->selectionFromWidget();
    });
    QObject::connect(t, &QTextEdit::selectionChanged, t, [t] {
        auto* box = dynamic_cast<RichTextBox*>(t->ctl);
        if (box && !box->syncing_) box->selectionFromWidget();
    });
    return t;
}

// After the flags are set the content is rewritten with show(). A locked box can still be selected
// with mouse and keyboard but not edited.
void RichTextBox::applyAll() {
    Control::applyAll();
    if (!w_) return;
    auto* t = static_cast<QTextEdit*>(w_);
    t->setReadOnly(locked_);
    t->setTextInteractionFlags(locked_ ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::TextEditorInteraction);
    // Scroll bar codes: 1 horizontal, 2 vertical, 3 both; anything else shows none.
    t->setHorizontalScrollBarPolicy(scrollBars_ == 1 || scrollBars_ == 3 ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(scrollBars_ == 2 || scrollBars_ == 3 ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    // Text wraps at the box's edge unless only a horizontal scroll bar is asked for.
    t->setLineWrapMode(scrollBars_ == 1 ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    t->setFrameStyle(borderStyle_ ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    show();
}

void RichTextBox::applyFont() {
    Control::applyFont();
    // The box's font is the base format of its text: a change reaches the whole present content.
    if (doc_.fontName() != fontName_) doc_.setFontName(fontName_);
    // A size change rewrites the base size of the present content and shows it again.
    if (doc_.defaultFormat().size != fontSize_) {
        doc_.setBaseFontSize(fontSize_);
        show();
    }
}

void RichTextBox::applyColors() {
    if (!w_) return;
    auto* t = static_cast<QTextEdit*>(w_);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, detail::toQColor(backColor_));
    p.setColor(QPalette::Text, detail::toQColor(foreColor_));
    t->setPalette(p);
}

void RichTextBox::show() {
    if (!w_) return;
    auto* t = static_cast<QTextEdit*>(w_);
    // Cleared right after the rewrite, before showSelection sets and clears it again.
    syncing_ = true;
    toQTextDocument(doc_, *t->document());
    syncing_ = false;
    showSelection();
}

void RichTextBox::showSelection() {
    if (!w_) return;
    auto* t = static_cast<QTextEdit*>(w_);
    syncing_ = true;
    QTextCursor c(t->document());
    // Both ends are turned from model to Qt positions, then clamped to the last position Qt
    // allows: characterCount includes the closing paragraph separator, so an empty document allows
    // only 0.
    const long a = qtPosFromModel(doc_, doc_.selStart());
    const long b = qtPosFromModel(doc_, doc_.selStart() + doc_.selLength());
    const int last = std::max(0, t->document()->characterCount() - 1);
    c.setPosition(std::min<int>(static_cast<int>(a), last));
    // The anchor is kept only for a non-empty selection; otherwise the caret sits at the start.
    if (b != a) c.setPosition(std::min<int>(static_cast<int>(b), last), QTextCursor::KeepAnchor);
    t->setTextCursor(c);
    t->ensureCursorVisible();
    syncing_ = false;
}

void RichTextBox::fromWidget() {
    auto* t = static_cast<QTextEdit*>(w_);
    // The whole model is rebuilt from the widget on each text change, then the selection is read
    // again against the new model before Change is raised.
    fromQTextDocument(*t->document(), doc_);
    selectionFromWidget();
    detail::raiseChange(*this, onChange);
}

void RichTextBox::selectionFromWidget() {
    auto* t = static_cast<QTextEdit*>(w_);
    const QTextCursor c = t->textCursor();
    // Qt gives the start before the end, so the length set is never negative.
    const long a = modelPosFromQt(doc_, c.selectionStart());
    const long b = modelPosFromQt(doc_, c.selectionEnd());
    const long oldStart = doc_.selStart(), oldLength = doc_.selLength();
    doc_.setSelStart(a);
    doc_.setSelLength(b - a);
    // SelChange fires only when the model's start or length actually moved.
    if (doc_.selStart() != oldStart || doc_.selLength() != oldLength)
        detail::raiseEvent(*this, "SelChange", [this] {
            if (onSelChange) onSelChange();
        });
}

// Change is raised for changes made in code as well as for typing.
void RichTextBox::contentChanged() {
    show();
    detail::raiseChange(*this, onChange);
}

void RichTextBox::setText(const std::string& t) {
    doc_.setText(t);
    contentChanged();
}

void RichTextBox::setTextRTF(const std::string& rtf) {
    doc_.loadRtf(rtf);
    contentChanged();
}

void RichTextBox::loadFile(const std::string& path) {
    doc_.loadFile(path);
    contentChanged();
}

void RichTextBox::saveFile(const std::string& path) const { doc_.saveFile(path); }

void RichTextBox::setSelStart(long pos) {
    doc_.setSelStart(pos);
    showSelection();
}

void RichTextBox::setSelLength(long n) {
    doc_.setSelLength(n);
    showSelection();
}

void RichTextBox::setSelText(const std::string& t) {
    doc_.setSelText(t);
    contentChanged();
}

void RichTextBox::setSelFontSize(double points) {
    doc_.setSelFontSize(points);
    if (doc_.selLength() > 0) show();
}

void RichTextBox::setSelColor(Color c) {
    // Only the low 24 bits of the resolved colour are kept in the model.
    doc_.setSelColor(resolveColor(c) & 0xFFFFFF);
    if (doc_.selLength() > 0) show();
}

void RichTextBox::setSelBold(bool b) {
    doc_.setSelBold(b);
    if (doc_.selLength() > 0) show();
}

void RichTextBox::setSelItalic(bool b) {
    doc_.setSelItalic(b);
    if (doc_.selLength() > 0) show();
}

void RichTextBox::setSelUnderline(bool b) {
    doc_.setSelUnderline(b);
    if (doc_.selLength() > 0) show();
}

void RichTextBox::setSelAlignment(int a) {
    doc_.setSelAlignment(a);
    show();
}

void RichTextBox::setLocked(bool b) {
    locked_ = b;
    applyAll();
}

void RichTextBox::setScrollBars(int s) {
    // Valid codes are 0 to 3, the same ones applyAll turns into scroll bar policies.
    if (s < 0 || s > 3) raiseError(errInvalidPropertyValue);
    scrollBars_ = s;
    applyAll();
}

void RichTextBox::setBorderStyle(int b) {
    // Only 0 (no frame) and 1 (sunken panel) are taken.
    if (b < 0 || b > 1) raiseError(errInvalidPropertyValue);
    borderStyle_ = b;
    applyAll();
}

}  // namespace plat
