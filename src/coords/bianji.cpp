#include "coords/bianji.h"

#include <cmath>

#include "coords/zbbzcad.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/seams.h"
#include "platform/vb.h"
#include "unfold/dian.h"

namespace bj {

namespace {

bool shuzi(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

void jujue(int16_t bz, long wenzi) {
    canshukuai.tishibz = bz;
    cuowujl.tishi = texts(wenzi);
}

double juli(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The farthest an edit may put a point from the outline's origin, in millimetres: a figure reaching farther
// cannot be laid out on a sheet (at the smallest scale its lengths overflow the drawing's arithmetic), and
// every redraw of the edited outline would fail until a new draw.
constexpr double kBianjiZuiyuan = 1e8;

// Width change: the stretch s..e pushed sideways by w, right of its direction of travel.
void kuanduBianhua(long s, long e, double w, long duanqi, long duanzhi, const BianjiHuanjing& h) {
    Lunkuo& l = lunkuo;
    if (s > e) return;
    plat::Arr<double, 0, 3000> cx, cy;
    for (long i = s; i <= e; ++i) {
        cx[i] = l.lkx[i];
        cy[i] = l.lky[i];
    }
    // Start: the first distinct point gives the direction.
    long i = s + 1;
    while (i <= e && juli(cx[s], cy[s], cx[i], cy[i]) <= kLingchang) ++i;
    if (i <= e) {
        const double dx = cx[s] - cx[i], dy = cy[s] - cy[i];
        const double d = std::hypot(dx, dy);
        for (long j = s; j < i; ++j) {
            l.lkx[j] = cx[j] - w * dy / d;
            l.lky[j] = cy[j] + w * dx / d;
        }
        Dian p0{cx[i - 1], cy[i - 1]};
        long jiao = i;
        Dian p1{cx[jiao], cy[jiao]};
        // Corners: each moves along the bisector of its angle once the next distinct point is known.
        for (long k = jiao + 1; k <= e; ++k) {
            const Dian p2{cx[k], cy[k]};
            if (juli(p1.x, p1.y, p2.x, p2.y) <= kLingchang) continue;
            Dian o, q;
            if (jiaodianpianyi(p0, p1, p2, w, 1, o, q)) {
                l.lkx[jiao] = q.x;
                l.lky[jiao] = q.y;
            }
            for (long j = jiao + 1; j < k; ++j) {
                Dian oj, qj;
                if (jiaodianpianyi(p0, Dian{cx[j], cy[j]}, p2, w, 1, oj, qj)) {
                    l.lkx[j] = qj.x;
                    l.lky[j] = qj.y;
                }
            }
            p0 = Dian{cx[k - 1], cy[k - 1]};
            p1 = p2;
            jiao = k;
        }
    }
    // End: moved off the last distinct point before it; points coinciding with it stay.
    for (long k = e; k >= s; --k) {
        if (juli(cx[e], cy[e], cx[k], cy[k]) > kLingchang) {
            const double dx = cx[e] - cx[k], dy = cy[e] - cy[k];
            const double d = std::hypot(dx, dy);
            l.lkx[e] = cx[e] + w * dy / d;
            l.lky[e] = cy[e] - w * dx / d;
            break;
        }
    }
    // A closed part moved as a whole stays closed.
    if (h.beifenx && h.beifeny && s == duanqi && e == duanzhi && (*h.beifenx)[e] == (*h.beifenx)[s] &&
        (*h.beifeny)[e] == (*h.beifeny)[s]) {
        l.lkx[e] = l.lkx[s];
        l.lky[e] = l.lky[s];
    }
}

}  // namespace

bool dudian(const std::string& s, Dudian& d) {
    d = Dudian{};
    if (s.empty()) {
        jujue(1, 139);
        return false;
    }
    std::string shu;
    // Full-width digits and letters, as an input method in full-width mode types them, read as typed in
    // ASCII.
    const auto zi = plat::splitUtf8(plat::halfWidth(s));
    for (size_t k = 0; k < zi.size(); ++k) {
        if (k == 0 && !shuzi(zi[k])) {
            for (long j = 1; j <= 10; ++j) {
                const std::string& da = bzzimu(j);
                if (zi[k] == da || zi[k] == plat::LCase(da)) {
                    d.duan = static_cast<int16_t>(j);
                    break;
                }
            }
            continue;
        }
        if (!shuzi(zi[k])) {
            jujue(2, 221);
            return false;
        }
        shu += zi[k];
    }
    // A number beyond any point is kept large, not wrapped; the range check refuses it.
    const double v = shu.empty() ? 0 : plat::Val(shu);
    d.hao = v > 1e9 ? 1000000000L : static_cast<long>(v);
    return true;
}

bool yingyongBianji(uint8_t duanqi, uint8_t duanzhi, const BianjiHuanjing& h) {
    Lunkuo& l = lunkuo;
    Lkbianji& b = lkbianji;
    canshukuai.tishibz = 0;
    cuowujl.tishi.clear();
    const int gn = b.bjgongneng;
    Dudian qd, zd;
    long s = 0, e = 0, pqi = 0, pzhi = 0;
    bool ok = true;
    if (gn == 0 || gn == 2 || gn == 3) {
        ok = dudian(b.bjxuhao[1], qd) && dudian(b.bjxuhao[2], zd);
        if (ok && qd.duan != zd.duan) {
            jujue(1, 255);
            ok = false;
        }
    } else if (gn == 1) {
        ok = dudian(b.bjxuhao[1], qd);
    }
    if (ok && gn <= 3) {
        if (duanqi == 1 && duanzhi == 1) {
            if (qd.duan > 1) {
                jujue(1, 270);
                ok = false;
            } else {
                qd.duan = zd.duan = 1;
            }
        } else if (qd.duan < 1 || qd.duan < duanqi || qd.duan > duanzhi) {
            jujue(1, 275);
            ok = false;
        }
    }
    if (ok && gn <= 3) {
        pqi = h.duanqi(qd.duan);
        pzhi = h.duanzhi(qd.duan);
        s = pqi - 1 + qd.hao;
        e = pqi - 1 + zd.hao;
        // Both points inside their part; a width change or a move runs from the start on to the end, so a
        // start after the end would change nothing. A join takes either order.
        const auto zai = [&](long i) { return i >= pqi && i <= pzhi; };
        const bool hao = gn == 1 ? zai(s) : zai(s) && zai(e) && (gn == 2 || s <= e);
        if (!hao) {
            jujue(1, 221);
            // The user reads the numbers off the figure's labels: name the ones this part has.
            if (pzhi >= pqi) {
                const std::string& zimu = bzzimu(qd.duan);
                cuowujl.tishi += "\r\n" + zimu + "1～" + zimu + plat::CStr(pzhi - pqi + 1);
            }
            ok = false;
        }
    }
    // The numbers the function uses, refused as the parameter page refuses its boxes: an empty box or one
    // without a number would move the points by 0 or to 0 without a word.
    const auto shuzhi = [&](uint8_t zt) {
        if (!ok || zt == kShuzhiYou) return;
        jujue(zt, zt == kShuzhiKong ? 1145 : zt == kShuzhiWu ? 1146 : 1147);
        ok = false;
    };
    if (gn == 0 || gn == 3) shuzhi(b.bjkuanduzt);
    if (gn == 3) shuzhi(b.bjjiaoduzt);
    if (gn == 1) {
        shuzhi(b.bjxzt);
        shuzhi(b.bjyzt);
    }
    // A refused edit is told, and changes nothing.
    const auto jujueTishi = [] {
        cuowujl.xiaoxijieguo =
            static_cast<int16_t>(plat::MsgBox(cuowujl.tishi, plat::vbCritical + plat::vbOKOnly, texts(135)));
        return false;
    };
    if (!ok) return jujueTishi();
    // The points as they were, for an edit that would put one beyond any sheet.
    const plat::Arr<double, 0, 3000> yuanx = l.lkx, yuany = l.lky;
    switch (gn) {
    case 0: kuanduBianhua(s, e, b.bjkuandu, pqi, pzhi, h); break;
    case 1: {
        double xmin = l.lkx[pqi], ymin = l.lky[pqi];
        for (long i = pqi; i <= pzhi; ++i) {
            if (l.lkx[i] < xmin) xmin = l.lkx[i];
            if (l.lky[i] < ymin) ymin = l.lky[i];
        }
        l.lkx[s] = xmin + b.bjx;
        l.lky[s] = ymin + b.bjy;
        break;
    }
    case 2:
        l.lkx[e] = l.lkx[s];
        l.lky[e] = l.lky[s];
        break;
    case 3: {
        const double a = b.bjjiaodu * plat::kPi / 180;
        for (long i = s; i <= e; ++i) {
            l.lkx[i] += b.bjkuandu * std::cos(a);
            l.lky[i] += b.bjkuandu * std::sin(a);
        }
        break;
    }
    case 4:
        if (h.beifenx && h.beifeny) {
            for (long i = 1; i <= h.beifenchang; ++i) {
                l.lkx[i] = (*h.beifenx)[i];
                l.lky[i] = (*h.beifeny)[i];
            }
            l.lkbianguo = 0;
        }
        break;
    default: break;
    }
    if (gn <= 3) {
        for (long i = pqi; i <= pzhi; ++i) {
            if (std::fabs(l.lkx[i]) <= kBianjiZuiyuan && std::fabs(l.lky[i]) <= kBianjiZuiyuan) continue;
            // Not a number fails the comparison too.
            l.lkx = yuanx;
            l.lky = yuany;
            jujue(kShuzhiTaida, 1147);
            return jujueTishi();
        }
        l.lkbianguo = 1;
    }
    return true;
}

}  // namespace bj
