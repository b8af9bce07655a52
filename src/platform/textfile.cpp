#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/vb.h"

namespace fs = std::filesystem;

namespace plat {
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
    default: return FileWriteError::Why::Other;
    }
}

[[noreturn]] void failWith(const std::string& path, int e) { throw FileWriteError(path, whyOf(e), e); }

// The temporaries of a write: ".<file>.kestrune-<random>.tmp" beside the file, a hidden name of a form no
// user picks, new for each write (taken with O_EXCL: a name that is there already goes to another).
constexpr const char* kTemporaryMark = ".kestrune-";
constexpr const char* kTemporaryEnd = ".tmp";
constexpr size_t kRandomChars = 10;
constexpr int kTemporaryNames = 100;
std::string randomPart() {
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::string r;
    for (size_t i = 0; i < kRandomChars; ++i) r += kChars[random() % (sizeof kChars - 1)];
    return r;
}
std::string temporaryName(const fs::path& folder, const std::string& file) {
    return (folder / ("." + file + kTemporaryMark + randomPart() + kTemporaryEnd)).string();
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

// The system calls of a write, each a step a test can make fail as the disk would: the call reports the
// error and errno holds it (the file is closed all the same).
int stepFailure(WriteStep step) {
    const int e = faultAt(step);
    errno = e;
    return e ? -1 : 0;
}
int stepOpen(const std::string& tmp) {
    if (stepFailure(WriteStep::Open) != 0) return -1;
    return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
int stepFlush(int fd) { return stepFailure(WriteStep::Flush) != 0 ? -1 : ::fsync(fd); }
int stepClose(int fd) {
    const int r = ::close(fd);
    const int saved = errno;
    if (stepFailure(WriteStep::Close) != 0) return -1;
    errno = saved;
    return r;
}
int stepRename(const std::string& from, const std::string& to) {
    return stepFailure(WriteStep::Rename) != 0 ? -1 : ::rename(from.c_str(), to.c_str());
}

// The file a name of temporaryName's form was made for; empty for any other name.
std::string temporaryOf(const std::string& name) {
    const size_t mark = std::char_traits<char>::length(kTemporaryMark),
                 end = std::char_traits<char>::length(kTemporaryEnd);
    const size_t tail = mark + kRandomChars + end;
    if (name.size() <= 1 + tail || name[0] != '.') return {};
    const size_t at = name.size() - tail;
    if (name.compare(at, mark, kTemporaryMark) != 0 || name.compare(name.size() - end, end, kTemporaryEnd) != 0)
        return {};
    for (size_t i = at + mark; i < at + mark + kRandomChars; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'z'))) return {};
    return name.substr(1, at - 1);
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
    int fd = ::open(temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, temporary.string()))
        ::unlink(temporary.c_str());
    ::close(fd);
}

// Removes from folder the temporaries left behind by ended writes of the files `ours` names.
void removeStale(const fs::path& folder, const std::function<bool(const std::string&)>& ours) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string file = temporaryOf(it->path().filename().string());
        if (!file.empty() && ours(file)) removeIfLeft(it->path());
    }
}

void writeAll(int fd, const char* data, size_t n, size_t& written, const std::string& path) {
    while (n > 0) {
        size_t chunk = std::min<size_t>(n, 1 << 16);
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
}  // namespace

std::optional<WriteFault> setWriteFault(std::optional<WriteFault> f) {
    std::optional<WriteFault> old = writeFault();
    writeFault() = f;
    return old;
}

namespace {
// A temporary being written: the descriptor the content goes through, and a second one that holds the lock
// until the temporary has its final name (the first is closed, and its close checked, before that).
struct Temporary {
    std::string path;
    int fd = -1;
    int hold = -1;
};

// Makes the temporary of a write of target: new, never opened through a name that is there already (a link
// planted under it would otherwise take the content to the file it names), and locked before anything is
// written into it.
Temporary makeTemporary(const fs::path& folder, const std::string& file, const std::string& target) {
    for (int tries = 1;; ++tries) {
        Temporary t{temporaryName(folder, file)};
        t.fd = stepOpen(t.path);
        if (t.fd < 0) {
            if (errno == EEXIST && tries < kTemporaryNames) continue;
            failWith(target, errno);
        }
        // A clean-up that opened the new file before the lock was taken holds the lock, or has removed the
        // file already: it is left to it, and the write takes another name. A folder without locks is
        // written unlocked (no clean-up can lock the temporary there either).
        const bool locked = ::flock(t.fd, LOCK_EX | LOCK_NB) == 0;
        if (locked ? sameFile(t.fd, t.path) : errno != EWOULDBLOCK) {
            t.hold = ::fcntl(t.fd, F_DUPFD_CLOEXEC, 0);
            if (t.hold >= 0) return t;
            const int e = errno;
            ::close(t.fd);
            ::unlink(t.path.c_str());
            failWith(target, e);
        }
        ::close(t.fd);
        if (tries >= kTemporaryNames) failWith(target, EAGAIN);
    }
}

// The failure of giving the temporary its name. A temporary that is gone while its folder is there was
// removed by someone else: not a missing folder.
[[noreturn]] void failPlacing(const std::string& target, const std::string& folder, int e) {
    if (e == ENOENT && folderFault(folder) == 0) throw FileWriteError(target, FileWriteError::Why::Other, e);
    failWith(target, e);
}

// Fills the temporary, checks every step, and gives it its final name by place (which returns that name,
// raising on failure). A replaced file's mode and owner (old) go to the new one. Any failure removes the
// temporary.
std::string putOnDisk(Temporary& tmp, const std::string& target, const std::string& folder, const struct stat* old,
                      const std::function<void(const FilePut&)>& fill, const std::function<std::string()>& place) {
    bool closed = false;
    std::string placed;
    try {
        if (old) {
            if (::fchmod(tmp.fd, old->st_mode & 07777) != 0) failWith(target, errno);
            if (::geteuid() == 0) (void)::fchown(tmp.fd, old->st_uid, old->st_gid);
        }
        size_t written = 0;
        fill([&](const char* data, size_t n) { writeAll(tmp.fd, data, n, written, target); });
        // A full disk may only show when the data is flushed or the file closed.
        int e = stepFlush(tmp.fd) != 0 ? errno : 0;
        closed = true;
        if (stepClose(tmp.fd) != 0 && !e) e = errno;
        if (e) failWith(target, e);
        placed = place();
    } catch (...) {
        if (!closed) ::close(tmp.fd);
        ::unlink(tmp.path.c_str());
        ::close(tmp.hold);
        throw;
    }
    ::close(tmp.hold);
    // The new name on the disk too, before the caller says it is saved.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return placed;
}

// Gives the temporary the name `name` only when no file has it: 0, or -1 with errno (EEXIST: taken).
int claimName(const std::string& tmp, const std::string& name) {
    if (stepFailure(WriteStep::Rename) != 0) return -1;
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
    // A folder that cannot rename without replacing (a network one): the name is claimed by making it new,
    // and the temporary renamed over that claim.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    ::close(fd);
    if (::rename(tmp.c_str(), name.c_str()) == 0) return 0;
    const int e = errno;
    ::unlink(name.c_str());
    errno = e;
    return -1;
}

// The most numbers writeNewFile tries.
constexpr int kNewNames = 10000;
}  // namespace

void writeFile(const std::string& path, const std::function<void(const FilePut&)>& fill) {
    const std::string target = linkTarget(path);
    const fs::path t(target);
    const std::string folder = t.parent_path().string();
    if (const int e = folderFault(folder)) failWith(target, e);
    const std::string name = t.filename().string();
    removeStale(folder, [&](const std::string& file) { return file == name; });
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (exists) {
        // A file without any write bit was made read-only on purpose: it is not replaced (a check of the mode,
        // not of access, which an administrator would pass).
        if ((old.st_mode & 0222) == 0) throw FileWriteError(target, FileWriteError::Why::ReadOnlyFile);
        if (::access(target.c_str(), W_OK) != 0) failWith(target, errno);
    }
    Temporary tmp = makeTemporary(t.parent_path(), name, target);
    putOnDisk(tmp, target, folder, exists ? &old : nullptr, fill, [&] {
        if (stepRename(tmp.path, target) != 0) failPlacing(target, folder, errno);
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
    return putOnDisk(tmp, first, folder, nullptr, fill, [&] {
        for (int n = 1; n <= kNewNames; ++n) {
            const std::string name = n == 1 ? first : nameFor(n);
            if (claimName(tmp.path, name) == 0) return name;
            if (errno != EEXIST) failPlacing(name, folder, errno);
        }
        failWith(first, EEXIST);
    });
}

void writeBytes(const std::string& path, const std::string& bytes) {
    writeFile(path, [&](const FilePut& put) { put(bytes.data(), bytes.size()); });
}

void needFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    if (fs::exists(folder, ec)) throw FileWriteError(folder, FileWriteError::Why::NotAFolder, ENOTDIR);
    if (fs::create_directories(folder, ec) || fs::is_directory(folder, ec)) return;
    throw FileWriteError(folder, whyOf(ec.value()), ec.value());
}

MemoryFile::MemoryFile() : fd_(static_cast<int>(::memfd_create("kestrune", MFD_CLOEXEC))) {
    if (fd_ < 0) raiseError(errOutOfMemory);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

std::string MemoryFile::path() const { return "/proc/self/fd/" + std::to_string(fd_); }

void MemoryFile::copyTo(const FilePut& put) const {
    std::string buf(1 << 16, '\0');
    for (off_t at = 0;;) {
        const ssize_t k = ::pread(fd_, buf.data(), buf.size(), at);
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
    std::string target = path;
    try {
        target = linkTarget(path);
    } catch (const RuntimeError&) {}
    const fs::path p(target);
    const std::string name = p.filename().string();
    removeStale(p.parent_path(), [&](const std::string& file) { return file == name; });
}

void removeStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours) {
    removeStale(folder, ours);
}

namespace {
int& runLockWait() {
    static int ms = 2000;
    return ms;
}

// Byte 0 of the lock file is the lock; byte 1 the turn, which a process holds while it waits for byte 0.
// The holder, letting go and coming back for its next write at once, finds the turn taken and waits behind
// the one that waited first, instead of taking byte 0 again before that one wakes up. The locks are those of
// the open file (not of the process): two locks of one process exclude each other too, and the system drops
// them with the file's last descriptor.
constexpr off_t kLockByte = 0, kTurnByte = 1;
// 1 taken, 0 another holds it, -1 no lock to be had on this file system.
int lockByte(int fd, short type, off_t byte) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = byte;
    l.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return 1;
    return errno == EAGAIN || errno == EACCES ? 0 : -1;
}
}  // namespace

int lockWait() { return runLockWait(); }
int setLockWait(int ms) { return std::exchange(runLockWait(), ms); }

FolderLock::FolderLock(const std::string& folder, int waitMs) {
    fd_ = ::open(joinPath(folder, ".kestrune.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs < 0 ? lockWait() : waitMs);
    int got = 0;
    for (const off_t byte : {kTurnByte, kLockByte}) {
        while ((got = lockByte(fd_, F_WRLCK, byte)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (got != 1) break;
    }
    if (got == 1) {
        lockByte(fd_, F_UNLCK, kTurnByte);
        held_ = true;
        return;
    }
    busy_ = got == 0;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    writeBytes(path, toGbk(text));
}

}  // namespace plat
