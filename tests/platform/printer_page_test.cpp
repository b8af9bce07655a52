// The page set-up of a print: on every device, whatever unprintable margins it reports, the sheet's origin is
// the paper's top-left corner, as in the PDF written without a printer; and a queue that refuses jobs is
// told, not fed.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/printer_qt.h"
#include "support/command_output.h"

namespace {

namespace fs = std::filesystem;

// A mark's left and top edge on the paper, in points from the paper's corner, as pdftotext reads it.
struct Spot {
    double x = -1, y = -1;
};
Spot markIn(const std::string& pdf) {
    const std::string xml = support::commandOutput("/usr/bin/pdftotext -bbox '" + pdf + "' -");
    const size_t at = xml.find(">MARK<");
    Spot o;
    if (at == std::string::npos) return o;
    const size_t word = xml.rfind("<word", at);
    std::sscanf(xml.c_str() + xml.find("xMin=\"", word) + 6, "%lf", &o.x);
    std::sscanf(xml.c_str() + xml.find("yMin=\"", word) + 6, "%lf", &o.y);
    return o;
}

TEST(SheetPage, TheSheetsOriginIsThePapersCornerOnEveryDevice) {
    if (!fs::exists("/usr/bin/pdftotext") || !fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
    plat::ensureApp();
    const fs::path dir = fs::temp_directory_path() / ("kestrune_sheetpage_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        bool file;                // written as a file rather than sent to a printer
        QMarginsF deviceMargins;  // points: what the device reports it cannot print
        bool landscape;
    };
    const Case cases[] = {
        {"file portrait", true, {}, false},
        {"file landscape", true, {}, true},
        {"printer without margins portrait", false, {}, false},
        {"printer without margins landscape", false, {}, true},
        {"printer 18/36 pt portrait", false, {18, 36, 18, 36}, false},
        {"printer 18/36 pt landscape", false, {18, 36, 18, 36}, true},
    };
    Spot file;
    int n = 0;
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        const std::string pdf = (dir / ("page" + std::to_string(++n) + ".pdf")).string();
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(QString::fromStdString(pdf));
        if (!f.file) {
            // As a printer's driver lays out its page: its unprintable margins, and the page inside them.
            pr.setFullPage(false);
            pr.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, f.deviceMargins,
                                         QPageLayout::Point, f.deviceMargins));
        }
        plat::SheetPage page;
        page.paper = plat::vbPRPSUser;
        page.customW = 210;
        page.customH = 297;
        page.landscape = f.landscape;
        page.docName = "Sheet";
        plat::setUpSheetPage(pr, page);
        QPainter p;
        ASSERT_TRUE(p.begin(&pr));
        // 20 mm right and 30 mm down of the origin, in device dots.
        const double dot = pr.resolution() / 25.4;
        QFont font("DejaVu Sans");
        font.setPixelSize(static_cast<int>(5 * dot));
        p.setFont(font);
        p.drawText(QRectF(20 * dot, 30 * dot, 100 * dot, 20 * dot), Qt::AlignLeft | Qt::AlignTop, "MARK");
        ASSERT_TRUE(p.end());

        const std::string info = support::commandOutput("/usr/bin/pdfinfo '" + pdf + "'");
        double wpt = 0, hpt = 0;
        const size_t at = info.find("Page size:");
        ASSERT_NE(at, std::string::npos) << info;
        ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt), 2) << info;
        EXPECT_NEAR(wpt * 25.4 / 72, f.landscape ? 297 : 210, 0.5);
        EXPECT_NEAR(hpt * 25.4 / 72, f.landscape ? 210 : 297, 0.5);
        EXPECT_NE(info.find("Sheet"), std::string::npos) << "the document name, " << info;

        const Spot o = markIn(pdf);
        EXPECT_NEAR(o.x, 20 * 72 / 25.4, 0.5) << "left edge of the mark, pt";
        if (f.file && !f.landscape) file = o;
        EXPECT_NEAR(o.y, file.y, 0.2) << "top edge of the mark against the file's, pt";
    }
    fs::remove_all(dir);
}

// The part of the page a print reaches: on a printer the paper less the margins its driver reports, the widest
// of them at every edge whichever way the page is turned; in a PDF file the whole paper.
TEST(SheetPage, ThePartPrintedOnIsThePaperLessTheDevicesWidestMargin) {
    struct Case {
        const char* name;
        QMarginsF deviceMargins;  // points
        bool landscape;
        double clear;  // points kept clear at every edge
    };
    const Case cases[] = {
        {"no margins, portrait", {}, false, 0},
        {"no margins, landscape", {}, true, 0},
        {"12 pt all round, portrait", {12, 12, 12, 12}, false, 12},
        {"12 pt all round, landscape", {12, 12, 12, 12}, true, 12},
        {"18/36 pt, portrait", {18, 36, 18, 36}, false, 36},
        {"18/36 pt, landscape", {18, 36, 18, 36}, true, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPageLayout layout(QPageSize(QPageSize::A4), c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(), QPageLayout::Point, c.deviceMargins);
        const plat::PaperArea a = plat::printableArea(layout);
        const double w = (c.landscape ? 842 : 595) * 20.0, h = (c.landscape ? 595 : 842) * 20.0;
        EXPECT_NEAR(a.x, c.clear * 20, 1e-6);
        EXPECT_NEAR(a.y, c.clear * 20, 1e-6);
        EXPECT_NEAR(a.width, w - 2 * c.clear * 20, 20);
        EXPECT_NEAR(a.height, h - 2 * c.clear * 20, 20);
    }
    // The system printer writing a PDF: the whole paper, in the orientation set.
    plat::ensureApp();
    const fs::path dir = fs::temp_directory_path() / ("kestrune_printable_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    plat::Printer& pr = plat::printer();
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "PDF landscape" : "PDF portrait");
        pr.setOutputFile((dir / "area.pdf").string());
        pr.setCustomPaperSize(297, 420);
        pr.setOrientation(landscape ? plat::vbPRORLandscape : plat::vbPRORPortrait);
        const plat::PaperArea a = pr.printableArea();
        pr.EndDoc();
        const double w = 297 * 1440 / 25.4, h = 420 * 1440 / 25.4;
        EXPECT_DOUBLE_EQ(a.x, 0);
        EXPECT_DOUBLE_EQ(a.y, 0);
        EXPECT_NEAR(a.width, landscape ? h : w, 20);
        EXPECT_NEAR(a.height, landscape ? w : h, 20);
    }
    // The printer as the program starts with it.
    pr.setPaperSize(plat::vbPRPSA4);
    pr.setOrientation(plat::vbPRORPortrait);
    fs::remove_all(dir);
}

// The printer system's default queue refuses jobs: the system printer raises the printer error when the
// document begins, and nothing is sent.
struct Queues : plat::PrintQueues {
    std::string why;
    int asked = 0;
    std::string defaultQueue() override { return "workshop"; }
    std::string refusal(const std::string& q) override {
        ++asked;
        return q == "workshop" ? why : std::string();
    }
};

TEST(SheetPage, ARefusingQueueRaisesThePrinterError) {
    plat::ensureApp();
    Queues q;
    q.why = "workshop not accepting requests since Mon 14 Dec 2026";
    plat::setPrintQueues(&q);
    plat::Printer& pr = plat::printer();
    EXPECT_TRUE(pr.available());
    plat::Canvas c;
    int err = 0;
    std::string text;
    try {
        pr.PaintPicture(c, 0, 0, 1000, 1000, 0, 0, 1000, 1000);
    } catch (const plat::RuntimeError& e) {
        err = e.number();
        text = e.description();
    }
    EXPECT_EQ(err, plat::errPrinter);
    EXPECT_NE(text.find("workshop"), std::string::npos) << text;
    EXPECT_EQ(q.asked, 1);
    EXPECT_NO_THROW(pr.EndDoc());  // nothing began, nothing to send
    plat::setPrintQueues(nullptr);
}

// A test program (each runs the same main): with nothing installed, as a fixture's tear-down leaves it, the
// printer asks the tests' stand-in, which has no printer, and never the machine's queues.
TEST(SheetPage, ATestProgramAsksNoPrintQueueOfTheMachine) {
    plat::setPrintQueues(nullptr);
    plat::setPrinter(nullptr);
    EXPECT_NE(&plat::printQueues(), &plat::systemPrintQueues()) << "the machine's print queues are asked";
    EXPECT_EQ(plat::printQueues().defaultQueue(), "");
    EXPECT_FALSE(plat::printer().available()) << "a printer of the machine is in force";
}

// Queues installed for a while and then nullptr: the printer asks the fallback queues again, not the printer
// system's; with no fallback, the printer system's.
TEST(SheetPage, ATearDownOfQueuesComesBackToTheFallback) {
    plat::PrintQueues& before = plat::printQueues();
    Queues own, fallback;
    plat::setFallbackPrintQueues(&fallback);
    plat::setPrintQueues(&own);
    EXPECT_EQ(&plat::printQueues(), &own);
    plat::setPrintQueues(nullptr);
    EXPECT_EQ(&plat::printQueues(), &fallback);
    plat::setFallbackPrintQueues(nullptr);
    EXPECT_EQ(&plat::printQueues(), &plat::systemPrintQueues());
    plat::setFallbackPrintQueues(&before);
    EXPECT_EQ(&plat::printQueues(), &before);
}

}  // namespace
