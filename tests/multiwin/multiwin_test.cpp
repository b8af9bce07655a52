// Several family windows open at once, each opened by the main window's own label click, and the user coming
// back to the first one by activating it or by clicking into it: the first window shows, composes, prints,
// lists and sends to CAD what it gives when no other window was ever opened, and keeps what was typed.
#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "model/biaotilan.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "output/formdysz.h"
#include "platform/richtextbox.h"
#include "sequence/fixture.h"
#include "shell/form2b.h"
#include "shell/formceshixx.h"
#include "shell/formzhua.h"
#include "shell/formzktl.h"
#include "shell/profile.h"
#include "shell/shezhi.h"
#include "support/command_output.h"
#include "support/meiyou_dayinji.h"
#include "typewin/framework/jiekou.h"

namespace multiwin {
namespace {

using bj::FamilyWindow;
namespace fs = std::filesystem;

// How the user comes back to the first window.
enum class Back { Activate, Click };

std::string name(Back b) { return b == Back::Activate ? "Activate" : "Click"; }

class Windows : public sequence::WindowTest, public testing::WithParamInterface<Back> {
protected:
    support::MeiyouDayinji meiyou;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startMain());
        if (IsSkipped()) GTEST_SKIP();
    }
    void TearDown() override {
        closeMain();
        closeAll();
    }
    // The program as it starts: the main window loaded and on the screen, its cover closed.
    void startMain() {
        ASSERT_NO_FATAL_FAILURE(startFresh());
        if (IsSkipped()) return;
        plat::setPrintQueues(&meiyou);
        plat::setSaveFileHandler([this](const plat::SaveFileRequest&) -> std::optional<std::string> {
            return (dir / "out" / "sheet").string();
        });
        bj::Formzhua& m = bj::formzhua().get();
        bj::guanbiFengmian();
        m.show();
        plat::sim::waitShown(m);
    }
    void closeMain() {
        if (bj::formdysz().exists()) bj::formdysz().unload();
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        plat::setPrintQueues(nullptr);
    }
    // A fresh run: what one window alone gives is taken there.
    void freshRun() {
        closeMain();
        closeAll();
        ASSERT_NO_FATAL_FAILURE(startMain());
    }

    // Family f chosen in the main window as the user does: the pointer over its label, then a click.
    FamilyWindow& choose(int f) {
        bj::Formzhua& m = bj::formzhua().get();
        plat::Label& l = m.label("Label4", f);
        plat::sim::mouseMove(l);
        plat::sim::click(l);
        FamilyWindow& fw = bj::familyWindow(f);
        plat::sim::waitShown(fw);
        w = &fw;
        family = f;
        return fw;
    }
    // Component 1 of family f chosen in the main window and drawn at its example values on A<paper>.
    FamilyWindow& drawn(int f, int paper = 4, int o = 0) {
        FamilyWindow& fw = choose(f);
        pick(fw, 1);
        press(fw, "Comshilicanshu");
        paperAndDraw(paper, o);
        return fw;
    }
    // Back to window `fw`: activated by the window system, or left for the next press to click into it.
    void back(FamilyWindow& fw, Back how) {
        w = &fw;
        family = fw.family();
        if (how == Back::Activate) {
            fw.window()->activateWindow();
            QApplication::setActiveWindow(fw.window());
            plat::doEvents();
            ASSERT_EQ(bj::gongzuozt.dqchuangkou, &fw) << "the window activated is the active family window";
        }
    }
    // The page size in mm of the PDF the no-printer print wrote.
    std::pair<double, double> printedPage() {
        press(*w, "Comdayi");
        EXPECT_TRUE(bj::formdysz().exists());
        if (!bj::formdysz().exists()) return {0, 0};
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const std::string pdf = (dir / "out" / "sheet.pdf").string();
        EXPECT_TRUE(fs::exists(pdf));
        const std::string info = support::commandOutput("/usr/bin/pdfinfo '" + pdf + "'");
        const size_t at = info.find("Page size:");
        double wpt = 0, hpt = 0;
        if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt) != 2)
            ADD_FAILURE() << info;
        fs::remove(pdf);
        return {wpt * 25.4 / 72, hpt * 25.4 / 72};
    }
    // The last pattern view the bar offers.
    std::string lastPattern() {
        const std::vector<std::string> v = patternViews();
        return v.empty() ? "Comshitu" : v.back();
    }
};

// The families opened after the first one, in order; the first is the one the case comes back to.
struct Others {
    int first;
    std::vector<int> then;
};
std::string trace(const Others& o) {
    std::string s = "family " + std::to_string(o.first) + ", then";
    for (int f : o.then) s += " " + std::to_string(f);
    return s;
}

// 1. CAD输出 of the first window's last pattern view after other families were drawn in their own windows:
// the DXF a window alone writes, one message, and the window stays on its drawing.
TEST_P(Windows, TheCadTransferWritesTheDrawingOfItsOwnWindow) {
    for (const Others& o : {Others{3, {1}}, Others{2, {6}}, Others{4, {1, 7}}}) {
        SCOPED_TRACE(trace(o));
        drawn(o.first);
        const std::string view = lastPattern();
        press(*w, view);
        FamilyWindow& first = *w;
        for (int f : o.then) drawn(f, 3, 1);
        back(first, GetParam());
        const std::vector<std::string> got = cad();
        EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << "the window keeps its drawing";

        ASSERT_NO_FATAL_FAILURE(freshRun());
        drawn(o.first);
        press(*w, view);
        const std::vector<std::string> want = cad();
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

// 2. 打印 without a printer writes the PDF on the first window's own paper: the cone's coordinate sheet on A4
// landscape, whatever paper the other window drew on.
TEST_P(Windows, PrintingUsesTheWindowsOwnPaper) {
    if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
    struct Case {
        int first, paper, o;
        double wmm, hmm;
        std::vector<int> then;
    };
    for (const Case& f : {Case{2, 4, 0, 297, 210, {1}}, Case{1, 3, 1, 297, 420, {4, 2}}}) {
        SCOPED_TRACE("family " + std::to_string(f.first));
        drawn(f.first, f.paper, f.o);
        FamilyWindow& first = *w;
        coordinates("Comxiatu1");
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        for (int g : f.then) {
            drawn(g, f.paper == 4 ? 3 : 4, 1 - f.o);
            press(*w, "Comsixihuitu");
        }
        back(first, GetParam());
        const auto [wmm, hmm] = printedPage();
        EXPECT_NEAR(wmm, f.wmm, 0.5);
        EXPECT_NEAR(hmm, f.hmm, 0.5);
        if (bj::formdysz().exists()) bj::formdysz().unload();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// 3. 排版 of the first window after another window composed its own sheet: the caption, scale and layout of
// a window alone (its component view, or its coordinate sheet).
TEST_P(Windows, ComposingKeepsTheWindowsCaptionScaleAndLayout) {
    struct Case {
        int first;
        bool coords;
        std::vector<int> then;
        bool thenCoords;
    };
    for (const Case& f : {Case{1, false, {4}, false}, Case{1, false, {2}, true}, Case{3, true, {1, 4}, false}}) {
        SCOPED_TRACE("family " + std::to_string(f.first));
        const auto route = [&] {
            drawn(f.first);
            if (f.coords) coordinates("Comxiatu1");
            press(*w, "Comsixihuitu");
        };
        route();
        FamilyWindow& first = *w;
        for (int g : f.then) {
            drawn(g, 3, 1);
            if (f.thenCoords) coordinates("Comxiatu1");
            press(*w, "Comsixihuitu");
            press(*w, "Comdayiyula");
        }
        back(first, GetParam());
        press(*w, "Comdayiyula");
        const std::vector<std::string> got = sheetItems({});

        ASSERT_NO_FATAL_FAILURE(freshRun());
        route();
        press(*w, "Comdayiyula");
        const std::vector<std::string> want = sheetItems({});
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

// 4. 预览 then 返回 in the first window: the composed sheet with its bar, then back on the drawing page; the
// window is never closed.
TEST_P(Windows, PreviewThenBackReturnsToTheDrawing) {
    for (const Others& o : {Others{1, {3}}, Others{4, {2, 5}}}) {
        SCOPED_TRACE(trace(o));
        drawn(o.first);
        FamilyWindow& first = *w;
        press(*w, "Comsixihuitu");
        for (int f : o.then) drawn(f, 3, 1);
        back(first, GetParam());
        press(*w, "Comdayiyula");
        EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1) << "the sheet is composed";
        EXPECT_TRUE(w->control("Comdayi").visible()) << "打印 is offered beside 返回";
        press(*w, "Comhotu");
        ASSERT_EQ(bj::loadedFamilyWindow(o.first), &first) << "返回 closed the window";
        EXPECT_TRUE(bj::drawingPage(bj::gongzuozt.chuangkouzhuangtai)) << int(bj::gongzuozt.chuangkouzhuangtai);
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// 5. The first window's parameter-page heading and its coordinate listing name its own component.
TEST_P(Windows, TheHeadingAndTheListingNameTheWindowsOwnComponent) {
    for (const Others& o : {Others{1, {2}}, Others{3, {4, 6}}}) {
        SCOPED_TRACE(trace(o));
        drawn(o.first);
        FamilyWindow& first = *w;
        coordinates("Comxiatu1");
        for (int f : o.then) drawn(f);
        back(first, GetParam());
        const std::string own = bj::mulu.gjmingcheng[o.first][1];
        press(*w, "Comsuju");
        ASSERT_TRUE(bj::formzbsj().exists());
        const std::string listing = bj::formzbsj().get().get<plat::RichTextBox>("RcTxt1").text();
        EXPECT_EQ(listing.find("    " + own), 0u) << listing.substr(0, 80);
        bj::formzbsj().unload();
        back(first, GetParam());
        press(*w, "Comsurucasu");
        EXPECT_EQ(w->label("Labelzubiti").caption(), own);
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// 6. A note typed with text-insert mode still on, then another window composes its sheet: back in the first
// window the note is on the composed sheet, once and whole, as in a window alone.
TEST_P(Windows, ANoteBeingTypedSurvivesASwitch) {
    for (const Others& o : {Others{1, {4}}, Others{2, {3, 1}}}) {
        SCOPED_TRACE(trace(o));
        const std::string note = "注一";
        const auto typeNote = [&] {
            press(*w, "Comcrtxt");
            ASSERT_EQ(bj::wbkcao.charuwenben, 1);
            plat::Control& im = w->control("Imagetext");
            plat::sim::mouseDown(im, 0.3 * im.width(), 0.3 * im.height());
            plat::sim::mouseMove(im, 0.4 * im.width(), 0.35 * im.height());
            plat::sim::mouseUp(im, 0.5 * im.width(), 0.38 * im.height());
            ASSERT_GE(bj::wbkcao.wbkdq, 1);
            plat::sim::type(w->textBox("Textpic", bj::wbkcao.wbkdq), note);
        };
        drawn(o.first);
        FamilyWindow& first = *w;
        ASSERT_NO_FATAL_FAILURE(typeNote());
        for (int f : o.then) {
            drawn(f, 3, 1);
            press(*w, "Comsixihuitu");
            press(*w, "Comdayiyula");
        }
        back(first, GetParam());
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        int seen = 0;
        for (const plat::DrawOp& op : w->pictureBox("Picdayin").canvas().displayList())
            if (op.kind == plat::OpKind::Text && op.text.find(note) != std::string::npos) {
                ++seen;
                EXPECT_EQ(op.text, note);
            }
        EXPECT_EQ(seen, 1) << "the note on the composed sheet";
        const std::vector<std::string> got = sheetItems({note});

        ASSERT_NO_FATAL_FAILURE(freshRun());
        drawn(o.first);
        ASSERT_NO_FATAL_FAILURE(typeNote());
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        EXPECT_EQ(got, sheetItems({note}));
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

// A family whose window is already open, chosen again in the main window, comes back with its own page and
// drawing, not its gallery; closing one window leaves the others as they were.
TEST_P(Windows, ChoosingAnOpenFamilyAgainBringsItsWindowBack) {
    drawn(1);
    FamilyWindow& first = *w;
    press(*w, "Comsixihuitu");
    drawn(3);
    FamilyWindow& second = *w;
    choose(1);
    EXPECT_EQ(w, &first);
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 5) << "the print sheet as it was left";
    EXPECT_EQ(bj::mulu.dqgjmingcheng[1], bj::mulu.gjmingcheng[1][1]);
    press(*w, "Comdayiyula");
    EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1);
    // The third family's window closed with its menu: the first keeps its sheet.
    back(second, GetParam());
    second.menu("bjleixing").click();
    plat::doEvents();
    EXPECT_EQ(bj::loadedFamilyWindow(3), nullptr);
    back(first, GetParam());
    press(*w, "Comhotu");
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3);
    EXPECT_EQ(bj::loadedFamilyWindow(1), &first);
}

// The pointer over a view button of the first window while another is active (no click, no activation):
// the hover acts in the first window, and its coordinate-figure button draws the first window's figure.
TEST_P(Windows, AHoverIntoAWindowActsInThatWindow) {
    drawn(1);
    FamilyWindow& first = *w;
    drawn(4);
    back(first, GetParam());
    plat::sim::mouseMove(first.control("Comxiatu1"), 45, 45);
    plat::sim::mouseMove(first.control("Comxiatu1"), 46, 44);
    EXPECT_EQ(bj::gongzuozt.dqchuangkou, &first);
    EXPECT_TRUE(first.control("Comzbsj").visible());
    press(first, "Comzbsj");
    EXPECT_EQ(bj::gongzuozt.shuchumoshi, 2);
    EXPECT_EQ(bj::gongzuozt.leixinghao, 1);
}

// The font size of a title-block cell is the run's (read at start, written at exit): stepped in one window's
// title block it is the size of that cell in every family window, one opened afterwards or one come back
// to, and the exit writes it whichever window was active last.
TEST_P(Windows, ATitleBlockFontSizeIsTheRunsWhicheverWindowSteppedIt) {
    constexpr int kCell = 3;
    // One step up of the cell's font size in the active window's print page: the cell clicked into, the
    // focused-cell scope chosen, then 字号+.
    const auto stepUp = [&] {
        plat::TextBox& c = w->textBox("Textbtl", kCell);
        ASSERT_TRUE(c.visible());
        QApplication::setActiveWindow(w->window());  // the window system's part of a click into the window
        plat::sim::click(c);
        plat::doEvents();
        ASSERT_EQ(bj::wbkcao.jiaodianci, "textbtl");
        press(*w, "Comygbtl");
        press(*w, "Comzihaji");
    };
    const auto shown = [&](FamilyWindow& fw) { return fw.textBox("Textbtl", kCell).fontSize(); };

    drawn(1);
    FamilyWindow& first = *w;
    press(*w, "Comsixihuitu");
    const double start = shown(first);
    ASSERT_NO_FATAL_FAILURE(stepUp());
    ASSERT_EQ(shown(first), start + 1);

    drawn(3);
    FamilyWindow& second = *w;
    press(*w, "Comsixihuitu");
    EXPECT_EQ(shown(second), start + 1) << "a window opened afterwards shows the size stepped in another";
    ASSERT_NO_FATAL_FAILURE(stepUp());
    EXPECT_EQ(shown(second), start + 2);

    // Back in the first window, its print page built again: the size the second window stepped to.
    const auto printPageAgain = [&] {
        press(*w, "Comqupihuitu");
        press(*w, "Comsixihuitu");
    };
    back(first, GetParam());
    printPageAgain();
    ASSERT_EQ(bj::gongzuozt.dqchuangkou, &first);
    EXPECT_EQ(shown(first), start + 2) << "come back to, the first window shows the size stepped in the second";
    back(second, GetParam());
    printPageAgain();
    EXPECT_EQ(shown(second), start + 2);
    back(first, GetParam());
    printPageAgain();
    ASSERT_EQ(bj::gongzuozt.dqchuangkou, &first);

    // The exit, with the first window active last, writes the size the second stepped to.
    bj::shezhixiang.guanjidonghuasz = "0";
    int ends = 0;
    bj::setProgramEnd([&ends] { ++ends; });
    bj::formzhua().get().menu("tuichu").click();
    bj::setProgramEnd({});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(bj::getPrivateProfileString("biaotilanzihao", std::to_string(kCell), "", 256, bj::shezhiPath()),
              plat::CStr(start + 2));
}

// What a window keeps of the shared state while another works: window A does something, window B (another
// family) does the same kind of thing its own way, the user comes back to A (by activating it, by a click into
// it, or by choosing its family again in the main window) and does one more step there. What A shows then is
// what A alone shows after the same steps. A row a piece of the window's state, named by what it shows.
class Kept : public Windows {
protected:
    // The pictures' items of the active window, one canonical line each.
    std::vector<std::string> picture(const char* name) {
        std::vector<std::string> v;
        for (const plat::DrawOp& op : w->pictureBox(name).canvas().displayList()) golden::dumpOp(op, "", v);
        return v;
    }
    // Component 1 of family f on its parameter page.
    FamilyWindow& parameters(int f) {
        FamilyWindow& fw = choose(f);
        pick(fw, 1);
        return fw;
    }
    // The set shown beside the parameter boxes: the label's caption and whether it shows.
    std::vector<std::string> setShown() {
        const plat::Label& l = w->label("Labcsxh");
        return {l.caption(), l.visible() ? "shown" : "hidden"};
    }
};

enum class Via { Activate, Click, Main };

TEST_P(Kept, WhatAWindowKeepsWhileAnotherWorks) {
    struct Row {
        const char* shows;  // what of the window's state the row shows
        int a, b;
        bool drawn;  // A and B drawn at their example values, else on their parameter pages
        std::function<void()> inA, inB, thenInA;
        std::function<std::vector<std::string>()> seen;
        bool bOnA3 = false;  // B drawn on A3 upright, so that its sheet is laid out otherwise than A's
    };
    const auto legend = [&] {
        w->menu("zhankaituli").click();
        plat::doEvents();
        std::vector<std::string> v = {bj::formzktl().exists() ? "legend" : "no legend"};
        if (bj::formzktl().exists()) {
            // The component's help beside the pictures (bangzhuzu).
            v.push_back(bj::formzktl().get().get<plat::RichTextBox>("RcText1").text());
            for (int k = 1; k <= 5; ++k)
                if (bj::formzktl().get().commandButton("Command" + std::to_string(k)).visible())
                    v.push_back("picture " + std::to_string(k));
            bj::formzktl().unload();
        }
        return v;
    };
    const auto nothing = [] {};
    const auto figure = [&] {
        std::vector<std::string> v = picture("Picture1");
        for (const std::string& t : picture("Picture2")) v.push_back(t);
        return v;
    };
    // The title block's cell k clicked into on the print page (the window system's part of the click first).
    const auto cell = [&](int k) {
        QApplication::setActiveWindow(w->window());
        plat::sim::click(w->textBox("Textbtl", k));
        plat::doEvents();
        ASSERT_EQ(bj::wbkcao.jiaodianci, "textbtl");
        ASSERT_EQ(bj::biaotilan.btlgehao, k);
    };
    const auto cells = [&] {
        std::vector<std::string> v;
        for (int k = 1; k <= bj::biaotilan.btlgeshu; ++k) {
            const plat::TextBox& b = w->textBox("Textbtl", k);
            v.push_back(std::to_string(k) + ": " + plat::CStr(b.fontSize()) + " at " + plat::CStr(b.top()) + " " +
                        plat::CStr(b.height()));
        }
        return v;
    };
    // The edge-line editor opened on A's coordinate figure: the function it offers.
    const auto editorFunction = [&] { return WindowTest::editorFunction(); };
    const auto chooseFunction = [&](int k) {
        coordinates("Comxiatu1");
        openEditor();
        plat::sim::click(bj::formzhebian().get().optionButton("Opgnxz", k));
        closeEditor();
    };
    const std::vector<Row> rows = {
        // The legend pictures and help of A's family's component (tuli, bangzhuzu), not of the family opened
        // last.
        {"legend", 3, 1, false, nothing, nothing, nothing, legend},
        // 例值 pressed again in A counts on from A's own last press (the component and family of the last press).
        {"example values again", 1, 2, false, [&] { press(*w, "Comshilicanshu"); },
         [&] {
             press(*w, "Comhotu");
             pick(*w, 2);
             press(*w, "Comshilicanshu");
         },
         [&] { press(*w, "Comshilicanshu"); }, [&] { return setShown(); }},
        // 例值 twice in A after its set button: the second press stores into the set A stepped to.
        {"example values into the set stepped to", 2, 4, false,
         [&] {
             press(*w, "Comyhcs");
             press(*w, "Comyhcs");
             press(*w, "Comshilicanshu");
         },
         [&] { press(*w, "Comyhcs"); }, [&] { press(*w, "Comshilicanshu"); }, [&] { return setShown(); }},
        // The set button steps on from the set A shows.
        {"stored set stepped", 4, 1, false,
         [&] {
             press(*w, "Comyhcs");
             press(*w, "Comyhcs");
         },
         [&] { press(*w, "Comyhcs"); }, [&] { press(*w, "Comyhcs"); }, [&] { return setShown(); }},
        // The table font A's user chose (zbbiao): A's coordinate figure drawn again keeps it.
        {"table font", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             plat::sim::click(w->control("Picture2"));
             press(*w, "Comzihaji");
             press(*w, "Comzihaji");
         },
         [&] { coordinates("Comxiatu1"); }, [&] { coordinates("Comxiatu1"); }, figure},
        // The dimension font at its largest in B does not refuse A's larger font (ziti.bzzihao).
        {"dimension font", 1, 4, true, [&] { plat::sim::click(w->control("Picture1")); },
         [&] {
             plat::sim::click(w->control("Picture1"));
             for (int i = 0; i < 20; ++i) press(*w, "Comzihaji");
         },
         [&] { press(*w, "Comzihaji"); }, figure},
        // The table font a print page's fit made smaller comes back on the drawing page (zihaoYuan).
        {"table font after the fit", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             press(*w, "Comsixihuitu");
         },
         [&] {
             coordinates("Comxiatu1");
             press(*w, "Comsixihuitu");
         },
         [&] { press(*w, "Comqupihuitu"); }, figure},
        // 字号+ in A's title block steps the cell A focused, alone as A chose (btlgehao, btlxuanxiang), not the
        // cell B focused nor every cell as B chose.
        {"title-block cell stepped", 1, 3, true,
         [&] {
             press(*w, "Comsixihuitu");
             cell(3);
             press(*w, "Comygbtl");
         },
         [&] {
             press(*w, "Comsixihuitu");
             cell(9);
             press(*w, "Comdgbtl");
         },
         [&] { press(*w, "Comzihaji"); }, cells},
        // 字号+ in A's title block keeps each cell centred in A's own cell box (btlgegao), not in the box of
        // B's sheet on other paper.
        {"title-block cells stepped after another paper", 1, 3, true,
         [&] {
             press(*w, "Comsixihuitu");
             cell(3);
         },
         [&] { press(*w, "Comsixihuitu"); }, [&] { press(*w, "Comzihaji"); }, cells, true},
        // The coordinate figure pressed again on A's print page lays the table out as A's fit left it
        // (liuxiaChuangkou, liuxiaFangjian), not as B's fit of its own drawing left it.
        {"table as the fit left it", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             press(*w, "Comsixihuitu");
         },
         [&] {
             press(*w, "Comsixihuitu");
             press(*w, "Comdayiyula");
         },
         [&] { coordinates("Comxiatu1"); }, figure},
        // 字号+ in A steps the table A clicked into (shubiao.dianjitu), not the dimensions of B's click.
        {"table font stepped after a click", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             plat::sim::click(w->control("Picture2"));
         },
         [&] {
             coordinates("Comxiatu1");
             plat::sim::click(w->control("Picture1"));
         },
         [&] { press(*w, "Comzihaji"); }, figure},
        // A's enlarged coordinate figure redrawn for a font step keeps the sheet laid out for it (zbzt).
        {"enlarged figure redrawn", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             press(*w, "Comfada");
         },
         [&] { coordinates("Comxiatu1"); },
         [&] {
             plat::sim::click(w->control("Picture2"));
             press(*w, "Comzihaji");
         },
         figure},
        // A's diagnostics name the view A's drawing failed in (cuowujl.errjisuan, errbuzhou), though B drew
        // without a fault since: a round-to-square whose triangles cannot close.
        {"failed view in the diagnostics", 4, 1, false,
         [&] {
             const std::vector<const char*> zhi = {"703.1", "500", "5", "4", "12"};
             for (int i = 1; i <= bj::canshukuai.csgeshu; ++i)
                 w->textBox("Text1", i).setText(i <= static_cast<int>(zhi.size()) ? zhi[i - 1] : "1");
             press(*w, "Comhuitu");
         },
         [&] {
             press(*w, "Comshilicanshu");
             paperAndDraw(4, 0);
         },
         nothing,
         [&] {
             w->menu("ceshi").click();
             plat::doEvents();
             std::vector<std::string> v = {bj::formceshixx().exists() ? "diagnostics" : "none"};
             if (bj::formceshixx().exists()) {
                 v.push_back(bj::formceshixx().get().get<plat::RichTextBox>("RcTxt1").text());
                 bj::formceshixx().unload();
             }
             return v;
         }},
        // The edge-line editor opened again in A offers the function A chose in it (lkbianji.bjgongneng).
        {"edge-line editor's function", 2, 1, true, [&] { chooseFunction(3); }, [&] { chooseFunction(1); }, nothing,
         editorFunction},
    };
    int n = 0;
    for (const Row& r : rows) {
        const Via via = static_cast<Via>(n++ % 3);
        SCOPED_TRACE(std::string(r.shows) + ", back by " +
                     (via == Via::Activate ? "activation"
                      : via == Via::Click  ? "a click"
                                           : "the main window"));
        const auto open = [&](int f) { r.drawn ? drawn(f) : parameters(f); };
        open(r.a);
        FamilyWindow& a = *w;
        r.inA();
        if (r.bOnA3) drawn(r.b, 3, 1);
        else open(r.b);
        r.inB();
        if (via == Via::Main) choose(r.a);
        else back(a, via == Via::Activate ? Back::Activate : Back::Click);
        r.thenInA();
        const std::vector<std::string> got = r.seen();

        ASSERT_NO_FATAL_FAILURE(freshRun());
        open(r.a);
        r.inA();
        r.thenInA();
        EXPECT_EQ(got, r.seen());
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

// What a window opened after another was closed starts from: window A changes something of its own and is
// closed (with 类型, 退出, its close box or 返回 from its gallery), then window B, of another family or of A's
// again, is opened from the main window and changes nothing. What B shows, composes, prints and lists is what
// B gives in a fresh run of the program. A row a piece of the window's state, named by what A changed.
class Closed : public Kept {
protected:
    // Component 1 of family f drawn at its example values on the paper its page shows.
    FamilyWindow& asShown(int f) {
        FamilyWindow& fw = parameters(f);
        press(fw, "Comshilicanshu");
        press(fw, "Comhuitu");
        EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << (boxes.empty() ? "" : boxes.front().prompt);
        return fw;
    }
    // The paper and the orientation the parameter page shows chosen.
    std::vector<std::string> paperShown() {
        std::vector<std::string> v;
        for (int k = 0; k <= 4; ++k)
            if (w->optionButton("Opzhihao", k).value()) v.push_back("A" + std::to_string(k));
        for (int k = 0; k <= 1; ++k)
            if (w->optionButton("Optzfx", k).value()) v.push_back("orientation " + std::to_string(k));
        return v;
    }
    // The print sheet composed, and its page printed: the paper shown, the sheet's items and the PDF's page.
    std::vector<std::string> composedAndPrinted() {
        std::vector<std::string> v = paperShown();
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        for (const std::string& s : sheetItems({})) v.push_back(s);
        if (fs::exists("/usr/bin/pdfinfo")) {
            const auto [wmm, hmm] = printedPage();
            v.push_back("printed " + std::to_string(std::lround(wmm)) + " x " + std::to_string(std::lround(hmm)));
        }
        if (bj::formdysz().exists()) bj::formdysz().unload();
        return v;
    }
    // The print settings opened on the composed sheet: what they show.
    std::vector<std::string> printSettingsShown() {
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        press(*w, "Comdayi");
        std::vector<std::string> v;
        if (!bj::formdysz().exists()) return {"no print settings"};
        bj::Formdysz& d = bj::formdysz().get();
        for (const auto& [name, n] : {std::pair{"Opzhihao", 5}, {"Opfebilu", 3}, {"opfaxi", 2}, {"Opcolor", 2}})
            for (int k = 0; k < n; ++k)
                if (d.optionButton(name, k).value()) v.push_back(std::string(name) + " " + std::to_string(k));
        for (const char* t : {"Textyeshu", "Textwid", "Texthei"})
            v.push_back(std::string(t) + " " + d.textBox(t).text());
        d.unload();
        return v;
    }
};

enum class Way { Leixing, Tuichu, CloseBox, Back };

TEST_P(Closed, WhatAWindowOpenedAfterAClosedOneStartsFrom) {
    struct Row {
        const char* changed;  // what A changed of its own
        int a, b;
        bool drawn;  // A drawn at its example values on A4 landscape, else on its parameter page
        std::function<void()> inA, inB;
        std::function<std::vector<std::string>()> seen;
    };
    const auto figure = [&] {
        std::vector<std::string> v = picture("Picture1");
        for (const std::string& t : picture("Picture2")) v.push_back(t);
        return v;
    };
    const auto drawB = [&] { asShown(family); };
    const auto cell = [&](int k) {
        QApplication::setActiveWindow(w->window());
        plat::sim::click(w->textBox("Textbtl", k));
        plat::doEvents();
        ASSERT_EQ(bj::biaotilan.btlgehao, k);
    };
    const auto cells = [&] {
        std::vector<std::string> v;
        for (int k = 1; k <= bj::biaotilan.btlgeshu; ++k) {
            const plat::TextBox& b = w->textBox("Textbtl", k);
            v.push_back(std::to_string(k) + ": " + plat::CStr(b.fontSize()) + " at " + plat::CStr(b.top()));
        }
        for (const char* n : {"Comdgbtl", "Comygbtl"})
            v.push_back(std::string(n) + " " + plat::CStr(w->commandButton(n).backColor()));
        return v;
    };
    const auto printed = [&](const std::function<void(bj::Formdysz&)>& choose) {
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        press(*w, "Comdayi");
        ASSERT_TRUE(bj::formdysz().exists());
        choose(bj::formdysz().get());
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        fs::remove(dir / "out" / "sheet.pdf");
    };
    const auto editorFunction = [&] {
        coordinates("Comxiatu1");
        return WindowTest::editorFunction();
    };
    const std::vector<Row> rows = {
        // Portrait chosen in A: B's page shows landscape, and B composes and prints landscape.
        {"portrait", 1, 4, false, [&] { plat::sim::click(w->optionButton("Optzfx", 1)); },
         [&] {
             asShown(4);
             coordinates("Comxiatu1");
         },
         [&] { return composedAndPrinted(); }},
        // A2 chosen in A: B's page shows A4, and B composes and prints A4.
        {"A2", 5, 7, false, [&] { plat::sim::click(w->optionButton("Opzhihao", 2)); }, drawB,
         [&] { return composedAndPrinted(); }},
        // A3 portrait chosen in A, then A's family opened again: its new window starts as at its first opening.
        {"A3 portrait, the same family again", 1, 1, false,
         [&] {
             plat::sim::click(w->optionButton("Opzhihao", 3));
             plat::sim::click(w->optionButton("Optzfx", 1));
         },
         drawB, [&] { return composedAndPrinted(); }},
        // A1 chosen in A's print settings, and A printed.
        {"paper of the print settings", 2, 3, true,
         [&] { printed([](bj::Formdysz& d) { d.optionButton("Opzhihao", 1).setValue(true); }); }, drawB,
         [&] { return composedAndPrinted(); }},
        // Colour, resolution, copies and a custom size chosen in A's print settings, and A printed: B's print
        // settings show the start values.
        {"print settings", 2, 3, true,
         [&] {
             printed([](bj::Formdysz& d) {
                 d.optionButton("Opcolor", 1).setValue(true);
                 d.optionButton("Opfebilu", 2).setValue(true);
                 d.textBox("Textyeshu").setText("3");
                 d.textBox("Textwid").setText("300");
                 d.textBox("Texthei").setText("400");
             });
         },
         drawB, [&] { return printSettingsShown(); }},
        // A's dimension font stepped up.
        {"dimension font", 1, 4, true,
         [&] {
             plat::sim::click(w->control("Picture1"));
             for (int i = 0; i < 3; ++i) press(*w, "Comzihaji");
         },
         drawB, figure},
        // A function chosen in A's edge-line editor.
        {"edge-line editor's function", 2, 1, true,
         [&] {
             coordinates("Comxiatu1");
             openEditor();
             plat::sim::click(bj::formzhebian().get().optionButton("Opgnxz", 3));
             closeEditor();
         },
         drawB, editorFunction},
        // One title-block cell chosen in A as the scope of 字号+ (not stepped: the sizes are the run's).
        {"title-block scope", 1, 3, true,
         [&] {
             press(*w, "Comsixihuitu");
             cell(9);
             press(*w, "Comygbtl");
         },
         [&] {
             asShown(3);
             press(*w, "Comsixihuitu");
             cell(3);
             press(*w, "Comzihaji");
         },
         cells},
        // 例值 pressed in A, then A's family opened again: 例值 there gives what it gives at a first opening.
        {"example values, the same family again", 1, 1, false, [&] { press(*w, "Comshilicanshu"); },
         [&] {
             parameters(1);
             press(*w, "Comshilicanshu");
         },
         [&] {
             std::vector<std::string> v = setShown();
             for (int i = 1; i <= bj::canshukuai.csgeshu; ++i) v.push_back(w->textBox("Text1", i).text());
             return v;
         }},
    };
    const Way ways[] = {Way::Leixing, Way::CloseBox, Way::Tuichu, Way::Back};
    const auto close = [&](FamilyWindow& a, Way way) {
        const int f = a.family();
        switch (way) {
        case Way::Leixing: a.menu("bjleixing").click(); break;
        case Way::Tuichu: a.menu("tuichu").click(); break;
        case Way::CloseBox: a.window()->close(); break;
        case Way::Back:
            // Each press goes back a page; on the gallery the window closes itself.
            for (int i = 0; i < 5 && bj::loadedFamilyWindow(f); ++i) press(a, "Comhotu");
            break;
        }
        plat::doEvents();
    };
    int n = 0;
    for (const Row& r : rows) {
        const Way way = ways[n++ % 4];
        SCOPED_TRACE(std::string(r.changed) + ", family " + std::to_string(r.a) + " closed by " +
                     (way == Way::Leixing    ? "类型"
                      : way == Way::Tuichu   ? "退出"
                      : way == Way::CloseBox ? "the close box"
                                             : "返回") +
                     ", then family " + std::to_string(r.b));
        FamilyWindow& a = r.drawn ? drawn(r.a) : parameters(r.a);
        r.inA();
        close(a, way);
        ASSERT_EQ(bj::loadedFamilyWindow(r.a), nullptr) << "A closed";
        family = r.b;
        r.inB();
        const std::vector<std::string> got = r.seen();

        ASSERT_NO_FATAL_FAILURE(freshRun());
        family = r.b;
        r.inB();
        EXPECT_EQ(got, r.seen());
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

// The title-block font sizes are the run's, not a window's: one stepped in a window that was closed is the
// size a window opened afterwards shows, of another family or of the same one.
TEST_P(Closed, ATitleBlockFontSizeSteppedInAClosedWindowStays) {
    constexpr int kCell = 3;
    const auto shown = [&] { return w->textBox("Textbtl", kCell).fontSize(); };
    for (int then : {4, 1}) {
        SCOPED_TRACE("then family " + std::to_string(then));
        FamilyWindow& a = drawn(1);
        press(*w, "Comsixihuitu");
        const double start = shown();
        QApplication::setActiveWindow(w->window());
        plat::sim::click(w->textBox("Textbtl", kCell));
        plat::doEvents();
        ASSERT_EQ(bj::biaotilan.btlgehao, kCell);
        press(*w, "Comygbtl");
        press(*w, "Comzihaji");
        ASSERT_EQ(shown(), start + 1);
        a.menu("bjleixing").click();
        plat::doEvents();
        ASSERT_EQ(bj::loadedFamilyWindow(1), nullptr);
        asShown(then);
        press(*w, "Comsixihuitu");
        EXPECT_EQ(shown(), start + 1);
        ASSERT_NO_FATAL_FAILURE(freshRun());
    }
}

INSTANTIATE_TEST_SUITE_P(Back, Windows, testing::Values(Back::Activate, Back::Click),
                         [](const testing::TestParamInfo<Back>& i) { return name(i.param); });
// Each row comes back its own way (Via), not once per way: the routes are long.
INSTANTIATE_TEST_SUITE_P(Routes, Kept, testing::Values(Back::Activate));
INSTANTIATE_TEST_SUITE_P(Routes, Closed, testing::Values(Back::Activate));

}  // namespace
}  // namespace multiwin
