// The settings file: profile-file semantics, getinis, and the start-up's reading of the settings.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

#include <QByteArray>
#include <QCryptographicHash>

#include "fixture.h"
#include "otherrun.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "shell/yhcswenjian.h"
#include "support/descriptors.h"
#include "support/lock_file.h"
#include "support/other_user.h"
#include "support/paused_write.h"
#include "support/volumes.h"
#include "typewin/framework/errlog.h"

namespace shelltest {
namespace {

class Settings : public ProgramFolder {};

// Runs a and b as two forked runs that start at the same moment; each ends with what its body returns (b
// first becomes another user when otherUser is set). Returns their process ids.
std::vector<pid_t> runsTogether(const std::function<int(const std::string& who)>& body, bool otherUser = false) {
    int go[2];
    if (::pipe(go) != 0) return {};
    std::vector<pid_t> runs;
    for (const std::string who : {"a", "b"}) {
        const pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            // Both start together, when the test closes its end of the pipe.
            ::close(go[1]);
            if (otherUser && who == "b" && !support::becomeOtherUser()) ::_exit(3);
            char c;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) {}
            ::_exit(body(who));
        }
        runs.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    return runs;
}

// A run's write of one key: reported done, the key is in the file; not done, it is the last key kept.
bool writtenOrKept(const char* section, const std::string& key, const std::string& value, const std::string& ini) {
    if (bj::writePrivateProfileString(section, key, value, ini))
        return bj::getPrivateProfileString(section, key, "", 144, ini) == value;
    const std::vector<bj::ProfileKey> kept = bj::keptProfileKeys(ini);
    return !kept.empty() && kept.back().key == key;
}

// The run's last writes (the exit's) take what is still kept, until the time runs out.
void lastWrites(const std::string& ini, std::chrono::steady_clock::time_point until) {
    while (!bj::keptProfileKeys(ini).empty() && std::chrono::steady_clock::now() < until)
        bj::writePrivateProfileStrings({}, ini);
}

TEST_F(Settings, ProfileReadFollowsBlankCaseAndSectionRules) {
    put("a.ini",
        "; comment=x\r\n"
        "[Qidong]\r\n"
        "  KaijiDonghua  =  0  \r\n"
        "empty=\r\n"
        "\tTabbed\t=\t1\t\r\n"
        "quoted=\"a b\"\r\n"
        "[other]\r\n"
        "kaijidonghua=from other\r\n"
        "[QIDONG]\r\n"
        "late=second section of the same name is not read\r\n"
        "[中文]\r\n"
        "键=值\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        std::string want;
    };
    const Case cases[] = {
        {"qidong", "kaijidonghua", "d", "0"},  // names without case, key and value trimmed
        {"  qidong ", "KAIJIDONGHUA", "d", "0"},
        {"qidong", "empty", "d", ""},    // a key standing empty is empty, not the default
        {"qidong", "tabbed", "d", "1"},  // tabs are blanks too
        {"qidong", "missing", "d", "d"},
        {"nosection", "kaijidonghua", "dd", "dd"},
        {"other", "kaijidonghua", "", "from other"},
        {"qidong", "late", "x", "x"},
        {"qidong", "quoted", "", "a b"},
        {"中文", "键", "", "值"},
        {"qidong", "; comment", "c", "c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bj::getPrivateProfileString(c.section, c.key, c.def, 144, path("a.ini")), c.want)
            << c.section << "/" << c.key;
    EXPECT_EQ(bj::getPrivateProfileString("qidong", "x", "def", 144, path("none.ini")), "def");
}

TEST_F(Settings, LongValuesAreCutTo143BytesNeverHalfACharacter) {
    const std::string ascii(200, 'w');
    std::string chinese;
    for (int i = 0; i < 100; ++i) chinese += "网";  // two bytes each in the legacy code page
    put("a.ini", "[wangzhi]\r\nyueheng=" + ascii + "\r\nzh=" + chinese + "\r\n");
    EXPECT_EQ(bj::getPrivateProfileString("wangzhi", "yueheng", "", 144, path("a.ini")), std::string(143, 'w'));
    const std::string cut = bj::getPrivateProfileString("wangzhi", "zh", "", 144, path("a.ini"));
    EXPECT_EQ(plat::gbkLength(cut), 142u);  // 71 characters: the 72nd would need byte 144
    EXPECT_EQ(plat::Len(cut), 71);
}

TEST_F(Settings, ProfileWriteCreatesFileSectionAndKeyAndKeepsTheRest) {
    const std::string p = path("b.ini");
    ASSERT_TRUE(bj::writePrivateProfileString("yuyan", "ztyuyan", "1", p));
    EXPECT_EQ(plat::readBytes(p), "[yuyan]\r\nztyuyan=1\r\n");
    ASSERT_TRUE(bj::writePrivateProfileString("qidong", "kaijidonghua", " 0", p));
    ASSERT_TRUE(bj::writePrivateProfileString("YUYAN", "ZTYUYAN", "0", p));  // replaced in place
    ASSERT_TRUE(bj::writePrivateProfileString("yuyan", "other", "值", p));   // appended to its section
    EXPECT_EQ(get("b.ini"), "[yuyan]\r\nZTYUYAN=0\r\nother=值\r\n\r\n[qidong]\r\nkaijidonghua= 0\r\n");
    // on disk in the legacy code page
    EXPECT_NE(plat::readBytes(p).find(plat::toGbk("值")), std::string::npos);
    EXPECT_EQ(bj::getPrivateProfileString("qidong", "kaijidonghua", "", 144, p), "0");
    // a folder that does not exist refuses the write
    EXPECT_FALSE(bj::writePrivateProfileString("a", "b", "c", path("nofolder/x.ini")));
}

// Lines the write does not change go back byte for byte: bytes that are no legacy-code-page text (a UTF-8
// comment, stray high bytes), other line ends, a last line without one.
TEST_F(Settings, ProfileWriteKeepsEveryOtherLineByteForByte) {
    const std::string p = path("c.ini");
    const std::string utf8Comment = "; \xE8\xAF\xB4\xE6\x98\x8E \xC3\xBC";  // UTF-8, not GBK
    const std::string head = utf8Comment + "\r\n[qidong]\nkaijidonghua=0\r\nbad=\x80\xFF\xFE\rx=1\r\n";
    struct Case {
        std::string before, section, key, value, after;
    };
    const Case cases[] = {
        {head + "[yuyan]\r\nztyuyan=0\r\n;tail \xFF", "yuyan", "ztyuyan", "1",
         head + "[yuyan]\r\nztyuyan=1\r\n;tail \xFF"},
        {head + "[yuyan]\r\nztyuyan=0", "yuyan", "ztyuyan", "1", head + "[yuyan]\r\nztyuyan=1\r\n"},
        {head + "[yuyan]", "yuyan", "ztyuyan", "1", head + "[yuyan]\r\nztyuyan=1\r\n"},
        {head, "qidong", "guanjidonghua", "0",
         utf8Comment + "\r\n[qidong]\nkaijidonghua=0\r\nbad=\x80\xFF\xFE\rx=1\r\n"
                       "guanjidonghua=0\r\n"},
        {head + "z=\xFF", "wangzhi", "yueheng", "\xE5\x80\xBC",
         head + "z=\xFF\r\n\r\n[wangzhi]\r\nyueheng=" + plat::toGbk("\xE5\x80\xBC") + "\r\n"},
    };
    for (const Case& c : cases) {
        plat::writeBytes(p, c.before);
        ASSERT_TRUE(bj::writePrivateProfileString(c.section, c.key, c.value, p)) << c.before;
        EXPECT_EQ(plat::readBytes(p), c.after) << c.before;
    }
}

// Several keys written in one rewrite of the file give what writing them one by one gives: replaced in
// place, appended to their section (also one appended just before), new sections, a last line without end.
TEST_F(Settings, ProfileWriteOfSeveralKeysEqualsWritingThemInTurn) {
    const std::vector<bj::ProfileKey> keys = {{"qidong", "shoucicad", "1"},    {"wangzhi", "yueheng", ""},
                                              {"QIDONG", "Kaijidonghua", "0"}, {"yuyan", "ztyuyan", "0"},
                                              {"wangzhi", "other", "值"},      {"CADbanben", "banbenxuhao", "2"}};
    const std::string starts[] = {"", "[qidong]\r\nkaijidonghua=1", "[yuyan]\r\n\r\n[qidong]\nx=1\n; c\n",
                                  "z=\xFF\r\n[wangzhi]\r\nyueheng=a\r\n[qidong]"};
    for (const std::string& start : starts) {
        const std::string one = path("one.ini"), all = path("all.ini");
        plat::writeBytes(one, start);
        plat::writeBytes(all, start);
        for (const bj::ProfileKey& k : keys) ASSERT_TRUE(bj::writePrivateProfileString(k.section, k.key, k.value, one));
        ASSERT_TRUE(bj::writePrivateProfileStrings(keys, all));
        EXPECT_EQ(plat::readBytes(all), plat::readBytes(one)) << start;
    }
}

// The start-up writes the defaults of every missing key of its settings back, in the order it reads them.
TEST_F(Settings, StartupWritesTheDefaultsOfMissingKeysBack) {
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::duShezhiXiang(t);
    EXPECT_EQ(get("bjshezhi.ini"),
              "[qidong]\r\nkaijidonghua=0\r\nshoucicad=\r\nguanjidonghua=\r\n\r\n[wangzhi]\r\nyueheng=\r\n\r\n"
              "[yuyan]\r\nztyuyan=\r\n\r\n[CADbanben]\r\nbanbenxuhao=\r\n");
    EXPECT_EQ(bj::cuowujl.errn, 0);
    // a key read later in the run is written at once
    EXPECT_EQ(bj::getinis("qidong", "late", "7"), "7");
    EXPECT_NE(get("bjshezhi.ini").find("late=7"), std::string::npos);
}

TEST_F(Settings, GetinisWritesMissingOrEmptyKeysBackWithTheDefault) {
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=\r\nguanjidonghua=0\r\n");
    EXPECT_EQ(bj::getinis("qidong", "kaijidonghua", ""), "");
    EXPECT_EQ(bj::getinis("qidong", "guanjidonghua", ""), "0");
    EXPECT_EQ(bj::getinis("wangzhi", "yueheng", "dflt"), "dflt");
    EXPECT_EQ(get("bjshezhi.ini"), "[qidong]\r\nkaijidonghua=\r\nguanjidonghua=0\r\n\r\n[wangzhi]\r\nyueheng=dflt\r\n");
    EXPECT_EQ(bj::cuowujl.errn, 0);
}

TEST_F(Settings, TitleBlockFontSizesAreWholeAndInsideTheRowTable) {
    put("bjshezhi.ini",
        "[biaotilanzihao]\r\n1=8\r\n2=14.6\r\n3=abc\r\n4=\r\n5=12\r\n6=100\r\n7=1e999\r\n8= 13 \r\n9=-5\r\n");
    bj::biaotilan.btlgeshu = 20;
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::duBiaotilanZihao(t);
    const double want[21] = {0, 10, 15, 10, 10, 12, 26, 10, 13, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(bj::biaotilan.btlzihao[i], want[i]) << "cell " << i;
    EXPECT_EQ(bj::cuowujl.errn, 1);  // the infinite value overflows: recorded, the cell keeps 10
    // missing keys are not written back by this reader
    EXPECT_EQ(get("bjshezhi.ini").find("10="), std::string::npos);
}

TEST_F(Settings, StartupSettingsTakeNumericValuesAndClampTheCadIndex) {
    struct Case {
        std::string ini;
        std::string kaiji;
        int yuyan;
        int cad;
        int shouci;
        int errors;
    };
    const Case cases[] = {
        {"", "", 0, 0, 0, 0},
        {"[qidong]\r\nkaijidonghua=00\r\nshoucicad=1\r\n[yuyan]\r\nztyuyan=1\r\n[cadbanben]\r\nbanbenxuhao=3\r\n", "00",
         1, 3, 1, 0},
        // only the two Chinese tables are ever filled: any other language starts in simplified Chinese
        {"[qidong]\r\nkaijidonghua=no\r\n[yuyan]\r\nztyuyan=2x\r\n[CADbanben]\r\nbanbenxuhao=9\r\n", "no", 0, 5, 0, 0},
        {"[yuyan]\r\nztyuyan=3\r\n", "", 0, 0, 0, 0},
        {"[yuyan]\r\nztyuyan=255\r\n", "", 0, 0, 0, 0},
        {"[yuyan]\r\nztyuyan=300\r\n[CADbanben]\r\nbanbenxuhao=-1\r\n", "", 0, 0, 0, 2},  // byte overflow: logged
    };
    for (const Case& c : cases) {
        support::resetRunRecords();
        std::error_code ec;
        fs::remove(path("bjshezhi.ini"), ec);
        if (!c.ini.empty()) put("bjshezhi.ini", c.ini);
        bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
        bj::duShezhiXiang(t);
        EXPECT_EQ(bj::shezhixiang.kaijidonghuasz, c.kaiji) << c.ini;
        EXPECT_EQ(bj::yuyanwenzi.yuyanhao, c.yuyan) << c.ini;
        EXPECT_EQ(bj::cadzt.cadbanbenhao, c.cad) << c.ini;
        EXPECT_EQ(bj::shezhixiang.shoucicadsz, c.shouci) << c.ini;
        EXPECT_EQ(bj::cuowujl.errn, c.errors) << c.ini;
    }
    EXPECT_NE(bj::cuowujl.errjilu.find("  formzhua/form_load   Err.Number： 6---"), std::string::npos);
}

TEST_F(Settings, AWebAddressOf200CharactersComesBackCut) {
    put("bjshezhi.ini", "[wangzhi]\r\nyueheng=http://" + std::string(193, 'a') + "\r\n");
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::duShezhiXiang(t);
    EXPECT_EQ(bj::zhuyewangzhi.size(), 143u);
}

// The start reads the settings file through one walk of its name, however many keys it reads (the twenty
// title-block sizes, then the settings): a walk opens each part of the name once, from the root. Besides the
// read, only its clean-up of temporaries and its mode correction walk the name, once each, where the file
// holds every key. A write of the file while one read serves the reads has the next read read it anew.
TEST_F(Settings, TheStartWalksTheSettingsFilesNameOnceToReadIt) {
    std::string ini = "[biaotilanzihao]\r\n";
    for (int i = 1; i <= 20; ++i) ini += std::to_string(i) + "=" + (i == 5 ? "15" : "12") + "\r\n";
    ini +=
        "[qidong]\r\nshoucicad=1\r\nkaijidonghua=0\r\nguanjidonghua=0\r\n[wangzhi]\r\nyueheng=x\r\n"
        "[yuyan]\r\nztyuyan=1\r\n[CADbanben]\r\nbanbenxuhao=2\r\n";
    put("bjshezhi.ini", ini);
    size_t parts = 0;
    for (const fs::path& part : fs::path(path("bjshezhi.ini")).relative_path()) parts += part.empty() ? 0 : 1;
    int holds = 0, opens = 0;
    plat::setWriteWatch([&](plat::WriteStep s) {
        holds += s == plat::WriteStep::Hold;
        opens += s == plat::WriteStep::Open;
    });
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::qidongShujuQian(t);
    plat::setWriteWatch(nullptr);
    EXPECT_EQ(holds, static_cast<int>(3 * parts)) << "walks: " << static_cast<double>(holds) / parts;
    EXPECT_EQ(opens, 1);  // the read's (a folder that shares nothing has no mode correction open the file)
    EXPECT_EQ(get("bjshezhi.ini"), ini);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(bj::biaotilan.btlzihao[i], i == 5 ? 15 : 12) << "cell " << i;
    EXPECT_EQ(bj::shezhixiang.kaijidonghuasz, "0");
    EXPECT_EQ(bj::zhuyewangzhi, "x");
    EXPECT_EQ(bj::yuyanwenzi.yuyanhao, 1);
    EXPECT_EQ(bj::cadzt.cadbanbenhao, 2);
    EXPECT_EQ(bj::cuowujl.errn, 0);
    {
        const bj::YiciDu once(path("bjshezhi.ini"));
        EXPECT_EQ(bj::getPrivateProfileString("wangzhi", "yueheng", "", 144, path("bjshezhi.ini")), "x");
        ASSERT_TRUE(bj::writePrivateProfileString("wangzhi", "yueheng", "y", path("bjshezhi.ini")));
        EXPECT_EQ(bj::getPrivateProfileString("wangzhi", "yueheng", "", 144, path("bjshezhi.ini")), "y");
    }
}

// A temporary a write of the settings file left when its run was killed goes at the next start, also when
// the start writes nothing; files that only look like temporaries stay.
TEST_F(Settings, TemporariesOfTheSettingsFileGoAtStart) {
    put("bjshezhi.ini",
        "[qidong]\r\nshoucicad=1\r\nkaijidonghua=0\r\nguanjidonghua=0\r\n[wangzhi]\r\nyueheng=x\r\n"
        "[yuyan]\r\nztyuyan=0\r\n[CADbanben]\r\nbanbenxuhao=0\r\n");
    const std::string left = support::leftByAKilledWrite(path("bjshezhi.ini"), "[qidong]\r\n");
    ASSERT_FALSE(left.empty());
    put("bjshezhi.ini.tmp999999999", "[qidong]\r\n");
    put("bjshezhi.ini.tmp1", "[qidong]\r\n");
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::duShezhiXiang(t);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(path("bjshezhi.ini.tmp999999999")));  // only looks like one
    EXPECT_TRUE(fs::exists(path("bjshezhi.ini.tmp1")));
    EXPECT_EQ(bj::cuowujl.errn, 0);
}

// Two runs of the program writing the settings file at the same moment, each run a key of its own at every
// write: no write puts back the file as it was before the other run's write, so every key of both is there.
// Neither run keeps the other out for long: they take turns. A flush of one run that takes longer than the
// other waits (a busy disk) holds the other's key back, never loses it: a write reported done is in the
// file, one not done keeps its key for the next write, and at the end of the run nothing is left kept.
TEST_F(Settings, TwoRunsWritingAtOnceLoseNoSetting) {
    const std::string ini = path("bjshezhi.ini");
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    constexpr int kWrites = 200;
    const auto section = [](int i) { return i % 2 ? "qidong" : "CADbanben"; };
    const std::vector<pid_t> runs = runsTogether([&](const std::string& who) {
        plat::setLockWait(100);
        if (who == "a") slowFlush = {"bjshezhi.ini", 300, -1, kWrites / 10, 1};
        bool ok = true;
        for (int i = 1; i <= kWrites; ++i)
            ok = writtenOrKept(section(i), who + std::to_string(i), std::to_string(i), ini) && ok;
        lastWrites(ini, std::chrono::steady_clock::now() + std::chrono::seconds(20));
        return ok && bj::keptProfileKeys(ini).empty() ? 0 : 1;
    });
    ASSERT_EQ(runs.size(), 2u);
    for (const pid_t pid : runs) EXPECT_TRUE(endedWell(pid, 120000)) << "a run failed or did not end in time";
    int lost = 0;
    for (const std::string who : {"a", "b"})
        for (int i = 1; i <= kWrites; ++i)
            lost += bj::getPrivateProfileString(section(i), who + std::to_string(i), "", 144, ini) != std::to_string(i);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(bj::getPrivateProfileString("qidong", "kaijidonghua", "", 144, ini), "0");
}

// Another run's write of the settings file holds its lock while its flush takes longer than this run waits
// (a slow stick, a network share). This run never writes the file without the lock, which would let the
// other run's rename put back the file without this run's key: a key it could not write is not reported
// written, and goes with its next write; at the exit, which is the last write, the user is told instead.
TEST_F(Settings, AKeyWrittenWhileAnotherRunsFlushIsSlowIsNeverLostSilently) {
    for (const long n : {1340L, 1364L}) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    const std::string ini = path("bjshezhi.ini");
    const int wait = plat::setLockWait(40);
    struct Case {
        const char* what;
        bool exit;  // the second write of this run is the exit's, while the other run still flushes
    };
    for (const Case c : {Case{"the next write takes the key", false}, Case{"the exit tells the user", true}}) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        bj::cuowujl = bj::Cuowujl{};
        put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
        int flushing[2], gate[2];
        ASSERT_EQ(::pipe(flushing), 0);
        ASSERT_EQ(::pipe(gate), 0);
        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            ::close(flushing[0]);
            ::close(gate[1]);
            slowFlush = {"bjshezhi.ini", 0, flushing[1], 0, -1, gate[0]};  // until this run has written
            ::_exit(bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini) ? 0 : 1);
        }
        ::close(flushing[1]);
        ::close(gate[0]);
        ASSERT_EQ(waitByte(flushing[0], kHangMs), 'f');  // the other run is in its flush, under the lock
        ::close(flushing[0]);
        const bool reported = bj::writePrivateProfileString("CADbanben", "banbenxuhao", "3", ini);
        EXPECT_FALSE(reported) << "written past the other run's lock";
        // What is reported written is in the file.
        if (reported) {
            EXPECT_EQ(bj::getPrivateProfileString("CADbanben", "banbenxuhao", "", 144, ini), "3");
        }
        bj::ErrorTrap t("  formzhua/tuichu   Err.Number：");
        if (c.exit) bj::xieBiaotilanZihao(t);
        (void)!::write(gate[1], "g", 1);  // the other run's flush ends
        ::close(gate[1]);
        EXPECT_TRUE(endedWell(other, kHangMs));
        if (!c.exit) {
            EXPECT_TRUE(bj::writePrivateProfileString("qidong", "shoucicad", "1", ini));
        }
        EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini), "1");  // the other run's key
        EXPECT_EQ(bj::getPrivateProfileString("qidong", "kaijidonghua", "", 144, ini), "0");
        const bool inFile = bj::getPrivateProfileString("CADbanben", "banbenxuhao", "", 144, ini) == "3";
        if (c.exit) {
            // Still held at the exit: the user learns that the settings of the run are not in the file.
            const bool told = boxes.size() == 1 && boxes[0].prompt == "t1340" + ini + "\r\nt1364";
            EXPECT_TRUE(told) << boxes.size();
            EXPECT_FALSE(inFile);
            EXPECT_EQ(told, !bj::keptProfileKeys(ini).empty());
        } else {
            EXPECT_TRUE(inFile);
            EXPECT_EQ(bj::getPrivateProfileString("qidong", "shoucicad", "", 144, ini), "1");
            EXPECT_TRUE(bj::keptProfileKeys(ini).empty());
            EXPECT_TRUE(boxes.empty());
        }
    }
    plat::setLockWait(wait);
}

// A run starting while another changes a setting: the start reads the key missing and writes its default
// back, but the other run's value, written in between, stays (the write-back goes only where the key is
// still missing or empty). The other run holds the file's lock while it writes, as every write does.
TEST_F(Settings, AStartDoesNotPutBackAKeyAnotherRunSetMeanwhile) {
    const std::string ini = path("bjshezhi.ini");
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    int held[2], waiting[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(waiting[1]);
        const plat::FolderLock lock(dir.string());
        (void)!::write(held[1], "x", 1);
        waitByte(waiting[0], 60000);  // the start has read the file and waits for the lock to write back
        plat::writeBytes(ini, "[qidong]\r\nkaijidonghua=0\r\nshoucicad=1\r\n[yuyan]\r\nztyuyan=1\r\n");
        ::_exit(lock.held() ? 0 : 1);
    }
    ::close(held[1]);
    ::close(waiting[0]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ::close(held[0]);
    // The other run writes once the start waits for the lock, which it lets go only then.
    const int wait = plat::setLockWait(60000);
    const auto kept = plat::setLockSteps([&](plat::LockStep s) {
        if (s == plat::LockStep::Waiting) (void)!::write(waiting[1], "w", 1);
    });
    bj::ErrorTrap t("  formzhua/form_load   Err.Number：");
    bj::duShezhiXiang(t);
    plat::setLockSteps(kept);
    plat::setLockWait(wait);
    ::close(waiting[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(bj::getPrivateProfileString("qidong", "shoucicad", "", 144, ini), "1");
    EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini), "1");
    // the keys missing in both are written back with their defaults
    EXPECT_EQ(get("bjshezhi.ini"),
              "[qidong]\r\nkaijidonghua=0\r\nshoucicad=1\r\nguanjidonghua=\r\n[yuyan]\r\nztyuyan=1\r\n\r\n"
              "[wangzhi]\r\nyueheng=\r\n\r\n[CADbanben]\r\nbanbenxuhao=\r\n");
}

// One program folder that several accounts use, made writable for all as a shop does: the folder, the sets
// folder, and the settings and sets files. A file outside the folder that a link at the lock's name may
// point to.
class SharedFolder : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        bj::tianMulu();
        bj::setYhcsBaoliu(false);
        for (const long n : {1340L, 1341L, 1342L, 1346L, 1348L, 1349L, 1350L, 1351L, 1363L, 1364L, 1365L, 1366L})
            bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
        outside = dir.string() + "-outside";
        std::ofstream(outside) << "theirs";
        freshFiles();
    }
    void TearDown() override {
        plat::setFolderLockless(false);
        plat::setFolderLockPerProcess(false);
        std::error_code ec;
        fs::remove(outside, ec);
        ProgramFolder::TearDown();
    }
    void freshFiles() {
        put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
        put("bjtxt/bjyhcs.txt", "\"\"\r\n");
        for (const char* p : {".", "bjtxt", "bjshezhi.ini", "bjtxt/bjyhcs.txt"}) support::forEveryone(dir / p);
    }
    std::string outsideText() const {
        std::ifstream in(outside);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path lockName() const { return dir / ".kestrune.lock"; }
    std::string ini() const { return path("bjshezhi.ini"); }
    bool setInFile(const std::string& record) const {
        return get("bjtxt/bjyhcs.txt").find(record) != std::string::npos;
    }
    // A run of the other user in this folder, with its umask: it starts (reading the sets), changes a setting,
    // stores a set and exits. It answers whether the setting, the store and the exit's write went through
    // ("1" or "0" each), then every message it was shown, each after a line end, and last whether it kept
    // open a descriptor it opened. What `meanwhile` does, the test does between that run's start and its
    // presses (another account changing its files); atStart: what the run does first, as the other user;
    // presses, where given, what it does in place of the setting and the store, answering for its own presses.
    std::string otherUsersRun(mode_t umask, const std::function<void()>& meanwhile = {},
                              const std::function<void()>& atStart = {},
                              const std::function<std::string()>& presses = {}) {
        int out[2], started[2], go[2];
        if (::pipe(out) != 0 || ::pipe(started) != 0 || ::pipe(go) != 0) return "no pipe";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            ::close(started[0]);
            ::close(go[1]);
            if (!support::becomeOtherUser()) ::_exit(3);
            ::umask(umask);
            if (atStart) atStart();
            boxes.clear();
            bj::yonghucanshu = bj::Yonghucanshu{};
            const size_t descriptors = support::openDescriptors();
            bj::duYhcs(trap);
            // Started: the test goes on when it is done (it closes its end of go).
            (void)!::write(started[1], "s", 1);
            char c;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) {}
            std::string r;
            if (presses) {
                r = presses();
            } else {
                r += bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini()) ? '1' : '0';
                bj::yonghucanshu.yhcs[2][1][1][1] = "other";
                r += bj::cunYhcs(trap) ? '1' : '0';
            }
            r += bj::xieYhcs(trap) ? '1' : '0';
            for (const plat::MsgBoxRequest& b : boxes) r += "\n" + b.prompt;
            if (support::openDescriptors() != descriptors) r += "\nkept descriptors open";
            (void)!::write(out[1], r.data(), r.size());
            ::_exit(0);
        }
        ::close(out[1]);
        ::close(started[1]);
        ::close(go[0]);
        char c = 0;
        while (::read(started[0], &c, 1) < 0 && errno == EINTR) {}
        ::close(started[0]);
        if (c == 's' && meanwhile) meanwhile();
        ::close(go[1]);
        const std::string r = support::readToEnd(out[0]);
        EXPECT_TRUE(endedWell(pid, kHangMs)) << "the other user's run failed or did not end in time";
        return r;
    }

    // A change one run writes: a setting (the key `who`) or a set (family 2 for the other user's run and for
    // the second of two runs, 1 for the others: each of two runs a set of its own).
    struct Change {
        const char* what;
        const char* file;  // the file's name, for the slow flush
        std::function<bool(const std::string&who)> write, inFile;
    };
    std::vector<Change> changes() {
        const auto family = [](const std::string& who) { return who == "other" || who == "second" ? 2 : 1; };
        return {
            {"a setting", "bjshezhi.ini",
             [this](const std::string& who) { return bj::writePrivateProfileString("qidong", who, "1", ini()); },
             [this](const std::string& who) {
                 return bj::getPrivateProfileString("qidong", who, "", 144, ini()) == "1";
             }},
            {"a set", "bjyhcs.txt",
             [this, family](const std::string& who) {
                 bj::yonghucanshu.yhcs[family(who)][1][1][1] = who;
                 return bj::cunYhcs(trap);
             },
             [this, family](const std::string& who) {
                 return setInFile("#" + std::to_string(family(who)) + "-1-1 " + who + " ");
             }},
        };
    }
    // The files as they were, at the lock file's name what plant puts there, and the run as it starts.
    void freshStart(const std::function<void()>& plant) {
        freshFiles();
        fs::remove_all(lockName());
        plant();
        boxes.clear();
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duYhcs(trap);
    }
    // Whether this run was told that the file was written where another copy may undo the change.
    bool toldUnlocked() const { return boxes.size() == 1 && boxes[0].prompt.rfind("t1365", 0) == 0; }
    // Another run writing the change, in a child: a write in a child ends with 1 when it reported the change
    // written, plus 2 when it told its user that another copy may undo it. The slow one's flush is slow
    // and says when it begins (flushing), so that the test writes in between.
    [[noreturn]] void writeAndEnd(const Change& c, const std::string& who) {
        const bool written = c.write(who);
        ::_exit((written ? 1 : 0) + (toldUnlocked() ? 2 : 0));
    }
    // Its flush lasts a second, or until a byte comes on `gate` where one is given.
    pid_t slowRun(const Change& c, const std::string& who, int flushing, bool otherUser, int gate = -1) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        if (otherUser && !support::becomeOtherUser()) ::_exit(9);
        slowFlush = {c.file, 1000, flushing, 0, 1, gate};
        writeAndEnd(c, who);
    }
    // A slow run started and come to its flush: it has read the file and is writing it. -1 when it did not
    // get there.
    pid_t slowRunFlushing(const Change& c, const std::string& who, bool otherUser, int gate = -1) {
        int flushing[2];
        if (::pipe(flushing) != 0) return -1;
        const pid_t pid = slowRun(c, who, flushing[1], otherUser, gate);
        ::close(flushing[1]);
        const bool there = pid >= 0 && waitByte(flushing[0], kHangMs) == 'f';
        ::close(flushing[0]);
        return there ? pid : -1;
    }
    static int exitCode(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    bj::ErrorTrap trap{bj::kFormzhuaLoad};
    fs::path outside;
};

// A run of another user of the folder takes the same lock as this user's runs, whatever lies at the lock
// file's name: while this run holds it, the other run's setting or set is not written (which would let this
// run's write put back the file without it) but kept, and its next write puts it in. No link at the name
// makes either run touch the file outside the folder.
TEST_F(SharedFolder, AnotherUsersRunKeepsToTheLockWhateverLiesAtItsName) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const fs::path name = lockName();
    struct Planted {
        const char* what;
        std::function<void()> plant;
    };
    const Planted planted[] = {
        {"the lock file this user's run made", [&] { const plat::FolderLock first(dir.string()); }},
        {"a link to a file outside the folder", [&] { fs::create_symlink(outside, name); }},
        {"a dangling link", [&] { fs::create_symlink(outside.string() + "-nowhere", name); }},
        {"a folder", [&] { fs::create_directory(name); }},
        {"a file of a third user's that no one may open",
         [&] {
             std::ofstream(name) << "";
             ::chmod(name.c_str(), 0);
             (void)!::chown(name.c_str(), support::kThirdUser, support::kThirdUser);
         }},
    };
    struct Route {
        const char* what;
        std::function<bool()> write, again, inFile;
    };
    const Route routes[] = {
        {"a setting", [&] { return bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini()); },
         [&] { return bj::writePrivateProfileStrings({}, ini()); },
         [&] { return bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini()) == "1"; }},
        {"a set",
         [&] {
             bj::yonghucanshu.yhcs[2][1][1][1] = "other";
             return bj::cunYhcs(trap);
         },
         [&] { return bj::cunYhcs(trap); }, [&] { return setInFile("#2-1-1 other "); }},
    };
    for (const Planted& p : planted) {
        for (const Route& r : routes) {
            SCOPED_TRACE(std::string(p.what) + ", " + r.what);
            freshFiles();
            fs::remove_all(name);
            p.plant();
            // The other run is started before this one takes the lock: a child would share the lock's
            // descriptors taken before it was forked.
            int asked[2], go[2];
            ASSERT_EQ(::pipe(asked), 0);
            ASSERT_EQ(::pipe(go), 0);
            const pid_t other = ::fork();
            ASSERT_GE(other, 0);
            if (other == 0) {
                ::close(asked[0]);
                ::close(go[1]);
                if (!support::becomeOtherUser()) ::_exit(3);
                if (waitByte(go[0], kHangMs) != 'h') ::_exit(4);
                plat::setLockWait(50);
                (void)!::write(asked[1], r.write() ? "w" : "k", 1);
                if (waitByte(go[0], kHangMs) != 'g') ::_exit(4);
                plat::setLockWait(2000);
                ::_exit(r.again() ? 0 : 5);
            }
            ::close(asked[1]);
            ::close(go[0]);
            auto mine = std::make_unique<plat::FolderLock>(dir.string());
            ASSERT_TRUE(mine->held());
            (void)!::write(go[1], "h", 1);
            EXPECT_EQ(waitByte(asked[0], kHangMs), 'k') << "written past this run's lock";
            EXPECT_FALSE(r.inFile());
            mine.reset();
            (void)!::write(go[1], "g", 1);
            EXPECT_TRUE(endedWell(other, kHangMs));
            ::close(asked[0]);
            ::close(go[1]);
            EXPECT_TRUE(r.inFile()) << "the kept change not written by the next write";
            EXPECT_EQ(outsideText(), "theirs");
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside.string() + "-nowhere")));
        }
    }
}

// Two users of the folder store sets and write settings at the same moment, 50 times each, the first on a
// disk whose flush is slow at times (a network share): a write reported done is in the file, one not done
// is kept for the next, and once each run has made its last write (the exit's) every set and setting of
// both is in the files.
TEST_F(SharedFolder, TwoUsersWritingAtOnceLoseNothing) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    { const plat::FolderLock first(dir.string()); }  // the lock file as the first user's run made it
    constexpr int kWrites = 50, kSets = 5;
    const auto section = [](int i) { return i % 2 ? "qidong" : "CADbanben"; };
    const auto family = [](const std::string& who) { return who == "a" ? 1 : 2; };
    const std::vector<pid_t> runs = runsTogether(
        [&](const std::string& who) {
            plat::setLockWait(100);
            if (who == "a") slowFlush = {dir.filename().string(), 200, -1, 5, 5};
            bool ok = true;
            for (int i = 1; i <= kWrites; ++i) {
                ok = writtenOrKept(section(i), who + std::to_string(i), std::to_string(i), ini()) && ok;
                if (i % (kWrites / kSets) == 0) {
                    const int s = i / (kWrites / kSets);
                    bj::yonghucanshu.yhcs[family(who)][1][s][1] = who + std::to_string(s);
                    if (bj::cunYhcs(trap))
                        ok = setInFile("#" + std::to_string(family(who)) + "-1-" + std::to_string(s) + " ") && ok;
                }
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            lastWrites(ini(), until);
            bool sets = false;
            while (!(sets = bj::cunYhcs(trap)) && std::chrono::steady_clock::now() < until) {}
            return ok && sets && bj::keptProfileKeys(ini()).empty() && boxes.empty() ? 0 : 1;
        },
        true);
    ASSERT_EQ(runs.size(), 2u);
    for (const pid_t pid : runs) EXPECT_TRUE(endedWell(pid, 60000)) << "a run failed or did not end in time";
    int lost = 0;
    for (const std::string who : {"a", "b"})
        for (int i = 1; i <= kWrites; ++i)
            lost +=
                bj::getPrivateProfileString(section(i), who + std::to_string(i), "", 144, ini()) != std::to_string(i);
    EXPECT_EQ(lost, 0) << "settings lost";
    bj::yonghucanshu = bj::Yonghucanshu{};
    bj::duYhcs(trap);
    int setsLost = 0;
    for (const std::string who : {"a", "b"})
        for (int s = 1; s <= kSets; ++s)
            setsLost += bj::yonghucanshu.yhcs[family(who)][1][s][1] != who + std::to_string(s);
    EXPECT_EQ(setsLost, 0) << "sets lost";
    EXPECT_EQ(bj::getPrivateProfileString("qidong", "kaijidonghua", "", 144, ini()), "0");
}

// Where no lock at all can be had (a folder that takes none on itself, a network one, and at the lock
// file's name something that is no lock file), a setting and a set are still written, and the user is told,
// once a run for each file, that the file was written without the lock: never written silently.
TEST_F(SharedFolder, WhereNoLockCanBeHadAWriteIsTold) {
    plat::setFolderLockless(true);
    fs::create_directory(lockName());
    EXPECT_TRUE(bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini()));
    EXPECT_TRUE(bj::writePrivateProfileString("yuyan", "ztyuyan", "2", ini()));
    EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini()), "2");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1365" + ini() + "\r\nt1366");
    boxes.clear();
    bj::yonghucanshu.yhcs[2][1][1][1] = "a";
    EXPECT_TRUE(bj::cunYhcs(trap));
    bj::yonghucanshu.yhcs[2][1][2][1] = "b";
    EXPECT_TRUE(bj::cunYhcs(trap));
    EXPECT_TRUE(setInFile("#2-1-2 b "));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1365" + path("bjtxt/bjyhcs.txt") + "\r\nt1366");
}

// A network folder shared by several machines, whose own lock each machine grants for itself (the
// stand-in grants it to each run), and at the lock file's name something no run can use: two runs on two
// machines write the same file at once, one while the other's flush is slow, and the slow one's file
// replaces the other's. Neither run thinks itself alone there: each writes and is told that another copy
// may undo its change, for a setting and for a set.
TEST_F(SharedFolder, WhereTheFolderLockBindsOneMachineOnlyAWriteIsTold) {
    plat::setFolderLockPerProcess(true);
    for (const Change& c : changes()) {
        SCOPED_TRACE(c.what);
        freshStart([&] { fs::create_directory(lockName()); });
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        const pid_t slow = slowRunFlushing(c, "slow", false, gate[0]);
        ::close(gate[0]);
        ASSERT_GE(slow, 0);
        const pid_t quick = ::fork();
        ASSERT_GE(quick, 0);
        if (quick == 0) writeAndEnd(c, "quick");
        EXPECT_EQ(exitCode(quick), 3) << "the run whose change is undone was not told";
        (void)!::write(gate[1], "g", 1);  // the slow run's flush ends after the quick run's write
        ::close(gate[1]);
        EXPECT_EQ(exitCode(slow), 3) << "the run that undoes it was not told";
        EXPECT_TRUE(c.inFile("slow"));
        EXPECT_FALSE(c.inFile("quick"));  // undone, as between two machines
    }
}

// A network folder shared by several machines (the stand-in grants the folder's own lock to each run), whose
// lock file a clean-up or another account removes or replaces while two runs write: the first has opened the
// lock file, or taken its lock, when it goes; the second then locks what lies at the name and comes to its
// flush. The first, let go on, must not write past the second's lock on a file that is no longer the lock
// file: it takes the lock again where it can (and waits for the second), and where it cannot it writes and
// tells its user. No change is lost without a word; where the lock can be had again, none is lost.
TEST_F(SharedFolder, ALockFileRemovedOrReplacedWhileRunsWriteLosesNoChangeUntold) {
    plat::setFolderLockPerProcess(true);
    struct Case {
        support::LockFileChange lockFile;
        bool otherUsers = false;  // both runs are the other user's
    };
    std::vector<Case> cases;
    for (const support::LockFileChange& k : support::lockFileChanges(lockName(), outside)) cases.push_back({k});
    // Runs that may only read the new one lock it for reading, which keeps out no other reader.
    if (support::noOtherUser().empty())
        cases.push_back({{"replaced by a third user's file the runs may only read",
                          [&] { support::renameOver(lockName(), 0644, support::kThirdUser); }, false},
                         true});
    for (const Change& c : changes()) {
        for (const Case& k : cases) {
            for (const plat::LockStep at : {plat::LockStep::Opened, plat::LockStep::Taken}) {
                SCOPED_TRACE(std::string(c.what) + ", the lock file " + k.lockFile.what +
                             (at == plat::LockStep::Opened ? " once opened" : " once locked"));
                freshStart([&] { const plat::FolderLock earlier(dir.string()); });
                // The first run stops at the step, says so ('s'), goes on at 'g', and says when it opens the
                // lock file again ('o'); its pipe closes when it ends.
                int said[2], go[2];
                ASSERT_EQ(::pipe(said), 0);
                ASSERT_EQ(::pipe(go), 0);
                const pid_t first = ::fork();
                ASSERT_GE(first, 0);
                if (first == 0) {
                    ::close(said[0]);
                    ::close(go[1]);
                    if (k.otherUsers && !support::becomeOtherUser()) ::_exit(9);
                    plat::setLockWait(20000);  // the second run's write ends first, however busy the machine
                    bool stopped = false;
                    plat::setLockSteps([&](plat::LockStep s) {
                        if (stopped && s == plat::LockStep::Opened) (void)!::write(said[1], "o", 1);
                        if (stopped || s != at) return;
                        stopped = true;
                        (void)!::write(said[1], "s", 1);
                        if (waitByte(go[0], kHangMs) != 'g') ::_exit(8);
                    });
                    writeAndEnd(c, "first");
                }
                ::close(said[1]);
                ::close(go[0]);
                ASSERT_EQ(waitByte(said[0], kHangMs), 's');
                k.lockFile.change();
                // The second run, at its flush under what lock it could take: it has read the file.
                int flushing[2], flushGo[2];
                ASSERT_EQ(::pipe(flushing), 0);
                ASSERT_EQ(::pipe(flushGo), 0);
                const pid_t second = ::fork();
                ASSERT_GE(second, 0);
                if (second == 0) {
                    ::close(flushing[0]);
                    ::close(flushGo[1]);
                    if (k.otherUsers && !support::becomeOtherUser()) ::_exit(9);
                    slowFlush = {c.file, 0, flushing[1], 0, 1, flushGo[0]};
                    writeAndEnd(c, "second");
                }
                ::close(flushing[1]);
                ::close(flushGo[0]);
                EXPECT_EQ(waitByte(flushing[0], kHangMs), 'f');
                ::close(flushing[0]);
                // The first goes on: it takes the lock again (and waits for the second), or writes and ends.
                (void)!::write(go[1], "g", 1);
                ::close(go[1]);
                const char next = waitByte(said[0], kHangMs);
                ::close(said[0]);
                ::close(flushGo[1]);  // the second's flush ends
                const int firstCode = exitCode(first), secondCode = exitCode(second);
                EXPECT_TRUE(c.inFile("first") || firstCode == 3) << "the first run's change lost untold";
                EXPECT_TRUE(c.inFile("second") || secondCode == 3) << "the second run's change lost untold";
                if (k.lockFile.lockable) {
                    EXPECT_EQ(next, 'o') << "the lock not taken again";
                    EXPECT_TRUE(c.inFile("first"));
                    EXPECT_TRUE(c.inFile("second"));
                }
                EXPECT_EQ(outsideText(), "theirs");
            }
        }
    }
}

// A folder that takes no lock on itself (a network one), with a lock file a third user made without the
// others' write bit. Readable by every user (as earlier versions made it): the other user's run, which may
// only read it, locks it for reading, and this run's write waits for the other's slow one to end: both
// changes are in the file. The other run is told (another reader is not kept out), this run is not.
// Readable by no other user: the other run writes unlocked, and its slow write undoes this run's change; it
// is told, and so is this run, whose lock keeps out not every copy. No run loses a change untold.
TEST_F(SharedFolder, InAFolderThatTakesNoLockOnItselfNoRunLosesAChangeUntold) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    plat::setFolderLockless(true);
    const int wait = plat::setLockWait(60000);  // until the other run's slow write ends
    for (const Change& c : changes()) {
        for (const bool readable : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (readable ? ", readable by every user" : ", readable by its owner"));
            freshStart([&] {
                std::ofstream(lockName()) << "";
                ::chmod(lockName().c_str(), readable ? 0644 : 0600);
                (void)!::chown(lockName().c_str(), support::kThirdUser, support::kThirdUser);
            });
            int gate[2];
            ASSERT_EQ(::pipe(gate), 0);
            const pid_t other = slowRunFlushing(c, "other", true, gate[0]);
            ::close(gate[0]);
            ASSERT_GE(other, 0);
            // The other run's flush ends when this run waits for its lock, else once this run has written.
            bool waited = false;
            const auto kept = plat::setLockSteps([&](plat::LockStep s) {
                if (s != plat::LockStep::Waiting) return;
                waited = true;
                (void)!::write(gate[1], "g", 1);
            });
            EXPECT_TRUE(c.write("this"));
            plat::setLockSteps(kept);
            if (!waited) (void)!::write(gate[1], "g", 1);
            ::close(gate[1]);
            EXPECT_EQ(waited, readable);
            EXPECT_EQ(toldUnlocked(), !readable);
            EXPECT_EQ(exitCode(other), 3);
            EXPECT_TRUE(c.inFile("other"));
            EXPECT_EQ(c.inFile("this"), readable);
        }
    }
    plat::setLockWait(wait);
}

// A program folder every account may write (open to all, or to a group with the folder's group handed on), also
// as a shop installs it for a group: unpacked by the administrator and handed to the shop's admin account
// without what lies in it, so that the sets folder is still the administrator's; or with the sets folder an
// administrator's link to the shop's data folder, which the admin account made in a group folder of the
// administrator's. The first account's run makes the settings and the sets file with its umask, or an earlier
// run made them so. Whatever that umask, the run makes them, or at its start makes them again, readable and
// writable for every user who may write the folder: another account's run then reads the sets and saves a
// setting and a set, and nothing is told.
TEST_F(SharedFolder, EveryUserOfTheFolderCanSaveWhateverTheFirstUsersUmask) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const std::string everyKey =
        "[qidong]\r\nshoucicad=1\r\nkaijidonghua=0\r\nguanjidonghua=0\r\n[wangzhi]\r\nyueheng=\r\n"
        "[yuyan]\r\nztyuyan=0\r\n[CADbanben]\r\nbanbenxuhao=0\r\n";
    enum class Shop { OpenToAll, Group, HandedOverWithoutItsContent, LinkToTheShopsData };
    const uid_t admin = support::kThirdUser;
    const gid_t group = support::kOtherUser;
    const fs::path sets = dir / "bjtxt", shop = dir.string() + "-shop", data = shop / "data";
    const auto owned = [](const fs::path& f, uid_t user, gid_t g, mode_t mode) {
        return ::chown(f.c_str(), user, g) == 0 && ::chmod(f.c_str(), mode) == 0;
    };
    for (const mode_t umask : {mode_t{022}, mode_t{077}}) {
        for (const Shop how :
             {Shop::OpenToAll, Shop::Group, Shop::HandedOverWithoutItsContent, Shop::LinkToTheShopsData}) {
            for (const bool earlier : {false, true}) {
                SCOPED_TRACE(std::string(umask == 022 ? "umask 022" : "umask 077") +
                             (how == Shop::OpenToAll                     ? ", a folder open to all"
                              : how == Shop::Group                       ? ", a group folder"
                              : how == Shop::HandedOverWithoutItsContent ? ", handed to the admin account without -R"
                                                                         : ", a link to the shop's data folder") +
                             (earlier ? ", files an earlier run made" : ", files this run makes"));
                fs::remove(dir / "bjshezhi.ini");
                fs::remove_all(sets);
                fs::remove_all(shop);
                const bool open = how == Shop::OpenToAll;
                ASSERT_TRUE(owned(dir, how == Shop::HandedOverWithoutItsContent ? admin : 0, open ? 0 : group,
                                  open ? 0777 : 02775));
                if (how == Shop::LinkToTheShopsData) {
                    fs::create_directories(data);
                    ASSERT_TRUE(owned(shop, 0, group, 02775) && owned(data, admin, group, 02775));
                    fs::create_symlink(data, sets);
                } else {
                    fs::create_directory(sets);
                    ASSERT_TRUE(owned(sets, 0, open ? 0 : group, open ? 0777 : 02775));
                }
                {
                    const mode_t before = ::umask(umask);
                    if (earlier) {
                        // As the earlier run left them: its umask took the bits, and this start writes nothing.
                        put("bjshezhi.ini", everyKey);
                        put("bjtxt/bjyhcs.txt", "\"#1-1-1 mine \"\r\n");
                        for (const char* f : {"bjshezhi.ini", "bjtxt/bjyhcs.txt"})
                            ::chmod((dir / f).c_str(), 0666 & ~umask);
                    }
                    bj::yonghucanshu = bj::Yonghucanshu{};
                    bj::duShezhiXiang(trap);
                    bj::duYhcs(trap);
                    if (!earlier) {
                        bj::yonghucanshu.yhcs[1][1][1][1] = "mine";
                        EXPECT_TRUE(bj::cunYhcs(trap));
                    }
                    ::umask(before);
                }
                EXPECT_EQ(otherUsersRun(umask), "111");
                EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini()), "1");
                EXPECT_TRUE(setInFile("#1-1-1 mine "));
                EXPECT_TRUE(setInFile("#2-1-1 other "));
                EXPECT_TRUE(boxes.empty());
                boxes.clear();
            }
        }
    }
    fs::remove_all(shop);
}

// A program folder on a volume that keeps no owners (exFAT, NTFS) mounted for every account (umask=000), as a
// shop's USB stick or Windows disk is: each file there is the mount's owner's, with the mode the mount gives,
// which no other account may set. Once this account's run or the other account's own has made the settings and
// the sets file there, the other account's run saves a setting and a set, and nothing is told.
TEST_F(SharedFolder, EveryUserOfAFolderOnAVolumeWithoutOwnersCanSave) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    int mounted = 0;
    for (const support::VolumeKind& v : support::volumeKinds()) {
        SCOPED_TRACE(v.kind);
        // The program folder is the volume's top folder: mounted where nothing is yet.
        fs::remove_all(dir);
        const support::MountedVolume volume(v, dir.string() + "-volume", dir, "umask=000");
        if (!volume.ok()) continue;  // not to be had here
        ++mounted;
        fs::create_directories(dir / "bjtxt");
        for (const bool mine : {true, false}) {
            SCOPED_TRACE(mine ? "files this account's run made" : "files the other account's run made");
            for (const char* f : {"bjshezhi.ini", "bjtxt/bjyhcs.txt"}) fs::remove(dir / f);
            if (mine) {
                bj::yonghucanshu = bj::Yonghucanshu{};
                bj::duShezhiXiang(trap);
                bj::duYhcs(trap);
                bj::yonghucanshu.yhcs[1][1][1][1] = "mine";
                EXPECT_TRUE(bj::cunYhcs(trap));
            } else {
                // Its first run makes them; its exit's write of the sets is already one over a file there.
                EXPECT_EQ(otherUsersRun(022), "111");
            }
            EXPECT_EQ(otherUsersRun(022), "111");
            EXPECT_EQ(bj::getPrivateProfileString("yuyan", "ztyuyan", "", 144, ini()), "1");
            EXPECT_EQ(setInFile("#1-1-1 mine "), mine);
            EXPECT_TRUE(setInFile("#2-1-1 other "));
            EXPECT_TRUE(boxes.empty());
            boxes.clear();
        }
    }
    if (mounted == 0) GTEST_SKIP() << "no volume that keeps no owners can be mounted here";
}

// Files another account made with its umask and has not run the program since: this account's run cannot
// write them (0644) or not even read them (0600). A change of a setting and a store of a set say so at the
// press, naming the file and that its own mode refuses this user (not the folder, which is writable), and
// the store that the set is lost at the exit; the exit then says nothing more. The files stay as they were.
// The same when that account made them so only after this run's start had read them. Asking the file's
// maker to run the program again is advice only where that run would share the file with this user: also in
// a folder where only a file's owner may replace it (rewritten in place then), not in one this user may not write.
TEST_F(SharedFolder, AFileWhoseOwnModeRefusesTheUserIsToldAtThePress) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    const std::string sets = path("bjtxt/bjyhcs.txt");
    struct Case {
        mode_t folder, mode;
        bool afterStart;  // the files are the other account's and open to all at the start, `mode` only after
        std::string told;
    };
    const std::string refusedWrite = "000\nt1340" + ini() + "\r\nt1348\r\nt1351\nt1340" + sets + "\r\nt1348\r\nt1351";
    const std::string refusedRead =
        "000\nt1340" + ini() + "\r\nt1349\r\nt1351\nt1340" + sets + "\r\nt1349\r\nt1351\r\nt1350";
    const std::string refusedWriteNoAdvice = "000\nt1340" + ini() + "\r\nt1348\nt1340" + sets + "\r\nt1348";
    const std::string refusedReadNoAdvice = "000\nt1340" + ini() + "\r\nt1349\nt1340" + sets + "\r\nt1349\r\nt1350";
    const Case cases[] = {
        {0777, 0644, false, refusedWrite},        {0777, 0600, false, refusedRead},
        {0777, 0600, true, refusedRead},          {01777, 0644, false, refusedWrite},
        {01777, 0600, false, refusedRead},        {0755, 0644, false, refusedWriteNoAdvice},
        {0755, 0600, false, refusedReadNoAdvice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "folder " << std::oct << c.folder << ", files " << c.mode
                                          << (c.afterStart ? " since the start" : ""));
        freshFiles();
        put("bjtxt/bjyhcs.txt", "\"#1-1-1 theirs \"\r\n");
        const auto modeOfFiles = [&](mode_t mode) {
            for (const char* f : {"bjshezhi.ini", "bjtxt/bjyhcs.txt"}) {
                ::chmod((dir / f).c_str(), mode);
                (void)!::chown((dir / f).c_str(), support::kThirdUser, support::kThirdUser);
            }
        };
        modeOfFiles(c.afterStart ? 0666 : c.mode);
        for (const char* f : {".", "bjtxt"}) ::chmod((dir / f).c_str(), c.folder);
        EXPECT_EQ(otherUsersRun(022, [&] { modeOfFiles(c.mode); }), c.told);
        EXPECT_EQ(get("bjshezhi.ini"), "[qidong]\r\nkaijidonghua=0\r\n");
        EXPECT_EQ(get("bjtxt/bjyhcs.txt"), "\"#1-1-1 theirs \"\r\n");
    }
}

// A folder that lets only a file's owner replace or remove its files (sticky), and the settings and sets files
// of a third account there, open to all: this account's run cannot replace them, though it may write the
// folder, and rewrites them in place: its setting and its set are kept, nothing is told, and the files stay
// the third account's, open to all. Where a file also has another name (a file elsewhere that its owner
// linked there; one any account gave it in the folder, before the run or as its write begins), it is not
// rewritten: a change of a setting and a store of a set say so at the press, naming the file and that it has
// another name (not that the folder keeps it for its owner, nor that the folder is read-only), and the file
// stays as it was; a run that stored nothing loses nothing there: its exit tells nothing.
TEST_F(SharedFolder, AnotherAccountsSharedFileInAStickyFolderIsRewrittenInPlace) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    bj::yuyanwenzi.wenzi[1352] = "t1352";
    bj::yuyanwenzi.wenzi[1353] = "t1353";
    const std::string sets = path("bjtxt/bjyhcs.txt"), theirs = "\"#1-1-1 theirs \"\r\n";
    const std::string start = "[qidong]\r\nkaijidonghua=0\r\n";
    const char* const files[] = {"bjshezhi.ini", "bjtxt/bjyhcs.txt"};
    // The second names a member gives the files in the folder, as himself.
    const auto secondNames = [&] {
        for (const char* f : files) (void)::link((dir / f).c_str(), (dir / (std::string(f) + "-2")).c_str());
    };
    enum class Second { None, ByOwnerElsewhere, ByMemberBefore, ByMemberAsWritten };
    struct Case {
        const char* what;
        Second second;
        std::function<std::string()> presses;  // none: a setting and a set
        std::string told;
    };
    const std::string toldSecondName = "000\nt1340" + ini() + "\r\nt1353\nt1340" + sets + "\r\nt1353";
    const Case cases[] = {
        {"nothing changed in the run", Second::None, [] { return std::string(); }, "1"},
        {"a setting changed and a set stored", Second::None, {}, "111"},
        // The disk full in the middle of each write: the old text is put back, the user told as for any failed
        // write, and the set, kept in the run, written at the exit.
        {"a setting changed and a set stored, the disk full mid-write", Second::None,
         [this] {
             plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, 30, ENOSPC});
             std::string r = bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini()) ? "1" : "0";
             bj::yonghucanshu.yhcs[2][1][1][1] = "other";
             r += bj::cunYhcs(trap) ? '1' : '0';
             plat::setWriteFault(std::nullopt);
             return r;
         },
         "001\nt1340" + ini() + "\r\nt1341\nt1340" + path("bjtxt/bjyhcs.txt") + "\r\nt1341"},
        {"nothing changed, files of two names", Second::ByOwnerElsewhere, [] { return std::string(); }, "0"},
        {"a setting changed and a set stored, files of two names", Second::ByOwnerElsewhere, {}, toldSecondName},
        {"a setting changed and a set stored, second names a member gave the files",
         Second::ByMemberBefore,
         {},
         toldSecondName},
        // Given while the setting is written: its second opening of the file (the first reads it), after the
        // write looked at the file and found it of one name.
        {"a setting changed, second names given as its write opens the file", Second::ByMemberAsWritten,
         [&] {
             int opens = 0;
             plat::setWriteWatch([&](plat::WriteStep s) {
                 if (s == plat::WriteStep::Open && ++opens == 2) secondNames();
             });
             const bool r = bj::writePrivateProfileString("yuyan", "ztyuyan", "1", ini());
             plat::setWriteWatch(nullptr);
             return std::string(r ? "1" : "0");
         },
         "00\nt1340" + ini() + "\r\nt1353"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFiles();
        put("bjtxt/bjyhcs.txt", theirs);
        fs::remove_all(dir / "elsewhere");
        fs::create_directories(dir / "elsewhere");
        for (const char* f : files) {
            ::chmod((dir / f).c_str(), 0666);
            ASSERT_EQ(::chown((dir / f).c_str(), support::kThirdUser, support::kThirdUser), 0);
            if (c.second == Second::ByOwnerElsewhere)
                fs::create_hard_link(dir / f, dir / "elsewhere" / fs::path(f).filename());
        }
        for (const char* f : {".", "bjtxt"}) ::chmod((dir / f).c_str(), 01777);
        // The member's own run gives the files their second names at its start, or its press as it writes.
        const auto member = [&] {
            if (c.second == Second::ByMemberBefore) secondNames();
        };
        EXPECT_EQ(otherUsersRun(022, {}, member, c.presses), c.told);
        if (c.second == Second::ByMemberBefore || c.second == Second::ByMemberAsWritten) {
            for (const char* f : files) EXPECT_EQ(fs::hard_link_count(dir / f), 2u) << f;
        }
        // The exit writes the sets in the program's own spacing.
        const bool stored = c.told == "111" || c.told.rfind("001", 0) == 0;
        EXPECT_EQ(get("bjshezhi.ini"), c.told == "111" ? start + "\r\n[yuyan]\r\nztyuyan=1\r\n" : start);
        const std::string now = get("bjtxt/bjyhcs.txt");
        if (c.second != Second::None) {
            EXPECT_EQ(now, theirs);
        } else {
            EXPECT_NE(now.find("#1-1-1 theirs"), std::string::npos) << now;
            EXPECT_EQ(now.find("#2-1-1 other") != std::string::npos, stored) << now;
        }
        for (const char* f : files) {
            struct stat st {};
            ASSERT_EQ(::stat((dir / f).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, support::kThirdUser) << f;
            EXPECT_EQ(st.st_gid, support::kThirdUser) << f;
            EXPECT_EQ(st.st_mode & 07777, 0666u) << f;
            fs::remove(dir / (std::string(f) + "-2"));
        }
        fs::remove_all(dir / "elsewhere");
    }
}

// A program folder every account may write, and a folder of the other account's (standing for account A)
// with a file of his in it that no one else may read. A third account (C) renames the sets folder away and
// puts in its place a folder of his own with a link of his in it to A's file, before A's run starts; or, with
// a sets file A made with his umask, a link of his to A's folder at the moment A's start corrects the sets
// file's mode (the seam stands for the moment a swap tried again and again hits). A's run stores a set and
// exits: his file keeps its text and its mode, nothing of it is left in the program folder, and he is told
// at the store which folder or link and why; the sets file of the folder gets the folder's bits.
TEST_F(SharedFolder, WhatAnotherAccountPutsInPlaceOfTheSetsFolderTakesNothing) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    bj::yuyanwenzi.wenzi[1384] = "t1384";
    bj::yuyanwenzi.wenzi[1385] = "t1385";
    const fs::path sets = dir / "bjtxt", aside = dir / "bjtxt-aside", own = dir.string() + "-a";
    const auto thirds = [](const fs::path& f) {
        return ::lchown(f.c_str(), support::kThirdUser, support::kThirdUser) == 0;
    };
    const auto ownersFile = [](const fs::path& f, mode_t m) {
        return ::chown(f.c_str(), support::kOtherUser, support::kOtherUser) == 0 && ::chmod(f.c_str(), m) == 0;
    };
    const std::string mine = "mine\r\n";
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "a link to his folder at the start's mode correction"
                             : "a folder of C's before the start");
        freshFiles();
        fs::remove_all(aside);
        fs::remove_all(own);
        fs::create_directories(own);
        std::ofstream(own / "bjyhcs.txt", std::ios::binary) << mine;
        ASSERT_TRUE(ownersFile(own / "bjyhcs.txt", 0600) && ownersFile(own, 0700));
        // What C does, as the administrator does it for him.
        const auto swap = [&] {
            fs::rename(sets, aside);
            if (atStart) {
                fs::create_symlink(own, sets);
                return thirds(sets);
            }
            fs::create_directory(sets);
            ::chmod(sets.c_str(), 0777);
            fs::create_symlink(own / "bjyhcs.txt", sets / "bjyhcs.txt");
            return thirds(sets) && thirds(sets / "bjyhcs.txt");
        };
        int asked[2], done[2];
        ASSERT_EQ(::pipe(asked), 0);
        ASSERT_EQ(::pipe(done), 0);
        if (atStart) ASSERT_TRUE(ownersFile(sets / "bjyhcs.txt", 0600));
        else ASSERT_TRUE(swap());
        // At A's first opening of a file the start checked, C swaps, and A goes on once he has.
        std::thread c([&] {
            if (waitByte(asked[0], kHangMs) != 's') return;
            EXPECT_TRUE(swap());
            (void)!::write(done[1], "g", 1);
        });
        bool swapped = false;
        const std::string told = otherUsersRun(022, {}, [&] {
            if (!atStart) return;
            plat::setWriteWatch([&](plat::WriteStep s) {
                if (s != plat::WriteStep::Open || std::exchange(swapped, true)) return;
                (void)!::write(asked[1], "s", 1);
                (void)waitByte(done[0], kHangMs);
            });
        });
        for (const int fd : {asked[1], done[1]}) ::close(fd);
        c.join();
        for (const int fd : {asked[0], done[0]}) ::close(fd);
        EXPECT_EQ(told, "100\nt1340" + (sets / "bjyhcs.txt").string() + "\r\nt1385" + sets.string() + "\r\nt1384");
        std::ifstream in(own / "bjyhcs.txt", std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), mine);
        struct stat st {};
        ASSERT_EQ(::stat((own / "bjyhcs.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        if (atStart) {
            ASSERT_EQ(::stat((aside / "bjyhcs.txt").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0666u);
        }
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!fs::is_regular_file(e.symlink_status())) continue;
            std::ifstream copy(e.path(), std::ios::binary);
            EXPECT_NE(std::string((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()), mine)
                << e.path();
        }
        fs::remove_all(sets);
        fs::rename(aside, sets);
    }
    fs::remove_all(own);
}

// Member A's write of a shared file of the administrator's in the program folder, stopped part way (killed
// at a step of the write, or after a number of its bytes as the kernel leaves a write killed between two
// pages), then member B's start: what B's start shows and what the file keeps (after B's exit, for the sets)
// is the whole old text or the whole new text of the file, never a mix, and B is told nothing. In a folder
// where only a file's owner may replace it (01777: A rewrites the file in place) and in one open to all
// (0777: A's write is renamed over the file).
class CutWrites : public SharedFolder {
protected:
    // A change of one file by A's run after its start; what a start shows of the file, as its user sees it
    // (the sets, the values of the settings); what B's exit does.
    struct Change {
        const char* what;
        std::string file;
        std::string before;
        std::function<bool()> write;
        std::function<std::string()> shown;
        std::function<void()> exit;
    };
    // The sets of the shop's first families, somewhat more than a page of the file.
    static std::string setsText() {
        bj::yonghucanshu = bj::Yonghucanshu{};
        for (int f = 1; f <= 7 && bj::yhcsWenben().size() < 5000; ++f)
            for (int c = 1; c <= bj::mulu.gjshu[f] && c <= 25; ++c)
                for (int s = 1; s <= 5; ++s)
                    for (int k = 1; k <= 4; ++k)
                        bj::yonghucanshu.yhcs[f][c][s][k] = std::to_string(100 + c * 7 + s * 13 + k * 5);
        return "\"" + bj::yhcsWenben() + "\"\r\n";
    }
    static std::string settingsText() {
        std::string text = "[qidong]\r\nkaijidonghua=0\r\nyueheng=" + std::string(60, 'w') + "\r\n[liebiao]\r\n";
        for (int i = 100; i < 400; ++i) text += "k" + std::to_string(i) + "=value-" + std::to_string(i) + "-abc\r\n";
        return text;
    }
    std::vector<Change> cutChanges() {
        const auto sets = [this](const std::function<void(bj::YhcsBiao&)>& change) {
            return [this, change] {
                change(bj::yonghucanshu.yhcs);
                return bj::cunYhcs(trap);
            };
        };
        const auto showSets = [this] {
            bj::yonghucanshu = bj::Yonghucanshu{};
            bj::duYhcs(trap);
            return bj::yhcsWenben();
        };
        const auto showSettings = [this] {
            const bj::YiciDu once(ini());
            std::string r;
            for (const char* k : {"kaijidonghua", "shoucicad", "yueheng"})
                r += bj::getPrivateProfileString("qidong", k, "-", 144, ini()) + "\n";
            for (int i = 100; i < 400; ++i)
                r += bj::getPrivateProfileString("liebiao", "k" + std::to_string(i), "-", 144, ini()) + "\n";
            return r;
        };
        const auto exitSets = [this] { bj::xieYhcs(trap); };
        return {
            {"a set stored, longer", "bjtxt/bjyhcs.txt", setsText(),
             sets([](bj::YhcsBiao& y) { y[1][1][1][1] = "142022"; }), showSets, exitSets},
            {"a set cleared, shorter", "bjtxt/bjyhcs.txt", setsText(), sets([](bj::YhcsBiao& y) {
                 for (int k = 1; k <= 13; ++k) y[1][1][2][k].clear();
             }),
             showSets, exitSets},
            {"a setting added", "bjshezhi.ini", settingsText(),
             [this] { return bj::writePrivateProfileString("qidong", "shoucicad", "1", ini()); }, showSettings, [] {}},
            {"a setting made shorter", "bjshezhi.ini", settingsText(),
             [this] { return bj::writePrivateProfileString("qidong", "yueheng", "x", ini()); }, showSettings, [] {}},
        };
    }
    // The program folder as the shop set it up, with folder mode `folder` and the file of the change as it was
    // before (the administrator's, open to all); nothing else in it.
    void shopFolder(const Change& c, mode_t folder) {
        for (const fs::path& sub : {dir, dir / "bjtxt"}) {
            ::chmod(sub.c_str(), 0777);
            for (const auto& e : fs::directory_iterator(sub))
                if (e.path().filename() != "bjtxt") fs::remove_all(e.path());
        }
        freshFiles();
        put(c.file, c.before);
        support::forEveryone(dir / c.file);
        for (const fs::path& sub : {dir, dir / "bjtxt"}) ::chmod(sub.c_str(), folder);
    }
    // What body answers in a forked run of the account `user`, and whether that run was killed.
    std::pair<std::string, bool> runAs(uid_t user, const std::function<std::string()>& body) {
        int out[2];
        if (::pipe(out) != 0) return {"no pipe", false};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            if (!support::becomeUser(user, user, user)) ::_exit(3);
            ::umask(022);
            boxes.clear();
            bj::yonghucanshu = bj::Yonghucanshu{};
            std::string r = body();
            for (const plat::MsgBoxRequest& b : boxes) r += "\ntold: " + b.prompt;
            (void)!::write(out[1], r.data(), r.size());
            ::_exit(0);
        }
        ::close(out[1]);
        const std::string r = support::readToEnd(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {r, WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
    }
    // A's run: its start, then the change, with what `arm` sets up for it; "1" when written, then what it was told.
    std::pair<std::string, bool> membersWrite(const Change& c, const std::function<void()>& arm) {
        return runAs(support::kOtherUser, [&] {
            bj::duYhcs(trap);
            arm();
            return std::string(c.write() ? "1" : "0");
        });
    }
    // B's run: its start shows the file, and its exit.
    std::string nextStart(const Change& c) {
        return runAs(support::kThirdUser,
                     [&] {
                         std::string r = c.shown();
                         c.exit();
                         return r;
                     })
            .first;
    }
    // The journals the writes left that still hold text.
    std::vector<std::string> journalsWithText() const {
        std::vector<std::string> left;
        for (const fs::path& sub : {dir, dir / "bjtxt"})
            for (const auto& e : fs::directory_iterator(sub))
                if (e.path().extension() == ".journal" && fs::file_size(e.path()) > 0) left.push_back(e.path());
        return left;
    }
    // The file and what a start shows, before and after the change made whole.
    struct Whole {
        std::string oldFile, newFile, oldShown, newShown;
    };
    Whole wholeTexts(const Change& c) {
        shopFolder(c, 0777);
        Whole w;
        w.oldFile = get(c.file);
        w.oldShown = c.shown();
        bj::yonghucanshu = bj::Yonghucanshu{};
        bj::duYhcs(trap);
        EXPECT_TRUE(c.write());
        w.newFile = get(c.file);
        w.newShown = c.shown();
        EXPECT_NE(w.oldFile, w.newFile);
        EXPECT_TRUE(boxes.empty());
        boxes.clear();
        return w;
    }
    // What B's start showed and the file keeps: the same whole text, old or new.
    void expectWhole(const Whole& w, const Change& c, const std::string& shown) {
        const std::string file = get(c.file);
        const bool old = shown == w.oldShown && file == w.oldFile, now = shown == w.newShown && file == w.newFile;
        EXPECT_TRUE(old || now) << "shown:\n" << shown << "\nfile:\n" << file;
        EXPECT_EQ(journalsWithText(), std::vector<std::string>{});
    }
    // A's run of change c in a process of its own, its write of file held after the first page of its bytes:
    // held[0] tells when it is held there, closing gate[1] lets it go on. Its process.
    pid_t heldWrite(const Change& c, const std::string& file, int held[2], int gate[2]) {
        if (::pipe(held) != 0 || ::pipe(gate) != 0) return -1;
        const pid_t a = ::fork();
        if (a == 0) {
            ::close(held[0]);
            ::close(gate[1]);
            if (!support::becomeOtherUser()) ::_exit(3);
            bj::yonghucanshu = bj::Yonghucanshu{};
            bj::duYhcs(trap);
            cutWrite = {file, 4096, held[1], gate[0]};
            ::_exit(c.write() ? 0 : 1);
        }
        ::close(held[1]);
        ::close(gate[0]);
        return a;
    }
};

TEST_F(CutWrites, AStoreStoppedAtAnyStepOrByteLeavesTheWholeOldOrNewText) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    for (const Change& c : cutChanges()) {
        const Whole w = wholeTexts(c);
        ASSERT_GT(w.oldFile.size(), 4200u) << c.what;
        for (const mode_t folder : {01777, 0777}) {
            // Killed at each step of the write after its start (the walks of the name aside), until one is past
            // its end.
            for (int step = 1; step < 60; ++step) {
                SCOPED_TRACE(::testing::Message()
                             << c.what << ", folder " << std::oct << folder << std::dec << ", killed at step " << step);
                shopFolder(c, folder);
                const auto [wrote, killed] = membersWrite(c, [step] {
                    plat::setWriteWatch([step, n = 0](plat::WriteStep s) mutable {
                        if (s != plat::WriteStep::Hold && ++n == step) ::kill(::getpid(), SIGKILL);
                    });
                });
                expectWhole(w, c, nextStart(c));
                if (!killed) {
                    EXPECT_EQ(wrote, "1");
                    EXPECT_EQ(get(c.file), w.newFile);
                    break;
                }
            }
            // Killed after so many bytes of the file's write, at the first page's end and about it.
            const long long size = static_cast<long long>(w.newFile.size());
            for (const long long bytes : {0LL, 1LL, 2048LL, 4095LL, 4096LL, 4097LL, 4200LL, size - 1}) {
                SCOPED_TRACE(::testing::Message() << c.what << ", folder " << std::oct << folder << std::dec
                                                  << ", killed after byte " << bytes);
                shopFolder(c, folder);
                const auto killed = membersWrite(c, [&] { cutWrite = {fs::path(c.file).filename(), bytes}; }).second;
                EXPECT_TRUE(killed);
                expectWhole(w, c, nextStart(c));
            }
        }
    }
}

// A's write whose flush the disk refuses (every flush, the journal's alone, or the file's own after all its
// bytes went in): A is told it is not saved, and B's start shows the old text, which the file keeps.
TEST_F(CutWrites, AFlushThatFailsIsToldAndLeavesTheOldText) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    using plat::WriteStep;
    enum class Fails { Every, Journals, Own };
    for (const Change& c : cutChanges()) {
        const Whole w = wholeTexts(c);
        for (const mode_t folder : {01777, 0777}) {
            for (const Fails fails : {Fails::Every, Fails::Journals, Fails::Own}) {
                // Only a write in place has a journal.
                if (fails == Fails::Journals && folder != 01777) continue;
                SCOPED_TRACE(::testing::Message() << c.what << ", folder " << std::oct << folder << std::dec
                                                  << (fails == Fails::Every      ? ", every flush fails"
                                                      : fails == Fails::Journals ? ", the journal's flush fails"
                                                                                 : ", the file's own flush fails"));
                shopFolder(c, folder);
                const std::string wrote =
                    membersWrite(c, [fails] {
                        plat::setWriteWatch([fails, last = WriteStep::Hold](WriteStep s) mutable {
                            // The file's own flush follows its bytes (or its cut).
                            const bool own =
                                s == WriteStep::Flush && (last == WriteStep::Write || last == WriteStep::Truncate);
                            const bool any =
                                s == WriteStep::Flush || s == WriteStep::JournalFlush || s == WriteStep::FolderFlush;
                            if ((fails == Fails::Every && any) || (fails == Fails::Own && own) ||
                                (fails == Fails::Journals && s == WriteStep::JournalFlush))
                                plat::setWriteFault(plat::WriteFault{s, 0, EIO});
                            last = s;
                        });
                    }).first;
                EXPECT_EQ(wrote.substr(0, 1), "0") << wrote;
                EXPECT_NE(wrote.find("\ntold: t1340"), std::string::npos) << wrote;
                const std::string shown = nextStart(c);
                EXPECT_EQ(shown, w.oldShown);
                EXPECT_EQ(get(c.file), w.oldFile);
                EXPECT_EQ(journalsWithText(), std::vector<std::string>{});
                if (fails == Fails::Journals) {
                    for (const auto& e : fs::directory_iterator((dir / c.file).parent_path()))
                        EXPECT_NE(e.path().extension(), ".journal") << e.path();
                }
            }
        }
    }
}

// B's start while A's write is held half done (after the first page of the file's bytes): the start waits
// for A's write or shows the whole old or new text, and the file ends with A's change. Also where B's wait
// for the lock is shorter than A's hold: B reads all the same, while A's write is still held, and takes the
// new text from A's journal, never the file's mix.
TEST_F(CutWrites, AStartWhileAStoreIsHalfDoneSeesNoMix) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    for (const Change& c : cutChanges()) {
        const Whole w = wholeTexts(c);
        for (const mode_t folder : {01777, 0777}) {
            for (const bool outwaited : {false, true}) {
                SCOPED_TRACE(::testing::Message() << c.what << ", folder " << std::oct << folder
                                                  << (outwaited ? ", B's wait shorter than A's hold" : ""));
                shopFolder(c, folder);
                int held[2], gate[2], waiting[2], out[2];
                const pid_t a = heldWrite(c, fs::path(c.file).filename(), held, gate);
                ASSERT_GT(a, 0);
                ASSERT_EQ(waitByte(held[0], kHangMs), 'h');
                // Written in place, the journal beside the file is A's, with the file's mode: no more readable.
                int journals = 0;
                for (const auto& e : fs::directory_iterator((dir / c.file).parent_path())) {
                    if (e.path().extension() != ".journal") continue;
                    struct stat st {};
                    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
                    ++journals;
                    EXPECT_EQ(st.st_uid, support::kOtherUser);
                    EXPECT_EQ(st.st_mode & 07777, 0666u);
                }
                EXPECT_EQ(journals, folder == 01777 ? 1 : 0);
                ASSERT_EQ(::pipe(waiting), 0);
                ASSERT_EQ(::pipe(out), 0);
                const pid_t b = ::fork();
                if (b == 0) {
                    ::close(waiting[0]);
                    ::close(out[0]);
                    if (!support::becomeUser(support::kThirdUser, support::kThirdUser, support::kThirdUser)) ::_exit(3);
                    plat::setLockWait(outwaited ? 50 : kHangMs);
                    plat::setLockSteps([&](plat::LockStep s) {
                        if (s == plat::LockStep::Waiting) (void)!::write(waiting[1], "w", 1);
                    });
                    boxes.clear();
                    std::string r = c.shown();
                    for (const plat::MsgBoxRequest& m : boxes) r += "\ntold: " + m.prompt;
                    (void)!::write(out[1], r.data(), r.size());
                    ::_exit(0);
                }
                ::close(waiting[1]);
                ::close(out[1]);
                const auto letAGoOn = [&] {
                    const auto pipeSignal = ::signal(SIGPIPE, SIG_IGN);
                    (void)!::write(gate[1], "g", 1);
                    ::signal(SIGPIPE, pipeSignal);
                };
                std::string shown;
                if (outwaited) {
                    // B has read, its wait over, before A's write goes on.
                    shown = support::readToEnd(out[0]);
                    EXPECT_TRUE(endedWell(b, kHangMs));
                    letAGoOn();
                } else {
                    // B waits for the lock, or has read without waiting: A's write goes on either way.
                    (void)waitByte(waiting[0], kHangMs);
                    letAGoOn();
                    shown = support::readToEnd(out[0]);
                    EXPECT_TRUE(endedWell(b, kHangMs));
                }
                EXPECT_TRUE(endedWell(a, kHangMs));
                for (const int fd : {held[0], gate[1], waiting[0], out[0]}) ::close(fd);
                EXPECT_TRUE(shown == w.oldShown || shown == w.newShown) << shown;
                EXPECT_EQ(get(c.file), w.newFile);
                EXPECT_EQ(journalsWithText(), std::vector<std::string>{});
            }
        }
    }
}

// In a forked run: no more memory (address space) from now on than `more` beyond what the run has mapped.
// Whether the file system of p tells a new file from an old one that had its inode number (an inode generation or
// a birth time): where it keeps neither, a reused number is all there is to go by.
bool keepsFileMarks(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    long generation = 0;
    struct statx sx {};
    const bool kept = ::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0 ||
                      (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME));
    ::close(fd);
    return kept;
}

void capMemory(std::size_t more) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t most = static_cast<rlim_t>(pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + more);
    const rlimit cap{most, most};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(7);
}

// A journal whose head names another file: the first field of its head line (the inode number) made
// `ino`, its checksum made anew over the new fields and the texts, as a whole journal of that head has it.
std::string journalNaming(const std::string& journal, unsigned long long ino) {
    const size_t mark = journal.find('\n'), line = journal.find('\n', mark + 1);
    const std::string head = journal.substr(mark + 1, line - mark - 1);
    std::string fields = head.substr(0, head.rfind(' '));
    std::vector<unsigned long long> numbers;
    for (size_t at = 0; at != std::string::npos;) {
        const size_t next = fields.find(' ', at);
        numbers.push_back(std::strtoull(fields.substr(at, next - at).c_str(), nullptr, 10));
        at = next == std::string::npos ? next : next + 1;
    }
    fields = std::to_string(ino) + fields.substr(fields.find(' '));
    const size_t old = numbers[numbers.size() - 2], now = numbers.back();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::fromStdString(fields));
    h.addData(QByteArray::fromStdString(journal.substr(line + 1, old)));
    h.addData(QByteArray::fromStdString(journal.substr(line + 1 + old, now)));
    return journal.substr(0, mark + 1) + fields + " " + h.result().toHex().toStdString() + "\n" +
           journal.substr(line + 1);
}

// What a third account puts at the name of A's journal, or as a journal of its own, is neither followed nor
// taken: a link there to a file outside (A's store goes on under another name and leaves that file as it
// was), a link to a whole journal of the file lying elsewhere, a whole journal of the file as it was before
// the administrator replaced it by a new one of the same text (whichever inode number the new file got), a
// whole journal of the file by an account outside the group that may write it (in a folder whose setgid
// bit gives the journal that group), and a file at a journal's name far larger than its head says. B's
// start shows the file as it is. Files of another account at all of A's journal names refuse A's store,
// told as such; the file stays as it was.
TEST_F(CutWrites, WhatAnotherAccountPutsAtAJournalsNameIsNeitherFollowedNorTaken) {
    if (const std::string why = support::noOtherUser(); !why.empty()) GTEST_SKIP() << why;
    bj::yuyanwenzi.wenzi[1388] = "t1388";
    const Change c = cutChanges().front();
    const Whole w = wholeTexts(c);
    const fs::path sets = dir / "bjtxt";
    const std::string journalName = ".bjyhcs.txt.kestrune-";
    const fs::path journalOfA = sets / (journalName + std::to_string(support::kOtherUser) + ".journal");
    const fs::path journalOfThird = sets / (journalName + std::to_string(support::kThirdUser) + ".journal");
    // The file's old text back in the same file, as before A's write.
    const auto oldTextInPlace = [&] { std::ofstream(dir / c.file, std::ios::binary | std::ios::trunc) << w.oldFile; };
    // A whole journal of A's write of the file as it lies now, as A's write held half done leaves it; the
    // file then holds its old text again, and A's journal is gone.
    const auto journalOfTheFile = [&] {
        std::string journal;
        int held[2], gate[2];
        const pid_t a = heldWrite(c, "bjyhcs.txt", held, gate);
        EXPECT_GT(a, 0);
        if (a <= 0) return journal;
        EXPECT_EQ(waitByte(held[0], kHangMs), 'h');
        std::ifstream in(journalOfA, std::ios::binary);
        journal.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ::kill(a, SIGKILL);
        EXPECT_FALSE(endedWell(a, kHangMs));
        for (const int fd : {held[0], gate[1]}) ::close(fd);
        EXPECT_GT(journal.size(), w.oldFile.size() + w.newFile.size());
        oldTextInPlace();
        fs::remove(journalOfA);
        return journal;
    };
    const auto owned = [](const fs::path& p, uid_t user, gid_t group, mode_t mode) {
        return ::lchown(p.c_str(), user, group) == 0 && (fs::is_symlink(p) || ::chmod(p.c_str(), mode) == 0);
    };
    const auto asThird = [&](const fs::path& p) { return owned(p, support::kThirdUser, support::kThirdUser, 0644); };
    // The administrator replaces the file by a new one of the same text; the journal of the file before is
    // planted, naming the new file's inode number (as where the new file got the number the old one freed)
    // or the old file's.
    const auto replacedFile = [&](bool sameNumber) {
        return [&, sameNumber] {
            std::string journal = journalOfTheFile();
            put(c.file, w.oldFile);  // a new file, made while the old one was there: another inode number
            support::forEveryone(dir / c.file);
            struct stat now {};
            ASSERT_EQ(::stat((dir / c.file).c_str(), &now), 0);
            if (sameNumber && !keepsFileMarks(dir / c.file)) {
                std::cout << "the same number not tried: this file system keeps no inode generation nor birth time\n";
                return;
            }
            if (sameNumber) journal = journalNaming(journal, now.st_ino);
            std::ofstream(journalOfThird, std::ios::binary) << journal;
            ASSERT_TRUE(asThird(journalOfThird));
        };
    };
    enum class Store { None, Written, Refused };
    struct Case {
        const char* what;
        std::function<void()> plant;
        Store store;        // what A's store before B's start does
        uid_t reader;       // B
        bool memoryCapped;  // B's start may take no more than a gigabyte
    };
    const uid_t third = support::kThirdUser, member = support::kOtherUser;
    const Case cases[] = {
        {"a link at A's journal's name to a file outside",
         [&] {
             fs::create_symlink(outside, journalOfA);
             ASSERT_TRUE(asThird(journalOfA));
         },
         Store::Written, third, false},
        {"a link to A's whole journal lying elsewhere",
         [&] {
             const std::string journal = journalOfTheFile();
             std::ofstream(outside, std::ios::binary | std::ios::trunc) << journal;
             fs::create_symlink(outside, journalOfThird);
             ASSERT_TRUE(asThird(journalOfThird));
         },
         Store::None, third, false},
        {"A's whole journal of the file before it was replaced, naming the new file's inode number", replacedFile(true),
         Store::None, third, false},
        {"A's whole journal of the file before it was replaced, naming the old file's inode number",
         replacedFile(false), Store::None, third, false},
        {"a whole journal of the administrator's file of the shop's group, by an account outside it, in a folder "
         "that gives its files the shop's group",
         [&] {
             // The shop's group is the member's own; the third account is in no group of the system's.
             const gid_t shop = support::kOtherUser;
             const std::string journal = journalOfTheFile();
             ASSERT_TRUE(owned(dir / c.file, 0, shop, 0664));
             for (const fs::path& sub : {dir, sets}) ASSERT_TRUE(owned(sub, 0, shop, 03777));
             std::ofstream(journalOfThird, std::ios::binary) << journal;
             ASSERT_TRUE(owned(journalOfThird, third, shop, 0664));
         },
         Store::None, member, false},
        {"a file at a journal's name three gigabytes long, a whole journal at its start",
         [&] {
             std::ofstream(journalOfThird, std::ios::binary) << journalOfTheFile();
             ASSERT_EQ(::truncate(journalOfThird.c_str(), off_t{3} << 30), 0);
             ASSERT_TRUE(asThird(journalOfThird));
         },
         Store::None, member, true},
        {"files of another account at all of A's journal names",
         [&] {
             for (int n = 1; n <= 10; ++n) {
                 const fs::path at = sets / (journalName + std::to_string(member) +
                                             (n > 1 ? "-" + std::to_string(n) : "") + ".journal");
                 std::ofstream(at) << "theirs";
                 ASSERT_TRUE(asThird(at));
             }
         },
         Store::Refused, third, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        shopFolder(c, 01777);
        std::ofstream(outside, std::ios::binary | std::ios::trunc) << "theirs";
        k.plant();
        if (k.store == Store::Written) {
            EXPECT_EQ(membersWrite(c, [] {}).first, "1");
        } else if (k.store == Store::Refused) {
            EXPECT_EQ(membersWrite(c, [] {}).first, "0\ntold: t1340" + path(c.file) + "\r\nt1388");
        }
        const std::string shown = runAs(k.reader, [&] {
                                      if (k.memoryCapped) capMemory(std::size_t{1} << 30);
                                      return c.shown();
                                  }).first;
        EXPECT_EQ(shown, k.store == Store::Written ? w.newShown : w.oldShown);
        EXPECT_EQ(get(c.file), k.store == Store::Written ? w.newFile : w.oldFile);
        if (k.store == Store::Written) {
            EXPECT_EQ(outsideText(), "theirs");
        }
    }
    for (const fs::path& sub : {dir, sets}) ASSERT_EQ(::chown(sub.c_str(), 0, 0), 0);
}

}  // namespace
}  // namespace shelltest
