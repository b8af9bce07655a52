// The settings file and the sets file as a user may keep them: behind a symbolic link (to a file, to a
// file not made yet) or made read-only. A save writes the linked file and keeps the link and the mode; a
// read-only file is left as it is and the user is told which file and why.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "shell/yhcswenjian.h"
#include "support/descriptors.h"
#include "support/other_user.h"
#include "typewin/framework/errlog.h"

namespace shelltest {
namespace {

class Links : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        for (int i = 1340; i <= 1346; ++i) bj::yuyanwenzi.wenzi[i] = "t" + std::to_string(i);
        bj::tianMulu();
        bj::setYhcsBaoliu(false);
        fs::create_directories(dir / "keep");
    }
    mode_t mode(const std::string& rel) const {
        struct stat st {};
        ::stat(path(rel).c_str(), &st);
        return st.st_mode & 07777;
    }
    bj::ErrorTrap trap{"  test  Err.Number："};
};

std::string octal(mode_t m) {
    char b[16];
    std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(m));
    return b;
}

const std::string kSets = "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n";

// The two files, each behind a link to a file in another folder and behind a dangling link: the save
// replaces the file the link leads to (made there when missing) and the link stays; the mode stays.
TEST_F(Links, ASaveWritesTheLinkedFileAndKeepsLinkAndMode) {
    struct Case {
        std::string rel, target;
        bool exists;
    };
    for (const Case& c :
         {Case{"bjshezhi.ini", "keep/settings.ini", true}, Case{"bjtxt/bjyhcs.txt", "keep/sets.txt", true},
          Case{"bjshezhi.ini", "keep/new.ini", false}, Case{"bjtxt/bjyhcs.txt", "keep/new.txt", false}}) {
        SCOPED_TRACE(c.rel + " -> " + c.target);
        fs::remove(dir / c.rel);
        fs::remove(dir / c.target);
        if (c.exists) {
            put(c.target, c.rel == "bjshezhi.ini" ? "[yuyan]\r\nztyuyan=0\r\n" : "\"\"\r\n");
            fs::permissions(dir / c.target, fs::perms(0640));
        }
        fs::create_symlink(dir / c.target, dir / c.rel);
        bj::yonghucanshu = bj::Yonghucanshu{};
        if (c.rel == "bjshezhi.ini") {
            bj::xieShezhi("yuyan", "ztyuyan", "1");
            EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, path(c.target)), "1");
        } else {
            bj::duYhcs(trap);
            bj::yonghucanshu.yhcs[1][1][1][1] = "5";
            ASSERT_TRUE(bj::cunYhcs(trap));
            EXPECT_EQ(get(c.target), kSets);
        }
        EXPECT_TRUE(fs::is_symlink(dir / c.rel));
        if (c.exists) {
            EXPECT_EQ(mode(c.target), 0640u);
        }
        EXPECT_TRUE(boxes.empty());
    }
}

// A sets file made read-only (0444) keeps its sets and its mode through a store and the exit; the user is
// told once in the run which file and why: at the first store, and not again at the exit. A read-only file
// that already holds every set of the run is left without a word.
TEST_F(Links, AReadOnlySetsFileIsLeftAndTheUserTold) {
    put("bjtxt/bjyhcs.txt", "\"#1-1-1 old \"\r\n");
    fs::permissions(dir / "bjtxt/bjyhcs.txt", fs::perms(0444));
    bj::duYhcs(trap);
    EXPECT_FALSE(bj::xieYhcs(trap));  // nothing stored in the run: nothing lost
    EXPECT_TRUE(boxes.empty());

    const std::string told = "t1340" + path("bjtxt/bjyhcs.txt") + "\r\nt1343";
    for (const char* v : {"new", "newer"}) {
        bj::yonghucanshu.yhcs[1][1][1][1] = v;
        EXPECT_FALSE(bj::cunYhcs(trap));
    }
    ASSERT_EQ(boxes.size(), 1u);  // once, not at every store
    EXPECT_EQ(boxes[0].prompt, told);
    EXPECT_FALSE(bj::xieYhcs(trap));
    EXPECT_EQ(boxes.size(), 1u);  // one failure, one message: the exit says nothing new
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"), "\"#1-1-1 old \"\r\n");
    EXPECT_EQ(mode("bjtxt/bjyhcs.txt"), 0444u);
}

// A settings file made read-only: a setting that changes is not written, and the user is told once which
// file and why; writing what the file already holds asks nothing of it.
TEST_F(Links, AReadOnlySettingsFileIsLeftAndTheUserToldOnce) {
    put("bjshezhi.ini", "[yuyan]\r\nztyuyan=0\r\n");
    fs::permissions(dir / "bjshezhi.ini", fs::perms(0444));
    bj::xieShezhi("yuyan", "ztyuyan", "0");
    EXPECT_TRUE(boxes.empty());
    // At the start, before the texts are read, a default written back has no words to be told in.
    bj::yuyanwenzi.wenzi[1340].clear();
    bj::xieShezhi("qidong", "shoucicad", "");
    EXPECT_TRUE(boxes.empty());
    bj::yuyanwenzi.wenzi[1340] = "t1340";
    bj::xieShezhi("yuyan", "ztyuyan", "1");
    bj::xieShezhi("CADbanben", "banbenxuhao", "2");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1340" + path("bjshezhi.ini") + "\r\nt1343");
    EXPECT_EQ(get("bjshezhi.ini"), "[yuyan]\r\nztyuyan=0\r\n");
    EXPECT_EQ(mode("bjshezhi.ini"), 0444u);
}

// A sets file that fails at a store and at the exit is told once; one that fails only at the exit is told
// there; after a store that succeeds again, a later failure is a new one and told as well.
TEST_F(Links, ASetsFileThatCannotBeWrittenIsToldOncePerFailure) {
    bj::duYhcs(trap);
    const std::string full = "t1340" + path("bjtxt/bjyhcs.txt") + "\r\nt1341";
    plat::setWriteFault(plat::WriteFault{plat::WriteStep::Flush, 0, ENOSPC});
    bj::yonghucanshu.yhcs[1][1][1][1] = "1";
    EXPECT_FALSE(bj::cunYhcs(trap));
    bj::yonghucanshu.yhcs[1][1][1][1] = "2";
    EXPECT_FALSE(bj::cunYhcs(trap));
    EXPECT_FALSE(bj::xieYhcs(trap));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, full);
    plat::setWriteFault(std::nullopt);
    EXPECT_TRUE(bj::cunYhcs(trap));
    plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, 0, ENOSPC});
    bj::yonghucanshu.yhcs[1][1][1][1] = "3";
    EXPECT_FALSE(bj::xieYhcs(trap));
    plat::setWriteFault(std::nullopt);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt, full);
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"), "\"#1-1-1 2 " + std::string(12, ' ') + "\"\r\n");
}

// A settings file that cannot be replaced (read-only), cannot be read (no read permission: the seam stands in
// for it, as the administrator reads anyway), or fails on the disk (full when written or only when
// flushed): no setting reaches it, the file stays as it was, and the user is told once in the run which
// file and why, however many settings change.
TEST_F(Links, ASettingsFileThatCannotBeWrittenOrReadIsToldOnce) {
    struct Case {
        std::string file;
        std::function<void()> spoil, mend;
        std::string why;
    };
    const auto fault = [](plat::WriteStep step) {
        return [step] { plat::setWriteFault(plat::WriteFault{step, 0, ENOSPC}); };
    };
    const auto noFault = [] { plat::setWriteFault(std::nullopt); };
    std::vector<Case> cases = {
        {"readonly.ini", [&] { fs::permissions(dir / "readonly.ini", fs::perms(0444)); }, [] {}, "t1343"},
        {"unreadable.ini", [] { plat::setReadFault(true); }, [] { plat::setReadFault(false); }, "t1363"},
        {"full.ini", fault(plat::WriteStep::Write), noFault, "t1341"},
        {"flush.ini", fault(plat::WriteStep::Flush), noFault, "t1341"},
    };
    // Without the seam, where the tests do not run as the administrator: mode 000, which names the cause. No
    // advice to have its maker run the program again: that run shares no file made read-only.
    if (::geteuid() != 0)
        cases.push_back({"mode000.ini", [&] { fs::permissions(dir / "mode000.ini", fs::perms::none); },
                         [&] { fs::permissions(dir / "mode000.ini", fs::perms(0644)); }, "t1349"});
    for (const long n : {1349L, 1351L, 1363L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        const std::string old = "[yuyan]\r\nztyuyan=0\r\n";
        put(c.file, old);
        c.spoil();
        for (const auto& [section, key, value] :
             {std::tuple{"yuyan", "ztyuyan", "1"}, {"CADbanben", "banbenxuhao", "2"}, {"yuyan", "ztyuyan", "2"}})
            EXPECT_FALSE(bj::writePrivateProfileString(section, key, value, path(c.file)));
        c.mend();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "t1340" + path(c.file) + "\r\n" + c.why);
        EXPECT_EQ(get(c.file), old);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(c.file, 0) == 0) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{c.file});
    }
}

// A program folder every account may write (for all, for its group, or for all with only a file's owner
// replacing it): a link at the settings file's name, at the sets file's name or at the sets folder's name is
// followed where this user or the folder's owner made it, so that the save replaces the file it leads to;
// so is a link in a sets folder that one of them made in the place of the folder, before the start or at the
// moment the store reads the file, and a link at the sets file's name put there after the store first looked
// at the name, before its read. One a third user made, or one in a folder a third user made, that leads to a
// file of this user's (he may have put it there to have this user's save replace that file) is not written
// through: that file stays as it was, nothing read from it is left where the folder's users could read it
// (the file is not parsable sets, which a store keeps as a damaged copy), and the user is told at the press
// which file he was saving, which link or folder and why. The read is of the file in the folder the store
// found and holds: a sets folder swapped for one with a link in it just as the file is opened, and back
// before the write, gives the store nothing of what any link leads to. A link at the settings file's name
// that leads to a file of its maker's own reaches nothing of this user's: it is followed whoever made it.
// Each press lets go of every descriptor it opened.
TEST_F(Links, ALinkAnotherUserPlantedInASharedFolderIsNotWrittenThrough) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    bj::yuyanwenzi.wenzi[1384] = "t1384";
    const uid_t self = ::geteuid(), folderOwner = support::kOtherUser, third = support::kThirdUser;
    // This user's own files, in a folder only he may write: what a planted link would lead to.
    const fs::path own = dir.string() + "-own";
    fs::remove_all(own);
    fs::create_directories(own / "sets");
    fs::permissions(own, fs::perms(0700), fs::perm_options::replace);
    const std::string mine = "mine\r\n";
    // Where the link lies: at the settings file's name, the sets file's name, the sets folder's name; in a
    // sets folder of the link's owner put in the place of the folder before the start, or at the store's
    // read of the sets file (and put back before its write); at the sets file's name, put there between the
    // store's first look at the name and its read; at the settings file's name, leading to a file of the
    // link's owner's own.
    enum class What {
        Settings,
        Sets,
        SetsFolder,
        TheirFolder,
        SwappedAtTheRead,
        SwappedAtTheReadAndBack,
        LinkedAtTheRead,
        SettingsToTheirFile
    };
    bj::yuyanwenzi.wenzi[1385] = "t1385";
    int n = 0;
    for (const mode_t folderMode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
        for (const What what : {What::Settings, What::Sets, What::SetsFolder, What::TheirFolder, What::SwappedAtTheRead,
                                What::SwappedAtTheReadAndBack, What::LinkedAtTheRead, What::SettingsToTheirFile}) {
            for (const uid_t linkOwner : {self, folderOwner, third}) {
                SCOPED_TRACE("folder " + octal(folderMode) + ", file " + std::to_string(static_cast<int>(what)) +
                             ", link of " + std::to_string(linkOwner));
                // A program folder of its own per case, as each run is told of its files once.
                const fs::path app = dir / ("run" + std::to_string(++n));
                fs::create_directories(app);
                if (what != What::SetsFolder) fs::create_directories(app / "bjtxt");
                const bool settings = what == What::Settings || what == What::SettingsToTheirFile;
                // The link's owner's own file, in a folder of his.
                const fs::path theirs = app / "theirs";
                const fs::path target = what == What::Settings              ? own / "profile"
                                        : what == What::Sets                ? own / "data"
                                        : what == What::SetsFolder          ? own / "sets" / "bjyhcs.txt"
                                        : what == What::SettingsToTheirFile ? theirs / "profile"
                                                                            : own / "data";
                if (what == What::SettingsToTheirFile) {
                    fs::create_directory(theirs);
                    ASSERT_EQ(::chown(theirs.c_str(), linkOwner, linkOwner), 0);
                }
                { std::ofstream(target, std::ios::binary) << mine; }
                fs::permissions(target, fs::perms(0600), fs::perm_options::replace);
                if (what == What::SettingsToTheirFile) {
                    ASSERT_EQ(::chown(target.c_str(), linkOwner, linkOwner), 0);
                }
                // The link, and what the user is told of: the link, or the folder it lies in.
                const fs::path link = settings                   ? app / "bjshezhi.ini"
                                      : what == What::SetsFolder ? app / "bjtxt"
                                                                 : app / "bjtxt" / "bjyhcs.txt";
                const bool swapped = what == What::SwappedAtTheRead || what == What::SwappedAtTheReadAndBack;
                const bool back = what == What::SwappedAtTheReadAndBack;
                const fs::path planted = what == What::TheirFolder || swapped ? app / "bjtxt" : link;
                // The link, once the store is done: in the link owner's folder, swapped out again.
                const fs::path linkAfter = back ? app / "bjtxt-theirs" / "bjyhcs.txt" : link;
                // The link's owner's sets folder with the link in it.
                const auto theirFolder = [&] {
                    fs::create_directory(planted);
                    ::chmod(planted.c_str(), 0777);
                    fs::create_symlink(target, link);
                    return ::lchown(planted.c_str(), linkOwner, linkOwner) == 0 &&
                           ::lchown(link.c_str(), linkOwner, linkOwner) == 0;
                };
                if (swapped || what == What::LinkedAtTheRead) {
                    { std::ofstream(link, std::ios::binary) << "\"\"\r\n"; }
                } else if (what == What::TheirFolder) {
                    fs::remove(planted);
                    ASSERT_TRUE(theirFolder());
                } else {
                    fs::create_symlink(what == What::SetsFolder ? own / "sets" : target, link);
                    ASSERT_EQ(::lchown(link.c_str(), linkOwner, linkOwner), 0);
                }
                for (const fs::path& f : {app, app / "bjtxt"}) {
                    if (f == planted) continue;
                    ASSERT_EQ(::chown(f.c_str(), folderOwner, folderOwner), 0);
                    ASSERT_EQ(::chmod(f.c_str(), folderMode), 0);
                }
                plat::setAppPath(app.string());
                boxes.clear();
                bj::yonghucanshu = bj::Yonghucanshu{};
                const size_t descriptors = support::openDescriptors();
                if (settings) {
                    bj::xieShezhi("yuyan", "ztyuyan", "1");
                } else {
                    bj::duYhcs(trap);
                    bj::yonghucanshu.yhcs[1][1][1][1] = "5";
                    int swaps = 0;
                    // The step after the swap: a write's, had the swap come at a write's opening, not the read's.
                    std::optional<plat::WriteStep> next;
                    if (swapped)
                        plat::setWriteWatch([&](plat::WriteStep s) {
                            if (swaps > 0 && !next) {
                                next = s;
                                if (back) {
                                    fs::rename(planted, app / "bjtxt-theirs");
                                    fs::rename(app / "bjtxt-aside", planted);
                                }
                            }
                            if (s != plat::WriteStep::Open || swaps > 0) return;
                            ++swaps;
                            fs::rename(planted, app / "bjtxt-aside");
                            EXPECT_TRUE(theirFolder());
                        });
                    // The store walks the name once to look at it, then again to read it: the link comes as the
                    // second walk begins. The counts outlive the store that the watch sees.
                    int walk = 0, holds = 0;
                    if (what == What::LinkedAtTheRead) {
                        plat::setWriteWatch([&](plat::WriteStep s) { walk += s == plat::WriteStep::Hold; });
                        plat::refuseForeignLinks(link.string());
                        plat::setWriteWatch([&](plat::WriteStep s) {
                            if (s != plat::WriteStep::Hold || ++holds != walk + 1) return;
                            ++swaps;
                            fs::remove(link);
                            fs::create_symlink(target, link);
                            EXPECT_EQ(::lchown(link.c_str(), linkOwner, linkOwner), 0);
                        });
                    }
                    const bool stored = bj::cunYhcs(trap);
                    plat::setWriteWatch(nullptr);
                    EXPECT_EQ(swaps, swapped || what == What::LinkedAtTheRead ? 1 : 0);
                    EXPECT_NE(next, plat::WriteStep::Write);
                    if (back) {
                        EXPECT_TRUE(stored);
                        EXPECT_TRUE(boxes.empty());
                        std::ifstream sets(link, std::ios::binary);
                        const std::string text((std::istreambuf_iterator<char>(sets)),
                                               std::istreambuf_iterator<char>());
                        EXPECT_EQ(text, "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n");
                    }
                }
                EXPECT_EQ(support::openDescriptors(), descriptors);
                EXPECT_TRUE(fs::is_symlink(linkAfter));
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(planted)) || planted == link);
                const fs::path saved = app / (settings ? "bjshezhi.ini" : "bjtxt/bjyhcs.txt");
                const std::string told = "t1340" + saved.string() + "\r\nt1385" + planted.string() + "\r\nt1384";
                const bool toldOfLink = std::any_of(boxes.begin(), boxes.end(),
                                                    [&](const plat::MsgBoxRequest& b) { return b.prompt == told; });
                std::ifstream in(target, std::ios::binary);
                const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (linkOwner == third || back) {
                    EXPECT_EQ(now, mine);
                    EXPECT_EQ(mode(target.string()), 0600u);
                    EXPECT_EQ(toldOfLink, !back);
                    // Nothing else beside the file the link leads to: no copy of its text.
                    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
                              what == What::SetsFolder || what == What::SettingsToTheirFile ? 1 : 2);
                    // Nor anywhere in the program folder.
                    for (const auto& e : fs::recursive_directory_iterator(app)) {
                        if (!fs::is_regular_file(e.symlink_status()) || e.path() == target) continue;
                        std::ifstream copy(e.path(), std::ios::binary);
                        EXPECT_NE(std::string((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()),
                                  mine)
                            << e.path();
                    }
                } else {
                    EXPECT_NE(now, mine);
                    EXPECT_FALSE(toldOfLink);
                }
                // The next case's own file.
                for (const auto& e : fs::directory_iterator(target.parent_path()))
                    if (e.path() != own / "sets") fs::remove(e.path());
            }
        }
    }
    fs::remove_all(own);
}

// A link another account puts at the sets file's or the settings file's name after the read walked the name
// and before it opens the file (the seam stands for the moment a swap tried again and again hits) is judged as
// the walk judges every link: one leading to this user's file is neither read nor written through, nothing of
// that file is copied anywhere, and the user is told which file he was saving and which link, not that the
// file could not be read.
TEST_F(Links, ALinkPutAtTheNameAsTheReadOpensItIsJudgedAsALink) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    for (const long n : {1363L, 1384L, 1385L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const fs::path own = dir.string() + "-own";
    fs::remove_all(own);
    fs::create_directories(own);
    fs::permissions(own, fs::perms(0700), fs::perm_options::replace);
    const std::string mine = "mine\r\n";
    int n = 0;
    for (const bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "the settings file" : "the sets file");
        const fs::path app = dir / ("open" + std::to_string(++n));
        fs::create_directories(app / "bjtxt");
        const fs::path name = app / (settings ? "bjshezhi.ini" : "bjtxt/bjyhcs.txt"), target = own / "data";
        { std::ofstream(target, std::ios::binary) << mine; }
        fs::permissions(target, fs::perms(0600), fs::perm_options::replace);
        { std::ofstream(name, std::ios::binary) << (settings ? "[yuyan]\r\nztyuyan=0\r\n" : "\"\"\r\n"); }
        for (const fs::path& f : {app, app / "bjtxt", name}) {
            ASSERT_EQ(::chown(f.c_str(), support::kOtherUser, support::kOtherUser), 0);
            ASSERT_EQ(::chmod(f.c_str(), fs::is_directory(f) ? 0777 : 0666), 0);
        }
        plat::setAppPath(app.string());
        boxes.clear();
        bj::yonghucanshu = bj::Yonghucanshu{};
        if (!settings) bj::duYhcs(trap);
        int swaps = 0;
        plat::setWriteWatch([&](plat::WriteStep s) {
            if (s != plat::WriteStep::Open || swaps++ > 0) return;
            fs::remove(name);
            fs::create_symlink(target, name);
            EXPECT_EQ(::lchown(name.c_str(), support::kThirdUser, support::kThirdUser), 0);
        });
        if (settings) {
            bj::xieShezhi("yuyan", "ztyuyan", "1");
        } else {
            bj::yonghucanshu.yhcs[1][1][1][1] = "5";
            EXPECT_FALSE(bj::cunYhcs(trap));
        }
        plat::setWriteWatch(nullptr);
        EXPECT_EQ(swaps, 1);
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), mine);
        EXPECT_EQ(mode(target.string()), 0600u);
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(std::distance(fs::directory_iterator(own), fs::directory_iterator()), 1);
        for (const auto& e : fs::recursive_directory_iterator(app)) {
            if (!fs::is_regular_file(e.symlink_status())) continue;
            std::ifstream copy(e.path(), std::ios::binary);
            EXPECT_NE(std::string((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()), mine)
                << e.path();
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "t1340" + name.string() + "\r\nt1385" + name.string() + "\r\nt1384");
        fs::remove(target);
    }
    fs::remove_all(own);
}

// A damaged sets file behind a link (this user's own, or the administrator's to a third account's file) is
// kept as a copy beside the file where it really lies, not beside the link in the program folder, and no one
// may read the copy who could not read the file: it has the file's read bits at most, and its group.
TEST_F(Links, ADamagedFileBehindALinkIsCopiedWhereItLiesAndNoMoreReadable) {
    for (const long n : {1361L, 1362L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string damaged = "\"#1-1-1 5 " + std::string(12, ' ') + "#1-2-1 3";
    struct Case {
        mode_t folder, file;
    };
    int n = 0;
    for (const Case c : {Case{0777, 0640}, Case{0777, 0600}, Case{0755, 0644}, Case{02775, 0660}}) {
        SCOPED_TRACE("program folder " + octal(c.folder) + ", file " + octal(c.file));
        const fs::path app = dir / ("copy" + std::to_string(++n)), data = dir / ("data" + std::to_string(n));
        fs::create_directories(app / "bjtxt");
        fs::create_directories(data);
        for (const fs::path& f : {app, app / "bjtxt"}) ::chmod(f.c_str(), c.folder);
        const fs::path file = data / "sets.txt";
        { std::ofstream(file, std::ios::binary) << damaged; }
        ::chmod(file.c_str(), c.file);
        // The file's group, where the tests may give it one: the copy keeps it.
        const bool group = ::geteuid() == 0 && ::chown(file.c_str(), static_cast<uid_t>(-1), support::kOtherUser) == 0;
        fs::create_symlink(file, app / "bjtxt" / "bjyhcs.txt");
        plat::setAppPath(app.string());
        boxes.clear();
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duYhcs(trap);
        bj::yonghucanshu.yhcs[2][1][1][1] = "new";
        ASSERT_TRUE(bj::cunYhcs(trap));
        const fs::path copy = data / "sets-损坏.txt";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt,
                  "t1361\r\n" + (app / "bjtxt" / "bjyhcs.txt").string() + "\r\nt1362\r\n" + copy.string());
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), damaged);
        EXPECT_EQ(mode(copy.string()), c.file);
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        if (group) {
            EXPECT_EQ(st.st_gid, support::kOtherUser);
        }
        // Nothing beside the link.
        EXPECT_EQ(std::distance(fs::directory_iterator(app / "bjtxt"), fs::directory_iterator()), 1);
    }
}

// A link another account put at the settings file's name to a file of his own in a folder of his own (here
// one he made read-only) is not followed, as any other link of his: the user is told which file he was saving
// and which part of its name that account made, and the file stays as it was.
TEST_F(Links, ALinkAnotherAccountMadeToAFileOfHisOwnIsNotFollowedEither) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    for (const long n : {1343L, 1384L, 1385L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const fs::path app = dir / "app", theirs = dir / "theirs", file = theirs / "profile.ini";
    fs::create_directories(app);
    fs::create_directories(theirs);
    { std::ofstream(file, std::ios::binary) << "[yuyan]\r\nztyuyan=0\r\n"; }
    ASSERT_EQ(::chmod(app.c_str(), 0777), 0);
    for (const fs::path& f : {theirs, file}) ASSERT_EQ(::chown(f.c_str(), support::kThirdUser, support::kThirdUser), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const fs::path link = app / "bjshezhi.ini";
    fs::create_symlink(file, link);
    ASSERT_EQ(::lchown(link.c_str(), support::kThirdUser, support::kThirdUser), 0);
    plat::setAppPath(app.string());
    bj::xieShezhi("yuyan", "ztyuyan", "1");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1340" + link.string() + "\r\nt1385" + link.string() + "\r\nt1384");
    EXPECT_EQ(get("theirs/profile.ini"), "[yuyan]\r\nztyuyan=0\r\n");
}

// The exit judges what it must tell from the sets file as it is now: a set the run stored and wrote, whose file
// another account removed since, is in no file; the exit's write, failing on a full disk, says so. The exit
// that writes puts the run's sets back into a file.
TEST_F(Links, TheExitTellsASetLostWithTheFileRemovedSinceTheStore) {
    bj::yuyanwenzi.wenzi[1341] = "t1341";
    const std::string file = path("bjtxt/bjyhcs.txt"), set = "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n";
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "the exit's write fails" : "the exit writes");
        boxes.clear();
        fs::remove(file);
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duYhcs(trap);
        bj::yonghucanshu.yhcs[1][1][1][1] = "5";
        ASSERT_TRUE(bj::cunYhcs(trap));
        fs::remove(file);
        if (full) plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, 0, ENOSPC});
        EXPECT_EQ(bj::xieYhcs(trap), !full);
        plat::setWriteFault(std::nullopt);
        if (full) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, "t1340" + file + "\r\nt1341");
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(get("bjtxt/bjyhcs.txt"), set);
        }
    }
}

}  // namespace
}  // namespace shelltest
