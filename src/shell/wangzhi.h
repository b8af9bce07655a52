// Opening the maker's web address. The address comes from the settings file and from a box the user can
// type into, so only web and mail addresses are handed to the desktop: anything else could start a program
// or open a local file.
#pragma once
#include <string>
#include <string_view>

namespace bj {

// True for an address the desktop may open: "http://" or "https://" with a host, or "mailto:" with a
// recipient (scheme in any case; blanks around the address are ignored; no blanks or control characters
// inside).
bool kedakaiWangzhi(std::string_view address);

// Opens the address with the desktop's handler when the rule allows it. An empty address opens nothing and
// records nothing; any other refused address is recorded in the run's error log under `weizhi` (error 5)
// and nothing is opened. Returns true when the address was handed on.
bool dakaiWangzhi(const std::string& address, const std::string& weizhi);

}  // namespace bj
