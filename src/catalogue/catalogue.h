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

#include "typewin/framework/canshuhang.h"

namespace bj {

// Component 9 of family 5: a public member of the family-5 window, which calls it from its drawing driver.
void a509();

namespace catalogue {

inline constexpr int kMaxComponents = 25;  // no family has more components than that

// The seven families: the window's parameter rows (cshangshu), the blanks of its location texts, and the
// rows of the components that only define their parameters (a computing component's row comes from the
// unfolding code, through the registry in catalogue.cpp).
struct Family {
    int number = 0;
    int16_t rowCount = 0;
    uint8_t blanks = 2;  // familyBlanks(number)
    int16_t componentCount = 0;
    std::span<const Row> rows;  // the defining components, in order
};

// Family f, 1..7; raises 9 outside.
const Family& family(int f);

// Whether component k of family f computes its pattern (it has a line in the registry); the others define
// their parameters and draw nothing.
bool computes(int f, int k);

// The row of component k of family f, or nullptr when there is none.
const Row* row(int f, int k);

struct Procedure {
    int family = 0;
    int component = 0;
    std::string_view name;
    Proc call = nullptr;  // what the family window's drawing driver calls
    const Row* row = nullptr;
    std::string where;  // location text of its error handler
};

// By (family, component): any of the 108, a computing component's being its computing procedure.
std::optional<Procedure> procedure(int f, int k);

// By the procedure's name ("a102", "a119z3", "a703z1", "a701").
std::optional<Procedure> find(std::string_view name);

// Every text number the catalogue's captions read, ascending, each once (all 108 components).
std::vector<int> textNumbers();

}  // namespace catalogue
}  // namespace bj
