/*
 * Puts a component's parameter row on the family window's parameter page. run builds the location
 * text, then define writes the captions, count and example values into canshukuai and switches the
 * page state. Each statement runs under one ErrorTrap with the row's handler kind. The
 * LayOutWindow step calls a replaceable routine, kjsza by default.
 */
#include "typewin/framework/canshuhang.h"

#include <utility>

#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "platform/errors.h"
#include "typewin/framework/kjsza.h"

namespace bj::catalogue {

namespace {

const Slot& slotOf(const Row& r, int k) {
    // k runs from 1 to count, so a count above kMaxSlots raises errSubscript inside the trap
    // instead of reading past the array.
    if (k < 1 || k > kMaxSlots) plat::raiseError(plat::errSubscript);
    return r.slots[static_cast<size_t>(k - 1)];
}

Proc layoutRoutine = &kjsza;
}  // namespace

std::string locationText(int f, const Row& r) {
    if (!r.where.empty()) return std::string(r.where);
    // A row's own where text is used whole. Otherwise blanks 0 takes the family's count: f=6 gives
    // "  formbj6hb/name   Err.Number：".
    const int blanks = r.blanks != 0 ? r.blanks : familyBlanks(f);
    return "  formbj" + std::to_string(f) + "hb/" + std::string(r.name) +
           std::string(static_cast<size_t>(blanks), ' ') + "Err.Number：";
}

void define(const Row& r, const std::string& where) {
    ErrorTrap trap(where, r.handler);
    if (gongzuozt.chuangkouzhuangtai != kPageGallery) return;

    for (int k = 1; k <= r.count; ++k) {
        trap([&] {
            const Slot& s = slotOf(r, k);
            // texts() is read first: a bad text number leaves the slot's caption as it was.
            std::string caption = s.fixed() ? std::string(s.literal) : texts(s.text) + std::string(s.literal);
            canshukuai.csmingcheng[k] = std::move(caption);
        });
        // Under EndAtOnce the first failure ends define here, so later slots, the count and the
        // page switch stay unwritten.
        if (trap.ended()) return;
    }
    trap([&] { canshukuai.csgeshu = r.count; });
    if (trap.ended()) return;
    for (int k = 1; k <= r.count; ++k) {
        trap([&] {
            const double v = slotOf(r, k).dflt;
            canshukuai.csmoren[k] = v;
        });
        if (trap.ended()) return;
    }
    // This runs before chuangkouzhuangtai changes, so qianzhuangtai keeps the gallery page state.
    trap([&] { gongzuozt.qianzhuangtai = gongzuozt.chuangkouzhuangtai; });
    if (trap.ended()) return;
    trap([&] { gongzuozt.chuangkouzhuangtai = kPageParameters; });
    if (trap.ended()) return;

    if (r.further == Further::LayOutWindow) {
        // The layout traps its own errors; this only keeps anything unforeseen inside the procedure.
        trap([] { layoutRoutine(); });
    }
}

Proc setLayoutRoutine(Proc p) {
    Proc old = layoutRoutine;
    layoutRoutine = p ? p : &kjsza;
    return old;
}

void run(int f, const Row& r) { define(r, locationText(f, r)); }
}  // namespace bj::catalogue
