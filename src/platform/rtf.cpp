#include "platform/rtf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace plat {

// ---------------------------------------------------------------------------------------------------
// UTF-8 <-> UTF-32

std::u32string utf8ToU32(std::string_view s) {
    // Decodes 1 to 4 byte sequences. A bad lead byte, a truncated sequence, a bad continuation
    // byte, an overlong form, a surrogate or a value above 0x10FFFF each yields one U+FFFD and
    // advances a single byte, so decoding picks up again at the next byte.
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The continuation bytes sit at i+1 … i+n, so i+n must be a valid index. For "C3 A9" at
        // i=0: n=1 and 1 < 2, so it goes on and decodes to U+00E9.
        if (i + static_cast<size_t>(n) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong forms. For example, C0 80 decodes to 0 with n==1, which is below 0x80,
        // so it becomes U+FFFD rather than a hidden NUL.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) ||
            (n == 3 && cp < 0x10000)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

// Values that UTF-8 cannot carry become U+FFFD first. U+4E2D takes the three-byte branch and gives
// E4 B8 AD.
std::string u32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

// Paragraph breaks of any spelling become CR LF; other control characters but tab and line break go.
std::u32string normalizeBreaks(const std::u32string& in) {
    // CR LF counts as one break, and a lone CR or a lone LF also becomes CR LF, so "a\rb\n" turns
    // into "a\r\nb\r\n". Tab and \v (the in-paragraph line break) are kept. Other C0 controls and
    // DEL are dropped.
    std::u32string out;
    out.reserve(in.size() + 8);
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (c == U'\r') {
            out += U"\r\n";
            if (i + 1 < in.size() && in[i + 1] == U'\n') ++i;
        } else if (c == U'\n') {
            out += U"\r\n";
        } else if ((c < 0x20 && c != U'\t' && c != U'\v') || c == 0x7F) {
            continue;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The key for index_ covers every field that is listed here. Two formats with the same key are
// treated as one table entry.
RichDoc::FormatKey keyOf(const RichFormat& f) {
    return {f.size,       f.color,       f.bold,        f.italic,      f.underline, f.align,
            f.leftIndent, f.rightIndent, f.firstIndent, f.spaceBefore, f.spaceAfter};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The document model

RichDoc::RichDoc() { insert_ = default_; }

// Returns the table index for f and appends f only when it is new. Entries are never removed,
// except by clear, so indices already stored in fmts_ stay valid. The check against the last entry
// skips the map lookup in the common case of repeated inserts in one format.
uint32_t RichDoc::intern(const RichFormat& f) {
    if (!table_.empty() && table_.back() == f) return static_cast<uint32_t>(table_.size() - 1);
    const auto key = keyOf(f);
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    table_.push_back(f);
    index_.emplace(key, static_cast<uint32_t>(table_.size() - 1));
    return static_cast<uint32_t>(table_.size() - 1);
}

// Needed after table entries are edited in place, because their keys change. emplace keeps the
// first index when two entries now share a key, so intern then returns the lower one. Characters
// pointing at the other entry still carry an equal format.
void RichDoc::reindex() {
    index_.clear();
    for (size_t i = 0; i < table_.size(); ++i) index_.emplace(keyOf(table_[i]), static_cast<uint32_t>(i));
}

// Drops the text, the selection and the whole format table. default_ is kept, so the caret format
// after a clear is still the box's default.
void RichDoc::clear() {
    chars_.clear();
    fmts_.clear();
    table_.clear();
    index_.clear();
    selStart_ = 0;
    selLength_ = 0;
    insert_ = default_;
    changed();
}

std::string RichDoc::text() const { return u32ToUtf8(chars_); }

// Replaces everything with the given text in the default format and puts the caret at the start
// with nothing selected.
void RichDoc::setText(std::string_view utf8) {
    clear();
    insertAt(0, normalizeBreaks(utf8ToU32(utf8)), intern(default_));
    selStart_ = 0;
    selLength_ = 0;
    insert_ = default_;
}

// The caret format follows the new default only when the box is empty. Otherwise it keeps the
// format of the text beside the caret.
void RichDoc::setDefaultFormat(const RichFormat& f) {
    default_ = f;
    if (chars_.empty()) insert_ = f;
    changed();
}

// The range is (0, 1638] points, and !(points > 0) also rejects NaN. Every stored format gets the
// new size in place, which changes their keys, hence the reindex.
void RichDoc::setBaseFontSize(double points) {
    if (!(points > 0) || points > 1638) raiseError(errInvalidPropertyValue);
    default_.size = points;
    for (auto& f : table_) f.size = points;
    reindex();
    insert_.size = points;
    changed();
}

// pos is clamped to [0, length()], and the same count of format indices goes in at the same place,
// so the two vectors stay aligned. Empty text returns early without calling changed().
void RichDoc::insertAt(long pos, const std::u32string& s, uint32_t fmt) {
    if (s.empty()) return;
    pos = std::clamp(pos, 0L, length());
    chars_.insert(static_cast<size_t>(pos), s);
    fmts_.insert(fmts_.begin() + pos, s.size(), fmt);
    changed();
}

// With a selection, the format of the first selected character stands for the whole selection.
// Otherwise it is the caret format.
const RichFormat& RichDoc::selFormat() const {
    if (selLength_ > 0 && selStart_ < length()) return table_[fmts_[static_cast<size_t>(selStart_)]];
    return insert_;
}

// With a selection, the format of its first character is used. With a bare caret, the character
// before the caret is used, or the first character when the caret is at 0. In "abc" with the caret
// at 3, index 2 supplies the format.
void RichDoc::updateInsertFormat() {
    if (chars_.empty()) {
        insert_ = default_;
        return;
    }
    if (selLength_ > 0) {
        insert_ = table_[fmts_[static_cast<size_t>(selStart_)]];
        return;
    }
    const long at = selStart_ > 0 ? selStart_ - 1 : 0;
    insert_ = table_[fmts_[static_cast<size_t>(at)]];
}

// Negative positions raise an error, and positions past the end clamp to the end. In "a\r\nb", a
// request for 2 lands between CR and LF and becomes 1. Setting the start always collapses the
// selection.
void RichDoc::setSelStart(long pos) {
    if (pos < 0) raiseError(errInvalidPropertyValue);
    pos = std::min(pos, length());
    // Never between the two halves of a paragraph break.
    if (pos > 0 && pos < length() && chars_[static_cast<size_t>(pos - 1)] == U'\r' &&
        chars_[static_cast<size_t>(pos)] == U'\n')
        --pos;
    selStart_ = pos;
    selLength_ = 0;
    updateInsertFormat();
}

// The length counts from the current start, and the end clamps to the text. If the end falls after
// a CR, it grows by one to take the LF too. In "a\r\nb" from 0 with n=2, the end moves from 2 to
// 3.
void RichDoc::setSelLength(long n) {
    if (n < 0) raiseError(errInvalidPropertyValue);
    long end = std::min(selStart_ + n, length());
    if (end > 0 && end < length() && chars_[static_cast<size_t>(end - 1)] == U'\r') ++end;
    selLength_ = end - selStart_;
    updateInsertFormat();
}

// The selection always lies within chars_, because setSelStart and setSelLength clamp it.
std::string RichDoc::selText() const {
    return u32ToUtf8(
        std::u32string_view(chars_).substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_)));
}

// The new text takes the caret format that was in force before the replacement, and insert_ gets
// it back afterwards. In "hello" with 1..3 selected, setSelText("ipp") gives "hippo" with the
// caret at 4 and nothing selected. changed() runs even when nothing was deleted or inserted.
void RichDoc::setSelText(std::string_view utf8) {
    const RichFormat f = insert_;
    if (selLength_ > 0) {
        chars_.erase(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
        fmts_.erase(fmts_.begin() + selStart_, fmts_.begin() + selStart_ + selLength_);
        selLength_ = 0;
    }
    const std::u32string s = normalizeBreaks(utf8ToU32(utf8));
    insertAt(selStart_, s, intern(f));
    selStart_ += static_cast<long>(s.size());
    insert_ = f;
    changed();
}

// Each character is copied, edited and re-interned, so only the attribute being set changes. A
// mixed bold and italic selection keeps both when made underlined. The caret format is changed
// too, so with an empty selection only later typing is affected. Old table entries remain.
void RichDoc::applyToSelection(const std::function<void(RichFormat&)>& change) {
    for (long i = selStart_; i < selStart_ + selLength_; ++i) {
        RichFormat f = table_[fmts_[static_cast<size_t>(i)]];
        change(f);
        fmts_[static_cast<size_t>(i)] = intern(f);
    }
    change(insert_);
    changed();
}

// The same bounds as setBaseFontSize, and the same bounds the RTF reader allows for \fs.
void RichDoc::setSelFontSize(double points) {
    if (!(points > 0) || points > 1638) raiseError(errInvalidPropertyValue);
    applyToSelection([points](RichFormat& f) { f.size = points; });
}
// Only the low 24 bits are kept, so 0x12345678 is stored as 0x345678.
void RichDoc::setSelColor(long bgr) {
    bgr &= 0xFFFFFF;
    applyToSelection([bgr](RichFormat& f) { f.color = bgr; });
}
void RichDoc::setSelBold(bool on) {
    applyToSelection([on](RichFormat& f) { f.bold = on; });
}
void RichDoc::setSelItalic(bool on) {
    applyToSelection([on](RichFormat& f) { f.italic = on; });
}
void RichDoc::setSelUnderline(bool on) {
    applyToSelection([on](RichFormat& f) { f.underline = on; });
}

// Alignment applies to whole paragraphs. In "ab\r\ncd\r\nef" with the caret at 4 ('c'), from stays
// at 4 because index 3 is LF. to stops at the LF at 7 and then includes it, giving 8. So "cd\r\n"
// is realigned.
void RichDoc::setSelAlignment(int align) {
    if (align < alignLeft || align > alignCenter) raiseError(errInvalidPropertyValue);
    long from = selStart_;
    while (from > 0 && chars_[static_cast<size_t>(from - 1)] != U'\n') --from;
    long to = selStart_ + selLength_;
    while (to < length() && chars_[static_cast<size_t>(to)] != U'\n') ++to;
    if (to < length()) ++to;  // the break belongs to its paragraph
    for (long i = from; i < to; ++i) {
        RichFormat f = table_[fmts_[static_cast<size_t>(i)]];
        f.align = align;
        fmts_[static_cast<size_t>(i)] = intern(f);
    }
    insert_.align = align;
    changed();
}

// Splits the text wherever the format index changes, and gives each run its text in UTF-8 with a
// copy of its format.
std::vector<RichRun> RichDoc::runs() const {
    std::vector<RichRun> out;
    size_t i = 0;
    while (i < chars_.size()) {
        size_t j = i;
        while (j < chars_.size() && fmts_[j] == fmts_[i]) ++j;
        out.push_back({u32ToUtf8(std::u32string_view(chars_).substr(i, j - i)), table_[fmts_[i]]});
        i = j;
    }
    return out;
}

// Adds text at the end in the given format and leaves the selection where it is.
void RichDoc::append(std::string_view utf8, const RichFormat& fmt) {
    insertAt(length(), normalizeBreaks(utf8ToU32(utf8)), intern(fmt));
}

// ---------------------------------------------------------------------------------------------------
// RTF reader

namespace {

// A stretch of decoded text that shares one format, as produced by the reader.
struct Piece {
    std::u32string text;
    RichFormat fmt;
};

// Reads RTF in a single pass. Braces save and restore the group state. Text bytes wait in pending_
// until a control word, a group edge or the end, and are then decoded with the code page of the
// font in force. Decoded characters go into pieces, where consecutive characters with equal
// formats share a piece. Reading stops when the outermost group closes.
class RtfReader {
public:
    // Text before any formatting word takes the caller's base format.
    RtfReader(std::string_view in, const RichFormat& base) : in_(in), base_(base) { cur_.fmt = base; }

    // The final flush catches text left pending when the input ends without its closing brace.
    std::vector<Piece> run() {
        while (pos_ < in_.size() && !done_) step();
        flush();
        return std::move(out_);
    }

private:
    // The destination the current group's text goes to. Text is body text, ColorTbl and FontTbl
    // feed the tables, and Skip discards everything.
    enum class Dest { Text, Skip, ColorTbl, FontTbl };
    enum class Page { Gbk, Latin1 };
    struct State {
        RichFormat fmt;
        int uc = 1;
        Dest dest = Dest::Text;
        long font = -1;
    };

    void step() {
        const unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (c == '{') {
            ++pos_;
            flush();
            skip_ = 0;
            stack_.push_back(cur_);
            return;
        }
        if (c == '}') {
            ++pos_;
            flush();
            skip_ = 0;
            // A last colour entry that is closed by '}' rather than ';' still enters the table.
            if (cur_.dest == Dest::ColorTbl && colourHasPart_) endColour();
            if (stack_.empty()) {
                done_ = true;
                return;
            }
            cur_ = stack_.back();
            stack_.pop_back();
            // Stack empty after the pop means the group just closed was the document's outermost
            // one. Anything after it is ignored, and an unmatched '}' also ends reading.
            if (stack_.empty()) done_ = true;  // the document's own group is closed
            return;
        }
        if (c == '\\') {
            ++pos_;
            control();
            return;
        }
        ++pos_;
        // Raw line ends in RTF source are formatting, not text. They are dropped even when a
        // fallback is being skipped.
        if (c == '\r' || c == '\n') return;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (c < 0x20) return;
        byte(static_cast<char>(c));
    }

    // A byte of text in the current code page.
    void byte(char b) {
        // In the colour table only ';' matters, and it closes an entry. Font names and skipped
        // groups take no bytes.
        switch (cur_.dest) {
        case Dest::Text: pending_.push_back(b); break;
        case Dest::ColorTbl:
            if (b == ';') endColour();
            break;
        case Dest::FontTbl:
        case Dest::Skip: break;
        }
    }

    // An entry with no red, green or blue part, such as the leading ";" of "{\colortbl
    // ;\red255\green0\blue0;}", becomes -1. \cf maps -1 to the base colour. The second entry here
    // becomes the value rgbToBgr gives for 255, 0, 0.
    void endColour() {
        colours_.push_back(colourHasPart_ ? rgbToBgr(red_, green_, blue_) : -1);
        red_ = green_ = blue_ = 0;
        colourHasPart_ = false;
    }

    // An unknown font, no font, charset 0 and any other charset all fall back to the document
    // page. That page is GBK until \ansicpg or \mac, \pc or \pca says otherwise.
    Page pageOfCurrentFont() const {
        if (cur_.font >= 0) {
            auto it = fontCharset_.find(cur_.font);
            if (it != fontCharset_.end()) {
                // Chinese, Japanese and Korean character sets: the legacy double-byte page.
                if (it->second == 134 || it->second == 136 || it->second == 128 || it->second == 129) return Page::Gbk;
                if (it->second == 0) return docPage_;
            }
        }
        return docPage_;
    }

    // In GBK the whole buffer is decoded at once, so a double-byte character written as two \'hh
    // escapes is joined again. In the Latin-1 path each byte becomes the code point of the same
    // value.
    void flush() {
        if (pending_.empty()) return;
        std::u32string s;
        if (pageOfCurrentFont() == Page::Gbk) {
            s = utf8ToU32(fromGbk(pending_));
        } else {
            for (char b : pending_) s.push_back(static_cast<unsigned char>(b));
        }
        pending_.clear();
        for (char32_t ch : s) emit(ch);
    }

    // A character of text; control characters other than tab have no place in the text.
    void emit(char32_t ch) {
        // Only body text is kept. A high surrogate still waiting for its low half becomes U+FFFD
        // before this character.
        if (cur_.dest != Dest::Text) return;
        if (high_ != 0) {  // a high surrogate without its low half
            high_ = 0;
            put(0xFFFD);
        }
        if ((ch < 0x20 && ch != U'\t') || ch == 0x7F) return;
        put(ch);
    }

    // \line becomes \v and \par becomes CR LF, the same breaks normalizeBreaks produces for plain
    // text.
    void emitBreak(char32_t kind) {
        if (cur_.dest != Dest::Text) return;
        if (high_ != 0) {
            high_ = 0;
            put(0xFFFD);
        }
        if (kind == U'\v') {
            put(U'\v');
        } else {
            put(U'\r');
            put(U'\n');
        }
    }

    // A new piece starts only when the format really differs. A control word that leaves the
    // format unchanged, such as \b when already bold, does not split the text.
    void put(char32_t ch) {
        if (out_.empty() || !(out_.back().fmt == cur_.fmt)) out_.push_back({{}, cur_.fmt});
        out_.back().text.push_back(ch);
    }

    static bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
    static int hexValue(unsigned char c) {
        if (isDigit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A backslash at the very end of input is ignored. Only the first 40 letters are kept, but all
    // are consumed, so an over-long word matches nothing. The parameter stops growing once it
    // reaches 1e11: \fs123456789012345 reads as 123456789012, which \fs then caps.
    void control() {
        if (pos_ >= in_.size()) return;
        const unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (!isLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && isLetter(static_cast<unsigned char>(in_[pos_]))) {
            if (word.size() < 40) word.push_back(in_[pos_]);
            ++pos_;
        }
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A '-' counts as a sign only when a digit follows it. Otherwise it is left in place as
        // text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) param = -param;
        // One space after a control word is its delimiter and is never text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        // The byte count is clamped to what remains, so a large \bin ends reading cleanly. The
        // whole binary block counts as a single skipped fallback character.
        if (word == "bin") {
            // Binary data: its bytes are never text, even inside a fallback that is being skipped.
            const size_t n =
                hasParam && param > 0
                    ? static_cast<size_t>(std::min<long long>(param, static_cast<long long>(in_.size() - pos_)))
                    : 0;
            pos_ += n;
            if (skip_ > 0) --skip_;
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        word_(word, hasParam, param);
    }

    // \'hh takes up to two hex digits. With only one, that digit alone is the byte, so \'a
    // followed by a non-hex character gives 0x0a, which emit later drops as a control. The escape
    // counts as one fallback character even though its digits were consumed.
    void symbol(unsigned char c) {
        if (c == '\'') {
            int hi = pos_ < in_.size() ? hexValue(static_cast<unsigned char>(in_[pos_])) : -1;
            int lo = pos_ + 1 < in_.size() ? hexValue(static_cast<unsigned char>(in_[pos_ + 1])) : -1;
            if (hi >= 0) ++pos_;
            if (hi >= 0 && lo >= 0) ++pos_;
            if (skip_ > 0) {
                --skip_;
                return;
            }
            if (hi < 0) return;
            byte(static_cast<char>(lo >= 0 ? hi * 16 + lo : hi));
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}': byte(static_cast<char>(c)); return;
        // \* marks a destination the reader may ignore, so the rest of the group is discarded.
        case '*':
            flush();
            cur_.dest = Dest::Skip;
            return;
        case '~':
            flush();
            emit(0x00A0);
            return;
        case '_':
            flush();
            emit(0x2011);
            return;
        // A backslash before a raw line end is a paragraph break, the same as \par.
        case '\r':
        case '\n':
            flush();
            emitBreak(U'\r');
            return;
        default: return;  // \- optional hyphen, \: index subentry, \| formula: nothing to show
        }
    }

    // Flushing first means text read before this word keeps the font and format it was read with.
    // on() is true for a bare word or a nonzero parameter, so \b turns bold on and \b0 turns it
    // off.
    void word_(const std::string& w, bool hasParam, long long p) {
        flush();
        const auto on = [&] { return !hasParam || p != 0; };
        if (cur_.dest == Dest::ColorTbl) {
            const int v = static_cast<int>(std::clamp<long long>(p, 0, 255));
            if (w == "red") {
                red_ = v;
                colourHasPart_ = true;
            } else if (w == "green") {
                green_ = v;
                colourHasPart_ = true;
            } else if (w == "blue") {
                blue_ = v;
                colourHasPart_ = true;
            }
            return;
        }
        if (cur_.dest == Dest::FontTbl) {
            // \fN names the font entry that a later \fcharset describes. A skip word such as
            // \panose or \falt discards the rest of that font's group.
            if (w == "f" && hasParam) fontDef_ = static_cast<long>(std::clamp<long long>(p, 0, 1000000));
            else if (w == "fcharset" && fontDef_ >= 0)
                fontCharset_[fontDef_] = static_cast<int>(std::clamp<long long>(p, 0, 255));
            else if (isSkipDestination(w)) cur_.dest = Dest::Skip;
            return;
        }
        // A new \colortbl clears the old entries, so a second colour table replaces the first.
        if (w == "fonttbl") {
            cur_.dest = Dest::FontTbl;
            fontDef_ = -1;
            return;
        }
        if (w == "colortbl") {
            cur_.dest = Dest::ColorTbl;
            colours_.clear();
            colourHasPart_ = false;
            red_ = green_ = blue_ = 0;
            return;
        }
        if (isSkipDestination(w)) {
            cur_.dest = Dest::Skip;
            return;
        }
        // Inside a skipped group, formatting and text words change nothing. The group's closing
        // brace restores the outer state anyway.
        if (cur_.dest == Dest::Skip) return;

        if (w == "par") emitBreak(U'\r');
        else if (w == "line") emitBreak(U'\v');
        else if (w == "tab") emit(U'\t');
        else if (w == "emdash") emit(0x2014);
        else if (w == "endash") emit(0x2013);
        else if (w == "bullet") emit(0x2022);
        else if (w == "lquote") emit(0x2018);
        else if (w == "rquote") emit(0x2019);
        else if (w == "ldblquote") emit(0x201C);
        else if (w == "rdblquote") emit(0x201D);
        else if (w == "emspace") emit(0x2003);
        else if (w == "enspace") emit(0x2002);
        else if (w == "u" && hasParam) unicode(p);
        else if (w == "uc" && hasParam) cur_.uc = static_cast<int>(std::clamp<long long>(p, 0, 16));
        else if (w == "plain") {
            // \plain returns the character format to the base and carries over the paragraph
            // layout in force through takeParagraph. \pard below does the reverse and takes the
            // layout of a default RichFormat.
            const RichFormat para = cur_.fmt;
            cur_.fmt = base_;
            cur_.fmt.takeParagraph(para);
        } else if (w == "pard") cur_.fmt.takeParagraph(RichFormat{});
        else if (w == "ql" || w == "qd") cur_.fmt.align = alignLeft;
        else if (w == "qj") cur_.fmt.align = alignJustify;
        else if (w == "qc") cur_.fmt.align = alignCenter;
        else if (w == "qr") cur_.fmt.align = alignRight;
        else if ((w == "li" || w == "ri" || w == "fi" || w == "sb" || w == "sa") && hasParam) {
            // Beyond a sheet's width a length means nothing: kept within +-31680 twips (22 inches).
            const int v = static_cast<int>(std::clamp<long long>(p, -31680, 31680));
            if (w == "li") cur_.fmt.leftIndent = v;
            else if (w == "ri") cur_.fmt.rightIndent = v;
            else if (w == "fi") cur_.fmt.firstIndent = v;
            else if (w == "sb") cur_.fmt.spaceBefore = std::max(0, v);
            else cur_.fmt.spaceAfter = std::max(0, v);
        } else if (w == "b") cur_.fmt.bold = on();
        else if (w == "i") cur_.fmt.italic = on();
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash" || w == "ulwave")
            cur_.fmt.underline = on();
        else if (w == "ulnone") cur_.fmt.underline = false;
        else if (w == "fs" && hasParam) {
            // \fs is in half-points, so \fs24 gives 12 points. The cap of 3276 half-points is 1638
            // points, the model's maximum, and zero or negative values are ignored.
            if (p > 0) cur_.fmt.size = std::min<double>(static_cast<double>(p), 3276) / 2.0;
        } else if (w == "cf" && hasParam) {
            // An index outside the table, or one that hits the -1 "auto" entry, gives the base
            // colour. \cf0 in a table that begins with ";" is such a case.
            long c = -1;
            if (p >= 0 && p < static_cast<long long>(colours_.size())) c = colours_[static_cast<size_t>(p)];
            cur_.fmt.color = c < 0 ? base_.color : c;
        } else if (w == "f" && hasParam) cur_.font = static_cast<long>(std::clamp<long long>(p, 0, 1000000));
        else if (w == "ansicpg" && hasParam) docPage_ = p == 936 ? Page::Gbk : Page::Latin1;
        else if (w == "mac" || w == "pc" || w == "pca") docPage_ = Page::Latin1;
    }

    void unicode(long long p) {
        long long v = p < 0 ? p + 65536 : p;
        if (v < 0 || v > 0xFFFF) v = 0xFFFD;
        const char32_t c = static_cast<char32_t>(v);
        skip_ = cur_.uc;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (high_ != 0) {
                high_ = 0;
                put(0xFFFD);
            }
            high_ = c;
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (high_ != 0) {
                const char32_t full = 0x10000 + ((high_ - 0xD800) << 10) + (c - 0xDC00);
                high_ = 0;
                if (cur_.dest == Dest::Text) put(full);
            } else {
                emit(0xFFFD);
            }
            return;
        }
        emit(c);
    }

    // Groups whose content is not body text, matched by exact name.
    static bool isSkipDestination(const std::string& w) {
        static const char* const names[] = {"stylesheet",
                                            "info",
                                            "pict",
                                            "object",
                                            "header",
                                            "headerl",
                                            "headerr",
                                            "headerf",
                                            "footer",
                                            "footerl",
                                            "footerr",
                                            "footerf",
                                            "footnote",
                                            "ftnsep",
                                            "ftnsepc",
                                            "ftncn",
                                            "aftnsep",
                                            "aftnsepc",
                                            "aftncn",
                                            "annotation",
                                            "atnid",
                                            "atnauthor",
                                            "atndate",
                                            "atnref",
                                            "xe",
                                            "tc",
                                            "txe",
                                            "rxe",
                                            "fldinst",
                                            "datafield",
                                            "listtable",
                                            "listoverridetable",
                                            "rsidtbl",
                                            "revtbl",
                                            "filetbl",
                                            "generator",
                                            "themedata",
                                            "colorschememapping",
                                            "latentstyles",
                                            "datastore",
                                            "xmlnstbl",
                                            "mmathPr",
                                            "pgdsctbl",
                                            "nonshppict",
                                            "shppict",
                                            "bkmkstart",
                                            "bkmkend",
                                            "template",
                                            "private",
                                            "comment",
                                            "title",
                                            "subject",
                                            "author",
                                            "operator",
                                            "keywords",
                                            "doccomm",
                                            "company",
                                            "buptim",
                                            "creatim",
                                            "printim",
                                            "revtim",
                                            "userprops",
                                            "docvar",
                                            "background",
                                            "shp",
                                            "shpinst",
                                            "sp",
                                            "sn",
                                            "sv",
                                            "objdata",
                                            "objclass",
                                            "fchars",
                                            "lchars",
                                            "pn",
                                            "pntext",
                                            "pntxta",
                                            "pntxtb",
                                            "listtext",
                                            "falt",
                                            "panose",
                                            "fname",
                                            "blipuid",
                                            "wgrffmtfilter",
                                            "mhtmltag",
                                            "htmltag"};
        for (const char* n : names)
            if (w == n) return true;
        return false;
    }

    // A view of the caller's bytes, which must outlive the reader. loadRtf runs the reader at
    // once.
    std::string_view in_;
    size_t pos_ = 0;
    bool done_ = false;
    RichFormat base_;
    State cur_;
    std::vector<State> stack_;
    std::string pending_;
    std::vector<Piece> out_;
    std::vector<long> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourHasPart_ = false;
    std::map<long, int> fontCharset_;
    long fontDef_ = -1;
    Page docPage_ = Page::Gbk;
    int skip_ = 0;
    // A pending high surrogate; 0 means none is waiting.
    char32_t high_ = 0;
};

// Allows a UTF-8 byte order mark and leading whitespace. substr clamps, so input shorter than five
// bytes simply fails the comparison.
bool looksLikeRtf(std::string_view b) {
    size_t i = 0;
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xEF && static_cast<unsigned char>(b[1]) == 0xBB &&
        static_cast<unsigned char>(b[2]) == 0xBF)
        i = 3;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
    return b.substr(i, 5) == "{\\rtf";
}

}  // namespace

// The reader runs before clear, so a document that cannot be read has not yet been emptied. The
// reader starts from default_, which clear keeps.
void RichDoc::loadRtf(std::string_view bytes) {
    if (!looksLikeRtf(bytes)) {
        // Not rich text: the classic control shows such a file as plain text.
        setText(fromGbk(bytes));
        return;
    }
    std::vector<Piece> pieces = RtfReader(bytes, default_).run();
    clear();
    std::u32string all;
    std::vector<RichFormat> fmts;
    // The pieces are flattened into one string with one format per character.
    for (const Piece& p : pieces) {
        all += p.text;
        fmts.insert(fmts.end(), p.text.size(), p.fmt);
    }
    // A paragraph's layout is the one in force at its end, where the reader met its \par.
    size_t start = 0;
    // A paragraph ends at each LF, or at the last character for an unterminated final paragraph,
    // and every character in it takes the layout of that last character. If \qc comes before the
    // first \par of "ab\r\ncd", all of "ab\r\n" is centred.
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] != U'\n' && i + 1 != all.size()) continue;
        const RichFormat end = fmts[i];
        for (size_t k = start; k <= i; ++k) fmts[k].takeParagraph(end);
        start = i + 1;
    }
    chars_ = all;
    fmts_.resize(all.size());
    // Formats are interned only now, so the table holds just the formats this document uses.
    for (size_t i = 0; i < all.size(); ++i) fmts_[i] = intern(fmts[i]);
    selStart_ = 0;
    selLength_ = 0;
    updateInsertFormat();
    changed();
}

// ---------------------------------------------------------------------------------------------------
// RTF writer

namespace {

// Writes the font name into the font table as GBK. ASCII bytes stay literal, with RTF's escapes
// for backslash and braces, and the other bytes become \'hh.
void writeGbkEscaped(std::string& out, std::string_view utf8) {
    for (unsigned char b : toGbk(utf8)) {
        static const char hex[] = "0123456789abcdef";
        if (b < 0x80) {
            if (b == ';') continue;  // would end the name early
            if (b == '\\' || b == '{' || b == '}') out.push_back('\\');
            out.push_back(static_cast<char>(b));
        } else {
            out += "\\'";
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    }
}

void writeChar(std::string& out, char32_t c) {
    static const char hex[] = "0123456789abcdef";
    if (c == U'\\' || c == U'{' || c == U'}') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
    } else if (c == U'\t') {
        out += "\\tab ";
    } else if (c == U'\v') {
        out += "\\line ";
    } else if (c >= 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
    } else if (c >= 0x80) {
        int lost = 0;
        const std::string g = toGbk(u32ToUtf8(std::u32string(1, c)), &lost);
        if (lost == 0 && !g.empty() && !(g.size() == 1 && static_cast<unsigned char>(g[0]) < 0x80)) {
            for (unsigned char b : g) {
                out += "\\'";
                out.push_back(hex[b >> 4]);
                out.push_back(hex[b & 15]);
            }
        } else if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            const int hi = static_cast<int>(0xD800 + (v >> 10)), lo = static_cast<int>(0xDC00 + (v & 0x3FF));
            out += "\\u" + std::to_string(hi - 65536) + "?\\u" + std::to_string(lo - 65536) + "?";
        } else {
            const int v = static_cast<int>(c);
            out += "\\u" + std::to_string(v > 32767 ? v - 65536 : v) + "?";
        }
    }
}

// The blank runs of one paragraph that become tabs: from its first character to the end of its last
// (exclusive), and the tab stop where the next item begins, in twips.
struct TabRun {
    size_t from, to;
    long stop;
};

// Both the ASCII space and the ideographic space U+3000 count as blank.
bool blank(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Half an em for a character of the ASCII range, a whole em for the rest, as 宋体 sets them.
long columnTwips(char32_t c, double points) { return std::lround(points * (c < 0x80 ? 10 : 20)); }

// Scans one paragraph from `from` to its CR or LF, while `at` tracks the horizontal position in
// twips. A blank run becomes a tab when it spans at least two columns (a space is 1, U+3000 is 2)
// and is not at the end of the paragraph. Its stop is the position just after the run. At 12 pt,
// "ab   cd" puts a and b at 120 twips each, and the three spaces give the run {2, 5, 600}.
std::vector<TabRun> tabRuns(const std::u32string& chars, const std::vector<uint32_t>& fmts,
                            const std::vector<RichFormat>& table, size_t from) {
    std::vector<TabRun> runs;
    long at = 0;
    for (size_t i = from; i < chars.size() && chars[i] != U'\r' && chars[i] != U'\n';) {
        if (!blank(chars[i])) {
            at += columnTwips(chars[i], table[fmts[i]].size);
            ++i;
            continue;
        }
        size_t j = i;
        long width = 0, columns = 0;
        for (; j < chars.size() && blank(chars[j]); ++j) {
            width += columnTwips(chars[j], table[fmts[j]].size);
            columns += chars[j] == U' ' ? 1 : 2;
        }
        const bool ends = j >= chars.size() || chars[j] == U'\r' || chars[j] == U'\n';
        if (columns >= 2 && !ends) runs.push_back({i, j, at + width});
        at += width;
        i = j;
    }
    return runs;
}

}  // namespace

// The colours come from every table entry, including formats no character uses any more. They are
// then sorted by value. colourIndex adds 1 for the empty leading "auto" entry, so with colours
// {0xFF, 0} the output uses \cf1 for 0 and \cf2 for 0xFF. An empty table still lists the default
// colour.
std::string RichDoc::toRtf() const {
    // Colour table: entry 0 is "auto", then every colour in order of first use.
    std::vector<long> colours;
    for (const RichFormat& f : table_)
        if (std::find(colours.begin(), colours.end(), f.color) == colours.end()) colours.push_back(f.color);
    if (colours.empty()) colours.push_back(default_.color);
    std::sort(colours.begin(), colours.end());
    const auto colourIndex = [&](long c) {
        return static_cast<long>(std::find(colours.begin(), colours.end(), c) - colours.begin()) + 1;
    };

    // Code page 936 and a font with charset 134 make the reader decode the \'hh bytes from
    // writeChar as GBK.
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 ";
    writeGbkEscaped(out, fontName_);
    out += ";}}\r\n{\\colortbl ;";
    for (long c : colours)
        out += "\\red" + std::to_string(bgrRed(c)) + "\\green" + std::to_string(bgrGreen(c)) + "\\blue" +
               std::to_string(bgrBlue(c)) + ";";
    out += "}\r\n\\viewkind4\\uc1\\pard\\f0";

    // Until the first control words are written, all five character attributes are emitted. After
    // that only the ones that differ from w are.
    bool known = false;
    RichFormat w;     // what the written control words have set
    RichFormat para;  // the paragraph layout in force
    bool paraStart = true;
    // tabs holds the current paragraph's runs, paraTabs the runs of the last paragraph written
    // with \pard, and nextTab the next run to replace. With column conversion off, tabs stays
    // empty and no \tx is written.
    std::vector<TabRun> tabs, paraTabs;
    size_t nextTab = 0;
    // Only the stop positions are compared, so two paragraphs with the same stops can share one
    // \pard.
    const auto sameStops = [](const std::vector<TabRun>& a, const std::vector<TabRun>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const TabRun& x, const TabRun& y) { return x.stop == y.stop; });
    };
    for (size_t i = 0; i < chars_.size(); ++i) {
        const RichFormat& f = table_[fmts_[i]];
        const char32_t c = chars_[i];
        if (paraStart) {
            if (columnsAsTabs_) {
                tabs = tabRuns(chars_, fmts_, table_, i);
                nextTab = 0;
            }
            // A new \pard is written only when the layout or the tab stops change. Otherwise the
            // paragraph inherits the previous ones. Left alignment and zero lengths write nothing,
            // because \pard already resets them.
            if (!f.sameParagraph(para) || !sameStops(tabs, paraTabs)) {
                out += "\\pard";
                if (f.align == alignCenter) out += "\\qc";
                else if (f.align == alignRight) out += "\\qr";
                else if (f.align == alignJustify) out += "\\qj";
                const std::pair<const char*, int> lengths[] = {{"\\li", f.leftIndent},
                                                               {"\\ri", f.rightIndent},
                                                               {"\\fi", f.firstIndent},
                                                               {"\\sb", f.spaceBefore},
                                                               {"\\sa", f.spaceAfter}};
                for (const auto& [word, v] : lengths)
                    if (v != 0) out += word + std::to_string(v);
                for (const TabRun& t : tabs) out += "\\tx" + std::to_string(t.stop);
                out.push_back(' ');  // ends the control word: the text may begin with a digit
                para.takeParagraph(f);
                paraTabs = tabs;
            }
            paraStart = false;
        }
        // At the start of a run, the whole blank run is replaced by one \tab. Setting i to the
        // run's last blank lets the loop's ++i land on the next item, and formats on the blanks
        // are not written.
        if (nextTab < tabs.size() && i == tabs[nextTab].from) {
            out += "\\tab ";
            i = tabs[nextTab++].to - 1;
            continue;
        }
        std::string words;
        // Half-points rounded, so 10.5 pt gives \fs21.
        if (!known || f.size != w.size) words += "\\fs" + std::to_string(static_cast<long>(std::lround(f.size * 2)));
        if (!known || f.color != w.color) words += "\\cf" + std::to_string(colourIndex(f.color));
        if (!known || f.bold != w.bold) words += f.bold ? "\\b" : "\\b0";
        if (!known || f.italic != w.italic) words += f.italic ? "\\i" : "\\i0";
        if (!known || f.underline != w.underline) words += f.underline ? "\\ul" : "\\ulnone";
        if (!words.empty()) {
            out += words;
            out.push_back(' ');
            w = f;
            known = true;
        }
        // CR followed by LF becomes \par. The CR LF after it in the output is source layout that
        // the reader drops. The LF is skipped, and the next character opens a paragraph.
        if (c == U'\r' && i + 1 < chars_.size() && chars_[i + 1] == U'\n') {
            out += "\\par\r\n";
            ++i;
            paraStart = true;
            continue;
        }
        writeChar(out, c);
    }
    out += "}\r\n";
    return out;
}

// The bytes are read in full before loadRtf touches the model, so an error raised while reading
// leaves the content as it was.
void RichDoc::loadFile(const std::string& path) { loadRtf(readBytes(path)); }

// The whole RTF text is built in memory and then written in one call.
void RichDoc::saveFile(const std::string& path) const { writeBytes(path, toRtf()); }

}  // namespace plat
