// The print pages after a new sheet set-up: the drawing and its value table kept inside the page frame and
// clear of the title block, and the page opened where the user sees its top-left corner.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/pingmu.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/errlog.h"
#include "view/chuangkou.h"
#include "view/sheetcalc.h"
#include "view/tupian.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

bool xinbuju = false;       // a sheet set-up ran since the last placement of a print page
bool celiang = false;       // a fit's trial draw is running
bool shihua = true;         // a fit draws the layouts it tries as trials
bool biaoFangjian = false;  // a fit gave the value table the room of the page to flow in
bool biaoJieduan = false;   // a fit gave the value table what the figure leaves of the room, cut to it

// The value table's room as a fit drew it. What the last fit left stays with its page until the next sheet
// set-up: a later draw of that page (the coordinate figure pressed again there) lays the table out as the fit
// did, not as on the drawing page.
struct Biaofangjian {
    bool fangjian = false, jieduan = false;
};
Biaofangjian quanhuaFangjian;                 // in the fit's last full draw
Biaofangjian liuxiaFangjian;                  // what the last fit left
const plat::Form* liuxiaChuangkou = nullptr;  // the window of that page, none after a set-up
int liuxiaYe = 0;                             // and its page

bool dayinye() {
    const int page = gongzuozt.chuangkouzhuangtai;
    return page == 4 || page == 5;
}

// Ink beyond a picture's edge by up to a pixel is half a pen on the edge, not cut off.
constexpr double kYichuRongxu = 15;
// The smallest font size a fit gives a value table (the font-size buttons stop at a larger one).
constexpr int kShiyingZihaoMin = 6;

Juxing juxing(const plat::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// Whatever the drawing put beyond its picture would be cut off: the picture grows by as much, its drawing
// moving along where it grows to the left or top, so that nothing moves on the sheet.
void bianju(plat::Control& p, plat::Canvas& c) {
    const plat::InkRect r = c.inkExtent({0, 0, p.width(), p.height()});
    const auto yu = [](double yichu) { return yichu > kYichuRongxu ? std::ceil(yichu) + kYichuRongxu : 0; };
    const double zuo = yu(-r.x0), shang = yu(-r.y0), you = yu(r.x1 - p.width()), xia = yu(r.y1 - p.height());
    if (zuo + shang + you + xia == 0) return;
    p.move(p.left() - zuo, p.top() - shang, p.width() + zuo + you, p.height() + shang + xia);
    c.shiftDrawing(zuo, shang);
}

// Moves a picture to r and keeps its centre as the view centre k, so that a later zoom keeps the place.
void fang(plat::Control& p, const Juxing& r, int k) {
    Tuzhizt& z = tuzhizt;
    p.move(r.x, r.y);
    z.shituzhongx[k] = plat::Div(r.x + r.kuan / 2 - z.yekuangx, z.kuangkuan);
    z.shituzhongy[k] = plat::Div(r.y + r.gao / 2 - z.yekuangy, z.kuanggao);
}

}  // namespace

void yemianXinbuju() {
    xinbuju = true;
    liuxiaChuangkou = nullptr;
}
bool yemianCeliang() { return celiang; }
namespace {
// The table's room now: a fit's own, or outside a fit the one the last fit left on this page.
Biaofangjian biaoFangjianDang() {
    if (liuxiaChuangkou && liuxiaChuangkou == &dqck() && liuxiaYe == gongzuozt.chuangkouzhuangtai)
        return liuxiaFangjian;
    return {biaoFangjian, biaoJieduan};
}
}  // namespace
bool yemianBiaoFangjian() { return biaoFangjianDang().fangjian; }
bool yemianBiaoJieduan() { return biaoFangjianDang().jieduan; }
void setYemianShihua(bool on) { shihua = on; }

namespace {

// The figure and its table fitted into the room of the page as laid out.
class Shiying {
public:
    explicit Shiying(const std::function<void()>& chonghua)
        : chonghua_(chonghua),
          f_(dqck()),
          p1_(f_.control("Picture1")),
          p2_(f_.control("Picture2")),
          c1_(f_.pictureBox("Picture1").canvas()),
          biao_(tuzhizt.tuxianshi1 == 1 && zbbiao.zbxianshi == 1),
          q_(fangjian()) {}

    // False when even the smallest zoom step leaves a collision. The fit keeps its own zoom step and table font:
    // it writes them into the records before each draw and never reads them back, so whatever a redraw sets
    // there, every pass takes the font or the step one down and the fit ends after at most as many passes as
    // there are fonts and steps.
    bool operator()() {
        Tuzhizt& z = tuzhizt;
        Zbbiao& b = zbbiao;
        bianju();
        const uint8_t weizhi0 = b.zbweizhi;
        const int zuixiao = -std::min<int>(z.suofangjimax, kSuofangjiMax);
        const int ji0 = z.suofangji;
        int ji = ji0;
        int zihao = b.zbzihao;
        const auto she = [&] {
            z.suofangji = static_cast<int16_t>(ji);
            b.zbzihao = static_cast<uint8_t>(zihao);
        };
        for (;;) {
            // The pair as drawn, centred in the room.
            if (baoliu(b.zbweizhi != 0)) return liuxia(true);
            // The table laid out anew for the room, on its own side first, then on the other.
            bool biaoDa = biao_;
            int chao = 0;  // sides on which the table alone is larger than the room
            for (const uint8_t w : {weizhi0, static_cast<uint8_t>(weizhi0 == 0 ? 1 : 0)}) {
                if (!biao_) break;
                she();
                b.zbweizhi = w;
                b.zbbiaokuan = q_.kuan;
                b.zbbiaogao = q_.gao;
                biaoFangjian = true;
                // A figure too large for the room on the table's own side is as large on the other (the figure
                // does not depend on the table): that trial only tells whether the font is made smaller.
                if (shihua && w != weizhi0 && tuTaiDa() && !(biaoDa && zihao > kShiyingZihaoMin)) {
                    jilu(zhuangtai(), false);
                    continue;
                }
                huitu(true);
                if (baoliu(w != 0)) return liuxia(true);
                if (w != 0 ? p2_.height() <= q_.gao / 2 : p2_.width() <= q_.kuan / 2) biaoDa = false;
                if (biaoChao(w != 0)) ++chao;
            }
            b.zbweizhi = weizhi0;
            // A table that takes more than half the room on either side of the figure takes the next smaller
            // font size before the figure is made smaller, down to a size still read on paper.
            if (biaoDa && zihao > kShiyingZihaoMin) {
                --zihao;
                she();
                huitu(true);
                continue;
            }
            // A coordinate table larger than the room on both sides at the smallest font is as large at every
            // smaller step (its room does not grow as the figure shrinks): no step holds every row.
            if (ji <= zuixiao || (chao == 2 && zihao <= kShiyingZihaoMin)) {
                she();
                if (biao_ && jieduan(ji0, zuixiao, weizhi0)) return liuxia(false);
                quanhua();
                return false;
            }
            --ji;
            she();
            huitu(true);
        }
    }

    // What a fit kept: the state drawn, the table's room flags and whether it held every row.
    struct Jieguo {
        std::tuple<int16_t, uint8_t, uint8_t, double, double> zhuangtai;
        bool fangjian, jieduan, hao;
    };
    const std::optional<Jieguo>& jieguo() const { return jieguo_; }

    // The state a fit kept for the same drawing, drawn in full and placed; false (nothing kept) when it no
    // longer keeps inside the room.
    bool chongyong(const Jieguo& j) {
        // The pair as the driver drew it, where that is what was kept.
        const bool huaguo = zhuangtai() == j.zhuangtai && !j.fangjian && !j.jieduan;
        sheZhuangtai(j.zhuangtai);
        biaoFangjian = j.fangjian;
        biaoJieduan = j.jieduan;
        huaguo_.reset();
        // The driver's draw kept as it is still grows by what it drew beyond its edge, as every draw of a fit.
        if (!huaguo) huitu(false);
        else bianju();
        if (!baoliu(zbbiao.zbweizhi != 0)) return false;
        jieguo_ = j;
        return true;
    }

private:
    bool liuxia(bool hao) {
        jieguo_ = Jieguo{zhuangtai(), biaoFangjian, biaoJieduan, hao};
        return hao;
    }

    // No layout holds every row even at the smallest step and font: making the figure smaller than it can be
    // read would not make room for them. The figure takes the largest step (from the paper's, ji0) at which it
    // keeps to half the room on the table's side, and the table, in the smallest font, what it leaves, cut to
    // the rows that fit there; of the two sides the one that prints more rows. False when neither side has a
    // layout that keeps inside the room.
    bool jieduan(int ji0, int zuixiao, uint8_t weizhi0) {
        Zbbiao& b = zbbiao;
        struct Xuan {
            int ji;
            uint8_t weizhi;
            double kuan, gao;
            int32_t weiyin;
        };
        std::optional<Xuan> zui;
        const uint8_t zihao = b.zbzihao;
        biaoJieduan = true;
        for (const uint8_t w : {weizhi0, static_cast<uint8_t>(weizhi0 == 0 ? 1 : 0)}) {
            const auto ban = [&](const Chicun& c) {
                return w != 0 ? c.kuan <= q_.kuan && c.gao <= q_.gao / 2 : c.kuan <= q_.kuan / 2 && c.gao <= q_.gao;
            };
            // Steps the search did not draw are drawn to learn the figure's size.
            int ji = zuixiao;
            for (int j = ji0; j > zuixiao; --j) {
                if (!chicun_.count(j)) {
                    sheJieduan(j, zihao, w, q_.kuan, q_.gao);
                    huitu(true);
                }
                const auto it = chicun_.find(j);
                if (it != chicun_.end() && ban(it->second)) {
                    ji = j;
                    break;
                }
            }
            const auto it = chicun_.find(ji);
            const Chicun c = it != chicun_.end() ? it->second : Chicun{p1_.width(), p1_.height()};
            const Xuan x{ji, w, w != 0 ? q_.kuan : q_.kuan - c.kuan, w != 0 ? q_.gao - c.gao : q_.gao, 0};
            if (x.kuan <= 0 || x.gao <= 0) continue;
            sheJieduan(x.ji, zihao, x.weizhi, x.kuan, x.gao);
            huitu(true);
            if (!anpai(w != 0)) continue;
            if (!zui || b.zbweiyinshu < zui->weiyin) zui = Xuan{x.ji, x.weizhi, x.kuan, x.gao, b.zbweiyinshu};
        }
        if (!zui) {
            biaoJieduan = false;
            return false;
        }
        sheJieduan(zui->ji, zihao, zui->weizhi, zui->kuan, zui->gao);
        huitu(false);
        return baoliu(zui->weizhi != 0);
    }
    static void sheJieduan(int ji, uint8_t zihao, uint8_t weizhi, double kuan, double gao) {
        tuzhizt.suofangji = static_cast<int16_t>(ji);
        zbbiao.zbzihao = zihao;
        zbbiao.zbweizhi = weizhi;
        zbbiao.zbbiaokuan = kuan;
        zbbiao.zbbiaogao = gao;
    }

    // What a draw depends on besides the component: the zoom step and the table's layout.
    using Zhuangtai = std::tuple<int16_t, uint8_t, uint8_t, double, double>;
    static Zhuangtai zhuangtai() {
        const Zbbiao& b = zbbiao;
        return {tuzhizt.suofangji, b.zbzihao, b.zbweizhi, b.zbbiaokuan, b.zbbiaogao};
    }
    static void sheZhuangtai(const Zhuangtai& s) {
        Zbbiao& b = zbbiao;
        std::tie(tuzhizt.suofangji, b.zbzihao, b.zbweizhi, b.zbbiaokuan, b.zbbiaogao) = s;
    }

    // The room: inside the page frame and above the title-block picture, 1 mm clear of both.
    static Juxing fangjian() {
        const Tuzhizt& z = tuzhizt;
        const double kx = z.mmtwips;
        return {z.yekuangx + kx, z.yekuangy + kx, z.kuangkuan - 2 * kx, z.kuanggao - 80 - 2 * kx};
    }

    bool chongdie() const {
        const Juxing r1 = juxing(p1_);
        if (!q_.hanyou(r1)) return true;
        return biao_ && (!q_.hanyou(juxing(p2_)) || r1.xiangjiao(juxing(p2_)));
    }
    // The pair as drawn, centred in the room with the table on side `xiamian`.
    std::optional<TuBiao> anpai(bool xiamian) const {
        return tuBiaoAnpai(q_, p1_.width(), p1_.height(), biao_ ? p2_.width() : 0, biao_ ? p2_.height() : 0, xiamian);
    }

    // Whether the layout as drawn is kept (nothing overlaps, or the pair fits centred with the table on side
    // `xiamian`). A layout learnt from a trial draw is drawn in full before it is placed: the same sizes, the
    // table's values printed.
    bool baoliu(bool xiamian) {
        const auto hao = [&] { return !chongdie() || anpai(xiamian).has_value(); };
        if (!hao()) return false;
        if (!quan_) {
            quanhua();
            if (!hao()) return false;
        }
        if (chongdie()) {
            const TuBiao a = *anpai(xiamian);
            fang(p1_, a.tu, 1);
            if (biao_) fang(p2_, a.biao, 2);
        }
        return true;
    }

    void bianju() { bj::bianju(p1_, c1_); }

    // Draws the current state, a trial (shi) only for the sizes. A draw of the state drawn last is skipped:
    // it gives the same pictures.
    void huitu(bool shi) {
        shi = shi && shihua;
        const Zhuangtai s = zhuangtai();
        if (huaguo_ == s && (quan_ || shi)) {
            jilu(s, quan_);
            return;
        }
        jilu(s, !shi);
        huaguo_ = s;
        quan_ = !shi;
        // A trial's figure is only measured: nothing of it is stored or painted.
        struct Celiang {
            plat::Canvas& c;
            Celiang(bool on, plat::Canvas& c1) : c(c1) {
                celiang = on;
                c.setMeasuring(on);
            }
            ~Celiang() {
                celiang = false;
                c.setMeasuring(false);
            }
        } g(shi, c1_);
        if (!shi) quanhuaFangjian = {biaoFangjian, biaoJieduan};
        zbbiao.zbyibuju = 0;
        // The coordinate figure lays the sheet out again unless told it still serves, which would set the
        // zoom step back to the paper's. The driver's draw before the fit laid it out in the current output
        // mode: the mode it was drawn in last is that one, though the driver records it only after the fit.
        if (gongzuozt.shuchumoshi == kOutputCoordFigure) {
            gongzuozt.bujuyouxiao = 1;
            gongzuozt.qianshuchumoshi = gongzuozt.shuchumoshi;
        }
        chonghua_();
        bianju();
        chicun_[tuzhizt.suofangji] = {p1_.width(), p1_.height()};
    }
    // The state drawn last drawn in full, where it was a trial. A skipped trial counts as drawn: the fit ends
    // on the page of one that drew every trial.
    void quanhua() {
        if (zuihouQuan_ || !zuihou_) return;
        const Zhuangtai dang = zhuangtai();
        sheZhuangtai(*zuihou_);
        huitu(false);
        sheZhuangtai(dang);
    }
    void jilu(const Zhuangtai& s, bool quan) {
        zuihou_ = s;
        zuihouQuan_ = quan;
    }

    // The coordinate table as drawn in the room on side `xiamian`, next to a figure inside the room, larger than
    // the room itself.
    bool biaoChao(bool xiamian) const {
        constexpr double e = 1;
        if (gongzuozt.shuchumoshi != kOutputCoordFigure) return false;
        return xiamian ? p1_.width() <= q_.kuan + e && p2_.height() > q_.gao + e
                       : p1_.height() <= q_.gao + e && p2_.width() > q_.kuan + e;
    }

    // The figure alone, as drawn, larger than the room: no table side or font keeps this zoom step.
    bool tuTaiDa() const {
        constexpr double e = 1;  // rounding of the places
        return p1_.width() > q_.kuan + e || p1_.height() > q_.gao + e;
    }

    const std::function<void()>& chonghua_;
    plat::Form& f_;
    plat::Control& p1_;
    plat::Control& p2_;
    plat::Canvas& c1_;
    const bool biao_;
    const Juxing q_;
    struct Chicun {
        double kuan, gao;
    };
    std::map<int, Chicun> chicun_;     // the figure's size at each zoom step drawn
    std::optional<Jieguo> jieguo_;     // what the fit kept, where it drew and placed it
    std::optional<Zhuangtai> huaguo_;  // the state drawn last in the fit
    bool quan_ = true;                 // that draw was in full (the driver's own draw before the fit is)
    std::optional<Zhuangtai> zuihou_;  // the state drawn last, or the trial skipped last
    bool zuihouQuan_ = true;
};

// What a fit depends on besides the drawing's own code: the drawing, its page and paper, the screen, the
// values drawn, and the sizes the driver's draw before the fit gave the figure and its table.
std::vector<double> shiyingJian() {
    const Gongzuozt& g = gongzuozt;
    const Tuzhizt& z = tuzhizt;
    const Canshukuai& cs = canshukuai;
    plat::Form& f = dqck();
    std::vector<double> v = {static_cast<double>(g.leixinghao),
                             static_cast<double>(g.zileixinghao),
                             static_cast<double>(g.dqshitu),
                             static_cast<double>(g.shuchumoshi),
                             static_cast<double>(g.chuangkouzhuangtai),
                             static_cast<double>(z.zhizhanghao),
                             static_cast<double>(z.tuzhifangxiang),
                             z.huitukuan,
                             z.huitugao,
                             z.mmtwips,
                             z.yekuangx,
                             z.yekuangy,
                             z.kuangkuan,
                             z.kuanggao,
                             z.tubili,
                             static_cast<double>(z.suofangji),
                             static_cast<double>(zbbiao.zbzihao),
                             static_cast<double>(zbbiao.zbweizhi),
                             static_cast<double>(zbbiao.zbxianshi),
                             static_cast<double>(z.tuxianshi1),
                             g.jiange,
                             g.jiangebili,
                             static_cast<double>(g.jiangemoshi),
                             static_cast<double>(ziti.bzzihao),
                             static_cast<double>(lunkuo.lkxiugai),
                             static_cast<double>(cs.csgeshu)};
    for (int i = 1; i <= cs.csgeshu && i <= 15; ++i) v.push_back(cs.csshuzhi[i]);
    for (const char* n : {"Picture1", "Picture2"}) {
        const plat::Control& c = f.control(n);
        v.insert(v.end(), {c.width(), c.height(), c.visible() ? 1.0 : 0.0});
    }
    return v;
}

// The last fits' keys and what each kept (the preview's enlargement with it), the latest first: a fit of the
// same drawing on the same page draws that layout once instead of trying layouts again.
struct Huancun {
    std::vector<double> jian;
    Shiying::Jieguo jieguo;
    double fangda = 1;
};
std::vector<Huancun> huancun;
constexpr size_t kHuancunShu = 4;  // the preview and the print page of two views

// A fit, or, given `chongyong`, that layout drawn where it still keeps inside the room (`yong` tells whether
// it does; nothing is tried else).
bool shiying(const std::function<void()>& chonghua, const std::optional<Shiying::Jieguo>& chongyong,
             std::optional<Shiying::Jieguo>& jieguo, bool& yong) {
    // The page as the driver drew it before the fit, or as the fit drew it last in full, is the one left.
    struct Jieshu {
        Jieshu() {
            liuxiaChuangkou = nullptr;
            quanhuaFangjian = {};
        }
        ~Jieshu() {
            biaoFangjian = false;
            biaoJieduan = false;
            liuxiaFangjian = quanhuaFangjian;
            liuxiaChuangkou = &dqck();
            liuxiaYe = gongzuozt.chuangkouzhuangtai;
        }
    } j;
    Shiying s(chonghua);
    yong = chongyong && s.chongyong(*chongyong);
    const bool hao = yong ? chongyong->hao : !chongyong && s();
    jieguo = s.jieguo();
    return hao;
}

double fangda = 1;         // the preview page's enlargement over the drawing area
uint8_t zihaoYuan = 0;     // the table's font size before a fit made it smaller, 0 none
uint8_t zihaoShiying = 0;  // the font size that fit left

// The page fit's state belongs to the page of the active family window: each window keeps its own. Whether
// a trial draw runs and whether trials are used are not: no switch happens inside a fit, and the second is
// the run's.
[[maybe_unused]] const bool dengji =
    chuangkouSuoyou(xinbuju, biaoFangjian, biaoJieduan, quanhuaFangjian, liuxiaFangjian, liuxiaChuangkou, liuxiaYe,
                    huancun, fangda, zihaoYuan, zihaoShiying);

}  // namespace

double yulanFangda() { return fangda; }

void yemianShiying(const std::function<void()>& chonghua) {
    ErrorTrap t("  modggsub/yemianShiying   Err.Number：", Handler::Record, 2);
    const uint8_t moshi = gongzuozt.shuchumoshi;
    Zbbiao& b = zbbiao;
    // A table font made smaller by a fit of a print page, and not changed since, starts from its size again.
    const auto zihaoHuifu = [&] {
        if (zihaoYuan == 0 || b.zbzihao != zihaoShiying || zihaoYuan == b.zbzihao) return false;
        b.zbzihao = zihaoYuan;
        return true;
    };
    // The drawing page has no fit: its table is in the user's font, not in the one a print page's fit chose.
    if (gongzuozt.chuangkouzhuangtai == kPageDrawing && moshi == kOutputCoordFigure) {
        if (zihaoHuifu()) {
            zihaoYuan = 0;
            t([&] { chonghua(); });
        }
        return;
    }
    if (!dayinye() || (moshi != kOutputDrawing && moshi != kOutputCoordFigure)) return;
    // A redraw of the page as laid out (the view pressed again there) keeps what it draws beyond the
    // picture's edge as the fit's draws do, so that the page is the same as after its fit.
    if (!xinbuju) {
        t([] { bianju(dqck().control("Picture1"), dqck().pictureBox("Picture1").canvas()); });
        return;
    }
    Tuzhizt& z = tuzhizt;
    if (zihaoHuifu()) t([&] { chonghua(); });
    const uint8_t zihao0 = b.zbzihao;
    bool hao = true;
    t([&] {
        const std::vector<double> jian = shiyingJian();
        std::optional<Shiying::Jieguo> chongyong, jieguo;
        const auto fangdaHou = [&] {
            gongzuozt.bujuyouxiao = 0;
            b.zbzihao = zihao0;
            chonghua();
        };
        const auto it = std::find_if(huancun.begin(), huancun.end(), [&](const Huancun& h) { return h.jian == jian; });
        if (shihua && it != huancun.end()) {
            chongyong = it->jieguo;
            if (it->fangda != 1) {
                fangda = it->fangda;
                fangdaHou();
            }
        }
        if (it != huancun.end()) huancun.erase(it);
        bool yong = false;
        hao = shiying(chonghua, chongyong, jieguo, yong);
        // A layout kept before that no longer keeps inside: the fit starts from the driver's page again.
        if (chongyong && !yong) {
            fangda = 1;
            fangdaHou();
            hao = shiying(chonghua, std::nullopt, jieguo, yong);
        }
        // A preview page too small for what it shows grows beyond the screen, a quarter at a time (a layout
        // reused is on the page it grew to).
        for (int n = 0; !hao && !yong && gongzuozt.chuangkouzhuangtai == kPagePrintPreview && n < 8; ++n) {
            fangda *= 1.25;
            fangdaHou();
            hao = shiying(chonghua, std::nullopt, jieguo, yong);
        }
        if (jieguo && shihua) {
            huancun.insert(huancun.begin(), Huancun{jian, *jieguo, fangda});
            if (huancun.size() > kHuancunShu) huancun.pop_back();
        }
    });
    // The marking-out table is the reason for the coordinate sheet: the user hears of rows the paper cannot
    // hold even at the smallest step.
    // The rows left out are named; 数据 lists them all.
    if (!hao && moshi == kOutputCoordFigure) {
        t([&] {
            const std::string wenzi = b.zbweiyin.empty() ? texts(1286) : texts(1284) + "\r\n" + b.zbweiyin;
            plat::MsgBox(wenzi + "\r\n" + texts(1285), plat::vbExclamation, texts(135));
        });
    }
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
        const double di = anniulanDi(f);
        // The page outline's corner at least at the drawing area's left edge and below the bar; a page larger
        // than the drawing area (a preview grown for what it shows) opens at that corner.
        const double zuo = z.yekuan > z.huitukuan ? 50 - z.yepianx : std::max(frame.left(), 50 - z.yepianx);
        const double shang = z.yegao > z.huitugao ? di - z.yepiany : std::max(frame.top(), di - z.yepiany);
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
