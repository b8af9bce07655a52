/*
 * Loads a family's help texts: duBangzhu reads its two help files and passes their lines to
 * duBangzhuHang, which files them into bangzhuzu by language and component.
 */
#include "typewin/framework/bangzhu.h"

#include <cmath>

#include "model/bangzhuzu.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

Bangzhuzu bangzhuzu;

void duBangzhuHang(const std::vector<std::string>& lines, bool je, ErrorTrap& trap) {
    bool seen = false;  // a header has been seen
    int lang = je ? 0 : 1;
    long k = 0;
    long j = 0;
    for (const std::string& line : lines) {
        trap([&] {
            const std::string t = plat::Trim(line);
            const long n = plat::Len(t);
            const std::string first = plat::Left(line, 1);
            if (first == "#" || (je && first == "$")) {
                seen = true;
                lang = first == "#" ? (je ? 0 : 1) : 2;
                j = 0;
                k = plat::CInt(plat::Val(plat::Mid(line, 2, 2)));
                if (n > 3) bangzhuzu.xmbiaoti[lang][k] = plat::Trim(plat::Mid(t, 4));
            } else if (seen) {
                ++j;
                bangzhuzu.xmbangzhu[lang][k][j] = line;
                bangzhuzu.xmhangshu[lang][k] = static_cast<uint8_t>(j);
            }
        });
    }
}

void duBangzhu(int family, ErrorTrap& trap) {
    for (const bool je : {true, false}) {
        std::vector<std::string> lines;
        const std::string name =
            std::string(je ? "bjtxt\\bjhelpje" : "bjtxt\\bjhelpft") + std::to_string(family) + ".txt";
        if (trap([&] { lines = plat::readLines(plat::joinPath(plat::appPath(), name)); }))
            duBangzhuHang(lines, je, trap);
    }
}

}  // namespace bj
