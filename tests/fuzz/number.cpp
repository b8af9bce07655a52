// Reading numbers from texts (Val) and writing them (Str, CStr), and the checked conversions to whole
// numbers. Blanks anywhere do not change a number; a written number reads back as itself to its 15
// significant digits; the only failure is the overflow error.
#include <cmath>
#include <string>

#include "harness.h"
#include "platform/errors.h"
#include "platform/vb.h"

namespace {
// Val of the text, or NAN when it raised overflow (any other failure breaks the expectation).
double val(const std::string& s) {
    try {
        const double v = plat::Val(s);
        FUZZ_EXPECT(std::isfinite(v));
        return v;
    } catch (const plat::RuntimeError& e) {
        FUZZ_EXPECT(e.number() == plat::errOverflow);
        return NAN;
    }
}

// A checked conversion either gives the value rounded (within a half) or raises overflow.
template <class F>
void whole(F convert, double v, double lo, double hi) {
    try {
        const double r = static_cast<double>(convert(v));
        FUZZ_EXPECT(std::fabs(r - v) <= 0.5);
        FUZZ_EXPECT(r >= lo && r <= hi);
    } catch (const plat::RuntimeError& e) {
        FUZZ_EXPECT(e.number() == plat::errOverflow);
        FUZZ_EXPECT(!(v > lo - 0.5 && v < hi + 0.5));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte says where a blank goes; the rest is the text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const double v = val(text);
    // Blanks go between characters: inside the bytes of one (a full-width digit takes three) they would
    // make another text, not the same text spaced.
    size_t at = data[0] % (text.size() + 1);
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    const std::string spaced = text.substr(0, at) + " \t" + text.substr(at);
    const double w = val(spaced);
    FUZZ_EXPECT((std::isnan(v) && std::isnan(w)) || v == w);
    if (std::isnan(v)) return 0;

    const std::string c = plat::CStr(v);
    const std::string s = plat::Str(v);
    FUZZ_EXPECT(s == (v < 0 ? c : " " + c));
    const double r = val(c);
    // Only a value within the last rounding of the largest double may be written past it.
    if (std::isnan(r)) {
        FUZZ_EXPECT(std::fabs(v) > 1.797693134862e308);
    } else {
        FUZZ_EXPECT(std::fabs(r - v) <= 1e-14 * std::fabs(v));
        FUZZ_EXPECT(plat::CStr(r) == c);
        FUZZ_EXPECT(val(s) == r);
    }

    whole(plat::CInt, v, -32768, 32767);
    whole(plat::CLng, v, -2147483648.0, 2147483647.0);
    whole(plat::CByte, v, 0, 255);
    return 0;
}
