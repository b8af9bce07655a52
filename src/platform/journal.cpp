// The journal of a rewrite in place: its format, whom it is taken from, and the finishing of a write it
// outlived.
#include "platform/journal_p.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <string_view>

#include <QByteArray>
#include <QCryptographicHash>

#include "platform/errors.h"

namespace plat::writing {
namespace {

// The journal of a rewrite in place: ".<file>.kestrune-<user id>.journal" beside the file (where the file
// system refuses that as too long, the hash of the file's name stands for it), one name for each account
// (in a folder where only a file's owner removes it, another account's run can only empty a journal it
// ended). It holds a head line, what tells the file from any other (its inode, and the inode's generation
// and birth time where the file system keeps them, which a new file that got a freed inode's number does
// not share), the lengths of the old and the new text and a checksum of all that, then the old and the new
// text. A journal that is cut short or damaged fails its checksum: its write had not begun to change the file
// (the journal and its name are flushed first). A journal of the first form (the inode alone) that an older
// build left is still finished where the file is a mix of its texts: it was written when no copy could tell
// a reused number.
constexpr const char* kJournalEnd = ".journal";
constexpr std::string_view kJournalHead = "kestrune journal 2\n", kFirstHead = "kestrune journal 1\n";
// The longest head line a journal of either form may have: its mark, the fields and the checksum.
constexpr size_t kHeadMost = 256;
constexpr off_t kLargestJournal = static_cast<off_t>(kHeadMost + 2 * kLargestRewrite);
constexpr int kJournalNames = 10;

// What tells a file from another that had the same inode number before it: the number, the inode's
// generation and its birth time ("-" each where the file system keeps none).
struct FileMark {
    unsigned long long ino = 0;
    std::string generation = "-", born = "-";
};

FileMark markOf(int fd, const struct stat& st) {
    FileMark m;
    m.ino = static_cast<unsigned long long>(st.st_ino);
    // The kernel writes an int where the request names a long: the low half is read.
    long generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0)
        m.generation = std::to_string(static_cast<unsigned long>(generation) & 0xffffffffUL);
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        m.born = std::to_string(sx.stx_btime.tv_sec) + "." + std::to_string(sx.stx_btime.tv_nsec);
    return m;
}

struct Journal {
    bool first = false;  // of the first form: the inode number alone
    FileMark mark;
    std::string old, now;
};

// Whether the journal was written of this very file. What one side does not know is not compared: the copies
// that share a network folder may run on systems of which only some are told a file's birth time.
bool ofFile(const Journal& j, const FileMark& file) {
    const auto same = [](const std::string& a, const std::string& b) { return a == b || a == "-" || b == "-"; };
    return j.mark.ino == file.ino &&
           (j.first || (same(j.mark.generation, file.generation) && same(j.mark.born, file.born)));
}

// The n-th name of this account's journal of file: the first one is ".<file>.kestrune-<user id>.journal",
// the next ones end in "-<n>.journal" (where something that is not this account's journal lies at the first).
std::string journalName(const std::string& file, bool hashed, int n) {
    return "." + (hashed ? nameHash(file) : file) + kTemporaryMark + std::to_string(::geteuid()) +
           (n > 1 ? "-" + std::to_string(n) : std::string()) + kJournalEnd;
}

std::string journalSum(const std::string& fields, const std::string& old, const std::string& now) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const std::string* part : {&fields, &old, &now})
        h.addData(QByteArrayView(part->data(), static_cast<qsizetype>(part->size())));
    return h.result().toHex().toStdString();
}

std::string journalBytes(const FileMark& mark, const std::string& old, const std::string& now) {
    const std::string fields = std::to_string(mark.ino) + " " + mark.generation + " " + mark.born + " " +
                               std::to_string(old.size()) + " " + std::to_string(now.size());
    return std::string(kJournalHead) + fields + " " + journalSum(fields, old, now) + "\n" + old + now;
}

// Reads n bytes at `at` of the open file: all of them, or nothing.
std::optional<std::string> readExactly(int fd, size_t n, off_t at) {
    std::string bytes(n, '\0');
    for (size_t got = 0; got < n;) {
        const ssize_t k = ::pread(fd, bytes.data() + got, n - got, at + static_cast<off_t>(got));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return std::nullopt;
        got += static_cast<size_t>(k);
    }
    return bytes;
}

// A decimal number of at most 20 digits, the whole of text.
std::optional<unsigned long long> number(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    unsigned long long v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned long long d = static_cast<unsigned long long>(c - '0');
        if (v > (~0ULL - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

// The journal open at fd, when it is whole: read no further than its head line says it is long, and not at
// all where that is more than a journal the writer makes can be or than the file holds, nor where the file
// holds more (what lies at a journal's name may be anything another account left there, of any size).
std::optional<Journal> readJournal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestJournal) return std::nullopt;
    const std::optional<std::string> start = readExactly(fd, std::min(kHeadMost, static_cast<size_t>(st.st_size)), 0);
    if (!start) return std::nullopt;
    Journal j;
    j.first = start->starts_with(kFirstHead);
    if (!j.first && !start->starts_with(kJournalHead)) return std::nullopt;
    const size_t from = kJournalHead.size(), end = start->find('\n', from);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view line = std::string_view(*start).substr(from, end - from);
    const size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string fields(line.substr(0, blank));
    std::vector<std::string_view> parts;
    for (size_t at = 0; at <= fields.size();) {
        const size_t next = std::min(fields.find(' ', at), fields.size());
        parts.push_back(std::string_view(fields).substr(at, next - at));
        at = next + 1;
    }
    if (parts.size() != (j.first ? 3u : 5u)) return std::nullopt;
    const std::optional<unsigned long long> ino = number(parts.front());
    const std::optional<unsigned long long> old = number(parts[parts.size() - 2]), now = number(parts.back());
    if (!ino || !old || !now || *old > kLargestRewrite || *now > kLargestRewrite) return std::nullopt;
    j.mark.ino = *ino;
    if (!j.first) {
        j.mark.generation = std::string(parts[1]);
        j.mark.born = std::string(parts[2]);
    }
    if (static_cast<unsigned long long>(st.st_size) != end + 1 + *old + *now) return std::nullopt;
    const std::optional<std::string> texts = readExactly(fd, *old + *now, static_cast<off_t>(end + 1));
    if (!texts) return std::nullopt;
    j.old = texts->substr(0, *old);
    j.now = texts->substr(*old);
    if (line.substr(blank + 1) != journalSum(fields, j.old, j.now)) return std::nullopt;
    return j;
}

// Whether the file's bytes are what the journal's write leaves at any point it may be stopped: every byte
// the old text's or the new text's at its place (a kill stops the write between bytes; a power cut keeps
// whichever of its blocks reached the disk, and a block beyond the old end that did not reads as zeros), the
// length the old one's, the new one's or one between. The old text or the new text whole is such a mix too.
bool mixOf(const std::string& bytes, const Journal& j) {
    const size_t o = j.old.size(), n = j.now.size();
    if (bytes.size() < std::min(o, n) || bytes.size() > std::max(o, n)) return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!((i < n && c == j.now[i]) || (i < o && c == j.old[i]) || (i >= o && c == '\0'))) return false;
    }
    return true;
}

// The whole of an open file from its start; nothing where it cannot be read.
std::optional<std::string> readAllOf(int fd) {
    std::string bytes;
    for (char buf[1 << 16];;) {
        const ssize_t k = ::pread(fd, buf, sizeof buf, static_cast<off_t>(bytes.size()));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return std::nullopt;
        if (k == 0) return bytes;
        bytes.append(buf, static_cast<size_t>(k));
    }
}

// Writes bytes over the open file from its start: 0, or the error (a write that took nothing: the disk full).
int putFromStart(int fd, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t k = ::pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return k < 0 ? errno : ENOSPC;
        at += static_cast<size_t>(k);
    }
    return 0;
}

// Writes text over the open file from its start, cuts it to that length and flushes it: true when all went.
bool putWhole(int fd, const std::string& text) {
    return putFromStart(fd, text) == 0 && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
}

// Whether the account `user` is of the group, as the system's group database says (his own group, or one
// that lists him): never by the group a file of his got from its folder.
bool memberOf(uid_t user, gid_t group) {
    const long most = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(most > 0 ? static_cast<size_t>(most) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found) return false;
    if (found->pw_gid == group) return true;
    std::vector<gid_t> groups(64);
    for (int tries = 0; tries < 4; ++tries) {
        int n = static_cast<int>(groups.size());
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) >= 0)
            return std::find(groups.begin(), groups.begin() + n, group) != groups.begin() + n;
        if (n <= static_cast<int>(groups.size())) return false;
        groups.resize(static_cast<size_t>(n));
    }
    return false;
}

// A journal beside the file (st) open at fd, as far as it may be trusted: a plain file of one name, whose
// owner could have written the file himself (its owner, the administrator, any account where all others may
// write it, one of its group as the group database says where its group may), and that no account the file
// keeps out could have written either (no write bit the file's mode does not give the same accounts). What
// another account could not put in the file itself is never put there from a journal.
bool journalTrusted(int fd, const struct stat& file) {
    struct stat j {};
    if (::fstat(fd, &j) != 0 || !S_ISREG(j.st_mode) || j.st_nlink != 1) return false;
    const bool allWrite = file.st_mode & S_IWOTH;
    if ((j.st_mode & S_IWOTH) && !allWrite) return false;
    if ((j.st_mode & S_IWGRP) && !allWrite && !((file.st_mode & S_IWGRP) && j.st_gid == file.st_gid)) return false;
    return j.st_uid == file.st_uid || j.st_uid == 0 || allWrite ||
           ((file.st_mode & S_IWGRP) && memberOf(j.st_uid, file.st_gid));
}

Descriptor openJournal(int dir, const std::string& name, bool forWriting) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor fd(forWriting ? ::openat(dir, name.c_str(), kFlags | O_RDWR) : -1);
    if (!fd.valid()) fd.reset(::openat(dir, name.c_str(), kFlags | O_RDONLY));
    return fd;
}

// Writes the journal of a rewrite in place of the file (st, open at fd) beside it, whole and flushed, and
// its name with it: returns its name. Made new (never through a name that is there already), with no bit
// beyond the file's and with its group where it can have it, else that group's bits only as far as all
// others had them.
std::string writeJournal(int dir, const std::string& file, const std::string& target, int fd, const struct stat& st,
                         const std::string& old, const std::string& now) {
    constexpr int kFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (stepFailure(WriteStep::Open) != 0) failWith(target, errno);
    // Never through a name that is there already: what another account put at one (a link, say) is passed by.
    bool hashed = false;
    std::string name;
    Descriptor j;
    int taken = 0;  // names another account's file holds
    int e = 0;
    for (int n = 1; !j.valid() && n <= kJournalNames; ++n) {
        name = journalName(file, hashed, n);
        j.reset(::openat(dir, name.c_str(), kFlags, 0600));
        e = j.valid() ? 0 : errno;
        if (e == ENAMETOOLONG && !hashed) {
            hashed = true;
            n = 0;
        } else if (e != 0 && e != EEXIST) {
            break;
        } else if (e == EEXIST) {
            struct stat there {};
            taken += ::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_uid != ::geteuid();
        }
    }
    if (!j.valid() && taken == kJournalNames)
        throw FileWriteError(target, FileWriteError::Why::JournalNamesTaken, EEXIST);
    if (!j.valid()) failWith(target, e);
    try {
        // Every account that may write the file may end the journal of a write that was stopped.
        (void)::fchmod(j.get(), keepGroup(j.get(), st.st_gid, st.st_mode & 0666));
        const std::string bytes = journalBytes(markOf(fd, st), old, now);
        if (stepFailure(WriteStep::Journal) != 0) failWith(target, errno);
        if (const int w = putFromStart(j.get(), bytes)) failWith(target, w);
        if (stepFailure(WriteStep::JournalFlush) != 0 || ::fsync(j.get()) != 0) failWith(target, errno);
        if (::close(j.release()) != 0) failWith(target, errno);
        // The journal's name on the disk too before the file's first byte changes: a file system that does not
        // commit a new file's name with its flush would otherwise lose the name to a power cut that kept some
        // of the file's new blocks, leaving a mix and no journal. A folder this account may not read cannot be
        // opened to be flushed, and one that takes no flush (EINVAL) has nothing to flush.
        const Descriptor folder(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (stepFailure(WriteStep::FolderFlush) != 0 ||
            (folder.valid() && ::fsync(folder.get()) != 0 && errno != EINVAL))
            failWith(target, errno);
    } catch (...) {
        j.reset();
        ::unlinkat(dir, name.c_str(), 0);
        throw;
    }
    return name;
}

}  // namespace

// The names of the journals of file in the folder open at dir, of every account. Only a folder where only a
// file's owner may remove or replace it (sticky, also with setgid) has any: nowhere else is a file rewritten
// in place, and no other folder is read for them (a folder made sticky no longer after a write there was
// stopped part way leaves that file as it was, told as damaged where it is).
std::vector<std::string> journalsOf(int dir, const std::string& file) {
    std::vector<std::string> names;
    struct stat folder {};
    if (::fstat(dir, &folder) != 0 || !(folder.st_mode & S_ISVTX)) return names;
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return names;
    }
    const std::string plain = "." + file + kTemporaryMark;
    std::string hashed;  // made when a name of a journal's form needs it
    const std::string_view end(kJournalEnd);
    const auto idAfter = [&](std::string_view name, const std::string& head) {
        if (name.size() <= head.size() + end.size() || name.substr(0, head.size()) != head) return false;
        const std::string_view id = name.substr(head.size(), name.size() - head.size() - end.size());
        return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    };
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.size() <= end.size() || name[0] != '.' || name.substr(name.size() - end.size()) != end) continue;
        if (idAfter(name, plain)) {
            names.emplace_back(name);
            continue;
        }
        if (hashed.empty()) hashed = "." + nameHash(file) + kTemporaryMark;
        if (idAfter(name, hashed)) names.emplace_back(name);
    }
    ::closedir(d);
    return names;
}

// The whole new text of a rewrite in place of the file (open at fd, st, its bytes read) that was stopped
// part way, from its journal; nothing where no such write is there to finish. A file narrower than the
// folder's share is never rewritten in place, so no journal of it is read as its text.
std::optional<std::string> finishedText(int dir, const std::vector<std::string>& names, int fd, const struct stat& st,
                                        const std::string& bytes) {
    if (narrowerThanShare(st, dir)) return std::nullopt;
    std::optional<FileMark> mark;
    for (const std::string& name : names) {
        const Descriptor j = openJournal(dir, name, false);
        if (!j.valid() || !journalTrusted(j.get(), st)) continue;
        const std::optional<Journal> journal = readJournal(j.get());
        if (!journal) continue;
        if (!mark) mark = markOf(fd, st);
        if (ofFile(*journal, *mark) && mixOf(bytes, *journal)) return journal->now;
    }
    return std::nullopt;
}

// Finishes what a stopped rewrite in place of file (in the folder open at dir) left, and ends the journals of
// ended writes: removed, or emptied where this account may not remove another's (an empty journal is one
// whose write never began). A journal whose write cannot be finished here (the file cannot be written) stays,
// for the readers to take the new text from and a later run to finish. A file narrower than the folder's
// share is left as it is, with whatever lies beside it: no write of the program's is in place there.
void settleJournals(int dir, const std::string& file, const std::vector<std::string>& names) {
    if (names.empty()) return;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor fd(::openat(dir, file.c_str(), kFlags | O_RDWR));
    const bool writable = fd.valid();
    if (!fd.valid()) fd.reset(::openat(dir, file.c_str(), kFlags | O_RDONLY));
    struct stat st {};
    const bool there = fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (there && narrowerThanShare(st, dir)) return;
    std::optional<std::string> bytes = there ? readAllOf(fd.get()) : std::nullopt;
    const FileMark mark = there ? markOf(fd.get(), st) : FileMark{};
    for (const std::string& name : names) {
        const Descriptor j = openJournal(dir, name, true);
        if (!j.valid() || (there && !journalTrusted(j.get(), st))) continue;
        const std::optional<Journal> journal = readJournal(j.get());
        if (journal && bytes && ofFile(*journal, mark) && *bytes != journal->now && mixOf(*bytes, *journal)) {
            if (!writable || !putWhole(fd.get(), journal->now)) continue;
            bytes = journal->now;
        } else if (journal && there && !bytes) {
            continue;  // the file could not be read: nothing is judged
        }
        if (::unlinkat(dir, name.c_str(), 0) != 0) (void)::ftruncate(j.get(), 0);
    }
}

// Rewrites another account's file in a sticky folder through the file itself, where no temporary can be
// renamed over it: only the plain file of one name that was judged (file, in the folder open at dir),
// opened without following a link and without making one, and only while no account the folder lets write
// lacks read and write on it, so its owner, group and mode stay exactly as they are and no one gains or
// loses a right. Safe in place because the copies of the program write these files only under the folder's
// lock, so no two write it at once, and read them under it. The new text is whole in memory before the file
// is touched, and the old text read. Both go first to the write's journal, flushed with its name: whatever
// stops the rewrite part way (a kill, a power cut), the next reader takes the whole new text from it and the
// next run under the lock finishes the write. A write that fails (a full disk, a flush the disk refuses) puts
// the old text back and ends the journal; where even that fails, the journal stays, to finish the write.
// A text, old or new, longer than a journal takes is not written in place (told as any other failure).
void rewriteInPlace(int dir, const std::string& file, const std::string& target, const struct stat& judged,
                    const std::function<void(const FilePut&)>& fill) {
    std::string text;
    fill([&](const char* data, size_t n) {
        if (text.size() + n > kLargestRewrite) throw FileWriteError(target, FileWriteError::Why::Other, EFBIG);
        text.append(data, n);
    });
    if (stepFailure(WriteStep::Open) != 0) failWith(target, errno);
    Descriptor fd(::openat(dir, file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    // Another file put at the name since it was judged (a link, one of another name or owner): not written.
    if (!fd.valid() && errno != ELOOP) failWith(target, errno);
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != judged.st_dev ||
        st.st_ino != judged.st_ino || st.st_nlink != 1 || st.st_uid != judged.st_uid)
        throw FileWriteError(
            target,
            fd.valid() && st.st_nlink > 1 ? FileWriteError::Why::SecondName : FileWriteError::Why::KeptForItsOwner,
            EPERM);
    if (narrowerThanShare(st, dir)) throw FileWriteError(target, FileWriteError::Why::NarrowerThanFolder, EACCES);
    if (static_cast<unsigned long long>(st.st_size) > kLargestRewrite)
        throw FileWriteError(target, FileWriteError::Why::Other, EFBIG);
    const std::optional<std::string> read = readAllOf(fd.get());
    if (!read) failWith(target, errno);
    const std::string& before = *read;
    if (before.size() > kLargestRewrite) throw FileWriteError(target, FileWriteError::Why::Other, EFBIG);
    const std::string journal = writeJournal(dir, file, target, fd.get(), st, before, text);
    try {
        // Written over the old text, then cut to its length: the blocks the file has take the text first.
        size_t written = 0;
        writeAll(fd.get(), text.data(), text.size(), written, target);
        if (stepFailure(WriteStep::Truncate) != 0 || ::ftruncate(fd.get(), static_cast<off_t>(text.size())) != 0)
            failWith(target, errno);
        if (stepFailure(WriteStep::Flush) != 0 || ::fsync(fd.get()) != 0) failWith(target, errno);
    } catch (...) {
        if (putWhole(fd.get(), before)) ::unlinkat(dir, journal.c_str(), 0);
        throw;
    }
    // Flushed: the file holds the new text whatever comes, and the journal has served.
    const int closed = stepClose(fd.release());
    const int e = errno;
    ::unlinkat(dir, journal.c_str(), 0);
    if (closed != 0) failWith(target, e);
}

}  // namespace plat::writing
