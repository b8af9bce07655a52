// The coordinate listing and its window, the RTF save, and the edge-line editor window.
#include <filesystem>
#include <fstream>

#include "coords/anzhuang.h"
#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "coords/zbbzcad.h"
#include "dims/quzheng.h"
#include "fixture.h"
#include "platform/app.h"
#include "platform/richtextbox.h"
#include "platform/testinput.h"
#include "platform/vb.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/zongguanli.h"

namespace bj::test {
namespace {

namespace fs = std::filesystem;

class ListingTest : public ZbTest {
protected:
    void TearDown() override {
        formzbsj().unload();
        formzhebian().unload();
        plat::setSaveFileHandler({});
        ZbTest::TearDown();
    }
};

TEST_F(ListingTest, TheListingLinesUpCaptionsAndListsEachPointFromThePartsCorner) {
    mulu.dqgjmingcheng[1] = "斜截圆管";
    canshukuai.csgeshu = 2;
    canshukuai.csmingcheng[1] = "a1";
    canshukuai.csmingcheng[2] = "中文 b";
    canshukuai.cswenben[1] = "10";
    canshukuai.cswenben[2] = "20";
    gongzuozt.dqshitu = 1;
    pingmu.pmkuan = 12999;
    juxing(12.345, 0.5, 3, 4);
    lunkuo.lkduanming[1] = "part";
    std::string want = "    斜截圆管\r\n";
    want += "     a1= 10\r\n";
    want += " 中文 b= 20\r\n";
    want += "\r\n";
    want += "          t1139 1 t138\r\n";
    want += std::string(35, '-') + "\r\n";
    want += std::string(19, ' ') + "part\r\n";
    want += " t1136\r\n t1137\r\n t1140     \r\n";
    want += "  A1      0           0          \r\n";
    want += "  A2      12.34       0          \r\n";
    want += "  A3      12.34       0.5        \r\n";
    want += "  A4      0           0.5        \r\n";
    want += "  A5      0           0          \r\n";
    want += "\r\n\r\n\r\n";
    EXPECT_EQ(zbsjWenbenText(), want);

    // 13000 twips wide: 40 dashes; no name line without a name; the tenth point is A10 plus four blanks.
    pingmu.pmkuan = 13000;
    lunkuo.lkduanming[1].clear();
    lunkuo.lkduanzhi[1] = 10;
    const std::string s = zbsjWenbenText();
    EXPECT_NE(s.find(std::string(40, '-') + "\r\n t1136"), std::string::npos);
    EXPECT_NE(s.find("\r\n  A10    "), std::string::npos);
    canshukuai.csgeshu = 0;
    EXPECT_EQ(zbsjWenbenText().substr(0, 35), "    斜截圆管\r\n\r\n          t1139");
}

// A coordinate wider than its column of the listing (twelve characters) stands whole, a blank after it:
// cut to the column it would read as another number ("1.9826861254" of 1.98268612543269E+20).
TEST_F(ListingTest, AWideCoordinateStandsWholeInTheListing) {
    mulu.dqgjmingcheng[1] = "x";
    canshukuai.csgeshu = 0;
    gongzuozt.dqshitu = 1;
    pingmu.pmkuan = 12999;
    for (const double x : {1234567.25, 12345678.25, 1.98268612345e20}) {
        SCOPED_TRACE(x);
        juxing(x, 0.5);
        const std::string shown = xianshiShuFuhao(quzheng2(x));
        EXPECT_NEAR(plat::Val(shown), quzheng2(x), 1e-14 * x);
        const std::string cell = shown.size() < 12 ? shown + std::string(12 - shown.size(), ' ') : shown + " ";
        const std::string text = zbsjWenbenText();
        EXPECT_NE(text.find("\r\n  A2     " + cell + " 0          \r\n"), std::string::npos) << text;
    }
}

TEST_F(ListingTest, DisplayWidthCountsDigitsLettersAndBlanksOnce) {
    EXPECT_EQ(xianshiKuandu("a1"), 2);
    EXPECT_EQ(xianshiKuandu("中文 b"), 6);
    EXPECT_EQ(xianshiKuandu("D(mm)"), 7);
    EXPECT_EQ(xianshiKuandu("."), 2);
}

TEST_F(ListingTest, TheDataButtonShowsTheListingAndSavesItAsRtf) {
    installZuobiao();
    juxing(10, 10);
    gongzuozt.zileixinghao = 1;
    mulu.dqgjmingcheng[1] = "名";
    minglingGouzi().zbsjwenben();
    Formzbsj& f = formzbsj().get();
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.caption(), "t138");
    auto& box = f.get<plat::RichTextBox>("RcTxt1");
    EXPECT_EQ(box.text().substr(0, 9), "    名\r\n");
    EXPECT_NE(box.text().find("  A2      10"), std::string::npos);
    const double left = f.left();

    const fs::path dir = fs::temp_directory_path() / "kestrune_coords_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::optional<std::string> answer;
    std::string filter;
    plat::setSaveFileHandler([&](const plat::SaveFileRequest& r) {
        filter = r.filter;
        return answer;
    });
    answer = (dir / "a").string();
    f.menu("savefile").click();
    EXPECT_EQ(filter, "RTF t102(*.rtf)");
    EXPECT_TRUE(fs::exists(dir / "a.rtf"));
    answer = (dir / "b.RTF").string();
    f.menu("savefile").click();
    EXPECT_TRUE(fs::exists(dir / "b.RTF"));
    EXPECT_FALSE(fs::exists(dir / "b.RTF.rtf"));
    answer.reset();
    f.menu("savefile").click();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
    {
        std::ifstream in(dir / "a.rtf");
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "{\\rtf");
    }
    fs::remove_all(dir);

    // Exit hides; the next click refills the same window at its place.
    f.menu("zcexit").click();
    EXPECT_FALSE(f.visible());
    lunkuo.lkx[2] = 20;
    zbsjwenben();
    EXPECT_TRUE(formzbsj().get().visible());
    EXPECT_DOUBLE_EQ(formzbsj().get().left(), left);
    EXPECT_NE(box.text().find("  A2      20"), std::string::npos);
}

TEST_F(ListingTest, RtfNamesGetTheExtensionOnce) {
    EXPECT_EQ(rtfWenjianming("x"), "x.rtf");
    EXPECT_EQ(rtfWenjianming("x.rtf"), "x.rtf");
    EXPECT_EQ(rtfWenjianming("x.Rtf"), "x.Rtf");
    EXPECT_EQ(rtfWenjianming("x.txt"), "x.txt.rtf");
}

class EditorTest : public ListingTest {};

TEST_F(EditorTest, TheEditorShowsTheRowsOfItsFunctionAndAppliesTheRequest) {
    installZuobiao();
    juxing(40, 20);
    zbbzcad("t", 1, 1, 5, 4, 0);
    minglingGouzi().xszhebian();
    Formzhebian& f = formzhebian().get();
    EXPECT_EQ(lunkuo.lkxiugai, 1);
    EXPECT_EQ(gouzi().lkxiugai(), 1);
    EXPECT_EQ(f.caption(), "t140");
    auto shown = [&](const char* n) { return f.control(n).visible(); };
    // The request starts zeroed: function 0, width, start and end rows.
    EXPECT_TRUE(f.optionButton("Opgnxz", 0).value());
    EXPECT_TRUE(shown("Textgbwt") && shown("Textqshao") && shown("Textjshao"));
    EXPECT_FALSE(shown("Textxzb") || shown("Textyzb") || shown("Textazbyd"));
    EXPECT_EQ(f.label("Labqshao").caption(), "t158");
    f.optionButton("Opgnxz", 1).setValue(true);
    EXPECT_EQ(lkbianji.bjgongneng, 1);
    EXPECT_TRUE(shown("Textqshao") && shown("Textxzb") && shown("Textyzb"));
    EXPECT_FALSE(shown("Textgbwt") || shown("Textjshao"));
    EXPECT_EQ(f.label("Labqshao").caption(), "t159");
    EXPECT_DOUBLE_EQ(f.control("Textyzb").top() - f.control("Textxzb").top(), 3.8 * 144);
    f.textBox("Textxzb").setText(" 12.5 ");
    f.textBox("Textyzb").setText("abc");
    f.optionButton("Opgnxz", 0).setValue(true);
    f.textBox("Textgbwt").setText(" 0 ");
    f.textBox("Textqshao").setText("  2 ");
    f.textBox("Textjshao").setText("3");
    plat::sim::click(f.commandButton("Comxiugai"));
    // Hidden boxes are read too, by the parameter page's rule.
    EXPECT_DOUBLE_EQ(lkbianji.bjx, 12.5);
    EXPECT_EQ(lkbianji.bjxzt, kShuzhiYou);
    EXPECT_DOUBLE_EQ(lkbianji.bjy, 0);
    EXPECT_EQ(lkbianji.bjyzt, kShuzhiWu);
    EXPECT_EQ(lkbianji.bjxuhao[1], "2");
    EXPECT_EQ(lkbianji.bjgongneng, 0);
    EXPECT_EQ(lunkuo.lkxiugai, 2);  // redrawn through the labelled figure
    plat::sim::click(f.commandButton("Comexit"));
    EXPECT_EQ(lunkuo.lkxiugai, 0);
    EXPECT_FALSE(formzhebian().exists());
    // Reopened: the last function, empty boxes.
    lkbianji.bjgongneng = 4;
    minglingGouzi().xszhebian();
    Formzhebian& g = formzhebian().get();
    EXPECT_TRUE(g.optionButton("Opgnxz", 4).value());
    EXPECT_FALSE(g.control("Textqshao").visible());
    EXPECT_EQ(g.textBox("Textxzb").text(), "");
}

// A view button clears the built flag but leaves the outline the labelled figure drew: the apply redraws it
// with that figure, whose part ranges are the outline's, not with the twin, which has no groups to draw.
TEST_F(EditorTest, TheApplyRedrawsWithTheFigureThatDrewTheOutline) {
    installZuobiao();
    juxing(40, 20);
    lunkuo.lkzushu = 0;  // an outline of lines and label runs, as the component procedures build it
    zbbzcad("t", 1, 1, 5, 4, 0);
    lunkuo.lkyijian = 0;  // the view button
    minglingGouzi().xszhebian();
    Formzhebian& f = formzhebian().get();
    f.optionButton("Opgnxz", 2).setValue(true);
    f.textBox("Textqshao").setText("1");
    f.textBox("Textjshao").setText("3");
    plat::sim::click(f.commandButton("Comxiugai"));
    EXPECT_TRUE(msgs.empty()) << msgs.front().prompt;
    EXPECT_DOUBLE_EQ(lunkuo.lkx[3], 0);
    EXPECT_DOUBLE_EQ(lunkuo.lky[3], 0);
    EXPECT_NE(text("Picture1", "A3"), nullptr);
}

}  // namespace
}  // namespace bj::test
