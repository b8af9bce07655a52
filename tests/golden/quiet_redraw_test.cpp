// A redraw touches on screen only what ends different: nothing that ends shown is hidden on the way, and
// the title-block cells are placed in one step. Driven through a family window on the delivered data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "model/gongzuozt.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/testinput.h"
#include "support/delivered.h"

namespace {

using bj::gongzuozt;

// The controls' widgets that are hidden, moved or resized while it listens.
class Watch : public QObject {
public:
    Watch() { qApp->installEventFilter(this); }
    ~Watch() override { qApp->removeEventFilter(this); }
    std::map<plat::Control*, int> hides, moves, resizes;

    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::Hide && t != QEvent::Move && t != QEvent::Resize) return false;
        auto* w = qobject_cast<QWidget*>(o);
        const QVariant v = w ? w->property("platCtl") : QVariant();
        if (!v.isValid()) return false;
        auto* c = static_cast<plat::Control*>(v.value<void*>());
        if (!c || c->widget() != w) return false;  // the control's own widget, not a client area inside it
        (t == QEvent::Hide ? hides : t == QEvent::Move ? moves : resizes)[c]++;
        return false;
    }
};

std::string nameOf(const plat::Control* c) {
    return c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
}

class QuietRedraw : public support::DeliveredProgramTest {
protected:
    void SetUp() override { startDelivered("quietredraw", 15360, 11520, 0); }
    // The round-to-square transition drawn and its first pattern view on show.
    bj::FamilyWindow& patternView() {
        bj::FamilyWindow& w = open(4);
        plat::sim::click(w.image("Imaxigmu", 1));
        press(w, "Comshilicanshu");
        press(w, "Comhuitu");
        press(w, "Comxiatu1");
        return w;
    }
    // No control that ends `step` shown was hidden during it.
    static void expectNothingShownWasHidden(const Watch& watch, const std::string& step) {
        for (const auto& [c, n] : watch.hides)
            EXPECT_FALSE(c->widget()->isVisible()) << nameOf(c) << " hidden and shown again by " << step;
    }
};

TEST_F(QuietRedraw, PagesViewsAndZoomStepsHideNothingTheyShowAgain) {
    bj::FamilyWindow& w = patternView();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the print preview",
         [&] {
             gongzuozt.minglingci = "yulahuitu";
             w.azgl();
         }},
        {"the print page", [&] { press(w, "Comsixihuitu"); }},
        {"a zoom step", [&] { press(w, "Comfada"); }},
        {"a zoom-out step", [&] { press(w, "Comsuxi"); }},
        {"the drawing page", [&] { press(w, "Comqupihuitu"); }},
        {"a view switch", [&] { press(w, "Comshitu"); }},
        {"a view switch back", [&] { press(w, "Comxiatu1"); }},
    };
    for (const auto& [name, step] : steps) {
        plat::doEvents();
        Watch watch;
        step();
        expectNothingShownWasHidden(watch, name);
        EXPECT_TRUE(w.control("Picframe").widget()->isVisible()) << name;
    }
}

TEST_F(QuietRedraw, TitleBlockCellsArePlacedInOneStep) {
    bj::FamilyWindow& w = patternView();
    gongzuozt.minglingci = "yulahuitu";
    w.azgl();
    plat::doEvents();
    Watch watch;
    press(w, "Comsixihuitu");  // another scale: every cell moves
    int moved = 0;
    for (int i : w.array("Textbtl").indexes()) {
        plat::Control* c = &w.control("Textbtl", i);
        EXPECT_LE(watch.moves[c], 1) << nameOf(c);
        EXPECT_LE(watch.resizes[c], 1) << nameOf(c);
        moved += watch.moves[c];
    }
    EXPECT_GT(moved, 0);
}

}  // namespace
