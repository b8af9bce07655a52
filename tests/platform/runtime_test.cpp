#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "support/errors.h"
#include "support/other_user.h"

using namespace plat;

using support::errorOf;

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"2x", 2},
        {"abc", 0},
        {"", 0},
        {" 350 ", 350},
        {"1-2", 1},
        {"-12.5", -12.5},
        {".5", 0.5},
        {"2.5.1", 2.5},
        {".", 0},
        {"-", 0},
        {"1 2 3", 123},
        {"1e3", 1000},
        {"1e", 1},
        {"1d2", 100},
        {"&H1F", 31},
        {"&HFFFF", -1},
        {"+7", 7},
        {"3,5", 3},
        // typed by an input method in full-width mode
        {"３５０", 350},
        {"－１２．５", -12.5},
        {"\u3000７", 7},
        {"１ｅ３", 1000},
        {"２ｍｍ", 2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Str, WritesTheClassicNumberForms) {
    struct Case {
        double v;
        const char* str;
        const char* cstr;
    };
    const Case cases[] = {
        {0, " 0", "0"},
        {5, " 5", "5"},
        {-5, "-5", "-5"},
        {0.5, " .5", ".5"},
        {-0.5, "-.5", "-.5"},
        {12.25, " 12.25", "12.25"},
        {0.1 + 0.2, " .3", ".3"},
        {1e15, " 1E+15", "1E+15"},
        {123456789012345.0, " 123456789012345", "123456789012345"},
        {0.0001, " .0001", ".0001"},
        {0.00001, " 1E-05", "1E-05"},
        {3.1415926535, " 3.1415926535", "3.1415926535"},
        {360, " 360", "360"},
        {999999999999999.0, " 999999999999999", "999999999999999"},
        {-100000000000000.0, "-100000000000000", "-100000000000000"},
        {-1234567.891, "-1234567.891", "-1234567.891"},
        {2.0000000000000004, " 2", "2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.v), c.str) << c.v;
        EXPECT_EQ(CStr(c.v), c.cstr) << c.v;
    }
}

// The text of a number is printf's 15 significant digits without trailing zeros, exponent form outside
// 1E-4 .. 1E15, no zero before the point: the same for dimension-like decimals, numbers whose shortest form
// has 15, 16 or 17 digits, rounding midpoints, the ends of the ranges, subnormals and random bit patterns.
TEST(Runtime, NumberTextIsPrintfsFifteenDigits) {
    const auto printfText = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.15G", v);
        std::string t = b;
        const size_t z = t[0] == '-' ? 1 : 0;
        if (t.compare(z, 2, "0.") == 0) t.erase(z, 1);
        return t;
    };
    std::vector<double> v = {0.1,   1.0 / 3, 2.0 / 3,    1e15 - 0.5, 999999999999999.9,       0.00009999999999999999,
                             1e-4,  1.5e-5,  123.45e300, 4.9e-324,   2.2250738585072014e-308, 1.7976931348623157e308,
                             0.125, 1e21,    5e-5,       1234.5,     0.30000000000000004,     100.00000000000001};
    std::mt19937_64 g(20261214);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(g() % 8);
        v.push_back(static_cast<double>(static_cast<int64_t>(g() % 100000000000) - 50000000000) /
                    std::pow(10.0, decimals));
        const uint64_t bits = g();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) v.push_back(d);
        // Midway between two 15-digit numbers, and its neighbours.
        const double m =
            (static_cast<double>(g() % 1000000000000000) + 0.5) * std::pow(10.0, static_cast<int>(g() % 40) - 30);
        v.insert(v.end(), {m, std::nextafter(m, 0.0), std::nextafter(m, 1e308)});
    }
    int bad = 0;
    for (const double d : v)
        if (d != 0 && CStr(d) != printfText(d) && bad++ < 5)
            ADD_FAILURE() << std::hexfloat << d << ": " << CStr(d) << " against " << printfText(d);
    EXPECT_EQ(bad, 0);
}

TEST(Conversions, RoundHalvesToEvenAndFailOnOverflow) {
    EXPECT_EQ(CInt(24.5), 24);
    EXPECT_EQ(CInt(25.5), 26);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), errOverflow);
    EXPECT_EQ(errorOf([] { CInt(-32768.6); }), errOverflow);
    EXPECT_EQ(errorOf([] { CByte(-1); }), errOverflow);
    EXPECT_EQ(errorOf([] { CLng(3e9); }), errOverflow);
    EXPECT_EQ(errorOf([] { toI16(40000); }), errOverflow);
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Int(1.5), 1);
    EXPECT_EQ(Fix(-1.5), -1);
    EXPECT_EQ(IDiv(7, 2), 3);
    EXPECT_EQ(Mod(7.5, 2), 0);  // 7.5 rounds to 8 first
    EXPECT_EQ(errorOf([] { IDiv(1, 0.4); }), errDivZero);
    EXPECT_EQ(errorOf([] { Div(1, 0); }), errDivZero);
}

TEST(Texts, CountCharactersNotBytes) {
    const std::string s = "直径 d1";
    EXPECT_EQ(Len(s), 5);
    EXPECT_EQ(Left(s, 2), "直径");
    EXPECT_EQ(Right(s, 2), "d1");
    EXPECT_EQ(Mid(s, 2, 2), "径 ");
    EXPECT_EQ(Mid(s, 4), "d1");
    EXPECT_EQ(InStr(s, "d1"), 4);
    EXPECT_EQ(InStr(s, "x"), 0);
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(twoDigits(7), "07");
    EXPECT_EQ(errorOf([] { Mid("abc", 0); }), errInvalidCall);
}

TEST(Arrays, RaiseSubscriptOutOfRange) {
    Arr<int, -2, 3> a;
    a[-2] = 1;
    a[3] = 2;
    EXPECT_EQ(a[-2] + a[3], 3);
    EXPECT_EQ(errorOf([&] { a[4] = 0; }), errSubscript);
    EXPECT_EQ(errorOf([&] { (void)a[-3]; }), errSubscript);
    DynArr<double> d;
    EXPECT_EQ(errorOf([&] { d[0] = 1; }), errSubscript);
    d.redim(1, 3);
    d[3] = 4;
    d.redimPreserve(5);
    EXPECT_EQ(d[3], 4);
    EXPECT_EQ(d.ubound(), 5);
}

TEST(Codepage, GbkRoundTripOfSimplifiedAndTraditional) {
    const std::string text = "天圆地方 展開圖 直径Φ120 板厚";
    const std::string gbk = toGbk(text);
    EXPECT_NE(gbk, text);
    EXPECT_EQ(gbk.substr(0, 2), "\xCC\xEC");  // 天 in GBK
    EXPECT_EQ(fromGbk(gbk), text);
    // A character with no GBK form, of each UTF-8 length, becomes one '?' and is counted.
    const struct {
        const char* name;
        std::string utf8;
    } noGbk[] = {{"Arabic beh, 2 bytes", "\xD8\xA8"},
                 {"Thai ko kai, 3 bytes", "\xE0\xB8\x81"},
                 {"an emoji, 4 bytes", "\xF0\x9F\x98\x80"}};
    for (const auto& c : noGbk) {
        int lost = 0;
        EXPECT_EQ(toGbk("a" + c.utf8 + "b", &lost), "a?b") << c.name;
        EXPECT_EQ(lost, 1) << c.name;
    }
    int bad = 0;
    EXPECT_EQ(fromGbk("a\xFF"
                      "b",
                      &bad),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(bad, 1);
}

TEST(TextFile, ReadsAnyLineEndAndWritesCrLfInGbk) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kestrune_textfile_test";
    fs::create_directories(dir);
    const std::string p = (dir / "a.txt").string();
    {
        std::ofstream o(p, std::ios::binary);
        o << toGbk("第一\r\n二\nthree\rfour");
    }
    EXPECT_EQ(readLines(p), (std::vector<std::string>{"第一", "二", "three", "four"}));
    writeLines(p, {"直径", "", "x"});
    EXPECT_EQ(readBytes(p), toGbk("直径\r\n\r\nx\r\n"));
    EXPECT_EQ(errorOf([&] { readLines((dir / "missing.txt").string()); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { readLines((dir / "nofolder" / "x.txt").string()); }), errPathNotFound);
    EXPECT_EQ(errorOf([&] { writeLines((dir / "nofolder" / "x.txt").string(), {"a"}); }), errPathNotFound);
    EXPECT_EQ(joinPath("/p", "bjtxt\\bjwenzijt.txt"), "/p/bjtxt/bjwenzijt.txt");
    fs::remove_all(dir);
}

// One holder at a time, also within one process; a second one waits its time out and is told the lock is
// busy, never hangs. A folder without a lock to be had is neither held nor busy.
TEST(TextFile, AFolderLockHasOneHolderAtATime) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        const FolderLock first(dir.string());
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(first.busy());
        const auto t0 = std::chrono::steady_clock::now();
        const FolderLock second(dir.string(), 50);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(FolderLock(dir.string(), 0).held());  // let go with its holder
    {
        // A lock that joins the one its thread holds takes nothing again and never waits for itself; another
        // thread's joining lock waits as any other, and one of the thread's own after the holder let go takes it.
        std::optional<FolderLock> first(std::in_place, dir.string());
        {
            const FolderLock inner(dir.string(), 60000, FolderLock::Nested::Join);
            EXPECT_TRUE(inner.held());
            EXPECT_FALSE(inner.busy());
        }
        std::thread([&] {
            const FolderLock other(dir.string(), 50, FolderLock::Nested::Join);
            EXPECT_TRUE(other.busy());
        }).join();
        first.reset();
        const FolderLock again(dir.string(), 0, FolderLock::Nested::Join);
        EXPECT_TRUE(again.held());
    }
    const FolderLock missing((dir / "missing").string(), 1000);
    EXPECT_FALSE(missing.held());
    EXPECT_FALSE(missing.busy());
    fs::remove_all(dir);
}

// Between processes: a holder that dies (a kill, a crash) lets go with its end, and a process taking the
// lock again and again, for write after write, cannot keep a waiting one out: the waiter gets its turn at
// the next letting go, before the one that let go has it back.
TEST(TextFile, AFolderLockIsLetGoByADeadHolderAndTakenInTurn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_turn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Where the lock is sure to be let go: long enough never to run out, also on a busy machine.
    constexpr int kLongWait = 60000;
    const auto byte = [](int fd) {
        char c = 0;
        return ::read(fd, &c, 1) == 1 ? c : '?';
    };
    // Another process: takes the lock and says 'h' (held) or 'b' (busy) on `held`; each time it is told on
    // `go`, lets go and at once takes the lock again, as a run writing again and again does, and says so
    // again. It holds what it has until it is killed.
    struct Other {
        pid_t pid = -1;
        int held = -1, go = -1;
    };
    const auto other = [&] {
        int held[2], go[2];
        EXPECT_EQ(::pipe(held), 0);
        EXPECT_EQ(::pipe(go), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(held[0]);
            ::close(go[1]);
            std::optional<FolderLock> lock;
            do {
                lock.reset();
                lock.emplace(dir.string(), kLongWait);
                (void)!::write(held[1], lock->held() ? "h" : "b", 1);
            } while (byte(go[0]) == 'g');
            ::pause();
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(go[0]);
        return Other{pid, held[0], go[1]};
    };
    const auto end = [](const Other& o) {
        ::kill(o.pid, SIGKILL);
        ::waitpid(o.pid, nullptr, 0);
        ::close(o.held);
        ::close(o.go);
    };
    const Other dead = other();
    ASSERT_EQ(byte(dead.held), 'h');
    EXPECT_TRUE(FolderLock(dir.string(), 20).busy());
    end(dead);
    EXPECT_TRUE(FolderLock(dir.string(), 200).held());

    const Other busy = other();
    ASSERT_EQ(byte(busy.held), 'h');
    // As this process begins to wait, the other lets go and takes the lock again.
    const auto kept = setLockSteps([&](LockStep s) {
        if (s == LockStep::Waiting) (void)!::write(busy.go, "g", 1);
    });
    int got = 0, beforeTheOther = 0;
    for (int i = 0; i < 10; ++i) {
        {
            const FolderLock mine(dir.string(), kLongWait);
            if (!mine.held()) break;
            ++got;
            // Meanwhile the other waits: it has not said that it has the lock back.
            pollfd said{busy.held, POLLIN, 0};
            beforeTheOther += ::poll(&said, 1, 0) == 0;
        }
        if (byte(busy.held) != 'h') break;  // back to the other once let go
    }
    setLockSteps(kept);
    EXPECT_EQ(got, 10);
    EXPECT_EQ(beforeTheOther, 10);
    end(busy);
    fs::remove_all(dir);
}

namespace lockname {
namespace fs = std::filesystem;

// What someone may have left at the lock file's name instead of the lock file.
struct Planted {
    const char* what;
    std::function<void(const fs::path& name, const fs::path& outside)> plant;
};
const Planted kPlanted[] = {
    {"a link to a file outside the folder", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); }},
    {"a dangling link", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.string() + "-nowhere", n); }},
    {"a folder", [](const fs::path& n, const fs::path&) { fs::create_directory(n); }},
    {"a file of another user's that no one may open",
     [](const fs::path& n, const fs::path&) {
         std::ofstream(n) << "";
         ::chmod(n.c_str(), 0);
         if (::geteuid() == 0) (void)!::chown(n.c_str(), support::kThirdUser, support::kThirdUser);
     }},
};

// The file outside the folder a planted link names, as it was before; the link's own nowhere stays nowhere.
struct Outside {
    fs::path path;
    explicit Outside(const fs::path& p) : path(p) {
        std::ofstream(path) << "theirs";
        ::chmod(path.c_str(), 0640);
    }
    void expectUntouched() const {
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "theirs");
        EXPECT_FALSE(fs::exists(fs::symlink_status(path.string() + "-nowhere")));
    }
};

// Another user's run, a forked child, takes the folder lock when asked (take): it answers 'h' (held), 'b'
// (busy) or 'n' (neither), and when `hold`, keeps what it took until it is let go (at its end). It is started
// before the test takes a lock of its own: a child would share the descriptors of a lock taken before.
struct OtherUsersLock {
    pid_t pid = -1;
    int answer = -1, letGo = -1;
    OtherUsersLock(const fs::path& dir, int waitMs, bool hold) {
        int a[2], g[2];
        if (::pipe(a) != 0 || ::pipe(g) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(a[0]);
            ::close(g[1]);
            if (!support::becomeOtherUser()) ::_exit(3);
            char t = 0;
            if (::read(g[0], &t, 1) != 1) ::_exit(4);
            const FolderLock lock(dir.string(), waitMs);
            const char c = lock.held() ? 'h' : lock.busy() ? 'b' : 'n';
            (void)!::write(a[1], &c, 1);
            char x = 0;
            if (hold) (void)!::read(g[0], &x, 1);
            ::_exit(0);
        }
        ::close(a[1]);
        ::close(g[0]);
        answer = a[0];
        letGo = g[1];
    }
    char take() const {
        char c = 0;
        if (::write(letGo, "t", 1) != 1) return '?';
        return ::read(answer, &c, 1) == 1 ? c : '?';
    }
    ~OtherUsersLock() {
        ::close(letGo);
        ::close(answer);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
};
}  // namespace lockname

// Whatever lies at the lock file's name (a link to a file elsewhere, a dangling link, a folder, a file that
// cannot be opened), the folder's lock is had and has one holder at a time; nothing outside the folder is
// touched, and what lies there stays as it was.
TEST(TextFile, AFolderLockHoldsWhateverLiesAtTheLockFilesName) {
    using namespace lockname;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_planted_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Outside outside(fs::temp_directory_path() / ("kestrune_lock_outside_" + std::to_string(::getpid())));
    const fs::path name = dir / ".kestrune.lock";
    for (const Planted& p : kPlanted) {
        SCOPED_TRACE(p.what);
        fs::remove_all(name);
        p.plant(name, outside.path);
        const fs::file_status planted = fs::symlink_status(name);
        {
            const FolderLock first(dir.string());
            EXPECT_TRUE(first.held());
            const FolderLock second(dir.string(), 50);
            EXPECT_FALSE(second.held());
            EXPECT_TRUE(second.busy());
        }
        EXPECT_TRUE(FolderLock(dir.string(), 0).held());
        outside.expectUntouched();
        EXPECT_EQ(fs::symlink_status(name).type(), planted.type());
        EXPECT_EQ(fs::symlink_status(name).permissions(), planted.permissions());
    }
    fs::remove_all(dir);
    fs::remove(outside.path);
}

// One program folder that several accounts use, made writable for all: a run of another user takes the
// same lock as this one, whoever made the lock file and whatever lies at its name, both ways round. The lock
// file this run makes there, or made earlier with its umask, can be opened by every user who can write the
// folder; in a folder only its owner may write it stays as the umask made it.
TEST(TextFile, AFolderLockIsOneForEveryUserOfTheFolder) {
    using namespace lockname;
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_users_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    support::forEveryone(dir);
    const Outside outside(fs::temp_directory_path() / ("kestrune_lock_outside_" + std::to_string(::getpid())));
    const fs::path name = dir / ".kestrune.lock";
    std::vector<Planted> cases = {
        {"the lock file as this run makes it", [](const fs::path&, const fs::path&) {}},
        {"a lock file this run made with its umask",
         [](const fs::path& n, const fs::path&) {
             std::ofstream(n) << "";
             ::chmod(n.c_str(), 0644);
         }},
    };
    cases.insert(cases.end(), std::begin(kPlanted), std::end(kPlanted));
    // Another name of a file of this user's: used as it is, its mode left alone.
    cases.push_back({"a hard link to a file of this user's outside the folder",
                     [](const fs::path& n, const fs::path& o) { fs::create_hard_link(o, n); }});
    for (const Planted& p : cases) {
        SCOPED_TRACE(p.what);
        fs::remove_all(name);
        p.plant(name, outside.path);
        {
            const OtherUsersLock theirs(dir, 50, false);
            const FolderLock mine(dir.string());
            ASSERT_TRUE(mine.held());
            EXPECT_EQ(theirs.take(), 'b');
        }
        {
            const OtherUsersLock theirs(dir, 1000, true);
            ASSERT_EQ(theirs.take(), 'h');
            EXPECT_TRUE(FolderLock(dir.string(), 50).busy());
        }
        EXPECT_TRUE(FolderLock(dir.string(), 1000).held());  // let go by the other user's run
        outside.expectUntouched();
    }
    // The lock files this user's runs made or make here: every user who can write the folder can open them.
    for (const bool earlier : {false, true}) {
        fs::remove_all(name);
        if (earlier) std::ofstream(name) << "";
        if (earlier) ::chmod(name.c_str(), 0644);
        EXPECT_TRUE(FolderLock(dir.string()).held());
        EXPECT_EQ(fs::status(name).permissions(), fs::perms(0666)) << earlier;
    }
    fs::remove_all(name);
    fs::permissions(dir, fs::perms(0755), fs::perm_options::replace);
    EXPECT_TRUE(FolderLock(dir.string()).held());
    EXPECT_EQ(fs::status(name).permissions() & fs::perms(0022), fs::perms::none);
    fs::remove_all(dir);
    fs::remove(outside.path);
}

// A folder that takes no lock on itself (a network folder): the lock file's lock alone has one holder at a
// time. Where that file cannot be used either, no lock can be had there: neither held nor busy.
TEST(TextFile, AFolderLockOfAFolderThatTakesNoLockOnItself) {
    using namespace lockname;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_lockless_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const bool was = setFolderLockless(true);
    {
        const FolderLock first(dir.string());
        EXPECT_TRUE(first.held());
        const FolderLock second(dir.string(), 50);
        EXPECT_TRUE(second.busy());
    }
    fs::remove(dir / ".kestrune.lock");
    fs::create_directory(dir / ".kestrune.lock");
    const FolderLock none(dir.string(), 50);
    EXPECT_FALSE(none.held());
    EXPECT_FALSE(none.busy());
    setFolderLockless(was);
    fs::remove_all(dir);
}

// A network folder whose own lock each machine grants for itself (the stand-in grants it to each process):
// the lock file's lock still has one holder at a time; where the lock file cannot be used, what is left
// keeps out no copy on another machine, and the lock is not held: neither held nor busy, whatever lies at
// the lock file's name. The same, without the stand-in, in a folder on a file system not known to be of this
// machine's alone (the system's process folder, where no lock file can be made).
TEST(TextFile, AFolderLockThatBindsOneMachineOnlyIsNotHeldAlone) {
    using namespace lockname;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_onemachine_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Outside outside(fs::temp_directory_path() / ("kestrune_lock_outside_" + std::to_string(::getpid())));
    const fs::path name = dir / ".kestrune.lock";
    const bool was = setFolderLockPerProcess(true);
    {
        const FolderLock first(dir.string());
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(FolderLock(dir.string(), 50).busy());
    }
    for (const Planted& p : kPlanted) {
        SCOPED_TRACE(p.what);
        fs::remove_all(name);
        p.plant(name, outside.path);
        const FolderLock lock(dir.string(), 50);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.busy());
        outside.expectUntouched();
    }
    setFolderLockPerProcess(was);
    const FolderLock elsewhere("/proc", 50);
    EXPECT_FALSE(elsewhere.held());
    EXPECT_FALSE(elsewhere.busy());
    fs::remove_all(dir);
    fs::remove(outside.path);
}

// A lock file a third user made without the others' write bit, in a program folder every user may write
// and whose own lock binds one machine only. Readable by every user (as earlier versions made it): the other
// user's run locks it for reading, which keeps this run's lock out and is kept out by it, both ways round;
// that run's lock is not held (another reader is not kept out), this run's is. Readable by no other user:
// the other user's run writes past this run's lock, which is then not held either.
TEST(TextFile, ALockFileNotEveryUserMayWriteKeepsOutWhomItCan) {
    using namespace lockname;
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_thirds_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    support::forEveryone(dir);
    const fs::path name = dir / ".kestrune.lock";
    const bool was = setFolderLockPerProcess(true);
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable by every user" : "readable by its owner only");
        fs::remove_all(name);
        std::ofstream(name) << "";
        ::chmod(name.c_str(), readable ? 0644 : 0600);
        (void)!::chown(name.c_str(), support::kThirdUser, support::kThirdUser);
        {
            const OtherUsersLock theirs(dir, 50, false);
            const FolderLock mine(dir.string());
            EXPECT_EQ(mine.held(), readable);
            EXPECT_FALSE(mine.busy());
            EXPECT_EQ(theirs.take(), readable ? 'b' : 'n');
        }
        {
            const OtherUsersLock theirs(dir, 1000, true);
            ASSERT_EQ(theirs.take(), 'n');
            EXPECT_EQ(FolderLock(dir.string(), 50).busy(), readable);
        }
        EXPECT_EQ(fs::status(name).permissions(), fs::perms(readable ? 0644 : 0600));
    }
    setFolderLockPerProcess(was);
    fs::remove_all(dir);
}

// The program names its files as the delivered folder spelled them on a case-blind file system ("bjPicture",
// "BJTXT\..."); on this one a file is found whatever the case of each part, the exact spelling first.
TEST(TextFile, FindsAFileOfTheProgramFolderWhateverItsCase) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_appfile_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "bjpicture");
    std::ofstream(dir / "bjpicture" / "Jiewei.jpg") << "x";
    std::ofstream(dir / "bjpicture" / "a.jpg") << "x";
    std::ofstream(dir / "bjpicture" / "A.jpg") << "y";
    const std::string kept = appPath();
    setAppPath(dir.string());
    EXPECT_EQ(findAppFile("bjPicture\\jiewei.jpg"), (dir / "bjpicture" / "Jiewei.jpg").string());
    EXPECT_EQ(findAppFile("BJPICTURE/JIEWEI.JPG"), (dir / "bjpicture" / "Jiewei.jpg").string());
    EXPECT_EQ(findAppFile("bjpicture\\A.jpg"), (dir / "bjpicture" / "A.jpg").string());  // the exact one
    // A missing file keeps the name asked for, so the reader reports it missing.
    EXPECT_EQ(findAppFile("bjpicture\\none.jpg"), (dir / "bjpicture" / "none.jpg").string());
    setAppPath(kept);
    fs::remove_all(dir);
}
