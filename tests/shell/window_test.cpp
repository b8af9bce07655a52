// The main window and the cover: start-up on a fresh folder, hover and choice of a family, the language
// switch surviving a restart, the exit sequence, and the cover's geometry and closing rules.
#include <unistd.h>
#include <QColor>
#include <QImage>

#include <memory>

#include "fixture.h"
#include "otherrun.h"
#include "platform/app.h"
#include "platform/flash.h"
#include "platform/form.h"
#include "platform/picture.h"
#include "platform/picturebox.h"
#include "platform/richtextbox.h"
#include "platform/testinput.h"
#include "platform/textfit.h"
#include "shell/form2b.h"
#include "shell/formzhua.h"
#include "shell/profile.h"
#include "shell/yhcswenjian.h"
#include "support/famwin_fixture.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/jiekou.h"

namespace shelltest {
namespace {

class MainWindow : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        plat::ensureApp();
        plat::setClock(&clock);
        bj::setYhcsBaoliu(false);
        bj::fuzhukuangkaiguan = 0;
        std::string jt, ft;
        for (int n = 1; n <= 1250; ++n) {
            jt += "#" + std::to_string(n) + " 简" + std::to_string(n) + "\r\n";
            ft += "#" + std::to_string(n) + " 繁" + std::to_string(n) + "\r\n";
        }
        put("bjtxt/bjwenzijt.txt", jt);
        put("bjtxt/bjwenzift.txt", ft);
        std::string je, jf;
        for (int f = 1; f <= 7; ++f) {
            je += "#" + std::to_string(f) + " 标题" + std::to_string(f) + "\r\n" +
                  (f == 6 ? "" : "说明" + std::to_string(f) + "\r\n");
            jf += "#" + std::to_string(f) + " 標題" + std::to_string(f) + "\r\n說明" + std::to_string(f) + "\r\n";
        }
        put("bjtxt/bjlxsmje.txt", je);
        put("bjtxt/bjlxsmft.txt", jf);
        bj::setProgramEnd([this] { ++ends; });
        bj::setFamilyWindowOpener([this](int f) { opened.push_back(f); });
    }
    void TearDown() override {
        bj::guanbiFengmian();
        main.reset();
        plat::doEvents();
        bj::setProgramEnd({});
        bj::setFamilyWindowOpener({});
        plat::setClock(nullptr);
        ProgramFolder::TearDown();
    }
    // Starts the program: a fresh main window, loaded as at start.
    bj::Formzhua& start() {
        main.reset();
        bj::guanbiFengmian();
        plat::doEvents();
        support::resetRunRecords();
        main = std::make_unique<bj::Formzhua>();
        main->load();
        return *main;
    }
    std::string ini(const std::string& section, const std::string& key) {
        return bj::getPrivateProfileString(section, key, "<missing>", 144, path("bjshezhi.ini"));
    }

    plat::ManualClock clock;
    std::unique_ptr<bj::Formzhua> main;
    int ends = 0;
    std::vector<int> opened;
};

TEST_F(MainWindow, FirstStartOnAnEmptyFolderWritesTheReadKeysEmpty) {
    bj::Formzhua& f = start();
    for (const auto& [s, k] : {std::pair{"qidong", "shoucicad"},
                               {"wangzhi", "yueheng"},
                               {"qidong", "kaijidonghua"},
                               {"qidong", "guanjidonghua"},
                               {"yuyan", "ztyuyan"},
                               {"CADbanben", "banbenxuhao"}})
        EXPECT_EQ(ini(s, k), "") << s << "/" << k;
    EXPECT_EQ(ini("biaotilanzihao", "1"), "<missing>");
    EXPECT_TRUE(bj::form2b().exists());  // the cover is on
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(f.label("Label4", i).visible());
        EXPECT_EQ(f.label("Label4", i).caption(), " 简" + std::to_string(40 + i));
    }
    EXPECT_EQ(f.label("Label3").caption(), "简1176 108 简1175  简1139 168 简1177");
    EXPECT_EQ(f.caption(), "简181V1.7(CAD2006)简1182");
    EXPECT_EQ(f.label("Lablxbt").caption(), "标题1");
    auto& rc = f.get<plat::RichTextBox>("RcTxt");
    EXPECT_EQ(rc.text().substr(0, 11), "    说明1");
    rc.setSelStart(4);
    rc.setSelLength(2);
    EXPECT_EQ(rc.selFontSize(), 14);  // the description is inserted at 14 points, in black
    EXPECT_EQ(rc.selColor(), plat::qbColor(0));
    rc.setSelLength(0);
    EXPECT_TRUE(f.optionButton("Opchinajt").value());
    EXPECT_FALSE(f.optionButton("Openglish").visible());
    EXPECT_EQ(bj::mulu.gjmingcheng[1][1], "简39");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(bj::biaotilan.btlzihao[i], 10);
    EXPECT_EQ(bj::cuowujl.errn, 2) << bj::cuowujl.errjilu;  // the two language pictures are not there
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, ExitWritesBothFilesShowsTheClosingPictureAndEndsFiveSecondsAfterTheLastRequest) {
    bj::Formzhua& f = start();
    bj::biaotilan.btlzihao[3] = 12;
    bj::yonghucanshu.yhcs[1][2][3][1] = "300";
    EXPECT_FALSE(f.unload());  // a close request is refused and runs the exit
    EXPECT_EQ(ini("biaotilanzihao", "3"), "12");
    EXPECT_EQ(ini("biaotilanzihao", "20"), "10");
    EXPECT_EQ(plat::readBytes(path("bjtxt/bjyhcs.txt")).substr(0, 12), "\"#1-2-3 300 ");
    EXPECT_TRUE(f.control("Pic1").visible());
    clock.advance(3000);
    f.menu("tuichu").click();  // a second request restarts the wait
    clock.advance(4999);
    EXPECT_EQ(ends, 0);
    clock.advance(1);
    EXPECT_EQ(ends, 1);

    // the next start finds the changed size
    start();
    EXPECT_EQ(bj::biaotilan.btlzihao[3], 12);
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][2][3][1], "300");
}

TEST_F(MainWindow, WithTheClosingPictureOffTheExitEndsAtOnce) {
    put("bjshezhi.ini", "[qidong]\r\nguanjidonghua=0\r\nkaijidonghua=0\r\n");
    bj::Formzhua& f = start();
    EXPECT_FALSE(bj::form2b().exists());
    f.menu("tuichu").click();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(plat::fileExists(path("bjtxt/bjyhcs.txt")));
    EXPECT_EQ(ini("biaotilanzihao", "1"), "10");
    EXPECT_FALSE(f.control("Pic1").visible());
}

// What a user reads and clicks on the main window, on small and large, 4:3 and wide screens: the language
// options with their whole indicator, each family label's whole caption at the size the screen width gives
// unless it would not fit, the description at one size whatever family is pointed at, and the closing
// picture in front of the description box.
TEST_F(MainWindow, TheWindowReadsWholeAtEveryScreenSize) {
    std::string jt, ft;
    const char* mingcheng[] = {"圆管类构件展开",   "圆锥类构件展开",   "管锥连接构件展开", "天圆地方构件展开",
                               "矩形管类构件展开", "方圆相贯构件展开", "球体螺旋构件展开"};
    for (int n = 1; n <= 1250; ++n) {
        const std::string t = n >= 41 && n <= 47 ? mingcheng[n - 41] : "简" + std::to_string(n);
        jt += "#" + std::to_string(n) + " " + t + "\r\n";
        ft += "#" + std::to_string(n) + " 繁" + t + "\r\n";
    }
    put("bjtxt/bjwenzijt.txt", jt);
    put("bjtxt/bjwenzift.txt", ft);
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    fs::create_directories(dir / "bjpicture");
    support::writeBmp(dir / "bjpicture" / "jiewei.jpg", 600, 300, 0x40);
    struct Case {
        int w, h;      // pixels
        double zihao;  // family labels: the size the width gives, where the caption fits at it
    };
    for (const Case c :
         {Case{640, 480, 0}, Case{800, 600, 0}, Case{1024, 768, 31}, Case{1280, 1024, 0}, Case{1920, 1080, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        plat::ScreenMetrics m;
        m.widthTwips = c.w * 15.0;
        m.heightTwips = c.h * 15.0;
        plat::setScreenMetrics(m);
        bj::Formzhua& f = start();
        for (const char* o : {"Opchinajt", "Opchinaft"}) EXPECT_TRUE(plat::textFit(f.optionButton(o)).fits()) << o;
        for (int i = 1; i <= 7; ++i) {
            plat::Label& l = f.label("Label4", i);
            EXPECT_TRUE(plat::textFit(l).fits()) << i << " at " << l.fontSize();
            EXPECT_LE(l.fontSize(), plat::CLng(0.002 * m.widthTwips));
            // Stepped down from the width's size: the largest that fits, one point more overflows.
            if (const double s = l.fontSize(); s < plat::CLng(0.002 * m.widthTwips)) {
                l.setFontSize(s + 1);
                EXPECT_FALSE(plat::textFit(l).fits()) << i << " at " << s + 1;
                l.setFontSize(s);
            }
            if (c.zihao > 0) {
                EXPECT_EQ(l.fontSize(), c.zihao) << i;
            }
        }
        // Pointing at a family shows its description at the size of the start-up's.
        auto& rc = f.get<plat::RichTextBox>("RcTxt");
        f.array("Label4").onMouseMove(3, 0, 0, 10, 10);
        rc.setSelStart(4);
        rc.setSelLength(2);
        EXPECT_EQ(rc.selFontSize(), 14);
    }
    // A click on a language's picture chooses it, and the captions follow.
    plat::ScreenMetrics m;
    m.widthTwips = 15360;
    m.heightTwips = 11520;
    plat::setScreenMetrics(m);
    bj::Formzhua& f = start();
    f.show();
    ASSERT_TRUE(plat::sim::waitShown(f));
    plat::sim::click(f.image("Imachinaft"));
    EXPECT_TRUE(f.optionButton("Opchinaft").value());
    EXPECT_EQ(f.label("Label4", 1).caption(), " 繁圆管类构件展开");

    // The closing picture over the description box.
    f.menu("tuichu").click();
    const plat::Control& pic = f.control("Pic1");
    const plat::Control& rc = f.control("RcTxt");
    ASSERT_TRUE(pic.visible());
    const double x = std::max(pic.left(), rc.left()) + 150, y = std::max(pic.top(), rc.top()) + 150;
    ASSERT_LT(x, std::min(pic.left() + pic.width(), rc.left() + rc.width()));
    ASSERT_LT(y, std::min(pic.top() + pic.height(), rc.top() + rc.height()));
    plat::doEvents();
    const QImage shot = f.grabClient(plat::twipsToPixelsX(x), plat::twipsToPixelsY(y), 1, 1).image();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0x40, 0x40, 0x40));
}

TEST_F(MainWindow, LanguageSwitchIsImmediateAndSurvivesARestart) {
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    bj::Formzhua& f = start();
    f.optionButton("Opchinaft").setValue(true);
    EXPECT_EQ(ini("yuyan", "ztyuyan"), "1");
    EXPECT_EQ(f.label("Label4", 2).caption(), " 繁42");
    EXPECT_EQ(f.label("Label3").caption(), "繁1176 108 繁1175  繁1139 168 繁1177");
    EXPECT_EQ(f.label("Lablxbt").caption(), "標題1");
    EXPECT_EQ(bj::mulu.gjmingcheng[1][1], "简39");  // names keep the start-up language

    bj::Formzhua& g = start();
    EXPECT_TRUE(g.optionButton("Opchinaft").value());
    EXPECT_EQ(g.label("Label4", 1).caption(), " 繁41");
    EXPECT_EQ(bj::mulu.gjmingcheng[1][1], "繁39");
    // choosing the language in use writes nothing
    fs::remove(path("bjshezhi.ini"));
    g.optionButton("Opchinaft").onClick();
    EXPECT_FALSE(plat::fileExists(path("bjshezhi.ini")));
    EXPECT_EQ(bj::yuyanwenzi.yuyanhao, 1);
}

// Another copy holds the lock of the shared files all through this run's start (its store stuck on a network
// folder that no longer answers): the start waits for it once, not at each of the settings read, the
// defaults' write and the sets read, and still shows what the files hold; the defaults' keys go with a later
// write. A press after the start waits again. The waits are counted as the lock reports them.
TEST_F(MainWindow, AStartWaitsOnceForACopyStuckWithTheLock) {
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n[yuyan]\r\nztyuyan=1\r\n[biaotilanzihao]\r\n3=12\r\n");
    put("bjtxt/bjyhcs.txt", "\"#1-2-3 300  250           \"\r\n");
    int held[2], letGo[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(letGo), 0);
    const pid_t stuck = ::fork();
    ASSERT_GE(stuck, 0);
    if (stuck == 0) {
        ::close(held[0]);
        ::close(letGo[1]);
        const plat::FolderLock lock(dir.string());
        (void)!::write(held[1], "h", 1);
        waitByte(letGo[0], kHangMs);
        ::_exit(lock.held() ? 0 : 1);
    }
    ::close(held[1]);
    ::close(letGo[0]);
    ASSERT_EQ(waitByte(held[0], kHangMs), 'h');
    ::close(held[0]);
    const int wait = plat::setLockWait(100);
    int waits = 0;
    const auto steps = plat::setLockSteps([&](plat::LockStep s) { waits += s == plat::LockStep::Waiting; });
    bj::Formzhua& f = start();
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(bj::form2b().exists());
    EXPECT_EQ(bj::yuyanwenzi.yuyanhao, 1);
    EXPECT_TRUE(f.optionButton("Opchinaft").value());
    EXPECT_EQ(f.label("Label4", 1).caption(), " 繁41");
    EXPECT_EQ(bj::biaotilan.btlzihao[3], 12);
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][2][3][1], "300");
    EXPECT_EQ(bj::yonghucanshu.yhcs[1][2][3][3], "250");
    EXPECT_FALSE(bj::keptProfileKeys(path("bjshezhi.ini")).empty());
    EXPECT_TRUE(boxes.empty());
    // The press after the start waits its wait again, and keeps its key.
    f.optionButton("Opchinajt").setValue(true);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(ini("yuyan", "ztyuyan"), "1");
    plat::setLockSteps(steps);
    plat::setLockWait(wait);
    ::close(letGo[1]);
    EXPECT_TRUE(endedWell(stuck, kHangMs));
    // Let go: the exit's write takes the kept keys along.
    f.menu("tuichu").click();
    EXPECT_EQ(ini("yuyan", "ztyuyan"), "0");
    EXPECT_EQ(ini("qidong", "shoucicad"), "");
    EXPECT_EQ(ini("biaotilanzihao", "3"), "12");
    EXPECT_TRUE(bj::keptProfileKeys(path("bjshezhi.ini")).empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, HoverShowsAFamilyAndTheClickOpensIt) {
    put("bjshezhi.ini", "[qidong]\r\nkaijidonghua=0\r\n");
    bj::Formzhua& f = start();
    auto hover = [&](int i) { f.array("Label4").onMouseMove(i, 0, 0, 10, 10); };
    hover(1);
    EXPECT_EQ(bj::mulu.dqgjmingcheng[25], "1-25 简1223");
    hover(5);
    EXPECT_EQ(bj::gongzuozt.leixinghao, 5);
    EXPECT_EQ(bj::mulu.dqgjmingcheng[9], "简836");
    EXPECT_EQ(bj::mulu.dqgjmingcheng[10], "简82");  // left from family 1
    EXPECT_EQ(f.label("Lablxbt").caption(), "标题5");
    EXPECT_EQ(
        f.get<plat::RichTextBox>("RcTxt").text(),
        "    说明5\r\n 简828\r\n 简829\r\n 简830\r\n 简831\r\n 简832\r\n 简833\r\n 简834\r\n 简835\r\n 简836\r\n");
    EXPECT_EQ(f.label("Label4", 5).backColor(), plat::qbColor(14));
    EXPECT_EQ(f.label("Label4", 1).backColor(), plat::RGB(220, 250, 220));
    hover(6);  // empty description: one blank, no list
    EXPECT_EQ(f.get<plat::RichTextBox>("RcTxt").text(), " ");

    f.array("Label4").onClick(3);
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(bj::gongzuozt.leixinghao, 3);
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, 1);
    EXPECT_EQ(f.label("Label3").caption(), "简217");

    // While a family window is active, pointing at another family first parks that window (it keeps its own
    // family and names aside), then makes the hovered family current.
    struct Open : bj::FamilyForm {
        Open() : FamilyForm("Formbj3hb") {}
        int family() const override { return 3; }
        void bjzkt() override {}
        void azgl() override {}
        void activate() override {}
        void tingkao() override {
            leixinghao = bj::gongzuozt.leixinghao;
            bj::gongzuozt.dqchuangkou = nullptr;
        }
        int leixinghao = 0;
    } open;
    bj::gongzuozt.dqchuangkou = &open;
    hover(2);
    EXPECT_EQ(open.leixinghao, 3) << "parked before the hover wrote";
    EXPECT_EQ(bj::gongzuozt.dqchuangkou, nullptr);
    EXPECT_EQ(bj::gongzuozt.leixinghao, 2);
    EXPECT_EQ(bj::mulu.dqgjmingcheng[1], "简458");
    EXPECT_EQ(f.label("Lablxbt").caption(), "标题2");
    bj::gongzuozt.dqchuangkou = nullptr;
}

TEST_F(MainWindow, KeysAndTheCover) {
    bj::Formzhua& f = start();
    ASSERT_TRUE(bj::form2b().exists());
    int f3 = plat::vbKeyF3, f1 = plat::vbKeyF1;
    f.onKeyDown(f3, 0);
    f.onKeyDown(f1, 0);
    EXPECT_EQ(bj::fuzhukuangkaiguan, 1);
    EXPECT_TRUE(bj::form2b().exists());  // F1 and F3 leave the cover
    f.onKeyDown(f3, 0);
    EXPECT_EQ(bj::fuzhukuangkaiguan, 0);
    int a = 'a';
    f.onKeyPress(a);
    EXPECT_FALSE(bj::form2b().exists());
    f.onKeyPress(a);  // nothing left to close
}

// A fresh run's records start with the help boxes off, whatever the run before switched.
TEST_F(MainWindow, AFreshRunStartsWithTheHelpBoxesOff) {
    int f3 = plat::vbKeyF3;
    start().onKeyDown(f3, 0);
    ASSERT_EQ(bj::fuzhukuangkaiguan, 1);
    start();
    EXPECT_EQ(bj::fuzhukuangkaiguan, 0);
}

// The cover is on the screen before the data files are read: a missing language file, reported while the
// start-up reads it, already finds the cover shown.
TEST_F(MainWindow, TheCoverShowsBeforeTheDataIsRead) {
    std::filesystem::remove(path("bjtxt/bjwenzift.txt"));
    std::vector<bool> coverShown;
    plat::setMsgBoxHandler([&](const plat::MsgBoxRequest&) {
        coverShown.push_back(bj::form2b().exists() && bj::form2b().get().visible());
        return plat::vbOK;
    });
    start();
    ASSERT_FALSE(coverShown.empty());
    EXPECT_TRUE(coverShown.front());
}

TEST_F(MainWindow, TheCoverClosesByItselfAfter16Seconds) {
    start();
    ASSERT_TRUE(bj::form2b().exists());
    auto& flash = bj::form2b().get().get<plat::ShockwaveFlash>("Flash1");
    EXPECT_TRUE(flash.visible());
    EXPECT_EQ(flash.movie(), path("bjtxt/bjfengmian.swf"));
    clock.advance(15999);
    EXPECT_TRUE(bj::form2b().exists());
    clock.advance(1);
    EXPECT_FALSE(bj::form2b().exists());
}

TEST_F(MainWindow, CoverGeometry) {
    struct Case {
        double sw, sh, w, h, left, top;
    };
    const Case cases[] = {
        {19200, 15360, 13440, 10080, 2880, 2640},
        {12000, 9600, 10500, 8400, 750, 600},
        {15360, 11520, 13440, 10080, 960, 720},
    };
    for (const Case& c : cases) {
        plat::ScreenMetrics m;
        m.widthTwips = c.sw;
        m.heightTwips = c.sh;
        plat::setScreenMetrics(m);
        bj::Form2b& cover = bj::form2b().get();
        EXPECT_DOUBLE_EQ(cover.width(), c.w) << c.sw;
        EXPECT_DOUBLE_EQ(cover.height(), c.h) << c.sw;
        EXPECT_DOUBLE_EQ(cover.left(), c.left) << c.sw;
        EXPECT_DOUBLE_EQ(cover.top(), c.top) << c.sw;
        bj::guanbiFengmian();
        plat::doEvents();
    }
}

TEST_F(MainWindow, TheCoverPlaysTheAnimatedPictureBesideTheMovie) {
    plat::writeBytes(path("bjtxt/bjfengmian.gif"), "GIF89a");
    start();
    auto& flash = bj::form2b().get().get<plat::ShockwaveFlash>("Flash1");
    EXPECT_EQ(flash.standIn(), path("bjtxt/bjfengmian.gif"));
}

}  // namespace
}  // namespace shelltest
