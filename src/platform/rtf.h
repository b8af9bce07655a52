// Rich text: a small document model (characters with size, colour, bold, italic, underline and the
// paragraph's alignment), the editing calls of the classic rich-text box (Text, SelStart, SelLength,
// SelFontSize, SelColor, SelText …), and an RTF reader and writer for the documents the program ships and
// the files it saves. Plain C++: the widget side lives in richtext_qt.h and richtextbox.h.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace plat {

// Paragraph alignment, numbered as the classic SelAlignment values; justified paragraphs come only from
// documents (the classic property offers the first three).
enum RichAlign : int { alignLeft = 0, alignRight = 1, alignCenter = 2, alignJustify = 3 };

struct RichFormat {
    double size = 12;  // points
    long color = 0;    // 0x00BBGGRR, like every colour of the forms runtime
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The layout of the paragraph the character belongs to; lengths in twips.
    int align = alignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;  // of the first line, from the left indent (negative: a hanging first line)
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool operator==(const RichFormat&) const = default;
    // Only the paragraph's layout.
    bool sameParagraph(const RichFormat& o) const {
        return align == o.align && leftIndent == o.leftIndent && rightIndent == o.rightIndent &&
               firstIndent == o.firstIndent && spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter;
    }
    void takeParagraph(const RichFormat& o) {
        align = o.align;
        leftIndent = o.leftIndent;
        rightIndent = o.rightIndent;
        firstIndent = o.firstIndent;
        spaceBefore = o.spaceBefore;
        spaceAfter = o.spaceAfter;
    }
};

// A stretch of text in one format. Breaks inside `text`: "\r\n" ends a paragraph, "\v" is a line break
// inside a paragraph (as the classic control reports them).
struct RichRun {
    std::string text;  // UTF-8
    RichFormat fmt;
};

class RichDoc {
public:
    using FormatKey = std::tuple<double, long, bool, bool, bool, int, int, int, int, int, int>;
    RichDoc();

    // ---- the whole content ----
    // Removes all text; the insertion point goes to 0 and takes the default format.
    void clear();
    // Plain text: paragraphs joined by CR LF, line breaks as "\v".
    std::string text() const;
    // Replaces the content by plain text in the default format (CR LF, lone CR or lone LF all end a
    // paragraph).
    void setText(std::string_view utf8);
    // Characters in text(), the measure of SelStart and SelLength.
    long length() const { return static_cast<long>(chars_.size()); }
    const std::u32string& chars() const { return chars_; }
    bool empty() const { return chars_.empty(); }

    // The control's base font: the format of text set through setText and of a loaded document where it
    // says nothing else. Setting the base size or colour also applies it to the whole present content,
    // as the classic control's Font does.
    const RichFormat& defaultFormat() const { return default_; }
    void setDefaultFormat(const RichFormat& f);
    void setBaseFontSize(double points);
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    // Text laid out in columns with blanks lines up only in a font whose every character is half or whole
    // an em wide (宋体); a reader without that font substitutes one that is not. When set, the RTF written
    // puts a tab where a run of two or more blank columns leads to the next item of a line, with a tab stop
    // where that item begins in such a font, so the columns line up in any font. The text stays as it is.
    bool columnsAsTabs() const { return columnsAsTabs_; }
    void setColumnsAsTabs(bool on) { columnsAsTabs_ = on; }

    // ---- selection and insertion ----
    long selStart() const { return selStart_; }
    void setSelStart(long pos);  // negative raises 380; beyond the end goes to the end; SelLength 0
    long selLength() const { return selLength_; }
    void setSelLength(long n);  // negative raises 380; cut at the end
    std::string selText() const;
    // Replaces the selection by text in the insertion format; the insertion point follows the new text.
    void setSelText(std::string_view utf8);

    // Attributes of the selection (of its first character), or of the insertion point when nothing is
    // selected. Setting one changes the selected characters and the format of what is inserted next.
    double selFontSize() const { return selFormat().size; }
    void setSelFontSize(double points);
    long selColor() const { return selFormat().color; }
    void setSelColor(long bgr);
    bool selBold() const { return selFormat().bold; }
    void setSelBold(bool on);
    bool selItalic() const { return selFormat().italic; }
    void setSelItalic(bool on);
    bool selUnderline() const { return selFormat().underline; }
    void setSelUnderline(bool on);
    int selAlignment() const { return selFormat().align; }
    void setSelAlignment(int align);  // whole paragraphs touched by the selection

    // The content as runs of equal format, in order.
    std::vector<RichRun> runs() const;
    // Appends text in the given format at the end, not touching the selection (for builders).
    void append(std::string_view utf8, const RichFormat& fmt);

    // ---- RTF ----
    // Reads an RTF document (or, when the bytes are not RTF, plain GBK text). Malformed input never
    // fails: whatever can be read is kept. The insertion point goes to 0.
    void loadRtf(std::string_view bytes);
    std::string toRtf() const;
    // LoadFile/SaveFile: a missing file raises 53 (76 for a missing folder, 75 when unreadable);
    // a failed write raises 75 (76 for a missing folder) and leaves any old file as it was.
    void loadFile(const std::string& path);
    void saveFile(const std::string& path) const;

    // Bumped on every change of content or format, so a view knows when to refresh.
    uint64_t revision() const { return revision_; }

private:
    const RichFormat& selFormat() const;
    uint32_t intern(const RichFormat& f);
    void reindex();
    void applyToSelection(const std::function<void(RichFormat&)>& change);
    void insertAt(long pos, const std::u32string& s, uint32_t fmt);
    void updateInsertFormat();
    void changed() { ++revision_; }

    std::u32string chars_;
    std::vector<uint32_t> fmts_;     // format index of each character
    std::vector<RichFormat> table_;  // interned formats
    std::map<FormatKey, uint32_t> index_;
    RichFormat default_;
    std::string fontName_ = "宋体";
    bool columnsAsTabs_ = false;
    long selStart_ = 0;
    long selLength_ = 0;
    RichFormat insert_;  // format of the next inserted text
    uint64_t revision_ = 0;
};

// ---- helpers shared with the widget side ----
std::u32string utf8ToU32(std::string_view s);  // invalid sequences become U+FFFD
std::string u32ToUtf8(std::u32string_view s);
// Colour parts of a 0x00BBGGRR value.
inline int bgrRed(long c) { return static_cast<int>(c & 0xFF); }
inline int bgrGreen(long c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int bgrBlue(long c) { return static_cast<int>((c >> 16) & 0xFF); }
inline long rgbToBgr(int r, int g, int b) {
    return static_cast<long>(r & 0xFF) | (static_cast<long>(g & 0xFF) << 8) | (static_cast<long>(b & 0xFF) << 16);
}

}  // namespace plat
