// End-to-end sweep on the delivered data: the program started as its main window starts it, then for every
// family and every component the gallery pick, the parameter page, the example values and the draw; the
// computing first component of each family is then taken through every view its buttons offer, the
// coordinate figure, the print-preview and print pages, the composed sheet, the AutoCAD output and the
// bitmap save. Each family on a few screen sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/shubiao.h"
#include "model/tuli.h"
#include "model/tuxingcs.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/app.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/vb.h"
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "support/delivered.h"
#include "typewin/framework/errlog.h"
#include "typewin/shell/familywindow.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

// ---- the offscreen display as large as the largest screen simulated ---------------------------------------
// A maximised window takes the display's size; on the offscreen display's default 800 x 800 pixels the
// buttons a wide screen places further right would lie outside the window and miss the simulated clicks.
// Set before the application starts (the first test's start-up).
struct DaPingmu {
    fs::path cfg;
    DaPingmu() {
        const char* p = std::getenv("QT_QPA_PLATFORM");
        if (!p || std::string(p) != "offscreen") return;
        cfg = fs::temp_directory_path() / ("sweep_screen_" + std::to_string(::getpid()) + ".json");
        std::ofstream(cfg) << R"({"screens": [{"name": "sweep", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + cfg.string()).c_str(), 1);
    }
    ~DaPingmu() {
        std::error_code ec;
        if (!cfg.empty()) fs::remove(cfg, ec);
    }
} daPingmu;

// ---- a CAD program that only counts what it is sent ------------------------------------------------------
struct CadZhang {
    std::vector<std::string> created;
    int lines = 0, arcs = 0, zooms = 0;
};
class ZhangMs : public plat::CadModelSpace {
public:
    explicit ZhangMs(CadZhang& z) : z_(z) {}
    std::shared_ptr<plat::CadEntity> AddLine(const plat::CadPoint&, const plat::CadPoint&) override {
        ++z_.lines;
        return nullptr;
    }
    std::shared_ptr<plat::CadEntity> AddArc(const plat::CadPoint&, double, double, double) override {
        ++z_.arcs;
        return nullptr;
    }

private:
    CadZhang& z_;
};
class ZhangDoc : public plat::CadDocument {
public:
    explicit ZhangDoc(CadZhang& z) : ms_(z) {}
    void setWindowState(int) override {}
    plat::CadModelSpace& ModelSpace() override { return ms_; }

private:
    ZhangMs ms_;
};
class ZhangApp : public plat::CadApplication {
public:
    explicit ZhangApp(CadZhang& z) : z_(z), doc_(std::make_shared<ZhangDoc>(z)) {}
    void setVisible(bool) override {}
    std::shared_ptr<plat::CadDocument> ActiveDocument() override { return doc_; }
    void ZoomExtents() override { ++z_.zooms; }

private:
    CadZhang& z_;
    std::shared_ptr<ZhangDoc> doc_;
};

// A screen, and the language the program was last left in (the settings file's, read at start).
struct Chicun {
    const char* name;
    double w, h;  // twips
    int yuyan;    // 0 simplified, 1 traditional Chinese
};
// A narrow screen (own constants below 13000 twips), the classic 1024 x 768 and a wide 1920 x 1080.
constexpr Chicun kChicun[] = {
    {"640x480", 9600, 7200, 1}, {"800x600", 12000, 9000, 0}, {"1024x768", 15360, 11520, 1}, {"1920x1080", 28800, 16200, 0}};

// The view buttons, the view each requests, and whether hovering it offers the coordinate figure.
struct ShituAnniu {
    const char* name;
    int shitu;
    bool zuobiao;
};
constexpr ShituAnniu kShituAnniu[] = {
    {"Comshitu", 0, false},  {"Comxiatu1", 1, true}, {"Comxiatu2", 2, true},   {"Comxiatu3", 3, true},
    {"Comxiatu4", 4, true},  {"Comxiatu5", 5, true}, {"Comxiatu6", 6, true},   {"Comxiatu7", 7, true},
    {"Comxiatu1a", 5, false}, {"Comshitu2", -1, false}};

size_t huaCount(plat::Form& w, const char* pic) { return w.pictureBox(pic).canvas().displayList().size(); }

class Sweep : public support::DeliveredProgramTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    CadZhang cad;
    std::vector<std::string> dakai;  // addresses handed to the desktop
    std::vector<plat::SaveFileRequest> baocunWen;
    int family = 0;
    plat::ManualClock uhr;  // the window's timers (the AutoCAD notice) run on it

    void SetUp() override {
        family = std::get<0>(GetParam());
        const Chicun& p = kChicun[std::get<1>(GetParam())];
        startDelivered("sweep", p.w, p.h, p.yuyan);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setClock(&uhr);
        plat::setOpenAddressHandler([this](const std::string& a) { dakai.push_back(a); });
        plat::setCadFactory([this](const std::string& id) -> std::shared_ptr<plat::CadApplication> {
            cad.created.push_back(id);
            return std::make_shared<ZhangApp>(cad);
        });
        plat::setSaveFileHandler([this](const plat::SaveFileRequest& r) -> std::optional<std::string> {
            baocunWen.push_back(r);
            return (dir / "out" / ("sheet" + std::to_string(baocunWen.size()))).string();
        });
    }
    void TearDown() override {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        plat::setCadFactory({});
        plat::setClock(nullptr);
        plat::setOpenAddressHandler({});
        plat::setSaveFileHandler({});
        restore();
    }

    // Back to the gallery from whatever page the window is on.
    static void toGallery(FamilyWindow& w) {
        for (int i = 0; i < 4 && gongzuozt.chuangkouzhuangtai != 1; ++i) press(w, "Comhotu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    }

    // The thumbnail of component k picked, and the component's picture shown.
    static void pick(FamilyWindow& w, int k) {
        ASSERT_NO_FATAL_FAILURE(DeliveredProgramTest::pick(w, k));
        EXPECT_FALSE(w.image("Images").picture().isNull()) << "component picture";
    }

    // The parameter page shows exactly csgeshu captioned rows.
    static void checkParameterPage(FamilyWindow& w) {
        const Canshukuai& c = canshukuai;
        ASSERT_GE(c.csgeshu, 1);
        ASSERT_LE(c.csgeshu, gongzuozt.cshangshu);
        int shown = 0;
        for (int i = 1; i <= gongzuozt.cshangshu; ++i) {
            const bool on = w.textBox("Text1", i).visible();
            shown += on;
            EXPECT_EQ(w.label("Labelsrcasu", i).visible(), on) << "row " << i;
            if (i <= c.csgeshu) {
                EXPECT_FALSE(plat::Trim(c.csmingcheng[i]).empty()) << "caption " << i;
                EXPECT_EQ(w.label("Labelsrcasu", i).caption(), c.csmingcheng[i]) << "row " << i;
            }
        }
        EXPECT_EQ(shown, c.csgeshu);
        for (const char* n : {"Comhuitu", "Comshilicanshu"}) EXPECT_TRUE(w.control(n).visible()) << n;
    }

    // The example values into the boxes, then the draw.
    void drawExample(FamilyWindow& w) {
        press(w, "Comshilicanshu");
        for (int i = 1; i <= canshukuai.csgeshu; ++i)
            EXPECT_EQ(w.textBox("Text1", i).text(), plat::CStr(canshukuai.csmoren[i])) << "box " << i;
        press(w, "Comhuitu");
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        EXPECT_EQ(canshukuai.tishibz, 0);
    }

    // The computing component: every view, the coordinate figure, the print pages, AutoCAD and the bitmap.
    void tour(FamilyWindow& w) {
        EXPECT_GT(huaCount(w, "Picture1"), 0u) << "component view";
        // The views the button bar offers after the draw.
        std::vector<ShituAnniu> offered;
        for (const ShituAnniu& b : kShituAnniu)
            if (w.control(b.name).visible() && w.control(b.name).enabled() && w.control(b.name).onClick)
                offered.push_back(b);
        ASSERT_GE(offered.size(), 2u) << "the component view and at least one pattern view";
        std::vector<int> patterns;
        for (const ShituAnniu& b : offered) {
            SCOPED_TRACE(b.name);
            press(w, b.name);
            EXPECT_EQ(gongzuozt.dqshitu, b.shitu);
            EXPECT_EQ(gongzuozt.shuchumoshi, 1);
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
            EXPECT_TRUE(w.control("Picframe").visible());
            EXPECT_GT(huaCount(w, "Picture1"), 0u);
            if (b.zuobiao) patterns.push_back(b.shitu);
        }
        ASSERT_FALSE(patterns.empty());

        // The coordinate figure of each pattern view: the button shows under the view button hovered.
        for (int v : patterns) {
            SCOPED_TRACE("coordinates of view " + std::to_string(v));
            // Off the centre: the pointer may rest on the button's centre from its click, and a move to where
            // the pointer already is makes no event.
            plat::sim::mouseMove(w.control("Comxiatu" + std::to_string(v)), 45, 45);
            plat::Control& zb = w.control("Comzbsj");
            press(zb, "Comzbsj");
            EXPECT_EQ(gongzuozt.shuchumoshi, 2);
            EXPECT_EQ(gongzuozt.dqshitu, v);
            EXPECT_GT(huaCount(w, "Picture1"), 0u);
            EXPECT_TRUE(w.control("Comsuju").enabled());
        }

        // AutoCAD: the first pattern view sent through the link, nothing drawn on the screen, no file.
        press(w, "Comxiatu" + std::to_string(patterns.front()));
        {
            SCOPED_TRACE("AutoCAD");
            const int before = cad.lines + cad.arcs;
            const size_t onScreen = huaCount(w, "Picture1");
            press(w, "ComCAD");
            EXPECT_GT(cad.lines + cad.arcs, before);
            EXPECT_EQ(huaCount(w, "Picture1"), onScreen);
            EXPECT_GE(cad.zooms, 1);
            EXPECT_EQ(cad.created.size(), 1u);
            EXPECT_EQ(gongzuozt.shuchumoshi, 1);  // back to the drawing mode
            EXPECT_TRUE(dakai.empty());
            // The notice of the transfer stands over the drawing until the window's timer hides it.
            EXPECT_TRUE(w.control("Textcad").visible());
            uhr.advance(2000);
            EXPECT_FALSE(w.control("Textcad").visible());
        }

        // The print-preview page (page 4): the title block is drawn beside the sheet.
        {
            SCOPED_TRACE("print preview");
            gongzuozt.minglingci = "yulahuitu";  // its button is hidden on every page; the word is the way in
            w.azgl();
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 4);
            EXPECT_TRUE(w.control("Picbtl").visible());
            EXPECT_GT(huaCount(w, "Picbtl"), 0u);
            EXPECT_GT(huaCount(w, "Picture1"), 0u);
        }
        // The print page (page 5), the composed sheet and its bitmap.
        {
            SCOPED_TRACE("print sheet");
            press(w, "Comsixihuitu");
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 5);
            EXPECT_GT(huaCount(w, "Picture1"), 0u);
            press(w, "Comdayiyula");
            EXPECT_TRUE(w.control("Picdayin").visible());
            EXPECT_GT(huaCount(w, "Picdayin"), 0u);
            const size_t asked = baocunWen.size();
            press(w, "Comsave");
            ASSERT_EQ(baocunWen.size(), asked + 1);
            const fs::path bmp = dir / "out" / ("sheet" + std::to_string(baocunWen.size()) + ".bmp");
            ASSERT_TRUE(fs::exists(bmp));
            std::ifstream in(bmp, std::ios::binary);
            char head[2] = {};
            in.read(head, 2);
            EXPECT_EQ(std::string(head, 2), "BM");
            EXPECT_GT(fs::file_size(bmp), 54u);
        }
        // Back to the drawing page.
        press(w, "Comqupihuitu");
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        EXPECT_FALSE(w.control("Picdayin").visible());
        EXPECT_GT(huaCount(w, "Picture1"), 0u);
    }
};

TEST_P(Sweep, EveryComponentDrawsAndTheFirstVisitsEveryOutput) {
    FamilyWindow& w = open(family);
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 1);
    const int count = mulu.gjshu[family];
    ASSERT_GT(count, 0);
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE("component " + std::to_string(family) + "-" + std::to_string(k));
        ASSERT_NO_FATAL_FAILURE(toGallery(w));
        ASSERT_NO_FATAL_FAILURE(pick(w, k));
        ASSERT_NO_FATAL_FAILURE(checkParameterPage(w));
        ASSERT_NO_FATAL_FAILURE(drawExample(w));
        if (k == 1) ASSERT_NO_FATAL_FAILURE(tour(w));
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    std::string s = std::string("F") + std::to_string(std::get<0>(i.param)) + "_" + kChicun[std::get<1>(i.param)].name;
    for (char& c : s)
        if (c == 'x') c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Families, Sweep, testing::Combine(testing::Range(1, 8), testing::Range(0, 4)), caseName);

}  // namespace
