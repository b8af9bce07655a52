/*
 * Builds the settings dialog and registers the openers of it and the diagnostics window. Loading
 * lays out a frame of six version options, two switch check boxes, a confirm button and a help
 * box, all sized from the screen and the shared button size. In first-use mode only the frame and
 * the help are shown, and the mode is cleared. A version click stores its index at once; the
 * switches are written only by queren, which then unloads the dialog.
 */
#include "shell/formcssz.h"

#include <algorithm>
#include <cmath>

#include "model/cadzt.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "shell/formceshixx.h"
#include "shell/shezhi.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/jiekou.h"

namespace bj {

namespace {
constexpr const char* kLoad = "  formcssz/form_load   Err.Number：";
const char* const kBanben[5] = {"CAD2002", "CAD2004", "CAD2005", "CAD2006", "CAD2007"};
}  // namespace

int kaiguanZhuangtai(const std::string& stored) {
    // The start-up and the exit switch a feature off only for the exact text "0"; the box must show the
    // same, or confirming the dialog unchanged would switch the feature off.
    const std::string s = plat::Trim(stored);
    if (s == "0") return 0;
    // Example: " 2 " gives 2 (greyed). "1", "", "3" and "abc" give 1. "2.4" rounds to 2 and gives
    // 2. "00" is not the exact text "0", so it gives 1.
    return std::nearbyint(plat::Val(s)) == 2 ? 2 : 1;
}

plat::FormSlot<Formcssz>& formcssz() {
    static plat::FormSlot<Formcssz> slot;
    return slot;
}

Formcssz::Formcssz() : plat::Form("Formcssz") {
    add<plat::CommandButton>("Comexit");
    plat::Frame& frame = add<plat::Frame>("Framea");
    // Only option 0 is made here; loading adds indexes 1 to 5 to the array.
    addElement<plat::OptionButton>("Opa", 0, &frame);
    add<plat::CheckBox>("ckkaiji");
    add<plat::CheckBox>("ckguanji");
    add<plat::CommandButton>("Comqueren");
    add<plat::RichTextBox>("RTxta");

    commandButton("Comexit").onClick = [this] { unload(); };
    commandButton("Comqueren").onClick = [this] { queren(); };
    array("Opa").onClick = [this](int i) { opaClick(i); };
    onLoad = [this] { formLoad(); };
}

void Formcssz::formLoad() {
    ErrorTrap t(kLoad);
    const double sw = plat::screen().widthTwips;
    const double sh = plat::screen().heightTwips;
    const double bh = pingmu.anniugao;
    const double bw = pingmu.anniukuan;

    t([&] { shezhixiang.apppath = plat::appPath(); });
    t([&] { setCaption(texts(106)); });
    t([&] {
        plat::CommandButton& b = commandButton("Comexit");
        b.setCaption(texts(107));
        b.move(100, 0, bw, bh);
    });
    plat::Frame& fr = frame("Framea");
    t([&] {
        fr.setCaption(texts(108));
        fr.setLeft(100);
        fr.setTop(bh + 0.016 * sh);
        fr.setHeight(0.266 * sh);
        fr.setWidth(0.18 * sw);
        fr.setVisible(true);
        fr.setEnabled(true);
        fr.setFontSize(11);
    });
    // Each option sits 0.038 of the screen height below the previous one. On an 11520-twip screen,
    // option 2 is at 0.038*11520*2.8 ≈ 1226 twips.
    for (int i = 0; i <= 5; ++i) {
        t([&] {
            plat::OptionButton& o = i > 0 ? array("Opa").load<plat::OptionButton>(i) : optionButton("Opa", 0);
            o.move(40, 0.038 * sh * (i + 0.8), 0.17 * sw, 0.03 * sh);
            o.setFontSize(11);
            o.setVisible(true);
        });
    }
    for (int i = 0; i <= 5; ++i)
        t([&] { optionButton("Opa", i).setCaption(i < 5 ? std::string(kBanben[i]) : texts(109)); });
    // A caption longer than the share of a small screen widens its option, and the frame with it.
    for (int i = 0; i <= 5; ++i) {
        t([&] {
            plat::OptionButton& o = optionButton("Opa", i);
            plat::growToCaption(o);
            // The frame only ever widens, keeping 40 twips clear to the right of the widest
            // option.
            fr.setWidth(std::max(fr.width(), o.left() + o.width() + 40));
        });
    }
    // Selecting the stored version raises its click, which writes the index once more.
    for (int i = 0; i <= 5; ++i) t([&] { optionButton("Opa", i).setValue(i == cadzt.cadbanbenhao); });

    t([&] {
        plat::CheckBox& c = checkBox("ckkaiji");
        c.setCaption(texts(1178));
        // The switch column starts at 0.20 of the screen width plus 100, or 150 twips right of the
        // frame, whichever is further right.
        c.move(std::max(100 + 0.20 * sw, fr.left() + fr.width() + 150), fr.top(), 0.12 * sw, 0.03 * sh);
        plat::growToCaption(c);
        c.setValue(kaiguanZhuangtai(shezhixiang.kaijidonghuasz));
    });
    t([&] {
        plat::CheckBox& c = checkBox("ckguanji");
        c.setCaption(texts(1179));
        c.move(checkBox("ckkaiji").left(), fr.top() + 0.038 * sh, 0.12 * sw, 0.03 * sh);
        plat::growToCaption(c);
        c.setValue(kaiguanZhuangtai(shezhixiang.guanjidonghuasz));
    });

    const bool shouci = shezhixiang.shoucimoshi == 1;
    t([&] {
        // Wide enough for what a small screen or the other script widened.
        double kuan = std::max((shouci ? 0.20 : 0.34) * sw, fr.left() + fr.width() + 200);
        if (!shouci)
            for (const char* n : {"ckkaiji", "ckguanji"})
                kuan = std::max(kuan, control(n).left() + control(n).width() + 100);
        setWidth(kuan);
        setHeight((shouci ? 0.6 : 0.7) * sh);
        setLeft((sw - width()) / 2);
        setTop(0.06 * sh + bh);
    });
    auto& help = get<plat::RichTextBox>("RTxta");
    if (!shouci) {
        t([&] {
            plat::CommandButton& q = commandButton("Comqueren");
            q.setCaption(texts(110));
            // The button is centred between the frame's right edge and the window's right edge,
            // shifted 100 twips left, and raised two button heights from the frame's bottom.
            q.move((fr.left() + fr.width() + width() - bw) / 2 - 100, fr.top() + fr.height() - 2 * bh - 0.016 * sh, bw,
                   bh);
        });
        t([&] {
            help.setFontSize(11);
            // Text 113 is a whole sentence; 114 is the one word that names the view in the diagnostics line.
            help.setText("    " + texts(111) + "\r\n" + "    " + texts(112) + "\r\n" + "    " + texts(113) + "\r\n");
        });
    } else {
        t([&] {
            help.setFontSize(11);
            help.setText("    " + texts(111));
        });
    }
    t([&] {
        const double top = fr.top() + fr.height() + 0.008 * sh;
        // The help box runs from just below the frame to 650 twips above the window's bottom, 330
        // twips narrower than the window, so the window size must be set first.
        help.move(100, top, width() - 330, height() - top - 650);
        help.setFontSize(11);
    });
    if (shouci) {
        for (const char* n : {"ckkaiji", "ckguanji", "Comqueren"}) t([&] { control(n).setVisible(false); });
        // Clearing the mode makes the next opening show the whole dialog.
        t([] { shezhixiang.shoucimoshi = 0; });
    }
}

void Formcssz::opaClick(int i) {
    // Written to the settings file immediately, so leaving with the exit button does not undo the
    // choice.
    cadzt.cadbanbenhao = static_cast<uint8_t>(i);
    xieShezhi("CADbanben", "banbenxuhao", plat::Str(i));
}

void Formcssz::queren() {
    const int kai = checkBox("ckkaiji").value();
    const int guan = checkBox("ckguanji").value();
    // The values are kept as text, which kaiguanZhuangtai reads back on the next load.
    shezhixiang.kaijidonghuasz = plat::CStr(kai);
    shezhixiang.guanjidonghuasz = plat::CStr(guan);
    xieShezhi("qidong", "kaijidonghua", plat::Str(kai));
    xieShezhi("qidong", "guanjidonghua", plat::Str(guan));
    unload();
}

void installShezhiCeshi() {
    // Each opener shows the window held by its slot.
    setWindowOpener("Formcssz", [] { formcssz().get().show(); });
    setWindowOpener("formceshixx", [] { formceshixx().get().show(); });
}

}  // namespace bj
