// A family window stand-in with the controls the dimensioning routines reach by name, installed as the
// active window, with the font tables and the sheet lengths of a drawing in place.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dims/biaozhu.h"
#include "model/biaotilan.h"
#include "model/bzqingqiu.h"
#include "model/chongzhi.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/shubiao.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "support/sheet_window.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"

namespace bj::test {

class DimsChuangkou : public support::SheetWindow {
public:
    DimsChuangkou()
        : support::SheetWindow({"Comzihaji", "Comdgbtl", "Comygbtl", "Comzbsj", "Comzihajian"},
                               {"Shapezhi", "Shapedyyl", "Shapex"}) {}
};

class DimsTest : public support::SheetWindowTest<DimsChuangkou> {
protected:
    void SetUp() override {
        support::fixScreen(19200, 14400, 13800);
        w = std::make_unique<DimsChuangkou>();
        activate([this] { ++redraws; });
        support::resetSheetRecords();
        // Arrowhead corners stay exact at one twip per pixel.
        pingmu.twipsx = pingmu.twipsy = 1;
        support::fillFontTables();
        ziti.bzzihao = 7;
        shezhixiang.xianshixuanxiang[3] = 1;
        auto& z = tuzhizt;
        z.mmtwips = 56.692;
        for (int n = 1; n <= 20; ++n) z.haomi[n] = n * z.mmtwips;
        z.yanchangliang = 3 * z.mmtwips;
        z.mbzpianjuzheng = static_cast<float>(4 * z.mmtwips);
        z.mbzpianjufu = static_cast<float>(8 * z.mmtwips);
        gongzuozt.leixinghao = 1;
        gongzuozt.chuangkouzhuangtai = 3;
        gongzuozt.shuchumoshi = 1;
    }

    plat::Canvas& tu(const char* n = "Picture1") { return huabu(*w, n); }
    const std::vector<plat::DrawOp>& ops(const char* n = "Picture1") { return tu(n).displayList(); }
    std::vector<const plat::DrawOp*> of(plat::OpKind k, const char* n = "Picture1") {
        std::vector<const plat::DrawOp*> r;
        for (const auto& op : ops(n))
            if (op.kind == k) r.push_back(&op);
        return r;
    }
    // A vertical strip 4 mm wide from y 1000 to 5000, hatched at 4 mm with slant c; its thickness 3 mm is
    // drawn 4 mm thick when asked for.
    Banhou tiao(double c = 1) {
        const double mm4 = 4 * tuzhizt.mmtwips;
        return {.x1 = 1000,
                .y1 = 1000,
                .x2 = 1000,
                .y2 = 5000,
                .x3 = 1000 + mm4,
                .y3 = 1000,
                .x4 = 1000 + mm4,
                .y4 = 5000,
                .jianju = mm4,
                .xieshu = c,
                .f = 0.5,
                .banhou = 3,
                .houdu = mm4};
    }
    void clear() {
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4"}) tu(n).Cls();
    }

    int redraws = 0;
};

}  // namespace bj::test
