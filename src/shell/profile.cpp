#include "shell/profile.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/yuyanwenzi.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {
namespace {

std::string trimBlanks(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

bool sameName(const std::string& a, const std::string& b) {
    return plat::LCase(trimBlanks(a)) == plat::LCase(trimBlanks(b));
}

// The section name of a line "[name]" (the text up to the first "]"), or nothing.
std::optional<std::string> sectionOf(const std::string& line) {
    const std::string t = trimBlanks(line);
    if (t.empty() || t[0] != '[') return std::nullopt;
    const size_t close = t.find(']');
    return t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// Splits "key=value" at the first "="; a line without one names no key.
bool keyLine(const std::string& line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trimBlanks(line.substr(0, eq));
    value = trimBlanks(line.substr(eq + 1));
    return true;
}

// A value as the reader returns it: without matching quotes around it.
std::string unquoted(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool isComment(const std::string& line) {
    const std::string t = trimBlanks(line);
    return !t.empty() && t[0] == ';';
}

// The start that is going on (Qidongzhong), and whether one of its takes of the folder's lock waited in vain.
struct QidongSuo {
    bool qidongzhong = false, baideng = false;
};
QidongSuo& qidongSuo() {
    static QidongSuo q;
    return q;
}

int suoDengdai() { return qidongSuo().qidongzhong && qidongSuo().baideng ? 0 : -1; }

// The file's lines; a missing or unreadable file reads as no lines, and so does one whose name leads through
// what another account planted (what it leads to is not this user's settings). Read under the lock its
// writers take, so that no other copy's write is half done meanwhile, and a write that a kill or a power
// cut stopped is finished first. While another copy holds the lock past the wait, read all the same: the
// read takes a write in place still going on from its journal, whole.
std::vector<std::string> linesOf(const std::string& path, bool& exists) {
    exists = plat::fileExists(path);
    if (!exists) return {};
    try {
        const GongyongSuo suo(plat::FolderLock::Nested::Join);
        return plat::textLines(
            plat::fromGbk(suo.busy() ? plat::readBytes(path, plat::Sharing::Folder) : plat::finishAndRead(path)));
    } catch (const plat::RuntimeError&) {
        return {};
    }
}

// The file a YiciDu reads once, and its lines once read.
struct Duqu {
    std::string path;
    std::optional<std::vector<std::string>> lines;
};
std::optional<Duqu>& yiciDuqu() {
    static std::optional<Duqu> d;
    return d;
}

std::vector<std::string> duHang(const std::string& path) {
    bool exists = false;
    std::optional<Duqu>& d = yiciDuqu();
    if (!d || d->path != path) return linesOf(path, exists);
    if (!d->lines) d->lines = linesOf(path, exists);
    return *d->lines;
}

// The first bytes of a text, at most n bytes once written in the legacy code page, never half a character.
std::string cutToBytes(const std::string& utf8, long n) {
    if (n <= 0) return {};
    if (static_cast<long>(plat::gbkLength(utf8)) <= n) return utf8;
    std::string out;
    long used = 0;
    for (const std::string& ch : plat::splitUtf8(utf8)) {
        const long w = static_cast<long>(plat::gbkLength(ch));
        if (used + w > n) break;
        used += w;
        out += ch;
    }
    return out;
}

// The run goes on with the values in memory; the user learns once per file that it keeps the old ones.
// Before the texts are read (the start writing the defaults of missing keys) there is nothing to say it
// with, and nothing the user chose is lost.
void tellOnce(const std::string& path, const std::string& message) {
    static std::string yigaozhi;
    if (yigaozhi == path || texts(1340).empty()) return;
    yigaozhi = path;
    plat::MsgBox(message, plat::vbExclamation, texts(135));
}

// Where the file's own mode refused this user: asking its maker to run the program again, which shares it
// with the folder's users, or the administrator. Only where that run can share it with this user; elsewhere
// (a folder where only a file's owner may replace it, one this user may not write) it would send him in vain.
std::string jianyi(const std::string& path) {
    return plat::makersRunShares(path) ? "\r\n" + texts(1351) : std::string();
}

}  // namespace

GongyongSuo::GongyongSuo(plat::FolderLock::Nested nested) : suo_(plat::appPath(), suoDengdai(), nested) {
    if (suo_.busy() && qidongSuo().qidongzhong) qidongSuo().baideng = true;
}

Qidongzhong::Qidongzhong() {
    if (qidongSuo().qidongzhong) return;
    qidongSuo() = QidongSuo{true, false};
    zhe_ = true;
}

Qidongzhong::~Qidongzhong() {
    if (zhe_) qidongSuo() = QidongSuo{};
}

std::string gongyongShibai(const plat::RuntimeError& e, const std::string& path) {
    const auto* f = dynamic_cast<const plat::FileWriteError*>(&e);
    const bool wenjianJujue = f && f->why() == plat::FileWriteError::Why::FileNoPermission;
    return wenjianShibai(e, path) + (wenjianJujue ? jianyi(path) : std::string());
}

std::string duBuchuShibai(const std::string& path) {
    if (plat::readDenied(path)) return texts(1340) + path + "\r\n" + texts(1349) + jianyi(path);
    return texts(1340) + path + "\r\n" + texts(1363);
}

void wusuoGaozhi(const std::string& path) {
    static std::set<std::string> yigaozhi;
    if (texts(1365).empty() || !yigaozhi.insert(path).second) return;
    plat::MsgBox(texts(1365) + path + "\r\n" + texts(1366), plat::vbExclamation, texts(135));
}

YiciDu::YiciDu(const std::string& path) {
    if (yiciDuqu()) return;
    yiciDuqu() = Duqu{path, std::nullopt};
    zhe_ = true;
}

YiciDu::~YiciDu() {
    if (zhe_) yiciDuqu().reset();
}

std::string getPrivateProfileString(const std::string& section, const std::string& key, const std::string& def,
                                    int size, const std::string& path) {
    const std::vector<std::string> lines = duHang(path);
    std::optional<std::string> found;
    bool inSection = false, sectionSeen = false;
    for (const std::string& line : lines) {
        if (auto s = sectionOf(line)) {
            if (sectionSeen && inSection) break;  // only the first section of that name counts
            inSection = sameName(*s, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection || isComment(line)) continue;
        std::string k, v;
        if (keyLine(line, k, v) && sameName(k, key)) {
            found = v;
            break;
        }
    }
    // Values enclosed in matching quotes are returned without them, as the profile reader does.
    return cutToBytes(found ? unquoted(*found) : def, size - 1);
}

bool writePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path) {
    return writePrivateProfileStrings({{section, key, value}}, path);
}

namespace {
// Keys of writes another run's lock kept out of the file, per file: they go with its next write.
std::vector<ProfileKey>& keptKeysOf(const std::string& path) {
    static std::map<std::string, std::vector<ProfileKey>> kept;
    return kept[path];
}

// The file's raw lines with keys set, under the caller's lock. Returns false with the message for the user
// when the file is not written.
bool writeKeys(const std::vector<ProfileKey>& keys, const std::string& path, std::string& message) {
    // The file is handled as raw lines: only the line written is converted, every other line goes back
    // byte for byte with its own line end, whatever the bytes (a comment in another code page, say).
    struct Hang {
        std::string bytes, end;
        std::string text() const { return plat::fromGbk(bytes); }
    };
    std::vector<Hang> lines;
    std::string raw;
    // A link or folder another user planted is not written through: told for what it is, before its file is
    // read (and the read, through the folder then found, never reads what one put there since).
    try {
        plat::refuseForeignLinks(path);
    } catch (const plat::RuntimeError& e) {
        message = gongyongShibai(e, path);
        return false;
    }
    const bool existed = plat::fileExists(path);
    if (existed) {
        try {
            raw = plat::readBytes(path, plat::Sharing::Folder);
        } catch (const plat::FileWriteError& e) {
            message = gongyongShibai(e, path);
            return false;
        } catch (const plat::RuntimeError&) {
            // An existing file that cannot be read must not be replaced by one holding a key.
            message = duBuchuShibai(path);
            return false;
        }
        for (size_t i = 0; i < raw.size();) {
            size_t e = raw.find_first_of("\r\n", i);
            if (e == std::string::npos) {
                lines.push_back({raw.substr(i), ""});
                break;
            }
            const size_t n = raw[e] == '\r' && e + 1 < raw.size() && raw[e + 1] == '\n' ? 2 : 1;
            lines.push_back({raw.substr(i, e - i), raw.substr(e, n)});
            i = e + n;
        }
    }
    for (const auto& [section, key, value, onlyIfEmpty] : keys) {
        const Hang entry{plat::toGbk(trimBlanks(key) + "=" + value), "\r\n"};
        long sectionAt = -1, sectionEnd = -1;  // index of the header, index after the section's last key line
        for (long i = 0; i < static_cast<long>(lines.size()); ++i) {
            const std::string line = lines[i].text();
            if (auto s = sectionOf(line)) {
                if (sectionAt >= 0) break;
                if (sameName(*s, section)) {
                    sectionAt = i;
                    sectionEnd = i + 1;
                }
                continue;
            }
            if (sectionAt < 0) continue;
            if (!trimBlanks(line).empty()) sectionEnd = i + 1;
            std::string k, v;
            if (!isComment(line) && keyLine(line, k, v) && sameName(k, key)) {
                if (!onlyIfEmpty || unquoted(v).empty()) {
                    lines[i].bytes = entry.bytes;
                    if (lines[i].end.empty()) lines[i].end = entry.end;
                }
                sectionAt = -2;  // replaced
                break;
            }
        }
        if (sectionAt >= 0) {
            lines.insert(lines.begin() + sectionEnd, entry);
        } else if (sectionAt == -1) {
            if (!lines.empty() && !trimBlanks(lines.back().text()).empty()) lines.push_back({"", "\r\n"});
            lines.push_back({plat::toGbk("[" + section + "]"), "\r\n"});
            lines.push_back(entry);
        }
    }
    // A line that now has another after it needs an end of its own.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].end.empty()) lines[i].end = "\r\n";
    std::string out;
    for (const Hang& h : lines) out += h.bytes + h.end;
    // Nothing changed: nothing to write (a file the user made read-only stays quiet until a setting changes).
    if (existed && out == raw) return true;
    try {
        plat::writeBytes(path, out, plat::Sharing::Folder);
    } catch (const plat::RuntimeError& e) {
        message = gongyongShibai(e, path);
        return false;
    }
    return true;
}
}  // namespace

bool writePrivateProfileStrings(const std::vector<ProfileKey>& keys, const std::string& path) {
    // What the file now holds is read again.
    if (yiciDuqu() && yiciDuqu()->path == path) yiciDuqu()->lines.reset();
    std::vector<ProfileKey>& kept = keptKeysOf(path);
    std::string message;
    bool written = false, unlocked = false;
    {
        // Another run writing the file at the same moment would read it before this write lands and put its
        // old value of this key back: the file is read, changed and written under the lock of the program's
        // folder (the one lock of the files the runs share, kept there and nowhere else), and never without
        // it. While another run holds it past the wait (a flush that takes long on a slow disk), the keys
        // are kept for the next write. Where no lock that keeps out every other run can be had (none at all,
        // or one that another run on another machine or of another user does not take), the file is written
        // all the same and the user told: keeping the keys would lose every setting of every run there.
        const GongyongSuo suo;
        if (suo.busy()) {
            kept.insert(kept.end(), keys.begin(), keys.end());
            return false;
        }
        std::vector<ProfileKey> pending = kept;
        pending.insert(pending.end(), keys.begin(), keys.end());
        written = writeKeys(pending, path, message);
        unlocked = written && !suo.held();
        kept.clear();  // written, or refused and told below
    }
    // Told once the lock is let go: the other runs do not wait for the user.
    if (!written) tellOnce(path, message);
    if (unlocked) wusuoGaozhi(path);
    return written;
}

std::vector<ProfileKey> keptProfileKeys(const std::string& path) { return keptKeysOf(path); }

}  // namespace bj
