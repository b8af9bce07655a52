// The print-settings dialog shows the composed sheet's orientation, and the page printed gets it: an A3
// portrait sheet and an A4 landscape one, printed where no printer is installed and read back from the PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "output/formdysz.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "platform/textfit.h"
#include "support/command_output.h"
#include "support/delivered.h"
#include "support/meiyou_dayinji.h"
#include "view/tupian.h"

using namespace bj;

namespace {

namespace fs = std::filesystem;

using support::MeiyouDayinji;

class PrintPage : public support::DeliveredProgramTest, public testing::WithParamInterface<int> {
protected:
    MeiyouDayinji meiyou;
    void SetUp() override {
        startDelivered("printpage", 12000, 9000, GetParam());
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setPrintQueues(&meiyou);
        plat::setSaveFileHandler([this](const plat::SaveFileRequest&) -> std::optional<std::string> {
            return (dir / "out" / "sheet").string();
        });
    }
    void TearDown() override {
        formdysz().unload();
        plat::setPrintQueues(nullptr);
        plat::setSaveFileHandler({});
        DeliveredProgramTest::TearDown();
    }
};

TEST_P(PrintPage, TheDialogShowsTheSheetsOrientationAndThePageGetsIt) {
    if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
    struct Case {
        int paper, fangxiang;  // A-number; 0 landscape, 1 portrait
        double w, h;           // the page, mm
    };
    for (const Case f : {Case{3, 1, 297, 420}, Case{4, 0, 297, 210}}) {
        SCOPED_TRACE("A" + std::to_string(f.paper) + (f.fangxiang ? " portrait" : " landscape"));
        FamilyWindow& w = open(1);
        ASSERT_NO_FATAL_FAILURE(pick(w, 1));
        press(w, "Comshilicanshu");
        // The sheet's paper on the parameter page.
        press(w.optionButton("Opzhihao", f.paper), "A" + std::to_string(f.paper));
        press(w.optionButton("Optzfx", f.fangxiang), "orientation");
        press(w, "Comhuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        press(w, "Comxiatu1");
        press(w, "Comsixihuitu");
        press(w, "Comdayiyula");
        press(w, "Comdayi");
        ASSERT_TRUE(formdysz().exists());
        Formdysz& d = formdysz().get();
        // 纵向 is option 0, 横向 option 1.
        EXPECT_EQ(d.optionButton("opfaxi", 0).value(), f.fangxiang == 1);
        EXPECT_EQ(d.optionButton("opfaxi", 1).value(), f.fangxiang == 0);
        EXPECT_FALSE(d.frame("Framefaxi").enabled()) << "the sheet decides the orientation";
        boxes.clear();
        plat::sim::click(d.commandButton("Comqure"));
        const std::string pdf = (dir / "out" / "sheet.pdf").string();
        ASSERT_TRUE(fs::exists(pdf));
        const std::string info = support::commandOutput("/usr/bin/pdfinfo '" + pdf + "'");
        const size_t at = info.find("Page size:");
        ASSERT_NE(at, std::string::npos) << info;
        double wpt = 0, hpt = 0;
        ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt), 2) << info;
        EXPECT_NEAR(wpt * 25.4 / 72, f.w, 0.5);
        EXPECT_NEAR(hpt * 25.4 / 72, f.h, 0.5);
        EXPECT_EQ(dayinsz.dyfangxiang, f.fangxiang == 1 ? 0 : 1) << "the orientation stored is the one shown";
        fs::remove(pdf);
        plat::doEvents();
        w.unload();
        plat::doEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PrintPage, testing::Values(0, 1));

// The print settings on a small and a large screen in both scripts: each one-line field as high as its line
// (the copies' digit whole), each caption clear of the dialog's edges; with a sheet composed the orientation
// group is greyed as well as deaf to clicks.
struct Screen {
    const char* name;
    double w, h;  // twips
};
constexpr Screen kScreens[] = {{"800x600", 12000, 9000}, {"1280x1024", 19200, 15360}};

class PrintSettings : public support::DeliveredProgramTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        const Screen& s = kScreens[std::get<0>(GetParam())];
        startDelivered("printsettings", s.w, s.h, std::get<1>(GetParam()));
    }
    void TearDown() override {
        formdysz().unload();
        DeliveredProgramTest::TearDown();
    }
    // The cut pipe drawn at its example values and its sheet composed on the preview page.
    void hecheng(FamilyWindow*& w) {
        w = &open(1);
        ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
        press(*w, "Comshilicanshu");
        press(*w, "Comhuitu");
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
    }
};

// The darkest grey of a control's right two thirds as the screen shows it: its caption's ink.
int darkest(const plat::Control& c) {
    const QImage im = c.widget()->grab().toImage();
    int m = 255;
    for (int y = 0; y < im.height(); ++y)
        for (int x = im.width() / 3; x < im.width(); ++x) m = std::min(m, qGray(im.pixel(x, y)));
    return m;
}

TEST_P(PrintSettings, FieldsShowTheirTextWholeCaptionsKeepOffTheEdgeAndTheComposedSheetsOrientationLooksDisabled) {
    if (IsSkipped()) return;
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(hecheng(pw));
    FamilyWindow& w = *pw;
    press(w, "Comdayi");
    ASSERT_TRUE(formdysz().exists());
    Formdysz& d = formdysz().get();
    plat::doEvents();
    for (const char* n : {"Textyeshu", "Textwid", "Texthei"}) {
        const plat::TextFit f = plat::textBoxFit(d.textBox(n));
        EXPECT_LE(f.needHeight, f.height) << n << " cuts its line";
    }
    EXPECT_EQ(d.textBox("Textyeshu").text(), "1");
    constexpr double margin = 8 * 15;  // pixels clear of the dialog's edges
    for (const plat::Control* c : d.controls()) {
        if (c->kind() != plat::Kind::Label || !c->visible() || c->container() || plat::captionOf(*c).empty()) continue;
        EXPECT_GE(c->left(), margin) << c->name() << " touches the dialog's left edge";
        EXPECT_LE(c->left() + c->width(), d.scaleWidth() - margin) << c->name() << " touches the dialog's right edge";
    }
    ASSERT_FALSE(d.frame("Framefaxi").enabled()) << "the sheet decides the orientation";
    const int an = darkest(d.optionButton("Opfebilu", 0));
    for (int i = 0; i < 2; ++i) {
        const plat::OptionButton& o = d.optionButton("opfaxi", i);
        EXPECT_FALSE(o.widget()->isEnabled()) << "option " << i << " takes clicks";
        EXPECT_GT(darkest(o), an + 40) << "option " << i << " does not look disabled";
    }
}

// The bitmap 存图纸 saves is the paper as the screen shows it: pixel for pixel the window's picture of the
// composed sheet within the paper outline.
TEST_P(PrintSettings, TheSavedSheetIsThePaperAsTheScreenShowsIt) {
    if (IsSkipped()) return;
    FamilyWindow* pw = nullptr;
    ASSERT_NO_FATAL_FAILURE(hecheng(pw));
    FamilyWindow& w = *pw;
    ASSERT_EQ(dayinsz.dayintuhecheng, 1);
    // The paper whole on the screen, at whole pixels and between them.
    for (const char* n : {"HScroll1", "VScroll1"}) w.control(n).setVisible(false);
    huituShikou();
    const plat::Control& zhi = w.control("Shapezhix");
    plat::Control& dy = w.control("Picdayin");
    const double margin = zhi.left() - dy.left(), top = zhi.top() - dy.top();
    for (const double offset : {0.0, 7.0, 11.0, 26.0}) {
        SCOPED_TRACE("sheet " + std::to_string(offset) + " twips off the pixels");
        const double x = 45 + offset, y = 800 + offset;
        dy.move(x - margin, y - top);
        w.control("Shapezhix").move(x, y);
        plat::doEvents();
        const std::string bmp = (dir / "out" / "sheet").string();
        plat::setSaveFileHandler([&](const plat::SaveFileRequest&) -> std::optional<std::string> { return bmp; });
        press(w, "Comsavepm");
        plat::setSaveFileHandler({});
        const QImage saved(QString::fromStdString(bmp + ".bmp"));
        ASSERT_FALSE(saved.isNull());
        const QWidget* z = zhi.widget();
        const QRect paper(z->mapTo(w.widget(), QPoint(0, 0)), z->size());
        ASSERT_EQ(saved.size(), paper.size());
        // The part of the paper the window shows.
        const QRect shown = paper.intersected(w.widget()->rect());
        const QImage screenImage = w.widget()->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
        // The dark pixels of each, inside the paper outline's dotted line: the same.
        int differing = 0;
        std::string first;
        for (int y = 2; y < screenImage.height() - 2; ++y)
            for (int x = 2; x < screenImage.width() - 2; ++x) {
                const bool a = qGray(saved.pixel(x, y)) < 128, b = qGray(screenImage.pixel(x, y)) < 128;
                if (a == b) continue;
                if (++differing <= 12)
                    first += " (" + std::to_string(x) + "," + std::to_string(y) + (a ? " saved" : " screen") + ")";
            }
        EXPECT_EQ(differing, 0) << "dark pixels not in both:" << first;
    }
}

std::string screenName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    return std::string(kScreens[std::get<0>(i.param)].name) + (std::get<1>(i.param) ? "_traditional" : "_simplified");
}

INSTANTIATE_TEST_SUITE_P(Screens, PrintSettings, testing::Combine(testing::Range(0, 2), testing::Values(0, 1)),
                         screenName);

}  // namespace
