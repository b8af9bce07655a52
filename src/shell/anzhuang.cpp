#include "shell/anzhuang.h"

#include "coords/anzhuang.h"
#include "output/anzhuang.h"
#include "shell/wendangchuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/shell/daohang.h"
#include "typewin/shell/familywindow.h"
#include "view/anniu.h"

namespace bj {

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
    installZuobiao();
    installOutput();
}

}  // namespace bj
