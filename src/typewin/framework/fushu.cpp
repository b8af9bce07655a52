/*
 * Keeps, under each secondary window's name, the handler to run when a family window unloads, and
 * answers whether a held family window is gone, active, or the one that is closing. A reference
 * that was never bound counts as belonging to no window.
 */
#include "typewin/framework/fushu.h"

#include <map>

#include "model/gongzuozt.h"

namespace bj {

namespace {
// The map is a function-local static, made on first use. Because it is keyed by name, registering
// a name again replaces the earlier handler.
std::map<std::string, std::function<void(const FamilyForm&)>>& fushu() {
    static std::map<std::string, std::function<void(const FamilyForm&)>> m;
    return m;
}
}  // namespace

SuoshuChuangkou dangqianSuoshu() { return SuoshuChuangkou(gongzuozt.dqchuangkou); }

bool suoshuJihuo(const SuoshuChuangkou& w) {
    if (!w.bound()) return true;
    FamilyForm* f = w.get();
    // A reference that is bound but gone gives false, and nothing is activated.
    if (!f) return false;
    if (!f->isActive()) f->activate();
    return true;
}

bool suoshuDangqian(const SuoshuChuangkou& w) {
    if (!w.bound()) return true;
    const FamilyForm* f = w.get();
    return f && f->isActive();
}

bool suoshuGuanbi(const SuoshuChuangkou& w, const FamilyForm& closing) {
    if (!w.bound()) return false;
    const FamilyForm* f = w.get();
    return !f || f == &closing;
}

void dengjiFushu(const std::string& name, std::function<void(const FamilyForm&)> guanbi) {
    fushu()[name] = std::move(guanbi);
}

void guanbiFushu(const FamilyForm& w) {
    // A closing window may unload others; the handlers are copied first.
    const auto m = fushu();
    for (const auto& [name, h] : m)
        if (h) h(w);
}

}  // namespace bj
