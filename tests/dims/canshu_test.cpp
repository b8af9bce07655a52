// The dimension and figure routines take their whole request as arguments: what an earlier call drew or
// asked for does not reach the next dimension.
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
            // Each op is printed to four decimals in every drawn attribute, followed by its text
            // and polygon corners, so two lists match as strings only when they agree to that
            // precision throughout.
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
    // Clears every picture and resets the pen on Picture1 after the earlier call, so neither its
    // drawing nor any pen it left can show up in the dump.
    void bi() {
        clear();
        plat::Canvas& c = tu();
        c.setDrawWidth(1);
        c.setDrawStyle(0);
        c.setForeColor(0);
    }
    // The order matters. Records are reset before the earlier call so both runs start alike, and
    // the clear in bi comes after it so only f's drawing is compared.
    std::string hua(const std::function<void()>& qian, const std::function<void()>& f) {
        qingkong();
        qian();
        bi();
        f();
        return dump();
    }
};

// Each row: an earlier call, and a call that must draw exactly as it does on fresh records.
TEST_F(CanshuTest, LeftoversOfEarlierRequestsDoNotReachTheNextDimension) {
    const Banhou strip = tiao();
    // These are static so the capture-less lambdas below can use them. Only entries 1 to 3 are
    // filled, matching dianshu 3.
    static plat::Arr<double, 0, 400> x, y;
    x[1] = 1000, y[1] = 1000, x[2] = 3000, y[2] = 1200, x[3] = 5000, y[3] = 1000;
    // Each row holds the earlier call and the call under test as callables, so hua can run them in
    // its fixed order.
    const struct {
        const char* ming;
        std::function<void()> qian;
        std::function<void()> hua;
    } cases[] = {
        {"an outside-arrow dimension of one point, which drew nothing",
         [] { mbzqxa({.x1 = 1000, .y1 = 1000, .x2 = 1000, .y2 = 1000}); },
         [] { zixibzc({.x1 = 1000, .y1 = 500, .x2 = 3000, .y2 = 500, .biaoqian = "L", .zhi = 25.3}); }},
        {"the index and text mode of an earlier two-point dimension",
         [] { zixibzc({.x1 = 500, .y1 = 6000, .x2 = 2500, .y2 = 6000, .xuhao = 3, .wenzimoshi = 4}); },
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
        {"the line code, arrow mode and text place of an earlier two-point dimension",
         [] {
             // Arrow mode 2, factor 0 with a 50-twip leader, and a dash-dot-dot line, none of
             // which the later request names.
             zixibzc({.x1 = 500,
                      .y1 = 6000,
                      .x2 = 2500,
                      .y2 = 6000,
                      .fangshi = 2,
                      .xishu = 0,
                      .weizhi = 50,
                      .xianma = kLineDashDotDot});
         },
         [] { zixibzc({.x1 = 1000, .y1 = 2000, .x2 = 4000, .y2 = 2000, .zhi = 12}); }},
        {"the offset of an earlier outside-arrow dimension",
         [] { mbzqxa({.x1 = 1000, .y1 = 6000, .x2 = 2000, .y2 = 6000, .zhi = 1, .pianju = 2000}); },
         [] { mbzqxa({.x1 = 1000, .y1 = 3000, .x2 = 1000 + 3 * kMm, .y2 = 3000, .zhi = 3}); }},
        {"the side and text position of an earlier aligned dimension",
         [] {
             // The later wtmbz request names neither the side ce nor the factor xishu.
             wtbzqxa({.x1 = 1000, .y1 = 6000, .x2 = 4000, .y2 = 6000, .ce = -1, .pianju = 300, .zhi = 2, .xishu = 0.2});
         },
         [] {
             wtmbz(
                 {.duiqi = {.x1 = 1000, .y1 = 3000, .x2 = 4000, .y2 = 3000, .pianju = 600, .biaoqian = "L", .zhi = 30},
                  .juli = 200,
                  .fubiaoqian = "b",
                  .fuzhi = 4});
         }},
        {"the degree sign, label and text mode of an earlier arc dimension",
         [] {
             yhbzzh({.cx = 9000,
                     .cy = 9000,
                     .banjing = 500,
                     .jiaodu = 1,
                     .biaoqian = "a",
                     .zhi = 5,
                     .wenzimoshi = 0,
                     .dufu = true});
         },
         [] { yhbzzh({.cx = 5000, .cy = 5000, .banjing = 2000, .jiaodu = 1, .biaoqian = "S", .zhi = 12}); }},
        {"the thickness dimension of an earlier section",
         [&] {
             // A copy with biaohou set, so the earlier call asks for the thickness to be drawn
             // while the call under test keeps the plain strip.
             Banhou a = strip;
             a.biaohou = true;
             banhoubz(a);
         },
         [&] { banhoubz(strip); }},
        {"an earlier measuring call", [] { squxian({.x = &x, .y = &y, .dianshu = 3, .pianju = 100, .celiang = true}); },
         [] { squxian({.x = &x, .y = &y, .dianshu = 3, .pianju = 300, .zhi = 41}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ming);
        // An empty earlier call gives the reference drawing. It must not be empty, or a call that
        // drew nothing would match trivially.
        const std::string fresh = hua([] {}, c.hua);
        ASSERT_FALSE(fresh.empty());
        // Any field of the earlier request that lingers in shared records would show here as a
        // changed op.
        EXPECT_EQ(hua(c.qian, c.hua), fresh);
    }
}

}  // namespace
}  // namespace bj::test
