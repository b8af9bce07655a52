#include "shell/formzhua.h"

#include <algorithm>
#include <cmath>

#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/app.h"
#include "platform/colors.h"
#include "platform/picturebox.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "shell/form2b.h"
#include "shell/profile.h"
#include "shell/qidong.h"
#include "typewin/framework/chuangkouzt.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/jiekou.h"

namespace bj {

namespace {
constexpr plat::Color kLabelBack = plat::RGB(220, 250, 220);
constexpr const char* kLabel4 = "  formzhua/label4   Err.Number：";
constexpr const char* kXuzolexi = "  formzhua/xuzolexi   Err.Number：";
constexpr const char* kKjsz = "  formzhua/kjsz   Err.Number：";
constexpr const char* kYuyanzh = "  formzhua/yuyanzh   Err.Number：";
constexpr const char* kXuanfu = "  formzhua/label4_mousemove   Err.Number：";

constexpr double kZuixiaoZihao = 8;

double W() { return plat::screen().widthTwips; }

// Gives the label the largest whole size from `from` down to kZuixiaoZihao at which its caption fits (the
// smallest when none does). A caption that fits at a size fits at every smaller one, so the range is halved
// rather than walked: each size tried lays the caption out again.
void zuidaZihao(plat::Label& l, double from) {
    const auto fitsAt = [&l](double s) {
        l.setFontSize(s);
        return plat::textFit(l).fits();
    };
    if (from <= kZuixiaoZihao || fitsAt(from)) {
        l.setFontSize(from);
        return;
    }
    double lo = kZuixiaoZihao, hi = from;  // lo fits or is the floor; hi does not fit
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        (fitsAt(mid) ? lo : hi) = mid;
    }
    l.setFontSize(lo);
}
double H() { return plat::screen().heightTwips; }

// The component list of a family: CR LF, then per component a blank, its name and CR LF. Fills
// dqgjmingcheng when asked to.
std::string zujianLiebiao(int family, bool tian) {
    std::string l = "\r\n";
    for (int k = 1; k <= mulu.gjshu[family]; ++k) {
        if (tian) mulu.dqgjmingcheng[k] = mulu.gjmingcheng[family][k];
        l += " " + mulu.gjmingcheng[family][k] + "\r\n";
    }
    return l;
}
}  // namespace

plat::FormSlot<Formzhua>& formzhua() {
    static plat::FormSlot<Formzhua> slot;
    return slot;
}

Formzhua::Formzhua() : plat::Form("Formzhua") {
    auto& l0 = addElement<plat::Label>("Label4", 0);
    l0.setVisible(false);
    add<plat::Label>("Lablxbt");
    // The description box: read-only rich text.
    auto& rc = add<plat::RichTextBox>("RcTxt");
    rc.setLocked(true);
    rc.setScrollBars(2);
    add<plat::Label>("Label3");
    add<plat::OptionButton>("Opchinajt");
    add<plat::Image>("Imachinajt");
    add<plat::OptionButton>("Opchinaft");
    add<plat::Image>("Imachinaft");
    add<plat::OptionButton>("Openglish").setVisible(false);
    add<plat::Label>("Labenglish").setCaption("english");
    label("Labenglish").setVisible(false);
    // A picture box, not an image: the closing picture must stand in front of the description box, and
    // an image always stays beneath the boxes.
    add<plat::PictureBox>("Pic1").setVisible(false);
    add<plat::Timer>("Timer1").setEnabled(false);
    add<plat::TextBox>("rctxt2").setVisible(false);
    add<plat::CommandButton>("Comqr").setVisible(false);
    add<plat::TextBox>("Text1").setVisible(false);
    setBackColor(plat::qbColor(15));

    struct M {
        const char* name;
        const char* caption;
    };
    for (const M m : {M{"bjrjsm", "软件说明"}, M{"bjhelp", "帮助"}, M{"canshushezhi", "参数设置"}, M{"zhuye", "主页"},
                      M{"ceshi", "测试"}, M{"tuichu", "退出"}})
        addMenu(m.name).setCaption(m.caption);
    menu("bjrjsm").onClick = [] { openWindow("formrjsm"); };
    menu("bjhelp").onClick = [] { openWindow("formhelp"); };
    menu("canshushezhi").onClick = [] { openWindow("Formcssz"); };
    menu("zhuye").onClick = [] { openWindow("Formzhuye"); };
    menu("ceshi").onClick = [] { openWindow("formceshixx"); };
    menu("tuichu").onClick = [this] { tuichu(); };

    array("Label4").onMouseMove = [this](int i, int, int, double, double) { xuanfu(i); };
    array("Label4").onClick = [this](int i) { xuanze(i); };
    optionButton("Opchinajt").onClick = [this] { yuyanXuanxiang(0); };
    optionButton("Opchinaft").onClick = [this] { yuyanXuanxiang(1); };
    optionButton("Openglish").onClick = [this] { yuyanXuanxiang(2); };
    // The picture beside an option names the language: a click on it chooses it too.
    image("Imachinajt").onClick = [this] { optionButton("Opchinajt").setValue(true); };
    image("Imachinaft").onClick = [this] { optionButton("Opchinaft").setValue(true); };
    timer("Timer1").onTimer = [] { endProgram(); };

    onLoad = [this] { formLoad(); };
    // The program ends only through the exit: a close request is refused and runs it.
    onQueryUnload = [this](int& cancel, int) {
        cancel = 1;
        tuichu();
    };
    onKeyDown = [this](int& key, int) {
        if (key == plat::vbKeyF1) {
            openWindow("formhelp");
        } else if (key == plat::vbKeyF3) {
            fuzhukuangkaiguan = 1 - fuzhukuangkaiguan;
            kjsz();
        }
    };
    onKeyPress = [](int&) { guanbiFengmian(); };
    onClick = [] { guanbiFengmian(); };
}

void Formzhua::formLoad() {
    // The settings and the sets are read as one start: a copy stuck with their lock is waited for once.
    const Qidongzhong qidong;
    ErrorTrap t(kFormzhuaLoad);
    t([&] { setKeyPreview(true); });
    t([&] {
        // Restored bounds: the whole screen, which the layout below is computed for; the window opens
        // maximised.
        move(0, 0, W(), H());
        setWindowState(plat::vbMaximized);
    });
    qidongShujuQian(t);
    t([&] { timer("Timer1").setEnabled(false); });
    t([&] { control("Pic1").setVisible(false); });
    for (int i = 1; i <= 7; ++i) t([&] { array("Label4").load(i); });
    t([&] {
        if (shezhixiang.kaijidonghuasz != "0") {
            Form2b& f = form2b().get();
            f.setBorderStyle(0);
            f.setBackColor(plat::qbColor(3));
            f.setForeColor(plat::qbColor(4));
            f.show();
            f.setTopmost(true);
            // On the screen before the language, family and sets files are read.
            plat::doEvents();
        }
    });
    qidongShujuHou(t);
    t([&] { setCaption(texts(181) + texts(1182)); });
    buju();
    t([&] { yuyanzh(); });
    t([&] {
        control("rctxt2").setVisible(false);
        control("Comqr").setVisible(false);
    });
    t([&] { setCaption(texts(181) + "V1.7(CAD2006)" + texts(1182)); });
}

void Formzhua::buju() {
    ErrorTrap t(kFormzhuaLoad);
    const double w = W(), h = H();
    t([&] { label("Label4", 0).setVisible(false); });
    for (int i = 1; i <= 7; ++i) {
        t([&] {
            plat::Label& l = label("Label4", i);
            l.move(0.04 * w, i * h / 10, 0.4 * w, 0.06 * h);
            l.setBackColor(kLabelBack);
            l.setForeColor(plat::qbColor(1));
            l.setWordWrap(false);
            l.setAutoSize(false);
            l.setBorderStyle(0);
            l.setFontSize(plat::CLng(0.002 * w));  // fitted to the caption by yuyanzh
            l.setVisible(true);
        });
    }
    plat::Label& bt = label("Lablxbt");
    plat::RichTextBox& rc = get<plat::RichTextBox>("RcTxt");
    t([&] {
        bt.setWordWrap(false);
        bt.setAutoSize(true);
        bt.setFontSize(20);
        bt.setForeColor(plat::qbColor(9));
        bt.setBackColor(plat::qbColor(15));
        bt.setCaption(plat::Trim(mulu.lxbt[yuyanwenzi.yuyanhao][1]));
        bt.setTop(h / 10);
    });
    t([&] {
        plat::Label& l1 = label("Label4", 1);
        plat::Label& l7 = label("Label4", 7);
        rc.move(0.5 * w, h / 10 + bt.height(), 0.45 * w, l7.top() + l7.height() - l1.top());
        bt.setLeft(rc.left() + rc.width() / 2 - bt.width() / 2);
    });
    t([&] {
        const std::string liebiao = zujianLiebiao(1, false);
        // The box's own font is the inserted text's size too: the hover sets the whole text, which takes it.
        rc.setFontSize(14);
        rc.setText("");
        rc.setSelColor(plat::qbColor(0));
        rc.setSelFontSize(14);
        rc.setSelText("    " + mulu.lxsm[yuyanwenzi.yuyanhao][1] + liebiao);
        rc.setSelStart(0);  // the description, not the end of the list, in view
    });
    plat::Label& l3 = label("Label3");
    t([&] {
        l3.setCaption(mulu.mulutongji);
        l3.setBackColor(plat::qbColor(15));
        l3.setForeColor(plat::qbColor(1));
        l3.setWordWrap(false);
        l3.setAutoSize(true);
        l3.setBorderStyle(0);
        l3.setFontSize(w >= 15000 ? 20 : 18);
        l3.setTop(h / 20 - l3.height() / 2);
        l3.setLeft(w - l3.width() - 100);
        if (l3.width() > rc.width()) {
            l3.setFontSize(16);
            l3.setLeft(w - l3.width() - 100);
        }
        l3.setVisible(true);
    });
    t([&] {
        plat::Label& l1 = label("Label4", 1);
        plat::OptionButton& jt = optionButton("Opchinajt");
        plat::OptionButton& ft = optionButton("Opchinaft");
        for (plat::OptionButton* o : {&jt, &ft}) {
            o->setBackColor(plat::qbColor(15));
            // 220 x 50 twips leaves a sliver of the round indicator; the option takes at least its size.
            o->setCaption("");
            const plat::TextFit need = plat::textFit(*o);
            o->setWidth(std::max(220.0, need.needWidth + 30));
            o->setHeight(std::max(50.0, need.needHeight + 30));
        }
        jt.move(l1.left(), h / 20 - jt.height() / 2);
        ft.move(l1.left() + 0.35 * l1.width(), jt.top());
        struct P {
            plat::OptionButton* o;
            const char* image;
            const char* file;
        };
        for (const P p :
             {P{&jt, "Imachinajt", "bjpicture\\yychinajt.gif"}, P{&ft, "Imachinaft", "bjpicture\\yychinaft.gif"}}) {
            plat::Image& im = image(p.image);
            im.setStretch(true);
            im.move(p.o->left() + p.o->width(), h / 20 - im.height() / 2);
            try {
                im.loadPicture(plat::findAppFile(p.file));
            } catch (const plat::RuntimeError& e) {
                jilu(kFormzhuaLoad, e);  // the image stays empty
            }
        }
        control("Openglish").setVisible(false);
        control("Labenglish").setVisible(false);
    });
    t([&] {
        switch (yuyanwenzi.yuyanhao) {
        case 0: optionButton("Opchinajt").setValue(true); break;
        case 1: optionButton("Opchinaft").setValue(true); break;
        case 2: optionButton("Openglish").setValue(true); break;
        default: break;
        }
    });
    t([&] { control("Text1").setVisible(false); });
}

void Formzhua::yuyanzh() {
    ErrorTrap t(kYuyanzh);
    for (int i = 1; i <= 7; ++i) {
        t([&] {
            plat::Label& l = label("Label4", i);
            l.setCaption(" " + texts(40 + i));
            // The size follows the screen width; where the caption would then overflow the label (screens
            // wider than 4:3, a longer caption) it steps down until it fits.
            zuidaZihao(l, plat::CLng(0.002 * W()));
        });
    }
    t([&] { mulu.mulutongji = zuMulutongji(); });
    plat::Label& l3 = label("Label3");
    plat::RichTextBox& rc = get<plat::RichTextBox>("RcTxt");
    t([&] {
        l3.setCaption(mulu.mulutongji);
        double s = W() >= 15000 ? 20 : 18;
        l3.setFontSize(s);
        while (l3.width() > rc.width() && s > 12) {
            s -= 2;
            l3.setFontSize(s);
        }
        l3.setLeft(W() - l3.width() - 100);
    });
    t([&] {
        plat::Label& bt = label("Lablxbt");
        bt.setCaption(mulu.lxbt[yuyanwenzi.yuyanhao][gongzuozt.leixinghao]);
        bt.setLeft(rc.left() + rc.width() / 2 - bt.width() / 2);
    });
}

void Formzhua::kjsz() {
    ErrorTrap t(kKjsz);
    for (int i = 1; i <= 7; ++i) t([&] { label("Label4", i).setVisible(true); });
    t([&] { label("Label3").setVisible(true); });
}

void Formzhua::xuanfu(int i) {
    ErrorTrap t(kXuanfu, Handler::EndAtOnce);
    // The hover makes the family current and fills its component names: the family window that was active
    // keeps its own aside first, and takes them back when it is activated again.
    tingkaoChuangkou();
    gongzuozt.leixinghao = static_cast<int16_t>(i);
    if (i == shangcileixing) return;
    t([&] {
        const std::string liebiao = zujianLiebiao(i, true);
        for (int j = 1; j <= 7; ++j) {
            plat::Label& l = label("Label4", j);
            if (j == i) {
                l.setBackColor(plat::qbColor(14));
                l.setForeColor(plat::qbColor(13));
                l.setBorderStyle(0);
                label("Lablxbt").setCaption(mulu.lxbt[yuyanwenzi.yuyanhao][j]);
                const std::string& sm = mulu.lxsm[yuyanwenzi.yuyanhao][i];
                auto& rc = get<plat::RichTextBox>("RcTxt");
                rc.setText(sm.empty() ? std::string(" ") : "    " + sm + liebiao);
                rc.setSelStart(0);
            } else {
                l.setBackColor(kLabelBack);
                l.setForeColor(plat::qbColor(1));
                l.setBorderStyle(0);
            }
        }
        shangcileixing = static_cast<uint8_t>(i);
    });
}

void Formzhua::xuanze(int i) {
    ErrorTrap t(kLabel4);
    t([&] {
        plat::Label& l3 = label("Label3");
        plat::RichTextBox& rc = get<plat::RichTextBox>("RcTxt");
        l3.setCaption(texts(217));
        l3.setFontSize(20);
        l3.setWordWrap(false);
        l3.setAutoSize(true);
        l3.setLeft(rc.left() + rc.width() / 2 - l3.width() / 2);
    });
    t([] { guanbiFengmian(); });
    t([&] {
        // The active family window keeps its state before the choice writes the shared records; a window
        // already open comes back with its own.
        tingkaoChuangkou();
        gongzuozt.leixinghao = static_cast<int16_t>(i);
        // The window about to be built reads its component names from here.
        zujianLiebiao(i, true);
    });
    t([&] { xuzolexi(); });
}

void Formzhua::xuzolexi() {
    ErrorTrap t(kXuzolexi);
    t([] {
        gongzuozt.qianzhuangtai = kPageLeaving;
        gongzuozt.chuangkouzhuangtai = kPageGallery;
    });
    t([] {
        if (gongzuozt.leixinghao >= 1 && gongzuozt.leixinghao <= 7) openFamilyWindow(gongzuozt.leixinghao);
    });
}

void Formzhua::yuyanXuanxiang(int lang) {
    ErrorTrap t(kYuyanzh);
    t([&] {
        if (qiehuanYuyan(lang)) yuyanzh();
    });
}

void Formzhua::tuichu() {
    ErrorTrap t(kFormzhuaTuichu);
    tuichuXieWenjian(t);
    if (shezhixiang.guanjidonghuasz == "0") {
        endProgram();
        return;
    }
    plat::PictureBox& pic = pictureBox("Pic1");
    t([&] {
        pic.setBorderStyle(0);
        pic.setAutoRedraw(true);
        pic.setAutoSize(true);
        pic.loadPicture(plat::findAppFile("bjPicture\\jiewei.jpg"));
    });
    t([&] { pic.setLeft((width() - pic.width()) / 2); });
    t([&] {
        plat::Label& l1 = label("Label4", 1);
        plat::Label& l7 = label("Label4", 7);
        pic.setTop(l1.top() - (pic.height() - (l7.top() + l7.height() - l1.top())) / 2);
    });
    t([&] {
        pic.zOrder(0);
        pic.setVisible(true);
    });
    t([&] {
        timer("Timer1").setInterval(5000);
        timer("Timer1").setEnabled(true);
    });
}

}  // namespace bj
