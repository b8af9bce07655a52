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

void dqckBjzkt() {
    if (standin().bjzkt) {
        standin().bjzkt();
        return;
    }
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    gongzuozt.dqchuangkou->bjzkt();
}

void dqckAzgl() {
    if (standin().azgl) {
        standin().azgl();
        return;
    }
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    gongzuozt.dqchuangkou->azgl();
}

}  // namespace bj
