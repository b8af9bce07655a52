// The files the program keeps in its own folder for every user who runs it there (the settings, the sets):
// whoever makes them, with whatever umask, the folder's other users can read and write them where the folder
// lets them make files; files saved for the user keep his umask; nothing another name also names is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/descriptors.h"
#include "support/lock_file.h"
#include "support/other_user.h"
#include "support/paused_write.h"

namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

gid_t groupOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_gid;
}

std::string octal(mode_t m) {
    char b[16];
    std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(m));
    return b;
}

// The umask of a case, and the one before it back at the end.
struct Umask {
    mode_t before;
    explicit Umask(mode_t m) : before(::umask(m)) {}
    ~Umask() { ::umask(before); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
};

// The folder stands for the program's folder.
struct SharedFiles : ::testing::Test {
    fs::path dir, outside;
    std::string app;
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("kestrune_shared_" + std::to_string(::getpid()) + "_" + name);
        outside = dir.string() + "-outside";
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(outside) << "theirs";
        ::chmod(outside.c_str(), 0640);
        app = plat::appPath();
        plat::setAppPath(dir.string());
    }
    void TearDown() override {
        plat::setWriteWatch(nullptr);
        plat::setAppPath(app);
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove(outside, ec);
    }
    void folderMode(mode_t m) const { ::chmod(dir.c_str(), m); }
    std::string p(const std::string& name) const { return (dir / name).string(); }
    void expectOutsideUntouched() const {
        EXPECT_EQ(modeOf(outside), 0640u);
        std::ifstream in(outside);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "theirs");
    }
};

// A file written for the users of the folder gets their read and write bits as the folder grants them (its
// group where the group may make files there, all others where they may), whatever the umask of the user
// who makes or rewrites it, also in a folder where only the owner may replace a file (sticky). A file saved
// for the user keeps what his umask gives.
TEST_F(SharedFiles, AFileForTheFolderGetsWhatTheFolderGrantsWhateverTheUmask) {
    struct Case {
        mode_t folder, umask;
        plat::Sharing sharing;
        mode_t made, granted;  // a new file's mode; the bits the folder grants its other users
    };
    constexpr auto kFolder = plat::Sharing::Folder, kUser = plat::Sharing::User;
    const Case cases[] = {
        {0777, 022, kFolder, 0666, 0066},  {0777, 077, kFolder, 0666, 0066}, {02775, 022, kFolder, 0664, 0060},
        {02775, 077, kFolder, 0660, 0060}, {0775, 077, kFolder, 0660, 0060}, {0773, 077, kFolder, 0666, 0066},
        {0776, 077, kFolder, 0660, 0060},  {0755, 022, kFolder, 0644, 0},    {0755, 077, kFolder, 0600, 0},
        {01777, 077, kFolder, 0666, 0066}, {0777, 022, kUser, 0644, 0},      {0777, 077, kUser, 0600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("folder " + octal(c.folder) + ", umask " + octal(c.umask) +
                     (c.sharing == plat::Sharing::Folder ? ", for the folder" : ", for the user"));
        fs::remove(p("bjshezhi.ini"));
        folderMode(c.folder);
        const Umask u(c.umask);
        plat::writeBytes(p("bjshezhi.ini"), "[qidong]\r\n", c.sharing);
        EXPECT_EQ(modeOf(p("bjshezhi.ini")), c.made);
        // Rewritten by the same user: the mode stays.
        plat::writeBytes(p("bjshezhi.ini"), "[yuyan]\r\n", c.sharing);
        EXPECT_EQ(modeOf(p("bjshezhi.ini")), c.made);
        // One an earlier run made with its umask gets the folder's bits at its next write.
        ::chmod(p("bjshezhi.ini").c_str(), 0600);
        plat::writeBytes(p("bjshezhi.ini"), "[qidong]\r\n", c.sharing);
        EXPECT_EQ(modeOf(p("bjshezhi.ini")), 0600 | c.granted);
    }
}

// In a folder the group may write, a file for the folder gets the folder's group, also where the folder does
// not hand it on by itself; a file for the user keeps the one the system gives.
TEST_F(SharedFiles, AFileForTheFolderGetsTheFoldersGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a folder any group";
    ASSERT_EQ(::chown(dir.c_str(), static_cast<uid_t>(-1), support::kOtherUser), 0);
    folderMode(0775);
    const Umask u(022);
    plat::writeBytes(p("shared.ini"), "x", plat::Sharing::Folder);
    plat::writeBytes(p("own.bmp"), "x");
    EXPECT_EQ(groupOf(p("shared.ini")), support::kOtherUser);
    EXPECT_EQ(modeOf(p("shared.ini")), 0664u);
    EXPECT_EQ(groupOf(p("own.bmp")), ::getegid());
    EXPECT_EQ(modeOf(p("own.bmp")), 0644u);
}

// A link at the file's name that leads out of the folder: the file it leads to is written as for the user,
// keeping its mode, whatever the folder grants.
TEST_F(SharedFiles, AFileALinkLeadsOutOfTheFolderToKeepsItsMode) {
    folderMode(0777);
    fs::create_symlink(outside, p("bjshezhi.ini"));
    plat::writeBytes(p("bjshezhi.ini"), "[qidong]\r\n", plat::Sharing::Folder);
    EXPECT_TRUE(fs::is_symlink(p("bjshezhi.ini")));
    EXPECT_EQ(modeOf(outside), 0640u);
}

// At the start, a file of the folder this user made earlier with an umask that took the folder's bits gets
// them back; anything else stays as it is: another user's file, a file without any write bit, one a link
// leads to, one that also has another name (a hard link to another file of the user), and every file where
// the folder grants nothing. The lock file is handled the same way: a hard link at its name to another file
// of the user keeps that file's mode.
TEST_F(SharedFiles, TheStartGivesBackOnlyWhatThisUserMadeWithoutTheBits) {
    struct Case {
        const char* what;
        mode_t folder;
        std::function<fs::path()> plant;  // returns the file whose mode is looked at afterwards
        mode_t after;
    };
    const fs::path ini = dir / "bjshezhi.ini";
    const auto made = [&](mode_t m) {
        return [&, m] {
            std::ofstream(ini) << "[qidong]\r\n";
            ::chmod(ini.c_str(), m);
            return ini;
        };
    };
    std::vector<Case> cases = {
        {"made under umask 022", 0777, made(0644), 0666},
        {"made under umask 077", 0777, made(0600), 0666},
        {"made under umask 077, group folder", 02770, made(0600), 0660},
        {"made read-only on purpose", 0777, made(0444), 0444},
        {"a folder that grants nothing", 0755, made(0600), 0600},
        {"a sticky folder", 01777, made(0600), 0666},
        {"a link to a file outside", 0777,
         [&] {
             fs::create_symlink(outside, ini);
             return fs::path(outside);
         },
         0640},
        {"a hard link to a file outside", 0777,
         [&] {
             fs::create_hard_link(outside, ini);
             return fs::path(outside);
         },
         0640},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's", 0777,
                         [&] {
                             const fs::path f = made(0644)();
                             (void)!::chown(f.c_str(), support::kThirdUser, support::kThirdUser);
                             return f;
                         },
                         0644});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini);
        folderMode(c.folder);
        const fs::path looked = c.plant();
        plat::shareWithFolder(ini.string());
        EXPECT_EQ(modeOf(looked), c.after);
        expectOutsideUntouched();
    }
    // The lock file's name.
    fs::remove(ini);
    folderMode(0777);
    fs::create_hard_link(outside, dir / ".kestrune.lock");
    {
        const plat::FolderLock lock(dir.string());
        EXPECT_TRUE(lock.held());
    }
    expectOutsideUntouched();
    EXPECT_EQ(fs::hard_link_count(outside), 2u);
}

// In a folder every user may write, a link a third user made leads no write for the folder's users: neither
// one at the file's name, nor one at a folder's name on the way, nor one that a link of this user's leads
// to; nor does a folder a third user made there, whatever links he put in it; the error names that link or
// folder. The start neither gives the file behind it the folder's bits nor clears temporaries beside it. A
// file saved for the user (in a folder of his choosing) follows every link as ever. Each refusal lets go of
// every descriptor it opened.
TEST_F(SharedFiles, NoWriteForTheFolderGoesThroughALinkAThirdUserMade) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    folderMode(0777);
    ASSERT_EQ(::chown(dir.c_str(), support::kOtherUser, support::kOtherUser), 0);
    const fs::path sets = dir.string() + "-sets";
    fs::remove_all(sets);
    fs::create_directories(sets);
    ::chmod(sets.c_str(), 0777);
    const fs::path file = sets / "bjyhcs.txt", stale = sets / ".bjyhcs.txt.kestrune-0123456789.tmp";
    const auto planted = [](const fs::path& to, const fs::path& at) {
        fs::create_symlink(to, at);
        return ::lchown(at.c_str(), support::kThirdUser, support::kThirdUser) == 0;
    };
    ASSERT_TRUE(planted(outside, dir / "bjshezhi.ini"));
    ASSERT_TRUE(planted(sets, dir / "bjtxt"));
    ASSERT_TRUE(planted(outside, dir / "theirs.ini"));
    fs::create_symlink("theirs.ini", dir / "mine.ini");
    // A folder of the third user's, at a name of the program's, with his link to the file in it.
    fs::create_directory(dir / "theirs");
    ::chmod((dir / "theirs").c_str(), 0777);
    ASSERT_EQ(::chown((dir / "theirs").c_str(), support::kThirdUser, support::kThirdUser), 0);
    ASSERT_TRUE(planted(file, dir / "theirs" / "bjyhcs.txt"));
    struct Case {
        std::string name, link;
        fs::path to;  // where the name leads
    };
    for (const Case& c : {Case{"bjshezhi.ini", "bjshezhi.ini", outside}, Case{"bjtxt/bjyhcs.txt", "bjtxt", file},
                          Case{"mine.ini", "theirs.ini", outside}, Case{"theirs/bjyhcs.txt", "theirs", file}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(file) << "theirs";
        ::chmod(file.c_str(), 0640);
        std::ofstream(stale) << "";
        const size_t descriptors = support::openDescriptors();
        plat::shareWithFolder(p(c.name));
        plat::removeStaleTemporaries(p(c.name));
        EXPECT_EQ(modeOf(file), 0640u);
        EXPECT_TRUE(fs::exists(stale));
        try {
            plat::writeBytes(p(c.name), "[qidong]\r\n", plat::Sharing::Folder);
            ADD_FAILURE() << "written through the link";
        } catch (const plat::FileWriteError& e) {
            EXPECT_EQ(e.why(), plat::FileWriteError::Why::ForeignLink);
            EXPECT_EQ(e.path(), p(c.link));
        }
        EXPECT_EQ(support::openDescriptors(), descriptors);
        expectOutsideUntouched();
        EXPECT_EQ(modeOf(file), 0640u);
        std::ifstream kept(file);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "theirs");
        EXPECT_TRUE(fs::exists(stale));
        // The link stays, or the folder and the link in it.
        EXPECT_TRUE(fs::is_symlink(p(c.link)) ||
                    (fs::is_directory(fs::symlink_status(p(c.link))) && fs::is_symlink(p(c.name))));
        plat::writeBytes(p(c.name), "saved", plat::Sharing::User);
        std::ifstream in(c.to);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "saved");
        std::ofstream(outside) << "theirs";
        ::chmod(outside.c_str(), 0640);
    }
    fs::remove_all(sets);
}

// The read of a file for the folder's users opens the name it walked without following a link: a link another
// account puts at the name between the walk and the open (the seam stands for the moment a swap tried again
// and again hits) gives the read no byte of the file it leads to; the read is refused as the walk refuses
// that link.
TEST_F(SharedFiles, TheReadsOpenGivesNoByteOfAFileALinkPutAtTheNameLeadsTo) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    folderMode(0777);
    ASSERT_EQ(::chown(dir.c_str(), support::kOtherUser, support::kOtherUser), 0);
    fs::create_directory(dir / "bjtxt");
    ::chmod((dir / "bjtxt").c_str(), 0777);
    for (const char* name : {"bjshezhi.ini", "bjtxt/bjyhcs.txt"}) {
        SCOPED_TRACE(name);
        std::ofstream(p(name)) << "ours";
        int swaps = 0;
        plat::setWriteWatch([&](plat::WriteStep s) {
            if (s != plat::WriteStep::Open || swaps++ > 0) return;
            fs::remove(p(name));
            fs::create_symlink(outside, p(name));
            EXPECT_EQ(::lchown(p(name).c_str(), support::kThirdUser, support::kThirdUser), 0);
        });
        std::string read;
        try {
            read = plat::readBytes(p(name), plat::Sharing::Folder);
            ADD_FAILURE() << "read through the link";
        } catch (const plat::FileWriteError& e) {
            EXPECT_EQ(e.why(), plat::FileWriteError::Why::ForeignLink);
            EXPECT_EQ(e.path(), p(name));
        }
        plat::setWriteWatch(nullptr);
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(read.find("theirs"), std::string::npos) << read;
        expectOutsideUntouched();
        EXPECT_TRUE(fs::is_symlink(p(name)));
    }
}

// The start's mode correction changes the file it found when it walked the name, in the folder it checked:
// another user who swaps the sets folder, right then, for a link of his to a folder of this user's, or for a
// folder of his own with a link in it, gets no file of this user's made writable for all; the sets file
// itself gets the folder's bits. (The seam stands for the moment a swap that is tried again and again hits.)
TEST_F(SharedFiles, TheModeCorrectionChangesTheFileInTheFolderItChecked) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    folderMode(0777);
    ASSERT_EQ(::chown(dir.c_str(), support::kOtherUser, support::kOtherUser), 0);
    const fs::path own = dir.string() + "-own", sets = dir / "bjtxt", aside = dir / "bjtxt-aside";
    const auto thirds = [](const fs::path& f) {
        return ::lchown(f.c_str(), support::kThirdUser, support::kThirdUser) == 0;
    };
    struct Case {
        const char* what;
        std::function<void()> swap;
    };
    const Case cases[] = {
        {"a link to this user's folder", [&] { fs::create_symlink(own, sets); }},
        {"a folder of his with a link to this user's file",
         [&] {
             fs::create_directory(sets);
             ::chmod(sets.c_str(), 0777);
             fs::create_symlink(own / "bjyhcs.txt", sets / "bjyhcs.txt");
             (void)thirds(sets / "bjyhcs.txt");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& f : {own, sets, aside}) fs::remove_all(f);
        fs::create_directories(own);
        ::chmod(own.c_str(), 0700);
        std::ofstream(own / "bjyhcs.txt") << "mine";
        ::chmod((own / "bjyhcs.txt").c_str(), 0600);
        fs::create_directory(sets);
        ::chmod(sets.c_str(), 0777);
        ASSERT_EQ(::chown(sets.c_str(), support::kOtherUser, support::kOtherUser), 0);
        std::ofstream(sets / "bjyhcs.txt") << "\"\"\r\n";
        ::chmod((sets / "bjyhcs.txt").c_str(), 0600);
        int swapped = 0;
        plat::setWriteWatch([&](plat::WriteStep s) {
            if (s != plat::WriteStep::Open || swapped++ > 0) return;
            fs::rename(sets, aside);
            c.swap();
            EXPECT_TRUE(thirds(sets));
        });
        plat::shareWithFolder((sets / "bjyhcs.txt").string());
        plat::setWriteWatch(nullptr);
        EXPECT_EQ(swapped, 1);
        EXPECT_EQ(modeOf(own / "bjyhcs.txt"), 0600u);
        EXPECT_EQ(modeOf(aside / "bjyhcs.txt"), 0666u);
    }
    fs::remove_all(own);
}

// The folder a write for the folder's users goes into is the one whose name was found free of planted links:
// another user who swaps the sets folder for a link to a folder of this user's, and back, at any step of the
// write gets nothing into that folder. A write whose name leads through the link when its walk reaches the
// folder's name (at any part of the walk up to there) is refused; once the walk holds the folder, the write
// lands in it, wherever it lies then. Refused or written, the write lets go of every descriptor it opened.
TEST_F(SharedFiles, AFolderSwappedForALinkDuringTheWriteTakesNothing) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    using Step = plat::WriteStep;
    folderMode(0777);
    ASSERT_EQ(::chown(dir.c_str(), support::kOtherUser, support::kOtherUser), 0);
    const fs::path sets = dir.string() + "-sets", real = dir / "bjtxt", aside = dir / "bjtxt-aside";
    fs::create_directories(real);
    const fs::path file = sets / "bjyhcs.txt";
    // The link is the third user's from the moment it has the folder's name.
    const fs::path link = dir / "bjtxt-link";
    fs::create_symlink(sets, link);
    ASSERT_EQ(::lchown(link.c_str(), support::kThirdUser, support::kThirdUser), 0);
    const auto swapForLink = [&] {
        ASSERT_EQ(::rename(real.c_str(), aside.c_str()), 0);
        ASSERT_EQ(::rename(link.c_str(), real.c_str()), 0);
    };
    const auto swapBack = [&] {
        ASSERT_EQ(::rename(real.c_str(), link.c_str()), 0);
        ASSERT_EQ(::rename(aside.c_str(), real.c_str()), 0);
    };
    const auto text = [](const fs::path& f) {
        std::ifstream in(f);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    struct Case {
        std::string what;
        std::optional<Step> swapAt;  // none: before the write begins
        int nth;                     // at the nth time that step is taken
        std::optional<Step> backAt;  // none: after it ended
        bool lands;
    };
    std::vector<Case> cases = {
        {"swapped before the write", std::nullopt, 1, std::nullopt, false},
        {"swapped before the temporary is made", Step::Open, 1, std::nullopt, true},
        {"swapped before the temporary is made, back before it is written", Step::Open, 1, Step::Write, true},
        {"swapped while it is written", Step::Write, 1, std::nullopt, true},
        {"swapped while it is written, back before it is renamed", Step::Write, 1, Step::Rename, true},
        {"swapped before it is renamed", Step::Rename, 1, std::nullopt, true},
    };
    // The walk of the name holds one part after the other, the file's name last: swapped as it reaches any
    // part up to the folder's own name, the write is refused; as it reaches the file's, the folder is held.
    int parts = 0;
    bool opened = false;
    plat::setWriteWatch([&](Step s) {
        opened = opened || s == Step::Open;
        parts += s == Step::Hold && !opened;
    });
    plat::writeBytes((real / "bjyhcs.txt").string(), "", plat::Sharing::Folder);
    plat::setWriteWatch(nullptr);
    ASSERT_GE(parts, 3);
    fs::remove_all(real);
    fs::create_directories(real);
    for (int k = 1; k <= parts; ++k)
        cases.push_back({"swapped as the walk reaches part " + std::to_string(k) + " of " + std::to_string(parts),
                         Step::Hold, k, std::nullopt, k == parts});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(sets);
        fs::create_directories(sets);
        std::ofstream(file) << "theirs";
        enum { Before, Swapped, Back } stage = Before;
        int taken = 0;
        if (!c.swapAt) {
            swapForLink();
            stage = Swapped;
        }
        const plat::WriteWatch kept = plat::setWriteWatch([&](Step s) {
            if (stage == Before && s == c.swapAt && ++taken == c.nth) {
                swapForLink();
                stage = Swapped;
            } else if (stage == Swapped && s == c.backAt) {
                swapBack();
                stage = Back;
            }
        });
        bool written = false;
        const size_t descriptors = support::openDescriptors();
        try {
            plat::writeBytes((real / "bjyhcs.txt").string(), "[qidong]\r\n", plat::Sharing::Folder);
            written = true;
        } catch (const plat::RuntimeError&) {}
        EXPECT_EQ(support::openDescriptors(), descriptors);
        plat::setWriteWatch(kept);
        if (stage == Swapped) swapBack();
        EXPECT_EQ(text(file), "theirs");
        EXPECT_EQ(std::distance(fs::directory_iterator(sets), fs::directory_iterator()), 1);
        EXPECT_EQ(written, c.lands);
        // Landed in the sets folder, and nothing else left there.
        EXPECT_EQ(support::namesIn(real), c.lands ? std::set<std::string>{"bjyhcs.txt"} : std::set<std::string>{});
        if (c.lands) {
            EXPECT_EQ(text(real / "bjyhcs.txt"), "[qidong]\r\n");
        }
        fs::remove_all(real);
        fs::create_directories(real);
    }
    fs::remove_all(sets);
}

// Every way out of the openers of the folder's files lets go of what they opened, as a run that meets the same
// refusal or failure again and again runs out of descriptors otherwise (and then fails at files it could
// write, with a false cause): a write for the folder's users refused at a link another user planted, a
// hundred times over; the read, the check, and the start's clean-up and mode correction refused there; a
// write that fails at any of its steps; a folder lock broken off as it opens its lock file.
TEST_F(SharedFiles, EveryWayOutOfAnOpenerLetsGoOfWhatItOpened) {
    folderMode(0777);
    const fs::path sets = dir.string() + "-sets";
    fs::create_directories(sets);
    const std::string planted = p("bjtxt/bjyhcs.txt");
    const auto refused = [](const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE() << "not refused";
        } catch (const plat::FileWriteError& e) {
            EXPECT_EQ(e.why(), plat::FileWriteError::Why::ForeignLink);
        }
    };
    struct Case {
        std::string what;
        int times;
        std::function<void()> run;
    };
    std::vector<Case> cases;
    if (support::noOtherUser().empty()) {
        // A third user's link, in the folder of another, to a folder of this user's.
        EXPECT_EQ(::chown(dir.c_str(), support::kOtherUser, support::kOtherUser), 0);
        fs::create_symlink(sets, dir / "bjtxt");
        EXPECT_EQ(::lchown((dir / "bjtxt").c_str(), support::kThirdUser, support::kThirdUser), 0);
        cases.push_back({"a refused write", 100,
                         [&] { refused([&] { plat::writeBytes(planted, "[qidong]\r\n", plat::Sharing::Folder); }); }});
        cases.push_back(
            {"a refused read", 1, [&] { refused([&] { plat::readBytes(planted, plat::Sharing::Folder); }); }});
        cases.push_back({"a refused check", 1, [&] { refused([&] { plat::refuseForeignLinks(planted); }); }});
        cases.push_back({"the start's clean-up and mode correction", 1, [&] {
                             plat::removeStaleTemporaries(planted);
                             plat::shareWithFolder(planted);
                         }});
    }
    using Step = plat::WriteStep;
    for (const Step step : {Step::Hold, Step::Open, Step::Write, Step::Flush, Step::Close, Step::Rename})
        cases.push_back({"a write failing at step " + std::to_string(static_cast<int>(step)), 1, [&, step] {
                             plat::setWriteFault(plat::WriteFault{step, 0, ENOSPC});
                             EXPECT_THROW(plat::writeBytes(p("bjshezhi.ini"), "[qidong]\r\n", plat::Sharing::Folder),
                                          plat::RuntimeError);
                             plat::setWriteFault(std::nullopt);
                         }});
    cases.push_back({"a folder lock broken off as it opens its lock file", 1, [&] {
                         plat::setLockSteps([](plat::LockStep s) {
                             if (s == plat::LockStep::Opened) throw std::runtime_error("broken off");
                         });
                         EXPECT_THROW(plat::FolderLock lock(dir.string()), std::runtime_error);
                         plat::setLockSteps({});
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t descriptors = support::openDescriptors();
        for (int i = 0; i < c.times; ++i) c.run();
        EXPECT_EQ(support::openDescriptors(), descriptors);
    }
    expectOutsideUntouched();
    fs::remove_all(sets);
}

// A network folder (the stand-in grants the folder's own lock to every copy, which keeps none out) whose lock
// file is removed or replaced as a copy takes its lock: by a clean-up, by another account, by a link or a
// folder put at its name. The copy holds the lock only where it keeps out a copy coming after it: the file
// it locked is still the one at the name, else it takes the lock again on what lies there now (never
// following a link). Where the name does not settle, or the file goes while the copy holds it, held() says
// that the lock keeps not every copy out, so that the writer tells its user; the copy is never left busy.
TEST_F(SharedFiles, ALockFileRemovedOrReplacedUnderACopyKeepsTheNextCopyOut) {
    const fs::path name = dir / ".kestrune.lock";
    struct Case {
        support::LockFileChange lockFile;
        bool everyTry = false;  // done again at every step, not only at the first
    };
    std::vector<Case> cases;
    for (const support::LockFileChange& c : support::lockFileChanges(name, outside)) cases.push_back({c});
    cases.push_back({{"removed at every try", [&] { fs::remove(name); }, false}, true});
    folderMode(0777);
    const bool perProcess = plat::setFolderLockPerProcess(true);
    using Step = std::optional<plat::LockStep>;
    for (const Case& c : cases) {
        for (const Step at : {Step(plat::LockStep::Opened), Step(plat::LockStep::Taken), Step()}) {
            if (c.everyTry && !at) continue;
            SCOPED_TRACE(std::string(c.lockFile.what) + (!at                            ? ", while the copy holds it"
                                                         : at == plat::LockStep::Opened ? ", once the copy opened it"
                                                                                        : ", once the copy locked it"));
            fs::remove_all(name);
            { const plat::FolderLock earlier(dir.string()); }  // the lock file as an earlier run left it
            int times = 0;
            plat::setLockSteps([&](plat::LockStep s) {
                if (s == at && (c.everyTry || times++ == 0)) c.lockFile.change();
            });
            const plat::FolderLock lock(dir.string(), 50);
            plat::setLockSteps({});
            if (!at) c.lockFile.change();
            const plat::FolderLock next(dir.string(), 0);
            EXPECT_FALSE(lock.busy());
            EXPECT_EQ(lock.held(), c.lockFile.lockable && at.has_value());
            EXPECT_FALSE(lock.held() && !next.busy()) << "both copies hold the lock";
            expectOutsideUntouched();
        }
    }
    plat::setFolderLockPerProcess(perProcess);
}

}  // namespace
