#include "output/zengtu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/biaotilan.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yangshi.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"
#include "view/sheetcalc.h"
#include "view/tupian.h"
#include "view/tuzhi.h"
#include "view/wenbenkuang.h"

namespace bj {

std::string hangwenzi;

namespace {

constexpr const char* kWhere = "  modggsub/zengtuyudo   Err.Number：";
constexpr const char* kWhereGetline = "  modggsub/TB_Getline   Err.Number：";

// Whole twips, halves to the even neighbour.
double rnd(double v) { return std::nearbyint(v); }

// The figure pictures after Picture1 with their shown flags, in painting order.
struct Tu {
    const char* name;
    int flag;  // tuzhizt.tuxianshi(flag)
};
constexpr Tu kTu[] = {{"Picture2", 1}, {"Picture3", 2}, {"Picture4", 3}, {"Picsj", 4}};

// True when a line of a free text box ends the copy of its box: its first character is a control
// character up to the stop code. A character outside ASCII is a double-byte one in the legacy code page,
// whose code reads negative and never stops the copy.
bool tingzhi(const std::string& line, int stop) {
    if (line.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(line[0]);
    return c < 0x80 && static_cast<int>(c) <= stop;
}

// Copies one free text box line by line with its top-left at (x, y).
void fuzhiWenbenkuang(plat::PictureBox& dy, const plat::TextBox& box, double x, double y, int stop) {
    plat::Canvas& cv = dy.canvas();
    const long n = box.lineCount();
    const double s = std::nearbyint(box.fontSize());
    cv.setFontSize(s);
    cv.setForeColor(plat::vbBlack);
    for (long k = 0; k < n; ++k) {
        TB_Getline(box, k);
        if (tingzhi(hangwenzi, stop)) break;
        if (!hangwenzi.empty()) {
            cv.CurrentX = x;
            cv.CurrentY = y;
            cv.Print(hangwenzi);
        }
        y += wbkHangju(s);
    }
}

// Free text box k as the sheet copies it: the fixed one, or the editing one while text-insert mode is on;
// no box where it holds no text. stop: the control code that ends its copy.
struct Wenbenkuang {
    const plat::TextBox* box = nullptr;
    int stop = 16;
};
Wenbenkuang wenbenkuang(plat::Form& w, int k) {
    Wenbenkuang r;
    if (wbkcao.charuwenben == 0) {
        r.box = &w.textBox("Textpic" + std::to_string(k));
        if (k == 1) r.stop = 22;
    } else if (wbkcao.charuwenben == 1) {
        r.box = &w.textBox("Textpic", k);
    }
    if (r.box && r.box->text().empty()) r.box = nullptr;
    return r;
}

// The free text boxes. (dx, dy) turns a box's frame position into the sheet's.
void fuzhiWenben(plat::Form& w, ErrorTrap& t, double dx, double dy) {
    plat::PictureBox& pic = w.pictureBox("Picdayin");
    for (int k = 1; k <= 5; ++k) {
        t([&] {
            const Wenbenkuang b = wenbenkuang(w, k);
            if (b.box) fuzhiWenbenkuang(pic, *b.box, rnd(dx + b.box->left()), rnd(dy + b.box->top()), b.stop);
        });
    }
}

// One text control drawn as one string at its frame position less 20 twips, in its font size.
void xieWenzi(plat::Canvas& cv, const plat::Control& c, const std::string& text) {
    cv.setFontSize(c.fontSize());
    cv.CurrentX = c.left() - 20;
    cv.CurrentY = c.top() - 20;
    if (!text.empty()) cv.Print(text);
}

// A text box of the title block as the screen shows it out of the typing: one string, or row by row where
// its text wraps in the cell, cut with its mark where the cell cannot hold it. The rows lie where the box
// lays them: the font's height is more than its line spacing, and rows a height apart would leave the cell
// at the bottom on paper while the screen holds them.
void xieKuang(plat::Canvas& cv, const plat::TextBox& b) {
    const std::vector<std::string> hangen = b.rowsShown();
    if (!b.multiLine()) return xieWenzi(cv, b, b.elides() && !hangen.empty() ? hangen.front() : b.text());
    cv.setFontSize(b.fontSize());
    for (size_t i = 0; i < hangen.size(); ++i) {
        if (hangen[i].empty()) continue;
        cv.CurrentX = b.left() - 20;
        cv.CurrentY = b.top() - 20 + b.rowTop(static_cast<long>(i));
        cv.Print(hangen[i]);
    }
}

void huituzhi(plat::Form& w, ErrorTrap& t, double fx, double fy) {
    plat::PictureBox& dy = w.pictureBox("Picdayin");
    t([&] { dy.setBorderStyle(0); });
    t([&] { dy.setBackColor(plat::vbWhite); });
    t([&] { dy.setAutoSize(false); });
    // The notes stand as every layout places them, each on its place and none on another: those being typed are
    // committed first, and the ones typed since the last layout placed with the others.
    if (wbkcao.charuwenben == 1) {
        t([] {
            if (minglingGouzi().crtxttohuitu) minglingGouzi().crtxttohuitu();
        });
    }
    t([] { wbkBujuGaozhi(); });
    const plat::PictureBox& p1 = w.pictureBox("Picture1");
    // The sheet is the area the drawing, its pictures and the notes typed beside them cover: a note the user
    // put beside the figure is printed where he put it, not cut off at the pictures' edge. It is laid out
    // from that area's corner, not from where the frame happens to be scrolled: the sheet is the same
    // whatever the frame's position.
    double x0 = p1.left(), y0 = p1.top(), x1 = p1.left() + p1.width(), y1 = p1.top() + p1.height();
    const auto cover = [&](const plat::Control& c) {
        x0 = std::min(x0, c.left());
        y0 = std::min(y0, c.top());
        x1 = std::max(x1, c.left() + c.width());
        y1 = std::max(y1, c.top() + c.height());
    };
    // The pictures after Picture1 on show: none where the drawing is Picture1 alone.
    const auto shown = [&](const Tu& tu) { return tuzhizt.tubuju != 1 && tuzhizt.tuxianshi(tu.flag) == 1; };
    for (const Tu& tu : kTu) {
        t([&] {
            if (shown(tu)) cover(w.control(tu.name));
        });
    }
    // A note beyond the pictures' corner moves it by whole twips, so that the pictures keep the places they
    // have on a sheet without it.
    const double tux0 = x0, tuy0 = y0;
    for (int k = 1; k <= 5; ++k) {
        t([&] {
            if (const plat::TextBox* box = wenbenkuang(w, k).box) cover(*box);
        });
    }
    x0 = tux0 - std::ceil(tux0 - x0);
    y0 = tuy0 - std::ceil(tuy0 - y0);
    t([&] {
        dy.setWidth(x1 - x0);
        dy.setHeight(y1 - y0);
    });
    t([&] { dy.move(rnd(fx + x0), rnd(fy + y0)); });
    t([&] { dy.canvas().PaintPicture(p1.canvas(), rnd(p1.left() - x0), rnd(p1.top() - y0)); });
    for (const Tu& tu : kTu) {
        t([&] {
            if (!shown(tu)) return;
            const plat::PictureBox& p = w.pictureBox(tu.name);
            dy.canvas().PaintPicture(p.canvas(), rnd(p.left() - x0), rnd(p.top() - y0));
        });
    }
    fuzhiWenben(w, t, -x0, -y0);
}

void dayinye(plat::Form& w, ErrorTrap& t, double fx, double fy) {
    const Tuzhizt& z = tuzhizt;
    plat::PictureBox& dy = w.pictureBox("Picdayin");
    plat::Canvas& cv = dy.canvas();
    // The paper outline round the sheet; the sheet's (0, 0) is the frame's (20, 20).
    t([&] {
        plat::Control& s = w.control("Shapezhix");
        s.move(fx + z.yepianx, fy + z.yepiany);
        s.setVisible(true);
    });
    t([&] { dy.setBorderStyle(0); });
    t([&] { dy.move(fx + z.yepianx + 20, fy + z.yepiany + 20); });
    t([&] {
        dy.setWidth(z.yekuan - 60);
        dy.setHeight(z.yegao - 60);
    });
    t([&] { dy.setBackColor(plat::vbWhite); });
    t([&] { dy.setAutoSize(false); });
    // The notes typed since the page was laid out are placed with the others, as every layout places them; those
    // being typed stay so.
    t([] { wbkcao.charuwenben == 1 ? wbkBujuBianji() : wbkBujuGaozhi(); });

    // The page frame.
    t([&] {
        const double x1 = rnd(z.yekuangx - 20), y1 = rnd(z.yekuangy - 20);
        const double x2 = x1 + z.kuangkuan, y2 = y1 + z.yeneigao;
        yongYangshi(cv, yangshi::kTukuang);
        cv.Line(x1, y1, x2, y1, plat::vbBlack);
        cv.Line(x2, y1, x2, y2, plat::vbBlack);
        cv.Line(x1, y2, x2, y2, plat::vbBlack);
        cv.Line(x1, y1, x1, y2, plat::vbBlack);
    });

    // The drawing and the title-block grid.
    const auto paint = [&](const char* name) {
        const plat::PictureBox& p = w.pictureBox(name);
        cv.PaintPicture(p.canvas(), rnd(p.left() - 20), rnd(p.top() - 20));
    };
    t([&] { paint("Picture1"); });
    for (const Tu& tu : kTu) {
        t([&] {
            if (tuzhizt.tuxianshi(tu.flag) == 1) paint(tu.name);
        });
    }
    t([&] { paint("Picbtl"); });

    // Brand caption, sheet texts, title-block cells, scale text: black, each in its control's size.
    t([&] { cv.setForeColor(plat::vbBlack); });
    t([&] {
        const plat::Label& l = w.label("Labeldaichuan");
        xieWenzi(cv, l, l.caption());
    });
    for (int i = 1; i <= 12; ++i) {
        t([&] { xieKuang(cv, w.textBox("Textbiti", i)); });
    }
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
        t([&] { xieKuang(cv, w.textBox("Textbtl", i)); });
    }
    t([&] { xieKuang(cv, w.textBox("Textbili")); });
    fuzhiWenben(w, t, -20, -20);
}

}  // namespace

void TB_Getline(const plat::TextBox& box, long line) {
    ErrorTrap t(kWhereGetline);
    hangwenzi.clear();
    t([&] {
        if (line < 0 || line >= box.lineCount()) return;
        hangwenzi = box.line(line);
    });
}

void zengtuyudo() {
    if (dayinsz.dayintuhecheng != 0) return;
    plat::Form* wp = dqForm();
    ErrorTrap t(kWhere);
    if (!wp) {
        t([] { plat::raiseError(plat::errObjectNotSet); });
        return;
    }
    plat::Form& w = *wp;
    double fx = 0, fy = 0;
    t([&] {
        fx = w.control("Picframe").left();
        fy = w.control("Picframe").top();
    });
    const bool tuzhi = gongzuozt.chuangkouzhuangtai == kPageDrawing;
    if (tuzhi) huituzhi(w, t, fx, fy);
    else dayinye(w, t, fx, fy);

    t([] { dayinsz.dayintuhecheng = 1; });
    t([&] { w.control("Picframe").setVisible(false); });
    t([&] { w.control("Picdayin").setVisible(true); });
    t([] { gundongFanwei(); });
    t([] {
        // What the font-size buttons acted on is kept for while no note is active.
        if (wbkcao.jiaodianci != "textpic") wbkcao.jiaodianciqian = wbkcao.jiaodianci;
        wbkcao.jiaodianci = "textpic";
    });
    if (!tuzhi) t([] { combtl(); });
}

}  // namespace bj
