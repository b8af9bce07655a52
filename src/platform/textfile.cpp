#include "platform/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include <QByteArray>
#include <QCryptographicHash>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/journal_p.h"
#include "platform/vb.h"

namespace fs = std::filesystem;

namespace plat {
using namespace writing;

namespace {
std::string& appFolder() {
    static std::string f;
    return f;
}
std::string exeFolder() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return p.parent_path().string();
}
}  // namespace

std::string appPath() {
    if (appFolder().empty()) appFolder() = exeFolder();
    return appFolder();
}

void setAppPath(const std::string& folder) { appFolder() = folder; }

std::string joinPath(const std::string& folder, const std::string& relative) {
    std::string r = relative;
    for (char& c : r)
        if (c == '\\') c = '/';
    if (folder.empty()) return r;
    if (!r.empty() && r[0] == '/') return r;
    return folder.back() == '/' ? folder + r : folder + "/" + r;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string findAppFile(const std::string& relative) {
    const std::string exact = joinPath(appPath(), relative);
    if (fileExists(exact)) return exact;
    fs::path at(appPath());
    std::string rel = relative;
    for (char& c : rel)
        if (c == '\\') c = '/';
    size_t start = 0;
    while (start <= rel.size()) {
        const size_t end = rel.find('/', start);
        const std::string part = rel.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::error_code ec;
        fs::path next = at / part;
        if (!fs::exists(next, ec)) {
            for (const auto& e : fs::directory_iterator(at, ec)) {
                if (LCase(e.path().filename().string()) == LCase(part)) {
                    next = e.path();
                    break;
                }
            }
        }
        at = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at.string();
}

namespace {
bool& readFault() {
    static bool f = false;
    return f;
}
}  // namespace

bool setReadFault(bool unreadable) { return std::exchange(readFault(), unreadable); }

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::string readBytes(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    if (!fs::exists(p, ec)) {
        if (p.has_parent_path() && !fs::exists(p.parent_path(), ec)) raiseError(errPathNotFound);
        raiseError(errFileNotFound);
    }
    if (fs::is_directory(p, ec) || readFault()) raiseError(errPathFileAccess);
    std::ifstream in(path, std::ios::binary);
    if (!in) raiseError(errPathFileAccess);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) raiseError(errPathFileAccess);
    return ss.str();
}

std::vector<std::string> readLines(const std::string& path) { return textLines(fromGbk(readBytes(path))); }

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

namespace {
std::optional<WriteFault>& writeFault() {
    static std::optional<WriteFault> f;
    return f;
}
WriteWatch& writeWatch() {
    static WriteWatch w;
    return w;
}
void watch(WriteStep step) {
    if (writeWatch()) writeWatch()(step);
}

// The error a test makes this step fail with, 0 for none.
int faultAt(WriteStep step) {
    const auto& f = writeFault();
    return f && f->step == step ? f->error : 0;
}

FileWriteError::Why whyOf(int e) {
    switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileWriteError::Why::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return FileWriteError::Why::NoPermission;
    case ENOTDIR: return FileWriteError::Why::NotAFolder;
    case ENOENT: return FileWriteError::Why::NoFolder;
    case ENAMETOOLONG: return FileWriteError::Why::NameTooLong;
    default: return FileWriteError::Why::Other;
    }
}

}  // namespace

[[noreturn]] void writing::failWith(const std::string& path, int e) { throw FileWriteError(path, whyOf(e), e); }

namespace {
// The temporaries of a write: ".<file>.kestrune-<random>.tmp" beside the file, a hidden name of a form no
// user picks, new for each write (taken with O_EXCL: a name that is there already goes to another). Where
// the file system refuses that as too long, ".<start of file>.kestrune-<hash>-<random>.tmp": as much of the
// file's name as it takes, cut between characters, and a hash of the whole name, so that the temporaries of
// a long name are told from those of another name that starts the same. No name is of both forms (a hash
// holds no ".").
constexpr const char* kTemporaryEnd = ".tmp";
constexpr size_t kMarkChars = 10, kEndChars = 4;
constexpr size_t kRandomChars = 10;
constexpr size_t kHashChars = 24;
// What a temporary's name adds to the file's name, or to the start of it: the dot before, the mark, the
// random part and the end; and for a long name the hash and its dash too.
constexpr size_t kShortExtra = 1 + kMarkChars + kRandomChars + kEndChars;
constexpr size_t kLongExtra = kShortExtra + kHashChars + 1;
constexpr int kTemporaryNames = 100;
std::string randomPart() {
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string r;
    for (size_t i = 0; i < kRandomChars; ++i) r += kChars[random() % (sizeof kChars - 1)];
    return r;
}

// The longest name in bytes the folder takes for a file, as its file system answers (255 where it does not).
// Only a first guess for the cut of a long name's temporary: a file system that counts characters answers
// in its own units.
size_t nameMax(const std::string& folder) {
    const long n = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<size_t>(n) : 255;
}

}  // namespace

std::string writing::nameHash(const std::string& file) {
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(file), QCryptographicHash::Sha256);
    return hash.toHex().left(kHashChars).toStdString();
}

namespace {

// What names the file in the names of its temporaries: the file's whole name (no cut), or its first `cut`
// bytes, cut back to the start of a character, and the hash of the whole, joined by a "/" (which no file
// name holds, so that the two never meet).
std::string temporaryKey(const std::string& file, std::optional<size_t> cut) {
    if (!cut) return file;
    size_t at = std::min(*cut, file.size());
    while (at > 0 && at < file.size() && (static_cast<unsigned char>(file[at]) & 0xC0) == 0x80) --at;
    return file.substr(0, at) + "/" + nameHash(file);
}

// Whether a temporary's key names the file, in either form and with whatever cut the file system took.
bool keyNames(const std::string& key, const std::string& file) {
    const size_t slash = key.rfind('/');
    if (slash == std::string::npos) return key == file;
    return slash <= file.size() && key.compare(0, slash, file, 0, slash) == 0 &&
           key.compare(slash + 1, std::string::npos, nameHash(file)) == 0;
}

// A new name for a temporary of the file whose key is given.
std::string temporaryName(const fs::path& folder, const std::string& key) {
    const size_t slash = key.rfind('/');
    const std::string stem = slash == std::string::npos
                                 ? key + kTemporaryMark
                                 : key.substr(0, slash) + kTemporaryMark + key.substr(slash + 1) + "-";
    return (folder / ("." + stem + randomPart() + kTemporaryEnd)).string();
}

// The file a name leads to: a link is followed (also one whose file does not exist yet), so that a save
// replaces the file the user linked to and not the link.
std::string linkTarget(const std::string& path) {
    fs::path p(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) return p.string();
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) failWith(path, ec.value());
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    failWith(path, ELOOP);
}

// Why a folder cannot take a file, 0 when it can be tried: missing, or a file (or under one).
int folderFault(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

// The system calls of a write, each a step a test can make fail as the disk would: the call reports the
// error and errno holds it (the file is closed all the same).
int writing::stepFailure(WriteStep step) {
    watch(step);
    const int e = faultAt(step);
    errno = e;
    return e ? -1 : 0;
}

namespace {
int stepOpen(const std::string& tmp) {
    if (stepFailure(WriteStep::Open) != 0) return -1;
    return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
int stepFlush(int fd) { return stepFailure(WriteStep::Flush) != 0 ? -1 : ::fsync(fd); }
}  // namespace

int writing::stepClose(int fd) {
    const int r = ::close(fd);
    const int saved = errno;
    if (stepFailure(WriteStep::Close) != 0) return -1;
    errno = saved;
    return r;
}

namespace {
int stepRename(const std::string& from, const std::string& to) {
    return stepFailure(WriteStep::Rename) != 0 ? -1 : ::rename(from.c_str(), to.c_str());
}

// The key (temporaryKey) of the file a name of temporaryName's form was made for; empty for any other name.
std::string temporaryOf(const std::string& name) {
    const auto all = [&](size_t at, size_t n, bool letters) {
        for (size_t i = at; i < at + n; ++i)
            if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= (letters ? 'z' : 'f'))))
                return false;
        return true;
    };
    if (name.size() < kShortExtra + 1 || name[0] != '.' ||
        name.compare(name.size() - kEndChars, kEndChars, kTemporaryEnd) != 0)
        return {};
    const size_t random = name.size() - kEndChars - kRandomChars;
    if (!all(random, kRandomChars, true)) return {};
    if (name.compare(random - kMarkChars, kMarkChars, kTemporaryMark) == 0)
        return name.substr(1, random - kMarkChars - 1);
    // The form of a long name: the mark, the hash and a dash before the random part.
    if (name.size() < kLongExtra || name[random - 1] != '-') return {};
    const size_t hash = random - 1 - kHashChars;
    if (!all(hash, kHashChars, false) || name.compare(hash - kMarkChars, kMarkChars, kTemporaryMark) != 0) return {};
    return name.substr(1, hash - kMarkChars - 1) + "/" + name.substr(hash, kHashChars);
}

// The descriptor and the name lead to the same file (the name was not removed or replaced meanwhile).
bool sameFile(int fd, const std::string& name) {
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(name.c_str(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
           byFd.st_ino == byName.st_ino;
}

// A writer holds an exclusive lock on its temporary for the temporary's whole life, and a lock dies with its
// process in whatever process namespace or on whatever machine it ran (on a network folder the lock is the
// server's). So a temporary whose lock can be taken is one whose writer has ended: a kill or a power cut
// stopped it, and it would lie there for good, as large as the file. Such a one goes; one that is locked is
// a write in progress and stays, as does anything that is not a plain file of the user running the program
// or whose lock cannot be had at all (a folder without locks). The lock is taken before the name is
// removed, so that no writer can take the file meanwhile.
void removeIfLeft(const fs::path& temporary) {
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    // For writing where it can: a network folder grants an exclusive lock only to a file open for writing.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) fd.reset(::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return;
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && sameFile(fd.get(), temporary.string()))
        ::unlink(temporary.c_str());
}

// Removes from folder the temporaries left behind by ended writes of the files whose keys `ours` accepts.
void removeStale(const fs::path& folder, const std::function<bool(const std::string&)>& ours) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string key = temporaryOf(it->path().filename().string());
        if (!key.empty() && ours(key)) removeIfLeft(it->path());
    }
}

}  // namespace

void writing::writeAll(int fd, const char* data, size_t n, size_t& written, const std::string& path) {
    while (n > 0) {
        size_t chunk = std::min<size_t>(n, 1 << 16);
        watch(WriteStep::Write);
        int injected = 0;
        if (const auto& f = writeFault(); f && f->step == WriteStep::Write) {
            if (written >= f->after) injected = f->error;
            else chunk = std::min(chunk, f->after - written);
        }
        if (injected != 0) failWith(path, injected);
        const ssize_t k = ::write(fd, data, chunk);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) failWith(path, k < 0 ? errno : ENOSPC);
        data += k;
        n -= static_cast<size_t>(k);
        written += static_cast<size_t>(k);
    }
}

std::optional<WriteFault> setWriteFault(std::optional<WriteFault> f) {
    std::optional<WriteFault> old = writeFault();
    writeFault() = f;
    return old;
}

WriteWatch setWriteWatch(WriteWatch w) { return std::exchange(writeWatch(), std::move(w)); }

namespace {
// A temporary being written: the descriptor the content goes through, and a second one that holds the lock
// until the temporary has its final name (the first is closed, and its close checked, before that).
struct Temporary {
    std::string path;
    Descriptor fd, hold;
};

// Makes the temporary of a write of target, whose name is file: new, never opened through a name that is
// there already (a link planted under it would otherwise take the content to the file it names), and locked
// before anything is written into it. Its name is the first of its forms the file system takes: the whole
// name of the file, else as much of its start as the folder's limit leaves room for, else less and less,
// down to the hash alone.
Temporary makeTemporary(const fs::path& folder, const std::string& file, const std::string& target) {
    std::optional<size_t> cut;
    for (int tries = 1;; ++tries) {
        Temporary t{temporaryName(folder, temporaryKey(file, cut)), {}, {}};
        t.fd.reset(stepOpen(t.path));
        if (!t.fd.valid()) {
            if (errno == ENAMETOOLONG && cut != size_t{0}) {
                const size_t most = nameMax(folder.string());
                cut = !cut ? (most > kLongExtra ? most - kLongExtra : 0) : std::min(*cut, file.size()) / 2;
                continue;
            }
            if (errno == EEXIST && tries < kTemporaryNames) continue;
            failWith(target, errno);
        }
        // A clean-up that opened the new file before the lock was taken holds the lock, or has removed the
        // file already: it is left to it, and the write takes another name. A folder without locks is
        // written unlocked (no clean-up can lock the temporary there either).
        const bool locked = ::flock(t.fd.get(), LOCK_EX | LOCK_NB) == 0;
        if (locked ? sameFile(t.fd.get(), t.path) : errno != EWOULDBLOCK) {
            t.hold.reset(::fcntl(t.fd.get(), F_DUPFD_CLOEXEC, 0));
            if (t.hold.valid()) return t;
            const int e = errno;
            t.fd.reset();
            ::unlink(t.path.c_str());
            failWith(target, e);
        }
        t.fd.reset();
        if (tries >= kTemporaryNames) failWith(target, EAGAIN);
    }
}

// The failure of giving the temporary its name. A temporary that is gone while its folder is there was
// removed by someone else: not a missing folder.
[[noreturn]] void failPlacing(const std::string& target, const std::string& folder, int e) {
    if (e == ENOENT && folderFault(folder) == 0) throw FileWriteError(target, FileWriteError::Why::Other, e);
    failWith(target, e);
}

// The failure of giving the temporary the name of the file at `at`, which it replaces. A folder that lets only
// a file's owner replace it (sticky) keeps another user's file there for him: the folder itself takes files.
// One of his that has another name too (a hard link, which anyone who may write the file can make) is not
// rewritten in place either, as that would write it under the other name as well: told for that, not the folder.
[[noreturn]] void failReplacing(const std::string& target, const std::string& folder, const std::string& at, int e) {
    struct stat dir {};
    struct stat file {};
    if (e == EPERM && ::stat(folder.empty() ? "." : folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) &&
        dir.st_uid != ::geteuid() && ::lstat(at.c_str(), &file) == 0 && file.st_uid != ::geteuid())
        throw FileWriteError(
            target, file.st_nlink > 1 ? FileWriteError::Why::SecondName : FileWriteError::Why::KeptForItsOwner, e);
    failPlacing(target, folder, e);
}

// What a file written for the users of its folder gets: the mode bits, and the group.
struct FolderShare {
    mode_t bits = 0;
    gid_t group = 0;
};

// Read and write for the group where the folder lets its group make files in it, for all others where it
// lets all others do so; also where only a file's owner may remove or replace it (a sticky folder), where the
// others rewrite the file in place.
FolderShare folderShare(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    FolderShare s;
    s.group = st.st_gid;
    if ((st.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP)) s.bits |= S_IRGRP | S_IWGRP;
    if ((st.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH)) s.bits |= S_IROTH | S_IWOTH;
    return s;
}

// Gives the open file fd the bits and the group of share that it lacks (the group where the group may write
// and the system allows it: a user may give his file only a group he belongs to).
void giveShare(int fd, mode_t mode, gid_t group, const FolderShare& share) {
    if ((mode & share.bits) != share.bits) (void)::fchmod(fd, (mode & 07777) | share.bits);
    if ((share.bits & S_IWGRP) && group != share.group) (void)::fchown(fd, static_cast<uid_t>(-1), share.group);
}

}  // namespace

// The mode a new file that stands for another one (its copy, or the file it replaces) may have with the group it
// can be given: it gets that file's group where it lacks it, and where it cannot have it (a user may give his
// file only a group he belongs to), for its own group only what every account had, the other file's group's
// bits as far as all others had them too: no one of that group gains a right over the other file, and where
// all others had the group's bits (root's 0666 file in a folder open to all), no one loses one.
mode_t writing::keepGroup(int fd, gid_t group, mode_t mode) {
    struct stat made {};
    if (::fstat(fd, &made) == 0 && made.st_gid != group && ::fchown(fd, static_cast<uid_t>(-1), group) != 0)
        return (mode & ~mode_t{0070}) | (mode & (mode << 3) & 0070);
    return mode;
}

// Whether another account's file is narrower than the share of the folder (open at dir) it lies in: some
// account the folder lets make files in it may not read and write it, though the folder's files are theirs
// to read and write. Such a file rewritten by this user would be his, and his later writes and starts would
// give it the folder's bits: its text would be shown to accounts that could not read it.
bool writing::narrowerThanShare(const struct stat& file, int dir) {
    struct stat folder {};
    if (::fstat(dir, &folder) != 0) return false;
    const mode_t rw = file.st_mode & 0666;
    const auto both = [&](int shift) { return ((rw >> shift) & 06) == 06; };
    const bool toAll = (folder.st_mode & (S_IWOTH | S_IXOTH)) == (S_IWOTH | S_IXOTH);
    const bool toGroup = (folder.st_mode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP);
    // Every account: its owner, its group and all others. The folder's group (and its owner, which the
    // shop makes a member or root): the group's bits where the file is of that group, else all others' too.
    if (toAll) return !(both(6) && both(3) && both(0));
    if (toGroup) return !(both(6) && both(3) && (file.st_gid == folder.st_gid || both(0)));
    return false;
}

namespace {

// Whether the folder (open at dir) lets only a file's owner replace it (sticky), and this user is not the
// folder's owner, who may replace any: another account's file there cannot be renamed over.
bool ownerOnlyReplaces(int dir) {
    struct stat folder {};
    return ::fstat(dir, &folder) == 0 && (folder.st_mode & S_ISVTX) && folder.st_uid != ::geteuid();
}

// Gives the temporary the replaced file's mode: 0, or the error. A medium that keeps no owners (exFAT, FAT,
// NTFS as mounted for everyone) gives every file the mount's owner and the mode it is mounted with, and lets no
// other account set a mode, not even that one (EPERM); one may not take modes at all (EOPNOTSUPP, ENOSYS).
// There the new file has the old one's mode already, and nothing is lost. Elsewhere the failure stands: the
// file would lose its mode.
int giveMode(int fd, mode_t mode) {
    if (::fchmod(fd, mode) == 0) return 0;
    const int e = errno;
    struct stat made {};
    if ((e == EPERM || e == EOPNOTSUPP || e == ENOSYS) && ::fstat(fd, &made) == 0 && (made.st_mode & 07777) == mode)
        return 0;
    return e;
}

// Fills the temporary, checks every step, and gives it its final name by place (which returns that name,
// raising on failure). A replaced file's mode and owner (old) go to the new one; a file for the users of its
// folder gets their bits (share). Any failure removes the temporary.
std::string putOnDisk(Temporary& tmp, const std::string& target, const std::string& folder, const struct stat* old,
                      const std::optional<FolderShare>& share, const std::function<void(const FilePut&)>& fill,
                      const std::function<std::string()>& place) {
    std::string placed;
    try {
        const int fd = tmp.fd.get();
        if (old) {
            if (const int e = giveMode(fd, old->st_mode & 07777)) failWith(target, e);
            if (::geteuid() == 0) (void)::fchown(fd, old->st_uid, old->st_gid);
        }
        if (share && share->bits) {
            struct stat made {};
            if (::fstat(fd, &made) != 0) failWith(target, errno);
            giveShare(fd, made.st_mode, made.st_gid, *share);
        }
        size_t written = 0;
        fill([&](const char* data, size_t n) { writeAll(fd, data, n, written, target); });
        // A full disk may only show when the data is flushed or the file closed.
        int e = stepFlush(fd) != 0 ? errno : 0;
        if (stepClose(tmp.fd.release()) != 0 && !e) e = errno;
        if (e) failWith(target, e);
        placed = place();
    } catch (...) {
        // Removed while its lock is still held, so that no clean-up takes it meanwhile.
        tmp.fd.reset();
        ::unlink(tmp.path.c_str());
        tmp.hold.reset();
        throw;
    }
    tmp.hold.reset();
    // The new name on the disk too, before the caller says it is saved.
    const Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) (void)::fsync(dir.get());
    return placed;
}

// Gives the temporary the name `name` only when no file has it: 0, or -1 with errno (EEXIST: taken).
int claimName(const std::string& tmp, const std::string& name) {
    if (stepFailure(WriteStep::Rename) != 0) return -1;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
    // A folder that cannot rename without replacing (a network one): the name is claimed by making it new,
    // and the temporary renamed over that claim.
    if (!Descriptor(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)).valid())
        return -1;
    if (::rename(tmp.c_str(), name.c_str()) == 0) return 0;
    const int e = errno;
    ::unlink(name.c_str());
    errno = e;
    return -1;
}

// The most numbers writeNewFile tries.
constexpr int kNewNames = 10000;
}  // namespace

namespace {
// The parts of a name, without empty ones and ".", which lead nowhere.
std::vector<std::string> partsOf(const fs::path& p) {
    std::vector<std::string> parts;
    for (const fs::path& part : p.relative_path())
        if (!part.empty() && part != ".") parts.push_back(part.string());
    return parts;
}

// What the walk of a name has still to do: a part of the name, or a mark where the program's folder is
// reached. `named`: the part is on the way of what a link of a maker the walk trusts names (a part of the
// link's text), which that maker vouches for.
struct WalkStep {
    enum class Kind { Part, ProgramFolder } kind = Kind::Part;
    std::string part;
    bool named = false;
};

// The folder a file for the folder's users lies in, held open from the time its name was walked and found free
// of anything another user may have planted there; the file's name in it.
//
// The name is walked a part at a time from the root as the system walks it (a link's own parts take its
// place), each part opened from the folder held before it without following a link, and checked as it was
// opened: what is checked is what is used, and a folder or link put in the place of one meanwhile leads
// nowhere. A part another account may have planted is a link, or below the program's folder (once its name is
// walked) also a folder (the sets folder renamed away and one of his own in its place, with his links or
// another's file in it), that lies in a folder other accounts may write and was made by none of those the
// shop's own setups come from: this user, the administrator, the owner of the folder it lies in, below the
// program's folder that folder's owner; nor is it a folder on the way of what a link of one of these names
// (the administrator's link to a data folder, or to a folder in it, that the shop's admin account made in a
// group folder), whose owner is trusted for nothing in it. Such a part is never followed nor entered, whoever
// made it and wherever it leads, also to its maker's own file: a link's owner says who made it, not who put it
// at that name (another account may have moved it there), so nothing of anyone's is read, copied, replaced or
// given another mode through it, nor a new name made.
//
// A name outside the program's folder takes its own folder for it. The calls that take names reach the folder
// by the system's name for the open folder, which leads to it whatever is renamed or replaced meanwhile.
// Raises ForeignLink naming the first part that may have been planted; any other failure (a folder missing, a
// file on the way, too many links) is left to the use, as error(). Every descriptor it opened is let go, on
// every way out.
class HeldFolder {
public:
    // followLast: a link at the file's own name is followed (and checked); else it is the file.
    HeldFolder(const std::string& path, bool followLast) {
        std::error_code ec;
        fs::path p(path);
        if (p.is_relative()) p = fs::current_path(ec) / p;
        fs::path app(appPath());
        if (app.is_relative()) app = fs::current_path(ec) / app;
        using Kind = WalkStep::Kind;
        const std::vector<std::string> parts = partsOf(p), appParts = partsOf(app);
        const bool inApp =
            appParts.size() < parts.size() && std::equal(appParts.begin(), appParts.end(), parts.begin());
        const size_t programAt = inApp ? appParts.size() : parts.empty() ? 0 : parts.size() - 1;
        std::deque<WalkStep> rest;
        for (const std::string& part : parts) rest.push_back({Kind::Part, part});
        rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(programAt), {Kind::ProgramFolder, {}});
        if (!enter(Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)), "/")) return;
        const auto onlyMarks = [&] {
            return std::all_of(rest.begin(), rest.end(), [](const WalkStep& r) { return r.kind != Kind::Part; });
        };
        bool below = false;
        uid_t programOwner = 0;
        for (int links = 0; !rest.empty();) {
            const WalkStep step = rest.front();
            rest.pop_front();
            if (step.kind == Kind::ProgramFolder) {
                below = true;
                programOwner = levels_.back().st.st_uid;
                continue;
            }
            const std::string& part = step.part;
            if (part == "..") {
                if (levels_.size() > 1) levels_.pop_back();
                continue;
            }
            const bool last = onlyMarks();
            const struct stat& in = levels_.back().st;
            if (stepFailure(WriteStep::Hold) != 0) {
                error_ = errno;
                return;
            }
            Descriptor fd(::openat(levels_.back().fd.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            struct stat st {};
            if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
                // Nothing there yet: the file's use makes it, or says why it cannot.
                error_ = last ? 0 : errno;
                if (last) file_ = part;
                return;
            }
            const fs::path at = fs::path(levels_.back().name) / part;
            const bool follow = S_ISLNK(st.st_mode) && (followLast || !last);
            // A folder the walk trusts only as what a trusted link names lends its owner no trust: another
            // account who put a folder of his in its place would otherwise vouch for his own links in it.
            const bool byFolder = !levels_.back().namedOnly && ((in.st_mode & 0022) == 0 || st.st_uid == in.st_uid);
            const bool maker =
                byFolder || st.st_uid == ::geteuid() || st.st_uid == 0 || (below && st.st_uid == programOwner);
            const bool named = step.named && S_ISDIR(st.st_mode);
            const bool trusted = maker || named;
            if ((follow || (below && S_ISDIR(st.st_mode))) && !trusted)
                throw FileWriteError(at.string(), FileWriteError::Why::ForeignLink, EACCES);
            if (follow) {
                // The link as it was checked: read through its own descriptor.
                std::string to(PATH_MAX, '\0');
                const ssize_t n = ++links > 40 ? -1 : ::readlinkat(fd.get(), "", to.data(), to.size());
                const int e = links > 40 ? ELOOP : n == static_cast<ssize_t>(to.size()) ? ENAMETOOLONG : errno;
                if (n < 0 || n == static_cast<ssize_t>(to.size())) {
                    error_ = e;
                    return;
                }
                to.resize(static_cast<size_t>(n));
                const std::vector<std::string> toParts = partsOf(to);
                for (auto it = toParts.rbegin(); it != toParts.rend(); ++it)
                    rest.push_front({Kind::Part, *it, trusted && *it != ".."});
                if (!to.empty() && to[0] == '/') levels_.erase(levels_.begin() + 1, levels_.end());
                continue;
            }
            if (last) {
                file_ = part;
                return;
            }
            if (!S_ISDIR(st.st_mode)) {
                error_ = ENOTDIR;
                return;
            }
            levels_.push_back({std::move(fd), st, at.string(), named && !maker});
        }
        error_ = EISDIR;  // the name ends in a folder
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    // Why the file's folder was not found; 0 when it was.
    int error() const { return error_; }
    int fd() const { return levels_.back().fd.get(); }
    // The folder as the calls reach it, and the file's name in it.
    std::string folder() const {
        return ::access("/proc/self/fd", X_OK) == 0 ? "/proc/self/fd/" + std::to_string(fd()) : levels_.back().name;
    }
    // The folder by the name the walk reached it by, for messages: where the file really lies.
    const std::string& folderName() const { return levels_.back().name; }
    const std::string& file() const { return file_; }

private:
    struct Level {
        Descriptor fd;
        struct stat st;
        std::string name;
        bool namedOnly = false;  // trusted only as the folder a trusted link names
    };
    bool enter(Descriptor fd, const std::string& name) {
        struct stat st {};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
            error_ = errno;
            return false;
        }
        levels_.push_back({std::move(fd), st, name, false});
        return true;
    }
    std::vector<Level> levels_;
    std::string file_;
    int error_ = 0;
};
}  // namespace

void refuseForeignLinks(const std::string& path) { const HeldFolder walked(path, true); }

namespace {
std::string readForFolder(const std::string& path, bool finish) {
    for (int walks = 1;; ++walks) {
        const HeldFolder held(path, true);
        if (held.error())
            raiseError(held.error() == ENOENT || held.error() == ENOTDIR ? errPathNotFound : errPathFileAccess);
        // The journals of writes in place (only a sticky folder has any), finished first for a caller that holds
        // the lock of the writers.
        std::vector<std::string> journals = journalsOf(held.fd(), held.file());
        if (finish && !journals.empty()) {
            settleJournals(held.fd(), held.file(), journals);
            journals = journalsOf(held.fd(), held.file());
        }
        watch(WriteStep::Open);
        const Descriptor fd(
            ::openat(held.fd(), held.file().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        // A link put at the file's name since the walk looked at it is not opened: the name is walked again,
        // and the link judged as the walk judges every link.
        if (!fd.valid() && errno == ELOOP && walks < 3) continue;
        if (!fd.valid()) raiseError(errno == ENOENT ? errFileNotFound : errPathFileAccess);
        std::string bytes;
        struct stat st {};
        bool ok = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && !readFault();
        for (char buf[1 << 16]; ok;) {
            const ssize_t k = ::read(fd.get(), buf, sizeof buf);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) {
                ok = k == 0;
                break;
            }
            bytes.append(buf, static_cast<size_t>(k));
        }
        if (!ok) raiseError(errPathFileAccess);
        // A rewrite in place stopped part way, or still going on in a copy that holds no lock: its new text.
        if (journals.empty()) return bytes;
        if (std::optional<std::string> whole = finishedText(held.fd(), journals, fd.get(), st, bytes)) return *whole;
        return bytes;
    }
}
}  // namespace

std::string readBytes(const std::string& path, Sharing sharing) {
    return sharing == Sharing::User ? readBytes(path) : readForFolder(path, false);
}

std::string finishAndRead(const std::string& path) { return readForFolder(path, true); }

void writeFile(const std::string& path, const std::function<void(const FilePut&)>& fill, Sharing sharing) {
    // For the folder: only where refuseForeignLinks lets it, into the folder found then.
    std::optional<HeldFolder> held;
    if (sharing == Sharing::Folder) held.emplace(path, true);
    // The file as messages name it; `at` and `folder` as the calls reach it.
    const std::string target = linkTarget(path);
    const fs::path t(target);
    if (held && held->error()) failWith(target, held->error());
    const std::string folder = held ? held->folder() : t.parent_path().string();
    if (const int e = folderFault(folder)) failWith(target, e);
    const std::string name = held ? held->file() : t.filename().string();
    const std::string at = held ? joinPath(folder, name) : target;
    removeStale(folder, [&](const std::string& k) { return keyNames(k, name); });
    // A rewrite in place that was stopped is finished before the file is looked at, its journal ended.
    if (held) settleJournals(held->fd(), name, journalsOf(held->fd(), name));
    struct stat old {};
    // A link put at the file's name since it was looked at is replaced, as any other file there, not followed.
    const bool exists =
        ::fstatat(AT_FDCWD, at.c_str(), &old, held ? AT_SYMLINK_NOFOLLOW : 0) == 0 && S_ISREG(old.st_mode);
    if (exists) {
        // A file without any write bit was made read-only on purpose: it is not replaced (a check of the mode,
        // not of access, which an administrator would pass).
        if ((old.st_mode & 0222) == 0) throw FileWriteError(target, FileWriteError::Why::ReadOnlyFile);
        // Refused by the file's own mode (another user's file, made with an umask that kept it to him), not
        // by the folder.
        if (::access(at.c_str(), W_OK) != 0) {
            if (errno == EACCES) throw FileWriteError(target, FileWriteError::Why::FileNoPermission, EACCES);
            failWith(target, errno);
        }
    }
    // Shared with the folder's users only where it lies in the folder it is named in, and only a new file or
    // this user's own: another account's file keeps his mode, so that no one reads it who could not before.
    std::optional<FolderShare> share;
    if (sharing == Sharing::Folder && (!exists || old.st_uid == ::geteuid()) &&
        fs::path(path).parent_path().lexically_normal() == t.parent_path().lexically_normal())
        share = folderShare(folder);
    // Another account's file that not every account the folder lets write may read and write: rewritten, it
    // would be this user's, and shared by his next write or start as his files are. Left as it is.
    if (held && exists && old.st_uid != ::geteuid() && ::geteuid() != 0 && narrowerThanShare(old, held->fd()))
        throw FileWriteError(target, FileWriteError::Why::NarrowerThanFolder, EACCES);
    // Shared with every account the folder lets write, in a folder where only its owner may replace it.
    if (held && exists && old.st_uid != ::geteuid() && ::geteuid() != 0 && old.st_nlink == 1 &&
        ownerOnlyReplaces(held->fd()))
        return rewriteInPlace(held->fd(), name, target, old, fill);
    Temporary tmp = makeTemporary(folder, name, target);
    // The replaced file's mode goes with its group (the administrator gives the new file its owner too); where
    // the user cannot give it that group, also his own file of a group he is not in, his own group gets only
    // what all others had.
    if (exists && ::geteuid() != 0)
        old.st_mode = (old.st_mode & ~mode_t{07777}) | keepGroup(tmp.fd.get(), old.st_gid, old.st_mode & 07777);
    putOnDisk(tmp, target, folder, exists ? &old : nullptr, share, fill, [&] {
        if (stepRename(tmp.path, at) != 0) failReplacing(target, folder, at, errno);
        return target;
    });
}

std::string writeNewFile(const std::function<std::string(int)>& nameFor,
                         const std::function<void(const FilePut&)>& fill) {
    const std::string first = nameFor(1);
    const fs::path f(first);
    const std::string folder = f.parent_path().string();
    if (const int e = folderFault(folder)) failWith(first, e);
    Temporary tmp = makeTemporary(f.parent_path(), f.filename().string(), first);
    return putOnDisk(tmp, first, folder, nullptr, std::nullopt, fill, [&] {
        for (int n = 1; n <= kNewNames; ++n) {
            const std::string name = n == 1 ? first : nameFor(n);
            if (claimName(tmp.path, name) == 0) return name;
            if (errno != EEXIST) failPlacing(name, folder, errno);
        }
        failWith(first, EEXIST);
    });
}

namespace {
// Whether the file `name` of the folder open at dir holds exactly these bytes (never through a link).
bool holdsBytes(int dir, const std::string& name, const std::string& bytes) {
    const Descriptor fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    std::string read;
    for (char buf[1 << 16];;) {
        const ssize_t k = ::read(fd.get(), buf, sizeof buf);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return false;
        if (k == 0) break;
        read.append(buf, static_cast<size_t>(k));
    }
    return read == bytes;
}
}  // namespace

std::string keepCopy(const std::string& path, const std::string& bytes,
                     const std::function<std::string(const std::string& file, int n)>& nameFor) {
    const HeldFolder held(path, true);
    const auto shown = [&](const std::string& name) { return joinPath(held.folderName(), name); };
    if (held.error()) failWith(path, held.error());
    const std::string folder = held.folder();
    // The file as it lies now: the copy gets no read bit it lacks. One gone meanwhile leaves a copy for this
    // user alone.
    struct stat file {};
    const bool there =
        ::fstatat(held.fd(), held.file().c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode);
    // Another account's file narrower than the folder is left as it is, its text copied nowhere (as its rewrite).
    if (there && file.st_uid != ::geteuid() && ::geteuid() != 0 && narrowerThanShare(file, held.fd()))
        throw FileWriteError(shown(held.file()), FileWriteError::Why::NarrowerThanFolder, EACCES);
    int n = 1;
    for (;; ++n) {
        struct stat st {};
        const std::string name = nameFor(held.file(), n);
        if (::fstatat(held.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) break;
        if (holdsBytes(held.fd(), name, bytes)) return shown(name);
        if (n >= kNewNames) failWith(shown(name), EEXIST);
    }
    const std::string first = nameFor(held.file(), n);
    removeStale(folder, [&](const std::string& k) { return keyNames(k, first); });
    Temporary tmp = makeTemporary(folder, first, shown(first));
    const int fd = tmp.fd.get();
    return putOnDisk(
        tmp, shown(first), folder, nullptr, std::nullopt,
        [&](const FilePut& put) {
            // Its bits and group before any byte goes in: at most the file's, and none for a group the copy
            // cannot have.
            const mode_t mode = there ? keepGroup(fd, file.st_gid, file.st_mode & 0666) : 0600;
            if (::fchmod(fd, mode) != 0) {
                // A medium that takes no modes gives the copy the mode the file has there too.
                const int e = errno;
                struct stat now {};
                if (::fstat(fd, &now) != 0 || (now.st_mode & 0444 & ~(mode | 0222)) != 0) failWith(shown(first), e);
            }
            put(bytes.data(), bytes.size());
        },
        [&] {
            for (int k = n; k <= kNewNames; ++k) {
                const std::string name = nameFor(held.file(), k);
                if (claimName(tmp.path, joinPath(folder, name)) == 0) return shown(name);
                if (errno != EEXIST) failPlacing(shown(name), folder, errno);
            }
            failWith(shown(first), EEXIST);
        });
}

void writeBytes(const std::string& path, const std::string& bytes, Sharing sharing) {
    writeFile(
        path, [&](const FilePut& put) { put(bytes.data(), bytes.size()); }, sharing);
}

void shareWithFolder(const std::string& path) {
    std::optional<HeldFolder> held;
    try {
        held.emplace(path, false);
    } catch (const RuntimeError&) {
        return;
    }
    if (held->error()) return;
    const FolderShare share = folderShare(held->folder());
    if (share.bits == 0) return;
    // In the folder checked, never through a link: what is checked is what is changed.
    watch(WriteStep::Open);
    const Descriptor fd(
        ::openat(held->fd(), held->file().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    // A file without any write bit was made read-only on purpose; one with another name is also another file.
    if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_nlink == 1 && (st.st_mode & 0222) != 0)
        giveShare(fd.get(), st.st_mode, st.st_gid, share);
}

bool readDenied(const std::string& path) {
    return fileExists(path) && ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0 && errno == EACCES;
}

bool makersRunShares(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    const std::string at = folder.empty() ? "." : folder;
    struct stat st {};
    // As shareWithFolder sees it: the name itself, never what a link there leads to.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || (st.st_mode & 0222) == 0)
        return false;
    return folderShare(folder).bits != 0 && ::faccessat(AT_FDCWD, at.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void needFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    if (fs::exists(folder, ec)) throw FileWriteError(folder, FileWriteError::Why::NotAFolder, ENOTDIR);
    if (fs::create_directories(folder, ec) || fs::is_directory(folder, ec)) return;
    throw FileWriteError(folder, whyOf(ec.value()), ec.value());
}

MemoryFile::MemoryFile() : fd_(static_cast<int>(::memfd_create("kestrune", MFD_CLOEXEC))) {
    if (!fd_.valid()) raiseError(errOutOfMemory);
}

MemoryFile::~MemoryFile() = default;

std::string MemoryFile::path() const { return "/proc/self/fd/" + std::to_string(fd_.get()); }

void MemoryFile::copyTo(const FilePut& put) const {
    std::string buf(1 << 16, '\0');
    for (off_t at = 0;;) {
        const ssize_t k = ::pread(fd_.get(), buf.data(), buf.size(), at);
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) raiseError(errPathFileAccess);
        if (k == 0) return;
        put(buf.data(), static_cast<size_t>(k));
        at += k;
    }
}

void MemoryFile::saveAs(const std::string& path) const {
    writeFile(path, [&](const FilePut& put) { copyTo(put); });
}

std::string MemoryFile::saveAsNew(const std::function<std::string(int)>& nameFor) const {
    return writeNewFile(nameFor, [&](const FilePut& put) { copyTo(put); });
}

void removeStaleTemporaries(const std::string& path) {
    std::optional<HeldFolder> held;
    try {
        held.emplace(path, true);
    } catch (const RuntimeError&) {
        return;  // nothing of this user's lies behind what another user planted
    }
    if (held->error()) return;
    const std::string name = held->file();
    removeStale(held->folder(), [&](const std::string& k) { return keyNames(k, name); });
}

void removeStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours) {
    // The files named here have names that stand whole in their temporaries' names.
    removeStale(folder, [&](const std::string& key) { return key.find('/') == std::string::npos && ours(key); });
}

namespace {
int& runLockWait() {
    static int ms = 2000;
    return ms;
}
bool& folderLockless() {
    static bool b = false;
    return b;
}
bool& folderLockPerProcess() {
    static bool b = false;
    return b;
}
std::function<void(LockStep)>& lockSteps() {
    static std::function<void(LockStep)> f;
    return f;
}
void step(LockStep s) {
    if (lockSteps()) lockSteps()(s);
}

// What a try at one of the locks gives: taken, held by another, or none of that kind to be had here.
enum class Try { Taken, Held, None };

// Byte 0 of the lock file is the lock; byte 1 the turn, which a process holds while it waits for the rest.
// The holder, letting go and coming back for its next write at once, finds the turn taken and waits behind
// the one that waited first, instead of taking the lock again before that one wakes up. The locks are those
// of the open file (not of the process): two locks of one process exclude each other too, and the system
// drops them with the file's last descriptor.
constexpr off_t kLockByte = 0, kTurnByte = 1;
Try lockByte(int fd, short type, off_t byte) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = byte;
    l.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return Try::Taken;
    return errno == EAGAIN || errno == EACCES || errno == EINTR ? Try::Held : Try::None;
}
Try lockFolder(int fd) {
    if (folderLockless()) return Try::None;
    if (folderLockPerProcess()) return Try::Taken;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Try::Taken;
    return errno == EWOULDBLOCK || errno == EINTR ? Try::Held : Try::None;
}
// Tries until the lock is taken, is none to be had, or the time is up (then: held by another). `waiting`
// is set once a wait begins.
Try waitFor(const std::function<Try()>& take, std::chrono::steady_clock::time_point until, bool& waiting) {
    for (;;) {
        const Try got = take();
        if (got != Try::Held || std::chrono::steady_clock::now() >= until) return got;
        if (!waiting) step(LockStep::Waiting);
        waiting = true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// Whether the folder's own lock keeps out every copy that can reach the folder: only where the folder lies on
// a file system of this machine's. On a network one (NFS, SMB, a FUSE folder such as sshfs, 9p, Ceph...)
// each machine grants that lock for itself, and it binds no other; a file system not in this list is taken
// to be such a one. That costs nothing where the lock file can be used, whose lock holds between machines:
// only where it cannot is the folder's lock the only one.
bool folderLockHoldsEverywhere(const std::string& folder) {
    if (folderLockPerProcess()) return false;
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0x858458F6UL:  // ramfs
    case 0xF2F52010UL:  // f2fs
    case 0x2FC12FC1UL:  // zfs
    case 0xCA451A4EUL:  // bcachefs
    case 0x3153464AUL:  // jfs
    case 0x52654973UL:  // reiserfs
    case 0x3434UL:      // nilfs2
    case 0x794C7630UL:  // overlay
    case 0x4D44UL:      // FAT
    case 0x2011BAB0UL:  // exFAT
    case 0x7366746EUL:  // NTFS (ntfs3)
    case 0x5346544EUL:  // NTFS
    case 0x482BUL:      // HFS+
    case 0x15013346UL:  // UDF
        return true;
    default: return false;
    }
}

// The folder's lock file, open for its byte locks, made when missing: only a plain file, never opened
// through a link (a link's file lies elsewhere, and is not the program's to touch). Every user who can
// write the folder must be able to open it for writing (a lock for writing needs that), whatever his umask:
// a new one gets that mode, and so does one of this user's made before without it; what another user made
// is left as it is, and so is a file that also has another name. One this user may only read (another
// user's, made without the others' write bit) is opened for reading: its lock for reading keeps out every
// holder of the lock for writing, on any machine, though not another reader. fd -1 where it cannot be used.
struct LockFile {
    Descriptor fd;
    bool writable = false;
    struct stat st {};
};
// The lock file's name where it is opened and looked at again: in the folder held open, so that both are of
// one folder whatever comes to lie at the folder's name; by its path where the folder could not be opened.
struct LockName {
    int at;
    std::string name;
};
LockName lockName(int dir, const std::string& folder) {
    constexpr const char* kName = ".kestrune.lock";
    return dir >= 0 ? LockName{dir, kName} : LockName{AT_FDCWD, joinPath(folder, kName)};
}
LockFile openLockFile(const LockName& lock, mode_t folderMode) {
    const char* name = lock.name.c_str();
    const mode_t wanted = 0644 | (folderMode & 0022);
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int tries = 0; tries < 3; ++tries) {
        LockFile f;
        f.fd.reset(::openat(lock.at, name, kFlags | O_RDWR | O_CREAT | O_EXCL, 0600));
        const bool made = f.fd.valid();
        if (!made && errno == EEXIST) f.fd.reset(::openat(lock.at, name, kFlags | O_RDWR));
        f.writable = f.fd.valid();
        if (!f.fd.valid() && errno == EACCES) f.fd.reset(::openat(lock.at, name, kFlags | O_RDONLY));
        if (!f.fd.valid() && errno == ENOENT) continue;  // removed in between
        if (!f.fd.valid()) return {};
        const int fd = f.fd.get();
        if (::fstat(fd, &f.st) != 0 || !S_ISREG(f.st.st_mode)) return {};
        if (!f.writable) return f;
        if (made) (void)::fchmod(fd, wanted);
        else if (f.st.st_uid == ::geteuid() && f.st.st_nlink == 1 && (f.st.st_mode & wanted) != wanted)
            (void)::fchmod(fd, (f.st.st_mode & 07777) | wanted);
        if (made || f.st.st_uid == ::geteuid()) (void)::fstat(fd, &f.st);
        return f;
    }
    return {};
}

// Whether every user who may write the folder can open its lock file, at least for reading, and so takes
// its lock before writing there: a file every user may read, or one of the only user who may write the
// folder. (The administrator opens any.)
bool everyWriterOpens(const struct stat& lockFile, const struct stat& folder) {
    if ((lockFile.st_mode & 0444) == 0444) return true;
    return (folder.st_mode & 0022) == 0 && folder.st_uid == lockFile.st_uid && (lockFile.st_mode & 0400) != 0;
}

// Whether the lock file open at fd still lies at its name: not removed, nor replaced by another file, a link
// or a folder (the name looked at, never followed). The lock of a file no longer there keeps out no copy
// that opens the name after it.
bool atItsName(int fd, const LockName& lock) {
    struct stat open {
    }, named{};
    return fd >= 0 && ::fstat(fd, &open) == 0 &&
           ::fstatat(lock.at, lock.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}
// How often a lock is taken again on what lies at the lock file's name before that file is left out.
constexpr int kLockTries = 4;
}  // namespace

int lockWait() { return runLockWait(); }
int setLockWait(int ms) { return std::exchange(runLockWait(), ms); }
bool setFolderLockless(bool lockless) { return std::exchange(folderLockless(), lockless); }
bool setFolderLockPerProcess(bool perProcess) { return std::exchange(folderLockPerProcess(), perProcess); }
std::function<void(LockStep)> setLockSteps(std::function<void(LockStep)> steps) {
    return std::exchange(lockSteps(), std::move(steps));
}

namespace {
// The folder locks each thread holds, by the folder's device and inode: a lock of one of them taken again in
// the same thread would wait for itself (the locks are of the open file, not of the process), so one that
// joins takes nothing again.
struct HeldHere {
    dev_t dev;
    ino_t ino;
    std::thread::id thread;
    const FolderLock* lock;
};
std::mutex& heldHereMutex() {
    static std::mutex m;
    return m;
}
std::vector<HeldHere>& heldHere() {
    static std::vector<HeldHere> v;
    return v;
}
}  // namespace

// Two locks, each where it can be had: the folder's own (flock), which every user who can read the folder
// can take whatever lies at the lock file's name, and the lock file's byte, which also holds between the
// machines sharing a network folder, where the folder's may not be had or binds only the machine that
// grants it. Taken always in the same order (the turn, the folder, the byte), each within the one wait.
// Held is a lock that keeps out every other copy that may write there: the folder's where it binds every
// copy, the lock file's byte for writing where every user who may write the folder opens that file.
FolderLock::FolderLock(const std::string& folder, int waitMs, Nested nested) : folder_(folder) {
    struct stat st {};
    const bool known = ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0;
    if (known && nested == Nested::Join) {
        const std::lock_guard<std::mutex> guard(heldHereMutex());
        for (const HeldHere& h : heldHere())
            if (h.dev == st.st_dev && h.ino == st.st_ino && h.thread == std::this_thread::get_id()) {
                outer_ = h.lock;
                return;
            }
    }
    take(waitMs);
    if (known && !busy_) {
        const std::lock_guard<std::mutex> guard(heldHereMutex());
        heldHere().push_back({st.st_dev, st.st_ino, std::this_thread::get_id(), this});
        outermost_ = true;
    }
}

void FolderLock::take(int waitMs) {
    const std::string& folder = folder_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? lockWait() : waitMs);
    const std::string at = folder.empty() ? "." : folder;
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    dir_.reset(::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A lock file removed or replaced after this copy opened it (a clean-up, another account, a file renamed
    // over it) is no longer the one that copies coming after open: once its lock is taken, the file must
    // still lie at its name, else every lock is let go and taken again, in the same order, on what lies
    // there now. A name that does not settle leaves the lock file out, as where none can be used.
    bool waiting = false;
    for (int tries = 1;; ++tries) {
        LockFile file = openLockFile(lockName(dir_.get(), folder), st.st_mode);
        fd_ = std::move(file.fd);
        const int fd = fd_.get(), dir = dir_.get();
        if (fd >= 0) step(LockStep::Opened);
        const short type = file.writable ? F_WRLCK : F_RDLCK;
        const Try turn = fd >= 0 ? waitFor([&] { return lockByte(fd, type, kTurnByte); }, until, waiting) : Try::None;
        if (turn == Try::None) fd_.reset();
        const Try onFolder =
            turn != Try::Held && dir >= 0 ? waitFor([&] { return lockFolder(dir); }, until, waiting) : Try::None;
        const Try onFile = turn == Try::Taken && onFolder != Try::Held
                               ? waitFor([&] { return lockByte(fd, type, kLockByte); }, until, waiting)
                               : Try::None;
        if (turn == Try::Held || onFolder == Try::Held || onFile == Try::Held) {
            busy_ = true;
            fd_.reset();
            dir_.reset();
            return;
        }
        if (onFile == Try::Taken) step(LockStep::Taken);
        const bool there = onFile == Try::Taken && atItsName(fd, lockName(dir, folder));
        if (onFile == Try::Taken && !there && tries < kLockTries) {
            fd_.reset();
            if (onFolder == Try::Taken) (void)::flock(dir, LOCK_UN);
            continue;
        }
        if (there) lockByte(fd, F_UNLCK, kTurnByte);
        else fd_.reset();
        fileHeld_ = there && file.writable && everyWriterOpens(file.st, st);
        folderHeld_ = onFolder == Try::Taken && folderLockHoldsEverywhere(at);
        return;
    }
}

bool FolderLock::held() const {
    if (outer_) return outer_->held();
    // A lock file removed or replaced while its lock is held keeps out no copy that comes after.
    return folderHeld_ || (fileHeld_ && atItsName(fd_.get(), lockName(dir_.get(), folder_)));
}

// Lets go of the locks: the system drops them with the descriptors.
FolderLock::~FolderLock() {
    if (!outermost_) return;
    const std::lock_guard<std::mutex> guard(heldHereMutex());
    auto& v = heldHere();
    v.erase(std::remove_if(v.begin(), v.end(), [this](const HeldHere& h) { return h.lock == this; }), v.end());
}

void writeLines(const std::string& path, const std::vector<std::string>& lines, Sharing sharing) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    writeBytes(path, toGbk(text), sharing);
}

}  // namespace plat
