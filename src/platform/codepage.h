// The legacy 8-bit code page of every data file the program reads or writes: GBK (code page 936),
// which holds both simplified and traditional characters.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// UTF-8 -> GBK. A character GBK cannot hold becomes "?", as the original's conversion did;
// `lost` (if given) counts such characters.
std::string toGbk(std::string_view utf8, int* lost = nullptr);
// GBK -> UTF-8. An invalid byte sequence becomes U+FFFD; `bad` (if given) counts them.
std::string fromGbk(std::string_view gbk, int* bad = nullptr);
// Byte length of a text once written in GBK.
size_t gbkLength(std::string_view utf8);

}  // namespace plat
