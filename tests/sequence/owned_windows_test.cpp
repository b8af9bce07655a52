// The windows that belong to a family window (the edge-line editor 展开轮廓修改, the 坐标数据 listing and the
// print settings) close with it, and act on the window they were opened from whichever family window is
// active when they are used. The family windows are opened as a user opens them: by a click on a family
// label of the main window.
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <fstream>
#include <sstream>

#include "main_fixture.h"
#include "model/bangzhuzu.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "shell/formzktl.h"
#include "shell/shezhi.h"
#include "support/command_output.h"
#include "support/meiyou_dayinji.h"

namespace sequence {
namespace {

std::string contents(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The items of a picture's display list, one canonical line each.
std::vector<std::string> items(plat::Form& w, const char* picture) {
    std::vector<std::string> v;
    for (const plat::DrawOp& op : w.pictureBox(picture).canvas().displayList()) golden::dumpOp(op, "", v);
    return v;
}

// What the legend shows: its title, its help text, its picture and the legend buttons on show ("123").
struct Tuli {
    std::string biaoti, bangzhu, anniu;
    QImage tu;
};
Tuli tuliXianshi() {
    const bj::Formzktl& l = bj::formzktl().get();
    Tuli t{l.label("Label1").caption(), l.get<plat::RichTextBox>("RcText1").text(), "",
           l.image("Imaget").picture().image()};
    for (int k = 1; k <= 5; ++k)
        if (l.commandButton("Command" + std::to_string(k)).visible()) t.anniu += std::to_string(k);
    return t;
}
// Legend picture k of component c of family f, as delivered.
QImage tulitu(int f, int c, int k) {
    const std::string name =
        "bjpicture\\bjzktl" + std::to_string(f) + "-" + plat::twoDigits(c) + "z" + std::to_string(k) + ".jpg";
    return plat::Picture::load(plat::findAppFile(name)).image();
}
void expectTuli(const Tuli& actual, const Tuli& expected, const std::string& what) {
    EXPECT_EQ(actual.biaoti, expected.biaoti) << what;
    EXPECT_EQ(actual.bangzhu, expected.bangzhu) << what;
    EXPECT_EQ(actual.anniu, expected.anniu) << what;
    EXPECT_TRUE(actual.tu == expected.tu) << what << ": another picture";
}

class OwnedWindows : public FromMainWindow {
protected:
    std::string savedName = "saved";  // the name the save and print dialogs are answered with
    std::optional<std::string> answer() override { return (dir / "out" / savedName).string(); }

    // Family f opened from the main window: the pointer over its label, then a click.
    bj::FamilyWindow& viaMain(int f) {
        bj::Formzhua& m = bj::formzhua().get();
        m.array("Label4").onMouseMove(f, 0, 0, 10, 10);
        m.array("Label4").onClick(f);
        bj::FamilyWindow& fw = bj::familyWindow(f);
        plat::sim::waitShown(fw);
        return fw;
    }
    // Component 1 of family f, opened from the main window, drawn at its example values on A<paper>.
    void drawViaMain(int f, int paper, int o) {
        family = f;
        w = &viaMain(f);
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        ASSERT_NO_FATAL_FAILURE(paperAndDraw(paper, o));
    }
    // The first pattern view's coordinate figure.
    void figure() {
        const std::vector<std::string> v = patternViews();
        ASSERT_FALSE(v.empty());
        press(*w, v.front());
        coordinates(v.front());
        ASSERT_EQ(bj::gongzuozt.shuchumoshi, 2);
    }
    // The sheet composed on the preview page.
    void compose() {
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1);
    }
    // The coordinate table of family f's first pattern view after one valid edit, in a window alone (closed
    // after).
    void freshEdited(int f, std::vector<std::string>& table) {
        ASSERT_NO_FATAL_FAILURE(drawViaMain(f, 4, 0));
        ASSERT_NO_FATAL_FAILURE(figure());
        openEditor();
        applyEdit(kValidEdit);
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        table = tableTexts();
        closeWindows();
    }
    // The open coordinate listing saved under `name`: the file's text.
    std::string listing(const std::string& name) {
        savedName = name;
        bj::formzbsj().get().menu("savefile").onClick();
        return contents(dir / "out" / (name + ".rtf"));
    }
    void closeWindows() {
        closeEditor();
        if (bj::formzbsj().exists()) bj::formzbsj().unload();
        if (bj::formdysz().exists()) bj::formdysz().unload();
        if (bj::formzktl().exists()) bj::formzktl().unload();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        w = nullptr;
    }
    // The legend of window fw's current component opened from its menu 展开图例.
    static bj::Formzktl& openLegend(bj::FamilyWindow& fw) {
        fw.menu("zhankaituli").click();
        EXPECT_TRUE(bj::formzktl().exists());
        return bj::formzktl().get();
    }
    // The print dialog confirmed: the PDF's page in mm and its text.
    struct Sheet {
        double w = 0, h = 0;
        std::string text;
    };
    Sheet confirmPrint(const std::string& name) {
        savedName = name;
        Sheet b;
        EXPECT_TRUE(bj::formdysz().exists());
        if (!bj::formdysz().exists()) return b;
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const fs::path pdf = dir / "out" / (name + ".pdf");
        EXPECT_TRUE(fs::exists(pdf)) << "nothing printed";
        if (!fs::exists(pdf)) return b;
        const std::string info = support::commandOutput("/usr/bin/pdfinfo '" + pdf.string() + "'");
        const size_t at = info.find("Page size:");
        double wpt = 0, hpt = 0;
        if (at != std::string::npos) std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt);
        b.w = wpt * 25.4 / 72;
        b.h = hpt * 25.4 / 72;
        b.text = support::commandOutput("/usr/bin/pdftotext -layout '" + pdf.string() + "' -");
        return b;
    }
};

// Closed with 类型, with 退出 and with its close box, the family window takes its editor, listing, print
// settings and legend with it; opened again, its first draw says nothing. (The orphaned editor's 确认 left a pending
// error behind that the next draw showed as "图形没有画完整".)
TEST_F(OwnedWindows, TheyCloseWithTheirFamilyWindowAndTheNextDrawIsClean) {
    struct Way {
        const char* what;
        std::function<void(bj::FamilyWindow&)> close;
    };
    const Way ways[] = {
        {"类型", [](bj::FamilyWindow& fw) { fw.menu("bjleixing").onClick(); }},
        {"退出", [](bj::FamilyWindow& fw) { fw.menu("tuichu").onClick(); }},
        {"the close box", [](bj::FamilyWindow& fw) { fw.window()->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
        ASSERT_NO_FATAL_FAILURE(compose());
        press(*w, "Comdayi");
        ASSERT_TRUE(bj::formdysz().exists());
        press(*w, "Comqupihuitu");
        ASSERT_NO_FATAL_FAILURE(figure());
        openEditor();
        press(*w, "Comsuju");
        ASSERT_TRUE(bj::formzhebian().exists());
        ASSERT_TRUE(bj::formzbsj().exists());
        openLegend(*w);
        ASSERT_TRUE(bj::formzktl().exists());
        way.close(*w);
        plat::doEvents();
        ASSERT_EQ(bj::loadedFamilyWindow(1), nullptr);
        EXPECT_FALSE(bj::formzhebian().exists()) << "the editor outlived its window";
        EXPECT_FALSE(bj::formzbsj().exists()) << "the listing outlived its window";
        EXPECT_FALSE(bj::formdysz().exists()) << "the print settings outlived their window";
        EXPECT_FALSE(bj::formzktl().exists()) << "the legend outlived its window";
        // What a user does with a window left standing: the edit applied, the listing saved, the sheet printed.
        boxes.clear();
        const int errn = bj::cuowujl.errn;
        if (bj::formzhebian().exists()) applyEdit(kValidEdit);
        if (bj::formzbsj().exists()) bj::formzbsj().get().menu("savefile").onClick();
        if (bj::formdysz().exists()) plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        EXPECT_EQ(bj::cuowujl.errn, errn) << bj::cuowujl.errjilu;
        // The family again, drawn: no message.
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_NO_FATAL_FAILURE(figure());
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        closeWindows();
    }
}

// The editor opened from window A and used while window B is active edits A's outline: B's drawing and
// coordinate table stay as they were, A's table is a fresh window's after the same edit. Opened from B
// while it stands for A, it opens afresh for B.
TEST_F(OwnedWindows, TheEditorEditsTheWindowItWasOpenedFrom) {
    // Fresh windows, one at a time: A's table after the edit, B's table after the edit.
    std::vector<std::string> freshA, freshB;
    ASSERT_NO_FATAL_FAILURE(freshEdited(1, freshA));
    ASSERT_NO_FATAL_FAILURE(freshEdited(2, freshB));

    // A's editor used while B is active.
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    const std::vector<std::string> tableA = tableTexts();
    openEditor();
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    bj::FamilyWindow* b = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    const std::vector<std::string> tableB = tableTexts();
    const std::vector<std::string> pictureB = items(*b, "Picture1");
    ASSERT_TRUE(b->isActive());
    applyEdit(kValidEdit);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_EQ(tableTexts(), tableB) << "B's table changed";
    EXPECT_EQ(items(*b, "Picture1"), pictureB) << "B's drawing changed";
    w = a;
    EXPECT_NE(tableTexts(), tableA) << "A's table not edited";
    EXPECT_EQ(tableTexts(), freshA);

    // 展开轮廓修改 in B: the editor is B's now.
    w = b;
    b->activate();
    openEditor();
    ASSERT_TRUE(bj::formzhebian().exists());
    EXPECT_TRUE(bj::formzhebian().get().textBox("Textqshao").text().empty()) << "A's point numbers kept";
    const std::vector<std::string> editedA = [&] {
        w = a;
        return tableTexts();
    }();
    a->activate();
    applyEdit(kValidEdit);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    w = b;
    EXPECT_EQ(tableTexts(), freshB);
    w = a;
    EXPECT_EQ(tableTexts(), editedA) << "A's table changed by B's editor";
}

// Opening B from the main window leaves A on its own page (坐标图 still offered): A's figure made after B was
// opened from the main window, A's editor used while B is active, gives A's table as a fresh window's after
// the edit, B's unchanged.
TEST_F(OwnedWindows, TheEditorOfAWindowRevisitedEditsItsOutline) {
    std::vector<std::string> freshA;
    ASSERT_NO_FATAL_FAILURE(freshEdited(3, freshA));

    ASSERT_NO_FATAL_FAILURE(drawViaMain(3, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 3, 1));
    bj::FamilyWindow* b = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    const std::vector<std::string> tableB = tableTexts();
    w = a;
    a->activate();
    ASSERT_NO_FATAL_FAILURE(figure());
    openEditor();
    b->activate();
    applyEdit(kValidEdit);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_EQ(tableTexts(), freshA);
    w = b;
    EXPECT_EQ(tableTexts(), tableB);
}

// The listing shows and saves the coordinates of the window whose 数据 was pressed last, whichever window is
// active when it is saved; 数据 in another window takes that window's points.
TEST_F(OwnedWindows, TheListingSavesTheCoordinatesOfItsWindow) {
    ASSERT_NO_FATAL_FAILURE(drawViaMain(3, 4, 0));
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*w, "Comsuju");
    const std::string freshA = listing("freshA");
    ASSERT_FALSE(freshA.empty());
    closeWindows();
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*w, "Comsuju");
    const std::string freshB = listing("freshB");
    ASSERT_NE(freshA, freshB);
    closeWindows();

    ASSERT_NO_FATAL_FAILURE(drawViaMain(3, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*w, "Comsuju");
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* b = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    ASSERT_TRUE(b->isActive());
    EXPECT_EQ(listing("A"), freshA);
    press(*b, "Comsuju");
    EXPECT_EQ(listing("B"), freshB);
    // A closed: the listing, now B's, stays; B closed: it goes.
    a->menu("bjleixing").onClick();
    plat::doEvents();
    EXPECT_TRUE(bj::formzbsj().exists());
    b->menu("bjleixing").onClick();
    plat::doEvents();
    EXPECT_FALSE(bj::formzbsj().exists());
}

// Opening B from the main window leaves A's page state and component names as they were: 数据 in A, pressed
// after B was opened, lists A's points under A's name, and saved while B is active gives A's listing.
TEST_F(OwnedWindows, TheListingOfAWindowRevisitedSavesItsCoordinates) {
    ASSERT_NO_FATAL_FAILURE(drawViaMain(3, 4, 0));
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*w, "Comsuju");
    const std::string freshA = listing("freshA");
    closeWindows();

    ASSERT_NO_FATAL_FAILURE(drawViaMain(3, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* b = w;
    w = a;
    a->activate();
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*a, "Comsuju");
    b->activate();
    EXPECT_EQ(listing("A"), freshA);
}

// The print settings opened from window A print A's sheet though window B, drawn on other paper, is active.
// Opened from B while they stand for A, they open afresh with B's sheet.
TEST_F(OwnedWindows, ThePrintSettingsPrintTheSheetOfTheirWindow) {
    if (!fs::exists("/usr/bin/pdfinfo") || !fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no poppler-utils";
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    ASSERT_NO_FATAL_FAILURE(compose());
    press(*w, "Comdayi");
    const Sheet freshA = confirmPrint("freshA");
    ASSERT_FALSE(freshA.text.empty());
    closeWindows();

    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    ASSERT_NO_FATAL_FAILURE(compose());
    press(*w, "Comdayi");
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* b = w;
    ASSERT_NO_FATAL_FAILURE(compose());
    ASSERT_TRUE(b->isActive());
    const Sheet a = confirmPrint("A");
    EXPECT_EQ(a.text, freshA.text) << "not A's sheet";
    EXPECT_FALSE(bj::formdysz().exists());
    // From B while standing for A: afresh for B, B's sheet printed.
    press(*b, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    EXPECT_NE(confirmPrint("B").text, freshA.text);
}

// The print settings cancelled give the sheet 打印 composed back to their own window only: A's dialog left
// open while B works stays A's, and B's 打印 makes a dialog for B without touching either sheet.
TEST_F(OwnedWindows, ACancelledPrintTakesBackOnlyItsOwnWindowsSheet) {
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    bj::FamilyWindow* a = w;
    press(*a, "Comsixihuitu");
    press(*a, "Comdayi");  // composes A's sheet, the dialog opens for A
    ASSERT_TRUE(bj::formdysz().exists());
    ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1);
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* b = w;
    press(*b, "Comsixihuitu");  // another command, in another window
    // 取消 in A's dialog while B is in front: A's sheet goes back, B stays as it was.
    plat::sim::click(bj::formdysz().get().commandButton("Comquxi"));
    plat::doEvents();
    EXPECT_FALSE(bj::formdysz().exists());
    a->activate();
    EXPECT_EQ(bj::dayinsz.dayintuhecheng, 0) << "A's sheet still composed";
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 5);

    // A's dialog open again, then 打印 in B: the dialog is B's, B's sheet composed, B active.
    press(*a, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    press(*b, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    EXPECT_EQ(bj::formdysz().ptr()->suoshu().get(), b) << "the dialog opened from B is not B's";
    EXPECT_TRUE(b->isActive());
    EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1) << "B's sheet taken back";
}

// Each window keeps its own paper: A's sheet is printed on A's paper though B's sheet was laid out on A3
// portrait since.
TEST_F(OwnedWindows, ThePrintSettingsPrintOnThePaperOfTheirWindow) {
    if (!fs::exists("/usr/bin/pdfinfo") || !fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no poppler-utils";
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    ASSERT_NO_FATAL_FAILURE(compose());
    press(*w, "Comdayi");
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 3, 1));
    ASSERT_NO_FATAL_FAILURE(compose());
    const Sheet a = confirmPrint("A");
    EXPECT_NEAR(a.w, 297, 0.5);
    EXPECT_NEAR(a.h, 210, 0.5);
}

// The legend (展开图例) opened from window A shows A's component, help and pictures whatever window drew
// since, its buttons too, and goes when A closes; opened from B it is B's, and from A again while it is B's it
// opens afresh for A. (A's legend pressed after B drew showed B's name and help over A's picture, and stayed
// open after A closed.)
TEST_F(OwnedWindows, TheLegendShowsTheComponentOfItsWindow) {
    family = 1;
    w = &viaMain(1);
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(pick(*a, 3));
    bj::Formzktl& l = openLegend(*a);
    ASSERT_TRUE(bj::formzktl().exists());
    const Tuli a1 = tuliXianshi();
    EXPECT_EQ(a1.biaoti, bj::mulu.gjmingcheng[1][3]);
    EXPECT_EQ(a1.anniu, "123");
    EXPECT_FALSE(a1.tu.isNull());
    EXPECT_TRUE(a1.tu == tulitu(1, 3, 1));
    const auto aK = [&](int k) { return Tuli{a1.biaoti, a1.bangzhu, "123", tulitu(1, 3, k)}; };
    press(l, "Command2");
    expectTuli(tuliXianshi(), aK(2), "A's legend 2");

    // B drawn in its own window: A's legend stays A's, also when its buttons are pressed.
    ASSERT_NO_FATAL_FAILURE(drawViaMain(4, 4, 0));
    bj::FamilyWindow* b = w;
    ASSERT_TRUE(b->isActive());
    expectTuli(tuliXianshi(), aK(2), "after B drew");
    press(l, "Command3");
    expectTuli(tuliXianshi(), aK(3), "A's legend 3 pressed after B drew");
    b->activate();
    press(l, "Command1");
    expectTuli(tuliXianshi(), aK(1), "A's legend 1 pressed while B is active");

    // A closed: its legend goes with it.
    a->menu("bjleixing").onClick();
    plat::doEvents();
    EXPECT_FALSE(bj::formzktl().exists()) << "A's legend outlived its window";

    // From B: B's component, help and picture; one legend, so no buttons.
    openLegend(*b);
    ASSERT_TRUE(bj::formzktl().exists());
    const Tuli b1 = tuliXianshi();
    EXPECT_EQ(b1.biaoti, bj::mulu.gjmingcheng[4][1]);
    EXPECT_EQ(b1.anniu, "");
    EXPECT_TRUE(b1.tu == tulitu(4, 1, 1));
    const std::string bTitle = plat::Trim(bj::bangzhuzu.xmbiaoti[0][1]);
    ASSERT_FALSE(bTitle.empty());
    EXPECT_NE(b1.bangzhu.find(bTitle), std::string::npos) << b1.bangzhu;

    // From A again while it is B's: afresh for A, and it stays when B closes.
    w = &viaMain(1);
    a = w;
    ASSERT_NO_FATAL_FAILURE(pick(*a, 3));
    openLegend(*a);
    expectTuli(tuliXianshi(), a1, "opened from A while B's");
    b->menu("bjleixing").onClick();
    plat::doEvents();
    ASSERT_TRUE(bj::formzktl().exists()) << "A's legend closed with B";
    press(bj::formzktl().get(), "Command2");
    expectTuli(tuliXianshi(), aK(2), "A's legend 2 after B closed");
}

// Under a window manager the edge-line editor and the print settings, small tool windows, stay above their
// family window: each is a top-level window of its own whose toolkit window is a transient of its family
// window's; opened from another family window, of that one. The legend and the listing, nearly as large as the
// screen, are ordinary windows that still belong to their family window: no transient, a minimise of their
// own that leaves the family window as it is (and the other way round), so the family window clicked comes in
// front of them. (Kept above it, the legend hid its window until it was closed and minimised it with itself,
// and the listing covered the window's buttons.)
TEST_F(OwnedWindows, OnlyTheToolWindowsStayAboveTheirFamilyWindow) {
    const auto openAll = [&] {
        ASSERT_NO_FATAL_FAILURE(compose());
        press(*w, "Comdayi");
        press(*w, "Comqupihuitu");
        ASSERT_NO_FATAL_FAILURE(figure());
        openEditor();
        press(*w, "Comsuju");
        openLegend(*w);
    };
    struct Owned {
        const char* name;
        std::function<plat::Form*()> form;
        std::function<const bj::FamilyForm*()> suoshu;  // the family window it belongs to
        bool above;                                     // kept above its family window
    };
    const Owned owned[] = {
        {"the editor", [] { return bj::formzhebian().ptr(); }, [] { return bj::formzhebian().ptr()->suoshu().get(); },
         true},
        {"the print settings", [] { return bj::formdysz().ptr(); }, [] { return bj::formdysz().ptr()->suoshu().get(); },
         true},
        {"the listing", [] { return bj::formzbsj().ptr(); }, [] { return bj::formzbsj().ptr()->suoshu().get(); },
         false},
        {"the legend", [] { return bj::formzktl().ptr(); }, [] { return bj::formzktl().ptr()->suoshu().get(); }, false},
    };
    const auto check = [&](bj::FamilyWindow& fw, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(fw.window()->windowHandle(), nullptr);
        for (const Owned& o : owned) {
            plat::Form* f = o.form();
            ASSERT_NE(f, nullptr) << o.name << " not open";
            EXPECT_EQ(o.suoshu(), &fw) << o.name << " does not belong to its window";
            EXPECT_TRUE(f->window()->isWindow()) << o.name << " is not a window of its own";
            EXPECT_TRUE(f->window()->isVisible()) << o.name;
            const QWindow* h = f->window()->windowHandle();
            ASSERT_NE(h, nullptr) << o.name;
            if (o.above) {
                EXPECT_EQ(f->owner(), &fw) << o.name;
                EXPECT_EQ(h->transientParent(), fw.window()->windowHandle())
                    << o.name << " is not its window's transient";
                // The X11 platform names the transient parent of dialogs and tool windows only.
                EXPECT_TRUE(h->type() == Qt::Dialog || h->type() == Qt::Tool) << o.name << ": " << h->type();
                continue;
            }
            EXPECT_EQ(f->owner(), nullptr) << o.name;
            EXPECT_EQ(h->transientParent(), nullptr) << o.name << " is kept above its window";
            EXPECT_EQ(h->type(), Qt::Window) << o.name << " is a dialog to the window manager";
            // Minimised, it alone goes; its family window minimised, it stays.
            const int fwState = fw.windowState(), state = f->windowState();
            ASSERT_NE(fwState, plat::vbMinimized);
            ASSERT_NE(state, plat::vbMinimized);
            f->setWindowState(plat::vbMinimized);
            plat::doEvents();
            EXPECT_EQ(fw.windowState(), fwState) << o.name << " minimised its window";
            f->setWindowState(state);
            fw.setWindowState(plat::vbMinimized);
            plat::doEvents();
            EXPECT_EQ(f->windowState(), state) << o.name << " minimised with its window";
            EXPECT_TRUE(f->window()->isVisible()) << o.name << " hidden with its window";
            fw.setWindowState(fwState);
            plat::doEvents();
        }
    };
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(openAll());
    check(*a, "opened from A");
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    ASSERT_NO_FATAL_FAILURE(openAll());
    check(*w, "opened from B");
}

// The print settings left open while their window changes what it shows print what it shows when 打印 is
// pressed in them: the same PDF as the window's own 打印 after the same change, not the sheet composed before.
TEST_F(OwnedWindows, ThePrintSettingsPrintWhatTheirWindowShowsNow) {
    if (!fs::exists("/usr/bin/pdfinfo") || !fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no poppler-utils";
    struct Change {
        const char* what;
        bool figure;         // on the coordinate figure's sheet
        const char* layout;  // the button that shows the page's layout again after a print
        std::function<void()> change;
    };
    // The first pattern view drawn with a finer division.
    const auto finer = [this] {
        press(*w, "Comsurucasu");
        w->textBox("Text1", 5).setText("48");
        press(*w, "Comhuitu");
        press(*w, patternViews().front());
    };
    const Change changes[] = {
        {"an edge edit on the composed sheet", true, "Comsixihuitu",
         [this] {
             openEditor();
             applyEdit(kValidEdit);
             closeEditor();
         }},
        {"another division count, back on the print sheet", false, "Comsixihuitu",
         [&] {
             finer();
             press(*w, "Comsixihuitu");
         }},
        {"another division count, left on the drawing page", false, "Comqupihuitu", finer},
    };
    int n = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::string k = std::to_string(n++);
        ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
        if (c.figure) {
            ASSERT_NO_FATAL_FAILURE(figure());
        } else {
            press(*w, patternViews().front());
        }
        press(*w, "Comsixihuitu");
        // The dialog open over the composed sheet while the window changes.
        press(*w, "Comdayi");
        ASSERT_TRUE(bj::formdysz().exists());
        const std::vector<std::string> before = items(*w, "Picdayin");
        c.change();
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_TRUE(bj::formdysz().exists());
        const Sheet dialog = confirmPrint("dialog" + k);
        EXPECT_NE(items(*w, "Picdayin"), before) << "the sheet composed before the change was printed";
        if (c.figure) {
            // The edited point's row as the window's table shows it, in the PDF's words.
            const auto words = [](const std::string& text) {
                std::istringstream in(text);
                std::string v, word;
                while (in >> word) v += word + " ";
                return v;
            };
            std::string a2;
            for (const std::string& t : tableTexts())
                if (t.rfind("A2 ", 0) == 0) a2 = words(t);
            ASSERT_FALSE(a2.empty());
            EXPECT_NE(words(dialog.text).find(" " + a2), std::string::npos) << a2 << "not printed";
        }
        // The window's own 打印 after the same change, its sheet composed afresh.
        press(*w, c.layout);
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 0);
        press(*w, "Comdayi");
        const Sheet toolbarSheet = confirmPrint("toolbar" + k);
        EXPECT_EQ(dialog.text, toolbarSheet.text) << "the dialog and the window's 打印 print different sheets";
        EXPECT_NEAR(dialog.w, toolbarSheet.w, 0.5);
        EXPECT_NEAR(dialog.h, toolbarSheet.h, 0.5);
        closeWindows();
        boxes.clear();
    }
}

// Left open while their window went back to its parameter page, the print settings print nothing: they
// close, no file is asked for or written, and the user is told why.
TEST_F(OwnedWindows, ThePrintSettingsPrintNothingOnceTheirWindowShowsNoSheet) {
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    press(*w, "Comsixihuitu");
    press(*w, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    press(*w, "Comsurucasu");
    ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 2);
    int asked = 0;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> {
        ++asked;
        return (dir / "out" / "stale").string();
    });
    plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
    plat::doEvents();
    EXPECT_FALSE(bj::formdysz().exists());
    EXPECT_EQ(asked, 0) << "a file asked for";
    EXPECT_FALSE(fs::exists(dir / "out" / "stale.pdf")) << "a sheet the window no longer shows was printed";
    EXPECT_EQ(bj::dayinsz.dyqueren, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().prompt, bj::texts(1279));
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 2);
}

// A's print settings, left open while A's outline is edited and B is in front, print A's sheet as the edit
// left it (as A's own 打印 after the same edit alone); B's composed sheet stays as it was.
TEST_F(OwnedWindows, ThePrintSettingsPrintTheirWindowsSheetAsItIsNow) {
    if (!fs::exists("/usr/bin/pdfinfo") || !fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no poppler-utils";
    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*w, "Comsixihuitu");
    openEditor();
    applyEdit(kValidEdit);
    closeEditor();
    press(*w, "Comdayi");
    const Sheet alone = confirmPrint("alone");
    closeWindows();
    boxes.clear();

    ASSERT_NO_FATAL_FAILURE(drawViaMain(1, 4, 0));
    bj::FamilyWindow* a = w;
    ASSERT_NO_FATAL_FAILURE(figure());
    press(*a, "Comsixihuitu");
    press(*a, "Comdayi");
    ASSERT_TRUE(bj::formdysz().exists());
    openEditor();
    ASSERT_NO_FATAL_FAILURE(drawViaMain(2, 4, 0));
    bj::FamilyWindow* b = w;
    ASSERT_NO_FATAL_FAILURE(compose());
    const std::vector<std::string> sheetB = items(*b, "Picdayin");
    applyEdit(kValidEdit);
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    b->activate();
    const Sheet printed = confirmPrint("A");
    EXPECT_EQ(printed.text, alone.text) << "not A's sheet as the edit left it";
    EXPECT_FALSE(bj::formdysz().exists());
    b->activate();
    EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1) << "B's sheet taken back";
    EXPECT_EQ(items(*b, "Picdayin"), sheetB) << "B's sheet changed";
}

}  // namespace
}  // namespace sequence
