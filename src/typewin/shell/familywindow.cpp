#include "typewin/shell/familywindow.h"

#include <optional>

#include "catalogue/catalogue.h"
#include "model/bangzhuzu.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuli.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/buju.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/chushizhi.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/formload.h"
#include "typewin/framework/fushu.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/kjsza.h"
#include "typewin/framework/xuanze.h"
#include "typewin/framework/zongguanli.h"
#include "typewin/shell/family567.h"
#include "typewin/shell/muban.h"
#include "unfold/components.h"
#include "view/btlwenzi.h"

namespace bj {

namespace {

// Only what differs from FamilyTraits' defaults is listed.
const FamilyTraits kTraits[] = {
    {.family = 1,
     .formName = "Formbj1hb",
     .captionText = 41,
     .captionBlank = false,
     .rows = 13,
     .loadWhere = "  formbj1hb/form_load  Err.Number：",
     .bjzktWhere = "  formbj1hb/bjzkt   Err.Number：",
     .dyylShowsBtl = true,
     .xiatu567 = true,
     .xiatu1a = true,
     .shitu2 = true,
     .kjzk = true,
     .xiangmuye = true,
     .jgjia = true},
    {.family = 2,
     .formName = "Formbj2hb",
     .captionText = 42,
     .rows = 11,
     .loadWhere = "  formbj2hb/form_load  Err.Number：",
     .bjzktWhere = "  formbj2hb/bjzkt  Err.Number：",
     .hideXiangmuye = false,
     .xiatu1a = true,
     .kjzk = true,
     .xiangmuye = true,
     .zhutu = true,
     .jgjia = true},
    // Family 3 keeps the gallery page button's handler too: without it the components past the first page
    // could not be reached on a small screen.
    {.family = 3,
     .formName = "Formbj3hb",
     .captionText = 43,
     .rows = 12,
     .loadWhere = "  formbj3hb/form_load  Err.Number：",
     .loadErrchul = true,
     .bjzktWhere = "  formbj3hb/bjzkt  Err.Number：",
     .picframeByPage = true,
     .kjzk = true,
     .xiangmuye = true,
     .zhutu = true,
     .jgjia = true},
    {.family = 4,
     .formName = "Formbj4hb",
     .captionText = 44,
     .rows = 12,
     .loadWhere = "  formbj4hb/form_load  Err.Number：",
     .loadErrchul = true,
     .bjzktWhere = "  formbj4hb/bjzkt  Err.Number：",
     .picframeByPage = true,
     .xiangmuye = true,
     .zhutu = true,
     .jgjia = true},
    // Families 5 to 7: the drawing driver shows the frame by page and its trap reports through errchul.
    // Family 7's load has no trap of its own; an error there is recorded like the others' so that it
    // cannot escape the load.
    {.family = 5,
     .formName = "Formbj5hb",
     .captionText = 45,
     .rows = 11,
     .loadWhere = "  formbj5hb/form_load   Err.Number：",
     .loadErrchul = true,
     .bjzktWhere = "  formbj5hb/bjzkt   Err.Number：",
     .bjzktErrchul = true,
     .picframeByPage = true,
     .zhutu = true},
    {.family = 6,
     .formName = "Formbj6hb",
     .captionText = 46,
     .rows = 13,
     .loadWhere = "  formbj6hb/form_load   Err.Number：",
     .loadErrchul = true,
     .bjzktWhere = "  formbj6hb/bjzkt   Err.Number：",
     .bjzktErrchul = true,
     .picframeByPage = true,
     .xiatu1a = true,
     .zhutu = true},
    {.family = 7,
     .formName = "Formbj7hb",
     .captionText = 47,
     .rows = 13,
     .loadWhere = "  formbj7hb/form_load  Err.Number：",
     .bjzktWhere = "  formbj7hb/bjzkt  Err.Number：",
     .bjzktErrchul = true,
     .picframeByPage = true,
     .shitu2 = true,
     .zhutu = true},
};

// The window of family F: its one implicit instance lives in a slot.
template <int F>
class Formbj : public FamilyWindow {
public:
    Formbj() : FamilyWindow(familyTraits(F)) {}
};

plat::FormSlot<Formbj<1>> slot1;
plat::FormSlot<Formbj<2>> slot2;
plat::FormSlot<Formbj<3>> slot3;
plat::FormSlot<Formbj<4>> slot4;
plat::FormSlot<Formbj5hb> slot5;
plat::FormSlot<Formbj<6>> slot6;
plat::FormSlot<Formbj7hb> slot7;

}  // namespace

Formbj5hb::Formbj5hb() : FamilyWindow(familyTraits(5)) {}
void Formbj5hb::a509() { bj::a509(); }
Formbj7hb::Formbj7hb() : FamilyWindow(familyTraits(7)) {}
void Formbj7hb::yuanpoumian() { bj::yuanpoumian(); }

const FamilyTraits& familyTraits(int f) {
    if (f < 1 || f > 7) plat::raiseError(plat::errSubscript);
    return kTraits[f - 1];
}

FamilyWindow& familyWindow(int f) {
    switch (f) {
    case 1: return slot1.get();
    case 2: return slot2.get();
    case 3: return slot3.get();
    case 4: return slot4.get();
    case 5: return slot5.get();
    case 6: return slot6.get();
    case 7: return slot7.get();
    default: plat::raiseError(plat::errSubscript);
    }
}

FamilyWindow* loadedFamilyWindow(int f) {
    switch (f) {
    case 1: return slot1.ptr();
    case 2: return slot2.ptr();
    case 3: return slot3.ptr();
    case 4: return slot4.ptr();
    case 5: return slot5.ptr();
    case 6: return slot6.ptr();
    case 7: return slot7.ptr();
    default: return nullptr;
    }
}

void showFamilyWindow(int f) {
    FamilyWindow& w = familyWindow(f);
    // Maximised; the work area is also its size where no window manager maximises it.
    const plat::ScreenMetrics& m = plat::screen();
    if (w.windowState() != plat::vbMaximized) w.move(m.workLeft, m.workTop, m.workWidth, m.workHeight);
    w.setWindowState(plat::vbMaximized);
    w.show();
    w.activate();
    // The window in front covers the whole screen: the others give back their screen buffers, a screenful
    // each, and paint themselves whole when they come forward again.
    for (int other = 1; other <= 7; ++other)
        if (FamilyWindow* o = other != f ? loadedFamilyWindow(other) : nullptr) o->releaseScreenBuffer();
}

void installFamilyWindows() {
    setFamilyWindowOpener([](int f) { showFamilyWindow(f); });
}

namespace {
// Whether a family window other than family f's is loaded.
bool qitaDakai(int f) {
    for (int k = 1; k <= 7; ++k)
        if (k != f && loadedFamilyWindow(k)) return true;
    return false;
}
}  // namespace

FamilyWindow::FamilyWindow(const FamilyTraits& t) : FamilyForm(t.formName), t_(t) {
    jianMuban(*this);
    // The family-7 window carries two further labels, hidden at load.
    if (t.family == 7) {
        add<plat::Label>("Label2");
        add<plat::Label>("Label3");
    }
    onLoad = [this] { formLoad(); };
    onActivate = [this] { activate(); };
    // Whatever the user does in the window, and whichever subsystem bound the handler, the window is the
    // active one before the handler reads the shared records.
    beforeEvent = [this] {
        if (loadDone_) activate();
    };
    onUnload = [this](int&) {
        // The editor, the listing, the print settings and the legend opened from this window go with it.
        guanbiFushu(*this);
        // The last family window to close leaves its state in the records: the next one to open starts
        // afresh all the same (formLoad).
        if (!qitaDakai(t_.family)) gongzuozt.guanbiliuxia = true;
        if (gongzuozt.dqchuangkou == this) gongzuozt.dqchuangkou = nullptr;
    };
}

FamilyWindow::~FamilyWindow() {
    if (gongzuozt.dqchuangkou == this) gongzuozt.dqchuangkou = nullptr;
}

void FamilyWindow::saveState() { saved_ = std::make_unique<ChuangkouZhuangtai>(quChuangkouZhuangtai()); }

void FamilyWindow::restoreState() {
    if (saved_) fangChuangkouZhuangtai(*saved_);
}

namespace {
// The active family window; the family forms of the program are all family windows.
FamilyWindow* dqFamilyWindow() { return static_cast<FamilyWindow*>(gongzuozt.dqchuangkou); }
}  // namespace

void FamilyWindow::activate() {
    FamilyWindow* cur = dqFamilyWindow();
    if (cur != this) {
        if (cur) cur->saveState();
        restoreState();
        gongzuozt.dqchuangkou = this;
        // The title-block font sizes are the run's: the print page shows what another window stepped them to.
        if (loadDone_) btlZihaoTongbu(*this);
    }
    // The main window sets the family on hovering its labels; the window the user works in is the family.
    gongzuozt.leixinghao = static_cast<int16_t>(family());
}

void FamilyWindow::tingkao() {
    if (gongzuozt.dqchuangkou != this) return;
    saveState();
    gongzuozt.dqchuangkou = nullptr;
}

namespace {
// The window-owned state as the first of the open family windows found it when it loaded: a window opened
// beside others starts from it, as it would have started alone, and so does one opened alone after the
// windows before it were closed, whatever they changed (paper, print settings, fonts, requests): it starts as
// the same window does in a fresh run.
std::optional<ChuangkouZhuangtai>& kaishiZhuangtai() {
    static std::optional<ChuangkouZhuangtai> z;
    return z;
}
}  // namespace

// Every handler of the window first makes it the active one, so its buttons drive its own controls.
template <class F>
auto FamilyWindow::guarded(F f) {
    return [this, f](auto&&... a) {
        activate();
        f(a...);
    };
}

void FamilyWindow::formLoad() {
    ErrorTrap t(t_.loadWhere, t_.loadErrchul ? Handler::RecordErrchul : Handler::Record);
    // A window that was active keeps its state; the new one starts from fresh values.
    t([&] {
        if (FamilyWindow* cur = dqFamilyWindow(); cur && cur != this) cur->saveState();
        saved_.reset();
        const bool quanxin = !qitaDakai(t_.family) && !gongzuozt.guanbiliuxia;
        if (quanxin || !kaishiZhuangtai()) kaishiZhuangtai() = quChuangkouZhuangtai();
        else fangChuangkouZhuangtai(*kaishiZhuangtai());
        gongzuozt.guanbiliuxia = false;
        gongzuozt.dqchuangkou = this;
    });
    t([&] { chushizhi(); });
    t([&] { shezhixiang.apppath = plat::appPath(); });
    t([&] { setCaption((t_.captionBlank ? " " : "") + texts(t_.captionText)); });
    t([&] { setBackColor(plat::qbColor(15)); });
    t([&] { gongzuozt.leixinghao = static_cast<int16_t>(t_.family); });
    t([&] { mulu.dqgjmingcheng = mulu.gjmingcheng[t_.family]; });
    t([&] { gongzuozt.zileixingshu = plat::toU8(mulu.gjshu[t_.family]); });
    t([&] { gongzuozt.zileixinghao = 1; });
    t([&] { gongzuozt.suolvtushu = gongzuozt.zileixingshu; });
    t([&] { gongzuozt.cshangshu = t_.rows; });
    if (t_.hideXiangmuye) t([&] { commandButton("Comxiangmuye").setVisible(false); });
    t([&] {
        for (long k = 1; k <= gongzuozt.zileixingshu; ++k) gongzuozt.gjbiaozhi[k] = 0;
    });
    t([&] { setKeyPreview(true); });
    bindEvents();
    t([&] { formload(); });
    t([&] { runFamilyWindowBinders(*this); });
    if (t_.family >= 5) t([&] { bangding567(*this); });
    if (t_.family == 7) {
        t([&] { label("Label2").setVisible(false); });
        t([&] { label("Label3").setVisible(false); });
    }
    loadDone_ = true;
}

void FamilyWindow::bindEvents() {
    setKeyPreview(true);
    onKeyDown = guarded([](int& keyCode, int shift) { formkeydown(keyCode, shift); });
    onMouseMove = guarded([this](int, int, double, double) {
        plat::Control& help = control("RcText2");
        if (help.top() == pingmu.bzkuangtop) {
            help.setTop(pingmu.bzkuangpingshitop);
            kjsza();
        }
        if (gongzuozt.chuangkouzhuangtai == kPageParameters) {
            commandButton("Comshilicanshu").setVisible(true);
            commandButton("Comhuitu").setVisible(true);
        }
    });

    // Gallery: the frame under the mouse is highlighted, a click chooses the component.
    plat::ControlArray& thumbs = array("Imaxigmu");
    thumbs.onMouseMove = guarded([this](int index, int, int, double, double) {
        for (long k = 1; k <= gongzuozt.zileixingshu; ++k) {
            plat::Shape& s = shape("Shapexigmu", static_cast<int>(k));
            s.setBorderColor(plat::qbColor(k == index ? 13 : 0));
            s.setBorderWidth(k == index ? 5 : 1);
        }
    });
    thumbs.onClick = guarded([](int index) { imaxigmuclick(index); });

    // Parameter page.
    image("Images").onMouseMove = guarded([this](int, int, double, double) {
        imagesmousemove();
        commandButton("Comshilicanshu").setVisible(true);
        commandButton("Comhuitu").setVisible(true);
    });
    control("RcText2").onClick = guarded([] { rctext2click(); });
    array("Text1").onKeyPress = guarded([this](int index, int& keyAscii) {
        // Enter moves on to the next parameter box; in the last one it does nothing.
        if (keyAscii == plat::vbKeyReturn && index < canshukuai.csgeshu) {
            plat::ControlArray& boxes = array("Text1");
            if (boxes.exists(index + 1)) {
                plat::Control& next = boxes[index + 1];
                if (next.visible() && next.enabled()) next.setFocus();
            }
        }
    });
    commandButton("Comhuitu").onClick = guarded([] {
        if (gouzi().huitu) gouzi().huitu();
    });
    commandButton("Comshilicanshu").onClick = guarded([] {
        if (gouzi().comshilicanshuclick) gouzi().comshilicanshuclick();
    });
    commandButton("Comyhcs").onClick = guarded([] {
        if (gouzi().comyhcsclick) gouzi().comyhcsclick();
    });

    // Page navigation.
    commandButton("Comhotu").onClick = guarded([this] {
        Gongzuozt& g = gongzuozt;
        g.qianzhuangtai = g.chuangkouzhuangtai;
        switch (g.chuangkouzhuangtai) {
        case kPageGallery:
            g.chuangkouzhuangtai = kPageLeaving;
            unload();
            break;
        case kPageParameters:
            g.chuangkouzhuangtai = kPageGallery;
            kjsza();
            break;
        case kPageDrawing:
            g.chuangkouzhuangtai = kPageParameters;
            kjsza();
            break;
        case kPagePrintPreview:
        case kPagePrintSheet:
            g.chuangkouzhuangtai = kPageDrawing;
            bjzkt();
            break;
        default: break;
        }
    });
    commandButton("Comsurucasu").onClick = guarded([this] {
        Gongzuozt& g = gongzuozt;
        if (g.chuangkouzhuangtai == kPageParameters) return;
        g.qianzhuangtai = g.chuangkouzhuangtai;
        g.chuangkouzhuangtai = kPageParameters;
        kjsza();
        control("Picframe").setVisible(false);
    });
    menu("xiangmu").onClick = guarded([this] {
        Gongzuozt& g = gongzuozt;
        g.qianzhuangtai = g.chuangkouzhuangtai;
        g.chuangkouzhuangtai = kPageGallery;
        bzqingqiu.quxianbiaozhu = 2;
        kjsza();
        control("Picframe").setVisible(false);
    });
    if (t_.xiangmuye) {
        commandButton("Comxiangmuye").onClick = guarded([this] {
            // Steps through the gallery pages: texts(194) while a further page follows, texts(37) on the last.
            Gongzuozt& g = gongzuozt;
            const int32_t pages = galleryPageCount(mulu.gjshu[t_.family], g.meiyeshu);
            g.xiangmuyekaiguan = static_cast<int16_t>(g.xiangmuyekaiguan + 1 < pages ? g.xiangmuyekaiguan + 1 : 0);
            commandButton("Comxiangmuye").setCaption(g.xiangmuyekaiguan + 1 < pages ? texts(194) : texts(37));
            kjsza();
        });
    }

    // Dispatcher buttons: the command word, then the dispatcher.
    struct W {
        const char* button;
        const char* word;
    };
    for (const W& w : {W{"Comqupihuitu", "qupihuitu"}, W{"Comyulahuitu", "yulahuitu"}, W{"Comsixihuitu", "sixihuitu"},
                       W{"Comdayiyula", "dayiyula"}, W{"Comdayi", "dayin"}, W{"Comsave", "savepic"}}) {
        const std::string word = w.word;
        commandButton(w.button).onClick = guarded([this, word] {
            gongzuozt.minglingci = word;
            azgl();
        });
    }
}

void FamilyWindow::azgl() {
    if (gouzi().zongguanli) gouzi().zongguanli();
}

void FamilyWindow::dyyl() {
    if (t_.dyylShowsBtl) {
        control("Picbtl").setVisible(true);
        shape("Shapezhi").setVisible(true);
    }
    if (gouzi().dyyla) gouzi().dyyla();
}

void FamilyWindow::bjzkt() {
    ErrorTrap t(t_.bjzktWhere, t_.bjzktErrchul ? Handler::RecordErrchul : Handler::Record);
    Gongzuozt& g = gongzuozt;
    t([&] {
        if (g.shitugaidong[g.dqshitu] == 1 && gouzi().pictxzbjs) gouzi().pictxzbjs();
    });
    // The notes being typed are kept: the redraw commits them before it leaves text-insert mode.
    t([&] { likaiCharu(); });
    t([&] { dayinsz.dayintuhecheng = 0; });
    t([&] { g.baocunzhong = 0; });
    t([&] { dayinsz.dyqueren = 0; });
    t([&] { control("Picdayin").setVisible(false); });
    t([&] {
        if (g.zileixinghao != shangcizileixinghao) g.chongsuan = kRecomputePending;
    });
    t([&] {
        if (g.chuangkouzhuangtai != g.shangcizhuangtai || g.dqshitu != g.shangcishitu) g.bujuyouxiao = 0;
    });
    t([&] {
        if (g.chongsuan == kRecomputePending) g.shitubuju1 = g.shitubuju2 = g.shitubuju3 = g.shitubuju4 = 0;
    });
    t([&] { canshukuai.tishibz = 0; });
    const auto goujian = [&] {
        // Component k of the family; a number outside the family's range runs nothing.
        if (g.zileixinghao >= 1 && g.zileixinghao <= mulu.gjshu[t_.family]) {
            if (auto p = catalogue::procedure(t_.family, g.zileixinghao); p && p->call) p->call();
        }
    };
    const int32_t weigaoQian = weigaoShu();
    t(goujian);
    t([&] {
        if (gouzi().yemianShiying) gouzi().yemianShiying(goujian);
    });
    // A failure recorded by a routine that leaves the message to its caller (the sheet set-up, the scale, a
    // dimension) left the drawing incomplete all the same: the user is told as for any other. One that told
    // the user itself (a file not written) is not told twice, nor blamed on the parameters.
    t([&] {
        if (weigaoShu() != weigaoQian && cuowujl.errxiaoxi1 == 0 && cuowujl.errxiaoxi2 == 0) errchul();
    });
    t([&] { errtishi(); });
    t([&] { g.chongsuan = kRecomputeDone; });
    t([&] { g.bujuyouxiao = 1; });
    // A new page for what stands on the sheet: another page state, or the same one laid out again on another
    // paper, orientation or scale (a paper confirmed in the print settings, a preview grown for what it shows).
    // The title block, the footer and the notes were laid out on the frame of the previous drawing.
    bool xinYemian = true;
    t([&] {
        const Tuzhizt& z = tuzhizt;
        xinYemian =
            g.chuangkouzhuangtai != g.shangcizhuangtai || z.yekuang() != z.qianyekuang || z.mmtwips != z.qianmmtwips;
    });
    if (printPage(g.chuangkouzhuangtai)) {
        t([&] {
            const int s = tuzhizt.suofangji;
            const std::string text =
                s <= 0 ? "1：" + plat::CStr(tuzhizt.suofangbiao[-s]) : plat::CStr(tuzhizt.suofangbiao[s]) + "：1";
            plat::TextBox& b = textBox("Textbili");
            b.setText(text);
            b.zOrder(0);
        });
        t([&] {
            if (!xinYemian) biliShiying(*this);
        });
        t([&] {
            if (xinYemian) dyyl();
        });
    }
    // The notes keep their place from layout to layout: every drawing of a page (a new page, a zoom, another
    // view, an edit of the figure, a redraw after a pan) places them again where the user put them, on the
    // figure as it is drawn now or on the page.
    const auto tuxing = [this] {
        const plat::Control& p = control("Picture1");
        return Yekuang{p.left(), p.top(), p.width(), p.height()};
    };
    t([&] {
        if (drawingPage(g.chuangkouzhuangtai) && gouzi().textzbdw) gouzi().textzbdw();
    });
    t([&] {
        if (printPage(g.chuangkouzhuangtai)) g.wbkdingwei = 1;
    });
    t([&] { kjsza(); });
    if (t_.picframeByPage) {
        t([&] { control("Picframe").setVisible(drawingPage(g.chuangkouzhuangtai)); });
    }
    t([&] {
        if (gouzi().yemianDingwei) gouzi().yemianDingwei();
    });
    t([&] { g.qianshuchumoshi = g.shuchumoshi; });
    t([&] { shangcizileixinghao = plat::toU8(g.zileixinghao); });
    t([&] { g.shangcizhuangtai = g.chuangkouzhuangtai; });
    t([&] { g.shangcishitu = g.dqshitu; });
    t([&] { tuzhizt.qianmmtwips = tuzhizt.mmtwips; });
    t([&] { tuzhizt.qianyekuang = tuzhizt.yekuang(); });
    t([&] { tuzhizt.qiantuxing = tuxing(); });
}

}  // namespace bj
