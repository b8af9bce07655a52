// The saved parameter sets file "bjtxt\bjyhcs.txt": one quoted line of records
// "#<family>-<component>-<set> " followed by thirteen values, each ended by one blank.
#pragma once
#include <string>

namespace bj {

class ErrorTrap;

// The record text of every set holding a value (without the quotes).
std::string yhcsWenben();
// Reads the lines of a sets file into yhcs; a refused record (family, component or set out of the table, or
// a number too long to be one) is recorded by the trap once per value, and reading goes on.
void jiexiYhcs(const std::string& line, ErrorTrap& trap);

// Start-up: removes temporaries left by writes that never finished, then, under the lock the stores take,
// finishes a store in place that was stopped part way and reads the file. A missing file
// leaves the sets empty. A file that exists but cannot be read is recorded and kept: no write replaces it.
void duYhcs(ErrorTrap& trap);
// Exit: writes the file through a temporary file renamed over the old one. Sets another run stored in the
// meantime are kept: the file is read again first, and only the sets stored in this run replace theirs
// (the newest store of each set wins). A failure is recorded and shown to the user, also when another run
// holds the file all the wait long. A file that cannot be read again (its mode changed since the start) is
// left and told as the start tells one it could not read. Returns true when the file was written.
bool xieYhcs(ErrorTrap& trap);
// A set was stored: writes the file as the exit does, when this run's sets differ from it, so that a
// crash or a power cut loses nothing. A failure is recorded and shown once; the exit tries again. While
// another run holds the file past the wait, the set stays in the run for the next store or the exit.
bool cunYhcs(ErrorTrap& trap);

// True when the start could not read an existing sets file (tests; the exit then leaves it alone).
bool yhcsBaoliu();
void setYhcsBaoliu(bool v);

}  // namespace bj
