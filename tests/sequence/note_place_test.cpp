// Where a typed note is printed, judged from the print alone: the PDF's words and the lines it strokes, as
// poppler reads them. A note put on the figure's lines is printed at the same place on the figure after a press
// (measured from the figure's words around it, however the press scaled or moved the figure); a note put on
// blank paper (also blank paper inside the rectangle around the figure's ink) stays at its place on the page
// unless the press covers that place with a word; and every note is read whole, covers no other word and lies
// inside the part of the paper a printer prints. Places chosen on the bare sheet's print, each row one press
// and one print.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "model/tuzhizt.h"
#include "platform/screen.h"
#include "support/pdf_lines.h"

namespace sequence {
namespace {

using support::PdfBox;
using support::PdfDrawing;
using support::PdfWord;
constexpr double kMm = support::kPtPerMm;

using support::str;

// What a print shows of one note: its word, where the reader holds it once and whole.
std::optional<PdfWord> noteWord(const PdfDrawing& d, const std::string& note) {
    std::optional<PdfWord> found;
    for (const PdfWord& w : d.words)
        if (w.text == note) {
            if (found) return std::nullopt;
            found = w;
        }
    return found;
}
// The words of a print other than the notes, each once on the page with its text: where they stand.
std::map<std::string, PdfWord> onceWords(const PdfDrawing& d, const std::vector<std::string>& notes) {
    std::map<std::string, int> n;
    for (const PdfWord& w : d.words) ++n[w.text];
    std::map<std::string, PdfWord> v;
    for (const PdfWord& w : d.words)
        if (n[w.text] == 1 && std::find(notes.begin(), notes.end(), w.text) == notes.end()) v[w.text] = w;
    return v;
}
double cx(const PdfWord& w) { return (w.x0 + w.x1) / 2; }
double cy(const PdfWord& w) { return (w.y0 + w.y1) / 2; }

// Where the figure's words put the note after a press: the words of the figure nearest the note in the first
// print that the second holds once too, the second print's places fitted to the first's by a scale and a shift
// (a zoom, a pan, another layout), the words that do not follow the rest left out. None with fewer than two.
std::optional<std::pair<double, double>> followedTo(const PdfDrawing& before, const PdfDrawing& after,
                                                    const PdfWord& note) {
    const auto a = onceWords(before, {note.text}), b = onceWords(after, {note.text});
    std::vector<std::pair<PdfWord, PdfWord>> pairs;
    for (const auto& [t, w] : a)
        if (b.count(t) && std::hypot(cx(w) - cx(note), cy(w) - cy(note)) < 80 * kMm) pairs.push_back({w, b.at(t)});
    std::sort(pairs.begin(), pairs.end(), [&](const auto& p, const auto& q) {
        return std::hypot(cx(p.first) - cx(note), cy(p.first) - cy(note)) <
               std::hypot(cx(q.first) - cx(note), cy(q.first) - cy(note));
    });
    if (pairs.size() > 8) pairs.resize(8);
    while (pairs.size() >= 2) {
        double px = 0, py = 0, qx = 0, qy = 0;
        for (const auto& [p, q] : pairs) px += cx(p), py += cy(p), qx += cx(q), qy += cy(q);
        const double n = static_cast<double>(pairs.size());
        px /= n, py /= n, qx /= n, qy /= n;
        double num = 0, den = 0;
        for (const auto& [p, q] : pairs) {
            num += (cx(p) - px) * (cx(q) - qx) + (cy(p) - py) * (cy(q) - qy);
            den += (cx(p) - px) * (cx(p) - px) + (cy(p) - py) * (cy(p) - py);
        }
        if (den <= 0) return std::nullopt;
        const double s = num / den;
        const auto miss = [&](const std::pair<PdfWord, PdfWord>& pq) {
            return std::hypot(qx + s * (cx(pq.first) - px) - cx(pq.second),
                              qy + s * (cy(pq.first) - py) - cy(pq.second));
        };
        const auto worst = std::max_element(pairs.begin(), pairs.end(),
                                            [&](const auto& p, const auto& q) { return miss(p) < miss(q); });
        if (miss(*worst) > 1 * kMm && pairs.size() > 2) {
            pairs.erase(worst);
            continue;
        }
        return std::pair{qx + s * (cx(note) - px), qy + s * (cy(note) - py)};
    }
    return std::nullopt;
}

// Where the user puts a note.
enum class Place { OnLines, BlankInInk, BesideTitleBlock, Strip, PastFrame, FrameFoot, BesideTable };
const char* name(Place p) {
    switch (p) {
    case Place::OnLines: return "on the figure's lines";
    case Place::BlankInInk: return "on blank paper inside the rectangle around the figure's ink";
    case Place::BesideTitleBlock: return "beside the title block";
    case Place::Strip: return "in the strip beside the title block";
    case Place::PastFrame: return "across the page frame's top";
    case Place::FrameFoot: return "at the frame's foot";
    default: return "beside the value table";
    }
}

class NotePlace : public PrintsPdf {
public:
    static constexpr const char* kNote = "注甲";
    inline static const std::vector<std::string> kRows = {"乙", "丙"};
    NotePlace() { screenW = 19200, screenH = 15360; }

    // The sheet: family 4's component 1 on A4 landscape, 展开1 (its coordinate figure where asked), on the
    // layout page (排版) or the drawing page.
    bool layout = true, figure = false;
    void sheet() {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        draw(4, 4, 0);
        press(*w, "Comxiatu1");
        if (figure) coordinates("Comxiatu1");
        if (layout) press(*w, "Comsixihuitu");
    }
    // The sheet on show composed (预览) unless it is, printed: the PDF read.
    PdfDrawing print() { return printPdf("place"); }
    // From the PDF's points to the frame's twips on the sheet as composed now (the inverse of where the print
    // puts a box: on a print page from the paper's corner, on the drawing page the drawing's corner 5 mm inside
    // the paper's, shrunk evenly where the sheet is larger than the paper less those 5 mm).
    struct ToFrame {
        double ox = 0, oy = 0, k = 1;
        double x(double pt) const { return ox + pt * 20 / k; }
        double y(double pt) const { return oy + pt * 20 / k; }
    };
    ToFrame toFrame(const PdfDrawing& d) {
        const bj::Tuzhizt& z = bj::tuzhizt;
        ToFrame t{z.yepianx, z.yepiany, 1};
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        if (bj::gongzuozt.chuangkouzhuangtai == 3 && !dy.canvas().displayList().empty()) {
            const plat::DrawOp& drawing = dy.canvas().displayList().front();
            const plat::Control& p1 = w->control("Picture1");
            support::PdfPage page;
            page.pageW = d.pageW, page.pageH = d.pageH;
            const support::SheetOnPage on = support::drawingSheetOnPage(page, dy.width(), dy.height());
            t.k = on.k;
            t.ox = p1.left() - drawing.x1 - on.x0 * 20 / t.k, t.oy = p1.top() - drawing.y1 - on.y0 * 20 / t.k;
        }
        return t;
    }
    int slot = 0;  // the note typed last: its box's number
    // 文字, a note typed in a box dragged open at r (frame twips); text-insert mode stays on. Its slot.
    int noteAt(const plat::InkRect& r, const std::string& text) {
        press(*w, "Comcrtxt");
        bandAt(r);
        const int k = slot = bj::wbkcao.wbkdq;
        EXPECT_GT(k, 0) << "no note box";
        if (k > 0) plat::sim::type(w->textBox("Textpic", k), text);
        return k;
    }
    // Before any print, the note as the layout page shows it: its box inside the page frame and off the title
    // block (the print may place it anew; the screen must not show it elsewhere meanwhile).
    void onTheLayoutPage(const std::string& step) {
        if (slot < 1 || bj::gongzuozt.chuangkouzhuangtai != 5) return;
        const plat::Control& b =
            bj::wbkcao.charuwenben == 1 ? w->control("Textpic", slot) : w->control("Textpic" + std::to_string(slot));
        const bj::Tuzhizt& z = bj::tuzhizt;
        const plat::InkRect r{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
        const auto s = [](const plat::InkRect& q) {
            return "(" + std::to_string(std::lround(q.x0)) + ", " + std::to_string(std::lround(q.y0)) + ") - (" +
                   std::to_string(std::lround(q.x1)) + ", " + std::to_string(std::lround(q.y1)) + ") twips";
        };
        const plat::InkRect frame{z.yekuangx, z.yekuangy, z.yekuangx + z.kuangkuan, z.yekuangy + z.yeneigao};
        EXPECT_TRUE(r.x0 >= frame.x0 - 1 && r.y0 >= frame.y0 - 1 && r.x1 <= frame.x1 + 1 && r.y1 <= frame.y1 + 1)
            << step << ": the note's box " << s(r) << " on the screen beyond the page frame " << s(frame);
        const plat::Control& btl = w->control("Picbtl");
        EXPECT_FALSE(r.x0 < btl.left() + btl.width() && btl.left() < r.x1 && r.y0 < btl.top() + btl.height() &&
                     btl.top() < r.y1)
            << step << ": the note's box " << s(r) << " on the screen over the title block";
    }
    // Text-insert mode left, the figure dragged by (dx, dy) pixels by its middle.
    void pan(int dx, int dy) {
        leaveText();
        dragFigure(dx, dy);
    }
    // The foot of the note's editing box dragged down by `by` twips (a resize).
    void resizeFoot(double by) {
        plat::TextBox& b = w->textBox("Textpic", bj::wbkcao.wbkdq);
        const double x = b.width() / 2, y = b.height() - 30;
        plat::sim::mouseMove(b, x, y);
        plat::sim::mouseDown(b, x, y);
        // A pixel inward takes hold of the edge, the next movement drags it.
        plat::sim::mouseMove(b, x, y - plat::screen().twipsPerPixelY);
        plat::sim::mouseMove(b, x, y + by);
        plat::sim::mouseUp(b, x, y + by);
    }
    // Text-insert mode left, the note's box on the drawing dragged by its middle onto the title block's middle.
    void ontoTitleBlock() {
        const int k = bj::wbkcao.wbkdq;
        leaveText();
        plat::TextBox& b = w->textBox("Textpic" + std::to_string(k));
        const plat::Control& btl = w->control("Picbtl");
        const double dx = btl.left() + btl.width() / 2 - b.left() - b.width() / 2;
        const double dy = btl.top() + btl.height() / 2 - b.top() - b.height() / 2;
        const double x = b.width() / 2, y = b.height() / 2;
        // The box follows the pointer: each movement is made from the spot of the box under it.
        plat::sim::mouseMove(b, x, y);
        plat::sim::mouseDown(b, x, y);
        plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
        plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
        plat::sim::mouseUp(b, x, y);
    }
    void validEdit() {
        leaveText();
        openEditor();
        applyEdit(kValidEdit);
        closeEditor();
    }
    void fontUpDown(int n) {
        for (int i = 0; i < n; ++i) press(*w, "Comzihaji");
        onTheLayoutPage("grown by 字号+");
        for (int i = 0; i < n; ++i) press(*w, "Comzihajian");
    }

    // What every print must give of the notes: each read whole once, covering no other word (nor another
    // note), at least 5 mm inside the paper's edge. The failures, one a line; empty when there are none.
    // The rows of a note typed in lines (`own`) are its own words, not covered ones.
    static std::string readable(const PdfDrawing& d, const std::vector<std::string>& notes,
                                const std::vector<std::string>& own = {}) {
        std::string bad;
        for (const std::string& n : notes) {
            const auto word = noteWord(d, n);
            if (!word) {
                bad += n + " not read once as a whole word\n";
                continue;
            }
            const PdfBox b = support::boxOf(*word);
            for (const PdfWord& o : d.words)
                if (o.text != n && std::find(own.begin(), own.end(), o.text) == own.end() &&
                    support::overlap(b, support::boxOf(o)))
                    bad += n + " at " + str(b) + " over '" + o.text + "' at " + str(support::boxOf(o)) + "\n";
            if (b.x0 < 5 * kMm || b.y0 < 5 * kMm || b.x1 > d.pageW - 5 * kMm || b.y1 > d.pageH - 5 * kMm)
                bad += n + " at " + str(b) + " within 5 mm of the paper's edge (" + std::to_string(d.pageW) + " x " +
                       std::to_string(d.pageH) + " pt)\n";
        }
        return bad;
    }
    // How far box b lies from the nearest line or word of the print other than the notes', in points.
    static double fromDrawn(const PdfDrawing& d, const PdfBox& b, const std::vector<std::string>& notes) {
        double best = std::numeric_limits<double>::infinity();
        for (const support::PdfSegment& s : d.lines) best = std::min(best, support::distance(b, s));
        for (const PdfWord& o : d.words)
            if (std::find(notes.begin(), notes.end(), o.text) == notes.end())
                best = std::min(best, support::distance(b, support::boxOf(o)));
        return best;
    }
};

// A press (or a few) made after the note was typed, text-insert mode still on.
struct Press {
    const char* what;
    std::function<void(NotePlace&)> act;
    bool figure = false;    // made on the coordinate figure (修边 edits its outline)
    bool newPaper = false;  // the sheet laid out on another paper: the page itself changes
    bool moves = false;     // the press moves the note itself: it is read whole, clear and inside the frame
};
// A row: where the note is put, on which page, then the press.
struct Row {
    Place place;
    bool layout;
    Press press;
};

class NotePlaces : public NotePlace {
public:
    // The bare sheet's print (no note) of each page and figure, and the frame's twips of its points.
    struct Bare {
        PdfDrawing pdf;
        ToFrame to;
        plat::InkRect pic, ink, btl, table;
    };
    std::map<std::pair<bool, bool>, Bare> bare;
    const Bare& bareSheet() {
        auto it = bare.find({layout, figure});
        if (it != bare.end()) return it->second;
        sheet();
        Bare b;
        const auto rect = [&](const char* n) {
            const plat::Control& c = w->control(n);
            return plat::InkRect{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
        };
        b.pic = rect("Picture1"), b.btl = rect("Picbtl"), b.table = rect("Picture2");
        const plat::PictureBox& p = w->pictureBox("Picture1");
        constexpr double wu = std::numeric_limits<double>::infinity();
        const plat::InkRect r = p.canvas().inkExtent({wu, wu, -wu, -wu});
        b.ink = {p.left() + std::max(r.x0, 0.0), p.top() + std::max(r.y0, 0.0), p.left() + std::min(r.x1, p.width()),
                 p.top() + std::min(r.y1, p.height())};
        b.pdf = print();
        b.to = toFrame(b.pdf);
        return bare[{layout, figure}] = b;
    }
    // A note's box of bw x bh twips with its top left at (x, y) twips, in the bare print's points.
    static PdfBox inPoints(const Bare& b, double x, double y, double bw, double bh) {
        const double x0 = (x - b.to.ox) * b.to.k / 20, y0 = (y - b.to.oy) * b.to.k / 20;
        return {x0, y0, x0 + bw * b.to.k / 20, y0 + bh * b.to.k / 20};
    }
    static constexpr double kW = 1500, kH = 420;
    // Where the note of a place is dragged open, in the frame's twips, chosen on the bare print: on a line of the
    // figure clear of its words, or blank paper (nothing drawn within 3 mm). None where the sheet has no such place.
    std::optional<plat::InkRect> where(Place place) {
        const Bare& b = bareSheet();
        const bj::Tuzhizt& z = bj::tuzhizt;
        const auto blank = [&](double x, double y) {
            return fromDrawn(b.pdf, inPoints(b, x, y, kW, kH), {}) >= 3 * kMm;
        };
        const auto rect = [](double x, double y) { return plat::InkRect{x, y, x + kW, y + kH}; };
        switch (place) {
        case Place::OnLines: {
            // The segment of a line of the figure nearest the ink's middle that a note's box can sit on (the
            // line through its middle) without covering a word.
            const double mx = (b.ink.x0 + b.ink.x1) / 2, my = (b.ink.y0 + b.ink.y1) / 2;
            std::optional<plat::InkRect> best;
            double bestD = std::numeric_limits<double>::infinity();
            for (const support::PdfSegment& s : b.pdf.lines) {
                if (std::hypot(s.x1 - s.x0, s.y1 - s.y0) < 2 * kMm) continue;
                const double x = b.to.x((s.x0 + s.x1) / 2) - kW / 3, y = b.to.y((s.y0 + s.y1) / 2) - kH / 2;
                if (x < b.ink.x0 || y < b.ink.y0 || x + kW > b.ink.x1 || y + kH > b.ink.y1) continue;
                const PdfBox box = inPoints(b, x, y, kW, kH);
                bool clear = true;
                for (const PdfWord& o : b.pdf.words)
                    clear = clear && support::distance(box, support::boxOf(o)) >= 1 * kMm;
                const double d = std::hypot(x - mx, y - my);
                if (clear && d < bestD) bestD = d, best = rect(x, y);
            }
            return best;
        }
        case Place::BlankInInk:
            // From the ink rectangle's lower left corner up and along.
            for (double y = b.ink.y1 - kH - 60; y >= b.ink.y0; y -= 120)
                for (double x = b.ink.x0 + 60; x + kW <= b.ink.x1; x += 120)
                    if (blank(x, y)) return rect(x, y);
            return std::nullopt;
        case Place::BesideTitleBlock: {
            const double x = std::max(b.pic.x0, z.yekuangx) + 150, y = b.ink.y1 + 20;
            if (y + kH < b.btl.y1 && x + kW < b.btl.x0 && blank(x, y)) return rect(x, y);
            return std::nullopt;
        }
        case Place::Strip: {
            const double y = std::max(z.yekuangy + z.kuanggao, b.pic.y1) + 150, x = z.yekuangx + 300;
            if (y + kH < b.btl.y1 && x + kW < b.btl.x0 && blank(x, y)) return rect(x, y);
            return std::nullopt;
        }
        case Place::PastFrame: return rect(z.yekuangx + 0.3 * z.kuangkuan, z.yekuangy - kH / 2);
        case Place::FrameFoot: {
            // Its three rows end just above the foot as typed: the font buttons grow them past it.
            const double x = z.yekuangx + 300, y = z.yekuangy + z.yeneigao - 800;
            return x + kW < b.btl.x0 ? std::optional(rect(x, y)) : std::nullopt;
        }
        default: {
            const double mid = (b.table.y0 + b.table.y1) / 2;
            return plat::InkRect{b.table.x1 + 100, mid, b.table.x1 + 2700, mid + 450};
        }
        }
    }
    static bool blankPlace(Place p) { return p != Place::OnLines && p != Place::PastFrame; }
    // The page frame as the print draws it: the lines that run across most of the page.
    static std::optional<PdfBox> frame(const PdfDrawing& d) {
        std::optional<PdfBox> f;
        for (const support::PdfSegment& s : d.lines) {
            const bool across = std::fabs(s.y1 - s.y0) < 0.5 && std::fabs(s.x1 - s.x0) > 0.6 * d.pageW;
            const bool down = std::fabs(s.x1 - s.x0) < 0.5 && std::fabs(s.y1 - s.y0) > 0.6 * d.pageH;
            if (!across && !down) continue;
            const PdfBox l{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1)};
            f = !f ? l
                   : PdfBox{std::min(f->x0, l.x0), std::min(f->y0, l.y0), std::max(f->x1, l.x1), std::max(f->y1, l.y1)};
        }
        return f;
    }
    // The note typed at its place: a one-row note, three rows at the frame's foot (that the font buttons grow).
    std::optional<plat::InkRect> typeNote(Place place) {
        const auto at = where(place);
        if (!at) return std::nullopt;
        sheet();
        const int k = noteAt(*at, kNote);
        if (k > 0 && (place == Place::FrameFoot)) w->textBox("Textpic", k).setText(std::string(kNote) + "\r\n乙\r\n丙");
        return at;
    }
    // Each row: the note typed at its place and printed as typed (once a place), then typed afresh, the press
    // made and the sheet printed: the rules held from the two prints. The rows that fail are counted.
    void rows(const std::vector<Row>& table) {
        const auto failures = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        std::map<std::tuple<Place, bool, bool>, PdfDrawing> typed;
        int failing = 0;
        std::string failed;
        for (const Row& r : table) {
            const std::string what =
                std::string(r.layout ? "layout page, " : "drawing page, ") + name(r.place) + ", " + r.press.what;
            SCOPED_TRACE(what);
            const int before = failures();
            layout = r.layout, figure = r.press.figure;
            const auto key = std::tuple(r.place, layout, figure);
            if (!typed.count(key)) {
                const auto at = typeNote(r.place);
                if (!at) {
                    ADD_FAILURE() << "the sheet has no place " << name(r.place);
                    ++failing;
                    continue;
                }
                leaveText();
                typed[key] = print();
                const PdfDrawing& t = typed[key];
                EXPECT_EQ(readable(t, {kNote}, kRows), "") << "as typed";
                const auto word = noteWord(t, kNote);
                const Bare& b = bare.at({layout, figure});
                const PdfBox box = inPoints(b, at->x0, at->y0, kW, kH);
                if (word && r.place == Place::OnLines) {
                    EXPECT_LE(fromDrawn(t, support::boxOf(*word), {kNote}), 3 * kMm)
                        << "as typed: the note " << str(support::boxOf(*word)) << " not on the figure's lines";
                }
                if (word && blankPlace(r.place) && r.place != Place::BesideTable) {
                    EXPECT_NEAR(word->x0, box.x0, 3) << "as typed: not where the user put it, " << str(box);
                    EXPECT_NEAR(word->y0, box.y0, 3) << "as typed: not where the user put it, " << str(box);
                }
            }
            const PdfDrawing& t = typed[key];
            ASSERT_TRUE(typeNote(r.place));
            onTheLayoutPage("as typed");
            r.press.act(*this);
            onTheLayoutPage("after the press");
            leaveText();
            const PdfDrawing got = print();
            check(r, t, got);
            if (failures() != before) ++failing, failed += "\n  " + what;
        }
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        RecordProperty("rowsFailing", failing);
        EXPECT_EQ(failing, 0) << "of " << table.size() << " rows:" << failed;
    }
    void check(const Row& r, const PdfDrawing& typed, const PdfDrawing& got) {
        EXPECT_EQ(readable(got, {kNote}, kRows), "");
        const auto was = noteWord(typed, kNote), is = noteWord(got, kNote);
        if (!was || !is) return;
        const PdfBox box = support::boxOf(*is);
        const auto f = frame(got);
        if (r.layout && f) {
            // The reader's box of a word reaches a little past its line's box.
            EXPECT_TRUE(box.x0 >= f->x0 - 1 && box.y0 >= f->y0 - 1 && box.x1 <= f->x1 + 1 && box.y1 <= f->y1 + 1)
                << "the note " << str(box) << " beyond the page frame " << str(*f);
        }
        if (r.press.moves) return;
        if (r.place == Place::OnLines) {
            const auto to = followedTo(typed, got, *was);
            ASSERT_TRUE(to) << "no two words of the figure in both prints";
            // The figure's words keep their size through a zoom while the lines scale: 3 mm. Where a word of the
            // figure now stands within those 3 mm of that place, the note may have had to go to the free place
            // nearest to it, on the lines still.
            const double w = is->x1 - is->x0 + 6 * kMm, h = is->y1 - is->y0 + 6 * kMm;
            const PdfBox there{to->first - w / 2, to->second - h / 2, to->first + w / 2, to->second + h / 2};
            bool covered = false;
            for (const PdfWord& o : got.words)
                covered = covered || (o.text != kNote && support::overlap(there, support::boxOf(o)));
            const double near = covered ? 10 * kMm : 3 * kMm;
            EXPECT_NEAR(cx(*is), to->first, near) << "off its place on the figure, across";
            EXPECT_NEAR(cy(*is), to->second, near) << "off its place on the figure, down";
            EXPECT_LE(fromDrawn(got, box, {kNote}), 3 * kMm) << "the note " << str(box) << " off the figure's lines";
            return;
        }
        // The drawing page's print is its sheet shrunk onto the paper, as much as the drawing needs: a place on it
        // is the layout page's.
        if (!blankPlace(r.place) || r.press.newPaper || !r.layout) return;
        // It stays on the page unless its place as typed is covered now by a word of the sheet.
        const PdfBox wasBox = support::boxOf(*was);
        bool covered = false;
        for (const PdfWord& o : got.words)
            covered = covered || (o.text != kNote && support::overlap(wasBox, support::boxOf(o)));
        if (covered && r.place == Place::BesideTable) return;
        if (!covered || std::fabs(is->x0 - was->x0) < 1.5) {
            EXPECT_NEAR(is->x0, was->x0, 1.5) << "moved off its place on the page, where nothing covers it";
            EXPECT_NEAR(is->y0, was->y0, 1.5) << "moved off its place on the page, where nothing covers it";
        }
    }
};

Press button(const char* what, std::vector<const char*> names, bool figure = false) {
    return {what,
            [names](NotePlace& p) {
                for (const char* n : names) {
                    p.leaveText();
                    p.press(*p.w, n);
                }
            },
            figure};
}
// The presses of the table: each view, the zoom, the pan, 修边 after a pan (with and without a zoom), the other
// page's button and back, another paper, the font buttons (also after a print that composed the sheet).
std::vector<Press> presses(bool layout) {
    std::vector<Press> v = {
        button("展开1 again", {"Comxiatu1"}),
        button("构件图, 展开1", {"Comshitu", "Comxiatu1"}),
        button("放大", {"Comfada"}),
        button("缩小 twice", {"Comsuxi", "Comsuxi"}),
        {"the figure dragged 40, 30 px", [](NotePlace& p) { p.pan(40, 30); }},
        {"坐标图, dragged 40, 30 px, 修边 with a valid edit",
         [](NotePlace& p) {
             p.pan(40, 30);
             p.validEdit();
         },
         true},
        {"坐标图, 放大, dragged 40, 30 px, 修边 with a valid edit",
         [](NotePlace& p) {
             p.leaveText();
             p.press(*p.w, "Comfada");
             p.pan(40, 30);
             p.validEdit();
         },
         true},
        layout ? button("绘图, 排版", {"Comqupihuitu", "Comsixihuitu"}) : button("排版", {"Comsixihuitu"}),
        {"字号+ three times, 字号− three times", [](NotePlace& p) { p.fontUpDown(3); }},
        // The print composes the sheet; the font buttons then act on the note typed last: the note grows in the
        // next print and is as typed after 字号−.
        {"打印, 字号+, 打印, 字号−",
         [](NotePlace& p) {
             p.leaveText();
             const auto was = noteWord(p.print(), NotePlace::kNote);
             p.press(*p.w, "Comzihaji");
             const auto grown = noteWord(p.print(), NotePlace::kNote);
             EXPECT_TRUE(was && grown && grown->y1 - grown->y0 > was->y1 - was->y0 + 0.5)
                 << "字号+ after a print did not grow the note";
             p.press(*p.w, "Comzihajian");
         }},
    };
    if (layout)
        v.push_back({"A3 ticked in the settings, 打印, 展开1",
                     [](NotePlace& p) {
                         p.leaveText();
                         p.press(*p.w, "Comdayi");
                         if (!bj::formdysz().exists()) return;
                         plat::sim::click(bj::formdysz().get().optionButton("Opzhihao", 3));
                         p.print();
                         p.press(*p.w, "Comxiatu1");
                     },
                     false, true});
    return v;
}

// The presses that move a note themselves, each with the place it starts from: the note must end inside the
// frame, clear of every word, before any print.
const Row kMoving[] = {
    {Place::Strip,
     true,
     {"its box's foot dragged 2000 twips down past the frame", [](NotePlace& p) { p.resizeFoot(2000); }, false, false,
      true}},
    {Place::Strip,
     true,
     {"dragged by its middle onto the title block", [](NotePlace& p) { p.ontoTitleBlock(); }, false, false, true}},
    {Place::OnLines,
     true,
     {"the figure dragged 300, 250 px, as far as it goes", [](NotePlace& p) { p.pan(300, 250); }, false, false, true}},
    {Place::OnLines,
     false,
     {"the figure dragged 300, 250 px, as far as it goes", [](NotePlace& p) { p.pan(300, 250); }, false, false, true}},
};

TEST_F(NotePlaces, ANoteAPressMovesEndsInsideTheFrameClearOfEveryWord) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    rows({std::begin(kMoving), std::end(kMoving)});
}

TEST_F(NotePlaces, EveryNoteIsPrintedWhereTheUserPutItAndCanBeRead) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    std::vector<Row> table;
    for (const Place p :
         {Place::OnLines, Place::BlankInInk, Place::BesideTitleBlock, Place::Strip, Place::PastFrame, Place::FrameFoot})
        for (const Press& pr : presses(true))
            // 修边 edits the coordinate figure, which leaves no blank paper beside the title block.
            if (!(pr.figure && p == Place::BesideTitleBlock)) table.push_back({p, true, pr});
    // On the drawing page the pan carries the figure under a note on blank paper: the pan rows there are the
    // note on the figure's.
    for (const Place p : {Place::OnLines, Place::BlankInInk})
        for (const Press& pr : presses(false))
            if (p == Place::OnLines || std::string(pr.what).find("dragged") == std::string::npos)
                table.push_back({p, false, pr});
    table.push_back({Place::BesideTable, false, button("排版", {"Comsixihuitu"})});
    table.push_back({Place::BesideTable, false, button("放大", {"Comfada"})});
    rows(table);
}

// Two, then five, one-row notes typed on blank paper below right of the drawing on the drawing page of a
// 1920 x 1080 screen, then 排版: the layout must move them; each is read whole, on no other note and no word.
class NotesMoved : public NotePlace {
public:
    NotesMoved() { screenW = 28800, screenH = 16200; }
};
TEST_F(NotesMoved, NotesOneLayoutMustMoveAreEachReadOnNoOtherAndNoWord) {
    if (!fs::exists("/usr/bin/pdftocairo") || !fs::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no poppler tools to read the PDF";
    for (const int count : {2, 5}) {
        SCOPED_TRACE(std::to_string(count) + " notes");
        layout = false, figure = false;
        sheet();
        const plat::Control& p = w->control("Picture1");
        const plat::Control& frame = w->control("Picframe");
        std::vector<std::string> notes;
        for (int i = 0; i < count; ++i) {
            // Two to a row, the rows 480 twips apart.
            const double x = p.left() + p.width() - 1800 + (i % 2) * 1500, y = p.top() + p.height() + 120 + i / 2 * 480;
            ASSERT_LT(frame.top() + y + 420, plat::screen().heightTwips) << "no room on the screen below the drawing";
            notes.push_back("注" + std::to_string(i + 1) + "号");
            // 文字 once: each note's band dragged open in the same text-insert mode.
            if (i == 0) press(*w, "Comcrtxt");
            const uint8_t before = bj::wbkcao.wbkzuihou;
            bandAt({x, y, x + 1300, y + 400});
            ASSERT_GT(bj::wbkcao.wbkzuihou, before) << "no note box for " << notes.back();
            plat::sim::type(w->textBox("Textpic", bj::wbkcao.wbkdq), notes.back());
        }
        leaveText();
        ASSERT_EQ(readable(print(), notes), "") << "as typed";
        press(*w, "Comsixihuitu");
        EXPECT_EQ(readable(print(), notes), "") << "after 排版";
    }
}

}  // namespace
}  // namespace sequence
