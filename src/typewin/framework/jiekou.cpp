/*
 * Keeps one family opener, one end hook and a map of window openers keyed by lower-cased form
 * name, each a function-local static that exists before any installer runs; while a hook is unset,
 * the open calls do nothing.
 */
#include "typewin/framework/jiekou.h"

#include <map>

#include "platform/app.h"
#include "platform/vb.h"

namespace bj {
namespace {
std::function<void(int)>& familyOpener() {
    static std::function<void(int)> f;
    return f;
}
std::map<std::string, std::function<void()>>& openers() {
    static std::map<std::string, std::function<void()>> m;
    return m;
}
std::function<void()>& ender() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void openFamilyWindow(int family) {
    if (familyOpener()) familyOpener()(family);
}
void setFamilyWindowOpener(std::function<void(int)> opener) { familyOpener() = std::move(opener); }

void openWindow(const std::string& formName) {
    // Both the lookup and setWindowOpener lower-case the name, so "Formcssz" and "formcssz" reach
    // the same opener.
    auto it = openers().find(plat::LCase(formName));
    if (it != openers().end() && it->second) it->second();
}
void setWindowOpener(const std::string& formName, std::function<void()> opener) {
    openers()[plat::LCase(formName)] = std::move(opener);
}

void endProgram() {
    if (ender()) ender()();
    else plat::quit(0);
}
void setProgramEnd(std::function<void()> end) { ender() = std::move(end); }

}  // namespace bj
