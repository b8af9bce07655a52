// The pictures of the seven computing components at their finest divisions, as a user draws them: every
// view and both print pages paint the same pixels with marks copied as with every item drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/testinput.h"
#include "support/delivered.h"
#include "support/paint_compare.h"
#include "typewin/shell/familywindow.h"

namespace {

struct Component {
    const char* name;
    int family;
    std::vector<const char*> values;  // the parameter boxes from the first; empty: the example values
};
const Component kComponents[] = {
    {"cut_pipe_n360", 1, {"350", "25", "250", "4", "360"}},    {"cone", 2, {}},    {"bend_n360", 3, {}},
    {"transition_n360", 4, {"300", "500", "300", "4", "360"}}, {"reducer", 5, {}}, {"branch_n48", 6, {}},
    {"sphere_N48_M360", 7, {"600", "5", "48", "360"}},
};

void PrintTo(const Component& k, std::ostream* os) { *os << k.name; }

class PaintMarksViews : public support::DeliveredProgramTest, public testing::WithParamInterface<Component> {
protected:
    void SetUp() override { startDelivered("paint_marks", 28800, 16200, 0); }

    // Every picture on show painted both ways, whole and in a part, at the window's offsets.
    static void expectPicturesAlike(plat::Form& w, const std::string& page, int& pictures) {
        for (plat::Control* c : w.controls()) {
            auto* box = dynamic_cast<plat::PictureBox*>(c);
            if (!box || !box->visible()) continue;
            const plat::CanvasContent& content = box->canvas().content();
            if (content.ops.empty()) continue;
            ++pictures;
            const QRect whole(0, 0, box->canvas().widthPixels(), box->canvas().heightPixels());
            const std::string what = page + " " + box->name();
            EXPECT_TRUE(support::paintsAlike(content, whole, {0, 0})) << what;
            EXPECT_TRUE(support::paintsAlike(content, whole, {37, 21})) << what << " offset";
            const QRect part(whole.width() / 3, whole.height() / 4, whole.width() / 2, whole.height() / 2);
            EXPECT_TRUE(support::paintsAlike(content, part, {5, 3})) << what << " part " << support::rectText(part);
        }
    }
};

TEST_P(PaintMarksViews, EveryViewAndPrintPagePaintsAlike) {
    const Component& k = GetParam();
    bj::FamilyWindow& w = open(k.family);
    plat::sim::click(w.image("Imaxigmu", 1));
    ASSERT_NO_FATAL_FAILURE(press(w, "Comshilicanshu"));
    for (size_t i = 0; i < k.values.size(); ++i) w.textBox("Text1", static_cast<int>(i) + 1).setText(k.values[i]);
    ASSERT_NO_FATAL_FAILURE(press(w, "Comhuitu"));
    ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3);
    int pictures = 0;
    for (const char* view : {"Comshitu", "Comxiatu1", "Comxiatu2", "Comxiatu3", "Comxiatu4"}) {
        if (!w.has(view) || !w.control(view).visible() || !w.control(view).enabled()) continue;
        ASSERT_NO_FATAL_FAILURE(press(w, view));
        expectPicturesAlike(w, view, pictures);
    }
    ASSERT_NO_FATAL_FAILURE(press(w, "Comxiatu1"));
    bj::gongzuozt.minglingci = "yulahuitu";  // the print preview: its button is hidden, the word is the way in
    w.azgl();
    expectPicturesAlike(w, "preview", pictures);
    ASSERT_NO_FATAL_FAILURE(press(w, "Comsixihuitu"));
    expectPicturesAlike(w, "print page", pictures);
    EXPECT_GE(pictures, 4);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;
}

INSTANTIATE_TEST_SUITE_P(Finest, PaintMarksViews, testing::ValuesIn(kComponents),
                         [](const testing::TestParamInfo<Component>& i) { return std::string(i.param.name); });

}  // namespace
