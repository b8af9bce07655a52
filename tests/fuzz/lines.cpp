// Text files read as lines and written back, and the character functions every reader cuts lines with.
// Lines written and read again are the same lines; a valid GBK file comes back byte for byte with its line
// ends made CR LF; the character functions agree on where each character starts and ends.
#include <string>
#include <vector>

#include "harness.h"
#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace {
// The file with every line end (CR LF, LF or a lone CR) made CR LF and the last line ended.
std::string crlfImage(const std::string& bytes) {
    std::string out;
    for (const std::string& line : fuzz::rawLines(bytes)) out += line + "\r\n";
    return out;
}

void characters(const std::string& line) {
    const std::vector<std::string> chars = plat::splitUtf8(line);
    const long n = plat::Len(line);
    FUZZ_EXPECT(n == static_cast<long>(chars.size()));
    std::string whole;
    for (const std::string& c : chars) whole += c;
    FUZZ_EXPECT(whole == line);
    for (long k : {0L, 1L, n / 2, n - 1, n, n + 3}) {
        if (k < 0) continue;
        const std::string left = plat::Left(line, k);
        FUZZ_EXPECT(left + plat::Mid(line, k + 1) == line);
        FUZZ_EXPECT(plat::Len(left) == std::min(k, n));
        FUZZ_EXPECT(plat::Right(line, std::max(0L, n - k)) == plat::Mid(line, k + 1));
        FUZZ_EXPECT(plat::Mid(line, k + 1, 1) == (k < n ? chars[static_cast<size_t>(k)] : std::string()));
    }
    FUZZ_EXPECT(plat::Trim(line) == plat::LTrim(plat::RTrim(line)));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::put("lines.txt", bytes);
    const std::vector<std::string> lines = plat::readLines(path);
    for (const std::string& l : lines) {
        FUZZ_EXPECT(l.find_first_of("\r\n") == std::string::npos);
        characters(l);
    }

    plat::writeLines(path, lines);
    const std::string written = plat::readBytes(path);
    int bad = 0;
    plat::fromGbk(bytes, &bad);
    if (bad == 0) FUZZ_EXPECT(written == crlfImage(bytes));
    const std::vector<std::string> again = plat::readLines(path);
    FUZZ_EXPECT(again.size() == lines.size());
    for (size_t i = 0; i < lines.size() && i < again.size(); ++i)
        FUZZ_EXPECT(fuzz::gbkImage(again[i]) == fuzz::gbkImage(lines[i]));
    return 0;
}
