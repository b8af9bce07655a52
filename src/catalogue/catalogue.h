// The component catalogue: the parameter definitions (captions, count, example values) of all 108
// component types, kept as one table per family and applied by one routine. Every component's
// procedure stays reachable by its own name and by (family, component).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/mulu.h"  // computes()
#include "typewin/framework/errlog.h"

namespace bj {

// Component 9 of family 5: a public member of the family-5 window, which calls it from its drawing driver.
void a509();

namespace catalogue {

// One parameter slot: a caption read from the text table with a literal appended, or a fixed caption
// that reads the same in every language; and the example value.
struct Slot {
    static constexpr int kFixed = -1;

    int text = kFixed;         // text number, or kFixed
    std::string_view literal;  // appended to texts(text), or the whole caption
    double dflt = 0;

    constexpr Slot() = default;
    constexpr Slot(int t, std::string_view lit, double d) : text(t), literal(lit), dflt(d) {}
    constexpr Slot(std::string_view fixedCaption, double d) : literal(fixedCaption), dflt(d) {}
    constexpr bool fixed() const { return text == kFixed; }
};

inline constexpr int kMaxSlots = 13;       // no component has more parameters than that
inline constexpr int kMaxComponents = 25;  // no family has more components than that

using Proc = void (*)();

// A step some procedures take after moving to parameter entry.
enum class Further : uint8_t {
    None,
    LayOutWindow,  // lays the family window out for the parameter page at once (kjsza)
};

// The parameter definition of one component type.
struct Row {
    int16_t component = 0;  // number within the family
    std::string_view name;  // the procedure's name
    int16_t count = 0;      // parameters, stored in csgeshu
    std::array<Slot, kMaxSlots> slots{};
    Handler handler = Handler::RecordErrchul;
    Further further = Further::None;
    uint8_t blanks = 0;      // blanks before "Err.Number" in the location text; 0: the family's
    std::string_view where;  // the whole location text, where it does not follow the family's form
    Proc own = nullptr;      // a procedure of its own that others call by name; else the catalogue's entry

    constexpr Row() = default;
    constexpr Row(int16_t comp, std::string_view procName, int16_t n, const std::array<Slot, kMaxSlots>& s,
                  Handler h = Handler::RecordErrchul, Further fu = Further::None, uint8_t b = 0,
                  std::string_view w = {}, Proc p = nullptr)
        : component(comp), name(procName), count(n), slots(s), handler(h), further(fu), blanks(b), where(w), own(p) {}
};

// The seven families: the window's parameter rows (cshangshu), the blanks of its location texts, and the
// rows of components 2 up (component 1 computes its pattern; its row comes from the unfolding code).
struct Family {
    int number = 0;
    int16_t rowCount = 0;
    uint8_t blanks = 2;
    int16_t componentCount = 0;
    std::span<const Row> rows;  // components 2 .. componentCount, in order
};

// Family f, 1..7; raises 9 outside.
const Family& family(int f);

// The parameter row of component 1 of family f (the computing procedure's), 1..7; raises 9 outside.
const Row& computingRow(int f);

// The row of component k of family f, or nullptr when there is none.
const Row* row(int f, int k);

// The location text that the procedure's error handler records: two blanks, the window's name, "/", the
// procedure's name, two or three blanks, "Err.Number：".
std::string locationText(int f, const Row& r);

// The shared routine: on the gallery page (kPageGallery) sets the captions of slots 1..count, the count, the
// example values, keeps the page state in qianzhuangtai and moves to the parameter page (kPageParameters;
// then the row's further step); on any other page it does nothing. Each statement is trapped on its own
// under the row's handler kind.
void define(const Row& r, const std::string& where);

// define() with the location text of component r of family f.
void run(int f, const Row& r);

struct Procedure {
    int family = 0;
    int component = 0;
    std::string_view name;
    Proc call = nullptr;  // what the family window's drawing driver calls
    const Row* row = nullptr;
    std::string where;  // location text of its error handler
};

// By (family, component): any of the 108, component 1 being the family's computing procedure.
std::optional<Procedure> procedure(int f, int k);

// By the procedure's name ("a102", "a119z3", "a703z1", "a701").
std::optional<Procedure> find(std::string_view name);

// The page layout that the LayOutWindow step runs (kjsza); replaceable so that the call can be observed.
// Returns the routine it replaces; nullptr restores kjsza.
Proc setLayoutRoutine(Proc p);

// Every text number the catalogue's captions read, ascending, each once (all 108 components).
std::vector<int> textNumbers();

}  // namespace catalogue
}  // namespace bj
