// The language files, the family files and the parameter-sets file, read with their state machines.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "fixture.h"
#include "otherrun.h"
#include "platform/app.h"
#include "shell/lxsm.h"
#include "shell/qidong.h"
#include "shell/wenzi.h"
#include "shell/yhcswenjian.h"
#include "support/cputime.h"
#include "support/paused_write.h"
#include "typewin/framework/errlog.h"

namespace shelltest {
namespace {

class Files : public ProgramFolder {
protected:
    bj::ErrorTrap trap{bj::kFormzhuaLoad};
};

TEST_F(Files, LanguageLinesFollowTheStateMachine) {
    struct Case {
        std::string content;  // lines of the file
        long n;               // entry looked at
        std::string stored;   // raw table entry
        int highest;
    };
    const Case cases[] = {
        {"#135 Text\r\n", 135, "Text", 135},
        {"#135  Text   \r\n", 135, " Text", 135},  // one separator dropped, trailing blanks dropped
        {"#135abc\r\n", 135, "bc", 135},           // the first non-digit is the separator
        {"#135\r\n", 135, "", 0},                  // no separator: nothing stored, highest not raised
        {"#12 first\r\nxx\r\n#12 second\r\n", 12, "firstsecond", 12},
        {"#7 a#8 b\r\n", 7, "a", 8},
        {"#7 a#8 b\r\n", 8, "b", 8},
        {"junk #9 nine\r\nno hash here\r\n", 9, "nine", 9},
        {"#5 five\r\n# more\r\n", 5, "fivemore", 5},  // "#" then a non-digit continues the last entry
        {"#0 zero\r\n", 0, "zero", 0},
        {"#12345x\r\n", 1234, "", 0},  // five digits end by themselves: entry 12345 refused
    };
    for (const Case& c : cases) {
        bj::WenziBiao table;
        bj::WenziReader reader;
        put("t.txt", c.content);
        EXPECT_EQ(reader.read(path("t.txt"), table, trap), c.highest) << c.content;
        EXPECT_EQ(table[c.n], c.stored) << c.content;
    }
}

TEST_F(Files, EntriesAbove1500AreRefusedAndLogged) {
    bj::WenziBiao table;
    bj::WenziReader reader;
    put("t.txt", "#1501 ab\r\n#3 c\r\n");
    EXPECT_EQ(reader.read(path("t.txt"), table, trap), 1501);
    EXPECT_EQ(table[3], "c");
    EXPECT_EQ(bj::cuowujl.errn, 2);  // one per refused character
    EXPECT_NE(bj::cuowujl.errjilu.find("  formzhua/form_load   Err.Number： 9---"), std::string::npos);
}

// A refused entry followed by millions of characters: each is still counted, the log stays small and the
// start stays quick.
TEST_F(Files, AFloodOfRefusedCharactersIsCountedQuickly) {
    const long n = 5'000'000;
    put("bjtxt/bjwenzijt.txt", "#1501 " + std::string(n, 'x') + "\r\n#3 三\r\n");
    put("bjtxt/bjwenzift.txt", "#3 繁\r\n");
    const support::CpuStopwatch watch;
    bj::duYuyanWenjian(trap);
    EXPECT_LT(watch.elapsed(), std::chrono::seconds(1)) << watch.elapsed().count() << " ms";
    EXPECT_EQ(bj::yuyanwenzi.wenzijt[3], "三");
    EXPECT_EQ(bj::yuyanwenzi.wenzi[3], "三");
    EXPECT_EQ(bj::cuowujl.errn, n + 1);  // and entry 1501 refused once by the copy
    EXPECT_LT(bj::cuowujl.errjilu.size(), 200u * bj::kErrJiluShangxian);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Files, StartupReadsBothChineseFilesAndCopiesUpToTheSimplifiedCount) {
    put("bjtxt/bjwenzijt.txt", "#1 简一\r\n#3   简三\r\n#135 错误\r\n");
    put("bjtxt/bjwenzift.txt", "#1 繁一\r\n#3 繁三\r\n#135 錯誤\r\n#200 超出\r\n");
    bj::yuyanwenzi.yuyanhao = 1;
    bj::duYuyanWenjian(trap);
    EXPECT_EQ(bj::yuyanwenzi.wenzishu, 135);
    EXPECT_EQ(bj::texts(3), "繁三");
    EXPECT_EQ(plat::toolkitLanguage(), 1);  // the toolkit's dialogs in the same script
    EXPECT_EQ(bj::texts(200), "");          // above the simplified file's highest number: never copied
    EXPECT_EQ(bj::texts(0), "");
    EXPECT_EQ(bj::yuyanwenzi.wenzijt[3], "  简三");  // the table keeps its blanks, the copy trims them
    EXPECT_TRUE(boxes.empty());

    support::resetRunRecords();
    bj::yuyanwenzi.yuyanhao = 7;  // no such language: nothing copied
    bj::duYuyanWenjian(trap);
    EXPECT_EQ(bj::texts(1), "");
    EXPECT_EQ(plat::toolkitLanguage(), 1);
    bj::yuyanwenzi.yuyanhao = 0;
    bj::kaobeiWenzi(0, trap);  // the switch of language
    EXPECT_EQ(plat::toolkitLanguage(), 0);
}

TEST_F(Files, AMissingLanguageFileIsNamedInACriticalMessage) {
    put("bjtxt/bjwenzijt.txt", "#1 简一\r\n#135 出错\r\n");
    bj::duYuyanWenjian(trap);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt.find("bjwenzift.txt"), std::string::npos);
    EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
    EXPECT_EQ(bj::texts(1), "简一");  // the program goes on with what it has
    EXPECT_EQ(bj::cuowujl.errn, 1);
}

TEST_F(Files, FamilyFilesDifferInHeadersAndBlanks) {
    put("bjtxt/bjlxsmje.txt",
        "before the first header\r\n"
        "#3  圆管类  \r\n"
        "  第一行\r\n"
        "第二行\r\n"
        "   #4 缩进标题\r\n"
        "$3 Round pipes\r\n"
        "English line\r\n"
        "#9 九\r\n"
        "nine's line\r\n"
        "#5\r\n"
        "#x 非数字\r\n");
    put("bjtxt/bjlxsmft.txt",
        "#3 圓管類\r\n"
        "  第一行\r\n"
        "   #4 縮進\r\n"
        "$3 不是標題\r\n");
    bj::duLeixingShuoming(trap);
    const auto& bt = bj::mulu.lxbt;
    const auto& sm = bj::mulu.lxsm;
    EXPECT_EQ(bt[0][3], "圆管类");
    EXPECT_EQ(sm[0][3], "第一行第二行");
    EXPECT_EQ(bt[0][4], "缩进标题");  // indented header counts in the first file
    EXPECT_EQ(bt[2][3], "Round pipes");
    EXPECT_EQ(sm[2][3], "English line");
    EXPECT_EQ(bt[0][5], "");         // marker and digit only: no title
    EXPECT_EQ(bt[0][0], "非数字");   // a non-digit gives family 0
    EXPECT_EQ(bj::cuowujl.errn, 2);  // family 9: its title and its line refused
    EXPECT_EQ(bt[1][3], "圓管類");
    EXPECT_EQ(sm[1][3], "  第一行   #4 縮進$3 不是標題");  // lines as read, blanks kept
    EXPECT_EQ(bt[1][4], "");
}

TEST_F(Files, AMissingFamilyFileIsLoggedAndTheOtherStillRead) {
    put("bjtxt/bjlxsmft.txt", "#1 繁\r\n");
    bj::duLeixingShuoming(trap);
    EXPECT_EQ(bj::mulu.lxbt[1][1], "繁");
    EXPECT_EQ(bj::cuowujl.errn, 1);
}

class Sets : public Files {
protected:
    void SetUp() override {
        Files::SetUp();
        bj::tianMulu();
        bj::setYhcsBaoliu(false);
    }
    void TearDown() override {
        plat::setWriteFault(std::nullopt);
        plat::setReadFault(false);
        Files::TearDown();
    }
    // The regular files of the sets folder.
    std::vector<std::string> setsFolder() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir / "bjtxt")) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(Sets, RecordsAreWrittenByPositionAndReadBack) {
    auto& y = bj::yonghucanshu.yhcs;
    y[1][2][3][1] = "300";
    y[1][2][3][3] = "250";
    y[7][15][5][13] = "-1.5";
    y[2][1][1][2] = "";  // nothing in the set: not written
    ASSERT_TRUE(bj::xieYhcs(trap));
    const std::string want =
        "\"#1-2-3 300  250 " + std::string(10, ' ') + "#7-15-5 " + std::string(12, ' ') + "-1.5 \"\r\n";
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs.txt")), want);

    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    EXPECT_EQ(y[1][2][3][1], "300");
    EXPECT_EQ(y[1][2][3][2], "");
    EXPECT_EQ(y[1][2][3][3], "250");
    EXPECT_EQ(y[7][15][5][13], "-1.5");

    // The last set of every family's last component, first and last position, round trip as well.
    for (int f = 1; f <= 7; ++f) {
        const int last = bj::mulu.gjshu[f];
        y[f][last][5][1] = std::to_string(f) + "1";
        y[f][last][5][13] = std::to_string(f) + "13";
    }
    ASSERT_TRUE(bj::xieYhcs(trap));
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    for (int f = 1; f <= 7; ++f) {
        const int last = bj::mulu.gjshu[f];
        EXPECT_EQ(y[f][last][5][1], std::to_string(f) + "1") << "family " << f << " component " << last;
        EXPECT_EQ(y[f][last][5][13], std::to_string(f) + "13") << "family " << f << " component " << last;
    }
    EXPECT_EQ(bj::cuowujl.errn, 0);
}

TEST_F(Sets, NoSetsGiveTwoQuotesAndReadNothing) {
    ASSERT_TRUE(bj::xieYhcs(trap));
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs.txt")), "\"\"\r\n");
    bj::duYhcs(trap);
    EXPECT_EQ(bj::cuowujl.errn, 0);
}

TEST_F(Sets, OutOfTableRecordsAreRefusedValueByValueAndTheRestRead) {
    put("bjtxt/bjyhcs.txt", "\"#1-26-1 5 #1-1-6 7 8 #2-3-4 9 " + std::string(13, ' ') + "#3-1-1 4 \"\r\n");
    bj::duYhcs(trap);
    auto& y = bj::yonghucanshu.yhcs;
    EXPECT_EQ(y[2][3][4][1], "9");
    EXPECT_EQ(y[3][1][1][1], "4");
    // component 26: one value; set 6: two values; position 14 of 2-3-4: one
    EXPECT_EQ(bj::cuowujl.errn, 4);
}

TEST_F(Sets, AValueTheFormatCannotHoldLosesItsBlanksAndHashes) {
    bj::yonghucanshu.yhcs[1][1][1][1] = "1 2#3";
    ASSERT_TRUE(bj::xieYhcs(trap));
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][1][1][1], "123");
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][1][1][2], "");
}

TEST_F(Sets, AFileThatCouldNotBeReadIsNeverOverwritten) {
    // a folder under the file's name: it cannot be read, and the exit must leave it
    fs::create_directories(dir / "bjtxt" / "bjyhcs.txt");
    bj::duYhcs(trap);
    EXPECT_TRUE(bj::yhcsBaoliu());
    bj::yonghucanshu.yhcs[1][1][1][1] = "5";
    EXPECT_FALSE(bj::xieYhcs(trap));
    EXPECT_TRUE(fs::is_directory(dir / "bjtxt" / "bjyhcs.txt"));
    EXPECT_EQ(boxes.size(), 1u);
}

// The sets of a run whose start could not read the file are lost at the exit: the first store says so at the
// press, naming the file and why; the exit then says nothing more. A run that stored nothing loses nothing
// and is told nothing. The same where the file became unreadable only after the start read it (the seam
// stands in for another account taking its read permission away, as the administrator reads anyway).
TEST_F(Sets, AStoreIntoAFileTheStartCouldNotReadIsToldAtThePress) {
    for (const long n : {1340L, 1350L, 1363L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    struct Case {
        const char* what;
        std::function<void()> beforeStart, afterStart;
        std::function<bool()> unchanged;
        bool unreadAtStart;
    };
    const fs::path name = dir / "bjtxt" / "bjyhcs.txt";
    const std::string old = "\"#1-1-1 old \"\r\n";
    const Case cases[] = {
        {"a folder under its name", [&] { fs::create_directories(name); }, [] {},
         [&] { return fs::is_directory(name); }, true},
        {"unreadable since the start", [&] { put("bjtxt/bjyhcs.txt", old); }, [] { plat::setReadFault(true); },
         [&] { return plat::readBytes(name.string()) == plat::toGbk(old); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(name);
        boxes.clear();
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::setYhcsBaoliu(false);
        c.beforeStart();
        bj::duYhcs(trap);
        ASSERT_EQ(bj::yhcsBaoliu(), c.unreadAtStart);
        c.afterStart();
        EXPECT_FALSE(bj::xieYhcs(trap));
        EXPECT_TRUE(boxes.empty());
        bj::yonghucanshu.yhcs[1][1][1][1] = "5";
        EXPECT_FALSE(bj::cunYhcs(trap));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "t1340" + name.string() + "\r\nt1363\r\nt1350");
        bj::yonghucanshu.yhcs[1][1][1][2] = "6";
        EXPECT_FALSE(bj::cunYhcs(trap));
        EXPECT_FALSE(bj::xieYhcs(trap));
        EXPECT_EQ(boxes.size(), 1u);
        plat::setReadFault(false);
        EXPECT_TRUE(c.unchanged());
    }
}

TEST_F(Sets, AFailedWriteIsShownAndLogged) {
    fs::remove_all(dir / "bjtxt");
    bj::duYhcs(trap);
    bj::yonghucanshu.yhcs[1][1][1][1] = "5";
    EXPECT_FALSE(bj::xieYhcs(trap));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt.find("bjyhcs.txt"), std::string::npos);
    EXPECT_EQ(bj::cuowujl.errn, 1);
}

TEST_F(Sets, AnOldFileIsReplacedWholeAndLeavesNoTemporaryBehind) {
    put("bjtxt/bjyhcs.txt", "\"#1-1-1 old \"\r\n");
    bj::duYhcs(trap);
    bj::yonghucanshu.yhcs[1][1][1][1] = "new";
    ASSERT_TRUE(bj::xieYhcs(trap));
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs.txt")), "\"#1-1-1 new " + std::string(12, ' ') + "\"\r\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir / "bjtxt")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// Damaged record numbers (too long for a double, too long for an integer) cost their own values only: the
// records after them are read, and the exit saves as usual, after keeping the file it could not read whole.
TEST_F(Sets, ADamagedRecordIsSkippedAndTheRestReadAndSaved) {
    const std::string old = "\"#1-1-1 5 #" + std::string(309, '9') + "-1-1 6 7 #1-2-1 8 #1-99999999999999999999-1 9 " +
                            "#2-1-1 x #00003-0001-00002 y \"\r\n";
    put("bjtxt/bjyhcs.txt", old);
    bj::duYhcs(trap);
    auto& y = bj::yonghucanshu.yhcs;
    EXPECT_EQ(y[1][1][1][1], "5");
    EXPECT_EQ(y[1][2][1][1], "8");
    EXPECT_EQ(y[2][1][1][1], "x");
    EXPECT_EQ(y[3][1][2][1], "y");   // leading zeros are no damage
    EXPECT_EQ(bj::cuowujl.errn, 3);  // the two values of the first damaged record, the one of the second
    EXPECT_FALSE(bj::yhcsBaoliu());
    ASSERT_TRUE(bj::xieYhcs(trap));
    ASSERT_EQ(boxes.size(), 1u);  // the refused values are kept in the copy, and the user knows where
    EXPECT_EQ(get("bjtxt/bjyhcs-损坏.txt"), old);
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs.txt")), "\"#1-1-1 5 " + std::string(12, ' ') + "#1-2-1 8 " +
                                                             std::string(12, ' ') + "#2-1-1 x " + std::string(12, ' ') +
                                                             "#3-1-2 y " + std::string(12, ' ') + "\"\r\n");
}

// A sets file the start could not read whole (bytes that are no text, a record cut in its numbers or in a
// value, text the format has no place for, values refused) is kept beside it, byte for byte, before the
// first store replaces it, and the user is told once which file and where the copy is. A file read whole is
// never copied.
TEST_F(Sets, AFileNotReadWholeIsKeptBesideItBeforeTheFirstStore) {
    for (const long n : {1340L, 1341L, 1361L, 1362L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string recordLine = "\"#1-1-1 5 " + std::string(12, ' ');
    struct Case {
        std::string what, bytes;  // the file as it lies on the disk
        bool damaged;
    };
    const Case cases[] = {
        {"bytes that are no text", recordLine + "#1-2-1 \x81\x20\xff\xfe\x01 " + std::string(12, ' ') + "\"\r\n", true},
        {"a record cut in a value", recordLine + "#1-2-1 3", true},
        {"a record cut in its numbers", recordLine + "#1-2", true},
        {"cut after a blank", "\"#1-1-1 5 ", true},
        {"text before the first record", "x\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n", true},
        {"a set out of the table", recordLine + "#1-1-6 7 " + std::string(12, ' ') + "\"\r\n", true},
        {"fourteen values", recordLine.substr(0, recordLine.size() - 12) + std::string(13, ' ') + "\"\r\n", true},
        {"whole", recordLine + "\"\r\n", false},
        {"no sets", "\"\"\r\n", false},
        {"a short record", "\"#1-1-1 old \"\r\n", false},
        {"two lines", recordLine + "\"\r\n" + recordLine + "\"\r\n", false},
    };
    const std::string file = path("bjtxt/bjyhcs.txt"), copy = path("bjtxt/bjyhcs-损坏.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        fs::remove(copy);
        plat::writeBytes(file, c.bytes);
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duYhcs(trap);
        bj::yonghucanshu.yhcs[2][1][1][1] = "new";
        ASSERT_TRUE(bj::cunYhcs(trap));
        if (c.damaged) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].prompt, "t1361\r\n" + file + "\r\nt1362\r\n" + copy);
            EXPECT_EQ(plat::readBytes(copy), c.bytes);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_FALSE(fs::exists(copy));
        }
        // The file is whole now: later stores and the exit keep nothing more and say nothing more.
        bj::yonghucanshu.yhcs[2][1][1][1] = "newer";
        ASSERT_TRUE(bj::cunYhcs(trap));
        ASSERT_TRUE(bj::xieYhcs(trap));
        EXPECT_EQ(boxes.size(), c.damaged ? 1u : 0u);
        EXPECT_EQ(bj::yonghucanshu.yhcs[2][1][1][1], "newer");
        int files = 0;
        for (const auto& e : fs::directory_iterator(dir / "bjtxt")) files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, c.damaged ? 2 : 1);
    }
    // A copy kept earlier is never overwritten: the next takes a name of its own.
    plat::writeBytes(copy, "earlier");
    plat::writeBytes(file, recordLine + "#1-2-1 3");
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    ASSERT_TRUE(bj::xieYhcs(trap));
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs-损坏-2.txt")), recordLine + "#1-2-1 3");
    EXPECT_EQ(plat::readBytes(copy), "earlier");
}

// A damaged sets file that cannot be replaced (the user made it read-only, or the disk fills after the
// copy) is met again at every store, which is every 绘图 once a set number is given: it is copied once and
// the user told once, with the failure once. A restart finds the copy of those bytes and makes no other; it
// names it once in its run. Once the file can be replaced, the next store replaces it and copies nothing.
TEST_F(Sets, ADamagedFileThatCannotBeReplacedIsCopiedAndToldOnce) {
    for (const long n : {1340L, 1341L, 1343L, 1361L, 1362L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string damaged = "\"#1-1-1 5 " + std::string(12, ' ') + "#1-2-1 3";  // cut in a value
    const std::string file = path("bjtxt/bjyhcs.txt"), copy = path("bjtxt/bjyhcs-损坏.txt");
    struct Case {
        std::string what;
        std::function<void()> block, unblock;
        std::string why;
    };
    const Case cases[] = {
        {"read-only", [&] { fs::permissions(file, fs::perms(0444)); }, [&] { fs::permissions(file, fs::perms(0644)); },
         "t1343"},
        // The copy (the damaged bytes) goes through whole; the new file, longer, does not.
        {"a disk that fills after the copy",
         [&] {
             plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, damaged.size(), ENOSPC});
         },
         [] { plat::setWriteFault(std::nullopt); }, "t1341"},
    };
    const std::string toldCopy = "t1361\r\n" + file + "\r\nt1362\r\n" + copy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir / "bjtxt")) fs::remove(e.path());
        plat::writeBytes(file, damaged);
        c.block();
        // Two runs, each drawing with a set number several times and then ending.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            bj::yonghucanshu = bj::Yonghucanshu{};
            bj::duYhcs(trap);
            boxes.clear();
            for (int draw = 1; draw <= 3; ++draw) {
                bj::yonghucanshu.yhcs[2][1][1][1] = std::to_string(run) + "-" + std::to_string(draw);
                EXPECT_FALSE(bj::cunYhcs(trap));
            }
            EXPECT_FALSE(bj::xieYhcs(trap));
            EXPECT_EQ(setsFolder(), (std::vector<std::string>{"bjyhcs-损坏.txt", "bjyhcs.txt"}));
            EXPECT_EQ(plat::readBytes(copy), damaged);
            EXPECT_EQ(plat::readBytes(file), damaged);
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].prompt, toldCopy);
            EXPECT_EQ(boxes[1].prompt, "t1340" + file + "\r\n" + c.why);
        }
        // The file can be replaced again: the next store does it, says nothing more and keeps the one copy.
        c.unblock();
        bj::yonghucanshu.yhcs[2][1][1][1] = "last";
        EXPECT_TRUE(bj::cunYhcs(trap));
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_EQ(setsFolder(), (std::vector<std::string>{"bjyhcs-损坏.txt", "bjyhcs.txt"}));
        EXPECT_EQ(get("bjtxt/bjyhcs.txt"),
                  "\"#1-1-1 5 " + std::string(12, ' ') + "#2-1-1 last " + std::string(12, ' ') + "\"\r\n");
    }
}

// The copy of a damaged file that cannot be written keeps the file from being replaced: the file stays
// byte for byte, no copy lies there, and the user is told that the copy could not be written, never where
// it is. With room again the next store keeps the copy, says where, and replaces the file.
TEST_F(Sets, ADamagedFileWhoseCopyFailsIsNotReplaced) {
    for (const long n : {1340L, 1341L, 1361L, 1362L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    // Text before the first record: a long damaged file whose sets make a short one.
    const std::string damaged = std::string(3000, 'x') + "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n";
    const std::string file = path("bjtxt/bjyhcs.txt"), copy = path("bjtxt/bjyhcs-损坏.txt");
    plat::writeBytes(file, damaged);
    bj::duYhcs(trap);
    bj::yonghucanshu.yhcs[2][1][1][1] = "new";
    plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, 1000, ENOSPC});  // the copy fills the disk
    EXPECT_FALSE(bj::cunYhcs(trap));
    plat::setWriteFault(std::nullopt);
    EXPECT_EQ(plat::readBytes(file), damaged);
    EXPECT_EQ(setsFolder(), std::vector<std::string>{"bjyhcs.txt"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1340" + copy + "\r\nt1341");

    EXPECT_TRUE(bj::cunYhcs(trap));
    EXPECT_EQ(plat::readBytes(copy), damaged);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt, "t1361\r\n" + file + "\r\nt1362\r\n" + copy);
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"),
              "\"#1-1-1 5 " + std::string(12, ' ') + "#2-1-1 new " + std::string(12, ' ') + "\"\r\n");
}

// A copy whose write a kill or a power cut cut off left its temporary, as large as the file: the next copy
// under that name removes it. Names the program never gives (also those earlier versions gave) stay.
TEST_F(Sets, ATemporaryOfACopyCutOffGoesWithTheNextCopy) {
    const std::string damaged = "\"#1-1-1 5 " + std::string(12, ' ') + "#1-2-1 3";
    plat::writeBytes(path("bjtxt/bjyhcs.txt"), damaged);
    const std::string left = support::leftByAKilledWrite(path("bjtxt/bjyhcs-损坏.txt"), damaged.substr(0, 10));
    ASSERT_FALSE(left.empty());
    const std::vector<std::string> kept = {"bjyhcs-损坏.txt.tmp1",          "bjyhcs-损坏.txt.tmpx",
                                           "bjyhcs-损坏.txt.tmp999999999x", "bjyhcs-损坏.txt.tmp0999999999",
                                           "bjyhcs-损坏.txt.tmp999999999",  "bjyhcs-损坏.txt.tmp999999999-2"};
    for (const auto& n : kept) plat::writeBytes(path("bjtxt/" + n), "user");
    bj::duYhcs(trap);
    bj::yonghucanshu.yhcs[2][1][1][1] = "new";
    ASSERT_TRUE(bj::cunYhcs(trap));
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs-损坏.txt")), damaged);
    std::vector<std::string> want = kept;
    want.insert(want.end(), {"bjyhcs-损坏.txt", "bjyhcs.txt"});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(setsFolder(), want);
}

// Two runs on one program folder: each write reads the file again and replaces only the sets stored in its
// own run, so neither loses the other's sets, and of one set stored by both the later store wins.
TEST_F(Sets, TwoRunsOnOneFolderKeepEachOthersSets) {
    put("bjtxt/bjyhcs.txt", "\"#1-1-1 a \"\r\n");
    bj::duYhcs(trap);
    bj::Yonghucanshu first = bj::yonghucanshu;
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    bj::Yonghucanshu second = bj::yonghucanshu;
    auto run = [](bj::Yonghucanshu& which) { std::swap(bj::yonghucanshu, which); };

    run(second);  // the second run stores a set of family 2 and its own value of set 1-1-1
    bj::yonghucanshu.yhcs[2][1][1][1] = "b";
    bj::yonghucanshu.yhcs[1][1][1][1] = "second";
    ASSERT_TRUE(bj::cunYhcs(trap));
    run(second);
    run(first);  // the first run stores a set of family 3, then set 1-1-1 after the second run did
    bj::yonghucanshu.yhcs[3][1][2][1] = "c";
    ASSERT_TRUE(bj::cunYhcs(trap));
    EXPECT_EQ(bj::yonghucanshu.yhcs[2][1][1][1], "b");  // the other run's set is taken in
    bj::yonghucanshu.yhcs[1][1][1][1] = "first";
    ASSERT_TRUE(bj::cunYhcs(trap));
    run(first);
    run(second);  // the second run ends last, storing nothing more
    ASSERT_TRUE(bj::xieYhcs(trap));
    const auto& y = bj::yonghucanshu.yhcs;
    EXPECT_EQ(y[1][1][1][1], "first");
    EXPECT_EQ(y[2][1][1][1], "b");
    EXPECT_EQ(y[3][1][2][1], "c");
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"), "\"#1-1-1 first " + std::string(12, ' ') + "#2-1-1 b " + std::string(12, ' ') +
                                           "#3-1-2 c " + std::string(12, ' ') + "\"\r\n");
    EXPECT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;
}

// Two runs on a damaged sets file: the first to store keeps a copy and tells its user, who takes his time
// to read it. The other run stores a set meanwhile; it must neither wait for that user nor have its set
// put out of the file when he confirms: no run holds the file's lock while its user reads a message.
TEST_F(Sets, ASetStoredWhileAnotherRunTellsOfTheDamageStays) {
    for (const long n : {1340L, 1361L, 1362L, 1364L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string damaged = "\"#1-1-1 5 " + std::string(12, ' ') + "#1-2-1 3";  // cut in a value
    const std::string file = path("bjtxt/bjyhcs.txt");
    plat::writeBytes(file, damaged);
    bj::duYhcs(trap);
    const int wait = plat::setLockWait(300);
    int go[2], stored[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(stored), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other run stores a set while this one's message stands, and says whether it reported it stored.
        ::close(go[1]);
        ::close(stored[0]);
        if (waitByte(go[0], kHangMs) != 'g') ::_exit(2);
        bj::yonghucanshu.yhcs[3][1][1][1] = "other";
        (void)!::write(stored[1], bj::cunYhcs(trap) ? "1" : "0", 1);
        ::_exit(0);
    }
    ::close(go[0]);
    ::close(stored[1]);
    char report = 0;
    const auto seen = plat::setMsgBoxHandler([&](const plat::MsgBoxRequest& r) {
        boxes.push_back(r);
        if (r.prompt.rfind("t1361", 0) == 0 && report == 0) {
            (void)!::write(go[1], "g", 1);
            report = waitByte(stored[0], kHangMs);  // the user reads until the other run has stored
        }
        return plat::vbOK;
    });
    bj::yonghucanshu.yhcs[2][1][1][1] = "this";
    EXPECT_TRUE(bj::cunYhcs(trap));
    plat::setMsgBoxHandler(seen);
    plat::setLockWait(wait);
    EXPECT_TRUE(endedWell(other, kHangMs));
    ::close(go[1]);
    ::close(stored[0]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(report, '1');  // the other run reported its set stored: it is in the file
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    const auto& y = bj::yonghucanshu.yhcs;
    EXPECT_EQ(y[3][1][1][1], "other");
    EXPECT_EQ(y[2][1][1][1], "this");
    EXPECT_EQ(y[1][1][1][1], "5");
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs-损坏.txt")), damaged);
}

// Another run holds the file's lock past the wait (its flush takes long on a slow disk): a store does not
// write without it and does not report the set stored; the set stays in the run and goes with the next
// store. At the exit, the last chance, the user is told the sets are not in the file. (The lock belongs to
// the open lock file, so one taken here keeps this run out as another process's would.)
TEST_F(Sets, ASetAnotherRunsLockKeepsOutGoesWithTheNextStoreOrIsToldAtTheExit) {
    for (const long n : {1340L, 1364L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string file = path("bjtxt/bjyhcs.txt"), old = "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n";
    plat::writeBytes(file, old);
    bj::duYhcs(trap);
    const int wait = plat::setLockWait(20);
    auto& y = bj::yonghucanshu.yhcs;
    {
        const plat::FolderLock other(dir.string());
        ASSERT_TRUE(other.held());
        y[2][1][1][1] = "a";
        EXPECT_FALSE(bj::cunYhcs(trap));
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(plat::readBytes(file), old);
    }
    y[2][1][1][2] = "b";
    EXPECT_TRUE(bj::cunYhcs(trap));
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"),
              "\"#1-1-1 5 " + std::string(12, ' ') + "#2-1-1 a b " + std::string(11, ' ') + "\"\r\n");
    {
        const plat::FolderLock other(dir.string());
        y[3][1][1][1] = "c";
        EXPECT_FALSE(bj::xieYhcs(trap));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "t1340" + file + "\r\nt1364");
    }
    plat::setLockWait(wait);
    EXPECT_EQ(bj::cuowujl.errn, 1);
}

// A store writes only when this run's sets differ from the file.
TEST_F(Sets, AStoreWritesOnlyWhatChanged) {
    bj::duYhcs(trap);
    ASSERT_TRUE(bj::cunYhcs(trap));
    EXPECT_FALSE(fs::exists(dir / "bjtxt" / "bjyhcs.txt"));
    bj::yonghucanshu.yhcs[1][1][1][1] = "5";
    ASSERT_TRUE(bj::cunYhcs(trap));
    EXPECT_EQ(get("bjtxt/bjyhcs.txt"), "\"#1-1-1 5 " + std::string(12, ' ') + "\"\r\n");
}

// Temporaries of writes that never finished go at start; files of the user's that only look like
// temporaries (the names earlier versions gave) stay.
TEST_F(Sets, StaleTemporariesAreRemovedAtStart) {
    const std::string own = "bjtxt/bjyhcs.txt.tmp" + std::to_string(::getpid());
    const std::string left = support::leftByAKilledWrite(path("bjtxt/bjyhcs.txt"), "\"#1-1-1 half");
    ASSERT_FALSE(left.empty());
    const std::vector<std::string> kept = {own, "bjtxt/bjyhcs.txt.tmp999999999", "bjtxt/bjyhcs.txt.tmp1",
                                           "bjtxt/bjyhcs.txt.tmpx", "bjtxt/other.txt.tmp999999999"};
    for (const std::string& f : kept) put(f, "\"#1-1-1 half");
    bj::duYhcs(trap);
    EXPECT_FALSE(fs::exists(left));
    for (const std::string& f : kept) EXPECT_TRUE(fs::exists(path(f))) << f;
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][1][1][1], "");
}

}  // namespace
}  // namespace shelltest
