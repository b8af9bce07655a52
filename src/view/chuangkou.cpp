#include "view/chuangkou.h"

#include "model/gongzuozt.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "typewin/framework/chuangkou.h"

namespace bj {

namespace {
DqChuangkou& standin() {
    static DqChuangkou c;
    return c;
}
}  // namespace

void setDqChuangkou(DqChuangkou c) { standin() = std::move(c); }

plat::Form& dqck() {
    if (standin().form) {
        if (plat::Form* f = standin().form()) return *f;
        plat::raiseError(plat::errObjectNotSet);
    }
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    return *gongzuozt.dqchuangkou;
}

namespace {
// A public operation of the active window: the stand-in's where it has one, else the family window's.
void dqckCaozuo(std::function<void()> DqChuangkou::*tidai, void (FamilyForm::*caozuo)()) {
    if (standin().*tidai) {
        (standin().*tidai)();
        return;
    }
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    (gongzuozt.dqchuangkou->*caozuo)();
}
}  // namespace

void dqckBjzkt() { dqckCaozuo(&DqChuangkou::bjzkt, &FamilyForm::bjzkt); }

void dqckAzgl() { dqckCaozuo(&DqChuangkou::azgl, &FamilyForm::azgl); }

}  // namespace bj
