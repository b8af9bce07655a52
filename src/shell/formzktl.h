// The unfolding-legend window: up to five legend pictures of the current component of the family window it
// was opened from, one at a time by numbered buttons, under the component's name and help text.
#pragma once
#include "platform/form.h"
#include "typewin/framework/fushu.h"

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
    // The family window whose component the legend shows: the one it was opened from.
    const SuoshuChuangkou& suoshu() const { return suoshu_; }

private:
    void anniu(int k);
    // The family window active when it is made: the one whose legend menu opens it.
    SuoshuChuangkou suoshu_ = dangqianSuoshu();
};
plat::FormSlot<Formzktl>& formzktl();
// The legend closes with the family window it belongs to.
void formzktlGuanbi(const FamilyForm& w);

// The legend menu of a family window: fills the legend request and shows the window sized to it. With no
// legend pictures for the component no window is shown (an open one closes). Open for another family
// window, the legend closes and opens afresh for this one. Its steps run in `t`, the menu's own error trap.
void zhankaituli(ErrorTrap& t);

}  // namespace bj
