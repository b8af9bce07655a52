// The program: the main window is the start-up object; its load builds everything the run shares.
#include <cstdio>
#include <cstdlib>

#include "platform/app.h"
#include "shell/anzhuang.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"

int main() {
    plat::ensureApp();
    bj::installSubsystems();
    bj::formzhua().get().show();
    // The cover was shown during the main window's load: keep it above the main window just shown.
    if (bj::form2b().exists()) bj::form2b().get().show();
    const int code = plat::runEventLoop();
    // Ending the program closes every window at once, without their close handlers; the files the exit
    // writes are complete by now.
    std::fflush(nullptr);
    std::_Exit(code);
}
