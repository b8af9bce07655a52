#include "coords/zbbzcad.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "coords/bianji.h"
#include "coords/biaobuju.h"
#include "coords/formzbsj.h"
#include "dims/biaozhu.h"
#include "dims/jihe.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/pingmu.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/errlog.h"
#include "view/chuangkou.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

constexpr const char* kWhere = "  modhtsub/zbbzcad  Err.Number：";

using Dianbiao = plat::Arr<double, 0, 3000>;
using plat::kErPi;

// What a labelled figure keeps from one call to the next. The saved copy of the points is the outline's
// own (lunkuo.lkbeifenx), shared by both figures, so that it follows the outline whichever figure drew it.
struct Tuzhuangtai {
    int16_t beifenchang = 0;                   // points the restore puts back
    int16_t bujuLeixing = -1, bujuShitu = -1;  // family and view at the last sheet layout
    long diyidian = 1, zuihoudian = 0;         // point range of the parts drawn
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
Tuzhuangtai& zbzt() {
    static Tuzhuangtai z;
    return z;
}
Tuzhuangtai& fdzt() {
    static Tuzhuangtai z;
    return z;
}

// Screen coordinates of the drawn range (twips of Picture1, y down).
Dianbiao& pingx() {
    static Dianbiao a;
    return a;
}
Dianbiao& pingy() {
    static Dianbiao a;
    return a;
}

// The figure drawn last is the active family window's: each window keeps its own.
[[maybe_unused]] const bool dengji = chuangkouSuoyou(zbzt(), fdzt(), pingx(), pingy());

double mm(long n) { return tuzhizt.haomi[n]; }

plat::PictureBox& pic(const char* n) { return dqck().pictureBox(n); }

Dian biaoqianMaodian(Dian o, Dian q) {
    const double c = 1;
    const double cw = ziti.zikuanbiao[11], ch = ziti.zigaobiao[11];
    const double ax = std::fabs(o.x), ay = std::fabs(o.y);
    if (o.x > 0 && ax >= ay) return {q.x, q.y - 0.5 * ch};
    if (o.y < 0 && ax <= ay) return {q.x - c * cw, q.y - 0.8 * ch};
    if (o.x < 0 && ax >= ay) return {q.x - 3 * c * cw, q.y - 0.5 * ch};
    if (o.y > 0 && ax <= ay) return {q.x - c * cw / 2, q.y - 0.1 * ch};
    return q;
}

// Labels, as the figure sets them: offset 200 twips, spacing 500 twips.
struct Biaoqian {
    Dian zuihou{0, 0};
    void huaDian(plat::PictureBox& p, long i, long f, long e, Dian p0, Dian p1, Dian p2, double s,
                 const std::string& wenzi) {
        Dian o, q;
        if (!jiaodianpianyi(p0, p1, p2, 200, s, o, q)) return;
        if (i == f || i == e || std::hypot(p1.x - zuihou.x, p1.y - zuihou.y) > 500) {
            plat::Canvas& c = p.canvas();
            c.Line(p1.x, p1.y, q.x, q.y, plat::qbColor(yangshi::kDianbiao.yanse));
            const Dian a = biaoqianMaodian(o, q);
            c.CurrentX = a.x;
            c.CurrentY = a.y;
            c.Print(wenzi);
            zuihou = p1;
        }
    }
};

Dian ping(long i) { return {pingx()[i], pingy()[i]}; }

// Labels the points f..e of one closed run of part k, each under its own trap: a point's neighbours skip
// the points that coincide with it, wrapping round the run; after 3000 steps in the run the labelling
// gives up. The last point is labelled on side zuihouCe, the others on side -1; ji is the number of the
// part's point before its first.
void huaYun(ErrorTrap& t, plat::PictureBox& p, Biaoqian& bq, long f, long e, long k, long ji, double zuihouCe) {
    long cishu = 0;
    bool fangqi = false;
    for (long i = f; i <= e && !fangqi; ++i) {
        t([&] {
            long qian = i - 1, hou = i + 1;
            for (;;) {
                if (qian < f) qian = e;
                if (hou > e) hou = f;
                const Dian p0 = ping(qian), p1 = ping(i), p2 = ping(hou);
                if (++cishu > 3000) {
                    fangqi = true;
                    return;
                }
                if (std::hypot(p1.x - p0.x, p1.y - p0.y) < kLingchang) {
                    --qian;
                    continue;
                }
                if (std::hypot(p1.x - p2.x, p1.y - p2.y) < kLingchang) {
                    ++hou;
                    continue;
                }
                bq.huaDian(p, i, f, e, p0, p1, p2, i == e ? zuihouCe : -1, bzzimu(k) + std::to_string(i - ji));
                return;
            }
        });
    }
}

// Width and draw style of the outline; its colour goes with each line.
void lunkuoBi(plat::Canvas& c) { yongYangshi(c, yangshi::kLunkuo, kBufenKuan | kBufenHuafa); }

// Label text: the label colour, width 1, 11 points.
void biaoqianZiti(plat::PictureBox& p) {
    p.setForeColor(plat::qbColor(yangshi::kDianbiao.yanse));
    yongYangshi(p.canvas(), yangshi::kDianbiao, kBufenKuan);
    p.setFontSize(11);
}

// The screen box of points a..b.
struct Kuang {
    double L = 0, R = 0, T = 0, B = 0;
};
Kuang pingKuang(long a, long b) {
    Kuang k{pingx()[a], pingx()[a], pingy()[a], pingy()[a]};
    for (long i = a; i <= b; ++i) {
        k.L = std::min(k.L, pingx()[i]);
        k.R = std::max(k.R, pingx()[i]);
        k.T = std::min(k.T, pingy()[i]);
        k.B = std::max(k.B, pingy()[i]);
    }
    return k;
}

// The axes of a part on the left and bottom edges of its box; O marks the corner the table measures from.
void zuobiaozhou(ErrorTrap& t, plat::PictureBox& p, const Kuang& k) {
    t([&] {
        const Yangshi& y = yangshi::kZuobiaozhou;
        p.setForeColor(plat::qbColor(y.yanse));
        yongYangshi(p.canvas(), y);
        p.setFontSize(12);
    });
    auto zhou = [&](double x1, double y1, double x2, double y2) { huajt({x1, y1, x2, y2}); };
    auto yin = [&](double x, double y, const char* s) {
        p.canvas().CurrentX = x;
        p.canvas().CurrentY = y;
        p.canvas().Print(s);
    };
    t([&] { zhou(k.L, k.T - mm(9), k.L, k.B + mm(10)); });
    t([&] { yin(k.L - 0.6 * mm(1), k.T - mm(14), "Y"); });
    t([&] { zhou(k.R + mm(7), k.B, k.L - mm(10), k.B); });
    t([&] { yin(k.R + mm(9), k.B - mm(2), "X"); });
    t([&] { yin(k.L - mm(4), k.B - mm(5), "O"); });
}

// The arcs (only while no edit has moved the outline's points) and the part name.
void huAndMingcheng(ErrorTrap& t, plat::PictureBox& p, const Tuzhuangtai& z, long k, int16_t hushu, const Kuang& kb) {
    Lunkuo& l = lunkuo;
    if (l.lkbianguo == 0 && hushu > 0) {
        t([&] { lunkuoBi(p.canvas()); });
        for (long a = 1; a <= hushu; ++a) {
            t([&] {
                const double cx = (l.lkhu[a][1] - z.xmin) * tuzhizt.tubili + tuxingcs.tuyuandianx;
                const double cy = (z.ymax - l.lkhu[a][2]) * tuzhizt.tubili + tuxingcs.tuyuandiany;
                const double r = l.lkhu[a][3] * tuzhizt.tubili;
                double qi = l.lkhu[a][4], zhi = l.lkhu[a][5];
                if (qi > kErPi) qi -= kErPi;
                if (zhi > kErPi) zhi -= kErPi;
                p.canvas().Circle(cx, cy, r, plat::qbColor(yangshi::kLunkuo.yanse), qi, zhi, 1.0);
            });
        }
    }
    t([&] {
        const std::string& ming = l.lkduanming[k];
        if (ming.empty()) return;
        p.setFontSize(14);
        p.setForeColor(plat::qbColor(0));
        const double n = static_cast<double>(plat::Len(ming));
        p.canvas().CurrentX = (kb.L + kb.R) / 2 - (n * ziti.zikuanbiao[14] * 1.5) / 2;
        p.canvas().CurrentY = (kb.T + kb.B) / 2 - ziti.zigaobiao[14] / 2;
        p.canvas().Print(ming);
    });
}

void xianduan(plat::PictureBox& p, const Tuzhuangtai& z, long a, long b) {
    Lunkuo& l = lunkuo;
    plat::Canvas& c = p.canvas();
    if (l.lkbianguo != 0) {
        // Where the line stood before any edit.
        auto gx = [&](long i) { return (l.lkbeifenx[i] - z.xmin) * tuzhizt.tubili + tuxingcs.tuyuandianx; };
        auto gy = [&](long i) { return (z.ymax - l.lkbeifeny[i]) * tuzhizt.tubili + tuxingcs.tuyuandiany; };
        yongYangshi(c, yangshi::kBiaozhu, kBufenKuan);
        c.Line(gx(a), gy(a), gx(b), gy(b), plat::qbColor(yangshi::kBiaozhu.yanse));
    }
    yongYangshi(c, yangshi::kLunkuo, kBufenKuan);
    c.Line(pingx()[a], pingy()[a], pingx()[b], pingy()[b], plat::qbColor(yangshi::kLunkuo.yanse));
}

// ---- the point-coordinate table ----------------------------------------------------------------------

struct Duanfanwei {
    long qi = 0, zhi = 0;  // first and last point of a part
};

void dianbiao(ErrorTrap& t, uint8_t duanqi, uint8_t duanzhi, long hangshu, double shoulieZi,
              const std::function<Duanfanwei(long)>& duan) {
    Canshukuai& cs = canshukuai;
    Zbbiao& b = zbbiao;
    Tuzhizt& z = tuzhizt;
    plat::PictureBox* p1p = nullptr;
    plat::PictureBox* p2p = nullptr;
    t([&] {
        p1p = &pic("Picture1");
        p2p = &pic("Picture2");
    });
    if (!p1p || !p2p) return;
    plat::PictureBox& p1 = *p1p;
    plat::PictureBox& p2 = *p2p;

    plat::Arr<long, 0, 15> u;
    long umax = 0;
    for (long i = 1; i <= cs.csgeshu; ++i) {
        t([&] {
            u[i] = xianshiKuandu(cs.csmingcheng[i]);
            umax = std::max(umax, u[i]);
        });
    }
    // The lines are set flush right. Where every line starts with a blank, one is dropped to save room; a
    // caption's own first character is never dropped.
    bool kongtou = true;
    for (long i = 1; i <= cs.csgeshu; ++i)
        if (u[i] == umax && plat::Left(cs.csmingcheng[i], 1) != " ") kongtou = false;
    double cw = 0, ch = 0, m = 0;
    t([&] { cw = ziti.zikuanbiao[b.zbzihao]; });
    t([&] { ch = ziti.zigaobiao[b.zbzihao]; });
    t([&] { m = z.haomi[2]; });
    const double tw = (static_cast<double>(umax) + shoulieZi) * cw;
    const double cwid = 31 * cw;
    const double extra = tw - cwid;
    const double rh = ch + 50;
    long lie = 0, meilie = 0;
    // The count a that, times b, holds every row: hangshu \ b, one more when that falls short.
    const auto tianman = [hangshu](long& a, long b) {
        a = plat::IDiv(static_cast<double>(hangshu), static_cast<double>(b));
        if (a * b < hangshu) ++a;
    };
    // A page fit giving the table the room of the page lets it flow there on the side it chose.
    const bool fangjian = yemianBiaoFangjian();
    // A fit that found no layout for every row gives the table what the figure leaves: it keeps inside.
    const bool jieduan = fangjian && yemianBiaoJieduan();
    if (hangshu > 60 && !fangjian) {
        t([&] { b.zbweizhi = 1; });
        t([&] {
            const double ph = p1.height();
            const double A = cwid * rh * static_cast<double>(hangshu);
            double W = (4 * ph + std::sqrt(16 * ph * ph + 48 * A)) / 6;
            if (W > pingmu.pmkuan) W = pingmu.pmkuan;
            lie = plat::IDiv(W, cwid);
        });
        t([&] { tianman(meilie, lie); });
        t([&] { tianman(lie, meilie); });
        t([&] { p2.setHeight(static_cast<double>(meilie) * rh + 2 * m); });
        t([&] { p2.setWidth(static_cast<double>(lie) * cwid + extra); });
    } else if (b.zbweizhi == 0) {
        double H = 0;
        t([&] { H = std::max(b.zbbiaogao, p1.height()); });
        t([&] { meilie = plat::IDiv(H - 2 * m, rh); });
        t([&] { tianman(lie, meilie); });
        t([&] {
            if (jieduan) lie = std::min(std::max<long>(plat::IDiv(b.zbbiaokuan - 2 * m - extra, cwid), 1), lie);
        });
        t([&] { p2.setHeight(static_cast<double>(meilie) * rh + 2 * m); });
        t([&] { p2.setWidth(static_cast<double>(lie) * cwid + 2 * m + extra); });
        t([&] {
            if (hangshu < meilie) p2.setHeight(static_cast<double>(hangshu) * rh + 2 * m);
        });
    } else {
        double Wb = 0;
        t([&] { Wb = std::max(b.zbbiaokuan, p1.width()); });
        t([&] { p2.setWidth(Wb); });
        // In the page's room the wider first column is part of the width.
        t([&] { lie = plat::IDiv(fangjian ? std::max(Wb - extra, cwid) : Wb, cwid); });
        t([&] { tianman(meilie, lie); });
        // Cut to the room's height the table keeps every column the width holds.
        const long gao = jieduan ? std::max<long>(plat::IDiv(b.zbbiaogao - 2 * m, rh), 1) : meilie;
        if (meilie > gao) meilie = gao;
        else t([&] { tianman(lie, meilie); });
        t([&] { p2.setHeight(static_cast<double>(meilie) * rh + 2 * m); });
        t([&] {
            if (static_cast<double>(lie) * cwid + extra < p2.width())
                p2.setWidth(static_cast<double>(lie) * cwid + extra);
        });
    }
    t([&] { diyiciAnfang(p1, p2, b.zbweizhi != 0, p2.width()); });
    t([&] { zhunbeiPicture2(p2); });
    // The rows the table holds, one a place down the columns: those past the last place are left out, and
    // the point rows among them named a range a part (the parameters, a blank and three headings come
    // first, a blank after each part).
    const long rongliang = jieduan ? lie * meilie : hangshu;
    b.zbweiyin.clear();
    b.zbweiyinshu = 0;
    t([&] {
        long wei = cs.csgeshu + 4;
        for (long k = duanqi; k <= duanzhi; ++k) {
            const Duanfanwei d = duan(k);
            const long n = d.zhi - d.qi + 1;
            const long diyi = std::max(rongliang - wei, 0L) + 1;  // the part's first point left out
            if (diyi <= n) {
                if (!b.zbweiyin.empty()) b.zbweiyin += ", ";
                b.zbweiyin += bzzimu(k) + std::to_string(diyi);
                if (diyi < n) b.zbweiyin += "～" + bzzimu(k) + std::to_string(n);
                b.zbweiyinshu += static_cast<int32_t>(n - diyi + 1);
            }
            wei += n + 1;
        }
    });
    // A page fit trying a layout needs the table's size only.
    if (yemianCeliang()) return;
    t([&] {
        p2.setFontSize(b.zbzihao);
        p2.setForeColor(plat::qbColor(0));
    });
    b.dyguangbiaox = m;
    b.dyguangbiaoy = m;
    long jishu = 1, wei = 1;
    bool huanlie = false;
    auto qianjin = [&](bool canshu) {
        ++wei;
        if (jishu < meilie) {
            ++jishu;
            b.dyguangbiaoy += rh;
        } else {
            jishu = 1;
            b.dyguangbiaoy = m;
            b.dyguangbiaox += (canshu || !huanlie) ? tw : cwid;
            huanlie = true;
        }
    };
    auto yin = [&](const std::string& s) {
        if (wei > rongliang) return;
        p2.canvas().CurrentX = b.dyguangbiaox;
        p2.canvas().CurrentY = b.dyguangbiaoy;
        p2.canvas().Print(s);
    };
    for (long i = 1; i <= cs.csgeshu; ++i) {
        t([&] {
            const std::string hang = plat::Space(umax - u[i]) + cs.csmingcheng[i] + "= " + cs.cswenben[i];
            yin(kongtou ? plat::Mid(hang, 2) : hang);
        });
        qianjin(true);
    }
    qianjin(false);
    for (long n : {1136L, 1137L, 1138L}) {
        t([&] { yin(texts(n)); });
        qianjin(false);
    }
    // Padded to n characters. A coordinate wider than its column shows '#' marks across it: its digits cut
    // short would read as another number.
    auto tian = [](const std::string& s, long n, bool zuobiao) {
        const long len = plat::Len(s);
        if (zuobiao && len > n) return " " + std::string(static_cast<size_t>(n - 1), '#');
        return len < n ? s + plat::Space(n - len) : s;
    };
    Lunkuo& l = lunkuo;
    for (long k = duanqi; k <= duanzhi; ++k) {
        Duanfanwei d;
        double xmin = 0, ymin = 0;
        t([&] {
            d = duan(k);
            xmin = l.lkx[d.qi];
            ymin = l.lky[d.qi];
            for (long j = d.qi; j <= d.zhi; ++j) {
                xmin = std::min(xmin, l.lkx[j]);
                ymin = std::min(ymin, l.lky[j]);
            }
        });
        long n = 0;
        for (long j = d.qi; j <= d.zhi; ++j) {
            ++n;
            t([&] {
                const double x = quzheng2(l.lkx[j] - xmin);
                const double y = quzheng2(l.lky[j] - ymin);
                yin(tian(bzzimu(k) + std::to_string(n), 6, false) + tian(xianshiShuFuhao(x), 11, true) +
                    tian(xianshiShuFuhao(y), 11, true));
            });
            qianjin(false);
        }
        qianjin(false);
    }
}

// ---- the main sequence shared by both figures ---------------------------------------------------------

struct Huitu {
    bool fd = false;  // the point-group twin
};

// Sheet layout for points a..b unless the last one still serves.
void buju(ErrorTrap& t, Tuzhuangtai& z, const std::string& biaoti, long a, long b) {
    Gongzuozt& g = gongzuozt;
    Tuzhizt& tz = tuzhizt;
    Lunkuo& l = lunkuo;
    if (g.leixinghao == z.bujuLeixing && g.bujuyouxiao != 0 && g.dqshitu == z.bujuShitu &&
        g.qianshuchumoshi == g.shuchumoshi)
        return;
    t([&] { tz.tubiaoti = biaoti; });
    t([&] {
        z.diyidian = a;
        z.zuihoudian = b;
    });
    t([&] {
        z.xmin = z.xmax = l.lkx[z.diyidian];
        z.ymin = z.ymax = l.lky[z.diyidian];
        for (long i = z.diyidian; i <= z.zuihoudian; ++i) {
            z.xmin = std::min(z.xmin, l.lkx[i]);
            z.xmax = std::max(z.xmax, l.lkx[i]);
            z.ymin = std::min(z.ymin, l.lky[i]);
            z.ymax = std::max(z.ymax, l.lky[i]);
        }
    });
    const double W = z.xmax - z.xmin, H = z.ymax - z.ymin;
    t([&] {
        tz.biaotix = W;
        tz.biaotiy = H;
    });
    t([&] {
        tz.bianjux = 15;
        tz.bianjuy = 15;
        tz.bianjuyou = 15;
        tz.bianjuxia = 12;
    });
    t([&] { zbbiao.zbxianshi = 1; });
    const uint8_t jiange = g.jiangeanniu;
    t([&] {
        tz.tukuan = W;
        tz.tugao = H;
    });
    t([] { cshht(); });
    t([&] { g.bujuyouxiao = 1; });
    t([&] {
        z.bujuLeixing = g.leixinghao;
        z.bujuShitu = g.dqshitu;
    });
    t([&] { g.jiangeanniu = jiange; });
}

void chidu(ErrorTrap& t, bool fuwei) {
    Tuzhizt& tz = tuzhizt;
    t([&] { tz.tuchicun = tz.tukuan / 30; });
    if (fuwei) t([&] { tz.bianjuxia = 12; });
    t([] { sxsufa(); });
    t([&] { tz.biaotimoshi = 0; });
    t([] { txsufa1(); });
}

void pingmuZuobiao(ErrorTrap& t, const Tuzhuangtai& z) {
    t([] { pic("Picture1").setBorderStyle(0); });
    t([] {
        tuxingcs.tuyuandianx = tuzhizt.pianyix;
        tuxingcs.tuyuandiany = tuzhizt.pianyiy;
    });
    Lunkuo& l = lunkuo;
    for (long i = z.diyidian; i <= z.zuihoudian; ++i) {
        t([&] {
            pingx()[i] = (l.lkx[i] - z.xmin) * tuzhizt.tubili + tuxingcs.tuyuandianx;
            pingy()[i] = (z.ymax - l.lky[i]) * tuzhizt.tubili + tuxingcs.tuyuandiany;
        });
    }
}

// The figure of points a..b laid out, scaled (fuwei: with the bottom margin set back) and placed on
// Picture1; the picture, or none when it cannot be had.
plat::PictureBox* tuKaishi(ErrorTrap& t, Tuzhuangtai& z, const std::string& biaoti, long a, long b, bool fuwei) {
    buju(t, z, biaoti, a, b);
    chidu(t, fuwei);
    pingmuZuobiao(t, z);
    plat::PictureBox* pp = nullptr;
    t([&] { pp = &pic("Picture1"); });
    return pp;
}

void jieshuBuju() {
    gongzuozt.bujuyouxiao = 0;
    gongzuozt.shitubuju1 = gongzuozt.shitubuju2 = gongzuozt.shitubuju3 = gongzuozt.shitubuju4 = 0;
}

// Takes the editor's apply, once: the parts duanqi..duanzhi (their first and last points read through qi
// and zhi) edited against the saved copy of the outline. False when it was refused: then nothing has
// changed, neither the outline nor the pictures, and the figure ends.
bool bianji(ErrorTrap& t, const Tuzhuangtai& z, uint8_t duanqi, uint8_t duanzhi, std::function<int16_t(int16_t)> qi,
            std::function<int16_t(int16_t)> zhi) {
    if (!lkbianji.bjweiyong) return true;
    lkbianji.bjweiyong = false;
    BianjiHuanjing h;
    h.duanqi = std::move(qi);
    h.duanzhi = std::move(zhi);
    h.beifenx = &lunkuo.lkbeifenx;
    h.beifeny = &lunkuo.lkbeifeny;
    h.beifenchang = z.beifenchang;
    bool ok = true;
    t([&] { ok = yingyongBianji(duanqi, duanzhi, h); });
    return ok;
}

// The saved copy, taken at the first labelled drawing of an outline: when the outline was built since, or
// the view changed.
void qiBeifen(ErrorTrap& t) {
    Lunkuo& l = lunkuo;
    if (l.lkbeifentu == gongzuozt.dqshitu) return;
    t([&] {
        l.lkbeifenx = l.lkx;
        l.lkbeifeny = l.lky;
    });
    t([&] { l.lkbeifentu = plat::toU8(gongzuozt.dqshitu); });
}

}  // namespace

const std::string& bzzimu(long k) {
    static const plat::Arr<std::string, 1, 38> zimu = [] {
        plat::Arr<std::string, 1, 38> a;
        for (long i = 1; i <= 26; ++i) a[i] = std::string(1, static_cast<char>('A' + i - 1));
        for (long i = 27; i <= 38; ++i) a[i] = std::string(1, static_cast<char>('a' + i - 27));
        return a;
    }();
    return zimu[k];
}

bool jiaodianpianyi(Dian p0, Dian p1, Dian p2, double w, double s, Dian& o, Dian& q) {
    const double d1 = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double d2 = std::hypot(p1.x - p2.x, p1.y - p2.y);
    if (d1 < kLingchang && d2 < kLingchang) return false;
    if (d1 < kLingchang) {
        o = {-w * (p2.x - p1.x) / d2, -w * (p2.y - p1.y) / d2};
    } else if (d2 < kLingchang) {
        o = {-w * (p0.x - p1.x) / d1, -w * (p0.y - p1.y) / d1};
    } else {
        const Dian c{p1.x + (p2.x - p1.x) * d1 / d2, p1.y + (p2.y - p1.y) * d1 / d2};
        const double dc = std::hypot(c.x - p0.x, c.y - p0.y);
        if (d1 / 6 < dc) {
            o = {w * s * (c.y - p0.y) / dc, -w * s * (c.x - p0.x) / dc};
        } else {
            // The outline turns back on itself: away from the middle of the hairpin.
            const Dian mz{(p0.x + c.x) / 2, (p0.y + c.y) / 2};
            const double dm = std::hypot(mz.x - p1.x, mz.y - p1.y);
            o = {-w * (mz.x - p1.x) / dm, -w * (mz.y - p1.y) / dm};
        }
    }
    q = {p1.x + o.x, p1.y + o.y};
    return true;
}

void zbbzcad(const std::string& biaoti, uint8_t duanqi, uint8_t duanzhi, int16_t /*dianshu*/, int16_t /*xianshu*/,
             int16_t hushu) {
    ErrorTrap t(kWhere, Handler::RecordErrchul);
    Lunkuo& l = lunkuo;
    Tuzhuangtai& z = zbzt();

    t([] { dqck().control("Comsuju").setVisible(true); });
    t([&] { z.beifenchang = l.lkduanzhi[duanzhi]; });
    qiBeifen(t);
    if (!bianji(
            t, z, duanqi, duanzhi, [](int16_t k) { return lunkuo.lkduanqi[k]; },
            [](int16_t k) { return lunkuo.lkduanzhi[k]; }))
        return;
    t([] { pic("Picture1").canvas().Cls(); });
    t([&] {
        l.zbbiaoti = biaoti;
        l.zbduanqi = duanqi;
        l.zbduanzhi = duanzhi;
        l.zbtuxing = 1;
    });
    long a = 1, b = 0;
    t([&] {
        a = duanqi == 1 ? 1 : l.lkduanzhi[duanqi - 1] + 1;
        b = l.lkduanzhi[duanzhi];
    });
    plat::PictureBox* pp = tuKaishi(t, z, biaoti, a, b, true);
    for (long k = duanqi; pp && k <= duanzhi; ++k) {
        plat::PictureBox& p = *pp;
        long ji = 0;
        Kuang kb;
        t([&] {
            ji = k == 1 ? 0 : l.lkduanzhi[k - 1];
            kb = pingKuang(l.lkduanqi[k], l.lkduanzhi[k]);
        });
        zuobiaozhou(t, p, kb);
        t([&] { yongYangshi(p.canvas(), yangshi::kLunkuo, kBufenHuafa); });
        long xq = 0, xz = -1;
        t([&] {
            xq = l.lkduanxianqi[k];
            xz = l.lkduanxianzhi[k];
        });
        for (long j = xq; j <= xz; ++j) t([&] { xianduan(p, z, l.lkqidian[j], l.lkzhongdian[j]); });

        t([&] { biaoqianZiti(p); });
        Biaoqian bq;
        long yunshu = 0;
        t([&] { yunshu = l.lkduanbz[k]; });
        for (long r = 1; r <= yunshu; ++r) {
            long f = 0, e = 0;
            t([&] {
                f = l.lkziduanqi[k][r];
                e = l.lkziduanzhi[k][r];
            });
            if (f == 0 || e == 0) break;
            huaYun(t, p, bq, f, e, k, ji, -1);
        }
        huAndMingcheng(t, p, z, k, hushu, kb);
    }
    t([] { jieshuBuju(); });
    long hangshu = 0;
    t([&] { hangshu = canshukuai.csgeshu + 4 + l.lkduanzhi[duanzhi] + duanzhi - 1; });
    dianbiao(t, duanqi, duanzhi, hangshu, 15, [](long k) {
        return Duanfanwei{lunkuo.lkduanqi[k], lunkuo.lkduanzhi[k]};
    });
    t([&] {
        jieshuBuju();
        l.lkxiugai = 2;
    });
}

void zbbzcadfd(const std::string& biaoti, uint8_t duanqi, uint8_t duanzhi, int16_t hushu) {
    ErrorTrap t(kWhere, Handler::RecordErrchul);
    Lunkuo& l = lunkuo;
    Tuzhuangtai& z = fdzt();
    // First and last point of part k from the group description.
    auto zuqi = [](long zu) -> long { return zu <= 1 ? 1 : lunkuo.lkzumo[zu - 1] + 1; };
    auto duanDiyizu = [](long k) -> long { return k == 1 ? 1 : lunkuo.lkduanlei[k - 1] + 1; };
    auto duanFanwei = [&](long k) { return Duanfanwei{zuqi(duanDiyizu(k)), lunkuo.lkzumo[lunkuo.lkduanlei[k]]}; };

    t([] { dqck().control("Comsuju").setVisible(true); });
    t([&] { z.beifenchang = l.lkzumo[l.lkzushu]; });
    qiBeifen(t);
    // A part's first and last point from the outline's group description, which no edit changes.
    if (!bianji(
            t, z, duanqi, duanzhi, [&](int16_t k) { return plat::toI16(duanFanwei(k).qi); },
            [&](int16_t k) { return plat::toI16(duanFanwei(k).zhi); }))
        return;
    t([&] {
        l.zbduanqi = duanqi;
        l.zbduanzhi = duanzhi;
        l.zbtuxing = 2;
    });
    long a = 1, b = 0;
    t([&] {
        a = duanFanwei(duanqi).qi;
        b = duanFanwei(duanzhi).zhi;
    });
    plat::PictureBox* pp = tuKaishi(t, z, biaoti, a, b, false);
    for (long k = duanqi; pp && k <= duanzhi; ++k) {
        plat::PictureBox& p = *pp;
        long ji = 0, zu0 = 1, zu1 = 0;
        Kuang kb;
        t([&] {
            ji = k == 1 ? 0 : l.lkzumo[l.lkduanlei[k - 1]];
            const Duanfanwei d = duanFanwei(k);
            kb = pingKuang(d.qi, d.zhi);
            zu0 = duanDiyizu(k);
            zu1 = l.lkduanlei[k];
        });
        zuobiaozhou(t, p, kb);
        for (long zu = zu0; zu <= zu1; ++zu) {
            long q = 1, e = 0;
            t([&] {
                q = zuqi(zu);
                e = l.lkzumo[zu];
            });
            // Segments: the skip ranges leave the stretch to the group's arc while the outline is unedited.
            t([&] { yongYangshi(p.canvas(), yangshi::kLunkuo, kBufenHuafa); });
            long c = 0;
            double cong = 0, dao = 0;
            t([&] {
                if (l.lkduanshuju[zu][0] == 1) {
                    c = 1;
                    cong = l.lkduanshuju[zu][3];
                    dao = l.lkduanshuju[zu][4];
                }
            });
            for (long j = q + 1; j <= e; ++j) {
                t([&] {
                    const bool tiao = l.lkbianguo == 0 && c > 0 && cong < j && j <= dao;
                    if (!tiao) xianduan(p, z, j - 1, j);
                });
                t([&] {
                    if (l.lkduanshuju[zu][0] == 1 && c < l.lkduanshuju[zu][1] && j == dao) {
                        ++c;
                        cong = l.lkduanshuju[zu][2 * c + 1];
                        dao = l.lkduanshuju[zu][2 * c + 2];
                    }
                });
            }
            // Labels: the group itself is the run; its last point is labelled on the other side.
            if (e - q + 1 < 3) continue;
            t([&] { biaoqianZiti(p); });
            Biaoqian bq;
            huaYun(t, p, bq, q, e, k, ji, 1);
        }
        huAndMingcheng(t, p, z, k, hushu, kb);
    }
    if (l.lkfenshu > 0 && pp) {
        plat::PictureBox& p = *pp;
        t([&] { lunkuoBi(p.canvas()); });
        for (long f = 1; f <= l.lkfenshu; ++f) {
            long a0 = 1, a1 = 0;
            t([&] {
                a0 = f == 1 ? 1 : l.lkfenmo[f - 1] + 1;
                a1 = l.lkfenmo[f];
            });
            for (long n = a0; n < a1; ++n)
                t([&] {
                    const long u = l.lkfendian[n], v = l.lkfendian[n + 1];
                    p.canvas().Line(pingx()[u], pingy()[u], pingx()[v], pingy()[v],
                                    plat::qbColor(yangshi::kLunkuo.yanse));
                });
        }
    }
    t([] { jieshuBuju(); });
    long hangshu = 0;
    t([&] {
        hangshu = canshukuai.csgeshu + 4 - 1;
        for (long k = duanqi; k <= duanzhi; ++k) {
            const Duanfanwei d = duanFanwei(k);
            hangshu += d.zhi - d.qi + 1 + 1;
        }
    });
    dianbiao(t, duanqi, duanzhi, hangshu, 10, duanFanwei);
    t([&] {
        jieshuBuju();
        l.lkxiugai = 2;
    });
}

}  // namespace bj
