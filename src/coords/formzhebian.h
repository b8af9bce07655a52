// The edge-line coordinate editor formzhebian: the user picks an edit function, types its numbers and
// applies it; the labelled figure applies the request to the outline and redraws.
#pragma once
#include "platform/form.h"

namespace bj {

class Formzhebian : public plat::Form {
public:
    Formzhebian();
    // The layout of the rows for the chosen function.
    void gnbuju();
    // The apply button: fills lkbianji and redraws the labelled figure.
    void comxiugaiClick();
    // The exit button: lkxiugai 0, the window unloads.
    void comexitClick();

private:
    void formLoad();
    double dx_ = 0, dy_ = 0;
};

// The one instance, created and loaded on first use.
plat::FormSlot<Formzhebian>& formzhebian();
// Shows the editor modeless (creating it first when needed).
void xianshiFormzhebian();

}  // namespace bj
