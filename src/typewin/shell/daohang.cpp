/*
 * Binds a family window's menus, command buttons and Timer1 to their handlers, and installs the
 * draw command, the dispatcher and the parameter-set procedures into the shared hook table. Each
 * handler is wrapped so that its own window becomes the active one before it runs, because the
 * handlers read and write the shared gongzuozt record of the active window. Controls the window
 * lacks are skipped, and handlers already bound are kept. The one exception is family 1's
 * Comsurucasu, whose earlier handler is wrapped rather than kept.
 */
#include "typewin/shell/daohang.h"

#include <functional>
#include <string>

#include "catalogue/catalogue.h"
#include "model/gongzuozt.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/huitu.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/familywindow.h"

namespace bj {

namespace {

// An empty hook is skipped, so a button whose subsystem installed nothing does nothing when
// clicked.
void call(const std::function<void()>& f) {
    if (f) f();
}

// The location text of the AutoCAD button's trap; the family-3 window spells its name with a capital H.
std::string comCadWhere(int f) {
    // For example, family 2 gives "  formbj2hb/comCAD  Err.Number：" and family 3 gives "
    // formbj3Hb/comCAD  Err.Number：".
    return "  formbj" + std::to_string(f) + (f == 3 ? "Hb" : "hb") + "/comCAD  Err.Number：";
}

}  // namespace

void bangdingDaohang(FamilyForm& w) {
    FamilyForm* win = &w;
    const int f = w.family();
    // Each handler works on its own window: it becomes the active one first.
    const auto own = [win](std::function<void()> h) {
        return [win, h = std::move(h)] {
            if (!win->isActive()) win->activate();
            h();
        };
    };
    const auto menu = [&](const char* name, std::function<void()> h) {
        if (!w.has(name)) return;
        plat::Menu& m = w.menu(name);
        // A handler bound earlier by another part is left in place; this binder only fills
        // controls that have none.
        if (!m.onClick) m.onClick = own(std::move(h));
    };
    const auto button = [&](const char* name, std::function<void()> h) {
        if (!w.has(name)) return;
        plat::Control& c = w.control(name);
        if (!c.onClick) c.onClick = own(std::move(h));
    };

    // Closing only unloads the window; the page state stays as it is.
    menu("bjleixing", [win] { win->unload(); });
    menu("tuichu", [win] { win->unload(); });
    menu("canshushezhi", [] { openWindow("Formcssz"); });
    menu("ceshi", [] { openWindow("formceshixx"); });
    menu("ljcad", [] { call(minglingGouzi().cadlianjie); });

    button("Comsavepm", [win] {
        gongzuozt.minglingci = "savepm";
        plat::CommandButton& b = win->commandButton("Comsavepm");
        // The button stays lit while the save runs; savepm puts the colour back itself.
        b.setBackColor(plat::qbColor(11));
        if (minglingGouzi().savepm) minglingGouzi().savepm();
        else b.setBackColor(plat::vbButtonFace);  // nothing saves: the button must not stay lit
    });
    button("Comcrtxt", [] { call(minglingGouzi().crtxt); });
    button("Comzbsj", [win] {
        gongzuozt.shuchumoshi = kOutputCoordFigure;
        gongzuozt.dqshitu = gongzuozt.xuanshitu;
        win->bjzkt();
    });
    if (f != 4) {
        button("Comkjzk", [win] {
            if (minglingGouzi().kjzkxianshi) {
                minglingGouzi().kjzkxianshi();
                return;
            }
            Gongzuozt& g = gongzuozt;
            // In family 1, with view 1 current, quick unfold does nothing.
            if (g.leixinghao == 1 && g.dqshitu == 1) return;
            g.shuchumoshi = kOutputQuickUnfold;
            g.dqshitu = g.xuanshitu;
            win->bjzkt();
        });
    }
    button("Comsuju", [] { call(minglingGouzi().zbsjwenben); });
    button("Comzhebian", [] { call(minglingGouzi().xszhebian); });
    button("ComCAD", [f] {
        // An error raised by the AutoCAD hook is recorded under this window's location instead of
        // leaving the handler.
        ErrorTrap t(comCadWhere(f));
        t([] { call(minglingGouzi().comCADclick); });
    });
    if (w.has("Timer1")) {
        plat::Timer& tm = w.timer("Timer1");
        if (!tm.onTimer) tm.onTimer = [win] { win->control("Textcad").setVisible(false); };
    }

    // The family-1 window also remembers the page it left for the parameter page.
    if (f == 1 && w.has("Comsurucasu")) {
        plat::Control& c = w.control("Comsurucasu");
        // The previous page is recorded before the earlier handler switches pages; a click on the
        // parameter page keeps the page recorded before.
        c.onClick = [win, prev = c.onClick] {
            if (!win->isActive()) win->activate();
            Gongzuozt& g = gongzuozt;
            if (g.chuangkouzhuangtai != kPageParameters) g.shangcizhuangtai = g.chuangkouzhuangtai;
            if (prev) prev();
        };
    }
}

void installMingling() {
    Gouzi& g = gouzi();
    g.huitu = huitu;
    g.jisuan = catalogue::computes;
    g.zongguanli = zongguanli;
    g.comshilicanshuclick = comshilicanshuclick;
    g.comyhcsclick = comyhcsclick;
    // The binder then runs on each family window as it loads.
    addFamilyWindowBinder([](FamilyForm& w) { bangdingDaohang(w); });
}

}  // namespace bj
