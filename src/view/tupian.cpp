// Presses, drags and releases on the drawing surface, the print-page drag, the scroll bars and the
// paper options of the active family window.
#include "view/tupian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/biaotilan.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/zongguanli.h"
#include "view/btlwenzi.h"
#include "view/chuangkou.h"
#include "view/sheetcalc.h"
#include "view/tuzhi.h"
#include "view/wenbenkuang.h"

namespace bj {

namespace {

const char* const kTupian[] = {"", "Picture1", "Picture2", "Picture3", "Picture4", "Picsj"};

bool huituye() {
    const int page = gongzuozt.chuangkouzhuangtai;
    return page >= 3 && page <= 5;
}

// Start of a drag as a toggle: a second press without a release ends it instead.
void tuozhuaiKaiguan(plat::Control& c, double x, double y) {
    if (shubiao.tuozhuai == 0) {
        shubiao.tuozhuai = 1;
        shubiao.tuozhuaix = plat::Int(x);
        shubiao.tuozhuaiy = plat::Int(y);
        c.setMousePointer(plat::vbSizePointer);
    } else {
        shubiao.tuozhuai = 0;
    }
}

// Whether the picture being dragged has moved since the press.
bool tuoguo = false;

// Room of a dragged picture along one axis: from lo to hi for its near edge.
struct Fanwei {
    double lo, hi;
};
// A picture stays inside the print page's frame, its white ground clear of the frame's 2-pixel lines; on the
// drawing sheet inside the frame picture.
Fanwei tupianFanwei(bool heng, const plat::Control& p, const plat::Control& frame) {
    const Tuzhizt& z = tuzhizt;
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page == kPagePrintPreview || page == kPagePrintSheet) {
        const double bianju = 2 * (heng ? plat::screen().twipsPerPixelX : plat::screen().twipsPerPixelY);
        return heng ? Fanwei{z.yekuangx + bianju, z.yekuangx + z.kuangkuan - bianju - p.width()}
                    : Fanwei{z.yekuangy + bianju, z.yekuangy + z.yeneigao - bianju - p.height()};
    }
    return heng ? Fanwei{0, frame.width() - p.width()} : Fanwei{0, frame.height() - p.height()};
}

// The notes on the figure moved by (dx, dy), as the figure is dragged.
void wbkGentu(plat::Form& f, double dx, double dy) {
    for (int k = 1; k <= 5; ++k) {
        if (wbkcao.wbkyong[k] != 1 || wbkcao.wbkzaitu[k] != 1) continue;
        plat::Control& b = f.control("Textpic" + std::to_string(k));
        b.move(b.left() + dx, b.top() + dy);
    }
}

// Pan of picture n: it moves within its room; where it would leave it the sheet moves instead.
void tupianYidong(int n, double x, double y, const char* weizhi) {
    if (!huituye() || wbkcao.charuwenben != 0 || shubiao.tuozhuai != 1) return;
    ErrorTrap t(weizhi);
    t([&] {
        plat::Form& f = dqck();
        plat::Control& p = f.control(kTupian[n]);
        plat::Control& frame = f.control("Picframe");
        const Fanwei fx = tupianFanwei(true, p, frame), fy = tupianFanwei(false, p, frame);
        const double dx = x - shubiao.tuozhuaix;
        const double l = p.left() + dx;
        const double l0 = p.left(), t0 = p.top();
        if ((dx < 0 && l > fx.lo) || (dx > 0 && l < fx.hi)) p.setLeft(l), tuoguo = true;
        else if (dx != 0) frame.setLeft(frame.left() + dx);
        const double dy = y - shubiao.tuozhuaiy;
        const double tp = p.top() + dy;
        if ((dy < 0 && tp > fy.lo) || (dy > 0 && tp < fy.hi)) p.setTop(tp), tuoguo = true;
        else if (dy != 0) frame.setTop(frame.top() + dy);
        // The notes on the figure go with it; the release lays the notes out where it lies then.
        if (n == 1 && (p.left() != l0 || p.top() != t0)) wbkGentu(f, p.left() - l0, p.top() - t0);
    });
    t([&] { gongzuozt.shitugaidong[gongzuozt.dqshitu] = 1; });
}

// A picture dropped on the title block of a print page goes back beside it, above or to its left, whichever
// is nearer and inside the frame: the title block stays readable and the picture whole, close to where the
// user let it go.
void tupianGuiwei(int n) {
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page != kPagePrintPreview && page != kPagePrintSheet) return;
    plat::Form& f = dqck();
    if (!f.has("Picbtl")) return;
    plat::Control& p = f.control(kTupian[n]);
    const plat::Control& btl = f.control("Picbtl");
    const plat::Control& frame = f.control("Picframe");
    if (p.left() + p.width() <= btl.left() || p.top() + p.height() <= btl.top()) return;
    const Fanwei fx = tupianFanwei(true, p, frame), fy = tupianFanwei(false, p, frame);
    const double shang = btl.top() - p.height(), zuo = btl.left() - p.width();
    const bool shangKe = shang >= fy.lo, zuoKe = zuo >= fx.lo;
    if (shangKe && (!zuoKe || p.top() - shang <= p.left() - zuo)) p.setTop(shang);
    else if (zuoKe) p.setLeft(zuo);
}

}  // namespace

void picture1mousemove(int, int, double x, double y) {
    tupianYidong(1, x, y, "  modggsub/picture1mousemove   Err.Number：");
}
void picture2mousemove(int, int, double x, double y) {
    tupianYidong(2, x, y, "  modggsub/picture2mousemove   Err.Number：");
}
void Picture3MouseMove(int, int, double x, double y) {
    tupianYidong(3, x, y, "  modggsub/Picture3MouseMove  Err.Number：");
}
void Picture4MouseMove(int, int, double x, double y) {
    tupianYidong(4, x, y, "  modggsub/Picture4MouseMove  Err.Number：");
}
void PicsjMouseMove(int, int, double x, double y) { tupianYidong(5, x, y, "  modggsub/PicsjMouseMove  Err.Number："); }

void tupianmouseup(int n) {
    shubiao.tuozhuai = 0;
    if (n < 1 || n > 5) return;
    dqck().control(kTupian[n]).setMousePointer(plat::vbDefault);
    if (tuoguo) {
        ErrorTrap("  modggsub/tupianmouseup   Err.Number：")([&] {
            plat::Form& f = dqck();
            const plat::Control& p = f.control(kTupian[n]);
            tupianGuiwei(n);
            if (n != 1) return;
            // The notes went with the figure: they stand at their places on it where it lies now, so the next
            // drawing that puts the figure elsewhere (another view puts it back) sets them again.
            tuzhizt.qiantuxing = Yekuang{p.left(), p.top(), p.width(), p.height()};
            wbkBujuGaozhi();
        });
    }
    tuoguo = false;
}

void picframemousedown(int, int, double x, double y) {
    if (huituye()) {
        if (wbkcao.charuwenben == 0) {
            shubiao.tuozhuaix = x;
            shubiao.tuozhuaiy = y;
            tuozhuaiKaiguan(dqck().control("Picframe"), x, y);
        } else {
            // Text-insert mode: a rubber band for a new text box starts here.
            wbkcao.kuangqix = x;
            wbkcao.kuangqiy = y;
            shubiao.anxia = 1;
            plat::Control& sx = dqck().control("Shapex");
            sx.move(x, y, 0, 0);
            sx.setVisible(true);
        }
    }
    wbkcao.jiaodianci = "picbz";
    biaotilan.btljiaodian = 0;
    combtl();
}

void picframemousemove(int, int, double x, double y) {
    if (huituye() && wbkcao.charuwenben == 0 && shubiao.tuozhuai == 1) {
        const plat::ScreenMetrics& sm = plat::screen();
        const double sw = sm.widthTwips, sh = sm.heightTwips;
        plat::Control& frame = dqck().control("Picframe");
        const double dx = x - shubiao.tuozhuaix, dy = y - shubiao.tuozhuaiy;
        const double l = frame.left(), tp = frame.top();
        if ((dx < 0 && l > tuzhizt.kuangzuixiaox - sw * 4 / 5) || (dx > 0 && l < sw * 4 / 5)) frame.setLeft(l + dx);
        if ((dy < 0 && tp > tuzhizt.kuangzuixiaoy - sh * 4 / 5) || (dy > 0 && tp < sh * 4 / 5)) frame.setTop(tp + dy);
    } else if (shubiao.anxia == 1 && wbkcao.charuwenben == 1) {
        wbkcao.lakuang = 1;
        lakuangJuxing(x, y);
        const auto& b = wbkcao;
        dqck().control("Shapex").move(b.kuangxmin, b.kuangymin, b.kuangxmax - b.kuangxmin, b.kuangymax - b.kuangymin);
    }
}

void picframemouseup(int, int, double x, double y) {
    auto& b = wbkcao;
    if (shubiao.anxia == 1 && b.charuwenben == 1) {
        shubiao.anxia = 0;
        b.lakuang = 0;
        gongzuozt.shitugaidong[gongzuozt.dqshitu] = 1;
        // A band under 300 twips either way makes no box.
        if (std::fabs(x - b.kuangqix) < 300 || std::fabs(y - b.kuangqiy) < 300) {
            dqck().control("Shapex").setVisible(false);
            return;
        }
        b.charuwenben = 1;
        fangWenbenkuang(x, y);
    }
    shubiao.tuozhuai = 0;
    dqck().control("Picframe").setMousePointer(plat::vbDefault);
}

namespace {
// How far the composed sheet moved since the press on it, in twips: a press that moved it by less than a
// few pixels was a click, not a drag.
double dayinYidong = 0;
constexpr double kDianjiXiangsu = 4;
}  // namespace

void picdayinmousedown(int, int, double x, double y) {
    shubiao.anxia = 1;
    shubiao.tuozhuaix = plat::Int(x);
    shubiao.tuozhuaiy = plat::Int(y);
    dayinYidong = 0;
    dqck().control("Picdayin").setMousePointer(plat::vbSizePointer);
}

void picdayinmousemove(int, int, double x, double y) {
    const int page = gongzuozt.chuangkouzhuangtai;
    if ((page != 3 && page != 5) || shubiao.anxia != 1) return;
    plat::Form& f = dqck();
    plat::Control& p = f.control("Picdayin");
    plat::Control& s = f.control("Shapezhix");
    const double dx = x - shubiao.tuozhuaix, dy = y - shubiao.tuozhuaiy;
    p.move(p.left() + dx, p.top() + dy);
    s.move(s.left() + dx, s.top() + dy);
    dayinYidong += std::fabs(dx) + std::fabs(dy);
}

void picdayinmouseup(int button, int, double x, double y) {
    const bool dianji = shubiao.anxia == 1 && button == plat::vbLeftButton &&
                        dayinYidong < kDianjiXiangsu * plat::screen().twipsPerPixelX;
    shubiao.anxia = 0;
    plat::Form& f = dqck();
    f.control("Picdayin").setMousePointer(plat::vbDefault);
    // A click into a title-block cell of the composed print sheet: the cells look open, so the sheet goes back
    // to its layout, as 排版 takes it, with that cell ready for typing. The sheet's (0, 0) is the frame's
    // (20, 20).
    if (!dianji || dayinsz.dayintuhecheng != 1 || !printPage(gongzuozt.chuangkouzhuangtai)) return;
    ErrorTrap("  modggsub/picdayinmouseup   Err.Number：")([&] {
        const int i = btlGeAt(f, x + 20, y + 20);
        if (i <= 0) return;
        dayintuShouhui();
        if (dayinsz.dayintuhecheng == 0) f.control("Textbtl", i).setFocus();
    });
}

namespace {
// A scroll bar moved to v, across (heng) or down: the sheet, or the print page with its outline, to qi - v bu
// on that axis.
void gundongDao(plat::Form& f, bool heng, double v, double qi, double bu) {
    const float weizhi = static_cast<float>(qi - v * bu);
    const auto fang = [heng](plat::Control& c, double z) { heng ? c.setLeft(z) : c.setTop(z); };
    if (dayinsz.dayintuhecheng == 0) {
        fang(f.control("Picframe"), weizhi);
    } else {
        plat::Control& p = f.control("Picdayin");
        fang(p, weizhi);
        fang(f.control("Shapezhix"), (heng ? p.left() : p.top()) - 20);
    }
}
}  // namespace

void hscroll1change() {
    plat::Form& f = dqck();
    gundongDao(f, true, f.hScrollBar("HScroll1").value(), tuzhizt.gundongx0, tuzhizt.gundongbux);
}

void vscroll1change() {
    plat::Form& f = dqck();
    gundongDao(f, false, f.vScrollBar("VScroll1").value(), tuzhizt.gundongy0, tuzhizt.gundongbuy);
}

void gundonglun(int delta, bool horizontal) {
    ErrorTrap t("  modggsub/gundonglun   Err.Number：");
    t([&] {
        plat::Form& f = dqck();
        if (!huituye()) return;
        plat::ScrollBar& bar = horizontal ? static_cast<plat::ScrollBar&>(f.hScrollBar("HScroll1"))
                                          : static_cast<plat::ScrollBar&>(f.vScrollBar("VScroll1"));
        if (!bar.visible()) return;
        // A notch scrolls the desktop's lines a notch, as other programs do; a bar that moves nothing of
        // the sheet a fortieth of its range.
        const plat::ScreenMetrics& sm = plat::screen();
        const double zhang = horizontal ? tuzhizt.gundongbux : tuzhizt.gundongbuy;
        const double xiangsu = horizontal ? sm.twipsPerPixelX : sm.twipsPerPixelY;
        const double hang = plat::wheelScrollLines() * plat::kWheelLinePixels * xiangsu;
        const double bu = (zhang > 0 ? hang / zhang : (bar.max() - bar.min()) / 40.0) * delta / 120.0;
        bar.setValue(static_cast<int>(
            std::clamp(std::lround(bar.value() - bu), static_cast<long>(bar.min()), static_cast<long>(bar.max()))));
    });
}

double anniulanDi(const plat::Form& f) {
    double di = pingmu.gundongji;
    for (const plat::Control* c : f.controls()) {
        if (c->kind() != plat::Kind::CommandButton || !c->visible() || c->container()) continue;
        const std::string& n = c->name();
        if (n == "Comzbsj" || n == "Comdgbtl" || n == "Comygbtl") continue;
        di = std::max(di, c->top() + c->height());
    }
    return di;
}

void gundongtiaoFang(plat::Form& f) {
    const plat::ScreenMetrics& sm = plat::screen();
    const double sb = sm.scrollBarWidthTwips, gdj = pingmu.gundongji;
    plat::HScrollBar& hs = f.hScrollBar("HScroll1");
    plat::VScrollBar& vs = f.vScrollBar("VScroll1");
    hs.move(sm.workLeft, sm.workTop + sm.workHeight - sb - 680, sm.workWidth - sb, 300);
    vs.move(sm.workWidth - sb, gdj, sb, hs.top() - gdj);
}

void gundongFanwei() {
    ErrorTrap t("  modggsub/gundongFanwei   Err.Number：");
    t([&] {
        plat::Form& f = dqck();
        if (!huituye()) return;
        plat::HScrollBar& hs = f.hScrollBar("HScroll1");
        plat::VScrollBar& vs = f.vScrollBar("VScroll1");
        // The sheet as it lies on what the bars move: the composed sheet itself, else the frame's pictures,
        // texts and outlines on show.
        const bool zengtu = dayinsz.dayintuhecheng == 1;
        plat::Control& yi = f.control(zengtu ? "Picdayin" : "Picframe");
        double x0 = 0, y0 = 0, x1 = yi.width(), y1 = yi.height();
        if (!zengtu) {
            x0 = y0 = 1e300;
            x1 = y1 = -1e300;
            for (const plat::Control* c : f.controls()) {
                if (c->container() != &yi || !c->visible()) continue;
                x0 = std::min(x0, c->left());
                y0 = std::min(y0, c->top());
                x1 = std::max(x1, c->left() + c->width());
                y1 = std::max(y1, c->top() + c->height());
            }
            if (x0 > x1) return;
        }
        const double dingbian = anniulanDi(f);
        if (!hs.visible() || !vs.visible()) {
            // A page laid out within the screen that still reaches past the window gets the bars too.
            if (yi.left() + x0 >= 0 && yi.left() + x1 <= f.scaleWidth() && yi.top() + y0 >= dingbian &&
                yi.top() + y1 <= f.scaleHeight())
                return;
            gundongtiaoFang(f);
            hs.setMin(0);
            hs.setMax(10000);
            vs.setMin(0);
            vs.setMax(10000);
            hs.setLargeChange(500);
            hs.setSmallChange(100);
            vs.setLargeChange(500);
            vs.setSmallChange(100);
            tuzhizt.gundongbux = tuzhizt.gundongbuy = 0;
            hs.setVisible(true);
            vs.setVisible(true);
        }
        // At value 0 the sheet's top-left lies at the drawing area's top-left (or where the sheet lies, if
        // further in), at the largest value its bottom-right at the area's bottom-right (or where it lies); a
        // sheet narrower than the area keeps its place, moved in only as far as it reaches out.
        constexpr double bianju = 120;
        const auto fanwei = [&](double qidian, double zhongdian, double dangqian, double a0, double a1,
                                double& yuandian, double& bu, plat::ScrollBar& bar) {
            const double zuoxian = a0 + bianju - qidian, youxian = a1 - bianju - zhongdian;
            if (zuoxian <= youxian) {
                bu = 0;
                yuandian = std::clamp(dangqian, zuoxian, youxian);
            } else {
                const double zuida = std::max(zuoxian, dangqian), zuixiao = std::min(youxian, dangqian);
                bu = (zuida - zuixiao) / 10000;
                yuandian = zuida;
            }
            const double v = bu > 0 ? (yuandian - dangqian) / bu : 0;
            bar.setValue(static_cast<int>(std::clamp(std::lround(v), 0L, 10000L)));
        };
        fanwei(x0, x1, yi.left(), 0, vs.left(), tuzhizt.gundongx0, tuzhizt.gundongbux, hs);
        fanwei(y0, y1, yi.top(), dingbian, hs.top(), tuzhizt.gundongy0, tuzhizt.gundongbuy, vs);
        // A value unchanged raises no Change: place the sheet from the bars all the same.
        hscroll1change();
        vscroll1change();
    });
    huituShikou();
}

void huituShikou() {
    plat::Form& f = dqck();
    const plat::Control& hs = f.control("HScroll1");
    const plat::Control& vs = f.control("VScroll1");
    const double kuan = vs.visible() ? vs.left() : f.scaleWidth();
    const double gao = hs.visible() ? hs.top() : f.scaleHeight();
    for (const char* n : {"Picframe", "Picdayin", "Shapezhix"})
        if (f.has(n)) f.control(n).setPaintBound(0, 0, kuan, gao);
}

void opzhihaoclick(int index) {
    tuzhizt.zhizhanghao = static_cast<int16_t>(index < 0 || index > 4 ? 4 : index);
    if (gouzi().zhizhangGaibian) gouzi().zhizhangGaibian();
}

void optzfxclick(int index) {
    tuzhizt.tuzhifangxiang = index != 0 ? 1 : 0;
    if (gouzi().zhizhangGaibian) gouzi().zhizhangGaibian();
}

void Pictxzbjs() {
    auto& g = gongzuozt;
    ErrorTrap t("  modggsub/Pictxzbjs  Err.Number：");
    bool moved = false;
    t([&] { moved = g.shitugaidong[g.dqshitu] != 0; });
    if (!moved) return;
    auto& z = tuzhizt;
    for (int k = 1; k <= 5; ++k) {
        if (k > 1 && z.tuxianshi(k - 1) != 1) continue;
        // A sheet not laid out yet (zero frame) is recorded; the fraction keeps its old value.
        t([&] {
            const plat::Control& p = dqck().control(kTupian[k]);
            z.shituzhongx[k] = plat::Div(p.left() + p.width() / 2 - z.yekuangx, z.kuangkuan);
            z.shituzhongy[k] = plat::Div(p.top() + p.height() / 2 - z.yekuangy, z.kuanggao);
        });
    }
    // Boxes still being edited are committed. Their places are not taken here: each was recorded where the
    // user let it go, and where it stands now may be a place the last layout pushed it to.
    if (wbkcao.charuwenben == 1) t([] { crtxttohuitu(); });
    t([&] { g.shitugaidong[g.dqshitu] = 0; });
}

namespace {

Juxing juxing(const plat::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// The pictures the layout shows, by number (1..4 Picture1..4, 5 Picsj); in text-insert mode their still
// copies stand in their places.
bool tupianZai(plat::Form& f, int n) { return f.has(kTupian[n]) && (n == 1 || tuzhizt.tuxianshi(n - 1) == 1); }

// Where the note r lies by picture p, on which mo is drawn: on the drawing, on the blank part of the picture, or
// clear of it on the side it is farthest out on.
uint8_t pangbian(const Juxing& r, const Juxing& p, const Juxing& mo) {
    if (r.xiangjiao(mo)) return kNotePangShang;
    if (r.xiangjiao(p)) return kNotePangKongbai;
    const double ju[] = {p.y - (r.y + r.gao), r.y - (p.y + p.gao), p.x - (r.x + r.kuan), r.x - (p.x + p.kuan)};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (ju[i] > ju[best]) best = i;
    return static_cast<uint8_t>(kNotePangAbove + best);
}

}  // namespace

namespace {

Juxing yekuang() {
    const Tuzhizt& z = tuzhizt;
    return {z.yekuangx, z.yekuangy, z.kuangkuan, z.kuanggao};
}

// The title block of a print page, which no note covers; none on the drawing page. (The layout places the
// notes before it shows the page's controls.)
std::optional<Juxing> biaotilanKuang(plat::Form& f) {
    if (!printPage(gongzuozt.chuangkouzhuangtai) || !f.has("Picbtl")) return std::nullopt;
    return juxing(f.control("Picbtl"));
}

// The frame a note is kept in: on a print page the whole page frame, the strip beside the title block included
// (the title block itself is kept clear of on its own); on the drawing page the drawing frame.
Juxing wbkKuang(plat::Form& f) {
    if (!biaotilanKuang(f)) return yekuang();
    const Tuzhizt& z = tuzhizt;
    return {z.yekuangx, z.yekuangy, z.kuangkuan, std::max(z.kuanggao, z.yeneigao)};
}

// What is drawn on picture n (for the figure: the pattern, its dimensions and caption): the ink on it, in the
// frame's coordinates; none (no size) where nothing is drawn on it.
Juxing tupianMo(plat::Form& f, int n) {
    const plat::PictureBox& p = f.pictureBox(kTupian[n]);
    constexpr double wu = std::numeric_limits<double>::infinity();
    const plat::InkRect r = p.canvas().inkExtent({wu, wu, -wu, -wu});
    const double x0 = std::max(r.x0, 0.0), y0 = std::max(r.y0, 0.0);
    const double x1 = std::min(r.x1, p.width()), y1 = std::min(r.y1, p.height());
    if (!(x1 > x0 && y1 > y0)) return {};
    return {p.left() + x0, p.top() + y0, x1 - x0, y1 - y0};
}

// Something a note is kept clear of, and by how much.
struct Zhangai {
    Juxing r;
    double jian;
};

bool kongxian(const Juxing& r, const std::vector<Zhangai>& zhangai) {
    // A box put against an obstacle's edge touches it, rounding aside.
    constexpr double e = 0.01;
    const Juxing n{r.x + e, r.y + e, r.kuan - 2 * e, r.gao - 2 * e};
    return std::none_of(zhangai.begin(), zhangai.end(), [&](const Zhangai& z) {
        return n.xiangjiao({z.r.x - z.jian, z.r.y - z.jian, z.r.kuan + 2 * z.jian, z.r.gao + 2 * z.jian});
    });
}

// Whether a point is covered by open runs added to and taken from it, and the run of covered points round it:
// the points are those of a sorted list, each with the gap after it; a run (s, t) covers the gaps and points
// strictly between its ends, so that runs that only touch leave their common end uncovered.
class Fugai {
public:
    // Units 2i: point i; 2i + 1: the gap after it. All uncovered.
    void chong(size_t dian) {
        n_ = dian == 0 ? 1 : 2 * dian - 1;
        zui_.assign(4 * n_, 0);
        jia_.assign(4 * n_, 0);
    }
    // Run from point a to point b (a < b) added (d = 1) or taken away (d = -1).
    void jia(size_t a, size_t b, int d) {
        if (a < b) jia(1, 0, n_ - 1, 2 * a + 1, 2 * b - 1, d);
    }
    bool gai(size_t i) const {
        size_t v = 1, l = 0, r = n_ - 1;
        const size_t u = 2 * i;
        int s = 0;
        while (l < r) {
            s += jia_[v];
            const size_t m = (l + r) / 2;
            if (u <= m) v = 2 * v, r = m;
            else v = 2 * v + 1, l = m + 1;
        }
        return s + zui_[v] > 0;
    }
    // The nearest uncovered point at or before point i, and at or after it: points, never gaps (a gap next to
    // an uncovered point is covered only by a run that covers that point too), and the first and last points
    // are never covered.
    size_t qian(size_t i) const { return static_cast<size_t>(zuihou(1, 0, n_ - 1, 2 * i, 0)) / 2; }
    size_t hou(size_t i) const { return static_cast<size_t>(zuixian(1, 0, n_ - 1, 2 * i, 0)) / 2; }

private:
    void jia(size_t v, size_t l, size_t r, size_t a, size_t b, int d) {
        if (a <= l && r <= b) {
            zui_[v] += d;
            jia_[v] += d;
            return;
        }
        const size_t m = (l + r) / 2;
        if (a <= m) jia(2 * v, l, m, a, b, d);
        if (b > m) jia(2 * v + 1, m + 1, r, a, b, d);
        zui_[v] = jia_[v] + std::min(zui_[2 * v], zui_[2 * v + 1]);
    }
    // The last unit at or before i whose count is 0, -1 for none; s: what the nodes above add.
    long zuihou(size_t v, size_t l, size_t r, size_t i, int s) const {
        if (l > i || s + zui_[v] > 0) return -1;
        if (l == r) return static_cast<long>(l);
        const size_t m = (l + r) / 2;
        const long k = zuihou(2 * v + 1, m + 1, r, i, s + jia_[v]);
        return k >= 0 ? k : zuihou(2 * v, l, m, i, s + jia_[v]);
    }
    long zuixian(size_t v, size_t l, size_t r, size_t i, int s) const {
        if (r < i || s + zui_[v] > 0) return -1;
        if (l == r) return static_cast<long>(l);
        const size_t m = (l + r) / 2;
        const long k = zuixian(2 * v, l, m, i, s + jia_[v]);
        return k >= 0 ? k : zuixian(2 * v + 1, m + 1, r, i, s + jia_[v]);
    }
    size_t n_ = 1;
    std::vector<int> zui_, jia_;  // a node's least count below it, and what it adds to all of them
};

// The top-left of the place for box r nearest to where it stands (the distance moved across plus the distance
// moved down), inside the frame kuang and clear of every obstacle, among the places in the window chuang where
// one is given; none where there is no such place. Across, the nearest place lies where the box stands or against
// an edge of the frame or of an obstacle (qitaLie: the edges in the window of those left out of zhangai as not
// reaching it); in each such column the obstacles it meets block runs of heights, and the nearest height is
// where the box stands or at the end of the run that holds it. The columns are gone through from left to right,
// each obstacle's run added at the first column it meets and taken away after the last: a column costs what
// changes from the one before, not what it meets.
std::optional<std::pair<double, double>> zuijinLie(const Juxing& r, const Juxing& kuang,
                                                   const std::vector<Zhangai>& zhangai,
                                                   const std::optional<Juxing>& chuang = std::nullopt,
                                                   const std::vector<double>& qitaLie = {}) {
    // Kept from one search to the next: a layout searches many times, and memory taken anew is paged in anew.
    struct Lan {
        size_t c0, c1;  // the columns it meets, c0 up to before c1
        double s, t;
        size_t a = 0, b = 0;  // s and t among the heights
    };
    static std::vector<double> lie, gao;
    static std::vector<Lan> lan;
    static std::vector<size_t> shu, bian;
    static std::vector<double> zai;
    static Fugai fg;
    // A box put against an obstacle's edge touches it, rounding aside.
    constexpr double e = 0.01;
    const double xlo = kuang.x, xhi = kuang.x + kuang.kuan - r.kuan;
    const double ylo = kuang.y, yhi = kuang.y + kuang.gao - r.gao;
    // Only the places inside the window, where one is given.
    const double wx0 = chuang ? chuang->x : xlo, wx1 = chuang ? chuang->x + chuang->kuan : xhi;
    const double wy0 = chuang ? chuang->y : ylo, wy1 = chuang ? chuang->y + chuang->gao : yhi;
    // The columns from left to right.
    lie.clear();
    for (const double b : {std::clamp(r.x, xlo, xhi), xlo, xhi})
        if (b >= wx0 && b <= wx1) lie.push_back(b);
    for (const Zhangai& z : zhangai)
        for (const double b : {z.r.x - z.jian - r.kuan, z.r.x + z.r.kuan + z.jian})
            if (b >= xlo && b <= xhi && b >= wx0 && b <= wx1) lie.push_back(b);
    lie.insert(lie.end(), qitaLie.begin(), qitaLie.end());
    if (lie.empty()) return std::nullopt;
    std::sort(lie.begin(), lie.end());
    lie.erase(std::unique(lie.begin(), lie.end()), lie.end());
    const double y = std::clamp(r.y, ylo, yhi);
    // Each obstacle's run and the columns it meets; the heights where runs begin and end.
    lan.clear();
    gao.assign(1, y);
    for (const Zhangai& z : zhangai) {
        const double x0 = z.r.x - z.jian, x1 = z.r.x + z.r.kuan + z.jian;
        const double s = z.r.y - z.jian - r.gao + e, t = z.r.y + z.r.gao + z.jian - e;
        // A column x meets it where x + e < x1 and x + r.kuan - e > x0: a run of the columns in order.
        const auto c0 = std::partition_point(lie.begin(), lie.end(), [&](double x) { return !(x + r.kuan - e > x0); });
        const auto c1 = std::partition_point(c0, lie.end(), [&](double x) { return x + e < x1; });
        if (c0 == c1 || !(s < t)) continue;
        lan.push_back({static_cast<size_t>(c0 - lie.begin()), static_cast<size_t>(c1 - lie.begin()), s, t});
        gao.push_back(s);
        gao.push_back(t);
    }
    std::sort(gao.begin(), gao.end());
    gao.erase(std::unique(gao.begin(), gao.end()), gao.end());
    const auto hao = [&](double v) {
        return static_cast<size_t>(std::lower_bound(gao.begin(), gao.end(), v) - gao.begin());
    };
    for (Lan& z : lan) z.a = hao(z.s), z.b = hao(z.t);
    // The runs that change at each column, by column: shu[c] up to shu[c + 1] in bian.
    const size_t nl = lie.size();
    shu.assign(nl + 2, 0);
    for (const Lan& z : lan) ++shu[z.c0 + 1], ++shu[z.c1 + 1];
    for (size_t c = 1; c < shu.size(); ++c) shu[c] += shu[c - 1];
    bian.resize(2 * lan.size());
    for (size_t i = 0; i < lan.size(); ++i) bian[shu[lan[i].c0]++] = i, bian[shu[lan[i].c1]++] = i;
    for (size_t c = shu.size() - 1; c > 0; --c) shu[c] = shu[c - 1];
    shu[0] = 0;
    // Each column's place: where the box stands where no run holds it, else against an end of the run that
    // does; none (NaN) where neither end is inside the frame, or the place is outside the window (the obstacles
    // given must then hold every run that reaches as near to where the box stands as the window's far side).
    const size_t yh = hao(y);
    fg.chong(gao.size());
    zai.assign(nl, std::numeric_limits<double>::quiet_NaN());
    for (size_t c = 0; c < nl; ++c) {
        for (size_t k = shu[c]; k < shu[c + 1]; ++k) {
            const Lan& z = lan[bian[k]];
            fg.jia(z.a, z.b, z.c0 == c ? 1 : -1);
        }
        if (!fg.gai(yh)) {
            zai[c] = y;
        } else {
            const double s = gao[fg.qian(yh)], t = gao[fg.hou(yh)];
            if (s - e >= ylo && (t + e > yhi || y - s <= t - y)) zai[c] = s - e;
            else if (t + e <= yhi) zai[c] = t + e;
        }
        if (!(zai[c] >= wy0 && zai[c] <= wy1)) zai[c] = std::numeric_limits<double>::quiet_NaN();
    }
    // The nearest of them, the columns taken by their distance across, from where the box stands outwards.
    std::optional<std::pair<double, double>> best;
    double bestJu = std::numeric_limits<double>::infinity();
    size_t you = static_cast<size_t>(std::lower_bound(lie.begin(), lie.end(), r.x) - lie.begin()), zuo = you;
    while (zuo > 0 || you < nl) {
        const bool xiangyou = zuo == 0 || (you < nl && lie[you] - r.x <= r.x - lie[zuo - 1]);
        const size_t c = xiangyou ? you++ : --zuo;
        const double dx = std::fabs(lie[c] - r.x);
        if (dx >= bestJu) break;
        if (std::isnan(zai[c])) continue;
        const double ju = dx + std::fabs(zai[c] - r.y);
        if (ju < bestJu) best = {lie[c], zai[c]}, bestJu = ju;
    }
    return best;
}

// A cell of a grid over the places of a box's top-left: its places, and how far the nearest of them is from
// where the box stands.
struct Gezi {
    Juxing r;
    double ju;
};

// The cells of a grid over the places of box r's top-left in the frame that may hold a place clear of the
// obstacles: those not wholly inside one obstacle's run of the columns it meets. An edge within rounding of
// another obstacle's counts as the other's, so the runs are taken that much narrower; none where every cell
// is covered.
void kongGezi(const Juxing& r, const Juxing& kuang, const std::vector<Zhangai>& zhangai, std::vector<Gezi>& kong) {
    kong.clear();
    constexpr double e = 0.01, bian = 2 * e + 0.05;
    const double xlo = kuang.x, xhi = kuang.x + kuang.kuan - r.kuan;
    const double ylo = kuang.y, yhi = kuang.y + kuang.gao - r.gao;
    constexpr int G = 64;
    const int gx = xhi > xlo ? G : 1, gy = yhi > ylo ? G : 1;
    // Cell i of g spans edge i to edge i + 1.
    std::array<double, G + 1> bx{}, by{};
    for (int i = 0; i <= G; ++i) {
        bx[static_cast<size_t>(i)] = i >= gx ? xhi : xlo + (xhi - xlo) * i / gx;
        by[static_cast<size_t>(i)] = i >= gy ? yhi : ylo + (yhi - ylo) * i / gy;
    }
    const auto X = [&](int i) { return bx[static_cast<size_t>(i)]; };
    const auto Y = [&](int j) { return by[static_cast<size_t>(j)]; };
    const double kx = xhi > xlo ? gx / (xhi - xlo) : 0, ky = yhi > ylo ? gy / (yhi - ylo) : 0;
    // The cells from the first whose low edge is at or past a to the last whose high edge is at or before b,
    // from a first guess of the cells being equal.
    const auto nei = [](int g, double a, double b, double lo, double hi, double k1, const auto& E, int& i0, int& i1) {
        const auto cai = [&](double v) {
            if (!(hi > lo)) return v < lo ? 0 : g;
            const double q = std::floor((v - lo) * k1);
            return !(q >= 0) ? 0 : q > g ? g : static_cast<int>(q);
        };
        int k = cai(a);
        while (k > 0 && E(k - 1) >= a) --k;
        while (k <= g && E(k) < a) ++k;
        i0 = std::min(k, g);
        k = cai(b);
        while (k < g && E(k + 1) <= b) ++k;
        while (k >= 0 && E(k) > b) --k;
        i1 = std::min(k - 1, g - 1);
    };
    // How many runs cover each cell, as differences from the cell before and the one above.
    static std::vector<int> gai;
    gai.assign(static_cast<size_t>((gx + 1) * (gy + 1)), 0);
    const auto at = [&](int i, int j) -> int& { return gai[static_cast<size_t>(j * (gx + 1) + i)]; };
    for (const Zhangai& z : zhangai) {
        const double x0 = z.r.x - z.jian - r.kuan + e, x1 = z.r.x + z.r.kuan + z.jian - e;
        const double s = z.r.y - z.jian - r.gao + e, t = z.r.y + z.r.gao + z.jian - e;
        int i0, i1, j0, j1;
        nei(gx, x0 + bian, x1 - bian, xlo, xhi, kx, X, i0, i1);
        nei(gy, s + bian, t - bian, ylo, yhi, ky, Y, j0, j1);
        if (i0 > i1 || j0 > j1) continue;
        ++at(i0, j0), --at(i1 + 1, j0), --at(i0, j1 + 1), ++at(i1 + 1, j1 + 1);
    }
    std::array<int, G + 1> lie{};
    for (int j = 0; j < gy; ++j) {
        int hang = 0;
        for (int i = 0; i < gx; ++i) {
            hang += at(i, j);
            lie[static_cast<size_t>(i)] += hang;
            if (lie[static_cast<size_t>(i)] > 0) continue;
            const double dx = std::max({0.0, X(i) - r.x, r.x - X(i + 1)});
            const double dy = std::max({0.0, Y(j) - r.y, r.y - Y(j + 1)});
            kong.push_back({{X(i), Y(j), X(i + 1) - X(i), Y(j + 1) - Y(j)}, dx + dy});
        }
    }
}

// The top-left of the place for box r nearest to where it stands, inside the frame kuang and clear of every
// obstacle, as zuijinLie finds it; none where there is no such place. It is looked for only where the grid above
// leaves room, the cells nearest to the box first, each from the obstacles that reach into it, until the next
// cell is farther than the place found: an obstacle costs a look for the grid and one for each cell searched,
// the search proper only those near the place, and a sheet with no room is known by its grid alone.
std::optional<std::pair<double, double>> zuijin(const Juxing& r, const Juxing& kuang,
                                                const std::vector<Zhangai>& zhangai) {
    if (r.kuan > kuang.kuan || r.gao > kuang.gao) return std::nullopt;
    // A few obstacles are gone through at once sooner than the grid is laid.
    if (zhangai.size() < 64) return zuijinLie(r, kuang, zhangai);
    static std::vector<Gezi> gezi;
    kongGezi(r, kuang, zhangai, gezi);
    const auto jin = [](const Gezi& a, const Gezi& b) { return a.ju > b.ju; };
    std::make_heap(gezi.begin(), gezi.end(), jin);
    static std::vector<Zhangai> ta;
    static std::vector<double> bian;
    constexpr double e = 0.01;
    const double xlo = kuang.x, xhi = kuang.x + kuang.kuan - r.kuan;
    const double y = std::clamp(r.y, kuang.y, kuang.y + kuang.gao - r.gao);
    std::optional<std::pair<double, double>> best;
    double bestJu = std::numeric_limits<double>::infinity();
    while (!gezi.empty()) {
        std::pop_heap(gezi.begin(), gezi.end(), jin);
        const Gezi g = gezi.back();
        gezi.pop_back();
        if (g.ju > bestJu) break;
        // The obstacles whose runs reach into the cell's columns as near to where the box stands as the cell's
        // far side (a run of a column is known to its ends), and the edges of the others that fall in the cell:
        // columns the whole search tries too (an edge within rounding of a nearer one is a nearer place).
        const double h = std::max(std::fabs(g.r.y - y), std::fabs(g.r.y + g.r.gao - y)) + 1;
        ta.clear();
        bian.clear();
        for (const Zhangai& z : zhangai) {
            const double x0 = z.r.x - z.jian - r.kuan + e, x1 = z.r.x + z.r.kuan + z.jian - e;
            const double s = z.r.y - z.jian - r.gao + e, t = z.r.y + z.r.gao + z.jian - e;
            if (x1 > g.r.x - 1 && x0 < g.r.x + g.r.kuan + 1 && t > y - h && s < y + h) {
                ta.push_back(z);
                continue;
            }
            for (const double b : {z.r.x - z.jian - r.kuan, z.r.x + z.r.kuan + z.jian})
                if (b >= xlo && b <= xhi && b >= g.r.x && b <= g.r.x + g.r.kuan) bian.push_back(b);
        }
        const std::optional<std::pair<double, double>> at = zuijinLie(r, kuang, ta, g.r, bian);
        if (!at) continue;
        // Of two places as near, the one less far across (found first by a search of the columns from where
        // the box stands outwards), else the higher (a column's run is left at its head where both ends are
        // as near).
        const double dx = std::fabs(at->first - r.x), ju = dx + std::fabs(at->second - r.y);
        if (!best || std::tuple(ju, dx, at->second) < std::tuple(bestJu, std::fabs(best->first - r.x), best->second))
            best = at, bestJu = ju;
    }
    return best;
}

// How wide a letter of a text is as it is written, in twips: its width shared among its letters (a CJK letter
// is as wide as two of a number's digits). A note that far from a text reads apart from it, never as a further
// letter of it.
double ziKuan(const std::string& text, double kuan) {
    const long n = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return n > 0 ? kuan / static_cast<double>(n) : 0;
}

// A word of the sheet laid out now: a text drawn on picture n, where it stands on the sheet, and how wide a
// letter of it is.
struct Zi {
    Juxing r;
    int n;
    double kuan = 0;
};
std::vector<Zi> tuzhiZi(plat::Form& f) {
    std::vector<Zi> v;
    for (int n = 1; n <= 5; ++n) {
        if (!tupianZai(f, n)) continue;
        const plat::PictureBox& p = f.pictureBox(kTupian[n]);
        for (const plat::DrawOp& op : p.canvas().displayList()) {
            if (op.kind != plat::OpKind::Text && op.kind != plat::OpKind::RotatedText) continue;
            const plat::InkRect r = plat::inkBounds(op);
            v.push_back({{p.left() + r.x0, p.top() + r.y0, r.x1 - r.x0, r.y1 - r.y0}, n, ziKuan(op.text, op.w)});
        }
    }
    return v;
}

// Box b moved to the place nearest to it inside the frame, off the title block and clear of the obstacles
// given; false where there is none.
bool fangZuijin(plat::Form& f, plat::Control& b, std::vector<Zhangai> zhangai) {
    if (const std::optional<Juxing> btl = biaotilanKuang(f)) zhangai.push_back({*btl, 0});
    const std::optional<std::pair<double, double>> at = zuijin(juxing(b), wbkKuang(f), zhangai);
    if (!at) return false;
    if (at->first != b.left() || at->second != b.top()) b.move(at->first, at->second);
    return true;
}

// Whether segment (x1, y1)-(x2, y2) meets rectangle r.
bool xianJiao(double x1, double y1, double x2, double y2, const Juxing& r) {
    // Cut to the rectangle across, then see whether what is left of it meets it down.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    if (dx != 0) {
        const double a = (r.x - x1) / dx, b = (r.x + r.kuan - x1) / dx;
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
    } else if (x1 < r.x || x1 > r.x + r.kuan) {
        return false;
    }
    if (t0 > t1) return false;
    const double ya = y1 + t0 * dy, yb = y1 + t1 * dy;
    return std::max(ya, yb) >= r.y && std::min(ya, yb) <= r.y + r.gao;
}

// How near to what is drawn of the figure a note counts as on it, in millimetres of the sheet.
constexpr double kTuShangMm = 3;
// How near to a table or another view a note on the drawing page counts as beside it, in millimetres.
constexpr double kPangMm = 15;
// How much farther than a place clear of what is drawn a place clear of whole pictures may be, in millimetres.
constexpr double kYuanMm = 20;
// Twips of the sheet a millimetre.
double mmTwips() { return tuzhizt.mmtwips > 0 ? tuzhizt.mmtwips : 56.7; }

// Whether box r (frame coordinates) lies on, or within a few millimetres of, a line, dimension or text drawn of
// the figure: blank paper inside the rectangle around them is not on it.
bool tuShang(plat::Form& f, const Juxing& r) {
    const plat::PictureBox& p = f.pictureBox(kTupian[1]);
    const double ju = kTuShangMm * mmTwips();
    const Juxing q{r.x - p.left() - ju, r.y - p.top() - ju, r.kuan + 2 * ju, r.gao + 2 * ju};
    for (const plat::DrawOp& op : p.canvas().displayList()) {
        switch (op.kind) {
        case plat::OpKind::Line:
            if (xianJiao(op.x1, op.y1, op.x2, op.y2, q)) return true;
            break;
        case plat::OpKind::Box:
            for (const auto& [a, b, c, d] : {std::array{op.x1, op.y1, op.x2, op.y1},
                                             {op.x2, op.y1, op.x2, op.y2},
                                             {op.x2, op.y2, op.x1, op.y2},
                                             {op.x1, op.y2, op.x1, op.y1}})
                if (xianJiao(a, b, c, d, q)) return true;
            break;
        case plat::OpKind::Point:
        case plat::OpKind::Circle:
        case plat::OpKind::Text:
        case plat::OpKind::RotatedText: {
            const plat::InkRect b = plat::inkBounds(op);
            if (q.xiangjiao({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0})) return true;
            break;
        }
        default: break;
        }
    }
    return false;
}

// What is drawn on picture n but its words, on the sheet: the lines (a box's sides, an arc's chords), and the
// rectangles of what is filled (dots, regions, pasted pictures). Blank paper is what none of it meets, inside a
// figure's outline too.
struct Moxian {
    std::vector<std::array<double, 4>> xian;
    std::vector<Juxing> kuai;
};
Moxian moxian(plat::Form& f, int n) {
    Moxian m;
    const plat::PictureBox& p = f.pictureBox(kTupian[n]);
    const double x0 = p.left(), y0 = p.top();
    const auto xian = [&](double a, double b, double c, double d) {
        m.xian.push_back({x0 + a, y0 + b, x0 + c, y0 + d});
    };
    for (const plat::DrawOp& op : p.canvas().displayList()) {
        switch (op.kind) {
        case plat::OpKind::Line: xian(op.x1, op.y1, op.x2, op.y2); break;
        case plat::OpKind::Box:
            xian(op.x1, op.y1, op.x2, op.y1), xian(op.x2, op.y1, op.x2, op.y2);
            xian(op.x2, op.y2, op.x1, op.y2), xian(op.x1, op.y2, op.x1, op.y1);
            break;
        case plat::OpKind::Circle: {
            // Chords no farther than a tenth of a millimetre or so from the arc.
            double rx = std::fabs(op.radius), ry = rx;
            const double a = std::fabs(op.aspect);
            if (a < 1) ry *= a;
            else if (a > 1) rx /= a;
            const double s = op.arc ? op.start : 0;
            double e = op.arc ? op.end : 2 * std::numbers::pi;
            if (e <= s) e += 2 * std::numbers::pi;
            const double rr = std::max({rx, ry, 1.0});
            const int bu = std::clamp(static_cast<int>(std::ceil((e - s) * std::sqrt(rr / 40))), 4, 256);
            const auto at = [&](int i) {
                const double t = s + (e - s) * i / bu;
                return std::pair{op.x1 + rx * std::cos(t), op.y1 - ry * std::sin(t)};
            };
            for (int i = 0; i < bu; ++i) {
                const auto [ax, ay] = at(i);
                const auto [bx, by] = at(i + 1);
                xian(ax, ay, bx, by);
            }
            if (op.radiusToStart) xian(op.x1, op.y1, at(0).first, at(0).second);
            if (op.radiusToEnd) xian(op.x1, op.y1, at(bu).first, at(bu).second);
            break;
        }
        case plat::OpKind::Text:
        case plat::OpKind::RotatedText: break;
        default: {
            const plat::InkRect r = plat::inkBounds(op);
            m.kuai.push_back({x0 + r.x0, y0 + r.y0, r.x1 - r.x0, r.y1 - r.y0});
        }
        }
    }
    return m;
}

// Whether box r meets a line of what is drawn, or comes within ju of it.
bool moJiao(const Moxian& m, const Juxing& r, double ju) {
    const Juxing q{r.x - ju, r.y - ju, r.kuan + 2 * ju, r.gao + 2 * ju};
    for (const auto& [a, b, c, d] : m.xian)
        if (xianJiao(a, b, c, d, q)) return true;
    return std::any_of(m.kuai.begin(), m.kuai.end(), [&](const Juxing& k) { return q.xiangjiao(k); });
}

// The same as obstacles of the free-place search, kept ju clear of: each line cut into pieces no thicker than
// a millimetre or so across, so that the search sees the blank paper between the lines.
std::vector<Zhangai> moZhangai(const Moxian& m, double ju) {
    std::vector<Zhangai> v;
    const double hou = mmTwips();
    for (const auto& [a, b, c, d] : m.xian) {
        const double dx = c - a, dy = d - b;
        const int n = std::max(1, static_cast<int>(std::ceil(std::min(std::fabs(dx), std::fabs(dy)) / hou)));
        for (int i = 0; i < n; ++i) {
            const double xa = a + dx * i / n, ya = b + dy * i / n, xb = a + dx * (i + 1) / n, yb = b + dy * (i + 1) / n;
            v.push_back({{std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)}, ju});
        }
    }
    for (const Juxing& k : m.kuai) v.push_back({k, ju});
    return v;
}

// A text's rectangle r as an obstacle of a note's printed rows: a letter's width zi along their row from the text
// (and the few twips the way to the print may round away, the note's place and the text's each to its whole
// unit), so that they read apart from it (above or below it they are on another row), and jian clear of it.
Zhangai hengKuan(const Juxing& r, double zi, double jian) {
    const double zuo = std::max(jian, zi + 3), you = zuo;
    return {{r.x - zuo, r.y - jian, r.kuan + zuo + you, r.gao + 2 * jian}, 0};
}

// What the print writes of note box b: each row it prints, where it stands on the sheet (from the box's top
// left, the print's row pitch apart, in the print's font), and how wide a letter of it is.
struct Yinzi {
    std::vector<Juxing> hang;
    double kuan = 0;
};
Yinzi yinzi(plat::Form& f, const plat::TextBox& b, int k) {
    Yinzi y;
    const double s = std::nearbyint(b.fontSize());
    if (!(s > 0)) return y;
    static plat::Canvas ce;
    ce.setFontName(f.pictureBox("Picdayin").canvas().fontName());
    ce.setFontSize(s);
    const double gao = ce.TextHeight("字");
    // Its rows at once: each asked for alone, the box would hand over all of them each time.
    const std::vector<std::string> hang = b.lines();
    for (size_t i = 0; i < hang.size(); ++i) {
        const std::string& h = hang[i];
        // A line that starts with a control code up to the stop code ends the copy (the first note's stop code
        // is 22).
        if (!h.empty() && static_cast<unsigned char>(h[0]) <= (k == 1 ? 22 : 16)) break;
        if (h.empty()) continue;
        const double w = ce.TextWidth(h);
        y.hang.push_back({b.left(), b.top() + static_cast<double>(i) * wbkHangju(s), w, gao});
        y.kuan = std::max(y.kuan, ziKuan(h, w));
    }
    return y;
}

// Where note box b prints: the rectangle round the rows it prints; the box itself where it prints none.
Juxing yinKuang(const Yinzi& y, const Juxing& b) {
    if (y.hang.empty()) return b;
    double x0 = y.hang[0].x, y0 = y.hang[0].y, x1 = x0, y1 = y0;
    for (const Juxing& h : y.hang) {
        x0 = std::min(x0, h.x), y0 = std::min(y0, h.y);
        x1 = std::max(x1, h.x + h.kuan), y1 = std::max(y1, h.y + h.gao);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where note k in box b prints as it stands: its rows' rectangle (the box's, gao high, while it prints none).
Juxing yinKuang(plat::Form& f, const plat::Control& b, int k, double gao) {
    const Juxing r{b.left(), b.top(), b.width(), gao};
    const auto* t = dynamic_cast<const plat::TextBox*>(&b);
    return t ? yinKuang(yinzi(f, *t, k), r) : r;
}

// Note k in box b where the user put it, gao high as he made it. Where it lies (on the figure, on blank paper,
// beside a picture, over a word) is where its printed rows lie: the empty rest of a box prints nothing.
void jilu(plat::Form& f, const plat::Control& b, int k, double gao) {
    const Juxing yin = yinKuang(f, b, k, gao);
    const Juxing tu = juxing(f.control(kTupian[1]));
    for (int n = 1; n <= 5; ++n)
        wbkcao.wbkpang[k][n] = tupianZai(f, n) ? pangbian(yin, juxing(f.control(kTupian[n])), tupianMo(f, n))
                                               : static_cast<uint8_t>(kNotePangNone);
    // A note on what is drawn of the figure goes with the figure; one beside it, on the blank paper inside the
    // rectangle round it too, belongs to the sheet.
    if (wbkcao.wbkpang[k][1] == kNotePangShang && !tuShang(f, yin)) wbkcao.wbkpang[k][1] = kNotePangKongbai;
    const bool zaitu = tu.kuan > 0 && tu.gao > 0 && wbkcao.wbkpang[k][1] == kNotePangShang;
    const Juxing ji = zaitu ? tu : yekuang();
    // Nothing laid out yet (no size): the old fractions stay.
    if (ji.kuan > 0 && ji.gao > 0) {
        wbkcao.wbkzaitu[k] = zaitu ? 1 : 0;
        wbkcao.wbkxdx[k] = (b.left() + b.width() / 2 - ji.x) / ji.kuan;
        wbkcao.wbkxdy[k] = (b.top() + gao / 2 - ji.y) / ji.gao;
        if (tuzhizt.mmtwips > 0) wbkcao.wbkgaomm[k] = gao / tuzhizt.mmtwips;
        // Over a word, or as near to one as the layout keeps notes from words.
        wbkcao.wbkgaizi[k] = 0;
        const double jian = 2.0 * wbkcao.xuankuangbian;
        if (zaitu)
            for (const Zi& z : tuzhiZi(f))
                if (z.n == 1 && !kongxian(yin, {{z.r, jian}})) wbkcao.wbkgaizi[k] = 1;
    }
    // On the drawing page, a note off the figure's picture beside another picture goes with the nearest one: 排版
    // lays that picture out elsewhere on its page, and the user put the note by it, not at that place of the page.
    wbkcao.wbkfutu[k] = 0;
    const uint8_t p1 = wbkcao.wbkpang[k][1];
    if (gongzuozt.chuangkouzhuangtai != kPageDrawing || p1 == kNotePangShang) return;
    const double mm = mmTwips(), cx = b.left() + b.width() / 2, cy = b.top() + gao / 2;
    double best = kPangMm * mm;
    for (int n = 2; n <= 5; ++n) {
        if (!tupianZai(f, n) || wbkcao.wbkpang[k][n] == kNotePangShang) continue;
        const Juxing m = juxing(f.control(kTupian[n]));
        if (m.kuan <= 0 || m.gao <= 0) continue;
        const double ju = std::max({0.0, m.x - (yin.x + yin.kuan), yin.x - (m.x + m.kuan)}) +
                          std::max({0.0, m.y - (yin.y + yin.gao), yin.y - (m.y + m.gao)});
        if (ju > best) continue;
        best = ju;
        const bool you = cx > m.x + m.kuan / 2, xia = cy > m.y + m.gao / 2;
        wbkcao.wbkfutu[k] = static_cast<uint8_t>(n);
        wbkcao.wbkfubian[k] = static_cast<uint8_t>((you ? 1 : 0) | (xia ? 2 : 0));
        wbkcao.wbkfux[k] = (cx - (you ? m.x + m.kuan : m.x)) / mm;
        wbkcao.wbkfuy[k] = (cy - (xia ? m.y + m.gao : m.y)) / mm;
    }
}

}  // namespace

void wbkJilu(const plat::Control& b, int k) {
    if (k < 1 || k > 5) return;
    jilu(dqck(), b, k, b.height());
}

void wbkKuangnei(plat::Control& b) {
    plat::Form& f = dqck();
    const Juxing kuang = wbkKuang(f);
    if (kuang.kuan <= 0 || kuang.gao <= 0) return;
    if (fangZuijin(f, b, {})) return;
    // A box larger than the frame: its top-left corner inside it.
    const double x = std::max(kuang.x, std::min(b.left(), kuang.x + kuang.kuan - b.width()));
    const double y = std::max(kuang.y, std::min(b.top(), kuang.y + kuang.gao - b.height()));
    if (x != b.left() || y != b.top()) b.move(x, y);
}

namespace {

// Where the user put note k, as this layout draws the figure or the page: the top-left of box b there (its top
// where he put the top of his box, so that a box grown since hangs down from there), and the height he gave it.
struct Yonghu {
    double x, y, gao;
};
Yonghu yonghuDian(plat::Form& f, const plat::Control& b, int k) {
    const Juxing ji = wbkcao.wbkzaitu[k] == 1 ? juxing(f.control(kTupian[1])) : yekuang();
    const double gao =
        wbkcao.wbkgaomm[k] > 0 && tuzhizt.mmtwips > 0 ? wbkcao.wbkgaomm[k] * tuzhizt.mmtwips : b.height();
    double cx = ji.x + wbkcao.wbkxdx[k] * ji.kuan, cy = ji.y + wbkcao.wbkxdy[k] * ji.gao;
    // Or by the picture it was put beside, wherever this layout puts that picture.
    if (const int n = wbkcao.wbkfutu[k]; n >= 2 && n <= 5 && tupianZai(f, n)) {
        const Juxing m = juxing(f.control(kTupian[n]));
        if (m.kuan > 0 && m.gao > 0) {
            const uint8_t bian = wbkcao.wbkfubian[k];
            cx = ((bian & 1) ? m.x + m.kuan : m.x) + wbkcao.wbkfux[k] * mmTwips();
            cy = ((bian & 2) ? m.y + m.gao : m.y) + wbkcao.wbkfuy[k] * mmTwips();
        }
    }
    return {cx - b.width() / 2, cy - gao / 2, gao};
}

// Box b of note k moved to where the user put it.
void yonghuWei(plat::Form& f, plat::Control& b, int k) {
    const Yonghu u = yonghuDian(f, b, k);
    if (u.x != b.left() || u.y != b.top()) b.move(u.x, u.y);
}

// Note k typed into where box b stands: while that is where the user put it, what he types decides where it lies
// (his rows, not the empty box round them), as a move there would.
void chongpan(const plat::TextBox& b, int k) {
    plat::Form& f = dqck();
    const Yonghu u = yonghuDian(f, b, k);
    if (std::fabs(u.x - b.left()) < 0.5 && std::fabs(u.y - b.top()) < 0.5) jilu(f, b, k, u.gao);
}

}  // namespace

namespace {
// The notes the last layout could not print clear of everything, each its slot, font size and text, one after
// another; empty where it printed every note clear.
std::string wukong;
constexpr char kXiang = '\x1e', kDuan = '\x1f';
}  // namespace

bool wbkBuju() {
    plat::Form& f = dqck();
    wukong.clear();
    const Juxing kuang = wbkKuang(f);
    if (kuang.kuan <= 0 || kuang.gao <= 0) return true;
    const double jian = 2.0 * wbkcao.xuankuangbian;
    const std::vector<Zi> zi = tuzhiZi(f);
    const std::optional<Juxing> btl = biaotilanKuang(f);
    // The notes placed so far (the rectangles of their printed rows), kept apart by their selection frames, and
    // how wide a letter each prints.
    std::vector<Zhangai> yifang;
    std::vector<double> yifangZi;
    const double kaijian = wbkcao.xuankuangbian;
    // Each picture on show and what is drawn on it, and for note k those it lay clear of where the user put it.
    std::array<std::optional<Zhangai>, 6> mo, moji;
    for (int n = 1; n <= 5; ++n)
        if (tupianZai(f, n)) {
            const Juxing m = juxing(f.control(kTupian[n]));
            if (m.kuan > 0 && m.gao > 0) mo[n] = Zhangai{m, jian};
        }
    // What is drawn is looked for only where a note needs it: it reads every drawing of the pictures.
    bool youMoji = false;
    std::vector<Zhangai> pang;
    const auto pangMo = [&](int k, bool ji = false) -> const std::vector<Zhangai>& {
        if (ji && !youMoji) {
            youMoji = true;
            for (int n = 1; n <= 5; ++n)
                if (const Juxing j = mo[n] ? tupianMo(f, n) : Juxing{}; j.kuan > 0 && j.gao > 0)
                    moji[n] = Zhangai{j, jian};
        }
        pang.clear();
        for (int n = 1; n <= 5; ++n) {
            const uint8_t p = wbkcao.wbkpang[k][n];
            const std::optional<Zhangai>& z = ji ? moji[n] : mo[n];
            if (p >= kNotePangAbove && p <= kNotePangRight && z) pang.push_back(*z);
        }
        return pang;
    };
    // The lines drawn on each picture, read where a note needs them too.
    std::array<std::optional<Moxian>, 6> mx;
    const auto moX = [&](int n) -> const Moxian& {
        if (!mx[n]) mx[n] = moxian(f, n);
        return *mx[n];
    };
    // Whether note k's printed rows cross a line drawn on a picture it was not put on.
    const auto guoXian = [&](int k, const Yinzi& y, double ju) {
        for (int n = 1; n <= 5; ++n) {
            if (!mo[n] || wbkcao.wbkpang[k][n] == kNotePangShang) continue;
            for (const Juxing& h : y.hang)
                if (mo[n]->r.xiangjiao({h.x - ju, h.y - ju, h.kuan + 2 * ju, h.gao + 2 * ju}) && moJiao(moX(n), h, ju))
                    return true;
        }
        return false;
    };
    const auto kuang1 = [&](int k) -> plat::TextBox& { return f.textBox("Textpic" + std::to_string(k)); };
    std::vector<int> yaoyi;
    for (int k = 1; k <= 5; ++k) {
        if (wbkcao.wbkyong[k] != 1) continue;
        plat::TextBox& b = kuang1(k);
        yonghuWei(f, b, k);
        // It stays where its box is inside the frame and off the title block, and its printed rows are off the
        // drawings it was put clear of, on no word (but those of the drawing it was put on, where it lay over one
        // of them) and no note that stays; one put on blank paper prints on blank paper still, crossed by no line
        // this layout draws. The empty rest of its box prints nothing: it may reach over anything.
        const bool tuZi = wbkcao.wbkzaitu[k] == 1 && wbkcao.wbkgaizi[k] != 1;
        std::vector<Zhangai> zai = yifang;
        for (const Zi& z : zi)
            if (wbkcao.wbkpang[k][z.n] != kNotePangShang || (z.n == 1 && tuZi)) zai.push_back({z.r, jian});
        const std::vector<Zhangai>& pm = pangMo(k);
        zai.insert(zai.end(), pm.begin(), pm.end());
        const Yinzi y = yinzi(f, b, k);
        const Juxing yk = yinKuang(y, juxing(b));
        if (kuang.hanyou(juxing(b)) && (!btl || kongxian(juxing(b), {{*btl, 0}})) && kongxian(yk, zai) &&
            !guoXian(k, y, kaijian)) {
            yifang.push_back({yk, kaijian});
            yifangZi.push_back(y.kuan);
        } else {
            yaoyi.push_back(k);
        }
    }
    // The others, one after another, to the free place nearest on the page to where the user put it: a letter's
    // width of the sheet's text off every word of it and off the notes placed (so that it never reads as part of
    // a value, a label or another note), off the title block, and off the drawings it was put clear of where
    // there is room. One the user put on the page goes on blank paper wherever the paper has any.
    const size_t liu = yifang.size();
    for (const int k : yaoyi) {
        plat::TextBox& b = kuang1(k);
        const Yinzi yz = yinzi(f, b, k);
        const double zk = yz.kuan;
        // The place is looked for for the rectangle of its printed rows, r: its box, the rows' margins ml, mt, mr
        // and mb round it, inside the frame and off the title block.
        const Juxing bk = juxing(b);
        const Juxing r = yinKuang(yz, bk);
        const double ml = r.x - bk.x, mt = r.y - bk.y, mr = bk.x + bk.kuan - (r.x + r.kuan),
                     mb = bk.y + bk.gao - (r.y + r.gao);
        const Juxing kuangR{kuang.x + ml, kuang.y + mt, kuang.kuan - ml - mr, kuang.gao - mt - mb};
        std::optional<Zhangai> btlR;
        if (btl) btlR = Zhangai{{btl->x - mr, btl->y - mb, btl->kuan + ml + mr, btl->gao + mt + mb}, 0};
        std::vector<Zhangai> zai;
        for (size_t i = 0; i < yifang.size(); ++i)
            zai.push_back(hengKuan(yifang[i].r, std::max(yifangZi[i], zk), jian));
        for (const Zi& z : zi) zai.push_back(hengKuan(z.r, z.kuan, jian));
        if (btlR) zai.push_back(*btlR);
        // For a note of the page the lines drawn: those of the pictures it lay clear of, inside what is drawn on
        // them, are kept clear of with them where it is.
        const bool yekong = wbkcao.wbkzaitu[k] != 1;
        std::vector<Zhangai> xian, pangXian;
        if (yekong)
            for (int n = 1; n <= 5; ++n)
                if (mo[n]) {
                    const uint8_t p = wbkcao.wbkpang[k][n];
                    std::vector<Zhangai>& v = p >= kNotePangAbove && p <= kNotePangRight ? pangXian : xian;
                    const std::vector<Zhangai> m = moZhangai(moX(n), std::max(jian, zk / 2));
                    v.insert(v.end(), m.begin(), m.end());
                }
        std::vector<Zhangai> qing = zai;
        const std::vector<Zhangai>& pm = pangMo(k);
        qing.insert(qing.end(), pm.begin(), pm.end());
        qing.insert(qing.end(), xian.begin(), xian.end());
        // Clear of the pictures it lay clear of where there is room near it; else clear of what is drawn on
        // them, where that is much nearer (a place across the sheet is no place by the user's); else, for a note
        // of the page, anywhere on blank paper; else off the words alone.
        // The place found so far (none: infinitely far) and how far it is from where the user put the note.
        std::pair<double, double> at{r.x, r.y};
        double atJu = std::numeric_limits<double>::infinity();
        const double yuan = kYuanMm * mmTwips();
        const auto jinde = [&](const std::vector<Zhangai>& z, double bi) {
            if (const std::optional<std::pair<double, double>> jin = zuijin(r, kuangR, z)) {
                const double j = std::fabs(jin->first - r.x) + std::fabs(jin->second - r.y);
                if (j + bi < atJu) at = *jin, atJu = j;
            }
        };
        jinde(qing, 0);
        if (atJu > yuan) {
            std::vector<Zhangai> mozai = zai;
            const std::vector<Zhangai>& pj = pangMo(k, true);
            mozai.insert(mozai.end(), pj.begin(), pj.end());
            mozai.insert(mozai.end(), xian.begin(), xian.end());
            jinde(mozai, yuan);
        }
        if (yekong && std::isinf(atJu)) {
            std::vector<Zhangai> kongbai = zai;
            kongbai.insert(kongbai.end(), xian.begin(), xian.end());
            kongbai.insert(kongbai.end(), pangXian.begin(), pangXian.end());
            jinde(kongbai, yuan);
        }
        // No blank place: over the figure's lines.
        if (std::isinf(atJu)) jinde(zai, 0);
        if (std::isinf(atJu)) {
            std::vector<Zhangai> zhu(yifang.begin(), yifang.end());
            if (btlR) zhu.push_back(*btlR);
            // Over a word of the sheet: the paper has no room for it as it should stand.
            jinde(zhu, 0);
        }
        if (std::isinf(atJu)) wbkKuangnei(b);
        else if (at.first - ml != b.left() || at.second - mt != b.top()) b.move(at.first - ml, at.second - mt);
        yifang.push_back({{r.x + b.left() - bk.x, r.y + b.top() - bk.y, r.kuan, r.gao}, kaijian});
        yifangZi.push_back(zk);
    }
    // Judged on what the print writes: a moved note whose rows lie on a word of the sheet or on another note's
    // rows, or (one the user put on the page) cross a line drawn.
    std::array<Yinzi, 6> yin;
    for (int k = 1; k <= 5; ++k)
        if (wbkcao.wbkyong[k] == 1) yin[k] = yinzi(f, kuang1(k), k);
    for (size_t i = liu; i < yifang.size(); ++i) {
        const int k = yaoyi[i - liu];
        bool gai = wbkcao.wbkzaitu[k] != 1 && guoXian(k, yin[k], 0);
        for (const Juxing& h : yin[k].hang) {
            for (const Zi& z : zi) gai = gai || h.xiangjiao(z.r);
            for (int j = 1; j <= 5; ++j)
                if (j != k)
                    for (const Juxing& o : yin[j].hang) gai = gai || h.xiangjiao(o);
        }
        if (!gai) continue;
        const plat::TextBox& b = kuang1(k);
        wukong += std::to_string(k) + kDuan + std::to_string(std::lround(b.fontSize())) + kDuan + b.text() + kXiang;
    }
    return wukong.empty();
}

void wbkBujuGaozhi() {
    if (wbkBuju()) {
        wbkcao.wbkwukong.clear();
        return;
    }
    // Told once, where it first happens: again only where a note fails that did not when last told, or fails
    // with another text or font.
    bool xin = false;
    for (size_t a = 0, e; a < wukong.size(); a = e + 1) {
        e = wukong.find(kXiang, a);
        if (e == std::string::npos) break;
        const std::string x = wukong.substr(a, e - a + 1);
        if (wbkcao.wbkwukong.find(x) != 0 && wbkcao.wbkwukong.find(kXiang + x) == std::string::npos) xin = true;
    }
    wbkcao.wbkwukong = wukong;
    if (xin) plat::MsgBox(texts(1387), plat::vbExclamation, texts(135));
}

bool wbkHangGao(plat::TextBox& b, int k) {
    const long n = b.lineCount();
    // Its rows as the screen lays them out, and as the print sets them a row apart; no lower than the user made it.
    double gao = std::max(b.rowTop(n) + b.rowTop(0),
                          static_cast<double>(n) * wbkHangju(b.fontSize()) + 2 * wbkcao.xuankuangbian);
    if (k >= 1 && k <= 5 && wbkcao.wbkgaomm[k] > 0 && tuzhizt.mmtwips > 0)
        gao = std::max(gao, wbkcao.wbkgaomm[k] * tuzhizt.mmtwips);
    else gao = std::max(gao, b.height());
    if (std::fabs(gao - b.height()) < 0.5) return false;
    b.setHeight(gao);
    return true;
}

void wbkZhangGao(plat::TextBox& b, int k, bool dazi) {
    if (wbkcao.charuwenben == 1 && k >= 1 && k <= 5) {
        // While it is typed in, the box grows down with its text where it stands, inside the frame. Neither that
        // growth nor a place a layout or a font step gave it is his: his place and height stay as he put them,
        // and the next layout hangs the box from there.
        if (dazi) {
            chongpan(b, k);
            if (!wbkHangGao(b, 0)) return;
            wbkKuangnei(b);
            shapepicxianshi(k);
            return;
        }
        // A font step is no place of his: the box hangs from where he put it, inside the frame, and is back
        // there when the step is undone.
        if (!wbkHangGao(b, k)) return;
        yonghuWei(dqck(), b, k);
        wbkKuangnei(b);
        shapepicxianshi(k);
        return;
    }
    if (wbkHangGao(b, k)) wbkBujuGaozhi();
}

}  // namespace bj
