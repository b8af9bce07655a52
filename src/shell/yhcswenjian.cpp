#include "shell/yhcswenjian.h"

#include <filesystem>
#include <vector>

#include "model/mulu.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {
namespace {
bool& baoliu() {
    static bool b = false;
    return b;
}
const char* kName = "bjtxt\\bjyhcs.txt";

bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// A value the one-line format cannot hold loses the characters that would split or end its record.
std::string baocunZhi(const std::string& v) {
    std::string out;
    for (char c : v)
        if (c != ' ' && c != '#' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}
}  // namespace

bool yhcsBaoliu() { return baoliu(); }
void setYhcsBaoliu(bool v) { baoliu() = v; }

std::string yhcsWenben() {
    std::string text;
    auto& y = yonghucanshu.yhcs;
    for (int f = 1; f <= 7; ++f) {
        for (int c = 1; c <= mulu.gjshu[f] && c <= 25; ++c) {
            for (int s = 1; s <= 5; ++s) {
                std::string body;
                bool any = false;
                for (int k = 1; k <= 13; ++k) {
                    const std::string v = baocunZhi(y[f][c][s][k]);
                    any = any || !v.empty();
                    body += v + " ";
                }
                if (any) text += "#" + std::to_string(f) + "-" + std::to_string(c) + "-" + std::to_string(s) + " " + body;
            }
        }
    }
    return text;
}

void jiexiYhcs(const std::string& rawLine, ErrorTrap& trap) {
    const std::string line = plat::Trim(rawLine);
    int state = 0;
    std::string number, value;
    long family = 0, component = 0, set = 0, count = 0;
    for (const std::string& c : plat::splitUtf8(line)) {
        if (c == "#") {
            state = 1;
        } else if (state == 1) {
            if (isDigit(c)) {
                number += c;
                family = static_cast<long>(plat::Val(number));
            } else if (c == "-") {
                state = 2;
                number.clear();
            }
        } else if (state == 2 || state == 3) {
            if (isDigit(c)) {
                number += c;
                (state == 2 ? component : set) = static_cast<long>(plat::Val(number));
            } else if (!number.empty()) {
                number.clear();
                if (state == 3) count = 0;
                ++state;
            }
        } else if (state >= 4) {
            if (c != " " && c != "\n" && c != "\r") {
                value += c;
            } else {
                ++count;
                trap([&] { yonghucanshu.yhcs[family][component][set][count] = value; });
                value.clear();
            }
        }
    }
}

void duYhcs(ErrorTrap& trap) {
    const std::string path = plat::joinPath(plat::appPath(), kName);
    baoliu() = false;
    if (!plat::fileExists(path)) {
        std::error_code ec;
        // A folder or other non-file under the name cannot be replaced by a file either: keep it.
        if (std::filesystem::exists(path, ec)) baoliu() = true;
        return;  // no sets yet: the exit creates the file
    }
    try {
        for (const std::string& line : plat::readLines(path)) jiexiYhcs(line, trap);
    } catch (const plat::RuntimeError& e) {
        jilu(trap.weizhi(), e);
        baoliu() = true;  // the user's sets are in there: never overwrite what could not be read
    }
}

bool xieYhcs(ErrorTrap& trap) {
    if (baoliu()) {
        // The file that could not be read at start still holds the user's earlier sets: leave it, and say
        // that this run's sets are not kept.
        jilu(trap.weizhi(), plat::errPathFileAccess, plat::errorDescription(plat::errPathFileAccess));
        plat::MsgBox(std::string(kName) + "\r\n" + plat::errorDescription(plat::errPathFileAccess), plat::vbCritical,
                     texts(135));
        return false;
    }
    const std::string path = plat::joinPath(plat::appPath(), kName);
    bool ok = false;
    std::string text;
    trap([&] { text = yhcsWenben(); });
    try {
        plat::writeLines(path, {"\"" + text + "\""});
        ok = true;
    } catch (const plat::RuntimeError& e) {
        jilu(trap.weizhi(), e);
        // The sets of this run would be lost without a word: say so.
        plat::MsgBox(std::string(kName) + "\r\n" + e.description(), plat::vbCritical, texts(135));
    }
    return ok;
}

}  // namespace bj
