#include "coords/lunkuo.h"

#include <cmath>

#include "model/lunkuo.h"
#include "platform/errors.h"
#include "platform/vb.h"

namespace bj {

namespace {

void fujiaDian(double x, double y) {
    Lunkuo& l = lunkuo;
    // The outline holds 3000 points: the count stays at 3000 when one more is refused.
    if (l.lkdianshu >= 3000) plat::raiseError(plat::errSubscript);
    const long n = l.lkdianshu + 1;
    l.lkx[n] = x;
    l.lky[n] = y;
    l.lkdianshu = static_cast<int16_t>(n);
}

}  // namespace

void hujiadian(int16_t count, double cx, double cy, double r, double qi, double zhi) {
    if (zhi == qi) return;
    const bool zeng = zhi > qi;
    const double kuadu = zeng ? zhi - qi : qi - zhi;
    long n = count;
    if (n < 8) n = plat::CInt(20 * kuadu);
    // Every angle is a share of the span by the count: none gives no points at all.
    if (n <= 0) plat::raiseError(plat::errDivZero);
    if (zeng) {
        for (long i = 0; i <= n; ++i) {
            const double a = qi + (static_cast<double>(i) * kuadu) / static_cast<double>(n);
            fujiaDian(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        return;
    }
    // From the start angle down: the points are computed upwards from the end angle, then appended in
    // reverse order.
    plat::Arr<double, 1, 400> hx, hy;
    for (long i = 0; i <= n; ++i) {
        const double a = zhi + (static_cast<double>(i) * kuadu) / static_cast<double>(n);
        hx[i + 1] = cx + r * std::cos(a);
        hy[i + 1] = cy + r * std::sin(a);
    }
    for (long j = n + 1; j >= 1; --j) fujiaDian(hx[j], hy[j]);
}

void lunkuoChongzhi() {
    Lunkuo& l = lunkuo;
    l.lkxiugai = 0;
    l.lkbeifentu = 0;
    l.zbduanqi = 1;
    l.zbduanzhi = 1;
    l.lkhushu = 0;
    l.lkzushu = 0;
    l.lkfenshu = 0;
    for (long g = 1; g <= 30; ++g) l.lkduanshuju[g][0] = 0;
}

}  // namespace bj
