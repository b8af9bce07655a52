/*
 * Sets which controls of the active family window are shown, choosing one path from the current
 * page state and the previous state held in qianzhuangtai. A common prelude runs on every call.
 * Then a page change inside the gallery, a return from parameters to the gallery, and the
 * parameter page each finish early. Every other arrival takes the last path, and only that path
 * records the current state as the previous one. Each control change runs inside the ErrorTrap, so
 * a missing control is recorded and the remaining steps still run.
 */
#include "typewin/framework/kjsza.h"

#include "model/biaotilan.h"
#include "model/canshukuai.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "platform/form.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/buju.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

namespace {

// Shows the components of the current gallery page and hides the others; all are shown when one page
// holds the family.
void showGalleryPage(plat::Form& w, ErrorTrap& t) {
    const Gongzuozt& g = gongzuozt;
    long n = 0;
    // If the read fails inside the trap, n stays 0, which does not exceed a non-negative meiyeshu,
    // so every component is shown.
    t([&] { n = mulu.gjshu[g.leixinghao]; });
    Range r{1, g.zileixingshu};
    // r starts as all components; galleryPage narrows it only when the family holds more than one
    // page. For example, with r {13,24}, component 12 is hidden and 13..24 are shown.
    if (n > g.meiyeshu) r = galleryPage(n, g.meiyeshu, g.xiangmuyekaiguan);
    for (long i = 1; i <= g.zileixingshu; ++i) {
        const bool v = i >= r.first && i <= r.last;
        t([&] { w.image("Imaxigmu", static_cast<int>(i)).setVisible(v); });
        t([&] { w.shape("Shapexigmu", static_cast<int>(i)).setVisible(v); });
        t([&] { w.label("Labgjbt", static_cast<int>(i)).setVisible(v); });
    }
}

// Hides the same three controls per component that showGalleryPage toggles, for every index up to
// zileixingshu.
void hideGallery(plat::Form& w, ErrorTrap& t) {
    for (long i = 1; i <= gongzuozt.zileixingshu; ++i) {
        t([&] { w.image("Imaxigmu", static_cast<int>(i)).setVisible(false); });
        t([&] { w.shape("Shapexigmu", static_cast<int>(i)).setVisible(false); });
        t([&] { w.label("Labgjbt", static_cast<int>(i)).setVisible(false); });
    }
}

// One parameter row is its input box, its name label and its frame shape, hidden together so that
// no label is left without its box.
void hideRow(plat::Form& w, ErrorTrap& t, long i) {
    t([&] { w.textBox("Text1", static_cast<int>(i)).setVisible(false); });
    t([&] { w.label("Labelsrcasu", static_cast<int>(i)).setVisible(false); });
    t([&] { w.shape("sptext", static_cast<int>(i)).setVisible(false); });
}

// Each name gets its own trap call, so one missing control does not stop the rest of the list.
void setVisible(plat::Form& w, ErrorTrap& t, std::initializer_list<const char*> names, bool v) {
    for (const char* n : names) t([&] { w.control(n).setVisible(v); });
}

// The drawing page (page states 3 to 5 without a composed print sheet).
void drawingPage(plat::Form& w, ErrorTrap& t) {
    const uint8_t s = gongzuozt.chuangkouzhuangtai;
    // print is true only on the print pages among the drawing states; the paper outline, the title
    // block and the Textbiti boxes appear only there.
    const bool print = printPage(s);
    // In insert mode the Imagetext overlays stand in for Picture1 and the other views; view k
    // appears only while tuxianshi(k) is 1.
    const bool insert = wbkcao.charuwenben == 1;
    t([&] { w.control("Shapezhi").setVisible(print); });
    t([&] { w.control("Shapedyyl").setVisible(print); });
    t([&] { w.control("Picture1").setVisible(!insert); });
    const char* pics[] = {"Picture2", "Picture3", "Picture4", "Picsj"};
    for (int k = 1; k <= 4; ++k) t([&] { w.control(pics[k - 1]).setVisible(!insert && tuzhizt.tuxianshi(k) == 1); });
    t([&] { w.control("Imagetext").setVisible(insert); });
    const char* over[] = {"Imagetext2", "Imagetext3", "Imagetext4"};
    for (int k = 1; k <= 3; ++k) t([&] { w.control(over[k - 1]).setVisible(insert && tuzhizt.tuxianshi(k) == 1); });
    for (int i = 1; i <= 12; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textbiti", i);
            b.setVisible(print);
            // zOrder(0) brings each box to the front, above the pictures made visible just before.
            b.zOrder(0);
        });
    }
    t([&] { w.control("Picbtl").setVisible(print); });
    // Shapex and the Shapepic marks are hidden only outside insert mode; in insert mode their
    // visibility is left as found.
    if (!insert) {
        t([&] { w.control("Shapex").setVisible(false); });
        for (int i = 1; i <= 5; ++i) t([&] { w.shape("Shapepic", i).setVisible(false); });
    }
    // The indexed Textpic boxes belong to insert mode and the numbered Textpic1..Textpic5 boxes to
    // normal mode. Either kind shows only while it holds text, which chongzhi in huitu.cpp empties
    // before each new drawing.
    for (int i = 1; i <= 5; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textpic", i);
            b.setVisible(insert && !b.text().empty());
        });
    }
    for (int i = 1; i <= 5; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textpic" + std::to_string(i));
            b.setVisible(!insert && !b.text().empty());
        });
    }
    for (long i = 1; i <= biaotilan.btlgeshu; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textbtl", static_cast<int>(i));
            b.setVisible(print);
            if (print) b.zOrder(0);
        });
    }
    t([&] { w.control("Labeldaichuan").setVisible(print); });
    // The scale box is hidden on the plain drawing page only; on the other drawing states it keeps
    // its visibility.
    if (s == kPageDrawing) t([&] { w.control("Textbili").setVisible(false); });
}

}  // namespace

void kjsza() {
    plat::Form* wp = dqForm();
    if (!wp) return;  // no family window is active
    plat::Form& w = *wp;
    ErrorTrap t("  modggsub/kjsza   Err.Number：", Handler::Record, 2);
    Gongzuozt& g = gongzuozt;
    const uint8_t s = g.chuangkouzhuangtai;

    // Every call.
    t([&] { w.control("Comxiangmuye").setVisible(s == kPageGallery && g.zileixingshu > g.meiyeshu); });
    t([&] { w.control("Labgjs").setVisible(s == kPageGallery); });
    t([&] { w.control("Label1").setVisible(false); });
    // States at or below the parameter page hide the print picture and its outline here; the later
    // states set both in the last path.
    if (s <= kPageParameters) setVisible(w, t, {"Picdayin", "Shapezhix"}, false);
    setVisible(w, t, {"Comyhcs", "Labcsxh"}, s == kPageParameters);
    // Below the drawing state, shitu5kaiguan, shitu6kaiguan and shitu7kaiguan are reset to 0.
    if (s < kPageDrawing) t([&] { g.shitu5kaiguan = g.shitu6kaiguan = g.shitu7kaiguan = 0; });
    if (s == kPageParameters) {
        t([&] {
            plat::Label& h = w.label("Labelzubiti");
            h.setVisible(true);
            h.setBackColor(plat::qbColor(15));
            h.setForeColor(plat::qbColor(0));
            h.setFontSize(20);
            h.setCaption(mulu.dqgjmingcheng[g.zileixinghao]);
            // Centres the title across the main window. For example, (12000 - 0) / 2 - 2000 / 2 =
            // 5000 for a window 12000 wide and a caption 2000 wide.
            h.setLeft((pingmu.zhuchuangkuan - pingmu.zhuchuangleft) / 2 - h.width() / 2);
        });
    } else {
        t([&] { w.control("Labelzubiti").setVisible(false); });
    }

    // A: the gallery page changed.
    if (s == kPageGallery && g.qianzhuangtai == kPageGallery) {
        long n = 0;
        t([&] { n = mulu.gjshu[g.leixinghao]; });
        // The gallery is re-sliced only when the family spans more than one page; otherwise the
        // visible components do not change.
        if (n > g.meiyeshu) showGalleryPage(w, t);
        t([&] { w.control("RcText2").setVisible(false); });
        return;
    }
    // B: back from the parameter page to the gallery.
    if (s == kPageGallery && g.qianzhuangtai == kPageParameters) {
        t([&] { w.control("Labelcasu").setVisible(false); });
        // Rows 1..csgeshu are the ones the parameter page showed, so they are hidden before the
        // gallery returns.
        for (long i = 1; i <= canshukuai.csgeshu; ++i) hideRow(w, t, i);
        setVisible(w, t,
                   {"Labelzhihao", "Framezhihao", "Labeltzfx", "Frametzfx", "Labelzubiti", "Images", "Comhuitu",
                    "Comshilicanshu", "Comyhcs", "Labcsxh", "RcText2"},
                   false);
        showGalleryPage(w, t);
        return;
    }
    // C: the parameter page.
    if (s == kPageParameters) {
        t([&] { likaiCharu(); });
        hideGallery(w, t);
        // Rows exist up to cshangshu; the first csgeshu get this component's parameter names and
        // the rest are hidden. For example, cshangshu 15 with csgeshu 6 shows rows 1..6 and hides
        // rows 7..15.
        for (long i = 1; i <= g.cshangshu; ++i) {
            if (i <= canshukuai.csgeshu) {
                t([&] { w.label("Labelsrcasu", static_cast<int>(i)).setCaption(canshukuai.csmingcheng[i]); });
                t([&] { w.label("Labelsrcasu", static_cast<int>(i)).setVisible(true); });
                t([&] { w.textBox("Text1", static_cast<int>(i)).setVisible(true); });
                t([&] { w.shape("sptext", static_cast<int>(i)).setVisible(true); });
            } else {
                hideRow(w, t, i);
            }
        }
        // The paper and orientation the window's next sheet is laid out on, chosen here or in the print
        // settings.
        t([&] {
            const int k = tuzhizt.zhizhanghao;
            // Only paper numbers 0..4 have an option button; any other value leaves the current
            // choice as it was.
            if (k >= 0 && k <= 4) w.optionButton("Opzhihao", k).setValue(true);
        });
        // Any non-zero tuzhifangxiang selects button 1, and zero selects button 0.
        t([&] { w.optionButton("Optzfx", tuzhizt.tuzhifangxiang != 0 ? 1 : 0).setValue(true); });
        setVisible(w, t,
                   {"Labelzhihao", "Framezhihao", "Labeltzfx", "Frametzfx", "Labelzubiti", "Images", "Comhuitu",
                    "Comshilicanshu", "Comyhcs", "Labcsxh", "RcText2"},
                   true);
        t([&] { w.control("Picframe").setVisible(false); });
        t([&] { anniubuju(); });
        return;
    }

    // D: every other arrival: leaving, the gallery after a drawing page, the drawing pages.
    t([&] { wbkcao.jiaodianci = "picbz"; });
    setVisible(w, t, {"Comdgbtl", "Comygbtl", "Comjgjia", "Comjgjian", "Comtuxuhao", "textcaozuomenu"}, false);
    if (s == kPageGallery) setVisible(w, t, {"Text6", "Picframe"}, false);
    if (s == kPageDrawing) {
        // Each button is brought to the front in list order, so where buttons overlap, the last
        // one listed ends on top.
        for (const char* n : {"Comyulahuitu", "Comsixihuitu", "Comhotu",   "Comsurucasu", "Comfada",      "Comcrtxt",
                              "Comdayi",      "Comdayiyula",  "Comsuxi",   "Comxiatu1",   "Comxiatu2",    "Comxiatu3",
                              "Comxiatu4",    "Comxiatu5",    "Comxiatu6", "Comxiatu7",   "Comqupihuitu", "Comzihaji",
                              "Comzihajian",  "Comsave",      "Comjgjia",  "Comjgjian",   "Comtuxuhao"})
            t([&] { w.control(n).zOrder(0); });
    }
    // Comhotu comes to the front on every arrival of this path, not only on the drawing page.
    t([&] { w.control("Comhotu").zOrder(0); });
    if (s == kPageGallery) showGalleryPage(w, t);
    else hideGallery(w, t);
    // The current component is remembered as the previous one, as imaxigmuclick also does before
    // it changes the current component.
    t([&] { g.qianzileixinghao = g.zileixinghao; });
    // Every row up to cshangshu is hidden, not only csgeshu, because the previous component may
    // have shown more rows.
    for (long i = 1; i <= g.cshangshu; ++i) hideRow(w, t, i);
    if (!printPage(s)) setVisible(w, t, {"Text4", "Text6"}, false);
    setVisible(w, t, {"Labelcasu", "Comhuitu", "Comshilicanshu", "Images", "RcText2"}, false);
    const bool drawing = drawingPage(s);
    // The plain drawing layout is used only without a composed print sheet; with dayintuhecheng 1,
    // Picdayin shows instead.
    if (drawing && dayinsz.dayintuhecheng == 0) drawingPage(w, t);
    else t([&] { w.control("Picframe").setVisible(false); });
    t([&] { w.control("Picdayin").setVisible(drawing && dayinsz.dayintuhecheng == 1); });
    t([&] { w.control("Shapezhix").setVisible(printPage(s) && dayinsz.dayintuhecheng == 1); });
    // Outside the drawing states the scroll bars are hidden; on those states they keep their
    // visibility.
    if (!drawingPage(s)) setVisible(w, t, {"HScroll1", "VScroll1"}, false);
    t([&] { w.control("Text7").setVisible(false); });
    // Text4 and Text5 follow fuzhukuangkaiguan, which overrides the Text4 hiding a few steps
    // earlier.
    setVisible(w, t, {"Text4", "Text5"}, fuzhukuangkaiguan != 0);
    t([&] { biaotilan.btljiaodian = 0; });
    setVisible(w, t, {"Labelzhihao", "Framezhihao", "Labeltzfx", "Frametzfx"}, false);
    t([&] { anniubuju(); });
    // The A and B tests on the next call read this value.
    t([&] { g.qianzhuangtai = g.chuangkouzhuangtai; });
    // Picframe is set once more after anniubuju, so its final visibility is the drawing state
    // without a composed sheet, whatever the layout did.
    t([&] { w.control("Picframe").setVisible(drawing && dayinsz.dayintuhecheng == 0); });
}

}  // namespace bj
