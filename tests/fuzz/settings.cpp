// The settings file: any file, then one key written and read. The value written is the value read; every
// other line of the file stays as it was, in its place; the reader never returns more than it was given.
#include <string>
#include <vector>

#include "harness.h"
#include "platform/codepage.h"
#include "platform/textfile.h"
#include "shell/profile.h"

namespace {
std::string blanksOff(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// A name or value the file can hold as it stands: text of the code page, no line end.
bool holdable(const std::string& s) {
    int lost = 0;
    return fuzz::validUtf8(s) && s.find_first_of("\r\n") == std::string::npos && (plat::toGbk(s, &lost), lost == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // file \0 section \0 key \0 value; what is missing is the language setting the program writes.
    std::vector<std::string> p = fuzz::split(data, size, 4);
    p.resize(4);
    const std::string& file = p[0];
    const std::string section = !p[1].empty() ? p[1] : "yuyan";
    const std::string key = !p[2].empty() ? p[2] : "ztyuyan";
    const std::string value = !p[3].empty() ? p[3] : "1";
    const std::string path = fuzz::put("bjshezhi.ini", file);
    plat::setAppPath(fuzz::folder());  // the program's folder: its write takes the lock there

    const std::string before = bj::getPrivateProfileString(section, key, "\x01", 40, path);
    FUZZ_EXPECT(plat::gbkLength(before) <= 39);

    if (!holdable(section) || !holdable(key) || !holdable(value)) return 0;
    // Names the format cannot tell apart from a header, a comment or a key=value split.
    const std::string k = blanksOff(key), s = blanksOff(section);
    if (s.find(']') != std::string::npos || k.find('=') != std::string::npos ||
        (!k.empty() && (k[0] == ';' || k[0] == '[')))
        return 0;

    FUZZ_EXPECT(bj::writePrivateProfileString(section, key, value, path));
    std::string expected = blanksOff(value);
    if (expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'') &&
        expected.back() == expected.front())
        expected = expected.substr(1, expected.size() - 2);
    FUZZ_EXPECT(bj::getPrivateProfileString(section, key, "\x01", 4096, path) == expected);

    // The rewrite differs from the old file in one place: one line replaced, or up to three lines added.
    const std::vector<std::string> old = fuzz::rawLines(file), now = fuzz::rawLines(plat::readBytes(path));
    size_t head = 0;
    // A line holding bytes the code page cannot read is checked for its place only.
    const auto same = [](const std::string& was, const std::string& is) { return was == is; };
    while (head < old.size() && head < now.size() && same(old[head], now[head])) ++head;
    size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           same(old[old.size() - 1 - tail], now[now.size() - 1 - tail]))
        ++tail;
    FUZZ_EXPECT(old.size() - head - tail <= 1);
    FUZZ_EXPECT(now.size() - head - tail <= 3 && now.size() >= old.size());
    return 0;
}
