// The per-family component help files "bjtxt\bjhelpje<f>.txt" (simplified Chinese "#", English "$")
// and "bjtxt\bjhelpft<f>.txt" (traditional Chinese "#"), read into bangzhuzu.
#pragma once
#include <string>
#include <vector>

namespace bj {

class ErrorTrap;

// Reads the lines of one help file. je: the simplified/English file (its "$" lines start English
// sections); otherwise the traditional file. Nothing is emptied first: what the file does not mention
// keeps its earlier value. A refused header or line (component outside 0..25, a 29th line) is recorded
// by the trap and reading goes on.
void duBangzhuHang(const std::vector<std::string>& lines, bool je, ErrorTrap& trap);

// Both files of the family, the simplified/English one first. A file that cannot be read is recorded by
// the trap and leaves the record as it was.
void duBangzhu(int family, ErrorTrap& trap);

}  // namespace bj
