// End-to-end sweep on the delivered data: the program started as its main window starts it, then for every
// family and every component the gallery pick, the parameter page, the example values and the draw; the
// computing first component of each family is then taken through every view its buttons offer, the
// coordinate figure, the print-preview and print pages, the composed sheet, the AutoCAD output and the
// bitmap save. Each family on a few screen sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/catalogue.h"
#include "coords/formzhebian.h"
#include "coords/zbbzcad.h"
#include "dims/jihe.h"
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
#include "model/tuzhizt.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "output/formdysz.h"
#include "platform/app.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/vb.h"
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "support/cad_recorder.h"
#include "support/command_output.h"
#include "support/delivered.h"
#include "support/printer_relay.h"
#include "typewin/framework/errlog.h"
#include "typewin/shell/familywindow.h"

using namespace bj;
namespace fs = std::filesystem;

namespace {

// A screen, and the language the program was last left in (the settings file's, read at start).
struct Chicun {
    const char* name;
    double w, h;  // twips
    int yuyan;    // 0 simplified, 1 traditional Chinese
};
// A narrow screen (own constants below 13000 twips), the classic 1024 x 768 and a wide 1920 x 1080.
constexpr Chicun kChicun[] = {{"640x480", 9600, 7200, 1},
                              {"800x600", 12000, 9000, 0},
                              {"1024x768", 15360, 11520, 1},
                              {"1920x1080", 28800, 16200, 0}};

// The view buttons, the view each requests, and whether hovering it offers the coordinate figure.
struct ShituAnniu {
    const char* name;
    int shitu;
    bool zuobiao;
};
constexpr ShituAnniu kShituAnniu[] = {{"Comshitu", 0, false},  {"Comxiatu1", 1, true}, {"Comxiatu2", 2, true},
                                      {"Comxiatu3", 3, true},  {"Comxiatu4", 4, true}, {"Comxiatu5", 5, true},
                                      {"Comxiatu6", 6, true},  {"Comxiatu7", 7, true}, {"Comxiatu1a", 5, false},
                                      {"Comshitu2", -1, false}};

size_t huaCount(plat::Form& w, const char* pic) { return w.pictureBox(pic).canvas().displayList().size(); }

class Sweep : public support::DeliveredProgramTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    support::CadRecord cad;
    std::vector<std::string> dakai;  // addresses handed to the desktop
    std::vector<plat::SaveFileRequest> baocunWen;
    int family = 0;
    plat::ManualClock manualClock;  // the window's timers (the AutoCAD notice) run on it

    // The CAD output as a user without a CAD program has it: DXF files in a folder of the test's, none opened.
    void cadIntoFiles() {
        plat::setCadFactory({});
        plat::setCadOutputDir((dir / "cad").string());
        plat::setOpenAddressAnswer([](const std::string&) { return false; });
    }

    void SetUp() override {
        family = std::get<0>(GetParam());
        const Chicun& p = kChicun[std::get<1>(GetParam())];
        startDelivered("sweep", p.w, p.h, p.yuyan);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setClock(&manualClock);
        plat::setOpenAddressHandler([this](const std::string& a) { dakai.push_back(a); });
        support::recordCad(cad);
        plat::setSaveFileHandler([this](const plat::SaveFileRequest& r) -> std::optional<std::string> {
            baocunWen.push_back(r);
            return (dir / "out" / ("sheet" + std::to_string(baocunWen.size()))).string();
        });
    }
    void TearDown() override {
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        plat::setCadFactory({});
        plat::setCadOutputDir("");
        plat::setPrinter(nullptr);
        plat::setClock(nullptr);
        plat::setOpenAddressHandler({});
        plat::setOpenAddressAnswer({});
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
            EXPECT_EQ(w.textBox("Text1", i).text(), xianshiShu(canshukuai.csmoren[i])) << "box " << i;
        press(w, "Comhuitu");
        EXPECT_EQ(canshukuai.tishibz, 0);
        if (catalogue::computes(family, gongzuozt.zileixinghao)) {
            ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
            ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
            return;
        }
        // No computation: the user is told in the window's script and stays on the parameter page; the
        // drawing pages, which still hold the first component's drawing, stay out of sight.
        ASSERT_EQ(boxes.size(), 1u);
        const std::string told = boxes.front().prompt;
        boxes.clear();
        EXPECT_NE(told.find(yuyanwenzi.wenzi[1270]), std::string::npos) << told;
        EXPECT_FALSE(plat::Trim(yuyanwenzi.wenzi[1270]).empty());
        EXPECT_NE(told.find(plat::Trim(mulu.gjmingcheng[family][gongzuozt.zileixinghao])), std::string::npos);
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        for (const char* n : {"Picframe", "Picdayin", "Comqupihuitu", "Comdayi", "Comsave", "ComCAD"})
            EXPECT_FALSE(w.control(n).visible()) << n;
        for (const char* n : {"Comhuitu", "Comshilicanshu"}) EXPECT_TRUE(w.control(n).visible()) << n;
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
            const size_t before = cad.entities.size();
            const size_t onScreen = huaCount(w, "Picture1");
            press(w, "ComCAD");
            EXPECT_GT(cad.entities.size(), before);
            EXPECT_EQ(huaCount(w, "Picture1"), onScreen);
            EXPECT_GE(cad.zooms, 1);
            EXPECT_EQ(cad.created.size(), 1u);
            EXPECT_EQ(gongzuozt.shuchumoshi, 1);  // back to the drawing mode
            EXPECT_TRUE(dakai.empty());
            // No notice flashes over the drawing, and the CAD program itself shows what it got: no message.
            EXPECT_FALSE(w.control("Textcad").visible());
            EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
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
        if (k == 1) {
            ASSERT_NO_FATAL_FAILURE(tour(w));
        }
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
}

// What a computing component's drawings are captioned, in the script the program runs in: the component
// view, each pattern view and the coordinate figure of each pattern reached straight from the component
// view. Every caption is drawn, names this component and no other computing component, and a pattern or
// its coordinate figure is never called a component drawing.
TEST_P(Sweep, CaptionsNameTheirOwnComponent) {
    FamilyWindow& w = open(family);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    ASSERT_NO_FATAL_FAILURE(drawExample(w));
    const std::string ming = mulu.gjmingcheng[family][1];
    const std::string goujiantu = texts(63);  // "component drawing", as the view button names it
    ASSERT_FALSE(ming.empty());
    auto check = [&](const std::string& what, bool zhankai) {
        SCOPED_TRACE(what);
        const std::string t = tuzhizt.tubiaoti;
        bool drawn = false;
        for (const plat::DrawOp& op : w.pictureBox("Picture1").canvas().displayList())
            drawn = drawn || (op.kind == plat::OpKind::Text && op.text == t);
        EXPECT_TRUE(drawn) << t;
        EXPECT_NE(t.find(ming), std::string::npos) << t << " does not name " << ming;
        for (int f = 1; f <= 7; ++f) {
            const std::string& other = mulu.gjmingcheng[f][1];
            if (f != family && ming.find(other) == std::string::npos) {
                EXPECT_EQ(t.find(other), std::string::npos) << t << " names " << other;
            }
        }
        if (zhankai) {
            EXPECT_EQ(t.find(goujiantu), std::string::npos) << t;
        }
    };
    std::vector<int> patterns;
    for (const ShituAnniu& b : kShituAnniu) {
        plat::Control& c = w.control(b.name);
        if (!c.visible() || !c.enabled() || !c.onClick) continue;
        press(w, b.name);
        check(b.name, b.zuobiao);
        if (b.zuobiao) patterns.push_back(b.shitu);
    }
    ASSERT_FALSE(patterns.empty());
    for (int v : patterns) {
        press(w, "Comshitu");
        check("component view", false);
        plat::sim::mouseMove(w.control("Comxiatu" + std::to_string(v)), 45, 45);
        press(w.control("Comzbsj"), "Comzbsj");
        ASSERT_EQ(gongzuozt.shuchumoshi, 2);
        ASSERT_EQ(gongzuozt.dqshitu, v);
        check("coordinates of view " + std::to_string(v), true);
    }
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// ---- the DXF drawings read back by an independent reader --------------------------------------------------
struct DxfBack {
    int audit = -1, fixes = -1, insunits = -1, measurement = -1;
    std::vector<std::string> faults;                 // what the audit found or mended
    std::string dimTextStyle;                        // the standard dimension style's text style
    std::vector<double> extmin, extmax;              // the drawing's extents as its header gives them
    std::vector<std::string> layers;                 // "name colour linetype"
    std::vector<std::vector<double>> lines, arcs;    // x1 y1 x2 y2; cx cy r start end (degrees)
    std::vector<std::string> lineLayers, arcLayers;  // the layer of each
    std::vector<std::string> others;
};

// The drawing as ezdxf (the system's Python) reads it.
DxfBack readBack(const std::string& file) {
    DxfBack d;
    const std::string cmd =
        std::string("/usr/bin/python3 '") + KESTRUNE_SOURCE_DIR + "/tests/support/dxf_read.py' '" + file + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return d;
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string what, layer;
        l >> what;
        if (what == "FAULT") {
            d.faults.push_back(line);
            continue;
        }
        if (what == "LAYER") {
            d.layers.push_back(line.substr(6));
            continue;
        }
        if (what == "DIMTEXTSTYLE") {
            l >> d.dimTextStyle;
            continue;
        }
        if (what == "LINE" || what == "ARC") l >> layer;
        std::vector<double> v;
        for (double x; l >> x;) v.push_back(x);
        if (what == "AUDIT" && v.size() == 2) d.audit = static_cast<int>(v[0]), d.fixes = static_cast<int>(v[1]);
        else if (what == "INSUNITS" && v.size() == 1) d.insunits = static_cast<int>(v[0]);
        else if (what == "MEASUREMENT" && v.size() == 1) d.measurement = static_cast<int>(v[0]);
        else if (what == "EXTMIN" && v.size() == 2) d.extmin = v;
        else if (what == "EXTMAX" && v.size() == 2) d.extmax = v;
        else if (what == "LINE" && v.size() == 4) d.lines.push_back(v), d.lineLayers.push_back(layer);
        else if (what == "ARC" && v.size() == 5) d.arcs.push_back(v), d.arcLayers.push_back(layer);
        else d.others.push_back(line);
    }
    return d;
}

double degrees0to360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

struct Pt {
    double x, y;
};
bool same(Pt a, Pt b, double tol = 1e-6) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }

// Whether the direction of p from the arc's centre lies within the arc's span (counter-clockwise from its
// start to its end angle, in degrees), with a little slack in degrees.
bool inSpan(const std::vector<double>& arc, Pt p, double slack = 1e-7) {
    const double a = degrees0to360(std::atan2(p.y - arc[1], p.x - arc[0]) * 180 / 3.14159265358979323846);
    const double span = degrees0to360(arc[4] - arc[3]);
    return degrees0to360(a - arc[3]) <= span + slack || degrees0to360(a - arc[3]) >= 360 - slack;
}
bool onCircle(const std::vector<double>& arc, Pt p, double tol) {
    return std::fabs(std::hypot(p.x - arc[0], p.y - arc[1]) - arc[2]) <= tol;
}
Pt arcEnd(const std::vector<double>& arc, int which) {
    const double a = arc[which == 0 ? 3 : 4] * 3.14159265358979323846 / 180;
    return {arc[0] + arc[2] * std::cos(a), arc[1] + arc[2] * std::sin(a)};
}

// The point table of the coordinate figure on show: label and the x and y it prints (cut to 0.01 mm).
struct Biaodian {
    std::string label;
    Pt p;
};
std::vector<Biaodian> pointTable(plat::Form& w) {
    std::vector<Biaodian> v;
    for (const plat::DrawOp& op : w.pictureBox("Picture2").canvas().displayList()) {
        if (op.kind != plat::OpKind::Text) continue;
        std::istringstream l(op.text);
        std::string label, x, y, rest;
        if (!(l >> label >> x >> y) || (l >> rest)) continue;
        if (label.size() < 2 || !std::isalpha(static_cast<unsigned char>(label[0])) ||
            !std::all_of(label.begin() + 1, label.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        v.push_back({label, {std::stod(x), std::stod(y)}});
    }
    return v;
}

// The DXF files are read back with the system Python's ezdxf.
class SweepCadFiles : public Sweep {
protected:
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no system Python with ezdxf";
    }
    // The computing component's example drawn, its CAD output going into files.
    void exampleIntoFiles(FamilyWindow& w) {
        ASSERT_NO_FATAL_FAILURE(pick(w, 1));
        ASSERT_NO_FATAL_FAILURE(drawExample(w));
        cadIntoFiles();
    }
};

class SweepDxf : public SweepCadFiles {};

// Every pattern view of the computing component sent through the CAD output with no CAD program and no
// DXF viewer, read back as a cutting shop's program reads it: one message names the file; the file is
// taken without a repair and is the same for the same pattern; every edge of the outline is in it once
// (no line also drawn by an arc, none twice, none of zero length), on the cut layer as closed loops, the
// fold lines on a dashed layer of their own; and its points are the coordinate table's points at the
// table's coordinates.
TEST_P(SweepDxf, EveryPatternViewIsItsOutlineOnceAtTheTableCoordinates) {
    FamilyWindow& w = open(family);
    ASSERT_NO_FATAL_FAILURE(exampleIntoFiles(w));
    std::vector<std::pair<int, std::string>> files;  // view, its drawing
    for (const ShituAnniu& b : kShituAnniu) {
        plat::Control& c = w.control(b.name);
        if (!b.zuobiao || !c.visible() || !c.enabled() || !c.onClick) continue;
        SCOPED_TRACE(b.name);
        press(w, b.name);
        std::string file;
        for (int times = 0; times < 2; ++times) {
            boxes.clear();
            press(w, "ComCAD");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1271] + "\r\n" + plat::lastCadFile());
            EXPECT_EQ(boxes[0].title, yuyanwenzi.wenzi[216]);
            EXPECT_EQ(fs::path(plat::lastCadFile()).parent_path(), dir / "cad");
            EXPECT_FALSE(w.control("Textcad").visible());
            if (times == 1) {
                std::ifstream a(file, std::ios::binary), c2(plat::lastCadFile(), std::ios::binary);
                const std::string first((std::istreambuf_iterator<char>(a)), {}),
                    second((std::istreambuf_iterator<char>(c2)), {});
                EXPECT_NE(file, plat::lastCadFile());
                EXPECT_TRUE(first == second) << "two transfers of the same pattern differ";
            }
            file = plat::lastCadFile();
        }
        boxes.clear();
        files.emplace_back(b.shitu, file);
    }
    ASSERT_FALSE(files.empty());
    const bool zhe = family == 5 || family == 6;
    for (const auto& [view, file] : files) {
        SCOPED_TRACE("view " + std::to_string(view) + " " + file);
        const DxfBack d = readBack(file);
        EXPECT_EQ(d.audit, 0);
        EXPECT_EQ(d.fixes, 0) << (d.faults.empty() ? "" : d.faults.front());
        EXPECT_EQ(d.insunits, 4);
        EXPECT_EQ(d.measurement, 1);
        EXPECT_EQ(d.dimTextStyle, "Standard");
        EXPECT_TRUE(d.others.empty()) << d.others.front();
        EXPECT_NE(std::find(d.layers.begin(), d.layers.end(), "CUT 7 CONTINUOUS"), d.layers.end());
        EXPECT_NE(std::find(d.layers.begin(), d.layers.end(), "FOLD 1 DASHED"), d.layers.end());
        ASSERT_FALSE(d.lines.empty());

        // Every edge once: no line of zero length, none twice, none with both ends on an arc within its
        // span (a chord of the arc), and the arcs themselves each once.
        std::vector<std::pair<Pt, Pt>> cut;  // the cut edges' ends
        int folds = 0;
        for (size_t i = 0; i < d.lines.size(); ++i) {
            const Pt a{d.lines[i][0], d.lines[i][1]}, e{d.lines[i][2], d.lines[i][3]};
            EXPECT_FALSE(same(a, e)) << "line " << i << " has no length";
            for (size_t j = 0; j < i; ++j) {
                const Pt a2{d.lines[j][0], d.lines[j][1]}, e2{d.lines[j][2], d.lines[j][3]};
                EXPECT_FALSE((same(a, a2) && same(e, e2)) || (same(a, e2) && same(e, a2)))
                    << "lines " << j << " and " << i << " are one edge";
            }
            for (const auto& arc : d.arcs)
                EXPECT_FALSE(onCircle(arc, a, 1e-6) && onCircle(arc, e, 1e-6) && inSpan(arc, a) && inSpan(arc, e))
                    << "line " << i << " is a chord of an arc";
            ASSERT_TRUE(d.lineLayers[i] == "CUT" || d.lineLayers[i] == "FOLD") << d.lineLayers[i];
            if (d.lineLayers[i] == "FOLD") ++folds;
            else cut.emplace_back(a, e);
        }
        for (size_t i = 0; i < d.arcs.size(); ++i) {
            EXPECT_EQ(d.arcLayers[i], "CUT");
            for (size_t j = 0; j < i; ++j) EXPECT_NE(d.arcs[i], d.arcs[j]) << "arcs " << j << " and " << i;
            cut.emplace_back(arcEnd(d.arcs[i], 0), arcEnd(d.arcs[i], 1));
        }
        // Folds only where the blank is bent: the panels of families 5 and 6 (the branch, not the pipe).
        EXPECT_EQ(folds, zhe && view == 1 ? 3 : 0);

        // The cut edges form closed loops: every end meets exactly one other edge's end.
        std::vector<Pt> ends;
        for (const auto& [a, e] : cut) ends.push_back(a), ends.push_back(e);
        for (size_t i = 0; i < ends.size(); ++i) {
            const auto n = std::count_if(ends.begin(), ends.end(), [&](Pt q) { return same(q, ends[i], 1e-6); });
            EXPECT_EQ(n, 2) << "end " << ends[i].x << " " << ends[i].y << " meets " << n - 1 << " other ends";
        }
        // The header's extents, which a CAD program opens the drawing with, hold every end and start at the
        // table's origin.
        ASSERT_EQ(d.extmin.size(), 2u);
        ASSERT_EQ(d.extmax.size(), 2u);
        EXPECT_NEAR(d.extmin[0], 0, 1e-6);
        EXPECT_NEAR(d.extmin[1], 0, 1e-6);
        for (const Pt p : ends) {
            EXPECT_GE(p.x, d.extmin[0] - 1e-6);
            EXPECT_GE(p.y, d.extmin[1] - 1e-6);
            EXPECT_LE(p.x, d.extmax[0] + 1e-6);
            EXPECT_LE(p.y, d.extmax[1] + 1e-6);
        }
        // Fold lines run between points of the outline.
        for (size_t i = 0; i < d.lines.size(); ++i) {
            if (d.lineLayers[i] != "FOLD") continue;
            for (const Pt p : {Pt{d.lines[i][0], d.lines[i][1]}, Pt{d.lines[i][2], d.lines[i][3]}})
                EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](Pt q) { return same(p, q); }))
                    << "fold line " << i << " ends off the outline";
        }
    }

    // The coordinate table of each view: its points are the drawing's, at the coordinates it prints.
    for (const auto& [view, file] : files) {
        SCOPED_TRACE("coordinates of view " + std::to_string(view));
        plat::sim::mouseMove(w.control("Comxiatu" + std::to_string(view)), 45, 45);
        press(w.control("Comzbsj"), "Comzbsj");
        ASSERT_EQ(gongzuozt.dqshitu, view);
        const std::vector<Biaodian> zuobiaobiao = pointTable(w);
        ASSERT_GE(zuobiaobiao.size(), 3u);
        const DxfBack d = readBack(file);
        std::vector<Pt> corners;
        for (const auto& l : d.lines) corners.push_back({l[0], l[1]}), corners.push_back({l[2], l[3]});
        for (const auto& arc : d.arcs) corners.push_back(arcEnd(arc, 0)), corners.push_back(arcEnd(arc, 1));
        // A table value is the coordinate cut down to 0.01 mm.
        const auto printed = [](double value, double zuobiaobiao) {
            return value >= zuobiaobiao - 1e-6 && value < zuobiaobiao + 0.01 + 1e-6;
        };
        const auto fuhe = [&](Pt e, Pt t) { return printed(e.x, t.x) && printed(e.y, t.y); };
        for (const Biaodian& t : zuobiaobiao) {
            // A corner of the drawing, or a point of an arc that the arc draws through.
            const bool corner = std::any_of(corners.begin(), corners.end(), [&](Pt e) { return fuhe(e, t.p); });
            const Pt middle{t.p.x + 0.005, t.p.y + 0.005};
            const bool onArc = std::any_of(d.arcs.begin(), d.arcs.end(), [&](const std::vector<double>& a) {
                return onCircle(a, middle, 0.0075) && inSpan(a, middle, 1e-3);
            });
            EXPECT_TRUE(corner || onArc) << t.label << " " << t.p.x << " " << t.p.y << " is not in the drawing";
        }
        // And nothing beyond the table: every end of a line or arc is a table point.
        for (const Pt e : corners)
            EXPECT_TRUE(
                std::any_of(zuobiaobiao.begin(), zuobiaobiao.end(), [&](const Biaodian& t) { return fuhe(e, t.p); }))
                << "end " << e.x << " " << e.y << " is no point of the table";
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    plat::setOpenAddressAnswer({});
    plat::setCadOutputDir("");
}

class SweepJoin : public SweepCadFiles {};

// After the edge-line editor joins a point to the next (end onto start, 7 onto 8) the two points coincide:
// the CAD output sends no line of zero length between them, and the other lines as they are.
TEST_P(SweepJoin, JoinedPointsSendNoLineOfZeroLength) {
    FamilyWindow& w = open(family);
    ASSERT_NO_FATAL_FAILURE(exampleIntoFiles(w));
    press(w, "Comxiatu1");
    plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
    press(w.control("Comzbsj"), "Comzbsj");
    press(w, "Comzhebian");
    ASSERT_TRUE(formzhebian().exists());
    Formzhebian& f = formzhebian().get();
    f.optionButton("Opgnxz", 2).setValue(true);
    f.textBox("Textqshao").setText("7");
    f.textBox("Textjshao").setText("8");
    plat::sim::click(f.commandButton("Comxiugai"));
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    const Lunkuo& l = lunkuo;
    ASSERT_EQ(l.lkx[8], l.lkx[7]);
    ASSERT_EQ(l.lky[8], l.lky[7]);
    int nulllang = 0;
    for (int k = 1; k <= l.lkxianshu; ++k)
        nulllang += l.lkx[l.lkqidian[k]] == l.lkx[l.lkzhongdian[k]] && l.lky[l.lkqidian[k]] == l.lky[l.lkzhongdian[k]];
    ASSERT_EQ(nulllang, 1);  // the line from 7 to 8

    press(w, "ComCAD");
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();
    const DxfBack d = readBack(plat::lastCadFile());
    EXPECT_EQ(d.fixes, 0);
    EXPECT_EQ(d.lines.size(), static_cast<size_t>(l.lkxianshu - 1));
    for (const auto& e : d.lines)
        EXPECT_FALSE(same({e[0], e[1]}, {e[2], e[3]})) << "a line of zero length at " << e[0] << " " << e[1];
    plat::sim::click(f.commandButton("Comexit"));
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    plat::setOpenAddressAnswer({});
    plat::setCadOutputDir("");
}

// ---- printing without a printer: the sheet as a PDF file -------------------------------------------------
// The system's printer as a desktop without printers has it, whatever this machine has installed.
class NoPrinter : public support::PrinterRelay {
public:
    using PrinterRelay::PrinterRelay;
    bool available() override { return false; }
};

using support::commandOutput;

// A binary PPM (P6, 8 bits) as pixels: black where all three channels are dark (coloured lines stay out).
struct BlackPixels {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    bool at(int x, int y) const { return px[static_cast<size_t>(y) * w + x] != 0; }
};
BlackPixels readBlack(const fs::path& ppm) {
    BlackPixels b;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxv = 0;
    in >> magic >> b.w >> b.h >> maxv;
    in.get();
    if (magic != "P6" || maxv != 255 || b.w <= 0 || b.h <= 0) return BlackPixels{};
    std::vector<unsigned char> rgb(static_cast<size_t>(b.w) * b.h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    b.px.resize(static_cast<size_t>(b.w) * b.h);
    for (size_t i = 0; i < b.px.size(); ++i) b.px[i] = rgb[3 * i] < 96 && rgb[3 * i + 1] < 96 && rgb[3 * i + 2] < 96;
    return b;
}

// The bounding boxes (x0, y0, x1, y1, pixel count) of the 8-connected black figures.
std::vector<std::array<int, 5>> figures(const BlackPixels& b) {
    std::vector<std::array<int, 5>> out;
    std::vector<uint8_t> seen(b.px.size(), 0);
    std::vector<int> stack;
    for (int y0 = 0; y0 < b.h; ++y0) {
        for (int x0 = 0; x0 < b.w; ++x0) {
            const size_t i0 = static_cast<size_t>(y0) * b.w + x0;
            if (!b.px[i0] || seen[i0]) continue;
            std::array<int, 5> f{x0, y0, x0, y0, 0};
            seen[i0] = 1;
            stack.assign(1, static_cast<int>(i0));
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int x = i % b.w, y = i / b.w;
                f[0] = std::min(f[0], x), f[1] = std::min(f[1], y), f[2] = std::max(f[2], x), f[3] = std::max(f[3], y);
                ++f[4];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= b.w || ny >= b.h) continue;
                        const size_t j = static_cast<size_t>(ny) * b.w + nx;
                        if (b.px[j] && !seen[j]) {
                            seen[j] = 1;
                            stack.push_back(static_cast<int>(j));
                        }
                    }
            }
            out.push_back(f);
        }
    }
    return out;
}

class SweepPdf : public Sweep {};

// The cut pipe's composed A4 landscape sheet printed where no printer is installed: a PDF of the paper's
// size whose pattern, measured on the rendered page, has the pattern's true length at the sheet's scale.
TEST_P(SweepPdf, CutPipeSheetPrintsToAPdfAtItsPaperAndScale) {
    if (!fs::exists("/usr/bin/pdftoppm") || !fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
    plat::Printer& system = plat::printer();
    NoPrinter noPrinter(system);
    plat::setPrinter(&noPrinter);
    FamilyWindow& w = open(1);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    ASSERT_NO_FATAL_FAILURE(drawExample(w));
    ASSERT_EQ(tuzhizt.zhizhanghao, 4);
    ASSERT_EQ(tuzhizt.tuzhifangxiang, 0);  // A4 landscape
    press(w, "Comxiatu1");
    press(w, "Comsixihuitu");
    press(w, "Comdayiyula");
    press(w, "Comdayi");
    ASSERT_TRUE(formdysz().exists());
    boxes.clear();
    plat::sim::click(formdysz().get().commandButton("Comqure"));
    plat::setPrinter(nullptr);
    ASSERT_EQ(baocunWen.size(), 1u);
    const std::string pdf = (dir / "out" / "sheet1.pdf").string();
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1276] + "\r\n" + pdf);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;

    // The page: 297 x 210 mm.
    const std::string info = commandOutput("/usr/bin/pdfinfo '" + pdf + "'");
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    double wpt = 0, hpt = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt), 2) << info;
    EXPECT_NEAR(wpt * 25.4 / 72, 297, 0.5);
    EXPECT_NEAR(hpt * 25.4 / 72, 210, 0.5);

    // The scale the sheet shows: "1：<n>".
    const std::string bili = w.textBox("Textbili").text();
    const size_t colon = bili.find("：");
    ASSERT_EQ(bili.rfind("1：", 0), 0u) << bili;
    const double denominator = std::atof(bili.c_str() + colon + std::string("：").size());
    ASSERT_GT(denominator, 0) << bili;

    // Rendered at 10 pixels per millimetre: the frame with its title block is the black figure spanning the
    // page, the pattern's closed outline (with what is drawn onto it) the widest of the others; its width
    // less the thickness of the outline's sides is the pattern's length on paper.
    const fs::path stem = dir / "out" / "page";
    commandOutput("/usr/bin/pdftoppm -r 254 -singlefile '" + pdf + "' '" + stem.string() + "'");
    const BlackPixels b = readBlack(stem.string() + ".ppm");
    ASSERT_GT(b.w, 2900);
    std::vector<std::array<int, 5>> f = figures(b);
    std::sort(f.begin(), f.end(), [](const auto& a, const auto& c) { return a[2] - a[0] > c[2] - c[0]; });
    ASSERT_GE(f.size(), 2u);
    EXPECT_GT(f[0][2] - f[0][0], 2500) << "the frame";
    const auto& sample = f[1];
    // The thickness of the outline's left side: the typical black run from the figure's left edge.
    std::vector<int> runs;
    for (int y = sample[1]; y <= sample[3]; ++y) {
        int n = 0;
        while (sample[0] + n <= sample[2] && b.at(sample[0] + n, y)) ++n;
        if (n > 0) runs.push_back(n);
    }
    ASSERT_FALSE(runs.empty());
    std::nth_element(runs.begin(), runs.begin() + static_cast<long>(runs.size() / 2), runs.end());
    const int thickness = runs[runs.size() / 2];
    const double width = (sample[2] - sample[0] + 1 - thickness) / 10.0;
    EXPECT_NEAR(width, 1112.12 / denominator, 0.5) << "scale 1:" << denominator << ", figure " << sample[0] << ","
                                                   << sample[1] << " - " << sample[2] << "," << sample[3];
}

// A word of `pdftotext -bbox`, in millimetres from the page's top left.
struct PdfWord {
    std::string text;
    double x0, y0, x1, y1;
};
std::vector<PdfWord> pdfWords(const std::string& pdf, const fs::path& html) {
    commandOutput("/usr/bin/pdftotext -bbox '" + pdf + "' '" + html.string() + "'");
    std::ifstream in(html);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<PdfWord> out;
    const double mm = 25.4 / 72;
    for (size_t at = s.find("<word "); at != std::string::npos; at = s.find("<word ", at + 1)) {
        PdfWord w{};
        if (std::sscanf(s.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.x0, &w.y0,
                        &w.x1, &w.y1) != 4)
            continue;
        const size_t a = s.find('>', at) + 1, e = s.find("</word>", a);
        w.text = s.substr(a, e - a);
        w.x0 *= mm, w.y0 *= mm, w.x1 *= mm, w.y1 *= mm;
        out.push_back(w);
    }
    return out;
}

class SweepPdfZuobiao : public Sweep {};

// The coordinate sheet of the first pattern view on A4 landscape, printed where no printer is installed and
// read back from the PDF: every point label of the figure and every row of the point table are there, inside
// the frame and clear of the title block; and nothing is printed within 5 mm of the paper's edges.
TEST_P(SweepPdfZuobiao, CoordinateSheetHoldsEveryLabelAndRowInsideTheFrame) {
    for (const char* t : {"/usr/bin/pdftoppm", "/usr/bin/pdftotext"})
        if (!fs::exists(t)) GTEST_SKIP() << "no poppler-utils";
    plat::Printer& system = plat::printer();
    NoPrinter noPrinter(system);
    plat::setPrinter(&noPrinter);
    FamilyWindow& w = open(family);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    ASSERT_NO_FATAL_FAILURE(drawExample(w));
    ASSERT_EQ(tuzhizt.zhizhanghao, 4);
    ASSERT_EQ(tuzhizt.tuzhifangxiang, 0);  // A4 landscape
    int v = 1;
    while (v <= 7 && !w.control("Comxiatu" + std::to_string(v)).visible()) ++v;
    ASSERT_LE(v, 7);
    plat::Control& b = w.control("Comxiatu" + std::to_string(v));
    press(b, b.name());
    plat::sim::mouseMove(b, 45, 45);
    press(w, "Comzbsj");
    ASSERT_EQ(gongzuozt.shuchumoshi, 2);
    press(w, "Comsixihuitu");
    press(w, "Comdayiyula");
    // The labels the figure drew on the sheet, and the points of its table.
    std::map<std::string, int> expected;
    for (const plat::DrawOp& op : w.pictureBox("Picture1").canvas().displayList())
        if (op.kind == plat::OpKind::Text && std::regex_match(op.text, std::regex("[A-Za-z][0-9]+")))
            ++expected[op.text];
    ASSERT_FALSE(expected.empty());
    const Lunkuo& l = lunkuo;
    for (long k = l.zbduanqi; k <= l.zbduanzhi; ++k)
        for (long j = l.lkduanqi[k], n = 1; j <= l.lkduanzhi[k]; ++j, ++n) ++expected[bzzimu(k) + std::to_string(n)];
    press(w, "Comdayi");
    ASSERT_TRUE(formdysz().exists());
    boxes.clear();
    plat::sim::click(formdysz().get().commandButton("Comqure"));
    plat::setPrinter(nullptr);
    const std::string pdf = (dir / "out" / ("sheet" + std::to_string(baocunWen.size()) + ".pdf")).string();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;

    // The frame: the largest black figure of the page rendered at 10 pixels per millimetre; the title block
    // in its bottom-right corner, 180 x 42 mm.
    const fs::path stem = dir / "out" / "zuobiao";
    commandOutput("/usr/bin/pdftoppm -r 254 -singlefile '" + pdf + "' '" + stem.string() + "'");
    const BlackPixels s = readBlack(stem.string() + ".ppm");
    ASSERT_GT(s.w, 2900);
    std::vector<std::array<int, 5>> f = figures(s);
    ASSERT_FALSE(f.empty());
    std::sort(f.begin(), f.end(), [](const auto& a, const auto& c) { return a[2] - a[0] > c[2] - c[0]; });
    const double fx0 = f[0][0] / 10.0, fy0 = f[0][1] / 10.0, fx1 = (f[0][2] + 1) / 10.0, fy1 = (f[0][3] + 1) / 10.0;
    const double bx0 = fx1 - 181, by0 = fy1 - 43;
    // No ink within 5 mm of an edge.
    int margin = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.at(x, y) && (x < 50 || y < 50 || x >= s.w - 50 || y >= s.h - 50)) ++margin;
    EXPECT_EQ(margin, 0) << "black pixels within 5 mm of the paper's edges";

    std::map<std::string, int> found;
    for (const PdfWord& t : pdfWords(pdf, dir / "out" / "zuobiao.html")) {
        EXPECT_TRUE(t.x0 >= 5 && t.y0 >= 5 && t.x1 <= s.w / 10.0 - 5 && t.y1 <= s.h / 10.0 - 5)
            << "'" << t.text << "' within 5 mm of the paper's edge at " << t.x0 << "," << t.y0;
        if (!expected.count(t.text)) continue;
        ++found[t.text];
        EXPECT_TRUE(t.x0 >= fx0 && t.y0 >= fy0 && t.x1 <= fx1 && t.y1 <= fy1)
            << t.text << " outside the frame at " << t.x0 << "," << t.y0;
        EXPECT_FALSE(t.x1 > bx0 && t.y1 > by0) << t.text << " in the title block at " << t.x0 << "," << t.y0;
    }
    for (const auto& [text, n] : expected) EXPECT_EQ(found[text], n) << text;
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    std::string s = std::string("F") + std::to_string(std::get<0>(i.param)) + "_" + kChicun[std::get<1>(i.param)].name;
    for (char& c : s)
        if (c == 'x') c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Families, Sweep, testing::Combine(testing::Range(1, 8), testing::Range(0, 4)), caseName);
INSTANTIATE_TEST_SUITE_P(Families, SweepPdf, testing::Combine(testing::Values(1), testing::Values(2)), caseName);
INSTANTIATE_TEST_SUITE_P(Families, SweepPdfZuobiao, testing::Combine(testing::Values(4, 5), testing::Values(2)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Families, SweepDxf, testing::Combine(testing::Range(1, 8), testing::Values(2)), caseName);
INSTANTIATE_TEST_SUITE_P(Families, SweepJoin, testing::Combine(testing::Values(1, 4), testing::Values(1, 2)), caseName);

}  // namespace
