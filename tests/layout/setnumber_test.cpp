// The set-number label between the recall and the draw button of the parameter page: whatever it shows, a
// set's number or the word for the example values, its caption is whole on one line and it sits centred in
// the space between the two buttons, on every screen and in both scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "platform/controls.h"
#include "platform/testinput.h"
#include "platform/vb.h"
#include "program.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "support/label_ink.h"
#include "support/screen.h"
#include "typewin/framework/jiekou.h"
#include "typewin/shell/familywindow.h"

namespace layout {
namespace {

// One pixel in twips: the tolerance for every check below, so the label may reach a pixel past
// either button and its centre may be up to a pixel off.
constexpr double kPixel = 15;

class SetNumber : public ScreenTest {
protected:
    // What is wrong with the label as it shows now; empty when nothing is.
    static std::string seen(bj::FamilyWindow& w, const std::string& caption) {
        // Pending events run first, so the layout left by the last press is in place before any
        // position is read.
        plat::doEvents();
        const plat::Label& l = w.label("Labcsxh");
        const plat::Control& recall = w.control("Comyhcs");
        const plat::Control& draw = w.control("Comhuitu");
        std::ostringstream s;
        // Faults are gathered as text rather than asserted, so one run reports every row on every
        // screen.
        if (l.caption() != caption) s << "caption \"" << l.caption() << "\", not \"" << caption << "\"; ";
        if (!l.visible()) s << "hidden; ";
        s << support::captionWholeOnOneLine(l);
        // The space starts at the recall button's right edge: left 1500 and width 1200 twips put
        // it at 2700, that is 180 px.
        const double gapLeft = recall.left() + recall.width();
        if (l.left() < gapLeft - kPixel || l.left() + l.width() > draw.left() + kPixel)
            s << "not within the space between the buttons (" << gapLeft / 15 << " to " << draw.left() / 15
              << " px): at " << l.left() / 15 << " px, " << l.width() / 15 << " px wide; ";
        // The wanted centre is the space's midpoint: from 2700 to 4500 twips it is 3600.
        const double centreX = l.left() + l.width() / 2, wantX = (gapLeft + draw.left()) / 2;
        if (std::fabs(centreX - wantX) > kPixel)
            s << "centre " << centreX / 15 << " px across, the space's " << wantX / 15 << "; ";
        // Vertically the label is measured against the draw button's middle.
        const double centreY = l.top() + l.height() / 2, wantY = draw.top() + draw.height() / 2;
        if (std::fabs(centreY - wantY) > kPixel)
            s << "centre " << centreY / 15 << " px down, the buttons' " << wantY / 15 << "; ";
        return s.str();
    }
};

TEST_P(SetNumber, CaptionWholeOnOneLineAndCentredBetweenTheButtons) {
    bj::Formzhua& m = bj::formzhua().get();
    m.show();
    plat::sim::waitShown(m);
    bj::guanbiFengmian();
    const std::string example = bj::texts(215);
    // Stops the case before any row if the example word is empty.
    ASSERT_FALSE(example.empty());
    std::vector<std::string> faults;
    for (int family : {1, 4}) {
        // The pointer moves over the family's label before the click, as a user's does.
        m.array("Label4").onMouseMove(family, 0, 0, 10, 10);
        m.array("Label4").onClick(family);
        bj::FamilyWindow& w = bj::familyWindow(family);
        plat::sim::waitShown(w);
        plat::sim::click(w.image("Imaxigmu", 1));
        // Builds a deferred press, so each row's action runs only when the loop reaches that row.
        const auto press = [&w](const char* button) { return [&w, button] { plat::sim::click(w.control(button)); }; };
        struct Row {
            const char* what;
            std::function<void()> act;
            std::string caption;
        };
        // Rows run in order and each starts from what the one before left, so the expected number
        // follows the earlier presses: the recall after the stored set shows "2".
        const Row rows[] = {
            {"component chosen", [] {}, "1"},
            {"example values", press("Comshilicanshu"), example},
            {"example values stored as a set", press("Comshilicanshu"), "1"},
            {"next set recalled", press("Comyhcs"), "2"},
            {"example values again", press("Comshilicanshu"), example},
            {"another component chosen after the example values",
             [&] {
                 // Back to the gallery, then the second component is chosen.
                 plat::sim::click(w.control("Comhotu"));
                 plat::sim::click(w.image("Imaxigmu", 2));
             },
             "1"},
            {"example values for it", press("Comshilicanshu"), example},
            {"recalled from the example values", press("Comyhcs"), "1"},
        };
        for (const Row& r : rows) {
            r.act();
            const std::string f = seen(w, r.caption);
            if (!f.empty()) faults.push_back("family " + std::to_string(family) + ", " + r.what + ": " + f);
        }
        // The window is unloaded before the next family, so only one family window is open at a
        // time.
        w.unload();
        plat::doEvents();
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    // One expectation names every fault with its family and row.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

// Five screens times two scripts gives ten cases, named like "800x600_traditional".
INSTANTIATE_TEST_SUITE_P(Screens, SetNumber, testing::Combine(testing::Range(0, 5), testing::Range(0, 2)),
                         screenCaseName);

}  // namespace
}  // namespace layout
