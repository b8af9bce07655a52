// The AutoCAD link: the DXF stand-in's drawing read back, and the automation calls recorded through the
// factory seam for connecting, transfers, reconnection and failures.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "output/cad.h"
#include "platform/cadlink.h"

using namespace bj;
using namespace outtest;

// A slow disk under one copy of the program: the flush of its drawing tells `told` that it began and waits
// for a byte on `wait` before it goes on. -1: a disk like any other.
namespace slowdisk {
int told = -1, wait = -1;
}  // namespace slowdisk

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (slowdisk::wait >= 0) {
        char buf[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
        if (n > 0 && std::string(buf, static_cast<size_t>(n)).find("bjcad-") != std::string::npos) {
            (void)!::write(slowdisk::told, "t", 1);
            char c = 0;
            while (::read(slowdisk::wait, &c, 1) < 0 && errno == EINTR) {}
            slowdisk::wait = -1;
        }
    }
    return real(fd);
}

namespace {

// Records every automation call in order; can refuse creation or fail on a chosen call.
struct Rec {
    std::vector<std::string> created;  // ProgIDs created
    std::vector<std::string> calls;
    std::vector<plat::CadPoint> pts;        // points passed, in order
    std::vector<std::vector<double>> arcs;  // radius, start, end
    std::vector<std::string> layers;        // the layer of each entity sent, in order
    bool refuseCreate = false;
    int failOnAddLine = 0;  // the n-th AddLine (counted over the run) raises
    bool noDocument = false;
    int addLines = 0;
};

struct RecEntity : plat::CadEntity {
    Rec* r;
    std::string kind;
    RecEntity(Rec* rr, std::string k) : r(rr), kind(std::move(k)) {}
    size_t at = 0;  // its entry in layers
    void Update() override { r->calls.push_back("Update " + kind); }
    void setLayer(const std::string& name) override { r->layers.at(at) = name; }
};
struct RecMs : plat::CadModelSpace {
    Rec* r;
    int n = 0;
    explicit RecMs(Rec* rr) : r(rr) {}
    std::shared_ptr<plat::CadEntity> AddLine(const plat::CadPoint& a, const plat::CadPoint& b) override {
        ++r->addLines;
        if (r->failOnAddLine != 0 && r->addLines == r->failOnAddLine) plat::raiseError(-2147417848, "automation");
        ++n;
        r->calls.push_back("AddLine");
        r->pts.push_back(a);
        r->pts.push_back(b);
        return entity("line" + std::to_string(n));
    }
    std::shared_ptr<plat::CadEntity> AddArc(const plat::CadPoint& c, double rad, double s, double e) override {
        r->calls.push_back("AddArc");
        r->pts.push_back(c);
        r->arcs.push_back({rad, s, e});
        return entity("arc");
    }
    std::shared_ptr<plat::CadEntity> entity(const std::string& kind) {
        auto e = std::make_shared<RecEntity>(r, kind);
        e->at = r->layers.size();
        r->layers.emplace_back("0");
        return e;
    }
};
struct RecDoc : plat::CadDocument {
    Rec* r;
    RecMs ms;
    explicit RecDoc(Rec* rr) : r(rr), ms(rr) {}
    void setWindowState(int s) override { r->calls.push_back("WindowState " + std::to_string(s)); }
    void AddLayer(const plat::CadLayer& l) override {
        r->calls.push_back("AddLayer " + l.name + " " + std::to_string(l.colour) + " " + l.linetype);
    }
    plat::CadModelSpace& ModelSpace() override { return ms; }
};
struct RecApp : plat::CadApplication {
    Rec* r;
    std::string id;
    RecApp(Rec* rr, std::string i) : r(rr), id(std::move(i)) {}
    void setVisible(bool v) override { r->calls.push_back(std::string("Visible ") + (v ? "1" : "0")); }
    std::shared_ptr<plat::CadDocument> ActiveDocument() override {
        r->calls.push_back("ActiveDocument");
        if (r->noDocument) plat::raiseError(-2147467259, "no document");
        return std::make_shared<RecDoc>(r);
    }
    void ZoomExtents() override { r->calls.push_back("ZoomExtents"); }
};

struct CadTest : OutputTest {
    Rec rec;
    void SetUp() override {
        OutputTest::SetUp();
        plat::setCadFactory([this](const std::string& id) -> std::shared_ptr<plat::CadApplication> {
            if (rec.refuseCreate) plat::raiseError(plat::errCannotCreateObject, "cannot create");
            rec.created.push_back(id);
            rec.calls.push_back("Create " + id);
            return std::make_shared<RecApp>(&rec, id);
        });
        window();
    }
    // A square outline of 4 lines from (0,0) to (10,10), the one part of the outline, and two arcs.
    static void outline() {
        Lunkuo& l = lunkuo;
        const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
        l.lkduanqi[1] = 1;
        l.lkduanzhi[1] = 4;
        for (int i = 1; i <= 4; ++i) {
            l.lkx[i] = xs[i - 1];
            l.lky[i] = ys[i - 1];
            l.lkqidian[i] = static_cast<int16_t>(i);
            l.lkzhongdian[i] = static_cast<int16_t>(i % 4 + 1);
        }
        l.lkdianshu = 4;
        l.lkxianshu = 4;
        const double arc[2][5] = {{5, 5, 3, 0, 1.5}, {-2, 4, 1.25, 3.0, 6.0}};
        for (int a = 1; a <= 2; ++a)
            for (int c = 1; c <= 5; ++c) l.lkhu[a][c] = arc[a - 1][c - 1];
        l.lkhushu = 2;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : rec.calls) n += c.rfind(what, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(CadTest, TransferSendsLinesThenArcsAtTheCoordinatesOfThePointTable) {
    outline();
    // The part lies at x 12.5 .. 22.5, y -3 .. 7: the table measures from its lowest x and y.
    for (int i = 1; i <= 4; ++i) lunkuo.lkx[i] += 12.5, lunkuo.lky[i] -= 3;
    lunkuo.lkhu[1][1] += 12.5, lunkuo.lkhu[1][2] -= 3;
    cadzt.cadbanbenhao = 2;
    cadzubitu(lunkuo.lkxianshu, lunkuo.lkhushu);

    ASSERT_EQ(rec.created, std::vector<std::string>{"AutoCAD.Application.16.1"});
    const std::vector<std::string> want = {"Create AutoCAD.Application.16.1",
                                           "Visible 1",
                                           "ActiveDocument",
                                           "WindowState 3",
                                           "AddLayer CUT 7 CONTINUOUS",
                                           "AddLayer FOLD 1 DASHED",
                                           "AddLine",
                                           "AddLine",
                                           "AddLine",
                                           "AddLine",
                                           "Update line4",
                                           "AddArc",
                                           "AddArc",
                                           "ZoomExtents"};
    EXPECT_EQ(rec.calls, want);
    // Line end points at the table's coordinates: the part's lower left corner is 0, 0.
    ASSERT_EQ(rec.pts.size(), 10u);
    EXPECT_EQ(rec.pts[0], (plat::CadPoint{0, 0, 0}));
    EXPECT_EQ(rec.pts[1], (plat::CadPoint{10, 0, 0}));
    EXPECT_EQ(rec.pts[5], (plat::CadPoint{0, 10, 0}));
    EXPECT_EQ(rec.pts[7], (plat::CadPoint{0, 0, 0}));  // line 4 ends where line 1 started
    // Arc centres moved the same way; radii and angles unchanged.
    EXPECT_EQ(rec.pts[8], (plat::CadPoint{5, 5, 0}));
    EXPECT_EQ(rec.pts[9], (plat::CadPoint{-14.5, 7, 0}));  // an arc off the part moves with it
    EXPECT_EQ(rec.arcs[1], (std::vector<double>{1.25, 3.0, 6.0}));
    // The outline is cut: every entity on the cut layer.
    EXPECT_EQ(rec.layers, std::vector<std::string>(6, "CUT"));
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_EQ(cadzt.cadlianbanben, 2);
    // A CAD program of its own shows what it got: no notice, no message.
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(window().textBox("Textcad").visible());
}

// Each edge goes once: a stretch an arc draws (a skip range of the point groups) is not cut again as its
// chords while the arc goes; a line whose ends were joined in the edge editor has no length and does not
// go; fold lines go on their own layer.
TEST_F(CadTest, EveryEdgeGoesOnceAndFoldLinesGoOnTheirOwnLayer) {
    // A fan: arc points 1..5 on a circle of 10 about the apex, the apex 6; the chords 1-2 .. 4-5, the two
    // radii, and one fold line from the apex to point 3.
    Lunkuo& l = lunkuo;
    for (int i = 1; i <= 5; ++i) {
        const double a = 4.0 + 0.2 * (i - 1);
        l.lkx[i] = 10 * std::cos(a);
        l.lky[i] = 10 * std::sin(a);
    }
    l.lkx[6] = 0, l.lky[6] = 0;
    l.lkdianshu = 6;
    const int lines[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {6, 3}};
    for (int k = 1; k <= 7; ++k)
        l.lkqidian[k] = static_cast<int16_t>(lines[k - 1][0]), l.lkzhongdian[k] = static_cast<int16_t>(lines[k - 1][1]);
    l.lkxianshu = 7;
    l.lkzhexianqi = 7;
    l.lkhu[1][1] = 0, l.lkhu[1][2] = 0, l.lkhu[1][3] = 10, l.lkhu[1][4] = 4.0, l.lkhu[1][5] = 4.8;
    l.lkhushu = 1;
    l.lkduanqi[1] = 1, l.lkduanzhi[1] = 6;
    l.lkduanshuju[1][0] = 1, l.lkduanshuju[1][1] = 1, l.lkduanshuju[1][3] = 1, l.lkduanshuju[1][4] = 5;
    const plat::CadPoint o{l.lkx[1], l.lky[5], 0};  // lowest x and y of the part

    struct Case {
        const char* what;
        uint8_t xiugai;   // the editor's state: whatever it is, it does not decide
        uint8_t bianguo;  // an edit moved points
        bool join;        // points 4 and 5 joined (end onto start)
        std::vector<std::pair<int, int>> sent;
        int arcs;
    };
    const Case cases[] = {
        {"unedited: the arc, not its chords", 0, 0, false, {{5, 6}, {6, 1}, {6, 3}}, 1},
        {"drawn labelled, unedited: the arc", 2, 0, false, {{5, 6}, {6, 1}, {6, 3}}, 1},
        {"editor open, unedited: the arc", 1, 0, false, {{5, 6}, {6, 1}, {6, 3}}, 1},
        {"edited: the chords, no arc", 2, 1, false, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {6, 3}}, 0},
        {"edited, editor closed: the chords, no arc",
         0,
         1,
         false,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {6, 3}},
         0},
        {"joined: no line of zero length", 2, 1, true, {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 1}, {6, 3}}, 0},
    };
    const double x5 = l.lkx[5], y5 = l.lky[5];
    for (const Case& f : cases) {
        SCOPED_TRACE(f.what);
        l.lkxiugai = f.xiugai;
        l.lkbianguo = f.bianguo;
        l.lkx[5] = f.join ? l.lkx[4] : x5;
        l.lky[5] = f.join ? l.lky[4] : y5;
        const plat::CadPoint corner{f.join ? std::min(o[0], l.lkx[5]) : o[0], std::min({l.lky[1], l.lky[4], l.lky[5]}),
                                    0};
        rec.calls.clear(), rec.pts.clear(), rec.arcs.clear(), rec.layers.clear();
        cadzubitu(l.lkxianshu, l.lkhushu);
        ASSERT_EQ(rec.pts.size(), 2 * f.sent.size() + static_cast<size_t>(f.arcs));
        std::vector<std::string> layers;
        for (size_t k = 0; k < f.sent.size(); ++k) {
            const auto [a, b] = f.sent[k];
            EXPECT_EQ(rec.pts[2 * k], (plat::CadPoint{l.lkx[a] - corner[0], l.lky[a] - corner[1], 0})) << a << "-" << b;
            EXPECT_EQ(rec.pts[2 * k + 1], (plat::CadPoint{l.lkx[b] - corner[0], l.lky[b] - corner[1], 0}))
                << a << "-" << b;
            layers.emplace_back(a == 6 && b == 3 ? "FOLD" : "CUT");
        }
        ASSERT_EQ(rec.arcs.size(), static_cast<size_t>(f.arcs));
        if (f.arcs == 1) {
            EXPECT_EQ(rec.pts.back(), (plat::CadPoint{-corner[0], -corner[1], 0}));
            layers.emplace_back("CUT");
        }
        EXPECT_EQ(rec.layers, layers);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(CadTest, EditedOutlineSendsNoArcsAndEmptyOutlineStillZooms) {
    outline();
    lunkuo.lkbianguo = 1;
    cadzubitu(4, 2);
    EXPECT_EQ(count("AddArc"), 0);
    EXPECT_EQ(count("AddLine"), 4);

    rec.calls.clear();
    lunkuo.lkbianguo = 0;
    cadzubitu(0, 0);
    // Still connected with the same version: no new application, no entity, no Update, one zoom.
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"AddLayer CUT 7 CONTINUOUS", "AddLayer FOLD 1 DASHED", "ZoomExtents"}));
    EXPECT_EQ(rec.created.size(), 1u);
}

TEST_F(CadTest, ChangedVersionReconnectsAndAVersionWithoutProgIdUsesTheHeldApplication) {
    outline();
    cadzubitu(1, 0);
    cadzubitu(1, 0);
    EXPECT_EQ(rec.created, std::vector<std::string>{"AutoCAD.Application.15.1"});
    cadzt.cadbanbenhao = 4;
    cadzubitu(1, 0);
    EXPECT_EQ(rec.created, (std::vector<std::string>{"AutoCAD.Application.15.1", "AutoCAD.Application.17"}));
    // Version 5 names no application: the held one is shown again and drawn into.
    cadzt.cadbanbenhao = 5;
    rec.calls.clear();
    cadzubitu(1, 0);
    EXPECT_EQ(rec.created.size(), 2u);
    EXPECT_EQ(rec.calls.front(), "Visible 1");
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CadTest, VersionWithoutProgIdAndNoApplicationFailsWithTheTransferMessage) {
    outline();
    cadzt.cadbanbenhao = 5;
    cadzubitu(1, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_TRUE(rec.created.empty());
}

TEST_F(CadTest, FailedTransferStopsAtOnceAndTheNextOneStartsAgain) {
    outline();
    cadzubitu(4, 2);
    // The user closed the CAD program: the next entity is refused.
    rec.failOnAddLine = 6;
    rec.calls.clear();
    cadzubitu(4, 2);
    EXPECT_EQ(count("AddLine"), 1);
    EXPECT_EQ(count("Update"), 0);
    EXPECT_EQ(count("AddArc"), 0);
    EXPECT_EQ(count("ZoomExtents"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_EQ(boxes[0].buttons, plat::vbOKOnly);
    EXPECT_EQ(boxes[0].prompt, "    t97\r\nt98\r\nt99\r\nt100\r\n    t101\r\n");
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_NE(cuowujl.errjilu.find("  modggsub /cadzubitu  Err.Number："), std::string::npos);

    rec.failOnAddLine = 0;
    cadzubitu(4, 2);
    EXPECT_EQ(rec.created.size(), 2u);
    EXPECT_EQ(cadzt.cadyilian, 1);
}

TEST_F(CadTest, LineCountBeyondTheOutlineFailsAfterTheLastLine) {
    Lunkuo& l = lunkuo;
    for (int i = 1; i <= 3000; ++i) {
        l.lkqidian[i] = 1;
        l.lkzhongdian[i] = 2;
    }
    l.lkx[2] = 1;
    cadzubitu(3001, 0);
    EXPECT_EQ(count("AddLine"), 3000);
    EXPECT_EQ(count("Update"), 0);
    EXPECT_EQ(count("ZoomExtents"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_NE(cuowujl.errsthao.find("9."), std::string::npos);
}

TEST_F(CadTest, ConnectCommandTellsWhereTheDrawingsGo) {
    plat::setCadOutputDir((dir / "cad").string());
    // Nothing can be created: the state kept but for the version tried, and the folder named.
    rec.refuseCreate = true;
    cadzt.cadbanbenhao = 3;
    cadlianjie();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t95\r\n" + (dir / "cad").string());
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_EQ(cadzt.cadlianbanben, 3);
    const plat::TextBox& c = window().textBox("Textcad");
    EXPECT_FALSE(c.visible());

    // Created: shown twice, maximised, connected, and the user told where the drawings go.
    rec.refuseCreate = false;
    boxes.clear();
    cadlianjie();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Create AutoCAD.Application.16.2", "Visible 1", "ActiveDocument",
                                                   "Visible 1", "WindowState 3"}));
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_FALSE(c.visible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t93\r\n" + (dir / "cad").string() + "\r\nt94");
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_EQ(boxes[0].buttons, plat::vbOKOnly | plat::vbInformation);
    // A transfer with the same version draws into that application.
    outline();
    cadzubitu(1, 0);
    EXPECT_EQ(rec.created.size(), 1u);
}

TEST_F(CadTest, ConnectWithoutADocumentStillCountsAsConnectedAndTheTransferResets) {
    rec.noDocument = true;
    cadlianjie();
    EXPECT_EQ(cadzt.cadyilian, 1);
    ASSERT_EQ(boxes.size(), 1u);  // where the drawings go
    boxes.clear();
    EXPECT_GE(cuowujl.errn, 1);
    outline();
    // Connected with the same version: no new application, and the missing document fails.
    cadzubitu(1, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(cadzt.cadyilian, 0);
}

TEST_F(CadTest, OutputCommandRestoresTheOutputModeWhenTheRedrawFails) {
    gongzuozt.shuchumoshi = 2;
    gongzuozt.dqchuangkou = nullptr;
    comCADclick();
    EXPECT_EQ(gongzuozt.shuchumoshi, 2);
    EXPECT_NE(cuowujl.errjilu.find("  modggsub/comCADclick  Err.Number： 91"), std::string::npos);
}

// The stand-in for the CAD program: the drawing is written as DXF and opened with the desktop's program.
TEST_F(OutputTest, DxfStandInWritesTheOutlineAndOpensIt) {
    plat::setCadFactory({});
    window();
    plat::setCadOutputDir((dir / "out").string());
    Lunkuo& l = lunkuo;
    // A part whose lowest x is 12: the table, and so the drawing, starts it at 0.
    l.lkx[1] = 12, l.lky[1] = 0, l.lkx[2] = 112, l.lky[2] = 0, l.lkx[3] = 112, l.lky[3] = 50;
    l.lkdianshu = 3;
    l.lkduanqi[1] = 1, l.lkduanzhi[1] = 3;
    l.lkqidian[1] = 1, l.lkzhongdian[1] = 2, l.lkqidian[2] = 2, l.lkzhongdian[2] = 3;
    l.lkhu[1][1] = 62, l.lkhu[1][2] = 0, l.lkhu[1][3] = 50, l.lkhu[1][4] = 0, l.lkhu[1][5] = 3.1415926535;
    cadzubitu(2, 1);
    const std::string file = plat::lastCadFile();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find(fs::path(file).filename().string()), std::string::npos);
    // One message names the file the desktop opened.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t96\r\n" + file);
    EXPECT_EQ(boxes[0].title, "t216");

    const std::vector<plat::DxfEntity> e = plat::readDxf(file);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_FALSE(e[0].arc);
    EXPECT_DOUBLE_EQ(e[0].a[0], 0);
    EXPECT_DOUBLE_EQ(e[0].b[0], 100);
    EXPECT_DOUBLE_EQ(e[1].b[1], 50);
    EXPECT_TRUE(e[2].arc);
    EXPECT_DOUBLE_EQ(e[2].a[0], 50);
    EXPECT_DOUBLE_EQ(e[2].radius, 50);
    EXPECT_NEAR(e[2].endAngle, 3.1415926535, 1e-9);
    for (const plat::DxfEntity& x : e) EXPECT_EQ(x.layer, "CUT");

    // Every further transfer writes a file of its own holding only its own lines and arcs, so the
    // twentieth costs what the first did; the earlier files stay as they were. The same lines give the
    // same file.
    std::vector<std::string> files{file};
    for (int n = 2; n <= 20; ++n) {
        cadzubitu(1, 0);
        ASSERT_NE(plat::lastCadFile(), files.back());
        files.push_back(plat::lastCadFile());
        EXPECT_EQ(plat::readDxf(files.back()).size(), 1u);
    }
    const auto contents = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_TRUE(contents(files[19]) == contents(files[1]));
    EXPECT_EQ(plat::readDxf(file).size(), 3u);
    EXPECT_EQ(opened.size(), 20u);
    EXPECT_EQ(boxes.size(), 20u);
    plat::setCadOutputDir("");
}

// Two copies of the program send to CAD into the same folder in the same second, one of them on a slow disk
// that is still flushing its drawing when the other's is written: each drawing keeps a file of its own, none
// replaced by the other, and each copy's message names the file it wrote.
TEST_F(OutputTest, TwoCopiesSendingAtOnceEachKeepTheirDrawing) {
    plat::setCadFactory({});
    window();
    const fs::path out = dir / "out";
    plat::setCadOutputDir(out.string());
    Lunkuo& l = lunkuo;
    l.lkx[1] = 0, l.lky[1] = 0, l.lkx[2] = 100, l.lky[2] = 0, l.lkx[3] = 100, l.lky[3] = 50;
    l.lkdianshu = 3;
    l.lkqidian[1] = 1, l.lkzhongdian[1] = 2, l.lkqidian[2] = 2, l.lkzhongdian[2] = 3;
    // A copy sending `lines` lines in a process of its own; its message goes to the file `said`.
    const auto copy = [&](int16_t lines, const fs::path& said, int told, int wait) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            slowdisk::told = told;
            slowdisk::wait = wait;
            boxes.clear();
            cadzubitu(lines, 0);
            std::ofstream(said) << (boxes.size() == 1 ? boxes[0].prompt : "not one message");
            ::_exit(0);
        }
        return pid;
    };
    const auto said = [&](const char* who) {
        std::ifstream in(dir / who);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // A round whose two copies met a turn of the second does not tell: it is run again.
    for (int round = 1;; ++round) {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        int told[2], go[2];
        ASSERT_EQ(::pipe(told), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t slow = copy(1, dir / "slow", told[1], go[0]);
        ::close(told[1]);
        ::close(go[0]);
        char c = 0;
        const bool flushing = ::read(told[0], &c, 1) == 1;
        const pid_t fast = copy(2, dir / "fast", -1, -1);
        ::waitpid(fast, nullptr, 0);
        (void)!::write(go[1], "g", 1);
        ::waitpid(slow, nullptr, 0);
        ::close(told[0]);
        ::close(go[1]);
        ASSERT_TRUE(flushing);
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(out)) files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        const auto stamp = [](const std::string& f) { return fs::path(f).filename().string().substr(0, 21); };
        if (round < 3 && files.size() == 2 && stamp(files[0]) != stamp(files[1])) continue;
        ASSERT_EQ(files.size(), 2u);
        const size_t one = plat::readDxf(files[0]).size() == 1 ? 0 : 1;
        EXPECT_EQ(plat::readDxf(files[one]).size(), 1u);
        EXPECT_EQ(plat::readDxf(files[1 - one]).size(), 2u);
        EXPECT_EQ(said("slow"), "t96\r\n" + files[one]);
        EXPECT_EQ(said("fast"), "t96\r\n" + files[1 - one]);
        break;
    }
    plat::setCadOutputDir("");
}

// The stand-in's layers: the dashed fold layer in the layer table, an entity on a layer the drawing does
// not have refused.
TEST_F(OutputTest, DxfStandInWritesItsLayers) {
    plat::setCadFactory({});
    window();
    plat::setCadOutputDir((dir / "out").string());
    const auto app = plat::CreateObject("AutoCAD.Application.15.1");
    plat::CadDocument& d = *app->ActiveDocument();
    d.AddLayer({"FOLD", 1, "DASHED"});
    const auto line = d.ModelSpace().AddLine({0, 0, 0}, {10, 0, 0});
    EXPECT_THROW(line->setLayer("NONE"), plat::RuntimeError);
    EXPECT_THROW(d.AddLayer({"X", 1, "ZIGZAG"}), plat::RuntimeError);
    line->setLayer("FOLD");
    app->ZoomExtents();
    const std::vector<plat::DxfEntity> e = plat::readDxf(plat::lastCadFile());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].layer, "FOLD");
    std::ifstream in(plat::lastCadFile());
    std::vector<std::string> lines;
    for (std::string z; std::getline(in, z);)
        lines.push_back(z.substr(z.find_first_not_of(' ') == std::string::npos ? 0 : z.find_first_not_of(' ')));
    const auto hasSequence = [&](const std::vector<std::string>& f) {
        return std::search(lines.begin(), lines.end(), f.begin(), f.end()) != lines.end();
    };
    // The layer FOLD in colour 1 drawn DASHED, and DASHED defined.
    EXPECT_TRUE(hasSequence({"2", "FOLD", "70", "0", "62", "1", "6", "DASHED"}));
    EXPECT_TRUE(hasSequence({"2", "DASHED"}));
    plat::setCadOutputDir("");
}

// Without a desktop program for DXF files the user is told, in the current script, where the file went.
TEST_F(OutputTest, DxfNobodyOpenedNamesTheFileInAMessage) {
    plat::setCadFactory({});
    window();
    plat::setCadOutputDir((dir / "out").string());
    plat::setOpenAddressAnswer([](const std::string&) { return false; });
    lunkuo.lkx[2] = 10;
    lunkuo.lkqidian[1] = 1, lunkuo.lkzhongdian[1] = 2;
    for (int script : {0, 1}) {
        yuyanwenzi.wenzi[1271] = script == 0 ? "没有程序：" : "沒有程式：";
        boxes.clear();
        cadzubitu(1, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1271] + "\r\n" + plat::lastCadFile());
        EXPECT_EQ(boxes[0].title, "t216");
        EXPECT_TRUE(fs::exists(plat::lastCadFile()));
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    plat::setOpenAddressAnswer({});
    plat::setCadOutputDir("");
}

// A wait for what takes moments (the openers here ending, also on a busy machine): only a hang runs past it.
constexpr int kLongWaitMs = 60000;

// Runs the event loop until `done` holds or `ms` milliseconds have passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        plat::doEvents();
        ::usleep(2000);
    }
    return true;
}

// A stand-in program: a shell script that records its arguments (one a line) and its process number, then
// runs `lastCommand`. The process number's file appears whole (renamed into place), so a test that waits for
// it to exist reads a number.
void standIn(const fs::path& program, const fs::path& argsFile, const std::string& lastCommand) {
    std::ofstream(program) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '" << argsFile.string()
                           << "'\necho $$ > '" << argsFile.string() << ".pid.part' && mv '" << argsFile.string()
                           << ".pid.part' '" << argsFile.string() << ".pid'\n"
                           << lastCommand << "\n";
    fs::permissions(program, fs::perms::owner_all);
}

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string z;
    std::getline(in, z);
    return z;
}

// A transfer's press and what it showed: how long it waited, the file it wrote, its message.
struct Transfer {
    double ms = 0;
    std::string file;
    std::string message;
};

// The time this thread has spent asleep, in milliseconds, as the clock goes on from `since`: the clock less
// the time the thread ran and the time it waited for a processor (the system's scheduler statistics), so that
// the work of a press on a busy machine, however slow, does not count as waiting.
struct Asleep {
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    double ranOrReady = onProcessorNs();
    double ms() const {
        const double clockNs =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - since).count();
        return (clockNs - (onProcessorNs() - ranOrReady)) / 1e6;
    }
    // Nanoseconds run and waited for a processor so far; without the statistics, none (the clock alone).
    static double onProcessorNs() {
        std::ifstream in("/proc/thread-self/schedstat");
        double ran = 0, ready = 0;
        return in >> ran >> ready ? ran + ready : 0;
    }
};

// The longest a press may wait: the waits it must not make are 2 s and more (the openers and the hanging query
// here); a press sleeps only while its file is written and a process started.
constexpr double kNeverWaitMs = 1000;

// The press's own message is taken out of `boxes`, which keeps the later ones.
Transfer pressCad(std::vector<plat::MsgBoxRequest>& boxes) {
    const size_t already = boxes.size();
    const Asleep asleep;
    cadzubitu(1, 0);
    Transfer d;
    d.ms = asleep.ms();
    d.file = plat::lastCadFile();
    EXPECT_EQ(boxes.size(), already + 1);
    if (boxes.size() == already + 1) {
        d.message = boxes.back().prompt;
        boxes.pop_back();
    }
    return d;
}

// The later messages that name a file: how many, and the last of them in `lastMessage`.
int laterMessages(const std::vector<plat::MsgBoxRequest>& boxes, const std::string& file, std::string& lastMessage) {
    int n = 0;
    for (const plat::MsgBoxRequest& b : boxes)
        if (b.prompt.size() >= file.size() && b.prompt.compare(b.prompt.size() - file.size(), file.size(), file) == 0)
            ++n, lastMessage = b.prompt;
    return n;
}

// The desktop's opener never holds the press, whatever it does: the drawing is written, the press returns
// at once and its message says only what is known then (the file was handed to the desktop's program, or
// there is none), never that it was opened. An opener that ends with an error or is killed, at once or
// after a while (xdg-open without a display), is told later, once, with the file, through the message box
// and with the event loop running; one that ends well, or is still at work (it waits for the program it
// started), is not.
TEST_F(OutputTest, DxfOpenerNeverHoldsThePressAndAFailureIsToldLater) {
    plat::setCadFactory({});
    window();
    plat::setCadOutputDir((dir / "out").string());
    plat::setOpenAddressHandler({});
    lunkuo.lkx[2] = 10;
    lunkuo.lkqidian[1] = 1, lunkuo.lkzhongdian[1] = 2;
    struct Case {
        const char* what;
        std::string lastCommand;  // the opener's last command; empty: no opener there
        int atOnce;               // the text of the message at the press
        int later;                // the text of the message told later, 0 none
    };
    const Case cases[] = {
        {"ends well at once", "exit 0", 1383, 0},
        {"ends with an error at once", "exit 4", 1383, 1278},
        {"ends with an error after a while", "sleep 0.5; exit 3", 1383, 1278},
        {"waits for the program it started", "exec sleep 30", 1383, 0},
        {"killed", "kill -9 $$", 1383, 1278},
        {"not there", "", 1271, 0},
    };
    std::vector<Transfer> transfers;
    boxes.clear();
    for (const Case& f : cases) {
        const size_t i = transfers.size();
        const fs::path opener = dir / ("opener" + std::to_string(i));
        if (!f.lastCommand.empty()) standIn(opener, dir / ("given" + std::to_string(i)), f.lastCommand);
        plat::setFileOpener(opener.string());
        transfers.push_back(pressCad(boxes));
    }
    // Every opener that was there has been started; all but the one at work end, and their answers come.
    const fs::path waitingPid = dir / "given3.pid";
    ASSERT_TRUE(waitUntil([&] { return plat::openersAtWork() == 1 && fs::exists(waitingPid); }, kLongWaitMs))
        << plat::openersAtWork() << " openers at work";
    for (size_t i = 0; i < transfers.size(); ++i) {
        const Case& f = cases[i];
        const Transfer& d = transfers[i];
        SCOPED_TRACE(f.what);
        EXPECT_LT(d.ms, kNeverWaitMs) << "the press waited for the opener";
        EXPECT_EQ(d.message, yuyanwenzi.wenzi[f.atOnce] + "\r\n" + d.file);
        EXPECT_TRUE(fs::exists(d.file));
        for (size_t j = 0; j < i; ++j) EXPECT_NE(transfers[j].file, d.file);
        std::string lastMessage;
        if (f.later) {
            EXPECT_EQ(laterMessages(boxes, d.file, lastMessage), 1);
            EXPECT_EQ(lastMessage, yuyanwenzi.wenzi[f.later] + "\r\n" + d.file);
        } else {
            EXPECT_EQ(laterMessages(boxes, d.file, lastMessage), 0) << lastMessage;
        }
        if (!f.lastCommand.empty()) {
            EXPECT_EQ(firstLine(dir / ("given" + std::to_string(i))), d.file);
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    // The opener still at work is ended here; it is reaped, and being killed it is told as a failure.
    ::kill(std::stoi(firstLine(waitingPid)), SIGTERM);
    ASSERT_TRUE(waitUntil([] { return plat::openersAtWork() == 0; }, kLongWaitMs));
    std::string lastMessage;
    EXPECT_EQ(laterMessages(boxes, transfers[3].file, lastMessage), 1);
    plat::setFileOpener("");
    plat::setCadOutputDir("");
}

// The program's own opener: xdg-open found on the PATH, handed the file's path as its one argument after
// the desktop's type query (xdg-mime) names a program for the file; none named, the opener is not run and
// the user learns later that no program opens DXF files; a query that hangs holds neither the press nor the
// opening once it is gone; without xdg-open or any launcher, no program at once.
TEST_F(OutputTest, DxfDefaultOpenerIsXdgOpenStartedWithoutWaiting) {
    plat::setCadFactory({});
    window();
    plat::setCadOutputDir((dir / "out").string());
    plat::setOpenAddressHandler({});
    plat::setFileOpener("");
    lunkuo.lkx[2] = 10;
    lunkuo.lkqidian[1] = 1, lunkuo.lkzhongdian[1] = 2;
    const char* pathBefore = std::getenv("PATH");
    const std::string keptPath = pathBefore ? pathBefore : "";
    struct Case {
        const char* what;
        std::string mime;  // the type query's last command; empty: none there
        std::string open;  // xdg-open's last command; empty: none there
        int atOnce, later;
        bool handed;  // xdg-open was handed the file
    };
    const Case cases[] = {
        {"a program named, the opener fails after a while", "echo librecad.desktop", "sleep 0.5; exit 3", 1383, 1278,
         true},
        {"no program named", "exit 0", "exit 0", 1383, 1271, false},
        {"the query hangs", "exec sleep 30", "exit 0", 1383, 0, true},
        {"no query", "", "exit 0", 1383, 0, true},
        {"no opener", "", "", 1271, 0, false},
    };
    std::vector<Transfer> transfers;
    boxes.clear();
    for (const Case& f : cases) {
        const std::string n = std::to_string(transfers.size());
        const fs::path bin = dir / ("bin" + n);
        fs::create_directories(bin);
        if (!f.mime.empty()) standIn(bin / "xdg-mime", dir / ("mime" + n), f.mime);
        if (!f.open.empty()) standIn(bin / "xdg-open", dir / ("open" + n), f.open);
        ::setenv("PATH", bin.c_str(), 1);
        transfers.push_back(pressCad(boxes));
    }
    ::setenv("PATH", keptPath.c_str(), 1);
    // The hanging query is ended (as its time limit would): the opener runs after all.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(dir / "mime2.pid"); }, kLongWaitMs));
    ::kill(std::stoi(firstLine(dir / "mime2.pid")), SIGKILL);
    ASSERT_TRUE(waitUntil([] { return plat::openersAtWork() == 0; }, kLongWaitMs));
    for (size_t i = 0; i < transfers.size(); ++i) {
        const Case& f = cases[i];
        const Transfer& d = transfers[i];
        const std::string n = std::to_string(i);
        SCOPED_TRACE(f.what);
        EXPECT_LT(d.ms, kNeverWaitMs) << "the press waited for the opener";
        EXPECT_EQ(d.message, yuyanwenzi.wenzi[f.atOnce] + "\r\n" + d.file);
        std::string lastMessage;
        EXPECT_EQ(laterMessages(boxes, d.file, lastMessage), f.later ? 1 : 0) << lastMessage;
        if (f.later) {
            EXPECT_EQ(lastMessage, yuyanwenzi.wenzi[f.later] + "\r\n" + d.file);
        }
        EXPECT_EQ(fs::exists(dir / ("open" + n)), f.handed);
        if (!f.handed) continue;
        std::ifstream in(dir / ("open" + n));
        std::vector<std::string> args;
        for (std::string z; std::getline(in, z);) args.push_back(z);
        EXPECT_EQ(args, std::vector<std::string>{d.file}) << "xdg-open takes the file's path, nothing else";
        if (!f.mime.empty()) {
            EXPECT_NE(firstLine(dir / ("mime" + n)), "") << "the type was not asked";
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    plat::setCadOutputDir("");
}

// Without a folder of its own the drawing goes to the desktop's documents folder, made when missing, and
// never to the temporary folder.
TEST_F(OutputTest, DxfGoesToTheDocumentsFolderMadeWhenMissing) {
    plat::setCadFactory({});
    window();
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string keptConfig = oldConfig ? oldConfig : "";
    const fs::path home = dir / "home";
    fs::create_directories(home / ".config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    plat::setCadOutputDir("");
    lunkuo.lkx[2] = 10;
    lunkuo.lkqidian[1] = 1, lunkuo.lkzhongdian[1] = 2;
    cadzubitu(1, 0);
    const fs::path file = plat::lastCadFile();
    ::setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(boxes.size(), 1u);  // naming the file
    EXPECT_NE(boxes[0].prompt.find(file.string()), std::string::npos);
    EXPECT_EQ(file.parent_path(), home / "Documents");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(file.string().rfind(fs::temp_directory_path().string() + "/bjcad", 0), std::string::npos);
}

TEST_F(OutputTest, DxfStandInRefusesForeignProgIdsAndUnwritableFolders) {
    EXPECT_THROW(plat::CreateObject("Word.Application"), plat::RuntimeError);
    try {
        plat::writeDxf((dir / "missing" / "x.dxf").string(), {});
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);  // the folder is not there
    }
}

}  // namespace

namespace {

// The DXF writer itself takes nothing a CAD program could not use (the library's fixed-point text of 1e238
// and more overflows its buffer): a coordinate not finite or beyond the bound, also one an arc reaches with
// its radius, raises 6 before anything is written. At the bound the drawing is written and reads back.
TEST_F(OutputTest, TheDxfWriterRefusesWhatNoCadProgramCanUse) {
    constexpr double kMax = std::numeric_limits<double>::max(), kInf = std::numeric_limits<double>::infinity();
    const auto line = [](double x0, double y0, double x1, double y1) {
        plat::DxfEntity e;
        e.a = {x0, y0, 0};
        e.b = {x1, y1, 0};
        return e;
    };
    const auto arc = [](double cx, double cy, double r, double s, double t) {
        plat::DxfEntity e;
        e.arc = true;
        e.a = {cx, cy, 0};
        e.radius = r;
        e.startAngle = s;
        e.endAngle = t;
        return e;
    };
    const double b = plat::kCadCoordinateLimit;
    struct Case {
        std::string what;
        plat::DxfEntity e;
        bool usable;
    };
    const Case cases[] = {
        {"the largest double", line(0, 0, kMax, 0), false},
        {"1e240", line(0, 1e240, 0, 0), false},
        {"just beyond the bound", line(0, 0, 0, -std::nextafter(b, kInf)), false},
        {"infinite", line(-kInf, 0, 0, 0), false},
        {"not a number", line(0, 0, std::nan(""), 0), false},
        {"a depth beyond",
         [&] {
             auto e = line(0, 0, 1, 1);
             e.b[2] = 1e300;
             return e;
         }(),
         false},
        {"an arc's radius", arc(0, 0, 1e240, 0, 1), false},
        {"an arc reaching beyond", arc(b, 0, 1, 0, 1), false},
        {"an arc's angle", arc(0, 0, 1, 0, 1e300), false},
        {"at the bound", line(-b, b, b, -b), true},
        {"an arc to the bound", arc(b - 10, -(b - 10), 10, 0, 1), true},
    };
    const fs::path out = dir / "out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (out / "d.dxf").string();
        fs::remove(file);
        // A sound line besides: the whole drawing is refused, not the one entity.
        const std::vector<plat::DxfEntity> entities{line(0, 0, 10, 0), c.e};
        try {
            plat::writeDxf(file, entities);
            EXPECT_TRUE(c.usable);
            const std::vector<plat::DxfEntity> back = plat::readDxf(file);
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[1].a, c.e.a);
            EXPECT_EQ(back[1].b, c.e.b);
        } catch (const plat::RuntimeError& e) {
            EXPECT_FALSE(c.usable);
            EXPECT_EQ(e.number(), plat::errOverflow);
        }
        if (!c.usable) {
            EXPECT_TRUE(fs::is_empty(out));
        }
    }
}

// A transfer whose coordinates no CAD program can use (a pattern of a value typed far too large) is
// refused with its message before anything goes to the CAD program: nothing created, nothing written, no
// drawing message, the link as it was; the next sound transfer goes as usual. A line of zero length, which
// does not go, does not count.
TEST_F(OutputTest, ATransferBeyondWhatACadProgramCanUseIsRefusedWithItsMessage) {
    plat::setCadFactory({});
    window();
    const fs::path out = dir / "out";
    plat::setCadOutputDir(out.string());
    const auto sound = [] {
        lunkuo = Lunkuo{};
        Lunkuo& l = lunkuo;
        l.lkx[2] = 100, l.lky[3] = 50;
        l.lkdianshu = 3;
        l.lkduanqi[1] = 1, l.lkduanzhi[1] = 3;
        l.lkqidian[1] = 1, l.lkzhongdian[1] = 2, l.lkqidian[2] = 2, l.lkzhongdian[2] = 3;
        l.lkhu[1][1] = 50, l.lkhu[1][2] = 0, l.lkhu[1][3] = 50, l.lkhu[1][4] = 0, l.lkhu[1][5] = 3;
    };
    struct Case {
        std::string what;
        std::function<void()> spoil;
        bool refused;
    };
    const Case cases[] = {
        {"a point at 1e240", [] { lunkuo.lky[3] = 1e240; }, true},
        {"a point at the largest double", [] { lunkuo.lkx[2] = std::numeric_limits<double>::max(); }, true},
        {"a point 1e15 from the table's corner", [] { lunkuo.lkx[2] = 1e15; }, true},
        {"a corner far off", [] { lunkuo.lkx[1] = -1e15; }, true},
        {"an arc's radius", [] { lunkuo.lkhu[1][3] = 1e300; }, true},
        {"an arc's centre", [] { lunkuo.lkhu[1][2] = -1e300; }, true},
        {"sound", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        boxes.clear();
        opened.clear();
        cadzt = Cadzt{};
        cadzt.cadbanbenhao = 4;
        cuowujl = Cuowujl{};
        sound();
        c.spoil();
        cadzubitu(2, 1);
        ASSERT_EQ(boxes.size(), 1u);
        if (c.refused) {
            EXPECT_EQ(boxes[0].prompt, "t1360");
            EXPECT_EQ(boxes[0].title, "t216");
            EXPECT_TRUE(fs::is_empty(out));
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(cadzt.cadyilian, 0);
            EXPECT_FALSE(cadzt.cadapp);
            EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
        } else {
            EXPECT_EQ(boxes[0].prompt, "t96\r\n" + plat::lastCadFile());
            EXPECT_EQ(plat::readDxf(plat::lastCadFile()).size(), 3u);
        }
    }
    // A line that does not go for having no length is not looked at.
    sound();
    lunkuo.lkqidian[3] = 4, lunkuo.lkzhongdian[3] = 4, lunkuo.lkx[4] = 1e300;
    lunkuo.lkdianshu = 3;
    boxes.clear();
    cadzubitu(3, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t96\r\n" + plat::lastCadFile());
    plat::setCadOutputDir("");
}

}  // namespace
