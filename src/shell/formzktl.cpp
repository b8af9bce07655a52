#include "shell/formzktl.h"

#include <algorithm>

#include "model/bangzhuzu.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/tuli.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/formzhua.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {
constexpr double kBuchang = 800;  // step between the legend buttons
}

plat::FormSlot<Formzktl>& formzktl() {
    static plat::FormSlot<Formzktl> slot;
    return slot;
}

Formzktl::Formzktl() : plat::Form("formzktl") {
    for (int k = 1; k <= 5; ++k) {
        auto& b = add<plat::CommandButton>("Command" + std::to_string(k));
        b.onClick = [this, k] { anniu(k); };
    }
    add<plat::Label>("Label1");
    add<plat::Image>("Imaget");
    auto& holder = addElement<plat::Image>("Imagetl", 0);
    holder.setVisible(false);
    holder.move(0, 0, 1575, 975);
    add<plat::RichTextBox>("RcText1").setLocked(true);
    onLoad = [this] { jianli(); };
    // It belongs to its window but has no owner form: nearly as large as the screen, kept above its window it
    // would hide it until closed and be minimised with it.
}

void formzktlGuanbi(const FamilyForm& w) {
    const Formzktl* f = formzktl().ptr();
    if (f && suoshuGuanbi(f->suoshu(), w)) formzktl().unload();
}

void Formzktl::anniu(int k) {
    // The title and help are read from the records: its own window's, whichever window drew since.
    if (!suoshuJihuo(suoshu_)) {
        unload();
        return;
    }
    tuli.tulihao = static_cast<int16_t>(k);
    xszktl();
}

void Formzktl::jianli() {
    ErrorTrap t("  formzktl/form_load   Err.Number：");
    const double W = tuli.tulikuan;
    // A rebuild starts from the design: the holders of an earlier request go.
    t([&] {
        plat::ControlArray& a = array("Imagetl");
        for (int k : a.indexes())
            if (k > 0) a.unload(k);
    });
    t([&] {
        plat::Label& l = label("Label1");
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setBorderStyle(0);
        l.setFontSize(15);
        l.setBackColor(plat::RGB(255, 255, 255));
        l.setForeColor(plat::RGB(128, 0, 0));
        l.setVisible(true);
    });
    const double x0 = W - 5 * kBuchang - 100;
    for (int k = 1; k <= 5; ++k) {
        t([&] {
            plat::CommandButton& b = commandButton("Command" + std::to_string(k));
            b.setCaption(texts(184) + std::to_string(k));
            b.move(x0 + (k - 1) * kBuchang, 0, 795, 400);
        });
    }
    t([&] {
        setBackColor(plat::RGB(255, 255, 255));
        setCaption(texts(183));
    });
    if (tuli.tulishu == 0) {
        // Nothing to show. The legend menu never asks for that (it closes the window instead); the window
        // cannot unload itself here, in the middle of its own creation.
        hide();
        return;
    }
    if (tuli.tulishu > 5) tuli.tulishu = 5;
    const int n = tuli.tulishu;
    plat::ControlArray& holders = array("Imagetl");
    for (int k = 1; k <= n; ++k) {
        t([&] { holders.load(k); });
        t([&] {
            const std::string name = "bjpicture\\bjzktl" + std::to_string(gongzuozt.leixinghao) + "-" +
                                     plat::twoDigits(gongzuozt.zileixinghao) + "z" + std::to_string(k) + ".jpg";
            holders.at<plat::Image>(k).loadPicture(plat::findAppFile(name));
        });
    }
    t([&] { image("Imaget").setStretch(true); });
    for (int k = 1; k <= 5; ++k) t([&] { commandButton("Command" + std::to_string(k)).setVisible(n > 1 && k <= n); });
    tuli.tulihao = 1;
    xszktl();
}

void Formzktl::xszktl() {
    ErrorTrap t("  formzktl/xszktl   Err.Number：");
    const double W = tuli.tulikuan, H = tuli.tuligao;
    plat::Image& pic = image("Imaget");
    t([&] { pic.setVisible(false); });
    t([&] {
        plat::Label& l = label("Label1");
        l.setCaption(mulu.dqgjmingcheng[gongzuozt.zileixinghao]);
        l.setTop(100);
        l.setLeft(std::max(0.0, (W - l.width()) / 2));
    });
    double w0 = 1575, h0 = 975;
    t([&] {
        const plat::Image& h = array("Imagetl").at<plat::Image>(tuli.tulihao);
        w0 = h.width();
        h0 = h.height();
    });
    const double A = W - 120, B = H - 500;
    const double pw = std::min(w0, A);
    const double pleft = A / 2 - pw / 2;
    double T = 0, ph = 0;
    if (0.6 * B >= h0) {
        T = 0.4 * B;
        ph = h0;
    } else if (0.8 * B >= h0) {
        T = B - h0;
        ph = h0;
    } else {
        T = 0.2 * B;
        ph = 0.8 * B;
    }
    const double ptop = (T + B) / 2 - ph / 2;
    t([&] {
        pic.setPicture(array("Imagetl").at<plat::Image>(tuli.tulihao).picture());
        pic.setBorderStyle(0);
        pic.move(pleft, ptop, pw, ph);
        pic.setVisible(true);
    });
    auto& box = get<plat::RichTextBox>("RcText1");
    t([&] {
        box.move(0, 500, A, T - 500);
        box.setText("");
    });
    const int lang = yuyanwenzi.yuyanhao;
    const int comp = gongzuozt.zileixinghao;
    t([&] {
        box.setSelFontSize(20);
        box.setSelColor(plat::RGB(0, 0, 255));
        const std::string title = plat::Trim(bangzhuzu.xmbiaoti[lang][comp]);
        const long m = plat::IDiv(box.width(), 1.27 * ziti.zikuanbiao[20]);
        const long c = static_cast<long>(plat::Fix((m - plat::Len(title)) / 2.0));
        box.setSelText(plat::Space(c > 0 ? c : 0) + title + "\r\n");
    });
    t([&] {
        box.setSelFontSize(14);
        box.setSelColor(plat::RGB(0, 0, 0));
        for (int i = 1; i <= bangzhuzu.xmhangshu[lang][comp]; ++i)
            box.setSelText(bangzhuzu.xmbangzhu[lang][comp][i] + "\r\n");
    });
    t([&] {
        box.setSelText("\r\n\r\n");
        box.setSelStart(0);
    });
    t([&] { setCaption(texts(183)); });
}

void zhankaituli(ErrorTrap& t) {
    const plat::ScreenMetrics& s = plat::screen();
    t([&] { tuli.tulishu = plat::toU8(tuli.tushubiao[gongzuozt.zileixinghao][0]); });
    t([&] {
        tuli.tulikuan = s.widthTwips * 50 / 51;
        tuli.tuligao = s.heightTwips * 20 / 21;
    });
    if (tuli.tulishu == 0) {
        // No legend for this component: no empty window, and none left over from another component.
        t([&] { formzktl().unload(); });
        return;
    }
    // Its pictures, title and help are those of the window it was opened from.
    t([&] {
        if (formzktl().exists() && formzktl().ptr()->suoshu().get() != dangqianSuoshu().get()) formzktl().unload();
    });
    t([&] {
        const bool open = formzktl().exists();
        Formzktl& f = formzktl().get();  // a new window builds itself at load
        if (open) f.jianli();            // an open one is rebuilt for this component
    });
    if (!formzktl().exists()) return;
    t([&] {
        Formzktl& f = formzktl().get();
        f.setWidth(tuli.tulikuan);
        f.setHeight(tuli.tuligao);
        f.setLeft((s.widthTwips - tuli.tulikuan - 200) / 2);
        f.setTop((s.heightTwips - tuli.tuligao - 500) / 2);
        f.show();
    });
}

}  // namespace bj
