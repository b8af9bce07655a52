#include "platform/vb.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace plat {

// ---- numbers --------------------------------------------------------------------------------------

std::string halfWidth(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        if (i + 2 < s.size() && b(0) == 0xEF && (b(1) == 0xBC || b(1) == 0xBD) && (b(2) & 0xC0) == 0x80) {
            const unsigned cp = 0xF000u | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                out.push_back(static_cast<char>(cp - 0xFF01 + 0x21));
                i += 3;
                continue;
            }
        }
        if (i + 2 < s.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {  // U+3000
            out.push_back(' ');
            i += 3;
            continue;
        }
        out.push_back(s[i]);
        ++i;
    }
    return out;
}

double Val(std::string_view text) {
    const std::string s = halfWidth(text);
    // Collect the characters that count, skipping blanks, tabs and line breaks wherever they stand.
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
    size_t i = 0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        long long v = 0;
        for (i = 2; i < t.size(); ++i) {
            int d;
            char c = t[i];
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            if (d >= base) break;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL) break;
        }
        // Hex and octal literals are 16- or 32-bit signed, as the original reads them.
        if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num.push_back(t[i++]);
    bool digits = false, point = false;
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
            digits = true;
            ++i;
        } else if (c == '.' && !point) {
            num.push_back(c);
            point = true;
            ++i;
        } else break;
    }
    if (!digits) return 0.0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex.push_back(t[j++]);
        bool exDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            ex.push_back(t[j++]);
            exDigits = true;
        }
        if (exDigits) num += ex;
    }
    // strtod follows the C locale for the decimal point; the program never changes LC_NUMERIC.
    double v = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(v)) raiseError(errOverflow);
    return v;
}

namespace {
// A number of a few decimals (most lengths on a drawing), written from the digits of a whole number n with
// n / 10^k giving back the number: n * 10^-k then lies within half a unit of the number's last bit, so with
// at most 15 digits it is the 15-digit rounding. Empty for other numbers.
std::string fewDecimals(double v, double a) {
    if (a < 1e-4) return {};  // the exponent form
    double p = 1;
    for (size_t k = 1; k <= 6; ++k) {
        p *= 10;
        const double t = a * p;
        if (t >= 1e15) return {};
        if (t != std::trunc(t) || t / p != a) continue;
        char buf[24];
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(t));
        std::string_view d(buf, static_cast<size_t>(r.ptr - buf));
        std::string out = v < 0 ? "-" : "";
        if (d.size() > k) {
            out += d.substr(0, d.size() - k);
            d.remove_prefix(d.size() - k);
            out += '.';
        } else {
            (out += '.').append(k - d.size(), '0');
        }
        while (!d.empty() && d.back() == '0') d.remove_suffix(1);  // a whole number went the whole-number way
        return out += d;
    }
    return {};
}

// Classic double-to-text: 15 significant digits, no trailing zeros, exponent form outside 1E-4 .. 1E15.
std::string plainNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (v == 0) return "0";
    char buf[64];
    const double a = std::fabs(v);
    // Whole numbers below 1E15 have at most 15 digits: they stand as they are.
    if (a < 1e15 && a == std::trunc(a)) {
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    if (std::string few = fewDecimals(v, a); !few.empty()) return few;
    // d.ddde±xx with 15 significant digits, as printf's %.14e gives them, without its cost. The shortest form
    // that reads back as the same number is far cheaper, and where it has at most 15 digits they are the
    // 15-digit rounding: a normal number lies within half a unit of its last bit of them, closer than half a
    // step of the 15th digit.
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    if (a < std::numeric_limits<double>::min() ||
        std::string_view(buf, static_cast<size_t>(r.ptr - buf)).find('e') > 16)
        r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = s.find('e');
    const int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
    // The digits without the point, trailing zeros dropped.
    char digits[32];
    size_t n = 0;
    for (char c : s.substr(0, e))
        if (c != '.' && n < sizeof digits) digits[n++] = c;
    while (n > 1 && digits[n - 1] == '0') --n;
    const std::string_view d(digits, n);
    std::string out;
    out.reserve(24);
    if (v < 0) out += '-';
    if (exp >= 15 || exp < -4) {
        out += d.substr(0, 1);
        if (n > 1) (out += '.') += d.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
    } else if (exp >= 0) {
        const size_t intDigits = static_cast<size_t>(exp + 1);
        if (n <= intDigits) {
            (out += d).append(intDigits - n, '0');
        } else {
            ((out += d.substr(0, intDigits)) += '.') += d.substr(intDigits);
        }
    } else {
        (out += '.').append(static_cast<size_t>(-exp - 1), '0') += d;
    }
    return out;
}
}  // namespace

std::string Str(double v) {
    std::string p = plainNumber(v);
    return (p[0] == '-') ? p : " " + p;
}

std::string CStr(double v) { return plainNumber(v); }

namespace {
double roundHalfEven(double v) {
    if (!std::isfinite(v)) raiseError(errOverflow);
    return std::nearbyint(v);  // default rounding mode: to nearest, ties to even
}
}  // namespace

int16_t CInt(double v) {
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) raiseError(errOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
    const double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) raiseError(errOverflow);
    return static_cast<int32_t>(r);
}

uint8_t CByte(double v) {
    const double r = roundHalfEven(v);
    if (r < 0.0 || r > 255.0) raiseError(errOverflow);
    return static_cast<uint8_t>(r);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

int32_t IDiv(double a, double b) {
    const int32_t x = CLng(a), y = CLng(b);
    if (y == 0) raiseError(errDivZero);
    if (x == std::numeric_limits<int32_t>::min() && y == -1) raiseError(errOverflow);
    return x / y;
}

int32_t Mod(double a, double b) {
    const int32_t x = CLng(a), y = CLng(b);
    if (y == 0) raiseError(errDivZero);
    if (y == -1) return 0;
    return x % y;
}

int16_t toI16(long long v) {
    if (v < -32768 || v > 32767) raiseError(errOverflow);
    return static_cast<int16_t>(v);
}

uint8_t toU8(long long v) {
    if (v < 0 || v > 255) raiseError(errOverflow);
    return static_cast<uint8_t>(v);
}

double Div(double a, double b) {
    if (b == 0) raiseError(a == 0 ? errOverflow : errDivZero);
    const double r = a / b;
    if (!std::isfinite(r)) raiseError(errOverflow);
    return r;
}

// ---- texts ----------------------------------------------------------------------------------------

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

namespace {
// Byte length of the UTF-8 sequence that starts with c (1 for a stray continuation byte).
size_t seqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}
// Byte offset of character number n (0-based), or s.size() when past the end.
size_t offsetOf(std::string_view s, long n) {
    size_t i = 0;
    while (n > 0 && i < s.size()) {
        i += seqLen(static_cast<unsigned char>(s[i]));
        --n;
    }
    return std::min(i, s.size());
}
}  // namespace

size_t utf8SeqLen(unsigned char lead) { return seqLen(lead); }

std::vector<std::string> splitUtf8(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = std::min(seqLen(static_cast<unsigned char>(s[i])), s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

long Len(std::string_view s) {
    long n = 0;
    for (size_t i = 0; i < s.size(); i += seqLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

std::string Left(std::string_view s, long n) {
    if (n < 0) raiseError(errInvalidCall);
    return std::string(s.substr(0, offsetOf(s, n)));
}

std::string Right(std::string_view s, long n) {
    if (n < 0) raiseError(errInvalidCall);
    const long len = Len(s);
    if (n >= len) return std::string(s);
    return std::string(s.substr(offsetOf(s, len - n)));
}

std::string Mid(std::string_view s, long start, long n) {
    if (start < 1) raiseError(errInvalidCall);
    const size_t a = offsetOf(s, start - 1);
    if (n < 0) return std::string(s.substr(a));
    const size_t b = a + offsetOf(s.substr(a), n);
    return std::string(s.substr(a, b - a));
}

long InStr(std::string_view s, std::string_view find, long start) {
    if (start < 1) raiseError(errInvalidCall);
    const size_t a = offsetOf(s, start - 1);
    if (a > s.size()) return 0;
    if (find.empty()) return start <= Len(s) + 1 ? start : 0;
    const size_t p = s.find(find, a);
    if (p == std::string_view::npos) return 0;
    return Len(s.substr(0, p)) + 1;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string UCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string Space(long n) {
    if (n < 0) raiseError(errInvalidCall);
    return std::string(static_cast<size_t>(n), ' ');
}

std::string twoDigits(int n) {
    if (n >= 0 && n < 10) return "0" + std::to_string(n);
    return std::to_string(n);
}

}  // namespace plat
