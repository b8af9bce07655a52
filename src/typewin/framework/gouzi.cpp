/*
 * Keeps the single hook table and the list of family-window binders as function-local statics
 * created on first use. Reads the active window from the shared work state: dq raises an
 * object-not-set error where dqForm would return null.
 */
#include "typewin/framework/gouzi.h"

#include <vector>

#include "model/gongzuozt.h"
#include "platform/errors.h"
#include "typewin/framework/chuangkou.h"

namespace bj {

Gouzi& gouzi() {
    static Gouzi g;
    return g;
}

namespace {
std::vector<std::function<void(FamilyForm&)>>& binders() {
    static std::vector<std::function<void(FamilyForm&)>> b;
    return b;
}
}  // namespace

void addFamilyWindowBinder(std::function<void(FamilyForm&)> binder) { binders().push_back(std::move(binder)); }

void runFamilyWindowBinders(FamilyForm& w) {
    // An empty binder in the list is skipped rather than called.
    for (auto& b : binders())
        if (b) b(w);
}

bool FamilyForm::isActive() const { return gongzuozt.dqchuangkou == this; }

plat::Form* dqForm() { return gongzuozt.dqchuangkou; }

plat::Form& dq() {
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    return *gongzuozt.dqchuangkou;
}

}  // namespace bj
