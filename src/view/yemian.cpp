// The print pages after a new sheet set-up: the drawing and its value table kept inside the page frame and
// clear of the title block, and the page opened where the user sees its top-left corner.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/tuzhizt.h"
#include "model/zbbiao.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "view/chuangkou.h"
#include "view/sheetcalc.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

bool xinbuju = false;  // a sheet set-up ran since the last placement of a print page

bool dayinye() {
    const int page = gongzuozt.chuangkouzhuangtai;
    return page == 4 || page == 5;
}

// Ink beyond a picture's edge by up to a pixel is half a pen on the edge, not cut off.
constexpr double kYichuRongxu = 15;
// The smallest font size a fit gives a value table (the font-size buttons stop at a larger one).
constexpr int kShiyingZihaoMin = 6;

Juxing juxing(const plat::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// Moves a picture to r and keeps its centre as the view centre k, so that a later zoom keeps the place.
void fang(plat::Control& p, const Juxing& r, int k) {
    Tuzhizt& z = tuzhizt;
    p.move(r.x, r.y);
    z.shituzhongx[k] = plat::Div(r.x + r.kuan / 2 - z.yekuangx, z.kuangkuan);
    z.shituzhongy[k] = plat::Div(r.y + r.gao / 2 - z.yekuangy, z.kuanggao);
}

}  // namespace

void yemianXinbuju() { xinbuju = true; }

namespace {

// The figure and its table fitted into the room of the page as laid out; false when even the smallest zoom
// step leaves a collision.
bool shiying(const std::function<void()>& chonghua) {
    Tuzhizt& z = tuzhizt;
    Zbbiao& b = zbbiao;
    plat::Form& f = dqck();
    plat::Control& p1 = f.control("Picture1");
    plat::Control& p2 = f.control("Picture2");
    const bool biao = z.tuxianshi1 == 1 && b.zbxianshi == 1;
    // The room: inside the page frame and above the title-block picture, 1 mm clear of both.
    const double kx = z.mmtwips;
    const Juxing q{z.yekuangx + kx, z.yekuangy + kx, z.kuangkuan - 2 * kx, z.kuanggao - 80 - 2 * kx};
    const auto chongdie = [&] {
        const Juxing r1 = juxing(p1);
        if (!q.hanyou(r1)) return true;
        return biao && (!q.hanyou(juxing(p2)) || r1.xiangjiao(juxing(p2)));
    };
    // The pair as drawn, centred in the room with the table on side `xiamian`.
    const auto anfang = [&](bool xiamian) {
        const auto a = tuBiaoAnpai(q, p1.width(), p1.height(), biao ? p2.width() : 0, biao ? p2.height() : 0, xiamian);
        if (!a) return false;
        fang(p1, a->tu, 1);
        if (biao) fang(p2, a->biao, 2);
        return true;
    };
    // Whatever the drawing put beyond its picture would be cut off: the picture grows by as much, its drawing
    // moving along where it grows to the left or top, so that nothing moves on the sheet.
    const auto bianju = [&] {
        plat::Canvas& c = f.pictureBox("Picture1").canvas();
        plat::InkRect r{0, 0, p1.width(), p1.height()};
        for (const plat::DrawOp& op : c.displayList()) {
            const plat::InkRect k = plat::inkBounds(op);
            r = {std::min(r.x0, k.x0), std::min(r.y0, k.y0), std::max(r.x1, k.x1), std::max(r.y1, k.y1)};
        }
        const auto yu = [](double yichu) { return yichu > kYichuRongxu ? std::ceil(yichu) + kYichuRongxu : 0; };
        const double zuo = yu(-r.x0), shang = yu(-r.y0), you = yu(r.x1 - p1.width()), xia = yu(r.y1 - p1.height());
        if (zuo + shang + you + xia == 0) return;
        p1.move(p1.left() - zuo, p1.top() - shang, p1.width() + zuo + you, p1.height() + shang + xia);
        c.shiftDrawing(zuo, shang);
    };
    // A redraw with the same scale and table layout as the one before gives the same pictures: skipped.
    std::optional<std::tuple<int, int, int, double, double>> huaguo;
    const auto huitu = [&] {
        const auto zhuangtai = std::make_tuple(int{z.suofangji}, int{b.zbzihao}, int{b.zbweizhi}, b.zbbiaokuan, b.zbbiaogao);
        if (huaguo == zhuangtai) return;
        huaguo = zhuangtai;
        b.zbyibuju = 0;
        chonghua();
        bianju();
    };
    bianju();
    const uint8_t weizhi0 = b.zbweizhi;
    const int zuixiao = -std::min<int>(z.suofangjimax, kSuofangjiMax);
    while (chongdie()) {
        if (anfang(b.zbweizhi != 0)) return true;
        // The table laid out anew for the room, on its own side first, then on the other.
        bool biaoDa = biao;
        for (const uint8_t w : {weizhi0, static_cast<uint8_t>(weizhi0 == 0 ? 1 : 0)}) {
            if (!biao) break;
            b.zbweizhi = w;
            b.zbbiaokuan = q.kuan;
            b.zbbiaogao = q.gao;
            huitu();
            if (!chongdie() || anfang(w != 0)) return true;
            if (w != 0 ? p2.height() <= q.gao / 2 : p2.width() <= q.kuan / 2) biaoDa = false;
        }
        b.zbweizhi = weizhi0;
        // A table that takes more than half the room on either side of the figure takes the next smaller
        // font size before the figure is made smaller, down to a size still read on paper.
        if (biaoDa && b.zbzihao > kShiyingZihaoMin) {
            b.zbzihao = static_cast<uint8_t>(b.zbzihao - 1);
            huitu();
            continue;
        }
        if (z.suofangji <= zuixiao) return false;
        z.suofangji = static_cast<int16_t>(z.suofangji - 1);
        huitu();
    }
    return true;
}

double fangda = 1;         // the preview page's enlargement over the drawing area
uint8_t zihaoYuan = 0;     // the table's font size before a fit made it smaller, 0 none
uint8_t zihaoShiying = 0;  // the font size that fit left

}  // namespace

double yulanFangda() { return fangda; }

void yemianShiying(const std::function<void()>& chonghua) {
    ErrorTrap t("  modggsub/yemianShiying   Err.Number：", Handler::Record, 2);
    if (!xinbuju || !dayinye() || gongzuozt.shuchumoshi != kOutputDrawing) return;
    Tuzhizt& z = tuzhizt;
    Zbbiao& b = zbbiao;
    // A table font made smaller by an earlier fit, and not changed since, starts from its size again.
    if (zihaoYuan != 0 && b.zbzihao == zihaoShiying && zihaoYuan != b.zbzihao) {
        b.zbzihao = zihaoYuan;
        t([&] { chonghua(); });
    }
    const uint8_t zihao0 = b.zbzihao;
    t([&] {
        // A preview page too small for what it shows grows beyond the screen, a quarter at a time.
        for (int n = 0; !shiying(chonghua) && gongzuozt.chuangkouzhuangtai == kPagePrintPreview && n < 8; ++n) {
            fangda *= 1.25;
            gongzuozt.bujuyouxiao = 0;
            b.zbzihao = zihao0;
            chonghua();
        }
    });
    // A grown page gets its title block anew.
    if (fangda != 1 && gouzi().dyyla) t([] { gouzi().dyyla(); });
    fangda = 1;
    zihaoYuan = b.zbzihao != zihao0 ? zihao0 : 0;
    zihaoShiying = b.zbzihao;
    // The scale reached is the page's scale: the zoom buttons step from it.
    z.jizhunbili = z.tubili;
    z.suofangbi = 1;
}

void yemianDingwei() {
    const bool xin = xinbuju;
    xinbuju = false;
    if (!xin || !dayinye()) return;
    ErrorTrap t("  modggsub/yemianDingwei   Err.Number：", Handler::Record, 2);
    t([&] {
        Tuzhizt& z = tuzhizt;
        plat::Form& f = dqck();
        plat::Control& frame = f.control("Picframe");
        // The bottom of the button bar: the buttons on show straight on the window, less the ones that drop
        // below the bar for a moment (the coordinate button, the title-block options).
        double di = pingmu.gundongji;
        for (const plat::Control* c : f.controls()) {
            if (c->kind() != plat::Kind::CommandButton || !c->visible() || c->container()) continue;
            const std::string& n = c->name();
            if (n == "Comzbsj" || n == "Comdgbtl" || n == "Comygbtl") continue;
            di = std::max(di, c->top() + c->height());
        }
        // The page outline's corner at least at the drawing area's left edge and below the bar.
        const double zuo = std::max(frame.left(), 50 - z.yepianx);
        const double shang = std::max(frame.top(), di - z.yepiany);
        frame.move(zuo, shang);
        // Scroll bars on show start where the frame is.
        plat::HScrollBar& hs = f.hScrollBar("HScroll1");
        plat::VScrollBar& vs = f.vScrollBar("VScroll1");
        if (!hs.visible() || !vs.visible() || !(z.gundongbux > 0) || !(z.gundongbuy > 0)) return;
        const double gdj = pingmu.gundongji;
        const auto zhi = [](double v) { return static_cast<int>(std::clamp(std::floor(v), 0.0, 10000.0)); };
        hs.setValue(zhi((2 * gdj - zuo) / z.gundongbux));
        vs.setValue(zhi((3 * gdj - shang) / z.gundongbuy));
        frame.move(zuo, shang);
    });
}

}  // namespace bj
