// The print-settings dialog shows the composed sheet's orientation, and the page printed gets it: an A3
// portrait sheet and an A4 landscape one, printed where no printer is installed and read back from the PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "output/formdysz.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "support/ausgabe.h"
#include "support/delivered.h"

using namespace bj;

namespace {

namespace fs = std::filesystem;

// No printer installed: the system printer writes the PDF the user names.
struct MeiyouDayinji : plat::PrintQueues {
    std::string defaultQueue() override { return {}; }
    std::string refusal(const std::string&) override { return {}; }
};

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
    struct Fall {
        int paper, fangxiang;  // A-number; 0 landscape, 1 portrait
        double w, h;           // the page, mm
    };
    for (const Fall f : {Fall{3, 1, 297, 420}, Fall{4, 0, 297, 210}}) {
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
        const std::string info = support::ausgabe("/usr/bin/pdfinfo '" + pdf + "'");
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

}  // namespace
