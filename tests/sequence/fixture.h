// A family window driven as a user drives it, in any order, beside the same window started afresh: the
// presses of the drawing pages, the print pages, the coordinate figure, its editor and listing, the notes
// and the title block, and what they give (the coordinate table, the composed sheet, the DXF drawing).
// Redraws are counted where the page fit asks for them, so that a press that never returns fails its step
// instead of hanging the test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "golden/dump.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "note_lines.h"
#include "output/formdysz.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "shell/formzktl.h"
#include "support/delivered.h"
#include "typewin/framework/gouzi.h"
#include "typewin/shell/familywindow.h"

namespace sequence {

namespace fs = std::filesystem;

// Thrown by the counted redraw past its bound: no trap of the program catches it, so the press ends.
struct RedrawBound {};

// The redraws of the page fit, counted per step between start() and end(); past `bound` the step is ended.
// Redraws outside a step are not counted: the counter lives as long as the test program, and a bound that
// a test's earlier presses, or an earlier test's, had used up would cut a later press short.
struct RedrawCounter {
    long count = 0;
    long bound = 1000;
    bool counting = false;
    bool tripped = false;
    long most = 0;  // the most any step took
    void start() { count = 0, counting = true, tripped = false; }
    void end() { most = std::max(most, count), counting = false; }
};
inline RedrawCounter& redraws() {
    static RedrawCounter c;
    return c;
}

inline void zaiHuitu() {
    RedrawCounter& c = redraws();
    if (!c.counting) return;
    if (++c.count > c.bound) {
        c.tripped = true;
        throw RedrawBound{};
    }
}

// The page fit's trial draws and the drawing driver's passes (each ends by placing the page), counted.
// Installed once over the program's own hooks.
inline void countRedraws() {
    static bool done = false;
    if (done) return;
    done = true;
    if (auto fit = bj::gouzi().yemianShiying) {
        bj::gouzi().yemianShiying = [fit](const std::function<void()>& redraw) {
            fit([&redraw] {
                zaiHuitu();
                redraw();
            });
        };
    }
    if (auto place = bj::gouzi().yemianDingwei) {
        bj::gouzi().yemianDingwei = [place] {
            zaiHuitu();
            place();
        };
    }
}

// The seven computed components, component 1 of each family.
constexpr int kFamilies[] = {1, 2, 3, 4, 5, 6, 7};

// The valid edit every outline takes (move A2..A4 by 10 mm upwards) and a refused one (start after end).
struct Edit {
    const char* from;
    const char* to;
};
constexpr Edit kValidEdit{"A2", "A4"};
constexpr Edit kRefusedEdit{"A4", "A2"};

struct WindowTest : support::DeliveredProgramTest {
    plat::ManualClock manualClock;
    bj::FamilyWindow* w = nullptr;
    int family = 0;

    // The program on the delivered data, its outputs kept in the test's folder.
    // The screen the program starts on, in twips: 1024 x 768 unless a test says otherwise.
    double screenW = 15360, screenH = 11520;
    void startFresh() {
        ASSERT_NO_FATAL_FAILURE(startDelivered("sequence", screenW, screenH, 0));
        seams();
    }
    void seams() {
        plat::setClock(&manualClock);
        plat::setOpenAddressHandler([](const std::string&) {});
        plat::setCadFactory({});
        plat::setCadOutputDir((dir / "cad").string());
        const fs::path out = dir / "out";
        plat::setSaveFileHandler(
            [out](const plat::SaveFileRequest&) -> std::optional<std::string> { return (out / "saved").string(); });
        countRedraws();
        redraws() = {};
    }
    // The program as it starts with its main window on show and its cover closed: family windows are opened
    // by the main window's own clicks.
    void startWithMainWindow() {
        if (!support::haveDeliveredData()) GTEST_SKIP() << "no delivered data beside the tests";
        support::layDeliveredProgram(*this, "sequence", 15360, 11520, 0);
        seams();
        // Past the first use: the first-use settings dialog has tests of its own.
        bj::xieShezhi("qidong", "shoucicad", "1");
        bj::Formzhua& m = bj::formzhua().get();
        m.show();
        plat::sim::waitShown(m);
        bj::guanbiFengmian();
        ASSERT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;
    }
    void closeAll() {
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        if (bj::formzhebian().exists()) bj::formzhebian().unload();
        if (bj::formzbsj().exists()) bj::formzbsj().unload();
        if (bj::formdysz().exists()) bj::formdysz().unload();
        if (bj::formzktl().exists()) bj::formzktl().unload();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        plat::setCadOutputDir("");
        plat::setClock(nullptr);
        plat::setOpenAddressHandler({});
        plat::setSaveFileHandler({});
        restore();
        w = nullptr;
    }
    void SetUp() override {}
    void TearDown() override { closeAll(); }

    // Component 1 of family f at its example values on paper A<paper> in orientation o, drawn.
    void draw(int f, int paper, int o) {
        family = f;
        w = &open(f);
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        paperAndDraw(paper, o);
    }
    void paperAndDraw(int paper, int o) {
        w->optionButton("Opzhihao", paper).setValue(true);
        w->optionButton("Optzfx", o).setValue(true);
        press(*w, "Comhuitu");
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << (boxes.empty() ? "" : boxes.front().prompt);
    }
    // The pattern views the bar offers (the view buttons but the component view).
    std::vector<std::string> patternViews() {
        std::vector<std::string> v;
        for (const std::string& n : offeredViews(*w))
            if (n.rfind("Comxiatu", 0) == 0 && n.size() == 9) v.push_back(n);
        return v;
    }
    // The coordinate figure of a pattern view: its button shows under the view button the pointer rests on.
    void coordinates(const std::string& view) {
        plat::sim::mouseMove(w->control(view), 45, 45);
        plat::sim::mouseMove(w->control(view), 46, 44);
        press(*w, "Comzbsj");
    }
    // A note's band dragged open at r (frame twips) in text-insert mode: on the figure's tool image where r begins
    // on it, else on the sheet.
    void bandAt(const plat::InkRect& r) {
        plat::Control& im = w->control("Imagetext");
        const bool onImage =
            r.x0 >= im.left() && r.y0 >= im.top() && r.x0 < im.left() + im.width() && r.y0 < im.top() + im.height();
        plat::Control& on = onImage ? im : w->control("Picframe");
        const double ox = onImage ? im.left() : 0, oy = onImage ? im.top() : 0;
        plat::sim::mouseDown(on, r.x0 - ox, r.y0 - oy);
        plat::sim::mouseMove(on, (r.x0 + r.x1) / 2 - ox, (r.y0 + r.y1) / 2 - oy);
        plat::sim::mouseUp(on, r.x1 + 20 - ox, r.y1 + 20 - oy);
    }
    // The figure dragged by (dx, dy) pixels by its middle.
    void dragFigure(int dx, int dy) {
        plat::Control& fig = w->control("Picture1");
        const double x = fig.width() / 2, y = fig.height() / 2;
        const double px = plat::screen().twipsPerPixelX, py = plat::screen().twipsPerPixelY;
        // The figure follows the pointer: each movement is made from the spot of the figure under it.
        plat::sim::mouseDown(fig, x, y);
        plat::sim::mouseMove(fig, x + dx * px / 2, y + dy * py / 2);
        plat::sim::mouseMove(fig, x + dx * px / 2, y + dy * py / 2);
        plat::sim::mouseUp(fig, x, y);
    }
    void openEditor() { press(*w, "Comzhebian"); }
    void applyEdit(const Edit& e) {
        bj::Formzhebian& f = bj::formzhebian().get();
        plat::sim::click(f.optionButton("Opgnxz", 3));
        f.textBox("Textgbwt").setText("10");
        f.textBox("Textazbyd").setText("90");
        f.textBox("Textqshao").setText(e.from);
        f.textBox("Textjshao").setText(e.to);
        plat::sim::click(f.commandButton("Comxiugai"));
    }
    void closeEditor() {
        if (bj::formzhebian().exists()) plat::sim::click(bj::formzhebian().get().commandButton("Comexit"));
    }
    // The function the edge-line editor offers when opened on the window's coordinate figure (its option
    // buttons' numbers that are set); the editor is closed again.
    std::vector<std::string> editorFunction() {
        openEditor();
        std::vector<std::string> v;
        if (!bj::formzhebian().exists()) return v;
        for (int k = 0; k <= 4; ++k)
            if (bj::formzhebian().get().optionButton("Opgnxz", k).value()) v.push_back(std::to_string(k));
        closeEditor();
        return v;
    }

    // The DXF drawing of the last CAD output, read back, one canonical line per entity.
    static std::vector<std::string> dxfEntities() {
        std::vector<std::string> v;
        const std::string f = plat::lastCadFile();
        if (f.empty() || !fs::exists(f)) return v;
        for (const plat::DxfEntity& e : plat::readDxf(f)) {
            using golden::num;
            std::string s = e.arc ? "arc " + num(e.a[0]) + " " + num(e.a[1]) + " r=" + num(e.radius) + " " +
                                        golden::deg(e.startAngle) + " " + golden::deg(e.endAngle)
                                  : "line " + num(e.a[0]) + " " + num(e.a[1]) + " " + num(e.b[0]) + " " + num(e.b[1]);
            v.push_back(s + " " + e.layer);
        }
        return v;
    }
    // A CAD output of the view shown: its entities; the one message names the file.
    std::vector<std::string> cad() {
        const size_t before = boxes.size();
        press(*w, "ComCAD");
        EXPECT_EQ(boxes.size(), before + 1) << "one message for the file";
        return dxfEntities();
    }
    // The texts of the coordinate table (Picture2 of the coordinate figure), in order.
    std::vector<std::string> tableTexts() {
        std::vector<std::string> v;
        for (const plat::DrawOp& op : w->pictureBox("Picture2").canvas().displayList())
            if (op.kind == plat::OpKind::Text) v.push_back(op.text);
        return v;
    }
    // The box the sheet copies note `text` from in window f: the editing box while text-insert mode is on, else
    // the box on the drawing; none where no box holds the note.
    static const plat::TextBox* noteBox(bj::FamilyWindow& f, const std::string& text) {
        for (int k = 1; k <= 5; ++k) {
            const plat::TextBox& b =
                bj::wbkcao.charuwenben == 1 ? f.textBox("Textpic", k) : f.textBox("Textpic" + std::to_string(k));
            if (b.text() == text) return &b;
        }
        return nullptr;
    }
    // Where the PDF of the sheet window f shows composed puts the top left of box b, in points: where the box stands
    // on the page, whose corner is the paper outline's on a print page; on the drawing page, where it stands from
    // the drawing, which the sheet paints first, at its place on the sheet. The drawing page's print is shrunk
    // evenly where the sheet is larger than the page; 20 twips a point.
    static NoteAt printedAt(bj::FamilyWindow& f, const plat::Control& b, const support::PdfPage& pdf) {
        const bj::Tuzhizt& z = bj::tuzhizt;
        double ox = z.yepianx, oy = z.yepiany, k = 1, px = 0, py = 0;
        const plat::PictureBox& dy = f.pictureBox("Picdayin");
        if (bj::gongzuozt.chuangkouzhuangtai == 3 && !dy.canvas().displayList().empty()) {
            const plat::DrawOp& drawing = dy.canvas().displayList().front();
            const plat::Control& p1 = f.control("Picture1");
            ox = p1.left() - drawing.x1, oy = p1.top() - drawing.y1;
            const support::SheetOnPage on = support::drawingSheetOnPage(pdf, dy.width(), dy.height());
            k = on.k, px = on.x0, py = on.y0;
        }
        return {px + (b.left() - ox) * k / 20, py + (b.top() - oy) * k / 20};
    }
    // The notes of `notes` the PDF of the sheet window f shows composed does not hold at their boxes' places in
    // whole words, each said with the place it was looked for at; none when it holds them all.
    static std::string notesAwayFromTheirBoxes(bj::FamilyWindow& f, const std::vector<std::string>& notes,
                                               const support::PdfPage& pdf) {
        std::vector<NoteBox> placed;
        std::string away;
        for (const std::string& n : notes) {
            if (const plat::TextBox* box = noteBox(f, n)) placed.push_back({oneLine(n), printedAt(f, *box, pdf)});
            else away += "no box holds note " + n + "\n";
        }
        const std::vector<PdfWord> words = partedAtNotes(pdf.words, placed);
        for (const NoteBox& n : placed)
            if (!notePrinted(words, n.text, n.at))
                away += "note " + n.text + " not printed at its box's place, (" + std::to_string(n.at.x) + ", " +
                        std::to_string(n.at.y) + ") pt\n";
        return away;
    }
    // The composed sheet's items, less the texts the user typed (notes and title-block entries).
    // A text typed into a box made narrow is printed a line at a time: the lines that together make it are
    // left out too. fromDrawing: the items are placed from the drawing's corner, where the sheet begins at it
    // or at a note the user typed beside it (the drawing page's sheet covers both).
    std::vector<std::string> sheetItems(const std::set<std::string>& typed, bool fromDrawing = false) {
        std::vector<plat::DrawOp> ops = w->pictureBox("Picdayin").canvas().displayList();
        if (fromDrawing && !ops.empty()) {
            // The drawing is painted first.
            const double dx = ops.front().x1, dy = ops.front().y1;
            for (plat::DrawOp& op : ops) {
                op.x1 -= dx, op.x2 -= dx, op.y1 -= dy, op.y2 -= dy;
                op.bx0 -= dx, op.bx1 -= dx, op.by0 -= dy, op.by1 -= dy;
            }
        }
        std::vector<bool> out(ops.size(), false);
        for (size_t i = 0; i < ops.size(); ++i) {
            std::string lines;
            for (size_t j = i; j < ops.size() && ops[j].kind == plat::OpKind::Text; ++j) {
                lines += ops[j].text;
                if (typed.count(lines))
                    std::fill(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j) + 1, true);
            }
        }
        std::vector<std::string> v;
        for (size_t i = 0; i < ops.size(); ++i)
            if (!out[i]) golden::dumpOp(ops[i], "", v);
        return v;
    }
};

}  // namespace sequence
