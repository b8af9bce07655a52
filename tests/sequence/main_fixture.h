// Family windows opened from the main window as the program starts for a user: the main window without the
// cover, the first draw's settings dialog already answered, and no printer (a print is a PDF under the name
// the save dialog is answered with).
#pragma once
#include <optional>
#include <string>

#include "fixture.h"
#include "model/shezhixiang.h"
#include "platform/printer.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "support/meiyou_dayinji.h"
#include "support/pdf_lines.h"

namespace sequence {

class FromMainWindow : public WindowTest {
protected:
    support::MeiyouDayinji meiyou;
    // The save dialog's answer: a path, or a cancel.
    virtual std::optional<std::string> answer() = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startFresh());
        if (IsSkipped()) return;
        plat::setPrintQueues(&meiyou);
        plat::setSaveFileHandler(
            [this](const plat::SaveFileRequest&) -> std::optional<std::string> { return answer(); });
        bj::xieShezhi("qidong", "kaijidonghua", "0");
        bj::formzhua().get();
        bj::guanbiFengmian();
        ASSERT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;
        bj::shezhixiang.shoucicadsz = 1;
    }
    void TearDown() override {
        closeAll();
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        bj::guanbiFengmian();
        plat::setPrintQueues(nullptr);
        plat::doEvents();
    }
};

// The same, printing into PDFs of its own names and reading them back.
class PrintsPdf : public FromMainWindow {
public:
    std::string pdfName = "sheet";
    std::optional<std::string> answer() override { return (dir / "out" / pdfName).string(); }

    // The page's own button, which leaves text-insert mode and lays nothing out anew.
    void leaveText() {
        if (bj::wbkcao.charuwenben == 1)
            press(*w, bj::gongzuozt.chuangkouzhuangtai == 3 ? "Comqupihuitu" : "Comsixihuitu");
    }
    // The sheet on show composed (预览) unless it is, printed with the print settings' 打印: the PDF read (under
    // a name of its own, prefix and a count).
    support::PdfDrawing printPdf(const std::string& prefix) {
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        if (!bj::formdysz().exists()) press(*w, "Comdayi");
        EXPECT_TRUE(bj::formdysz().exists()) << "no print settings";
        if (!bj::formdysz().exists()) return {};
        static int n = 0;
        pdfName = prefix + std::to_string(++n);
        plat::sim::click(bj::formdysz().get().commandButton("Comqure"));
        const std::filesystem::path pdf = dir / "out" / (pdfName + ".pdf");
        EXPECT_TRUE(std::filesystem::exists(pdf)) << "nothing printed";
        if (!std::filesystem::exists(pdf)) return {};
        support::PdfDrawing d = support::readPdfDrawing(pdf);
        std::filesystem::remove(pdf);
        if (bj::formdysz().exists()) bj::formdysz().unload();
        return d;
    }
};

}  // namespace sequence
