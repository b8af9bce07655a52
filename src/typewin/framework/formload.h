// Building a freshly loaded family window from the template: every control array element, size,
// position, font, colour and caption, the legend counts and the family's help; ends on the gallery page.
#pragma once
#include <string>

namespace bj {

// Location text of the window construction's error trap.
inline constexpr const char* kFormloadWhere = "  modggsub/formload   Err.Number：";

void formload();
// The gallery thumbnails "bjpicture\bjstt<f>-<NN>.gif" into Imaxigmu(1..suolvtushu).
void loadpic();

// File names of component k of family f: thumbnail and large picture, relative to the program's folder.
std::string thumbnailFile(int f, int k);
std::string pictureFile(int f, int k);

}  // namespace bj
