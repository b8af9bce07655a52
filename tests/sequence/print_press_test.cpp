// Every press of 打印 that prints nothing tells the user why, and one that prints says nothing false: the
// print settings' 打印 and the window's own 打印 (its command word), with the window on a page without a
// sheet, a sheet that cannot be composed, the window closed or the settings' print still running, and a
// cancelled file dialog, which is the user's own choice and needs no word. The family-6 window on A2, as it
// was printed from when a press of the settings' 打印 was seen to close them silently.
#include <QWidget>

#include "main_fixture.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/printer.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "support/ausgabe.h"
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
    // The page size of the PDF in mm, rounded.
    std::pair<long, long> pdfPage() const {
        const std::string info =
            support::ausgabe("/usr/bin/pdfinfo '" + (dir / "out" / (name + ".pdf")).string() + "'");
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

}  // namespace
}  // namespace sequence
