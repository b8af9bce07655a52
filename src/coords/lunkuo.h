// Building the pattern outline: arc points, and the resets of the draw command.
#pragma once
#include <cstdint>

namespace bj {

// Appends the points of the arc about (cx, cy) of radius r from angle qi to angle zhi (radians) to the
// outline: count + 1 points, both ends included, the first at qi. A count below 8 asks for 20 points per
// radian. Raises 5 when the count works out as 0, 9 when a decreasing arc needs more than 400 points and
// when the outline would pass 3000 points (the points appended before stay).
void hujiadian(int16_t count, double cx, double cy, double r, double qi, double zhi);

// What the draw command resets in the outline and the value table before the component runs.
void lunkuoChongzhi();

}  // namespace bj
