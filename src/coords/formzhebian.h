// The edge-line coordinate editor formzhebian: the user picks an edit function, types its numbers and
// applies it; the labelled figure applies the request to the outline and redraws.
#pragma once
#include "platform/form.h"
#include "typewin/framework/fushu.h"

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
    // The family window whose outline the editor edits: the one it was opened from.
    const SuoshuChuangkou& suoshu() const { return suoshu_; }

private:
    friend void xianshiFormzhebian();
    void formLoad();
    // The family window active when it is made: the one whose button opens it.
    SuoshuChuangkou suoshu_ = dangqianSuoshu();
    double dx_ = 0, dy_ = 0;
};

// The one instance, created and loaded on first use.
plat::FormSlot<Formzhebian>& formzhebian();
// Shows the editor modeless for the active family window (creating it first when needed). Open for another
// family window, it closes and opens afresh for this one: the point numbers typed were that figure's.
void xianshiFormzhebian();
// The editor closes with the family window it belongs to.
void formzhebianGuanbi(const FamilyForm& w);

}  // namespace bj
