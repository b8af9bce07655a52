// The labelled coordinate figure, its point table, the multi-part twin and the outline edits.
#include <cmath>

#include "coords/bianji.h"
#include "coords/zbbzcad.h"
#include "fixture.h"
#include "golden/dump.h"

namespace bj::test {
namespace {

class ZbbzcadTest : public ZbTest {
protected:
    void SetUp() override {
        ZbTest::SetUp();
        canshukuai.csgeshu = 2;
        canshukuai.csmingcheng[1] = "  D";
        canshukuai.csmingcheng[2] = " 直径";
        canshukuai.cswenben[1] = "100";
        canshukuai.cswenben[2] = "50";
    }
    void hua() { zbbzcad("标题", 1, 1, lunkuo.lkduandian, lunkuo.lkxianshu, lunkuo.lkhushu); }
    void bianji(int gn, const std::string& qi, const std::string& zhi = "") {
        lkbianji.bjgongneng = static_cast<uint8_t>(gn);
        lkbianji.bjxuhao[1] = qi;
        lkbianji.bjxuhao[2] = zhi;
        // As the editor's apply: the request pending for the one redraw it asks for.
        lunkuo.lkxiugai = 1;
        lkbianji.bjweiyong = true;
        hua();
    }
    int count(const char* n, plat::OpKind k, long colour) {
        int c = 0;
        for (const auto& op : pic(n).canvas().displayList()) c += op.kind == k && op.color == colour;
        return c;
    }
};

TEST_F(ZbbzcadTest, DrawsTheOutlineLabelledWithItsPointTable) {
    juxing(100, 50, 7, 3);
    lunkuo.lkx[3] = 7 + 100.349;  // floors to 100.34 in the table
    lunkuo.lkhushu = 1;
    lunkuo.lkhu[1][1] = 50;
    lunkuo.lkhu[1][2] = 20;
    lunkuo.lkhu[1][3] = 10;
    lunkuo.lkhu[1][4] = 1;
    lunkuo.lkhu[1][5] = 7.0;
    hua();
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    EXPECT_TRUE(w->control("Comsuju").visible());
    EXPECT_EQ(lunkuo.lkxiugai, 2);
    EXPECT_EQ(gongzuozt.bujuyouxiao, 0);
    EXPECT_EQ(lunkuo.zbbiaoti, "标题");
    EXPECT_EQ(tuzhizt.tubiaoti, "标题");
    // Axes, labels of the run's four points, four black outline lines, and the arc reduced once.
    for (const char* s : {"X", "Y", "O", "A1", "A2", "A3", "A4"}) EXPECT_NE(text("Picture1", s), nullptr) << s;
    EXPECT_EQ(text("Picture1", "A5"), nullptr);
    EXPECT_EQ(count("Picture1", plat::OpKind::Line, plat::qbColor(0)), 4);
    EXPECT_EQ(count("Picture1", plat::OpKind::Line, plat::qbColor(12)), 4);
    const plat::DrawOp* hu = nullptr;
    for (const auto& op : pic("Picture1").canvas().displayList())
        if (op.kind == plat::OpKind::Circle) hu = &op;
    ASSERT_NE(hu, nullptr);
    EXPECT_NEAR(hu->end, 7.0 - 6.283185307, 1e-12);
    EXPECT_NEAR(hu->radius, 10 * tuzhizt.tubili, 1e-9);
    // The table: parameters flush right (one blank of lead saved), headings, then each point from the part's corner.
    EXPECT_NE(text("Picture2", "   D= 100"), nullptr);
    EXPECT_NE(text("Picture2", "直径= 50"), nullptr);
    for (const char* s : {"t1136", "t1137", "t1138"}) EXPECT_NE(text("Picture2", s), nullptr) << s;
    EXPECT_NE(text("Picture2", "A1     0          0         "), nullptr);
    EXPECT_NE(text("Picture2", "A3     100.34     50        "), nullptr);
    EXPECT_EQ(zbbiao.zbyibuju, 1);

    // A second labelled drawing of the view is the first one again: what was shown before changes nothing.
    std::vector<std::string> first;
    golden::dumpCanvas("Picture1", pic("Picture1").canvas(), first);
    hua();
    std::vector<std::string> second;
    golden::dumpCanvas("Picture1", pic("Picture1").canvas(), second);
    EXPECT_EQ(second, first);

    // An edit that moves points: ghost lines where the lines stood, and no arcs, from then on.
    lkbianji.bjkuandu = 5;
    lkbianji.bjjiaodu = 0;
    bianji(3, "1", "2");
    for (int times = 1; times <= 2; ++times) {
        SCOPED_TRACE(times);
        EXPECT_EQ(lunkuo.lkbianguo, 1);
        EXPECT_GE(count("Picture1", plat::OpKind::Line, plat::qbColor(9)), 4);
        for (const auto& op : pic("Picture1").canvas().displayList()) EXPECT_NE(op.kind, plat::OpKind::Circle);
        hua();
    }
}

// A coordinate wider than its column of the point table shows '#' marks across the column: its digits cut
// to the column ("1.98268612" of 1.98268612345E+20, "12345678.2" of 12345678.25) would read as another
// number. One that fits stands whole.
TEST_F(ZbbzcadTest, ACoordinateWiderThanItsColumnShowsMarksNotCutDigits) {
    struct Case {
        double x;
        const char* row;  // the row of point A2
    };
    for (const Case& f :
         {Case{1234567.25, "A2     1234567.25 0         "}, Case{12345678.25, "A2     ########## 0         "},
          Case{1.98268612345e20, "A2     ########## 0         "}}) {
        SCOPED_TRACE(f.x);
        juxing(f.x, 50);
        hua();
        EXPECT_NE(text("Picture2", f.row), nullptr);
        for (const auto* op : texts("Picture2")) EXPECT_EQ(op->text.find("1.98268612"), std::string::npos) << op->text;
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// The parameter lines stand flush right; one blank of lead is saved only where every line has one, and a
// caption's own first character is never lost.
TEST_F(ZbbzcadTest, ParameterLinesKeepEveryCaptionCharacter) {
    struct C {
        const char *c1, *c2, *line1, *line2;
    } cases[] = {
        {"圆管内径 d", "板厚 t", "圆管内径 d= 100", "    板厚 t= 50"},
        {"H", "中心高度 H", "         H= 100", "中心高度 H= 50"},
        {"  D", " 直径", "   D= 100", "直径= 50"},
        {" 口内边长", "板厚", "口内边长= 100", "    板厚= 50"},
    };
    juxing(100, 50, 7, 3);
    for (const C& c : cases) {
        canshukuai.csmingcheng[1] = c.c1;
        canshukuai.csmingcheng[2] = c.c2;
        gongzuozt.bujuyouxiao = 0;
        hua();
        EXPECT_NE(text("Picture2", c.line1), nullptr) << c.line1;
        EXPECT_NE(text("Picture2", c.line2), nullptr) << c.line2;
    }
}

TEST_F(ZbbzcadTest, LabelsSkipCoincidentNeighboursAndCrowdedPoints) {
    // A straight run with a duplicate point: the label of point 2 is perpendicular to the line.
    Lunkuo& l = lunkuo;
    const double xs[] = {0, 100, 100, 200, 200, 0};
    const double ys[] = {0, 0, 0, 0, 80, 80};
    for (int i = 0; i < 6; ++i) {
        l.lkx[i + 1] = xs[i];
        l.lky[i + 1] = ys[i];
    }
    l.lkdianshu = l.lkduandian = 6;
    yiduan(6, 0, 2, 6);
    l.lkziduanqi[1][2] = 4;  // a run of one point gets no label
    l.lkziduanzhi[1][2] = 4;
    hua();
    const auto* a2 = text("Picture1", "A2");
    ASSERT_NE(a2, nullptr);
    // Point 3 coincides with 2 and lies within 500 twips of it: no label.
    EXPECT_EQ(text("Picture1", "A3"), nullptr);
    // Leader of A2: 200 twips straight down the screen from the point (right of the travel direction).
    const double sx = 100 * tuzhizt.tubili + tuzhizt.pianyix;
    const double sy = 80 * tuzhizt.tubili + tuzhizt.pianyiy;
    bool leader = false;
    for (const auto& op : pic("Picture1").canvas().displayList())
        if (op.kind == plat::OpKind::Line && op.color == plat::qbColor(12) && std::fabs(op.x1 - sx) < 1e-6 &&
            std::fabs(op.y1 - sy) < 1e-6) {
            leader = true;
            EXPECT_NEAR(op.x2, sx, 1e-6);
            EXPECT_NEAR(op.y2, sy + 200, 1e-6);
        }
    EXPECT_TRUE(leader);
    int a4 = 0;
    for (const auto* op : texts("Picture1")) a4 += op->text == "A4";
    EXPECT_EQ(a4, 1);  // from the first run only
}

TEST_F(ZbbzcadTest, CornerOffsetFollowsTheBisectorOrLeavesAHairpin) {
    Dian o, q;
    ASSERT_TRUE(jiaodianpianyi({0, 0}, {10, 0}, {20, 0}, 200, -1, o, q));
    EXPECT_NEAR(o.x, 0, 1e-12);
    EXPECT_NEAR(o.y, 200, 1e-12);
    // A right angle: along the bisector, by w (not w / sin 45).
    ASSERT_TRUE(jiaodianpianyi({0, 0}, {10, 0}, {10, 10}, 1, 1, o, q));
    EXPECT_NEAR(std::hypot(o.x, o.y), 1, 1e-12);
    EXPECT_NEAR(o.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(o.y, -std::sqrt(0.5), 1e-12);
    // Hairpin: P2 back towards P0; the label goes away from it.
    ASSERT_TRUE(jiaodianpianyi({0, 0}, {10, 0}, {0, 0.001}, 200, -1, o, q));
    EXPECT_NEAR(o.x, 200, 1e-3);
    EXPECT_FALSE(jiaodianpianyi({1, 1}, {1, 1}, {1, 1}, 200, -1, o, q));
}

TEST_F(ZbbzcadTest, EditsChangeTheOutlineAsRequested) {
    juxing(40, 20);
    hua();                // saves the copy of the view
    bianji(2, "1", "3");  // join: point 3 onto point 1
    EXPECT_EQ(lunkuo.lkxiugai, 2);
    EXPECT_DOUBLE_EQ(lunkuo.lkx[3], 0);
    EXPECT_DOUBLE_EQ(lunkuo.lky[3], 0);

    lkbianji.bjkuandu = 10;
    lkbianji.bjjiaodu = 90;
    bianji(3, "A1", "a2");  // 10 mm up
    EXPECT_NEAR(lunkuo.lky[1], 10, 1e-9);
    EXPECT_NEAR(lunkuo.lky[2], 10, 1e-9);
    EXPECT_NEAR(lunkuo.lkx[2], 40, 1e-9);
    EXPECT_DOUBLE_EQ(lunkuo.lky[4], 20);

    lkbianji.bjx = 0;
    lkbianji.bjy = 0;
    bianji(1, "4");  // to the lower left corner of the part's box
    EXPECT_DOUBLE_EQ(lunkuo.lkx[4], 0);
    EXPECT_DOUBLE_EQ(lunkuo.lky[4], 0);

    bianji(4, "");  // restore
    for (int i = 1; i <= 5; ++i) {
        const double xs[] = {0, 40, 40, 0, 0};
        const double ys[] = {0, 0, 20, 20, 0};
        EXPECT_DOUBLE_EQ(lunkuo.lkx[i], xs[i - 1]);
        EXPECT_DOUBLE_EQ(lunkuo.lky[i], ys[i - 1]);
    }

    // Width 0 keeps every point; the end before the start is refused and moves nothing.
    lkbianji.bjkuandu = 0;
    bianji(0, "1", "5");
    EXPECT_DOUBLE_EQ(lunkuo.lkx[2], 40);
    EXPECT_DOUBLE_EQ(lunkuo.lky[3], 20);
    lkbianji.bjkuandu = 3;
    bianji(0, "4", "2");
    EXPECT_DOUBLE_EQ(lunkuo.lkx[3], 40);
    EXPECT_DOUBLE_EQ(lunkuo.lky[3], 20);
}

TEST_F(ZbbzcadTest, AWidthChangePushesTheStretchRightOfItsTravelAndKeepsAClosedPartClosed) {
    juxing(40, 20);
    hua();
    lkbianji.bjkuandu = 2;
    bianji(0, "1", "5");  // counter-clockwise: the right side is outside... of travel: inwards here
    // Start moves off its first edge, corners along their bisectors by 2, the end back onto the start.
    EXPECT_NEAR(lunkuo.lkx[1], 0, 1e-12);
    EXPECT_NEAR(lunkuo.lky[1], -2, 1e-12);
    EXPECT_NEAR(lunkuo.lkx[2], 40 + std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(lunkuo.lky[2], -std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(lunkuo.lkx[5], lunkuo.lkx[1]);
    EXPECT_DOUBLE_EQ(lunkuo.lky[5], lunkuo.lky[1]);

    // A part stretch on a straight line: every point shifts by the width.
    lunkuo = Lunkuo{};
    gongzuozt.dqshitu = 2;  // a new view: a new copy
    for (int i = 1; i <= 3; ++i) {
        lunkuo.lkx[i] = 10.0 * (i - 1);
        lunkuo.lky[i] = 0;
    }
    lunkuo.lkx[4] = 20;
    lunkuo.lky[4] = 5;
    lunkuo.lkdianshu = lunkuo.lkduandian = 4;
    lunkuo.lkduanqi[1] = 1;
    lunkuo.lkduanzhi[1] = 4;
    hua();
    lkbianji.bjkuandu = -1.5;  // negative: to the left
    bianji(0, "1", "3");
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(lunkuo.lky[i], 1.5, 1e-12) << i;
    EXPECT_DOUBLE_EQ(lunkuo.lky[4], 5);
}

TEST_F(ZbbzcadTest, RefusedRequestsShowTheirMessageAndChangeNothing) {
    juxing(40, 20);
    hua();
    const size_t tu = pic("Picture1").canvas().displayList().size();
    const size_t biao = pic("Picture2").canvas().displayList().size();
    ASSERT_GT(tu, 0u);
    const double xs[] = {0, 40, 40, 0, 0};
    const double ys[] = {0, 0, 20, 20, 0};
    struct Case {
        int gn;
        std::string qi, zhi;
        long wenzi;
        int tishibz;
        std::string fanwei = "";  // the part's point numbers named after the text
    };
    const std::string a15 = "\r\nA1～A5";
    for (const Case& c :
         {Case{2, "", "2", 139, 1}, Case{2, "A", "A2", 221, 1, a15}, Case{0, "A1", "2", 255, 1},
          Case{2, "1a", "2", 221, 2}, Case{2, "B5", "b5", 270, 1}, Case{2, "1", "9", 221, 1, a15},
          Case{1, "0", "", 221, 1, a15}, Case{1, "6", "", 221, 1, a15},
          // A start beyond the part, or after the end of a stretch, would change nothing without a word.
          Case{0, "0", "3", 221, 1, a15}, Case{0, "6", "3", 221, 1, a15}, Case{0, "99", "3", 221, 1, a15},
          Case{3, "99", "3", 221, 1, a15}, Case{0, "4", "2", 221, 1, a15}, Case{3, "a4", "A2", 221, 1, a15},
          Case{0, "３", "１", 221, 1, a15}, Case{2, "2", "0", 221, 1, a15}, Case{2, "6", "2", 221, 1, a15}}) {
        msgs.clear();
        bianji(c.gn, c.qi, c.zhi);
        ASSERT_EQ(msgs.size(), 1u) << c.qi;
        EXPECT_EQ(msgs[0].prompt, "t" + std::to_string(c.wenzi) + c.fanwei) << c.qi;
        EXPECT_EQ(msgs[0].title, "t135");
        EXPECT_EQ(msgs[0].buttons & plat::vbCritical, plat::vbCritical);
        EXPECT_EQ(canshukuai.tishibz, c.tishibz) << c.qi;
        EXPECT_EQ(lunkuo.lkxiugai, 1);
        // The figure and its table stay as they were.
        EXPECT_EQ(pic("Picture1").canvas().displayList().size(), tu) << c.qi;
        EXPECT_EQ(pic("Picture2").canvas().displayList().size(), biao) << c.qi;
        EXPECT_FALSE(lkbianji.bjweiyong);
        for (int i = 0; i <= 6; ++i) {
            EXPECT_DOUBLE_EQ(lunkuo.lkx[i], i >= 1 && i <= 5 ? xs[i - 1] : 0) << c.qi << " " << i;
            EXPECT_DOUBLE_EQ(lunkuo.lky[i], i >= 1 && i <= 5 ? ys[i - 1] : 0) << c.qi << " " << i;
        }
    }
    // A number of the function that its box did not hold.
    struct Shu {
        int gn;
        uint8_t Lkbianji::*zt;
        uint8_t value;
        long wenzi;
        int tishibz;
    };
    for (const Shu& c :
         {Shu{0, &Lkbianji::bjkuanduzt, kShuzhiKong, 1145, 1}, Shu{0, &Lkbianji::bjkuanduzt, kShuzhiWu, 1146, 2},
          Shu{1, &Lkbianji::bjxzt, kShuzhiKong, 1145, 1}, Shu{1, &Lkbianji::bjyzt, kShuzhiWu, 1146, 2},
          Shu{1, &Lkbianji::bjxzt, kShuzhiTaida, 1147, 3}, Shu{3, &Lkbianji::bjkuanduzt, kShuzhiKong, 1145, 1},
          Shu{3, &Lkbianji::bjjiaoduzt, kShuzhiWu, 1146, 2}, Shu{3, &Lkbianji::bjjiaoduzt, kShuzhiTaida, 1147, 3}}) {
        msgs.clear();
        lkbianji.*c.zt = c.value;
        bianji(c.gn, "2", "3");
        lkbianji.*c.zt = kShuzhiYou;
        ASSERT_EQ(msgs.size(), 1u) << c.gn;
        EXPECT_EQ(msgs[0].prompt, "t" + std::to_string(c.wenzi)) << c.gn;
        EXPECT_EQ(canshukuai.tishibz, c.tishibz) << c.gn;
        EXPECT_EQ(pic("Picture1").canvas().displayList().size(), tu) << c.gn;
        for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(lunkuo.lkx[i], xs[i - 1]) << c.gn << " " << i;
    }
    // A number in a box the function does not use is not looked at.
    msgs.clear();
    lkbianji.bjjiaoduzt = kShuzhiKong;
    bianji(2, "1", "2");
    lkbianji.bjjiaoduzt = kShuzhiYou;
    EXPECT_TRUE(msgs.empty());
    EXPECT_DOUBLE_EQ(lunkuo.lkx[2], 0);
    // A later redraw, as a zoom step with the editor open, neither repeats a request nor refuses again.
    msgs.clear();
    lunkuo.lkx[2] = 40;
    lunkuo.lkxiugai = 1;
    hua();
    EXPECT_TRUE(msgs.empty());
    EXPECT_DOUBLE_EQ(lunkuo.lkx[2], 40);

    // Restore right after a refused request.
    lunkuo.lkx[2] = 99;
    bianji(4, "");
    EXPECT_DOUBLE_EQ(lunkuo.lkx[2], 40);
}

// The twin reads a part's points from the outline's groups at each edit, and restores the copy the first
// labelled drawing of the outline took, whichever of the two figures drew it.
TEST_F(ZbbzcadTest, TheTwinEditsTheOutlineTheOtherFigureDrew) {
    juxing(40, 20);
    hua();
    lunkuo.lkx[2] = 50;  // an edit made through the first figure
    lkbianji.bjgongneng = 2;
    lkbianji.bjxuhao[1] = "1";
    lkbianji.bjxuhao[2] = "3";
    lunkuo.lkxiugai = 1;
    lkbianji.bjweiyong = true;
    zbbzcadfd("fd", 1, 1, 0);
    EXPECT_TRUE(msgs.empty()) << msgs.front().prompt;
    EXPECT_DOUBLE_EQ(lunkuo.lkx[3], 0);
    EXPECT_DOUBLE_EQ(lunkuo.lky[3], 0);
    lkbianji.bjgongneng = 4;
    lkbianji.bjweiyong = true;
    zbbzcadfd("fd", 1, 1, 0);
    const double xs[] = {0, 40, 40, 0, 0};
    const double ys[] = {0, 0, 20, 20, 0};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(lunkuo.lkx[i], xs[i - 1]) << i;
        EXPECT_DOUBLE_EQ(lunkuo.lky[i], ys[i - 1]) << i;
    }
}

TEST_F(ZbbzcadTest, TypedPointsNameAPartLetterAndANumber) {
    struct Case {
        std::string s;
        int duan;
        long hao;
    };
    for (const Case& c : {Case{"12", 0, 12}, Case{"A12", 1, 12}, Case{"a12", 1, 12}, Case{"Z12", 0, 12},
                          Case{"j3", 10, 3}, Case{"A", 1, 0},
                          // full-width, as an input method in full-width mode types them
                          Case{"１２", 0, 12}, Case{"Ａ７", 1, 7}, Case{"ｂ３", 2, 3}}) {
        Dudian d;
        ASSERT_TRUE(dudian(c.s, d)) << c.s;
        EXPECT_EQ(d.duan, c.duan) << c.s;
        EXPECT_EQ(d.hao, c.hao) << c.s;
    }
}

TEST_F(ZbbzcadTest, ARunTimeErrorIsLoggedAndReportedAndTheFigureGoesOn) {
    juxing(40, 20);
    lunkuo.lkduanxianzhi[1] = 5;  // line 5 names point 0..: a line beyond the outline's points
    lunkuo.lkqidian[5] = 3001;
    cuowujl.jisuanzhong = 0;
    hua();
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/zbbzcad  Err.Number： 9---"), std::string::npos);
    EXPECT_GE(cuowujl.errn, 1);
    // The error came after the sheet layout: the drawing message is pending.
    EXPECT_EQ(cuowujl.errxiaoxi2, 1);
    EXPECT_EQ(lunkuo.lkxiugai, 2);
    EXPECT_NE(text("Picture2", "t1136"), nullptr);
}

TEST_F(ZbbzcadTest, TheTwinDrawsGroupsAsOpenPolylinesAndHonoursSkipRanges) {
    Lunkuo& l = lunkuo;
    for (int i = 1; i <= 70; ++i) {
        l.lkx[i] = i;
        l.lky[i] = (i % 2) * 3;
    }
    l.lkdianshu = 70;
    l.lkzushu = 2;
    l.lkzumo[1] = 68;  // group 1: points 1..68, group 2: points 69..70 (too short for labels)
    l.lkzumo[2] = 70;
    l.lkduanlei[1] = 2;
    l.lkduanshuju[1][0] = 1;
    l.lkduanshuju[1][1] = 1;
    l.lkduanshuju[1][3] = 1;
    l.lkduanshuju[1][4] = 61;
    l.lkfenshu = 1;
    l.lkfenmo[1] = 2;
    l.lkfendian[1] = 1;
    l.lkfendian[2] = 70;
    zbbzcadfd("fd", 1, 1, 0);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    // Segments 61-62 .. 67-68 of group 1, 69-70 of group 2, and the division polyline.
    EXPECT_EQ(count("Picture1", plat::OpKind::Line, plat::qbColor(0)), 7 + 1 + 1);
    EXPECT_NE(text("Picture1", "A1"), nullptr);
    EXPECT_NE(text("Picture1", "A68"), nullptr);
    EXPECT_EQ(text("Picture1", "A69"), nullptr);
    EXPECT_EQ(lunkuo.lkxiugai, 2);
    EXPECT_EQ(lunkuo.zbbiaoti, "");  // the twin does not store the title
    // Its first table column is five character widths narrower: umax 0, 10 widths.
    EXPECT_NE(text("Picture2", "A70    69         0         "), nullptr);
    // After an edit every segment is drawn, the old ones as ghosts.
    pic("Picture1").canvas().Cls();
    lkbianji.bjgongneng = 3;
    lkbianji.bjkuandu = 1;
    lkbianji.bjjiaodu = 0;
    lkbianji.bjxuhao[1] = "1";
    lkbianji.bjxuhao[2] = "2";
    lunkuo.lkxiugai = 1;
    lkbianji.bjweiyong = true;
    zbbzcadfd("fd", 1, 1, 0);
    EXPECT_DOUBLE_EQ(lunkuo.lkx[1], 2);
    // The axes are drawn in the same blue.
    EXPECT_EQ(count("Picture1", plat::OpKind::Line, plat::qbColor(9)), 67 + 1 + 2);
}

}  // namespace
}  // namespace bj::test
