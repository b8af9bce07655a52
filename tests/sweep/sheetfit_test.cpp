// The composed print sheets on the delivered data: for the seven computing components, at their example
// values and at their largest division counts, on every paper A0-A4 in both orientations, every view the
// button bar offers is taken to the print-preview and print pages and composed. On the composed picture
// nothing of a view picture's drawing (figure, dimensions, caption, value table) may lie outside the page
// frame, under the title block or outside its own picture; the caption is there; and the sheet opens with its
// top-left corner on the screen below the button bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/testinput.h"
#include "support/delivered.h"
#include "typewin/shell/familywindow.h"

using namespace bj;

namespace {

struct Kuang {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inside(const Kuang& o, double tol = 0) const {
        return x0 >= o.x0 - tol && y0 >= o.y0 - tol && x1 <= o.x1 + tol && y1 <= o.y1 + tol;
    }
    bool overlaps(const Kuang& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Kuang shifted(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    std::string str() const {
        std::ostringstream s;
        s << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return s.str();
    }
};

// The component, its division-count boxes and their largest accepted values.
struct Gouj {
    int family;
    std::vector<std::pair<int, int>> zuida;  // parameter box, largest value
};
const Gouj kGoujian[] = {{1, {{5, 360}}}, {2, {}},         {3, {{7, 360}}},         {4, {{5, 360}}},
                         {5, {}},         {6, {{10, 48}}}, {7, {{3, 48}, {4, 360}}}};

struct Chicun {
    const char* name;
    double w, h;
};
constexpr Chicun kPingmu[] = {{"800x600", 12000, 9000}, {"1280x1024", 19200, 15360}};

// family index, paper 0..4, orientation, largest counts, screen
using Anli = std::tuple<int, int, int, bool, int>;

class SheetFit : public support::DeliveredProgramTest, public testing::WithParamInterface<Anli> {
protected:
    void SetUp() override {
        const auto& [gj, zhi, fx, zuida, pm] = GetParam();
        startDelivered("sheetfit", kPingmu[pm].w, kPingmu[pm].h, 0);
    }

    // The bottom of the button bar: the lowest edge of the visible buttons on the window's top row.
    static double anniulanDi(plat::Form& w) {
        double di = 0;
        for (plat::Control* c : w.controls()) {
            if (!c->visible() || !dynamic_cast<plat::CommandButton*>(c)) continue;
            if (c->top() <= pingmu.gundongji) di = std::max(di, c->top() + c->height());
        }
        return di;
    }

    // The composed sheet checked against its page frame and title block.
    void checkComposed(plat::Form& w, const std::string& caption) {
        const plat::PictureBox& dy = w.pictureBox("Picdayin");
        ASSERT_TRUE(dy.visible());
        const auto& ops = dy.canvas().displayList();
        // The page frame: the first four lines; the title block: the last picture painted.
        ASSERT_GE(ops.size(), 5u);
        Kuang frame{1e18, 1e18, -1e18, -1e18};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(ops[i].kind, plat::OpKind::Line);
            frame = {std::min({frame.x0, ops[i].x1, ops[i].x2}), std::min({frame.y0, ops[i].y1, ops[i].y2}),
                     std::max({frame.x1, ops[i].x1, ops[i].x2}), std::max({frame.y1, ops[i].y1, ops[i].y2})};
        }
        std::vector<const plat::DrawOp*> pics;
        for (const auto& op : ops)
            if (op.kind == plat::OpKind::PaintCanvas) pics.push_back(&op);
        ASSERT_GE(pics.size(), 2u);
        const plat::DrawOp& btl = *pics.back();
        const Kuang biaotilan{btl.x1, btl.y1, btl.x1 + btl.w, btl.y1 + btl.h};
        EXPECT_TRUE(biaotilan.inside(frame, 30)) << "title block " << biaotilan.str() << " frame " << frame.str();
        bool captionSeen = false;
        for (size_t p = 0; p + 1 < pics.size(); ++p) {
            const plat::DrawOp& pic = *pics[p];
            const Kuang own{pic.x1, pic.y1, pic.x1 + pic.w, pic.y1 + pic.h};
            ASSERT_TRUE(pic.canvas);
            int bad = 0;
            for (const auto& op : pic.canvas->ops) {
                const plat::InkRect m = plat::inkBounds(op);
                const Kuang k = Kuang{m.x0, m.y0, m.x1, m.y1}.shifted(pic.x1, pic.y1);
                if (op.kind == plat::OpKind::Text && op.text == caption) captionSeen = true;
                const bool ok = k.inside(own, 15) && k.inside(frame, 15) && !k.overlaps(biaotilan);
                if (!ok && bad++ < 3)
                    ADD_FAILURE() << "picture " << p << " item " << static_cast<int>(op.kind) << " '" << op.text
                                  << "' at " << k.str() << " picture " << own.str() << " frame " << frame.str()
                                  << " title block " << biaotilan.str();
            }
        }
        EXPECT_TRUE(captionSeen) << "caption '" << caption << "' not on the sheet";
        // The sheet's top-left corner on the screen, below the button bar.
        const plat::ScreenMetrics sm = plat::screen();
        EXPECT_GE(dy.top(), anniulanDi(w)) << "sheet top under the button bar";
        EXPECT_GE(dy.left(), 0);
        EXPECT_LT(dy.top(), sm.heightTwips);
        EXPECT_LT(dy.left(), sm.widthTwips);
    }
};

TEST_P(SheetFit, NothingDrawnLiesOutsideTheFrameOrUnderTheTitleBlock) {
    const auto& [gj, zhi, fx, zuida, pm] = GetParam();
    const Gouj& c = kGoujian[gj];
    FamilyWindow& w = open(c.family);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    press(w, "Comshilicanshu");
    if (zuida)
        for (const auto& [box, v] : c.zuida) w.textBox("Text1", box).setText(std::to_string(v));
    press(w, "Comhuitu");
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    tuzhizt.zhizhanghao = static_cast<int16_t>(zhi);
    tuzhizt.tuzhifangxiang = static_cast<uint8_t>(fx);
    for (const std::string& view : offeredViews(w)) {
        SCOPED_TRACE(view);
        press(w, view);
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        const std::string caption = tuzhizt.tubiaoti;
        for (int page : {4, 5}) {
            SCOPED_TRACE("page " + std::to_string(page));
            if (page == 4) {
                gongzuozt.minglingci = "yulahuitu";
                w.azgl();
            } else {
                press(w, "Comsixihuitu");
            }
            ASSERT_EQ(gongzuozt.chuangkouzhuangtai, page);
            press(w, "Comdayiyula");
            ASSERT_NO_FATAL_FAILURE(checkComposed(w, caption));
        }
        press(w, "Comqupihuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
}

std::string anliName(const testing::TestParamInfo<Anli>& i) {
    const auto& [gj, zhi, fx, zuida, pm] = i.param;
    std::string pingmu = kPingmu[pm].name;
    std::replace(pingmu.begin(), pingmu.end(), 'x', '_');
    return "F" + std::to_string(kGoujian[gj].family) + "_A" + std::to_string(zhi) + (fx ? "_portrait" : "_landscape") +
           (zuida ? "_largest_" : "_example_") + pingmu;
}

// Every component x paper x orientation x screen at its example values, and at its largest division counts
// where it has any.
std::vector<Anli> anli() {
    std::vector<Anli> v;
    for (int gj = 0; gj < 7; ++gj)
        for (int zhi = 0; zhi < 5; ++zhi)
            for (int fx = 0; fx < 2; ++fx)
                for (bool zuida : {false, true})
                    for (int pm = 0; pm < 2; ++pm)
                        if (!zuida || !kGoujian[gj].zuida.empty()) v.emplace_back(gj, zhi, fx, zuida, pm);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFit, testing::ValuesIn(anli()), anliName);

}  // namespace
