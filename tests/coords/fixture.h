// A stand-in family window with the controls the coordinate figures and tables reach by name, the shared
// records reset, and the texts the coordinate windows show.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/canshukuai.h"
#include "model/chongzhi.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "support/sheet_window.h"
#include "view/chuangkou.h"
#include "view/sheetcalc.h"

namespace bj::test {

// The names passed to the base are the command buttons the coordinate code reaches by name; the
// labelled figure shows Comsuju, and the editor is opened for Comzhebian.
class ZbChuangkou : public support::SheetWindow {
public:
    ZbChuangkou()
        : support::SheetWindow({"Comzihaji", "Comdgbtl", "Comygbtl", "Comzbsj", "Comshitu", "Comshitu2", "Comquantu",
                                "Comzhutu", "Comfada", "Comsuxi", "Comzihajian", "Comjgjia", "Comjgjian", "Comtuxuhao",
                                "Comxiatu1a", "Comsuju", "Comzhebian"}) {}
};

class ZbTest : public support::SheetWindowTest<ZbChuangkou> {
protected:
    void SetUp() override {
        // The first two sizes match the pingmu.pmkuan and pingmu.pmgao set below.
        support::fixScreen(19200, 14400, 13800);
        w = std::make_unique<ZbChuangkou>();
        activate();
        support::resetSheetRecords();
        tuzhizt.zhizhanghao = 4;
        pingmu.pmkuan = 19200;
        pingmu.pmgao = 14400;
        pingmu.anniugao = 450;
        pingmu.anniukuan = 900;
        support::fillFontTables();
        // Each language text n reads "t" plus its number, so tests compare captions and prompts by
        // number: text 138 is "t138", the listing window's caption.
        for (long n = 0; n <= 1500; ++n) yuyanwenzi.wenzi[n] = "t" + std::to_string(n);
        gongzuozt.leixinghao = 2;
        gongzuozt.zileixinghao = 1;
        gongzuozt.shuchumoshi = 2;
        gongzuozt.qianshuchumoshi = 2;
        gongzuozt.chuangkouzhuangtai = 3;
        gongzuozt.dqshitu = 1;
        msgs.clear();
        // Each message box request is recorded and answered OK at once, so a refused edit can be
        // checked through msgs without a dialog; the previous handler is kept for TearDown.
        oldMsg = plat::setMsgBoxHandler([this](const plat::MsgBoxRequest& r) {
            msgs.push_back(r);
            return int(plat::vbOK);
        });
    }
    void TearDown() override {
        // Restored before the base teardown, so no later test sees this fixture's msgs.
        plat::setMsgBoxHandler(oldMsg);
        SheetWindowTest::TearDown();
    }

    plat::PictureBox& pic(const char* n) { return w->pictureBox(n); }
    // Texts printed into a picture, in order.
    std::vector<const plat::DrawOp*> texts(const char* n) {
        // Keeps only the Text operations, in drawing order, pointing into the canvas's display
        // list.
        std::vector<const plat::DrawOp*> r;
        for (const auto& op : pic(n).canvas().displayList())
            if (op.kind == plat::OpKind::Text) r.push_back(&op);
        return r;
    }
    // Returns the first text equal to s, or nullptr, which tests use to check that a label was not
    // drawn.
    const plat::DrawOp* text(const char* n, const std::string& s) {
        for (const auto* op : texts(n))
            if (op->text == s) return op;
        return nullptr;
    }

    std::vector<plat::MsgBoxRequest> msgs;
    plat::MsgBoxHandler oldMsg;
};

// Part 1 of the outline as one run: points 1..zhi, lines 1..xianzhi, bz label runs, the first over points
// 1..ziduanzhi.
inline void yiduan(int16_t zhi, int16_t xianzhi, uint8_t bz, int16_t ziduanzhi) {
    Lunkuo& l = lunkuo;
    l.lkduanqi[1] = 1;
    l.lkduanzhi[1] = zhi;
    l.lkduanxianqi[1] = 1;
    l.lkduanxianzhi[1] = xianzhi;
    l.lkduanbz[1] = bz;
    l.lkziduanqi[1][1] = 1;
    l.lkziduanzhi[1][1] = ziduanzhi;
}

// A closed rectangle of part 1: points 1..5 (5 = 1), lines 1..4, one label run over points 1..4.
inline void juxing(double kuan, double gao, double x0 = 0, double y0 = 0) {
    Lunkuo& l = lunkuo;
    const double xs[] = {x0, x0 + kuan, x0 + kuan, x0, x0};
    const double ys[] = {y0, y0, y0 + gao, y0 + gao, y0};
    // Counting restarts at 0 and is raised before each store, so the points fill slots 1..5 and
    // slot 0 stays unused.
    l.lkdianshu = 0;
    for (int i = 0; i < 5; ++i) {
        ++l.lkdianshu;
        l.lkx[l.lkdianshu] = xs[i];
        l.lky[l.lkdianshu] = ys[i];
    }
    l.lkduandian = 5;
    for (int j = 1; j <= 4; ++j) {
        l.lkqidian[j] = static_cast<int16_t>(j);
        l.lkzhongdian[j] = static_cast<int16_t>(j + 1);
    }
    l.lkxianshu = 4;
    yiduan(5, 4, 1, 4);
    l.lkzushu = 1;
    l.lkzumo[1] = 5;
    l.lkduanlei[1] = 1;
    // Marks the outline as built; a view button sets it to 0.
    l.lkyijian = 1;
}

}  // namespace bj::test
