// A page fit learns the sizes of the layouts it tries from trial draws that leave out the value table's
// values, and draws the layout it keeps in full. The pages it leaves must be the ones a fit drawing every
// layout in full leaves: same zoom step, table font and side, same pictures in the same places, the same
// drawing on them. Cases where the fit has to make the table smaller and the figure smaller, on small and
// large paper, at the largest division counts; and one where the figure alone is too large for the room at
// many zoom steps, so that the fit skips the table's other side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/zbbiao.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "support/delivered.h"
#include "typewin/shell/familywindow.h"
#include "view/tuzhi.h"

using namespace bj;

namespace {

struct Anli {
    const char* name;
    int family;
    std::vector<std::pair<int, const char*>> zhi;  // parameter box, value
    int zhizhang;                                  // paper A0..A4
    int fangxiang;
};
const Anli kAnli[] = {
    {"transition_n360_A4", 4, {{5, "360"}}, 4, 0},
    {"transition_n360_A3_portrait", 4, {{5, "360"}}, 3, 1},
    {"transition_n360_A0", 4, {{5, "360"}}, 0, 0},
    {"cut_pipe_n360_A4_portrait", 1, {{5, "360"}}, 4, 1},
    {"bend_n360_A4", 3, {{7, "360"}}, 4, 0},
    {"bend_example_A0_portrait", 3, {}, 0, 1},
    {"branch_n48_A4", 6, {{10, "48"}}, 4, 0},
    {"sphere_N48_M360_A4", 7, {{3, "48"}, {4, "360"}}, 4, 0},
    {"sphere_N48_M360_A2_portrait", 7, {{3, "48"}, {4, "360"}}, 2, 1},
};

void PrintTo(const Anli& a, std::ostream* os) { *os << a.name; }

// What the print page shows of one view: the fit's choices, the places of the pictures on show and every
// item drawn on them.
std::string yemian(plat::Form& w) {
    std::ostringstream s;
    s.precision(10);
    s << "step " << tuzhizt.suofangji << " font " << int{zbbiao.zbzihao} << " side " << int{zbbiao.zbweizhi} << "\n";
    for (const char* name : {"Picture1", "Picture2"}) {
        const plat::PictureBox& p = w.pictureBox(name);
        if (!p.visible()) continue;
        s << name << " " << p.left() << " " << p.top() << " " << p.width() << " " << p.height() << "\n";
        for (const plat::DrawOp& op : p.canvas().displayList())
            s << static_cast<int>(op.kind) << " " << op.x1 << " " << op.y1 << " " << op.x2 << " " << op.y2 << " "
              << op.text << " " << op.font.size << "\n";
    }
    return s.str();
}

// The first line where two pages differ, with the page's heading; empty when they are the same.
std::string diyiChabie(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb, tou;
    for (int n = 1;; ++n) {
        const bool ya = static_cast<bool>(std::getline(sa, la)), yb = static_cast<bool>(std::getline(sb, lb));
        if (n == 1) tou = la;
        if (!ya && !yb) return "";
        if (!ya || !yb || la != lb) return tou + ", line " + std::to_string(n) + ": '" + la + "' against '" + lb + "'";
    }
}

class SheetFitTrials : public support::DeliveredProgramTest, public testing::WithParamInterface<Anli> {
protected:
    void SetUp() override { startDelivered("sheetfit_trials", 19200, 15360, 0); }
    void TearDown() override {
        setYemianShihua(true);
        support::DeliveredProgramTest::TearDown();
    }

    // The print-preview and print pages of every offered view, as the fit leaves them.
    std::vector<std::string> pages() {
        const Anli& a = GetParam();
        FamilyWindow& w = open(a.family);
        // From the page the last run left, back to the gallery.
        for (int i = 0; i < 4 && gongzuozt.chuangkouzhuangtai != 1; ++i) press(w, "Comhotu");
        pick(w, 1);
        press(w, "Comshilicanshu");
        for (const auto& [box, v] : a.zhi) w.textBox("Text1", box).setText(v);
        press(w, "Comhuitu");
        tuzhizt.zhizhanghao = static_cast<int16_t>(a.zhizhang);
        tuzhizt.tuzhifangxiang = static_cast<uint8_t>(a.fangxiang);
        std::vector<std::string> out;
        for (const std::string& view : offeredViews(w)) {
            press(w, view);
            gongzuozt.minglingci = "yulahuitu";
            w.azgl();
            out.push_back(view + " preview\n" + yemian(w));
            press(w, "Comsixihuitu");
            out.push_back(view + " print\n" + yemian(w));
            press(w, "Comqupihuitu");
        }
        return out;
    }
};

TEST_P(SheetFitTrials, LeaveThePagesOfAFitDrawingEveryLayoutInFull) {
    setYemianShihua(false);
    const std::vector<std::string> quan = pages();
    setYemianShihua(true);
    const std::vector<std::string> shi = pages();
    ASSERT_EQ(shi.size(), quan.size());
    for (size_t i = 0; i < shi.size(); ++i) EXPECT_EQ(diyiChabie(shi[i], quan[i]), "");
    if (const char* dump = std::getenv("SHEETFIT_DUMP")) {
        std::ofstream o(std::string(dump) + "/" + GetParam().name + ".txt");
        for (const std::string& y : shi) o << y;
        std::ofstream o2(std::string(dump) + "/" + GetParam().name + ".full.txt");
        for (const std::string& y : quan) o2 << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, SheetFitTrials, testing::ValuesIn(kAnli),
                         [](const testing::TestParamInfo<Anli>& i) { return std::string(i.param.name); });

}  // namespace
