// The main window: the seven family labels, the family description box, the catalogue summary, the
// language options, the menus and keys, and the exit.
#pragma once
#include <cstdint>

#include "platform/form.h"

namespace bj {

class Formzhua : public plat::Form {
public:
    Formzhua();

    // Puts the captions of the current language on the window.
    void yuyanzh();
    // Shows the family labels and the summary line.
    void kjsz();
    // The exit: writes the font sizes and the parameter sets, then ends the program or shows the closing
    // picture for five seconds.
    void tuichu();

    // The family label whose display the hover built last (0 at load).
    uint8_t shangcileixing = 0;

private:
    void formLoad();
    void xuanfu(int i);  // pointer over family label i
    void xuanze(int i);  // click on family label i
    void xuzolexi();
    void yuyanXuanxiang(int lang);
    void buju();  // start-up layout of the controls (steps 19 to 26)
};

// The main window of the run.
plat::FormSlot<Formzhua>& formzhua();

}  // namespace bj
