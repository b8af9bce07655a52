// The cover window: plays the cover movie (its stand-in) centred on the screen and closes after 16
// seconds, or at a click, key or mouse movement on it; the main window also closes it.
#pragma once
#include "platform/form.h"

namespace bj {

class Form2b : public plat::Form {
public:
    Form2b();

private:
    void formLoad();
    void bjflash();
    void guanbi();
};

// The one cover window of the run (made by the start-up's first use).
plat::FormSlot<Form2b>& form2b();
// Closes the cover when it is loaded; otherwise nothing happens.
void guanbiFengmian();

}  // namespace bj
