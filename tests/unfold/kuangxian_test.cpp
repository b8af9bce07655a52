// The pattern outlines of families 1 to 4 as values, and the one entry that puts an outline into the shared
// outline record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "coords/lunkuo.h"
#include "dims/jihe.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "platform/errors.h"
#include "unfold/jisuan.h"
#include "unfold/kuangjia.h"

namespace bj::zhankai {
namespace {

// Every line joins a point to the next, the last back to the first, and the one label run spans them all.
void expectClosedRun(const Kuangxian& k) {
    ASSERT_EQ(k.xianshu(), k.dianshu());
    for (int i = 1; i <= k.xianshu(); ++i) {
        EXPECT_EQ(k.qidian[static_cast<size_t>(i)], i);
        EXPECT_EQ(k.zhongdian[static_cast<size_t>(i)], i < k.dianshu() ? i + 1 : 1);
    }
    ASSERT_EQ(k.ziduanqi.size(), 1u);
    EXPECT_EQ(k.ziduanqi[0], 1);
    EXPECT_EQ(k.ziduanzhi[0], k.dianshu());
    EXPECT_EQ(k.duanbz, 1);
}

TEST(Kuangxian, PatternOutlinesOfEveryFamily) {
    struct C {
        const char* name;
        Kuangxian outline;
        int dianshu, hushu;
    };
    const C cases[] = {
        {"cut pipe 24", xieqieguanKuangxian(xieqieguanJisuan({350, 25, 250, 4, 24})), 27, 0},
        {"cut pipe 360", xieqieguanKuangxian(xieqieguanJisuan({350, 25, 250, 4, 360})), 363, 0},
        {"cone", yuanzhuiKuangxian(yuanzhuiJisuan({300, 300, 4})), 62, 1},
        {"wide cone", yuanzhuiKuangxian(yuanzhuiJisuan({1000, 100, 4})), 62, 1},
        {"bend pipe 24", yijingwanKuangxian(yijingwanJisuan({300, 200, 200, 250, 35, 4, 24})), 27, 0},
        {"bend pipe 12", yijingwanKuangxian(yijingwanJisuan({300, 200, 200, 250, 90, 4, 12})), 15, 0},
        {"round-to-square 24", fangyuanKuangxian(fangyuanJisuan({300, 500, 300, 4, 24})), 31, 0},
        {"round-to-square 12", fangyuanKuangxian(fangyuanJisuan({300, 500, 300, 4, 12})), 19, 0},
        {"round-to-square 360", fangyuanKuangxian(fangyuanJisuan({300, 500, 300, 4, 360})), 367, 0},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        const Kuangxian& k = c.outline;
        EXPECT_EQ(k.dianshu(), c.dianshu);
        EXPECT_EQ(k.hushu(), c.hushu);
        expectClosedRun(k);
        // No two neighbours coincide: a collapsed edge would give the CAD program a zero-length line.
        for (int i = 1; i <= k.xianshu(); ++i) {
            const auto a = static_cast<size_t>(k.qidian[static_cast<size_t>(i)]);
            const auto b = static_cast<size_t>(k.zhongdian[static_cast<size_t>(i)]);
            EXPECT_GT(std::hypot(k.x[a] - k.x[b], k.y[a] - k.y[b]), 1e-6) << "line " << i;
        }
    }
}

// The strips: the foot spans the developed length, the cut edge runs from the right through generators
// 1 .. m .. 1; the bend's pipe is cut down to 0.1 mm as its dimension shows it.
TEST(Kuangxian, StripsFollowTheirGenerators) {
    const XieqieguanZhi p = xieqieguanJisuan({350, 25, 250, 4, 24});
    const YijingwanZhi w = yijingwanJisuan({300, 200, 200, 250, 35, 4, 24});
    struct C {
        Kuangxian k;
        double L;
        int n, m;
        const plat::Arr<double, 0, 400>& g;
    };
    const C cases[] = {{xieqieguanKuangxian(p), p.L, 24, 13, p.g}, {yijingwanKuangxian(w), 955.0, 24, 13, w.H}};
    for (const C& c : cases) {
        const Kuangxian& k = c.k;
        EXPECT_EQ(k.x[1], 0);
        EXPECT_EQ(k.y[1], 0);
        EXPECT_EQ(k.x[2], c.L);
        EXPECT_EQ(k.y[2], 0);
        for (int i = 0; i <= c.n; ++i) {
            const int gen = i < c.m ? i + 1 : 2 * c.m - 1 - i;
            EXPECT_NEAR(k.x[static_cast<size_t>(3 + i)], (c.n - i) * c.L / c.n, 1e-9) << i;
            EXPECT_EQ(k.y[static_cast<size_t>(3 + i)], c.g[gen]) << i;
        }
        EXPECT_EQ(k.yuandianx, 0);
        EXPECT_EQ(k.yuandiany, 0);
    }
}

TEST(Kuangxian, ConeFanCarriesItsArc) {
    const YuanzhuiZhi z = yuanzhuiJisuan({300, 300, 4});
    const Kuangxian k = yuanzhuiKuangxian(z);
    const double a1 = 3 * kPi / 2 - z.jiao / 2, a2 = 3 * kPi / 2 + z.jiao / 2;
    ASSERT_EQ(k.hushu(), 1);
    EXPECT_EQ(k.hu[0].cx, 0);
    EXPECT_EQ(k.hu[0].cy, 0);
    EXPECT_EQ(k.hu[0].r, z.R);
    EXPECT_EQ(k.hu[0].qi, a1);
    EXPECT_EQ(k.hu[0].zhi, a2);
    for (int i = 1; i <= 61; ++i)
        EXPECT_NEAR(std::hypot(k.x[static_cast<size_t>(i)], k.y[static_cast<size_t>(i)]), z.R, 1e-9);
    EXPECT_NEAR(std::atan2(k.y[1], k.x[1]) + 2 * kPi, a1, 1e-9);
    EXPECT_EQ(k.x[62], 0);
    EXPECT_EQ(k.y[62], 0);
    ASSERT_EQ(k.tiaoguo.size(), 1u);
    EXPECT_EQ(k.tiaoguo[0], std::make_pair(1, 61));
}

// The round-to-square pattern stands on y = 0 with its origin at the top of the triangulation.
TEST(Kuangxian, RoundToSquareIsTurnedDownFromItsTop) {
    const FangyuanZhi z = fangyuanJisuan({300, 500, 300, 4, 24});
    const Kuangxian k = fangyuanKuangxian(z);
    const double ymax = z.fanwei.tuymax;
    EXPECT_EQ(k.yuandianx, 0);
    EXPECT_EQ(k.yuandiany, ymax);
    for (int i = 2; i <= 7; ++i) {
        EXPECT_EQ(k.x[static_cast<size_t>(i - 1)], z.f.tzd[i].x);
        EXPECT_EQ(k.y[static_cast<size_t>(i - 1)], ymax - z.f.tzd[i].y);
    }
    double ymin = 1e9;
    for (int i = 1; i <= k.dianshu(); ++i) ymin = std::min(ymin, k.y[static_cast<size_t>(i)]);
    EXPECT_NEAR(ymin, 0, 1e-9);
    EXPECT_EQ(k.x[31], z.f.yuanxc[1]);
}

// The arc points of an outline value are those the outline routines lay into the record, to the bit, in
// both directions and with the counts the routines work out themselves.
TEST(Kuangxian, ArcPointsMatchTheOutlineRoutines) {
    struct C {
        int16_t count;
        double cx, cy, r, qi, zhi;
    } const cases[] = {
        {60, 0, 0, 336.31, 3.3, 6.1},
        {60, 12.5, -3, 100, 6.1, 3.3},
        {0, 5, 5, 40, 0.2, 2.9},
        {4, 0, 0, 10, 3, 1},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.qi);
        lunkuo.lkdianshu = 0;
        hujiadian(c.count, c.cx, c.cy, c.r, c.qi, c.zhi);
        Kuangxian k;
        k.hudian(c.count, c.cx, c.cy, c.r, c.qi, c.zhi);
        ASSERT_EQ(k.dianshu(), lunkuo.lkdianshu);
        for (int i = 1; i <= k.dianshu(); ++i) {
            EXPECT_EQ(k.x[static_cast<size_t>(i)], lunkuo.lkx[i]) << i;
            EXPECT_EQ(k.y[static_cast<size_t>(i)], lunkuo.lky[i]) << i;
        }
    }
    Kuangxian k;
    EXPECT_THROW(k.hudian(0, 0, 0, 1, 0, 0.01), plat::RuntimeError);  // no points at all
    EXPECT_THROW(k.hudian(500, 0, 0, 1, 2, 1), plat::RuntimeError);   // a decreasing arc beyond 400 points
}

// The entry writes the whole outline, and an outline without arcs leaves none of an earlier view's behind:
// the CAD program and the labelled figure would otherwise draw a stranger's arc with it.
TEST(Kuangxian, EntryWritesTheWholeOutlineAndNoStaleArc) {
    gongzuozt.dqshitu = 1;
    gongzuozt.zbshitu = 0;
    unfold::kuangxianXieru(yuanzhuiKuangxian(yuanzhuiJisuan({300, 300, 4})));
    const Lunkuo& l = lunkuo;
    EXPECT_EQ(l.lkdianshu, 62);
    EXPECT_EQ(l.lkxianshu, 62);
    EXPECT_EQ(l.lkduandian, 62);
    EXPECT_EQ(l.lkhushu, 1);
    EXPECT_EQ(l.lkhu[1][3], yuanzhuiJisuan({300, 300, 4}).R);
    EXPECT_EQ(l.lkduanshuju[1][0], 1);
    EXPECT_EQ(l.lkduanshuju[1][1], 1);
    EXPECT_EQ(l.lkduanshuju[1][3], 1);
    EXPECT_EQ(l.lkduanshuju[1][4], 61);
    EXPECT_EQ(l.lkzhongdian[62], 1);
    EXPECT_EQ(l.lkziduanzhi[1][1], 62);
    EXPECT_EQ(l.lkduanxianzhi[1], 62);
    EXPECT_EQ(l.lkyijian, 1);
    EXPECT_EQ(gongzuozt.zbshitu, 1);

    unfold::kuangxianXieru(fangyuanKuangxian(fangyuanJisuan({300, 500, 300, 4, 24})));
    EXPECT_EQ(l.lkdianshu, 31);
    EXPECT_EQ(l.lkhushu, 0);
    EXPECT_EQ(l.lkzhongdian[31], 1);

    // Too many points: refused before anything is written.
    Kuangxian lang;
    for (int i = 0; i < 3001; ++i) lang.dian(i, 0);
    lang.bihe();
    EXPECT_THROW(unfold::kuangxianXieru(lang), plat::RuntimeError);
    EXPECT_EQ(l.lkdianshu, 31);
}

}  // namespace
}  // namespace bj::zhankai
