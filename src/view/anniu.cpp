#include "view/anniu.h"

#include <string>

#include "model/biaotilan.h"
#include "model/gongzuozt.h"
#include "platform/form.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/gouzi.h"
#include "view/chuangkou.h"
#include "view/tupian.h"
#include "view/tuzhi.h"
#include "view/wenbenkuang.h"

namespace bj {

void shituqingqiu(int n) {
    auto& g = gongzuozt;
    g.xuanshitu = static_cast<int16_t>(n);
    g.minglingci = "xiatu";
    g.shitugaidong[g.dqshitu] = 0;
    dqckAzgl();
}

namespace {
// Families 2 and 3 choose between the whole drawing and the main figure and redraw; the others only
// ask for the drawing output mode.
void zhutuXuanze(uint8_t moshi) {
    auto& g = gongzuozt;
    if (g.leixinghao != 2 && g.leixinghao != 3) {
        g.shuchumoshi = kOutputDrawing;
        return;
    }
    if (g.qianshuchumoshi == kOutputDrawing && g.zhutumoshi == moshi) return;
    g.zhutumoshi = moshi;
    g.bujuyouxiao = 0;
    g.shuchumoshi = kOutputDrawing;
    dqckBjzkt();
}

void jiangeBu(int d) {
    auto& g = gongzuozt;
    if (g.leixinghao == 1 || g.jiangemoshi == 0) {
        if (d > 0 && g.jiange < 12) g.jiange += 0.5;
        else if (d < 0 && g.jiange > 2) g.jiange -= 0.5;
        else return;
    } else {
        if (d > 0 && g.jiangebili < 2) g.jiangebili *= 1.1;
        else if (d < 0 && g.jiangebili > 0.4) g.jiangebili /= 1.1;
        else return;
    }
    dqckBjzkt();
}
}  // namespace

void comquantuclick() { zhutuXuanze(0); }
void comzhutuclick() { zhutuXuanze(1); }
void comjgjiaclick() { jiangeBu(+1); }
void comjgjianclick() { jiangeBu(-1); }

void comtuxuhaoclick() {
    auto& g = gongzuozt;
    if (!drawingPage(g.chuangkouzhuangtai)) return;
    g.dqtuxuhao = static_cast<uint8_t>(g.dqtuxuhao + 1);
    if (g.dqtuxuhao > g.tuxuhaoshu) g.dqtuxuhao = 1;
    g.bujuyouxiao = 0;
    plat::Control& frame = dqck().control("Picframe");
    frame.setVisible(false);
    dqckBjzkt();
    dqck().control("Picframe").setVisible(true);
}

void comdgbtlclick() {
    biaotilan.btlxuanxiang = 0;
    combtl();
}

void comygbtlclick() {
    biaotilan.btlxuanxiang = 1;
    combtl();
}

void bangdingHuitu(plat::Form& f, int family) {
    const auto click = [&f](const std::string& name, std::function<void()> h) {
        if (f.has(name)) f.control(name).onClick = std::move(h);
    };
    const auto hover = [&f](const std::string& name, int n) {
        if (f.has(name)) f.control(name).onMouseMove = [n](int, int, double, double) { xiatuyidong(n); };
    };
    click("Comshitu", [] { shituqingqiu(0); });
    for (int n = 1; n <= 4; ++n) {
        click("Comxiatu" + std::to_string(n), [n] { shituqingqiu(n); });
        hover("Comxiatu" + std::to_string(n), n);
    }
    if (family == 1 || family == 2 || family == 6) click("Comxiatu1a", [] { shituqingqiu(5); });
    if (family == 1) {
        for (int n = 5; n <= 7; ++n) {
            click("Comxiatu" + std::to_string(n), [n] { shituqingqiu(n); });
            hover("Comxiatu" + std::to_string(n), n);
        }
    }
    if (family == 1 || family == 7) click("Comshitu2", [] { shituqingqiu(-1); });
    click("Comquantu", comquantuclick);
    if (family >= 2) click("Comzhutu", comzhutuclick);
    click("Comfada", comfadaclick);
    click("Comsuxi", comsuxiclick);
    click("Comzihaji", zihaojia);
    click("Comzihajian", zihaojian);
    click("Comdgbtl", comdgbtlclick);
    click("Comygbtl", comygbtlclick);
    if (family <= 6) {
        click("Comjgjia", comjgjiaclick);
        click("Comjgjian", comjgjianclick);
    }
    click("Comtuxuhao", comtuxuhaoclick);

    // The drawing surface.
    const auto mouse = [&f](const std::string& name, plat::MouseHandler down, plat::MouseHandler move,
                            plat::MouseHandler up) {
        if (!f.has(name)) return;
        plat::Control& c = f.control(name);
        c.onMouseDown = std::move(down);
        c.onMouseMove = std::move(move);
        c.onMouseUp = std::move(up);
    };
    mouse("Picframe", picframemousedown, picframemousemove, picframemouseup);
    mouse("Picdayin", picdayinmousedown, picdayinmousemove, picdayinmouseup);
    const plat::MouseHandler downs[] = {picture1mousedown, picture2mousedown, picture3mousedown, picture4mousedown,
                                        picsjmousedown};
    const plat::MouseHandler moves[] = {picture1mousemove, picture2mousemove, Picture3MouseMove, Picture4MouseMove,
                                        PicsjMouseMove};
    const char* const names[] = {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"};
    for (int k = 0; k < 5; ++k) {
        const int n = k + 1;
        mouse(names[k], downs[k], moves[k], [n](int, int, double, double) { tupianmouseup(n); });
    }
    if (f.has("Picture1")) f.control("Picture1").onClick = [] {};
    for (const char* n : {"Picframe", "Picdayin", "Picture1", "Picture2", "Picture3", "Picture4", "Picsj"})
        if (f.has(n)) f.control(n).onMouseWheel = gundonglun;
    if (f.has("HScroll1")) f.hScrollBar("HScroll1").onChange = hscroll1change;
    if (f.has("VScroll1")) f.vScrollBar("VScroll1").onChange = vscroll1change;
    if (f.has("Opzhihao")) f.array("Opzhihao").onClick = [](int i) { opzhihaoclick(i); };
    if (f.has("Optzfx")) f.array("Optzfx").onClick = [](int i) { optzfxclick(i); };
}

void installHuitu() {
    gouzi().pictxzbjs = Pictxzbjs;
    gouzi().textzbdw = textzbdw;
    gouzi().yemianShiying = yemianShiying;
    // The page placed, the bars reach the sheet as drawn.
    gouzi().yemianDingwei = [] {
        yemianDingwei();
        gundongFanwei();
    };
    addFamilyWindowBinder([](FamilyForm& w) { bangdingHuitu(w, w.family()); });
    installWenbenkuang();
}

}  // namespace bj
