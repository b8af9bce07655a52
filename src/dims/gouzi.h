// What the figure routines call in the output subsystem, as a seam tests can replace. It starts out as
// the output subsystem's own routine; an empty hook leaves the step out.
#pragma once
#include <cstdint>
#include <functional>

namespace bj {

struct DimsGouzi {
    // Sends lines 1..xianshu of the pattern outline (and, while it is unedited, arcs 1..hushu) to the CAD
    // drawing, every x shifted by pianyi.
    std::function<void(int16_t xianshu, int16_t hushu, double pianyi)> cadzubitu;
};
DimsGouzi& dimsGouzi();

}  // namespace bj
