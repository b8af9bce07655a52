// The one writer of the files the program writes for the user: a file reaches the disk whole or not at
// all, the old one stays when a write fails, the cause is named, links are followed and modes kept.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/other_user.h"
#include "support/paused_write.h"
#include "support/volumes.h"

// The system's own flush and close, made to fail for one file as a disk that fills only when the data is
// flushed, or a network disk that reports at the close, make them: the call really happens and its own
// result is the failure, with no seam of the writer in between. Every other call goes through untouched.
namespace systemfault {
std::string file;              // a part of the name of the file whose calls fail; empty: none
int flush = 0, close = 0;      // the errno each reports
int chmod = 0;                 // the errno a change of the file's mode reports, as a medium that takes none
pid_t pid = 0;                 // the number getpid answers, as in another process namespace; 0: the real one
bool noReplaceRename = false;  // a folder that cannot rename without replacing (a network one)
// A folder standing in for a volume that counts a name's characters, not its bytes, as exFAT, FAT and NTFS
// do (255 UTF-16 units there): making or renaming a name of more units than `units` fails as there, and
// pathconf reports the limit in those units. Empty: none.
std::string unitVolume;
long units = 0;
bool refusedThere(const char* path) {
    if (unitVolume.empty() || path == nullptr) return false;
    const std::filesystem::path p(path);
    if (p.parent_path().lexically_normal() != std::filesystem::path(unitVolume).lexically_normal()) return false;
    long n = 0;
    for (const char c : p.filename().string()) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
    }
    return n > units;
}
bool meant(int fd) {
    if (file.empty()) return false;
    char buf[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 && std::string_view(buf, static_cast<size_t>(n)).find(file) != std::string_view::npos;
}
}  // namespace systemfault

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    const int r = real(fd);
    if (systemfault::flush != 0 && systemfault::meant(fd)) {
        errno = systemfault::flush;
        return -1;
    }
    return r;
}

extern "C" int close(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "close"));
    const bool fail = systemfault::close != 0 && systemfault::meant(fd);
    const int r = real(fd);  // the descriptor is let go whatever the close reports
    if (fail) {
        errno = systemfault::close;
        return -1;
    }
    return r;
}

extern "C" int fchmod(int fd, mode_t mode) {
    static const auto real = reinterpret_cast<int (*)(int, mode_t)>(::dlsym(RTLD_NEXT, "fchmod"));
    if (systemfault::chmod != 0 && systemfault::meant(fd)) {
        errno = systemfault::chmod;
        return -1;
    }
    return real(fd, mode);
}

extern "C" pid_t getpid() {
    static const auto real = reinterpret_cast<pid_t (*)()>(::dlsym(RTLD_NEXT, "getpid"));
    return systemfault::pid != 0 ? systemfault::pid : real();
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(::dlsym(RTLD_NEXT, "renameat2"));
    if (systemfault::noReplaceRename && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    if (systemfault::refusedThere(to)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return real(fromDir, from, toDir, to, flags);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    if (systemfault::refusedThere(to)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return real(from, to);
}

extern "C" int open(const char* path, int flags, ...) {
    static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if ((flags & O_CREAT) != 0 && systemfault::refusedThere(path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return real(path, flags, mode);
}

extern "C" long pathconf(const char* path, int name) {
    static const auto real = reinterpret_cast<long (*)(const char*, int)>(::dlsym(RTLD_NEXT, "pathconf"));
    if (name == _PC_NAME_MAX && !systemfault::unitVolume.empty() &&
        std::filesystem::path(path).lexically_normal() ==
            std::filesystem::path(systemfault::unitVolume).lexically_normal())
        return systemfault::units;
    return real(path, name);
}

namespace fs = std::filesystem;
using plat::FileWriteError;
using plat::WriteStep;
using Why = FileWriteError::Why;

namespace {

struct SafeWrite : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kestrune_safewrite_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        plat::setWriteFault(std::nullopt);
        systemfault::file.clear();
        systemfault::flush = systemfault::close = systemfault::chmod = 0;
        systemfault::noReplaceRename = false;
        systemfault::unitVolume.clear();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string p(const std::string& rel) const { return (dir / rel).string(); }
    // Everything in the folder: a failed write leaves no temporary behind.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    // The write of a.dxf over "old" failed with this cause: the old file stays byte for byte, and no
    // temporary is left.
    void expectRefused(const std::optional<FileWriteError>& e, Why why, int number) const {
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->why(), why);
        EXPECT_EQ(e->number(), number);
        EXPECT_EQ(e->path(), p("a.dxf"));
        EXPECT_EQ(plat::readBytes(p("a.dxf")), "old");
        EXPECT_EQ(names(), std::vector<std::string>{"a.dxf"});
    }
    // The failure of a write, or nothing when it succeeded.
    static std::optional<FileWriteError> attempt(const std::string& path, const std::string& bytes) {
        try {
            plat::writeBytes(path, bytes);
        } catch (const FileWriteError& e) {
            return e;
        }
        return std::nullopt;
    }
};

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A disk that fills, a folder that refuses a new file, a close or a rename that fails: the old file stays
// byte for byte, no temporary is left, and the error names the file and the cause with its classic number.
TEST_F(SafeWrite, AFailedStepLeavesTheOldFileAndNamesTheCause) {
    struct Case {
        WriteStep step;
        size_t after;
        int error;
        Why why;
        int number;
    };
    const std::string big(200000, 'x');  // several pieces: the disk fills in the middle of the file
    const Case cases[] = {
        {WriteStep::Write, 0, ENOSPC, Why::DiskFull, 61},
        {WriteStep::Write, 4096, ENOSPC, Why::DiskFull, 61},
        {WriteStep::Write, 150000, EDQUOT, Why::DiskFull, 61},
        {WriteStep::Open, 0, EACCES, Why::NoPermission, 70},
        {WriteStep::Open, 0, EROFS, Why::NoPermission, 70},
        {WriteStep::Flush, 0, ENOSPC, Why::DiskFull, 61},
        {WriteStep::Flush, 0, EIO, Why::Other, 75},
        {WriteStep::Close, 0, ENOSPC, Why::DiskFull, 61},
        {WriteStep::Close, 0, EIO, Why::Other, 75},
        {WriteStep::Rename, 0, EACCES, Why::NoPermission, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " after " + std::to_string(c.after));
        plat::setWriteFault(std::nullopt);
        plat::writeBytes(p("a.dxf"), "old");
        plat::setWriteFault(plat::WriteFault{c.step, c.after, c.error});
        const auto e = attempt(p("a.dxf"), big);
        expectRefused(e, c.why, c.number);
    }
    // A new file that fails is not there at all.
    plat::setWriteFault(plat::WriteFault{WriteStep::Write, 10, ENOSPC});
    EXPECT_TRUE(attempt(p("new.pdf"), big).has_value());
    EXPECT_FALSE(fs::exists(p("new.pdf")));
    plat::setWriteFault(std::nullopt);
    EXPECT_FALSE(attempt(p("new.pdf"), big).has_value());
    EXPECT_EQ(plat::readBytes(p("new.pdf")), big);
}

// The system's flush or close itself reports the failure (no seam in front of it): the old file stays byte
// for byte, no temporary is left, and the cause is named as for any failed step.
TEST_F(SafeWrite, TheSystemsOwnFlushAndCloseAreChecked) {
    struct Case {
        std::string what;
        int* call;
        int error;
        Why why;
        int number;
    };
    const Case cases[] = {
        {"flush, disk full", &systemfault::flush, ENOSPC, Why::DiskFull, 61},
        {"flush, I/O error", &systemfault::flush, EIO, Why::Other, 75},
        {"close, over quota", &systemfault::close, EDQUOT, Why::DiskFull, 61},
        {"close, I/O error", &systemfault::close, EIO, Why::Other, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::writeBytes(p("a.dxf"), "old");
        systemfault::file = p(".a.dxf.");  // the temporary
        *c.call = c.error;
        const auto e = attempt(p("a.dxf"), std::string(100000, 'x'));
        *c.call = 0;
        systemfault::file.clear();
        expectRefused(e, c.why, c.number);
    }
    EXPECT_FALSE(attempt(p("a.dxf"), "new").has_value());
    EXPECT_EQ(plat::readBytes(p("a.dxf")), "new");
}

// A medium that lets no account but the mount's owner set a mode (EPERM), or takes none (EOPNOTSUPP, or ENOSYS
// from a file system that has no such call), as exFAT and NTFS mounted for everyone do: a replace whose new
// file has the old one's mode already is saved; one whose file would lose its mode is refused, and the old
// file stays.
TEST_F(SafeWrite, AModeTheMediumDoesNotTakeFailsOnlyWhereTheFileWouldLoseIt) {
    const mode_t umask = ::umask(022);  // a new file: 0644
    struct Case {
        int error;
        mode_t old;
        bool saved;
    };
    const Case cases[] = {{EPERM, 0644, true},  {EOPNOTSUPP, 0644, true},  {ENOSYS, 0644, true},
                          {EPERM, 0600, false}, {EOPNOTSUPP, 0664, false}, {ENOSYS, 0640, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.error == EPERM    ? "not permitted"
                                 : c.error == ENOSYS ? "no such call"
                                                     : "not supported") +
                     (c.saved ? ", the new file has the mode" : ", the file would lose its mode"));
        plat::writeBytes(p("a.dxf"), "old");
        ::chmod(p("a.dxf").c_str(), c.old);
        systemfault::file = p(".a.dxf.");  // the temporary
        systemfault::chmod = c.error;
        const auto e = attempt(p("a.dxf"), "new");
        systemfault::chmod = 0;
        systemfault::file.clear();
        if (c.saved) {
            EXPECT_FALSE(e.has_value()) << e->what();
            EXPECT_EQ(plat::readBytes(p("a.dxf")), "new");
            EXPECT_EQ(names(), std::vector<std::string>{"a.dxf"});
        } else {
            expectRefused(e, c.error == EPERM ? Why::NoPermission : Why::Other, c.error == EPERM ? 70 : 75);
        }
        EXPECT_EQ(modeOf(p("a.dxf")), c.old);
    }
    ::umask(umask);
}

// A file of the user's that only looks like a temporary (a name of the form earlier versions gave, with the
// number of a process that has ended, never ran or is this one) is the user's: neither a write of the file
// beside it nor a clean-up removes it. Nor a link or a folder under a temporary's very name.
TEST_F(SafeWrite, WhatOnlyLooksLikeATemporaryStays) {
    const std::string ended = std::to_string(endedProcess()), self = std::to_string(::getpid());
    // A link and a folder where killed writes left their temporaries.
    const std::string link = support::leftByAKilledWrite(p("pic.bmp"), "half");
    const std::string folder = support::leftByAKilledWrite(p("pic.bmp"), "half");
    ASSERT_FALSE(link.empty() || folder.empty());
    fs::remove(link);
    fs::remove(folder);
    plat::writeBytes(p("linked.txt"), "user's");
    fs::create_symlink(p("linked.txt"), link);
    fs::create_directory(folder);
    std::vector<std::string> kept = {"pic.bmp.tmp40000",
                                     "pic.bmp.tmp" + ended,
                                     "pic.bmp.tmp" + ended + "-1",
                                     "pic.bmp.tmp999999999",
                                     "pic.bmp.tmp" + self,
                                     "pic.bmp.tmp1",
                                     "pic.bmp.tmp",
                                     ".pic.bmp.tmp" + ended,
                                     ".pic.bmp.kestrune-" + ended + ".tmp",
                                     "linked.txt"};
    for (const std::string& n : kept) plat::writeBytes(p(n), "user's");
    kept.insert(kept.end(), {fs::path(link).filename().string(), fs::path(folder).filename().string(), "pic.bmp"});
    std::sort(kept.begin(), kept.end());

    plat::writeBytes(p("pic.bmp"), "new");
    plat::removeStaleTemporaries(p("pic.bmp"));
    plat::removeStaleTemporaries(dir.string(), [](const std::string&) { return true; });
    EXPECT_EQ(names(), kept);
    for (const std::string& n : kept) {
        if (fs::is_regular_file(p(n)) && n != "pic.bmp") {
            EXPECT_EQ(plat::readBytes(p(n)), "user's") << n;
        }
    }
}

// A write killed half-way leaves its temporary beside the file, as large as it: the next write of that
// file removes it, also one that fails, and so do the clean-up at start and the one of the drawings'
// folder. Also when the writer ran in another process namespace where its number is that of a process
// running here (1).
TEST_F(SafeWrite, TheTemporaryOfAKilledWriteGoes) {
    struct Way {
        std::string what;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"next write", [&] { plat::writeBytes(p("pic.bmp"), "new"); }},
        {"failed write",
         [&] {
             plat::setWriteFault(plat::WriteFault{WriteStep::Write, 0, ENOSPC});
             EXPECT_TRUE(attempt(p("pic.bmp"), "newer").has_value());
             plat::setWriteFault(std::nullopt);
         }},
        {"start", [&] { plat::removeStaleTemporaries(p("pic.bmp")); }},
        {"folder",
         [&] { plat::removeStaleTemporaries(dir.string(), [](const std::string& f) { return f == "pic.bmp"; }); }},
    };
    for (const pid_t seen : {0, 1}) {
        for (const Way& w : ways) {
            SCOPED_TRACE(w.what + (seen ? ", another namespace" : ""));
            plat::writeBytes(p("pic.bmp"), "old");
            const std::string left =
                support::leftByAKilledWrite(p("pic.bmp"), std::string(100000, 'h'), [=] { systemfault::pid = seen; });
            ASSERT_TRUE(fs::is_regular_file(left)) << left;
            w.run();
            EXPECT_EQ(names(), std::vector<std::string>{"pic.bmp"});
        }
    }
}

// Another copy of the program is writing the same file, in a process namespace where its number is that of
// no process here (or on another machine sharing the folder): its temporary is a write in progress. A write
// of the file here and the clean-ups leave it, and that write then completes.
TEST_F(SafeWrite, ALiveTemporaryOfAnotherCopyStays) {
    const pid_t ended = endedProcess();
    plat::writeBytes(p("pic.bmp"), "old");
    const std::string theirs(100000, 't');
    support::PausedWrite other(p("pic.bmp"), theirs, [=] { systemfault::pid = ended; });
    ASSERT_EQ(names().size(), 2u);
    plat::writeBytes(p("pic.bmp"), "ours");
    plat::removeStaleTemporaries(p("pic.bmp"));
    plat::removeStaleTemporaries(dir.string(), [](const std::string&) { return true; });
    EXPECT_EQ(names().size(), 2u);  // the file and the other's temporary
    EXPECT_EQ(other.finish(), 0);
    EXPECT_TRUE(plat::readBytes(p("pic.bmp")) == theirs);
    EXPECT_EQ(names(), std::vector<std::string>{"pic.bmp"});
}

// A temporary that someone else removed during the write: the write fails, the old file stays, and the cause
// is no missing folder (the folder is there).
TEST_F(SafeWrite, ATemporaryRemovedDuringTheWriteIsNoMissingFolder) {
    plat::writeBytes(p("pic.bmp"), "old");
    std::optional<FileWriteError> e;
    try {
        plat::writeFile(p("pic.bmp"), [&](const plat::FilePut& put) {
            put("new", 3);
            for (const auto& f : fs::directory_iterator(dir))
                if (f.path().filename() != "pic.bmp") fs::remove(f.path());
        });
    } catch (const FileWriteError& x) {
        e = x;
    }
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->why(), Why::Other);
    EXPECT_EQ(e->number(), 75);
    EXPECT_EQ(e->path(), p("pic.bmp"));
    EXPECT_EQ(plat::readBytes(p("pic.bmp")), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"pic.bmp"});
}

// A new file (a drawing named by the time and a number) takes the first of its names that nothing has when
// it is complete, and replaces nothing: not a file, not a link, also where the folder cannot rename without
// replacing. A failure leaves nothing.
TEST_F(SafeWrite, ANewFileTakesTheFirstFreeNameAndReplacesNothing) {
    const auto name = [&](int n) { return p("d-" + std::to_string(n) + ".dxf"); };
    for (const bool noReplace : {false, true}) {
        SCOPED_TRACE(noReplace ? "no rename without replacing" : "rename without replacing");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        systemfault::noReplaceRename = noReplace;
        plat::writeBytes(name(1), "user's");
        fs::create_symlink(p("elsewhere.dxf"), name(2));
        EXPECT_EQ(plat::writeNewFile(name, [](const plat::FilePut& put) { put("drawing", 7); }), name(3));
        EXPECT_EQ(plat::readBytes(name(3)), "drawing");
        EXPECT_EQ(plat::readBytes(name(1)), "user's");
        EXPECT_TRUE(fs::is_symlink(name(2)));
        EXPECT_FALSE(fs::exists(p("elsewhere.dxf")));
        plat::setWriteFault(plat::WriteFault{WriteStep::Rename, 0, EACCES});
        try {
            plat::writeNewFile(name, [](const plat::FilePut& put) { put("lost", 4); });
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.why(), Why::NoPermission);
            EXPECT_EQ(e.path(), name(1));
        }
        plat::setWriteFault(std::nullopt);
        EXPECT_EQ(names(), (std::vector<std::string>{"d-1.dxf", "d-2.dxf", "d-3.dxf"}));
    }
}

// Folders that cannot take the file: missing, a file, under a file. The error names the file.
TEST_F(SafeWrite, AFolderThatIsNoFolderIsNamed) {
    plat::writeBytes(p("plain"), "x");
    struct Case {
        std::string path;
        Why why;
        int number;
    };
    const Case cases[] = {
        {p("missing/a.bmp"), Why::NoFolder, 76},
        {p("plain/a.bmp"), Why::NotAFolder, 76},
        {p("plain/sub/a.bmp"), Why::NotAFolder, 76},
    };
    for (const Case& c : cases) {
        const auto e = attempt(c.path, "data");
        ASSERT_TRUE(e.has_value()) << c.path;
        EXPECT_EQ(e->why(), c.why) << c.path;
        EXPECT_EQ(e->number(), c.number) << c.path;
        EXPECT_EQ(e->path(), c.path);
    }
    // The folder the drawings go to, when it cannot be made or is a file.
    for (const auto& [folder, why] : {std::pair{p("plain"), Why::NotAFolder}, {p("plain/docs"), Why::NotAFolder}}) {
        try {
            plat::needFolder(folder);
            ADD_FAILURE() << folder;
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.why(), why);
            EXPECT_EQ(e.path(), folder);
        }
    }
    plat::needFolder(p("made/deep"));
    EXPECT_TRUE(fs::is_directory(p("made/deep")));
}

// A read-only folder, really: only where the tests do not run as the administrator, who may write anyway
// (the seam above stands in for it there).
TEST_F(SafeWrite, AReadOnlyFolderRefusesWithoutTheSeam) {
    if (::geteuid() == 0) GTEST_SKIP() << "the administrator writes into read-only folders";
    fs::create_directories(p("ro"));
    plat::writeBytes(p("ro/a.txt"), "old");
    fs::permissions(p("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    const auto e = attempt(p("ro/a.txt"), "new");
    fs::permissions(p("ro"), fs::perms::owner_all);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->why(), Why::NoPermission);
    EXPECT_EQ(plat::readBytes(p("ro/a.txt")), "old");
}

// A link is followed: the file it leads to is replaced and the link stays a link, also when the file does
// not exist yet; the temporary lies beside the target. The mode of the replaced file is kept; a file
// without any write bit is not replaced.
TEST_F(SafeWrite, LinksAreFollowedModesKeptAndReadOnlyFilesLeft) {
    fs::create_directories(p("real"));
    plat::writeBytes(p("real/bjshezhi.ini"), "old");
    fs::permissions(p("real/bjshezhi.ini"), fs::perms(0640));
    fs::create_symlink("real/bjshezhi.ini", p("link.ini"));
    plat::writeBytes(p("link.ini"), "new");
    EXPECT_TRUE(fs::is_symlink(p("link.ini")));
    EXPECT_EQ(plat::readBytes(p("real/bjshezhi.ini")), "new");
    EXPECT_EQ(modeOf(p("real/bjshezhi.ini")), 0640u);

    // A link to a link, and a dangling one: the file is made where the last link points.
    fs::create_symlink(p("link.ini"), p("link2.ini"));
    plat::writeBytes(p("link2.ini"), "newer");
    EXPECT_EQ(plat::readBytes(p("real/bjshezhi.ini")), "newer");
    fs::create_symlink("real/later.txt", p("dangling.txt"));
    plat::writeBytes(p("dangling.txt"), "made");
    EXPECT_TRUE(fs::is_symlink(p("dangling.txt")));
    EXPECT_EQ(plat::readBytes(p("real/later.txt")), "made");
    fs::create_symlink("nowhere/x.txt", p("nofolder.txt"));
    const auto lost = attempt(p("nofolder.txt"), "x");
    ASSERT_TRUE(lost.has_value());
    EXPECT_EQ(lost->why(), Why::NoFolder);
    EXPECT_EQ(lost->path(), (dir / "nowhere/x.txt").string());

    // Read-only (0444): left as it is, whoever runs the program.
    plat::writeBytes(p("real/bjyhcs.txt"), "sets");
    fs::permissions(p("real/bjyhcs.txt"), fs::perms(0444));
    fs::create_symlink("real/bjyhcs.txt", p("sets.txt"));
    for (const std::string& name : {p("real/bjyhcs.txt"), p("sets.txt")}) {
        const auto e = attempt(name, "overwritten");
        ASSERT_TRUE(e.has_value()) << name;
        EXPECT_EQ(e->why(), Why::ReadOnlyFile);
        EXPECT_EQ(e->number(), 70);
    }
    EXPECT_EQ(plat::readBytes(p("real/bjyhcs.txt")), "sets");
    EXPECT_EQ(modeOf(p("real/bjyhcs.txt")), 0444u);
    int inReal = 0;
    for (const auto& f : fs::directory_iterator(p("real")))
        inReal += f.path().filename().string().find(".tmp") == std::string::npos ? 1 : 0;
    EXPECT_EQ(inReal, 3);  // bjshezhi.ini, later.txt, bjyhcs.txt: no temporary
}

// Whatever lies under the temporary's name beforehand (a link planted to another file, a dangling link, a
// file) is neither written through nor truncated: the write takes another name, and the target gets the
// content whole.
TEST_F(SafeWrite, ATemporaryNameThatIsTakenIsNeitherFollowedNorTruncated) {
    const std::string tmp = p("a.bmp.tmp") + std::to_string(::getpid());
    struct Case {
        std::string what;
        std::function<void()> plant;
        std::string victim;  // the file the planted name leads to: unchanged, or not made
        std::optional<std::string> victimHolds;
    };
    const Case cases[] = {
        {"link to a file", [&] { fs::create_symlink(p("other.txt"), tmp); }, p("other.txt"), "other"},
        {"dangling link", [&] { fs::create_symlink(p("made.txt"), tmp); }, p("made.txt"), std::nullopt},
        {"file", [&] { plat::writeBytes(tmp, "earlier"); }, tmp, "earlier"},
        {"taken twice",
         [&] {
             fs::create_symlink(p("other.txt"), tmp);
             fs::create_symlink(p("other.txt"), tmp + "-1");
         },
         p("other.txt"), "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        plat::writeBytes(p("other.txt"), "other");
        c.plant();
        ASSERT_FALSE(attempt(p("a.bmp"), "picture").has_value());
        EXPECT_EQ(plat::readBytes(p("a.bmp")), "picture");
        if (c.victimHolds) {
            EXPECT_EQ(plat::readBytes(c.victim), *c.victimHolds);
        } else {
            EXPECT_FALSE(fs::exists(c.victim));
        }
        EXPECT_EQ(plat::readBytes(p("other.txt")), "other");
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "a.bmp" || n == "other.txt" || fs::is_symlink(e.path()) || n == fs::path(tmp).filename())
                << n;
        }
    }
}

// A name of exactly n bytes ending in `end`: Chinese characters (three bytes each) or ASCII letters, then
// letters up to the length.
std::string nameOf(size_t n, bool chinese, const std::string& end = ".txt") {
    const std::string ch = chinese ? "图" : "a";
    std::string s;
    while (s.size() + ch.size() + end.size() <= n) s += ch;
    while (s.size() + end.size() < n) s += 'x';
    return s + end;
}

// Any name the file system takes for a file is saved, however long, Chinese or not: the temporary's name
// stays within the folder's limit. The file is written, replaced, written new and saved from memory, and
// nothing else is left. A name longer than the file system takes is refused with that cause, leaving
// nothing.
TEST_F(SafeWrite, AnyNameTheFileSystemTakesIsSaved) {
    for (const bool chinese : {false, true}) {
        // 231 bytes: the first name whose temporary named after it would be one byte too long.
        for (const size_t n : {size_t{230}, size_t{231}, size_t{246}, size_t{254}, size_t{255}}) {
            SCOPED_TRACE(std::to_string(n) + (chinese ? " bytes, Chinese" : " bytes"));
            for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
            const std::string name = nameOf(n, chinese);
            ASSERT_EQ(name.size(), n);
            EXPECT_FALSE(attempt(p(name), "first").has_value());
            EXPECT_FALSE(attempt(p(name), "second").has_value());
            EXPECT_EQ(plat::readBytes(p(name)), "second");
            const auto drawing = [&](int k) { return p(nameOf(n, chinese, "-" + std::to_string(k) + ".dxf")); };
            try {
                EXPECT_EQ(plat::writeNewFile(drawing, [](const plat::FilePut& put) { put("drawing", 7); }), drawing(1));
            } catch (const FileWriteError& e) {
                ADD_FAILURE() << "new file: " << e.what();
            }
            const plat::MemoryFile mem;
            std::FILE* f = std::fopen(mem.path().c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs("sheet", f);
            std::fclose(f);
            const std::string sheet = nameOf(n, chinese, ".pdf");
            EXPECT_NO_THROW(mem.saveAs(p(sheet)));
            std::vector<std::string> want = {name, fs::path(drawing(1)).filename().string(), sheet};
            std::sort(want.begin(), want.end());
            EXPECT_EQ(names(), want);
            // The temporary is named after the file up to 230 bytes (255 with its additions), with the start of
            // the name and a hash beyond; either goes with the next write of its file.
            const std::string left = fs::path(support::leftByAKilledWrite(p(name), "cut off")).filename().string();
            EXPECT_LE(left.size(), 255u);
            EXPECT_EQ(left.rfind("." + name + ".kestrune-", 0) == 0, n <= 230) << left;
            EXPECT_FALSE(attempt(p(name), "third").has_value());
            EXPECT_EQ(names(), want);
        }
    }
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    const std::string tooLong = nameOf(256, true);
    const auto e = attempt(p(tooLong), "x");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->why(), Why::NameTooLong);
    EXPECT_EQ(e->number(), 75);
    EXPECT_EQ(e->path(), p(tooLong));
    EXPECT_TRUE(names().empty());
}

// Names of exactly n UTF-16 units: Chinese characters and then ASCII letters, ending in `end`.
std::string unitsOf(size_t n, bool chinese, const std::string& end = ".txt") {
    std::string s;
    for (size_t i = end.size(); i < n; ++i) s += chinese && i + 1 < n ? "图" : "x";
    return s + end;
}

// A volume that counts a name's characters, as a USB stick's exFAT does (here a folder whose system answers
// stand in for one that takes 80 characters, and whose pathconf says 80): every name it takes is saved,
// however many bytes its characters are, also where a temporary named after the file would be longer than
// it takes; a name is too long only where the volume refuses the file's own name, and then nothing is left.
TEST_F(SafeWrite, NamesAVolumeCountingCharactersTakesAreSaved) {
    fs::create_directories(p("stick"));
    systemfault::unitVolume = p("stick");
    systemfault::units = 80;
    const auto stick = [&](const std::string& name) { return p("stick/" + name); };
    const auto onStick = [&] {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(p("stick"))) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    };
    for (const bool chinese : {true, false}) {
        // 55 and 56: where the temporary named after the file stops fitting; 80: the volume's own limit.
        for (const size_t n : {size_t{40}, size_t{55}, size_t{56}, size_t{80}}) {
            SCOPED_TRACE(std::to_string(n) + (chinese ? " characters, Chinese" : " characters"));
            for (const auto& e : fs::directory_iterator(p("stick"))) fs::remove(e.path());
            const std::string name = unitsOf(n, chinese);
            EXPECT_FALSE(attempt(stick(name), "first").has_value());
            EXPECT_FALSE(attempt(stick(name), "second").has_value());
            EXPECT_EQ(plat::readBytes(stick(name)), "second");
            const std::string left = support::leftByAKilledWrite(stick(name), "cut off");
            EXPECT_TRUE(fs::exists(left));
            const auto drawing = [&](int k) { return stick(unitsOf(n, chinese, "-" + std::to_string(k) + ".dxf")); };
            try {
                EXPECT_EQ(plat::writeNewFile(drawing, [](const plat::FilePut& put) { put("drawing", 7); }), drawing(1));
            } catch (const FileWriteError& e) {
                ADD_FAILURE() << "new file: " << e.what();
            }
            EXPECT_FALSE(attempt(stick(name), "third").has_value());  // and the left temporary goes
            std::vector<std::string> want = {name, fs::path(drawing(1)).filename().string()};
            std::sort(want.begin(), want.end());
            EXPECT_EQ(onStick(), want);
        }
        for (const auto& e : fs::directory_iterator(p("stick"))) fs::remove(e.path());
        const std::string tooLong = unitsOf(81, chinese);
        const auto e = attempt(stick(tooLong), "x");
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->why(), Why::NameTooLong);
        EXPECT_EQ(e->path(), stick(tooLong));
        try {
            plat::writeNewFile([&](int) { return stick(tooLong); }, [](const plat::FilePut& put) { put("d", 1); });
            ADD_FAILURE() << "a new file under a name the volume refuses";
        } catch (const FileWriteError& n) {
            EXPECT_EQ(n.why(), Why::NameTooLong);
        }
        EXPECT_TRUE(onStick().empty());
    }
}

// Real volumes that count characters, as USB sticks and Windows disks have them, where the administrator can
// mount one here (an image through FUSE): Chinese names of 84 to 251 characters and ".bmp" are saved, and
// replaced; one of 252 is too long for the volume. Nothing else is left on it.
TEST(CharacterVolumes, ChineseNamesTheyTakeAreSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can mount a volume";
    const fs::path base = fs::temp_directory_path() / ("kestrune_volume_" + std::to_string(::getpid()));
    int mounted = 0;
    for (const support::VolumeKind& v : support::volumeKinds()) {
        SCOPED_TRACE(v.kind);
        const support::MountedVolume volume(v, base, base / "mnt");
        if (!volume.ok()) continue;  // not to be had here
        const std::string mnt = (base / "mnt").string();
        ++mounted;
        for (const size_t n : {size_t{84}, size_t{86}, size_t{226}, size_t{251}, size_t{252}}) {
            SCOPED_TRACE(std::to_string(n) + " characters");
            std::string name;
            for (size_t i = 0; i < n; ++i) name += "图";
            const std::string file = mnt + "/" + name + ".bmp";
            const auto first = [&]() -> std::optional<FileWriteError> {
                try {
                    plat::writeBytes(file, "picture");
                    plat::writeBytes(file, "picture again");
                } catch (const FileWriteError& e) {
                    return e;
                }
                return std::nullopt;
            }();
            // The file and what a write of it may leave (a temporary is a hidden name); not what the NTFS
            // driver itself leaves when it replaces a file whose name is near the limit.
            std::vector<std::string> there;
            for (const auto& e : fs::directory_iterator(mnt)) {
                const std::string entry = e.path().filename().string();
                if (entry[0] == '.' || entry.ends_with(".bmp")) there.push_back(entry);
            }
            if (n + 4 <= 255) {
                EXPECT_FALSE(first.has_value()) << first->what();
                if (!first) {
                    EXPECT_EQ(plat::readBytes(file), "picture again");
                }
                EXPECT_EQ(there, std::vector<std::string>{name + ".bmp"});
                fs::remove(file);
            } else {
                ASSERT_TRUE(first.has_value());
                EXPECT_EQ(first->why(), Why::NameTooLong);
                EXPECT_TRUE(there.empty());
            }
        }
        // The program's folder on the volume, whose files all have one owner: its settings and sets files are
        // written, read and given the folder's bits for its users through the folders walked and held.
        const std::string app = plat::appPath();
        plat::setAppPath(mnt);
        const std::string sets = mnt + "/bjtxt/bjyhcs.txt";
        fs::create_directories(mnt + "/bjtxt");
        try {
            plat::writeBytes(sets, "sets", plat::Sharing::Folder);
            plat::shareWithFolder(sets);
            EXPECT_EQ(plat::readBytes(sets, plat::Sharing::Folder), "sets");
        } catch (const plat::RuntimeError& e) {
            ADD_FAILURE() << e.what();
        }
        plat::setAppPath(app);
        fs::remove_all(mnt + "/bjtxt");
    }
    if (mounted == 0) GTEST_SKIP() << "no volume that counts characters can be mounted here";
}

// Such a volume mounted for every account (umask=000), as a shop's USB stick or Windows disk is: each file
// there is the mount's owner's, with the mode the mount gives, which no other account may set. Another account
// saves a bitmap over one there, one the mount's owner saved or one it saved itself before: it is saved, with
// the mode the volume gives, and nothing else is left.
TEST(CharacterVolumes, AnotherAccountSavesOverABitmapThere) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const fs::path base = fs::temp_directory_path() / ("kestrune_volume_" + std::to_string(::getpid()));
    // A bitmap of one colour saved by the other account: 0 when it was saved, 1 + the cause when it was refused.
    const auto otherSaves = [](const std::string& file, QRgb colour) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!support::becomeOtherUser()) ::_exit(100);
            QImage picture(3, 2, QImage::Format_RGB32);
            picture.fill(colour);
            try {
                plat::SaveBitmap(picture, file);
            } catch (const FileWriteError& e) {
                ::_exit(1 + static_cast<int>(e.why()));
            } catch (...) {
                ::_exit(101);
            }
            ::_exit(0);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    };
    // The colour of the bitmap's first pixel (of its bottom row, the first on the disk).
    const auto colourOf = [](const std::string& file) {
        const std::string b = plat::readBytes(file);
        return b.size() < 57 ? QRgb{0} : qRgb(uint8_t(b[56]), uint8_t(b[55]), uint8_t(b[54]));
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    int mounted = 0;
    for (const support::VolumeKind& v : support::volumeKinds()) {
        SCOPED_TRACE(v.kind);
        const support::MountedVolume volume(v, base, base / "mnt", "umask=000");
        if (!volume.ok()) continue;  // not to be had here
        ++mounted;
        const std::string file = (base / "mnt" / "图样.bmp").string();
        for (const bool owners : {true, false}) {
            SCOPED_TRACE(owners ? "over the mount owner's bitmap" : "over its own bitmap");
            fs::remove(file);
            if (owners) {
                QImage picture(3, 2, QImage::Format_RGB32);
                picture.fill(red);
                plat::SaveBitmap(picture, file);
            } else {
                EXPECT_EQ(otherSaves(file, red), 0);
            }
            EXPECT_EQ(otherSaves(file, blue), 0);
            EXPECT_EQ(colourOf(file), blue);
            EXPECT_EQ(modeOf(file), 0777u);
            std::vector<std::string> there;
            for (const auto& e : fs::directory_iterator(base / "mnt")) there.push_back(e.path().filename().string());
            EXPECT_EQ(there, std::vector<std::string>{"图样.bmp"});
        }
    }
    if (mounted == 0) GTEST_SKIP() << "no volume that keeps no owners can be mounted here";
}

// The temporary a killed write of a long name left (named with the start of the file's name and a hash of
// the whole) goes with the next write of that file or the clean-up at start, and only of that file: not with
// the write of another file whose name begins the same, nor with a clean-up of program-named files.
TEST_F(SafeWrite, TheTemporaryOfALongNameGoesWithItsOwnFileOnly) {
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "ASCII");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        const std::string mine = nameOf(250, chinese, "-mine.txt"), theirs = nameOf(250, chinese, "-their.txt");
        plat::writeBytes(p(mine), "old");
        plat::writeBytes(p(theirs), "old");
        for (const bool atStart : {false, true}) {
            const std::string left = support::leftByAKilledWrite(p(mine), std::string(20000, 'h'));
            ASSERT_TRUE(fs::is_regular_file(left)) << left;
            const std::string leftName = fs::path(left).filename().string();
            EXPECT_LE(leftName.size(), 255u);
            EXPECT_EQ(leftName.rfind("." + mine.substr(0, 150), 0), 0u) << leftName;
            plat::writeBytes(p(theirs), "new");
            plat::removeStaleTemporaries(p(theirs));
            plat::removeStaleTemporaries(dir.string(), [](const std::string&) { return true; });
            EXPECT_TRUE(fs::exists(left)) << "removed with another file's write";
            if (atStart) plat::removeStaleTemporaries(p(mine));
            else plat::writeBytes(p(mine), "new");
            EXPECT_FALSE(fs::exists(left));
            EXPECT_EQ(names().size(), 2u);
        }
    }
}

// A file made in memory (for the writers that only write to a named file) reaches the disk through the
// same checked writer.
TEST_F(SafeWrite, AMemoryFileIsSavedThroughTheCheckedWriter) {
    const plat::MemoryFile mem;
    {
        std::FILE* f = std::fopen(mem.path().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string text(100000, 'm');
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    plat::setWriteFault(plat::WriteFault{WriteStep::Write, 4096, ENOSPC});
    EXPECT_THROW(mem.saveAs(p("m.pdf")), FileWriteError);
    EXPECT_FALSE(fs::exists(p("m.pdf")));
    plat::setWriteFault(std::nullopt);
    mem.saveAs(p("m.pdf"));
    EXPECT_EQ(plat::readBytes(p("m.pdf")), std::string(100000, 'm'));
}

}  // namespace
