/*
 * Checks an address against a fixed rule and then opens it or records the refusal. kedakaiWangzhi
 * trims outer blanks and tabs, refuses any space, control character or DEL left inside, and
 * accepts only a web scheme followed by a host character or a mail scheme followed by anything.
 * dakaiWangzhi trims the same way, returns false quietly for an empty address, logs refused ones,
 * and passes accepted ones to plat::openAddress.
 */
#include "shell/wangzhi.h"

#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {
namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
// Only the letters of s are folded to lower case, so prefix must be written in lower case to match
// at all.
bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool kedakaiWangzhi(std::string_view address) {
    const std::string_view a = trimmed(address);
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7F) return false;
    for (std::string_view web : {std::string_view("http://"), std::string_view("https://")}) {
        if (startsNoCase(a, web)) {
            const std::string_view rest = a.substr(web.size());
            return !rest.empty() && rest.front() != '/' && rest.front() != '\\';
        }
    }
    if (startsNoCase(a, "mailto:")) return a.size() > 7;
    return false;
}

bool dakaiWangzhi(const std::string& address, const std::string& weizhi) {
    const std::string a(trimmed(address));
    if (a.empty()) return false;
    if (!kedakaiWangzhi(a)) {
        // At most 200 characters go into the log, so a very long typed address cannot swell the
        // entry.
        std::string shown = a.substr(0, 200);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // keeps the log one line per entry
        jilu(weizhi, plat::errInvalidCall, plat::errorDescription(plat::errInvalidCall) + "：" + shown);
        return false;
    }
    plat::openAddress(a);
    return true;
}

}  // namespace bj
