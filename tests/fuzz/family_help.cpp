// The family description files and the component help files: any file read into its record; the record
// written in the file's own form and read again is the same record.
#include <string>
#include <vector>

#include "harness.h"
#include "model/bangzhuzu.h"
#include "model/mulu.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/lxsm.h"
#include "typewin/framework/bangzhu.h"
#include "typewin/framework/errlog.h"

namespace {
// Family titles and descriptions: a header "#<family><title>" (or "$" for English in the first file) and
// the description on one line.
void families(const std::string& bytes, bool diyige) {
    bj::ErrorTrap trap("families");
    const std::string path = fuzz::put("bjtxt/bjlxsmje.txt", bytes);
    bj::duLeixingWenjian(path, diyige, trap);
    const bj::Mulu first = bj::mulu;

    std::vector<std::string> lines;
    for (int lang = 0; lang <= 2; ++lang) {
        if ((lang == 1) == diyige) continue;
        for (int f = 0; f <= 8; ++f) {
            lines.push_back((lang == 2 ? "$" : "#") + std::to_string(f) + first.lxbt[lang][f]);
            lines.push_back(first.lxsm[lang][f]);
        }
    }
    plat::writeLines(path, lines);
    bj::mulu = bj::Mulu{};
    bj::duLeixingWenjian(path, diyige, trap);
    for (int lang = 0; lang <= 2; ++lang) {
        for (int f = 0; f <= 8; ++f) {
            FUZZ_EXPECT(fuzz::gbkImage(bj::mulu.lxbt[lang][f]) == fuzz::gbkImage(first.lxbt[lang][f]));
            FUZZ_EXPECT(fuzz::gbkImage(bj::mulu.lxsm[lang][f]) == fuzz::gbkImage(first.lxsm[lang][f]));
        }
    }
}

// Component help: a header "#<two digits> <title>" (or "$" for English in the first file), then the lines.
void help(const std::string& bytes, bool je) {
    bj::ErrorTrap trap("help");
    const std::string path = fuzz::put("bjtxt/bjhelpje1.txt", bytes);
    bj::duBangzhuHang(plat::readLines(path), je, trap);
    const bj::Bangzhuzu first = bj::bangzhuzu;

    std::vector<std::string> lines;
    for (int lang = 0; lang <= 2; ++lang) {
        if ((lang == 1) == je) continue;
        for (int k = 0; k <= 25; ++k) {
            lines.push_back((lang == 2 ? "$" : "#") + plat::twoDigits(k) + " " + first.xmbiaoti[lang][k]);
            for (int j = 1; j <= first.xmhangshu[lang][k]; ++j) lines.push_back(first.xmbangzhu[lang][k][j]);
        }
    }
    bj::bangzhuzu = bj::Bangzhuzu{};
    bj::duBangzhuHang(lines, je, trap);
    for (int lang = 0; lang <= 2; ++lang) {
        for (int k = 0; k <= 25; ++k) {
            FUZZ_EXPECT(bj::bangzhuzu.xmbiaoti[lang][k] == first.xmbiaoti[lang][k]);
            FUZZ_EXPECT(bj::bangzhuzu.xmhangshu[lang][k] == first.xmhangshu[lang][k]);
            for (int j = 1; j <= first.xmhangshu[lang][k]; ++j)
                FUZZ_EXPECT(bj::bangzhuzu.xmbangzhu[lang][k][j] == first.xmbangzhu[lang][k][j]);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the reader and which of its two files; the rest is the file.
    fuzz::freshRecords();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) help(bytes, data[0] & 2);
    else families(bytes, data[0] & 2);
    return 0;
}
