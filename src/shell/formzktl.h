// The unfolding-legend window: up to five legend pictures of the active family window's current
// component, one at a time by numbered buttons, under the component's name and help text.
#pragma once
#include "platform/form.h"

namespace bj {

class ErrorTrap;

class Formzktl : public plat::Form {
public:
    Formzktl();
    // Builds the window for the legend request and the current component (the set-up of its load); an open
    // window is rebuilt by each request, so it never shows pictures of another component.
    void jianli();
    // Shows legend tulihao: title, help text and picture.
    void xszktl();

private:
    void anniu(int k);
};
plat::FormSlot<Formzktl>& formzktl();

// The legend menu of a family window: fills the legend request and shows the window sized to it. With no
// legend pictures for the component no window is shown (an open one closes). Its steps run in `t`, the
// menu's own error trap.
void zhankaituli(ErrorTrap& t);

}  // namespace bj
