#include "platform/textfile.h"

#include <fcntl.h>
#include <signal.h>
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

// The temporaries of a write: "<target>.tmp<pid>", and when that name is taken "<target>.tmp<pid>-<n>".
constexpr int kTemporaryNames = 100;
std::string temporaryName(const std::string& target, int n) {
    std::string t = target + ".tmp" + std::to_string(::getpid());
    if (n > 0) t += "-" + std::to_string(n);
    return t;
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

// The process a name of temporaryName's making belongs to, and the file it was written for: the name is
// "<file>.tmp<pid>" or "<file>.tmp<pid>-<n>" exactly as made (no leading zeros, n from 1 to
// kTemporaryNames); 0 for any other name.
long temporaryOwner(const std::string& name, std::string& file) {
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return 0;
    const std::string rest = name.substr(at + 4);
    const size_t dash = rest.find('-');
    const auto number = [](const std::string& d, size_t most) -> long {
        if (d.empty() || d.size() > most || d[0] == '0') return 0;
        for (char c : d)
            if (c < '0' || c > '9') return 0;
        return std::stol(d);
    };
    const long pid = number(rest.substr(0, dash), 9);
    if (dash != std::string::npos) {
        const long n = number(rest.substr(dash + 1), 3);
        if (n < 1 || n > kTemporaryNames) return 0;
    }
    file = name.substr(0, at);
    return pid;
}

// Removes from folder the temporaries of the files `ours` names whose process has ended, the test of
// liveness being the signal check (a process of another user counts as running). Only plain files of the
// user running the program go: it makes its temporaries so, and a link or a file of another user under
// such a name is no temporary of it. ownEnded: this process's own number counts as ended (the start,
// before it wrote anything, when such a name is left by an earlier process of that number); otherwise a
// name under it may be a write of this run in progress, or something put there, and stays.
void removeStale(const fs::path& folder, const std::function<bool(const std::string&)>& ours, bool ownEnded) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string file;
        const long pid = temporaryOwner(it->path().filename().string(), file);
        if (pid <= 0 || !ours(file)) continue;
        const bool ended = pid == ::getpid() ? ownEnded : ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        struct stat st {};
        if (!ended || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        std::error_code rm;
        fs::remove(it->path(), rm);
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

void writeFile(const std::string& path, const std::function<void(const FilePut&)>& fill) {
    const std::string target = linkTarget(path);
    const fs::path t(target);
    const std::string folder = t.parent_path().string();
    if (const int e = folderFault(folder)) failWith(target, e);
    // What a write of this file cut off by a kill or a power cut left behind goes now: it would lie there
    // for good, as large as the file.
    const std::string name = t.filename().string();
    removeStale(
        folder, [&](const std::string& base) { return base == name; }, false);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)) {
        // A file without any write bit was made read-only on purpose: it is not replaced (a check of the mode,
        // not of access, which an administrator would pass).
        if ((old.st_mode & 0222) == 0) throw FileWriteError(target, FileWriteError::Why::ReadOnlyFile);
        if (::access(target.c_str(), W_OK) != 0) failWith(target, errno);
    }
    // The temporary is made new, never opened through a name that is there already: a link planted under
    // it would otherwise take the content to the file it names. A name taken goes to the next one.
    std::string tmp;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        tmp = temporaryName(target, n);
        fd = stepOpen(tmp);
        if (fd < 0 && (errno != EEXIST || n >= kTemporaryNames)) failWith(target, errno);
    }
    bool closed = false;
    try {
        // The replacement keeps the mode and owner of the file it replaces.
        if (exists && S_ISREG(old.st_mode)) {
            if (::fchmod(fd, old.st_mode & 07777) != 0) failWith(target, errno);
            if (::geteuid() == 0) (void)::fchown(fd, old.st_uid, old.st_gid);
        }
        size_t written = 0;
        fill([&](const char* data, size_t n) { writeAll(fd, data, n, written, target); });
        // A full disk may only show when the data is flushed or the file closed.
        int e = stepFlush(fd) != 0 ? errno : 0;
        closed = true;
        if (stepClose(fd) != 0 && !e) e = errno;
        if (e) failWith(target, e);
        if (stepRename(tmp, target) != 0) failWith(target, errno);
    } catch (...) {
        if (!closed) ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // The new name on the disk too, before the caller says it is saved.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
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

void removeStaleTemporaries(const std::string& path) {
    std::string target = path;
    try {
        target = linkTarget(path);
    } catch (const RuntimeError&) {}
    const fs::path p(target);
    const std::string name = p.filename().string();
    removeStale(
        p.parent_path(), [&](const std::string& base) { return base == name; }, true);
}

void removeStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours) {
    removeStale(folder, ours, false);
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
