// Both scripts work alike: the edge-line editor takes the same typed point numbers, in every function,
// whichever script the program runs in, and from an input method in half- or full-width mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coords/formzhebian.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/picturebox.h"
#include "platform/testinput.h"
#include "program.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "typewin/shell/familywindow.h"

namespace layout {
namespace {

struct Editing : ProgramTest, testing::WithParamInterface<int> {
    void TearDown() override {
        bj::formzhebian().unload();
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        stop();
    }
};

TEST_P(Editing, TheEdgeLineEditorTakesTheSamePointNumbersInEitherScript) {
    const int yuyan = GetParam();
    ASSERT_TRUE(start({"1024x768", 1024, 768}, yuyan)) << "no delivered data beside the tests";
    bj::Formzhua& m = bj::formzhua().get();
    bj::guanbiFengmian();
    ASSERT_EQ(bj::yuyanwenzi.yuyanhao, yuyan);
    // The first pattern of the oblique-cut pipe, labelled with its points (one part, points 1 to 27).
    m.array("Label4").onMouseMove(1, 0, 0, 10, 10);
    m.array("Label4").onClick(1);
    bj::FamilyWindow& w = bj::familyWindow(1);
    plat::sim::waitShown(w);
    plat::sim::click(w.image("Imaxigmu", 1));
    plat::sim::click(w.control("Comshilicanshu"));
    plat::sim::click(w.control("Comhuitu"));
    plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
    plat::sim::click(w.control("Comzbsj"));
    ASSERT_EQ(bj::gongzuozt.shuchumoshi, 2);
    plat::sim::click(w.control("Comzhebian"));
    bj::Formzhebian& e = bj::formzhebian().get();
    plat::sim::waitShown(e);

    struct Case {
        int gongneng;  // 0 width, 1 set a point, 2 join, 3 move
        const char *qi, *zhi;
        long refused;  // the message's text number, 0 when the edit is made
        int moved;     // the point that moves (0: none)
    };
    // The point table beside the figure, line by line.
    const auto tableTexts = [&w] {
        std::vector<std::string> t;
        for (const plat::DrawOp& op : w.pictureBox("Picture2").canvas().displayList()) t.push_back(op.text);
        return t;
    };
    const Case cases[] = {
        {0, "2", "4", 0, 3},
        {0, "A2", "a4", 0, 3},
        {0, "２", "４", 0, 3},
        {0, "Ａ２", "Ａ４", 0, 3},
        {1, "7", "", 0, 7},
        {1, "A7", "", 0, 7},
        {1, "７", "", 0, 7},
        {1, "Ａ７", "", 0, 7},
        {2, "2", "4", 0, 4},
        {2, "a2", "A4", 0, 4},
        {2, "２", "４", 0, 4},
        {3, "2", "4", 0, 3},
        {3, "Ａ２", "Ａ４", 0, 3},
        {2, "", "4", 139, 0},
        {2, "1x", "4", 221, 0},
        {2, "2", "99", 221, 0},
        {2, "B2", "B4", 270, 0},
        {0, "A2", "4", 255, 0},
        // A start outside the outline, or after the end of the stretch, is refused and names the numbers.
        {0, "0", "14", 221, 0},
        {0, "28", "14", 221, 0},
        {0, "99", "14", 221, 0},
        {0, "９９", "１４", 221, 0},
        {0, "22", "3", 221, 0},
        {0, "２２", "３", 221, 0},
        {3, "A22", "a3", 221, 0},
        {1, "28", "", 221, 0},
        {2, "0", "4", 221, 0},
        {3, "Ｂ２", "Ｂ４", 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gongneng) + " " + c.qi + " " + c.zhi);
        // Back to the computed outline first.
        plat::sim::click(e.optionButton("Opgnxz", 4));
        plat::sim::click(e.commandButton("Comxiugai"));
        const bj::Lunkuo before = bj::lunkuo;
        const std::vector<std::string> table = tableTexts();
        boxes.clear();
        plat::sim::click(e.optionButton("Opgnxz", c.gongneng));
        // What the input method hands the point boxes; the numbers as the parameter page takes them.
        e.textBox("Textqshao").setText(c.qi);
        e.textBox("Textjshao").setText(c.zhi);
        e.textBox("Textgbwt").setText("5");
        e.textBox("Textxzb").setText("10");
        e.textBox("Textyzb").setText("0");
        e.textBox("Textazbyd").setText("30");
        plat::sim::click(e.commandButton("Comxiugai"));
        ASSERT_EQ(bj::lkbianji.bjgongneng, c.gongneng);
        if (c.refused) {
            ASSERT_EQ(boxes.size(), 1u);
            // A number outside the part is told the part's numbers; a malformed one is not.
            const bool range = c.refused == 221 && std::string(c.qi) != "1x";
            EXPECT_EQ(boxes[0].prompt, bj::texts(c.refused) + (range ? "\r\nA1～A27" : ""));
            for (int i = 0; i <= 28; ++i) {
                EXPECT_EQ(bj::lunkuo.lkx[i], before.lkx[i]) << "point " << i;
                EXPECT_EQ(bj::lunkuo.lky[i], before.lky[i]) << "point " << i;
            }
            EXPECT_EQ(tableTexts(), table) << "the point table";
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        const int p = c.moved;
        EXPECT_TRUE(bj::lunkuo.lkx[p] != before.lkx[p] || bj::lunkuo.lky[p] != before.lky[p]) << "point " << p;
        EXPECT_EQ(bj::lunkuo.lkx[20], before.lkx[20]);  // outside the stretch
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Editing, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) { return i.param ? "traditional" : "simplified"; });

}  // namespace
}  // namespace layout
