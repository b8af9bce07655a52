// The family title and description files "bjtxt\bjlxsmje.txt" (simplified Chinese "#", English "$") and
// "bjtxt\bjlxsmft.txt" (traditional Chinese "#"), read into lxbt and lxsm of the catalogue.
#pragma once
#include <string>

namespace bj {

class ErrorTrap;

// Reads one family file. diyige: true for the simplified/English file (headers tested on the trimmed line,
// description lines trimmed), false for the traditional file (headers in the first column, lines as read).
// A missing file raises; a line for family 9 is refused by the trap and reading goes on.
void duLeixingWenjian(const std::string& path, bool diyige, ErrorTrap& trap);

// Start-up: reads both files in order; a file that cannot be read is recorded and skipped.
void duLeixingShuoming(ErrorTrap& trap);

}  // namespace bj
