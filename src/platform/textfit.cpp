/*
 * Measures, in twips, how much room a control's caption or text needs in its widget's current
 * font, against the control's box rounded to whole pixels. textFit turns the box into pixels,
 * measures the shown text with the widget's font metrics in the way each kind lays it out, adds
 * that kind's own parts (frame, bevel, indicator, margins), and converts both back to twips
 * through the screen metrics. growToCaption enlarges a control from textFit's result, while
 * lineWidth, textBoxWidthFor and textBoxFit measure a single line or a text box's rows. A control
 * without a widget needs nothing.
 */
#include "platform/textfit.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "platform/screen.h"

namespace plat {

namespace {

// Replaces "\r\n" before a lone '\r', so "a\r\nb" splits into two lines, not three with an empty
// one between.
QString shown(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// Rounds to the nearest whole pixel: 1507 twips at 15 per pixel is 100.47, so 100.
int pixels(double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); }

// A one-line field shows its text between its frame and the document's margins, and one pixel more for the
// caret after the last character: pixels.
int kuangKuandu(const QWidget& w, const QString& t) {
    // Callers pass only a text box's widget, which this cast takes to be a QPlainTextEdit.
    const auto& e = static_cast<const QPlainTextEdit&>(w);
    // The margin is rounded up so a fractional document margin never loses a pixel: frame 1 and
    // margin 4.0 give 5, so the text's advance plus 11.
    const int margin = e.frameWidth() + static_cast<int>(std::ceil(e.document()->documentMargin()));
    return QFontMetrics(w.font()).horizontalAdvance(t) + 2 * margin + 1;
}

}  // namespace

// Kinds not listed give an empty string, which textFit treats as nothing to fit.
std::string captionOf(const Control& c) {
    switch (c.kind()) {
    case Kind::Label: return static_cast<const Label&>(c).caption();
    case Kind::CommandButton: return static_cast<const CommandButton&>(c).caption();
    case Kind::OptionButton: return static_cast<const OptionButton&>(c).caption();
    case Kind::CheckBox: return static_cast<const CheckBox&>(c).caption();
    case Kind::Frame: return static_cast<const Frame&>(c).caption();
    case Kind::TextBox: return static_cast<const TextBox&>(c).text();
    default: return {};
    }
}

TextFit textFit(const Control& c) {
    const ScreenMetrics& m = screen();
    // The box is rounded to pixels here and turned back into twips at the end, so the box and the
    // need compare on the same pixel grid.
    const int wpx = pixels(c.width(), m.twipsPerPixelX), hpx = pixels(c.height(), m.twipsPerPixelY);
    int needW = 0, needH = 0;
    const QWidget* w = c.widget();
    const QString t = shown(captionOf(c));
    if (w) {
        const QFontMetrics fm(w->font());
        // With no wrap flag the width is that of the widest line between explicit breaks.
        const QRect line = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, t);
        // Down to the lowest ink of the last line: Latin text in a Chinese face leaves the face's deep
        // descent empty.
        const QStringList lines = t.split('\n');
        // Clamped at 0 for a last line with no ink below the baseline, such as an empty one.
        const int ink = std::max(0, fm.tightBoundingRect(lines.back()).bottom() + 1);
        // For example, 3 lines with line spacing 16, ascent 12, descent 4 and ink 2 below the
        // baseline give 2*16+12+2 = 46.
        const int textH =
            static_cast<int>(lines.size() - 1) * fm.lineSpacing() + fm.ascent() + std::min(ink, fm.descent());
        const QStyle* st = w->style();
        switch (c.kind()) {
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(c);
            if (t.isEmpty()) break;
            const int frame = l.borderStyle() ? 2 : 0;
            if (l.breaksLines()) {
                // Wraps at the box's width less the frame, kept at least 1 so a zero-width label
                // still lays out.
                const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, wpx - frame), 1 << 20), Qt::TextWordWrap, t);
                needW = r.width() + frame;
                needH = r.height() + frame;
            } else {
                needW = line.width() + frame;
                needH = textH + frame;
            }
            break;
        }
        case Kind::CommandButton:
            if (t.isEmpty()) break;
            // The face's bevel takes a couple of pixels each side.
            needW = line.width() + 4;
            needH = textH + 2;
            break;
        case Kind::OptionButton:
        case Kind::CheckBox: {
            const bool option = c.kind() == Kind::OptionButton;
            const int iw =
                st->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
            const int ih =
                st->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
            const int gap = st->pixelMetric(
                option ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            // An empty caption needs only the indicator, with no gap.
            needW = iw + (t.isEmpty() ? 0 : gap + line.width());
            needH = std::max(ih, t.isEmpty() ? 0 : textH);
            break;
        }
        case Kind::TextBox:
            // Multi-line boxes are measured by textBoxFit; a one-line box leaves needH at 0, so
            // only its width is checked.
            if (t.isEmpty() || static_cast<const TextBox&>(c).multiLine()) break;
            needW = kuangKuandu(*w, t);
            break;
        case Kind::Frame:
            if (t.isEmpty()) break;
            // The title sits inside the border, a few pixels in from each side.
            needW = line.width() + 12;
            needH = textH;
            break;
        default: break;
        }
    }
    TextFit f;
    // Pixels back to twips with the same factors used for the box.
    f.needWidth = needW * m.twipsPerPixelX;
    f.needHeight = needH * m.twipsPerPixelY;
    f.width = wpx * m.twipsPerPixelX;
    f.height = hpx * m.twipsPerPixelY;
    return f;
}

double lineWidth(const Control& c, const std::string& text) {
    const QWidget* w = c.widget();
    if (!w || text.empty()) return 0;
    const QFontMetrics fm(w->font());
    const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, shown(text));
    return r.width() * screen().twipsPerPixelX;
}

TextFit textBoxFit(const TextBox& b) {
    const ScreenMetrics& m = screen();
    TextFit f;
    f.width = pixels(b.width(), m.twipsPerPixelX) * m.twipsPerPixelX;
    f.height = pixels(b.height(), m.twipsPerPixelY) * m.twipsPerPixelY;
    const QWidget* w = b.widget();
    if (!w) return f;
    const QFontMetrics fm(w->font());
    int widest = 0;
    const long rows = b.lineCount();
    // Measures by advance, one row at a time as the box returns them.
    for (long i = 0; i < rows; ++i) widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(b.line(i))));
    // The frame, the document margin each side (see TextBox::applyAll) and a pixel for the caret.
    const int margin = (b.borderStyle() ? 2 * 2 : 0) + 2 * (b.borderStyle() ? 2 : 1);
    // A bordered box adds 4+4 = 8 plus the caret: a widest row of 100 needs 109 pixels; without a
    // border it needs 103.
    f.needWidth = (widest + margin + 1) * m.twipsPerPixelX;
    // Height has no caret pixel, only the rows and the same margin.
    f.needHeight = (static_cast<int>(rows) * fm.lineSpacing() + margin) * m.twipsPerPixelY;
    return f;
}

double textBoxWidthFor(const Control& box, const std::string& text) {
    if (box.kind() != Kind::TextBox || !box.widget()) return 0;
    return kuangKuandu(*box.widget(), shown(text)) * screen().twipsPerPixelX;
}

void growToCaption(Control& c, double maxWidth) {
    const TextFit f = textFit(c);
    // The outer max keeps the current width when maxWidth is below it, so the width never shrinks;
    // the height grows with no cap.
    if (f.needWidth > c.width()) c.setWidth(std::max(c.width(), std::min(f.needWidth, maxWidth)));
    if (f.needHeight > c.height()) c.setHeight(f.needHeight);
}

}  // namespace plat
