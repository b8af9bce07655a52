/*
 * Reads the two family text files line by line into the catalogue. A header line, a marker
 * followed by one digit, opens a language and family entry and sets its title from the rest of the
 * line. Each later line is added to that entry's description. Lines before the first header are
 * skipped.
 */
#include "shell/lxsm.h"

#include <vector>

#include "model/mulu.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

void duLeixingWenjian(const std::string& path, bool diyige, ErrorTrap& trap) {
    const std::vector<std::string> lines = plat::readLines(path);
    bool seen = false;
    int language = 0, family = 0;
    for (const std::string& raw : lines) {
        const std::string trimmed = plat::Trim(raw);
        const long n = plat::Len(trimmed);
        const std::string& tested = diyige ? trimmed : raw;
        const std::string marker = plat::Mid(tested, 1, 1);
        const std::string digit = plat::Mid(tested, 2, 1);
        if (marker == "#" || (diyige && marker == "$")) {
            seen = true;
            // For example, "$3 X" in the first file gives language 2, family 3 and title "X". "#3
            // X" gives language 0 in the first file and language 1 in the traditional file. A
            // second character that is not a digit gives family 0.
            language = marker == "$" ? 2 : (diyige ? 0 : 1);
            family = (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') ? digit[0] - '0' : 0;
            if (n > 2) trap([&] { mulu.lxbt[language][family] = plat::Trim(plat::Right(trimmed, n - 2)); });
        } else if (seen) {
            // Lines are joined with no separator between them. The first file adds trimmed lines
            // and the traditional file adds them as read.
            trap([&] { mulu.lxsm[language][family] += diyige ? trimmed : raw; });
        }
    }
}

void duLeixingShuoming(ErrorTrap& trap) {
    for (const auto& [name, diyige] : {std::pair<const char*, bool>{"bjtxt\\bjlxsmje.txt", true},
                                       std::pair<const char*, bool>{"bjtxt\\bjlxsmft.txt", false}}) {
        try {
            duLeixingWenjian(plat::joinPath(plat::appPath(), name), diyige, trap);
        } catch (const plat::RuntimeError& e) {
            // Without the file the family titles stay empty; the labels still work.
            jilu(trap.weizhi(), e);
        }
    }
}

}  // namespace bj
