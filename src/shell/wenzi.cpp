#include "shell/wenzi.h"

#include <algorithm>
#include <string_view>

#include "model/yuyanwenzi.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "typewin/framework/errlog.h"

namespace bj {

int WenziReader::read(const std::string& path, WenziBiao& table, ErrorTrap& trap) {
    const std::vector<std::string> lines = plat::readLines(path);
    int highest = 0;
    std::string number;
    for (const std::string& raw : lines) {
        std::string_view line(raw);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        int state = 0;
        // Character by character, without a copy of each: a damaged file may hold millions on one line.
        for (size_t i = 0; i < line.size();) {
            const size_t len = std::min(plat::utf8SeqLen(static_cast<unsigned char>(line[i])), line.size() - i);
            const std::string_view c(line.data() + i, len);
            i += len;
            if (c == "#") {
                state = 1;
                number.clear();
            } else if (state >= 1 && state <= 5) {
                if (len == 1 && c[0] >= '0' && c[0] <= '9') {
                    number += c;
                    ++state;
                    dangqianhao = static_cast<long>(plat::Val(number));
                } else {
                    // the separator: dropped
                    state = 6;
                    if (dangqianhao > highest) highest = static_cast<int>(dangqianhao);
                }
            } else if (state == 6) {
                // A refused entry costs one error per character, recorded without raising it.
                if (dangqianhao >= WenziBiao::lbound() && dangqianhao <= WenziBiao::ubound()) table[dangqianhao] += c;
                else trap.fail(plat::errSubscript);
            }
        }
    }
    return highest;
}

void kaobeiWenzi(int yuyanhao, ErrorTrap& trap) {
    WenziBiao* table = nullptr;
    switch (yuyanhao) {
    case 0: table = &yuyanwenzi.wenzijt; break;
    case 1: table = &yuyanwenzi.wenzift; break;
    case 2: table = &yuyanwenzi.wenzies; break;
    default: return;
    }
    // The toolkit's own dialogs follow the script of the program's texts.
    plat::setToolkitLanguage(yuyanhao);
    for (long i = 1; i <= yuyanwenzi.wenzishu; ++i) trap([&] { yuyanwenzi.wenzi[i] = plat::Trim((*table)[i]); });
}

namespace {
// Reads one language file; a failure to open it is recorded and shown, naming the file.
int duYige(WenziReader& reader, const char* name, WenziBiao& table, ErrorTrap& trap) {
    int highest = 0;
    try {
        highest = reader.read(plat::joinPath(plat::appPath(), name), table, trap);
    } catch (const plat::RuntimeError& e) {
        jilu(trap.weizhi(), e);
        // Without this file the program has no captions in that language: the user must know which file.
        plat::MsgBox(std::string(name) + "\r\n" + e.description(), plat::vbCritical, texts(135));
    }
    return highest;
}
}  // namespace

void duYuyanWenjian(ErrorTrap& trap) {
    WenziReader reader;
    yuyanwenzi.wenzishu = duYige(reader, "bjtxt\\bjwenzijt.txt", yuyanwenzi.wenzijt, trap);
    duYige(reader, "bjtxt\\bjwenzift.txt", yuyanwenzi.wenzift, trap);
    kaobeiWenzi(yuyanwenzi.yuyanhao, trap);
}

}  // namespace bj
