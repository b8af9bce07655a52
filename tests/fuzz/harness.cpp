/*
 * Helpers shared by the fuzz harnesses: a failed expectation prints and aborts, input is cut at
 * NUL bytes, a per-process scratch folder takes the files the readers open, shared records are
 * reset between inputs, and raw lines, UTF-8 validity and GBK images give the comparisons.
 * folder() must exist before put() or freshRecords() use it; each calls it, so the first call
 * creates it.
 */
#include "harness.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "model/bangzhuzu.h"
#include "model/cuowujl.h"
#include "model/mulu.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "platform/codepage.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "shell/qidong.h"

namespace fs = std::filesystem;

namespace fuzz {

void fail(const char* what, const char* file, int line) {
    // abort runs no atexit handlers, so after a failure the scratch folder stays behind with the
    // failing files in it.
    std::fprintf(stderr, "%s:%d: expectation failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

std::vector<std::string> split(const uint8_t* data, size_t size, size_t n) {
    std::vector<std::string> out;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    // At most n-1 NUL cuts are made. For example "a\0b\0c" with n 2 gives "a" and "b\0c"; "a\0"
    // with n 3 gives "a" and ""; n 0 or 1 still gives one part.
    while (out.size() + 1 < n) {
        const size_t nul = in.find('\0', at);
        if (nul == std::string_view::npos) break;
        out.emplace_back(in.substr(at, nul - at));
        at = nul + 1;
    }
    out.emplace_back(in.substr(std::min(at, in.size())));
    return out;
}

namespace {
void removeFolder() {
    std::error_code ec;
    fs::remove_all(folder(), ec);
}
}  // namespace

const std::string& folder() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string& dir = *new std::string([] {
        std::error_code ec;
        // The process id in the name keeps parallel fuzzing jobs apart; leftovers of an earlier
        // process with the same id are removed first.
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path d = base / ("kestrune_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(d, ec);
        fs::create_directories(d / "bjtxt");
        return d.string();
    }());
    // Registered on the first call only, after the folder exists.
    static const bool removed = (std::atexit(removeFolder), true);
    (void)removed;
    return dir;
}

std::string put(const std::string& name, std::string_view bytes) {
    const std::string path = plat::joinPath(folder(), name);
    // Binary mode keeps the bytes unchanged, CR and LF included.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("scratch file cannot be written", __FILE__, __LINE__);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A close failure counts too, since buffered bytes are written out at close.
    if (std::fclose(f) != 0 || !ok) fail("scratch file cannot be written", __FILE__, __LINE__);
    return path;
}

void freshRecords() {
    static const bool once = [] {
        plat::setMsgBoxHandler([](const plat::MsgBoxRequest&) { return static_cast<int>(plat::vbOK); });
        return true;
    }();
    (void)once;
    plat::setAppPath(folder());
    bj::mulu = bj::Mulu{};
    // The component counts are filled after mulu is reset; resetting it afterwards would lose
    // them.
    bj::tianMulu();
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::yuyanwenzi = bj::Yuyanwenzi{};
    bj::bangzhuzu = bj::Bangzhuzu{};
    bj::cuowujl = bj::Cuowujl{};
}

std::vector<std::string> rawLines(std::string_view bytes) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            out.push_back(cur);
            cur.clear();
            // CR LF makes one line end. A last line without an end is kept only when non-empty, so
            // "a\n" and "a" both give {"a"}, while "a\n\n" gives {"a", ""}.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n;
        char32_t v;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0, C1 and F5 to FF never start a valid sequence; C0 and C1 could only give overlong
        // two-byte forms.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            v = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            v = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            v = c & 0x07;
        } else return false;
        // A lead byte needing n continuation bytes past the end of the text is a truncated
        // character.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            v = (v << 6) | (d & 0x3F);
        }
        // E0 80 80 gives 0, below 0x800, so it is overlong; ED A0 80 gives 0xD800, a surrogate;
        // both are rejected.
        if ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string gbkImage(std::string_view utf8) { return plat::toGbk(utf8); }

}  // namespace fuzz
