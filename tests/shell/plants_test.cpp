// What another account plants in a shared program folder (a link at a file's or the sets folder's name, a
// sets folder of his own in the place of the program's) leads the user's run to nothing that is not the
// planter's own: the run's start, two settings writes, two stores and its exit read, copy, replace, make or
// change the mode of no file of the user's, of a third account's or of the administrator's, and make no new
// name; the user is told which file he was saving and which part was planted. Rows run as an ordinary
// account (the tests' other user) and as the administrator.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "otherrun.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "shell/yhcswenjian.h"
#include "support/other_user.h"
#include "typewin/framework/errlog.h"

namespace shelltest {
namespace {

// The planter (C), and a third account (T) whose group the user's account is in.
constexpr uid_t kPlanter = support::kThirdUser;
constexpr uid_t kThird = 65532;
constexpr gid_t kUsersGroup = support::kOtherUser;

std::string text(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file or folder as its owner left it: what it holds, its mode, owner, group and time.
struct Kept {
    bool operator==(const Kept&) const = default;
    std::string what;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    long long mtime = 0, mtimeNs = 0;
};
using Snapshot = std::map<std::string, Kept>;

// Everything under the folders, and the files named, as they lie now (links not followed).
Snapshot snapshot(const std::vector<fs::path>& roots) {
    Snapshot s;
    const auto take = [&](const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return;
        Kept k{S_ISREG(st.st_mode)   ? text(p)
               : S_ISLNK(st.st_mode) ? "link " + fs::read_symlink(p).string()
                                     : "folder",
               st.st_mode & 07777,
               st.st_uid,
               st.st_gid,
               st.st_mtim.tv_sec,
               st.st_mtim.tv_nsec};
        s[p.string()] = k;
    };
    for (const fs::path& r : roots) {
        take(r);
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(r, ec))) continue;
        for (fs::recursive_directory_iterator it(r, ec), end; !ec && it != end; it.increment(ec)) take(it->path());
    }
    return s;
}

class Plants : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        bj::tianMulu();
        bj::setYhcsBaoliu(false);
        for (long n = 1340; n <= 1386; ++n) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
        world = dir.string() + "-world";
        fs::remove_all(world);
        fs::create_directories(world);
        ::chmod(world.c_str(), 0755);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(world, ec);
        ProgramFolder::TearDown();
    }
    // The user's run in the program folder: its start, two settings changes, two stores (of family 1's first
    // component) and its exit; every message it was shown, each after a line end. As the user (an ordinary
    // account, in a child process) or, with asRoot, as the administrator.
    std::string usersRun(bool asRoot) {
        return asRoot ? run(1)
                      : runAs(support::kOtherUser, support::kOtherUser, support::kOtherUser, [this] { return run(1); });
    }
    std::string run(int family) {
        bj::ErrorTrap trap{bj::kFormzhuaLoad};
        boxes.clear();
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duShezhiXiang(trap);
        bj::duYhcs(trap);
        bj::xieShezhi("yuyan", "ztyuyan", "1");
        bj::xieShezhi("CADbanben", "banbenxuhao", "2");
        bj::yonghucanshu.yhcs[family][1][1][1] = "5";
        bj::cunYhcs(trap);
        bj::yonghucanshu.yhcs[family][1][1][2] = "6";
        bj::cunYhcs(trap);
        bj::xieYhcs(trap);
        std::string r;
        for (const plat::MsgBoxRequest& b : boxes) r += "\n" + b.prompt;
        return r;
    }
    // What `act` does, as the account `user` (group `group`, also in `also`), in a child process: what it
    // answers.
    std::string runAs(uid_t user, gid_t group, gid_t also, const std::function<std::string()>& act) {
        int out[2];
        if (::pipe(out) != 0) return "no pipe";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            if (!support::becomeUser(user, group, also)) ::_exit(3);
            const std::string r = act();
            (void)!::write(out[1], r.data(), r.size());
            ::_exit(0);
        }
        ::close(out[1]);
        const std::string r = support::readToEnd(out[0]);
        EXPECT_TRUE(endedWell(pid, kHangMs)) << "the user's run failed or did not end in time";
        return r;
    }
    fs::path world;

    // Whether the account (group `group`, also in `also`) may open the file with these flags.
    bool opensAs(uid_t user, gid_t group, gid_t also, const fs::path& f, int flags) {
        return runAs(user, group, also, [&] {
                   const int fd = ::open(f.c_str(), flags | O_CLOEXEC);
                   if (fd >= 0) ::close(fd);
                   return std::string(fd >= 0 ? "1" : "0");
               }) == "1";
    }
};

std::string octal(mode_t m) {
    char b[16];
    std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(m));
    return b;
}

bool owned(const fs::path& f, uid_t user, gid_t group, mode_t mode) {
    return ::lchown(f.c_str(), user, group) == 0 && (fs::is_symlink(f) || ::chmod(f.c_str(), mode) == 0);
}

TEST_F(Plants, NothingAnotherAccountPlantsLeadsTheUsersRunToAFileNotHis) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    // Whose file the plant leads to, and where it lies: in a folder of its owner's (the user's own folder,
    // the third account's group folder or private folder), or in /tmp; or a name no file has yet; or the
    // planter's own file, holding no sets, in /tmp (a folder not his: the write would make names there) or in
    // a folder of his, which the user may not write or may.
    enum class Target { Own, GroupWritable, ReadableOnly, Private, NewName, PlantersOwn };
    enum class Where { OwnersFolder, Tmp, PlantersFolder, PlantersOpenFolder };
    // How: a link at the sets file's name, at the settings file's name, at the sets folder's name (to the
    // target's folder); a sets folder of the planter's in the program's place with his link in it, or with the
    // target file itself moved into it; where the sets folder is the administrator's link to the shop's data
    // folder in a group folder, a folder of his with his link in it put in the data folder's place; the third
    // account's link to his own file, which the planter moved to the sets file's or the settings file's name.
    enum class Plant {
        SetsLink,
        SettingsLink,
        SetsFolderLink,
        HisFolderWithLink,
        HisFolderWithTheFile,
        HisFolderInPlaceOfTheShopsData,
        ThirdsLinkMovedToSets,
        ThirdsLinkMovedToSettings
    };
    const char* const targetNames[] = {"the user's own", "group-writable", "readable only",
                                       "private",        "a new name",     "the planter's own"};
    const char* const plantNames[] = {"link at bjtxt/bjyhcs.txt",
                                      "link at bjshezhi.ini",
                                      "link at bjtxt",
                                      "his bjtxt with his link",
                                      "his bjtxt with the file in it",
                                      "his folder in place of the shop's data",
                                      "the third's link moved to bjtxt/bjyhcs.txt",
                                      "the third's link moved to bjshezhi.ini"};
    const char* const whereNames[] = {" in its owner's folder", " in /tmp", " in his folder",
                                      " in his folder open to all"};
    int row = 0, toldRows = 0, rows = 0;
    for (const bool asRoot : {false, true}) {
        const uid_t user = asRoot ? 0 : support::kOtherUser;
        for (const mode_t folderMode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
            for (const Plant plant :
                 {Plant::SetsLink, Plant::SettingsLink, Plant::SetsFolderLink, Plant::HisFolderWithLink,
                  Plant::HisFolderWithTheFile, Plant::HisFolderInPlaceOfTheShopsData, Plant::ThirdsLinkMovedToSets,
                  Plant::ThirdsLinkMovedToSettings}) {
                for (const Target target : {Target::Own, Target::GroupWritable, Target::ReadableOnly, Target::Private,
                                            Target::NewName, Target::PlantersOwn}) {
                    for (const Where where :
                         {Where::OwnersFolder, Where::Tmp, Where::PlantersFolder, Where::PlantersOpenFolder}) {
                        const bool inHisFolder = where == Where::PlantersFolder || where == Where::PlantersOpenFolder;
                        const bool thirdsLink =
                            plant == Plant::ThirdsLinkMovedToSets || plant == Plant::ThirdsLinkMovedToSettings;
                        // The sets folder's link leads to a folder; the file moved into his folder lies there.
                        if ((where == Where::Tmp && plant == Plant::SetsFolderLink) ||
                            (where != Where::OwnersFolder && plant == Plant::HisFolderWithTheFile))
                            continue;
                        if (target == Target::NewName && plant == Plant::HisFolderWithTheFile) continue;
                        if (target == Target::PlantersOwn && (where == Where::OwnersFolder || thirdsLink ||
                                                              plant == Plant::HisFolderInPlaceOfTheShopsData))
                            continue;
                        if (inHisFolder != (target == Target::PlantersOwn) && where != Where::Tmp) continue;
                        // The third account's link to his own group-writable or private file, in his folder.
                        if (thirdsLink && (where != Where::OwnersFolder ||
                                           (target != Target::GroupWritable && target != Target::Private)))
                            continue;
                        ++row;
                        SCOPED_TRACE(std::string(asRoot ? "the administrator" : "an ordinary account") + ", folder " +
                                     octal(folderMode) + ", " + plantNames[static_cast<int>(plant)] + " to " +
                                     targetNames[static_cast<int>(target)] + whereNames[static_cast<int>(where)]);
                        const fs::path r = world / std::to_string(row);
                        const fs::path userFolder = r / "user", groupFolder = r / "group",
                                       privateFolder = r / "private", plantersFolder = r / "his",
                                       tmp = fs::temp_directory_path();
                        fs::create_directories(userFolder);
                        fs::create_directories(groupFolder);
                        fs::create_directories(privateFolder);
                        fs::create_directories(plantersFolder);
                        ASSERT_TRUE(owned(r, 0, 0, 0755) && owned(userFolder, user, user, 0700) &&
                                    owned(groupFolder, kThird, kUsersGroup, 02770) &&
                                    owned(privateFolder, kThird, kThird, 0700) &&
                                    owned(plantersFolder, kPlanter, kPlanter,
                                          where == Where::PlantersOpenFolder ? 0777 : 0755));
                        const std::string secret = "secret of row " + std::to_string(row) + "\r\n";
                        // The target: its folder, its name, its owner and mode.
                        const bool own = target == Target::Own;
                        const fs::path folder = where == Where::Tmp         ? tmp
                                                : inHisFolder               ? plantersFolder
                                                : own                       ? userFolder
                                                : target == Target::Private ? privateFolder
                                                : target == Target::NewName ? userFolder
                                                                            : groupFolder;
                        const std::string name = where == Where::Tmp ? "kestrune_plant_" + std::to_string(::getpid()) +
                                                                           "_" + std::to_string(row) + "_bjyhcs.txt"
                                                                     : "bjyhcs.txt";
                        const fs::path file = folder / name;
                        fs::remove(file);
                        if (target != Target::NewName) {
                            { std::ofstream(file, std::ios::binary) << secret; }
                            const mode_t mode = own || target == Target::Private  ? 0600
                                                : target == Target::GroupWritable ? 0660
                                                                                  : 0640;
                            const bool his = target == Target::PlantersOwn;
                            ASSERT_TRUE(his ? owned(file, kPlanter, kPlanter, 0666)
                                            : owned(file, own ? user : kThird, own ? user : kUsersGroup, mode));
                        }
                        // The program folder, with the sets folder, as the administrator put them there.
                        const fs::path app = r / "app", sets = app / "bjtxt";
                        fs::create_directories(sets);
                        ASSERT_TRUE(owned(app, 0, kUsersGroup, folderMode) && owned(sets, 0, kUsersGroup, folderMode));
                        const auto planted = [](const fs::path& to, const fs::path& at, uid_t maker = kPlanter) {
                            fs::create_symlink(to, at);
                            return ::lchown(at.c_str(), maker, maker) == 0;
                        };
                        const auto hisFolder = [&] {
                            fs::remove_all(sets);
                            fs::create_directory(sets);
                            return owned(sets, kPlanter, kPlanter, 0777);
                        };
                        fs::path plantedPart;
                        switch (plant) {
                        case Plant::SetsLink:
                            plantedPart = sets / "bjyhcs.txt";
                            ASSERT_TRUE(planted(file, plantedPart));
                            break;
                        case Plant::SettingsLink:
                            plantedPart = app / "bjshezhi.ini";
                            ASSERT_TRUE(planted(file, plantedPart));
                            break;
                        case Plant::SetsFolderLink:
                            plantedPart = sets;
                            fs::remove_all(sets);
                            ASSERT_TRUE(planted(folder, sets));
                            break;
                        case Plant::HisFolderWithLink:
                            plantedPart = sets;
                            ASSERT_TRUE(hisFolder() && planted(file, sets / "bjyhcs.txt"));
                            break;
                        case Plant::HisFolderWithTheFile:
                            plantedPart = sets;
                            ASSERT_TRUE(hisFolder());
                            fs::rename(file, sets / "bjyhcs.txt");
                            break;
                        case Plant::HisFolderInPlaceOfTheShopsData: {
                            // The administrator's link to the data folder of the shop's admin account (the
                            // third account), in a group folder of the administrator's; the planter, who may
                            // write that folder, puts a folder of his own in the data folder's place.
                            // His folder is what the administrator's link names: the link in it is his part
                            // told.
                            const fs::path shop = r / "shop", data = shop / "data";
                            plantedPart = data / "bjyhcs.txt";
                            fs::create_directories(data);
                            fs::remove_all(sets);
                            fs::create_symlink(data, sets);
                            ASSERT_TRUE(owned(shop, 0, kUsersGroup, 02777) && owned(data, kPlanter, kPlanter, 0777) &&
                                        planted(file, plantedPart));
                            break;
                        }
                        case Plant::ThirdsLinkMovedToSets:
                        case Plant::ThirdsLinkMovedToSettings: {
                            // Made by the third account in a folder of his that the planter may write, and moved
                            // from there by the planter (a link keeps its maker).
                            const fs::path made = groupFolder / "link";
                            plantedPart =
                                plant == Plant::ThirdsLinkMovedToSets ? sets / "bjyhcs.txt" : app / "bjshezhi.ini";
                            ASSERT_TRUE(planted(file, made, kThird));
                            fs::rename(made, plantedPart);
                            break;
                        }
                        }
                        const fs::path inPlace = plant == Plant::HisFolderWithTheFile ? sets / "bjyhcs.txt" : file;
                        // A copy of it beside it, where it lies.
                        const fs::path copy = folder / (file.stem().string() + "-损坏.txt");
                        const std::vector<fs::path> others = {userFolder, groupFolder, privateFolder, plantersFolder,
                                                              file,       inPlace,     copy};
                        const Snapshot before = snapshot(others);
                        plat::setAppPath(app.string());
                        const std::string told = usersRun(asRoot);
                        // Every file of every account as it was, and no new name beside them.
                        EXPECT_EQ(snapshot(others), before);
                        EXPECT_EQ(fs::exists(fs::symlink_status(inPlace)), target != Target::NewName);
                        // Nothing of the file's text anywhere else.
                        for (const auto& [p, k] : snapshot({app, r})) {
                            if (p != inPlace.string()) {
                                EXPECT_EQ(k.what.find("secret of row"), std::string::npos) << p;
                            }
                        }
                        // Told, naming the file being saved and the part planted.
                        const bool settingsFile =
                            plant == Plant::SettingsLink || plant == Plant::ThirdsLinkMovedToSettings;
                        const std::string saved = (settingsFile ? app / "bjshezhi.ini" : sets / "bjyhcs.txt").string();
                        const bool toldOfIt = told.find("\nt1340" + saved + "\r\nt1385" + plantedPart.string() +
                                                        "\r\nt1384") != std::string::npos;
                        EXPECT_TRUE(toldOfIt) << told;
                        toldRows += toldOfIt ? 1 : 0;
                        ++rows;
                        if (where == Where::Tmp) fs::remove(file);
                        fs::remove_all(r);
                    }
                }
            }
        }
    }
    EXPECT_EQ(toldRows, rows);
}

// What the shop's own setups put in the way, run as an ordinary account: the user's own link to a file of a
// third account's (his choice), the administrator's link, the program folder owner's link below it, a link
// above the program folder that the owner of the group folder it lies in made, or that lies in a folder only
// its owner may write: each is followed; the run's settings and sets go to the file it leads to, and nothing
// is told. Another account's link to a file of his own in a folder of his own is not followed: who put it there
// cannot be told from its maker; the user is told, and the file stays as it was.
TEST_F(Plants, WhatTheShopsOwnSetupsPutInTheWayLeadsTheRunWhereItPoints) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    constexpr uid_t kAdmin = 65531;
    const uid_t user = support::kOtherUser;
    struct Case {
        const char* what;
        uid_t linkOwner;
        bool above;     // the link leads to the program folder (the files lie in it), else to the sets file
        bool adminApp;  // the program folder is the admin account's, handed over without what lies in it
        bool hisOwn;    // the link leads to its maker's own file in a folder of his own
    };
    const Case cases[] = {
        {"the user's own link", user, false, false, false},
        {"the administrator's link", 0, false, false, false},
        {"the program folder owner's link below it", kAdmin, false, true, false},
        {"a link above, made by the owner of the group folder it lies in", kAdmin, true, false, false},
        {"a link above, in a folder only its owner may write, made by another", kThird, true, false, false},
        {"another account's link to his own file in his own folder", kPlanter, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path r = world / std::to_string(++n), real = r / "real", group = r / "group", his = r / "his";
        for (const fs::path& f : {real / "bjtxt", group, his}) fs::create_directories(f);
        ASSERT_TRUE(owned(r, 0, 0, 0755) && owned(group, kThird, kUsersGroup, 02770) &&
                    owned(his, kPlanter, kPlanter, 0777));
        ASSERT_TRUE(owned(real, c.adminApp ? kAdmin : 0, kUsersGroup, c.adminApp ? 02775 : 0777) &&
                    owned(real / "bjtxt", 0, kUsersGroup, c.adminApp ? 02775 : 0777));
        // The file a link below leads to: a third account's the user may write, or the link's maker's own.
        const fs::path target = c.hisOwn ? his / "sets.txt" : group / "sets.txt";
        { std::ofstream(target, std::ios::binary) << "\"\"\r\n"; }
        ASSERT_TRUE(c.hisOwn ? owned(target, kPlanter, kPlanter, 0666) : owned(target, kThird, kUsersGroup, 0660));
        fs::path app = real;
        if (c.above) {
            // The shop's group folder (the admin account's), or one only the administrator may write.
            const bool groupFolder = c.linkOwner == kAdmin;
            const fs::path shop = r / "shop";
            fs::create_directories(shop);
            ASSERT_TRUE(groupFolder ? owned(shop, kAdmin, kUsersGroup, 02775) : owned(shop, 0, 0, 0755));
            app = shop / "kestrune";
            fs::create_symlink(real, app);
            ASSERT_EQ(::lchown(app.c_str(), c.linkOwner, c.linkOwner), 0);
        } else {
            const fs::path link = real / "bjtxt" / "bjyhcs.txt";
            fs::create_symlink(target, link);
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        }
        plat::setAppPath(app.string());
        const std::string told = usersRun(false);
        EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, (real / "bjshezhi.ini").string()), "1");
        const fs::path sets = c.above ? real / "bjtxt" / "bjyhcs.txt" : target;
        if (c.hisOwn) {
            // His file as he left it, and the user told which file he was saving and which link.
            const fs::path link = real / "bjtxt" / "bjyhcs.txt";
            EXPECT_NE(told.find("\nt1340" + link.string() + "\r\nt1385" + link.string() + "\r\nt1384"),
                      std::string::npos)
                << told;
            EXPECT_EQ(text(sets), "\"\"\r\n");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, kPlanter);
            EXPECT_EQ(st.st_mode & 07777, 0666u);
            EXPECT_EQ(std::distance(fs::directory_iterator(his), fs::directory_iterator()), 1);
            continue;
        }
        EXPECT_EQ(told, "");
        EXPECT_EQ(text(sets), "\"#1-1-1 5 6 " + std::string(11, ' ') + "\"\r\n");
    }
}

// The shop's data folder as its admin account made it in the administrator's group folder (kdata, with the
// program's bjtxt in it), and the administrator's link at the program's bjtxt naming that folder, the bjtxt
// inside it or a folder deeper in it: two members of the group run the program one after the other, and each
// run, its first store included, keeps its settings and its sets and is told nothing, with or without a sets
// file of the admin account's there, which each store replaces by a whole file as everywhere else.
TEST_F(Plants, EveryMemberStoresThroughTheAdministratorsLinkIntoTheShopsData) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    constexpr uid_t kAdmin = 65531, kMember = 65530;
    int n = 0;
    for (const char* named : {"", "bjtxt", "sets/bjtxt"}) {
        for (const bool setsFile : {false, true}) {
            SCOPED_TRACE(std::string("the link names kdata") + (*named ? "/" : "") + named +
                         (setsFile ? ", a sets file there" : ", no sets file yet"));
            const fs::path r = world / ("shop" + std::to_string(++n)), app = r / "app", shop = r / "shop",
                           kdata = shop / "kdata", data = *named ? kdata / named : kdata;
            fs::create_directories(app);
            fs::create_directories(data);
            ASSERT_TRUE(owned(r, 0, 0, 0755) && owned(app, 0, kUsersGroup, 02775) &&
                        owned(shop, 0, kUsersGroup, 02775));
            for (fs::path f = data; f != shop; f = f.parent_path()) ASSERT_TRUE(owned(f, kAdmin, kUsersGroup, 02775));
            fs::create_symlink(data, app / "bjtxt");
            const fs::path sets = data / "bjyhcs.txt";
            if (setsFile) {
                { std::ofstream(sets, std::ios::binary) << "\"\"\r\n"; }
                ASSERT_TRUE(owned(sets, kAdmin, kUsersGroup, 0660));
            }
            plat::setAppPath(app.string());
            EXPECT_EQ(runAs(support::kOtherUser, support::kOtherUser, support::kOtherUser, [this] { return run(1); }),
                      "");
            EXPECT_EQ(runAs(kMember, kMember, kUsersGroup, [this] { return run(2); }), "");
            const std::string stored = text(sets);
            for (const char* set : {"#1-1-1 5 6 ", "#2-1-1 5 6 "})
                EXPECT_NE(stored.find(set), std::string::npos) << set << " in " << stored;
            EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, (app / "bjshezhi.ini").string()), "1");
            EXPECT_FALSE(fs::exists(kdata / "bjyhcs-损坏.txt"));
            // Each store replaced the file by a whole one (none wrote the admin account's file in place).
            struct stat st {};
            EXPECT_TRUE(::stat(sets.c_str(), &st) == 0 && st.st_uid == kMember) << st.st_uid;
        }
    }
}

// A plain file of another account's, moved to the settings file's name from a folder the mover may write (nothing
// planted on the way): the run that merges its keys into it and writes it back makes it readable by no account
// that could not read it before. It keeps its mode and its group, whoever writes it: the administrator (its
// whole run), or an ordinary account that may write it (a member of its group, whose own group is another: its
// write of a setting, which makes the file its own).
TEST_F(Plants, AFileAnotherAccountMovesToTheSettingsNameIsReadableByNoOneNew) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    constexpr uid_t kMember = 65530;
    struct Case {
        const char* what;
        uid_t user;  // 0: the administrator
        mode_t file;
        gid_t group;
        bool wholeRun;
    };
    const Case cases[] = {
        {"the administrator, a private file", 0, 0600, kThird, true},
        {"the administrator, a file for its group", 0, 0660, kThird, true},
        {"an ordinary account, a private file", support::kOtherUser, 0600, kThird, true},
        {"a member of the file's group", kMember, 0660, kUsersGroup, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const mode_t folderMode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
            SCOPED_TRACE(std::string(c.what) + ", folder " + octal(folderMode));
            const fs::path r = world / ("moved" + std::to_string(++n)), app = r / "app", ini = app / "bjshezhi.ini";
            fs::create_directories(app / "bjtxt");
            ASSERT_TRUE(owned(r, 0, 0, 0755) && owned(app, 0, kUsersGroup, folderMode) &&
                        owned(app / "bjtxt", 0, kUsersGroup, folderMode));
            { std::ofstream(ini, std::ios::binary) << "secret\r\n"; }
            ASSERT_TRUE(owned(ini, kThird, c.group, c.file));
            plat::setAppPath(app.string());
            if (c.user == 0) {
                run(1);
            } else {
                runAs(c.user, c.user, kUsersGroup, [&] {
                    if (c.wholeRun) return run(1);
                    bj::xieShezhi("yuyan", "ztyuyan", "1");
                    return std::string();
                });
            }
            struct stat st {};
            ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777 & ~c.file & 0444, 0u) << octal(st.st_mode & 07777);
            if (st.st_gid != c.group) {
                EXPECT_EQ(st.st_mode & 0070, 0u) << "group " << st.st_gid;
            }
            EXPECT_NE(text(ini).find("secret"), std::string::npos);
        }
    }
}

// A shop's runs in turn in its program folder: root or the shop's admin account first (a whole run), then two
// members, A and B, of one primary group or each with a group of his own and the shop's group besides; a run
// that only starts and quits among them. No run takes from a member what he could open the files for, every
// run's settings and sets are kept, nothing is told, and both members may read and write both files after each
// run: also where only a file's owner may replace a file (01777), so that the others rewrite it in place.
TEST_F(Plants, EveryRunOfAShopKeepsItsSettingsAndSets) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    constexpr uid_t kAdmin = 65531, kA = 65530, kB = 65529;
    constexpr gid_t kShop = kUsersGroup;
    int n = 0;
    for (const mode_t folderMode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
        for (const bool adminFirst : {false, true}) {
            for (const bool oneGroup : {true, false}) {
                SCOPED_TRACE(std::string("folder ") + octal(folderMode) + (adminFirst ? ", the admin" : ", root") +
                             " first, members of " + (oneGroup ? "one primary group" : "groups of their own"));
                const fs::path app = world / ("shop" + std::to_string(++n)), ini = app / "bjshezhi.ini",
                               sets = app / "bjtxt" / "bjyhcs.txt";
                fs::create_directories(app / "bjtxt");
                const uid_t owner = adminFirst ? kAdmin : 0;
                // A folder open to all keeps its maker's group; the others are the shop's.
                const gid_t folderGroup = folderMode == 0777 ? owner : kShop;
                ASSERT_TRUE(owned(app, owner, folderGroup, folderMode) &&
                            owned(app / "bjtxt", owner, folderGroup, folderMode));
                plat::setAppPath(app.string());
                // What each member may open each file for: read, write (one child of each member's).
                const auto access = [&] {
                    std::string a;
                    for (const uid_t member : {kA, kB}) {
                        a += runAs(member, oneGroup ? kShop : member, kShop, [&] {
                            std::string r;
                            for (const fs::path& f : {ini, sets}) {
                                for (const int flags : {O_RDONLY, O_WRONLY}) {
                                    const int fd = ::open(f.c_str(), flags | O_CLOEXEC);
                                    r += fd >= 0 ? '1' : '0';
                                    if (fd >= 0) ::close(fd);
                                }
                            }
                            return r;
                        });
                    }
                    return a;
                };
                struct Run {
                    uid_t user;
                    const char* language;  // empty: the run only starts and quits
                    int family;
                };
                const Run runs[] = {{owner, "1", 1}, {kA, "", 0}, {kB, "2", 2}, {kA, "1", 3}, {kB, "", 0}};
                std::string language, stored, could = access();
                for (const Run& run : runs) {
                    SCOPED_TRACE("the run of " + std::to_string(run.user));
                    const gid_t group = run.user == 0 ? 0 : oneGroup && run.user != kAdmin ? kShop : run.user;
                    const auto act = [&] {
                        bj::ErrorTrap trap{bj::kFormzhuaLoad};
                        boxes.clear();
                        bj::yonghucanshu = bj::Yonghucanshu{};
                        bj::duShezhiXiang(trap);
                        bj::duYhcs(trap);
                        if (*run.language) {
                            bj::xieShezhi("yuyan", "ztyuyan", run.language);
                            bj::yonghucanshu.yhcs[run.family][1][1][1] = "5";
                            bj::cunYhcs(trap);
                        }
                        bj::xieYhcs(trap);
                        std::string r;
                        for (const plat::MsgBoxRequest& b : boxes) r += "\n" + b.prompt;
                        return r;
                    };
                    const std::string told = run.user == 0 ? act() : runAs(run.user, group, kShop, act);
                    const std::string can = access();
                    for (size_t i = 0; i < can.size(); ++i) EXPECT_FALSE(could[i] == '1' && can[i] == '0') << i;
                    could = can;
                    EXPECT_EQ(told, "");
                    EXPECT_EQ(can, std::string(can.size(), '1'));
                    if (*run.language) {
                        language = run.language;
                        stored += "#" + std::to_string(run.family) + "-1-1 5 ";
                    }
                    EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini.string()), language);
                    for (size_t at = 0; at < stored.size(); at = stored.find('#', at + 1)) {
                        const std::string set = stored.substr(at, stored.find('#', at + 1) - at);
                        EXPECT_NE(text(sets).find(set), std::string::npos) << set << " in " << text(sets);
                    }
                }
                fs::remove_all(app);
            }
        }
    }
}

// A file narrower than the folder's share at the settings or sets name: the shop admin account's own 0660 file of
// the shop's group in a folder open to all (also one where only a file's owner may replace a file, where a member
// rewrites another account's shared file in place) or in a group folder of another group, or a third account's 0660 file
// of a group the user is in, which the planter (who may not read it) moved there from a shared folder. A whole run
// and a second start of an ordinary member or of root leave no text readable by an account that could not read it
// before (the planter, of the folder's group where it is a group's, not of the file's): the member's run leaves the
// file as it is, copies it nowhere (a sets file not read whole included) and tells which file and why; root's
// rewrites it with its owner and mode, root's setting and set in it, and tells nothing (but where it kept the copy
// of a sets file not read whole). And a rewrite that cannot have the file's group, of an ordinary account's
// own 0640 file of a group he is not in, gives the group no bits, nor does the copy of it not read whole.
TEST_F(Plants, AFileNarrowerThanTheFolderIsReadableByNoOneNew) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    constexpr uid_t kAdmin = 65531, kMember = 65530, kOutsider = kPlanter;
    constexpr gid_t kShop = kUsersGroup, kOtherGroup = 65528;
    int n = 0;
    for (const bool asRoot : {false, true}) {
        for (const bool thirds : {false, true}) {
            for (const mode_t folderMode : {mode_t{0777}, mode_t{02775}, mode_t{01777}}) {
                // Root replaces any file of a sticky folder as of any other: only the members' in-place rewrite.
                if (asRoot && folderMode == 01777) continue;
                // The sets file not read whole (a copy of it would be kept before it was rewritten), and for root
                // also read whole, where nothing is to be told.
                struct Shared {
                    const char* name;
                    bool damaged;
                };
                for (const auto& [name, damaged] : {Shared{"bjshezhi.ini", false}, Shared{"bjtxt/bjyhcs.txt", true},
                                                    Shared{"bjtxt/bjyhcs.txt", false}}) {
                    const bool settings = std::string(name) == "bjshezhi.ini";
                    if (!asRoot && !settings && !damaged) continue;
                    SCOPED_TRACE(std::string(asRoot ? "root" : "a member") + ", " +
                                 (thirds ? "a third account's file moved to " : "the admin's own ") + name +
                                 (damaged ? " not read whole" : "") + ", folder " + octal(folderMode));
                    const fs::path app = world / ("narrow" + std::to_string(++n)), file = app / name;
                    fs::create_directories(app / "bjtxt");
                    // The folder open to all, or to a group the file's is not.
                    const gid_t folderGroup = folderMode == 02775 ? kOtherGroup : kShop;
                    ASSERT_TRUE(owned(app, 0, folderGroup, folderMode) &&
                                owned(app / "bjtxt", 0, folderGroup, folderMode));
                    const std::string secret = settings ? "[geheim]\r\nwort=secret\r\n"
                                                        : std::string(damaged ? "x" : "") + "\"#7-1-1 secret \"\r\n";
                    { std::ofstream(file, std::ios::binary) << secret; }
                    const uid_t fileOwner = thirds ? kThird : kAdmin;
                    ASSERT_TRUE(owned(file, fileOwner, kShop, 0660));
                    plat::setAppPath(app.string());
                    // A whole run and a second start.
                    const auto act = [&] {
                        std::string r = run(1);
                        bj::ErrorTrap trap{bj::kFormzhuaLoad};
                        boxes.clear();
                        bj::duShezhiXiang(trap);
                        bj::duYhcs(trap);
                        for (const plat::MsgBoxRequest& b : boxes) r += "\n" + b.prompt;
                        return r;
                    };
                    // The member: of the folder's group, and of the file's.
                    const std::string told = asRoot ? act() : runAs(kMember, folderGroup, kShop, act);
                    struct stat st {};
                    ASSERT_EQ(::stat(file.c_str(), &st), 0);
                    EXPECT_EQ(st.st_uid, fileOwner);
                    EXPECT_EQ(st.st_gid, kShop);
                    EXPECT_EQ(st.st_mode & 07777, 0660u);
                    EXPECT_NE(text(file).find("secret"), std::string::npos);
                    for (const auto& [p, k] : snapshot({app})) {
                        if (k.what.find("secret") != std::string::npos) {
                            EXPECT_FALSE(opensAs(kOutsider, kOtherGroup, kOtherGroup, p, O_RDONLY)) << p;
                            // The member's run copies it nowhere.
                            if (!asRoot) {
                                EXPECT_EQ(p, file.string());
                            }
                        }
                    }
                    if (!asRoot) {
                        EXPECT_NE(told.find("\nt1340" + file.string() + "\r\nt1386"), std::string::npos) << told;
                    } else if (settings) {
                        EXPECT_EQ(told, "");
                        EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, file.string()), "1");
                        EXPECT_EQ(bj::getPrivateProfileString("CADbanben", "banbenxuhao", "", 144, file.string()), "2");
                    } else {
                        const std::string copyKept = "\nt1361\r\n" + file.string() + "\r\nt1362\r\n";
                        EXPECT_TRUE(!damaged ? told.empty()
                                             : told.rfind(copyKept, 0) == 0 &&
                                                   told.find('\n', copyKept.size()) == std::string::npos)
                            << told;
                        EXPECT_NE(text(file).find("#1-1-1 5 6 "), std::string::npos) << text(file);
                    }
                    fs::remove_all(app);
                }
            }
        }
    }
    // His own 0640 file of a group he is not in, in a folder of his that shares nothing (only he may write it):
    // the rewrite gives the account's own group nothing, as it gives the copy of a damaged one.
    const fs::path app = world / "own", sets = app / "bjtxt" / "bjyhcs.txt";
    fs::create_directories(app / "bjtxt");
    ASSERT_TRUE(owned(app, kMember, kShop, 0755) && owned(app / "bjtxt", kMember, kShop, 0755));
    { std::ofstream(sets, std::ios::binary) << "\"#7-1-1 secret \"\r\nbroken\r\n"; }
    ASSERT_TRUE(owned(sets, kMember, kThird, 0640));
    plat::setAppPath(app.string());
    EXPECT_EQ(runAs(kMember, kShop, kShop, [this] { return run(1); }).find("t1340"), std::string::npos);
    for (const auto& [p, k] : snapshot({app}))
        if (k.what.find("secret") != std::string::npos) {
            EXPECT_FALSE(opensAs(kAdmin, kShop, kShop, p, O_RDONLY)) << p;
            if (k.gid != kThird) {
                EXPECT_EQ(k.mode & 0070, 0u) << p << " " << octal(k.mode);
            }
        }
}

}  // namespace
}  // namespace shelltest
