// The argument forms of the dimension and figure routines: what an earlier request left in the records
// does not reach the next dimension, and the record forms still draw what their callers filled in.
#include <cstdio>
#include <functional>
#include <string>

#include "dims/biaozhu.h"
#include "dims/tuxing.h"
#include "fixture.h"
#include "model/chongzhi.h"

namespace bj::test {
namespace {

constexpr double kMm = 56.692;

class CanshuTest : public DimsTest {
protected:
    // The display list of Picture1 as text: kind, points, pen, text and polygon corners.
    std::string dump() {
        std::string s;
        char b[160];
        for (const auto& op : ops()) {
            std::snprintf(b, sizeof b, "%d %.4f %.4f %.4f %.4f c%ld w%d s%d r%.4f a%.4f-%.4f e%d ",
                          static_cast<int>(op.kind), op.x1, op.y1, op.x2, op.y2, op.color, op.width, op.style,
                          op.radius, op.start, op.end, op.logFont.escapement);
            s += b;
            s += op.text;
            for (const auto& p : op.points) {
                std::snprintf(b, sizeof b, " (%.4f,%.4f)", p.x, p.y);
                s += b;
            }
            s += "\n";
        }
        return s;
    }
    // The records as a fresh run has them, and one pen on the picture.
    void qingkong() { resetDimsRecords(); }
    void bi() {
        clear();
        plat::Canvas& c = tu();
        c.setDrawWidth(1);
        c.setDrawStyle(0);
        c.setForeColor(0);
    }
    std::string hua(const std::function<void()>& qian, const std::function<void()>& f) {
        qingkong();
        qian();
        bi();
        f();
        return dump();
    }
};

// Each row: what an earlier call or an unfinished request left behind, and an argument-form call that
// must draw exactly as it does on fresh records. The record forms read every one of these leftovers.
TEST_F(CanshuTest, LeftoversOfEarlierRequestsDoNotReachTheNextDimension) {
    auto& q = bzqingqiu;
    const Banhou strip{.x1 = 1000,
                       .y1 = 1000,
                       .x2 = 1000,
                       .y2 = 5000,
                       .x3 = 1000 + 4 * kMm,
                       .y3 = 1000,
                       .x4 = 1000 + 4 * kMm,
                       .y4 = 5000,
                       .jianju = 4 * kMm};
    const struct {
        const char* ming;
        std::function<void()> qian;
        std::function<void()> hua;
    } cases[] = {
        {"an outside-arrow dimension of one point, which drew nothing but named itself last",
         [&] {
             q.qxx1 = q.qxx2 = q.qxy1 = q.qxy2 = 1000;
             mbzqxa();
         },
         [] { zixibzc({.x1 = 1000, .y1 = 500, .x2 = 3000, .y2 = 500, .biaoqian = "L", .zhi = 25.3}); }},
        {"the index and text mode of an earlier two-point dimension",
         [&] {
             q.bzx1 = 500, q.bzy1 = 6000, q.bzx2 = 2500, q.bzy2 = 6000;
             q.bzxuhao = 3;
             q.bzwenzimoshi = 4;
             zixibzc();
         },
         [] {
             wtbzqxa({.x1 = 1000,
                      .y1 = 3000,
                      .x2 = 4000,
                      .y2 = 3000,
                      .pianju = 600,
                      .biaoqian = "L",
                      .zhi = 30,
                      .wenzimoshi = 4});
         }},
        {"a line code and arrow mode filled in but not drawn",
         [&] {
             q.bzxianxing = kLineDashDotDot;
             q.bzfangshi = 2;
             q.bzxishu = 0;
             q.bzwzweizhi = 50;
         },
         [] { zixibzc({.x1 = 1000, .y1 = 2000, .x2 = 4000, .y2 = 2000, .zhi = 12}); }},
        {"a one-shot offset prepared and never used", [&] { q.mbzpianju = 2000; },
         [] { mbzqxa({.x1 = 1000, .y1 = 3000, .x2 = 1000 + 3 * kMm, .y2 = 3000, .zhi = 3}); }},
        {"a negative text position and a side for the aligned dimension",
         [&] {
             q.bzxishu = -0.2;
             q.qxce = -1;
         },
         [] {
             wtmbz(
                 {.duiqi = {.x1 = 1000, .y1 = 3000, .x2 = 4000, .y2 = 3000, .pianju = 600, .biaoqian = "L", .zhi = 30},
                  .juli = 200,
                  .fubiaoqian = "b",
                  .fuzhi = 4});
         }},
        {"the degree sign, label and text mode of an arc dimension not drawn",
         [&] {
             tuxingcs.hubzdufu = 1;
             tuxingcs.hubzbiaoqian = std::string("a");
             q.bzwenzimoshi = 0;
         },
         [] { yhbzzh({.cx = 5000, .cy = 5000, .banjing = 2000, .jiaodu = 1, .biaoqian = "S", .zhi = 12}); }},
        {"the thickness switch of a section", [&] { tuxingcs.bhbzkaiguan = 1; }, [&] { banhoubz(strip); }},
        {"a measuring call asked for and not made", [&] { quxiancs.celiangbz = 1; },
         [] {
             static plat::Arr<double, 0, 400> x, y;
             x[1] = 1000, y[1] = 1000, x[2] = 3000, y[2] = 1200, x[3] = 5000, y[3] = 1000;
             squxian({.x = &x, .y = &y, .dianshu = 3, .pianju = 300, .zhi = 41});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ming);
        const std::string fresh = hua([] {}, c.hua);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(hua(c.qian, c.hua), fresh);
    }
}

// The record forms stay for the callers not yet moved: filled as those callers fill them, they draw what
// the argument form draws, and they consume their one-shot fields.
TEST_F(CanshuTest, RecordFormsDrawWhatTheArgumentFormDraws) {
    auto& q = bzqingqiu;
    auto& g = tuxingcs;
    const struct {
        const char* ming;
        std::function<void()> jilu;
        std::function<void()> canshu;
    } cases[] = {
        {"two-point dimension",
         [&] {
             q.bzx1 = 1000, q.bzy1 = 4000, q.bzx2 = 3000, q.bzy2 = 1000;
             q.bzbiaoqian = std::string("L"), q.bzxuhao = 2, q.bzzhi = 7.5, q.bzwenzimoshi = 4, q.bzfangshi = 2;
             q.bzxianxing = kLineThick, q.bzxishu = 0.3;
             zixibzc();
         },
         [] {
             zixibzc({.x1 = 1000,
                      .y1 = 4000,
                      .x2 = 3000,
                      .y2 = 1000,
                      .biaoqian = "L",
                      .xuhao = 2,
                      .zhi = 7.5,
                      .wenzimoshi = 4,
                      .fangshi = 2,
                      .xishu = 0.3,
                      .xianma = kLineThick});
         }},
        {"aligned dimension with an index and its text placed by a negative factor",
         [&] {
             q.qxx1 = 1000, q.qxy1 = 3000, q.qxx2 = 4000, q.qxy2 = 2000, q.qxce = -1, q.bzpianju = 500;
             q.qxbiaoqian = std::string("h"), q.qxzhi = 9, q.bzwenzimoshi = 4, q.bzxishu = -0.4;
             q.bzxuhao = 2;
             wtbzqxa();
         },
         [] {
             wtbzqxa({.x1 = 1000,
                      .y1 = 3000,
                      .x2 = 4000,
                      .y2 = 2000,
                      .ce = -1,
                      .pianju = 500,
                      .biaoqian = "h",
                      .xuhao = 2,
                      .zhi = 9,
                      .wenzimoshi = 4,
                      .xishu = 0.4});
         }},
        {"outside-arrow dimension with its one-shot offset",
         [&] {
             q.qxx1 = 1000, q.qxy1 = 3000, q.qxx2 = 1000, q.qxy2 = 3300, q.mbzce = -1, q.mbzzhi = 5;
             q.mbzpianju = 700;
             mbzqxa();
             EXPECT_EQ(q.mbzpianju, 0);
         },
         [] { mbzqxa({.x1 = 1000, .y1 = 3000, .x2 = 1000, .y2 = 3300, .ce = -1, .zhi = 5, .pianju = 700}); }},
        {"arc dimension between two angles with the degree sign, which the record form clears",
         [&] {
             g.yuanxinx = g.yuanxiny = 5000, g.hubzbanjing = 2000, g.hubzmoshi = 6, g.hubzqijiao = 0.2;
             g.hubzzhijiao = 1.1, g.hubzbiaoqian = std::string("a"), g.hubzzhi = 30, g.hubzdufu = 1;
             q.bzwenzimoshi = 3, q.bzxishu = 0.3;
             yhbzzh();
             EXPECT_EQ(g.hubzdufu, 0);
         },
         [] {
             yhbzzh({.cx = 5000,
                     .cy = 5000,
                     .banjing = 2000,
                     .moshi = 6,
                     .qijiao = 0.2,
                     .zhijiao = 1.1,
                     .biaoqian = "a",
                     .zhi = 30,
                     .wenzimoshi = 3,
                     .xishu = 0.3,
                     .dufu = true});
         }},
        {"radius dimension",
         [&] {
             g.tuyuandianx = g.tuyuandiany = 5000, g.hubzbanjing = 2000, g.hubzqijiao = 4, g.hubzzhijiao = 3.5;
             g.hubzjianxi = 0.1, g.hubzbiaoqian = std::string("R"), g.hubzzhi = 35, q.bzwenzimoshi = 3, q.bzxishu = 0.4;
             q.bzxianxing = 9;
             dhbzatoa();
         },
         [] {
             dhbzatoa({.cx = 5000,
                       .cy = 5000,
                       .banjing = 2000,
                       .qijiao = 4,
                       .zhijiao = 3.5,
                       .jianxi = 0.1,
                       .biaoqian = "R",
                       .zhi = 35,
                       .wenzimoshi = 3,
                       .xishu = 0.4});
         }},
        {"section with its thickness dimension, asked once",
         [&] {
             q.bzx1 = 1000, q.bzy1 = 1000, q.bzx2 = 1000, q.bzy2 = 5000;
             jihecs.jhdianx[0] = jihecs.jhdianx[1] = 1000 + 4 * kMm;
             jihecs.jhdiany[0] = 1000, jihecs.jhdiany[1] = 5000;
             g.pxjianju = 4 * kMm, g.pxxishu = -1, g.bhbzkaiguan = 1, g.banhou = 3, q.wtmbzjuli = 4 * kMm;
             banhoubz(0.6);
             EXPECT_EQ(g.bhbzkaiguan, 0);
         },
         [] {
             banhoubz({.x1 = 1000,
                       .y1 = 1000,
                       .x2 = 1000,
                       .y2 = 5000,
                       .x3 = 1000 + 4 * kMm,
                       .y3 = 1000,
                       .x4 = 1000 + 4 * kMm,
                       .y4 = 5000,
                       .jianju = 4 * kMm,
                       .xieshu = -1,
                       .f = 0.6,
                       .biaohou = true,
                       .banhou = 3,
                       .houdu = 4 * kMm});
         }},
        {"prolonged line",
         [&] {
             q.bzx1 = 1000, q.bzy1 = 1000, q.bzx2 = 3000, q.bzy2 = 2000, q.yanchangqi = 100;
             q.yanchangzhong = 200;
             zixiyanchang();
         },
         [] {
             zixiyanchang({1000, 1000, 3000, 2000, 100, 200});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ming);
        const std::string a = hua([] {}, c.jilu);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(hua([] {}, c.canshu), a);
    }
}

}  // namespace
}  // namespace bj::test
