// Aligned, axis, outside-arrow and leader dimensions, the prolonged line, arc and radius dimensions and
// the plate-thickness section.
#include <cmath>

#include "dims/biaozhu.h"
#include "fixture.h"
#include "platform/colors.h"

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
    auto& q = bzqingqiu;
    for (int ce : {1, -1}) {
        clear();
        q.qxx1 = 0, q.qxy1 = 0, q.qxx2 = 1000, q.qxy2 = 0;
        q.bzpianju = ce == 1 ? 500 : -500;
        q.qxce = static_cast<int16_t>(ce);
        q.qxbiaoqian = "L1";
        q.qxzhi = 25;
        q.bzwenzimoshi = 3;
        q.bzxishu = 0.5;
        wtbzqxa();
        const auto l = of(plat::OpKind::Line);
        EXPECT_TRUE(youXian(l, 0, 0, 0, -ce * 670.076)) << ce;
        EXPECT_TRUE(youXian(l, 1000, 0, 1000, -ce * 670.076)) << ce;
        EXPECT_TRUE(youXian(l, 0, -ce * 500, 1000, -ce * 500)) << ce;
        EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
        ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
        EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "L125");
    }
    // A negative factor is taken by its magnitude and stays in the field; a positive one gives 0.5.
    q.bzxishu = -0.4;
    wtbzqxa();
    EXPECT_DOUBLE_EQ(q.bzxishu, 0.4);
    q.bzxishu = 0.3;
    wtbzqxa();
    EXPECT_DOUBLE_EQ(q.bzxishu, 0.5);
}

TEST_F(DimsTest, AxisDimensionNeedsBothPointsOnOneSide) {
    bzqingqiu.bzwenzimoshi = 4;
    wtzbbz(0, 1, 0, 1000, 2000, 1200, 500, 12.5);
    const auto l = of(plat::OpKind::Line);
    EXPECT_TRUE(youXian(l, 0, 1000, 0, 500 - 3 * kMm));
    EXPECT_TRUE(youXian(l, 2000, 1200, 2000, 500 - 3 * kMm));
    EXPECT_TRUE(youXian(l, 0, 500, 2000, 500));
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "12.5");
    EXPECT_EQ(bzqingqiu.bzwenzimoshi, 4);
    // Vertical: line at x = 3000, the points left of it.
    clear();
    wtzbbz(1, 1, 0, 0, 100, 2000, 3000, 20);
    EXPECT_TRUE(youXian(of(plat::OpKind::Line), 0, 0, 3000 + 3 * kMm, 0));
    for (double y2 : {400.0, 500.0}) {
        clear();
        wtzbbz(0, 1, 0, 1000, 2000, y2, 500, 12.5);
        EXPECT_TRUE(ops().empty()) << y2;
    }
}

TEST_F(DimsTest, OutsideArrowDimensionLeaderLengthAndOneShotOffset) {
    auto& q = bzqingqiu;
    q.qxx1 = 0, q.qxy1 = 0, q.qxx2 = 1000, q.qxy2 = 0;
    q.mbzce = 1;
    q.bzwenzimoshi = 3;
    struct C {
        double zhi;
        int zihao;
        double lw;
    } cases[] = {{12.5, 9, 600}, {-123.456, 20, 780}};
    for (const C& c : cases) {
        clear();
        ziti.bzzihao = static_cast<int16_t>(c.zihao);
        q.mbzzhi = c.zhi;
        mbzqxa();
        EXPECT_NEAR(q.bzx2 - q.bzx1, c.lw, 1e-9) << c.zhi;
        EXPECT_NEAR(q.bzy1, -4 * kMm, 1e-3);
        EXPECT_EQ(q.bzwenzimoshi, 3);
        EXPECT_EQ(q.genzongming, "zixibzc");
        ASSERT_EQ(of(plat::OpKind::Polygon).size(), 2u);
        // The first arrow's tip is at the first end of the dimension line, pointing in from outside.
        EXPECT_NEAR(of(plat::OpKind::Polygon)[0]->points[0].x, 0, 1e-9);
        EXPECT_NEAR(of(plat::OpKind::Polygon)[0]->points[1].x, -300, 1e-9);
        EXPECT_TRUE(youXian(of(plat::OpKind::Line), 0, 0, 0, -7 * kMm));
    }
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "-123.456");
    q.mbzpianju = 300;
    mbzqxa();
    EXPECT_NEAR(q.bzy1, -300, 1e-9);
    EXPECT_EQ(q.mbzpianju, 0);
    mbzqxa();
    EXPECT_NEAR(q.bzy1, -4 * kMm, 1e-3);
    q.mbzce = -1;
    mbzqxa();
    EXPECT_NEAR(q.bzy1, 8 * kMm, 1e-4);
    // Side 0 lies on the measured line.
    q.mbzce = 0;
    mbzqxa();
    EXPECT_NEAR(q.bzy1, 0, 1e-9);
    EXPECT_NEAR(q.bzx1, 1000, 1e-9);
}

TEST_F(DimsTest, LeaderDimensionBeyondEitherEnd) {
    auto& q = bzqingqiu;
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
        EXPECT_NEAR(q.bzx1, qx, 1e-9);
        EXPECT_NEAR(q.bzy1, -500, 1e-9);
        EXPECT_NEAR(q.bzx2, duan == 1 ? -950 : 2950, 1e-9);
        EXPECT_EQ(q.bzwenzimoshi, 1);
        const auto t = of(plat::OpKind::RotatedText);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0]->text, "40");
        EXPECT_EQ(t[1]->text, "12.5");
    }
}

TEST_F(DimsTest, ProlongedLine) {
    auto& q = bzqingqiu;
    q.bzx1 = 0, q.bzy1 = 0, q.bzx2 = 1000, q.bzy2 = 0;
    q.yanchangqi = q.yanchangzhong = 4 * kMm;
    q.yanchangxianxing = 3;
    q.yanchangyanse = 9;
    zixiyanchang();
    ASSERT_EQ(ops().size(), 1u);
    EXPECT_NEAR(ops()[0].x1, -226.768, 1e-9);
    EXPECT_NEAR(ops()[0].x2, 1226.768, 1e-9);
    EXPECT_EQ(ops()[0].style, 3);
    EXPECT_EQ(tu().drawStyle(), 0);
    clear();
    q.yanchangqi = -5;
    q.yanchangzhong = -100;
    zixiyanchang();
    EXPECT_NEAR(ops()[0].x1, 0, 1e-9);
    EXPECT_NEAR(ops()[0].x2, 900, 1e-9);
}

class HuTest : public DimsTest {
protected:
    void SetUp() override {
        DimsTest::SetUp();
        tuxingcs.yuanxinx = tuxingcs.yuanxiny = 5000;
        tuxingcs.hubzbanjing = 2000;
        bzqingqiu.bzxishu = 0.5;
        bzqingqiu.bzwenzimoshi = 1;
        tuxingcs.hubzzhi = 90;
    }
    const plat::DrawOp* hu() {
        auto c = of(plat::OpKind::Circle);
        return c.empty() ? nullptr : c[0];
    }
};

TEST_F(HuTest, ArcDimensionLayouts) {
    tuxingcs.hubzmoshi = 0;
    tuxingcs.jiaodu = 1.57079632675;
    tuxingcs.hubzdufu = 1;
    yhbzzh();
    ASSERT_NE(hu(), nullptr);
    EXPECT_NEAR(hu()->start, 3.926990816875, 1e-12);
    EXPECT_NEAR(hu()->end, 5.497787143625, 1e-12);
    EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
    ASSERT_EQ(of(plat::OpKind::RotatedText).size(), 1u);
    EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "90°");
    EXPECT_EQ(tuxingcs.hubzdufu, 0);
    // The text segment is 1000 twips wide, straight below the centre.
    EXPECT_NEAR(bzqingqiu.bzx1, 4500, 1e-6);
    EXPECT_NEAR(bzqingqiu.bzy1, 7000, 1e-6);
    // The arc goes last: arrowheads, text, arc.
    EXPECT_EQ(ops().back().kind, plat::OpKind::Circle);

    // A sweep of 7 is first reduced by 2 pi.
    clear();
    tuxingcs.jiaodu = 7;
    yhbzzh();
    EXPECT_NEAR(hu()->end - hu()->start, 7 - 6.283185307, 1e-9);

    // Layout 2: ends at the horizontal distance; beyond the radius the lower half circle.
    clear();
    tuxingcs.hubzmoshi = 2;
    tuxingcs.hubzpianx = -3000;
    yhbzzh();
    EXPECT_NEAR(hu()->start, 3.1415926535, 1e-12);
    EXPECT_NEAR(hu()->end, 6.283185307, 1e-12);
    clear();
    tuxingcs.hubzpianx = 0;
    yhbzzh();
    EXPECT_EQ(hu(), nullptr);
    EXPECT_EQ(of(plat::OpKind::Polygon).size(), 2u);
    EXPECT_EQ(of(plat::OpKind::RotatedText).size(), 1u);

    // Layout 6 with the text at 0.4 of the sweep; factors outside 0.1..0.9 become 0.5.
    clear();
    tuxingcs.hubzmoshi = 6;
    tuxingcs.hubzqijiao = 0;
    tuxingcs.hubzzhijiao = 1.57079632675;
    bzqingqiu.bzxishu = 0.4;
    yhbzzh();
    EXPECT_NEAR(bzqingqiu.bzx1, 5000 + 2000 * std::cos(0.6283185307) - 500, 1e-6);
    for (double f : {0.05, 0.95}) {
        bzqingqiu.bzxishu = f;
        yhbzzh();
        EXPECT_EQ(bzqingqiu.bzxishu, 0.5);
    }
    bzqingqiu.bzxishu = 0.9;
    yhbzzh();
    EXPECT_EQ(bzqingqiu.bzxishu, 0.9);
}

TEST_F(HuTest, ArcDimensionTexts) {
    tuxingcs.hubzmoshi = 0;
    tuxingcs.hubzbiaoqian = "R";
    struct C {
        int mode, xuhao;
        double zhi;
        const char* text;
    } cases[] = {{4, 0, 12.5, "R= 12.5"}, {4, 3, 12.5, "R(3)= 12.5"}, {4, 3, -12.5, "R(3)=-12.5"},
                 {3, 0, 12.5, "R 12.5"},  {1, 0, 12.5, "12.5"},       {1, 0, 0.25, "0.25"},
                 {0, 0, 12.5, "R"}};
    for (const C& c : cases) {
        bzqingqiu.bzwenzimoshi = static_cast<uint8_t>(c.mode);
        bzqingqiu.bzxuhao = static_cast<int16_t>(c.xuhao);
        tuxingcs.hubzzhi = c.zhi;
        tuxingcs.jiaodu = 1;
        yhbzzh();
        EXPECT_EQ(bzqingqiu.bzwenzi, c.text);
    }
}

TEST_F(HuTest, ArcDimensionOfRadiusZeroIsRecordedAndGoesOn) {
    tuxingcs.hubzbanjing = 0;
    tuxingcs.jiaodu = 1;
    yhbzzh();
    EXPECT_GE(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/yhbzzh  Err.Number："), std::string::npos);
    EXPECT_EQ(tuxingcs.hubzdufu, 0);
}

TEST_F(HuTest, RadiusDimensionExtendsTheArcAwayFromTheStart) {
    tuxingcs.tuyuandianx = tuxingcs.tuyuandiany = 5000;
    tuxingcs.hubzbiaoqian = "R";
    tuxingcs.hubzzhi = 35.5;
    bzqingqiu.bzwenzimoshi = 3;
    bzqingqiu.bzxianxing = 9;
    struct C {
        double a1, a2, s, e;
    } cases[] = {{1, 0.9, 0.85, 1}, {0.5, 0.6, 0.5, 0.65}};
    for (const C& c : cases) {
        clear();
        tuxingcs.hubzqijiao = c.a1;
        tuxingcs.hubzzhijiao = c.a2;
        tuxingcs.hubzjianxi = 0.05;
        dhbzatoa();
        ASSERT_NE(hu(), nullptr);
        EXPECT_NEAR(hu()->start, c.s, 1e-12);
        EXPECT_NEAR(hu()->end, c.e, 1e-12);
        const auto p = of(plat::OpKind::Polygon);
        ASSERT_EQ(p.size(), 1u);
        // The tip lies on the arc point, to the pixel.
        EXPECT_NEAR(p[0]->points[0].x, 5000 + 2000 * std::cos(c.a2), 0.5);
        EXPECT_NEAR(p[0]->points[0].y, 5000 - 2000 * std::sin(c.a2), 0.5);
        EXPECT_EQ(of(plat::OpKind::RotatedText)[0]->text, "R35.5");
        EXPECT_EQ(bzqingqiu.bzx2, 5000);
    }
}

class BanhouTest : public DimsTest {
protected:
    void strip(double c) {
        auto& q = bzqingqiu;
        q.bzx1 = 1000, q.bzy1 = 1000, q.bzx2 = 1000, q.bzy2 = 5000;
        jihecs.jhdianx[0] = jihecs.jhdianx[1] = 1000 + 4 * kMm;
        jihecs.jhdiany[0] = 1000;
        jihecs.jhdiany[1] = 5000;
        tuxingcs.pxjianju = 4 * kMm;
        tuxingcs.pxxishu = c;
        tuxingcs.banhou = 3;
        q.wtmbzjuli = 4 * kMm;
    }
};

TEST_F(BanhouTest, FacesAndHatchStayInsideTheStrip) {
    for (double c : {-1.0, 1.0, 2.0}) {
        clear();
        strip(c);
        banhoubz(0.5);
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

TEST_F(BanhouTest, ThicknessDimensionOnceOnRequest) {
    strip(-1);
    tuxingcs.bhbzkaiguan = 1;
    banhoubz(0.5);
    const auto t = of(plat::OpKind::RotatedText);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->text, "3");
    EXPECT_EQ(tuxingcs.bhbzkaiguan, 0);
    EXPECT_NEAR(bzqingqiu.qxy2, 3000, 1e-9);
    clear();
    banhoubz(0.5);
    EXPECT_TRUE(of(plat::OpKind::RotatedText).empty());
}

TEST_F(BanhouTest, NoSpacingIsRecordedInsteadOfHatchingForever) {
    strip(-1);
    tuxingcs.pxjianju = 0;
    banhoubz(0.5);
    EXPECT_EQ(of(plat::OpKind::Line).size(), 2u);
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/banhoubz  Err.Number："), std::string::npos);
}

}  // namespace
}  // namespace bj::test
