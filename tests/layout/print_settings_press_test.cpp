// The print settings take each press where the user sees the control: on every screen, in both scripts, as
// first opened from the family-6 window's composed A2 sheet, with custom paper sizes typed and refused, brought
// forward by the window's 打印, rebuilt for another window and opened again after a cancel. Every control that
// takes a press lies inside its frame and the dialog, under no other such control, a simulated click at the
// centre of what is seen of it reaches it, and no state moves it.
#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/yuyanwenzi.h"
#include "output/formdysz.h"
#include "platform/controls.h"
#include "platform/testinput.h"
#include "program.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "support/screen.h"
#include "typewin/shell/familywindow.h"

namespace layout {
namespace {

// The five screens of the window layout tests, the commonest laptop screen and a wide one.
constexpr Pingmu kAnxiaPingmu[] = {{"640x480", 640, 480},     {"800x600", 800, 600},     {"1024x768", 1024, 768},
                                   {"1280x1024", 1280, 1024}, {"1920x1080", 1920, 1080}, {"1366x768", 1366, 768},
                                   {"2560x1080", 2560, 1080}};

bool jieshouAnxia(plat::Kind k) {
    using plat::Kind;
    return k == Kind::OptionButton || k == Kind::CheckBox || k == Kind::TextBox || k == Kind::CommandButton ||
           k == Kind::RichTextBox;
}

std::string mingzi(const plat::Control& c) {
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// The control of the form whose widget is w or holds it, nearest first; nullptr: none.
plat::Control* kongjian(plat::Form& f, QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p == f.window()) return nullptr;
        for (plat::Control* c : f.controls())
            if (c != &f && c->widget() == p) return c;
    }
    return nullptr;
}

bool shown(const plat::Control& c) { return c.widget() && c.widget()->isVisible(); }

bool usable(const plat::Control& c) {
    for (const plat::Control* p = &c; p; p = p->container())
        if (!p->enabled()) return false;
    return true;
}

class PrintSettingsPress : public ProgramTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<std::string> faults;
    // Where each pressable control lay in the first state: in screen pixels.
    std::map<std::string, QRect> first;

    void SetUp() override {
        const Pingmu& p = kAnxiaPingmu[std::get<0>(GetParam())];
        if (!start(p, std::get<1>(GetParam()))) GTEST_SKIP() << "no delivered data beside the tests";
        support::fixScreen(p.w * 15.0, p.h * 15.0, p.h * 15.0 - kRenwulan);
    }
    void TearDown() override {
        bj::formdysz().unload();
        if (bj::formzhua().exists()) {
            bj::formzhua().get().onQueryUnload = nullptr;
            bj::formzhua().unload();
        }
        stop();
    }

    // Family f opened from the main window, component 1 drawn on A<paper>, its print sheet composed.
    bj::FamilyWindow& composed(int f, int paper) {
        bj::Formzhua& m = bj::formzhua().get();
        m.array("Label4").onMouseMove(f, 0, 0, 10, 10);
        m.array("Label4").onClick(f);
        bj::FamilyWindow& w = bj::familyWindow(f);
        plat::sim::waitShown(w);
        plat::sim::click(w.image("Imaxigmu", 1));
        plat::sim::click(w.control("Comshilicanshu"));
        w.optionButton("Opzhihao", paper).setValue(true);
        plat::sim::click(w.control("Comhuitu"));
        plat::sim::click(w.control("Comsixihuitu"));
        plat::sim::click(w.control("Comdayiyula"));
        EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1) << "family " << f;
        return w;
    }
    static QRect rect(const plat::Control& c, QWidget* in) {
        return QRect(c.widget()->mapTo(in, QPoint(0, 0)), c.widget()->size());
    }

    // Every pressable control where it is drawn and reached by a click there.
    void jiancha(const std::string& stateName) {
        ASSERT_TRUE(bj::formdysz().exists()) << stateName;
        bj::Formdysz& d = bj::formdysz().get();
        plat::sim::waitShown(d);
        plat::doEvents();
        QWidget* win = d.window();
        const auto fault = [&](const std::string& s) { faults.push_back(stateName + ": " + s); };
        // Laid out whole: no step of its layout refused.
        if (bj::cuowujl.errjilu.find("formdysz/form_load") != std::string::npos) fault(bj::cuowujl.errjilu);
        std::vector<plat::Control*> anxia;
        for (plat::Control* c : d.controls())
            if (c != &d && shown(*c) && jieshouAnxia(c->kind())) anxia.push_back(c);
        ASSERT_FALSE(anxia.empty());

        for (plat::Control* c : anxia) {
            const QRect r = rect(*c, win);
            // Inside its frame and the dialog's client area.
            if (!win->rect().contains(r)) fault(mingzi(*c) + " reaches outside the dialog");
            if (c->container() && !rect(*c->container(), win).contains(r))
                fault(mingzi(*c) + " reaches outside " + mingzi(*c->container()));
            // Under no other control that takes presses: what covers the overlap takes the press there.
            for (plat::Control* o : anxia) {
                if (o == c) continue;
                const QRect i = r & rect(*o, win);
                if (i.isEmpty()) continue;
                if (kongjian(d, win->childAt(i.center())) == o) {
                    std::ostringstream s;
                    s << mingzi(*c) << " lies " << i.width() << "x" << i.height() << " px under " << mingzi(*o);
                    fault(s.str());
                }
            }
            // Where it was in the first state: no rebuild or re-show moves it.
            const QRect onScreen(win->mapToGlobal(r.topLeft()), r.size());
            const auto [at, inserted] = first.emplace(mingzi(*c), onScreen);
            if (!inserted && at->second != onScreen) fault(mingzi(*c) + " moved");
        }
        // A click at the centre of what is seen of each: the part no other control lies over.
        for (plat::Control* c : anxia) {
            if (c->kind() == plat::Kind::RichTextBox) continue;  // the help box: nothing to press in it
            const QRect r = rect(*c, win);
            QRegion seen(r);
            for (plat::Control* o : d.controls()) {
                if (o == &d || o == c || !shown(*o) || o->widget()->isAncestorOf(c->widget())) continue;
                const QRect i = r & rect(*o, win);
                if (!i.isEmpty() && kongjian(d, win->childAt(i.center())) == o) seen -= rect(*o, win);
            }
            if (seen.isEmpty()) {
                fault(mingzi(*c) + " is wholly covered");
                continue;
            }
            QRect largest;
            for (const QRect& g : seen)
                if (g.width() * g.height() > largest.width() * largest.height()) largest = g;
            const QPoint p = c->eventWidget()->mapFrom(win, largest.center());
            const double x = p.x() * 15.0 + 7, y = p.y() * 15.0 + 7;
            plat::Control* hit = kongjian(d, win->childAt(largest.center()));
            if (hit != c) {
                fault("a click on " + mingzi(*c) + " reaches " + (hit ? mingzi(*hit) : "the dialog"));
                continue;
            }
            if (!usable(*c)) continue;  // a disabled group shows its choice only
            switch (c->kind()) {
            case plat::Kind::OptionButton: {
                auto& o = static_cast<plat::OptionButton&>(*c);
                plat::sim::click(*c, x, y);
                if (!o.value()) fault("a click on " + mingzi(*c) + " selects another option");
                break;
            }
            case plat::Kind::TextBox:
                plat::sim::click(*c, x, y);
                if (!c->hasFocus()) fault("a click on " + mingzi(*c) + " leaves it without the focus");
                break;
            case plat::Kind::CommandButton: {
                // The press is counted in place of the button's work, which would close the dialog.
                auto& b = static_cast<plat::CommandButton&>(*c);
                int pressed = 0;
                const auto own = std::exchange(b.onClick, [&pressed] { ++pressed; });
                plat::sim::click(*c, x, y);
                b.onClick = own;
                if (pressed != 1) fault("a click on " + mingzi(*c) + " does not press it");
                break;
            }
            default: break;
            }
        }
    }
};

TEST_P(PrintSettingsPress, EveryPressReachesTheControlDrawnUnderThePointer) {
    bj::Formzhua& m = bj::formzhua().get();
    m.show();
    plat::sim::waitShown(m);
    bj::guanbiFengmian();
    bj::FamilyWindow& w6 = composed(6, 2);
    plat::sim::click(w6.control("Comdayi"));
    jiancha("opened");

    // Custom sizes typed, one of them missing: refused, the dialog stays open with the entries.
    {
        bj::Formdysz& d = bj::formdysz().get();
        d.textBox("Textwid").setText("150");
        d.textBox("Texthei").setText("");
        boxes.clear();
        d.commandButton("Comqure").onClick();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().prompt, bj::texts(224));
    }
    jiancha("custom sizes refused");

    plat::sim::click(w6.control("Comdayi"));
    jiancha("brought forward by the window's 打印");

    bj::FamilyWindow& w1 = composed(1, 2);
    plat::sim::click(w1.control("Comdayi"));
    ASSERT_EQ(bj::formdysz().get().suoshu().get(), &w1);
    jiancha("rebuilt for another window");

    bj::formdysz().get().commandButton("Comquxi").onClick();
    plat::doEvents();
    ASSERT_FALSE(bj::formdysz().exists());
    plat::sim::click(w1.control("Comdayi"));
    jiancha("opened again after a cancel");

    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    return std::string(kAnxiaPingmu[std::get<0>(i.param)].name) + "_" + kYuyan[std::get<1>(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Screens, PrintSettingsPress,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kAnxiaPingmu))),
                                          testing::Range(0, 2)),
                         caseName);

}  // namespace
}  // namespace layout
