// The UI text files "bjtxt\bjwenzijt.txt" and "bjtxt\bjwenzift.txt": lines "#<number><separator><text>"
// read character by character into a table, and the copy of a table into the current table.
#pragma once
#include <string>

#include "platform/vb.h"

namespace bj {

class ErrorTrap;

using WenziBiao = plat::Arr<std::string, 0, 1500>;

// Reads language files. The current entry number carries over from line to line and from file to file,
// so a "#" followed at once by a non-digit continues the entry read last.
class WenziReader {
public:
    // Reads the file into the table and returns the file's highest entry number. Opening failures raise
    // (53 missing, 76 no folder, 75 unreadable); a refused entry (number above 1500) is recorded by the
    // trap, character by character, and reading goes on.
    int read(const std::string& path, WenziBiao& table, ErrorTrap& trap);
    long dangqianhao = 0;  // the current entry number
};

// Copies entries 1 to wenzishu of the language's table into wenzi, trimmed; any language but 0, 1 and 2
// copies nothing. An index above 1500 is recorded by the trap as refused.
void kaobeiWenzi(int yuyanhao, ErrorTrap& trap);

// Start-up: reads both Chinese files and copies the table of yuyanhao into wenzi. A file that is missing or
// cannot be read is recorded and named in a critical message; the start goes on with what was read.
void duYuyanWenjian(ErrorTrap& trap);

}  // namespace bj
