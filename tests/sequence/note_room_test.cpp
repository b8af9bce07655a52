// Where a layout must move notes, judged from the print: a moved note is read apart from every word of the sheet
// (a letter's width of that word's text along its row at least, never as part of a value), it goes on blank paper
// while the paper has any, the program says that the paper has no room only where a printed note lies on
// something, and says it once, not at every press after.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "model/tuzhizt.h"
#include "platform/screen.h"
#include "support/pdf_lines.h"
#include "view/sheetcalc.h"

namespace sequence {
namespace {

using support::PdfBox;
using support::PdfDrawing;
using support::PdfWord;
constexpr double kMm = support::kPtPerMm;

using support::str;
// Letters of a word (UTF-8 code points).
long letters(const std::string& t) {
    return std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; });
}
// How wide a letter of a printed word is: its width shared among its letters.
double letterOf(const PdfWord& w) { return (w.x1 - w.x0) / static_cast<double>(std::max(1L, letters(w.text))); }
// Whether two words stand on one row: they share more than half the lower one's height.
bool sameRow(const PdfWord& a, const PdfWord& b) {
    const double h = std::min(a.y1 - a.y0, b.y1 - b.y0);
    return std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > h / 2;
}
std::vector<std::string> split(const std::string& s, const std::string& by) {
    std::vector<std::string> v;
    for (size_t at = 0;;) {
        const size_t e = s.find(by, at);
        const std::string part = s.substr(at, e == std::string::npos ? std::string::npos : e - at);
        if (!part.empty()) v.push_back(part);
        if (e == std::string::npos) return v;
        at = e + by.size();
    }
}

class NoteRoom : public PrintsPdf {
public:
    // 文字 (unless text-insert mode is on), a note typed in a box dragged open at r (frame twips); its slot.
    int noteAt(const plat::InkRect& r, const std::string& text) {
        if (bj::wbkcao.charuwenben != 1) press(*w, "Comcrtxt");
        const uint8_t before = bj::wbkcao.wbkzuihou;
        bandAt(r);
        const int k = bj::wbkcao.wbkdq;
        EXPECT_GT(bj::wbkcao.wbkzuihou, before) << "no note box for " << text;
        if (k > 0) w->textBox("Textpic", k).setText(text);
        return k;
    }
    // Text-insert mode left, the sheet on show composed (预览) unless it is, printed: the PDF read.
    PdfDrawing print() {
        leaveText();
        PdfDrawing d = printPdf("room");
        // The print's own message (where the PDF went) is no message of the layout.
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const plat::MsgBoxRequest& b) { return b.prompt != bj::texts(1387); }),
                    boxes.end());
        return d;
    }
    // How often the program said the paper has no room for the notes.
    long noRoom() const {
        return std::count_if(boxes.begin(), boxes.end(),
                             [](const plat::MsgBoxRequest& b) { return b.prompt == bj::texts(1387); });
    }
    // The words of note `text` in the print: each of its rows' words, the first at the box's place, each next one
    // the nearest word right of it on its row with its text (or, for the next row, the word with that text
    // below it); none where the print does not hold the note so.
    std::vector<PdfWord> noteWords(const PdfDrawing& d, const std::string& text) {
        const plat::TextBox* box = noteBox(*w, text);
        if (!box) return {};
        support::PdfPage page;
        page.pageW = d.pageW, page.pageH = d.pageH, page.words = d.words;
        const NoteAt at = printedAt(*w, *box, page);
        std::vector<PdfWord> v;
        double x = at.x, y = at.y;
        for (const std::string& row : split(text, "\r\n")) {
            bool first = true;
            for (const std::string& t : split(row, " ")) {
                const PdfWord* best = nullptr;
                for (const PdfWord& o : d.words) {
                    if (o.text != t) continue;
                    const bool fits = first ? std::fabs(o.x0 - x) <= 3 && o.y0 >= y - 3 && o.y0 <= y + 30
                                            : std::fabs(o.y0 - y) <= 2 && o.x0 >= x - 1 && o.x0 <= x + 40;
                    if (fits && (!best || std::fabs(o.y0 - y) + std::fabs(o.x0 - x) <
                                              std::fabs(best->y0 - y) + std::fabs(best->x0 - x)))
                        best = &o;
                }
                if (!best) return {};
                v.push_back(*best);
                if (first) y = best->y0;
                x = best->x1;
                first = false;
            }
            x = at.x;
            y = v.back().y1;
        }
        return v;
    }
};

// A note the layout moves is read apart from every word of the sheet: along its row, the gap between any of its
// words and any other word on that row is at least a letter's width of that word, as printed. Notes typed as a
// shop types them ("2 pieces", "21 five" ...) on blank paper below right of family 4's drawing on the drawing
// page, where the layout page puts its title block: 排版 must move them all, and 放大 after it again.
struct TypedRow {
    const char* what;
    std::vector<std::string> notes;
    std::vector<const char*> presses;
};
const std::vector<std::string> kFive = {"21 five", "22 five", "23 five", "24 five", "25 five"};
const std::vector<std::string> kPieces = {"2 pieces", "3 pieces", "4 pieces", "5 pieces", "6 pieces"};

class NotesTyped : public NoteRoom {
public:
    void rows(const std::vector<TypedRow>& table) {
        const auto parts = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        int failing = 0;
        std::string failed;
        for (const TypedRow& r : table) {
            SCOPED_TRACE(r.what);
            const int before = parts();
            unloadFamilyWindows(1, 7);
            plat::doEvents();
            draw(4, 4, 0);
            press(*w, "Comxiatu1");
            // Below right of the drawing and its table, on blank paper.
            double right = 0, foot = 0;
            for (const char* n : {"Picture1", "Picture2"}) {
                const plat::Control& p = w->control(n);
                if (!p.visible()) continue;
                right = std::max(right, p.left() + p.width()), foot = std::max(foot, p.top() + p.height());
            }
            for (size_t i = 0; i < r.notes.size(); ++i) {
                // Two to a row, the rows 480 twips apart.
                const double x = right - 2900 + static_cast<double>(i % 2) * 1500,
                             y = foot + 120 + static_cast<double>(i / 2) * 480;
                noteAt({x, y, x + 1300, y + 400}, r.notes[i]);
            }
            leaveText();
            for (const char* pr : r.presses) press(*w, pr);
            const PdfDrawing d = print();
            for (const std::string& n : r.notes) {
                const std::vector<PdfWord> own = noteWords(d, n);
                EXPECT_FALSE(own.empty()) << n << " not printed at its box's place";
                const auto isOwn = [&](const PdfWord& o) {
                    return std::any_of(own.begin(), own.end(), [&](const PdfWord& q) {
                        return q.text == o.text && q.x0 == o.x0 && q.y0 == o.y0;
                    });
                };
                for (const PdfWord& a : own)
                    for (const PdfWord& o : d.words) {
                        if (isOwn(o) || !sameRow(a, o)) continue;
                        const double gap = std::max(o.x0 - a.x1, a.x0 - o.x1);
                        EXPECT_GE(gap, letterOf(o)) << "'" << a.text << "' of " << n << " at " << str(support::boxOf(a))
                                                    << ", '" << o.text << "' at " << str(support::boxOf(o));
                    }
            }
            if (parts() != before) ++failing, failed += std::string("\n  ") + r.what;
        }
        RecordProperty("rowsFailing", failing);
        EXPECT_EQ(failing, 0) << "of " << table.size() << " rows:" << failed;
    }
};
class NotesTyped1920 : public NotesTyped {
public:
    NotesTyped1920() { screenW = 28800, screenH = 16200; }
};
class NotesTyped1280 : public NotesTyped {
public:
    NotesTyped1280() { screenW = 19200, screenH = 15360; }
};

TEST_F(NotesTyped1920, AMovedNoteIsReadApartFromEveryWordOnItsRow) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    rows({{"2 pieces .. 6 pieces, 排版", kPieces, {"Comsixihuitu"}},
          {"21 five .. 25 five, 排版", kFive, {"Comsixihuitu"}},
          {"21 five .. 25 five, 排版, 放大", kFive, {"Comsixihuitu", "Comfada"}}});
}
TEST_F(NotesTyped1280, AMovedNoteIsReadApartFromEveryWordOnItsRow) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    rows({{"2 pieces .. 6 pieces, 排版", kPieces, {"Comsixihuitu"}},
          {"21 five .. 25 five, 排版", kFive, {"Comsixihuitu"}},
          {"21 five .. 25 five, 排版, 放大", kFive, {"Comsixihuitu", "Comfada"}}});
}

// The layout page of A4 on an 800 x 600 screen, the figure made small (缩小 twice): notes typed on its blank
// paper, then 放大 step by step.
class SmallScreen : public NoteRoom {
public:
    SmallScreen() { screenW = 12000, screenH = 9000; }
    void smallFigure() {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(4, 4, 0);
        press(*w, "Comxiatu1");
        press(*w, "Comsixihuitu");
        press(*w, "Comsuxi");
        press(*w, "Comsuxi");
    }
    // A point of the frame (twips) in the layout page's print (points).
    static double pt(double twips, double pian) { return (twips - pian) / 20; }
    // Three notes of eight rows each, their rows most of their boxes' width, typed on blank paper of the figure;
    // their texts, none where the paper has no room for three.
    std::vector<std::string> threeLongNotes() {
        const std::vector<plat::InkRect> at = blankPlaces(print(), 1800, 2100, 3);
        if (at.size() != 3) return {};
        std::vector<std::string> notes;
        for (size_t i = 0; i < at.size(); ++i) {
            std::string n;
            for (int row = 1; row <= 8; ++row)
                n += (row > 1 ? "\r\n" : "") + std::string("注") + std::to_string(i + 1) + "行" + std::to_string(row) +
                     "说明文字";
            notes.push_back(n);
            noteAt(at[i], n);
        }
        leaveText();
        return notes;
    }
    // Places for notes of kW x kH twips on blank paper of the print d: nothing drawn within 3 mm, nor within 3 mm of
    // a place taken; from the page frame's left edge rightwards, each column top down.
    std::vector<plat::InkRect> blankPlaces(const PdfDrawing& d, double kW, double kH, size_t n) {
        const bj::Tuzhizt& z = bj::tuzhizt;
        const plat::Control& btl = w->control("Picbtl");
        std::vector<plat::InkRect> v;
        const auto box = [&](double x, double y) {
            return PdfBox{pt(x, z.yepianx), pt(y, z.yepiany), pt(x + kW, z.yepianx), pt(y + kH, z.yepiany)};
        };
        for (double x = z.yekuangx + 200; x + kW < z.yekuangx + z.kuangkuan - 200 && v.size() < n; x += 300)
            for (double y = z.yekuangy + 200; y + kH < z.yekuangy + z.yeneigao - 200 && v.size() < n; y += 300) {
                if (x + kW > btl.left() && y + kH > btl.top()) continue;
                const PdfBox b = box(x, y);
                bool blank = true;
                for (const support::PdfSegment& s : d.lines) blank = blank && support::distance(b, s) >= 3 * kMm;
                for (const PdfWord& o : d.words) blank = blank && support::distance(b, support::boxOf(o)) >= 3 * kMm;
                for (const plat::InkRect& t : v) blank = blank && support::distance(b, box(t.x0, t.y0)) >= 3 * kMm;
                if (blank) v.push_back({x, y, x + kW, y + kH});
            }
        return v;
    }
    // What the print shows wrong of the notes: a row of one crossed by a line, or on another word. Empty: none.
    std::string onSomething(const PdfDrawing& d, const std::vector<std::string>& notes) {
        std::string bad;
        for (const std::string& n : notes) {
            const std::vector<PdfWord> own = noteWords(d, n);
            if (own.empty()) bad += n + " not printed at its box's place\n";
            const auto isOwn = [&](const PdfWord& o) {
                return std::any_of(own.begin(), own.end(),
                                   [&](const PdfWord& q) { return q.text == o.text && q.x0 == o.x0 && q.y0 == o.y0; });
            };
            for (const PdfWord& a : own) {
                for (const support::PdfSegment& s : d.lines)
                    if (support::distance(support::boxOf(a), s) < 0.25) {
                        bad += "'" + a.text + "' at " + str(support::boxOf(a)) + " crossed by a line\n";
                        break;
                    }
                // Its own rows stand a row's pitch apart, their boxes a hair over each other.
                for (const PdfWord& o : d.words)
                    if (!isOwn(o) && support::overlap(support::boxOf(a), support::boxOf(o)))
                        bad += "'" + a.text + "' at " + str(support::boxOf(a)) + " on '" + o.text + "'\n";
            }
        }
        return bad;
    }
};

// Five two-line notes typed on blank paper beside the small figure, the first in the margin left of it, then
// 放大 five times: after each step the print has every note's rows crossed by no line and on no word, or the
// program said at that step that the paper has no room; and it says so only where the print shows a note on
// something.
TEST_F(SmallScreen, NotesOnBlankPaperStayOnBlankPaperThroughEachZoomOrTheUserIsTold) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    smallFigure();
    const PdfDrawing bare = print();
    const std::vector<plat::InkRect> at = blankPlaces(bare, 1400, 560, 5);
    ASSERT_EQ(at.size(), 5u) << "no blank paper for five notes";
    const std::vector<std::string> notes = {"甲注\r\n甲行", "乙注\r\n乙行", "丙注\r\n丙行", "丁注\r\n丁行",
                                            "戊注\r\n戊行"};
    for (size_t i = 0; i < notes.size(); ++i) noteAt(at[i], notes[i]);
    leaveText();
    ASSERT_EQ(onSomething(print(), notes), "") << "as typed";
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("放大 " + std::to_string(step));
        const long told = noRoom();
        press(*w, "Comfada");
        const bool said = noRoom() > told;
        const std::string bad = onSomething(print(), notes);
        if (!said) EXPECT_EQ(bad, "") << "nothing said";
        else EXPECT_NE(bad, "") << "said the paper has no room where every note is printed clear";
    }
}

// Three notes of eight rows each, their rows most of their boxes' width, typed on blank paper of the small figure,
// then 放大 until the paper has no room for them: the program says so at that press, once, and not again at 展开1 pressed twice after it, which lays
// the same sheet out again.
TEST_F(SmallScreen, NoRoomIsToldOnceWhereItFirstHappens) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    smallFigure();
    const std::vector<std::string> notes = threeLongNotes();
    ASSERT_EQ(notes.size(), 3u) << "no blank paper for the notes";
    ASSERT_EQ(noRoom(), 0) << "said before any layout";
    int step = 0;
    while (noRoom() == 0 && step < 12) {
        press(*w, "Comfada");
        ++step;
    }
    ASSERT_EQ(noRoom(), 1) << "never said the paper has no room, " << step << " steps of 放大";
    EXPECT_NE(onSomething(print(), notes), "") << "said where every note is printed clear";
    press(*w, "Comxiatu1");
    press(*w, "Comxiatu1");
    EXPECT_EQ(noRoom(), 1) << "said again at 展开1";
}

// Two notes typed on blank paper, the second over the first: a layout leaves the first where it was typed and
// moves the second clear of it; the print has each read whole, on no other word.
TEST_F(SmallScreen, ANoteMovedAfterOneThatStaysIsKeptClearOfIt) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    smallFigure();
    const PdfDrawing bare = print();
    const std::vector<plat::InkRect> at = blankPlaces(bare, 1400, 560, 2);
    ASSERT_EQ(at.size(), 2u) << "no blank paper for two notes";
    const std::vector<std::string> notes = {"先注", "后注"};
    const int a = noteAt(at[0], notes[0]), b = noteAt(at[1], notes[1]);
    leaveText();
    ASSERT_TRUE(a > 0 && b > 0);
    // The second dragged by its middle over the first, a little right and down of it.
    plat::TextBox& second = w->textBox("Textpic" + std::to_string(b));
    const double dx = at[0].x0 + 200 - second.left(), dy = at[0].y0 + 100 - second.top();
    const double x = second.width() / 2, y = second.height() / 2;
    plat::sim::mouseMove(second, x, y);
    plat::sim::mouseDown(second, x, y);
    plat::sim::mouseMove(second, x + dx / 2, y + dy / 2);
    plat::sim::mouseMove(second, x + dx / 2, y + dy / 2);
    plat::sim::mouseUp(second, x, y);
    ASSERT_NEAR(second.left(), at[0].x0 + 200, 30) << "not dragged over the first";
    press(*w, "Comxiatu1");
    EXPECT_EQ(onSomething(print(), notes), "");
}

// A note typed on blank paper inside the rectangle round the figure's ink, level with a vertical line of the
// figure and 5 mm and more from anything drawn: it belongs to the page, and after the figure is dragged 10, 10
// pixels (its lines stay clear of the note) the print has it where it was typed, not carried along with it.
class NoteRoom1280 : public SmallScreen {
public:
    NoteRoom1280() { screenW = 19200, screenH = 15360; }
};
TEST_F(NoteRoom1280, ANoteOnBlankPaperLevelWithAVerticalLineKeepsItsPlaceOnThePage) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    unloadFamilyWindows(1, 7);
    plat::doEvents();
    draw(4, 4, 0);
    press(*w, "Comxiatu1");
    press(*w, "Comsixihuitu");
    // Room on the page to drag the figure in.
    press(*w, "Comsuxi");
    const bj::Tuzhizt& z = bj::tuzhizt;
    const plat::PictureBox& fig = w->pictureBox("Picture1");
    constexpr double wu = std::numeric_limits<double>::infinity();
    const plat::InkRect ink0 = fig.canvas().inkExtent({wu, wu, -wu, -wu});
    const PdfBox ink{pt(fig.left() + ink0.x0, z.yepianx), pt(fig.top() + ink0.y0, z.yepiany),
                     pt(fig.left() + ink0.x1, z.yepianx), pt(fig.top() + ink0.y1, z.yepiany)};
    const PdfDrawing bare = print();
    constexpr double kW = 1500, kH = 420;
    std::optional<plat::InkRect> at;
    for (const support::PdfSegment& s : bare.lines) {
        const double lo = std::min(s.y0, s.y1), hi = std::max(s.y0, s.y1);
        if (std::fabs(s.x1 - s.x0) > 1e-3 || hi - lo < kH / 20 || hi - lo > 0.5 * bare.pageH) continue;
        if (s.x0 < ink.x0 || s.x0 > ink.x1 || hi < ink.y0 || lo > ink.y1) continue;
        // A box level with it, inside the ink's rectangle: its rows within the line's height.
        for (double y = std::max(lo, ink.y0) * 20 + z.yepiany;
             !at && (y + kH) / 20 <= std::min(hi, ink.y1) + z.yepiany / 20; y += 40)
            for (double x = ink.x0 * 20 + z.yepianx; !at && x + kW <= ink.x1 * 20 + z.yepianx; x += 60) {
                const PdfBox b{pt(x, z.yepianx), pt(y, z.yepiany), pt(x + kW, z.yepianx), pt(y + kH, z.yepiany)};
                bool blank = true;
                for (const support::PdfSegment& q : bare.lines) blank = blank && support::distance(b, q) >= 5 * kMm;
                for (const PdfWord& o : bare.words) blank = blank && support::distance(b, support::boxOf(o)) >= 5 * kMm;
                if (blank) at = plat::InkRect{x, y, x + kW, y + kH};
            }
        if (at) break;
    }
    ASSERT_TRUE(at) << "no blank paper level with a vertical line inside the figure's ink " << str(ink);
    const int k = noteAt(*at, "竖线旁");
    ASSERT_GT(k, 0);
    leaveText();
    const auto typed = noteWords(print(), "竖线旁");
    ASSERT_EQ(typed.size(), 1u) << "not printed as typed";
    // Back from the composed sheet to the layout, which lays the same sheet out again.
    press(*w, "Comsixihuitu");
    const double l = fig.left(), t = fig.top();
    dragFigure(10, 10);
    ASSERT_GT(std::hypot(fig.left() - l, fig.top() - t), 100) << "the figure not dragged";
    const auto got = noteWords(print(), "竖线旁");
    ASSERT_EQ(got.size(), 1u) << "not printed whole at its box's place";
    EXPECT_NEAR(got[0].x0, typed[0].x0, 1.5) << "moved off its place on the page";
    EXPECT_NEAR(got[0].y0, typed[0].y0, 1.5) << "moved off its place on the page";
}

// The layout page of family 4's pattern and its value table, on a 1280 x 1024 screen, as 展开1 and 排版 lay it out.
class LayoutPage : public SmallScreen {
public:
    LayoutPage() { screenW = 19200, screenH = 15360; }
    void layoutPage(int family = 4) {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(family, 4, 0);
        press(*w, "Comxiatu1");
        press(*w, "Comsixihuitu");
    }
    // The figure's caption: the text it draws in CJK letters, where it stands on the frame.
    std::optional<plat::InkRect> caption() {
        const plat::PictureBox& p = w->pictureBox("Picture1");
        for (const plat::DrawOp& op : p.canvas().displayList()) {
            if (op.kind != plat::OpKind::Text || letters(op.text) == static_cast<long>(op.text.size())) continue;
            const plat::InkRect r = plat::inkBounds(op);
            return plat::InkRect{p.left() + r.x0, p.top() + r.y0, p.left() + r.x1, p.top() + r.y1};
        }
        return std::nullopt;
    }
    // How wide and high text prints at font size s.
    std::pair<double, double> printed(const std::string& text, double s) {
        plat::Canvas c;
        c.setFontName(w->pictureBox("Picdayin").canvas().fontName());
        c.setFontSize(s);
        return {c.TextWidth(text), c.TextHeight(text)};
    }
    // The box of the words of a note as printed, in points.
    static PdfBox around(const std::vector<PdfWord>& own) {
        PdfBox b{1e9, 1e9, -1e9, -1e9};
        for (const PdfWord& o : own)
            b = {std::min(b.x0, o.x0), std::min(b.y0, o.y0), std::max(b.x1, o.x1), std::max(b.y1, o.y1)};
        return b;
    }
};

// Two large notes typed over the page (one over the figure up to the value table, one over the strip left of the
// title block below it), then a third typed over the first: the layout must move the third, and the only place on
// the page its rows do not meet another note's is over the table's values. The program says so once, and the PDF
// has the third note where its box is, over a value; 展开1 twice after it lays the same sheet out and says nothing
// more.
TEST_F(LayoutPage, ANoteWhoseOnlyPlaceIsOverTheValueTableIsPrintedThereAndTheUserToldOnce) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    layoutPage();
    ASSERT_EQ(bj::tuzhizt.tuxianshi1, 1) << "no value table beside the pattern";
    const bj::Tuzhizt& z = bj::tuzhizt;
    const plat::Control& table = w->control("Picture2");
    const plat::Control& btl = w->control("Picbtl");
    const double pitch = bj::wbkHangju(12);
    // A note whose rows fill a box x0..x1 from y0 down to y1 at most, of Latin words; its text and its box's foot.
    const auto filling = [&](double x0, double y0, double x1, double y1, const std::string& name) {
        std::string text;
        const int rows = static_cast<int>((y1 - y0 - 60) / pitch);
        for (int i = 1; i <= rows; ++i) {
            std::string row = name + std::to_string(i);
            while (printed(row + " full", 12).first < x1 - x0 - 300) row += " full";
            text += (i > 1 ? "\r\n" : "") + row;
        }
        const double foot = y0 + rows * pitch + 60;
        noteAt({x0, y0, x1, foot}, text);
        return std::pair{text, foot};
    };
    const double left = z.yekuangx + 60, top = z.yekuangy + 60, aRight = table.left() - 300;
    const auto [a, aFoot] = filling(left, top, aRight, btl.top() - 60, "a");
    const auto [b, bFoot] = filling(left, aFoot + 60, btl.left() - 60, z.yekuangy + z.yeneigao - 60, "b");
    const std::string third = "第三注说明文";
    const double tw = printed(third, 12).first;
    // Its box dragged open from the gap between the first note's box and the table, leftwards over the first.
    {
        plat::Control& im = w->control("Imagetext");
        const double y = (top + aFoot) / 2, x = aRight + 150;
        const uint8_t before = bj::wbkcao.wbkzuihou;
        plat::sim::mouseDown(im, x - im.left(), y - im.top());
        plat::sim::mouseMove(im, x - tw / 2 - im.left(), y + 200 - im.top());
        plat::sim::mouseUp(im, x - tw - 600 - im.left(), y + 500 - im.top());
        ASSERT_GT(bj::wbkcao.wbkzuihou, before) << "no box for the third note";
        w->textBox("Textpic", bj::wbkcao.wbkdq).setText(third);
    }
    const plat::Control& ea = w->control("Textpic", 1);
    const plat::Control& eb = w->control("Textpic", 2);
    const std::pair<double, double> typedA{ea.left(), ea.top()}, typedB{eb.left(), eb.top()};
    const PdfDrawing d = print();
    EXPECT_EQ(noRoom(), 1) << "not told that the paper has no room for the third note";
    // The large notes stay where they were typed: nothing else on the page is clear of them.
    const plat::Control& fa = w->control("Textpic1");
    const plat::Control& fb = w->control("Textpic2");
    EXPECT_TRUE(std::hypot(fa.left() - typedA.first, fa.top() - typedA.second) < 1) << "the first large note moved";
    EXPECT_TRUE(std::hypot(fb.left() - typedB.first, fb.top() - typedB.second) < 1) << "the second large note moved";
    const std::vector<PdfWord> own = noteWords(d, third);
    ASSERT_EQ(own.size(), 1u) << "the third note not printed at its box's place";
    bool overValue = false;
    for (const PdfWord& o : d.words)
        overValue = overValue ||
                    (o.text.rfind("L", 0) == 0 && o.text.back() == '=' && support::overlap(boxOf(own[0]), boxOf(o)));
    EXPECT_TRUE(overValue) << "the third note at " << str(boxOf(own[0])) << " is over no value of the table";
    press(*w, "Comxiatu1");
    press(*w, "Comxiatu1");
    print();
    EXPECT_EQ(noRoom(), 1) << "told again where the same note fails";
}

// Three notes of eight rows on blank paper of the small figure, 放大 until the paper has no room for them (told),
// then 缩小 until the print has every note clear, then 放大 as many steps back: the failure that comes back after
// a layout where all was clear is told again.
TEST_F(SmallScreen, NoRoomThatComesBackAfterEveryNoteWasClearIsToldAgain) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    smallFigure();
    const std::vector<std::string> notes = threeLongNotes();
    ASSERT_EQ(notes.size(), 3u) << "no blank paper for the notes";
    int up = 0;
    while (noRoom() == 0 && up < 12) {
        press(*w, "Comfada");
        ++up;
    }
    ASSERT_EQ(noRoom(), 1) << "never said the paper has no room, " << up << " steps of 放大";
    int down = 0;
    while (down < up && onSomething(print(), notes) != "") {
        press(*w, "Comsuxi");
        ++down;
    }
    ASSERT_EQ(onSomething(print(), notes), "") << "no note clear after " << down << " steps of 缩小";
    ASSERT_EQ(noRoom(), 1) << "said again while 缩小 cleared the notes";
    for (int i = 0; i < down; ++i) press(*w, "Comfada");
    ASSERT_NE(onSomething(print(), notes), "") << "the notes clear again after " << down << " steps of 放大";
    EXPECT_EQ(noRoom(), 2) << "the failure back after all was clear not told again";
}

// A note of two rows typed on blank paper just above the figure's ink (its rows 5 mm and more from anything
// drawn), then 放大 step by step as the figure grows up to it: at each step the print has its rows crossed by no
// line and on no word, or the program said at that step that the paper has no room; and the note moved, or the
// message came. The note's box as tall as its rows, or reaching down from them over the figure's lines and words
// (its empty part prints nothing: the note is on blank paper still).
TEST_F(LayoutPage, ANoteOnBlankPaperTheFigureGrowsToMovesOrTheUserIsTold) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    struct Case {
        const char* what;
        int family;
        bool tall;  // the box reaches down over the figure
    };
    for (const Case& c : {Case{"family 4, a box as tall as its rows", 4, false},
                          Case{"family 4, a box reaching down over the figure", 4, true}}) {
        SCOPED_TRACE(c.what);
        layoutPage(c.family);
        press(*w, "Comsuxi");
        press(*w, "Comsuxi");
        const bj::Tuzhizt& z = bj::tuzhizt;
        const plat::PictureBox& fig = w->pictureBox("Picture1");
        constexpr double wu = std::numeric_limits<double>::infinity();
        const plat::InkRect i0 = fig.canvas().inkExtent({wu, wu, -wu, -wu});
        const plat::InkRect ink{fig.left() + i0.x0, fig.top() + i0.y0, fig.left() + i0.x1, fig.top() + i0.y1};
        const std::string note = "上方注一\r\n上方注二";
        // Named apart: a lambda below takes the width, and a structured binding cannot be captured everywhere.
        const std::pair<double, double> rows = printed("上方注一", 12);
        const double rw = rows.first, rh = rows.second;
        const double rowsH = bj::wbkHangju(12) + rh;
        const PdfDrawing bare = print();
        // The rows' place nearest above the ink's middle whose rows stand 5 mm and more from anything printed.
        const auto blank = [&](double x, double y) {
            const PdfBox b{pt(x, z.yepianx), pt(y, z.yepiany), pt(x + rw, z.yepianx), pt(y + rowsH, z.yepiany)};
            for (const support::PdfSegment& q : bare.lines)
                if (support::distance(b, q) < 5 * kMm) return false;
            for (const PdfWord& o : bare.words)
                if (support::distance(b, support::boxOf(o)) < 5 * kMm) return false;
            return true;
        };
        std::optional<std::pair<double, double>> rowsAt;
        const double mx = (ink.x0 + ink.x1) / 2 - rw / 2;
        for (double y = ink.y0 + (ink.y1 - ink.y0) / 3; !rowsAt && y > z.yekuangy + 60; y -= 30)
            for (const double x : {mx, mx - 1500, mx + 1500})
                if (!rowsAt && blank(x, y)) rowsAt = std::pair{x, y};
        ASSERT_TRUE(rowsAt) << "no blank paper above the figure";
        // The box: its rows at its top left; tall, down 3000 twips over the figure.
        const double bx = rowsAt->first - 20, by = rowsAt->second - 20;
        const double bh = c.tall ? 3000 : rowsH + 120;
        noteAt({bx, by, bx + rw + 400, by + bh}, note);
        leaveText();
        const std::vector<PdfWord> typed = noteWords(print(), note);
        ASSERT_FALSE(typed.empty()) << "not printed as typed";
        if (c.tall) {
            // The box's empty part reaches what is drawn.
            const PdfBox box{pt(bx, z.yepianx), pt(by, z.yepiany), pt(bx + rw + 400, z.yepianx),
                             pt(by + bh, z.yepiany)};
            bool reaches = false;
            for (const support::PdfSegment& q : bare.lines) reaches = reaches || support::distance(box, q) < 1;
            ASSERT_TRUE(reaches) << "the box " << str(box) << " reaches nothing drawn";
        }
        bool movedOrTold = false;
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE("放大 " + std::to_string(step));
            const long told = noRoom();
            press(*w, "Comfada");
            const bool said = noRoom() > told;
            const PdfDrawing d = print();
            const std::string bad = onSomething(d, {note});
            if (!said) {
                EXPECT_EQ(bad, "") << "nothing said";
            }
            const std::vector<PdfWord> now = noteWords(d, note);
            const bool moved =
                now.empty() || std::fabs(now[0].x0 - typed[0].x0) > 1 || std::fabs(now[0].y0 - typed[0].y0) > 1;
            movedOrTold = movedOrTold || said || moved;
        }
        EXPECT_TRUE(movedOrTold) << "the figure never reached the note";
    }
}

// A note of three rows typed on blank paper left of the figure's caption, its middle row level with it, then grown
// by 字号+ until that row reaches into the caption: the layout moves the note off the caption along its row (a
// step up or down would be longer), and the print has it a full letter of the caption (a CJK letter) from it.
TEST_F(LayoutPage, ANotePushedBesideACjkCaptionStandsAFullLetterFromIt) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    layoutPage();
    const std::optional<plat::InkRect> cap = caption();
    ASSERT_TRUE(cap) << "no caption";
    const std::string row = "左注说明", note = "上注说明\r\n" + row + "\r\n下注说明";
    const auto [rw, rh] = printed(row, 12);
    // Its rows 4 mm left of the caption, the middle one level with its middle.
    const double x = cap->x0 - 4 * bj::tuzhizt.mmtwips - rw, y = (cap->y0 + cap->y1) / 2 - rh / 2 - bj::wbkHangju(12);
    // The box wide enough for the rows grown (its empty part may reach the caption: it prints nothing).
    const int k = noteAt({x, y, x + 2.5 * rw, y + 3 * bj::wbkHangju(12) + 200}, note);
    ASSERT_GT(k, 0);
    int steps = 0;
    while (x + printed(row, 12 + steps).first <= cap->x0 + 20 && steps < 8) {
        press(*w, "Comzihaji");
        ++steps;
    }
    ASSERT_GT(x + printed(row, 12 + steps).first, cap->x0) << "the rows never reach the caption";
    const PdfDrawing d = print();
    const std::vector<PdfWord> own = noteWords(d, note);
    ASSERT_EQ(own.size(), 3u) << "not printed whole at its box's place";
    // The caption's word: the nearest word of CJK letters not the note's.
    const auto word = std::min_element(d.words.begin(), d.words.end(), [&](const PdfWord& a, const PdfWord& b) {
        const auto far = [&](const PdfWord& o) {
            const bool cjk =
                letters(o.text) != static_cast<long>(o.text.size()) && o.text.find("注") == std::string::npos;
            return cjk ? support::distance(boxOf(o), boxOf(own[1])) : 1e9;
        };
        return far(a) < far(b);
    });
    ASSERT_NE(word, d.words.end()) << "no caption printed";
    ASSERT_TRUE(sameRow(own[1], *word)) << "moved off the caption's row, to " << str(boxOf(own[1]));
    const double gap = std::max(word->x0 - own[1].x1, own[1].x0 - word->x1);
    EXPECT_GE(gap, letterOf(*word)) << "'" << own[1].text << "' at " << str(boxOf(own[1])) << ", the caption '"
                                    << word->text << "' at " << str(boxOf(*word));
}

}  // namespace
}  // namespace sequence
