// The sheet on small and large screens: on the drawing, preview and print pages, with the composed sheet and
// with the coordinate figure and its point table, every picture of the sheet can be brought into view with the
// scroll bars (and the mouse wheel moves them), and nothing of the sheet is painted outside the drawing area.
#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/testinput.h"
#include "support/delivered.h"

using namespace bj;

namespace {

struct Screen {
    const char* name;
    double w, h;  // twips
};
constexpr Screen kScreens[] = {{"800x600", 12000, 9000}, {"1280x1024", 19200, 15360}};
struct Paper {
    const char* name;
    int paper, fangxiang;  // A-number; 0 landscape, 1 portrait
};
constexpr Paper kPapers[] = {{"A4_landscape", 4, 0}, {"A3_portrait", 3, 1}};

// A rectangle in the window's pixels.
QRect inWindow(const plat::Control& c) {
    const QWidget* w = c.widget();
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

class Viewport : public support::DeliveredProgramTest, public testing::WithParamInterface<std::tuple<int, int, int>> {
protected:
    std::vector<std::string> faults;

    void SetUp() override {
        const Screen& s = kScreens[std::get<0>(GetParam())];
        startDelivered("viewport", s.w, s.h, std::get<2>(GetParam()));
    }

    // The drawing area as the user sees it: the window's client area, left of the vertical bar and above the
    // horizontal one where they are on show.
    static QRect shitu(plat::Form& w) {
        const QWidget* c = w.widget();
        QRect r(QPoint(0, 0), c->size());
        const plat::Control& hs = w.control("HScroll1");
        const plat::Control& vs = w.control("VScroll1");
        if (vs.visible()) r.setRight(inWindow(vs).left() - 1);
        if (hs.visible()) r.setBottom(inWindow(hs).top() - 1);
        return r;
    }

    // What the sheet paints lies inside the drawing area.
    void meiyouWai(plat::Form& w, const std::string& chu) {
        plat::doEvents();
        const QRect s = shitu(w);
        for (const char* n : {"Picframe", "Picdayin", "Shapezhix"}) {
            const plat::Control& c = w.control(n);
            if (!c.visible()) continue;
            const QWidget* q = c.widget();
            QRegion seen = q->mask().isEmpty() ? QRegion(q->rect()) : q->mask().intersected(q->rect());
            seen.translate(q->mapTo(q->window(), QPoint(0, 0)));
            const QRect b = seen.boundingRect();
            if (!seen.isEmpty() && !s.contains(b)) {
                std::ostringstream o;
                o << chu << ": " << n << " paints " << b.left() << "," << b.top() << " - " << b.right() << ","
                  << b.bottom() << " outside the view " << s.right() << "x" << s.bottom();
                faults.push_back(o.str());
            }
        }
    }

    // Each picture on show can be scrolled whole into view: with the bars at their ends its far edges come
    // inside the drawing area (with the bars in between, everything between them).
    void quanbuKeda(plat::Form& w, const std::string& chu, const std::vector<const char*>& tupianMing) {
        plat::HScrollBar& hs = w.hScrollBar("HScroll1");
        plat::VScrollBar& vs = w.vScrollBar("VScroll1");
        for (const char* n : tupianMing) {
            const plat::Control& c = w.control(n);
            bool shown = true;
            for (const plat::Control* p = &c; p; p = p->container()) shown = shown && p->visible();
            if (!shown) continue;
            int seenLeft = 0, seenRight = 0, seenTop = 0, seenBottom = 0;
            for (const int h : {hs.min(), hs.max()}) {
                for (const int v : {vs.min(), vs.max()}) {
                    if (hs.visible()) hs.setValue(h);
                    if (vs.visible()) vs.setValue(v);
                    plat::doEvents();
                    const QRect s = shitu(w), r = inWindow(c);
                    seenLeft += r.left() >= s.left();
                    seenRight += r.right() <= s.right();
                    seenTop += r.top() >= s.top() + 1;
                    seenBottom += r.bottom() <= s.bottom();
                }
            }
            if (!seenLeft || !seenRight || !seenTop || !seenBottom) {
                std::ostringstream o;

                o << chu << ": " << n << " cannot be scrolled whole into view (left " << seenLeft << ", right "
                  << seenRight << ", top " << seenTop << ", bottom " << seenBottom << ")";
                faults.push_back(o.str());
            }
        }
        // The wheel moves the vertical bar.
        if (vs.visible()) {
            vs.setValue(vs.max() / 2);
            const int qian = vs.value();
            w.control(tupianMing.front()).onMouseWheel(-120, false);
            if (vs.value() <= qian) faults.push_back(chu + ": the wheel does not scroll down");
        }
    }
};

TEST_P(Viewport, EveryPartOfTheSheetCanBeReachedAndNothingIsPaintedOutsideTheView) {
    const Paper& p = kPapers[std::get<1>(GetParam())];
    FamilyWindow& w = open(1);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    press(w, "Comshilicanshu");
    press(w.optionButton("Opzhihao", p.paper), "paper");
    press(w.optionButton("Optzfx", p.fangxiang), "orientation");
    press(w, "Comhuitu");
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    const std::vector<const char*> tupianMing = {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"};
    const auto yemian = [&](const std::string& chu) {
        meiyouWai(w, chu);
        quanbuKeda(w, chu, tupianMing);
        meiyouWai(w, chu + " scrolled");
    };
    yemian("drawing page");
    // The coordinate figure with its point table.
    plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
    press(w, "Comzbsj");
    yemian("coordinate figure");
    gongzuozt.minglingci = "yulahuitu";
    w.azgl();
    yemian("preview page");
    press(w, "Comsixihuitu");
    yemian("print page");
    press(w, "Comdayiyula");
    ASSERT_EQ(dayinsz.dayintuhecheng, 1);
    meiyouWai(w, "composed sheet");
    quanbuKeda(w, "composed sheet", {"Picdayin"});
    meiyouWai(w, "composed sheet scrolled");
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

// A notch of the wheel scrolls the sheet as far as other programs on the desktop scroll: its lines a notch,
// on the drawing page, the print page and the composed sheet, down and back up.
TEST_P(Viewport, AWheelNotchScrollsTheDesktopsLines) {
    const Paper& p = kPapers[std::get<1>(GetParam())];
    FamilyWindow& w = open(1);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    press(w, "Comshilicanshu");
    press(w.optionButton("Opzhihao", p.paper), "paper");
    press(w.optionButton("Optzfx", p.fangxiang), "orientation");
    press(w, "Comhuitu");
    const double hang = plat::wheelScrollLines() * plat::kWheelLinePixels;
    int scrolled = 0;
    const auto notch = [&](const std::string& chu, const char* how) {
        SCOPED_TRACE(chu);
        plat::VScrollBar& vs = w.vScrollBar("VScroll1");
        if (!vs.visible() || tuzhizt.gundongbuy <= 0) return;
        ++scrolled;
        const plat::Control& sheet = w.control(dayinsz.dayintuhecheng == 1 ? "Picdayin" : "Picframe");
        vs.setValue(vs.max() / 2);
        for (const int delta : {-120, 120}) {
            const double before = sheet.top();
            // What the bar can still move that way, in pixels.
            const double rest = (delta < 0 ? vs.max() - vs.value() : vs.value() - vs.min()) * tuzhizt.gundongbuy /
                                plat::screen().twipsPerPixelY;
            w.control(how).onMouseWheel(delta, false);
            const double moved = std::fabs(sheet.top() - before) / plat::screen().twipsPerPixelY;
            EXPECT_NEAR(moved, std::min(hang, rest), 1.5) << "pixels a notch " << (delta < 0 ? "down" : "up");
        }
    };
    notch("drawing page", "Picture1");
    press(w, "Comsixihuitu");
    notch("print page", "Picture1");
    press(w, "Comdayiyula");
    ASSERT_EQ(dayinsz.dayintuhecheng, 1);
    notch("composed sheet", "Picdayin");
    // On the small screen, and with the tall A3 sheet, something is larger than the view.
    if (std::get<0>(GetParam()) == 0 || p.fangxiang == 1) {
        EXPECT_GT(scrolled, 0) << "no page to scroll";
    }
}

std::string name(const testing::TestParamInfo<std::tuple<int, int, int>>& i) {
    return std::string(kScreens[std::get<0>(i.param)].name) + "_" + kPapers[std::get<1>(i.param)].name +
           (std::get<2>(i.param) ? "_traditional" : "_simplified");
}

INSTANTIATE_TEST_SUITE_P(Screens, Viewport,
                         testing::Combine(testing::Range(0, 2), testing::Range(0, 2), testing::Values(0, 1)), name);

}  // namespace
