// The AutoCAD link: the DXF stand-in's drawing read back, and the automation calls recorded through the
// factory seam for connecting, transfers, reconnection and failures.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "output/cad.h"
#include "platform/cadlink.h"

using namespace bj;
using namespace outtest;

namespace {

// Records every automation call in order; can refuse creation or fail on a chosen call.
struct Rec {
    std::vector<std::string> created;  // ProgIDs created
    std::vector<std::string> calls;
    std::vector<plat::CadPoint> pts;        // points passed, in order
    std::vector<std::vector<double>> arcs;  // radius, start, end
    bool refuseCreate = false;
    int failOnAddLine = 0;  // the n-th AddLine (counted over the run) raises
    bool noDocument = false;
    int addLines = 0;
};

struct RecEntity : plat::CadEntity {
    Rec* r;
    std::string kind;
    RecEntity(Rec* rr, std::string k) : r(rr), kind(std::move(k)) {}
    void Update() override { r->calls.push_back("Update " + kind); }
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
        return std::make_shared<RecEntity>(r, "line" + std::to_string(n));
    }
    std::shared_ptr<plat::CadEntity> AddArc(const plat::CadPoint& c, double rad, double s, double e) override {
        r->calls.push_back("AddArc");
        r->pts.push_back(c);
        r->arcs.push_back({rad, s, e});
        return std::make_shared<RecEntity>(r, "arc");
    }
};
struct RecDoc : plat::CadDocument {
    Rec* r;
    RecMs ms;
    explicit RecDoc(Rec* rr) : r(rr), ms(rr) {}
    void setWindowState(int s) override { r->calls.push_back("WindowState " + std::to_string(s)); }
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
    // A square outline of 4 lines from (0,0) to (10,10) and two arcs.
    static void outline() {
        Lunkuo& l = lunkuo;
        const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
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

TEST_F(CadTest, TransferSendsLinesThenArcsWithTheXOffset) {
    outline();
    cadzt.cadbanbenhao = 2;
    cadzubitu(lunkuo.lkxianshu, lunkuo.lkhushu, 12.5);

    ASSERT_EQ(rec.created, std::vector<std::string>{"AutoCAD.Application.16.1"});
    const std::vector<std::string> want = {"Create AutoCAD.Application.16.1",
                                           "Visible 1",
                                           "ActiveDocument",
                                           "WindowState 3",
                                           "AddLine",
                                           "AddLine",
                                           "AddLine",
                                           "AddLine",
                                           "Update line4",
                                           "AddArc",
                                           "AddArc",
                                           "ZoomExtents"};
    EXPECT_EQ(rec.calls, want);
    // Line end points: x shifted by 12.5, y and z as they are.
    ASSERT_EQ(rec.pts.size(), 10u);
    EXPECT_EQ(rec.pts[0], (plat::CadPoint{12.5, 0, 0}));
    EXPECT_EQ(rec.pts[1], (plat::CadPoint{22.5, 0, 0}));
    EXPECT_EQ(rec.pts[7], (plat::CadPoint{12.5, 0, 0}));  // line 4 ends where line 1 started
    // Arc centres shifted; radii and angles unchanged.
    EXPECT_EQ(rec.pts[8], (plat::CadPoint{17.5, 5, 0}));
    EXPECT_EQ(rec.pts[9], (plat::CadPoint{10.5, 4, 0}));
    EXPECT_EQ(rec.arcs[1], (std::vector<double>{1.25, 3.0, 6.0}));
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_EQ(cadzt.cadlianbanben, 2);
    EXPECT_TRUE(boxes.empty());

    // The notice stays up in 18-point light blue until the window's timer hides it.
    FamilyWindow& w = window();
    const plat::TextBox& c = w.textBox("Textcad");
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.text(), "\r\n\r\n      t96" + std::string("2005"));
    EXPECT_EQ(c.fontSize(), 18);
    EXPECT_EQ(c.foreColor(), plat::RGB(0, 0, 255));
    EXPECT_EQ(w.timer("Timer1").interval(), 2000);
}

TEST_F(CadTest, EditedOutlineSendsNoArcsAndEmptyOutlineStillZooms) {
    outline();
    lunkuo.lkxiugai = 1;
    cadzubitu(4, 2, 0);
    EXPECT_EQ(count("AddArc"), 0);
    EXPECT_EQ(count("AddLine"), 4);

    rec.calls.clear();
    lunkuo.lkxiugai = 0;
    cadzubitu(0, 0, 0);
    // Still connected with the same version: no new application, no entity, no Update, one zoom.
    EXPECT_EQ(rec.calls, std::vector<std::string>{"ZoomExtents"});
    EXPECT_EQ(rec.created.size(), 1u);
}

TEST_F(CadTest, ChangedVersionReconnectsAndAVersionWithoutProgIdUsesTheHeldApplication) {
    outline();
    cadzubitu(1, 0, 0);
    cadzubitu(1, 0, 0);
    EXPECT_EQ(rec.created, std::vector<std::string>{"AutoCAD.Application.15.1"});
    cadzt.cadbanbenhao = 4;
    cadzubitu(1, 0, 0);
    EXPECT_EQ(rec.created, (std::vector<std::string>{"AutoCAD.Application.15.1", "AutoCAD.Application.17"}));
    // Version 5 names no application: the held one is shown again and drawn into.
    cadzt.cadbanbenhao = 5;
    rec.calls.clear();
    cadzubitu(1, 0, 0);
    EXPECT_EQ(rec.created.size(), 2u);
    EXPECT_EQ(rec.calls.front(), "Visible 1");
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CadTest, VersionWithoutProgIdAndNoApplicationFailsWithTheTransferMessage) {
    outline();
    cadzt.cadbanbenhao = 5;
    cadzubitu(1, 0, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_TRUE(rec.created.empty());
}

TEST_F(CadTest, FailedTransferStopsAtOnceAndTheNextOneStartsAgain) {
    outline();
    cadzubitu(4, 2, 0);
    // The user closed the CAD program: the next entity is refused.
    rec.failOnAddLine = 6;
    rec.calls.clear();
    cadzubitu(4, 2, 0);
    EXPECT_EQ(count("AddLine"), 1);
    EXPECT_EQ(count("Update"), 0);
    EXPECT_EQ(count("AddArc"), 0);
    EXPECT_EQ(count("ZoomExtents"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "t216");
    EXPECT_EQ(boxes[0].buttons, plat::vbOKOnly);
    EXPECT_EQ(boxes[0].prompt, "    t97\r\nt98\r\nt99\r\nt100\r\n    t101\r\n");
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_FALSE(window().textBox("Textcad").visible());
    EXPECT_NE(cuowujl.errjilu.find("  modggsub /cadzubitu  Err.Number："), std::string::npos);

    rec.failOnAddLine = 0;
    cadzubitu(4, 2, 0);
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
    cadzubitu(3001, 0, 0);
    EXPECT_EQ(count("AddLine"), 3000);
    EXPECT_EQ(count("Update"), 0);
    EXPECT_EQ(count("ZoomExtents"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_NE(cuowujl.errsthao.find("9."), std::string::npos);
}

TEST_F(CadTest, ConnectCommand) {
    // Not installed: the plain box, the state kept but for the version tried, the notice left up.
    rec.refuseCreate = true;
    cadzt.cadbanbenhao = 3;
    cadlianjie();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t95");
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(cadzt.cadyilian, 0);
    EXPECT_EQ(cadzt.cadlianbanben, 3);
    const plat::TextBox& c = window().textBox("Textcad");
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.text(), "\r\n\r\n    t932006，t94");
    EXPECT_EQ(c.foreColor(), plat::RGB(255, 0, 255));

    // Installed: shown twice, maximised, connected, notice hidden.
    rec.refuseCreate = false;
    cadlianjie();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Create AutoCAD.Application.16.2", "Visible 1", "ActiveDocument",
                                                   "Visible 1", "WindowState 3"}));
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_FALSE(c.visible());
    // A transfer with the same version draws into that application.
    outline();
    cadzubitu(1, 0, 0);
    EXPECT_EQ(rec.created.size(), 1u);
}

TEST_F(CadTest, ConnectWithoutADocumentStillCountsAsConnectedAndTheTransferResets) {
    rec.noDocument = true;
    cadlianjie();
    EXPECT_EQ(cadzt.cadyilian, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_GE(cuowujl.errn, 1);
    outline();
    // Connected with the same version: no new application, and the missing document fails.
    cadzubitu(1, 0, 0);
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
    l.lkx[1] = 0, l.lky[1] = 0, l.lkx[2] = 100, l.lky[2] = 0, l.lkx[3] = 100, l.lky[3] = 50;
    l.lkqidian[1] = 1, l.lkzhongdian[1] = 2, l.lkqidian[2] = 2, l.lkzhongdian[2] = 3;
    l.lkhu[1][1] = 50, l.lkhu[1][2] = 0, l.lkhu[1][3] = 50, l.lkhu[1][4] = 0, l.lkhu[1][5] = 3.1415926535;
    cadzubitu(2, 1, 12);
    EXPECT_TRUE(boxes.empty());
    const std::string file = plat::lastCadFile();
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[0].find(fs::path(file).filename().string()), std::string::npos);

    const std::vector<plat::DxfEntity> e = plat::readDxf(file);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_FALSE(e[0].arc);
    EXPECT_DOUBLE_EQ(e[0].a[0], 12);
    EXPECT_DOUBLE_EQ(e[0].b[0], 112);
    EXPECT_DOUBLE_EQ(e[1].b[1], 50);
    EXPECT_TRUE(e[2].arc);
    EXPECT_DOUBLE_EQ(e[2].a[0], 62);
    EXPECT_DOUBLE_EQ(e[2].radius, 50);
    EXPECT_NEAR(e[2].endAngle, 3.1415926535, 1e-9);

    // Every further transfer writes a file of its own holding only its own lines and arcs, so the
    // twentieth costs what the first did; the earlier files stay as they were.
    std::vector<std::string> files{file};
    for (int n = 2; n <= 20; ++n) {
        cadzubitu(1, 0, 0);
        ASSERT_NE(plat::lastCadFile(), files.back());
        files.push_back(plat::lastCadFile());
        EXPECT_EQ(plat::readDxf(files.back()).size(), 1u);
    }
    EXPECT_EQ(fs::file_size(files[19]), fs::file_size(files[1]));
    EXPECT_EQ(plat::readDxf(file).size(), 3u);
    EXPECT_EQ(opened.size(), 20u);
    EXPECT_TRUE(boxes.empty());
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
        cadzubitu(1, 0, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1271] + "\r\n" + plat::lastCadFile());
        EXPECT_EQ(boxes[0].title, "t216");
        EXPECT_TRUE(fs::exists(plat::lastCadFile()));
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    plat::setOpenAddressAnswer({});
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
    cadzubitu(1, 0, 0);
    const fs::path file = plat::lastCadFile();
    ::setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(boxes.empty());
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
