// The parameter row of a component type (captions, count, example values, the handler kind of its
// procedure) and the routine that puts a row on the parameter page of its family window. The catalogue's
// tables are made of these rows, and the component frame of the computing procedures applies its own;
// they keep the catalogue's namespace.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "typewin/framework/errlog.h"

namespace bj::catalogue {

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

inline constexpr int kMaxSlots = 13;  // no component has more parameters than that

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

// The blanks the handlers of family window f put before "Err.Number" in their location texts: two in
// families 1 to 4, three in 5 to 7.
constexpr uint8_t familyBlanks(int f) { return f >= 5 ? 3 : 2; }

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

// The page layout that the LayOutWindow step runs (kjsza); replaceable so that the call can be observed.
// Returns the routine it replaces; nullptr restores kjsza.
Proc setLayoutRoutine(Proc p);

}  // namespace bj::catalogue
