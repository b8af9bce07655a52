// The saved parameter sets file "bjtxt\bjyhcs.txt": one quoted line of records
// "#<family>-<component>-<set> " followed by thirteen values, each ended by one blank.
#pragma once
#include <string>

namespace bj {

class ErrorTrap;

// The record text of every set holding a value (without the quotes).
std::string yhcsWenben();
// Reads the lines of a sets file into yhcs; a refused store (family, component, set or position out of the
// table) is recorded by the trap and reading goes on.
void jiexiYhcs(const std::string& line, ErrorTrap& trap);

// Start-up: reads the file. A missing file leaves the sets empty. A file that exists but cannot be read is
// recorded and kept: the exit will not overwrite it.
void duYhcs(ErrorTrap& trap);
// Exit: writes the file through a temporary file renamed over the old one. A failure is recorded and
// shown to the user. Returns true when the file was written.
bool xieYhcs(ErrorTrap& trap);

// True when the start could not read an existing sets file (tests; the exit then leaves it alone).
bool yhcsBaoliu();
void setYhcsBaoliu(bool v);

}  // namespace bj
