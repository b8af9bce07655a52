/*
 * Builds the controls of the active family window in a fixed order of steps, all sharing one error
 * trap, so a statement that fails is recorded and the next one still runs. formload takes the form
 * from dqForm, returns at once when there is none, and then calls the twelve Zhuangru methods in
 * sequence. Later steps read positions that earlier steps set: the heading's foot gives the first
 * parameter row, the first text box gives the paper options' spacing, and the paper frame places
 * the orientation frame and the buttons. grid, G, Y0 and u carry values between steps, and they
 * stay 0 if the step that sets them fails.
 */
#include "typewin/framework/formload.h"

#include <algorithm>
#include <cmath>

#include "model/biaotilan.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/tuli.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/bangzhu.h"
#include "typewin/framework/buju.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/kjsza.h"

namespace bj {

// For example, f = 3 and k = 7 give the header's <f>-<NN> form, bjpicture\bjstt3-07.gif;
// pictureFile differs only in its prefix and extension.
std::string thumbnailFile(int f, int k) {
    return "bjpicture\\bjstt" + std::to_string(f) + "-" + plat::twoDigits(k) + ".gif";
}
std::string pictureFile(int f, int k) {
    return "bjpicture\\bjpmt" + std::to_string(f) + "-" + plat::twoDigits(k) + ".jpg";
}

// Each thumbnail is loaded in its own step, so a missing file leaves only that image empty.
// Imaxigmu element i must already exist, and tuku loads those elements before calling this. When
// tuku calls it inside one of formload's steps, this inner trap records any failure under its own
// location, and the outer step still counts as succeeded.
void loadpic() {
    plat::Form* wp = dqForm();
    if (!wp) return;
    ErrorTrap t("  modggsub/loadpic  Err.Number：");
    // A count of zero or less loads nothing.
    for (long i = 1; i <= gongzuozt.suolvtushu; ++i) {
        t([&] {
            plat::Image& im = wp->image("Imaxigmu", static_cast<int>(i));
            im.setStretch(false);
            im.setVisible(true);
            im.loadPicture(plat::findAppFile(thumbnailFile(gongzuozt.leixinghao, static_cast<int>(i))));
        });
    }
}

namespace {

// A maximised window's title bar, and its menu bar before the window is first laid out: in pixels 23, 20.
constexpr double kBiaotilanGao = 23 * 15;
// In twips at a fixed 15 twips per pixel: 23 * 15 = 345 and 20 * 15 = 300, independent of the
// twipsx that kongjian measures.
constexpr double kCaidanGao = 20 * 15;

// The load's steps share the window, the trap, the main window's screen measures and what an earlier step
// placed.
struct Zhuangru {
    // Members are initialised in declaration order when formload makes this object, so SW, SH and
    // the other measures are read from pingmu once, at that moment. narrow (SW under 13000 twips)
    // selects the smaller fonts and the tighter thumbnail frames.
    Zhuangru(plat::Form& form, ErrorTrap& trap) : w(form), t(trap) {}

    plat::Form& w;
    ErrorTrap& t;
    Gongzuozt& g = gongzuozt;
    const Pingmu& p = pingmu;
    const double SW = p.zhuchuangkuan, SH = p.zhuchuanggao;
    const double T = p.zubitigao, Wc = p.csmingchengkuan, gd = p.gundongji, L0 = p.zhuchuangleft;
    const double net = SW - 50;
    const bool narrow = SW < 13000;
    const int n = g.zileixingshu;
    GalleryGrid grid;      // the gallery's grid (11), for its page button (12)
    double G = 0, Y0 = 0;  // parameter-row gap and the first row's top (15), for the paper options (27)
    double u = 0;          // the paper options' button spacing (27), for the orientation frame too

    void kongjian();
    void bangzhu();
    void tuku();
    void biaoti();
    void canshuMianban();
    void tuzhiKongjian();
    void wenbenkuang();
    void yemian();
    void zhizhangXuanxiang();
    void tuzhiFangxiang();
    void canshuAnniu();
    void zhuchuangkou();
    void heading(const char* name, int text, const char* frame);
    void xuanxiang(const char* name, int i, double a, double b, double c);
};

// Option button i of a paper frame: white and without a caption, in slot i of a row of buttons a wide.
void Zhuangru::xuanxiang(const char* name, int i, double a, double b, double c) {
    // Slot i starts at (i + 1) * u + i * a. With u = 100 and a = 225, slot 0 is at 100 and slot 4
    // at 1400. Its right edge is at 1625, which leaves one u inside a paper frame that is 5a + 6u
    // = 1725 wide. The top is b + 30 + c, that is 455. The caption is cleared because a separate
    // label carries the text.
    t([&] {
        plat::OptionButton& o = w.optionButton(name, i);
        o.setBackColor(plat::vbWhite);
        o.move((i + 1) * u + i * a, b + 30 + c, a, b);
        o.setVisible(true);
        o.setCaption("");
    });
}

// The caption beside an option button: on one line, white, in size zihao.
void xuanxiangBiaoti(plat::Label& l, double zihao, const std::string& biaoti) {
    // Auto-size without wrapping makes the label's width and height follow the caption, and the
    // callers place the label by its height.
    l.setWordWrap(false);
    l.setAutoSize(true);
    l.setFontSize(zihao);
    l.setBackColor(plat::vbWhite);
    l.setCaption(biaoti);
}

// The heading label above an option frame.
void Zhuangru::heading(const char* name, int text, const char* frame) {
    // The position is computed after the caption and auto-size have taken effect, so the label is
    // centred over the frame by its real width and its foot touches the frame's top. It stays
    // hidden, like its frame.
    t([&] {
        plat::Label& l = w.label(name);
        const plat::Frame& f = w.frame(frame);
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setFontSize(12);
        l.setCaption(texts(text));
        l.setLeft(f.left() + (f.width() - l.width()) / 2);
        l.setTop(f.top() - l.height());
        l.setBackColor(plat::vbWhite);
        l.setVisible(false);
    });
}

// The frame, the screen's twips, the legend table, the drawing area and the CAD notice box (hidden).
void Zhuangru::kongjian() {
    // 1 to 6.
    t([&] { w.control("Picframe").setBackColor(plat::vbWhite); });
    // The screen's measured twips per pixel are stored in pingmu.
    t([&] {
        pingmu.twipsx = plat::screen().twipsPerPixelX;
        pingmu.twipsy = plat::screen().twipsPerPixelY;
    });
    t([&] { tianTushubiao(g.leixinghao); });
    // The drawing area is SW less 100 wide and 0.9 * SH less gd high.
    t([&] { tuzhizt.huitukuan = SW - 100; });
    t([&] { tuzhizt.huitugao = 0.9 * SH - gd; });
    for (const char* b : {"Comxiatu1", "Comxiatu2", "Comxiatu3", "Comxiatu4"})
        t([&] { w.control(b).setVisible(false); });
    t([&] {
        plat::TextBox& c = w.textBox("Textcad");
        c.setWidth(5000);
        c.setHeight(2000);
        // The notice box is 5000 by 2000 and centred on the main window's measures. With SW =
        // 15360 its left is 5180.
        c.setLeft((SW - c.width()) / 2);
        c.setTop((SH - c.height()) / 2);
        c.setBackColor(plat::vbWhite);
        c.setFontSize(18);
        c.setVisible(false);
    });
    // Each name gets its own step, so a missing control skips only its own font size.
    for (const char* b : {"Text3", "Text4", "Text7"}) t([&] { w.control(b).setFontSize(15); });
}

// The family's help, the help box and the first component.
void Zhuangru::bangzhu() {
    // 7, 8: the family's help; the help box.
    duBangzhu(g.leixinghao, t);
    t([&] {
        plat::Control& h = w.control("RcText2");
        h.setEnabled(true);
        h.setToolTipText(texts(193));
    });
    t([&] { w.checkBox("Check1", 0).setVisible(false); });

    // 9, 10.
    t([&] { g.zileixinghao = 1; });
    for (const char* b : {"Labelzubiti", "Labelcasu", "Images", "Comhuitu"}) t([&] { w.control(b).setVisible(false); });
    // anniubuju runs after the four controls above are hidden.
    t([&] { anniubuju(); });
}

// The gallery: thumbnails, their frames and captions, the count label and the page button.
void Zhuangru::tuku() {
    // 11: the gallery.
    const double m = narrow ? 31 : 40;
    // Elements 1 to n of the three arrays must exist before loadpic fills the images and the loop
    // below places them.
    for (long i = 1; i <= n; ++i) {
        t([&] { w.array("Imaxigmu").load(static_cast<int>(i)); });
        t([&] { w.array("Shapexigmu").load(static_cast<int>(i)); });
        t([&] { w.array("Labgjbt").load(static_cast<int>(i)); });
    }
    t([&] { loadpic(); });
    double W = 0, H = 0;
    // The size of the first thumbnail is taken as the slot size for every thumbnail. If this step
    // fails, W and H stay 0.
    t([&] {
        W = w.image("Imaxigmu", 1).width();
        H = w.image("Imaxigmu", 1).height();
    });
    // meiyeshu, the number of thumbnails on one page, decides in step 12 whether the page button
    // is shown.
    t([&] {
        grid = galleryGrid(p.pmkuan, SH, T, W, H);
        g.meiyeshu = grid.meiyeshu;
    });
    t([&] {
        plat::Label& l = w.label("Labgjs");
        l.setBackColor(plat::vbWhite);
        l.setForeColor(plat::RGB(0, 0, 128));
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setBorderStyle(0);
        l.setCaption(texts(1174) + plat::Str(mulu.gjshu[g.leixinghao]) + " " + texts(1175) + "  " + texts(1139) +
                     plat::Str(mulu.biantihe[g.leixinghao]) + " " + texts(1177));
        l.setFontSize(SW >= 15000 ? 18 : 14);
        // The count label is centred vertically on the midpoint of grid.gy and T, raised by 40,
        // and it ends 100 twips from the window's right edge.
        l.setTop((grid.gy + T) / 2 - l.height() / 2 - 40);
        l.setLeft(SW - l.width() - 100);
        l.setVisible(true);
    });
    // The places are computed once for all n thumbnails. Element i uses places[i - 1] because the
    // control elements start at 1.
    const std::vector<Place> places = galleryPlaces(n, grid, W, H, T);
    for (long i = 1; i <= n; ++i) {
        const Place& at = places[static_cast<size_t>(i - 1)];
        const int k = static_cast<int>(i);
        t([&] {
            plat::Image& im = w.image("Imaxigmu", k);
            im.move(at.left, at.top, W, H);
            im.setStretch(false);
        });
        t([&] {
            plat::Shape& s = w.shape("Shapexigmu", k);
            // The frame is m twips wider than the picture on each side. With W = 1500 and m = 40
            // it is 1580 wide; when narrow it is 1562.
            s.move(at.left - m, at.top - m, W + 2 * m, H + 2 * m);
            s.setShape(plat::Shape::rectangle);
            s.setBorderStyle(1);
            s.setBorderColor(plat::vbBlack);
            s.setBorderWidth(1);
        });
        t([&] {
            plat::Label& l = w.label("Labgjbt", k);
            // The caption sits 100 twips below the picture, as wide as the picture and 450 high.
            l.move(at.left, at.top + H + 100, W, 450);
            l.setVisible(true);
            l.setBorderStyle(0);
            l.setBackColor(plat::vbWhite);
            l.setForeColor(plat::vbBlack);
            // A name the thumbnail's width cannot hold goes on two balanced lines, not with its last
            // character alone under the rest.
            const std::string& name = mulu.dqgjmingcheng[i];
            const std::string one = thumbnailCaption(name);
            // room is the label's width less two pixels. If the shortened caption fits, it is
            // shown left-aligned (0). Otherwise the text is centred (2), using the bare name if
            // that fits, or else the two-line split that thumbnailTwoLines finds with this width
            // test.
            const double room = l.width() - 2 * plat::screen().twipsPerPixelX;
            const bool fits = plat::lineWidth(l, one) <= room, bare = plat::lineWidth(l, name) <= room;
            l.setAlignment(fits ? 0 : 2);
            l.setCaption(
                fits   ? one
                : bare ? name
                       : thumbnailTwoLines(name, [&](const std::string& s) { return plat::lineWidth(l, s) <= room; }));
        });
    }
    // Element 0 of each array is the template, and it is hidden.
    t([&] { w.control("Labgjbt", 0).setVisible(false); });

    // 12: the gallery page button.
    t([&] {
        plat::CommandButton& b = w.commandButton("Comxiangmuye");
        b.setVisible(false);
        b.setFontSize(12);
        // The button is shown only when the family has more components than one page holds. For
        // example, n = 30 with meiyeshu = 24 shows it. It is then centred on net and between
        // grid.gy and T.
        if (n > g.meiyeshu) {
            b.setCaption(texts(194));
            b.setVisible(true);
            b.setHeight(600);
            b.setWidth(1200);
            b.setLeft((net - b.width()) / 2);
            b.setTop((grid.gy + T - b.height()) / 2);
        }
    });

    // 13.
    t([&] { w.control("Imaxigmu", 0).setVisible(false); });
    t([&] { w.control("Shapexigmu", 0).setVisible(false); });
    for (long i = 1; i <= n; ++i)
        t([&] { w.array("Imagest").load<plat::Image>(static_cast<int>(i)).setStretch(false); });
}

// The headings of the parameter page.
void Zhuangru::biaoti() {
    // 14: headings.
    t([&] {
        plat::Label& h = w.label("Labelzubiti");
        // A zubitizihao of zero or less falls back to size 20.
        h.move(4000, p.zhuchuangtop + 100, 4000, T);
        h.setWordWrap(false);
        h.setAutoSize(true);
        h.setBorderStyle(0);
        h.setFontSize(p.zubitizihao > 0 ? p.zubitizihao : 20);
        h.setBackColor(plat::vbWhite);
        h.setForeColor(plat::RGB(128, 0, 0));
    });
    t([&] {
        plat::Label& h = w.label("Labelzubiti");
        plat::Label& c = w.label("Labelcasu");
        c.setCaption(texts(195));
        // The subheading is placed 150 twips below the heading's foot, so it must follow the
        // previous step. A casuzihao of zero or less falls back to size 12.
        c.move(1770, h.top() + h.height() + 150, 2000, gd);
        c.setForeColor(plat::RGB(0, 128, 128));
        c.setFontSize(p.casuzihao > 0 ? p.casuzihao : 12);
        c.setBackColor(plat::vbWhite);
    });
}

// The parameter panel: one caption, box and frame per row.
void Zhuangru::canshuMianban() {
    // 15: the parameter panel.
    const double Hr = std::max(0.7 * SH / 30, 270.0);
    G = std::max(0.3 * SH / 30, 80.0);
    t([&] { pingmu.cshangjian = G; });
    t([&] {
        const plat::Label& h = w.label("Labelzubiti");
        // The first row starts 100 twips below the heading's foot. If this step fails, Y0 stays 0.
        Y0 = h.top() + h.height() + 100;
    });
    double Yr = Y0;
    for (long i = 1; i <= g.cshangshu; ++i) {
        const int k = static_cast<int>(i);
        t([&] { w.array("Labelsrcasu").load(k); });
        t([&] { w.array("Text1").load(k); });
        t([&] { w.array("Labsrcs").load(k); });
        t([&] {
            plat::Label& l = w.label("Labelsrcasu", k);
            l.setBackColor(plat::vbWhite);
            // Each caption is right-justified in a column from L0 that is Wc wide, and it sits 60
            // twips lower than its box so the text lines up with the box's text.
            l.move(L0, Yr + 60, Wc, Hr);
            l.setAlignment(plat::vbRightJustify);
            l.setFontSize(narrow ? 10 : 11);
        });
        t([&] {
            plat::Label& l = w.label("Labelsrcasu", k);
            plat::TextBox& b = w.textBox("Text1", k);
            b.move(l.left() + l.width() + 50, Yr, 900, Hr);
            b.setBorderStyle(0);
            b.setText("");
            b.setFontSize(narrow ? 12 : 11);
        });
        t([&] {
            const plat::TextBox& b = w.textBox("Text1", k);
            // The frame shape reaches 30 twips past the box on each side and 40 above and below
            // it.
            w.array("sptext").load(k).move(b.left() - 30, b.top() - 40, b.width() + 60, b.height() + 80);
        });
        // Each row's top is Y0 plus i whole rows, using the box's actual height, so rows are not
        // shifted by accumulated error. With a box height of 270 and G = 90, row 2 starts at Y0 +
        // 360.
        t([&] { Yr = Y0 + i * (w.textBox("Text1", k).height() + G); });
    }
    // The template elements are hidden once every row has been loaded from them.
    for (const char* b : {"Labelsrcasu", "Text1", "sptext", "Labsrcs"}) t([&] { w.control(b, 0).setVisible(false); });
    for (int i = 1; i <= 2; ++i) t([&] { w.array("Imagjt").load(i); });
    for (int i = 1; i <= 4; ++i) t([&] { w.array("Imazkt").load(i); });
}

// The component picture, the help box, the text boxes and the drawing pictures.
void Zhuangru::tuzhiKongjian() {
    // 16 to 21.
    t([&] {
        plat::Image& im = w.image("Images");
        im.setTop(w.label("Labelzubiti").top() + T);
        im.setWidth(2000);
        im.setHeight(4500);
        im.setBorderStyle(0);
        im.setStretch(true);
    });
    t([&] {
        plat::Control& h = w.control("RcText2");
        // Down to the foot of the maximised window (the work area less its title bar and menu bar), not of
        // the screen: below that lie the task bar and the box's last lines.
        const plat::ScreenMetrics& sm = plat::screen();
        // The menu bar's height is the window's height less its scale height, but at least 300.
        // Example: with workTop 0, workHeight 11040 and a 300 menu bar, fuchuangDi is 10395. With
        // SH = 10800 and bzkuangpingshitop = 6000, the box is 4395 high. The box is always at
        // least 300 high and never reaches below SH.
        const double caidan = std::max<double>(w.height() - w.scaleHeight(), kCaidanGao);
        const double fuchuangDi = sm.workTop + sm.workHeight - kBiaotilanGao - caidan;
        const double di = std::min<double>(SH, std::max<double>(fuchuangDi, p.bzkuangpingshitop + 300));
        h.move(100, p.bzkuangpingshitop, SW - 200, di - p.bzkuangpingshitop);
        h.setBackColor(plat::vbWhite);
        h.setVisible(false);
    });
    t([&] {
        plat::TextBox& b = w.textBox("Text2");
        // The box is 90% of SW wide and 80% of SH high, centred horizontally, with its top at 500.
        b.setWidth(0.9 * SW);
        b.setHeight(0.8 * SH);
        b.move((SW - b.width()) / 2, 500);
        b.setFontSize(12);
        b.setBorderStyle(1);
        b.setBackColor(plat::vbWhite);
        b.setVisible(false);
    });
    t([&] { w.control("Picture1").setBackColor(plat::vbWhite); });
    t([&] {
        plat::TextBox& b = w.textBox("Text3");
        // The box runs from the heading's foot to SH, and from L0 to the right edge.
        b.setTop(w.label("Labelzubiti").top() + w.label("Labelzubiti").height());
        b.setLeft(L0);
        b.setHeight(SH - b.top());
        b.setWidth(SW - b.left());
        b.setVisible(false);
    });
    for (const char* b : {"Text4", "Text6"}) t([&] { w.control(b).setVisible(false); });
    t([&] {
        plat::TextBox& b = w.textBox("Text7");
        b.move(L0, 3000, net - L0, SH - 3000);
        b.setVisible(false);
    });
    t([&] { wbkcao.xuankuangbian = 20; });
    t([&] { w.control("Picframe").setVisible(false); });
    t([&] { w.control("Picbtl").setBackColor(plat::vbWhite); });
}

// The text-box slots and the title block.
void Zhuangru::wenbenkuang() {
    // 22, 23: the text-box slots and the title block.
    t([&] { w.control("Shapepic", 0).setVisible(false); });
    t([&] {
        plat::TextBox& b = w.textBox("Textpic", 0);
        b.setText("");
        b.setVisible(false);
    });
    t([&] {
        plat::Shape& s = w.shape("Shapex");
        s.setBorderStyle(3);
        s.setVisible(false);
    });
    // Elements 1 to 5 of the Shapepic and Textpic arrays are loaded. The loop after this one gives
    // the same settings to the five separately named boxes Textpic1 to Textpic5.
    for (int i = 1; i <= 5; ++i) {
        t([&] { w.array("Shapepic").load(i); });
        t([&] {
            plat::TextBox& b = w.array("Textpic").load<plat::TextBox>(i);
            b.setText("");
            b.setBorderStyle(0);
            // A note shows the drawing through it, as the printed sheet does.
            b.setBackStyle(0);
        });
    }
    for (int i = 1; i <= 5; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textpic" + std::to_string(i));
            b.setText("");
            b.setBorderStyle(0);
            b.setBackStyle(0);
        });
    }
    t([&] { w.control("Textbiti", 0).setVisible(false); });
    for (int i = 1; i <= 12; ++i) t([&] { w.array("Textbiti").load<plat::TextBox>(i).setBorderStyle(0); });
    // Title-block slot i takes texts(kTubi[i - 1]), because the table starts at 0 and the slots
    // start at 1.
    static constexpr int kTubi[12] = {196, 197, 198, 199, 200, 201, 202, 223, 204, 205, 206, 207};
    for (int i = 1; i <= 12; ++i) t([&] { biaotilan.tubiwenzi[i] = texts(kTubi[i - 1]); });
    // The number of title-block boxes comes from biaotilan.btlgeshu, and a count of zero or less
    // loads none.
    for (long i = 1; i <= biaotilan.btlgeshu; ++i) {
        t([&] {
            plat::TextBox& b = w.array("Textbtl").load<plat::TextBox>(static_cast<int>(i));
            b.setText("");
            b.setBorderStyle(0);
        });
    }
    t([&] { w.control("Textbtl", 0).setVisible(false); });
}

// The text-insert controls, the scale text, and the gallery page shown.
void Zhuangru::yemian() {
    // 24, 25.
    t([&] { w.control("Pictext").setVisible(false); });
    t([&] { w.control("Imatext").setVisible(false); });
    t([&] {
        plat::TextBox& b = w.textBox("Textbili");
        b.setVisible(false);
        b.setText(texts(205));
    });
    for (const char* b : {"Picture2", "Picture3", "Picture4", "Picsj"})
        t([&] { w.control(b).setBackColor(plat::vbWhite); });

    // 26: the gallery page.
    t([&] {
        // The page state is set before kjsza runs, so kjsza sees the gallery page with component
        // 1.
        g.chuangkouzhuangtai = kPageGallery;
        g.qianzhuangtai = kPageLeaving;
        g.zileixinghao = 1;
        g.qianzileixinghao = 0;
    });
    t([&] { kjsza(); });
}

// The paper options: the paper size frame and its buttons A0 .. A4.
void Zhuangru::zhizhangXuanxiang() {
    // Sizes are in twips. a is a button's width, b its height, c the space above its caption, and
    // e the caption's minimum height.
    const double a = 225, b = 225, c = 200, e = 200;
    const double Xp = L0 + 200;
    double Xr = 0;
    // 27, 28: paper options and the parameter-page buttons.
    t([&] { w.control("Text5").move(10000, 9500, 4000, 500); });
    t([&] { w.control("Text5").setVisible(false); });
    t([&] { w.control("Comshitu2").setVisible(false); });
    // The two frames together are 7a + 9u wide, which is one u short of the distance from Xp to
    // the first box's right edge Xr. Example: with L0 = 1000 and Xr = 5000, u = (5000 - 1200 -
    // 1575) / 10 = 222.5. If this step fails, u stays 0.
    t([&] {
        const plat::TextBox& b1 = w.textBox("Text1", 1);
        Xr = b1.left() + b1.width();
        u = (Xr - Xp - 7 * a) / 10;
    });
    t([&] {
        plat::Frame& f = w.frame("Framezhihao");
        f.setCaption("");
        f.setLeft(Xp);
        f.setHeight(b + e + 2 * c);
        // The frame's top is where a fifteenth parameter row would begin. Its height is b + e +
        // 2c, which is 825.
        f.setTop(Y0 + 14 * (w.textBox("Text1", 1).height() + G));
        f.setWidth(5 * a + 6 * u);
        f.setBackColor(plat::vbWhite);
        f.setVisible(false);
        f.setEnabled(true);
    });
    heading("Labelzhihao", 208, "Framezhihao");
    // Element 0 is part of the template. Elements 1 to 4 are loaded, and their captions run A0 to
    // A4.
    for (int i = 0; i <= 4; ++i) {
        if (i > 0) {
            t([&] { w.array("Opzhihao").load(i); });
            t([&] { w.array("Labzhihao").load(i); });
        }
        xuanxiang("Opzhihao", i, a, b, c);
        t([&] {
            plat::Label& l = w.label("Labzhihao", i);
            xuanxiangBiaoti(l, 12, "A" + std::to_string(i));
            const plat::OptionButton& o = w.optionButton("Opzhihao", i);
            l.setLeft(o.left());
            // At least the caption's own height, or the foot of the letters is cut.
            l.setHeight(std::max<double>(e, plat::textFit(l).needHeight));
            // The caption sits 30 twips above its button, aligned with the button's left edge.
            l.setTop(o.top() - l.height() - 30);
            l.setVisible(true);
        });
    }
    // Button 4, the one captioned A4, is selected.
    t([&] { w.optionButton("Opzhihao", 4).setValue(true); });
}

// The paper orientation frame and its two buttons.
void Zhuangru::tuzhiFangxiang() {
    const double a = 225, b = 225, c = 200;
    t([&] {
        plat::Frame& f = w.frame("Frametzfx");
        const plat::Shape& s1 = w.shape("sptext", 1);
        f.setCaption("");
        f.setWidth(2 * a + 3 * u);
        f.setHeight(w.frame("Framezhihao").height());
        // The frame's right edge lines up with the right edge of the first row's frame shape, and
        // it shares the paper frame's top and height. It uses the u computed by zhizhangXuanxiang,
        // so it must run after that step.
        f.setLeft(s1.left() + s1.width() - f.width());
        f.setTop(w.frame("Framezhihao").top());
        f.setBackColor(plat::vbWhite);
        f.setVisible(false);
        f.setEnabled(true);
    });
    heading("Labeltzfx", 209, "Frametzfx");
    t([&] { w.array("Optzfx").load(1); });
    t([&] { w.array("Labtzfx").load(1); });
    for (int i = 0; i <= 1; ++i) {
        xuanxiang("Optzfx", i, a, b, c);
        t([&] {
            plat::Label& l = w.label("Labtzfx", i);
            xuanxiangBiaoti(l, 10, texts(i == 0 ? 210 : 211));
            const plat::OptionButton& o = w.optionButton("Optzfx", i);
            // The caption is set 100 twips to the left of its button and directly above it.
            l.setLeft(o.left() - 100);
            l.setTop(o.top() - l.height());
            l.setVisible(true);
        });
    }
    t([&] { w.optionButton("Optzfx", 0).setValue(true); });
    t([&] { w.optionButton("Optzfx", 1).setValue(false); });
}

// The parameter page's buttons: example values, user sets, draw, and the set number.
void Zhuangru::canshuAnniu() {
    // The buttons are gd + 100 high. Their font is 11 when pmkuan is above 13000, and 9 otherwise.
    const double bh = gd + 100;
    const double bf = p.pmkuan > 13000 ? 11 : 9;
    const plat::Color rose = plat::RGB(230, 200, 200);
    t([&] {
        plat::CommandButton& s = w.commandButton("Comshilicanshu");
        const plat::Frame& f = w.frame("Framezhihao");
        s.setCaption(texts(212));
        s.setVisible(false);
        // The example-values button is placed 200 twips below the paper frame and is as wide as
        // the orientation frame.
        s.move(f.left(), f.top() + f.height() + 200, w.frame("Frametzfx").width(), bh);
        s.setBackColor(rose);
        s.setFontSize(bf);
    });
    t([&] {
        plat::CommandButton& y = w.commandButton("Comyhcs");
        const plat::CommandButton& s = w.commandButton("Comshilicanshu");
        y.setCaption(texts(213));
        y.setVisible(false);
        // The user-sets button follows 100 twips to the right, with the same top and size.
        y.move(s.left() + s.width() + 100, s.top(), s.width(), bh);
        y.setBackColor(rose);
        y.setFontSize(bf);
    });
    t([&] {
        plat::CommandButton& h = w.commandButton("Comhuitu");
        const plat::Shape& s1 = w.shape("sptext", 1);
        h.setCaption(texts(214));
        h.setWidth(700);
        h.setTop(w.commandButton("Comshilicanshu").top());
        // The draw button is 700 wide, its right edge aligned with the first row's frame shape, at
        // the same top as the example-values button.
        h.setLeft(s1.left() + s1.width() - h.width());
        h.setHeight(bh);
        h.setBackColor(rose);
        h.setVisible(false);
        h.setFontSize(bf);
    });
    t([&] {
        plat::Label& l = w.label("Labcsxh");
        const plat::CommandButton& h = w.commandButton("Comhuitu");
        const plat::CommandButton& y = w.commandButton("Comyhcs");
        l.setCaption("0");
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setWidth(400);
        l.setHeight(y.height());
        l.setBorderStyle(0);
        l.setFontSize(13);
        l.setBackColor(plat::vbWhite);
        l.setForeColor(plat::RGB(255, 0, 0));
        l.setAlignment(plat::vbCenter);
        l.setVisible(false);
        // The set number is centred horizontally on the midpoint between the user-sets button's
        // left and the draw button's right, and vertically on the draw button.
        l.setLeft((h.left() + y.left() + y.width()) / 2 - l.width() / 2);
        l.setTop(h.top() + h.height() / 2 - l.height() / 2);
    });
}

// The frame hidden and the main window's component count.
void Zhuangru::zhuchuangkou() {
    // 29, 30.
    t([&] { w.control("Picframe").setVisible(false); });
    t([&] {
        // When the hook is unset or returns no window, this step changes nothing.
        plat::Form* zhu = gouzi().zhuchuangkou ? gouzi().zhuchuangkou() : nullptr;
        if (!zhu) return;
        plat::Label& l = zhu->label("Label3");
        l.setCaption(mulu.mulutongji);
        l.setFontSize(SW >= 15000 ? 20 : 18);
        // The count label is centred vertically on SH / 20 and ends 100 twips from the right edge.
        l.setTop(SH / 20 - l.height() / 2);
        l.setLeft(SW - l.width() - 100);
    });
}

}  // namespace

// The order of the calls matters, because each step reads positions and values that earlier steps
// set.
void formload() {
    plat::Form* wp = dqForm();
    if (!wp) return;
    ErrorTrap t(kFormloadWhere);
    Zhuangru z(*wp, t);
    z.kongjian();
    z.bangzhu();
    z.tuku();
    z.biaoti();
    z.canshuMianban();
    z.tuzhiKongjian();
    z.wenbenkuang();
    z.yemian();
    z.zhizhangXuanxiang();
    z.tuzhiFangxiang();
    z.canshuAnniu();
    z.zhuchuangkou();
}

}  // namespace bj
