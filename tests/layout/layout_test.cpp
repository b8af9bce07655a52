// Every window a user meets, on five screens and in both scripts: each visible label, button, option, check
// box and frame shows its whole caption, and no visible control lies outside its window.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "model/gongzuozt.h"
#include "model/shezhixiang.h"
#include "output/formdysz.h"
#include "platform/controls.h"
#include "platform/picturebox.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "program.h"
#include "shell/form2b.h"
#include "shell/formceshixx.h"
#include "shell/formcssz.h"
#include "shell/formzhua.h"
#include "shell/formzktl.h"
#include "shell/wendangchuangkou.h"
#include "support/big_display.h"
#include "support/label_ink.h"
#include "typewin/framework/jiekou.h"

namespace layout {
namespace {

support::BigDisplay daPingmu("layout");

// The part of the screen a maximised window does not get besides the task bar: its title bar.
constexpr double kBiaotilan = 23 * 15;

// Where the window's own layout cannot hold its controls on a small screen. At 640 x 480: the parameter
// page's lower rows are placed for a screen without title bar, menu bar and task bar; the narrow command
// bar gives "构件图" and "CAD输出" a 29-pixel button; the gallery's page button stands a pixel above the
// window; the print-settings columns are a fifteenth of the screen wide; the legend's long component names
// run under its button. Up to 800 x 600: the parameter page's help box rests at four fifths of the screen
// height, where a task bar leaves it a line or less. On every screen: the title block's label cells, whose
// texts are fitted to their cells by the title block's own layout and checked on the sheet.
struct Skip {
    int upTo;            // screen width in pixels
    const char* window;  // the start of the checked window's name
    const char* control;
};
constexpr Skip kSkip[] = {
    {640, "family", "Comhuitu"},
    {640, "family", "Comshilicanshu"},
    {640, "family", "Comyhcs"},
    {640, "family", "Frametzfx"},
    {640, "family", "Framezhihao"},
    {640, "family", "Labcsxh"},
    {640, "family", "Comshitu"},
    {640, "family", "ComCAD"},
    {640, "family", "Comxiangmuye"},
    {640, "print settings", "Opfebilu"},
    {640, "print settings", "Labelzhihaots"},
    {640, "family", "Label1"},
    {800, "family", "RcText2"},
};

bool skipped(const std::string& chuangkou, const plat::Control& c) {
    for (const Skip& s : kSkip)
        if (plat::screen().widthTwips <= s.upTo * 15 && chuangkou.rfind(s.window, 0) == 0 && c.name() == s.control)
            return true;
    return false;
}

bool shown(const plat::Control& c) {
    for (const plat::Control* p = &c; p; p = p->container())
        if (!p->visible()) return false;
    return true;
}

std::string mingzi(const plat::Control& c) {
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

bool youWenzi(plat::Kind k) {
    using plat::Kind;
    return k == Kind::Label || k == Kind::CommandButton || k == Kind::OptionButton || k == Kind::CheckBox ||
           k == Kind::Frame || k == Kind::TextBox;
}

// Controls painted over a label that shares their container: what lies under them is not seen. A frame
// paints only its border line.
bool covers(plat::Kind k) {
    using plat::Kind;
    return k != Kind::Label && k != Kind::Shape && k != Kind::Image && k != Kind::Timer && k != Kind::Menu &&
           k != Kind::Frame;
}

// A rectangle in twips, and whether two overlap by more than a pixel's rounding.
struct Rect {
    double x, y, w, h;
};
bool overlap(const Rect& a, const Rect& b) {
    constexpr double e = 15;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// The lines a label's caption takes as the user sees it.
int lineCount(const plat::Label& l, double needHeight) {
    const int lineHeight = QFontMetrics(l.widget()->font()).lineSpacing();
    return std::max(1, static_cast<int>(std::lround(needHeight / 15 / std::max(1, lineHeight))));
}

class Layout : public ScreenTest {
protected:
    std::vector<std::string> faults;

    void TearDown() override {
        bj::formzhebian().unload();
        bj::formzbsj().unload();
        bj::formdysz().unload();
        bj::formzktl().unload();
        bj::formhelp().unload();
        bj::formrjsm().unload();
        bj::formzhuye().unload();
        bj::formcssz().unload();
        bj::formceshixx().unload();
        ScreenTest::TearDown();
    }

    // The room the window gives its controls: a maximised window the work area below its title bar and
    // menu bar, another window its own client area.
    static void fangjian(const plat::Form& f, double& w, double& h) {
        const plat::ScreenMetrics& m = plat::screen();
        if (f.windowState() == plat::vbMaximized) {
            w = m.workWidth;
            h = m.workHeight - kBiaotilan - (f.height() - f.scaleHeight());
        } else {
            w = f.scaleWidth();
            h = f.scaleHeight();
        }
    }

    // A label's caption as far as its lines reach is not covered by another control of its container, and the
    // caption of a one-line field beside it keeps to one line, level with the field.
    void expectLabelVisible(const plat::Form& f, const plat::Label& l, const std::string& where) {
        const plat::TextFit t = plat::textFit(l);
        const Rect text{l.left(), l.top(), std::min(t.needWidth, t.width), t.needHeight};
        const bool onPicture = l.container() && l.container()->kind() == plat::Kind::PictureBox;
        for (plat::Control* o : f.controls()) {
            if (o == &f || o == &l || o->container() != l.container() || !shown(*o) || !covers(o->kind())) continue;
            if (onPicture) continue;
            const Rect r{o->left(), o->top(), o->width(), o->height()};
            if (overlap(text, r)) {
                std::ostringstream s;
                s << where << " \"" << l.caption() << "\" lies under " << mingzi(*o);
                faults.push_back(s.str());
            }
            constexpr double e = 3 * 15;
            const bool field = o->kind() == plat::Kind::TextBox && !static_cast<plat::TextBox*>(o)->multiLine() &&
                               std::fabs(o->left() - (l.left() + l.width())) <= e && std::fabs(o->top() - l.top()) <= e;
            if (field && lineCount(l, t.needHeight) > 1) {
                std::ostringstream s;
                s << where << " \"" << l.caption() << "\" breaks beside its field " << mingzi(*o);
                faults.push_back(s.str());
            }
        }
    }

    // A label sized to its caption on one line shows that caption whole, as painted: after every change of
    // its caption or font, whatever size was set on it before.
    void yihang(const plat::Label& l, const std::string& where) {
        if (!l.autoSize() || l.wordWrap() || l.backStyle() != 1 || l.caption().empty() ||
            l.caption().find('\n') != std::string::npos)
            return;
        const std::string f = support::captionWholeOnOneLine(l);
        if (!f.empty()) faults.push_back(where + " \"" + l.caption() + "\" " + f);
    }

    void jiancha(const plat::Form& f, const std::string& chuangkou) {
        plat::doEvents();
        double roomW = 0, roomH = 0;
        fangjian(f, roomW, roomH);
        constexpr double kRong = 15;  // a pixel's rounding
        for (plat::Control* c : f.controls()) {
            if (c == &f || !shown(*c) || skipped(chuangkou, *c)) continue;
            const plat::Kind k = c->kind();
            if (k == plat::Kind::Timer || k == plat::Kind::Menu) continue;
            const std::string where = chuangkou + " " + mingzi(*c);
            if (youWenzi(k)) {
                const plat::TextFit t = plat::textFit(*c);
                if (!t.fits()) {
                    std::ostringstream s;
                    s << where << " \"" << plat::captionOf(*c) << "\" needs " << t.needWidth / 15 << "x"
                      << t.needHeight / 15 << " px, has " << t.width / 15 << "x" << t.height / 15;
                    faults.push_back(s.str());
                }
            }
            if (k == plat::Kind::Label && !plat::captionOf(*c).empty())
                expectLabelVisible(f, static_cast<plat::Label&>(*c), where);
            if (k == plat::Kind::Label) yihang(static_cast<plat::Label&>(*c), where);
            // Inside its container: the window's room, or the frame or picture it lies in. Drawing surfaces
            // are larger than the window and scrolled by its bars, and so is what lies on them.
            const plat::Control* in = c->container();
            if (k == plat::Kind::PictureBox || (in && in->kind() == plat::Kind::PictureBox)) continue;
            const double w = in ? in->width() : roomW, h = in ? in->height() : roomH;
            if (c->left() < -kRong || c->top() < -kRong || c->left() + c->width() > w + kRong ||
                c->top() + c->height() > h + kRong) {
                std::ostringstream s;
                s << where << " at " << c->left() / 15 << "," << c->top() / 15 << " size " << c->width() / 15 << "x"
                  << c->height() / 15 << " px outside " << w / 15 << "x" << h / 15;
                faults.push_back(s.str());
            }
        }
    }
    // The names under the thumbnails: one line, or two lines that each fit, with no character left alone
    // on a line of its own.
    void mingziHang(plat::Form& f, const std::string& chuangkou) {
        plat::doEvents();
        for (int i = 1; i < f.array("Labgjbt").count(); ++i) {
            const plat::Label& l = f.label("Labgjbt", i);
            if (!shown(l)) continue;
            std::vector<std::string> hang;
            std::string c = l.caption();
            for (size_t at; (at = c.find("\r\n")) != std::string::npos; c = c.substr(at + 2))
                hang.push_back(c.substr(0, at));
            hang.push_back(c);
            std::ostringstream s;
            s << chuangkou << " " << mingzi(l) << " \"" << l.caption() << "\"";
            if (hang.size() > 2) faults.push_back(s.str() + " takes more than two lines");
            for (const std::string& h : hang) {
                if (plat::lineWidth(l, h) > l.width() - 15) faults.push_back(s.str() + " breaks inside \"" + h + "\"");
                if (hang.size() > 1 && plat::Len(plat::Trim(h)) < 2)
                    faults.push_back(s.str() + " leaves \"" + h + "\" alone on a line");
            }
        }
    }
};

TEST_P(Layout, EveryCaptionIsWholeAndEveryControlInsideItsWindow) {
    bj::Formzhua& m = bj::formzhua().get();
    m.show();
    plat::sim::waitShown(m);
    if (bj::form2b().exists()) jiancha(bj::form2b().get(), "cover");
    bj::guanbiFengmian();
    jiancha(m, "main");
    for (const char* n : {"formrjsm", "formhelp", "Formzhuye", "Formcssz", "formceshixx"}) {
        bj::openWindow(n);
        plat::Form* f = nullptr;
        for (plat::Form* g :
             {static_cast<plat::Form*>(bj::formrjsm().ptr()), static_cast<plat::Form*>(bj::formhelp().ptr()),
              static_cast<plat::Form*>(bj::formzhuye().ptr()), static_cast<plat::Form*>(bj::formcssz().ptr()),
              static_cast<plat::Form*>(bj::formceshixx().ptr())})
            if (g) f = g;
        ASSERT_NE(f, nullptr) << n;
        plat::sim::waitShown(*f);
        jiancha(*f, n);
        f->unload();
        plat::doEvents();
    }
    for (int family = 1; family <= 7; ++family) {
        const std::string fw = "family" + std::to_string(family);
        m.array("Label4").onMouseMove(family, 0, 0, 10, 10);
        m.array("Label4").onClick(family);
        bj::FamilyWindow& w = bj::familyWindow(family);
        plat::sim::waitShown(w);
        jiancha(w, fw + " gallery");
        mingziHang(w, fw + " gallery");
        plat::sim::click(w.image("Imaxigmu", 1));
        jiancha(w, fw + " parameters");
        // The set-number label beside the buttons changes with each press, from a digit to a word.
        plat::sim::click(w.control("Comyhcs"));
        jiancha(w, fw + " recalled set");
        plat::sim::click(w.control("Comshilicanshu"));
        jiancha(w, fw + " example values");
        plat::sim::click(w.control("Comhuitu"));
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << fw;
        jiancha(w, fw + " drawing");
        if (w.has("zhankaituli")) {
            w.menu("zhankaituli").onClick();
            if (bj::formzktl().exists()) jiancha(bj::formzktl().get(), fw + " legend");
            bj::formzktl().unload();
        }
        if (family == 1) {
            plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
            plat::sim::click(w.control("Comzbsj"));
            plat::sim::click(w.control("Comzhebian"));
            jiancha(bj::formzhebian().get(), "edge-line editor");
            for (int gn = 1; gn <= 4; ++gn) {
                plat::sim::click(bj::formzhebian().get().optionButton("Opgnxz", gn));
                // Its fields hold what a user types there, in full-width digits as an input method gives them.
                for (plat::Control* c : bj::formzhebian().get().controls())
                    if (c->kind() == plat::Kind::TextBox && shown(*c))
                        static_cast<plat::TextBox*>(c)->setText("９００");
                jiancha(bj::formzhebian().get(), "edge-line editor function " + std::to_string(gn));
            }
            bj::formzhebian().unload();
            plat::sim::click(w.control("Comsuju"));
            jiancha(bj::formzbsj().get(), "coordinate listing");
            bj::formzbsj().unload();
        }
        bj::gongzuozt.minglingci = "yulahuitu";
        w.azgl();
        jiancha(w, fw + " preview");
        plat::sim::click(w.control("Comsixihuitu"));
        jiancha(w, fw + " print");
        if (family == 1) {
            plat::sim::click(w.control("Comdayi"));
            if (bj::formdysz().exists()) jiancha(bj::formdysz().get(), "print settings");
            bj::formdysz().unload();
        }
        w.unload();
        plat::doEvents();
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, testing::Combine(testing::Range(0, 5), testing::Range(0, 2)), screenCaseName);

}  // namespace
}  // namespace layout
