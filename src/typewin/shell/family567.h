// What the family windows 5 to 7 do differently from the windows of families 1 to 4: the family-6 draw
// button's credit lines, the family-5 picture click, family 7's section view and Picture3 guard, the
// variant-view, view-5, layout and unfolding-view buttons, and the error trap of family 6's rubber-band
// releases. Bound at the end of each load of these windows.
#pragma once

namespace bj {

class FamilyWindow;

void bangding567(FamilyWindow& w);

// The fixed word that makes the family-6 draw button print its credit lines instead of drawing.
inline constexpr const char* kZuozheCi = "qomtavu";

}  // namespace bj
