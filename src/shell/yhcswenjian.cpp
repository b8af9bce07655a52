#include "shell/yhcswenjian.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "model/mulu.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/profile.h"
#include "typewin/framework/errlog.h"

namespace bj {
namespace {
bool& baoliu() {
    static bool b = false;
    return b;
}
constexpr const char* kName = "bjtxt\\bjyhcs.txt";
std::string lujing() { return plat::joinPath(plat::appPath(), kName); }

// A value the one-line format cannot hold loses the characters that would split or end its record.
std::string baocunZhi(const std::string& v) {
    std::string out;
    for (char c : v)
        if (c != ' ' && c != '#' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}

// One number of a record heading; more digits than any index of the table has make it no index at all
// (-1), so that a damaged number is never converted.
long hao(const std::string& digits) {
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    return digits.size() - first <= 4 ? static_cast<long>(plat::Val(digits.substr(first))) : -1;
}

bool zaiBiaoNei(long f, long c, long s, long k) {
    return f >= 0 && f <= 7 && c >= 0 && c <= 25 && s >= 0 && s <= 5 && k >= 0 && k <= 13;
}

// The records of one line into the table; a value that has no place in it is recorded by the trap, when
// there is one, and skipped. Returns false when something of the line was not taken: a character the
// format has no place for, a value refused, a record cut before its end (a value no blank ends, other than
// the closing quote).
bool jiexi(const std::string& rawLine, YhcsBiao& biao, ErrorTrap* trap) {
    const std::string line = plat::Trim(rawLine);
    bool quan = true;
    int state = 0;
    std::string number, value;
    long family = 0, component = 0, set = 0, count = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t len = std::min(plat::utf8SeqLen(static_cast<unsigned char>(line[i])), line.size() - i);
        const std::string_view c(line.data() + i, len);
        i += len;
        const bool digit = len == 1 && c[0] >= '0' && c[0] <= '9';
        if (c == "#") {
            state = 1;
            number.clear();
            value.clear();
            family = component = set = 0;
        } else if (state == 0) {
            quan = quan && (c == "\"" || c == " ");
        } else if (state == 1) {
            if (digit) {
                number += c;
                family = hao(number);
            } else if (c == "-") {
                state = 2;
                number.clear();
            } else {
                quan = false;
            }
        } else if (state == 2 || state == 3) {
            if (digit) {
                number += c;
                (state == 2 ? component : set) = hao(number);
            } else if (!number.empty()) {
                quan = quan && c == (state == 2 ? "-" : " ");
                number.clear();
                if (state == 3) count = 0;
                ++state;
            } else {
                quan = false;
            }
        } else if (state >= 4) {
            if (c != " " && c != "\n" && c != "\r") {
                value += c;
            } else {
                ++count;
                if (zaiBiaoNei(family, component, set, count)) {
                    biao[family][component][set][count] = value;
                } else {
                    quan = false;
                    if (trap) trap->fail(plat::errSubscript);
                }
                value.clear();
            }
        }
    }
    // A record cut in its numbers, or in a value: the closing quote is the only value no blank ends.
    if (state >= 1 && state <= 3) quan = false;
    if (state >= 4 && !value.empty() && value != "\"") quan = false;
    return quan;
}

// The file as it lies on the disk: its bytes, and whether every one of them went into the table.
struct Yuanwen {
    std::string bytes;
    bool quan = true;
};

// Reads the file into a table; raises when it exists but cannot be read. suo: the caller holds the lock of
// the stores, and a store that a kill or a power cut stopped is finished first.
Yuanwen duWenjian(const std::string& path, YhcsBiao& biao, ErrorTrap* trap, bool suo) {
    Yuanwen y;
    // Never through what another user planted: its file is no one's sets, and would be copied into the folder.
    y.bytes = suo ? plat::finishAndRead(path) : plat::readBytes(path, plat::Sharing::Folder);
    int bad = 0;
    const std::string text = plat::fromGbk(y.bytes, &bad);
    y.quan = bad == 0;
    for (const std::string& line : plat::textLines(text)) y.quan = jiexi(line, biao, trap) && y.quan;
    return y;
}

// The copy of a damaged file the user was told about in this run.
std::string& yigaozhiKaobei() {
    static std::string s;
    return s;
}

// A file that was not read whole is kept beside it, where it really lies, under a free name that says so,
// before anything replaces it; the user learns which file and where the copy is: the message is returned, for
// the caller to show once it has let go of the lock (empty when the user was told already). Raises when the
// copy cannot be written: then nothing replaces the file either. A file that then cannot be replaced
// (read-only, a disk that fails) is met again at every store: a copy of the same bytes already there, from
// this run or an earlier one, is not made again, and the user is told once a run. The copy is no more
// readable than the file.
std::string baoliuSunhuai(const Yuanwen& y) {
    const std::string path = lujing();
    const std::string copy = plat::keepCopy(path, y.bytes, [](const std::string& file, int n) {
        const std::filesystem::path p(file);
        return p.stem().string() + "-损坏" + (n > 1 ? "-" + std::to_string(n) : "") + p.extension().string();
    });
    if (yigaozhiKaobei() == copy) return {};
    yigaozhiKaobei() = copy;
    return texts(1361) + "\r\n" + path + "\r\n" + texts(1362) + "\r\n" + copy;
}

bool tongyiZu(const YhcsBiao& a, const YhcsBiao& b, long f, long c, long s) {
    for (long k = 0; k <= 13; ++k)
        if (a[f][c][s][k] != b[f][c][s][k]) return false;
    return true;
}

// Sets stored in this run (those differing from the file as last seen) laid over the file as it is now, which
// it returns; queshao: the file as it is now lacks a set of the run's. A file no longer there holds no other
// run's sets (a run always leaves one): every set of the run stands. Raises when the file exists but cannot
// be read.
Yuanwen hebing(bool& queshao) {
    Yonghucanshu& y = yonghucanshu;
    const std::string path = lujing();
    auto xin = std::make_unique<YhcsBiao>();
    Yuanwen yuan;
    queshao = false;
    try {
        yuan = duWenjian(path, *xin, nullptr, true);
    } catch (const plat::RuntimeError& e) {
        // No file (or no folder, which the write then names): nothing to lay the sets over.
        if (e.number() != plat::errFileNotFound && e.number() != plat::errPathNotFound) throw;
        for (long f = 0; f <= 7; ++f)
            for (long c = 0; c <= 25; ++c)
                for (long s = 0; s <= 5; ++s) queshao = queshao || !tongyiZu(y.yhcs, *xin, f, c, s);
        return yuan;
    }
    for (long f = 0; f <= 7; ++f)
        for (long c = 0; c <= 25; ++c)
            for (long s = 0; s <= 5; ++s)
                if (!tongyiZu(y.yhcs, y.yhcswenjian, f, c, s) && !tongyiZu(y.yhcs, *xin, f, c, s)) {
                    (*xin)[f][c][s] = y.yhcs[f][c][s];
                    queshao = true;
                }
    y.yhcs = *xin;
    return yuan;
}

// A failure to write the file was told in this run (told once, until a write succeeds again).
bool& yigaozhi() {
    static bool b = false;
    return b;
}

// Sets stored in this run that the file does not hold yet.
bool gaiguo() {
    const Yonghucanshu& y = yonghucanshu;
    for (long f = 0; f <= 7; ++f)
        for (long c = 0; c <= 25; ++c)
            for (long s = 0; s <= 5; ++s)
                if (!tongyiZu(y.yhcs, y.yhcswenjian, f, c, s)) return true;
    return false;
}

enum class Jieguo { Xiehao, Zhanyong, Cuowu };

// The file that could not be read (at the start, or since) is not replaced: why, and that the sets stored in
// this run are not kept.
std::string weiBaocun() { return duBuchuShibai(lujing()) + "\r\n" + texts(1350); }

// Merges and writes. Zhanyong: another run held the lock all the wait long, nothing was done (the sets stay
// in the run). Cuowu (recorded): the file could not be read or written; shibai says why. queshao: the file
// lacks a set of the run's, as the file is now where it was read, else as the run last saw it.
Jieguo xie(ErrorTrap& trap, std::string& shibai, bool& queshao) {
    queshao = gaiguo();
    std::string kaobeiXiaoxi;
    Jieguo r = Jieguo::Cuowu;
    bool unlocked = false;
    {
        // Another run writing at the same moment would read the file before this write and lose its sets:
        // the file is read, merged and written under the lock, and never without it. The lock is the
        // program folder's, the one of the settings file. Where no lock that keeps out every other run can
        // be had, the file is written all the same and the user told, as for the settings.
        const GongyongSuo suo;
        if (suo.busy()) return Jieguo::Zhanyong;
        bool duzhong = false;
        try {
            // A link or folder another user planted is not written through, nor is what it leads to kept as
            // a copy that every user of the folder could read (the read checks again, as it reads).
            plat::refuseForeignLinks(lujing());
            duzhong = true;
            const Yuanwen yuan = hebing(queshao);
            duzhong = false;
            std::string text;
            trap([&] { text = yhcsWenben(); });
            // What could not be read would be gone with the rewrite: it is kept first.
            if (!yuan.quan) kaobeiXiaoxi = baoliuSunhuai(yuan);
            plat::writeLines(lujing(), {"\"" + text + "\""}, plat::Sharing::Folder);
            yonghucanshu.yhcswenjian = yonghucanshu.yhcs;
            yigaozhi() = false;
            r = Jieguo::Xiehao;
            unlocked = !suo.held();
        } catch (const plat::RuntimeError& e) {
            jilu(trap.weizhi(), e);
            // Unreadable since the start (another account took this one's read permission away): told as
            // the start tells it, not as a failed write, and left as the start leaves it. A link or folder
            // another user put in the way since the name was looked at is told for what it is.
            const bool duBuchu = duzhong && !dynamic_cast<const plat::FileWriteError*>(&e);
            shibai = duBuchu ? weiBaocun() : gongyongShibai(e, lujing());
        }
    }
    // Told once the lock is let go: another run storing a set meanwhile does not wait for the user.
    if (!kaobeiXiaoxi.empty()) plat::MsgBox(kaobeiXiaoxi, plat::vbExclamation, texts(135));
    if (unlocked) wusuoGaozhi(lujing());
    return r;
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
                if (any)
                    text += "#" + std::to_string(f) + "-" + std::to_string(c) + "-" + std::to_string(s) + " " + body;
            }
        }
    }
    return text;
}

void jiexiYhcs(const std::string& line, ErrorTrap& trap) { jiexi(line, yonghucanshu.yhcs, &trap); }

void duYhcs(ErrorTrap& trap) {
    const std::string path = lujing();
    baoliu() = false;
    yigaozhi() = false;
    yigaozhiKaobei().clear();
    plat::removeStaleTemporaries(path);
    // Made by an earlier run with an umask that kept it from the folder's other users: theirs again.
    plat::shareWithFolder(path);
    // Read under the lock the stores take, so that no other copy's store is half done meanwhile, and a store
    // that a kill or a power cut stopped is finished first. While another copy holds the lock past the wait,
    // read all the same: the read takes a store in place still going on from its journal, whole.
    const GongyongSuo suo(plat::FolderLock::Nested::Join);
    if (!plat::fileExists(path)) {
        std::error_code ec;
        // A folder or other non-file under the name cannot be replaced by a file either: keep it.
        if (std::filesystem::exists(path, ec)) baoliu() = true;
        yonghucanshu.yhcswenjian = YhcsBiao{};
        return;  // no sets yet: the first store creates the file
    }
    try {
        duWenjian(path, yonghucanshu.yhcs, &trap, !suo.busy());
    } catch (const plat::RuntimeError& e) {
        jilu(trap.weizhi(), e);
        // The user's sets are in there: never overwrite what could not be read. Not so behind what another
        // user planted: nothing of it is taken, and the store tells why it writes nothing there.
        const auto* f = dynamic_cast<const plat::FileWriteError*>(&e);
        if (!f || f->why() != plat::FileWriteError::Why::ForeignLink) baoliu() = true;
    }
    yonghucanshu.yhcswenjian = yonghucanshu.yhcs;
}

bool xieYhcs(ErrorTrap& trap) {
    std::string shibai;
    if (baoliu()) {
        // The file that could not be read at start still holds the user's earlier sets: leave it, and say
        // that this run's sets are not kept, and why; a run that stored none loses nothing.
        jilu(trap.weizhi(), plat::errPathFileAccess, plat::errorDescription(plat::errPathFileAccess));
        if (!gaiguo()) return false;
        shibai = weiBaocun();
    } else {
        bool bian = false;
        const Jieguo r = xie(trap, shibai, bian);
        if (r == Jieguo::Xiehao) return true;
        // The file already holds every set of the run, as it is now (another account may have removed it
        // since the run's last store): whatever kept the exit from rewriting it (made read-only, unreadable
        // since the start, another account's in a folder that keeps it for him, a full disk, another run's
        // lock), nothing is lost, and the user is told nothing.
        if (!bian) return false;
        if (r == Jieguo::Zhanyong) {
            // The last chance of the run's sets: the user learns they are not in the file.
            jilu(trap.weizhi(), plat::errPathFileAccess, plat::errorDescription(plat::errPathFileAccess));
            shibai = texts(1340) + lujing() + "\r\n" + texts(1364);
        }
    }
    // The sets of this run would be lost without a word: say so, unless a store of this run already did.
    if (yigaozhi()) return false;
    yigaozhi() = true;
    plat::MsgBox(shibai, plat::vbCritical, texts(135));
    return false;
}

bool cunYhcs(ErrorTrap& trap) {
    if (!gaiguo()) return !baoliu();
    if (baoliu()) {
        // The set is kept in the run only, and would be lost at the exit: the user learns it at this press
        // (once a run), not only when the exit can do nothing about it.
        if (!yigaozhi()) {
            yigaozhi() = true;
            plat::MsgBox(weiBaocun(), plat::vbExclamation, texts(135));
        }
        return false;
    }
    std::string shibai;
    bool queshao = false;
    const Jieguo r = xie(trap, shibai, queshao);
    if (r == Jieguo::Xiehao) return true;
    // Another run holds the file past the wait: the set stays in the run, and the next store or the exit
    // writes it.
    if (r == Jieguo::Zhanyong) return false;
    // The set was stored in the run only: the user learns it once, not at every store.
    if (!yigaozhi()) {
        yigaozhi() = true;
        plat::MsgBox(shibai, plat::vbExclamation, texts(135));
    }
    return false;
}

}  // namespace bj
