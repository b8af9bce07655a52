// The windows that belong to a family window: the edge-line editor, the coordinate listing, the print
// settings and the unfolding legend. Each is opened from one family window, acts on that window alone and
// closes with it. Belonging is held here, apart from the stacking: the editor and the print settings, small
// tool windows, also stay above it (the family window is their owner form, plat::Form::setOwner); the listing
// and the legend, nearly as large as the screen, are ordinary windows that go behind it when it is clicked.
#pragma once
#include <functional>
#include <string>

#include "platform/form.h"
#include "typewin/framework/chuangkou.h"

namespace bj {

// The family window a secondary window was opened from, held without keeping it: empty once it has unloaded.
using SuoshuChuangkou = plat::FormRef<FamilyForm>;

// The active family window, held as a secondary window holds it (empty while none is active).
SuoshuChuangkou dangqianSuoshu();

// Makes the window w the active family window, so that what follows acts on its drawing; false, with
// nothing done, when it is gone. A window made while no family window was active (a stand-in window of the
// tests) belongs to none: it acts on the active window as it is.
bool suoshuJihuo(const SuoshuChuangkou& w);
// Whether w is the active family window, or a window that belongs to none.
bool suoshuDangqian(const SuoshuChuangkou& w);
// Whether a window holding w goes when the family window `closing` unloads: w is that window or gone.
bool suoshuGuanbi(const SuoshuChuangkou& w, const FamilyForm& closing);

// What the secondary window `name` does when a family window unloads: closes when it belongs to it.
// Installed by the subsystem that owns the window; installing under the same name again replaces it.
void dengjiFushu(const std::string& name, std::function<void(const FamilyForm& w)> guanbi);
// Closes what belongs to w: the family window calls it as it unloads.
void guanbiFushu(const FamilyForm& w);

}  // namespace bj
