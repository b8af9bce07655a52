// Any order of presses: a seeded random walk over the window of each computed component (view buttons, the
// coordinate figure, the print sheet and its composition, the print dialog, the parameter page and a new
// draw on another paper, another paper ticked in the print settings and printed, the zoom, the edge-line
// editor with a valid and a refused edit, notes typed with text-insert mode left on, title-block entries, the
// coordinate listing saved, the CAD output). After each step: the press returned within a bounded number of
// redraws; no run-time error was logged without a message; what the user typed is still there; the sheet is
// laid out on the window's paper or stays on its own; and the coordinate table, the composed sheet and the
// DXF drawing seen are what a fresh window gives along the plain route for the same component, view, output,
// page, the paper the sheet is laid out on and edits (compared after the walk, each reference drawn once in a
// fresh window).
// With several windows the program starts from its main window; the walk opens other families by its
// labels, comes back to a window by the window manager's activation or a click into it, and prints a sheet
// to a PDF of the window's paper; each window keeps its own account of what the user did there, and the
// window a step acts in must still be open after it. The same steps can be given as a script (the words a
// failed walk lists): the routes below, and WALK_REPLAY; WALK_SEEDS, WALK_STEPS and WALK_FAMILIES add walks
// beside CI's (see README.md).
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#include "fixture.h"
#include "model/biaotilan.h"
#include "model/tuzhizt.h"
#include "note_lines.h"
#include "support/command_output.h"
#include "view/sheetcalc.h"

namespace sequence {
namespace {

struct WalkCase {
    int family;
    unsigned seed;
    int steps;
    int windows = 1;      // the family windows the walk may have open at once
    bool dialog = false;  // the print settings left open while the walk goes on, and their 打印 pressed later
    bool tick = false;    // another paper ticked in the print settings and their 打印 pressed
};

// What a fresh window is asked for to compare with what the walk saw.
struct Route {
    enum Kind { Table, Sheet, Dxf } kind;
    int family = 0;
    int view = 0;    // 0 the component view
    int mode = 1;    // 1 the drawing, 2 the coordinate figure
    int page = 3;    // 3 the drawing page, 5 the print sheet
    int paper = 4;   // A<paper>
    int orient = 0;  // 0 landscape
    int edits = 0;   // valid edits applied to the view's outline
    std::string key() const {
        std::ostringstream s;
        s << "family " << family << " "
          << (kind == Table   ? "table"
              : kind == Sheet ? "sheet"
                              : "dxf")
          << " view " << view;
        if (kind == Sheet) s << " mode " << mode << " page " << page << " A" << paper << (orient ? " portrait" : "");
        s << " edits " << edits;
        return s.str();
    }
    bool operator<(const Route& o) const { return key() < o.key(); }
};

struct Seen {
    Route route;
    std::vector<std::string> got;
    size_t step;  // after which step of the log
};

// The walk's account of what the user did in one family window.
struct Account {
    int family = 0;
    bj::FamilyWindow* form = nullptr;
    int paper = 4, orient = 0;            // the paper of the next layout, as the parameter page shows it
    int sheetPaper = 4, sheetOrient = 0;  // the paper the sheet on show is laid out on
    int outlineView = -1, edits = 0;      // the view whose outline the edits were made on
    bool zoomed = false;                  // the sheet's scale was changed by hand since the draw
    std::vector<std::string> notes;       // typed and not deleted
    std::map<int, std::string> titles;
    std::string heading;  // the parameter page's heading: the component's name
};

class WalkBase : public WindowTest {
protected:
    std::mt19937 rng;
    std::string name;              // the walk, for the messages
    std::vector<std::string> log;  // the steps taken
    std::vector<Seen> seen;
    std::vector<Account> windows;  // the family windows opened, in order
    size_t current = 0;
    int most = 1;         // the family windows open at most
    bool dialog = false;  // steps with the print settings left open
    bool tick = false;    // steps that tick another paper in the print settings
    int typedCount = 0;
    bool cadStep = false;
    int pdfPages = 0;

    Account& me() { return windows[current]; }
    int pickInt(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool shown(const std::string& n) { return w->has(n) && w->control(n).visible() && w->control(n).enabled(); }
    int page() const { return bj::gongzuozt.chuangkouzhuangtai; }
    bool composed() const { return bj::dayinsz.dayintuhecheng == 1; }

    std::string trail(size_t upto) const {
        std::string s;
        for (size_t i = 0; i <= upto && i < log.size(); ++i) s += "\n  " + std::to_string(i + 1) + ". " + log[i];
        return s;
    }
    std::string where() const { return name + ", steps:" + trail(log.size()); }

    // The moves, each as a user makes it; false when the window does not offer it now. Each one logs itself
    // in the words a scripted walk gives it (see act).
    bool pressView(const std::string& v) {
        if (!shown(v)) return false;
        log.push_back(v);
        press(*w, v);
        return true;
    }
    bool figureOf(const std::string& v) {
        if (!shown(v)) return false;
        // Where no figure is offered the pointer went there all the same: the log keeps the hover.
        hover(v);
        if (!shown("Comzbsj")) return false;
        log.back() = "坐标图 of " + v;
        press(*w, "Comzbsj");
        return true;
    }
    void hover(const std::string& v) {
        plat::sim::mouseMove(w->control(v), 45, 45);
        plat::sim::mouseMove(w->control(v), 46, 44);
        log.push_back("hover over " + v);
    }
    bool print() {
        if (!button("Comdayi", "打印")) return false;
        if (bj::formdysz().exists()) bj::formdysz().get().commandButton("Comquxi").onClick();
        return true;
    }
    // 打印 in the bar, the print settings left open while the walk goes on.
    bool openSettings() {
        if (bj::formdysz().exists()) return false;
        return button("Comdayi", "打印, settings left open");
    }
    // 打印 in the print settings left open: their window's sheet as it shows it now goes to a PDF on the
    // window's paper, or the user is told why nothing was printed. Their window is the one at work after.
    bool confirmSettings() {
        if (!bj::formdysz().exists()) return false;
        bj::Formdysz& d = bj::formdysz().get();
        bj::FamilyForm* owner = d.suoshu().get();
        size_t k = windows.size();
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i].form == owner) k = i;
        if (k == windows.size()) return false;
        log.push_back(k == current ? "打印 in the settings"
                                   : "打印 in the settings of family " + std::to_string(windows[k].family));
        // The paper the user drew on: the settings show it, however long they were open.
        EXPECT_TRUE(d.optionButton("Opzhihao", windows[k].paper).value())
            << "the settings do not show their window's A" << windows[k].paper << "\n"
            << where();
        const fs::path pdf = dir / "out" / ("page" + std::to_string(++pdfPages));
        int asked = 0;
        plat::setSaveFileHandler([pdf, &asked](const plat::SaveFileRequest&) -> std::optional<std::string> {
            ++asked;
            return pdf.string();
        });
        const size_t msgs = boxes.size();
        // The press makes the settings the window in front; closed, they leave their own window in front.
        d.window()->activateWindow();
        plat::doEvents();
        if (bj::formdysz().exists()) plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        if (bj::FamilyForm* f = bj::formdysz().exists() ? nullptr : owner) f->window()->activateWindow();
        plat::doEvents();
        const fs::path out = dir / "out";
        plat::setSaveFileHandler(
            [out](const plat::SaveFileRequest&) -> std::optional<std::string> { return (out / "saved").string(); });
        become(k);
        const bool printed = fs::exists(pdf.string() + ".pdf") || fs::exists(pdf);
        EXPECT_FALSE(bj::formdysz().exists()) << "the settings stayed open\n" << where();
        if (printed) expectNotesIn(fs::exists(pdf) ? pdf : fs::path(pdf.string() + ".pdf"), windows[k]);
        if (!printed) {
            EXPECT_GT(boxes.size(), msgs)
                << "打印 printed nothing and said nothing (page " << page() << ", asked " << asked << ")\n"
                << where();
            EXPECT_FALSE(drawingPage(page())) << "a window showing its sheet printed nothing\n" << where();
        } else {
            EXPECT_TRUE(drawingPage(page())) << "printed from page " << page() << "\n" << where();
        }
        return true;
    }
    static bool drawingPage(int s) { return s >= 3 && s <= 5; }
    bool settingsStep() { return confirmSettings() || openSettings(); }
    bool parameters(int p, int o) {
        if (!shown("Comsurucasu")) return false;
        log.push_back("参数, A" + std::to_string(p) + (o ? " portrait" : " landscape") + ", 绘图");
        press(*w, "Comsurucasu");
        EXPECT_EQ(w->label("Labelzubiti").caption(), me().heading) << "the parameter page's heading\n" << where();
        // The paper the window's next sheet is laid out on, also one ticked in the print settings.
        EXPECT_TRUE(w->optionButton("Opzhihao", me().paper).value())
            << "the parameter page does not show A" << me().paper << "\n"
            << where();
        me().paper = p;
        me().orient = o;
        paperAndDraw(p, o);
        me().outlineView = -1, me().edits = 0, me().zoomed = false;
        me().notes.clear();
        return true;
    }
    bool zoom(bool in) {
        if (!button(in ? "Comfada" : "Comsuxi", in ? "zoom in" : "zoom out")) return false;
        me().zoomed = true;
        return true;
    }
    // An edit while the editor stands beside the coordinate figure of a pattern view.
    // The editor stands open for this window: it edits the window it was opened from, whichever is in front.
    bool editorHere() const { return bj::formzhebian().exists() && bj::formzhebian().ptr()->suoshu().get() == w; }
    bool edit(bool valid) {
        if (!editorHere() || bj::gongzuozt.shuchumoshi != 2 || bj::gongzuozt.dqshitu < 1 || composed() ||
            bj::wbkcao.charuwenben == 1 || page() == 4)
            return false;
        log.push_back(valid ? "修边: valid edit" : "修边: refused edit");
        const size_t before = boxes.size();
        applyEdit(valid ? kValidEdit : kRefusedEdit);
        if (valid) {
            EXPECT_EQ(boxes.size(), before) << "a valid edit refused: " << boxes.back().prompt << "\n" << where();
            if (boxes.size() == before) ++me().edits;
        } else {
            EXPECT_EQ(boxes.size(), before + 1) << "the refused edit said nothing\n" << where();
        }
        return true;
    }
    bool exitEditor() {
        if (!editorHere()) return false;
        log.push_back("修边: 退出");
        closeEditor();
        return true;
    }
    // With text-insert mode on, a note typed in a box dragged open at (x, y) hundredths of the drawing; in lines:
    // a second line typed under the first (Enter between them).
    bool note(int x, int y, bool inLines = false) {
        if (!shown("Imagetext")) return false;
        plat::Control& im = w->control("Imagetext");
        const double x0 = 0.1 + 0.6 * x / 100, y0 = 0.1 + 0.6 * y / 100;
        const uint8_t before = bj::wbkcao.wbkzuihou;
        if (before >= 5) return false;  // five notes: a sixth would take slot 1 again
        plat::sim::mouseDown(im, x0 * im.width(), y0 * im.height());
        plat::sim::mouseMove(im, (x0 + 0.1) * im.width(), (y0 + 0.05) * im.height());
        plat::sim::mouseUp(im, (x0 + 0.2) * im.width(), (y0 + 0.08) * im.height());
        if (bj::wbkcao.wbkzuihou == before) {
            log.back() += ", drag at " + std::to_string(x) + "," + std::to_string(y);
            return false;
        }
        const std::string text = "注" + std::to_string(++typedCount);
        plat::TextBox& box = w->textBox("Textpic", bj::wbkcao.wbkdq);
        plat::sim::type(box, text);
        if (inLines) {
            plat::sim::key(box, 13);
            plat::sim::type(box, "续" + std::to_string(typedCount));
        }
        log.back() += std::string(", note ") + (inLines ? "in lines " : "") + text + " at " + std::to_string(x) + "," +
                      std::to_string(y);
        me().notes.push_back(box.text());
        return true;
    }
    bool title(int i) {
        if (page() != 5 || composed() || bj::wbkcao.charuwenben == 1) return false;
        plat::TextBox& c = w->textBox("Textbtl", i);
        if (!c.visible() || !c.text().empty()) return false;
        const std::string text = "题" + std::to_string(++typedCount);
        log.push_back("title block cell " + std::to_string(i) + ": " + text);
        plat::sim::click(c);
        plat::sim::type(c, text);
        me().titles[i] = text;
        return true;
    }
    bool data() {
        if (!button("Comsuju", "数据")) return false;
        if (bj::formzbsj().exists()) {
            log.back() += " → 保存文件";
            bj::formzbsj().get().menu("savefile").onClick();
            bj::formzbsj().get().menu("zcexit").onClick();
        }
        return true;
    }
    // The CAD output, the last drawing written before taken away: a press that writes none is seen.
    bool cadOutput() {
        if (!shown("ComCAD")) return false;
        std::error_code ec;
        if (!plat::lastCadFile().empty()) fs::remove(plat::lastCadFile(), ec);
        return cadStep = button("ComCAD", "CAD输出");
    }
    bool button(const char* n, const char* what) {
        if (!shown(n)) return false;
        log.push_back(what);
        press(*w, n);
        return true;
    }

    // Component 1 of the window's family at its example values, drawn on A4 landscape; the component's name
    // on the parameter page kept.
    void plainDraw() {
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        me().heading = w->label("Labelzubiti").caption();
        paperAndDraw(4, 0);
    }
    // A window just opened from the main window: its account, and component 1 drawn plainly, silently.
    bool newWindow(int f, bj::FamilyWindow* fw, size_t msgs) {
        windows.emplace_back();
        windows.back().family = f;
        windows.back().form = fw;
        become(windows.size() - 1);
        plainDraw();
        EXPECT_EQ(boxes.size(), msgs) << "the plain draw of family " << f << " said: " << boxes.back().prompt << "\n"
                                      << where();
        return true;
    }
    // The walk's first window, opened from the main window.
    bool fromMainWindowFirst(int f) {
        plat::Label& l = bj::formzhua().get().label("Label4", f);
        plat::sim::mouseMove(l);
        plat::sim::click(l);
        bj::FamilyWindow* fw = bj::loadedFamilyWindow(f);
        if (!fw) return false;
        plat::sim::waitShown(*fw);
        windows.back().form = fw;
        become(0);
        plainDraw();
        return !HasFatalFailure();
    }
    bool become(size_t i) {
        current = i;
        w = windows[i].form;
        family = windows[i].family;
        return true;
    }
    // Another family from the main window, by a hover and a click on its label. A window not open yet draws
    // its component 1 as the walk's first window did; one open already comes forward as it was.
    bool fromMainWindow(int f) {
        if (!bj::formzhua().exists()) return false;
        plat::Label& l = bj::formzhua().get().label("Label4", f);
        log.push_back("family " + std::to_string(f) + " from the main window");
        const size_t msgs = boxes.size();
        plat::sim::mouseMove(l);
        plat::sim::click(l);
        bj::FamilyWindow* fw = bj::loadedFamilyWindow(f);
        EXPECT_NE(fw, nullptr) << "no window of family " << f << "\n" << where();
        if (!fw) return true;
        plat::sim::waitShown(*fw);
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i].family == f) {
                EXPECT_EQ(windows[i].form, fw) << "another window of family " << f << "\n" << where();
                windows[i].form = fw;
                return become(i);
            }
        return newWindow(f, fw, msgs);
    }
    // Back to a window opened before: the window manager makes it active (the taskbar), or the user clicks
    // into it (it becomes active and takes the click).
    bool backTo(int f, bool click) {
        for (size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].family != f || i == current) continue;
            log.push_back((click ? "click into family " : "back to family ") + std::to_string(f));
            EXPECT_EQ(bj::loadedFamilyWindow(f), windows[i].form) << "the window of family " << f << " closed\n"
                                                                  << where();
            if (bj::loadedFamilyWindow(f) != windows[i].form) return true;
            bj::FamilyWindow& fw = *windows[i].form;
            fw.show();
            plat::doEvents();
            if (click) plat::sim::click(fw, fw.scaleWidth() - 30, fw.scaleHeight() - 30);
            become(i);
            EXPECT_EQ(bj::gongzuozt.dqchuangkou, &fw) << "family " << f << " is not the active window\n" << where();
            return true;
        }
        return false;
    }
    // The composed sheet printed to a PDF (no printer: the system printer writes the file the user names);
    // its page is the window's paper.
    bool printPdf() {
        if (!shown("Comdayi") || page() < 3) return false;
        log.push_back("打印 → PDF");
        press(*w, "Comdayi");
        if (!bj::formdysz().exists()) return true;
        const fs::path pdf = dir / "out" / ("page" + std::to_string(++pdfPages));
        plat::setSaveFileHandler(
            [pdf](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf.string(); });
        EXPECT_TRUE(bj::formdysz().get().optionButton("Opzhihao", me().paper).value())
            << "the settings do not show the window's A" << me().paper << "\n"
            << where();
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const fs::path out = dir / "out";
        plat::setSaveFileHandler(
            [out](const plat::SaveFileRequest&) -> std::optional<std::string> { return (out / "saved").string(); });
        expectPdfOnTheSheetsPaper(pdf);
        return true;
    }
    // The paper the window's sheet is laid out on: A<k> and the orientation; none before its first layout.
    static std::optional<std::pair<int, int>> laidOutPaper() {
        const double kuan = bj::tuzhizt.zhikuan, gao = bj::tuzhizt.zhigao;
        for (int k = 0; k <= 4; ++k)
            for (int o = 0; o <= 1; ++o) {
                const bj::Zhizhang z = bj::zhizhangBiao(k, o);
                if (z.zhikuan == kuan && z.zhigao == gao) return std::pair(k, o);
            }
        return std::nullopt;
    }
    // The PDF a print wrote is on the paper the window's sheet is laid out on: the sheet printed, with every
    // note the user typed in the window.
    void expectPdfOnTheSheetsPaper(const fs::path& pdf) {
        if (!fs::exists("/usr/bin/pdfinfo")) return;
        const fs::path file = fs::exists(pdf) ? pdf : fs::path(pdf.string() + ".pdf");
        EXPECT_TRUE(fs::exists(file)) << "no PDF written\n" << where();
        expectNotesIn(file, me());
        const std::string info = support::commandOutput("/usr/bin/pdfinfo '" + file.string() + "'");
        double wpt = 0, hpt = 0;
        const size_t at = info.find("Page size:");
        if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt) != 2) return;
        const auto laid = laidOutPaper();
        ASSERT_TRUE(laid) << "no sheet laid out\n" << where();
        // A<n>: the long side of A0 halved n times.
        double shortSide = 841, longSide = 1189;
        for (int i = 0; i < laid->first; ++i) shortSide = std::exchange(longSide, shortSide) / 2;
        const double width = laid->second ? std::floor(shortSide) : std::floor(longSide);
        const double height = laid->second ? std::floor(longSide) : std::floor(shortSide);
        EXPECT_NEAR(wpt * 25.4 / 72, width, 1.5) << "the PDF's page width\n" << where();
        EXPECT_NEAR(hpt * 25.4 / 72, height, 1.5) << "the PDF's page height\n" << where();
    }
    // Every note the user typed in the window a PDF printed, at its box's place on the sheet, in whole words: a
    // note printed a line at a time in a box made narrow is read line by line where its lines stand, whatever the
    // reader gives between them.
    void expectNotesIn(const fs::path& file, const Account& a) {
        if (!fs::exists("/usr/bin/pdftotext") || !fs::exists(file)) return;
        EXPECT_EQ(notesAwayFromTheirBoxes(*a.form, a.notes, support::readPdfWords(file)), "") << where();
    }
    // 打印, another paper (A<k>) ticked in the print settings and their 打印 pressed: the sheet on show goes to a
    // PDF on its own paper, and the one ticked is the paper of the window's next layout.
    bool tickPaper(int k) {
        if (!shown("Comdayi") || page() < 3 || k == me().paper) return false;
        if (bj::formdysz().exists() && bj::formdysz().get().suoshu().get() != w) return false;
        log.push_back("A" + std::to_string(k) + " ticked in the settings, 打印");
        if (!bj::formdysz().exists()) press(*w, "Comdayi");
        if (!bj::formdysz().exists()) return true;
        const fs::path pdf = dir / "out" / ("page" + std::to_string(++pdfPages));
        plat::setSaveFileHandler(
            [pdf](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf.string(); });
        bj::Formdysz& d = bj::formdysz().get();
        plat::sim::click(d.optionButton("Opzhihao", k));
        plat::sim::click(d.commandButton("Comqure"));
        const fs::path out = dir / "out";
        plat::setSaveFileHandler(
            [out](const plat::SaveFileRequest&) -> std::optional<std::string> { return (out / "saved").string(); });
        EXPECT_FALSE(bj::formdysz().exists()) << "the settings stayed open\n" << where();
        me().paper = k;
        expectPdfOnTheSheetsPaper(pdf);
        return true;
    }
    // The window closed with 类型 and opened again from the main window.
    bool closeAndReopen() {
        if (!w->has("bjleixing")) return false;
        const int f = family;
        log.push_back("类型 (close), family " + std::to_string(f) + " again from the main window");
        w->menu("bjleixing").onClick();
        plat::doEvents();
        windows.erase(windows.begin() + static_cast<long>(current));
        const size_t msgs = boxes.size();
        plat::sim::mouseMove(bj::formzhua().get().label("Label4", f));
        plat::sim::click(bj::formzhua().get().label("Label4", f));
        bj::FamilyWindow* fw = bj::loadedFamilyWindow(f);
        EXPECT_NE(fw, nullptr) << "no window of family " << f << "\n" << where();
        if (!fw) return true;
        plat::sim::waitShown(*fw);
        return newWindow(f, fw, msgs);
    }
    // A move between windows (walks with several): another family from the main window, back to one, the
    // sheet printed to a PDF.
    bool windowStep() {
        const int choice = pickInt(4);
        if (choice == 0 && static_cast<int>(windows.size()) < most) {
            std::vector<int> others;
            for (int f : kFamilies)
                if (std::none_of(windows.begin(), windows.end(), [f](const Account& a) { return a.family == f; }))
                    others.push_back(f);
            return fromMainWindow(others[static_cast<size_t>(pickInt(static_cast<int>(others.size())))]);
        }
        if (choice <= 2 && windows.size() > 1) {
            size_t i = static_cast<size_t>(pickInt(static_cast<int>(windows.size()) - 1));
            if (i >= current) ++i;
            return backTo(windows[i].family, choice == 2);
        }
        return choice == 3 && printPdf();
    }

    // One step chosen at random among the presses the window offers; false when none was made.
    bool step() {
        const std::vector<std::string> views = offeredViews(*w);
        const std::vector<std::string> patterns = patternViews();
        // Beside the coordinate figure the editor is opened and used more often than a press elsewhere.
        const bool figure = bj::gongzuozt.shuchumoshi == 2 && bj::gongzuozt.dqshitu >= 1 && !composed() &&
                            bj::wbkcao.charuwenben == 0 && (page() == 3 || page() == 5);
        if (most > 1 && pickInt(6) == 0) return windowStep();
        if (dialog && pickInt(8) == 0) return settingsStep();
        if (tick && pickInt(10) == 0) return tickPaper(2 + pickInt(3));
        int choice = pickInt(20);
        if (figure && pickInt(3) == 0) choice = editorHere() ? 12 : 11;
        switch (choice) {
        case 0:
        case 1:
        case 2:
            if (views.empty()) return false;
            return pressView(views[static_cast<size_t>(pickInt(static_cast<int>(views.size())))]);
        case 3:
        case 4:
            if (patterns.empty()) return false;
            return figureOf(patterns[static_cast<size_t>(pickInt(static_cast<int>(patterns.size())))]);
        case 5: return button("Comsixihuitu", "排版");
        case 6: return button("Comdayiyula", "预览");
        case 7: return print();
        case 8: {
            if (!shown("Comsurucasu")) return false;
            const int p = 2 + pickInt(3);
            return parameters(p, pickInt(2));
        }
        case 9: return button("Comqupihuitu", "绘图 (drawing page)");
        case 10: return pickInt(2) != 0 && zoom(pickInt(2) != 0);
        case 11:
            if (editorHere() || !shown("Comzhebian")) return false;
            return button("Comzhebian", "修边");
        case 12:
        case 13:
        case 14: return edit(pickInt(3) != 0);
        case 15: return exitEditor();
        case 16: {
            if (!button("Comcrtxt", "文字")) return false;
            if (!shown("Imagetext")) return true;  // text-insert mode on, no note this time
            const int x = pickInt(100);
            note(x, pickInt(100));
            return true;
        }
        case 17: {
            if (page() != 5 || composed() || bj::wbkcao.charuwenben == 1) return false;
            return title(1 + pickInt(static_cast<int>(bj::biaotilan.btlgeshu)));
        }
        case 18: return data();
        default: return cadOutput();
        }
    }

    // A step of a scripted walk, in the words the log gives it; false when the window does not offer it.
    bool act(const std::string& s) {
        int a = 0, b = 0;
        char c = 0;
        const auto after = [&s](const std::string& head) {
            return s.rfind(head, 0) == 0 ? std::optional<std::string>(s.substr(head.size())) : std::nullopt;
        };
        if (s == "Comshitu" || (s.rfind("Comxiatu", 0) == 0 && s.size() == 9)) return pressView(s);
        if (auto v = after("坐标图 of ")) return figureOf(*v);
        if (auto v = after("hover over ")) {
            hover(*v);
            return true;
        }
        if (s == "排版") return button("Comsixihuitu", "排版");
        if (s == "预览") return button("Comdayiyula", "预览");
        if (s == "打印") return print();
        if (s == "打印, settings left open") return openSettings();
        if (s.rfind("打印 in the settings", 0) == 0) return confirmSettings();
        if (s == "绘图 (drawing page)") return button("Comqupihuitu", "绘图 (drawing page)");
        if (s == "修边") return !editorHere() && button("Comzhebian", "修边");
        if (s == "修边: valid edit" || s == "修边: refused edit") return edit(s == "修边: valid edit");
        if (s == "修边: 退出") return exitEditor();
        if (s == "zoom in" || s == "zoom out") return zoom(s == "zoom in");
        if (s == "CAD输出") return cadOutput();
        if (s.rfind("数据", 0) == 0) return data();
        if (auto v = after("参数, A")) {
            if (std::sscanf(v->c_str(), "%d", &a) != 1) return false;
            return parameters(a, v->find("portrait") != std::string::npos);
        }
        if (auto v = after("文字")) {
            const size_t at = v->find(" at ");
            if (!button("Comcrtxt", "文字")) return false;
            if (at == std::string::npos) return true;
            if (std::sscanf(v->c_str() + at + 4, "%d%c%d", &a, &c, &b) != 3) return false;
            // A drag that opened no box is made again as it was.
            return note(a, b, v->find("in lines") != std::string::npos) || v->find("drag") != std::string::npos;
        }
        if (auto v = after("title block cell ")) return std::sscanf(v->c_str(), "%d", &a) == 1 && title(a);
        if (std::sscanf(s.c_str(), "family %d from the main window", &a) == 1) return fromMainWindow(a);
        if (std::sscanf(s.c_str(), "back to family %d", &a) == 1) return backTo(a, false);
        if (std::sscanf(s.c_str(), "click into family %d", &a) == 1) return backTo(a, true);
        if (s == "打印 → PDF") return printPdf();
        if (std::sscanf(s.c_str(), "A%d ticked in the settings", &a) == 1) return tickPaper(a);
        if (s.rfind("类型 (close)", 0) == 0) return closeAndReopen();
        if (s == "返回") return button("Comhotu", "返回");
        ADD_FAILURE() << "a scripted step the walk does not know: " << s;
        return false;
    }

    // Where a note must lie in the frame: on a print page on the paper (the sheet's (0, 0) is the frame's
    // (yepianx + 20, yepiany + 20)); on the drawing page, whose sheet covers the pictures and the notes, inside
    // the page frame.
    plat::InkRect sheetInFrame() {
        const bj::Tuzhizt& z = bj::tuzhizt;
        if (page() != 3) return {z.yepianx + 20, z.yepiany + 20, z.yepianx + z.yekuan - 40, z.yepiany + z.yegao - 40};
        return {z.yekuangx, z.yekuangy, z.yekuangx + z.kuangkuan, z.yekuangy + z.kuanggao};
    }
    static bool holds(const plat::InkRect& a, const plat::InkRect& b, double tol) {
        return b.x0 >= a.x0 - tol && b.y0 >= a.y0 - tol && b.x1 <= a.x1 + tol && b.y1 <= a.y1 + tol;
    }
    // What the user typed is still there, and each note on the sheet: on the composed sheet's picture, or where
    // the sheet composed now would print it.
    void checkTyped() {
        if (page() < 3) return;
        const auto str = [](const plat::InkRect& r) {
            return "(" + std::to_string(std::lround(r.x0)) + ", " + std::to_string(std::lround(r.y0)) + ") - (" +
                   std::to_string(std::lround(r.x1)) + ", " + std::to_string(std::lround(r.y1)) + ")";
        };
        for (const std::string& n : me().notes) {
            bool there = false;
            if (composed()) {
                // A box the user made narrow (a drag on its edge) wraps the note: its lines follow each other.
                const plat::PictureBox& dy = w->pictureBox("Picdayin");
                std::vector<const plat::DrawOp*> texts;
                for (const plat::DrawOp& op : dy.canvas().displayList())
                    if (op.kind == plat::OpKind::Text) texts.push_back(&op);
                // A note typed in lines is drawn a line at a time too.
                const std::string whole = oneLine(n);
                for (size_t i = 0; i < texts.size() && !there; ++i) {
                    std::string lines;
                    size_t j = i;
                    for (; j < texts.size() && lines.size() < whole.size(); ++j) lines += texts[j]->text;
                    there = lines == whole;
                    for (size_t k = i; there && k < j; ++k) {
                        const plat::InkRect r = plat::inkBounds(*texts[k]);
                        EXPECT_TRUE(holds({0, 0, dy.width(), dy.height()}, r, 15))
                            << "note " << n << " at " << str(r) << " off the composed sheet " << dy.width() << " x "
                            << dy.height() << "\n"
                            << where();
                    }
                }
            } else {
                for (int k = 1; k <= 5; ++k) {
                    const plat::TextBox& f = w->textBox("Textpic" + std::to_string(k));
                    if (f.text() == n && bj::wbkcao.charuwenben == 0) {
                        const plat::InkRect r{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
                        EXPECT_TRUE(holds(sheetInFrame(), r, 15))
                            << "note " << n << " at " << str(r) << " beyond the sheet " << str(sheetInFrame()) << "\n"
                            << where();
                    }
                    there = there || f.text() == n;
                    if (bj::wbkcao.charuwenben == 1) there = there || w->textBox("Textpic", k).text() == n;
                }
            }
            if (!there && std::getenv("WALK_VERBOSE")) {
                for (const plat::DrawOp& op : w->pictureBox("Picdayin").canvas().displayList())
                    if (op.kind == plat::OpKind::Text)
                        std::printf("  text %s at %.0f %.0f\n", op.text.c_str(), op.x1, op.y1);
                for (int k = 1; k <= 5; ++k)
                    std::printf("  Textpic%d \"%s\" Textpic(%d) \"%s\" %.0f x %.0f\n", k,
                                w->textBox("Textpic" + std::to_string(k)).text().c_str(), k,
                                w->textBox("Textpic", k).text().c_str(), w->textBox("Textpic", k).width(),
                                w->textBox("Textpic", k).height());
            }
            EXPECT_TRUE(there) << "note " << n << " lost\n" << where();
        }
        for (const auto& [i, text] : me().titles)
            EXPECT_EQ(w->textBox("Textbtl", i).text(), text) << "title-block cell " << i << "\n" << where();
    }

    // The paper the sheet on show is laid out on after a step: a step lays the sheet out on the window's paper
    // or leaves it as it was, and a step that changed the page (in the window it began in) laid it out. A
    // composed print sheet shows it.
    void laidOutOn(const bj::FamilyWindow* before, int pageBefore) {
        Account& m = me();
        const auto laid = laidOutPaper();
        if (!laid) return;
        const std::pair next(m.paper, m.orient), shown(m.sheetPaper, m.sheetOrient);
        const auto name = [](std::pair<int, int> p) {
            return "A" + std::to_string(p.first) + (p.second ? " portrait" : "");
        };
        EXPECT_TRUE(*laid == next || *laid == shown)
            << "the sheet laid out on " << name(*laid) << ", the window's paper " << name(next) << ", the sheet's "
            << name(shown) << "\n"
            << where();
        if (before == w && page() != pageBefore && page() >= 3 && page() <= 5) {
            EXPECT_EQ(*laid, next) << "a new page laid out on " << name(*laid) << ", not on the window's " << name(next)
                                   << "\n"
                                   << where();
        }
        if (composed() && page() == 5) {
            const plat::PictureBox& p = w->pictureBox("Picdayin");
            const bj::Zhizhang z = bj::zhizhangBiao(laid->first, laid->second);
            EXPECT_NEAR((p.width() + 60) / 56.692, z.zhikuan, 1) << "the composed sheet's width\n" << where();
            EXPECT_NEAR((p.height() + 60) / 56.692, z.zhigao, 1) << "the composed sheet's height\n" << where();
        }
        m.sheetPaper = laid->first;
        m.sheetOrient = laid->second;
    }

    // What the step shows, kept for the comparison with a fresh window.
    void observe() {
        Account& m = me();
        const int v = bj::gongzuozt.dqshitu;
        // One outline at a time: drawing another pattern view builds that view's outline, and the component
        // view leaves the next pattern view to build its outline again; either drops the edits.
        if (page() >= 3 && v != m.outlineView) m.outlineView = v, m.edits = 0;
        const int e = v >= 1 ? m.edits : 0;
        const size_t at = log.size() - 1;
        if (cadStep && v >= 1) seen.push_back({{Route::Dxf, m.family, v, 1, 3, 4, 0, e}, dxfEntities(), at});
        cadStep = false;
        const int mode = bj::gongzuozt.shuchumoshi;
        if ((page() == 3 || page() == 5) && !composed() && mode == 2 && v >= 1 && bj::wbkcao.charuwenben == 0)
            seen.push_back({{Route::Table, m.family, v, 2, 3, 4, 0, e}, tableTexts(), at});
        if (composed() && !m.zoomed && (page() == 3 || page() == 5))
            seen.push_back({{Route::Sheet, m.family, v, v >= 1 ? mode : 1, page(), m.sheetPaper, m.sheetOrient, e},
                            sheetItems(typed(), page() == 3),
                            at});
    }
    std::set<std::string> typed() const {
        std::set<std::string> s;
        for (const Account& a : windows) {
            s.insert(a.notes.begin(), a.notes.end());
            for (const auto& [i, t] : a.titles) s.insert(t);
        }
        return s;
    }

    // The reference of a route in a fresh window.
    std::vector<std::string> reference(const Route& r, const std::set<std::string>& typedTexts) {
        closeAll();
        startFresh();
        draw(r.family, r.paper, r.orient);
        const std::string view = r.view >= 1 ? "Comxiatu" + std::to_string(r.view) : "Comshitu";
        press(*w, view);
        if (r.view >= 1 && (r.mode == 2 || r.kind == Route::Table || r.edits > 0)) {
            coordinates(view);
            if (r.edits > 0) {
                openEditor();
                for (int i = 0; i < r.edits; ++i) applyEdit(kValidEdit);
                closeEditor();
            }
            if (r.mode == 1 && r.kind == Route::Sheet) press(*w, view);
        }
        if (r.kind == Route::Dxf) return cad();
        if (r.page == 5) press(*w, "Comsixihuitu");
        if (r.kind == Route::Table) return tableTexts();
        press(*w, "Comdayiyula");
        return sheetItems(typedTexts, r.page == 3);
    }

    // The checks after a step: it returned, every failure was told, nothing typed was lost; then what it
    // shows is kept. False when the walk should end.
    bool afterStep(int32_t errn, size_t msgs, const bj::FamilyWindow* before, int pageBefore) {
        EXPECT_FALSE(redraws().tripped) << "the press did not return: over " << redraws().bound << " redraws\n"
                                        << where();
        if (redraws().tripped) return false;
        if (bj::cuowujl.errn != errn) {
            EXPECT_GT(boxes.size(), msgs)
                << "a run-time error logged without a message: " << bj::cuowujl.errjilu << "\n"
                << where();
            if (boxes.size() <= msgs) return false;
        }
        EXPECT_EQ(bj::loadedFamilyWindow(family), w) << "the window of family " << family << " closed\n" << where();
        if (HasFailure()) return false;
        checkTyped();
        if (HasFailure()) return false;
        laidOutOn(before, pageBefore);
        if (HasFailure()) return false;
        observe();
        return true;
    }

    // The walk from component 1 of `family` drawn on A4 landscape: `steps` random steps from `seed`, or the
    // scripted steps; then each route seen drawn once in a fresh window and every sighting compared.
    void run(int family0, unsigned seed, int steps, const std::vector<std::string>& script = {}) {
        rng.seed(seed * 7919u + static_cast<unsigned>(family0));
        for (const std::string& s : script)
            if (s.find("family") != std::string::npos) most = 7;
        // With several windows the program starts as the user starts it: from its main window.
        if (most > 1) ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        else ASSERT_NO_FATAL_FAILURE(startFresh());
        if (IsSkipped()) return;
        windows.emplace_back();
        windows.back().family = family0;
        if (most > 1) {
            ASSERT_TRUE(fromMainWindowFirst(family0));
        } else {
            family = family0;
            w = &open(family0);
            windows.back().form = w;
            ASSERT_NO_FATAL_FAILURE(plainDraw());
        }
        const int count = script.empty() ? steps : static_cast<int>(script.size());
        for (int i = 0; i < count; ++i) {
            const int32_t errn = bj::cuowujl.errn;
            const size_t msgs = boxes.size();
            const bj::FamilyWindow* before = w;
            const int pageBefore = page();
            redraws().start();
            bool made = false;
            try {
                if (script.empty()) {
                    for (int tries = 0; tries < 20 && !made; ++tries) made = step();
                } else {
                    made = act(script[static_cast<size_t>(i)]);
                    EXPECT_TRUE(made) << "step " << i + 1 << " (" << script[static_cast<size_t>(i)] << ") not offered\n"
                                      << where();
                }
            } catch (const RedrawBound&) {
                made = true;
            }
            redraws().end();
            if (!made) {
                if (script.empty()) continue;
                break;  // what was seen up to here is still compared
            }
            if (!afterStep(errn, msgs, before, pageBefore)) return;
        }
        compare();
    }
    void compare() {
        std::map<Route, std::vector<const Seen*>> byRoute;
        for (const Seen& s : seen) byRoute[s.route].push_back(&s);
        const std::set<std::string> typedTexts = typed();
        RecordProperty("sightings", static_cast<int>(seen.size()));
        RecordProperty("routes", static_cast<int>(byRoute.size()));
        if (std::getenv("WALK_VERBOSE")) {
            std::printf("%s\n  most redraws in a step: %ld\n", where().c_str(), redraws().most);
            for (const auto& [route, list] : byRoute) std::printf("  %s: %zu\n", route.key().c_str(), list.size());
        }
        for (const auto& [route, list] : byRoute) {
            const std::vector<std::string> want = reference(route, typedTexts);
            for (const Seen* s : list) {
                if (s->got == want) continue;
                size_t d = 0;
                while (d < want.size() && d < s->got.size() && want[d] == s->got[d]) ++d;
                ADD_FAILURE() << route.key() << " after step " << s->step + 1
                              << " differs from a fresh window's at item " << d << ": "
                              << (d < s->got.size() ? s->got[d] : "(none)") << " / fresh "
                              << (d < want.size() ? want[d] : "(none)") << " (" << s->got.size() << " / " << want.size()
                              << " items)\n"
                              << name << ", steps:" << trail(s->step);
                if (std::getenv("WALK_VERBOSE"))
                    for (size_t i = d; i < std::max(want.size(), s->got.size()); ++i)
                        if (i >= want.size() || i >= s->got.size() || want[i] != s->got[i])
                            std::printf("  item %zu: %s\n    fresh %s\n", i,
                                        i < s->got.size() ? s->got[i].c_str() : "(none)",
                                        i < want.size() ? want[i].c_str() : "(none)");
                break;
            }
        }
    }
};

class Walk : public WalkBase, public testing::WithParamInterface<WalkCase> {
protected:
    void run() {
        const WalkCase& c = GetParam();
        name = "family " + std::to_string(c.family) + " seed " + std::to_string(c.seed);
        most = c.windows;
        dialog = c.dialog;
        tick = c.tick;
        WalkBase::run(c.family, c.seed, c.steps);
    }
};

TEST_P(Walk, EveryStepReturnsAndKeepsWhatTheUserDid) { run(); }

// A walk given step by step, in the words of the log a failed walk prints.
struct Scripted {
    const char* name;
    int family;
    std::vector<std::string> steps;
};
void PrintTo(const Scripted& c, std::ostream* os) { *os << c.name; }
class Script : public WalkBase, public testing::WithParamInterface<Scripted> {};
TEST_P(Script, EveryStepReturnsAndKeepsWhatTheUserDid) {
    const Scripted& c = GetParam();
    name = std::string(c.name) + " (family " + std::to_string(c.family) + ")";
    run(c.family, 0, 0, c.steps);
}

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << "family " << c.family << " seed " << c.seed << " steps " << c.steps;
}

// The random walks: each computed component with two seeds and a fixed budget of steps.
std::vector<WalkCase> randomWalks() {
    std::vector<WalkCase> v;
    for (int f : kFamilies)
        for (unsigned seed : {101u, 102u}) v.push_back({f, seed, 40});
    return v;
}
// Walks that reach corners of the page fit, the edits and the notes, each with what it holds.
const WalkCase kFixed[] = {
    // 坐标图, zoom, 坐标图, CAD输出, ..., 绘图, 排版: the page fit ends.
    {3, 1, 30},
    {5, 1, 30},
    {5, 2, 30},
    {6, 2, 30},
    // 展开1, ..., 构件图, 打印: the component view's sheet is laid out from the plate as it is, not from a
    // figure an earlier pass widened for a thin plate.
    {4, 101, 9},
    // 文字, 坐标图, 排版, 坐标图 again on the print sheet, ..., 预览: the second figure on the print sheet puts
    // its table on the side of the figure, in the room, the page fit gave it (step 8).
    {2, 2, 30},
    // 坐标图, 修边, CAD输出, a valid edit, 预览: the drawing page's sheet takes its pictures' places from the
    // sheet, wherever the frame stands scrolled, the table to the twip.
    {1, 131, 6},
    // 排版, a note, 预览, 坐标图 on the print sheet, 修边 with two valid edits, 打印: the edited figure gets the
    // room and scale of the edited outline, not those the print sheet gave it before the edits.
    {1, 193, 11},
    // 坐标图, 修边, valid edits, 坐标图 again, ..., 预览: the edit's redraw lays out the edited outline, as the
    // figure pressed again does (the same scale).
    {4, 328, 14},
    // 坐标图, 修边, two valid edits, 排版, five valid edits, ..., 打印: the later edits on the print sheet are
    // redrawn in a layout of their own, the figure's top margin whole.
    {2, 26, 33},
    // ..., 坐标图, 参数 → 绘图, 排版, Comxiatu1, Comshitu, Comxiatu1 (a view again on the print sheet), 打印: the
    // redraw outside the page fit and the layout the fit keeps for the view agree, the figure whole at its top
    // edge, the cone's arc and its caption in place.
    {2, 25, 43},
    // 排版, ..., 坐标图 on the print sheet, ..., 绘图 (drawing page), 打印: the drawing page's table in its own
    // font, not the small one the print sheet's fit chose.
    {2, 393, 11},
    // 文字 with a note, 文字 again and a drag on the note's edge, 打印: the box made narrow prints the note a
    // line at a time (the walk reads the lines together).
    {2, 388, 75},
    // 坐标图, ..., 参数 → 绘图, 坐标图, ..., Comxiatu1, 预览: the corner letters of the pattern in the coordinate
    // figure's 11-point labels.
    {4, 1, 32},
};
// The same corners along the fewest steps.
const Scripted kRoutes[] = {
    {"TableOnTheDrawingSheet", 1, {"Comxiatu1", "坐标图 of Comxiatu1", "修边", "CAD输出", "修边: valid edit", "预览"}},
    {"EditOnThePrintSheet", 1, {"排版", "坐标图 of Comxiatu1", "修边", "修边: valid edit", "修边: valid edit", "打印"}},
    {"RefusedEditOnThePrintSheet",
     1,
     {"排版", "坐标图 of Comxiatu1", "修边", "修边: refused edit", "修边: valid edit", "修边: refused edit",
      "修边: valid edit", "打印", "排版", "预览"}},
    {"ManyEditsOnThePrintSheet",
     2,
     {"坐标图 of Comxiatu1", "排版", "修边", "修边: valid edit", "修边: valid edit", "修边: valid edit",
      "修边: valid edit", "修边: valid edit", "修边: valid edit", "修边: valid edit", "打印"}},
    {"FigureAgainAfterAnEdit", 4, {"坐标图 of Comxiatu1", "修边", "修边: valid edit", "坐标图 of Comxiatu1", "预览"}},
    {"ViewPressedAgainOnThePrintSheet", 2, {"Comxiatu1", "排版", "Comxiatu1", "打印"}},
    {"ViewAgainWithTheLayoutKept",
     2,
     {"坐标图 of Comxiatu1", "参数, A4 portrait, 绘图", "排版", "Comxiatu1", "Comshitu", "Comxiatu1", "打印"}},
    {"TableFontBackOnTheDrawingPage", 2, {"排版", "坐标图 of Comxiatu1", "绘图 (drawing page)", "打印"}},
    {"NoteInABoxMadeNarrow", 2, {"Comshitu", "文字, note 注1 at 76,55", "文字, drag at 76,61", "打印"}},
    {"CornerLettersAfterTheFigure", 4, {"坐标图 of Comxiatu1", "Comxiatu1", "预览"}},
    // A note typed in two lines on the figure and one on the layout page's sheet, 放大, 打印: each note whole,
    // a line under the other, where its box is.
    {"NoteTypedInLines",
     4,
     {"Comxiatu1", "文字, note in lines 注1 at 40,40", "排版", "文字, note in lines 注2 at 10,70", "排版", "zoom in",
      "打印 → PDF", "预览", "打印"}},
    // 注1 and 注10 side by side in one window (the title block's cells take the numbers between): each printed on
    // its own, neither taken for the other.
    {"Note1BesideNote10",
     4,
     {"Comxiatu1", "排版", "文字, note 注1 at 20,20", "排版", "title block cell 1: 题2", "title block cell 2: 题3",
      "title block cell 3: 题4", "title block cell 4: 题5", "title block cell 5: 题6", "title block cell 6: 题7",
      "title block cell 7: 题8", "title block cell 8: 题9", "文字, note 注10 at 60,20", "排版", "打印 → PDF"}},
    // A paper ticked in the print settings on the coordinate figure's sheet, then its pattern on the layout page
    // (a larger paper), then a smaller one and the coordinate figure again: each sheet is laid out on the paper
    // ticked with its title block, what was typed into it and its footer where a fresh window lays them out.
    {"PaperTickedThenThePattern",
     4,
     {"坐标图 of Comxiatu1", "排版", "title block cell 18: 题1", "A2 ticked in the settings, 打印", "Comxiatu1",
      "打印 → PDF", "A4 ticked in the settings, 打印", "坐标图 of Comxiatu1", "打印 → PDF"}},
    // The paper ticked on the drawing page: the coordinate figure there, then 排版, lay the sheet out on it.
    {"PaperTickedOnTheDrawingPage",
     2,
     {"Comxiatu1", "A3 ticked in the settings, 打印", "坐标图 of Comxiatu1", "打印 → PDF", "排版", "打印 → PDF"}},
};

// Walks asked for by the environment, beside CI's (none when no variable is set):
//   WALK_SEEDS     seeds, a list of numbers and ranges ("1-200", "7,19,300-310"); CI's 101,102 when unset
//   WALK_STEPS     steps of each walk, a number, a list or a range ("60-120": each seed takes one length of it)
//   WALK_FAMILIES  families, a list or ranges as for the seeds; all seven when unset
//   WALK_WINDOWS   family windows a walk may have open at once, opened from the main window (1 to 7, a list or
//                  a range: each seed takes one); 1 when unset
//   WALK_DIALOG    1: the print settings are also left open while the walk goes on, and their 打印 pressed later
// A value that does not read ends the program with a message, so that a typing error runs nothing silently.
[[noreturn]] void badWalkVariable(const char* var, const std::string& value) {
    std::fprintf(stderr, "%s=\"%s\": a list of numbers and ranges such as 1-200,250 expected\n", var, value.c_str());
    std::exit(2);
}
std::vector<unsigned> walkNumbers(const char* var, std::vector<unsigned> otherwise) {
    const char* text = std::getenv(var);
    if (!text || !*text) return otherwise;
    const std::string value = text;
    std::vector<unsigned> v;
    std::istringstream in(value);
    for (std::string part; std::getline(in, part, ',');) {
        unsigned lo = 0, hi = 0;
        char dash = 0, rest = 0;
        std::istringstream p(part);
        if (!(p >> lo)) badWalkVariable(var, value);
        hi = lo;
        if (p >> dash && (dash != '-' || !(p >> hi) || hi < lo)) badWalkVariable(var, value);
        if (p >> rest || hi - lo > 1000000) badWalkVariable(var, value);
        for (unsigned n = lo; n <= hi; ++n) v.push_back(n);
    }
    if (v.empty()) badWalkVariable(var, value);
    return v;
}
std::vector<WalkCase> askedWalks() {
    if (!std::getenv("WALK_SEEDS") && !std::getenv("WALK_STEPS") && !std::getenv("WALK_FAMILIES") &&
        !std::getenv("WALK_WINDOWS") && !std::getenv("WALK_DIALOG"))
        return {};
    const bool dialog = std::getenv("WALK_DIALOG") && std::string(std::getenv("WALK_DIALOG")) != "0";
    const std::vector<unsigned> seeds = walkNumbers("WALK_SEEDS", {101u, 102u});
    const std::vector<unsigned> steps = walkNumbers("WALK_STEPS", {40u});
    const std::vector<unsigned> families = walkNumbers("WALK_FAMILIES", {1, 2, 3, 4, 5, 6, 7});
    const std::vector<unsigned> windows = walkNumbers("WALK_WINDOWS", {1u});
    for (unsigned n : windows)
        if (n < 1 || n > 7) badWalkVariable("WALK_WINDOWS", std::to_string(n));
    std::vector<WalkCase> v;
    std::set<std::pair<unsigned, unsigned>> taken;
    for (unsigned f : families) {
        if (f < 1 || f > 7) badWalkVariable("WALK_FAMILIES", std::to_string(f));
        // Several lengths or window counts: each seed takes one of them, the same on every run.
        for (unsigned seed : seeds)
            if (taken.insert({f, seed}).second)
                v.push_back({static_cast<int>(f), seed, static_cast<int>(steps[(seed * 2654435761u) % steps.size()]),
                             static_cast<int>(windows[(seed * 40507u + 11u) % windows.size()]), dialog, true});
    }
    return v;
}
std::string walkName(const testing::TestParamInfo<WalkCase>& i) {
    return "a" + std::to_string(i.param.family) + "01_seed" + std::to_string(i.param.seed) + "_" +
           std::to_string(i.param.steps) + (i.param.windows > 1 ? "_w" + std::to_string(i.param.windows) : "") +
           (i.param.dialog ? "_dialog" : "") + (i.param.tick ? "_tick" : "");
}
INSTANTIATE_TEST_SUITE_P(Random, Walk, testing::ValuesIn(randomWalks()), walkName);
INSTANTIATE_TEST_SUITE_P(Fixed, Walk, testing::ValuesIn(kFixed), walkName);
INSTANTIATE_TEST_SUITE_P(Seeds, Walk, testing::ValuesIn(askedWalks()), walkName);

// WALK_REPLAY: a file holding a walk to replay, the family on its first line, then a step a line as a failed
// walk lists them ("  12. 坐标图 of Comxiatu1"; the numbers are optional). Steps can be struck out to find the
// few that matter.
std::vector<Scripted> replayed() {
    const char* file = std::getenv("WALK_REPLAY");
    if (!file || !*file) return {};
    std::ifstream in(file);
    Scripted c{"replay", 0, {}};
    std::string line;
    if (!(in >> c.family) || c.family < 1 || c.family > 7) {
        std::fprintf(stderr, "WALK_REPLAY=%s: a family 1 to 7 on the first line expected\n", file);
        std::exit(2);
    }
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos) continue;
        if (std::isdigit(static_cast<unsigned char>(line[b])) && line.find(". ", b) != std::string::npos)
            b = line.find(". ", b) + 2;
        c.steps.push_back(line.substr(b));
    }
    return {c};
}
std::string scriptName(const testing::TestParamInfo<Scripted>& i) { return i.param.name; }

// Several family windows, as a user works with them: each window keeps its own records across the other's
// presses.
const Scripted kWindowRoutes[] = {
    // CAD输出 back in the first window writes its own outline, tells it and shows its own family's parameters.
    {"CadAfterAnotherWindow",
     3,
     {"Comxiatu2", "family 1 from the main window", "back to family 3", "CAD输出", "坐标图 of Comxiatu2"}},
    // The first window's sheet prints on its own paper, not the other window's.
    {"PrintOnItsOwnPaper",
     2,
     {"Comxiatu1", "排版", "预览", "family 1 from the main window", "参数, A3 portrait, 绘图", "Comxiatu1", "排版",
      "预览", "back to family 2", "打印 → PDF"}},
    // The first window composes with its own caption and scale, not the other's.
    {"ComposedWithItsOwnCaption",
     1,
     {"Comxiatu1", "排版", "预览", "family 4 from the main window", "坐标图 of Comxiatu1", "排版", "预览",
      "back to family 1", "排版", "预览", "打印 → PDF"}},
    // 预览 after switching shows the whole button bar, and its 返回 leaves the window open.
    {"PreviewAndBackAfterSwitching",
     1,
     {"Comxiatu1", "排版", "family 2 from the main window", "Comxiatu1", "排版", "预览", "click into family 1", "预览",
      "返回", "预览"}},
    // Each window's own component names on the parameter page and in the listing.
    {"ItsOwnComponentNames",
     1,
     {"family 2 from the main window", "坐标图 of Comxiatu1", "back to family 1", "坐标图 of Comxiatu1",
      "数据 → 保存文件", "参数, A4 landscape, 绘图"}},
    // A note left in text mode, 排版 in the other window, back: the note is kept.
    {"NoteKeptAcrossWindows",
     1,
     {"Comxiatu1", "文字, note 注1 at 30,30", "family 2 from the main window", "排版", "back to family 1", "排版",
      "预览", "click into family 2", "预览", "back to family 1", "打印 → PDF"}},
    // The editor and the listing close with their family window; the window opened again draws.
    {"EditorClosesWithItsWindow",
     1,
     {"坐标图 of Comxiatu1", "修边", "数据 → 保存文件", "family 2 from the main window", "back to family 1",
      "类型 (close), family 1 again from the main window", "坐标图 of Comxiatu1", "修边", "修边: valid edit", "预览"}},
};
INSTANTIATE_TEST_SUITE_P(Windows, Script, testing::ValuesIn(kWindowRoutes), scriptName);
// The PDF of one window's sheet on each paper, as the routes above print it.
const Scripted kPdfRoutes[] = {
    {"PdfA4Landscape", 1, {"Comxiatu1", "排版", "打印 → PDF"}},
    {"PdfA3Portrait", 2, {"参数, A3 portrait, 绘图", "Comxiatu1", "排版", "预览", "打印 → PDF"}},
    {"PdfA2FromTheDrawingPage", 4, {"参数, A2 landscape, 绘图", "坐标图 of Comxiatu1", "打印 → PDF"}},
};
INSTANTIATE_TEST_SUITE_P(Pdf, Script, testing::ValuesIn(kPdfRoutes), scriptName);

// Random walks over several windows: from the main window, back by the window manager or a click, the PDF.
std::vector<WalkCase> windowWalks() {
    std::vector<WalkCase> v;
    for (int f : kFamilies) v.push_back({f, 101u, 40, 3});
    return v;
}
INSTANTIATE_TEST_SUITE_P(Windows, Walk, testing::ValuesIn(windowWalks()), walkName);
// The print settings left open while the walk goes on, their 打印 pressed later, on the family-6 window's
// sheets (alone and beside other windows) and family 1's: a press of it never closes them without a word.
const WalkCase kDialogWalks[] = {{6, 101, 40, 1, true}, {6, 102, 40, 3, true}, {1, 101, 40, 3, true}};
INSTANTIATE_TEST_SUITE_P(Dialog, Walk, testing::ValuesIn(kDialogWalks), walkName);
// Another paper ticked in the print settings and printed among the steps: every sheet seen after it is a fresh
// window's on the paper it is laid out on, alone and beside other windows with the settings left open. In each,
// a view or 坐标图 pressed on the layout page lays the sheet out on the paper ticked, which then goes out.
const WalkCase kTickWalks[] = {
    {1, 4, 42, 1, false, true},  {2, 28, 51, 1, false, true}, {3, 19, 48, 1, false, true}, {4, 7, 43, 1, false, true},
    {5, 35, 54, 1, false, true}, {6, 7, 43, 1, false, true},  {7, 13, 45, 1, false, true}, {6, 2, 41, 3, true, true},
};
INSTANTIATE_TEST_SUITE_P(Tick, Walk, testing::ValuesIn(kTickWalks), walkName);
INSTANTIATE_TEST_SUITE_P(Replay, Script, testing::ValuesIn(replayed()), scriptName);
INSTANTIATE_TEST_SUITE_P(Routes, Script, testing::ValuesIn(kRoutes), scriptName);

}  // namespace
}  // namespace sequence
