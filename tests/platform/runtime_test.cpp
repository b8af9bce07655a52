#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "support/errors.h"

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
    const FolderLock missing((dir / "missing").string(), 1000);
    EXPECT_FALSE(missing.held());
    EXPECT_FALSE(missing.busy());
    fs::remove_all(dir);
}

// Between processes: a holder that dies (a kill, a crash) lets go with its end, and a process taking the
// lock again and again, for write after write, cannot keep a waiting one out: the waiter gets its turn at
// the next letting go.
TEST(TextFile, AFolderLockIsLetGoByADeadHolderAndTakenInTurn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kestrune_lock_turn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto other = [&](bool again) {
        int held[2];
        EXPECT_EQ(::pipe(held), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(held[0]);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            bool told = false;
            do {
                const FolderLock lock(dir.string(), 1000);
                if (!told) told = ::write(held[1], "h", 1) == 1;
                if (!again) ::pause();                                      // holds until killed
                std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a write under the lock
            } while (std::chrono::steady_clock::now() < until);
            ::_exit(0);
        }
        ::close(held[1]);
        char c = 0;
        EXPECT_EQ(::read(held[0], &c, 1), 1);
        ::close(held[0]);
        return pid;
    };
    const pid_t dead = other(false);
    EXPECT_TRUE(FolderLock(dir.string(), 20).busy());
    ::kill(dead, SIGKILL);
    ::waitpid(dead, nullptr, 0);
    EXPECT_TRUE(FolderLock(dir.string(), 200).held());

    const pid_t busy = other(true);
    int got = 0;
    for (int i = 0; i < 10; ++i) got += FolderLock(dir.string(), 200).held();
    EXPECT_EQ(got, 10);
    ::kill(busy, SIGKILL);
    ::waitpid(busy, nullptr, 0);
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
