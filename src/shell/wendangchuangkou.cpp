/*
 * Builds three document windows, each held in its own static FormSlot, and wires how they are
 * opened. Each constructor adds the window's controls and hooks. formLoad then sizes the window
 * from the screen metrics, sets its caption from texts, and for the help and description windows
 * loads the rtf that wendangWenjian picks for yuyanwenzi.yuyanhao. The address lines show
 * zhuyewangzhi and are hidden when it is blank; hovering gives them the link look, moving over the
 * rest of the window restores it, and a click sends the text through dakaiWangzhi.
 * installWendangChuangkou registers the openers by window name and adds a binder that hooks every
 * family window's menus to them.
 */
#include "shell/wendangchuangkou.h"

#include <algorithm>

#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/pointers.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/formzhua.h"
#include "shell/formzktl.h"
#include "shell/wangzhi.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/jiekou.h"
#include "typewin/shell/familywindow.h"

namespace bj {

namespace {
const plat::Color kBaise = plat::RGB(255, 255, 255);
const plat::Color kHeise = plat::RGB(0, 0, 0);
const plat::Color kLanse = plat::RGB(0, 0, 255);
const plat::Color kHongse = plat::RGB(255, 0, 0);

void xuanfuYangshi(plat::Control& link) {
    link.setFontUnderline(true);
    link.setForeColor(kHongse);
    link.setMouseIcon(plat::handPointer());
    link.setMousePointer(plat::vbCustom);
}
}  // namespace

std::string wendangWenjian(const std::string& kind, int yuyanhao) {
    // The array is indexed by the language number. Example: kind "bjhelp" with yuyanhao 1 asks
    // findAppFile for "bjtxt\bjhelpft.rtf".
    static const char* const suffix[3] = {"jt", "ft", "es"};
    // This range check keeps the suffix index inside the three-entry array.
    if (yuyanhao < 0 || yuyanhao > 2) return {};
    return plat::findAppFile("bjtxt\\" + kind + suffix[yuyanhao] + ".rtf");
}

// ---- help window -------------------------------------------------------------------------------------

plat::FormSlot<Formhelp>& formhelp() {
    // A function-local static creates the slot on the first call, so each window kind has exactly
    // one slot, and the opener shares it.
    static plat::FormSlot<Formhelp> slot;
    return slot;
}

Formhelp::Formhelp() : plat::Form("formhelp") {
    add<plat::RichTextBox>("RcTxt1").setLocked(true);
    plat::Menu& exit = addMenu("zcexit");
    exit.setCaption("退出");
    exit.onClick = [this] { unload(); };
    onLoad = [this] { formLoad(); };
}

void Formhelp::formLoad() {
    ErrorTrap t("  formhelp/form_load   Err.Number：");
    const plat::ScreenMetrics& s = plat::screen();
    t([&] {
        // Example: on a screen 15360 twips wide the window is 14080 wide with its left edge at
        // 640, which centres it.
        setWidth(s.widthTwips * 11 / 12);
        setHeight(s.heightTwips * 9 / 10);
        setLeft((s.widthTwips - width()) / 2);
        setTop((s.heightTwips - height()) / 2);
    });
    t([&] { setCaption(texts(176)); });
    auto& box = get<plat::RichTextBox>("RcTxt1");
    // This must run after the resize because it reads width() and height(); the box leaves 100
    // twips on the right and 500 at the bottom.
    t([&] { box.move(0, 0, width() - 100, height() - 500); });
    t([&] {
        box.setFontSize(12);
        box.setBackColor(kBaise);
    });
    t([&] {
        const std::string f = wendangWenjian("bjhelp", yuyanwenzi.yuyanhao);
        // A missing file or a language number above 2 leaves the box empty rather than raising.
        if (!f.empty()) box.loadFile(f);
    });
}

// ---- software-description window ---------------------------------------------------------------------

plat::FormSlot<Formrjsm>& formrjsm() {
    static plat::FormSlot<Formrjsm> slot;
    return slot;
}

Formrjsm::Formrjsm() : plat::Form("formrjsm") {
    auto& box = add<plat::RichTextBox>("RcTxt1");
    box.setText("RichTextBox1");
    box.setLocked(true);
    add<plat::Label>("Labelwz");
    auto& wz = add<plat::TextBox>("Textwz");
    wz.setMouseIcon(plat::handPointer());
    wz.setMousePointer(plat::vbCustom);

    onLoad = [this] { formLoad(); };
    // The window, the label and the document box all restore the resting look, so only the address
    // box itself keeps the hovered look.
    onMouseMove = [this](int, int, double, double) { putongYangshi(); };
    label("Labelwz").onMouseMove = [this](int, int, double, double) { putongYangshi(); };
    box.onMouseMove = [this](int, int, double, double) { putongYangshi(); };
    wz.onMouseMove = [this](int, int, double, double) { xuanfuYangshi(textBox("Textwz")); };
    wz.onClick = [this] {
        ErrorTrap t("  formjsm/textwz   Err.Number：");
        // The text is read when the click happens, so anything the user typed into the box is
        // checked by dakaiWangzhi, and a refused address is logged under this location text.
        t([&] { dakaiWangzhi(textBox("Textwz").text(), "  formjsm/textwz   Err.Number："); });
    };
}

void Formrjsm::putongYangshi() {
    setMousePointer(plat::vbArrow);
    plat::TextBox& wz = textBox("Textwz");
    wz.setForeColor(kLanse);
    wz.setFontUnderline(false);
}

void Formrjsm::formLoad() {
    ErrorTrap t("  formrjsm/form_load   Err.Number：");
    const plat::ScreenMetrics& s = plat::screen();
    // r serves as the height of both the label and the address box, and it also shrinks the
    // document box to make room for them.
    const double r = ziti.zigaobiao[16];  // the row height of font step 16
    t([&] {
        shezhixiang.apppath = plat::appPath();
        setCaption(texts(136));
        setWidth(s.widthTwips * 10 / 11);
        setHeight(s.heightTwips * 8 / 9);
        setLeft((s.widthTwips - width()) / 2);
        setBackColor(kBaise);
        // The top is set 200 twips above the centred position.
        setTop((s.heightTwips - height()) / 2 - 200);
    });
    auto& box = get<plat::RichTextBox>("RcTxt1");
    t([&] {
        const std::string f = wendangWenjian("bjrjsm", yuyanwenzi.yuyanhao);
        if (!f.empty()) box.loadFile(f);
    });
    // The document box loses r plus 1000 twips of the window height, which leaves room for the
    // address line beneath it.
    t([&] { box.move(0, 0, width() - 100, height() - r - 1000); });
    // Without an address in the settings there is nothing to name: no "address:" line without one.
    const bool youWangzhi = !plat::Trim(zhuyewangzhi).empty();
    plat::Label& lab = label("Labelwz");
    t([&] {
        lab.setVisible(youWangzhi);
        lab.setCaption(texts(137));
        lab.setFontSize(18);
        lab.setHeight(r);
        lab.setWordWrap(false);
        // AutoSize makes the label's width follow its caption, and the address box's left edge is
        // computed from that width.
        lab.setAutoSize(true);
        lab.setBorderStyle(0);
        lab.setLeft(1000);
        lab.setForeColor(kHeise);
        lab.setBackColor(kBaise);
        lab.setTop(box.top() + box.height());
    });
    plat::TextBox& wz = textBox("Textwz");
    t([&] {
        wz.setVisible(youWangzhi);
        wz.setHeight(r);
        wz.setText(zhuyewangzhi);
        wz.setFontSize(16);
        wz.setLeft(lab.left() + lab.width());
        // std::max keeps the width at zero instead of negative when the label reaches past the
        // window.
        wz.setWidth(std::max(0.0, scaleWidth() - wz.left() - 200));  // to the window's right edge
        wz.setTop(lab.top());
        wz.setForeColor(kLanse);
        // The address box is brought to the front so no other control covers it.
        wz.zOrder(0);
        wz.setBorderStyle(0);
    });
}

// ---- home-page window ----------------------------------------------------------------------------------

plat::FormSlot<Formzhuye>& formzhuye() {
    static plat::FormSlot<Formzhuye> slot;
    return slot;
}

Formzhuye::Formzhuye() : plat::Form("Formzhuye") {
    add<plat::Label>("Labelbq");
    auto& wz = add<plat::Label>("Labelwz");
    onLoad = [this] { formLoad(); };
    // The resting look comes back only over the bare window, not over the other line.
    onMouseMove = [this](int, int, double, double) {
        plat::Label& l = label("Labelwz");
        l.setForeColor(kLanse);
        l.setFontUnderline(false);
        l.setMousePointer(plat::vbArrow);
    };
    wz.onMouseMove = [this](int, int, double, double) { xuanfuYangshi(label("Labelwz")); };
    wz.onClick = [this] {
        ErrorTrap t("  formzhuye/labelwz   Err.Number：");
        t([&] { dakaiWangzhi(label("Labelwz").caption(), "  formzhuye/labelwz   Err.Number："); });
    };
}

void Formzhuye::formLoad() {
    ErrorTrap t("  formzhuye/form_load   Err.Number：");
    double w = 0, h = 0;
    t([&] {
        // w and h are taken after the move, so both lines are centred in the size that came from
        // pingmu.
        move(pingmu.zhuyeleft, pingmu.zhuyetop, pingmu.zhuyekuan, pingmu.zhuyegao);
        w = width();
        h = height();
    });
    t([&] { setCaption(texts(180)); });
    // The caption is set and autosized before setLeft, so centring uses the new width. Example: w
    // 6000 with a label 2000 wide gives a left edge of 2000.
    const auto line = [&](plat::Label& l, const std::string& caption, double top) {
        l.setCaption(caption);
        l.setFontSize(16);
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setBorderStyle(0);
        l.setLeft((w - l.width()) / 2);
        l.setTop(top);
    };
    const bool youWangzhi = !plat::Trim(zhuyewangzhi).empty();
    // Without an address, the upper line shows texts(1310) instead of texts(179).
    t([&] { line(label("Labelbq"), youWangzhi ? texts(179) : texts(1310), h / 5); });
    t([&] {
        plat::Label& l = label("Labelwz");
        line(l, zhuyewangzhi, h / 3);
        l.setForeColor(kLanse);
        // The label still receives its caption and layout while hidden.
        l.setVisible(youWangzhi);
    });
}

// ---- opening -------------------------------------------------------------------------------------------

void installWendangChuangkou() {
    setWindowOpener("formhelp", [] { formhelp().get().show(); });
    setWindowOpener("formrjsm", [] { formrjsm().get().show(); });
    setWindowOpener("Formzhuye", [] { formzhuye().get().show(); });
    setWindowOpener("formzktl", [] {
        ErrorTrap t("  formzktl/zhankaituli   Err.Number：");
        // Opened by name, the legend records its errors under its own location text rather than a
        // family window's.
        zhankaituli(t);
    });
    // The legend's closing routine is registered under the legend window's name.
    dengjiFushu("formzktl", formzktlGuanbi);
    addFamilyWindowBinder([](FamilyForm& w) {
        const auto bind = [&w](const char* menu, std::function<void()> f) {
            // A family window without this menu is skipped, and a handler that was already set is
            // kept.
            if (!w.has(menu)) return;
            plat::Menu& m = w.menu(menu);
            if (!m.onClick) m.onClick = std::move(f);
        };
        bind("bjrjsm", [] { openWindow("formrjsm"); });
        bind("bjhelp", [] { openWindow("formhelp"); });
        bind("zhuye", [] { openWindow("Formzhuye"); });
        // The legend menu's own trap differs by window: recorded in family 1 (and 5 to 7), nothing recorded
        // and the rest left out in families 2 and 3, recorded with errchul in family 4.
        const int f = w.family();
        FamilyForm* win = &w;
        bind("zhankaituli", [f, win] {
            // The owning family window is activated first if it is not active, so the legend opens
            // for that family.
            if (!win->isActive()) win->activate();
            const std::string where =
                "  formbj" + std::to_string(f) + "hb/zhankaituli" + (f >= 5 ? "   " : "  ") + "Err.Number：";
            // Families 2 and 3 get EndAtOnce, family 4 gets RecordErrchul, and all others get
            // Record.
            const Handler h = f == 2 || f == 3 ? Handler::EndAtOnce : f == 4 ? Handler::RecordErrchul : Handler::Record;
            ErrorTrap t(where, h);
            zhankaituli(t);
        });
    });
}

}  // namespace bj
