#include "typewin/shell/family567.h"

#include <functional>
#include <string>

#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/kjsza.h"
#include "typewin/shell/familywindow.h"

namespace bj {

namespace {

// Two credit lines, printed on the window around the draw button.
constexpr const char* kZuozhe1 = "设计：Kestrune";
constexpr const char* kZuozhe2 = "编程：Kestrune";

// Keeps the handler bound before, wrapped: the window first becomes the active one.
std::function<void()> own(FamilyWindow* w, std::function<void()> h) {
    return [w, h = std::move(h)] {
        if (!w->isActive()) w->activate();
        h();
    };
}

void zuozheXian(FamilyWindow& w) {
    plat::CommandButton& b = w.commandButton("Comhuitu");
    const double top = b.top(), bottom = b.top() + b.height();
    const auto line = [&](const char* name, const char* text, double y) {
        plat::Label& l = w.has(name) ? w.label(name) : w.add<plat::Label>(name);
        l.setAutoSize(true);
        l.setBackStyle(0);
        l.setFontSize(20);
        l.setForeColor(plat::qbColor(12));
        l.setCaption(text);
        l.setLeft(1000);
        l.setTop(y);
        l.setVisible(true);
    };
    line("Labzuozhe1", kZuozhe1, top - 500);
    line("Labzuozhe2", kZuozhe2, bottom + 100);
}

}  // namespace

void bangding567(FamilyWindow& w) {
    FamilyWindow* win = &w;
    const int f = w.family();

    // Family 6's draw button: the fixed word prints the credit lines and draws nothing.
    if (f == 6) {
        w.commandButton("Comhuitu").onClick = own(win, [win] {
            if (win->textBox("Text1", 1).text() == kZuozheCi) {
                zuozheXian(*win);
                return;
            }
            if (gouzi().huitu) gouzi().huitu();
        });
    }

    // Family 5: a click on the component picture also brings the enlarged help box back.
    if (f == 5) {
        w.image("Images").onClick = own(win, [win] {
            plat::Control& help = win->control("RcText2");
            if (help.top() == pingmu.bzkuangtop) {
                help.setTop(pingmu.bzkuangpingshitop);
                kjsza();
            }
        });
    }

    // The variant view of family 6 lays the current view out again, once until a view button clears it.
    if (f == 6) {
        w.control("Comxiatu1a").onClick = own(win, [win] {
            Gongzuozt& g = gongzuozt;
            if (g.shitu1a == 1) return;
            g.shitu1a = 1;
            g.bujuyouxiao = 0;
            win->bjzkt();
        });
    } else {
        w.control("Comxiatu1a").onClick = nullptr;
    }

    // View 5 of family 7.
    if (f == 7) {
        w.control("Comshitu2").onClick = own(win, [win] {
            Gongzuozt& g = gongzuozt;
            g.xuanshitu = 5;
            g.minglingci = "xiatu";
            g.shitugaidong[g.dqshitu] = 0;
            win->azgl();
        });
    } else {
        w.control("Comshitu2").onClick = nullptr;
    }

    // These windows have no quick-unfold button handler.
    w.control("Comkjzk").onClick = nullptr;

    // New layout of the current view, on the drawing and print pages only.
    w.control("Comtuxuhao").onClick = own(win, [win] {
        Gongzuozt& g = gongzuozt;
        if (!drawingPage(g.chuangkouzhuangtai)) return;
        g.bujuyouxiao = 0;
        win->bjzkt();
        win->control("Picframe").setVisible(true);
    });

    // Family 7 leaves Picture3 alone on the print pages of its second component.
    if (f == 7) {
        plat::Control& p3 = w.control("Picture3");
        p3.onMouseDown = [win, prev = p3.onMouseDown](int button, int shift, double x, double y) {
            if (!win->isActive()) win->activate();
            const Gongzuozt& g = gongzuozt;
            if (printPage(g.chuangkouzhuangtai) && g.zileixinghao == 2) return;
            if (prev) prev(button, shift, x, y);
        };
    }

    // Family 6 traps run-time errors in the releases of the rubber band on the overlays.
    if (f == 6) {
        const char* const overlays[] = {"Imagetext", "Imagetext2", "Imagetext3", "Imagetext4"};
        const char* const names[] = {"imagetext", "imagetext2", "imagetext3", "imagetext4"};
        for (int k = 0; k < 4; ++k) {
            plat::Control& o = w.control(overlays[k]);
            if (!o.onMouseUp) continue;
            const std::string where = std::string("  formbj6hb/") + names[k] + "   Err.Number：";
            o.onMouseUp = [prev = o.onMouseUp, where](int button, int shift, double x, double y) {
                ErrorTrap t(where, Handler::RecordErrchul);
                t([&] { prev(button, shift, x, y); });
            };
        }
    }
}

}  // namespace bj
