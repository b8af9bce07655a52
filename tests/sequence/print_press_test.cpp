// Every press of 打印 that prints nothing tells the user why, and one that prints says nothing false: the
// print settings' 打印 and the window's own 打印 (its command word), with the window on a page without a
// sheet, a sheet that cannot be composed, the window closed or the settings' print still running, and a
// cancelled file dialog, which is the user's own choice and needs no word. The family-6 window on A2 among
// them: there too the settings' 打印 never closes them silently.
#include <QWidget>

#include "main_fixture.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/printer.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "support/command_output.h"
#include "support/meiyou_dayinji.h"
#include "typewin/framework/zongguanli.h"

namespace sequence {
namespace {

class PrintPress : public FromMainWindow {
public:
    int asked = 0;  // file dialogs shown
    std::string name = "sheet";
    // What the file dialog does besides answering; its answer: the name, or a cancel.
    std::function<void()> whileAsked;
    bool cancel = false;

    std::optional<std::string> answer() override {
        ++asked;
        if (whileAsked) std::exchange(whileAsked, nullptr)();
        if (cancel) return std::nullopt;
        return (dir / "out" / name).string();
    }
    // Component 1 of family f, opened from the main window as a user opens it, drawn on A<paper> landscape.
    bj::FamilyWindow& drawViaMain(int f, int paper) {
        bj::Formzhua& m = bj::formzhua().get();
        m.array("Label4").onMouseMove(f, 0, 0, 10, 10);
        m.array("Label4").onClick(f);
        family = f;
        w = &bj::familyWindow(f);
        plat::sim::waitShown(*w);
        pick(*w, 1);
        press(*w, "Comshilicanshu");
        paperAndDraw(paper, 0);
        return *w;
    }
    // The composed sheet of the print page on show, as 排版 and 预览 leave it.
    void composed() {
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1);
    }
    void settingsOpen() {
        press(*w, "Comdayi");
        ASSERT_TRUE(bj::formdysz().exists());
    }
    void pressSettings() { plat::sim::click(bj::formdysz().get().commandButton("Comqure")); }
    bool pdf() const { return fs::exists(dir / "out" / (name + ".pdf")); }
    // The paper and orientation the parameter page's options show: A<k> (-1: none), 0 landscape, 1 portrait.
    std::pair<int, int> pageShows() const {
        std::pair<int, int> v{-1, -1};
        for (int k = 0; k <= 4; ++k)
            if (w->optionButton("Opzhihao", k).value()) v.first = k;
        for (int o = 0; o <= 1; ++o)
            if (w->optionButton("Optzfx", o).value()) v.second = o;
        return v;
    }
    // Width and height in mm of paper A<k> in orientation o (0 landscape).
    static std::pair<long, long> paperMm(int k, int o) {
        static constexpr long longSide[] = {1189, 841, 594, 420, 297}, shortSide[] = {841, 594, 420, 297, 210};
        if (k < 0 || k > 4) return {0, 0};
        return o == 0 ? std::pair{longSide[k], shortSide[k]} : std::pair{shortSide[k], longSide[k]};
    }
    // The composed sheet's paper in mm: on the print page the print picture lies 60 twips inside it.
    std::pair<long, long> sheetMm() const {
        const plat::PictureBox& p = w->pictureBox("Picdayin");
        return {std::lround((p.width() + 60) / 56.692), std::lround((p.height() + 60) / 56.692)};
    }
    // What the print settings show: the paper A<k> and the orientation option (0 portrait, 1 landscape).
    static std::pair<int, int> settingsShow() {
        std::pair<int, int> v{-1, -1};
        bj::Formdysz& d = bj::formdysz().get();
        for (int k = 0; k <= 4; ++k)
            if (d.optionButton("Opzhihao", k).value()) v.first = k;
        for (int o = 0; o <= 1; ++o)
            if (d.optionButton("opfaxi", o).value()) v.second = o;
        return v;
    }
    // The paper and orientation of the page, as the print settings show them.
    std::pair<int, int> pageInSettings() const { return {pageShows().first, pageShows().second == 0 ? 1 : 0}; }
    // 参数 (unless on the parameter page), the paper and orientation clicked on the page where they are not
    // the ones shown (-1: as shown), 绘图, 展开1, its coordinate figure, 排版, and the sheet composed.
    void onThePage(int paper = -1, int o = -1) {
        if (bj::gongzuozt.chuangkouzhuangtai != 2) press(*w, "Comsurucasu");
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 2);
        if (paper >= 0 && !w->optionButton("Opzhihao", paper).value())
            press(w->optionButton("Opzhihao", paper), "the paper");
        if (o >= 0 && !w->optionButton("Optzfx", o).value()) press(w->optionButton("Optzfx", o), "the orientation");
        press(*w, "Comhuitu");
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << (boxes.empty() ? "" : boxes.front().prompt);
        press(*w, "Comxiatu1");
        coordinates("Comxiatu1");
        composed();
    }
    // The settings' 打印 on the sheet the window shows: the page's paper is the sheet's and the PDF's.
    void printedAsThePageShows() {
        const auto [k, o] = pageShows();
        ASSERT_GE(k, 0) << "no paper chosen on the page";
        ASSERT_GE(o, 0) << "no orientation chosen on the page";
        const std::pair<long, long> mm = paperMm(k, o);
        EXPECT_EQ(sheetMm(), mm) << "the sheet composed is not the page's A" << k << (o ? " portrait" : " landscape");
        ASSERT_TRUE(bj::formdysz().exists());
        pressSettings();
        ASSERT_TRUE(pdf());
        EXPECT_EQ(pdfPage(), mm) << "the PDF is not the page's A" << k << (o ? " portrait" : " landscape");
        fs::remove(dir / "out" / (name + ".pdf"));
        EXPECT_FALSE(bj::formdysz().exists());
    }
    // The page size of the PDF in mm, rounded.
    std::pair<long, long> pdfPage() const {
        const std::string info =
            support::commandOutput("/usr/bin/pdfinfo '" + (dir / "out" / (name + ".pdf")).string() + "'");
        double wpt = 0, hpt = 0;
        const size_t at = info.find("Page size:");
        if (at != std::string::npos) std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt);
        return {std::lround(wpt * 25.4 / 72), std::lround(hpt * 25.4 / 72)};
    }
};

// A press of 打印 that prints nothing says why in one message; nothing is asked for or written.
TEST_F(PrintPress, NothingPrintedIsToldWhy) {
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> before;  // from the composed A2 sheet on show
        bool settings;                            // the settings' 打印; else the window's own
        int text;                                 // the message's text
        bool settingsAfter;                       // the settings still open after
    };
    const auto parameterPage = [](PrintPress& p) { press(*p.w, "Comsurucasu"); };
    const auto gallery = [](PrintPress& p) { p.w->menu("xiangmu").onClick(); };
    // A redraw clears the composed sheet; composing it again fails.
    const auto composeFails = [](PrintPress& p) {
        press(*p.w, "Comsixihuitu");
        bj::minglingGouzi().zengtuyudo = [] { plat::raiseError(plat::errObjectNotSet); };
    };
    const Route routes[] = {
        {"the settings, the window back on its parameter page", parameterPage, true, 1279, false},
        {"the settings, the window back on its gallery", gallery, true, 1279, false},
        {"the settings, the sheet not composed", composeFails, true, 1280, false},
        {"the window's 打印 on its parameter page", parameterPage, false, 1279, false},
        {"the window's 打印 on its gallery", gallery, false, 1279, false},
        {"the window's 打印, the sheet not composed", composeFails, false, 1280, false},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(6, 2);
        ASSERT_NO_FATAL_FAILURE(composed());
        const auto zengtu = bj::minglingGouzi().zengtuyudo;
        if (r.settings) {
            ASSERT_NO_FATAL_FAILURE(settingsOpen());
        }
        r.before(*this);
        boxes.clear();
        asked = 0;
        if (r.settings) {
            pressSettings();
        } else {
            // The bar shows no 打印 on these pages: its command word, as any route to it gives it.
            bj::gongzuozt.minglingci = "dayin";
            w->azgl();
        }
        bj::minglingGouzi().zengtuyudo = zengtu;
        EXPECT_EQ(boxes.size(), 1u) << "said nothing, or more than one thing";
        if (!boxes.empty()) {
            EXPECT_EQ(boxes.front().prompt, bj::texts(r.text));
        }
        EXPECT_EQ(asked, 0) << "a file asked for";
        EXPECT_FALSE(pdf()) << "printed";
        EXPECT_EQ(bj::formdysz().exists(), r.settingsAfter);
        EXPECT_EQ(bj::dayinsz.dyqueren, 0) << "the window's 打印 lit as after a print";
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// While the file dialog of a print waits: the window closed prints nothing and says so; a second press of
// the settings' 打印 is told that a print runs, and the first print still goes out, once.
TEST_F(PrintPress, WhileTheFileDialogWaits) {
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> during;
        bool printed;
        std::vector<int> texts;  // the messages, in order
    };
    const Route routes[] = {
        {"the window closed", [](PrintPress& p) { p.w->menu("bjleixing").onClick(); }, false, {1281}},
        {"打印 pressed again", [](PrintPress& p) { p.pressSettings(); }, true, {1282, 1276}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(6, 2);
        ASSERT_NO_FATAL_FAILURE(composed());
        ASSERT_NO_FATAL_FAILURE(settingsOpen());
        boxes.clear();
        asked = 0;
        whileAsked = [&] { r.during(*this); };
        pressSettings();
        plat::doEvents();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(pdf(), r.printed);
        std::vector<std::string> want, got;
        for (int n : r.texts) want.push_back(bj::texts(n));
        for (const plat::MsgBoxRequest& b : boxes) got.push_back(b.prompt.substr(0, b.prompt.find("\r\n")));
        EXPECT_EQ(got, want);
        EXPECT_FALSE(bj::formdysz().exists());
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        fs::remove(dir / "out" / (name + ".pdf"));
    }
}

// A cancelled file dialog is the user's own choice: nothing printed, nothing said, the settings open for
// another try. A print that goes out says only where the PDF is.
TEST_F(PrintPress, ACancelSaysNothingAndAPrintNothingFalse) {
    drawViaMain(6, 2);
    ASSERT_NO_FATAL_FAILURE(composed());
    ASSERT_NO_FATAL_FAILURE(settingsOpen());
    boxes.clear();
    cancel = true;
    pressSettings();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_FALSE(pdf());
    ASSERT_TRUE(bj::formdysz().exists());
    cancel = false;
    pressSettings();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(pdf());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().prompt, bj::texts(1276) + "\r\n" + (dir / "out" / (name + ".pdf")).string());
    EXPECT_FALSE(bj::formdysz().exists());
}

// The paper and orientation the parameter page shows are the paper the sheet is composed on and the PDF's
// page, whatever was pressed before: print settings left open show their window's paper as its page changes
// it and store no other, and a paper chosen in them is the window's from its next layout on, which the page
// then shows. Each route starts from family 4's sheet at its example values on A4 landscape and ends with one
// more round of 参数 → 绘图 → 展开1 → 坐标图 → 排版 → 打印.
TEST_F(PrintPress, ThePagesPaperIsTheSheetsAndThePdfs) {
    if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no pdfinfo to read the PDF's page";
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> steps;
    };
    // The print settings show the page's paper and orientation.
    const auto settingsShowThePage = [](PrintPress& p) {
        ASSERT_TRUE(bj::formdysz().exists());
        EXPECT_EQ(settingsShow(), p.pageInSettings());
    };
    const auto tick = [](int k) { plat::sim::click(bj::formdysz().get().optionButton("Opzhihao", k)); };
    // The settings left open while the page chooses paper k and orientation o (4, 0: as it is, through
    // 参数 → 绘图): they follow it, and the print is the page's.
    const auto acrossThePage = [&](int k, int o) {
        return [&, k, o](PrintPress& p) {
            p.settingsOpen();
            p.onThePage(k, o);
            settingsShowThePage(p);
            p.printedAsThePageShows();
        };
    };
    const Route routes[] = {
        {"settings left open across A3 chosen on the page", acrossThePage(3, 0)},
        {"settings left open across portrait chosen on the page", acrossThePage(4, 1)},
        {"settings left open across A2 portrait chosen on the page", acrossThePage(2, 1)},
        {"settings left open across 参数 → 绘图", acrossThePage(4, 0)},
        {"A2 ticked in the settings and printed: the sheet shown goes out, the next is A2",
         [&](PrintPress& p) {
             p.settingsOpen();
             tick(2);
             p.printedAsThePageShows();
             p.press(*p.w, "Comsurucasu");
             EXPECT_EQ(p.pageShows(), std::pair(2, 0));
         }},
        {"A2 ticked in the settings, then A3 portrait chosen on the page",
         [&](PrintPress& p) {
             p.settingsOpen();
             tick(2);
             p.onThePage(3, 1);
             settingsShowThePage(p);
             p.printedAsThePageShows();
         }},
        {"settings left open across another window's print",
         [&](PrintPress& p) {
             p.settingsOpen();
             bj::FamilyWindow* a = p.w;
             p.drawViaMain(6, 3);
             p.composed();
             p.settingsOpen();
             EXPECT_EQ(bj::formdysz().get().suoshu().get(), p.w);
             settingsShowThePage(p);
             p.printedAsThePageShows();
             p.w = a;
             p.family = 4;
         }},
        {"settings left open while another window's page changes its paper",
         [&](PrintPress& p) {
             p.settingsOpen();
             bj::FamilyWindow* a = p.w;
             p.drawViaMain(6, 4);
             p.press(*p.w, "Comsurucasu");
             p.press(p.w->optionButton("Opzhihao", 1), "the paper");
             p.press(p.w->optionButton("Optzfx", 1), "the orientation");
             p.w = a;
             p.family = 4;
             settingsShowThePage(p);
             p.printedAsThePageShows();
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(4, 4);
        ASSERT_NO_FATAL_FAILURE(composed());
        r.steps(*this);
        if (HasFatalFailure()) return;
        // Once more, the settings closed, on the paper the page shows.
        ASSERT_NO_FATAL_FAILURE(onThePage());
        ASSERT_NO_FATAL_FAILURE(settingsOpen());
        settingsShowThePage(*this);
        printedAsThePageShows();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

}  // namespace
}  // namespace sequence
