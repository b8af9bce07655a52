#include "coords/formzhebian.h"

#include <algorithm>
#include <string>
#include <vector>

#include "coords/zbbzcad.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/richtextbox.h"
#include "platform/textfile.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/huitu.h"
#include "view/chuangkou.h"
#include "view/tupian.h"

namespace bj {

namespace {

struct Hang {
    const char* lab;
    const char* box;
};
constexpr Hang kKuandu{"labgbwt", "Textgbwt"};
constexpr Hang kQidian{"Labqshao", "Textqshao"};
constexpr Hang kZhongdian{"Labjshao", "Textjshao"};
constexpr Hang kX{"Labxzb", "Textxzb"};
constexpr Hang kY{"Labyzb", "Textyzb"};
constexpr Hang kJiaodu{"Labazbyd", "Textazbyd"};
constexpr Hang kSuoyou[] = {kKuandu, kQidian, kZhongdian, kX, kY, kJiaodu};

struct Xianshi {
    Hang hang;
    long wenzi;
};

std::vector<Xianshi> hangBiao(int gn) {
    switch (gn) {
    case 0: return {{kKuandu, 157}, {kQidian, 158}, {kZhongdian, 161}};
    case 1: return {{kQidian, 159}, {kX, 163}, {kY, 164}};
    case 2: return {{kQidian, 160}, {kZhongdian, 162}};
    case 3: return {{kKuandu, 157}, {kJiaodu, 156}, {kQidian, 158}, {kZhongdian, 161}};
    default: return {};
    }
}

// A number box, read as the parameter page reads its boxes; how it read goes with the request, for the
// figure to refuse a number its function needs.
double shuzhi(const std::string& wenben, uint8_t& zt) {
    const Shuzhi r = duShuzhi(wenben);
    zt = static_cast<uint8_t>(r.jiancha);
    return r.zhi;
}

}  // namespace

plat::FormSlot<Formzhebian>& formzhebian() {
    static plat::FormSlot<Formzhebian> slot;
    return slot;
}

void xianshiFormzhebian() {
    plat::FormSlot<Formzhebian>& slot = formzhebian();
    if (slot.exists() && slot.ptr()->suoshu_.get() != dangqianSuoshu().get()) slot.unload();
    // Made now, it belongs to the active window, and its load marks that window's outline as being edited.
    slot.get().show();
}

void formzhebianGuanbi(const FamilyForm& w) {
    const Formzhebian* f = formzhebian().ptr();
    if (!f || !suoshuGuanbi(f->suoshu(), w)) return;
    // As its exit button leaves the outline, where the records are the closing window's.
    if (w.isActive()) lunkuo.lkxiugai = 0;
    formzhebian().unload();
}

Formzhebian::Formzhebian() : plat::Form("formzhebian") {
    add<plat::CommandButton>("Comexit").onClick = [this] { comexitClick(); };
    add<plat::CommandButton>("Comxiugai").onClick = [this] { comxiugaiClick(); };
    auto& frame = add<plat::Frame>("Framegnxz");
    addElement<plat::OptionButton>("Opgnxz", 0, &frame);
    array("Opgnxz").onClick = [this](int k) {
        lkbianji.bjgongneng = static_cast<uint8_t>(k);
        gnbuju();
    };
    for (const Hang& h : kSuoyou) {
        add<plat::Label>(h.lab);
        add<plat::TextBox>(h.box);
    }
    add<plat::RichTextBox>("Rchelp");
    onLoad = [this] { formLoad(); };
    // It stays above the window whose outline it edits.
    setOwner(suoshu_.get());
}

void Formzhebian::formLoad() {
    ErrorTrap t("  formzhebian/form_load   Err.Number：");
    const Pingmu& pm = pingmu;
    t([] { lunkuo.lkxiugai = 1; });
    t([] { shezhixiang.apppath = plat::appPath(); });
    t([&] { setCaption(texts(140)); });
    t([&] {
        dx_ = pm.pmkuan / 100.0;
        dy_ = pm.pmgao / 100.0;
    });
    const double gap = 0.8 * dy_;
    t([&] {
        setWidth(21 * dx_);
        setHeight(pm.pmgao * 0.82);
        setLeft(pm.pmkuan - width() - 200);
        setTop(6 * dy_ + pm.anniugao);
        setFontSize(18);
    });
    t([&] {
        auto& b = commandButton("Comexit");
        b.move(100, 0, pm.anniukuan, pm.anniugao);
        b.setCaption(texts(107));
    });
    t([&] {
        auto& b = commandButton("Comxiugai");
        b.move(pm.anniukuan + 100, 0, pm.anniukuan, pm.anniugao);
        b.setCaption(texts(110));
    });
    t([&] {
        auto& f = frame("Framegnxz");
        f.move(100, pm.anniugao + gap, 18 * dx_, 6 * (3 * dy_ + gap));
        f.setCaption(texts(143));
        f.setVisible(true);
        f.setEnabled(true);
        f.setFontSize(11);
    });
    for (int i = 0; i <= 4; ++i) {
        t([&] {
            if (i > 0) array("Opgnxz").load(i);
            auto& o = optionButton("Opgnxz", i);
            o.move(40, (3 * dy_ + gap) * (i + 0.8), 17 * dx_, 3 * dy_);
            o.setFontSize(11);
            o.setVisible(true);
            o.setCaption(texts(144 + i));
            // Small screens give less than the caption's line: the option grows, and the frame with it.
            plat::growToCaption(o);
            auto& f = frame("Framegnxz");
            f.setWidth(std::max(f.width(), o.left() + o.width() + 40));
        });
    }
    for (int i = 0; i <= 4; ++i) t([&] { optionButton("Opgnxz", i).setValue(i == lkbianji.bjgongneng); });
    t([&] { gnbuju(); });
    for (const Hang& h : kSuoyou) t([&] { textBox(h.box).setText(""); });
    t([&] {
        std::string s = "    " + texts(149) + "\r\n";
        for (long n = 150; n <= 154; ++n) s += texts(n) + "\r\n";
        s += "    " + texts(155) + "\r\n";
        get<plat::RichTextBox>("Rchelp").setText(s);
    });
    t([&] {
        const auto& f = frame("Framegnxz");
        auto& r = get<plat::RichTextBox>("Rchelp");
        const double top = f.top() + f.height() + 16 * dy_;
        r.move(0, top, width() - 120, height() - top - 650);
        r.setFontSize(11);
    });
}

void Formzhebian::gnbuju() {
    const double gap = 0.8 * dy_;
    const auto& f = frame("Framegnxz");
    const double x = 100 + 0.6 * dx_;
    const double y0 = f.top() + f.height() + gap;
    auto& jd = label("Labazbyd");
    jd.setCaption(texts(156));
    jd.setFontSize(11);
    jd.setWordWrap(false);
    jd.setAutoSize(true);
    for (const Hang& h : kSuoyou) {
        label(h.lab).setVisible(false);
        textBox(h.box).setVisible(false);
    }
    const auto hangs = hangBiao(lkbianji.bjgongneng);
    for (size_t k = 0; k < hangs.size(); ++k) {
        const double y = y0 + static_cast<double>(k) * (3 * dy_ + gap);
        auto& l = label(hangs[k].hang.lab);
        l.setAutoSize(false);
        l.move(x, y + 30, l.width(), 3 * dy_);
        l.setFontSize(11);
        l.setCaption(texts(hangs[k].wenzi));
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setVisible(true);
        auto& b = textBox(hangs[k].hang.box);
        b.setFontSize(11);
        // Wide enough for a value typed in full-width digits, as an input method in full-width mode gives
        // them, within the window.
        const double zuobian = x + jd.width() + dx_;
        const double kuandu = std::max(5 * dx_, plat::textBoxWidthFor(b, "９９９.９"));
        b.move(zuobian, y, std::min(kuandu, scaleWidth() - zuobian - 60), 3 * dy_);
        b.setVisible(true);
    }
}

void Formzhebian::comxiugaiClick() {
    // The edit is for the figure of the window the editor was opened from, whichever window is active now.
    if (!suoshuJihuo(suoshu_)) {
        unload();
        return;
    }
    Lkbianji& b = lkbianji;
    Lunkuo& l = lunkuo;
    l.lkxiugai = 1;
    b.bjkuandu = shuzhi(textBox("Textgbwt").text(), b.bjkuanduzt);
    b.bjxuhao[1] = plat::Trim(textBox("Textqshao").text());
    b.bjxuhao[2] = plat::Trim(textBox("Textjshao").text());
    b.bjx = shuzhi(textBox("Textxzb").text(), b.bjxzt);
    b.bjy = shuzhi(textBox("Textyzb").text(), b.bjyzt);
    b.bjjiaodu = shuzhi(textBox("Textazbyd").text(), b.bjjiaoduzt);
    for (int i = 0; i <= 4; ++i)
        if (optionButton("Opgnxz", i).value()) b.bjgongneng = static_cast<uint8_t>(i);
    // The request is for this one redraw; whatever the redraw does, no later one takes it.
    b.bjweiyong = true;
    Gongzuozt& g = gongzuozt;
    // The edit is made on the coordinate figure. A drawing page that shows another drawing of the view (its
    // dimensioned drawing or the elevation, pressed since the editor was opened) would redraw that, and no
    // figure would take the edit: the page shows the coordinate figure again, of the view whose outline the
    // editor edits, as 坐标图 draws it.
    const bool qitaTu = drawingPage(g.chuangkouzhuangtai) && g.shuchumoshi != kOutputCoordFigure;
    if (qitaTu) {
        g.shuchumoshi = kOutputCoordFigure;
        if (g.dqshitu < 1) g.dqshitu = l.lkbeifentu >= 1 ? l.lkbeifentu : int16_t{1};
    }
    // Redrawn by the figure that drew the outline shown; a view button clears the built flag but leaves
    // the outline, which its twin cannot draw.
    const bool fd = l.zbtuxing == 0
                        ? !(l.lkyijian == 1 || (g.leixinghao == 1 && (g.zileixinghao == 2 || g.zileixinghao == 21)))
                        : l.zbtuxing == 2;
    // The edited outline has extents of its own: the sheet is laid out anew for it, not kept from before.
    g.bujuyouxiao = 0;
    if (qitaTu || printPage(g.chuangkouzhuangtai)) {
        // The window's drawing driver redraws the page: its component draws the coordinate figure, whose
        // first draw takes the edit, and on a print page the fit gives the figure its room and scale.
        dqckBjzkt();
    } else {
        if (fd) zbbzcadfd(l.zbbiaoti, l.zbduanqi, l.zbduanzhi, l.lkhushu);
        else zbbzcad(l.zbbiaoti, l.zbduanqi, l.zbduanzhi, l.lkduandian, l.lkxianshu, l.lkhushu);
        // The figure is laid out afresh, where a pan had carried it too: the notes go where the user put them
        // on it as it is drawn now.
        ErrorTrap{"  formzhebian/comxiugai_Click  Err.Number："}([] { wbkBujuGaozhi(); });
    }
    b.bjweiyong = false;
}

void Formzhebian::comexitClick() {
    if (suoshuJihuo(suoshu_)) lunkuo.lkxiugai = 0;
    unload();
}

}  // namespace bj
