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

}  // namespace sequence
