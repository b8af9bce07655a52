#include "catalogue/catalogue.h"

#include <algorithm>
#include <utility>

#include "catalogue/families.h"
#include "platform/errors.h"
#include "unfold/components.h"

namespace bj::catalogue {

namespace {

const Family& familyTable(int f) {
    // Parameter rows of each family window and the blanks its handlers put before "Err.Number".
    static const Family kFamilies[] = {
        {1, 13, familyBlanks(1), 25, family1Rows()}, {2, 11, familyBlanks(2), 22, family2Rows()},
        {3, 12, familyBlanks(3), 14, family3Rows()}, {4, 12, familyBlanks(4), 17, family4Rows()},
        {5, 11, familyBlanks(5), 9, family5Rows()},  {6, 13, familyBlanks(6), 6, family6Rows()},
        {7, 13, familyBlanks(7), 15, family7Rows()},
    };
    if (f < 1 || f > 7) plat::raiseError(plat::errSubscript);
    return kFamilies[f - 1];
}

// The computing components, one line each: family and component, the parameter row the unfolding code keeps
// with its procedure, and the procedure. A line here takes the place of any row the family's table has for
// that component.
struct Computing {
    int family;
    int component;
    const Row& (*row)();
    Proc call;
};
constexpr Computing kComputing[] = {
    {1, 1, &unfold::a101Parameters, &a101}, {2, 1, &unfold::a201Parameters, &a201},
    {3, 1, &unfold::a301Parameters, &a301}, {4, 1, &unfold::a401Parameters, &a401},
    {5, 1, &unfold::a501Parameters, &a501}, {6, 1, &unfold::a601Parameters, &a601},
    {7, 1, &unfold::a701Parameters, &a701},
};

const Computing* computing(int f, int k) {
    for (const Computing& c : kComputing) {
        if (c.family == f && c.component == k) return &c;
    }
    return nullptr;
}

// The entry of component K of family F that defines its row, a function of its own so that the drawing
// driver holds a plain pointer; one table per family covers every component number a row may have.
template <int F, int K>
void entry() {
    if (const Row* r = row(F, K)) run(F, *r);
}

template <int F, size_t... I>
constexpr std::array<Proc, sizeof...(I)> entries(std::index_sequence<I...>) {
    return {&entry<F, static_cast<int>(I) + 1>...};
}

template <int F>
constexpr auto kEntries = entries<F>(std::make_index_sequence<kMaxComponents>{});

// A computing component runs its procedure; a row with a procedure of its own names it; every other row is
// defined by its entry.
Proc procOf(int f, int k) {
    if (f < 1 || f > 7 || k < 1 || k > familyTable(f).componentCount || k > kMaxComponents) return nullptr;
    if (const Computing* c = computing(f, k)) return c->call;
    if (const Row* r = row(f, k); r && r->own) return r->own;
    const std::span<const Proc> all[] = {kEntries<1>, kEntries<2>, kEntries<3>, kEntries<4>,
                                         kEntries<5>, kEntries<6>, kEntries<7>};
    return all[f - 1][static_cast<size_t>(k - 1)];
}

}  // namespace

const Family& family(int f) { return familyTable(f); }

bool computes(int f, int k) {
    return f >= 1 && f <= 7 && k >= 1 && k <= familyTable(f).componentCount && computing(f, k) != nullptr;
}

const Row* row(int f, int k) {
    if (f < 1 || f > 7 || k < 1 || k > familyTable(f).componentCount) return nullptr;
    if (const Computing* c = computing(f, k)) return &c->row();
    for (const Row& r : familyTable(f).rows) {
        if (r.component == k) return &r;
    }
    return nullptr;
}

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
