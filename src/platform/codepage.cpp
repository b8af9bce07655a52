/*
 * Converts text between UTF-8 and GBK through iconv, putting a replacement in place of each input
 * unit that cannot be converted and optionally counting them. Each direction keeps one converter
 * per thread, made on first use and reset at the start of every run.
 */
#include "platform/codepage.h"

#include <iconv.h>
#include <cerrno>
#include <stdexcept>

namespace plat {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no GBK converter");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, replacing each input unit that cannot be converted by `repl`.
    std::string run(std::string_view in, std::string_view repl, int* failures, bool utf8Input) {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        // Resets the shift state, so nothing left from an earlier call carries into this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[4096];
        int fails = 0;
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                // Output buffer full: its bytes are already appended, so loop again with an empty
                // buffer.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: skip one unit of input and put the replacement in its place.
                size_t skip = 1;
                if (utf8Input) {
                    unsigned char c = static_cast<unsigned char>(*src);
                    // A UTF-8 lead byte gives the sequence length, e.g. 0xE4 skips 3. A stray
                    // continuation byte skips 1, and a truncated tail is clipped to what remains.
                    skip = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
                    if (skip > left) skip = left;
                }
                src += skip;
                left -= skip;
                out.append(repl);
                ++fails;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf;
        size_t room = sizeof buf;
        // A null input flushes any closing shift sequence into the buffer.
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (failures) *failures = fails;
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string toGbk(std::string_view utf8, int* lost) {
    thread_local Converter c("GBK", "UTF-8");
    return c.run(utf8, "?", lost, true);
}

std::string fromGbk(std::string_view gbk, int* bad) {
    thread_local Converter c("UTF-8", "GBK");
    return c.run(gbk, "\xEF\xBF\xBD", bad, false);
}

// Bytes after conversion, counting one "?" per unconvertible character.
size_t gbkLength(std::string_view utf8) { return toGbk(utf8).size(); }

}  // namespace plat
