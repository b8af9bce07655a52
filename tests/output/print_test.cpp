// The print-settings dialog reaching the printer double, its checks and copies rule; the bitmap save.
#include <QFontMetrics>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "output/baocun.h"
#include "output/formdysz.h"
#include "output/zengtu.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "view/tupian.h"

using namespace bj;
using namespace outtest;

namespace {

struct PrintTest : OutputTest {
    plat::RecordingPrinter pr;
    void SetUp() override {
        OutputTest::SetUp();
        // The start values of the run.
        dayinsz.dyfenbianlv = 1;
        dayinsz.dyfangxiang = 1;
        dayinsz.dyyanse = 0;
        dayinsz.dyfenshu = 1;
        tuzhizt.zhizhanghao = 4;
        plat::setPrinter(&pr);
        window();
        // The window shows its drawing page with the sheet composed: the dialog prints Picdayin as it is.
        gongzuozt.chuangkouzhuangtai = kPageDrawing;
        dayinsz.dayintuhecheng = 1;
    }
    void TearDown() override {
        formdysz().unload();
        plat::setPrinter(nullptr);
        OutputTest::TearDown();
    }
    static void queren() { formdysz().get().commandButton("Comqure").onClick(); }
};

TEST_F(PrintTest, FirstOpeningShowsTheStartValues) {
    Formdysz& d = formdysz().get();
    EXPECT_EQ(d.caption(), "t83");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(d.optionButton("Opzhihao", k).value(), k == 4);
        EXPECT_EQ(d.optionButton("Opzhihao", k).caption(), "A" + std::to_string(k) + "t118");
    }
    EXPECT_TRUE(d.optionButton("Opfebilu", 1).value());
    EXPECT_TRUE(d.optionButton("opfaxi", 1).value());
    EXPECT_FALSE(d.control("Framecolor").visible());
    EXPECT_EQ(d.textBox("Textyeshu").text(), "1");
    EXPECT_EQ(d.textBox("Textwid").text(), "");
    EXPECT_EQ(d.get<plat::RichTextBox>("Rchelp").text(),
              "    t129\r\n    t130\r\n    t131\r\n    t132\r\n    t133\r\n    t134\r\n");
    EXPECT_EQ(d.label("Labelwid").caption(), "纸张宽度(mm)：");
}

// The custom-paper sentence shows whole at every screen size, above the size boxes it explains.
TEST_F(PrintTest, CustomPaperSentenceShowsWhole) {
    yuyanwenzi.wenzi[126] = "自定义纸张（单位毫米，两项都不填则使用上面选择的纸张）：";
    for (const auto& [w, h] : {std::pair{640, 480}, {800, 600}, {1280, 1024}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        plat::ScreenMetrics m;
        m.widthTwips = w * 15.0;
        m.heightTwips = h * 15.0;
        plat::setScreenMetrics(m);
        formdysz().unload();
        Formdysz& d = formdysz().get();
        const plat::Label& l = d.label("Labelzhihaots");
        const QFontMetrics fm(l.widget()->font());
        const QString text = QString::fromStdString(l.caption());
        const int wpx = static_cast<int>(l.width() / 15), hpx = static_cast<int>(std::lround(l.height() / 15));
        const QRect need =
            l.wordWrap() ? fm.boundingRect(QRect(0, 0, wpx, 1 << 20), Qt::TextWordWrap, text) : fm.boundingRect(text);
        EXPECT_LE(need.width(), wpx);
        EXPECT_LE(need.height(), hpx);
        EXPECT_LE(l.left() + l.width(), d.scaleWidth());
        EXPECT_GE(d.label("Labelwid").top(), l.top() + l.height());
    }
}

TEST_F(PrintTest, ConfirmedChoicesReachThePrinterAndTheSheetIsPrintedAtItsOwnSize) {
    FamilyWindow& w = window();
    plat::PictureBox& dy = w.pictureBox("Picdayin");
    dy.move(0, 0, 11000, 16000);
    dy.canvas().Line(0, 0, 100, 100, 0);
    Formdysz& d = formdysz().get();
    d.optionButton("Opzhihao", 2).setValue(true);
    d.optionButton("Opfebilu", 2).setValue(true);
    d.optionButton("opfaxi", 0).setValue(true);
    d.textBox("Textyeshu").setText(" 3 ");
    d.textBox("Textwid").setText(" 100 ");
    d.textBox("Texthei").setText("1000");
    queren();

    EXPECT_TRUE(boxes.empty());
    std::vector<std::string> calls;
    for (const auto& c : pr.calls) calls.push_back(c.what);
    EXPECT_EQ(calls, (std::vector<std::string>{"ColorMode", "PrintQuality", "Orientation", "Copies", "PaintPicture",
                                               "EndDoc"}));
    EXPECT_EQ(pr.colorMode, 1);
    EXPECT_EQ(pr.printQuality, -4);
    EXPECT_EQ(pr.orientation, 1);
    EXPECT_EQ(pr.copies, 3);
    ASSERT_EQ(pr.painted.size(), 1u);
    const auto& p = pr.painted[0];
    // The drawing page's sheet, 5 mm inside the paper.
    EXPECT_NEAR(p.x, 5 * 1440 / 25.4, 1e-6);
    EXPECT_DOUBLE_EQ(p.width, 11000);
    EXPECT_DOUBLE_EQ(p.height, 16000);
    EXPECT_DOUBLE_EQ(p.srcWidth, 11000);
    EXPECT_EQ(p.content->ops.size(), 1u);
    EXPECT_EQ(pr.documents, 1);
    // The paper goes to the next sheet layout, not to the printer.
    EXPECT_EQ(tuzhizt.zhizhanghao, 2);
    EXPECT_EQ(dayinsz.dyqueren, 1);
    EXPECT_EQ(dayinsz.zdykuanwenzi, "100");
    plat::doEvents();
    EXPECT_FALSE(formdysz().exists());

    // Opened again: the stored choices.
    Formdysz& again = formdysz().get();
    EXPECT_TRUE(again.optionButton("Opzhihao", 2).value());
    EXPECT_EQ(again.textBox("Textyeshu").text(), "3");
    EXPECT_EQ(again.textBox("Textwid").text(), "100");
}

// Where the drawing page's sheet goes in the part of the page printed on: from its corner, and 5 mm inside the
// paper at least, at its own size where it fits there, else shrunk evenly just enough; never enlarged.
TEST(HuituDayinWeizhi, OwnSizeWhereItFitsElseShrunkEvenly) {
    struct Case {
        const char* what;
        double kuan, gao;
        plat::PaperArea keda, want;
    };
    // 5 mm in twips; a part less far in than that is taken in to it, at the far edges as much again.
    constexpr double b = 5 * 1440 / 25.4;
    const Case cases[] = {
        {"smaller", 9000, 6000, {0, 0, 16838, 11906}, {b, b, 9000, 6000}},
        {"exactly the paper",
         16838,
         11906,
         {0, 0, 16838, 11906},
         {b, b, 16838 * (11906 - 2 * b) / 11906, 11906 - 2 * b}},
        {"smaller, inside margins", 9000, 6000, {360, 360, 16118, 11186}, {360, 360, 9000, 6000}},
        {"smaller, inside narrow margins", 9000, 6000, {100, 200, 16638, 11506}, {b, b, 9000, 6000}},
        {"twice as wide", 32000, 6000, {0, 0, 16000, 12000}, {b, b, 16000 - 2 * b, (16000 - 2 * b) * 6000 / 32000}},
        {"twice as high", 6000, 24000, {0, 0, 16000, 12000}, {b, b, (12000 - 2 * b) * 6000 / 24000, 12000 - 2 * b}},
        {"wider and higher, the height decides", 20000, 30000, {360, 360, 16000, 12000}, {360, 360, 8000, 12000}},
        {"wider and higher, the width decides",
         32000,
         16000,
         {0, 0, 16000, 12000},
         {b, b, 16000 - 2 * b, (16000 - 2 * b) / 2}},
        {"no part to print on", 9000, 6000, {0, 0, 0, 0}, {b, b, 9000, 6000}},
        {"no sheet", 0, 0, {0, 0, 16000, 12000}, {b, b, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::PaperArea r = huituDayinWeizhi(c.kuan, c.gao, c.keda);
        EXPECT_NEAR(r.x, c.want.x, 1e-6);
        EXPECT_NEAR(r.y, c.want.y, 1e-6);
        EXPECT_NEAR(r.width, c.want.width, 1e-6);
        EXPECT_NEAR(r.height, c.want.height, 1e-6);
    }
}

// On a printer whose driver keeps the paper's edges clear, the drawing page's sheet goes inside what it prints
// on, shrunk evenly where it is larger; the print page's sheet is the paper with its own margin and goes from
// the paper's corner at its own size, as it always did.
TEST_F(PrintTest, TheDrawingPagesSheetGoesInsideWhatThePrinterPrintsOn) {
    FamilyWindow& w = window();
    plat::PictureBox& dy = w.pictureBox("Picdayin");
    tuzhizt.zhikuan = 297;
    tuzhizt.zhigao = 210;
    struct Case {
        const char* what;
        int page;
        double kuan, gao;
        double x, y, width, height;  // painted
    };
    // A4 landscape in whole points as a page is laid out (842 x 595), 360 twips clear at every edge.
    const double paperW = 842 * 20, paperH = 595 * 20;
    const double partW = paperW - 720, partH = paperH - 720;
    const Case cases[] = {
        {"drawing page, smaller", kPageDrawing, 9000, 6000, 360, 360, 9000, 6000},
        {"drawing page, wider", kPageDrawing, 2 * partW, 6000, 360, 360, partW, 3000},
        {"drawing page, higher", kPageDrawing, 6000, 2 * partH, 360, 360, 3000, partH},
        {"print page", kPagePrintSheet, paperW - 60, paperH - 60, 0, 0, paperW - 60, paperH - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pr = plat::RecordingPrinter{};
        pr.unprintableLeft = pr.unprintableTop = pr.unprintableRight = pr.unprintableBottom = 360;
        gongzuozt.chuangkouzhuangtai = static_cast<uint8_t>(c.page);
        dayinsz.dayintuhecheng = 1;
        dy.move(0, 0, c.kuan, c.gao);
        formdysz().get();
        queren();
        ASSERT_EQ(pr.painted.size(), 1u);
        const auto& p = pr.painted[0];
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
        EXPECT_NEAR(p.width, c.width, 1e-6);
        EXPECT_NEAR(p.height, c.height, 1e-6);
        EXPECT_TRUE(p.srcX == 0 && p.srcY == 0 && p.srcWidth == c.kuan && p.srcHeight == c.gao)
            << "not the whole sheet";
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        plat::doEvents();
    }
}

// Open, the dialog shows its window's paper and orientation as the window's page chooses them; confirmed, it
// stores a paper only when one was chosen in it, so the paper it shows never undoes one the window chose.
TEST_F(PrintTest, TheDialogFollowsItsWindowsPaperAndStoresOnlyOneChosenInIt) {
    tuzhizt.zhikuan = 297;
    tuzhizt.zhigao = 210;
    Formdysz& d = formdysz().get();
    ASSERT_TRUE(d.optionButton("Opzhihao", 4).value());
    ASSERT_TRUE(d.optionButton("opfaxi", 1).value()) << "landscape";
    // The page's option handlers (this window has no view handlers bound).
    opzhihaoclick(3);
    optzfxclick(1);
    EXPECT_TRUE(d.optionButton("Opzhihao", 3).value());
    EXPECT_TRUE(d.optionButton("opfaxi", 0).value()) << "portrait";
    tuzhizt.zhizhanghao = 1;  // chosen for the window where the dialog does not see it
    queren();
    EXPECT_EQ(tuzhizt.zhizhanghao, 1);
}

TEST_F(PrintTest, CustomSizeChecksStopThePrintAndKeepTheEntries) {
    struct Case {
        std::string kuan, gao;
        int text;  // 0: passes
    };
    const Case cases[] = {
        {"", "", 0},         {"150", "", 224},    {"", "80", 224},      {"12a", "80", 225},
        {"99", "80", 226},   {"1201", "80", 226}, {"1300", "x", 226},   {"99999", "80", 226},
        {"1 00", "80", 225}, {"+100", "80", 225}, {"100.5", "80", 225}, {"１００", "80", 225},
        {"100", "x", 227},   {"100", "49", 228},  {"100", "50", 0},     {"1200", "1001", 228},
    };
    for (const Case& c : cases) EXPECT_EQ(zidingyiJiancha(c.kuan, c.gao), c.text) << c.kuan << "/" << c.gao;

    Formdysz& d = formdysz().get();
    d.textBox("Textwid").setText("150");
    d.optionButton("Opzhihao", 1).setValue(true);
    queren();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t224");
    EXPECT_EQ(boxes[0].title, "t135");
    EXPECT_EQ(boxes[0].buttons & 0x70, plat::vbCritical);
    EXPECT_EQ(cuowujl.tishi, "t224");
    EXPECT_TRUE(pr.calls.empty());
    EXPECT_EQ(dayinsz.dyqueren, 0);
    EXPECT_TRUE(formdysz().exists());
    // Stored before the check: the paper choice and the rejected width stay.
    EXPECT_EQ(tuzhizt.zhizhanghao, 1);
    d.commandButton("Comquxi").onClick();
    plat::doEvents();
    EXPECT_EQ(formdysz().get().textBox("Textwid").text(), "150");
}

TEST_F(PrintTest, CopiesRule) {
    const std::pair<std::string, int> cases[] = {{"", 1},        {"0", 1},  {"abc", 1},  {"-3", 3},  {"2.9", 2},
                                                 {"12345", 123}, {"7x", 7}, {"1 2", 12}, {" 4 ", 4}, {"1e9", 999}};
    for (const auto& [typed, n] : cases) EXPECT_EQ(dyFenshu(typed), n) << typed;
}

TEST_F(PrintTest, AFailingPrinterIsLoggedAndTheUserToldWhy) {
    struct Case {
        int error;
        std::string told;
    };
    for (const Case& c : {Case{plat::errPrinter, "t1272\r\nt1273"}, Case{380, "t1272\r\nt1275380"}}) {
        SCOPED_TRACE(c.error);
        pr = plat::RecordingPrinter{};
        pr.failWith = c.error;
        cuowujl = Cuowujl{};
        boxes.clear();
        formdysz().get();
        queren();
        EXPECT_EQ(dayinsz.dyqueren, 1);
        EXPECT_TRUE(pr.painted.empty());
        EXPECT_EQ(cuowujl.errn, 7);
        EXPECT_NE(cuowujl.errjilu.find("  formdysz/comqure   Err.Number： " + std::to_string(c.error) + "---"),
                  std::string::npos);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, c.told);
        EXPECT_EQ(boxes[0].title, "t135");
        EXPECT_EQ(boxes[0].buttons & 0x70, plat::vbCritical);
        plat::doEvents();
        EXPECT_FALSE(formdysz().exists());
    }
}

// A queue of the printer system that refuses jobs (stopped by its administrator) is not sent the job in
// silence: the user is told the print did not happen, which queue refused it and what the printer system
// said, in the window's script.
TEST_F(PrintTest, ARefusingPrinterQueueIsTold) {
    struct Queues : plat::PrintQueues {
        std::string defaultQueue() override { return "workshop"; }
        std::string refusal(const std::string&) override { return "workshop not accepting requests - Paper jam"; }
    } queues;
    plat::setPrintQueues(&queues);
    plat::setPrinter(nullptr);
    tuzhizt.zhikuan = 297;
    tuzhizt.zhigao = 210;
    formdysz().get();
    queren();
    plat::setPrintQueues(nullptr);
    EXPECT_TRUE(saveRequests.empty()) << "a printer is installed: no file asked for";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1272\r\nt1381workshop\r\nt1382workshop not accepting requests - Paper jam");
    EXPECT_EQ(boxes[0].buttons & 0x70, plat::vbCritical);
    EXPECT_NE(cuowujl.errjilu.find("workshop"), std::string::npos) << cuowujl.errjilu;
}

// What the printer system says of a queue that refuses jobs: its line and the reason indented under it; a
// queue that takes jobs, or another queue's refusal, says nothing.
TEST(QueueRefusal, ReadFromLpstat) {
    const std::string lpstat =
        "office accepting requests since Mon 14 Dec 2026 08:00:00\n"
        "workshop not accepting requests since Tue 15 Dec 2026 06:00:00 -\n"
        "\tPaper jam in tray 2\n"
        "store not accepting requests since Tue 15 Dec 2026 06:10:00 -\n"
        "\tRejecting Jobs\n";
    struct Case {
        const char* queue;
        std::string said;
    };
    for (const Case& f : {Case{"workshop",
                               "workshop not accepting requests since Tue 15 Dec 2026 06:00:00 - Paper "
                               "jam in tray 2"},
                          Case{"store", "store not accepting requests since Tue 15 Dec 2026 06:10:00 - Rejecting Jobs"},
                          Case{"office", ""}, Case{"work", ""}, Case{"none", ""}})
        EXPECT_EQ(plat::refusalInLpstat(lpstat, f.queue), f.said) << f.queue;
}

// The job carries the drawing's name: the title block's name cell, else the drawing's caption.
TEST_F(PrintTest, TheJobCarriesTheDrawingsName) {
    FamilyWindow& w = window();
    tuzhizt.tubiaoti = "正圆锥展开图";
    formdysz().get();
    queren();
    EXPECT_EQ(pr.docName, "正圆锥展开图");
    ASSERT_TRUE(w.array("Textbtl").exists(18));
    w.textBox("Textbtl", 18).setText("  料斗 3号\r\n第二行");
    pr = plat::RecordingPrinter{};
    formdysz().get();
    queren();
    EXPECT_EQ(pr.docName, "料斗 3号");
}

// No printer installed: the sheet goes into a PDF file the user names, on the composed sheet's paper, and
// the user is told where; cancelling the file name prints nothing and leaves the dialog open.
TEST_F(PrintTest, WithoutAPrinterTheSheetGoesToANamedPdfOnItsOwnPaper) {
    pr.installed = false;
    tuzhizt.zhikuan = 297;
    tuzhizt.zhigao = 210;
    formdysz().get();
    saveAnswer.reset();
    queren();
    EXPECT_TRUE(pr.calls.empty());
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].filter, "t1277(*.pdf)");
    EXPECT_EQ(saveRequests[0].title, "t83");
    plat::doEvents();
    EXPECT_TRUE(formdysz().exists());

    saveAnswer = (dir / "out" / "sheet").string();
    queren();
    const std::string pdf = (dir / "out" / "sheet.pdf").string();
    EXPECT_EQ(pr.outputFile, pdf);
    std::vector<std::string> calls;
    for (const auto& c : pr.calls) calls.push_back(c.what);
    EXPECT_EQ(calls, (std::vector<std::string>{"OutputFile", "ColorMode", "PrintQuality", "CustomPaper", "Orientation",
                                               "Copies", "PaintPicture", "EndDoc"}));
    EXPECT_EQ(pr.customWidthMm, 210);
    EXPECT_EQ(pr.customHeightMm, 297);
    EXPECT_EQ(pr.orientation, plat::vbPRORLandscape);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1276\r\n" + pdf);
    EXPECT_EQ(boxes[0].buttons & 0x70, plat::vbInformation);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// ---- saving the drawing as a bitmap ----------------------------------------------------------------------

TEST(BaocunQu, CutsToTheScreen) {
    struct C {
        double a, p, s, chang, qi;
    };
    const C cases[] = {
        {100, 5000, 19200, 5000, 0},           // fits: the whole picture
        {0, 30000, 19200, 19200, 0},           // wider, starts in the window: from its own left edge
        {-20000, 30000, 19200, 19200, 10800},  // ends left of the screen's right edge: the rightmost strip
        {-5000, 30000, 19200, 19200, 5000},    // reaches past the screen: from the window's left edge
    };
    for (const C& c : cases) {
        const BaocunQu q = baocunQu(c.a, c.p, c.s);
        EXPECT_DOUBLE_EQ(q.chang, c.chang);
        EXPECT_DOUBLE_EQ(q.qi, c.qi);
    }
}

struct SaveTest : OutputTest {};

TEST_F(SaveTest, SavesACopyOfPicture1UnderTheChosenName) {
    FamilyWindow& w = window();
    w.control("Picframe").move(0, 0);
    w.control("Picture1").move(150, 150, 1500, 900);
    w.pictureBox("Picture1").canvas().Line(0, 0, 1500, 900, 0);
    plat::CommandButton& b = w.commandButton("Comsavepm");
    b.setBackColor(plat::qbColor(11));

    struct Name {
        std::string typed, written;
    };
    for (const Name& n : {Name{"a", "a.bmp"}, Name{"b.bmp", "b.bmp"}, Name{"c.BMP", "c.BMP"}}) {
        saveAnswer = (dir / "out" / n.typed).string();
        savepm();
        EXPECT_TRUE(fs::exists(dir / "out" / n.written)) << n.typed;
        EXPECT_FALSE(fs::exists(dir / "out" / (n.written + ".bmp"))) << n.typed;
    }
    EXPECT_EQ(saveRequests.back().filter.find("t92(*.bmp)"), 0u);
    // 1500 x 900 twips at 15 twips per pixel: 100 x 60 pixels.
    std::ifstream f(dir / "out" / "a.bmp", std::ios::binary);
    std::string head(26, '\0');
    f.read(head.data(), 26);
    EXPECT_EQ(static_cast<unsigned char>(head[18]), 100);
    EXPECT_EQ(static_cast<unsigned char>(head[22]), 60);
    EXPECT_EQ(b.backColor(), plat::vbButtonFace);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SaveTest, CancelWritesNothingAndAFailedWriteIsTold) {
    FamilyWindow& w = window();
    w.control("Picture1").move(0, 0, 1500, 900);
    saveAnswer.reset();
    savepm();
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(cuowujl.errn, 0);

    saveAnswer = (dir / "nowhere" / "x").string();
    w.commandButton("Comsavepm").setBackColor(plat::qbColor(11));
    savepm();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "t135");
    EXPECT_EQ(boxes[0].prompt, "t1340" + (dir / "nowhere" / "x.bmp").string() + "\r\nt1345");
    EXPECT_NE(cuowujl.errjilu.find("  modggsub/savepm  Err.Number： 76"), std::string::npos);
    EXPECT_EQ(w.commandButton("Comsavepm").backColor(), plat::vbButtonFace);
}

TEST_F(SaveTest, ComposedSheetIsSavedAsItIs) {
    FamilyWindow& w = window();
    gongzuozt.chuangkouzhuangtai = 3;
    tuzhizt.tubuju = 2;
    tuzhizt.tuxianshi1 = 1;
    w.control("Picframe").move(0, 0);
    w.control("Picture1").move(0, 0, 1500, 900);
    w.control("Picture2").move(1500, 0, 1500, 1200);
    zengtuyudo();
    saveAnswer = (dir / "out" / "sheet").string();
    savepm();
    std::ifstream f(dir / "out" / "sheet.bmp", std::ios::binary);
    std::string head(26, '\0');
    f.read(head.data(), 26);
    EXPECT_EQ(static_cast<unsigned char>(head[18]), 200);
    EXPECT_EQ(static_cast<unsigned char>(head[22]), 80);
}

}  // namespace
