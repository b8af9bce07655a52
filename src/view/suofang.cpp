// The drawing scale of each page, the zoom buttons, the drawing origin and caption, the title-block
// option buttons, the font-size buttons and the re-placing of the fixed text boxes.
#include <algorithm>
#include <cmath>

#include "model/biaotilan.h"
#include "model/bzqingqiu.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"
#include "view/btlwenzi.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"
#include "view/tupian.h"
#include "view/tuzhi.h"
#include "view/wenbenkuang.h"

namespace bj {

void sxsufa() {
    ErrorTrap t("  modggsub/sxsufa   Err.Number：", Handler::Record, 2);
    auto& z = tuzhizt;
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page == 3) {
        z.tubili = z.shiyingbili * z.tianchongxishu / 10;
        z.jianjudanwei = z.huitukuan / 110 * std::sqrt(std::max(0.0, z.tianchongxishu));
        z.tukuanjia = z.tukuan * z.tubili + (z.ewaix + 0.5) * z.jianjudanwei;
        z.tugaojia = z.tugao * z.tubili + (z.ewaiy + 0.5) * z.jianjudanwei;
    } else if (page == 4 || page == 5) {
        // The step never leaves the range the zoom table serves.
        z.suofangji = static_cast<int16_t>(std::clamp<int>(z.suofangji, -kSuofangjiMax, kSuofangjiMax));
        t([&] { z.tubili = suofangTubili(z.suofangji, z.mmtwips, z.suofangbiao); });
        z.tukuanjia = z.tukuan * z.tubili + z.ewaix * z.jianjudanwei;
        z.tugaojia = z.tugao * z.tubili + z.ewaiy * z.jianjudanwei;
    }
    // A scale of 0 before the first fit is recorded, not divided by.
    if (z.sxsufayiyun) t([&] { z.suofangbi = plat::Div(z.tubili, z.jizhunbili); });
    cuowujl.jisuanzhong = 2;
    t([&] { z.bilizhi = plat::Div(z.tubili, z.mmtwips); });
    z.sxsufayiyun = true;
    z.pianyix = z.bianjux * z.mmtwips;
    z.pianyiy = z.bianjuy * z.mmtwips;
    z.pianyiyou = z.bianjuyou * z.mmtwips;
    z.pianyixia = z.bianjuxia * z.mmtwips;
    t([&] {
        const int jichu = bzzihaoJichu(z.tuchicun, z.tubili);
        // Held to the font tables: the font-size steps of a view and a later zoom could carry it beyond.
        ziti.bzzihao = static_cast<int16_t>(bzzihaoXianzhi(jichu, z.bzzihaopianyi[gongzuozt.dqshitu]));
    });
}

void txsufa1() {
    ErrorTrap t("  modggsub/txsufa1   Err.Number：", Handler::Record, 2);
    auto& z = tuzhizt;
    const int page = gongzuozt.chuangkouzhuangtai;
    bzqingqiu.mubiaotu = 1;
    double lw = 0, lh = 0;
    t([&] {
        plat::Label& l = dqck().label("Label1");
        l.setAutoSize(true);
        // The caption belongs to the drawing on every page that shows it, the print pages included.
        if (page >= 3 && page <= 5 && !z.tubiaoti.empty()) {
            l.setFontSize(z.biaotizihao);
            l.setCaption(z.tubiaoti);
        } else {
            l.setCaption("");
            l.setHeight(0);
        }
        lw = l.width();
        lh = l.height();
    });
    if (z.biaotimoshi == 0) {
        z.tupiankuan = z.biaotix * z.tubili + (z.bianjux + z.bianjuyou) * z.mmtwips;
        z.tupiangao = z.biaotiy * z.tubili + (z.bianjuy + z.bianjuxia) * z.mmtwips;
    } else if (z.biaotimoshi == 2) {
        z.tupiankuan =
            z.biaotix * z.tubili + z.tupiankuan + (z.bianjux + z.bianjuyou) * z.mmtwips + z.jianjudanwei * z.tupianjiax;
        z.tupiangao =
            z.biaotiy * z.tubili + z.tupiangao + (z.bianjuy + z.bianjuxia) * z.mmtwips + z.jianjudanwei * z.tupianjiay;
    }
    z.tupiangao = z.tupiangao + lh + 5 * z.mmtwips;
    if (z.tupiankuan < lw) z.tupiankuan = lw;
    t([&] {
        plat::Form& f = dqck();
        plat::Control& p = f.control("Picture1");
        huabu(f, "Picture1").Cls();
        if (p.width() != z.tupiankuan) p.setWidth(z.tupiankuan);
        if (p.height() != z.tupiangao) p.setHeight(z.tupiangao);
    });
    t([&] {
        plat::Control& p = dqck().control("Picture1");
        const double left = z.kuangkuan * z.shituzhongx[1] + z.yekuangx - p.width() / 2;
        const double top = z.kuanggao * z.shituzhongy[1] + z.yekuangy - p.height() / 2;
        if (p.left() != left) p.setLeft(left);
        if (p.top() != top) p.setTop(top);
    });
    if (page >= 3 && page <= 5) {
        t([&] {
            plat::Form& f = dqck();
            plat::Control& p = f.control("Picture1");
            plat::Canvas& c = huabu(f, "Picture1");
            c.setForeColor(plat::qbColor(0));
            c.setFontSize(z.biaotizihao);
            c.CurrentX = p.width() / 2 - lw / 2;
            c.CurrentY = p.height() - lh - z.haomi[1];
            c.Print(z.tubiaoti);
        });
    }
    cuowujl.jisuanzhong = 3;
    z.biaotimoshi = 0;
}

void combtl() {
    ErrorTrap t("  modggsub/combtl   Err.Number：", Handler::Record, 2);
    const plat::ScreenMetrics sm = plat::screen();
    double h = 0, w = 0;
    if (sm.widthTwips < 13000) {
        h = 0.035 * sm.heightTwips;
        w = sm.widthTwips / 7.5;
    } else {
        h = 0.031 * sm.heightTwips;
        w = sm.widthTwips / 8;
    }
    if (wbkcao.jiaodianci == "textbtl") {
        t([&] {
            plat::Form& f = dqck();
            plat::CommandButton& ji = f.commandButton("Comzihaji");
            plat::CommandButton& dg = f.commandButton("Comdgbtl");
            plat::CommandButton& yg = f.commandButton("Comygbtl");
            dg.move(ji.left(), ji.top() + ji.height(), w, h);
            yg.move(ji.left(), dg.top() + dg.height(), w, h);
            const bool dange = biaotilan.btlxuanxiang != 0;
            dg.setBackColor(dange ? plat::vbButtonFace : plat::qbColor(11));
            yg.setBackColor(dange ? plat::qbColor(11) : plat::vbButtonFace);
            dg.setVisible(true);
            yg.setVisible(true);
        });
    } else {
        t([&] {
            plat::Form& f = dqck();
            f.commandButton("Comdgbtl").setVisible(false);
            f.commandButton("Comygbtl").setVisible(false);
        });
    }
}

namespace {
// The window redrawn; its page layout decides whether the frame shows (see redraw in zongguanli).
void chonghui() { dqckBjzkt(); }
void chonghuiXianshi() {
    chonghui();
    dqck().control("Picframe").setVisible(true);
}
}  // namespace

void comfadaclick() {
    auto& z = tuzhizt;
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page == 3) {
        plat::Form& f = dqck();
        const plat::Control& p1 = f.control("Picture1");
        const plat::Control& frame = f.control("Picframe");
        if (p1.width() * 1.1 < frame.width() && p1.height() * 1.1 < frame.height()) {
            z.tianchongxishu = z.tianchongxishu * 1.1;
            chonghui();
        }
    } else if (page == 4 || page == 5) {
        if (z.suofangji < std::min<int>(z.suofangjimax, kSuofangjiMax)) {
            z.suofangji = static_cast<int16_t>(z.suofangji + 1);
            chonghui();
        }
    }
}

void comsuxiclick() {
    auto& z = tuzhizt;
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page == 3 && z.tianchongxishu > 5) {
        z.tianchongxishu = z.tianchongxishu / 1.1;
        chonghui();
    } else if ((page == 4 || page == 5) && z.suofangji > -std::min<int>(z.suofangjimax, kSuofangjiMax)) {
        z.suofangji = static_cast<int16_t>(z.suofangji - 1);
        chonghui();
    }
}

std::string biliWenbenDq() { return biliWenben(tuzhizt.suofangji, tuzhizt.suofangbiao); }

namespace {

// The note the font-size buttons act on: the one clicked last, its editing box while text-insert mode is on, else
// the box on the drawing; none where no note is active.
plat::TextBox* wbkDangqian() {
    const int k = wbkcao.wbkdq;
    if (k < 1 || k > 5 || wbkcao.wbkyong[k] != 1) return nullptr;
    plat::Form& f = dqck();
    return wbkcao.charuwenben == 1 ? &f.textBox("Textpic", k) : &f.textBox("Textpic" + std::to_string(k));
}

// A note's step shows at once where the composed sheet stands in front of it: a print page's sheet is composed
// again with it; the drawing page's sheet is taken back to the drawing, which the next print composes.
void hechengGengxin() {
    if (dayinsz.dayintuhecheng != 1) return;
    if (printPage(gongzuozt.chuangkouzhuangtai)) dayintuChonghe();
    else huituyeShouhui();
}

void zihaoBu(int d, const char* weizhi) {
    ErrorTrap t(weizhi, Handler::Record, 2);
    const int page = gongzuozt.chuangkouzhuangtai;
    if (page < 3 || page > 5) return;
    auto& z = tuzhizt;
    if (zbbiao.zbxianshi == 1 && (shubiao.dianjitu == 5 || (shubiao.dianjitu == 2 && z.tubuju == 2))) {
        if ((d > 0 && zbbiao.zbzihao < kBiaoZihaoMax) || (d < 0 && zbbiao.zbzihao > kBiaoZihaoMin)) {
            zbbiao.zbzihao = static_cast<uint8_t>(zbbiao.zbzihao + d);
            t([] { chonghuiXianshi(); });
        }
        return;
    }
    // The composed sheet names the notes without one being active: the buttons then act on what they acted on
    // before it.
    plat::TextBox* zhu = nullptr;
    t([&] { zhu = wbkDangqian(); });
    const std::string jd = wbkcao.jiaodianci == "textpic" && !zhu ? wbkcao.jiaodianciqian : wbkcao.jiaodianci;
    if (jd == "picbz") {
        if ((d > 0 && ziti.bzzihao < kBzzihaoMax) || (d < 0 && ziti.bzzihao > kBzzihaoMin)) {
            t([&] {
                auto& pianyi = z.bzzihaopianyi[gongzuozt.dqshitu];
                pianyi = static_cast<int16_t>(pianyi + d);
            });
            t([] { chonghuiXianshi(); });
        }
    } else if (jd == "textpic" && zhu) {
        bool bianhua = false;
        t([&] {
            const double s = std::nearbyint(zhu->fontSize());
            if ((d > 0 && s < 20) || (d < 0 && s > 8)) {
                zhu->setFontSize(s + d);
                bianhua = true;
                wbkZhangGao(*zhu, wbkcao.wbkdq, false);
            }
        });
        if (bianhua) t([] { hechengGengxin(); });
    } else if (jd == "textbtl") {
        const auto& bl = biaotilan;
        const int qidian = bl.btlxuanxiang == 0 ? 1 : bl.btlgehao;
        const int zhongdian = bl.btlxuanxiang == 0 ? bl.btlgeshu : bl.btlgehao;
        bool bianhua = false;
        for (int i = qidian; i <= zhongdian; ++i) {
            t([&] {
                plat::TextBox& b = dqck().textBox("Textbtl", i);
                // A long text shows smaller than its size: the step starts from the size it was given.
                double s = std::nearbyint(std::max(b.fontSize(), biaotilan.btlzihao[i]));
                const double hi = i <= 17 ? 13 : 26, lo = i <= 17 ? 10 : 16;
                if ((d > 0 && s < hi) || (d < 0 && s > lo)) {
                    s += d;
                    b.setFontSize(s);
                    b.setHeight(ziti.zigaobiao[static_cast<long>(s)]);
                    biaotilan.btlzihao[i] = s;
                    biaotilan.btlzihaoxian[i] = s;
                    b.setTop(biaotilan.btlgegao[i] - b.height() / 2);
                    if (!b.text().empty()) btlGeShiying(dqck(), i);
                    bianhua = true;
                }
            });
        }
        // A composed print sheet shows the cells as they are now.
        if (bianhua) t([] { dayintuChonghe(); });
    }
}

}  // namespace

void zihaojia() { zihaoBu(+1, "  modggsub/zihaojia   Err.Number："); }
void zihaojian() { zihaoBu(-1, "  modggsub/zihaojian   Err.Number："); }

void textzbdw() {
    ErrorTrap t("  modggsub/textzbdw   Err.Number：", Handler::Record, 2);
    auto& z = tuzhizt;
    t([&] { dqck().control("Shapedyyl").move(z.yekuangx, z.yekuangy); });
    double r = 1;
    // No earlier drawing: nothing to scale from.
    t([&] { r = z.qianmmtwips > 0 ? plat::Div(z.mmtwips, z.qianmmtwips) : 1; });
    for (int k = 1; k <= 5; ++k) {
        if (wbkcao.wbkyong[k] != 1) continue;
        t([&] {
            plat::TextBox& b = dqck().textBox("Textpic" + std::to_string(k));
            b.setWidth(b.width() * r);
            b.setHeight(b.height() * r);
            b.setFontSize(b.fontSize() * r);
            // The font scales otherwise than the rows' pitch: the box holds every row it prints at this scale.
            wbkHangGao(b, k);
        });
    }
    // Where the user put them, as this layout draws the figure and the page.
    t([&] { wbkBujuGaozhi(); });
}

}  // namespace bj
