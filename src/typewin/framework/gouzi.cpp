#include "typewin/framework/gouzi.h"

#include <vector>

#include "model/gongzuozt.h"
#include "platform/errors.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/shell/familywindow.h"

namespace bj {

Gouzi& gouzi() {
    static Gouzi g;
    return g;
}

namespace {
std::vector<std::function<void(FamilyWindow&)>>& binders() {
    static std::vector<std::function<void(FamilyWindow&)>> b;
    return b;
}
}  // namespace

void addFamilyWindowBinder(std::function<void(FamilyWindow&)> binder) { binders().push_back(std::move(binder)); }

void runFamilyWindowBinders(FamilyWindow& w) {
    for (auto& b : binders())
        if (b) b(w);
}

plat::Form* dqForm() { return gongzuozt.dqchuangkou; }

plat::Form& dq() {
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    return *gongzuozt.dqchuangkou;
}

}  // namespace bj
