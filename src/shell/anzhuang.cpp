/*
 * Wires the subsystems into the application: installSubsystems runs each subsystem's install in a
 * fixed order and only on its first call, and installZhuchuangkou registers the settings and
 * diagnostics openers and fills the frame's hooks with the main window, the settings writer and
 * the sets-file saver.
 */
#include "shell/anzhuang.h"

#include "coords/anzhuang.h"
#include "output/anzhuang.h"
#include "shell/formcssz.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "shell/wendangchuangkou.h"
#include "shell/yhcswenjian.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/shell/daohang.h"
#include "typewin/shell/familywindow.h"
#include "view/anniu.h"

namespace bj {

void installZhuchuangkou() {
    installShezhiCeshi();
    Gouzi& g = gouzi();
    // Each hook forwards when it is called, so the main-window slot is asked at that moment, not
    // once at install.
    g.zhuchuangkou = []() -> plat::Form* { return formzhua().ptr(); };
    g.xieShezhi = [](const std::string& section, const std::string& key, const std::string& value) {
        xieShezhi(section, key, value);
    };
    g.cunYhcs = [](ErrorTrap& t) { cunYhcs(t); };
}

void installSubsystems() {
    // Once per run: each install only adds its handlers and hooks.
    static bool done = false;
    if (done) return;
    done = true;
    installEventErrorSink();
    installFamilyWindows();
    installHuitu();
    installWendangChuangkou();
    installMingling();
    installZhuchuangkou();
    installZuobiao();
    installOutput();
}

}  // namespace bj
