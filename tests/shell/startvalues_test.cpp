// The start-up values routine and the catalogue tables.
#include "fixture.h"
#include "shell/qidong.h"
#include "typewin/framework/chushizhi.h"

namespace shelltest {
namespace {

class StartValues : public ProgramFolder {
protected:
    // Sets the given width and height in twips as the platform screen metrics and then runs
    // bj::chushizhi, so every value the tests read from bj::pingmu and the other globals is
    // recomputed for that screen size.
    void screen(double w, double h) {
        plat::ScreenMetrics m;
        m.widthTwips = w;
        m.heightTwips = h;
        plat::setScreenMetrics(m);
        bj::chushizhi();
    }
};

// The cases run across the 14000-twip boundary: 13000 to 13999 stay in class 14, and 14000 and up
// are class 17. For example, 14000 expects a button width of 14000 / 28 = 500.
TEST_F(StartValues, ScreenClassesIncludingTheBandBetween13000And15000) {
    struct Case {
        double w;
        int leibie;
        double gundongji;
        int zubitizihao;
        int casuzihao;
        double anniukuan;
    };
    const Case cases[] = {
        {12999, 14, 257.8125, 18, 9, 12999.0 / 22},
        {13000, 14, 257.8125, 18, 9, 13000.0 / 22},  // the band: narrow below 14000
        {13999, 14, 257.8125, 18, 9, 13999.0 / 22},
        {14000, 17, 330, 20, 12, 14000.0 / 28},  // and wide from 14000 (1920 px at 200 % is 14400)
        {14400, 17, 330, 20, 12, 14400.0 / 28},
        {15000, 17, 330, 20, 12, 15000.0 / 28},
        {15001, 17, 330, 20, 12, 15001.0 / 28},
    };
    for (const Case& c : cases) {
        // Resets pingmu before each case so that no value from the previous width survives into
        // the next check.
        bj::pingmu = bj::Pingmu{};
        screen(c.w, 10000);
        EXPECT_EQ(bj::pingmu.pingmuleibie, c.leibie) << c.w;
        EXPECT_DOUBLE_EQ(bj::pingmu.gundongji, c.gundongji) << c.w;
        // The two sizes scale with gundongji. In the narrow class, 257.8125 × 400 / 330 = 312.5
        // and 257.8125 × 3500 / 330 = 2734.375.
        EXPECT_DOUBLE_EQ(bj::pingmu.zubitigao, c.gundongji * 400 / 330) << c.w;
        EXPECT_DOUBLE_EQ(bj::pingmu.csmingchengkuan, c.gundongji * 3500 / 330) << c.w;
        EXPECT_EQ(bj::pingmu.zubitizihao, c.zubitizihao) << c.w;
        EXPECT_EQ(bj::pingmu.casuzihao, c.casuzihao) << c.w;
        // anniukuan is checked as a float, so the expected double is narrowed first. Otherwise a
        // 13999 / 22 quotient would differ in its low bits.
        EXPECT_FLOAT_EQ(bj::pingmu.anniukuan, static_cast<float>(c.anniukuan)) << c.w;
        EXPECT_GT(bj::pingmu.anniugao, 0) << c.w;
    }
}

TEST_F(StartValues, WorkedExampleAndTables) {
    // Both flags start at non-default values, so the later checks show that chushizhi overwrites
    // them with 0 and 20.
    bj::gongzuozt.xiangmuyekaiguan = 1;
    bj::biaotilan.btlgeshu = 3;
    screen(15360, 11520);
    const auto& p = bj::pingmu;
    EXPECT_EQ(p.bzkuangtop, 2880);
    // 9216 is 0.8 × 11520. The 11521 run below expects 9217, which fits rounding 9216.8, while
    // bzkuangtop stays at 2880.
    EXPECT_EQ(p.bzkuangpingshitop, 9216);
    EXPECT_EQ(p.zhuchuangright, 15310);
    EXPECT_FLOAT_EQ(p.anniugao, 357.12f);
    EXPECT_DOUBLE_EQ(p.zhuyekuan, 15360 / 2.2);
    EXPECT_DOUBLE_EQ(p.zhuyegao, 3840);
    // The home page is 15360 / 2.2 ≈ 6981.8 twips wide and is centred: (15360 − 6981.8) / 2 ≈
    // 4189.1.
    EXPECT_DOUBLE_EQ(p.zhuyeleft, (15360 - 15360 / 2.2) / 2);
    EXPECT_DOUBLE_EQ(p.zhuyetop, 1670);
    EXPECT_EQ(bj::gongzuozt.xiangmuyekaiguan, 0);
    EXPECT_EQ(bj::biaotilan.btlgeshu, 20);
    EXPECT_EQ(bj::tuzhizt.suofangjimax, 39);
    // suofangjimax is 39, but the table still holds a value at 40.
    EXPECT_EQ(bj::tuzhizt.suofangbiao[39], 1000);
    EXPECT_EQ(bj::tuzhizt.suofangbiao[40], 1200);
    EXPECT_EQ(bj::tuzhizt.suofangbiao[13], 10);
    EXPECT_EQ(bj::tuzhizt.suofangbiao[-1], 0);
    // The left limit is twice the screen width, negative: −30720 for this screen.
    EXPECT_EQ(bj::tuzhizt.kuangminleft, -2 * 15360.0);
    EXPECT_EQ(bj::ziti.zigaobiao[2], 60);
    EXPECT_EQ(bj::ziti.zigaobiao[26], 516);
    EXPECT_EQ(bj::ziti.zikuanbiao[2], 27);
    EXPECT_EQ(bj::ziti.zikuanbiao[26], 270);
    // Only entries 2 to 26 of both font tables are filled; the checked entries outside that range
    // read 0.
    for (int i : {0, 1, 27, 28, 29, 30}) {
        EXPECT_EQ(bj::ziti.zikuanbiao[i], 0);
        EXPECT_EQ(bj::ziti.zigaobiao[i], 0);
    }
    screen(15360, 11521);
    EXPECT_EQ(p.bzkuangtop, 2880);
    EXPECT_EQ(p.bzkuangpingshitop, 9217);
}

TEST_F(StartValues, CatalogueCountsVariantsAndLegends) {
    bj::tianMulu();
    // The per-family variant counts below add up to this total: 49 + 26 + 33 + 19 + 11 + 13 + 17 =
    // 168.
    EXPECT_EQ(bj::mulu.gjzongshu, 108);
    EXPECT_EQ(bj::mulu.biantizongshu, 168);
    const int he[8] = {0, 49, 26, 33, 19, 11, 13, 17};
    for (int f = 1; f <= 7; ++f) EXPECT_EQ(bj::mulu.biantihe[f], he[f]) << f;
    // The 25 variant counts of family 1 add up to 49, which is biantihe[1].
    const int f1[25] = {1, 1, 3, 2, 2, 2, 3, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 4, 3, 1, 2, 2, 1, 3};
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(bj::mulu.biantishu[1][k], f1[k - 1]) << k;
    EXPECT_EQ(bj::mulu.biantishu[1][0], 0);
    EXPECT_EQ(bj::mulu.biantishu[5][10], 0);
    // Running it again gives 168, not 336, so the counts are rebuilt on each call rather than
    // added to.
    bj::tianMulu();  // a second run gives the same totals
    EXPECT_EQ(bj::mulu.biantizongshu, 168);

    // Each call fills the legend counts of the given family; column 0 of row k holds the count for
    // component k.
    bj::tianTushubiao(1);
    EXPECT_EQ(bj::tuli.tushubiao[19][0], 5);
    EXPECT_EQ(bj::tuli.tushubiao[24][0], 1);
    bj::tianTushubiao(5);
    EXPECT_EQ(bj::tuli.tushubiao[8][0], 4);
    EXPECT_EQ(bj::tuli.tushubiao[2][0], 2);
    bj::tianTushubiao(3);
    EXPECT_EQ(bj::tuli.tushubiao[1][0], 2);
    EXPECT_EQ(bj::tuli.tushubiao[14][0], 2);
}

TEST_F(StartValues, ComponentNamesAndSummaryComeFromTheCurrentTable) {
    // Each language text is its own number prefixed by "t", so every name shows which text entry
    // it was taken from.
    for (int n = 1; n <= 1500; ++n) bj::yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
    bj::tianMulu();
    bj::tianGjmingcheng();
    const auto& g = bj::mulu.gjmingcheng;
    EXPECT_EQ(g[1][1], "t39");
    EXPECT_EQ(g[1][11], "t222");
    EXPECT_EQ(g[1][21], "t1122");
    // Some names come back with their "family-component" prefix in front of the text.
    EXPECT_EQ(g[1][25], "1-25 t1223");
    EXPECT_EQ(g[2][19], "t476");
    EXPECT_EQ(g[3][14], "3-14 t1230");
    EXPECT_EQ(g[4][16], "t1148");
    EXPECT_EQ(g[5][9], "t836");
    EXPECT_EQ(g[6][6], "t911");
    EXPECT_EQ(g[7][12], "t1028");
    EXPECT_EQ(g[7][15], "7-15 t1198");
    // Every component counted in gjshu for families 1 to 7 must get a non-empty name.
    for (int f = 1; f <= 7; ++f)
        for (int k = 1; k <= bj::mulu.gjshu[f]; ++k) EXPECT_FALSE(g[f][k].empty()) << f << "-" << k;
    EXPECT_EQ(bj::zuMulutongji(), "t1176 108 t1175  t1139 168 t1177");
}

}  // namespace
}  // namespace shelltest
