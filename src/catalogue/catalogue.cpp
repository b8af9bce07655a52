#include "catalogue/catalogue.h"

#include <algorithm>
#include <utility>

#include "catalogue/families.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "platform/errors.h"
#include "typewin/framework/kjsza.h"
#include "unfold/components.h"

namespace bj::catalogue {

namespace {

const Family& familyTable(int f) {
    // Parameter rows of each family window and the blanks its handlers put before "Err.Number".
    static const Family kFamilies[] = {
        {1, 13, 2, 25, family1Rows()}, {2, 11, 2, 22, family2Rows()}, {3, 12, 2, 14, family3Rows()},
        {4, 12, 2, 17, family4Rows()}, {5, 11, 3, 9, family5Rows()},  {6, 13, 3, 6, family6Rows()},
        {7, 13, 3, 15, family7Rows()},
    };
    if (f < 1 || f > 7) plat::raiseError(plat::errSubscript);
    return kFamilies[f - 1];
}

const Slot& slotOf(const Row& r, int k) {
    if (k < 1 || k > kMaxSlots) plat::raiseError(plat::errSubscript);
    return r.slots[static_cast<size_t>(k - 1)];
}

// Each catalogue procedure as a function of its own, so the drawing driver holds a plain pointer.
template <int F, int K>
void entry() {
    if (const Row* r = row(F, K)) run(F, *r);
}

template <int F, size_t... I>
constexpr std::array<Proc, sizeof...(I) + 1> entries(Proc first, std::index_sequence<I...>) {
    return {first, &entry<F, static_cast<int>(I) + 2>...};
}

Proc layoutRoutine = &kjsza;

Proc procOf(int f, int k) {
    static const auto k1 = entries<1>(&a101, std::make_index_sequence<24>{});
    static const auto k2 = entries<2>(&a201, std::make_index_sequence<21>{});
    static const auto k3 = entries<3>(&a301, std::make_index_sequence<13>{});
    static const auto k4 = entries<4>(&a401, std::make_index_sequence<16>{});
    static const auto k5 = [] {
        auto a = entries<5>(&a501, std::make_index_sequence<8>{});
        a[8] = &a509;  // reached through the family-5 window's public member
        return a;
    }();
    static const auto k6 = entries<6>(&a601, std::make_index_sequence<5>{});
    static const auto k7 = entries<7>(&a701, std::make_index_sequence<14>{});
    const std::span<const Proc> all[] = {k1, k2, k3, k4, k5, k6, k7};
    const auto& s = all[f - 1];
    if (k < 1 || static_cast<size_t>(k) > s.size()) return nullptr;
    return s[static_cast<size_t>(k - 1)];
}

}  // namespace

const Family& family(int f) { return familyTable(f); }

const Row& computingRow(int f) {
    switch (f) {
    case 1: return unfold::a101Parameters();
    case 2: return unfold::a201Parameters();
    case 3: return unfold::a301Parameters();
    case 4: return unfold::a401Parameters();
    case 5: return unfold::a501Parameters();
    case 6: return unfold::a601Parameters();
    case 7: return unfold::a701Parameters();
    default: plat::raiseError(plat::errSubscript);
    }
}

const Row* row(int f, int k) {
    if (f < 1 || f > 7) return nullptr;
    if (k == 1) return &computingRow(f);
    const auto rows = familyTable(f).rows;
    if (k < 2 || static_cast<size_t>(k - 2) >= rows.size()) return nullptr;
    const Row& r = rows[static_cast<size_t>(k - 2)];
    return r.component == k ? &r : nullptr;
}

std::string locationText(int f, const Row& r) {
    if (!r.where.empty()) return std::string(r.where);
    const int blanks = r.blanks != 0 ? r.blanks : familyTable(f).blanks;
    return "  formbj" + std::to_string(f) + "hb/" + std::string(r.name) + std::string(static_cast<size_t>(blanks), ' ') +
           "Err.Number：";
}

void define(const Row& r, const std::string& where) {
    ErrorTrap trap(where, r.handler);
    if (gongzuozt.chuangkouzhuangtai != 1) return;

    for (int k = 1; k <= r.count; ++k) {
        trap([&] {
            const Slot& s = slotOf(r, k);
            // texts() is read first: a bad text number leaves the slot's caption as it was.
            std::string caption = s.fixed() ? std::string(s.literal) : texts(s.text) + std::string(s.literal);
            canshukuai.csmingcheng[k] = std::move(caption);
        });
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
    trap([&] { gongzuozt.qianzhuangtai = gongzuozt.chuangkouzhuangtai; });
    if (trap.ended()) return;
    trap([&] { gongzuozt.chuangkouzhuangtai = 2; });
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

std::optional<Procedure> procedure(int f, int k) {
    const Row* r = row(f, k);
    if (!r) return std::nullopt;
    return Procedure{f, k, r->name, procOf(f, k), r, locationText(f, *r)};
}

std::optional<Procedure> find(std::string_view name) {
    for (int f = 1; f <= 7; ++f) {
        for (int k = 1; k <= familyTable(f).componentCount; ++k) {
            const Row* r = row(f, k);
            if (r && r->name == name) return procedure(f, k);
        }
    }
    return std::nullopt;
}

std::vector<int> textNumbers() {
    std::vector<int> out;
    for (int f = 1; f <= 7; ++f) {
        for (int k = 1; k <= familyTable(f).componentCount; ++k) {
            const Row* r = row(f, k);
            if (!r) continue;
            for (int i = 0; i < r->count && i < kMaxSlots; ++i) {
                if (!r->slots[static_cast<size_t>(i)].fixed()) out.push_back(r->slots[static_cast<size_t>(i)].text);
            }
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace bj::catalogue
