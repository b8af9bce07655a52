// Where a layout keeps the notes the user typed on the sheet: a note on the blank part of the figure's picture,
// off what is drawn there, keeps its place on the page through the view buttons and the zoom; a note the layout
// must move goes where it covers no word of the sheet; a note in the blank strip beside the title block stays
// where it was typed; and a note on the figure is printed on its place on the figure after the figure was panned.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "model/tuzhizt.h"
#include "note_lines.h"
#include "platform/screen.h"
#include "support/pdf_words.h"

namespace sequence {
namespace {

using Rect = plat::InkRect;
std::string str(const Rect& r) {
    return "(" + std::to_string(std::lround(r.x0)) + ", " + std::to_string(std::lround(r.y0)) + ") - (" +
           std::to_string(std::lround(r.x1)) + ", " + std::to_string(std::lround(r.y1)) + ")";
}
bool meet(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class NoteLayout : public FromMainWindow {
public:
    std::optional<std::string> answer() override { return (dir / "out" / "sheet").string(); }

    static Rect rectOf(const plat::Control& c) {
        return {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
    }
    // What is drawn on a picture, in the frame's coordinates.
    Rect ink(const char* n) {
        const plat::PictureBox& p = w->pictureBox(n);
        constexpr double wu = std::numeric_limits<double>::infinity();
        const Rect r = p.canvas().inkExtent({wu, wu, -wu, -wu});
        return {p.left() + std::max(r.x0, 0.0), p.top() + std::max(r.y0, 0.0), p.left() + std::min(r.x1, p.width()),
                p.top() + std::min(r.y1, p.height())};
    }
    // Where a note of one row in box b prints on the frame: at the box's top left, as wide and high as the sheet's
    // font writes it at the box's size (the rest of the box prints nothing).
    Rect printedRow(const plat::TextBox& b) {
        plat::Canvas c;
        c.setFontName(w->pictureBox("Picdayin").canvas().fontName());
        c.setFontSize(std::nearbyint(b.fontSize()));
        return {b.left(), b.top(), b.left() + c.TextWidth(b.text()), b.top() + c.TextHeight(b.text())};
    }
    // The texts drawn on the pictures on show, where they stand in the frame.
    std::vector<std::pair<std::string, Rect>> words() {
        std::vector<std::pair<std::string, Rect>> v;
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"}) {
            const plat::PictureBox& p = w->pictureBox(n);
            if (!p.visible()) continue;
            for (const plat::DrawOp& op : p.canvas().displayList()) {
                if (op.kind != plat::OpKind::Text && op.kind != plat::OpKind::RotatedText) continue;
                const Rect r = plat::inkBounds(op);
                v.push_back({op.text, {p.left() + r.x0, p.top() + r.y0, p.left() + r.x1, p.top() + r.y1}});
            }
        }
        return v;
    }
    // The page's own button, which leaves text-insert mode and lays nothing out anew.
    void leaveText() { press(*w, bj::gongzuozt.chuangkouzhuangtai == 3 ? "Comqupihuitu" : "Comsixihuitu"); }
    // 文字, a note typed in a box dragged open at r (frame twips) on the figure's tool image or the sheet, and
    // the mode left; its box on the drawing.
    plat::TextBox* noteAt(const Rect& r, const std::string& text) {
        press(*w, "Comcrtxt");
        bandAt(r);
        const int k = bj::wbkcao.wbkdq;
        EXPECT_GT(k, 0) << "no note box at " << str(r);
        if (k <= 0) return nullptr;
        plat::sim::type(w->textBox("Textpic", k), text);
        leaveText();
        return &w->textBox("Textpic" + std::to_string(k));
    }
    // A fresh window of family 4's component 1 on A4 landscape, its pattern on the drawing page.
    void drawingPage() {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(4, 4, 0);
        press(*w, "Comxiatu1");
    }
    // The same laid out on the layout page (排版).
    void layoutPage() {
        drawingPage();
        press(*w, "Comsixihuitu");
    }
    // The pointer goes by whole pixels: a box within a pixel or so of where it was.
    static void expectAt(const plat::Control& b, const Rect& at, const std::string& step) {
        const double px = 1.5 * plat::screen().twipsPerPixelX;
        EXPECT_NEAR(b.left(), at.x0, px) << step;
        EXPECT_NEAR(b.top(), at.y0, px) << step;
    }
    // The sheet on show composed (by 预览, else by 打印 itself) and printed into a PDF: its words.
    std::vector<support::PdfWord> printedWords(bool preview = true) {
        if (preview && bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        if (!bj::formdysz().exists()) press(*w, "Comdayi");
        if (!bj::formdysz().exists()) return {};
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const fs::path pdf = dir / "out" / "sheet.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << "nothing printed";
        if (!fs::exists(pdf)) return {};
        std::vector<support::PdfWord> v = support::readPdfWords(pdf).words;
        fs::remove(pdf);
        if (bj::formdysz().exists()) bj::formdysz().unload();
        leaveText();
        return v;
    }
    // The one word of the print that is the note, whole; none where the print holds it elsewise (joined with
    // another text it stands on, or twice).
    static std::optional<Rect> printedOnce(const std::vector<support::PdfWord>& words, const std::string& note) {
        std::optional<Rect> at;
        for (const support::PdfWord& wd : words) {
            if (wd.text != note) continue;
            if (at) return std::nullopt;
            at = Rect{wd.x0, wd.y0, wd.x1, wd.y1};
        }
        return at;
    }
};

class NoteLayout1280 : public NoteLayout {
public:
    NoteLayout1280() { screenW = 19200, screenH = 15360; }
};

// A note on the blank part of the figure's picture, beside the title block below the drawing or left of the
// drawing, touches the picture's rectangle but nothing drawn on it: it belongs to the page and keeps its place
// there through a zoom in or out, the component view and the pattern pressed again.
TEST_F(NoteLayout1280, ANoteOnTheBlankPartOfTheFiguresPictureKeepsItsPlaceOnThePage) {
    enum class Where { BesideTheTitleBlock, LeftOfTheDrawing };
    const char* const presses[] = {"Comfada", "Comsuxi", "Comshitu", "Comxiatu1"};
    for (const Where where : {Where::BesideTheTitleBlock, Where::LeftOfTheDrawing})
        for (const char* after : presses) {
            SCOPED_TRACE(
                std::string(where == Where::LeftOfTheDrawing ? "left of the drawing, " : "beside the title block, ") +
                after);
            layoutPage();
            const bj::Tuzhizt& z = bj::tuzhizt;
            const Rect pic = rectOf(w->control("Picture1")), drawn = ink("Picture1"),
                       btl = rectOf(w->control("Picbtl"));
            Rect at{};
            if (where == Where::BesideTheTitleBlock) {
                const double x0 = std::max(pic.x0, z.yekuangx) + 150, y0 = drawn.y1 + 20;
                at = {x0, y0, x0 + 1800, y0 + 400};
            } else {
                const double x0 = std::max(z.yekuangx + 60, pic.x0 - 600), y0 = (pic.y0 + pic.y1) / 2;
                at = {x0, y0, drawn.x0 - 60, y0 + 400};
            }
            ASSERT_TRUE(meet(at, pic) && !meet(at, drawn) && at.x1 < btl.x0 && at.x1 - at.x0 >= 400)
                << "no blank part of the picture there: note " << str(at) << ", picture " << str(pic) << ", drawn "
                << str(drawn);
            const plat::TextBox* note = noteAt(at, "页注");
            ASSERT_TRUE(note);
            const plat::TextBox& b = *note;
            const Rect typed = rectOf(b);
            press(*w, after);
            expectAt(b, typed, after);
        }
}

// A note typed on blank paper low in the rectangle round the figure's ink, 5 mm and more from any line or text
// drawn of the figure: it belongs to the page, and 放大 or 缩小 twice print it where it was typed.
TEST_F(NoteLayout1280, ANoteOnBlankPaperInsideTheFiguresOutlineIsPrintedWhereItWasTyped) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const std::vector<std::vector<const char*>> routes = {{"Comfada"}, {"Comsuxi", "Comsuxi"}};
    for (const auto& route : routes) {
        std::string what;
        for (const char* p : route) what += std::string(p) + " ";
        SCOPED_TRACE(what);
        layoutPage();
        const double px = plat::screen().twipsPerPixelX;
        const Rect drawn = ink("Picture1");
        // The lowest place inside the outline whose box, grown by 5 mm, meets nothing drawn on the figure.
        const plat::PictureBox& fig = w->pictureBox("Picture1");
        const double mm = bj::tuzhizt.mmtwips, kuan = 180 * px, gao = 40 * px;
        std::optional<Rect> found;
        for (double y = drawn.y1 - gao; y >= drawn.y0 && !found; y -= 10 * px)
            for (double x = drawn.x0; x + kuan <= drawn.x1 && !found; x += 10 * px) {
                const Rect big{x - 5 * mm, y - 5 * mm, x + kuan + 5 * mm, y + gao + 5 * mm};
                bool blank = true;
                for (const plat::DrawOp& op : fig.canvas().displayList()) {
                    const Rect r = plat::inkBounds(op);
                    if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
                    blank =
                        blank && !meet(big, {fig.left() + r.x0, fig.top() + r.y0, fig.left() + r.x1, fig.top() + r.y1});
                }
                if (blank) found = Rect{x, y, x + kuan, y + gao};
            }
        ASSERT_TRUE(found) << "no blank paper inside the figure's outline " << str(drawn);
        const Rect at = *found;
        ASSERT_TRUE(noteAt(at, "角注"));
        const std::optional<Rect> typed = printedOnce(printedWords(), "角注");
        ASSERT_TRUE(typed) << "not printed as typed";
        for (const char* p : route) press(*w, p);
        const std::optional<Rect> got = printedOnce(printedWords(), "角注");
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->x0, typed->x0, kNoteNear) << "mm right: " << (got->x0 - typed->x0) * 25.4 / 72;
        EXPECT_NEAR(got->y0, typed->y0, kNoteNear) << "mm lower: " << (got->y0 - typed->y0) * 25.4 / 72;
    }
}

// A note typed on the drawing page beside the value table (left of it, right of it, below it), then 排版: the
// layout puts the table elsewhere and must move the note off it; the note's printed row covers no word of the
// sheet, and its box lies inside the page frame, off the title block.
TEST_F(NoteLayout1280, ANoteBesideTheValueTableCoversNoWordOfTheSheetAfterTheLayout) {
    enum Side { Left, Right, Below, BlankPart };
    const char* const names[] = {"left", "right", "below", "on the blank part of its picture, right of its words"};
    for (const int f : {4})
        for (const Side side : {Left, Right, Below, BlankPart}) {
            SCOPED_TRACE("family " + std::to_string(f) + ", " + names[side]);
            unloadFamilyWindows(1, 7);
            plat::doEvents();
            draw(f, 4, 0);
            press(*w, "Comxiatu1");
            ASSERT_EQ(bj::tuzhizt.tuxianshi1, 1) << "no value table beside the pattern";
            const Rect t = rectOf(w->control("Picture2"));
            const double mid = (t.y0 + t.y1) / 2;
            const Rect drawn = ink("Picture2");
            const Rect at = side == Left        ? Rect{t.x0 - 1500, mid, t.x0 - 100, mid + 450}
                            : side == Right     ? Rect{t.x1 + 100, mid, t.x1 + 2700, mid + 450}
                            : side == BlankPart ? Rect{drawn.x1 + 60, mid, t.x1 - 30, mid + 450}
                                                : Rect{t.x0, t.y1 + 300, t.x0 + 2600, t.y1 + 750};
            ASSERT_GE(at.x1 - at.x0, 400) << "no room for the note at " << str(at);
            const plat::TextBox* note = noteAt(at, "表注");
            ASSERT_TRUE(note);
            const plat::TextBox& b = *note;
            press(*w, "Comsixihuitu");
            const Rect r = rectOf(b), btl = rectOf(w->control("Picbtl")), row = printedRow(b);
            const bj::Tuzhizt& z = bj::tuzhizt;
            for (const auto& [text, wr] : words())
                EXPECT_FALSE(meet(row, wr)) << "the note's row " << str(row) << " on '" << text << "'";
            EXPECT_TRUE(r.x0 >= z.yekuangx && r.y0 >= z.yekuangy && r.x1 <= z.yekuangx + z.kuangkuan &&
                        r.y1 <= z.yekuangy + z.yeneigao)
                << "the note " << str(r) << " beyond the page frame";
            EXPECT_FALSE(meet(r, btl)) << "the note " << str(r) << " on the title block " << str(btl);
        }
}

// A note in the blank strip left of the title block, typed there or dragged there, stays where the user put it:
// when he lets go, and through the component view and back.
TEST_F(NoteLayout1280, ANoteInTheBlankStripBesideTheTitleBlockStaysWhereTheUserPutIt) {
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragged there" : "typed there");
        layoutPage();
        const bj::Tuzhizt& z = bj::tuzhizt;
        const Rect btl = rectOf(w->control("Picbtl"));
        const double y0 = std::max(z.yekuangy + z.kuanggao, rectOf(w->control("Picture1")).y1) + 150;
        const Rect at{z.yekuangx + 300, y0, z.yekuangx + 2100, y0 + 400};
        ASSERT_TRUE(at.x1 < btl.x0 && at.y1 < btl.y1) << "no strip beside the title block at " << str(at);
        const double up = dragged ? 2000 : 0;
        plat::TextBox* note = noteAt({at.x0, at.y0 - up, at.x1, at.y1 - up}, "边注");
        ASSERT_TRUE(note);
        plat::TextBox& b = *note;
        if (dragged) {
            const double x = b.width() / 2, y = b.height() / 2;
            plat::sim::mouseDown(b, x, y);
            plat::sim::mouseMove(b, x, y + up / 2);
            plat::sim::mouseMove(b, x, y + up / 2);
            plat::sim::mouseUp(b, x, y);
        }
        expectAt(b, at, "let go");
        press(*w, "Comshitu");
        expectAt(b, at, "构件图");
        press(*w, "Comxiatu1");
        expectAt(b, at, "展开1");
    }
}

class NoteLayout1920 : public NoteLayout {
public:
    NoteLayout1920() { screenW = 28800, screenH = 16200; }
    // The sheet on show composed and printed into a PDF: where the note's word stands from a word of the figure
    // that the PDF holds once, in the sheet's twips (the drawing page's sheet shrunk evenly onto its paper).
    std::optional<std::pair<double, double>> noteFromFigure(const std::string& note) {
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        if (!bj::formdysz().exists()) press(*w, "Comdayi");
        if (!bj::formdysz().exists()) return std::nullopt;
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const fs::path pdf = dir / "out" / "sheet.pdf";
        EXPECT_TRUE(fs::exists(pdf)) << "nothing printed";
        if (!fs::exists(pdf)) return std::nullopt;
        const support::PdfPage p = support::readPdfWords(pdf);
        fs::remove(pdf);
        const double shrink =
            bj::gongzuozt.chuangkouzhuangtai == 3 ? support::drawingSheetOnPage(p, dy.width(), dy.height()).k : 1.0;
        const auto once = [&](const std::string& t) -> const support::PdfWord* {
            const support::PdfWord* found = nullptr;
            for (const support::PdfWord& wd : p.words)
                if (wd.text == t) {
                    if (found) return nullptr;
                    found = &wd;
                }
            return found;
        };
        const support::PdfWord* n = once(note);
        EXPECT_TRUE(n) << note << " not once in the print";
        for (const plat::DrawOp& op : w->pictureBox("Picture1").canvas().displayList()) {
            if (op.kind != plat::OpKind::Text || op.text.empty() || op.text.find(' ') != std::string::npos) continue;
            const support::PdfWord* f = once(op.text);
            if (!n || !f) continue;
            return std::pair{(n->x0 - f->x0) * 20 / shrink, (n->y0 - f->y0) * 20 / shrink};
        }
        ADD_FAILURE() << "no word of the figure once in the print";
        return std::nullopt;
    }
    // Family 1's 展开1 on the drawing page or the layout page, its coordinate figure where asked, and a note "图注"
    // typed on the figure: where the print has the note from a word of the figure.
    std::optional<std::pair<double, double>> noteOnFigure(bool layout, bool coords) {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(1, 4, 0);
        press(*w, "Comxiatu1");
        if (layout) press(*w, "Comsixihuitu");
        if (coords) coordinates("Comxiatu1");
        const Rect drawn = ink("Picture1");
        const double x0 = drawn.x0 + 0.4 * (drawn.x1 - drawn.x0), y0 = drawn.y0 + 0.4 * (drawn.y1 - drawn.y0);
        if (!noteAt({x0, y0, x0 + 1500, y0 + 420}, "图注")) return std::nullopt;
        const auto at = noteFromFigure("图注");
        if (bj::formdysz().exists()) bj::formdysz().unload();
        leaveText();
        return at;
    }
    // The figure dragged s times (40, 30) pixels.
    void pan(double s) {
        plat::Control& fig = w->control("Picture1");
        const double px = plat::screen().twipsPerPixelX, cx = fig.width() / 2, cy = fig.height() / 2;
        plat::sim::mouseDown(fig, cx, cy);
        plat::sim::mouseMove(fig, cx + s * 20 * px, cy + s * 15 * px);
        plat::sim::mouseMove(fig, cx + s * 20 * px, cy + s * 15 * px);
        plat::sim::mouseUp(fig, cx, cy);
    }
};

// 坐标图 of 展开1 on the drawing page, a note typed on the figure, the figure panned (dragged 40, 30 pixels), then 修边
// with a valid edit: the print has the note on its place on the figure, as before the pan.
TEST_F(NoteLayout1920, ANoteOnTheFigureIsPrintedOnItsPlaceAfterAPanAndAnEdit) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const auto typed = noteOnFigure(false, true);
    ASSERT_TRUE(typed);
    const double px = plat::screen().twipsPerPixelX;
    pan(1);
    openEditor();
    ASSERT_TRUE(bj::formzhebian().exists()) << "no edge editor";
    applyEdit(kValidEdit);
    closeEditor();
    const auto got = noteFromFigure("图注");
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->first, typed->first, 2 * px) << "across";
    EXPECT_NEAR(got->second, typed->second, 2 * px) << "down";
    if (bj::formdysz().exists()) bj::formdysz().unload();
}

// Two or five one-row notes typed on blank paper at the lower right of the drawing page's frame, where the layout
// page sets its title block: 排版 must move them all, and the print holds each whole, on no other note and on no
// word of the sheet.
TEST_F(NoteLayout1920, NotesOneLayoutMustMoveAreEachReadableInThePrint) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const std::vector<std::string> texts = {"甲号注", "乙号注", "丙号注", "丁号注", "戊号注"};
    for (const size_t count : {2u, 5u}) {
        SCOPED_TRACE(std::to_string(count) + " notes");
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(4, 4, 0);
        press(*w, "Comxiatu1");
        const bj::Tuzhizt& z = bj::tuzhizt;
        const Rect pic = rectOf(w->control("Picture1"));
        const Rect table = w->control("Picture2").visible() ? rectOf(w->control("Picture2")) : Rect{};
        for (size_t i = 0; i < count; ++i) {
            const double x1 = z.yekuangx + z.kuangkuan - 200, y1 = z.yekuangy + z.kuanggao - 200 - i * 520.0;
            const Rect at{x1 - 1800, y1 - 420, x1, y1};
            ASSERT_FALSE(meet(at, pic) || meet(at, table)) << "no blank paper at " << str(at);
            ASSERT_TRUE(noteAt(at, texts[i]));
        }
        press(*w, "Comsixihuitu");
        const std::vector<support::PdfWord> words = printedWords();
        ASSERT_FALSE(words.empty());
        for (size_t i = 0; i < count; ++i) {
            const std::optional<Rect> r = printedOnce(words, texts[i]);
            EXPECT_TRUE(r) << texts[i] << " not printed whole and once";
            if (!r) continue;
            for (const support::PdfWord& wd : words) {
                if (wd.text == texts[i]) continue;
                EXPECT_FALSE(meet(*r, {wd.x0, wd.y0, wd.x1, wd.y1})) << texts[i] << " on '" << wd.text << "'";
            }
        }
    }
}

// A note typed at the foot of the layout page's frame, in the strip beside the title block, then 字号+ three times
// (its box grows past the frame's foot, and is pushed up) and 字号− three times: the print has it where it was
// typed, and after 排版 again too. The presses as a user makes them: the box on the drawing clicked once before
// them, or clicked before each, or 文字 and a click on the note before each (a click that does not move the note
// gives it no place of his). A line typed into it while it is pushed up grows it down from where it was typed:
// after the presses it is printed where the same note typed with that line is.
TEST_F(NoteLayout1920, ANoteGrownAndShrunkBackIsPrintedWhereItWasTyped) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    enum class Click { Once, BeforeEach, TextModeBeforeEach };
    struct Route {
        const char* what;
        const char* text;
        Click click;
        const char* added = "";  // typed at its end after the third 字号+
    };
    const char* const five = "脚注\r\n第二行\r\n第三行\r\n第四行\r\n第五行";
    const Route routes[] = {
        {"four lines, clicked once", "脚注\r\n第二行\r\n第三行\r\n第四行", Click::Once},
        {"five lines, clicked before each press", five, Click::BeforeEach},
        {"five lines, 文字 and a click before each press", five, Click::TextModeBeforeEach},
        {"four lines, 文字 and a click before each press, a line typed after the third",
         "脚注\r\n第二行\r\n第三行\r\n第四行", Click::TextModeBeforeEach, "\r\n第五行"},
    };
    const bj::Tuzhizt& z = bj::tuzhizt;
    // A note typed at the frame's foot beside the title block, and text-insert mode left: its box.
    const auto typeAtFoot = [&](const std::string& text) -> plat::TextBox* {
        const Rect btl = rectOf(w->control("Picbtl"));
        const double y1 = z.yekuangy + z.yeneigao - 40;
        const Rect at{z.yekuangx + 300, y1 - 420, z.yekuangx + 2100, y1};
        EXPECT_TRUE(at.x1 < btl.x0) << "no strip beside the title block at " << str(at);
        press(*w, "Comcrtxt");
        bandAt(at);
        const int k = bj::wbkcao.wbkdq;
        EXPECT_GT(k, 0) << "no note box at " << str(at);
        if (k <= 0) return nullptr;
        w->textBox("Textpic", k).setText(text);
        leaveText();
        return &w->textBox("Textpic" + std::to_string(k));
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        std::optional<Rect> typed;
        if (*r.added) {
            layoutPage();
            ASSERT_TRUE(typeAtFoot(std::string(r.text) + r.added));
            typed = printedOnce(printedWords(), "脚注");
        }
        layoutPage();
        plat::TextBox* b = typeAtFoot(r.text);
        ASSERT_TRUE(b);
        const int k = bj::wbkcao.wbkdq;
        const double top = b->top();
        const std::optional<Rect> first = printedOnce(printedWords(), "脚注");
        if (!*r.added) typed = first;
        ASSERT_TRUE(typed && first) << "not printed as typed";
        const bool textMode = r.click == Click::TextModeBeforeEach;
        if (r.click == Click::Once) plat::sim::click(*b, 100, 100);
        double highest = top;
        int presses = 0;
        for (const char* button :
             {"Comzihaji", "Comzihaji", "Comzihaji", "Comzihajian", "Comzihajian", "Comzihajian"}) {
            if (textMode) press(*w, "Comcrtxt");
            plat::TextBox& on = textMode ? w->textBox("Textpic", k) : *b;
            if (r.click != Click::Once) plat::sim::click(on, on.width() / 2, on.height() / 2);
            if (presses++ == 3 && *r.added) on.setText(on.text() + r.added);
            press(*w, button);
            highest = std::min(highest, on.top());
        }
        ASSERT_GT(top - highest, 5 * z.mmtwips) << "the note never pushed up";
        if (textMode) leaveText();
        ASSERT_EQ(b->fontSize(), 12);
        for (const char* step : {"字号+ ×3, 字号− ×3", "排版"}) {
            SCOPED_TRACE(step);
            if (std::string(step) == "排版") press(*w, "Comsixihuitu");
            const std::optional<Rect> got = printedOnce(printedWords(), "脚注");
            ASSERT_TRUE(got);
            EXPECT_NEAR(got->x0, typed->x0, kNoteNear);
            EXPECT_NEAR(got->y0, typed->y0, kNoteNear) << "mm lower: " << (got->y0 - typed->y0) * 25.4 / 72;
        }
    }
}

// Two notes typed at the foot of the page's frame, below right of the drawing on the drawing page, beside the title
// block on the layout page, the second's band drawn past the foot (its box comes inside the frame, onto the first):
// 预览 and 打印 place them as every layout does, and the print holds each whole, on no other; with text-insert mode
// left, and with the notes still being typed.
TEST_F(NoteLayout1920, TwoNotesTypedAtTheFootArePrintedApart) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const std::string first = "甲脚注", second = "乙脚注";
    for (const bool layout : {false, true})
        for (const bool typing : {false, true})
            for (const bool print : {false, true}) {
                SCOPED_TRACE(std::string(layout ? "layout page, " : "drawing page, ") +
                             (typing ? "still typing, " : "text mode left, ") + (print ? "打印" : "预览, 打印"));
                layout ? layoutPage() : drawingPage();
                const bj::Tuzhizt& z = bj::tuzhizt;
                const Rect pic = rectOf(w->control("Picture1"));
                const Rect table = w->control("Picture2").visible() ? rectOf(w->control("Picture2")) : Rect{};
                const double x1 = layout ? z.yekuangx + 2100 : z.yekuangx + z.kuangkuan - 200;
                const double foot = z.yekuangy + (layout ? z.yeneigao : z.kuanggao);
                const Rect a{x1 - 1800, foot - 520, x1, foot - 100}, b{x1 - 2000, foot - 60, x1 - 200, foot + 500};
                ASSERT_FALSE(meet(a, pic) || meet(a, table) || meet(b, pic) || meet(b, table))
                    << "no blank paper at " << str(a) << ", " << str(b);
                ASSERT_TRUE(!layout || x1 < w->control("Picbtl").left()) << "no strip beside the title block";
                press(*w, "Comcrtxt");
                for (const auto& [at, text] : {std::pair{a, first}, std::pair{b, second}}) {
                    bandAt(at);
                    const int k = bj::wbkcao.wbkdq;
                    ASSERT_GT(k, 0) << "no note box at " << str(at);
                    plat::sim::type(w->textBox("Textpic", k), text);
                }
                if (!typing) leaveText();
                if (!print) {
                    press(*w, "Comdayiyula");
                    ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1) << "no sheet composed";
                }
                const std::vector<support::PdfWord> words = printedWords(false);
                const std::optional<Rect> ra = printedOnce(words, first), rb = printedOnce(words, second);
                ASSERT_TRUE(ra && rb) << "not each whole and once";
                EXPECT_FALSE(meet(*ra, *rb)) << first << " at " << str(*ra) << ", " << second << " at " << str(*rb);
            }
}

// A note typed on the figure, the figure then panned (dragged 40, 30 pixels) and panned back: each print has the
// note on its place on the figure, as before the pan; on the drawing page and on the layout page.
TEST_F(NoteLayout1920, ANoteOnTheFigureIsPrintedOnItsPlaceThereAfterAPan) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    for (const bool layout : {false, true}) {
        SCOPED_TRACE(layout ? "layout page" : "drawing page");
        const auto typed = noteOnFigure(layout, false);
        ASSERT_TRUE(typed);
        const plat::Control& fig = w->control("Picture1");
        const double px = plat::screen().twipsPerPixelX;
        for (const double s : {1.0, -1.0}) {
            const std::string step = s > 0 ? "panned" : "panned back";
            const double l = fig.left(), t = fig.top();
            pan(s);
            EXPECT_NEAR(fig.left() - l, s * 40 * px, 1) << step << ": the figure not moved";
            EXPECT_NEAR(fig.top() - t, s * 30 * px, 1) << step << ": the figure not moved";
            const auto got = noteFromFigure("图注");
            ASSERT_TRUE(got) << step;
            EXPECT_NEAR(got->first, typed->first, 2 * px) << step << ": across";
            EXPECT_NEAR(got->second, typed->second, 2 * px) << step << ": down";
            if (bj::formdysz().exists()) bj::formdysz().unload();
            leaveText();
        }
    }
}

// Notes typed at the drawing page's sheet's corners (its lower left, its upper left), then 绘图's print: every word
// of it, the notes' first letters too, 5 mm and more inside the paper, where a printer that cannot print the
// paper's edge prints them whole.
TEST_F(NoteLayout1920, NotesAtTheDrawingPagesCornersArePrintedInsideWhatAPrinterPrints) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    drawingPage();
    // Left of everything drawn, at the figure's foot and at its head.
    const Rect fig = rectOf(w->control("Picture1"));
    const double x0 = bj::tuzhizt.yekuangx + 20;
    ASSERT_GT(fig.x0, x0 + 1800) << "no sheet left of the figure";
    ASSERT_TRUE(noteAt({x0, fig.y1 - 420, x0 + 1800, fig.y1}, "左下注"));
    ASSERT_TRUE(noteAt({x0, fig.y0, x0 + 1800, fig.y0 + 420}, "左上注"));
    if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
    if (!bj::formdysz().exists()) press(*w, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
    const fs::path pdf = dir / "out" / "sheet.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << "nothing printed";
    const support::PdfPage p = support::readPdfWords(pdf);
    fs::remove(pdf);
    if (bj::formdysz().exists()) bj::formdysz().unload();
    const double b = 5 * 72 / 25.4 - 0.25;  // pt, pdftotext's rounding aside
    int seen = 0;
    for (const support::PdfWord& wd : p.words) {
        seen += wd.text == "左下注" || wd.text == "左上注";
        EXPECT_TRUE(wd.x0 >= b && wd.y0 >= b && wd.x1 <= p.pageW - b && wd.y1 <= p.pageH - b)
            << "'" << wd.text << "' at (" << wd.x0 << ", " << wd.y0 << ") - (" << wd.x1 << ", " << wd.y1
            << ") pt on a page " << p.pageW << " x " << p.pageH;
    }
    EXPECT_EQ(seen, 2) << "the notes not printed whole";
}

// A note typed on the drawing page right of the value table, then 排版, which lays the table out at the frame's
// right edge: the print has the note near the table's words still (within 25 mm), not across the sheet, and on
// no word of the sheet.
TEST_F(NoteLayout1920, ANoteBesideTheValueTableIsPrintedNearItAfterTheLayout) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    drawingPage();
    ASSERT_EQ(bj::tuzhizt.tuxianshi1, 1) << "no value table beside the pattern";
    const Rect t = rectOf(w->control("Picture2"));
    const double mid = (t.y0 + t.y1) / 2;
    const Rect at{t.x1 + 100, mid, t.x1 + 1900, mid + 420};
    ASSERT_TRUE(noteAt(at, "表旁注"));
    press(*w, "Comsixihuitu");
    // The table's words: each word of the texts drawn on it, as the print holds it once.
    std::vector<std::string> table;
    for (const plat::DrawOp& op : w->pictureBox("Picture2").canvas().displayList())
        if (op.kind == plat::OpKind::Text)
            for (size_t at = 0, e; at < op.text.size(); at = e + 1) {
                e = std::min(op.text.find(' ', at), op.text.size());
                if (e > at) table.push_back(op.text.substr(at, e - at));
            }
    const std::vector<support::PdfWord> words = printedWords();
    const std::optional<Rect> note = printedOnce(words, "表旁注");
    ASSERT_TRUE(note) << "not printed whole and once";
    double nearest = std::numeric_limits<double>::infinity();
    for (const std::string& tx : table)
        if (const std::optional<Rect> r = printedOnce(words, tx)) {
            const double dx = std::max({0.0, r->x0 - note->x1, note->x0 - r->x1});
            const double dy = std::max({0.0, r->y0 - note->y1, note->y0 - r->y1});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
    ASSERT_TRUE(std::isfinite(nearest)) << "no word of the table in the print";
    EXPECT_LE(nearest * 25.4 / 72, 25) << "mm from the table's words";
    for (const support::PdfWord& wd : words) {
        if (wd.text == "表旁注") continue;
        EXPECT_FALSE(meet(*note, {wd.x0, wd.y0, wd.x1, wd.y1})) << "the note on '" << wd.text << "'";
    }
}

}  // namespace
}  // namespace sequence
