// The help, software-description, home-page and legend windows.
#include <QImage>

#include "fixture.h"
#include "model/bangzhuzu.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/richtextbox.h"
#include "shell/formzktl.h"
#include "shell/wangzhi.h"
#include "shell/wendangchuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/jiekou.h"

namespace {

using shelltest::ProgramFolder;

// Fixture for the document windows. SetUp seeds font-table entries and language texts and installs
// the windows. It swaps the open-address handler for one that only records addresses, so no real
// program is launched. TearDown unloads all four windows, pumps events, then puts the old handler
// back.
class Wendang : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        plat::ensureApp();
        bj::bangzhuzu = bj::Bangzhuzu{};
        bj::ziti.zigaobiao[16] = 326;
        bj::ziti.zikuanbiao[20] = 210;
        for (int n : {136, 137, 176, 179, 180, 183, 184}) bj::yuyanwenzi.wenzi[n] = "T" + std::to_string(n);
        bj::installWendangChuangkou();
        // The previous handler is kept so TearDown can restore it; otherwise a lambda capturing
        // this fixture would outlive it.
        previousOpen = plat::setOpenAddressHandler([this](const std::string& a) { opened.push_back(a); });
    }
    void TearDown() override {
        bj::formhelp().unload();
        bj::formrjsm().unload();
        bj::formzhuye().unload();
        bj::formzktl().unload();
        // Pumps the event queue so the unloads complete before the handler is restored and the
        // base fixture tears down.
        plat::doEvents();
        plat::setOpenAddressHandler(previousOpen);
        ProgramFolder::TearDown();
    }
    // Writes a gray JPEG of w × h pixels, creating its folders first. Because ASSERT_TRUE sits in
    // a void helper, a failed save only leaves the helper; the calling test keeps running.
    void picture(const std::string& rel, int w, int h) {
        std::filesystem::create_directories((dir / rel).parent_path());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(QString::fromStdString(path(rel)), "JPG"));
    }
    void putRtf(const std::string& rel, const std::string& rtf) { plat::writeBytes(path(rel), rtf); }
    std::vector<std::string> opened;
    plat::OpenAddressHandler previousOpen;
};

}  // namespace

// Allowed: http or https with a host (scheme case ignored, surrounding blanks trimmed) and mailto
// with an address after it. Refused: an empty host, a missing "//", other schemes, bare paths or
// hosts, and embedded blanks or line breaks.
TEST(Wangzhi, OnlyWebAndMailAddressesMayBeOpened) {
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"http://www.example.cn", true},
        {"HTTPS://example.cn/a?b=1", true},
        {"  http://example.cn  ", true},
        {"mailto:someone@example.cn", true},
        {"", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http:example.cn", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"/usr/bin/xterm", false},
        {"www.example.cn", false},
        {"ftp://example.cn", false},
        {"http://exa mple.cn", false},
        {"http://example.cn\r\nfile:///x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bj::kedakaiWangzhi(c.address), c.allowed) << c.address;
}

// A refused address is still shown as the link caption. Clicking it opens nothing and adds one
// entry to the error log, keyed by form and control.
TEST_F(Wendang, AddressIsOpenedOnlyWhenAllowedAndRefusalsAreRecorded) {
    bj::pingmu.zhuyekuan = 8000;
    bj::pingmu.zhuyegao = 4000;
    bj::zhuyewangzhi = "file:///etc/passwd";
    bj::openWindow("Formzhuye");
    plat::Label& link = bj::formzhuye().get().label("Labelwz");
    EXPECT_EQ(link.caption(), "file:///etc/passwd");
    link.onClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(bj::cuowujl.errn, 1);
    EXPECT_NE(bj::cuowujl.errjilu.find("  formzhuye/labelwz   Err.Number："), std::string::npos);
    // The software-description window's address box can be typed into: its text is what counts.
    bj::zhuyewangzhi = "http://example.cn";
    putRtf("bjtxt/bjrjsmjt.rtf", "{\\rtf1 about}");
    bj::openWindow("formrjsm");
    EXPECT_EQ(bj::formrjsm().get().get<plat::RichTextBox>("RcTxt1").text(), "about");
    // The first click opens the allowed address. "/bin/sh" is refused and logged, which raises
    // errn to 2. The empty text is neither opened nor logged.
    plat::TextBox& box = bj::formrjsm().get().textBox("Textwz");
    box.onClick();
    box.setText("/bin/sh");
    box.onClick();
    box.setText("");
    box.onClick();  // empty: nothing opened, nothing recorded
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.cn"});
    EXPECT_EQ(bj::cuowujl.errn, 2);
    EXPECT_NE(bj::cuowujl.errjilu.find("  formjsm/textwz   Err.Number："), std::string::npos);
}

// The link starts blue and horizontally centred. Moving over it turns it red and underlined with
// the custom pointer, and only moving over the form itself restores the plain look.
TEST_F(Wendang, HoverLookOfTheHomePageLink) {
    bj::pingmu.zhuyekuan = 8000;
    bj::pingmu.zhuyegao = 4000;
    bj::zhuyewangzhi = "http://example.cn";
    bj::Formzhuye& f = bj::formzhuye().get();
    plat::Label& link = f.label("Labelwz");
    EXPECT_EQ(link.foreColor(), plat::RGB(0, 0, 255));
    EXPECT_NEAR(link.left(), (f.width() - link.width()) / 2, 1e-9);
    link.onMouseMove(0, 0, 10, 10);
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreColor(), plat::RGB(255, 0, 0));
    EXPECT_EQ(link.mousePointer(), plat::vbCustom);
    // Guarded because Labelbq may have no move handler; either way the underline must remain.
    if (f.label("Labelbq").onMouseMove) f.label("Labelbq").onMouseMove(0, 0, 1, 1);
    EXPECT_TRUE(link.fontUnderline());  // the other line leaves the hover look
    f.onMouseMove(0, 0, 1, 1);
    EXPECT_FALSE(link.fontUnderline());
    EXPECT_EQ(link.foreColor(), plat::RGB(0, 0, 255));
}

// The address line of the description and of the home-page window shows only with an address to show.
TEST_F(Wendang, NoAddressLeavesNoDanglingLine) {
    bj::pingmu.zhuyekuan = 8000;
    bj::pingmu.zhuyegao = 4000;
    bj::yuyanwenzi.wenzi[1310] = "T1310";
    // A blank-only address is handled like an empty one: the home-page caption switches to text
    // 1310, and both address lines are hidden.
    for (const std::string address : {"http://example.cn", "", "   "}) {
        SCOPED_TRACE("[" + address + "]");
        const bool shown = address == "http://example.cn";
        bj::zhuyewangzhi = address;
        bj::Formzhuye& home = bj::formzhuye().get();
        EXPECT_EQ(home.label("Labelbq").caption(), shown ? "T179" : "T1310");
        EXPECT_EQ(home.label("Labelwz").visible(), shown);
        bj::Formrjsm& about = bj::formrjsm().get();
        EXPECT_EQ(about.label("Labelwz").visible(), shown);  // "T137", the "home page:" caption
        EXPECT_EQ(about.textBox("Textwz").visible(), shown);
        // Unloading both windows each round makes the next get() build fresh windows from the
        // current address.
        bj::formzhuye().unload();
        bj::formrjsm().unload();
    }
}

TEST_F(Wendang, HelpWindowLoadsTheDocumentOfTheLanguageOnce) {
    // Language number 2 selects bjhelpes.rtf, whose rich text becomes "English help" with a CRLF
    // line end.
    putRtf("bjtxt/bjhelpes.rtf", "{\\rtf1 {\\b English} help\\par}");
    putRtf("bjtxt/bjhelpft.rtf", "{\\rtf1 \\'c1\\'63\\par}");
    bj::yuyanwenzi.yuyanhao = 2;
    bj::openWindow("formhelp");
    bj::Formhelp& f = bj::formhelp().get();
    auto& box = f.get<plat::RichTextBox>("RcTxt1");
    EXPECT_EQ(box.text(), "English help\r\n");
    EXPECT_EQ(f.caption(), "T176");
    // The text box fills the window less 100 twips of width and 500 of height.
    EXPECT_EQ(box.width(), f.width() - 100);
    EXPECT_EQ(box.height(), f.height() - 500);
    // Asked again while open: the same window, not reloaded, not moved.
    box.setText("changed");
    const double left = f.left();
    bj::yuyanwenzi.yuyanhao = 1;
    bj::openWindow("formhelp");
    EXPECT_EQ(&bj::formhelp().get(), &f);
    EXPECT_EQ(box.text(), "changed");
    EXPECT_EQ(f.left(), left);
    EXPECT_EQ(bj::cuowujl.errn, 0);
}

TEST_F(Wendang, MissingDocumentsAreRecordedAndTheWindowStillOpens) {
    // Language 0 has no help document, so the box stays empty and one form_load error is logged.
    bj::yuyanwenzi.yuyanhao = 0;
    bj::openWindow("formhelp");
    EXPECT_EQ(bj::formhelp().get().get<plat::RichTextBox>("RcTxt1").text(), "");
    EXPECT_EQ(bj::cuowujl.errn, 1);
    EXPECT_NE(bj::cuowujl.errjilu.find("  formhelp/form_load   Err.Number："), std::string::npos);
    bj::zhuyewangzhi = "http://example.cn";
    bj::openWindow("formrjsm");
    bj::Formrjsm& r = bj::formrjsm().get();
    auto& doc = r.get<plat::RichTextBox>("RcTxt1");
    // With bjrjsmjt.rtf absent, the box keeps its initial text "RichTextBox1" and a second error
    // is logged.
    EXPECT_EQ(doc.text(), "RichTextBox1");
    EXPECT_EQ(bj::cuowujl.errn, 2);
    // The rest is laid out as usual: the label under the document, the address right of the label.
    plat::Label& lab = r.label("Labelwz");
    EXPECT_EQ(lab.top(), doc.top() + doc.height());
    EXPECT_EQ(r.textBox("Textwz").left(), lab.left() + lab.width());
    EXPECT_EQ(doc.height(), r.height() - 326 - 1000);
}

TEST_F(Wendang, LegendWindowLayoutForFiveAndForOneLegend) {
    bj::gongzuozt.leixinghao = 1;
    bj::gongzuozt.zileixinghao = 19;
    bj::tuli.tushubiao[19][0] = 5;
    bj::mulu.dqgjmingcheng[19] = "Component 19";
    bj::bangzhuzu.xmbiaoti[0][19] = "  标题  ";
    bj::bangzhuzu.xmhangshu[0][19] = 2;
    bj::bangzhuzu.xmbangzhu[0][19][1] = "line one";
    bj::bangzhuzu.xmbangzhu[0][19][2] = "line two";
    for (int k = 1; k <= 4; ++k) picture("bjpicture/bjzktl1-19z" + std::to_string(k) + ".jpg", 100, 50);
    picture("bjpicture/bjzktl1-19z5.jpg", 100, 800);  // taller than 0.8 of the usable height

    bj::openWindow("formzktl");
    ASSERT_TRUE(bj::formzktl().exists());
    bj::Formzktl& f = bj::formzktl().get();
    // W and H are the expected window size. A is the usable width (W − 120) and B the usable
    // height (H − 500); the buttons run from W − 4100 in steps of 800, so button 5 sits at W −
    // 900.
    const double W = 19200.0 * 50 / 51, H = 14400.0 * 20 / 21, A = W - 120, B = H - 500;
    EXPECT_NEAR(f.width(), W, 1e-9);
    EXPECT_EQ(f.caption(), "T183");
    for (int k = 1; k <= 5; ++k) {
        plat::CommandButton& b = f.commandButton("Command" + std::to_string(k));
        EXPECT_TRUE(b.visible()) << k;
        EXPECT_EQ(b.caption(), "T184" + std::to_string(k));
        EXPECT_NEAR(b.left(), W - 4100 + (k - 1) * 800, 1e-9);
    }
    plat::Image& pic = f.image("Imaget");
    // Legend 1: 1500 × 750 twips floats in the band from 0.4 B to B.
    EXPECT_NEAR(pic.width(), 1500, 1e-9);
    EXPECT_NEAR(pic.height(), 750, 1e-9);
    EXPECT_NEAR(pic.left(), A / 2 - 750, 1e-9);
    EXPECT_NEAR(pic.top(), (0.4 * B + B) / 2 - 375, 1e-9);
    auto& box = f.get<plat::RichTextBox>("RcText1");
    EXPECT_NEAR(box.height(), 0.4 * B - 500, 1e-9);
    // Heading centred by blanks: 18704 \ 267 = 70 characters a line, title of 2 → 34 blanks.
    EXPECT_EQ(box.text(), std::string(34, ' ') + "标题\r\nline one\r\nline two\r\n\r\n\r\n");
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(f.label("Label1").caption(), "Component 19");
    // Legend 5 is squeezed to 0.8 B and starts right below the text area.
    f.commandButton("Command5").onClick();
    EXPECT_EQ(bj::tuli.tulihao, 5);
    EXPECT_NEAR(pic.height(), 0.8 * B, 1e-6);
    EXPECT_NEAR(pic.top(), 0.2 * B, 1e-6);

    // A request for another component with one legend rebuilds the open window: no buttons, its picture.
    bj::gongzuozt.zileixinghao = 3;
    bj::tuli.tushubiao[3][0] = 1;
    bj::mulu.dqgjmingcheng[3] = "Component 3";
    picture("bjpicture/bjzktl1-03z1.jpg", 200, 100);
    bj::openWindow("formzktl");
    EXPECT_EQ(&bj::formzktl().get(), &f);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(f.commandButton("Command" + std::to_string(k)).visible()) << k;
    EXPECT_EQ(f.array("Imagetl").count(), 2);
    EXPECT_NEAR(pic.width(), 3000, 1e-9);
    EXPECT_EQ(f.label("Label1").caption(), "Component 3");
    EXPECT_EQ(bj::cuowujl.errn, 0);

    // No legends: no empty window, and the old one goes.
    bj::gongzuozt.zileixinghao = 4;
    // Component 4 was given no legend count. The open window is unloaded, which takes effect only
    // after events are pumped.
    bj::openWindow("formzktl");
    plat::doEvents();
    EXPECT_FALSE(bj::formzktl().exists());
}

TEST_F(Wendang, LegendRequestForSevenLoadsFiveAndMissingPicturesAreRecorded) {
    bj::gongzuozt.leixinghao = 2;
    bj::gongzuozt.zileixinghao = 7;
    // Seven legends are requested but tulishu is capped at 5. Only picture 1 exists, so pictures 2
    // to 5 each log one error.
    bj::tuli.tushubiao[7][0] = 7;
    picture("bjpicture/bjzktl2-07z1.jpg", 100, 50);
    bj::openWindow("formzktl");
    bj::Formzktl& f = bj::formzktl().get();
    EXPECT_EQ(bj::tuli.tulishu, 5);
    EXPECT_EQ(f.array("Imagetl").count(), 6);
    EXPECT_EQ(bj::cuowujl.errn, 4);  // legends 2 to 5 are missing
    EXPECT_NE(bj::cuowujl.errjilu.find("  formzktl/form_load   Err.Number："), std::string::npos);
    // A missing picture's button still works: an empty picture laid out for 1575 × 975.
    f.commandButton("Command3").onClick();
    EXPECT_NEAR(f.image("Imaget").width(), 1575, 1e-9);
    EXPECT_NEAR(f.image("Imaget").height(), 975, 1e-9);
}
