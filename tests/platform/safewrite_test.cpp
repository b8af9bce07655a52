// The one writer of the files the program writes for the user: a file reaches the disk whole or not at
// all, the old one stays when a write fails, the cause is named, links are followed and modes kept.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/textfile.h"

// The system's own flush and close, made to fail for one file as a disk that fills only when the data is
// flushed, or a network disk that reports at the close, make them: the call really happens and its own
// result is the failure, with no seam of the writer in between. Every other call goes through untouched.
namespace systemfault {
std::string file;          // a part of the name of the file whose calls fail; empty: none
int flush = 0, close = 0;  // the errno each reports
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
        systemfault::flush = systemfault::close = 0;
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
        systemfault::file = p("a.dxf.tmp");
        *c.call = c.error;
        const auto e = attempt(p("a.dxf"), std::string(100000, 'x'));
        *c.call = 0;
        systemfault::file.clear();
        expectRefused(e, c.why, c.number);
    }
    EXPECT_FALSE(attempt(p("a.dxf"), "new").has_value());
    EXPECT_EQ(plat::readBytes(p("a.dxf")), "new");
}

// A write of a file cut off by a kill or a power cut leaves its temporary beside the file, as large as it:
// the next write of that file removes it. Only the names a write gives ("<file>.tmp<pid>", "-<n>" after it
// from 1 to 100), only plain files, only of processes that have ended: one of a running process (1), one of
// this process (a write of it in progress, or a file put there), links, folders and every other name stay.
TEST_F(SafeWrite, TemporariesOfEndedWritesGoWhenTheFileIsWrittenAgain) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process that has ended
    const std::string ended = std::to_string(child), self = std::to_string(::getpid());
    const std::vector<std::string> stale = {"a.pdf.tmp" + ended, "a.pdf.tmp" + ended + "-1", "a.pdf.tmp999999999",
                                            "a.pdf.tmp999999999-100"};
    std::vector<std::string> kept = {"a.pdf.tmp1",
                                     "a.pdf.tmp" + self,
                                     "a.pdf.tmp999999999-0",
                                     "a.pdf.tmp999999999-101",
                                     "a.pdf.tmp999999999-01",
                                     "a.pdf.tmp0" + ended,
                                     "a.pdf.tmp" + ended + ".bak",
                                     "a.pdf.tmpx",
                                     "a.pdf.tmp",
                                     "a.pdf.tmp1234567890",
                                     "b.pdf.tmp" + ended,
                                     "xa.pdf.tmp" + ended,
                                     "a.pdf",
                                     "linked.txt"};
    for (const std::string& n : stale) plat::writeBytes(p(n), std::string(5000, 'h'));
    for (const std::string& n : kept) plat::writeBytes(p(n), "user's");
    fs::create_symlink(p("linked.txt"), p("a.pdf.tmp999999998"));
    fs::create_directory(p("a.pdf.tmp999999997"));
    kept.insert(kept.end(), {"a.pdf.tmp999999998", "a.pdf.tmp999999997"});
    std::sort(kept.begin(), kept.end());

    plat::writeBytes(p("a.pdf"), "new");
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(plat::readBytes(p("a.pdf")), "new");
    EXPECT_EQ(plat::readBytes(p("linked.txt")), "user's");
    // A write that fails removes them all the same: they are no less left behind.
    plat::writeBytes(p("a.pdf.tmp999999999"), "half");
    plat::setWriteFault(plat::WriteFault{WriteStep::Write, 0, ENOSPC});
    EXPECT_TRUE(attempt(p("a.pdf"), "newer").has_value());
    EXPECT_EQ(names(), kept);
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
    // The other names of a write are stale temporaries like the first once their process has ended.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    for (const char* n : {"a.bmp.tmp999999999", "a.bmp.tmp999999999-3", "a.bmp.tmp999999999-x", "a.bmp.tmp1-2"})
        plat::writeBytes(p(n), "half");
    plat::removeStaleTemporaries(p("a.bmp"));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.bmp.tmp1-2", "a.bmp.tmp999999999-x"}));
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
