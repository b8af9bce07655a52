/*
 * Tests the layout arithmetic of buju in twips, without creating a window. galleryGrid sizes the
 * thumbnail grid and the page, and galleryPlaces and the page helpers place components and split
 * them into pages. The caption functions pad or break component names, and barMetrics with
 * flowPlaces wraps the button bar into rows.
 */
#include <gtest/gtest.h>

#include "platform/vb.h"
#include "typewin/framework/buju.h"

using namespace bj;

TEST(GalleryGrid, WorkedScreenAndPages) {
    // 19200 x 14400 twips, thumbnails 1500 x 1200: A = 13000.
    const GalleryGrid g = galleryGrid(19200, 14400, 400, 1500, 1200);
    // Worked: 11 columns (19000 / 1700) and 6 rows (12900 / 1850) give 66 a page. The 11
    // thumbnails leave 2700 twips for 12 gaps, so gx is 225, and gy is (13000 − 10500) / 7 ≈
    // 357.14, which is checked at float precision.
    EXPECT_EQ(g.C, 19000 / 1700);
    EXPECT_EQ(g.R, 12900 / 1850);
    EXPECT_EQ(g.meiyeshu, g.C * g.R);
    EXPECT_DOUBLE_EQ(g.gx, (19200 - g.C * 1500.0) / (g.C + 1));
    EXPECT_FLOAT_EQ(g.gy, static_cast<float>((13000 - g.R * 1750.0) / (g.R + 1)));
}

TEST(GalleryGrid, TinyAndHugeScreensStaySound) {
    struct Case {
        double w, h, W, H;
        int32_t C, R;
    };
    const Case cases[] = {
        {2000, 1500, 3000, 3000, 1, 1},  // not even one thumbnail fits: one column, one row
        {200, 1400, 0, 0, 1, 1},         // no width at all
        {1000000, 800000, 1, 1, (1000000 - 200) / 201, (800000 - 1400 - 100) / 651},  // far beyond a byte
    };
    for (const Case& c : cases) {
        const GalleryGrid g = galleryGrid(c.w, c.h, 400, c.W, c.H);
        EXPECT_EQ(g.C, c.C) << c.w;
        EXPECT_EQ(g.R, c.R) << c.w;
        EXPECT_EQ(g.meiyeshu, static_cast<int32_t>(c.C) * c.R) << c.w;
        // In each case, however small the screen, a page holds at least one thumbnail.
        EXPECT_GE(g.meiyeshu, 1);
    }
}

TEST(GalleryGrid, EveryPageStartsTopLeftEvenWithOneThumbnailAPage) {
    for (int32_t perRow : {1, 3}) {
        GalleryGrid g;
        g.C = perRow;
        g.R = 2;
        g.meiyeshu = perRow * 2;
        g.gx = 100;
        g.gy = 50;
        // With gx 100, gy 50 and thumbnails 1000 × 800, the first place is at 100, 450 (400 + gy)
        // and each further row lies 800 + 550 + 50 = 1400 lower. The place depends only on the
        // index within the page, so with two a page component 3 sits where component 1 does.
        const auto p = galleryPlaces(13, g, 1000, 800, 400);
        for (long i = 1; i <= 13; ++i) {
            const long inPage = (i - 1) % g.meiyeshu;
            EXPECT_DOUBLE_EQ(p[i - 1].left, 100 + (inPage % perRow) * 1100.0) << i;
            EXPECT_DOUBLE_EQ(p[i - 1].top, 450 + (inPage / perRow) * (800 + 550 + 50.0)) << i;
        }
    }
    for (long i = 1; i <= 30; ++i) EXPECT_TRUE(isPageStart(i, 1));
    EXPECT_TRUE(isPageStart(13, 12));
    EXPECT_FALSE(isPageStart(12, 12));
}

TEST(GalleryGrid, PagesCoverEveryComponentOnce) {
    EXPECT_EQ(galleryPageCount(25, 30), 1);
    EXPECT_EQ(galleryPageCount(25, 12), 3);
    // Pages are numbered from 0: 25 components at 12 a page give 1–12, 13–24 and 25–25.
    const Range last = galleryPage(25, 12, 2);
    EXPECT_EQ(last.first, 25);
    EXPECT_EQ(last.last, 25);
    const Range second = galleryPage(25, 20, 1);
    EXPECT_EQ(second.first, 21);
    EXPECT_EQ(second.last, 25);
    EXPECT_EQ(galleryPage(25, 20, 7).first, 1);  // a page beyond the last falls back to the first
}

// Names of 12 or 13 characters get two leading blanks, a single character gets eight, and names of
// 14 or more get none.
TEST(ThumbnailCaption, LeadingBlanksByLength) {
    EXPECT_EQ(thumbnailCaption("一二三四五六七八九十一二"), "  一二三四五六七八九十一二");        // 12
    EXPECT_EQ(thumbnailCaption("一二三四五六七八九十一二三"), "  一二三四五六七八九十一二三");    // 13
    EXPECT_EQ(thumbnailCaption("一二三四五六七八九十一二三四"), "一二三四五六七八九十一二三四");  // 14
    EXPECT_EQ(thumbnailCaption("管"), "        管");
    EXPECT_EQ(thumbnailCaption("一二三四五六七八九十一二三四五六七"), "一二三四五六七八九十一二三四五六七");
}

TEST(ThumbnailCaption, TwoBalancedLinesBrokenAtAWordWhereThereIsOne) {
    const struct {
        const char* name;
        const char* lines;
    } cases[] = {
        {"两节圆管弯头", "两节圆\r\n管弯头"},
        {"等径斜交三通", "等径斜\r\n交三通"},
        {"带直段异径弯头", "带直段异\r\n径弯头"},
        {"1-22 同心异径弯头", "1-22\r\n同心异径弯头"},
        {"4-17 大型天圓地方", "4-17\r\n大型天圓地方"},
        {"Type 3 tee piece", "Type 3\r\ntee piece"},  // the blank nearest the middle
        {"弯头", "弯\r\n头"},
        {"圆管斜接弯头", "圆管斜\r\n接弯头"},
        {"3-14 圆管偏心斜接锥管", "3-14\r\n圆管偏心斜接锥管"},
    };
    for (const auto& c : cases) EXPECT_EQ(thumbnailTwoLines(c.name), c.lines) << c.name;
    // Where a line broken at the blank would not fit, the name is balanced by its width.
    const auto upToTwelveCells = [](const std::string& s) { return (s.size() + plat::Len(s)) / 2 <= 12; };
    // The width test counts (bytes + Len) / 2, so each three-byte UTF-8 CJK character is two cells
    // and each ASCII character one. Broken at the blank, "圆管偏心斜接锥管" alone would be 16 cells, so
    // the name is split by width into 11 and 10 cells. The six-character "同心异径弯头" is exactly 12
    // cells, so that break stays at the blank.
    EXPECT_EQ(thumbnailTwoLines("3-14 圆管偏心斜接锥管", upToTwelveCells), "3-14 圆管偏\r\n心斜接锥管");
    EXPECT_EQ(thumbnailTwoLines("1-22 同心异径弯头", upToTwelveCells), "1-22\r\n同心异径弯头");
}

TEST(ButtonBar, WideScreenRowOfTheWorkedExample) {
    const BarMetrics m = barMetrics(15360, 15360, 11520);
    EXPECT_TRUE(m.wide);
    EXPECT_NEAR(m.H, 357.12, 1e-9);
    EXPECT_NEAR(m.narrow, 548.571, 1e-3);
    EXPECT_NEAR(m.medium, 698.182, 1e-3);
    EXPECT_NEAR(m.wideW, 731.429, 1e-3);
    // Page state 3, two variants: hotu surucasu fada suxi zihaji zihajian qupihuitu sixihuitu shitu xiatu1
    // xiatu2 crtxt dayiyula dayi save savepm CAD suju zhebian.
    const double n = m.narrow, d = m.medium, w = m.wideW;
    const std::vector<double> widths = {n, n, n, n, d, d, n, n, d, d, d, n, n, n, w, w, w, n, n};
    const auto p = flowPlaces(widths, std::vector<bool>(widths.size(), true), 15360, m.H);
    for (const Place& q : p) EXPECT_EQ(q.top, 0);
    // The 18 buttons before the last take 10 narrow, 5 medium and 3 wide widths (15360 / 28, / 22,
    // / 21), about 11171 twips, so all 19 fit one row of 15360.
    EXPECT_NEAR(p.back().left, 10 * n + 5 * d + 3 * w, 1e-6);
}

TEST(ButtonBar, NarrowScreenWrapsByVariants) {
    const double W = 12000, Hs = 9000;
    const BarMetrics m = barMetrics(W, W, Hs);
    EXPECT_FALSE(m.wide);
    EXPECT_FALSE(barMetrics(13000, 13000, Hs).wide);
    // The screen counts as wide only above 13000 twips.
    EXPECT_TRUE(barMetrics(13001, 13001, Hs).wide);
    const double n = m.narrow, d = m.medium, w = m.wideW;
    auto row = [&](int variants) {
        std::vector<double> v = {n, n, n, n, d, d, n, n, d, d};
        for (int k = 2; k <= variants; ++k) v.push_back(d);
        for (double x : {n, n, n, w, w, w, n, n}) v.push_back(x);
        return flowPlaces(v, std::vector<bool>(v.size(), true), static_cast<float>(W), m.H);
    };
    for (const Place& q : row(2)) EXPECT_EQ(q.top, 0);
    auto three = row(3);
    // A third variant button pushes the last button onto a second row, at left 0 and one bar
    // height down. A fourth pushes the last two, the final one following at one narrow width.
    EXPECT_EQ(three.back().top, m.H);
    EXPECT_EQ(three.back().left, 0);
    EXPECT_EQ(three[three.size() - 2].top, 0);
    auto four = row(4);
    EXPECT_EQ(four[four.size() - 2].left, 0);
    EXPECT_EQ(four[four.size() - 2].top, m.H);
    EXPECT_NEAR(four.back().left, n, 1e-9);
    EXPECT_EQ(four.back().top, m.H);
}
