// Golden drawings: each computing component driven through its family window as a user drives it (gallery
// pick, example values, perhaps a finer division, paper and orientation, the draw, a view button, an output),
// and what it produced — the pictures' display lists or the DXF drawing's entities, read by an independent
// reader — compared as canonical text with the expected file under tests/golden/expected/.
//
// On a difference the new dump is written beside the expected file as <name>.actual and the first differing
// lines are printed; scripts/golden-update accepts the .actual files after the change has been reviewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "golden/dump.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "support/delivered_program.h"
#include "support/famwin_fixture.h"
#include "typewin/shell/familywindow.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

enum class Output {
    Drawing,      // the drawing page of the view: the pictures on show
    Coordinates,  // the coordinate figure of the view
    Cad,          // the view sent to the CAD link: the DXF drawing's entities
    Sheet,        // the print preview (title block) and the composed print sheet
};
const char* outputName(Output o) {
    switch (o) {
    case Output::Drawing: return "drawing";
    case Output::Coordinates: return "coords";
    case Output::Cad: return "dxf";
    case Output::Sheet: return "sheet";
    }
    return "?";
}

// One golden case. `view` is the view button pressed after the draw ("" keeps the view the draw shows);
// `slot` > 0 replaces that parameter box's example value by `value` (a finer division).
struct Case {
    const char* component;
    int family;
    const char* view;
    Output output;
    int paper;        // 0 = A0 .. 4 = A4
    int orientation;  // 0 landscape, 1 portrait
    int slot = 0;
    const char* value = "";
};

// A component's cases: the example values through the component view and every output of the first pattern
// view (the print sheet on a paper of its own), and, where the component has a division count, a finer
// division of a pattern view on A3 portrait.
struct Component {
    const char* name;
    int family;
    int sheetPaper, sheetOrientation;
    const char* finerView = nullptr;  // none: the component has no division count
    int slot = 0;
    const char* finer = "";
};
const Component kComponents[] = {
    {"a101", 1, 3, 1, "Comxiatu1", 5, "48"}, {"a201", 2, 2, 1}, {"a301", 3, 3, 0, "Comxiatu2", 7, "48"},
    {"a401", 4, 4, 1, "Comxiatu1", 5, "48"}, {"a501", 5, 3, 1}, {"a601", 6, 3, 0, "Comxiatu1", 10, "12"},
    {"a701", 7, 3, 1, "Comxiatu1", 4, "24"},
};

std::vector<Case> goldenCases() {
    std::vector<Case> v;
    for (const Component& k : kComponents) {
        v.push_back({k.name, k.family, "", Output::Drawing, 4, 0});
        for (Output o : {Output::Drawing, Output::Coordinates, Output::Cad})
            v.push_back({k.name, k.family, "Comxiatu1", o, 4, 0});
        v.push_back({k.name, k.family, "Comxiatu1", Output::Sheet, k.sheetPaper, k.sheetOrientation});
        if (k.finerView)
            for (Output o : {Output::Drawing, Output::Cad})
                v.push_back({k.name, k.family, k.finerView, o, 3, 1, k.slot, k.finer});
    }
    return v;
}

std::string caseName(const Case& c) {
    std::string s = std::string(c.component) + "_" + (*c.view ? c.view + 3 : "view") + "_" + outputName(c.output) +
                    "_A" + std::to_string(c.paper) + (c.orientation ? "_portrait" : "_landscape");
    if (c.slot > 0) s += "_p" + std::to_string(c.slot) + "_" + c.value;
    return s;
}

fs::path expectedDir() { return fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "golden" / "expected"; }

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The first differing stretch of two dumps as a unified-style hunk: three lines of context, then at most
// `cap` removed and added lines, and how many changed lines follow further down.
std::string firstDifference(const std::vector<std::string>& want, const std::vector<std::string>& got,
                            size_t cap = 12) {
    size_t a = 0;
    while (a < want.size() && a < got.size() && want[a] == got[a]) ++a;
    size_t ew = want.size(), eg = got.size();
    size_t further = 0;  // differing lines below the hunk
    if (ew == eg) {
        // As many lines as before: lines were changed in place; the hunk is the first run of changed lines.
        size_t e = a;
        while (e < ew && want[e] != got[e]) ++e;
        for (size_t i = e; i < ew; ++i) further += want[i] != got[i];
        ew = eg = e;
    } else {
        while (ew > a && eg > a && want[ew - 1] == got[eg - 1]) --ew, --eg;
    }
    std::ostringstream o;
    const size_t from = a >= 3 ? a - 3 : 0;
    o << "@@ -" << from + 1 << "," << ew - from << " +" << from + 1 << "," << eg - from << " @@\n";
    for (size_t i = from; i < a; ++i) o << "  " << want[i] << "\n";
    for (size_t i = a; i < ew && i < a + cap; ++i) o << "- " << want[i] << "\n";
    if (ew - a > cap) o << "- ... " << ew - a - cap << " more\n";
    for (size_t i = a; i < eg && i < a + cap; ++i) o << "+ " << got[i] << "\n";
    if (eg - a > cap) o << "+ ... " << eg - a - cap << " more\n";
    if (further > 0) o << "(and " << further << " more changed lines further down)\n";
    return o.str();
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The DXF drawing's entities as the independent reader reads them.
std::string dxfDump(const std::string& path) {
    const std::string cmd = "/usr/bin/python3 '" +
                            (fs::path(KESTRUNE_SOURCE_DIR) / "tests/golden/dxfdump.py").string() + "' '" + path +
                            "' 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int rc = ::pclose(p);
        if (rc != 0) ADD_FAILURE() << "the DXF reader failed (" << rc << "): " << out;
    } else {
        ADD_FAILURE() << "cannot run /usr/bin/python3";
    }
    return out;
}

class Golden : public support::FamilyWindowTest, public testing::WithParamInterface<Case> {
protected:
    plat::ManualClock manualClock;
    std::vector<std::string> opened;  // addresses handed to the desktop

    void SetUp() override {
        if (!support::haveDeliveredData()) GTEST_SKIP() << "no delivered data beside the tests";
        // The classic 1024 x 768 screen, simplified Chinese.
        ASSERT_NO_FATAL_FAILURE(support::startOnDeliveredData(*this, "golden", 15360, 11520, 0));
        plat::setClock(&manualClock);
        plat::setOpenAddressHandler([this](const std::string& a) { opened.push_back(a); });
        plat::setCadFactory({});
        plat::setCadOutputDir((dir / "cad").string());
        plat::setSaveFileHandler([](const plat::SaveFileRequest&) -> std::optional<std::string> { return {}; });
    }
    void TearDown() override {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        plat::setCadOutputDir("");
        plat::setClock(nullptr);
        plat::setOpenAddressHandler({});
        plat::setSaveFileHandler({});
        restore();
    }

    static void press(plat::Form& w, const std::string& name) {
        plat::Control& c = w.control(name);
        ASSERT_TRUE(c.visible()) << name << " hidden";
        ASSERT_TRUE(c.enabled()) << name << " disabled";
        plat::sim::click(c);
    }

    // The pictures of the drawing area that are on show.
    static void dumpShown(plat::Form& w, std::vector<std::string>& out) {
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"})
            if (w.has(n) && w.control(n).visible()) golden::dumpCanvas(n, w.pictureBox(n).canvas(), out);
    }

    // The case driven through the window; its dump.
    void run(const Case& c, std::vector<std::string>& out) {
        FamilyWindow& w = open(c.family);
        plat::Image& thumb = w.image("Imaxigmu", 1);
        ASSERT_TRUE(thumb.visible());
        plat::sim::click(thumb);
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        ASSERT_NO_FATAL_FAILURE(press(w, "Comshilicanshu"));
        if (c.slot > 0) w.textBox("Text1", c.slot).setText(c.value);
        w.optionButton("Opzhihao", c.paper).setValue(true);
        w.optionButton("Optzfx", c.orientation).setValue(true);
        ASSERT_NO_FATAL_FAILURE(press(w, "Comhuitu"));
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        if (*c.view) {
            ASSERT_NO_FATAL_FAILURE(press(w, c.view));
        }
        out.push_back("component " + std::string(c.component) + " view " + std::to_string(gongzuozt.dqshitu));
        switch (c.output) {
        case Output::Drawing: dumpShown(w, out); break;
        case Output::Coordinates:
            // The coordinate button shows under the view button the pointer rests on (off its centre: the
            // pointer may rest on the centre from the click, and a move to where it is makes no event).
            plat::sim::mouseMove(w.control(c.view), 45, 45);
            ASSERT_NO_FATAL_FAILURE(press(w, "Comzbsj"));
            ASSERT_EQ(gongzuozt.shuchumoshi, 2);
            dumpShown(w, out);
            break;
        case Output::Cad: {
            ASSERT_NO_FATAL_FAILURE(press(w, "ComCAD"));
            const std::string f = plat::lastCadFile();
            ASSERT_TRUE(fs::exists(f)) << f;
            // One message names the file the desktop was handed.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].prompt.find(f), std::string::npos) << boxes[0].prompt;
            boxes.clear();
            for (std::string& l : splitLines(dxfDump(f))) out.push_back(std::move(l));
            break;
        }
        case Output::Sheet:
            gongzuozt.minglingci = "yulahuitu";  // its button is hidden on every page; the word is the way in
            w.azgl();
            ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 4);
            golden::dumpCanvas("Picbtl", w.pictureBox("Picbtl").canvas(), out);
            dumpShown(w, out);
            ASSERT_NO_FATAL_FAILURE(press(w, "Comsixihuitu"));
            ASSERT_NO_FATAL_FAILURE(press(w, "Comdayiyula"));
            golden::dumpCanvas("Picdayin", w.pictureBox("Picdayin").canvas(), out);
            break;
        }
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
};

TEST_P(Golden, DumpMatchesTheExpectedFile) {
    const Case& c = GetParam();
    std::vector<std::string> got;
    ASSERT_NO_FATAL_FAILURE(run(c, got));
    std::string text;
    for (const std::string& l : got) text += l + "\n";

    const fs::path expected = expectedDir() / (caseName(c) + ".txt");
    const fs::path actual = fs::path(expected.string() + ".actual");
    std::error_code ec;
    if (fs::exists(expected) && readFile(expected) == text) {
        fs::remove(actual, ec);
        return;
    }
    fs::create_directories(expected.parent_path(), ec);
    std::ofstream(actual, std::ios::binary) << text;
    if (!fs::exists(expected)) {
        ADD_FAILURE() << "no expected file " << expected << "; the dump is in " << actual
                      << " (scripts/golden-update accepts it)";
        return;
    }
    ADD_FAILURE() << caseName(c) << " differs from " << expected.filename() << " (new dump in " << actual
                  << "; scripts/golden-update accepts it after review)\n"
                  << firstDifference(splitLines(readFile(expected)), got);
}

void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

INSTANTIATE_TEST_SUITE_P(Components, Golden, testing::ValuesIn(goldenCases()),
                         [](const testing::TestParamInfo<Case>& i) { return caseName(i.param); });

// The comparison's report: the first differing lines with their context, removed before added.
TEST(GoldenReport, ShowsTheFirstDifferenceWithContext) {
    const std::vector<std::string> want = {"a", "b", "c", "d", "line 1 2", "f", "x"};
    // A line added: everything from the first difference to the common end.
    EXPECT_EQ(firstDifference(want, {"a", "b", "c", "d", "line 1 3", "f", "g", "x"}),
              "@@ -2,5 +2,6 @@\n  b\n  c\n  d\n- line 1 2\n- f\n+ line 1 3\n+ f\n+ g\n");
    // Lines changed in place: the first run of changed lines, and a count of the later ones.
    EXPECT_EQ(firstDifference(want, {"a", "b", "c", "d", "line 1 3", "f", "y"}),
              "@@ -2,4 +2,4 @@\n  b\n  c\n  d\n- line 1 2\n+ line 1 3\n(and 1 more changed lines further down)\n");
}

}  // namespace
