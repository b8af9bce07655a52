// Run-time helpers with the classic semantics the program's arithmetic and texts rely on.
// Texts are UTF-8 inside the program; lengths and positions count characters, not bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace plat {

// Pi as the computations have always used it (ten decimals): the one constant every figure, pattern and
// angle of the program turns by.
inline constexpr double kPi = 3.1415926535;
// The turns the drawings compute with: a quarter, three quarters and a whole turn.
inline constexpr double kBanPi = kPi / 2;
inline constexpr double kSanBanPi = 3 * kPi / 2;
inline constexpr double kErPi = 2 * kPi;
static_assert(kBanPi == 1.57079632675 && kSanBanPi == 4.71238898025 && kErPi == 6.283185307);

// ---- numbers --------------------------------------------------------------------------------------
// Leading number of a text: blanks, tabs and line breaks are skipped anywhere; "2x" is 2, "abc" is 0,
// "1-2" is 1, "&H1F" is 31. Full-width digits and signs read as their ASCII forms.
double Val(std::string_view s);
// The text with the full-width forms of ASCII (U+FF01..U+FF5E) and the ideographic space as ASCII: a
// Chinese input method in full-width mode types "７" and "Ａ７" where the program reads 7 and A7.
std::string halfWidth(std::string_view s);
// Number in decimal with one leading blank for a value >= 0 ("-" in its place when negative),
// at most 15 significant digits, no trailing zeros, no "0" before the point (" .5").
std::string Str(double v);
// The same without the leading blank (the plain text form, as written into text boxes and labels).
std::string CStr(double v);
// Whole numbers: halves round to the even neighbour; a value outside the type raises overflow (6).
int16_t CInt(double v);
int32_t CLng(double v);
uint8_t CByte(double v);
// Largest whole number not above v; Fix cuts toward zero.
double Int(double v);
double Fix(double v);
// a \ b and a Mod b on values first rounded as CLng; b = 0 raises division by zero (11).
int32_t IDiv(double a, double b);
int32_t Mod(double a, double b);
// Checked narrowing for stored 16-bit and 8-bit fields (raises 6).
int16_t toI16(long long v);
uint8_t toU8(long long v);
// Checked floating division (raises 11 on a zero divisor, as the original's x / 0 does).
double Div(double a, double b);

// ---- texts ----------------------------------------------------------------------------------------
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
long Len(std::string_view s);                                           // characters
std::string Left(std::string_view s, long n);                           // first n characters
std::string Right(std::string_view s, long n);                          // last n characters
std::string Mid(std::string_view s, long start, long n = -1);           // 1-based; n < 0: to the end
long InStr(std::string_view s, std::string_view find, long start = 1);  // 1-based, 0 when absent
std::string LCase(std::string_view s);                                  // ASCII letters only
std::string UCase(std::string_view s);
std::string Space(long n);
std::string twoDigits(int n);                            // 7 -> "07", as file names write numbers
std::vector<std::string> splitUtf8(std::string_view s);  // one entry per character
size_t utf8SeqLen(unsigned char lead);                   // bytes of the character starting with lead

// ---- checked arrays -------------------------------------------------------------------------------
// A fixed array with the bounds Lo..Hi; an index outside raises subscript out of range (9).
template <class T, long Lo, long Hi>
class Arr {
public:
    static_assert(Hi >= Lo);
    T& operator[](long i) {
        if (i < Lo || i > Hi) raiseError(errSubscript);
        return d_[static_cast<size_t>(i - Lo)];
    }
    const T& operator[](long i) const {
        if (i < Lo || i > Hi) raiseError(errSubscript);
        return d_[static_cast<size_t>(i - Lo)];
    }
    static constexpr long lbound() { return Lo; }
    static constexpr long ubound() { return Hi; }
    void fill(const T& v) { d_.fill(v); }
    auto begin() { return d_.begin(); }
    auto end() { return d_.end(); }
    auto begin() const { return d_.begin(); }
    auto end() const { return d_.end(); }

private:
    std::array<T, static_cast<size_t>(Hi - Lo + 1)> d_{};
};

// A dynamic array with ReDim semantics; empty until dimensioned, when any access raises 9.
template <class T>
class DynArr {
public:
    void redim(long lo, long hi) {
        if (hi < lo) raiseError(errSubscript);
        lo_ = lo;
        d_.assign(static_cast<size_t>(hi - lo + 1), T{});
    }
    void redim(long hi) { redim(0, hi); }
    void redimPreserve(long hi) {
        if (d_.empty()) {
            redim(0, hi);
            return;
        }
        if (hi < lo_) raiseError(errSubscript);
        d_.resize(static_cast<size_t>(hi - lo_ + 1));
    }
    void erase() { d_.clear(); }
    bool dimensioned() const { return !d_.empty(); }
    T& operator[](long i) {
        if (d_.empty() || i < lo_ || i > ubound()) raiseError(errSubscript);
        return d_[static_cast<size_t>(i - lo_)];
    }
    const T& operator[](long i) const {
        if (d_.empty() || i < lo_ || i > ubound()) raiseError(errSubscript);
        return d_[static_cast<size_t>(i - lo_)];
    }
    long lbound() const {
        if (d_.empty()) raiseError(errSubscript);
        return lo_;
    }
    long ubound() const {
        if (d_.empty()) raiseError(errSubscript);
        return lo_ + static_cast<long>(d_.size()) - 1;
    }

private:
    long lo_ = 0;
    std::vector<T> d_;
};

}  // namespace plat
