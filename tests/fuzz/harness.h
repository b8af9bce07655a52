// What the fuzz harnesses share. A broken expectation aborts, so that the fuzzer keeps the input and the
// replay test fails; the readers that take a file get a scratch program folder of their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] void fail(const char* what, const char* file, int line);

#define FUZZ_EXPECT(cond) ((cond) ? void(0) : ::fuzz::fail(#cond, __FILE__, __LINE__))

// The input cut at NUL bytes into at most n parts; the last part keeps the rest, NUL bytes included.
std::vector<std::string> split(const uint8_t* data, size_t size, size_t n);

// A folder of this process (in memory where the system offers one) with "bjtxt" in it, set as the
// program's folder and removed at exit.
const std::string& folder();
// Writes the bytes as they stand to the file name in the scratch folder and returns its path.
std::string put(const std::string& name, std::string_view bytes);

// Fresh shared records, the component counts of every family and message boxes answered without a window.
void freshRecords();

// The lines of a file's bytes as they stand, cut at CR LF, LF or a lone CR (no code page involved: GBK
// never uses those bytes inside a character).
std::vector<std::string> rawLines(std::string_view bytes);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUtf8(std::string_view s);
// The bytes a text takes in the code page of the data files: equal for texts that differ only where the
// code page cannot hold a character (an unreadable byte read in comes back as "?").
std::string gbkImage(std::string_view utf8);

}  // namespace fuzz
