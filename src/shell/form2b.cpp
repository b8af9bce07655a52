/*
 * Runs the start-up cover window. The constructor adds a hidden movie control and a disabled
 * timer, and routes load, click, mouse and key events. Loading sizes the window to seven eighths
 * of the capped screen size and centres it. bjflash then fills the window with the movie and
 * starts the timer; its tick or any input unloads the window, and guanbiFengmian closes it from
 * outside only while it exists.
 */
#include "shell/form2b.h"

#include "model/yuyanwenzi.h"
#include "platform/colors.h"
#include "platform/flash.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "typewin/framework/errlog.h"

namespace bj {

plat::FormSlot<Form2b>& form2b() {
    static plat::FormSlot<Form2b> slot;
    return slot;
}

void guanbiFengmian() {
    if (form2b().exists()) form2b().unload();
}

Form2b::Form2b() : plat::Form("Form2b") {
    auto& flash = add<plat::ShockwaveFlash>("Flash1");
    flash.setVisible(false);
    auto& timer = add<plat::Timer>("Timer1");
    timer.setEnabled(false);
    // The timer switches itself off before unloading, so it cannot fire a second time.
    timer.onTimer = [this] {
        this->timer("Timer1").setEnabled(false);
        guanbi();
    };
    onLoad = [this] { formLoad(); };
    onClick = [this] { guanbi(); };
    onMouseDown = [this](int, int, double, double) { guanbi(); };
    onMouseMove = [this](int, int, double, double) { guanbi(); };
    onKeyDown = [this](int&, int) { guanbi(); };
    onKeyPress = [this](int&) { guanbi(); };
}

void Form2b::guanbi() { unload(); }

void Form2b::formLoad() {
    ErrorTrap t("  form2b/form_load   Err.Number：");
    double w = 0, h = 0;
    t([&] { get<plat::ShockwaveFlash>("Flash1").setVisible(false); });
    t([&] { timer("Timer1").setInterval(16000); });
    t([&] {
        w = plat::screen().widthTwips;
        h = plat::screen().heightTwips;
        // Example: a 19200-twip-wide screen is capped to 15360, so the window is 13440 wide and
        // centred with 2880 twips on each side.
        if (w > 15360) w = 15360;
        if (h > 11520) h = 11520;
    });
    t([&] {
        setWidth(w * 7 / 8);
        setHeight(h * 7 / 8);
    });
    t([&] {
        setTop((plat::screen().heightTwips - height()) / 2);
        setLeft((plat::screen().widthTwips - width()) / 2);
    });
    t([&] { setVisible(true); });
    t([&] {
        setBackColor(plat::qbColor(3));
        setForeColor(plat::qbColor(4));
    });
    bjflash();
}

void Form2b::bjflash() {
    ErrorTrap t("  form2b/bjflash   Err.Number：");
    auto flash = [this] { return &get<plat::ShockwaveFlash>("Flash1"); };
    // The movie takes the window's size, so bjflash must run after formLoad has set that size.
    t([&] { flash()->move(0, 0, width(), height()); });
    t([&] {
        flash()->setFallbackText(texts(181));
        flash()->setForeColor(plat::qbColor(4));
        flash()->setFontSize(36);
        flash()->setMovie(plat::joinPath(plat::appPath(), "bjtxt\\bjfengmian.swf"));
    });
    t([&] { flash()->setBackgroundColor(plat::qbColor(15)); });
    t([&] { flash()->zOrder(0); });
    t([&] { flash()->play(); });
    t([&] { flash()->setVisible(true); });
    // Whatever failed above, the cover still closes by itself.
    t([&] { timer("Timer1").setEnabled(true); });
}

}  // namespace bj
