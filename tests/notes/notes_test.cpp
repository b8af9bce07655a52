// What the user puts on the sheet, driven as a user does on the delivered data in both scripts: the notes
// (text boxes) through every page switch, the composed sheet and the redraws; the title-block entries kept
// inside their cells on the screen, on the composed sheet and in the PDF, and kept across a redraw; the cell
// a press selects; the font-size buttons on the text being typed; the text-box menu's entry; and what a
// note lets through of the drawing beneath it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/biaotilan.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "output/dyyla.h"
#include "output/formdysz.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfit.h"
#include "support/cad_recorder.h"
#include "support/delivered.h"
#include "support/pdf_words.h"
#include "typewin/shell/familywindow.h"
#include "view/btlwenzi.h"

using namespace bj;

namespace {

struct Rect {
    double x0, y0, x1, y1;
    bool holds(double x, double y, double tol = 0) const {
        return x >= x0 - tol && x <= x1 + tol && y >= y0 - tol && y <= y1 + tol;
    }
    bool holds(const Rect& r, double tol = 0) const { return holds(r.x0, r.y0, tol) && holds(r.x1, r.y1, tol); }
    std::string str() const {
        std::ostringstream s;
        s << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return s.str();
    }
};
Rect rectOf(const plat::Control& c) { return {c.left(), c.top(), c.left() + c.width(), c.top() + c.height()}; }

const char* const kJiaoben[] = {"simplified", "traditional"};

struct Notes : support::DeliveredProgramTest, testing::WithParamInterface<std::tuple<int, int>> {
    FamilyWindow* w = nullptr;

    void SetUp() override {
        const auto& [family, yuyan] = GetParam();
        startDelivered("notes", 19200, 15360, yuyan);
        if (IsSkipped()) return;
        w = &open(family);
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        press(*w, "Comhuitu");
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    }

    // A note dragged out on Picture1's tool image, the band from (fx0, fy0) to (fx1, fy1) as fractions of
    // the image, and typed into.
    void note(const std::string& text, double fx0, double fy0, double fx1, double fy1) {
        press(*w, "Comcrtxt");
        plat::Control& im = w->control("Imagetext");
        ASSERT_TRUE(im.visible());
        const double W = im.width(), H = im.height();
        const uint8_t before = wbkcao.wbkzuihou;
        plat::sim::mouseDown(im, fx0 * W, fy0 * H);
        plat::sim::mouseMove(im, (fx0 + fx1) / 2 * W, (fy0 + fy1) / 2 * H);
        plat::sim::mouseUp(im, fx1 * W, fy1 * H);
        ASSERT_GT(wbkcao.wbkzuihou, before) << "no new box for " << text;
        plat::TextBox& e = w->textBox("Textpic", wbkcao.wbkdq);
        ASSERT_TRUE(e.hasFocus());
        plat::sim::type(e, text);
        ASSERT_EQ(e.text(), text);
    }

    // The user back in the window (after the print settings closed), a new drawing of the component (参数, 绘图),
    // the view pressed (none: the one the drawing opens on), and the layout page (排版) or not.
    void freshDrawing(const char* view, bool layout) {
        QApplication::setActiveWindow(w->window());
        press(*w, "Comsurucasu");
        press(*w, "Comhuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        if (view) press(*w, view);
        if (layout) press(*w, "Comsixihuitu");
    }

    // The note's fixed box (text-insert mode off), or none.
    plat::TextBox* fixedBox(const std::string& text) {
        for (int k = 1; k <= 5; ++k) {
            plat::TextBox& f = w->textBox("Textpic" + std::to_string(k));
            if (f.text() == text) return &f;
        }
        return nullptr;
    }

    // The sheet printed with no printer into the PDF `name` of the run's out folder (打印, then the settings' 打印).
    void printPdf(const std::string& name) {
        const std::string pdf = (dir / "out" / name).string();
        plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
        press(*w, "Comdayi");
        formdysz().get().commandButton("Comqure").onClick();
        formdysz().unload();
        plat::setSaveFileHandler({});
        ASSERT_TRUE(std::filesystem::exists(pdf + ".pdf"));
    }
    // The sheet printed as above; its words with their boxes, as pdftotext -bbox writes them, into s.
    void pdfWords(const std::string& name, std::string& s) {
        ASSERT_NO_FATAL_FAILURE(printPdf(name));
        const std::string pdf = (dir / "out" / name).string();
        const std::string html = (dir / "out" / (name + ".html")).string();
        ASSERT_EQ(std::system(("pdftotext -bbox '" + pdf + ".pdf' '" + html + "'").c_str()), 0);
        std::ifstream in(html);
        s.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Where the note is on the page shown: on screen on the sheet's page frame, or on the composed sheet.
    void expectShown(const std::string& text, const std::string& step) {
        SCOPED_TRACE(step + ": note '" + text + "'");
        const Tuzhizt& z = tuzhizt;
        if (dayinsz.dayintuhecheng == 1) {
            const plat::PictureBox& dy = w->pictureBox("Picdayin");
            ASSERT_TRUE(dy.visible());
            const Rect sheet{0, 0, dy.width(), dy.height()};
            bool seen = false;
            for (const auto& op : dy.canvas().displayList()) {
                if (op.kind != plat::OpKind::Text || op.text != text) continue;
                const plat::InkRect ink = plat::inkBounds(op);
                EXPECT_TRUE(sheet.holds({ink.x0, ink.y0, ink.x1, ink.y1}, 15))
                    << "at " << Rect{ink.x0, ink.y0, ink.x1, ink.y1}.str() << " on a sheet " << sheet.str();
                seen = true;
            }
            EXPECT_TRUE(seen) << "not on the composed sheet";
            return;
        }
        ASSERT_EQ(wbkcao.charuwenben, 0);
        plat::TextBox* f = fixedBox(text);
        ASSERT_TRUE(f) << "no box holds it";
        EXPECT_TRUE(f->visible());
        EXPECT_TRUE(w->control("Picframe").visible());
        // On a print page the page frame holds the blank strip beside the title block too; the title block is
        // kept clear of.
        const bool print = gongzuozt.chuangkouzhuangtai != 3;
        const Rect frame{z.yekuangx, z.yekuangy, z.yekuangx + z.kuangkuan,
                         z.yekuangy + (print ? z.yeneigao : z.kuanggao)};
        EXPECT_TRUE(frame.holds(rectOf(*f))) << "box " << rectOf(*f).str() << " page frame " << frame.str();
        const Rect btl = rectOf(w->control("Picbtl")), r = rectOf(*f);
        if (print) {
            EXPECT_TRUE(r.x1 <= btl.x0 || r.y1 <= btl.y0) << "box " << r.str() << " on the title block " << btl.str();
        }
    }
    void expectGone(const std::string& text, const std::string& step) {
        EXPECT_FALSE(fixedBox(text)) << step << ": note '" << text << "' still there";
    }
};

// A note typed on each page goes with the user through every page switch, the composed sheet and a zoom;
// the draw command starts a new drawing without them, as it always has.
TEST_P(Notes, ANoteStaysOnTheSheetThroughEveryPageAndRedraw) {
    if (IsSkipped()) return;
    note("甲注", 0.55, 0.30, 0.85, 0.40);
    ASSERT_EQ(wbkcao.wbkdq, 1);
    press(*w, "Comsixihuitu");
    expectShown("甲注", "print sheet");
    press(*w, "Comdayiyula");
    expectShown("甲注", "composed");
    press(*w, "Comqupihuitu");
    expectShown("甲注", "drawing page");
    press(*w, "Comsixihuitu");
    expectShown("甲注", "print sheet again");
    note("乙注", 0.10, 0.75, 0.40, 0.85);
    press(*w, "Comdayiyula");
    for (const char* n : {"甲注", "乙注"}) expectShown(n, "composed with both");
    press(*w, "Comqupihuitu");
    for (const char* n : {"甲注", "乙注"}) expectShown(n, "drawing page with both");
    press(*w, "Comfada");
    for (const char* n : {"甲注", "乙注"}) expectShown(n, "zoomed in");
    press(*w, "Comsixihuitu");
    press(*w, "Comfada");
    for (const char* n : {"甲注", "乙注"}) expectShown(n, "print sheet zoomed in");
    press(*w, "Comsurucasu");
    press(*w, "Comhuitu");
    for (const char* n : {"甲注", "乙注"}) expectGone(n, "a new drawing");
    EXPECT_TRUE(boxes.empty());
}

// A note being typed is kept whatever press ends text-insert mode: a view, the coordinate figure, a zoom,
// the print pages, the CAD output, the parameter page. It then shows on the sheet page and on the composed
// sheet as a note committed before would.
TEST_P(Notes, ANoteBeingTypedOutlivesEveryPressThatEndsTextMode) {
    if (IsSkipped()) return;
    support::CadRecord cad;
    support::recordCad(cad);
    struct Press {
        const char* name;
        std::function<void()> run;
    };
    const auto button = [this](const char* n) { return [this, n] { press(*w, n); }; };
    const std::vector<Press> presses = {
        {"component view", button("Comshitu")},
        {"pattern view", button("Comxiatu1")},
        {"coordinate figure",
         [this] {
             plat::sim::mouseMove(w->control("Comxiatu1"), 45, 45);
             press(*w, "Comzbsj");
         }},
        {"zoom in", button("Comfada")},
        {"zoom out", button("Comsuxi")},
        {"print sheet", button("Comsixihuitu")},
        {"composed sheet", button("Comdayiyula")},
        {"drawing page", button("Comqupihuitu")},
        {"CAD output",
         [this] {
             press(*w, "Comxiatu1");
             press(*w, "Comcrtxt");
             plat::TextBox& e = w->textBox("Textpic", wbkcao.wbkdq);
             ASSERT_TRUE(e.visible());
             press(*w, "ComCAD");
         }},
        {"parameter page", button("Comsurucasu")},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        if (gongzuozt.chuangkouzhuangtai != 2) press(*w, "Comsurucasu");
        press(*w, "Comhuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        const std::string text = std::string("注") + p.name;
        ASSERT_NO_FATAL_FAILURE(note(text, 0.55, 0.30, 0.85, 0.40));
        ASSERT_EQ(wbkcao.charuwenben, 1);
        p.run();
        if (!fixedBox(text)) {
            ADD_FAILURE() << "the typed note was dropped";
            continue;
        }
        if (gongzuozt.chuangkouzhuangtai == 2) continue;  // no sheet here; the next draw starts a new one
        EXPECT_EQ(wbkcao.charuwenben, 0);
        expectShown(text, "after the press");
        if (gongzuozt.chuangkouzhuangtai != 5) press(*w, "Comsixihuitu");
        expectShown(text, "print sheet");
        press(*w, "Comdayiyula");
        expectShown(text, "composed sheet");
    }
    plat::setCadFactory({});
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
}

// The text-box menu's one entry names what it does (the same text in both scripts, like the other menus).
TEST_P(Notes, TheDeleteEntryHasItsCaption) {
    if (IsSkipped()) return;
    EXPECT_EQ(w->menu("deltext").caption(), "删除文本框");
}

// The font-size buttons act on the note being typed, and on the title block while a cell is selected.
TEST_P(Notes, FontButtonsActOnTheTextBeingTyped) {
    if (IsSkipped()) return;
    const int16_t bz = tuzhizt.bzzihaopianyi[gongzuozt.dqshitu];
    note("丙注", 0.55, 0.30, 0.85, 0.40);
    plat::TextBox& e = w->textBox("Textpic", wbkcao.wbkdq);
    EXPECT_EQ(e.fontSize(), 12);
    press(*w, "Comzihaji");
    EXPECT_EQ(e.fontSize(), 13);
    EXPECT_EQ(wbkcao.charuwenben, 1) << "text mode left";
    EXPECT_EQ(tuzhizt.bzzihaopianyi[gongzuozt.dqshitu], bz) << "the dimension texts changed";

    press(*w, "Comsixihuitu");
    plat::TextBox& cell = w->textBox("Textbtl", 3);
    plat::sim::click(cell);
    ASSERT_EQ(biaotilan.btlgehao, 3);
    biaotilan.btlxuanxiang = 1;
    const double s = cell.fontSize();
    const int16_t bz5 = tuzhizt.bzzihaopianyi[gongzuozt.dqshitu];
    press(*w, "Comzihaji");
    EXPECT_EQ(cell.fontSize(), s + 1);
    EXPECT_EQ(tuzhizt.bzzihaopianyi[gongzuozt.dqshitu], bz5) << "the dimension texts changed";
}

// The font-size buttons act on the note clicked last once it is no longer being typed, at once: the box on the
// drawing takes the size, shows every line at it, and the print holds those lines at that size; 文字 pressed
// again shows the note as it is.
TEST_P(Notes, FontButtonsActOnTheNoteClickedLast) {
    if (IsSkipped()) return;
    note("丁注", 0.55, 0.30, 0.85, 0.40);
    plat::TextBox& e = w->textBox("Textpic", wbkcao.wbkdq);
    e.setText("丁注\r\n戊注\r\n己注");
    press(*w, "Comqupihuitu");
    ASSERT_EQ(wbkcao.charuwenben, 0);
    plat::TextBox* f = fixedBox("丁注\r\n戊注\r\n己注");
    ASSERT_TRUE(f) << "no box on the drawing holds the note";
    ASSERT_TRUE(f->visible());
    plat::sim::click(*f, 100, 100);
    const double s = std::nearbyint(f->fontSize());
    for (int i = 1; i <= 3; ++i) {
        press(*w, "Comzihaji");
        EXPECT_EQ(f->fontSize(), s + i);
        // Every line shows on the screen.
        ASSERT_EQ(f->lineCount(), 3);
        EXPECT_GE(f->height(), f->rowTop(3) + f->rowTop(0)) << "at " << s + i << " points";
    }
    std::string words;
    ASSERT_NO_FATAL_FAILURE(pdfWords("clicked", words));
    for (const char* line : {"丁注", "戊注", "己注"}) EXPECT_NE(words.find(line), std::string::npos) << line;
    press(*w, "Comcrtxt");
    EXPECT_EQ(e.fontSize(), s + 3);
    EXPECT_DOUBLE_EQ(e.height(), f->height());
}

// The font-size buttons after a print (打印 into a PDF, once or twice in a row) or 预览, on the drawing page and the
// layout page, act as before it: on the note clicked last, else on what they acted on before (the dimension texts
// after a draw, the title-block cell clicked); the page on show holds the change at once, and no error is recorded.
TEST_P(Notes, FontButtonsActAfterAPrintAsBeforeIt) {
    if (IsSkipped()) return;
    enum class Target { Dimensions, Note, Cell };
    struct Route {
        const char* what;
        bool layout;
        Target target;
        bool print;      // 打印 into a PDF, else 预览
        int d;           // 字号+ (1) or 字号− (-1)
        int prints = 1;  // 打印 so many times in a row
    };
    const Route routes[] = {
        {"drawing page, 打印, 字号+", false, Target::Dimensions, true, 1},
        {"drawing page, 预览, 字号−", false, Target::Dimensions, false, -1},
        {"layout page, 预览, 字号+", true, Target::Dimensions, false, 1},
        {"layout page, 打印, 字号−", true, Target::Dimensions, true, -1},
        {"drawing page, a note clicked, 打印, 字号+", false, Target::Note, true, 1},
        {"drawing page, a note clicked, 预览, 字号−", false, Target::Note, false, -1},
        {"layout page, a note clicked, 预览, 字号+", true, Target::Note, false, 1},
        {"layout page, a note clicked, 打印, 字号−", true, Target::Note, true, -1},
        {"layout page, a cell clicked, 预览, 字号+", true, Target::Cell, false, 1},
        {"layout page, a cell clicked, 打印, 字号−", true, Target::Cell, true, -1},
        {"drawing page, 打印 twice, 字号+", false, Target::Dimensions, true, 1, 2},
        {"layout page, 打印 twice, 字号−", true, Target::Dimensions, true, -1, 2},
        {"drawing page, a note clicked, 打印 twice, 字号+", false, Target::Note, true, 1, 2},
        {"layout page, a note clicked, 打印 twice, 字号−", true, Target::Note, true, -1, 2},
        {"layout page, a cell clicked, 打印 twice, 字号+", true, Target::Cell, true, 1, 2},
    };
    int n = 0;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(freshDrawing(nullptr, r.layout));
        const std::string text = r.target == Target::Cell ? "乙表" : "丁注";
        plat::TextBox* box = nullptr;
        if (r.target == Target::Note) {
            ASSERT_NO_FATAL_FAILURE(note(text, 0.55, 0.30, 0.85, 0.40));
            press(*w, r.layout ? "Comsixihuitu" : "Comqupihuitu");
            box = fixedBox(text);
            ASSERT_TRUE(box && box->visible()) << "no note on the drawing";
            plat::sim::click(*box, 100, 100);
        } else if (r.target == Target::Cell) {
            box = &w->textBox("Textbtl", 3);
            plat::sim::click(*box);
            box->setText("");
            plat::sim::type(*box, text);
            press(*w, "Comygbtl");
        }
        const double s0 = box ? std::nearbyint(box->fontSize()) : 0;
        const int16_t bz0 = tuzhizt.bzzihaopianyi[gongzuozt.dqshitu];
        for (int i = 0; i < r.prints; ++i) {
            if (r.print) ASSERT_NO_FATAL_FAILURE(printPdf("after" + std::to_string(++n)));
            else press(*w, "Comdayiyula");
        }
        ASSERT_EQ(dayinsz.dayintuhecheng, 1) << "no sheet composed";
        const int errn = cuowujl.errn;
        press(*w, r.d > 0 ? "Comzihaji" : "Comzihajian");
        EXPECT_EQ(cuowujl.errn, errn) << cuowujl.errjilu;
        if (r.target == Target::Dimensions) {
            EXPECT_EQ(tuzhizt.bzzihaopianyi[gongzuozt.dqshitu], bz0 + r.d) << "the dimension texts not stepped";
            continue;
        }
        EXPECT_EQ(box->fontSize(), s0 + r.d);
        // What the page shows holds the new size: the composed sheet, or the drawing it was taken back to.
        if (dayinsz.dayintuhecheng == 1) {
            bool seen = false;
            for (const auto& op : w->pictureBox("Picdayin").canvas().displayList()) {
                if (op.kind != plat::OpKind::Text || op.text != text) continue;
                EXPECT_EQ(op.font.size, s0 + r.d) << "the composed sheet holds the old size";
                seen = true;
            }
            EXPECT_TRUE(seen) << "not on the composed sheet";
        } else {
            EXPECT_TRUE(w->control("Picframe").visible());
            EXPECT_TRUE(box->visible());
        }
    }
}

// A note the font-size buttons grew keeps the place and size it has after the growth on every layout after it: a
// note of three lines typed on the figure and grown six steps, while being typed or as the box on the drawing
// clicked, then a view and back, the pattern again, a zoom in and out, the other page and back, 预览 and 打印
// and the pattern again (the issue's route): the box stands where the growth left it.
TEST_P(Notes, ANoteGrownByTheFontButtonsKeepsItsPlaceOnEveryLayoutAfter) {
    if (IsSkipped()) return;
    struct Route {
        const char* what;
        bool layout;
        bool typing;  // grown while being typed, else as the box on the drawing
        std::vector<const char*> presses;
    };
    const Route routes[] = {
        {"drawing page, being typed, 构件图, 展开1", false, true, {"Comshitu", "Comxiatu1"}},
        {"drawing page, on the drawing, 展开1", false, false, {"Comxiatu1"}},
        {"drawing page, being typed, 放大, 缩小", false, true, {"Comfada", "Comsuxi"}},
        {"drawing page, on the drawing, 排版, 绘图", false, false, {"Comsixihuitu", "Comqupihuitu"}},
        {"layout page, being typed, 预览, 打印, 展开1", true, true, {"Comdayiyula", "print", "Comxiatu1"}},
        {"layout page, on the drawing, 构件图, 展开1", true, false, {"Comshitu", "Comxiatu1"}},
        {"layout page, being typed, 绘图, 排版", true, true, {"Comqupihuitu", "Comsixihuitu"}},
        {"layout page, on the drawing, 放大, 缩小", true, false, {"Comfada", "Comsuxi"}},
    };
    int n = 0;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(freshDrawing("Comxiatu1", r.layout));
        const char* const leave = r.layout ? "Comsixihuitu" : "Comqupihuitu";
        ASSERT_NO_FATAL_FAILURE(note("甲注", 0.40, 0.40, 0.60, 0.46));
        const std::string text = "甲注\r\n乙注\r\n丙注";
        w->textBox("Textpic", wbkcao.wbkdq).setText(text);
        if (!r.typing) {
            press(*w, leave);
            ASSERT_TRUE(fixedBox(text));
            plat::sim::click(*fixedBox(text), 100, 100);
        }
        for (int i = 0; i < 6; ++i) press(*w, "Comzihaji");
        if (r.typing) press(*w, leave);
        plat::TextBox* f = fixedBox(text);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->fontSize(), 18);
        const Rect grown = rectOf(*f), figure = rectOf(w->control("Picture1"));
        for (const char* p : r.presses) {
            if (std::string(p) == "print") ASSERT_NO_FATAL_FAILURE(printPdf("grown" + std::to_string(++n)));
            else press(*w, p);
        }
        if (dayinsz.dayintuhecheng == 1) press(*w, leave);
        ASSERT_EQ(f, fixedBox(text));
        const Rect fig = rectOf(w->control("Picture1"));
        ASSERT_NEAR(fig.x0, figure.x0, 1) << "the figure elsewhere";
        ASSERT_NEAR(fig.y0, figure.y0, 1) << "the figure elsewhere";
        const Rect at = rectOf(*f);
        EXPECT_NEAR(at.x0, grown.x0, 1) << "at " << at.str() << ", grown at " << grown.str();
        EXPECT_NEAR(at.y0, grown.y0, 1) << "at " << at.str() << ", grown at " << grown.str();
        EXPECT_NEAR(at.x1, grown.x1, 1) << "at " << at.str() << ", grown at " << grown.str();
        EXPECT_NEAR(at.y1, grown.y1, 1) << "at " << at.str() << ", grown at " << grown.str();
    }
}

// A layout reads each note's rows once: however often it asks for a note's rows or their number, a press wraps a
// note's text at its box's width once at most (each row asked for alone wrapped the whole note again, and a
// layout cost what the square of a note's rows does): a zoom on either page, the font buttons on a note clicked,
// 排版, back to the drawing page, and 预览 and back, with two notes of several rows, one grown.
TEST_P(Notes, APressWrapsEachNotesTextOnceAtMost) {
    if (IsSkipped()) return;
    std::string chang = "长注";
    for (int i = 2; i <= 9; ++i) chang += "\r\n第" + std::to_string(i) + "行";
    note("长注", 0.55, 0.30, 0.85, 0.40);
    w->textBox("Textpic", wbkcao.wbkdq).setText(chang);
    press(*w, "Comzihaji");
    press(*w, "Comzihaji");
    note("短注", 0.10, 0.75, 0.40, 0.85);
    w->textBox("Textpic", wbkcao.wbkdq).setText("短注\r\n第二行\r\n第三行");
    press(*w, "Comqupihuitu");
    ASSERT_EQ(wbkcao.charuwenben, 0);
    int notes = 0;
    for (int k = 1; k <= 5; ++k) notes += wbkcao.wbkyong[k] == 1 ? 1 : 0;
    ASSERT_EQ(notes, 2);
    plat::TextBox* f = fixedBox(chang);
    ASSERT_TRUE(f);
    ASSERT_GT(f->lineCount(), 8);
    const auto preview = [&] {
        gongzuozt.minglingci = "yulahuitu";  // its button is hidden; the word is the way in
        w->azgl();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"放大", [&] { press(*w, "Comfada"); }},
        {"缩小", [&] { press(*w, "Comsuxi"); }},
        {"字号− on the note clicked",
         [&] {
             plat::sim::click(*f, 100, 100);
             press(*w, "Comzihajian");
         }},
        {"字号+", [&] { press(*w, "Comzihaji"); }},
        {"排版", [&] { press(*w, "Comsixihuitu"); }},
        {"放大 on the layout page", [&] { press(*w, "Comfada"); }},
        {"缩小 on the layout page", [&] { press(*w, "Comsuxi"); }},
        {"back to the drawing page", [&] { press(*w, "Comqupihuitu"); }},
        {"预览", preview},
        {"back from 预览", [&] { press(*w, "Comhotu"); }},
    };
    for (const auto& [what, step] : steps) {
        const long before = plat::TextBox::wrapCount();
        step();
        EXPECT_LE(plat::TextBox::wrapCount() - before, notes) << what;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
}

// A note with more lines than its box (a band one row high, two lines typed) beside the drawing: its box grows to
// show every line, and the sheet and the PDF hold every line whole where the box is: on the drawing page, on the
// layout page it is then taken to, and typed on the layout page at the bottom of the frame beside the title
// block, inside the page frame and none over the title block.
TEST_P(Notes, ANoteWithMoreLinesThanItsBoxIsPrintedWhole) {
    if (IsSkipped()) return;
    if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    struct Route {
        const char* what;
        bool typedOnLayout;
        bool thenLayout;
    };
    const Route routes[] = {
        {"drawing page, beside the figure", false, false},
        {"drawing page, beside the figure, 排版", false, true},
        {"layout page, at the bottom of the frame left of the title block", true, false},
    };
    const std::string lines[] = {"注甲", "注乙"};
    int n = 0;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(freshDrawing(nullptr, r.typedOnLayout));
        press(*w, "Comcrtxt");
        const Tuzhizt& z = tuzhizt;
        const Rect fig = rectOf(w->control("Picture1"));
        const Rect frame{z.yekuangx, z.yekuangy, z.yekuangx + z.kuangkuan, z.yekuangy + z.kuanggao};
        // A band 100 x 26 pixels on the sheet: one row of the note.
        const double bw = 100 * plat::screen().twipsPerPixelX, bh = 26 * plat::screen().twipsPerPixelY;
        double x = frame.x0 + 300, y = frame.y1 - bh - 60;
        if (!r.typedOnLayout) {
            // Beside the figure: right of it where the frame leaves room, else below it.
            x = fig.x1 + 300 + bw < frame.x1 ? fig.x1 + 300 : fig.x0;
            y = fig.x1 + 300 + bw < frame.x1 ? fig.y0 + 300 : fig.y1 + 300;
        }
        plat::Control& sheet = w->control("Picframe");
        const uint8_t before = wbkcao.wbkzuihou;
        plat::sim::mouseDown(sheet, x, y);
        plat::sim::mouseMove(sheet, x + bw / 2, y + bh / 2);
        plat::sim::mouseUp(sheet, x + bw, y + bh);
        ASSERT_GT(wbkcao.wbkzuihou, before) << "no note box";
        plat::TextBox& e = w->textBox("Textpic", wbkcao.wbkdq);
        ASSERT_LT(e.height(), 2 * (e.rowTop(1) - e.rowTop(0))) << "the band holds more than a row";
        plat::sim::type(e, lines[0] + "\r" + lines[1]);
        ASSERT_EQ(e.lineCount(), 2);
        press(*w, r.typedOnLayout ? "Comsixihuitu" : "Comqupihuitu");
        if (r.thenLayout) press(*w, "Comsixihuitu");
        plat::TextBox* f = fixedBox(lines[0] + "\r\n" + lines[1]);
        ASSERT_TRUE(f && f->visible()) << "no note on the drawing";
        // The screen shows every line.
        EXPECT_GE(f->height(), f->rowTop(2) + f->rowTop(0)) << "the box shows a line only";
        const int page = gongzuozt.chuangkouzhuangtai;
        const std::string name = "whole" + std::to_string(++n);
        ASSERT_NO_FATAL_FAILURE(printPdf(name));
        ASSERT_EQ(dayinsz.dayintuhecheng, 1);
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        const plat::Control& btl = w->control("Picbtl");
        // On the print page's sheet the frame and the title block stand 20 twips up and left of their places.
        const Rect yekuang{z.yekuangx - 20, z.yekuangy - 20, z.yekuangx - 20 + z.kuangkuan,
                           z.yekuangy - 20 + z.yeneigao};
        const Rect title{btl.left() - 20, btl.top() - 20, btl.left() - 20 + btl.width(), btl.top() - 20 + btl.height()};
        const support::PdfPage pdf = support::readPdfWords(dir / "out" / (name + ".pdf"));
        const support::SheetOnPage on3 =
            page == 3 ? support::drawingSheetOnPage(pdf, dy.width(), dy.height()) : support::SheetOnPage{0, 0, 1};
        const double shrink = on3.k;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::optional<plat::InkRect> ink;
            for (const auto& op : dy.canvas().displayList())
                if (op.kind == plat::OpKind::Text && op.text == line) ink = plat::inkBounds(op);
            ASSERT_TRUE(ink) << "not on the composed sheet";
            const Rect r2{ink->x0, ink->y0, ink->x1, ink->y1};
            EXPECT_TRUE((Rect{0, 0, dy.width(), dy.height()}.holds(r2)))
                << "cut: at " << r2.str() << " on a sheet " << dy.width() << " x " << dy.height();
            if (page == 5) {
                EXPECT_TRUE(yekuang.holds(r2)) << "at " << r2.str() << " beyond the page frame " << yekuang.str();
                EXPECT_FALSE(r2.x1 > title.x0 && r2.x0 < title.x1 && r2.y1 > title.y0 && r2.y0 < title.y1)
                    << "at " << r2.str() << " over the title block " << title.str();
            }
            const auto word = std::find_if(pdf.words.begin(), pdf.words.end(),
                                           [&](const support::PdfWord& wd) { return wd.text == line; });
            ASSERT_NE(word, pdf.words.end()) << "not in the PDF";
            EXPECT_NEAR(word->x0, on3.x0 + r2.x0 * shrink / 20, 3) << "in the PDF elsewhere than on the sheet";
            EXPECT_NEAR(word->y0, on3.y0 + r2.y0 * shrink / 20, 3) << "in the PDF elsewhere than on the sheet";
        }
    }
}

// A note put clear of the value table (on the drawing frame, about 40 pixels below its first columns) stays clear of the
// table and the figure on the print page, on the composed sheet and in the PDF, though that page lays them out
// at its own scale; back on the drawing page it is where the user put it.
TEST_P(Notes, ANotePutClearOfTheValueTableStaysClearOfIt) {
    if (IsSkipped()) return;
    press(*w, "Comxiatu1");
    ASSERT_EQ(tuzhizt.tuxianshi1, 1) << "no value table beside the pattern";
    const plat::Control& biao = w->control("Picture2");
    press(*w, "Comcrtxt");
    plat::Control& frame = w->control("Picframe");
    const double x0 = biao.left() + biao.width() / 4, y0 = biao.top() + biao.height() + 600;
    plat::sim::mouseDown(frame, x0, y0);
    plat::sim::mouseMove(frame, x0 + 2000, y0 + 300);
    plat::sim::mouseUp(frame, x0 + 4000, y0 + 500);
    plat::sim::type(w->textBox("Textpic", wbkcao.wbkdq), "焊缝朝外");
    press(*w, "Comqupihuitu");
    plat::TextBox* f = fixedBox("焊缝朝外");
    ASSERT_TRUE(f);
    const Rect placed = rectOf(*f);
    const auto apart = [](const Rect& a, const Rect& b) {
        return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
    };
    ASSERT_TRUE(apart(placed, rectOf(biao)));

    press(*w, "Comsixihuitu");
    expectShown("焊缝朝外", "print page");
    // The print page's pictures as the composed sheet paints them (the sheet's (0, 0) is the frame's (20, 20)).
    const auto painted = [&](const char* n) {
        const plat::Control& c = w->control(n);
        return Rect{c.left() - 20, c.top() - 20, c.left() + c.width() - 20, c.top() + c.height() - 20};
    };
    const Rect figure = painted("Picture1");

    // The composed sheet: the note's text clear of the table and the figure painted there (the rest of its box
    // prints nothing).
    press(*w, "Comdayiyula");
    const Rect table = painted("Picture2");
    bool seen = false;
    for (const auto& op : w->pictureBox("Picdayin").canvas().displayList()) {
        if (op.kind != plat::OpKind::Text || op.text != "焊缝朝外") continue;
        seen = true;
        const plat::InkRect ink = plat::inkBounds(op);
        const Rect r{ink.x0, ink.y0, ink.x1, ink.y1};
        EXPECT_TRUE(apart(r, table)) << "composed: note " << r.str() << " on the table " << table.str();
        EXPECT_TRUE(apart(r, figure)) << "composed: note " << r.str() << " on the figure " << figure.str();
    }
    EXPECT_TRUE(seen) << "the note is not on the composed sheet";

    // The PDF: the note's word clear of the table's, which stand in the table's place (its first row's name
    // there, "L1=" in family 1).
    std::string first;
    for (const auto& op : w->pictureBox("Picture2").canvas().displayList())
        if (op.kind == plat::OpKind::Text && first.empty()) first = op.text.substr(0, op.text.find(' '));
    ASSERT_FALSE(first.empty()) << "no value in the table";
    std::string s;
    ASSERT_NO_FATAL_FAILURE(pdfWords("note", s));
    const double pt = 72.0 / 25.4 / tuzhizt.mmtwips;
    const Rect tablePt{table.x0 * pt, table.y0 * pt, table.x1 * pt, table.y1 * pt};
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int note = 0, values = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it) {
        const auto& x = *it;
        const Rect r{std::stod(x[1]), std::stod(x[2]), std::stod(x[3]), std::stod(x[4])};
        if (x[5] == first) {
            ++values;
            EXPECT_TRUE(tablePt.holds(r, 1)) << first << " at " << r.str() << " outside the table " << tablePt.str();
        }
        if (x[5] != "焊缝朝外") continue;
        ++note;
        EXPECT_TRUE(apart(r, tablePt)) << "PDF: note " << r.str() << " on the table " << tablePt.str();
    }
    EXPECT_EQ(note, 1);
    EXPECT_EQ(values, 1);

    press(*w, "Comqupihuitu");
    ASSERT_EQ(fixedBox("焊缝朝外"), f);
    EXPECT_NEAR(f->left(), placed.x0, 1);
    EXPECT_NEAR(f->top(), placed.y0, 1);
}

// A note shows the drawing through it on the screen, as the printed sheet prints the lines through it.
TEST_P(Notes, ANoteHidesNothingOfTheDrawing) {
    if (IsSkipped()) return;
    note("丁", 0.05, 0.05, 0.95, 0.95);
    press(*w, "Comqupihuitu");
    plat::TextBox* f = fixedBox("丁");
    ASSERT_TRUE(f);
    QWidget* frame = w->control("Picframe").widget();
    ASSERT_TRUE(frame && f->widget());
    const QRect r = f->widget()->geometry();
    const QImage with = frame->grab(r).toImage();
    f->setVisible(false);
    const QImage without = frame->grab(r).toImage();
    f->setVisible(true);
    ASSERT_EQ(with.size(), without.size());
    long dark = 0, hidden = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (qGray(without.pixel(x, y)) > 128) continue;
            ++dark;
            if (qGray(with.pixel(x, y)) > 128) ++hidden;
        }
    ASSERT_GT(dark, 50) << "no drawing beneath the note";
    EXPECT_EQ(hidden, 0) << "of " << dark << " drawn pixels beneath the note";
}

// ---- the title block --------------------------------------------------------------------------------------

// A picture dragged on the print page stays inside the page frame, clear of its lines, so that the composed
// sheet (and so its bitmap and PDF) keeps the frame whole; one dropped on the title block goes back beside it,
// whole and clear of it.
TEST_P(Notes, ADraggedPictureNeverErasesTheFrameOrHidesUnderTheTitleBlock) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    const Tuzhizt& z = tuzhizt;
    plat::Control& p = w->control("Picture1");
    // A drag in steps of (dx, dy); where the picture cannot go the sheet pans, and is put back afterwards
    // so that the next drag starts on the picture where the user sees it.
    plat::Control& frame = w->control("Picframe");
    const double rx = frame.left(), ry = frame.top();
    const auto dragBy = [&](double dx, double dy, int steps) {
        const double x = p.width() / 2, y = p.height() / 2;
        plat::sim::mouseDown(p, x, y);
        for (int i = 0; i < steps; ++i) plat::sim::mouseMove(p, x + dx, y + dy);
        // Released where the pointer is on the picture, which (or the sheet beneath it) followed it.
        plat::sim::mouseUp(p, x, y);
        frame.move(rx, ry);
    };
    const Rect inside{z.yekuangx + 15, z.yekuangy + 15, z.yekuangx + z.kuangkuan - 15, z.yekuangy + z.yeneigao - 15};
    const plat::Control& btl = w->control("Picbtl");
    // Where a drag leaves the picture, besides inside the frame and clear of the title block: against the
    // frame's right or bottom edge (within the last step), or beside the title block on its left at the
    // height it was dragged at.
    enum Stop { Anywhere, RightEdge, BottomEdge, LeftOfTitleBlock };
    struct Drag {
        const char* direction;
        double dx, dy;
        int steps;
        Stop stop;
        bool smaller = false;  // zoomed out first, so that the picture fits beside the title block
    };
    const Drag drags[] = {
        {"up", 0, -300, 40, Anywhere},
        {"left", -300, 0, 40, Anywhere},
        {"onto the title block", 300, 300, 40, Anywhere},
        {"up, smaller", 0, -300, 80, Anywhere, true},
        {"left, smaller", -300, 0, 80, Anywhere},
        {"right, past the frame", 300, 0, 80, RightEdge},
        {"left again", -300, 0, 80, Anywhere},
        {"down, past the frame beside the title block", 0, 300, 80, BottomEdge},
        {"onto the title block from its left", 0, 0, 1, LeftOfTitleBlock},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(std::string("dragged ") + drag.direction);
        if (drag.smaller) {
            for (int i = 0; i < 10 && p.width() > (btl.left() - z.yekuangx) / 2; ++i) press(*w, "Comsuxi");
            ASSERT_LE(p.width(), btl.left() - z.yekuangx - 1000) << "the picture no smaller";
        }
        const double before = p.top();
        // From the left: a short drag that takes the picture 600 twips across the title block's left edge.
        const double dx = drag.stop == LeftOfTitleBlock ? btl.left() - p.left() - p.width() + 600 : drag.dx;
        dragBy(dx, drag.dy, drag.steps);
        EXPECT_TRUE(inside.holds(rectOf(p))) << "picture " << rectOf(p).str() << " frame " << inside.str();
        const bool apart = p.left() + p.width() <= btl.left() || p.top() + p.height() <= btl.top();
        EXPECT_TRUE(apart) << "picture " << rectOf(p).str() << " under the title block " << rectOf(btl).str();
        switch (drag.stop) {
        case RightEdge:
            EXPECT_GT(p.left() + p.width(), inside.x1 - 300 - 45) << "short of the frame's right edge";
            break;
        case BottomEdge:
            EXPECT_GT(p.top() + p.height(), inside.y1 - 300 - 45) << "short of the frame's bottom edge";
            EXPECT_GT(p.top() + p.height(), btl.top()) << "not beside the title block";
            break;
        case LeftOfTitleBlock:
            EXPECT_NEAR(p.left() + p.width(), btl.left(), 1) << "not put back against the title block's left";
            EXPECT_NEAR(p.top(), before, 1) << "not at the height it was dragged at";
            break;
        case Anywhere: break;
        }
    }
    // The composed sheet: the frame's four lines dark along their whole length.
    press(*w, "Comdayiyula");
    const QImage image = w->pictureBox("Picdayin").canvas().Image();
    const auto px = [](double t) { return static_cast<int>(std::lround(t / plat::screen().twipsPerPixelX)); };
    const int x1 = px(std::nearbyint(z.yekuangx - 20)), y1 = px(std::nearbyint(z.yekuangy - 20));
    const int x2 = px(std::nearbyint(z.yekuangx - 20) + z.kuangkuan),
              y2 = px(std::nearbyint(z.yekuangy - 20) + z.yeneigao);
    const auto line = [&](const char* name, int ax, int ay, int bx, int by) {
        int gaps = 0;
        for (int i = 0; ax + (bx - ax) * i / 1000 != bx || ay + (by - ay) * i / 1000 != by; ++i) {
            const int x = ax + (bx - ax) * i / 1000, y = ay + (by - ay) * i / 1000;
            bool d = false;
            for (int e = -1; e <= 1 && !d; ++e)
                d = ax == bx ? qGray(image.pixel(std::clamp(x + e, 0, image.width() - 1), y)) < 128
                             : qGray(image.pixel(x, std::clamp(y + e, 0, image.height() - 1))) < 128;
            gaps += !d;
        }
        EXPECT_EQ(gaps, 0) << "the frame's " << name << " line has gaps";
    };
    line("top", x1 + 2, y1, x2 - 2, y1);
    line("left", x1, y1 + 2, x1, y2 - 2);
    line("right", x2, y1 + 2, x2, y2 - 2);
    line("bottom", x1 + 2, y2, x2 - 2, y2);
}

// The grid lines in the sheet space, from the picture as the page build placed it.
struct Xian {
    double X[9], Y[7];
    explicit Xian(FamilyWindow& w) {
        const BtlWangge g = btlWangge(tuzhizt.mmtwips);
        const plat::Control& p = w.control("Picbtl");
        for (int j = 0; j <= 8; ++j) X[j] = p.left() + g.x[j];
        for (int r = 0; r <= 6; ++r) Y[r] = p.top() + g.y[r];
    }
};

// The cells' and the labels' areas: between their grid lines.
Rect gelan(FamilyWindow& w, int i) {
    const Xian l(w);
    const auto& X = l.X;
    const auto& Y = l.Y;
    if (i <= 6) return {X[1], Y[i - 1], X[2], Y[i]};
    if (i <= 12) return {X[2], Y[i - 7], X[3], Y[i - 6]};
    if (i <= 14) return {X[4], Y[i - 9], X[5], Y[i - 8]};
    if (i == 15) return {X[7], Y[0], X[8], Y[1]};
    if (i <= 17) return {X[7], Y[i - 14], X[8], Y[i - 13]};
    if (i <= 19) return {X[3], Y[2 * (i - 18)], X[6], Y[2 * (i - 17)]};
    return {X[5], Y[4], X[8], Y[6]};
}
Rect biaoqianlan(FamilyWindow& w, int n) {
    const Xian l(w);
    if (n <= 6) return {l.X[0], l.Y[n - 1], l.X[1], l.Y[n]};
    if (n <= 8) return {l.X[3], l.Y[n - 3], l.X[4], l.Y[n - 2]};
    return {l.X[6], l.Y[n - 9], l.X[7], l.Y[n - 8]};
}

// Twips from a text box's top to the top of each row the screen shows in it, from the edit's own layout (the
// box left, so not scrolled).
std::vector<double> rowTops(const plat::TextBox& b) {
    std::vector<double> v;
    const auto* e = dynamic_cast<const QPlainTextEdit*>(b.widget());
    if (!e) return v;
    for (QTextBlock bl = e->document()->firstBlock(); bl.isValid(); bl = bl.next()) {
        const QTextLayout* l = bl.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            QTextCursor c(bl);
            c.setPosition(bl.position() + l->lineAt(i).textStart());
            v.push_back((e->cursorRect(c).top() + e->frameWidth()) * plat::screen().twipsPerPixelY);
        }
    }
    return v;
}

// Long entries, each cell its own: a name, a material, a drawing number with Latin letters and digits.
std::string changWenzi(int i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
    case 0: return "设计员张三李四王五赵六" + n;
    case 1: return "Q235-B 热轧钢板 δ=3.0 镀锌" + n;
    default: return "KS-2026-0412-ABCDEFG-" + n;
    }
}

struct TitleBlock : Notes {
    // Every title-block text box: its number and the grid area it belongs in.
    struct Kuang {
        plat::TextBox* box;
        Rect lan;
        std::string name;
    };
    std::vector<Kuang> kuang() {
        std::vector<Kuang> v;
        for (int i = 1; i <= biaotilan.btlgeshu; ++i)
            v.push_back({&w->textBox("Textbtl", i), gelan(*w, i), "cell " + std::to_string(i)});
        for (int n = 1; n <= 12; ++n)
            v.push_back({&w->textBox("Textbiti", n), biaoqianlan(*w, n), "label " + std::to_string(n)});
        const Xian l(*w);
        v.push_back({&w->textBox("Textbili"), {l.X[7], l.Y[1], l.X[8], l.Y[2]}, "scale"});
        return v;
    }
    // Every cell filled by the user's typing (and the scale overtyped with a long one).
    void fill() {
        for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
            plat::TextBox& c = w->textBox("Textbtl", i);
            plat::sim::click(c);
            plat::sim::type(c, changWenzi(i));
        }
        plat::TextBox& b = w->textBox("Textbili");
        plat::sim::click(b);
        plat::sim::type(b, "00000（放大）");
    }
    void expectInside(const std::string& step) {
        const Tuzhizt& z = tuzhizt;
        const Rect page{z.yekuangx, z.yekuangy, z.yekuangx + z.kuangkuan, z.yekuangy + z.yeneigao};
        for (const Kuang& k : kuang()) {
            SCOPED_TRACE(step + " " + k.name + " '" + k.box->text() + "'");
            const plat::TextFit fit = plat::textBoxFit(*k.box);
            EXPECT_LE(fit.needWidth, fit.width) << "text wider than its box";
            if (k.box->multiLine()) {
                EXPECT_LE(fit.needHeight, fit.height) << "rows lower than their box";
            }
            EXPECT_TRUE(k.lan.holds(rectOf(*k.box), 1)) << "box " << rectOf(*k.box).str() << " cell " << k.lan.str();
            EXPECT_TRUE(page.holds(rectOf(*k.box))) << "box " << rectOf(*k.box).str() << " page " << page.str();
        }
    }
};

// Title-block texts longer than their cells stay inside them on screen and on the composed sheet, and in
// the PDF; the fixed labels too ("图纸幅面" whole).
TEST_P(TitleBlock, EveryTextStaysInsideItsCell) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    expectInside("labels");
    fill();
    expectInside("typed");
    // Another paper: the block laid out anew in its corner, cell 20 in its own area beside cells 13 and 14.
    w->optionButton("Opzhihao", 3).setValue(true);
    w->optionButton("Optzfx", 1).setValue(true);
    press(*w, "Comqupihuitu");
    press(*w, "Comsixihuitu");
    ASSERT_EQ(tuzhizt.zhizhanghao, 3);
    expectInside("typed, on A3 upright");

    // The composed sheet: each text's ink inside its cell (the sheet's origin is the frame's (20, 20)).
    press(*w, "Comdayiyula");
    const plat::PictureBox& dy = w->pictureBox("Picdayin");
    const std::vector<Kuang> all = kuang();
    for (const auto& op : dy.canvas().displayList()) {
        if (op.kind != plat::OpKind::Text) continue;
        const plat::InkRect ink = plat::inkBounds(op);
        const Rect r{ink.x0 + 20, ink.y0 + 20, ink.x1 + 20, ink.y1 + 20};
        for (const Kuang& k : all) {
            // The cell the text was meant for: the one holding the start of its line.
            if (!k.lan.holds(r.x0 + 5, (r.y0 + r.y1) / 2)) continue;
            EXPECT_TRUE(k.lan.holds(r, 10))
                << k.name << " '" << op.text << "' at " << r.str() << " cell " << k.lan.str();
            EXPECT_LE(r.x1 - 20, dy.width()) << "off the paper";
        }
    }

    // The PDF: every word of the title block inside the page; each entry as wide as its cell at most.
    std::string s;
    ASSERT_NO_FATAL_FAILURE(pdfWords("btl", s));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(s, m, std::regex(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re")));
    const double pw = std::stod(m[1]), ph = std::stod(m[2]);
    const double ptPerMm = 72 / 25.4;
    std::vector<std::string> words;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it) {
        const auto& x = *it;
        const double x0 = std::stod(x[1]), y0 = std::stod(x[2]), x1 = std::stod(x[3]), y1 = std::stod(x[4]);
        EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= pw && y1 <= ph) << "'" << x[5] << "' off the page";
        words.push_back(x[5]);
        for (int i = 1; i <= 20; ++i) {
            if (x[5] != changWenzi(i)) continue;
            const double lanMm = (gelan(*w, i).x1 - gelan(*w, i).x0) / tuzhizt.mmtwips;
            EXPECT_LE(x1 - x0, lanMm * ptPerMm) << "cell " << i << " '" << x[5] << "' wider than its cell";
        }
    }
    std::string joined;
    for (const auto& x : words) joined += x;
    for (const std::string& t : {biaotilan.tubiwenzi[8], changWenzi(18), changWenzi(20)})
        EXPECT_NE(joined.find(t), std::string::npos) << "'" << t << "' not whole in the PDF";
}

// Entries too long for their cells at the size chosen: Chinese wraps between any two characters and shows
// whole where the cell holds it at some size; what it cannot hold even at the smallest size is cut at the
// cell's edge with "…" on screen, on the composed sheet and in the PDF, and the user is told so once. A cell
// left shows its entry from the start.
TEST_P(TitleBlock, ATextTooLongIsCutAtItsCellWithAMarkAndToldOnce) {
    if (IsSkipped()) return;
    const auto repeated = [](const std::string& part, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += part;
        return s;
    };
    const std::string zh40 = repeated("钣金展开设计图纸校对审核", 4).substr(0, 40 * 3);
    const std::string lat72 = repeated("Kestrune Sheet Metal Works ", 3).substr(0, 72);
    struct Case {
        const char* where;  // the cell as its label names it
        int cell;           // 0: the scale box
        std::string text;
        bool whole;  // shown whole (wrapped), else cut
        int tishi;   // the message of the cut: the scale box's says the program writes the scale there
    };
    const Case cases[] = {
        {"设计", 1, zh40, false, 1380},
        {"比例", 0, zh40, false, 1379},
        {"单位", 17, repeated("钣金展开设计图纸校对审核", 6), false, 1380},
        {"数量, seventy-two Latin characters", 16, lat72, true, 1380},
        {"校对, twelve characters", 2, repeated("钣金展开", 3), true, 1380},
        {"批准, twenty-four characters in three rows", 5, repeated("钣金展开设计图纸校对审核", 2), true, 1380},
        {"工艺, Latin words in more rows than it holds", 4, repeated("Kestrune Sheet Metal Works ", 6), false, 1380},
        {"drawing name, sixty characters", 18, repeated("钣金展开设计图纸校对审核", 5), true, 1380},
    };
    press(*w, "Comsixihuitu");
    const auto box = [&](int cell) -> plat::TextBox& {
        return cell == 0 ? w->textBox("Textbili") : w->textBox("Textbtl", cell);
    };
    const Xian l(*w);
    const auto lan = [&](int cell) { return cell == 0 ? Rect{l.X[7], l.Y[1], l.X[8], l.Y[2]} : gelan(*w, cell); };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.where);
        plat::TextBox& b = box(f.cell);
        plat::sim::click(b);
        b.setSelStart(0);
        b.setSelLength(static_cast<long>(b.text().size()));
        plat::sim::type(b, f.text);
        ASSERT_EQ(b.text(), f.text);
        const size_t before = boxes.size();
        // Leaving the cell: the user is told of the cut, once.
        plat::sim::click(w->textBox("Textbtl", 3));
        plat::doEvents();
        size_t told = 0;
        for (size_t i = before; i < boxes.size(); ++i) told += boxes[i].prompt == bj::texts(f.tishi);
        EXPECT_EQ(told, f.whole ? 0u : 1u) << "told of the cut";
        EXPECT_EQ(boxes.size(), before + told) << "another message";
        plat::sim::click(b);
        plat::sim::click(w->textBox("Textbtl", 3));
        plat::doEvents();
        EXPECT_EQ(boxes.size(), before + told) << "told again";

        // On screen: the rows the cell shows, each within the box, the box within its cell; the entry from
        // its start.
        EXPECT_TRUE(lan(f.cell).holds(rectOf(b), 1)) << "box " << rectOf(b).str() << " cell " << lan(f.cell).str();
        const std::vector<std::string> rows = b.rowsShown();
        ASSERT_FALSE(rows.empty());
        const QFontMetrics fm(b.widget()->font());
        const double px = plat::screen().twipsPerPixelX;
        std::string joined;
        for (const std::string& r : rows) {
            EXPECT_LE((fm.horizontalAdvance(QString::fromStdString(r)) + 3) * px, b.width()) << "row '" << r << "'";
            joined += r;
        }
        // As many rows as the box holds, whole pixels, within its text margins.
        const auto* edit = dynamic_cast<const QPlainTextEdit*>(b.widget());
        ASSERT_TRUE(edit);
        const int margin = 2 * static_cast<int>(std::ceil(edit->document()->documentMargin()));
        EXPECT_LE(static_cast<int>(rows.size()) * fm.lineSpacing() + margin,
                  std::lround(b.height() / plat::screen().twipsPerPixelY))
            << rows.size() << " rows shown in a box of " << b.height() << " twips";
        if (f.whole) {
            EXPECT_EQ(joined, f.text) << "not whole";
            EXPECT_GT(rows.size(), 1u) << "not wrapped";
            EXPECT_FALSE(b.cut());
        } else {
            ASSERT_TRUE(b.cut());
            const std::string mark = "…";
            ASSERT_GE(joined.size(), mark.size());
            EXPECT_EQ(joined.substr(joined.size() - mark.size()), mark) << "no mark at the cut";
            const std::string head = joined.substr(0, joined.size() - mark.size());
            EXPECT_GT(head.size(), 6u) << "hardly anything shown";
            EXPECT_EQ(f.text.compare(0, head.size(), head), 0) << "'" << head << "' is not the entry's start";
        }
        EXPECT_EQ(edit->horizontalScrollBar()->value(), 0) << "the cell left shows the end of its entry";
        EXPECT_EQ(edit->verticalScrollBar()->value(), 0) << "the cell left shows the end of its entry";
    }

    // The composed sheet: every row of these entries inside its cell (the sheet's origin is the frame's
    // (20, 20)), the cut ones ending in the mark.
    press(*w, "Comdayiyula");
    const plat::PictureBox& dy = w->pictureBox("Picdayin");
    for (const Case& f : cases) {
        SCOPED_TRACE(f.where);
        const Rect cell = lan(f.cell);
        bool marked = false, seen = false;
        std::vector<double> rowsOnSheet;  // the tops of its rows on the sheet, in frame twips
        for (const auto& op : dy.canvas().displayList()) {
            if (op.kind != plat::OpKind::Text) continue;
            const plat::InkRect ink = plat::inkBounds(op);
            const Rect r{ink.x0 + 20, ink.y0 + 20, ink.x1 + 20, ink.y1 + 20};
            if (!cell.holds(r.x0 + 5, (r.y0 + r.y1) / 2)) continue;
            seen = true;
            EXPECT_TRUE(cell.holds(r, 10)) << "'" << op.text << "' at " << r.str() << " cell " << cell.str();
            marked = marked || op.text.find("…") != std::string::npos;
            rowsOnSheet.push_back(op.y1 + 20);
        }
        EXPECT_TRUE(seen) << "not on the sheet";
        EXPECT_EQ(marked, !f.whole) << "the cut's mark";
        // Each row of a wrapped entry where the screen shows it.
        const plat::TextBox& b = box(f.cell);
        if (f.whole && b.multiLine()) {
            const std::vector<double> top = rowTops(b);
            ASSERT_EQ(rowsOnSheet.size(), top.size());
            for (size_t i = 0; i < top.size(); ++i)
                EXPECT_NEAR(rowsOnSheet[i], b.top() + top[i], 1)
                    << "row " << i << " on the sheet, not where the screen shows it";
        }
    }

    // The PDF: each word that starts in one of these cells ends in it.
    std::string s;
    ASSERT_NO_FATAL_FAILURE(pdfWords("long", s));
    const double ptPerTwip = 72.0 / 25.4 / tuzhizt.mmtwips;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (const Case& f : cases) {
        // The cell in points: the sheet's (0, 0) is the frame's (20, 20), at the paper's corner.
        const Rect z = lan(f.cell);
        const Rect pt{(z.x0 - 20) * ptPerTwip, (z.y0 - 20) * ptPerTwip, (z.x1 - 20) * ptPerTwip,
                      (z.y1 - 20) * ptPerTwip};
        int n = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it) {
            const auto& x = *it;
            const double x0 = std::stod(x[1]), y0 = std::stod(x[2]), x1 = std::stod(x[3]), y1 = std::stod(x[4]);
            if (!pt.holds(x0 + 0.5, (y0 + y1) / 2)) continue;
            ++n;
            EXPECT_LE(x1, pt.x1 + 0.5) << f.where << ": '" << x[5] << "' past its cell " << pt.str();
            EXPECT_LE(y1, pt.y1) << f.where << ": '" << x[5] << "' into its cell's bottom rule " << pt.str();
        }
        EXPECT_GT(n, 0) << f.where << ": nothing in the PDF";
    }
}

// A press anywhere in a cell selects that cell, the large centre cells too; a press on the grid outside
// every cell leaves no cell to type into.
TEST_P(TitleBlock, APressSelectsTheCellItFallsIn) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    plat::TextBox& three = w->textBox("Textbtl", 3);
    plat::sim::click(three);
    ASSERT_EQ(biaotilan.btlgehao, 3);
    plat::Control& p = w->control("Picbtl");
    for (int i : {18, 19, 20, 13, 1}) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const Rect lan = gelan(*w, i);
        // Inside the cell, away from its box: near the cell's top-left corner.
        plat::sim::click(p, lan.x0 + 60 - p.left(), lan.y0 + 40 - p.top());
        EXPECT_EQ(biaotilan.btlgehao, i);
        plat::sim::type(*w->activeControl(), "甲");
        EXPECT_EQ(w->textBox("Textbtl", i).text(), "甲");
        w->textBox("Textbtl", i).setText("");
    }
    EXPECT_EQ(three.text(), "");
    // A label's strip above its text: no cell takes the typing.
    plat::sim::click(three);
    const Rect lan = biaoqianlan(*w, 1);
    plat::sim::click(p, lan.x0 + 60 - p.left(), lan.y0 + 15 - p.top());
    if (plat::Control* c = w->activeControl()) plat::sim::type(*c, "乙");
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) EXPECT_EQ(w->textBox("Textbtl", i).text(), "") << "cell " << i;
}

// An entry too long for its cell is told of once: not again at a click into the cell and out, nor after a
// layout that showed it whole for a while (as a page build may) or after 预览 and 排版; an entry shortened to
// fit and then made too long again is told of again.
TEST_P(TitleBlock, ACutEntryIsToldOfOncePerEntry) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    std::string longText;
    for (int i = 0; i < 6; ++i) longText += "钣金展开设计图纸校对审核";
    plat::TextBox& b = w->textBox("Textbtl", 17);
    plat::TextBox& outside = w->textBox("Textbtl", 3);
    const auto told = [&](const std::function<void()>& step) {
        const size_t before = boxes.size();
        step();
        plat::doEvents();
        size_t n = 0;
        for (size_t i = before; i < boxes.size(); ++i) n += boxes[i].prompt == bj::texts(1380);
        EXPECT_EQ(boxes.size(), before + n) << "another message";
        return n;
    };
    const auto inAndOut = [&] {
        plat::sim::click(b);
        plat::sim::click(outside);
    };
    const auto typeIn = [&](const std::string& text) {
        plat::sim::click(b);
        b.setSelStart(0);
        b.setSelLength(static_cast<long>(b.text().size()));
        plat::sim::type(b, text);
        ASSERT_EQ(b.text(), text);
    };
    typeIn(longText);
    EXPECT_EQ(told([&] { plat::sim::click(outside); }), 1u) << "the first leave";
    EXPECT_EQ(told(inAndOut), 0u) << "a click into the cell and out";
    // Room for the whole entry for a while, then the cell's own width again.
    const double width = b.width();
    b.move(b.left(), b.top(), 8 * width, b.height());
    btlGeShiying(*w, 17);
    ASSERT_FALSE(b.cut());
    b.move(b.left(), b.top(), width, b.height());
    btlGeShiying(*w, 17);
    ASSERT_TRUE(b.cut());
    EXPECT_EQ(told(inAndOut), 0u) << "after a layout that showed it whole";
    EXPECT_EQ(told([&] {
                  press(*w, "Comdayiyula");
                  press(*w, "Comsixihuitu");
                  inAndOut();
              }),
              0u)
        << "after 预览 and 排版";
    typeIn("张三");
    EXPECT_EQ(told([&] { plat::sim::click(outside); }), 0u) << "an entry that fits";
    typeIn(longText);
    EXPECT_EQ(told([&] { plat::sim::click(outside); }), 1u) << "the long entry typed again";
}

// 打印 composes the sheet for the print settings; cancelling them takes it back, so that the layout page
// shows again and a cell clicked takes what is typed. A sheet that 预览 had composed stays composed.
TEST_P(TitleBlock, CancelledPrintingLeavesCellsThatTakeTyping) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    const auto cancel = [&] {
        press(*w, "Comdayi");
        ASSERT_TRUE(formdysz().exists());
        EXPECT_TRUE(w->control("Picdayin").visible());
        plat::sim::click(formdysz().get().commandButton("Comquxi"));
        plat::doEvents();
        ASSERT_FALSE(formdysz().exists());
        // The desktop gives the window its activation back.
        w->show();
        plat::doEvents();
    };
    ASSERT_NO_FATAL_FAILURE(cancel());
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 5);
    EXPECT_FALSE(w->control("Picdayin").visible());
    plat::TextBox& c = w->textBox("Textbtl", 5);
    plat::sim::click(c);
    ASSERT_TRUE(w->activeControl());
    plat::sim::type(*w->activeControl(), "甲");
    EXPECT_EQ(c.text(), "甲");
    EXPECT_EQ(biaotilan.btlgehao, 5);

    press(*w, "Comdayiyula");
    ASSERT_NO_FATAL_FAILURE(cancel());
    EXPECT_TRUE(w->control("Picdayin").visible());
    EXPECT_EQ(dayinsz.dayintuhecheng, 1);
}

// A title-block cell on show takes what is typed into it, whatever composed the sheet the screen shows: a
// press into a cell of the composed sheet takes the sheet back to its layout with the cell ready for typing,
// as 排版 would, and the entry is in the PDF the print settings write next (those left open too). A drag
// that starts on a cell still moves the composed sheet.
TEST_P(TitleBlock, ACellOnShowTakesTypingOnEveryRoute) {
    if (IsSkipped()) return;
    int pdfs = 0;
    const auto pdfText = [&](const char* how) {
        const std::string pdf = (dir / "out" / ("route" + std::to_string(pdfs++))).string();
        plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
        if (std::string(how) == "open") plat::sim::click(formdysz().get().commandButton("Comqure"));
        else {
            press(*w, "Comdayi");
            formdysz().get().commandButton("Comqure").onClick();
        }
        plat::doEvents();
        plat::setSaveFileHandler({});
        EXPECT_FALSE(formdysz().exists());
        std::string text;
        if (!std::filesystem::exists(pdf + ".pdf")) return text;
        FILE* p = popen(("pdftotext '" + pdf + ".pdf' -").c_str(), "r");
        for (int c; p && (c = std::fgetc(p)) != EOF;) text += static_cast<char>(c);
        if (p) pclose(p);
        return text;
    };
    const auto cancel = [&] {
        plat::sim::click(formdysz().get().commandButton("Comquxi"));
        plat::doEvents();
        w->show();  // the desktop gives the window its activation back
        plat::doEvents();
    };
    struct Route {
        const char* what;
        std::function<void()> steps;
        bool dialogOpen;  // the print settings stay open over the typing
    };
    const Route routes[] = {
        {"after a completed 打印",
         [&] {
             press(*w, "Comdayi");
             pdfText("open");
         },
         false},
        {"with the print settings open", [&] { press(*w, "Comdayi"); }, true},
        {"after 打印 and 取消",
         [&] {
             press(*w, "Comdayi");
             cancel();
         },
         false},
        {"after 预览", [&] { press(*w, "Comdayiyula"); }, false},
    };
    const char* const entry[] = {"甲号", "乙号", "丙号", "丁号"};
    int n = 0;
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        const int cell = 5 + n;
        const std::string text = entry[n++];
        press(*w, "Comsixihuitu");
        if (dayinsz.dayintuhecheng == 1) press(*w, "Comsixihuitu");
        r.steps();
        ASSERT_EQ(formdysz().exists(), r.dialogOpen);
        // A press in the middle of the cell where the screen shows it; the desktop makes the window the
        // active one (the print settings, where they are open, stay open beside it).
        w->show();
        plat::doEvents();
        const Rect lan = gelan(*w, cell);
        const double x = (lan.x0 + lan.x1) / 2, y = (lan.y0 + lan.y1) / 2;
        plat::PictureBox& dy = w->pictureBox("Picdayin");
        if (dy.visible()) {
            // The composed sheet: the frame's (20, 20) at its (0, 0).
            plat::sim::click(dy, x - 20, y - 20);
        } else {
            plat::TextBox& b = w->textBox("Textbtl", cell);
            ASSERT_TRUE(b.visible());
            plat::sim::click(b);
        }
        plat::Control* c = w->activeControl();
        EXPECT_TRUE(c) << "no cell to type into";
        if (c) plat::sim::type(*c, text);
        EXPECT_EQ(w->textBox("Textbtl", cell).text(), text) << "the typing went nowhere";
        EXPECT_EQ(biaotilan.btlgehao, cell);
        EXPECT_TRUE(w->textBox("Textbtl", cell).visible()) << "typed into a cell not on show";
        EXPECT_FALSE(dy.visible()) << "the composed sheet hides what was typed";
        EXPECT_EQ(formdysz().exists(), r.dialogOpen);
        const std::string pdf = pdfText(r.dialogOpen ? "open" : "button");
        EXPECT_NE(pdf.find(text), std::string::npos) << "not in the PDF printed next";
    }

    // A drag that starts on a cell of the composed sheet moves the sheet, which stays composed.
    press(*w, "Comdayiyula");
    plat::PictureBox& dy = w->pictureBox("Picdayin");
    ASSERT_TRUE(dy.visible());
    const Rect lan = gelan(*w, 3);
    const double x = (lan.x0 + lan.x1) / 2 - 20, y = (lan.y0 + lan.y1) / 2 - 20;
    const double left = dy.left();
    plat::sim::mouseDown(dy, x, y);
    plat::sim::mouseMove(dy, x + 600, y);
    plat::sim::mouseUp(dy, x, y);
    EXPECT_NEAR(dy.left(), left + 600, 1) << "the sheet not dragged";
    EXPECT_TRUE(dy.visible());
    EXPECT_EQ(dayinsz.dayintuhecheng, 1);
}

namespace {
// The rows holding ink (darker than mid grey) of a picture: the first and the last, or -1 for none.
std::pair<int, int> inkRows(const QImage& im) {
    int top = -1, bottom = -1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}
// The text painted whole in a font: in a picture tall enough, its rows of ink.
std::pair<int, int> fullInk(const QFont& f, const std::string& text) {
    const QFontMetrics fm(f);
    QImage im(fm.horizontalAdvance(QString::fromStdString(text)) + 20, 3 * fm.height() + 20, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(10, fm.height() + 10, QString::fromStdString(text));
    p.end();
    return inkRows(im);
}
}  // namespace

// A one-line entry shows every glyph whole on the layout page at every size the font-size buttons reach, as
// the composed sheet and the PDF print it: Latin descenders and Chinese alike, the ink no shorter than the
// same text painted where nothing cuts it, and inside its cell's row; after each press and after the page is
// laid out anew at that size.
TEST_P(TitleBlock, AOneLineEntryShowsEveryGlyphWholeAtEverySize) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    const double tpp = plat::screen().twipsPerPixelY;
    const auto verify = [&](const std::string& how) {
        plat::doEvents();
        for (const std::string text : {"Wang gjpqy", "王工张三图号"}) {
            for (int i = 1; i <= biaotilan.btlgeshu; ++i) w->textBox("Textbtl", i).setText(text);
            plat::doEvents();
            for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
                const plat::TextBox& b = w->textBox("Textbtl", i);
                SCOPED_TRACE(how + ", cell " + std::to_string(i) + " at " + std::to_string(biaotilan.btlzihao[i]) +
                             " '" + text + "'");
                ASSERT_FALSE(b.multiLine());
                // The caret of the cell clicked into would read as ink.
                if (b.hasFocus()) continue;
                QWidget* q = const_cast<QWidget*>(b.widget());
                const auto [wantTop, wantBottom] = fullInk(q->font(), text);
                const auto [top, bottom] = inkRows(q->grab().toImage());
                ASSERT_GE(top, 0) << "no ink";
                EXPECT_EQ(bottom - top, wantBottom - wantTop)
                    << "the glyphs cut: ink rows " << top << ".." << bottom << " of " << q->height();
                const Rect lan = gelan(*w, i);
                const double y0 = b.top() + top * tpp, y1 = b.top() + (bottom + 1) * tpp;
                EXPECT_TRUE(lan.holds({lan.x0, y0, lan.x1, y1}, tpp))
                    << "ink " << y0 << ".." << y1 << " cell " << lan.str();
            }
        }
    };
    // From the smallest sizes up to the largest, step by step for every cell.
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) biaotilan.btlzihao[i] = i <= 17 ? 10 : 16;
    press(*w, "Comqupihuitu");
    press(*w, "Comsixihuitu");
    verify("laid out at the smallest");
    for (int n = 1; n <= 10; ++n) {
        plat::sim::click(w->textBox("Textbtl", n));
        press(*w, "Comdgbtl");
        press(*w, "Comzihaji");
        verify("stepped up " + std::to_string(n));
        press(*w, "Comqupihuitu");
        press(*w, "Comsixihuitu");
        verify("laid out anew after step " + std::to_string(n));
    }
    EXPECT_EQ(biaotilan.btlzihao[1], 13);
    EXPECT_EQ(biaotilan.btlzihao[18], 26);
}

// What the user typed into the title block stays when the same component is drawn again, and goes when
// the window draws another component.
TEST_P(TitleBlock, EntriesOutliveARedrawOfTheSameComponent) {
    if (IsSkipped()) return;
    press(*w, "Comsixihuitu");
    plat::TextBox& c = w->textBox("Textbtl", 1);
    plat::sim::click(c);
    plat::sim::type(c, "张三");
    press(*w, "Comsurucasu");
    press(*w, "Comhuitu");
    press(*w, "Comsixihuitu");
    EXPECT_EQ(w->textBox("Textbtl", 1).text(), "张三");
    expectInside("after the redraw");
    // Only the first component of a family draws today: the block as another component left it.
    biaotilan.btlgoujian[gongzuozt.leixinghao] = 2;
    press(*w, "Comsurucasu");
    press(*w, "Comhuitu");
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(w->textBox("Textbtl", 1).text(), "");
}

// The title-block cells' font sizes as the screen shows them and as the PDF prints them, after a press of the
// font-size buttons on every page they are offered on and after each page change that follows: the sizes are
// the run's, so what one window steps is what every window shows and prints.
struct TitleBlockSizes : TitleBlock {
    // One short entry a cell, each its own, so that the PDF names each cell's word.
    static const char* entry(int i) {
        static const char* const e[] = {"",     "甲甲", "乙乙", "丙丙", "丁丁", "戊戊", "己己",
                                        "庚庚", "辛辛", "壬壬", "癸癸", "子子", "丑丑", "寅寅",
                                        "卯卯", "辰辰", "巳巳", "午午", "未未", "申申", "酉酉"};
        return e[i];
    }
    static constexpr int kCell = 3;  // the cell clicked into before a press

    // Component 1 of family f drawn at its example values, on its layout page with every cell filled.
    FamilyWindow& drawn(int f) {
        FamilyWindow& fw = open(f);
        w = &fw;
        pick(fw, 1);
        press(fw, "Comshilicanshu");
        press(fw, "Comhuitu");
        press(fw, "Comsixihuitu");
        for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
            plat::TextBox& c = fw.textBox("Textbtl", i);
            plat::sim::click(c);
            plat::sim::type(c, entry(i));
        }
        return fw;
    }
    // The window system's part of coming back to a window: it becomes the active one.
    void backTo(FamilyWindow& fw) {
        w = &fw;
        fw.window()->activateWindow();
        QApplication::setActiveWindow(fw.window());
        plat::doEvents();
        ASSERT_EQ(gongzuozt.dqchuangkou, &fw);
    }
    // A press into the cell where the screen shows it: its box on the layout page, or the same place on the
    // composed sheet (whose (0, 0) is the frame's (20, 20)).
    void clickInto(int i) {
        w->show();
        plat::doEvents();
        plat::PictureBox& dy = w->pictureBox("Picdayin");
        if (dy.visible()) {
            const Rect lan = gelan(*w, i);
            plat::sim::click(dy, (lan.x0 + lan.x1) / 2 - 20, (lan.y0 + lan.y1) / 2 - 20);
        } else {
            plat::sim::click(w->textBox("Textbtl", i));
        }
        ASSERT_EQ(wbkcao.jiaodianci, "textbtl");
        ASSERT_EQ(biaotilan.btlgehao, i);
    }
    // The print settings cancelled; the desktop gives the window its activation back.
    void cancel() {
        plat::sim::click(formdysz().get().commandButton("Comquxi"));
        plat::doEvents();
        w->show();
        plat::doEvents();
    }

    // What the screen shows of each cell's size: the box's, or the size its entry is drawn in on the composed
    // sheet. 0: not shown.
    std::vector<double> onScreen() {
        std::vector<double> v(21, 0);
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        for (int i = 1; i <= 20; ++i) {
            if (!dy.visible()) {
                const plat::TextBox& b = w->textBox("Textbtl", i);
                if (b.visible() && b.text() == entry(i)) v[i] = b.fontSize();
                continue;
            }
            for (const plat::DrawOp& op : dy.canvas().displayList())
                if (op.kind == plat::OpKind::Text && op.text == entry(i)) v[i] = op.font.size;
        }
        return v;
    }
    // The sheet printed with no printer into a PDF (through the print settings already open, or opened by
    // 打印); each cell's word's height in points, 0 where missing, and the height of a pixel of the screen's
    // fonts on that page, from label 1 (the sheet is painted with the screen's fonts, whole pixels high).
    struct Printed {
        std::vector<double> height = std::vector<double>(21, 0);
        double perPixel = 0;
    };
    Printed printed(const std::string& name) {
        Printed d;
        const std::string pdf = (dir / "out" / name).string();
        plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
        if (!formdysz().exists()) press(*w, "Comdayi");
        EXPECT_TRUE(formdysz().exists());
        if (formdysz().exists()) plat::sim::click(formdysz().get().commandButton("Comqure"));
        plat::doEvents();
        plat::setSaveFileHandler({});
        EXPECT_TRUE(std::filesystem::exists(pdf + ".pdf")) << "nothing printed";
        const std::string html = (dir / "out" / (name + ".html")).string();
        if (std::system(("pdftotext -bbox '" + pdf + ".pdf' '" + html + "' 2>/dev/null").c_str()) != 0) return d;
        std::ifstream in(html);
        const std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::regex word(
            R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
        const plat::TextBox& label = w->textBox("Textbiti", 1);
        const auto pixel = [](double size) { return std::lround(size * 20 / plat::screen().twipsPerPixelY); };
        for (auto it = std::sregex_iterator(s.begin(), s.end(), word); it != std::sregex_iterator(); ++it) {
            const double h = std::stod((*it)[2]) - std::stod((*it)[1]);
            if ((*it)[3] == label.text()) d.perPixel = h / pixel(label.fontSize());
            for (int i = 1; i <= 20; ++i)
                if ((*it)[3] == entry(i)) d.height[i] = h;
        }
        return d;
    }
    // Where the screen and the PDF differ, or either differs from the reference sizes `expected`.
    std::string compare(const std::vector<double>& screen, const Printed& d, const std::vector<double>& expected) {
        std::ostringstream o;
        const auto pixel = [](double size) { return std::lround(size * 20 / plat::screen().twipsPerPixelY); };
        for (int i = 1; i <= 20; ++i) {
            const double printed = d.height[i] / d.perPixel;
            if (screen[i] != expected[i]) o << " cell " << i << " shows " << screen[i] << " not " << expected[i] << ";";
            if (d.height[i] == 0) o << " cell " << i << " not printed;";
            else if (std::abs(printed - pixel(screen[i])) > 0.05)
                o << " cell " << i << " printed " << printed << " px, shown " << pixel(screen[i]) << " px;";
        }
        return o.str();
    }
    // A fresh run: the program started again with this case's family drawn, its cells filled.
    void fresh() {
        if (formdysz().exists()) formdysz().unload();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        restore();
        boxes.clear();
        startDelivered("notes", 19200, 15360, std::get<1>(GetParam()));
        drawn(std::get<0>(GetParam()));
    }

    // Every press on the pages whose `elsewhere` is as given (a press in another window, the sizes then seen
    // in this one, or one in this window alone), followed by each page change: what the screen shows of the
    // cells' sizes is what the PDF printed next prints, and what the same presses give in a fresh run.
    void routes(bool elsewhere);
};

void TitleBlockSizes::routes(bool elsewhere) {
    // The other family window of the routes that step the sizes there.
    const int other = std::get<0>(GetParam()) == 3 ? 4 : 3;
    enum Scope { All, One };
    struct Press {
        const char* what;
        Scope scope;
        std::vector<const char*> buttons;
    };
    const Press presses[] = {
        {"字号+ on every cell", All, {"Comzihaji"}},
        {"字号+ on the cell alone", One, {"Comzihaji"}},
        {"字号+ 字号+ 字号- on every cell", All, {"Comzihaji", "Comzihaji", "Comzihajian"}},
    };
    // The press itself, the cell clicked into first where the screen shows it.
    const auto pressIn = [&](const Press& d) {
        clickInto(kCell);
        press(*w, d.scope == All ? "Comdgbtl" : "Comygbtl");
        for (const char* k : d.buttons) press(*w, k);
    };
    struct Page {
        const char* what;
        std::function<void(const Press&)> route;  // from the layout page of the filled window to the press
        bool elsewhere = false;                   // the press made in another window
        int times = 1;                            // how often the press is made, in this window or another
    };
    const Page pages[] = {
        {"排版", [&](const Press& d) { pressIn(d); }},
        {"预览",
         [&](const Press& d) {
             press(*w, "Comdayiyula");
             pressIn(d);
         }},
        {"打印 and 取消",
         [&](const Press& d) {
             press(*w, "Comdayi");
             cancel();
             pressIn(d);
         }},
        {"the print settings open",
         [&](const Press& d) {
             press(*w, "Comdayi");
             pressIn(d);
             ASSERT_TRUE(formdysz().exists());
         }},
        {"pressed in another window, this one's layout come back to",
         [&](const Press& d) {
             FamilyWindow& a = *w;
             drawn(other);
             pressIn(d);
             backTo(a);
         },
         true},
        {"pressed in another window, this one's preview come back to",
         [&](const Press& d) {
             FamilyWindow& a = *w;
             press(a, "Comdayiyula");
             drawn(other);
             pressIn(d);
             backTo(a);
         },
         true},
        {"pressed here after another window stepped the sizes",
         [&](const Press& d) {
             FamilyWindow& a = *w;
             drawn(other);
             pressIn(d);
             backTo(a);
             pressIn(d);
         },
         true, 2},
    };
    struct After {
        const char* what;
        std::vector<const char*> buttons;
    };
    const After afterwards[] = {
        {"nothing", {}},
        {"排版", {"Comsixihuitu"}},
        {"预览", {"Comdayiyula"}},
        {"预览 and back to 排版", {"Comdayiyula", "Comsixihuitu"}},
        {"the drawing page and 排版 again", {"Comqupihuitu", "Comsixihuitu"}},
    };

    // What each press, made once or twice, gives in a fresh run on the layout page.
    std::vector<std::vector<double>> freshExpected[3];
    for (const Press& d : presses) {
        for (int times = 1; times <= 2; ++times) {
            fresh();
            for (int k = 0; k < times; ++k) pressIn(d);
            freshExpected[times].push_back(onScreen());
        }
    }
    int n = 0;
    for (const Press& d : presses) {
        for (const Page& s : pages) {
            if (s.elsewhere != elsewhere) continue;
            const std::vector<double>& expected = freshExpected[s.times][&d - presses];
            for (const After& x : afterwards) {
                SCOPED_TRACE(std::string(d.what) + " on " + s.what + ", then " + x.what);
                fresh();
                ASSERT_NO_FATAL_FAILURE(s.route(d));
                for (const char* k : x.buttons) {
                    // The print settings open stay beside the window, which the press takes back.
                    press(*w, k);
                }
                const std::vector<double> screen = onScreen();
                const Printed dr = printed("route" + std::to_string(n++));
                ASSERT_GT(dr.perPixel, 0) << "label 1 not in the PDF";
                EXPECT_EQ(compare(screen, dr, expected), "");
                // The sheet the print left on the screen.
                EXPECT_EQ(compare(onScreen(), dr, expected), "") << "after printing";
            }
        }
    }
}

TEST_P(TitleBlockSizes, WhatTheScreenShowsIsWhatIsPrintedOnEveryPage) {
    if (IsSkipped()) return;
    routes(false);
}

// The sizes are the run's: a window come back to after another stepped them shows and prints them, on its
// layout page and on the sheet it had composed.
TEST_P(TitleBlockSizes, AWindowComeBackToShowsAndPrintsTheSizesAnotherStepped) {
    if (IsSkipped()) return;
    routes(true);
}

// A cell left shows its entry from its first line, on the layout page and after 构件图 → 排版, whatever
// press it was left by: the font-size and scope buttons, another cell (and the sizes of every cell stepped
// after it), Tab, the grid, 排版, a zoom, a view button, 预览, 打印 cancelled. The entries are one lengthened
// on a second visit (its end typed where End took the caret), one that wraps as it is typed, one the cell
// cannot hold, and one in the large name cell.
struct TitleBlockLeft : TitleBlock {
    // Where the box shows its entry's first character: at its top-left, not scrolled away.
    void expectFromTheStart(const plat::TextBox& b, const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(b.visible());
        ASSERT_FALSE(b.hasFocus());
        const auto* e = dynamic_cast<const QPlainTextEdit*>(b.widget());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->verticalScrollBar()->value(), 0) << "rows scrolled away";
        EXPECT_EQ(e->horizontalScrollBar()->value(), 0) << "scrolled sideways";
        QTextCursor c(e->document());
        c.setPosition(0);
        const QRect r = e->cursorRect(c);
        EXPECT_GE(r.top(), 0) << "the first row above the box";
        EXPECT_GE(r.left(), 0) << "the first character left of the box";
    }
};

TEST_P(TitleBlockLeft, ACellLeftShowsItsEntryFromItsFirstLine) {
    if (IsSkipped()) return;
    const auto repeat = [](const std::string& part, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += part;
        return s;
    };
    constexpr int kPizhun = 5, kRiqi = 6, kTuming = 18;
    struct Entry {
        const char* what;
        int cell;
        std::string first, then;  // typed, and typed after a visit elsewhere and End (empty: no second visit)
    };
    const Entry entries[] = {
        {"lengthened on a second visit", kPizhun, "Wang gjpqy", " ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"wrapping as typed", kPizhun, repeat("钣金展开设计图纸校对审核", 2), ""},
        {"too long for the cell", kPizhun, repeat("钣金展开设计图纸校对审核", 6), ""},
        {"the name cell, lengthened", kTuming, repeat("钣金展开设计图纸校对审核", 3), repeat("图纸校对审核", 5)},
    };
    const auto button = [this](const char* n) { return [this, n] { press(*w, n); }; };
    struct Leave {
        const char* what;
        std::function<void()> steps;
    };
    const Leave leaves[] = {
        {"字号+", button("Comzihaji")},
        {"字号−", button("Comzihajian")},
        {"字号+ and 字号−",
         [&] {
             press(*w, "Comzihaji");
             press(*w, "Comzihajian");
         }},
        {"another cell, then 字号+ on every cell",
         [&] {
             plat::sim::click(w->textBox("Textbtl", kRiqi));
             press(*w, "Comdgbtl");
             press(*w, "Comzihaji");
         }},
        {"every-cell scope", button("Comdgbtl")},
        {"one-cell scope", button("Comygbtl")},
        {"another cell", [&] { plat::sim::click(w->textBox("Textbtl", kRiqi)); }},
        {"Tab", [&] { plat::sim::key(*w->activeControl(), plat::vbKeyTab); }},
        {"the grid outside every cell",
         [&] {
             const Rect lan = biaoqianlan(*w, 1);
             plat::Control& p = w->control("Picbtl");
             plat::sim::click(p, lan.x0 + 60 - p.left(), lan.y0 + 15 - p.top());
         }},
        {"排版", button("Comsixihuitu")},
        {"zoom in", button("Comfada")},
        {"a view button", button("Comshitu")},
        {"预览", button("Comdayiyula")},
        {"打印 cancelled",
         [&] {
             press(*w, "Comdayi");
             ASSERT_TRUE(formdysz().exists());
             plat::sim::click(formdysz().get().commandButton("Comquxi"));
             plat::doEvents();
             w->show();  // the desktop gives the window its activation back
             plat::doEvents();
         }},
    };
    for (const Leave& l : leaves) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string("left by ") + l.what + ", entry " + e.what);
            press(*w, "Comsixihuitu");
            if (dayinsz.dayintuhecheng == 1) press(*w, "Comsixihuitu");
            plat::TextBox& b = w->textBox("Textbtl", e.cell);
            b.setText("");
            plat::sim::click(b);
            plat::sim::type(b, e.first);
            if (!e.then.empty()) {
                plat::sim::click(w->textBox("Textbtl", kRiqi));
                plat::sim::click(b);
                plat::sim::key(b, plat::vbKeyEnd);
                plat::sim::type(b, e.then);
            }
            ASSERT_EQ(b.text(), e.first + e.then);
            ASSERT_TRUE(b.hasFocus());
            ASSERT_NO_FATAL_FAILURE(l.steps());
            plat::doEvents();
            // A press that took the page away: back on it by 排版.
            if (!b.visible() || dayinsz.dayintuhecheng == 1) press(*w, "Comsixihuitu");
            plat::doEvents();
            expectFromTheStart(b, "left");
            press(*w, "Comshitu");
            press(*w, "Comsixihuitu");
            plat::doEvents();
            expectFromTheStart(b, "after 构件图 → 排版");
            EXPECT_EQ(b.text(), e.first + e.then);
        }
    }
}

std::string anliName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    return "F" + std::to_string(std::get<0>(i.param)) + "_" + kJiaoben[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Families, Notes, testing::Combine(testing::Values(1, 4), testing::Values(0, 1)), anliName);
INSTANTIATE_TEST_SUITE_P(Families, TitleBlock, testing::Combine(testing::Values(1, 4), testing::Values(0, 1)),
                         anliName);
INSTANTIATE_TEST_SUITE_P(Families, TitleBlockSizes, testing::Values(std::make_tuple(1, 0), std::make_tuple(4, 1)),
                         anliName);
INSTANTIATE_TEST_SUITE_P(Families, TitleBlockLeft,
                         testing::Values(std::make_tuple(1, 0), std::make_tuple(2, 1), std::make_tuple(3, 0),
                                         std::make_tuple(4, 1), std::make_tuple(5, 0), std::make_tuple(6, 0),
                                         std::make_tuple(7, 1)),
                         anliName);

}  // namespace

namespace {

// Pictures of the sheet for a person to look at, taken when KESTRUNE_SHOTS names a folder and the program
// runs on a real display (xvfb, KESTRUNE_SHOT_SCREEN "800x600" or "1280x1024"): the drawing page and the
// composed sheet with two notes and a filled title block, and its PDF.
struct Shots : support::DeliveredProgramTest, testing::WithParamInterface<std::tuple<int, int>> {
    std::string stem;  // the pictures' path and name up to what each shows

    // Component 1 of the case's family drawn at its example values on the screen the pictures are for; w stays
    // null where no folder is named.
    void drawn(FamilyWindow*& w) {
        const char* out = std::getenv("KESTRUNE_SHOTS");
        const char* scr = std::getenv("KESTRUNE_SHOT_SCREEN");
        if (!out || !scr) return;
        const auto& [family, yuyan] = GetParam();
        const bool small = std::string(scr) == "800x600";
        startDelivered("shots", small ? 12000 : 19200, small ? 9000 : 15360, yuyan);
        w = &open(family);
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        press(*w, "Comhuitu");
        stem = std::string(out) + "/F" + std::to_string(family) + "_" + kJiaoben[yuyan] + "_" + scr;
    }

    // The whole screen as it is once the events pending are handled, named for what it shows.
    void shot(const std::string& what) {
        for (int i = 0; i < 5; ++i) plat::doEvents();
        std::system(("import -window root '" + stem + "_" + what + ".png'").c_str());
    }
};

TEST_P(Shots, SheetWithNotesAndTitleBlock) {
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawn(pw));
    if (!pw) GTEST_SKIP() << "no folder for pictures";
    FamilyWindow& w = *pw;
    const auto note = [&](const std::string& text, double fx0, double fy0, double fx1, double fy1) {
        press(w, "Comcrtxt");
        plat::Control& im = w.control("Imagetext");
        const double W = im.width(), H = im.height();
        plat::sim::mouseDown(im, fx0 * W, fy0 * H);
        plat::sim::mouseMove(im, (fx0 + fx1) / 2 * W, (fy0 + fy1) / 2 * H);
        plat::sim::mouseUp(im, fx1 * W, fy1 * H);
        plat::sim::type(w.textBox("Textpic", wbkcao.wbkdq), text);
    };
    note("焊缝朝外 weld outside", 0.45, 0.25, 0.95, 0.35);
    shot("1_drawing_note");
    press(w, "Comsixihuitu");
    note("数量 2 件", 0.05, 0.80, 0.45, 0.90);
    const char* entries[] = {
        "张三", "李四", "王五", "2026-12-14", "Q235-B 热轧钢板 δ=3.0 镀锌", "KS-2026-0412-ABCDEFG"};
    for (int i = 1; i <= 20; ++i) {
        plat::TextBox& c = w.textBox("Textbtl", i);
        plat::sim::click(c);
        plat::sim::type(c, i == 18 ? "圆管弯头 展开图" : entries[i % 6]);
    }
    shot("2_sheet_typed");
    press(w, "Comdayiyula");
    shot("3_composed");
    const std::string pdf = stem;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
    press(w, "Comdayi");
    formdysz().get().commandButton("Comqure").onClick();
    formdysz().unload();
    plat::setSaveFileHandler({});
    press(w, "Comqupihuitu");
    shot("4_drawing_again");
}

// Pictures of long title-block entries cut at their cells, a picture dropped on the title block, the composed
// sheet and the print settings (KESTRUNE_SHOTS and KESTRUNE_SHOT_SCREEN as above; taken with the screen's
// own grab).
TEST_P(Shots, LongEntriesDragAndPrintSettings) {
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawn(pw));
    if (!pw) GTEST_SKIP() << "no folder for pictures";
    FamilyWindow& w = *pw;
    const auto shot = [&](const std::string& what) {
        for (int i = 0; i < 5; ++i) plat::doEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(stem + "_" + what + ".png"));
    };
    press(w, "Comsixihuitu");
    const std::string zh = "钣金展开设计图纸校对审核钣金展开设计图纸校对审核钣金展开设计图纸校对审核钣金展开";
    const std::pair<int, std::string> entries[] = {{1, zh}, {2, "钣金展开钣金展开钣金展开"}, {17, zh + zh}, {18, zh}};
    for (const auto& [i, text] : entries) {
        plat::TextBox& c = w.textBox("Textbtl", i);
        plat::sim::click(c);
        plat::sim::type(c, text);
    }
    plat::TextBox& bili = w.textBox("Textbili");
    plat::sim::click(bili);
    plat::sim::type(bili, zh);
    plat::sim::click(w.textBox("Textbtl", 3));
    shot("5_long_entries");
    plat::Control& p = w.control("Picture1");
    plat::Control& frame = w.control("Picframe");
    const double rx = frame.left(), ry = frame.top();
    plat::sim::mouseDown(p, p.width() / 2, p.height() / 2);
    for (int i = 0; i < 40; ++i) plat::sim::mouseMove(p, p.width() / 2 + 300, p.height() / 2 + 300);
    plat::sim::mouseUp(p, p.width() / 2 + 300, p.height() / 2 + 300);
    frame.move(rx, ry);
    shot("6_dropped_on_title_block");
    press(w, "Comdayiyula");
    shot("7_composed");
    press(w, "Comdayi");
    shot("8_print_settings");
    formdysz().unload();
}

// Pictures of the title block typed into from the composed sheet, reached in two orders: 排版 then 打印 with
// the print settings left open; 排版, 预览 and a completed 打印 (KESTRUNE_SHOTS and KESTRUNE_SHOT_SCREEN as above).
TEST_P(Shots, CellsOfTheComposedSheetTakeTyping) {
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawn(pw));
    if (!pw) GTEST_SKIP() << "no folder for pictures";
    FamilyWindow& w = *pw;
    // The title block brought on show with the scroll bars, as a user on a small screen does, before the click.
    const auto toBlock = [&] {
        for (const char* n : {"HScroll1", "VScroll1"}) {
            plat::ScrollBar& b = n[0] == 'H' ? static_cast<plat::ScrollBar&>(w.hScrollBar(n))
                                             : static_cast<plat::ScrollBar&>(w.vScrollBar(n));
            if (b.visible()) b.setValue(b.max());
        }
    };
    const auto inCell = [&](int i, const std::string& text) {
        w.show();
        plat::doEvents();
        toBlock();
        const Rect lan = gelan(w, i);
        const double x = (lan.x0 + lan.x1) / 2, y = (lan.y0 + lan.y1) / 2;
        plat::PictureBox& dy = w.pictureBox("Picdayin");
        if (dy.visible()) plat::sim::click(dy, x - 20, y - 20);
        else plat::sim::click(w.textBox("Textbtl", i));
        if (plat::Control* c = w.activeControl()) plat::sim::type(*c, text);
    };
    const std::string pdf = stem;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
    // 排版, 打印: the settings open over the composed sheet; a cell clicked there and typed into.
    press(w, "Comsixihuitu");
    press(w, "Comdayi");
    toBlock();
    shot("9a_settings_open");
    inCell(5, "张三");
    shot("9b_typed_with_settings_open");
    formdysz().get().commandButton("Comqure").onClick();
    shot("9c_printed");
    // 排版, 预览, 打印 confirmed: a cell of the sheet left composed after the print.
    press(w, "Comsixihuitu");
    press(w, "Comdayiyula");
    press(w, "Comdayi");
    formdysz().get().commandButton("Comqure").onClick();
    toBlock();
    shot("9d_after_print");
    inCell(6, "李四");
    shot("9e_typed_after_print");
    plat::setSaveFileHandler({});
}

// The title block of a window come back to after another window stepped the sizes up twice: its layout page,
// then its composed sheet, each before and after the other window's presses.
TEST_P(Shots, TitleBlockSizesSteppedInAnotherWindow) {
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawn(pw));
    if (!pw) GTEST_SKIP() << "no folder for pictures";
    FamilyWindow& a = *pw;
    const auto toBlock = [](FamilyWindow& fw) {
        for (const char* n : {"HScroll1", "VScroll1"}) {
            plat::ScrollBar& b = n[0] == 'H' ? static_cast<plat::ScrollBar&>(fw.hScrollBar(n))
                                             : static_cast<plat::ScrollBar&>(fw.vScrollBar(n));
            if (b.visible()) b.setValue(b.max());
        }
    };
    const auto backTo = [&](FamilyWindow& fw) {
        fw.window()->activateWindow();
        QApplication::setActiveWindow(fw.window());
        fw.show();
        plat::doEvents();
        toBlock(fw);
    };
    const char* entries[] = {"张三", "李四", "王五", "2026-12-14", "Q235-B", "KS-0412"};
    const auto fill = [&](FamilyWindow& fw) {
        press(fw, "Comsixihuitu");
        toBlock(fw);
        for (int i = 1; i <= 20; ++i) {
            plat::TextBox& c = fw.textBox("Textbtl", i);
            plat::sim::click(c);
            plat::sim::type(c, entries[(i - 1) % 6]);
        }
    };
    const auto steps = [&](int times) {
        const int other = std::get<0>(GetParam()) == 3 ? 4 : 3;
        const bool newlyOpened = !loadedFamilyWindow(other);
        FamilyWindow& b = open(other);
        if (newlyOpened) {
            pick(b, 1);
            press(b, "Comshilicanshu");
            press(b, "Comhuitu");
            fill(b);
        } else {
            backTo(b);
        }
        toBlock(b);
        plat::sim::click(b.textBox("Textbtl", 3));
        press(b, "Comdgbtl");
        for (int k = 0; k < times; ++k) press(b, "Comzihaji");
        b.hide();
        plat::doEvents();
    };
    fill(a);
    toBlock(a);
    shot("10a_layout_before");
    steps(2);
    backTo(a);
    shot("10b_layout_come_back_after_two_steps");
    press(a, "Comdayiyula");
    toBlock(a);
    shot("10c_composed");
    steps(1);
    backTo(a);
    shot("10d_composed_come_back_after_another_step");
}

// A note of two lines typed into a band one row high beside the drawing, printed, clicked and grown by 字号+;
// on the layout page a note grown while typed, 预览 and 展开1; a new drawing printed and 字号+ with no note
// (KESTRUNE_SHOTS and KESTRUNE_SHOT_SCREEN as above).
TEST_P(Shots, NotesGrownAfterAPrint) {
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(drawn(pw));
    if (!pw) GTEST_SKIP() << "no folder for pictures";
    FamilyWindow& w = *pw;
    const std::string pdf = stem + "_11";
    plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return pdf; });
    press(w, "Comxiatu1");
    press(w, "Comcrtxt");
    // On the sheet where the screen shows it, right of the middle.
    plat::Control& band = w.control("Picframe");
    const double px = plat::screen().twipsPerPixelX, py = plat::screen().twipsPerPixelY;
    const double x = 0.55 * plat::screen().widthTwips - band.left(), y = 0.3 * plat::screen().heightTwips - band.top();
    plat::sim::mouseDown(band, x, y);
    plat::sim::mouseMove(band, x + 50 * px, y + 13 * py);
    plat::sim::mouseUp(band, x + 100 * px, y + 26 * py);
    ASSERT_GT(wbkcao.wbkdq, 0) << "no note box";
    plat::sim::type(w.textBox("Textpic", wbkcao.wbkdq), "两行注\r第二行");
    shot("11a_two_lines_typed");
    press(w, "Comdayi");
    formdysz().get().commandButton("Comqure").onClick();
    formdysz().unload();
    shot("11b_printed");
    plat::TextBox& f = w.textBox("Textpic" + std::to_string(wbkcao.wbkdq));
    QApplication::setActiveWindow(w.window());
    plat::sim::click(f, 60, 60);
    for (int i = 0; i < 3; ++i) press(w, "Comzihaji");
    shot("11c_grown_after_print");
    press(w, "Comsixihuitu");
    press(w, "Comcrtxt");
    plat::Control& im = w.control("Imagetext");
    plat::sim::mouseDown(im, im.width() * 0.1, im.height() * 0.7);
    plat::sim::mouseMove(im, im.width() * 0.2, im.height() * 0.75);
    plat::sim::mouseUp(im, im.width() * 0.3, im.height() * 0.8);
    plat::sim::type(w.textBox("Textpic", wbkcao.wbkdq), "甲\r乙\r丙");
    for (int i = 0; i < 6; ++i) press(w, "Comzihaji");
    press(w, "Comsixihuitu");
    shot("11d_layout_grown");
    press(w, "Comdayiyula");
    press(w, "Comxiatu1");
    shot("11e_layout_pattern_again");
    // A new drawing, no note: 打印, then 字号+ steps the dimension texts.
    press(w, "Comsurucasu");
    press(w, "Comhuitu");
    press(w, "Comdayi");
    formdysz().get().commandButton("Comqure").onClick();
    formdysz().unload();
    QApplication::setActiveWindow(w.window());
    shot("11f_no_note_printed");
    for (int i = 0; i < 3; ++i) press(w, "Comzihaji");
    shot("11g_no_note_dimensions_stepped");
    plat::setSaveFileHandler({});
}

INSTANTIATE_TEST_SUITE_P(Families, Shots, testing::Combine(testing::Values(1, 4), testing::Values(0, 1)), anliName);

}  // namespace
