/*
 * Converts between the rich-text model (runs of text, each with a RichFormat, paragraphs split by
 * CR LF) and a QTextDocument in both directions, and maps positions between their two ways of
 * counting. toQTextDocument first cuts the runs into paragraphs at each CR LF, then writes one Qt
 * block per paragraph with block and character formats built by the helpers below.
 * fromQTextDocument walks the blocks and their fragments, appending a run per fragment and a CR LF
 * between blocks. Sizes and indents pass through the screen's twips per pixel both ways, so a
 * round trip needs the same screen values on each side.
 */
#include "platform/richtext_qt.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

#include "platform/screen.h"

namespace plat {
namespace {

// The exact size in points rides along with the pixel size, so reading back loses nothing.
constexpr int kPointSizeProperty = QTextFormat::UserProperty + 1;

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Pixel size is points times 20 twips per point over twips per pixel, never below 1: 12 pt at 15
// twips per pixel gives 240 / 15 = 16 px. The exact points are kept too, since the pixel size is
// rounded.
QTextCharFormat charFormat(const RichFormat& f, const std::string& fontName) {
    QTextCharFormat cf;
    cf.setFontFamilies(QStringList{qs(fontName)});
    cf.setProperty(QTextFormat::FontPixelSize,
                   std::max(1, static_cast<int>(std::lround(f.size * 20.0 / screen().twipsPerPixelY))));
    cf.setProperty(kPointSizeProperty, f.size);
    // The model's colour is in BGR order; the three helpers pull out each channel for QColor.
    cf.setForeground(QColor(bgrRed(f.color), bgrGreen(f.color), bgrBlue(f.color)));
    cf.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(f.italic);
    cf.setFontUnderline(f.underline);
    return cf;
}

// Twips of the document to the box's pixels, the same scale the characters' sizes use.
double pxX(int twips) { return twips / screen().twipsPerPixelX; }
// Each converter divides or multiplies by the screen's scale; the twips ones round to the nearest
// twip, so 100 twips at 15 twips per pixel goes to 6.67 px and back to 100.
double pxY(int twips) { return twips / screen().twipsPerPixelY; }
int twipsX(double px) { return static_cast<int>(std::lround(px * screen().twipsPerPixelX)); }
int twipsY(double px) { return static_cast<int>(std::lround(px * screen().twipsPerPixelY)); }

QTextBlockFormat blockFormat(const RichFormat& f) {
    QTextBlockFormat bf;
    bf.setAlignment(f.align == alignCenter    ? Qt::AlignHCenter
                    : f.align == alignRight   ? Qt::AlignRight
                    : f.align == alignJustify ? Qt::AlignJustify
                                              : Qt::AlignLeft);
    bf.setLeftMargin(pxX(f.leftIndent));
    bf.setRightMargin(pxX(f.rightIndent));
    bf.setTextIndent(pxX(f.firstIndent));
    bf.setTopMargin(pxY(f.spaceBefore));
    bf.setBottomMargin(pxY(f.spaceAfter));
    // A hanging first line (a list item: mark, tab, text) tabs to the left indent, as in a word processor,
    // so the text of every line starts at the same place.
    if (f.firstIndent < 0) bf.setTabPositions({QTextOption::Tab(pxX(-f.firstIndent), QTextOption::LeftTab)});
    return bf;
}

// Fills only the paragraph fields of `f`, leaving its character fields as they were. An alignment
// with none of the justify, centre or right bits reads as left.
void readParagraph(const QTextBlockFormat& bf, RichFormat& f) {
    const Qt::Alignment a = bf.alignment();
    f.align = (a & Qt::AlignJustify) == Qt::AlignJustify ? alignJustify
              : (a & Qt::AlignHCenter)                   ? alignCenter
              : (a & Qt::AlignRight)                     ? alignRight
                                                         : alignLeft;
    f.leftIndent = twipsX(bf.leftMargin());
    f.rightIndent = twipsX(bf.rightMargin());
    f.firstIndent = twipsX(bf.textIndent());
    f.spaceBefore = twipsY(bf.topMargin());
    f.spaceAfter = twipsY(bf.bottomMargin());
}

// Starts from `base`, so any size or colour the Qt format lacks stays the base's. Size is taken
// first from the exact points, else from the pixel size turned back (16 px at 15 twips per pixel
// gives 12 pt), else from Qt's own point size. A weight of DemiBold or heavier counts as bold.
RichFormat modelFormat(const QTextCharFormat& cf, const RichFormat& base) {
    RichFormat f = base;
    if (cf.hasProperty(kPointSizeProperty)) f.size = cf.doubleProperty(kPointSizeProperty);
    else if (cf.hasProperty(QTextFormat::FontPixelSize))
        f.size = cf.intProperty(QTextFormat::FontPixelSize) * screen().twipsPerPixelY / 20.0;
    else if (cf.fontPointSize() > 0) f.size = cf.fontPointSize();
    if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = cf.foreground().color();
        f.color = rgbToBgr(c.red(), c.green(), c.blue());
    }
    f.bold = cf.fontWeight() >= QFont::DemiBold;
    f.italic = cf.fontItalic();
    f.underline = cf.fontUnderline();
    return f;
}

// One paragraph gathered from the model's runs before anything is written to Qt.
struct Para {
    std::vector<RichRun> runs;
    RichFormat breakFormat;  // the paragraph mark's own format (height of an empty line)
    bool hasBreak = false;
};

}  // namespace

void toQTextDocument(const RichDoc& doc, QTextDocument& out) {
    // Starts with one empty paragraph so text before the first break has a place to go.
    std::vector<Para> paras(1);
    for (const RichRun& r : doc.runs()) {
        size_t from = 0;
        // The test is `<=` so an empty run, or a run ending in CR LF, still passes once and stops
        // at npos. For "ab\r\n": piece "ab", break, then `from` is 4, the piece is empty and the
        // loop ends.
        while (from <= r.text.size()) {
            const size_t br = r.text.find("\r\n", from);
            const std::string piece = r.text.substr(from, br == std::string::npos ? std::string::npos : br - from);
            if (!piece.empty()) paras.back().runs.push_back({piece, r.fmt});
            if (br == std::string::npos) break;
            // The run holding the CR LF gives the paragraph mark its format, even when no text
            // precedes it.
            paras.back().breakFormat = r.fmt;
            paras.back().hasBreak = true;
            paras.emplace_back();
            from = br + 2;
        }
    }
    // The last paragraph has no mark of its own: it looks like the text before it.
    Para& last = paras.back();
    // Taken from its last run, else from the previous paragraph's mark, else from the model's
    // default when the whole document is empty.
    last.breakFormat = !last.runs.empty() ? last.runs.back().fmt
                       : paras.size() > 1 ? paras[paras.size() - 2].breakFormat
                                          : doc.defaultFormat();

    // A cleared document still has one block, so the first paragraph sets that block's formats
    // instead of inserting a new one, which would leave an empty block in front.
    out.clear();
    QTextCursor cur(&out);
    bool first = true;
    for (const Para& p : paras) {
        // The block's alignment, indents and spacing come from the paragraph's first run, or from
        // its mark when it has no text.
        const QTextBlockFormat layout = blockFormat(!p.runs.empty() ? p.runs.front().fmt : p.breakFormat);
        const QTextCharFormat mark = charFormat(p.breakFormat, doc.fontName());
        if (first) {
            cur.setBlockFormat(layout);
            cur.setBlockCharFormat(mark);
            first = false;
        } else {
            cur.insertBlock(layout, mark);
        }
        for (const RichRun& r : p.runs) {
            QString t = qs(r.text);
            // A vertical tab in the model is a line break inside the paragraph; it becomes Qt's
            // line separator and is turned back when the document is read.
            t.replace(QChar(u'\v'), QChar(QChar::LineSeparator));
            const QTextCharFormat cf = charFormat(r.fmt, doc.fontName());
            // The Ming face draws the bullet as a speck; a sans face draws a bullet that reads as one.
            QTextCharFormat bullet = cf;
            bullet.setFontFamilies(
                QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans"), qs(doc.fontName())});
            qsizetype from = 0;
            // Splits the text at each U+2022 bullet, inserting the text between bullets in the
            // run's format and each bullet in the format with sans families tried first.
            for (qsizetype at = t.indexOf(QChar(0x2022)); at >= 0; at = t.indexOf(QChar(0x2022), from)) {
                if (at > from) cur.insertText(t.mid(from, at - from), cf);
                cur.insertText(QString(QChar(0x2022)), bullet);
                from = at + 1;
            }
            if (from < t.size()) cur.insertText(t.mid(from), cf);
        }
    }
}

// The base format is read before the model is cleared and is the fallback for every property a Qt
// format does not carry.
void fromQTextDocument(const QTextDocument& in, RichDoc& doc) {
    const RichFormat base = doc.defaultFormat();
    doc.clear();
    for (QTextBlock b = in.begin(); b.isValid(); b = b.next()) {
        RichFormat para;
        readParagraph(b.blockFormat(), para);
        // Starts from the block's own character format, so an empty block's break still gets the
        // block's mark format.
        RichFormat last = modelFormat(b.charFormat(), base);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            QString t = frag.text();
            t.replace(QChar(QChar::LineSeparator), QChar(u'\v'));
            // A paragraph separator inside a fragment's text is kept as a line break within the
            // paragraph, not as a new one.
            t.replace(QChar(QChar::ParagraphSeparator), QChar(u'\v'));
            last = modelFormat(frag.charFormat(), base);
            last.takeParagraph(para);
            doc.append(t.toStdString(), last);
        }
        // A CR LF goes between blocks only, never after the last, matching the writer, whose last
        // paragraph has no mark.
        if (b.next().isValid()) {
            last.takeParagraph(para);
            doc.append("\r\n", last);
        }
    }
}

// Every '\n' before `pos` is one model character Qt does not have: in "ab\r\ncd" model position 5
// ('d') has one before it and maps to Qt 4. Only characters inside the model are looked at, so a
// position past the end keeps its excess.
long qtPosFromModel(const RichDoc& doc, long pos) {
    const std::u32string& c = doc.chars();
    long breaks = 0;
    for (long i = 0; i < pos && i < static_cast<long>(c.size()); ++i)
        if (c[static_cast<size_t>(i)] == U'\n') ++breaks;
    return pos - breaks;
}

// Walks the model, stepping over a CR LF as a single Qt position: Qt 4 in "ab\r\ncd" passes a, b,
// the CR LF and c, returning 5. The result never exceeds the model's length.
long modelPosFromQt(const RichDoc& doc, long qtPos) {
    const std::u32string& c = doc.chars();
    long q = 0;
    long i = 0;
    while (i < static_cast<long>(c.size()) && q < qtPos) {
        if (c[static_cast<size_t>(i)] == U'\r' && i + 1 < static_cast<long>(c.size()) &&
            c[static_cast<size_t>(i) + 1] == U'\n')
            i += 2;
        else ++i;
        ++q;
    }
    return i;
}

}  // namespace plat
