#include "typewin/framework/zongguanli.h"

#include <string>
#include <utility>

#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "platform/vb.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/errlog.h"

namespace bj {

MinglingGouzi& minglingGouzi() {
    static MinglingGouzi g;
    return g;
}

void likaiCharu() {
    if (wbkcao.charuwenben == 1 && minglingGouzi().crtxttohuitu) minglingGouzi().crtxttohuitu();
    wbkcao.charuwenben = 0;
}

namespace {

constexpr const char* kWhere = "  modggsub/zongguanli  Err.Number：";

void call(const std::function<void()>& f) {
    if (f) f();
}

// The active window's drawing driver.
void bjzktDq() {
    if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
    gongzuozt.dqchuangkou->bjzkt();
}

// A redraw, the frame shown at the end. Nothing reaches the screen before the handler returns, so the frame
// stays up while the driver draws: hiding it would only repaint the window beneath it and all it holds.
void redraw(plat::Form& w, ErrorTrap& t) {
    t([] { bjzktDq(); });
    t([&] { w.control("Picframe").setVisible(true); });
}

// Page switch that keeps the old page state.
void switchPage(uint8_t to) {
    gongzuozt.qianzhuangtai = gongzuozt.chuangkouzhuangtai;
    gongzuozt.chuangkouzhuangtai = to;
}

// The drawing comes back from a composed print sheet at (dx, dy) from the sheet's place.
void takeBackFromSheet(plat::Form& w, ErrorTrap& t, bool toPicture1) {
    t([&] {
        const plat::Control& dy = w.control("Picdayin");
        plat::Control& frame = w.control("Picframe");
        const double dx = toPicture1 ? w.control("Picture1").left() : 40;
        const double dyy = toPicture1 ? w.control("Picture1").top() : 40;
        frame.setLeft(dy.left() - dx);
        frame.setTop(dy.top() - dyy);
    });
    t([&] { w.control("Picframe").setVisible(true); });
    t([&] { w.control("Picdayin").setVisible(false); });
    t([&] { w.control("Shapezhix").setVisible(false); });
    t([] { dayinsz.dayintuhecheng = 0; });
}

void qupihuitu(plat::Form& w, ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    if (dayinsz.dayintuhecheng == 1) takeBackFromSheet(w, t, true);
    if (wbkcao.charuwenben == 1) t([] { call(minglingGouzi().crtxttohuitu); });
    if (g.chuangkouzhuangtai != kPageDrawing) {
        t([] { switchPage(kPageDrawing); });
        redraw(w, t);
        t([&] {
            plat::TextBox& b = w.textBox("Textpic1");
            if (!b.text().empty()) b.setVisible(true);
        });
    }
    t([&] { w.control("Picframe").setVisible(true); });
    t([&] { w.control("Imagetext").setVisible(false); });
    t([&] { w.control("Picture1").setVisible(true); });
    const char* const pics[] = {"Picture2", "Picture3", "Picture4"};
    const char* const bands[] = {"Imagetext2", "Imagetext3", "Imagetext4"};
    for (int k = 0; k < 3; ++k) {
        t([&] {
            const bool on = tuzhizt.tuxianshi(k + 1) == 1;
            w.control(pics[k]).setVisible(on);
            if (on) w.control(bands[k]).setVisible(false);
        });
    }
    t([&] { w.control("Picsj").setVisible(tuzhizt.tuxianshi4 == 1); });
}

void yulahuitu(plat::Form& w, ErrorTrap& t) {
    if (gongzuozt.chuangkouzhuangtai == kPagePrintPreview && wbkcao.charuwenben == 1) {
        t([] { call(minglingGouzi().crtxttohuitu); });
        return;
    }
    t([] { switchPage(kPagePrintPreview); });
    redraw(w, t);
}

void sixihuitu(plat::Form& w, ErrorTrap& t) {
    if (gongzuozt.chuangkouzhuangtai != kPagePrintSheet) {
        t([] { switchPage(kPagePrintSheet); });
        redraw(w, t);
        t([&] { w.control("Picdayin").setVisible(false); });
        t([] { dayinsz.dayintuhecheng = 0; });
        t([] { likaiCharu(); });
        return;
    }
    if (dayinsz.dayintuhecheng == 1) takeBackFromSheet(w, t, false);
    if (wbkcao.charuwenben == 1) t([] { call(minglingGouzi().crtxttohuitu); });
}

void xiatu(ErrorTrap& t) {
    Gongzuozt& g = gongzuozt;
    t([&] { g.shuchumoshi = kOutputDrawing; });
    t([] { zbbiao.zbxianshi = 0; });
    t([] { call(minglingGouzi().xiatuQingling); });
    t([&] { g.dqshitu = g.xuanshitu; });
    t([&] { g.shitu1a = 0; });
    t([] { bjzktDq(); });
    t([&] { g.qianshuchumoshi = g.shuchumoshi; });
}

void savepic(plat::Form& w, ErrorTrap& t) {
    if (dayinsz.dayintuhecheng == 0) t([] { call(minglingGouzi().zengtuyudo); });
    t([] { gongzuozt.baocunzhong = 1; });
    t([] { anniubuju(); });
    // The same dialog, naming rule and failure notice as the drawing's own save button.
    t([&] { baocunDayintu(w, kWhere); });
    t([] { gongzuozt.baocunzhong = 0; });
}

// The window whose sheet the print command composed for the print settings still open; empty: none. Each
// family window keeps its own: a command in another window takes nothing over.
std::string dayinHechengMing;
[[maybe_unused]] const bool dengjiDayin = chuangkouSuoyou(dayinHechengMing);
std::string& dayinHecheng() { return dayinHechengMing; }

// The sheet w shows, composed for printing unless it is: a preview page becomes the print page first.
void dayinHechengTuzhi(plat::Form& w, ErrorTrap& t) {
    if (dayinsz.dayintuhecheng != 0) return;
    if (gongzuozt.chuangkouzhuangtai == kPagePrintPreview) {
        t([] { switchPage(kPagePrintSheet); });
        redraw(w, t);
    }
    t([] { call(minglingGouzi().zengtuyudo); });
    if (dayinsz.dayintuhecheng == 1) dayinHecheng() = w.name();
}

// Returns false when the button bar is not to be rebuilt. Settings that could print nothing are not shown:
// the user is told why instead.
bool dayin(ErrorTrap& t) {
    const Dayinzt zengtu = dayinZhunbei();
    if (zengtu != Dayinzt::Hao) {
        t([&] { dayinWuTishi(zengtu); });
        return false;
    }
    t([] { call(minglingGouzi().formdysz); });
    return false;
}

}  // namespace

std::string bmpWenjianming(const std::string& chosen) {
    if (plat::LCase(plat::Right(chosen, 4)) == ".bmp") return chosen;
    return chosen + ".bmp";
}

bool baocunDayintu(plat::Form& w, const std::string& weizhi) {
    plat::CommonDialog dlg;
    try {
        dlg.filter = texts(92) + "(*.bmp)";
        dlg.showSave();
    } catch (const plat::RuntimeError& e) {
        jilu(weizhi, e);
        return false;
    }
    // Cancel leaves the name empty: nothing is written.
    if (dlg.fileName.empty()) return false;
    const std::string path = bmpWenjianming(dlg.fileName);
    try {
        // On a print page the sheet is the paper round the composed picture, as the screen shows it.
        const plat::PictureBox& dy = w.pictureBox("Picdayin");
        const plat::Control& zhi = w.control("Shapezhix");
        if (zhi.visible()) dy.savePictureIn(zhi, path);
        else dy.canvas().SavePicture(path);
        return true;
    } catch (const plat::RuntimeError& e) {
        jiluGaozhi(weizhi, e);
        // The user would otherwise believe the drawing saved.
        plat::MsgBox(wenjianShibai(e, path), plat::vbCritical, texts(135));
        return false;
    }
}

void zongguanli() {
    plat::Form* wp = dqForm();
    if (!wp) return;
    plat::Form& w = *wp;
    ErrorTrap t(kWhere);
    const std::string word = gongzuozt.minglingci;
    // Any other command takes over the sheet the print command composed.
    if (word != "dayin") dayinHecheng().clear();
    bool bar = true;
    if (word == "qupihuitu") qupihuitu(w, t);
    else if (word == "yulahuitu") yulahuitu(w, t);
    else if (word == "sixihuitu") sixihuitu(w, t);
    else if (word == "xiatu") xiatu(t);
    else if (word == "carutxt") {
    } else if (word == "dayiyula") {
        if (dayinsz.dayintuhecheng != 1) t([] { call(minglingGouzi().zengtuyudo); });
    } else if (word == "savepic") savepic(w, t);
    else if (word == "dayin") bar = dayin(t);
    if (bar) t([] { anniubuju(); });
}

Dayinzt dayinZhunbei() {
    plat::Form* wp = dqForm();
    if (!wp) return Dayinzt::WuChuangkou;
    if (!drawingPage(gongzuozt.chuangkouzhuangtai)) return Dayinzt::WuTuzhi;
    ErrorTrap t(kWhere);
    dayinHechengTuzhi(*wp, t);
    return dayinsz.dayintuhecheng == 1 ? Dayinzt::Hao : Dayinzt::HechengShibai;
}

void dayinWuTishi(Dayinzt why) {
    int text = 0;
    switch (why) {
    case Dayinzt::Hao: return;
    case Dayinzt::WuTuzhi: text = 1279; break;
    case Dayinzt::WuChuangkou: text = 1281; break;
    case Dayinzt::HechengShibai: text = 1280; break;
    case Dayinzt::DayinZhong: text = 1282; break;
    }
    plat::MsgBox(texts(text), plat::vbExclamation, texts(135));
}

void dayinQuxiao() {
    const std::string ming = std::exchange(dayinHecheng(), std::string());
    plat::Form* wp = dqForm();
    if (ming.empty() || !wp || wp->name() != ming || gongzuozt.chuangkouzhuangtai != kPagePrintSheet) return;
    dayintuShouhui();
}

void dayintuShouhui() {
    plat::Form* wp = dqForm();
    if (!wp || dayinsz.dayintuhecheng != 1 || !printPage(gongzuozt.chuangkouzhuangtai)) return;
    ErrorTrap t(kWhere);
    takeBackFromSheet(*wp, t, false);
    t([] { anniubuju(); });
}

void dayintuChonghe() {
    plat::Form* wp = dqForm();
    if (!wp || dayinsz.dayintuhecheng != 1 || !printPage(gongzuozt.chuangkouzhuangtai)) return;
    ErrorTrap t(kWhere);
    // The sheet lies where its layout would lie: taken back and composed again it stays where it was.
    takeBackFromSheet(*wp, t, false);
    t([] { call(minglingGouzi().zengtuyudo); });
}

void huituyeShouhui() {
    plat::Form* wp = dqForm();
    if (!wp || dayinsz.dayintuhecheng != 1 || gongzuozt.chuangkouzhuangtai != kPageDrawing) return;
    ErrorTrap t(kWhere);
    takeBackFromSheet(*wp, t, true);
}

}  // namespace bj
