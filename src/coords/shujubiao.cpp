#include "coords/shujubiao.h"

#include <cmath>
#include <string>

#include "coords/biaobuju.h"
#include "dims/jihe.h"
#include "model/cuowujl.h"
#include "model/tuzhizt.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "view/chuangkou.h"
#include "view/tuzhi.h"

namespace bj {

// ---- shared table steps ------------------------------------------------------------------------------

void diyiciAnfang(plat::PictureBox& p1, plat::PictureBox& p2, bool xiamian, double pangKuan) {
    Tuzhizt& z = tuzhizt;
    if (zbbiao.zbyibuju != 0) return;
    const double w1 = p1.width(), h1 = p1.height(), w2 = p2.width(), h2 = p2.height();
    // The two centres along the row or column as fractions of the frame, the pair centred when it fits;
    // across it both stand in the middle.
    const auto fenpei = [](bool fangdexia, double zong, double a, double b, double kuang, auto& zhong) {
        const double g = fangdexia ? (zong - a - b) / 2 : 0;
        zhong[1] = plat::Div(g + a / 2, kuang);
        zhong[2] = plat::Div(g + a + b / 2, kuang);
    };
    if (!xiamian) {
        fenpei(w1 + pangKuan < z.huitukuan, z.huitukuan, w1, w2, z.kuangkuan, z.shituzhongx);
        z.shituzhongy[1] = z.shituzhongy[2] = 0.5;
    } else {
        fenpei(h1 + h2 < z.huitugao, z.huitugao, h1, h2, z.kuanggao, z.shituzhongy);
        z.shituzhongx[1] = z.shituzhongx[2] = 0.5;
    }
    p1.move(z.kuangkuan * z.shituzhongx[1] + z.yekuangx - w1 / 2, z.kuanggao * z.shituzhongy[1] + z.yekuangy - h1 / 2);
    zbbiao.zbyibuju = 1;
}

void zhunbeiPicture2(plat::PictureBox& p2) {
    Tuzhizt& z = tuzhizt;
    p2.canvas().Cls();
    p2.setBorderStyle(0);
    const double left = z.kuangkuan * z.shituzhongx[2] + z.yekuangx - p2.width() / 2;
    const double top = z.kuanggao * z.shituzhongy[2] + z.yekuangy - p2.height() / 2;
    if (p2.left() != left) p2.setLeft(left);
    if (p2.top() != top) p2.setTop(top);
}

void Guangbiao::huanhang(double liekuan) {
    if (jishu < meilie) {
        ++jishu;
        zbbiao.dyguangbiaoy += hanggao;
    } else {
        jishu = 1;
        zbbiao.dyguangbiaox += liekuan;
        zbbiao.dyguangbiaoy = m;
    }
}

namespace {

void dayin(plat::PictureBox& p, const std::string& s) {
    plat::Canvas& c = p.canvas();
    c.CurrentX = zbbiao.dyguangbiaox;
    c.CurrentY = zbbiao.dyguangbiaoy;
    c.Print(s);
}

// Whole numbers of a table layout: a column count must fit the byte it is kept in.
long lieshuJiancha(long lie) {
    if (lie > 255 || lie < 0) plat::raiseError(plat::errOverflow);
    return lie;
}

struct Xulie {
    std::string ming;
    long qi = 1, zhi = 1;
};

// The value table shared by zbbiaoa and zbbiaob.
void zhibiao(uint8_t moshi, uint8_t xulieshu, const plat::Arr<Xulie, 1, 4>& xl) {
    Zbbiao& b = zbbiao;
    Tuzhizt& z = tuzhizt;
    b.zbxianshi = 1;
    long wenzikuan = 5;
    for (long k = 1; k <= 4; ++k) {
        for (long i = xl[k].qi; i <= xl[k].zhi; ++i) {
            b.zbshuju[k][i] = quzheng2(b.zbshuju[k][i]);
            wenzikuan = 8;
        }
    }
    const double liekuan = static_cast<double>(wenzikuan + 11) * ziti.zikuanbiao[b.zbzihao];
    const double hanggao = ziti.zigaobiao[b.zbzihao];
    const double m = z.haomi[2];
    if (moshi == 2) {
        plat::Form& w = dqck();
        plat::PictureBox& p1 = w.pictureBox("Picture1");
        plat::PictureBox& p2 = w.pictureBox("Picture2");
        long meilie = 0;
        if (b.zbweizhi == 0) {
            double h = b.zbbiaogao;
            if (p1.height() > h) h = p1.height();
            meilie = plat::IDiv(h - 2 * m, hanggao);
            long lie = lieshuJiancha(plat::IDiv(b.zbhangshu, meilie));
            if (lie * meilie < b.zbhangshu) lie = lieshuJiancha(lie + 1);
            p2.setHeight(static_cast<double>(meilie) * hanggao + 2 * m);
            p2.setWidth(static_cast<double>(lie) * liekuan + 2 * m);
            if (b.zbhangshu < meilie) p2.setHeight(b.zbhangshu * hanggao + 2 * m);
        } else {
            double wk = b.zbbiaokuan;
            if (p1.width() > wk) wk = p1.width();
            p2.setWidth(wk);
            long lie = lieshuJiancha(plat::IDiv(wk, liekuan));
            meilie = plat::IDiv(b.zbhangshu, lie);
            if (meilie * lie < b.zbhangshu) ++meilie;
            lie = lieshuJiancha(plat::IDiv(b.zbhangshu, meilie));
            if (lie * meilie < b.zbhangshu) lie = lieshuJiancha(lie + 1);
            p2.setHeight(static_cast<double>(meilie) * hanggao + 2 * m);
            if (lie * liekuan < p2.width()) p2.setWidth(lie * liekuan);
        }
        diyiciAnfang(p1, p2, b.zbweizhi != 0, b.zbbiaokuan);
        zhunbeiPicture2(p2);
        b.dyguangbiaox = m;
        b.dyguangbiaoy = m;
        p2.setFontSize(b.zbzihao);
        p2.setForeColor(plat::qbColor(0));
        Guangbiao g{m, hanggao, meilie, 1};
        // A page fit trying a layout needs the table's size only.
        for (long k = 1; k <= xulieshu && !yemianCeliang(); ++k) {
            if (k > 1) g.huanhang(liekuan);
            for (long i = xl[k].qi; i <= xl[k].zhi; ++i) {
                dayin(p2, xl[k].ming + plat::CStr(static_cast<double>(i)) + "=" + xianshiShuFuhao(b.zbshuju[k][i]));
                g.huanhang(liekuan);
            }
        }
    }
    cuowujl.jisuanzhong = 3;
}

}  // namespace

double bzdianxuan(uint8_t xulie, double kongjian, int16_t duanshu, int16_t qi, int16_t zhi) {
    Zbbiao& b = zbbiao;
    const long n = static_cast<long>(zhi) - qi + 1;
    long p = 0;
    if (kongjian != 0) {
        p = plat::CLng(plat::Div(kongjian, 4 * ziti.zigaobiao[b.zbzihao]));
        if (p < 2) p = 2;
    } else {
        p = duanshu == 0 ? 8 : duanshu;
    }
    long h = static_cast<long>(std::trunc(static_cast<double>(n) / static_cast<double>(p)));
    if (h == 0) h = 1;
    if (h >= 2 && h % 2 != 0) h -= 1;
    b.bzxuandianshu = plat::toI16(h);
    const long ban = h >= 2 ? h / 2 : 0;
    b.bzxuandian[xulie][qi] = 1;
    b.bzxuandian[xulie][zhi] = 1;
    long shu = qi == zhi ? 1 : 2;
    if (n == 3) {
        b.bzxuandian[xulie][qi + 1] = 1;
        return 3;
    }
    long xia = qi + h;
    const long xian = zhi - h + ban;
    for (long i = qi + 1; i <= zhi - 1; ++i) {
        if (i == xia && i <= xian) {
            b.bzxuandian[xulie][i] = 1;
            xia += h;
            ++shu;
        } else {
            b.bzxuandian[xulie][i] = 0;
        }
    }
    if (shu == 2) {
        b.bzxuandian[xulie][(static_cast<long>(qi) + zhi) / 2] = 1;
        shu = 3;
    }
    return static_cast<double>(shu);
}

void zbbiaoa(uint8_t moshi, uint8_t xulieshu, const std::string& m1, int16_t q1, int16_t z1, const std::string& m2,
             int16_t q2, int16_t z2, const std::string& m3, int16_t q3, int16_t z3, const std::string& m4, int16_t q4,
             int16_t z4) {
    plat::Arr<Xulie, 1, 4> xl;
    xl[1] = {m1, q1, z1};
    xl[2] = {m2, q2, z2};
    xl[3] = {m3, q3, z3};
    xl[4] = {m4, q4, z4};
    zhibiao(moshi, xulieshu, xl);
}

void zbbiaob(uint8_t moshi, uint8_t xulieshu, const std::string& m1, int16_t n1, const std::string& m2, int16_t n2,
             const std::string& m3, int16_t n3, const std::string& m4, int16_t n4) {
    plat::Arr<Xulie, 1, 4> xl;
    xl[1] = {m1, 1, n1};
    xl[2] = {m2, 1, n2};
    xl[3] = {m3, 1, n3};
    xl[4] = {m4, 1, n4};
    zhibiao(moshi, xulieshu, xl);
}

void jgsju(uint8_t mubiao, uint8_t xulieshu, const std::string& m1, int16_t q1, int16_t z1, const std::string& m2,
           int16_t q2, int16_t z2, const std::string& m3, double q3, int16_t z3, const std::string& m4, int16_t q4,
           int16_t z4, const std::string& m5, int16_t q5, int16_t z5, const std::string& m6, int16_t q6, int16_t z6) {
    ErrorTrap t("  formhtsub/jgsju   Err.Number：", Handler::RecordErrchul);
    Zbbiao& b = zbbiao;
    Tuzhizt& z = tuzhizt;
    plat::Arr<std::string, 1, 6> ming;
    plat::Arr<long, 1, 6> qi, zhi;
    ming[1] = m1, qi[1] = q1, zhi[1] = z1;
    ming[2] = m2, qi[2] = q2, zhi[2] = z2;
    ming[3] = m3, zhi[3] = z3;
    ming[4] = m4, qi[4] = q4, zhi[4] = z4;
    ming[5] = m5, qi[5] = q5, zhi[5] = z5;
    ming[6] = m6, qi[6] = q6, zhi[6] = z6;
    t([&] { qi[3] = plat::CInt(q3); });

    t([&] { b.zbxianshi = 1; });
    for (long s = 1; s <= 6; ++s)
        for (long i = qi[s]; i <= zhi[s]; ++i) t([&] { b.zbshuju[s][i] = quzheng2(b.zbshuju[s][i]); });

    double c = 0, r = 0, m = 0;
    t([&] { c = 19 * ziti.zikuanbiao[b.zbzihao]; });
    t([&] { r = ziti.zigaobiao[b.zbzihao]; });
    t([&] { m = z.haomi[2]; });

    if (mubiao == 2) {
        plat::PictureBox* p1 = nullptr;
        plat::PictureBox* p2 = nullptr;
        t([&] {
            plat::Form& w = dqck();
            p1 = &w.pictureBox("Picture1");
            p2 = &w.pictureBox("Picture2");
        });
        if (p1 && p2) {
            const long n = b.zbhangshu;
            long meilie = 0, lie = 0;
            if (b.zbweizhi == 0) {
                double h = 0;
                t([&] { h = b.zbbiaogao; });
                t([&] {
                    if (h < p1->height()) h = p1->height();
                });
                t([&] { meilie = plat::IDiv(h - 2 * m, r); });
                t([&] { lie = lieshuJiancha(plat::IDiv(static_cast<double>(n), static_cast<double>(meilie))); });
                t([&] {
                    if (lie * meilie < n) lie = lieshuJiancha(lie + 1);
                });
                t([&] { p2->setHeight(static_cast<double>(meilie) * r + 2 * m); });
                t([&] { p2->setWidth(static_cast<double>(lie) * c + 2 * m); });
                t([&] {
                    if (n < meilie) p2->setHeight(static_cast<double>(n) * r + 2 * m);
                });
            } else {
                double wk = 0;
                t([&] { wk = b.zbbiaokuan; });
                t([&] {
                    if (wk < p1->width()) wk = p1->width();
                });
                t([&] { p2->setWidth(wk); });
                t([&] { lie = lieshuJiancha(plat::IDiv(wk, c)); });
                t([&] { meilie = plat::IDiv(static_cast<double>(n), static_cast<double>(lie)); });
                t([&] {
                    if (meilie * lie < n) ++meilie;
                });
                t([&] { lie = lieshuJiancha(plat::IDiv(static_cast<double>(n), static_cast<double>(meilie))); });
                t([&] {
                    if (lie * meilie < n) lie = lieshuJiancha(lie + 1);
                });
                t([&] { p2->setHeight(static_cast<double>(meilie) * r + 2 * m); });
                t([&] {
                    if (static_cast<double>(lie) * c < p2->width()) p2->setWidth(static_cast<double>(lie) * c);
                });
            }
            t([&] { diyiciAnfang(*p1, *p2, b.zbweizhi != 0, p2->width()); });
            t([&] { zhunbeiPicture2(*p2); });
            t([&] { p2->setFontSize(b.zbzihao); });
            t([&] { p2->setForeColor(plat::qbColor(0)); });
            t([&] {
                b.dyguangbiaox = m;
                b.dyguangbiaoy = m;
            });
            Guangbiao g{m, r, meilie, 1};
            for (long s = 1; s <= 6 && !yemianCeliang(); ++s) {
                if (s > 1 && xulieshu < s) break;
                if (s > 1) t([&] { g.huanhang(c); });
                for (long i = qi[s]; i <= zhi[s]; ++i) {
                    t([&] {
                        dayin(*p2,
                              ming[s] + plat::CStr(static_cast<double>(i)) + "=" + xianshiShuFuhao(b.zbshuju[s][i]));
                    });
                    t([&] { g.huanhang(c); });
                }
            }
        }
    }
    t([] { cuowujl.jisuanzhong = 3; });
}

}  // namespace bj
