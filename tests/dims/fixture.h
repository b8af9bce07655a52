// A family window stand-in with the controls the dimensioning routines reach by name, installed as the
// active window, with the font tables and the sheet lengths of a drawing in place.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/biaotilan.h"
#include "model/bzqingqiu.h"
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
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"

namespace bj::test {

class DimsChuangkou : public plat::Form {
public:
    DimsChuangkou() : plat::Form("Formceshi") {
        auto& frame = add<plat::PictureBox>("Picframe");
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"}) add<plat::PictureBox>(n, &frame);
        add<plat::Shape>("Shapezhi", &frame);
        add<plat::Shape>("Shapedyyl", &frame);
        add<plat::Shape>("Shapex", &frame);
        add<plat::Label>("Label1", &frame);
        for (int k = 1; k <= 5; ++k) add<plat::TextBox>("Textpic" + std::to_string(k), &frame);
        addElement<plat::TextBox>("Textpic", 0, &frame);
        addElement<plat::TextBox>("Textbtl", 0, &frame);
        add<plat::PictureBox>("Picdayin");
        add<plat::Shape>("Shapezhix");
        add<plat::HScrollBar>("HScroll1");
        add<plat::VScrollBar>("VScroll1");
        for (const char* n : {"Comzihaji", "Comdgbtl", "Comygbtl", "Comzbsj", "Comzihajian"}) add<plat::CommandButton>(n);
        for (int n = 1; n <= 7; ++n) add<plat::CommandButton>("Comxiatu" + std::to_string(n)).setLeft(1000.0 * n);
        addElement<plat::OptionButton>("Opzhihao", 0);
        addElement<plat::OptionButton>("Optzfx", 0);
        for (int i = 1; i <= 4; ++i) array("Opzhihao").load(i);
        array("Optzfx").load(1);
        for (int i = 1; i <= 20; ++i) array("Textbtl").load(i);
        for (int i = 1; i <= 5; ++i) array("Textpic").load(i);
    }
};

class DimsTest : public testing::Test {
protected:
    void SetUp() override {
        plat::ScreenMetrics m;
        m.widthTwips = 19200;
        m.heightTwips = 14400;
        m.workLeft = 0;
        m.workTop = 0;
        m.workWidth = 19200;
        m.workHeight = 13800;
        plat::setScreenMetrics(m);
        w = std::make_unique<DimsChuangkou>();
        setDqChuangkou({[this] { return static_cast<plat::Form*>(w.get()); }, [this] { ++redraws; }, [] {}});
        gongzuozt = Gongzuozt{};
        tuzhizt = Tuzhizt{};
        tianSuofangbiao(tuzhizt.suofangbiao);
        cuowujl = Cuowujl{};
        wbkcao = Wbkcao{};
        shubiao = Shubiao{};
        zbbiao = Zbbiao{};
        biaotilan = Biaotilan{};
        lunkuo = Lunkuo{};
        bzqingqiu = Bzqingqiu{};
        tuxingcs = Tuxingcs{};
        jihecs = Jihecs{};
        fanwei = Fanwei{};
        quxiancs = Quxiancs{};
        shankuang = Shankuang{};
        pingmu.gundongji = 330;
        // Arrowhead corners stay exact at one twip per pixel.
        pingmu.twipsx = pingmu.twipsy = 1;
        static constexpr double kZikuan[25] = {27,  31,  45,  60,  60,  74,  90,  90,  105, 120, 120, 136, 151,
                                               151, 165, 178, 180, 195, 210, 210, 225, 240, 240, 255, 270};
        for (int d = 2; d <= 26; ++d) {
            ziti.zikuanbiao[d] = kZikuan[d - 2];
            ziti.zigaobiao[d] = 19.0 * d + 22;
        }
        ziti.bzzihao = 7;
        ziti.xinziti = false;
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
    void TearDown() override {
        setDqChuangkou({});
        w.reset();
        plat::resetScreenMetrics();
    }

    plat::Canvas& tu(const char* n = "Picture1") { return huabu(*w, n); }
    const std::vector<plat::DrawOp>& ops(const char* n = "Picture1") { return tu(n).displayList(); }
    std::vector<const plat::DrawOp*> of(plat::OpKind k, const char* n = "Picture1") {
        std::vector<const plat::DrawOp*> r;
        for (const auto& op : ops(n))
            if (op.kind == k) r.push_back(&op);
        return r;
    }
    void clear() {
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4"}) tu(n).Cls();
    }

    std::unique_ptr<DimsChuangkou> w;
    int redraws = 0;
};

}  // namespace bj::test
