// The sheet set-up: the drawing page fitted to the screen, the preview page and the print page at true
// size, each a stored layout; the layout of the current page state is applied to the frame, the sheet
// outline, the pictures and the scroll bars.
#include <algorithm>
#include <cmath>

#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"
#include "view/tupian.h"
#include "view/tuzhi.h"

namespace bj {

double yejiaoZihao(double mmtwips) { return plat::Int(plat::Int(7 * mmtwips / 23) - 1); }

double yejiaoGao(double mmtwips) {
    // The line is printed in the composed sheet's face, 50 twips below the frame, and the sheet lies 20 twips
    // inside the page outline; a printer may not reach the last 5 mm of the paper.
    plat::Canvas c;
    c.setFontName(dqck().pictureBox("Picdayin").canvas().fontName());
    c.setFontSize(yejiaoZihao(mmtwips));
    return 50 + 20 + c.TextHeight("岱") + 15 + 5 * mmtwips;
}

namespace {

// Slots of a stored layout.
enum Slot { kMm = 0, kTubili, kLeft, kTop, kYekuan, kYegao, kYekuangx, kYekuangy, kKuangkuan, kYeneigao, kKuanggao };

void cunBuju(int n, const YeBuju& y, bool withTubili) {
    auto& b = tuzhizt.buju[n];
    b[kMm] = y.mmtwips;
    if (withTubili) b[kTubili] = y.tubili;
    b[kLeft] = y.left;
    b[kTop] = y.top;
    b[kYekuan] = y.yekuan;
    b[kYegao] = y.yegao;
    b[kYekuangx] = y.yekuangx;
    b[kYekuangy] = y.yekuangy;
    b[kKuangkuan] = y.kuangkuan;
    b[kYeneigao] = y.yeneigao;
    b[kKuanggao] = y.kuanggao;
}

// Page fields of a stored layout into the record (mmtwips, the page and frame geometry).
void quBuju(int n, bool withPage) {
    auto& z = tuzhizt;
    const auto& b = z.buju[n];
    z.mmtwips = b[kMm];
    if (withPage) {
        z.yekuan = b[kYekuan];
        z.yegao = b[kYegao];
    }
    z.yekuangx = b[kYekuangx];
    z.yekuangy = b[kYekuangy];
    z.kuangkuan = b[kKuangkuan];
    z.yeneigao = b[kYeneigao];
    z.kuanggao = b[kKuanggao];
}

// The millimetre lengths in twips that the figure and dimension routines use.
void haomiChongsuan() {
    auto& z = tuzhizt;
    for (int n = 1; n <= 20; ++n) z.haomi[n] = n * z.mmtwips;
    z.yihaomi = z.mmtwips;
    z.erhaomi = 2 * z.mmtwips;
    z.yihaomid = z.mmtwips;
    z.sanhaomid = 3 * z.mmtwips;
    static constexpr struct {
        int i;
        double mm;
    } kChicun[] = {{1, 8},   {2, 12},  {14, 11}, {16, 8},  {17, 5},  {18, 8},  {19, 4},  {20, 8}, {21, 8},
                   {24, 16}, {26, 12}, {27, 16}, {30, 13}, {31, 11}, {32, 12}, {34, 20}, {35, 19}};
    for (const auto& c : kChicun) z.htchicun[c.i] = static_cast<float>(c.mm * z.mmtwips);
    // The dimension routines' overshoot and outside-arrow offsets; a routine may change the offsets
    // until the next set-up.
    z.yanchangliang = 3 * z.mmtwips;
    z.mbzpianjuzheng = static_cast<float>(4 * z.mmtwips);
    z.mbzpianjufu = static_cast<float>(8 * z.mmtwips);
}

// Views drawn on more than one picture: the arrangement code of the family's component in that view.
struct Anpai {
    int16_t leixinghao, zileixinghao, shitu;
    uint8_t tubuju;
};
constexpr Anpai kAnpai[] = {
    {6, 2, 2, 4}, {6, 5, 2, 1}, {7, 2, 1, 2}, {7, 3, 1, 3}, {7, 4, 1, 3},
};

// 2. The paper table of the orientation and the paper of the current choice; an unknown index has no size
// and becomes A4 at the paper check.
void zhizhangTian(ErrorTrap& t) {
    auto& z = tuzhizt;
    t([&] {
        for (int i = 0; i <= 10; ++i) {
            const Zhizhang p = zhizhangBiao(i, z.tuzhifangxiang);
            z.zhikuanbiao[i] = static_cast<int16_t>(p.zhikuan);
            z.zhigaobiao[i] = p.zhigao;
        }
        const Zhizhang p = zhizhangBiao(z.zhizhanghao, z.tuzhifangxiang);
        z.zhikuan = p.zhikuan;
        z.zhigao = p.zhigao;
    });
}

// 3. Arrangement code of the current view: one picture unless the drawing spreads the view over several.
uint8_t tubujuMa() {
    const auto& g = gongzuozt;
    if (g.shuchumoshi != kOutputDrawing) return 1;
    for (const Anpai& a : kAnpai)
        if (a.leixinghao == g.leixinghao && a.zileixinghao == g.zileixinghao && a.shitu == g.dqshitu) return a.tubuju;
    return 1;
}

// How many groups of `mei` hold n rows (n / mei rounded up); a zero group size raises 11.
int32_t fenzuShu(int32_t n, int32_t mei) {
    const int32_t q = plat::IDiv(n, mei);
    return static_cast<long long>(q) * mei < n ? q + 1 : q;
}

// 5. The value table beside the figure (fx <= fy) or below it, and the figure's scale narrowed to leave it
// room.
void zbbiaoQuyu(ErrorTrap& t, double fx, double fy, double mx, double my, double& sx, double& sy) {
    auto& z = tuzhizt;
    t([&] {
        const double liekuan = ziti.zikuanbiao[zbbiao.zbzihao] * 15;
        const double hanggao = ziti.zigaobiao[zbbiao.zbzihao];
        const bool beside = fx <= fy;
        int32_t lie = 0, hang = 0;
        if (beside) {
            zbbiao.zbbiaokuan = z.huitukuan * z.tianchongxishu / 10;
            lie = plat::IDiv(zbbiao.zbbiaokuan, liekuan);
            hang = fenzuShu(zbbiao.zbhangshu, lie);
        } else {
            zbbiao.zbbiaogao = z.huitugao * z.tianchongxishu / 10;
            hang = plat::IDiv(zbbiao.zbbiaogao - z.haomi[8], hanggao);
            lie = fenzuShu(zbbiao.zbhangshu, hang);
        }
        zbbiao.zblieshu = lie;
        zbbiao.zbhangshuquyu = hang;
        zbbiao.zbweizhi = beside ? 1 : 0;
        if (beside) {
            zbbiao.zbbiaogao = hang * hanggao + z.haomi[8];
            if (0.7 * z.huitugao < z.tugao * fx + my) sy = plat::Div(0.7 * z.huitugao - my, z.tugao);
        } else {
            zbbiao.zbbiaokuan = lie * liekuan + z.haomi[8];
            if (0.7 * z.huitukuan < z.tukuan * fy + mx) sx = plat::Div(0.7 * z.huitukuan - mx, z.tukuan);
        }
    });
}

// 13. The stored layout of the page state applied to the frame; 14. the frame limits and the sheet outline.
void yemianKuang(ErrorTrap& t, int page, double sw, double sh, double fw, double fh) {
    auto& z = tuzhizt;
    t([&] {
        plat::Form& f = dqck();
        plat::Control& frame = f.control("Picframe");
        if (page == kPageDrawing) {
            quBuju(0, false);
            frame.setWidth(fw);
            frame.setHeight(fh);
            frame.setLeft(sw / 2 - frame.width() / 2);
            frame.setTop(sh / 2 - frame.height() / 2);
        } else if (page == kPagePrintPreview) {
            quBuju(1, true);
            frame.setLeft(z.buju[1][kLeft]);
            frame.setTop(z.buju[1][kTop]);
            // The frame must hold the whole page, whatever size an earlier page left it.
            frame.setWidth(std::max(frame.width(), z.yekuan + 210));
            frame.setHeight(std::max(frame.height(), z.yegao + 210));
        } else if (page == kPagePrintSheet) {
            quBuju(2, true);
            z.mmtwips = kMmtwips;
            frame.setLeft(z.buju[2][kLeft]);
            frame.setTop(z.buju[2][kTop]);
            frame.setWidth(z.yekuan + 210);
            frame.setHeight(z.yegao + 210);
        }
    });

    // 14. Frame limits and sheet outline.
    t([&] {
        plat::Form& f = dqck();
        plat::Control& frame = f.control("Picframe");
        z.kuangzuixiaox = sw - frame.width();
        z.kuangzuixiaoy = sh - frame.height();
        tupianBiankuang(f, "Picframe", 0);
    });
    t([&] {
        plat::Shape& s = dqck().shape("Shapezhi");
        s.move(z.yepianx, z.yepiany, z.yekuan, z.yegao);
        s.setBorderStyle(3);
    });
    t([&] {
        plat::Shape& s = dqck().shape("Shapezhix");
        s.setWidth(z.yekuan);
        s.setHeight(z.yegao);
        s.setBorderStyle(3);
    });
}

// 15. The pictures of the arrangement shown, and the value table's picture.
void tupianXianshi(ErrorTrap& t) {
    auto& z = tuzhizt;
    t([&] {
        plat::Form& f = dqck();
        z.tuxianshi1 = z.tuxianshi2 = z.tuxianshi3 = 0;
        static const char* const kPic[] = {"Picture1", "Picture2", "Picture3", "Picture4"};
        for (const char* n : kPic) tupianBiankuang(f, n, shezhixiang.xianshixuanxiang[4]);
        // The value table takes Picture2 beside a lone picture, else a picture of its own. Each picture is
        // shown or hidden once: hiding one to show it again would repaint it for nothing.
        const bool table = zbbiao.zbxianshi == 1;
        const bool tableOn2 = table && z.tubuju == 1;
        f.control("Picture1").setVisible(true);
        for (int k = 2; k <= 4; ++k) {
            const bool shown = z.tubuju >= k;
            f.control(kPic[k - 1]).setVisible(shown || (k == 2 && tableOn2));
            z.tuxianshi(k - 1) = shown ? 1 : 0;
        }
        f.control("Picsj").setVisible(table && !tableOn2);
        z.tuxianshi4 = 0;
        if (table) {
            if (tableOn2) z.tuxianshi1 = 1;
            else z.tuxianshi4 = 1;
            z.tubuju = static_cast<uint8_t>(z.tubuju + 1);
        }
    });
}

// 17. What the new drawing starts from.
void xintuChongzhi() {
    auto& z = tuzhizt;
    gongzuozt.jiange = 5;
    z.biaotimoshi = 0;
    wbkcao.jiaodianci = "picbz";
    z.tukuan2 = z.tugao2 = z.tukuan3 = z.tugao3 = 0;
    for (int k = 1; k <= 4; ++k) {
        z.shituzhongx[k] = 0.5;
        z.shituzhongy[k] = 0.5;
    }
    z.dengfenxishu1 = 0.1;
    z.dengfenxishu2 = 0.02;
    z.qiujianju = z.jianjudanwei / 3;
    z.bzling = 0;
    z.zbtubiaozhi = 0;
    z.sxsufayiyun = false;
}

// 18. Scroll bars on the print page when the frame is much larger than the screen.
void gundongtiao(ErrorTrap& t, int page, const plat::ScreenMetrics& sm, double gdj) {
    auto& z = tuzhizt;
    const double sw = sm.widthTwips, sh = sm.heightTwips;
    t([&] {
        plat::Form& f = dqck();
        plat::Control& frame = f.control("Picframe");
        plat::HScrollBar& hs = f.hScrollBar("HScroll1");
        plat::VScrollBar& vs = f.vScrollBar("VScroll1");
        // On every drawing page the frame is larger than the drawing area: the bars reach all of it.
        if (drawingPage(page) && (frame.width() > sw || frame.height() > sh)) {
            gundongtiaoFang(f);
            const double rx = frame.width() - sw, ry = frame.height() - sh;
            // The steps first: setting the value places the frame through the bars' Change.
            const GundongBu bu = gundongBu(gdj, rx, ry);
            z.gundongbux = bu.x;
            z.gundongbuy = bu.y;
            z.gundongx0 = gundongWeizhiX(gdj, 0, bu.x);
            z.gundongy0 = gundongWeizhiY(gdj, 0, bu.y);
            const auto chg = [](double v) { return static_cast<int>(std::clamp(v, 1.0, 32767.0)); };
            hs.setMin(0);
            hs.setMax(10000);
            hs.setLargeChange(chg(rx / 30));
            hs.setSmallChange(chg(rx / 60));
            vs.setMin(0);
            vs.setMax(10000);
            vs.setLargeChange(chg(ry / 30));
            vs.setSmallChange(chg(ry / 60));
            hs.setVisible(true);
            vs.setVisible(true);
            hs.setValue(hs.max() / 2);
            vs.setValue(vs.max() / 2);
            // A bar already at the middle raises no Change: place the frame from the bars all the same.
            hscroll1change();
            vscroll1change();
        } else {
            hs.setVisible(false);
            vs.setVisible(false);
        }
        huituShikou();
    });
}

}  // namespace

void cshht() {
    ErrorTrap t("  modggsub/cshht   Err.Number：", Handler::Record, 2);
    auto& z = tuzhizt;
    auto& g = gongzuozt;
    const plat::ScreenMetrics sm = plat::screen();
    const double sw = sm.widthTwips, sh = sm.heightTwips;
    const double fw = 5 * sw, fh = 5 * sh;
    const double gdj = pingmu.gundongji;
    double fx = 0, fy = 0, sx = 0, sy = 0, mx = 0, my = 0;

    // 1. Drawing area.
    z.huitukuan = sw - 100;
    z.huitugao = 0.9 * sh - gdj;

    zhizhangTian(t);
    z.mmtwips = kMmtwips;
    // The table-area rules below read haomi(8): give it its value before the first set-up finishes.
    haomiChongsuan();
    z.tianchongxishu = g.shuchumoshi == kOutputDrawing ? 9 : 8;

    // 3. Arrangement code.
    z.tubuju = tubujuMa();

    // 4. Fit of the drawing page (one figure). A zero figure size is an error: recorded, never divided by.
    mx = std::min((z.bianjux + z.bianjuyou) * z.mmtwips, 5.0 / 6 * z.huitukuan);
    my = std::min((z.bianjuy + z.bianjuxia) * z.mmtwips, 5.0 / 6 * z.huitugao);
    t([&] { fx = plat::Div(z.huitukuan - mx, z.tukuan); });
    t([&] { fy = plat::Div(z.huitugao - my, z.tugao); });
    sx = fx;
    sy = fy;

    // 5. The value table beside or below the figure.
    if (zbbiao.zbxianshi == 1) zbbiaoQuyu(t, fx, fy, mx, my, sx, sy);

    // 7. Layout 0: the drawing page.
    z.shiyingbili = std::min(sx, sy);
    {
        YeBuju y;
        y.mmtwips = z.mmtwips;
        y.yekuangx = (fw - sw) / 2 + 50;
        y.kuangkuan = z.huitukuan;
        y.yekuangy = (fh - sh) / 2 + gdj;
        y.kuanggao = z.huitugao;
        y.tubili = z.tianchongxishu * z.shiyingbili / 10;
        y.yekuan = z.yekuan;
        y.yegao = z.yegao;
        y.yeneigao = z.yeneigao;
        z.tubili = y.tubili;
        cunBuju(0, y, true);
    }

    // 8. Paper check and margin.
    const Zhizhang p = jianchaZhizhang(z.zhikuan, z.zhigao, z.tuzhifangxiang);
    z.tuzhifangxiang = static_cast<uint8_t>(p.fangxiang);
    z.zhikuan = p.zhikuan;
    z.zhigao = p.zhigao;
    z.zhibianju = p.zhibianju;
    const double aspect = z.zhigao / z.zhikuan;
    const double mt = z.zhibianju * z.mmtwips;
    double xt = mt;
    t([&] { xt = std::max(mt, yejiaoGao(z.mmtwips)); });
    const double neikuan = z.zhikuan - 2 * z.zhibianju, neigao = z.zhigao - z.zhibianju - xt / z.mmtwips;

    // 9. Layout 1: the preview page fitted to the screen.
    t([&] {
        const double k = yulanFangda();
        cunBuju(1, yulanBuju(z.huitukuan * k, z.huitugao * k, gdj, aspect, mt, z.mmtwips, xt), false);
    });

    // 10. Layout 2: the print page at true size, with the largest table scale that fits the paper (11).
    {
        YeBuju y = dayinBuju(z.huitukuan, z.huitugao, gdj, z.zhikuan, z.zhigao, mt, z.mmtwips, xt);
        z.yekuan = y.yekuan;
        z.yegao = y.yegao;
        z.yepianx = 20;
        z.yepiany = 20;
        z.suofangbi = 1;
        const Bianju b = bianjuXianzhi({z.bianjux, z.bianjuy, z.bianjuyou, z.bianjuxia}, neikuan, neigao);
        z.bianjux = b.x;
        z.bianjuy = b.y;
        z.bianjuyou = b.you;
        z.bianjuxia = b.xia;
        const double aw = neikuan - (b.x + b.you);
        const double ah = neigao - kBiaotilanGaoMm - (b.y + b.xia);
        double r = 0;
        t([&] { r = std::min(plat::Div(aw, z.tukuan), plat::Div(ah, z.tugao)); });
        // No step fits (or no figure size): the scale and the step keep their values.
        if (const auto f = zhizhangShiying(r * z.mmtwips, z.mmtwips, z.suofangbiao, z.suofangjimax)) {
            z.tubili = f->tubili;
            z.suofangji = static_cast<int16_t>(f->suofangji);
            z.bilizhi = f->bilizhi;
        }
        y.tubili = z.tubili;
        cunBuju(2, y, true);
    }

    // 12. Scale of the page state.
    const int page = g.chuangkouzhuangtai;
    if (page == kPageDrawing) z.tubili = z.buju[0][kTubili];
    if (printPage(page)) z.tubili = z.buju[2][kTubili];
    z.jizhunbili = z.tubili;

    yemianKuang(t, page, sw, sh, fw, fh);

    tupianXianshi(t);

    // 16. Progress marker and the millimetre lengths.
    cuowujl.jisuanzhong = 1;
    haomiChongsuan();

    xintuChongzhi();

    gundongtiao(t, page, sm, gdj);
    zbbiao.zbyibuju = 0;
    yemianXinbuju();
}

}  // namespace bj
