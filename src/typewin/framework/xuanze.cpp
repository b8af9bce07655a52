/*
 * Handles the gallery and help-area events of the active family window. A click on a component
 * thumbnail selects it, loads its large picture once, and sizes the picture and help text into the
 * space beside the parameter boxes. The same click fills the help text and fills the emptied
 * parameter boxes with stored set 1. A click on the help enlarges it, a mouse move over the
 * picture restores it through kjsza, and F1 opens the help window. The mouse handlers return at
 * once when no family window is active.
 */
#include "typewin/framework/xuanze.h"

#include "model/bangzhuzu.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/tuli.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/formload.h"
#include "typewin/framework/huitu.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/kjsza.h"

namespace bj {

namespace {

// The help of the current component: the title centred in 20 points light blue, the lines in 14 points
// black, then two empty lines.
void bangzhuWenben(plat::Form& w, ErrorTrap& t) {
    const int lang = yuyanwenzi.yuyanhao;
    const int k = gongzuozt.zileixinghao;
    plat::RichTextBox* box = nullptr;
    t([&] { box = &w.get<plat::RichTextBox>("RcText2"); });
    // box stays null when the lookup throws inside the trap, and the help is then left unwritten.
    if (!box) return;
    plat::RichTextBox& r = *box;
    t([&] { r.setText(""); });
    t([&] { r.setSelFontSize(20); });
    t([&] { r.setSelColor(plat::qbColor(9)); });
    t([&] {
        const std::string title = plat::Trim(bangzhuzu.xmbiaoti[lang][k]);
        const long n = plat::Len(title);
        const long m = plat::IDiv(r.width(), ziti.zikuanbiao[20] * 1.27);
        const long blanks = (m - n) / 2;
        r.setSelText(plat::Space(blanks > 0 ? blanks : 0) + title + "\r\n");
    });
    t([&] {
        for (long i = 1; i <= bangzhuzu.xmhangshu[lang][k]; ++i) {
            r.setSelColor(plat::qbColor(0));
            r.setSelFontSize(14);
            r.setSelText(bangzhuzu.xmbangzhu[lang][k][i] + "\r\n");
        }
    });
    t([&] { r.setSelText("\r\n\r\n"); });
    // The caret returns to the start so that the box shows the title rather than the end of the
    // text.
    t([&] { r.setSelStart(0); });
}

}  // namespace

void imaxigmuclick(int index) {
    plat::Form* wp = dqForm();
    if (!wp) return;
    plat::Form& w = *wp;
    ErrorTrap t("  modggsub/imaxigmuclick   Err.Number：");
    Gongzuozt& g = gongzuozt;
    t([&] {
        g.qianzileixinghao = g.zileixinghao;
        g.zileixinghao = static_cast<int16_t>(index);
        g.dqshitu = 1;
    });
    t([&] { tuli.tulishu = plat::toU8(tuli.tushubiao[g.zileixinghao][0]); });
    t([&] {
        plat::Label& h = w.label("Labelzubiti");
        h.setLeft((pingmu.zhuchuangkuan - pingmu.zhuchuangleft - h.width()) / 2);
    });
    const int k = g.zileixinghao;
    bool ready = true;
    t([&] { ready = g.gjbiaozhi[k] == 1; });
    if (!ready) {
        // Each large picture is read from disk once per window, also when the read failed.
        t([&] {
            // Only components up to suolvtushu have a large picture to load.
            if (k <= g.suolvtushu) w.image("Imagest", k).loadPicture(plat::findAppFile(pictureFile(g.leixinghao, k)));
        });
        t([&] { g.gjbiaozhi[k] = 1; });
    }
    double bottom = 0, help1 = 0, help2 = 0, left0 = 0, top0 = 0, areaW = 0, areaH = 0, picW = 0, picH = 0;
    t([&] {
        // The help starts inside the gap between the draw button's bottom and 86.8% of the screen
        // height. For example, bottom 8680 with the button ending at 7180 gives gap 1500, help1
        // 7680 and help2 8180.
        bottom = pingmu.pmgao * 0.868;
        const plat::CommandButton& h = w.commandButton("Comhuitu");
        const double gap = bottom - h.top() - h.height();
        help1 = bottom - 2 * gap / 3;
        help2 = bottom - gap / 3;
    });
    t([&] {
        const plat::TextBox& b = w.textBox("Text1", 1);
        left0 = b.left() + b.width() + 100;
    });
    t([&] {
        const plat::Label& h = w.label("Labelzubiti");
        top0 = h.top() + h.height();
    });
    // The picture area runs from 100 twips right of the first box to the screen's right edge, and
    // from below the title down to help1.
    areaW = pingmu.pmkuan - left0;
    areaH = help1 - top0;
    t([&] {
        const plat::Picture& pic = w.image("Imagest", k).picture();
        picW = pic.isNull() ? 0 : pic.widthTwips();
        picH = pic.isNull() ? 0 : pic.heightTwips();
    });
    t([&] {
        // A picture wider than the area is clamped to the area width; either way it is centred
        // horizontally.
        const double W = picW > areaW ? areaW : picW;
        plat::Image& im = w.image("Images");
        im.setWidth(W);
        im.setLeft((areaW - W) / 2 + left0);
    });
    bangzhuWenben(w, t);
    t([&] {
        double H = picH;
        plat::Control& help = w.control("RcText2");
        help.setTop(help1);
        // A picture taller than the area takes the height down to help2, and the help moves to
        // help2. For example, top0 1000 and help2 8180 give a height of 7180 placed at top0.
        if (H > areaH) {
            H = help2 - top0;
            areaH = H;
            help.setTop(help2);
        }
        plat::Image& im = w.image("Images");
        im.setHeight(H);
        im.setTop((areaH - H) / 2 + top0);
    });
    t([&] {
        plat::Image& im = w.image("Images");
        im.setPicture(w.image("Imagest", k).picture());
        im.setBorderStyle(0);
    });
    // Selecting a component keeps the gallery page state and then calls bjzkt on the active
    // window.
    t([&] { g.chuangkouzhuangtai = kPageGallery; });
    t([&] { g.shitugaidong[1] = 0; });
    t([&] {
        if (g.dqchuangkou) g.dqchuangkou->bjzkt();
    });
    t([&] { bzqingqiu.quxianbiaozhu = 3; });
    // Boxes for this component's parameters are emptied, shown and unlocked; the rest up to
    // cshangshu are hidden.
    for (long i = 1; i <= g.cshangshu; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Text1", static_cast<int>(i));
            if (i <= canshukuai.csgeshu) {
                b.setText("");
                b.setVisible(true);
                b.setLocked(false);
            } else {
                b.setVisible(false);
            }
        });
    }
    // Set 1 goes on show, matching the label caption "1", and its stored values then fill the
    // boxes.
    t([&] { yonghucanshu.yhcszuhao = 1; });
    t([&] {
        w.label("Labcsxh").setCaption("1");
        labcsxhWeizhi(w);
    });
    for (long i = 1; i <= canshukuai.csgeshu; ++i) {
        t([&] {
            const std::string& v = yonghucanshu.yhcs[g.leixinghao][g.zileixinghao][1][i];
            w.textBox("Text1", static_cast<int>(i)).setText(v.empty() ? "" : v);
        });
    }
    // The help starts out at its normal size.
    t([&] { pingmu.bzkuangfangda = 0; });
}

void rctext2click() {
    plat::Form* wp = dqForm();
    if (!wp) return;
    plat::Form& w = *wp;
    plat::Control& help = w.control("RcText2");
    help.setTop(pingmu.bzkuangtop);
    // The help grows from bzkuangtop to the bottom of the main window and covers the area of the
    // example and draw buttons, which are hidden.
    help.setHeight(pingmu.zhuchuanggao - help.top());
    w.control("Comshilicanshu").setVisible(false);
    w.control("Comhuitu").setVisible(false);
    help.setVisible(true);
    help.zOrder(0);
    if (w.visible()) w.setFocus();
    // The value 1 marks the help as enlarged; imagesmousemove acts only while it is set.
    pingmu.bzkuangfangda = 1;
}

void imagesmousemove() {
    plat::Form* wp = dqForm();
    if (!wp) return;
    if (pingmu.bzkuangfangda != 1) return;
    plat::Control& help = wp->control("RcText2");
    // The top is restored only while it still sits at the enlarged position. kjsza then redoes the
    // layout, which on the parameter page shows the draw and example buttons again.
    if (help.top() == pingmu.bzkuangtop) help.setTop(pingmu.bzkuangpingshitop);
    kjsza();
    pingmu.bzkuangfangda = 0;
}

void formkeydown(int keyCode, int /*shift*/) {
    // 112 is the key code of F1; the shift state is ignored.
    if (keyCode == 112) openWindow("formhelp");
}

}  // namespace bj
