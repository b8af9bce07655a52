// Aligned, axis, outside-arrow and leader dimensions, the prolonged line, arc and radius dimensions and
// the plate-thickness section.
#include <cmath>
#include <utility>

#include "dims/biaozhu.h"
#include "fixture.h"
#include "platform/colors.h"
#include "unfold/kuangjia.h"

namespace bj::test {
namespace {

constexpr double kMm = 56.692;

// The sheet offsets are single precision: points agree to a thousandth of a twip.
bool youXian(const std::vector<const plat::DrawOp*>& lines, double x1, double y1, double x2, double y2) {
    for (const auto* l : lines)
        if (std::fabs(l->x1 - x1) < 1e-3 && std::fabs(l->y1 - y1) < 1e-3 && std::fabs(l->x2 - x2) < 1e-3 &&
            std::fabs(l->y2 - y2) < 1e-3)
            return true;
    return false;
}

TEST_F(DimsTest, AlignedDimensionExtensionLinesAndDimensionLineOnEitherSide) {
    for (int ce : {1, -1}) {
        clear();
        wtbzqxa({.x2 = 1000,
                 .ce = ce,
                 .pianju = ce == 1 ? 500.0 : -500.0,
                 .biaoqian = "L1",
                 .zhi = 25,
                 .wenzimoshi = 3,
                 .xishu = 0.5});
        const auto l = of(plat::OpKind::Line);
        EXPECT_TRUE(youXian(l, 0, 0, 0, -ce * 670.076)) << ce;
        EXPECT_TRUE(youXian(l, 1000, 0, 1000, -ce * 670.076)) << ce;
        EXPECT_TRUE(youXian(l, 0, -ce * 500, 1000, -ce * 500)) << ce;
        EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
        ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
        EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "L125");
    }
    // The text stands at the given fraction of the dimension line ("L125": 4 characters of 74 twips).
    for (double f : {0.4, 0.5}) {
        clear();
        wtbzqxa({.x2 = 2000, .pianju = 500, .biaoqian = "L1", .zhi = 25, .wenzimoshi = 3, .xishu = f});
        ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
        EXPECT_NEAR(of(plat::OpKind::RotatedText)[0]->x1 + 4 * 74 * 10.0 / 11 / 2, 2000 * f, 1e-9) << f;
    }
    // The views' aligned dimension takes a negative factor by its magnitude; a positive one gives 0.5.
    for (const auto& [xishu, f] : {std::pair{-0.4, 0.4}, std::pair{0.3, 0.5}}) {
        clear();
        zhankai::duiqiBiaozhu(0, 0, 2000, 0, 1, 500, "L1", 25, 3, xishu);
        ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
        EXPECT_NEAR(of(plat::OpKind::RotatedText)[0]->x1 + 4 * 74 * 10.0 / 11 / 2, 2000 * f, 1e-9) << xishu;
    }
}

TEST_F(DimsTest, AxisDimensionNeedsBothPointsOnOneSide) {
    wtzbbz({.fangxiang = 0, .x1 = 0, .y1 = 1000, .x2 = 2000, .y2 = 1200, .weizhi = 500, .zhi = 12.5});
    const auto l = of(plat::OpKind::Line);
    EXPECT_TRUE(youXian(l, 0, 1000, 0, 500 - 3 * kMm));
    EXPECT_TRUE(youXian(l, 2000, 1200, 2000, 500 - 3 * kMm));
    EXPECT_TRUE(youXian(l, 0, 500, 2000, 500));
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "12.5");
    // Vertical: line at x = 3000, the points left of it.
    clear();
    wtzbbz({.fangxiang = 1, .x1 = 0, .y1 = 0, .x2 = 100, .y2 = 2000, .weizhi = 3000, .zhi = 20});
    EXPECT_TRUE(youXian(of(plat::OpKind::Line), 0, 0, 3000 + 3 * kMm, 0));
    for (double y2 : {400.0, 500.0}) {
        clear();
        wtzbbz({.fangxiang = 0, .x1 = 0, .y1 = 1000, .x2 = 2000, .y2 = y2, .weizhi = 500, .zhi = 12.5});
        EXPECT_TRUE(ops().empty()) << y2;
    }
}

TEST_F(DimsTest, OutsideArrowDimensionLeaderLengthAndOffset) {
    // The dimension line's height on the picture and the leader from its second end (1000) outwards.
    const auto xian = [&](double y, double lw) {
        return youXian(of(plat::OpKind::Line), 0, y, 1000, y) && youXian(of(plat::OpKind::Line), 1000, y, 1000 + lw, y);
    };
    Waijiantou a{.x2 = 1000, .ce = 1};
    struct C {
        double zhi;
        int zihao;
        double lw;
    } cases[] = {{12.5, 9, 600}, {-123.456, 20, 780}};
    for (const C& c : cases) {
        clear();
        ziti.bzzihao = static_cast<int16_t>(c.zihao);
        a.zhi = c.zhi;
        mbzqxa(a);
        EXPECT_TRUE(xian(-4 * kMm, c.lw)) << c.zhi;
        ASSERT_EQ(of(plat::OpKind::Polygon).size(), 2u);
        // The first arrow's tip is at the first end of the dimension line, pointing in from outside.
        EXPECT_NEAR(of(plat::OpKind::Polygon)[0]->points[0].x, 0, 1e-9);
        EXPECT_NEAR(of(plat::OpKind::Polygon)[0]->points[1].x, -300, 1e-9);
        EXPECT_TRUE(youXian(of(plat::OpKind::Line), 0, 0, 0, -7 * kMm));
    }
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "-123.456");
    // An offset applies to the call that gives it; without one the sheet's base offset of the side.
    ziti.bzzihao = 9;
    a.zhi = 12.5;
    const struct {
        int ce;
        float pianju;
        double y;
    } ceng[] = {{1, 300, -300}, {1, 0, -4 * kMm}, {-1, 0, 8 * kMm}, {0, 0, 0}};
    for (const auto& c : ceng) {
        clear();
        a.ce = c.ce;
        a.pianju = c.pianju;
        mbzqxa(a);
        EXPECT_TRUE(xian(c.y, 600)) << c.ce << " " << c.pianju;
    }
}

TEST_F(DimsTest, LeaderDimensionBeyondEitherEnd) {
    ziti.bzzihao = 8;  // 90 twips a character
    for (int duan : {1, 2}) {
        clear();
        wtmbz({.duiqi = {.x2 = 2000, .ce = 1, .pianju = 500, .biaoqian = "a", .zhi = 40, .wenzimoshi = 4},
               .duan = duan,
               .juli = 200,
               .fuzhi = 12.5});
        const auto l = of(plat::OpKind::Line);
        EXPECT_TRUE(youXian(l, 0, 0, 0, -670.076));
        EXPECT_TRUE(youXian(l, 2000, 0, 2000, -670.076));
        const double qx = duan == 1 ? -200 : 2200;
        EXPECT_TRUE(youXian(l, qx, 0, qx, -670.076)) << duan;
        // The leader runs from the short distance's end outwards, its text by value only.
        EXPECT_TRUE(youXian(l, qx, -500, duan == 1 ? -950 : 2950, -500)) << duan;
        const auto t = of(plat::OpKind::RotatedText);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0]->text, "40");
        EXPECT_EQ(t[1]->text, "12.5");
    }
}

TEST_F(DimsTest, ProlongedLine) {
    Yanchang a{.x2 = 1000, .qi = 4 * kMm, .zhong = 4 * kMm, .xian = {.yanse = 9, .huafa = 3}};
    zixiyanchang(a);
    ASSERT_EQ(ops().size(), 1u);
    EXPECT_NEAR(ops()[0].x1, -226.768, 1e-9);
    EXPECT_NEAR(ops()[0].x2, 1226.768, 1e-9);
    EXPECT_EQ(ops()[0].style, 3);
    EXPECT_EQ(tu().drawStyle(), 0);
    clear();
    a.qi = -5;
    a.zhong = -100;
    zixiyanchang(a);
    EXPECT_NEAR(ops()[0].x1, 0, 1e-9);
    EXPECT_NEAR(ops()[0].x2, 900, 1e-9);
}

class HuTest : public DimsTest {
protected:
    // The request every case starts from.
    Hubz a{.cx = 5000, .cy = 5000, .banjing = 2000, .zhi = 90, .wenzimoshi = 1, .xishu = 0.5};
    const plat::DrawOp* hu() {
        auto c = of(plat::OpKind::Circle);
        return c.empty() ? nullptr : c[0];
    }
    // The centre of the text of an arc dimension ("90": 2 characters of 74 twips at text size 7).
    double wenziX() {
        const auto t = of(plat::OpKind::RotatedText);
        return t.empty() ? -1 : t[0]->x1 + plat::Len(t[0]->text) * 74 * 10.0 / 11 / 2;
    }
};

TEST_F(HuTest, ArcDimensionLayouts) {
    a.moshi = 0;
    a.jiaodu = 1.57079632675;
    a.dufu = true;
    yhbzzh(a);
    ASSERT_NE(hu(), nullptr);
    EXPECT_NEAR(hu()->start, 3.926990816875, 1e-12);
    EXPECT_NEAR(hu()->end, 5.497787143625, 1e-12);
    EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
    ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "90°");
    // The text segment is 1000 twips wide, straight below the centre.
    a.dufu = false;
    clear();
    yhbzzh(a);
    EXPECT_NEAR(wenziX(), 5000, 1e-6);
    EXPECT_LT(of(plat::OpKind::RotatedText)[0]->y1, 7000);
    // The arc goes last: arrowheads, text, arc.
    EXPECT_EQ(ops().back().kind, plat::OpKind::Circle);

    // A sweep of 7 is first reduced by 2 pi.
    clear();
    a.jiaodu = 7;
    yhbzzh(a);
    EXPECT_NEAR(hu()->end - hu()->start, 7 - 6.283185307, 1e-9);

    // Layout 2: ends at the horizontal distance; beyond the radius the lower half circle.
    clear();
    a.moshi = 2;
    a.pianx = -3000;
    yhbzzh(a);
    EXPECT_NEAR(hu()->start, 3.1415926535, 1e-12);
    EXPECT_NEAR(hu()->end, 6.283185307, 1e-12);
    clear();
    a.pianx = 0;
    yhbzzh(a);
    EXPECT_EQ(hu(), nullptr);
    EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
    EXPECT_EQ(of(plat::OpKind::RotatedText).size(), 1u);

    // Layout 6 with the text at 0.4 of the sweep; factors outside 0.1..0.9 become 0.5.
    a.moshi = 6;
    a.qijiao = 0;
    a.zhijiao = 1.57079632675;
    const struct { double xishu, at; } cases[] = {{0.4, 0.4}, {0.05, 0.5}, {0.95, 0.5}, {0.9, 0.9}};
    for (const auto& c : cases) {
        clear();
        a.xishu = c.xishu;
        yhbzzh(a);
        // The text line starts 500 twips left of the arc point and the text stands at the same fraction of it.
        EXPECT_NEAR(wenziX(), 5000 + 2000 * std::cos(c.at * 1.57079632675) - 500 + c.at * 1000, 1e-6) << c.xishu;
    }
}

TEST_F(HuTest, ArcDimensionTexts) {
    a.moshi = 0;
    a.biaoqian = "R";
    struct C {
        int mode, xuhao;
        double zhi;
        const char* text;
    } cases[] = {{4, 0, 12.5, "R= 12.5"}, {4, 3, 12.5, "R(3)= 12.5"}, {4, 3, -12.5, "R(3)=-12.5"},
                 {3, 0, 12.5, "R 12.5"},  {1, 0, 12.5, "12.5"},       {1, 0, 0.25, "0.25"},
                 {0, 0, 12.5, "R"}};
    for (const C& c : cases) {
        clear();
        a.wenzimoshi = c.mode;
        a.xuhao = c.xuhao;
        a.zhi = c.zhi;
        a.jiaodu = 1;
        yhbzzh(a);
        ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
        EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, c.text);
    }
}

TEST_F(HuTest, ArcDimensionOfRadiusZeroIsRecordedAndGoesOn) {
    a.banjing = 0;
    a.jiaodu = 1;
    yhbzzh(a);
    EXPECT_GE(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/yhbzzh  Err.Number："), std::string::npos);
}

TEST_F(HuTest, RadiusDimensionExtendsTheArcAwayFromTheStart) {
    Banjingbz b{.cx = 5000, .cy = 5000, .banjing = 2000, .biaoqian = "R", .zhi = 35.5, .wenzimoshi = 3};
    struct C {
        double a1, a2, s, e;
    } cases[] = {{1, 0.9, 0.85, 1}, {0.5, 0.6, 0.5, 0.65}};
    for (const C& c : cases) {
        clear();
        b.qijiao = c.a1;
        b.zhijiao = c.a2;
        b.jianxi = 0.05;
        dhbzatoa(b);
        ASSERT_NE(hu(), nullptr);
        EXPECT_NEAR(hu()->start, c.s, 1e-12);
        EXPECT_NEAR(hu()->end, c.e, 1e-12);
        EXPECT_EQ(hu()->color, plat::qbColor(9));
        const auto p = of(plat::OpKind::Polygon);
        ASSERT_EQ(p.size(), 1u);
        // The tip lies on the arc point, to the pixel.
        EXPECT_NEAR(p[0]->points[0].x, 5000 + 2000 * std::cos(c.a2), 0.5);
        EXPECT_NEAR(p[0]->points[0].y, 5000 - 2000 * std::sin(c.a2), 0.5);
        EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "R35.5");
        // The line runs from the arc point to the centre.
        const auto l = of(plat::OpKind::Line);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back()->x2, 5000);
    }
}

using BanhouTest = DimsTest;

TEST_F(BanhouTest, FacesAndHatchStayInsideTheStrip) {
    for (double c : {-1.0, 1.0, 2.0}) {
        clear();
        banhoubz(tiao(c));
        const auto l = of(plat::OpKind::Line);
        ASSERT_GE(l.size(), 10u) << c;
        EXPECT_EQ(l[0]->width, 2);
        EXPECT_EQ(l[1]->width, 2);
        int ganzheng = 0;
        for (size_t k = 2; k < l.size(); ++k) {
            const auto* h = l[k];
            EXPECT_EQ(h->width, 1);
            for (double x : {h->x1, h->x2}) {
                EXPECT_GE(x, 1000 - 1e-6);
                EXPECT_LE(x, 1000 + 4 * kMm + 1e-6);
            }
            for (double y : {h->y1, h->y2}) {
                EXPECT_GE(y, 1000 - 1e-6);
                EXPECT_LE(y, 5000 + 1e-6);
            }
            // A whole line crosses the strip and climbs c spacings along it.
            if (std::fabs(std::fabs(h->x2 - h->x1) - 4 * kMm) < 1e-6) {
                ++ganzheng;
                EXPECT_NEAR(h->y2 - h->y1, c * 4 * kMm, 1e-6) << c;
            }
        }
        EXPECT_GE(ganzheng, 10) << c;
        EXPECT_TRUE(of(plat::OpKind::RotatedText).empty());
    }
}

TEST_F(BanhouTest, ThicknessDimensionOnRequest) {
    Banhou a = tiao(-1);
    a.biaohou = true;
    banhoubz(a);
    const auto t = of(plat::OpKind::RotatedText);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->text, "3");
    // The thickness is measured at the middle of the first face (y 3000), on the measured line itself.
    EXPECT_TRUE(of(plat::OpKind::Polygon).size() >= 1u);
    EXPECT_NEAR(of(plat::OpKind::Polygon)[0]->points[0].y, 3000, 1e-9);
    clear();
    banhoubz(tiao(-1));
    EXPECT_TRUE(of(plat::OpKind::RotatedText).empty());
}

TEST_F(BanhouTest, NoSpacingIsRecordedInsteadOfHatchingForever) {
    Banhou a = tiao(-1);
    a.jianju = 0;
    banhoubz(a);
    EXPECT_EQ(of(plat::OpKind::Line).size(), 2u);
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/banhoubz  Err.Number："), std::string::npos);
}

}  // namespace
}  // namespace bj::test
