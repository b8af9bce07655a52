// The language files: any file read into the text table; the table written as a language file and read
// again is the same table, and no entry ever holds the entry mark.
#include <string>
#include <vector>

#include "harness.h"
#include "model/yuyanwenzi.h"
#include "platform/textfile.h"
#include "shell/wenzi.h"
#include "typewin/framework/errlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::freshRecords();
    const std::string path = fuzz::put("bjtxt/bjwenzijt.txt", std::string(reinterpret_cast<const char*>(data), size));
    bj::ErrorTrap trap("texts");
    bj::WenziBiao first;
    bj::WenziReader reader;
    reader.read(path, first, trap);

    // Each entry on its own line; the closing "#<n>" keeps trailing blanks inside the entry.
    std::vector<std::string> lines;
    int highest = 0;
    for (long i = bj::WenziBiao::lbound(); i <= bj::WenziBiao::ubound(); ++i) {
        FUZZ_EXPECT(first[i].find('#') == std::string::npos);
        if (first[i].empty()) continue;
        lines.push_back("#" + std::to_string(i) + " " + first[i] + "#" + std::to_string(i));
        highest = static_cast<int>(i);
    }
    plat::writeLines(path, lines);
    bj::WenziBiao second;
    bj::WenziReader again;
    FUZZ_EXPECT(again.read(path, second, trap) == highest);
    for (long i = bj::WenziBiao::lbound(); i <= bj::WenziBiao::ubound(); ++i)
        FUZZ_EXPECT(fuzz::gbkImage(second[i]) == fuzz::gbkImage(first[i]));
    return 0;
}
