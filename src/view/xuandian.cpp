// The shared bodies behind the picture presses and the view buttons of every family window.
#include "view/xuandian.h"

#include <string>

#include "model/biaotilan.h"
#include "model/gongzuozt.h"
#include "model/shubiao.h"
#include "model/wbkcao.h"
#include "platform/form.h"
#include "platform/vb.h"
#include "view/chuangkou.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

// Indexed by the picture number n of the press handlers (1..5, with 5 for Picsj); entry 0 is never
// used.
const char* const kTupian[] = {"", "Picture1", "Picture2", "Picture3", "Picture4", "Picsj"};

// The pick point and the drag start are stored as whole numbers through plat::Int.
void tupianAnxia(int n, double x, double y) {
    auto& s = shubiao;
    s.xuandianx = plat::Int(x);
    s.xuandiany = plat::Int(y);
    // The drag is a toggle: a second press without a release ends it (the pointer stays as it is).
    if (s.tuozhuai == 0) {
        s.tuozhuai = 1;
        s.tuozhuaix = plat::Int(x);
        s.tuozhuaiy = plat::Int(y);
        // Only a starting drag sets the crosshair on the pressed picture.
        dqck().control(kTupian[n]).setMousePointer(plat::vbCrosshair);
    } else {
        s.tuozhuai = 0;
    }
    // The focus moves to the picture and away from the title block before combtl() runs, on every
    // press.
    wbkcao.jiaodianci = "picbz";
    biaotilan.btljiaodian = 0;
    combtl();
    // n is 1..5 here, so it fits the byte.
    s.dianjitu = static_cast<uint8_t>(n);
}

}  // namespace

void xiatuyidong(int n) {
    auto& g = gongzuozt;
    g.shuchumoshi = kOutputDrawing;
    plat::Form& f = dqck();
    plat::Control& zbsj = f.control("Comzbsj");
    // For n outside 1..7, Comzbsj is hidden and xuanshitu keeps its earlier view.
    if (n >= 1 && n <= 7) {
        // The button name is built from n; for example, n = 3 reads Comxiatu3.
        const double left = f.control("Comxiatu" + std::to_string(n)).left();
        zbsj.setVisible(true);
        zbsj.setLeft(left);
        g.xuanshitu = static_cast<int16_t>(n);
    } else {
        zbsj.setVisible(false);
    }
}

void zbsjxianshi() {
    auto& g = gongzuozt;
    g.shuchumoshi = kOutputCoordFigure;
    g.dqshitu = g.xuanshitu;
    dqckBjzkt();
}

void kjzkxianshi() {
    auto& g = gongzuozt;
    // Returns before the output mode changes, so that case leaves every state as it was.
    if (g.leixinghao == 1 && g.dqshitu == 1) return;
    g.shuchumoshi = kOutputQuickUnfold;
    g.dqshitu = g.xuanshitu;
    dqckBjzkt();
}

// Button and shift are ignored; every press takes the same path.
void picture1mousedown(int, int, double x, double y) { tupianAnxia(1, x, y); }
void picture2mousedown(int, int, double x, double y) { tupianAnxia(2, x, y); }
void picture3mousedown(int, int, double x, double y) { tupianAnxia(3, x, y); }
void picture4mousedown(int, int, double x, double y) { tupianAnxia(4, x, y); }
void picsjmousedown(int, int, double x, double y) { tupianAnxia(5, x, y); }

}  // namespace bj
