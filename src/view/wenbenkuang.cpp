// The annotation text boxes of the active family window: insert mode, commit, selection frames, new boxes
// from a rubber band, move and resize of the editing boxes, drag of the fixed boxes, the text-box menu and
// the title-block cells' focus.
#include "view/wenbenkuang.h"

#include <cmath>
#include <string>

#include "model/biaotilan.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "typewin/framework/anniubuju.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/kjsza.h"
#include "typewin/framework/zongguanli.h"
#include "view/btlwenzi.h"
#include "view/chuangkou.h"
#include "view/tupian.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

constexpr const char* kBtlWhere = "  modggsub/btlwenzi  Err.Number：";

const char* const kTupian[] = {"", "Picture1", "Picture2", "Picture3", "Picture4"};
const char* const kGongju[] = {"", "Imagetext", "Imagetext2", "Imagetext3", "Imagetext4"};

std::string guding(int k) { return "Textpic" + std::to_string(k); }

// The editing box k (element k of Textpic) and its fixed box, both reached under one trap; false when
// either is missing.
bool kuangDui(ErrorTrap& t, plat::Form& f, int k, plat::TextBox*& e, plat::TextBox*& fb) {
    e = nullptr;
    fb = nullptr;
    t([&] {
        e = &f.textBox("Textpic", k);
        fb = &f.textBox(guding(k));
    });
    return e && fb;
}

bool huituye() {
    const int s = gongzuozt.chuangkouzhuangtai;
    return drawingPage(s);
}

// Picture n takes part in the drawing: Picture1 always, the others while the layout shows them.
bool tupianXianshi(int n) { return n == 1 || tuzhizt.tuxianshi(n - 1) == 1; }

void shitugaidong() { gongzuozt.shitugaidong[gongzuozt.dqshitu] = 1; }

// Where the box pressed stood at the press: a release that leaves it there was a click, which gives the note no
// place of the user's (where it stands may be where a layout or a font step pushed it).
struct Anxiawei {
    double x = 0, y = 0, kuan = 0, gao = 0;
};
Anxiawei anxiawei;
Anxiawei weizhi(const plat::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }
bool yidongle(const plat::Control& c) {
    const Anxiawei a = weizhi(c);
    constexpr double e = 0.5;
    return std::fabs(a.x - anxiawei.x) > e || std::fabs(a.y - anxiawei.y) > e ||
           std::fabs(a.kuan - anxiawei.kuan) > e || std::fabs(a.gao - anxiawei.gao) > e;
}

// The editing box of slot k takes the focus, so the user types at once. A box that cannot take it (its
// window not shown) stays placed without it.
void jiaodian(plat::TextBox& b) {
    try {
        b.setFocus();
    } catch (const plat::RuntimeError&) {}
}

// One axis of a resize: the frame edge follows the pointer once the axis is engaged.
// qian: the pointer's coordinate on this axis; qi: at the press; chicun: the box's width or height;
// zuo: the dragged edge is the left (top) one.
void tiaozhengZhou(bool zuo, double qian, double qi, double chicun, uint8_t& yinru, double dingQian, double dingHou,
                   plat::Shape& s, bool heng) {
    const double m = wbkcao.xuankuangbian;
    const double p = zuo ? chicun + m : -m;
    const double d = qian - p;
    const double dangqian = heng ? s.width() : s.height();
    if (yinru == 0) {
        if (static_cast<float>(qian) != static_cast<float>(qi)) {
            const bool neixiang = zuo ? qian > qi : qian < qi;
            if (neixiang || std::fabs(d) > dangqian) yinru = 1;
        }
        return;
    }
    // The edge opposite the dragged one stays where it was at the press.
    const double mao = zuo ? dingHou : dingQian;
    const double bian = d < 0 ? mao + d : mao;
    if (heng) {
        s.setWidth(std::fabs(d));
        s.setLeft(bian);
    } else {
        s.setHeight(std::fabs(d));
        s.setTop(bian);
    }
}

void kaishiTiaozheng(plat::Form& f, ErrorTrap& t, double x, double y) {
    auto& b = wbkcao;
    t([&] { b.wbktiaozheng = 1; });
    t([&] {
        b.tiaozhengqix = x;
        b.tiaozhengqiy = y;
        b.tiaozhengx = 0;
        b.tiaozhengy = 0;
    });
    const int k = b.wbkdq;
    t([&] { f.shape("Shapepic", k).setBorderColor(plat::qbColor(13)); });
    t([&] {
        const plat::Shape& sp = f.shape("Shapepic", k);
        plat::Shape& sx = f.shape("Shapex");
        sx.move(sp.left(), sp.top(), sp.width(), sp.height());
        sx.setVisible(true);
    });
    t([&] {
        const plat::Shape& sx = f.shape("Shapex");
        b.kuangxmin = sx.left();
        b.kuangymin = sx.top();
        b.kuangyoux = b.kuangxmin + sx.width();
        b.kuangymax = b.kuangymin + sx.height();
    });
    // The box is hidden while its frame is dragged: a still copy of its place on the screen stands in.
    t([&] {
        const plat::Shape& sp = f.shape("Shapepic", k);
        plat::PictureBox& pt = f.pictureBox("Pictext");
        pt.move(sp.left(), sp.top(), sp.width(), sp.height());
        pt.setBorderStyle(0);
        pt.setBackColor(plat::vbWhite);
    });
    t([&] {
        const plat::Control& pt = f.control("Pictext");
        plat::Image& im = f.image("Imatext");
        im.move(pt.left() - 1, pt.top() - 1, pt.width(), pt.height());
        im.setBorderStyle(0);
    });
    t([&] {
        pingmu.twipsx = plat::screen().twipsPerPixelX;
        pingmu.twipsy = plat::screen().twipsPerPixelY;
    });
    t([&] {
        const plat::Shape& sp = f.shape("Shapepic", k);
        const plat::Control& frame = f.control("Picframe");
        const auto px = [](double v, double per) { return static_cast<int>(std::nearbyint(v / per)); };
        const plat::Picture copy =
            f.grabClient(px(frame.left() + sp.left(), pingmu.twipsx), px(frame.top() + sp.top(), pingmu.twipsy),
                         px(sp.width(), pingmu.twipsx), px(sp.height(), pingmu.twipsy));
        if (!copy.isNull()) f.pictureBox("Pictext").canvas().PaintPicture(copy, 0, 0);
    });
    t([&] { f.image("Imatext").setVisible(true); });
    t([&] { f.control("Textpic", k).setVisible(false); });
    t([&] { f.control("Pictext").setVisible(false); });
    t([&] { f.image("Imatext").setPicture(f.pictureBox("Pictext").image()); });
    t([&] { f.shape("Shapepic", k).zOrder(0); });
    t([&] { f.shape("Shapex").zOrder(0); });
}

}  // namespace

// ---- text-insert mode ------------------------------------------------------------------------------------

void crtxt() {
    ErrorTrap t("  modggsub/crtxt  Err.Number：");
    auto& g = gongzuozt;
    auto& b = wbkcao;
    g.minglingci = "carutxt";
    const int s = g.chuangkouzhuangtai;
    if (s != kPageDrawing && s != kPagePrintSheet) return;
    plat::Form* fp = nullptr;
    t([&] { fp = &dqck(); });
    if (!fp) return;
    plat::Form& f = *fp;

    if (s == kPageDrawing) {
        if (dayinsz.dayintuhecheng == 1) {
            // Picture1 comes to stand where the composed sheet stood.
            t([&] { f.control("Picframe").setLeft(f.control("Picdayin").left() - f.control("Picture1").left()); });
            t([&] { f.control("Picframe").setTop(f.control("Picdayin").top() - f.control("Picture1").top()); });
            t([&] { f.control("Picdayin").setVisible(false); });
            t([&] { f.control("Shapezhix").setVisible(false); });
            t([&] { dayinsz.dayintuhecheng = 0; });
            t([&] { f.control("Picframe").setVisible(true); });
        } else if (b.charuwenben == 1) {
            return;
        }
    } else {
        if (dayinsz.dayintuhecheng == 1) {
            t([&] { f.control("Picframe").setLeft(f.control("Picdayin").left() - 40); });
            t([&] { f.control("Picframe").setTop(f.control("Picdayin").top() - 40); });
            t([&] { f.control("Picdayin").setVisible(false); });
            t([&] { f.control("Shapezhix").setVisible(false); });
            t([&] { dayinsz.dayintuhecheng = 0; });
            if (b.charuwenben == 1) {
                t([&] { f.control("Picframe").setVisible(true); });
                t([] { anniubuju(); });
                return;
            }
        } else if (b.charuwenben == 1) {
            return;
        }
    }

    t([&] { f.control("Shapex").setVisible(false); });
    for (int n = 1; n <= 4; ++n) {
        if (!tupianXianshi(n)) continue;
        t([&] {
            const plat::Control& p = f.control(kTupian[n]);
            f.control(kGongju[n]).move(p.left(), p.top(), p.width(), p.height());
        });
        t([&] { f.control(kGongju[n]).setVisible(true); });
        t([&] { f.image(kGongju[n]).setPicture(f.pictureBox(kTupian[n]).image()); });
        t([&] { f.control(kTupian[n]).setVisible(false); });
        t([&] { f.image(kGongju[n]).setBorderStyle(s == kPageDrawing ? 1 : 0); });
    }
    for (int k = 1; k <= 5; ++k) {
        if (b.wbkyong[k] == 1) {
            plat::TextBox* e = nullptr;
            plat::TextBox* fb = nullptr;
            if (!kuangDui(t, f, k, e, fb)) continue;
            t([&] { e->setLeft(fb->left()); });
            t([&] { e->setTop(fb->top()); });
            t([&] { e->setWidth(fb->width()); });
            t([&] { e->setHeight(fb->height()); });
            t([&] { e->setText(fb->text()); });
            t([&] { e->setFontSize(fb->fontSize()); });
            t([&] { e->setForeColor(fb->foreColor()); });
            t([&] { e->setVisible(true); });
            t([&] { shapepicxianshi(k); });
        } else {
            t([&] { f.control("Textpic", k).setVisible(false); });
        }
    }
    for (int k = 1; k <= 5; ++k) t([&] { f.control(guding(k)).setVisible(false); });
    b.charuwenben = 1;
    t([] { kjsza(); });
    if (s == kPagePrintSheet) t([&] { f.control("Picframe").setVisible(true); });
}

void crtxttohuitu() {
    ErrorTrap t("  modggsub/crtxttohuitu  Err.Number：");
    auto& b = wbkcao;
    if (b.charuwenben == 1) {
        plat::Form* fp = nullptr;
        t([&] { fp = &dqck(); });
        if (fp) {
            plat::Form& f = *fp;
            for (int k = 1; k <= 5; ++k) {
                if (b.wbkyong[k] == 1) {
                    plat::TextBox* e = nullptr;
                    plat::TextBox* fb = nullptr;
                    if (!kuangDui(t, f, k, e, fb)) continue;
                    t([&] { fb->setLeft(e->left()); });
                    t([&] { fb->setTop(e->top()); });
                    t([&] { fb->setWidth(e->width()); });
                    t([&] { fb->zOrder(0); });
                    t([&] { fb->setHeight(e->height()); });
                    t([&] { fb->setText(e->text()); });
                    t([&] { fb->setFontSize(e->fontSize()); });
                    t([&] { fb->setVisible(!fb->text().empty()); });
                } else {
                    t([&] { f.textBox(guding(k)).setText(""); });
                    t([&] { f.control(guding(k)).setVisible(false); });
                }
            }
            t([&] { f.control(kGongju[1]).setVisible(false); });
            t([&] { f.control(kTupian[1]).setVisible(true); });
            for (int n = 2; n <= 4; ++n) {
                if (!tupianXianshi(n)) continue;
                t([&] { f.control(kGongju[n]).setVisible(false); });
                t([&] { f.control(kTupian[n]).setVisible(true); });
            }
            if (tuzhizt.tuxianshi(4) == 1) t([&] { f.control("Picsj").setVisible(true); });
            for (int i = 1; i <= 5; ++i) {
                t([&] { f.control("Textpic", i).setVisible(false); });
                t([&] { f.control("Shapepic", i).setVisible(false); });
            }
        }
    }
    b.charuwenben = 0;
}

void wbkBujuBianji() {
    if (wbkcao.charuwenben != 1) return;
    plat::Form& f = dqck();
    // The layout places the fixed boxes: they stand in for the editing boxes meanwhile, hidden, with the text and
    // font typed so far (it judges a note by the rows it prints).
    for (int k = 1; k <= 5; ++k) {
        if (wbkcao.wbkyong[k] != 1) continue;
        const plat::TextBox& e = f.textBox("Textpic", k);
        plat::TextBox& fb = f.textBox(guding(k));
        fb.move(e.left(), e.top(), e.width(), e.height());
        fb.setText(e.text());
        fb.setFontSize(e.fontSize());
    }
    wbkBujuGaozhi();
    for (int k = 1; k <= 5; ++k) {
        if (wbkcao.wbkyong[k] != 1) continue;
        const plat::Control& fb = f.control(guding(k));
        f.control("Textpic", k).move(fb.left(), fb.top());
        shapepicxianshi(k);
    }
}

void shapepicxianshi(int k) {
    plat::Form& f = dqck();
    const double m = wbkcao.xuankuangbian;
    const plat::Control& e = f.control("Textpic", k);
    plat::Shape& s = f.shape("Shapepic", k);
    // 20 twips outside the box on the left and top, 40 on the right and bottom.
    s.move(e.left() - m, e.top() - m, e.width() + 3 * m, e.height() + 3 * m);
    s.setVisible(true);
    s.setShape(plat::Shape::rectangle);
    s.zOrder(0);
    s.setBorderColor(plat::qbColor(0));
}

void textpicnmousedown(int k, int button, int, double x, double y) {
    ErrorTrap t("  modggsub/textpic" + std::to_string(k) + "mousedown  Err.Number：");
    if (button == plat::vbRightButton) {
        t([&] { dqck().control(guding(k)).setEnabled(false); });
        t([&] { dqck().control(guding(k)).setEnabled(true); });
        t([&] { wbkcao.wbkdq = static_cast<uint8_t>(k); });
        t([&] { dqck().popupMenu(dqck().menu("textcaozuomenu")); });
    } else {
        shubiao.tuozhuaix = x;
        shubiao.tuozhuaiy = y;
        wbkcao.gudingyidong = 1;
        t([&] { anxiawei = weizhi(dqck().control(guding(k))); });
        // The note clicked is the one the font-size buttons act on.
        wbkcao.wbkdq = static_cast<uint8_t>(k);
        wbkcao.jiaodianci = "textpic";
    }
}

void deltextclick() {
    plat::Form& f = dqck();
    const int k = wbkcao.wbkdq;
    wbkcao.wbkyong[k] = 0;
    plat::TextBox& e = f.textBox("Textpic", k);
    e.setVisible(false);
    e.setText("");
    f.control("Shapepic", k).setVisible(false);
    if (k >= 1 && k <= 5) {
        plat::TextBox& fb = f.textBox(guding(k));
        fb.setVisible(false);
        fb.setText("");
    }
}

// ---- new boxes -------------------------------------------------------------------------------------------

int xinKongwei() {
    auto& b = wbkcao;
    int k = 0;
    for (int i = 1; i <= b.wbkzuihou; ++i) {
        if (b.wbkyong[i] == 0) {
            k = i;
            break;
        }
    }
    if (k == 0) {
        if (b.wbkzuihou < 5) {
            b.wbkzuihou = static_cast<uint8_t>(b.wbkzuihou + 1);
            k = b.wbkzuihou;
        } else {
            k = 1;  // all five in use: slot 1 is taken again, with its text
        }
    }
    b.wbkdq = static_cast<uint8_t>(k);
    b.wbkyong[k] = 1;
    return k;
}

void lakuangJuxing(double x, double y) {
    auto& b = wbkcao;
    if (static_cast<float>(b.kuangqix) >= static_cast<float>(x)) {
        b.kuangxmin = x;
        b.kuangxmax = b.kuangqix;
    } else {
        b.kuangxmin = b.kuangqix;
        b.kuangxmax = x;
    }
    if (static_cast<float>(b.kuangqiy) >= static_cast<float>(y)) {
        b.kuangymin = y;
        b.kuangymax = b.kuangqiy;
    } else {
        b.kuangymin = b.kuangqiy;
        b.kuangymax = y;
    }
}

void fangWenbenkuang(double x, double y) {
    plat::Form& f = dqck();
    auto& b = wbkcao;
    const int k = xinKongwei();
    lakuangJuxing(x, y);
    b.kuangxmax -= b.xuankuangbian;
    b.kuangymax -= b.xuankuangbian;
    plat::TextBox& e = f.textBox("Textpic", k);
    e.move(b.kuangxmin, b.kuangymin, b.kuangxmax - b.kuangxmin, b.kuangymax - b.kuangymin);
    e.setVisible(true);
    e.setBorderStyle(0);
    jiaodian(e);
    e.setFontSize(12);
    // A band drawn past the page frame gives a box inside it, as a layout would put it.
    wbkKuangnei(e);
    shapepicxianshi(k);
    f.control("Shapex").setVisible(false);
    wbkJilu(e, k);
}

// ---- tool images -----------------------------------------------------------------------------------------

void imagetextmousedown(int n, int, int, double x, double y) {
    if (!huituye() || wbkcao.charuwenben != 1) return;
    plat::Form& f = dqck();
    const plat::Control& gj = f.control(kGongju[n]);
    auto& b = wbkcao;
    b.kuangqix = gj.left() + x;
    b.kuangqiy = gj.top() + y;
    plat::Control& sx = f.control("Shapex");
    sx.move(b.kuangqix, b.kuangqiy, 0, 0);
    shubiao.anxia = 1;
    b.lakuang = 0;
    sx.setVisible(true);
    sx.zOrder(0);
}

void imagetextmousemove(int n, int, int, double x, double y) {
    if (!huituye() || shubiao.anxia != 1) return;
    plat::Form& f = dqck();
    const plat::Control& gj = f.control(kGongju[n]);
    auto& b = wbkcao;
    b.lakuang = 1;
    lakuangJuxing(gj.left() + x, gj.top() + y);
    f.control("Shapex").move(b.kuangxmin, b.kuangymin, b.kuangxmax - b.kuangxmin, b.kuangymax - b.kuangymin);
}

void imagetextmouseup(int n, int, int, double x, double y) {
    plat::Form& f = dqck();
    auto& b = wbkcao;
    if (b.lakuang != 1) {
        shubiao.anxia = 0;
        b.lakuang = 0;
        f.control("Shapex").setVisible(false);
        shitugaidong();
        return;
    }
    const plat::Control& gj = f.control(kGongju[n]);
    const double px = gj.left() + x, py = gj.top() + y;
    if (std::fabs(px - b.kuangqix) < 100 || std::fabs(py - b.kuangqiy) < 100) {
        shubiao.anxia = 0;
        b.lakuang = 0;
        f.control("Shapex").setVisible(false);
        return;
    }
    fangWenbenkuang(px, py);
    shubiao.anxia = 0;
    b.lakuang = 0;
    shitugaidong();
}

// ---- editing boxes ---------------------------------------------------------------------------------------

void textpicmousedown(int index, int button, int, double x, double y) {
    ErrorTrap t("  modggsub/textpicmousedown  Err.Number：");
    auto& b = wbkcao;
    plat::Form* fp = nullptr;
    t([&] { fp = &dqck(); });
    if (!fp) return;
    plat::Form& f = *fp;
    if (button == plat::vbRightButton) {
        t([&] { f.control("Textpic", index).setEnabled(false); });
        t([&] { f.control("Textpic", index).setEnabled(true); });
        t([&] { b.wbkdq = plat::toU8(index); });
        t([&] { f.popupMenu(f.menu("textcaozuomenu")); });
        return;
    }
    b.jiaodianci = "textpic";
    t([&] { b.wbkdq = plat::toU8(index); });
    t([&] { anxiawei = weizhi(f.control("Textpic", b.wbkdq)); });
    if (b.zaituozhuaiqu == 0) {
        b.wbkyidong = 1;
        shubiao.tuozhuaix = x;
        shubiao.tuozhuaiy = y;
        t([&] {
            plat::Shape& s = f.shape("Shapepic", b.wbkdq);
            s.setBorderStyle(1);
            s.setBorderColor(plat::qbColor(0));
        });
    } else if (b.zaituozhuaiqu == 1) {
        kaishiTiaozheng(f, t, x, y);
    }
}

void textpicmousemove(int index, int, int, double x, double y) {
    ErrorTrap t("  modggsub/textpicmousemove  Err.Number：");
    auto& b = wbkcao;
    plat::Form* fp = nullptr;
    t([&] { fp = &dqck(); });
    if (!fp) return;
    plat::Form& f = *fp;

    if (b.wbkyidong == 1) {
        const double dx = x - shubiao.tuozhuaix, dy = y - shubiao.tuozhuaiy;
        t([&] {
            plat::Control& e = f.control("Textpic", b.wbkdq);
            e.move(e.left() + dx, e.top() + dy);
        });
        t([&] {
            plat::Control& s = f.control("Shapepic", b.wbkdq);
            s.move(s.left() + dx, s.top() + dy);
        });
        t([] { shitugaidong(); });
        return;
    }

    if (b.wbktiaozheng == 0) {
        t([&] {
            plat::Control& e = f.control("Textpic", index);
            const float e4 = static_cast<float>(4 * b.xuankuangbian);
            const float w = static_cast<float>(e.width()), h = static_cast<float>(e.height());
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            struct Qu {
                bool in;
                const char* ci;
                int zhizhen;
            };
            const Qu qu[] = {
                {fx <= e4 && fy <= e4, "ltop", plat::vbSizeNWSE},
                {fx >= w - e4 && fy <= e4, "rtop", plat::vbSizeNESW},
                {fx >= w - e4 && fy >= h - e4, "rbot", plat::vbSizeNWSE},
                {fx <= e4 && fy >= h - e4, "lbot", plat::vbSizeNESW},
                {fx < e4 && e4 < fy && fy < h - e4, "l", plat::vbSizeWE},
                {fx > w - e4 && e4 < fy && fy < h - e4, "r", plat::vbSizeWE},
                {e4 < fx && fx < w - e4 && fy < e4, "top", plat::vbSizeNS},
                {e4 < fx && fx < w - e4 && fy > h - e4, "bot", plat::vbSizeNS},
            };
            for (const Qu& q : qu) {
                if (!q.in) continue;
                b.tuozhuaiqu = q.ci;
                e.setMousePointer(q.zhizhen);
                b.zaituozhuaiqu = 1;
                return;
            }
            e.setMousePointer(plat::vbDefault);
            b.zaituozhuaiqu = 0;
        });
        return;
    }

    // Resize: the frame Shapex follows; the hidden box keeps its size meanwhile.
    double w = 0, h = 0;
    t([&] {
        const plat::Control& e = f.control("Textpic", index);
        w = e.width();
        h = e.height();
    });
    const std::string& q = b.tuozhuaiqu;
    t([&] {
        plat::Shape& s = f.shape("Shapex");
        if (q == "l" || q == "ltop" || q == "lbot")
            tiaozhengZhou(true, x, b.tiaozhengqix, w, b.tiaozhengx, b.kuangxmin, b.kuangyoux, s, true);
        else if (q == "r" || q == "rtop" || q == "rbot")
            tiaozhengZhou(false, x, b.tiaozhengqix, w, b.tiaozhengx, b.kuangxmin, b.kuangyoux, s, true);
    });
    t([&] {
        plat::Shape& s = f.shape("Shapex");
        if (q == "top" || q == "ltop" || q == "rtop")
            tiaozhengZhou(true, y, b.tiaozhengqiy, h, b.tiaozhengy, b.kuangymin, b.kuangymax, s, false);
        else if (q == "bot" || q == "lbot" || q == "rbot")
            tiaozhengZhou(false, y, b.tiaozhengqiy, h, b.tiaozhengy, b.kuangymin, b.kuangymax, s, false);
    });
}

void textpicmouseup(int, int, int, double, double) {
    auto& b = wbkcao;
    b.tuozhuaiqu.clear();
    b.zaituozhuaiqu = 0;
    if (b.wbkyidong == 1) {
        b.wbkyidong = 0;
        // The move ends: the note stays inside the page frame, and where the user let it go is its place from
        // now on, whatever redraw comes next. A click moved nothing: the place stays the one he gave it.
        ErrorTrap t("  modggsub/textpicmouseup  Err.Number：");
        const int k = b.wbkdq;
        t([&] {
            plat::Control& e = dqck().control("Textpic", k);
            const bool yidong = yidongle(e);
            wbkKuangnei(e);
            shapepicxianshi(k);
            if (yidong) wbkJilu(e, k);
        });
    }
    if (b.wbktiaozheng != 1) return;
    plat::Form& f = dqck();
    const int k = b.wbkdq;
    const double m = b.xuankuangbian;
    plat::Shape& sx = f.shape("Shapex");
    plat::TextBox& e = f.textBox("Textpic", k);
    e.setLeft(sx.left() + m);
    e.setTop(sx.top() + m);
    double w = sx.width() - 3 * m;
    if (w < 60) w = 60;
    e.setWidth(w);
    double h = sx.height() - 3 * m;
    if (h < 60) h = 60;
    e.setHeight(h);
    e.setBorderStyle(0);
    sx.setVisible(false);
    e.setVisible(true);
    b.wbktiaozheng = 0;
    jiaodian(e);
    const bool yidong = yidongle(e);
    wbkKuangnei(e);
    if (yidong) wbkJilu(e, k);
    shapepicxianshi(k);
    f.shape("Shapepic", k).setBorderColor(plat::qbColor(0));
    f.control("Imatext").setVisible(false);
    f.control("Pictext").setVisible(false);
}

// ---- fixed boxes and title-block cells -------------------------------------------------------------------

void textpicnmousemove(int k, int, int, double x, double y) {
    if (wbkcao.gudingyidong != 1) return;
    plat::Form& f = dqck();
    const double dx = x - shubiao.tuozhuaix, dy = y - shubiao.tuozhuaiy;
    plat::Control& fb = f.control(guding(k));
    fb.move(fb.left() + dx, fb.top() + dy);
    plat::Control& s = f.control("Shapepic", k);
    s.move(s.left() + dx, s.top() + dy);
    shitugaidong();
}

void textpicnmouseup(int k, int, int, double, double) {
    if (wbkcao.gudingyidong != 1) return;
    wbkcao.gudingyidong = 0;
    // The drag ends: the note stays inside the page frame, and its place is where the user let it go; a click
    // gives it none.
    ErrorTrap("  modggsub/textpicnmouseup  Err.Number：")([&] {
        plat::Form& f = dqck();
        plat::Control& fb = f.control(guding(k));
        const double l = fb.left(), tp = fb.top();
        const bool yidong = yidongle(fb);
        wbkKuangnei(fb);
        plat::Control& s = f.control("Shapepic", k);
        s.move(s.left() + fb.left() - l, s.top() + fb.top() - tp);
        if (yidong) wbkJilu(fb, k);
    });
}

void textbtlgotfocus(int index) {
    wbkcao.jiaodianci = "textbtl";
    biaotilan.btlgehao = plat::toU8(index);
    biaotilan.btljiaodian = 1;
    combtl();
}

// ---- binding ---------------------------------------------------------------------------------------------

void bangdingWenbenkuang(FamilyForm& w) {
    FamilyForm* win = &w;
    // Each handler works on its own window: it becomes the active one first.
    const auto huodong = [win] {
        if (!win->isActive()) win->activate();
    };
    if (w.has("Textpic")) {
        plat::ControlArray& a = w.array("Textpic");
        a.onMouseDown = [huodong](int i, int b, int s, double x, double y) {
            huodong();
            textpicmousedown(i, b, s, x, y);
        };
        a.onMouseMove = [huodong](int i, int b, int s, double x, double y) {
            huodong();
            textpicmousemove(i, b, s, x, y);
        };
        a.onMouseUp = [huodong](int i, int b, int s, double x, double y) {
            huodong();
            textpicmouseup(i, b, s, x, y);
        };
        // Typing into an editing box changes the view's boxes like a move does, so a redraw (zoom, view
        // button) commits the text instead of dropping it; and the box typed in becomes the one the
        // font-size buttons act on, as a press on it would make it.
        a.onChange = [huodong, win](int i) {
            huodong();
            if (wbkcao.charuwenben != 1) return;
            shitugaidong();
            plat::TextBox& e = win->textBox("Textpic", i);
            if (e.hasFocus() && e.visible() && !e.text().empty()) {
                wbkcao.jiaodianci = "textpic";
                wbkcao.wbkdq = plat::toU8(i);
            }
            // The box shows every line the print holds of it.
            if (wbkcao.wbkyong[i] == 1)
                ErrorTrap{"  modggsub/textpicchange  Err.Number："}([&] { wbkZhangGao(e, i, true); });
        };
    }
    // The press, move and release of a numbered box or tool image, each after the window became the active one.
    using Shubiaochuli = void (*)(int k, int button, int shift, double x, double y);
    const auto bangding = [huodong](plat::Control& c, int k, Shubiaochuli anxia, Shubiaochuli yidong,
                                    Shubiaochuli songkai) {
        c.onMouseDown = [huodong, k, anxia](int b, int s, double x, double y) {
            huodong();
            anxia(k, b, s, x, y);
        };
        c.onMouseMove = [huodong, k, yidong](int b, int s, double x, double y) {
            huodong();
            yidong(k, b, s, x, y);
        };
        c.onMouseUp = [huodong, k, songkai](int b, int s, double x, double y) {
            huodong();
            songkai(k, b, s, x, y);
        };
    };
    for (int k = 1; k <= 5; ++k) {
        if (w.has(guding(k))) bangding(w.control(guding(k)), k, textpicnmousedown, textpicnmousemove, textpicnmouseup);
    }
    for (int n = 1; n <= 4; ++n) {
        if (w.has(kGongju[n]))
            bangding(w.control(kGongju[n]), n, imagetextmousedown, imagetextmousemove, imagetextmouseup);
    }
    if (w.has("Imagetext")) w.control("Imagetext").onClick = [] {};
    if (w.has("Textbtl")) {
        plat::ControlArray& a = w.array("Textbtl");
        a.onMouseDown = [win, huodong](int i, int, int, double, double) {
            huodong();
            win->control("Textbtl", i).setFocus();
        };
        a.onGotFocus = [huodong](int i) {
            huodong();
            textbtlgotfocus(i);
        };
        // What the user types stays inside the cell.
        a.onChange = [win](int i) { ErrorTrap{kBtlWhere}([&] { btlGeShiying(*win, i); }); };
        a.onLostFocus = [win](int i) { ErrorTrap{kBtlWhere}([&] { btlJieduanTishi(win->textBox("Textbtl", i)); }); };
    }
    // A press on the grid between the boxes selects the cell it falls in; elsewhere on the grid no cell
    // keeps the focus, so what is typed next goes into none.
    if (w.has("Picbtl")) {
        w.control("Picbtl").onMouseDown = [win, huodong](int, int, double x, double y) {
            huodong();
            ErrorTrap{kBtlWhere}([&] {
                plat::Control& p = win->control("Picbtl");
                const int i = btlGeAt(*win, p.left() + x, p.top() + y);
                if (i > 0) win->control("Textbtl", i).setFocus();
                else p.setFocus();
            });
        };
    }
    if (w.has("Textbiti")) {
        plat::ControlArray& a = w.array("Textbiti");
        a.onChange = [win](int n) { ErrorTrap{kBtlWhere}([&] { biaoqianShiying(*win, n); }); };
        a.onLostFocus = [win](int n) { ErrorTrap{kBtlWhere}([&] { btlJieduanTishi(win->textBox("Textbiti", n)); }); };
    }
    if (w.has("Textbili")) {
        plat::TextBox& b = w.textBox("Textbili");
        b.onChange = [win] { ErrorTrap{kBtlWhere}([&] { biliShiying(*win); }); };
        b.onLostFocus = [win] { ErrorTrap{kBtlWhere}([&] { btlJieduanTishi(win->textBox("Textbili")); }); };
    }
    if (w.has("deltext")) {
        w.menu("deltext").onClick = [huodong] {
            huodong();
            deltextclick();
        };
    }
}

void installWenbenkuang() {
    minglingGouzi().crtxt = crtxt;
    minglingGouzi().crtxttohuitu = crtxttohuitu;
    addFamilyWindowBinder([](FamilyForm& w) { bangdingWenbenkuang(w); });
}

}  // namespace bj
