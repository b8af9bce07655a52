/*
 * Lays out and colours the command-button bar of the current family form from the shared work
 * state, the catalogue and the screen size. anniubuju runs numbered steps in order: it sets view
 * and page flags in gongzuozt, colours the state buttons through yanse, and sets tips, captions
 * and sizes. Then paifang decides which kBar buttons show and flows them over rows, and
 * zuizhongZhuangtai sets the last visibility and enabled states. The steps also write shared state
 * (anniuxianshi, the shitu kaiguan flags, dyqueren), so each step must follow the ones whose flags
 * it reads.
 */
#include "typewin/framework/anniubuju.h"

#include <array>
#include <vector>

#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "typewin/framework/buju.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/gouzi.h"

namespace bj {

namespace {

// Indexes widthOf in each step: N the narrow, M the medium and W the wide width of BarMetrics.
enum Width { N, M, W };
// How paifang decides that a placed button shows: Always; Entry by anniuxianshi[entry];
// PageDrawing by drawingPage; Own by the button's current visibility; Kaiguan5 to 7 by the shitu
// kaiguan flags; Page35 only on the drawing or print-sheet page.
enum Shown { Always, Entry, PageDrawing, Own, Kaiguan5, Kaiguan6, Kaiguan7, Page35 };

struct Pos {
    const char* name;
    int caption;
    int tip;
    Width width;
    Shown shown;
    int entry;  // anniuxianshi entry, or the variant count that also shows it (views >= k)
};

// The placed buttons in placement order.
constexpr std::array<Pos, 27> kBar = {{
    {"Comhotu", 52, 1, N, Always, 0},
    {"Comsurucasu", 53, 2, N, Entry, 1},
    {"Comfada", 54, 3, N, Entry, 2},
    {"Comsuxi", 55, 4, N, Entry, 3},
    {"Comzihaji", 56, 5, M, Entry, 4},
    {"Comzihajian", 57, 6, M, Entry, 5},
    {"Comqupihuitu", 60, 9, N, Entry, 8},
    {"Comsixihuitu", 62, 11, N, Entry, 10},
    {"Comshitu", 63, 12, M, PageDrawing, 0},
    {"Comshitu2", 64, 13, M, Own, 0},
    {"Comxiatu1", 65, 14, M, Entry, kViewButton1},
    {"Comxiatu2", 66, 15, M, Entry, kViewButton2},
    {"Comxiatu3", 67, 16, M, Entry, kViewButton3},
    {"Comxiatu4", 68, 17, M, Entry, kViewButton4},
    {"Comxiatu5", 69, 18, M, Kaiguan5, 0},
    {"Comxiatu6", 70, 19, M, Kaiguan6, 0},
    {"Comxiatu7", 71, 20, M, Kaiguan7, 0},
    {"Comquantu", 75, 25, N, Own, 0},
    {"Comzhutu", 76, 26, N, Own, 0},
    {"Comcrtxt", 81, 27, N, Entry, 16},
    {"Comdayiyula", 61, 28, N, Entry, 17},
    {"Comdayi", 83, 29, N, Entry, 18},
    {"Comsave", 84, 30, W, Entry, 19},
    {"Comsavepm", 85, 31, W, Page35, 0},
    {"ComCAD", 86, 32, W, Page35, 0},
    {"Comsuju", 87, 33, N, Page35, 0},
    {"Comzhebian", 88, 34, N, Page35, 0},
}};

// 3. The colour of each button that shows a state: lit while its page, view or mode is on.
void yanse(plat::Form& w, uint8_t s) {
    const Gongzuozt& g = gongzuozt;
    const plat::Color light = plat::qbColor(11), plain = plat::vbButtonFace;
    auto paint = [&](const char* n, bool on) { w.commandButton(n).setBackColor(on ? light : plain); };
    paint("Comqupihuitu", s == kPageDrawing);
    paint("Comsixihuitu", s == kPagePrintSheet);
    paint("Comshitu", g.dqshitu == 0);
    // A dqshitu of 5 lights both Comshitu2 and, through the loop below, Comxiatu5.
    paint("Comshitu2", g.dqshitu == 5);
    for (int k = 1; k <= 7; ++k) paint(("Comxiatu" + std::to_string(k)).c_str(), g.dqshitu == k);
    paint("Comzbsj", false);
    paint("Comdayiyula", dayinsz.dayintuhecheng == 1);
    paint("Comcrtxt", wbkcao.charuwenben == 1);
    paint("Comsave", g.baocunzhong == 1);
    // Saving in progress clears the print confirmation before Comdayi is painted, so this call
    // never lights both.
    if (g.baocunzhong == 1) dayinsz.dyqueren = 0;
    paint("Comdayi", dayinsz.dyqueren == 1);
    paint("Comsuju", s == kPageDrawing || s == kPagePrintSheet);
    // The hook is tested before it is called, so a window without one leaves Comzhebian plain.
    paint("Comzhebian", gouzi().lkxiugai && gouzi().lkxiugai() == 1);
}

// 10 to 12. Which placed buttons show, their flow over the bar's rows, and the placement applied.
void paifang(plat::Form& w, uint8_t s, int variants, const BarMetrics& m) {
    Gongzuozt& g = gongzuozt;
    auto btn = [&](const char* n) -> plat::CommandButton& { return w.commandButton(n); };
    const double widthOf[3] = {m.narrow, m.medium, m.wideW};
    const double H = m.H;
    // 10. Shown flags.
    if (s >= kPageDrawing) {
        // These flags are only set here, never cleared, so a switch turned on for an earlier
        // component with more variants stays on.
        if (variants >= 5) g.shitu5kaiguan = 1;
        if (variants >= 6) g.shitu6kaiguan = 1;
        if (variants >= 7) g.shitu7kaiguan = 1;
    }
    std::vector<double> widths;
    std::vector<bool> shown;
    for (const Pos& p : kBar) {
        bool on = false;
        switch (p.shown) {
        case Always: on = true; break;
        case Entry:
            on = g.anniuxianshi[p.entry] == 1;
            // The pattern-view buttons 2 to 4 also show for the component's variants on a drawing page.
            if (p.entry >= kViewButton2 && p.entry <= kViewButton4)
                on = on || (s >= kPageDrawing && variants >= p.entry - kViewButton1 + 1);
            break;
        case PageDrawing: on = drawingPage(s); break;
        // Own buttons keep the visibility set before paifang runs, such as step 5 hiding
        // Comshitu2, Comquantu and Comzhutu on the gallery and parameter pages.
        case Own: on = btn(p.name).visible(); break;
        case Kaiguan5: on = g.shitu5kaiguan == 1; break;
        case Kaiguan6: on = g.shitu6kaiguan == 1; break;
        case Kaiguan7: on = g.shitu7kaiguan == 1; break;
        case Page35: on = s == kPageDrawing || s == kPagePrintSheet; break;
        }
        widths.push_back(widthOf[p.width]);
        shown.push_back(on);
    }

    // 11. Flow placement.
    const std::vector<Place> places = flowPlaces(widths, shown, pingmu.pmkuan, H);

    // 12. Apply it.
    for (size_t i = 0; i < kBar.size(); ++i) {
        const Pos& p = kBar[i];
        plat::CommandButton& b = btn(p.name);
        // Comhotu, Comshitu, Comshitu2, Comquantu and Comzhutu are shown or hidden elsewhere and
        // only moved here; these indices follow kBar's order, so reordering kBar means changing
        // them.
        const bool ownVisibility = i == 0 || i == 8 || i == 9 || i == 17 || i == 18;
        if (!ownVisibility) b.setVisible(shown[i]);
        // Comfada gets this left even when hidden; when it shows, the flow position below replaces
        // it.
        if (i == 2) b.setLeft(2 * m.narrow);
        if (!shown[i]) continue;
        b.setLeft(places[i].left);
        // Buttons before index 13 keep the top 0 set in step 7; only the later ones take their
        // flowed row.
        if (i >= 13) b.setTop(places[i].top);
        if (i >= 23) b.zOrder(0);
    }
    for (const char* n : {"Comyulahuitu", "Comxiatu1a", "Comxiatu2a", "Comxiatu3a", "Comtuxuhao"})
        btn(n).setVisible(false);
}

// 13. The final states of the buttons the bar does not place.
void zuizhongZhuangtai(plat::Form& w) {
    const Gongzuozt& g = gongzuozt;
    auto btn = [&](const char* n) -> plat::CommandButton& { return w.commandButton(n); };
    // Runs last, so these states override the earlier steps: Comzbsj, sized in step 7, ends
    // hidden.
    btn("Comkjzk").setVisible(false);
    btn("Comzbsj").setVisible(false);
    btn("Comhotu").setLeft(0);
    // Comkjzk and ComCAD depend on the current view, and Comsuju and Comzhebian on an output mode
    // of coordinates or CAD; the listed buttons are enabled whatever the state.
    btn("Comkjzk").setEnabled(g.dqshitu > 0);
    const bool coords = g.shuchumoshi == kOutputCoordFigure || g.shuchumoshi == kOutputCad;
    btn("Comsuju").setEnabled(coords);
    btn("Comzhebian").setEnabled(coords);
    btn("ComCAD").setEnabled(g.dqshitu >= 1);
    for (const char* n : {"Comfada", "Comsuxi", "Comzihaji", "Comzihajian", "Comjgjia", "Comjgjian", "Comqupihuitu",
                          "Comsixihuitu", "Comsavepm", "Comdayi", "Comdayiyula", "Comsave", "Comcrtxt", "Comzbsj"})
        btn(n).setEnabled(true);
}

}  // namespace

// No trap of its own: a failure ends the layout and the caller's trap records it.
void anniubuju() {
    plat::Form* wp = dqForm();
    // Without a current form nothing is laid out and no shared state is changed.
    if (!wp) return;
    plat::Form& w = *wp;
    Gongzuozt& g = gongzuozt;
    const uint8_t s = g.chuangkouzhuangtai;
    auto btn = [&](const char* n) -> plat::CommandButton& { return w.commandButton(n); };
    const plat::Color light = plat::qbColor(11), plain = plat::vbButtonFace;
    auto paint = [&](const char* n, bool on) { btn(n).setBackColor(on ? light : plain); };

    // 1. Metrics.
    const BarMetrics m = barMetrics(pingmu.pmkuan, plat::screen().widthTwips, plat::screen().heightTwips);
    const double widthOf[3] = {m.narrow, m.medium, m.wideW};
    const double H = m.H;

    // 2. View flags from the catalogue.
    const int variants = mulu.biantishu[g.leixinghao][g.zileixinghao];
    g.anniuxianshi[kViewButton1] = 1;
    // Views 2 to 4 follow the variant count only when the type is not 1 and the subtype is not 16;
    // otherwise they keep their earlier flags.
    if (g.leixinghao != 1 && g.zileixinghao != 16) {
        g.anniuxianshi[kViewButton2] = variants >= 2;
        g.anniuxianshi[kViewButton3] = variants >= 3;
        g.anniuxianshi[kViewButton4] = variants >= 4;
    }

    yanse(w, s);

    // 4. Tool tips.
    for (const Pos& p : kBar) btn(p.name).setToolTipText(texts(p.tip));
    btn("Comzbsj").setToolTipText(texts(21));
    btn("Comjgjia").setToolTipText(texts(7));
    btn("Comjgjian").setToolTipText(texts(8));
    btn("Comtuxuhao").setToolTipText(texts(22));
    btn("Comkjzk").setToolTipText(texts(35));
    btn("Comjgjia").setVisible(false);
    btn("Comjgjian").setVisible(false);

    // 5. Page flags.
    if (s == kPageGallery || s == kPageParameters) {
        // The gallery and parameter pages clear view entries 1 to 23; a drawing page sets 1 to 10
        // and 16 to 20.
        for (int k = 1; k <= 23; ++k) g.anniuxianshi[k] = 0;
        for (const char* n : {"Comshitu", "Comshitu2", "Comquantu", "Comzhutu"}) btn(n).setVisible(false);
    } else if (s >= kPageDrawing) {
        for (int k = 1; k <= 10; ++k) g.anniuxianshi[k] = 1;
        for (int k = 16; k <= 20; ++k) g.anniuxianshi[k] = 1;
    }
    btn("Comtuxuhao").setVisible(false);
    btn("Comshitu").setVisible(drawingPage(s));
    btn("Comhotu").setVisible(true);

    // 6. Main-drawing choice.
    paint("Comquantu", btn("Comquantu").enabled() && g.zhutumoshi == 0);
    paint("Comzhutu", btn("Comzhutu").enabled() && g.zhutumoshi == 1);

    // 7. Captions and sizes.
    auto size = [&](const char* n, int caption, Width wd, bool top0) {
        plat::CommandButton& b = btn(n);
        if (caption > 0) b.setCaption(texts(caption));
        b.setWidth(widthOf[wd]);
        b.setHeight(H);
        b.setFontSize(9);
        if (top0) b.setTop(0);
    };
    // The first 14 kBar buttons are pinned to the top row here; the three Comxiatu_a buttons get
    // no caption, since caption 0 is skipped.
    for (size_t i = 0; i < kBar.size(); ++i) size(kBar[i].name, kBar[i].caption, kBar[i].width, i < 14);
    size("Comjgjia", 58, M, true);
    size("Comjgjian", 59, M, true);
    size("Comtuxuhao", 77, N, false);
    size("Comkjzk", 89, N, false);
    for (const char* n : {"Comxiatu1a", "Comxiatu2a", "Comxiatu3a"}) size(n, 0, W, true);
    size("Comzbsj", 74, W, false);
    btn("Comzbsj").setTop(H + 10);
    btn("Comdgbtl").setCaption(texts(90));
    btn("Comygbtl").setCaption(texts(91));

    // 8. Title-block option buttons beneath the font-size button.
    if (wbkcao.jiaodianci == "textbtl") {
        plat::CommandButton& zi = btn("Comzihaji");
        plat::CommandButton& dg = btn("Comdgbtl");
        plat::CommandButton& yg = btn("Comygbtl");
        dg.setVisible(true);
        yg.setVisible(true);
        // Comzihaji's left is read before paifang moves the bar in this call, so the title-block
        // buttons stack under its previous place, one button height apart.
        dg.setLeft(zi.left());
        yg.setLeft(zi.left());
        dg.setHeight(H);
        yg.setHeight(H);
        dg.setTop(zi.top() + zi.height());
        yg.setTop(dg.top() + dg.height());
    } else {
        btn("Comdgbtl").setVisible(false);
        btn("Comygbtl").setVisible(false);
    }

    // 9.
    paint("Comsavepm", g.minglingci == "savepm");

    // Reads the view flags and Own visibilities set above, so it must follow steps 2 and 5.
    paifang(w, s, variants, m);

    zuizhongZhuangtai(w);
}

}  // namespace bj
