#include "output/dyyla.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/biaotilan.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yangshi.h"
#include "model/ziti.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "view/btlwenzi.h"
#include "view/tuzhi.h"

namespace bj {

namespace {

constexpr const char* kWhere = "  modhtsub/dyyla  Err.Number：";
constexpr const char* kPinpai = "岱川钣金展开软件";

// Runs one statement of the page build; a failure is logged with how far the build had come.
class Bu {
public:
    uint8_t jindu = 0;
    template <class F>
    void operator()(F&& f) {
        try {
            f();
        } catch (const plat::RuntimeError& e) {
            jilu(kWhere, e.number(), e.description() + "    errhao = " + plat::Str(jindu));
        } catch (const std::exception& e) {
            jilu(kWhere, plat::errInvalidCall, std::string(e.what()) + "    errhao = " + plat::Str(jindu));
        }
    }
};

// Row height of a cell's font size; sizes beyond the table's 2..26 (a hand-edited settings file) take the
// nearest entry.
double zigao(double zihao) {
    const long d = std::clamp<long>(plat::CLng(std::clamp(zihao, -1e6, 1e6)), 2, 26);
    return ziti.zigaobiao[d];
}

}  // namespace

BtlWangge btlWangge(double k) {
    BtlWangge g{};
    const double mm[8] = {0, 15, 38, 60, 75, 130, 145, 160};
    for (int j = 0; j < 8; ++j) g.x[j] = mm[j] * k + 30;
    g.x[8] = 180 * k + 60;
    for (int r = 0; r <= 6; ++r) g.y[r] = 20 + 7 * k * r;
    return g;
}

namespace {

// The grid picture in the frame's bottom-right corner, drawn; X, Y receive its lines in the sheet space.
// Returns the picture, or none when the window has none.
plat::PictureBox* huaWangge(plat::Form& w, Bu& t, const BtlWangge& g, double (&X)[9], double (&Y)[7]) {
    const Tuzhizt& z = tuzhizt;
    const double k = z.mmtwips;
    const double* x = g.x;
    const double* y = g.y;
    plat::PictureBox* btl = nullptr;
    t([&] { btl = &w.pictureBox("Picbtl"); });
    if (btl) {
        plat::PictureBox& p = *btl;
        plat::Canvas& cv = p.canvas();
        t([&] {
            p.setLeft(z.yekuangx + z.kuangkuan - 180 * k - 80);
            p.setTop(z.yekuangy + z.kuanggao - 80);
        });
        for (int j = 0; j <= 8; ++j) X[j] = p.left() + x[j];
        for (int r = 0; r <= 6; ++r) Y[r] = p.top() + y[r];
        t([&] { yongYangshi(cv, yangshi::kTukuang); });
        t.jindu = 3;
        t([&] { cv.Cls(); });
        t.jindu = 4;
        t([&] {
            p.setWidth(180 * k + 40);
            p.setHeight(42 * k + 50);
        });
        const auto ln = [&](double x1, double y1, double x2, double y2) {
            t([&] { cv.Line(x1, y1, x2, y2, plat::vbBlack); });
        };
        ln(x[0] - 30, y[0], x[8] + 30, y[0]);
        t.jindu = 5;
        ln(x[0], y[0], x[0], y[6] + 30);
        t([&] { yongYangshi(cv, yangshi::kXixian); });
        t.jindu = 6;
        ln(x[0], y[1], x[3], y[1]);
        ln(x[6], y[1], x[8] + 30, y[1]);
        t.jindu = 7;
        ln(x[0], y[2], x[8] + 30, y[2]);
        ln(x[0], y[3], x[3], y[3]);
        ln(x[6], y[3], x[8] + 30, y[3]);
        ln(x[0], y[4], x[8] + 30, y[4]);
        ln(x[0], y[5], x[5], y[5]);
        t.jindu = 8;
        ln(x[1], y[0], x[1], y[6] + 30);
        ln(x[2], y[0], x[2], y[6] + 30);
        ln(x[3], y[0], x[3], y[6] + 30);
        ln(x[4], y[4], x[4], y[6] + 30);
        ln(x[5], y[4], x[5], y[6] + 30);
        ln(x[6], y[0], x[6], y[4]);
        ln(x[7], y[0], x[7], y[4]);

        t([&] {
            const double s = plat::Int(7 * k / 23);
            p.setFontSize(s);
            cv.setFontSize(s);
        });
        t.jindu = 9;
        t([&] {
            p.setForeColor(plat::vbBlack);
            cv.setForeColor(plat::vbBlack);
        });
    }
    return btl;
}

// The title-block cells placed in the grid and given their font sizes; returns the height of cell 1's row.
double fangDanyuan(plat::Form& w, Bu& t, const double (&X)[9], const double (&Y)[7], double k, double m) {
    double hangGao = 7 * k;
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
        t([&] {
            const double h = i <= 17 ? 7 * k : 14 * k;
            const double tg = std::min(zigao(biaotilan.btlzihao[i]) - m, h);
            const double d = std::nearbyint((h - tg) / 2);
            plat::TextBox& b = w.textBox("Textbtl", i);
            double L = 0, W = 0, T = 0;
            if (i <= 6) {
                L = X[1] + 2 * m, W = X[2] - X[1] - 4 * m, T = Y[0] + h * (i - 1) + d;
            } else if (i <= 12) {
                L = X[2] + 2 * m, W = X[3] - X[2] - 4 * m, T = Y[0] + h * (i - 7) + d;
            } else if (i <= 14) {
                L = X[4] + 2 * m, W = X[5] - X[4] - 4 * m, T = Y[4] + h * (i - 13) + d;
            } else if (i == 15) {
                L = X[7] + 2 * m, W = X[8] - X[7] - 4 * m, T = Y[0] + d;
            } else if (i <= 17) {
                L = X[7] + 2 * m, W = X[8] - X[7] - 4 * m, T = Y[2] + h * (i - 16) + d;
            } else {
                L = X[3] + 2 * m, W = X[6] - X[3] - 4 * m, T = Y[0] + h * (i - 18) + d;
            }
            // Cell 20 goes to the 50 mm area beside cells 13 and 14.
            if (i == 20) L = X[5] + 2 * m, W = X[8] - X[5] - 4 * m;
            // Placed at once: each step of a visible box lays its text out again.
            const double gegao = T + tg / 2;
            b.move(L, gegao - tg / 2, W, tg);
            biaotilan.btlgegao[i] = gegao;
            b.zOrder(0);
            b.setBorderStyle(0);
            b.setFontSize(biaotilan.btlzihao[i]);
            biaotilan.btlzihaoxian[i] = biaotilan.btlzihao[i];
            b.setVisible(true);
            if (i == 1) hangGao = h;
        });
    }
    return hangGao;
}

// The twelve row labels of the grid, sized from the height of cell 1's row.
void fangBiaoqian(plat::Form& w, Bu& t, const double (&X)[9], const double (&Y)[7], double k, double m,
                  double hangGao) {
    const double u = hangGao / 7;
    const double biaoGao = 7 * u - 2.5 * u;
    uint8_t biaoZihao = 0;
    t([&] { biaoZihao = plat::CByte(biaoGao / 22); });
    const double biaoKuan = X[1] - X[0] - 4 * m;
    t.jindu = 13;
    for (int r = 1; r <= 6; ++r) {
        const double top = Y[0] + 7 * k * (r - 1) + u;
        const auto place = [&](int n, double left) {
            t([&] { w.textBox("Textbiti", n).move(left, top, biaoKuan, biaoGao); });
        };
        if (r <= 4) place(8 + r, X[6] + 2 * m);
        place(r, X[0] + 2 * m);
        if (r >= 5) place(2 + r, X[3] + 2 * m);
        for (int n : {r, 6 + r}) {
            t([&] {
                plat::TextBox& b = w.textBox("Textbiti", n);
                b.zOrder(0);
                b.setBorderStyle(0);
                b.setFontSize(biaoZihao);
                b.setVisible(true);
            });
        }
    }
}

}  // namespace

void dyyla() {
    plat::Form* wp = dqForm();
    Bu t;
    if (!wp) {
        t([] { plat::raiseError(plat::errObjectNotSet); });
        return;
    }
    plat::Form& w = *wp;
    const Tuzhizt& z = tuzhizt;
    const double k = z.mmtwips;

    t([] { wbkcao.xuankuangbian = 20; });
    const double m = wbkcao.xuankuangbian;
    t([&] { w.control("Picdayin").setVisible(false); });
    t([&] {
        plat::Shape& s = w.shape("Shapedyyl");
        s.setBorderWidth(2);
        s.setBorderColor(plat::vbBlack);
        s.setBorderStyle(1);
        s.move(z.yekuangx, z.yekuangy, z.kuangkuan, z.yeneigao);
        s.setVisible(true);
    });
    t.jindu = 1;
    const BtlWangge g = btlWangge(k);
    t.jindu = 2;

    // The grid picture in the frame's bottom-right corner; X, Y are its lines in the sheet space.
    double X[9] = {}, Y[7] = {};
    plat::PictureBox* btl = huaWangge(w, t, g, X, Y);
    t([&] { w.label("Labeldaichuan").setBackColor(plat::vbWhite); });
    t.jindu = 10;

    // The brand caption, below the frame.
    t([&] {
        plat::Label& l = w.label("Labeldaichuan");
        l.move(z.yekuangx + 300, z.yekuangy + z.yeneigao + 50, 200, 500);
        l.setAutoSize(true);
    });
    t.jindu = 11;
    t([&] {
        plat::Label& l = w.label("Labeldaichuan");
        if (!btl) plat::raiseError(plat::errObjectNotSet);
        l.setFontSize(yejiaoZihao(k));
        l.setCaption(kPinpai);
    });

    // The cells.
    const double hangGao = fangDanyuan(w, t, X, Y, k, m);
    t.jindu = 12;

    // The twelve labels.
    fangBiaoqian(w, t, X, Y, k, m, hangGao);
    t.jindu = 14;
    for (int i = 1; i <= 12; ++i) t([&] { w.textBox("Textbiti", i).setText(biaotilan.tubiwenzi[i]); });

    // The scale box.
    t([&] {
        plat::TextBox& b = w.textBox("Textbili");
        b.move(X[7] + 2 * m, Y[1] + 2 * m, X[8] - X[7] - 4 * m, 7 * k - 6 * m);
        b.setBorderStyle(0);
        b.setFontSize(plat::IDiv(std::nearbyint(b.height()), 24));
        b.setBackColor(plat::vbWhite);
    });
    t.jindu = 15;
    t([&] { w.control("Textbili").setVisible(true); });
    t.jindu = 16;
    // Every text inside its cell, whatever its length at the size it was given.
    t([&] { btlQuanShiying(w); });
}

}  // namespace bj
