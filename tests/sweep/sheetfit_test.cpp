// The composed print sheets on the delivered data: for the seven computing components, at their example
// values and at their largest division counts, on every paper A0-A4 in both orientations, every view the
// button bar offers is taken to the print-preview and print pages and composed. On the composed picture
// nothing of a view picture's drawing (figure, dimensions, caption, value table) may lie outside the page
// frame, under the title block or outside its own picture; the caption is there; and the sheet opens with its
// top-left corner on the screen below the button bar. The coordinate figure of every pattern view is held to
// the same, and its point table to every row: one row per point of the parts drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "coords/zbbzcad.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "support/delivered.h"
#include "typewin/framework/gouzi.h"
#include "typewin/shell/familywindow.h"
#include "view/sheetcalc.h"

using namespace bj;

namespace {

struct Kuang {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inside(const Kuang& o, double tol = 0) const {
        return x0 >= o.x0 - tol && y0 >= o.y0 - tol && x1 <= o.x1 + tol && y1 <= o.y1 + tol;
    }
    bool overlaps(const Kuang& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Kuang shifted(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    std::string str() const {
        std::ostringstream s;
        s << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return s.str();
    }
};

// The component, its division-count boxes and their largest accepted values.
struct Gouj {
    int family;
    std::vector<std::pair<int, int>> zuida;  // parameter box, largest value
};
const Gouj kGoujian[] = {{1, {{5, 360}}}, {2, {}},         {3, {{7, 360}}},         {4, {{5, 360}}},
                         {5, {}},         {6, {{10, 48}}}, {7, {{3, 48}, {4, 360}}}};

struct Chicun {
    const char* name;
    double w, h;
};
constexpr Chicun kPingmu[] = {{"800x600", 12000, 9000}, {"1280x1024", 19200, 15360}};

// family index, paper 0..4, orientation, largest counts, screen
using Anli = std::tuple<int, int, int, bool, int>;

class SheetFit : public support::DeliveredProgramTest, public testing::WithParamInterface<Anli> {
protected:
    void SetUp() override {
        const auto& [gj, zhi, fx, zuida, pm] = GetParam();
        startDelivered("sheetfit", kPingmu[pm].w, kPingmu[pm].h, 0);
    }

    // The bottom of the button bar: the lowest edge of the visible buttons on the window's top row.
    static double anniulanDi(plat::Form& w) {
        double di = 0;
        for (plat::Control* c : w.controls()) {
            if (!c->visible() || !dynamic_cast<plat::CommandButton*>(c)) continue;
            if (c->top() <= pingmu.gundongji) di = std::max(di, c->top() + c->height());
        }
        return di;
    }

    // The ink of an item: a text's trailing blanks (the padding of a table's last column) leave none.
    static plat::InkRect moji(const plat::DrawOp& op) {
        plat::InkRect m = plat::inkBounds(op);
        const size_t n = op.text.find_last_not_of(' ');
        if (op.kind != plat::OpKind::Text || n == std::string::npos || n + 1 == op.text.size()) return m;
        plat::Canvas c;
        c.setFontName(op.font.name);
        c.setFontSize(op.font.size);
        m.x1 = std::min(m.x1, m.x0 + c.TextWidth(op.text.substr(0, n + 1)) + 15);
        return m;
    }

    // A row of the point table: the point's label padded to six characters, then its coordinates.
    static bool dianhang(const std::string& s) {
        if (s.size() < 7 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
        size_t i = 1;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i > 1 && i <= 6 && s.find_first_not_of(' ', i) >= 6;
    }

    // The drawing at the case's values on its paper, on the drawing page.
    FamilyWindow& draw() {
        const auto& [gj, zhi, fx, zuida, pm] = GetParam();
        const Gouj& c = kGoujian[gj];
        FamilyWindow& w = open(c.family);
        pick(w, 1);
        press(w, "Comshilicanshu");
        if (zuida)
            for (const auto& [box, v] : c.zuida) w.textBox("Text1", box).setText(std::to_string(v));
        press(w, "Comhuitu");
        tuzhizt.zhizhanghao = static_cast<int16_t>(zhi);
        tuzhizt.tuzhifangxiang = static_cast<uint8_t>(fx);
        return w;
    }

    // From the drawing page to page 4 (print preview) or 5 (print), and the sheet composed.
    void compose(FamilyWindow& w, int page) {
        if (page == 4) {
            gongzuozt.minglingci = "yulahuitu";
            w.azgl();
        } else {
            press(w, "Comsixihuitu");
        }
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, page);
        press(w, "Comdayiyula");
    }

    // The composed sheet checked against its page frame and title block; `hang`, when given, receives the
    // labels of the point rows (a label, then the x and y columns) of the pictures painted on it, in the order
    // they were printed.
    void checkComposed(plat::Form& w, const std::string& caption, std::vector<std::string>* hang = nullptr) {
        const plat::PictureBox& dy = w.pictureBox("Picdayin");
        ASSERT_TRUE(dy.visible());
        const auto& ops = dy.canvas().displayList();
        // The page frame: the first four lines; the title block: the last picture painted.
        ASSERT_GE(ops.size(), 5u);
        Kuang frame{1e18, 1e18, -1e18, -1e18};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(ops[i].kind, plat::OpKind::Line);
            frame = {std::min({frame.x0, ops[i].x1, ops[i].x2}), std::min({frame.y0, ops[i].y1, ops[i].y2}),
                     std::max({frame.x1, ops[i].x1, ops[i].x2}), std::max({frame.y1, ops[i].y1, ops[i].y2})};
        }
        std::vector<const plat::DrawOp*> pics;
        for (const auto& op : ops)
            if (op.kind == plat::OpKind::PaintCanvas) pics.push_back(&op);
        ASSERT_GE(pics.size(), 2u);
        const plat::DrawOp& btl = *pics.back();
        const Kuang biaotilan{btl.x1, btl.y1, btl.x1 + btl.w, btl.y1 + btl.h};
        EXPECT_TRUE(biaotilan.inside(frame, 30)) << "title block " << biaotilan.str() << " frame " << frame.str();
        bool captionSeen = false;
        for (size_t p = 0; p + 1 < pics.size(); ++p) {
            const plat::DrawOp& pic = *pics[p];
            const Kuang own{pic.x1, pic.y1, pic.x1 + pic.w, pic.y1 + pic.h};
            ASSERT_TRUE(pic.canvas);
            int bad = 0;
            for (const auto& op : pic.canvas->ops) {
                const plat::InkRect m = moji(op);
                const Kuang k = Kuang{m.x0, m.y0, m.x1, m.y1}.shifted(pic.x1, pic.y1);
                if (op.kind == plat::OpKind::Text && op.text == caption) captionSeen = true;
                if (hang && op.kind == plat::OpKind::Text && dianhang(op.text))
                    hang->push_back(op.text.substr(0, op.text.find(' ')));
                const bool ok = k.inside(own, 15) && k.inside(frame, 15) && !k.overlaps(biaotilan);
                if (!ok && bad++ < 3)
                    ADD_FAILURE() << "picture " << p << " item " << static_cast<int>(op.kind) << " '" << op.text
                                  << "' at " << k.str() << " picture " << own.str() << " frame " << frame.str()
                                  << " title block " << biaotilan.str();
            }
        }
        EXPECT_TRUE(captionSeen) << "caption '" << caption << "' not on the sheet";
        // Every mark at least 5 mm inside the paper, whose outline lies 20 twips round the sheet: a printer
        // prints nothing nearer its edges.
        const double margin = 5 * tuzhizt.mmtwips;
        const Kuang zhi = Kuang{-20, -20, tuzhizt.yekuan - 20, tuzhizt.yegao - 20};
        const Kuang dayin{zhi.x0 + margin, zhi.y0 + margin, zhi.x1 - margin, zhi.y1 - margin};
        int bad = 0;
        const auto jian = [&](const Kuang& k, const std::string& what) {
            if (!k.inside(dayin) && bad++ < 3)
                ADD_FAILURE() << what << " at " << k.str() << " within 5 mm of the paper's edge " << zhi.str();
        };
        for (const auto& op : ops) {
            const plat::InkRect m = plat::inkBounds(op);
            if (op.kind != plat::OpKind::PaintCanvas) {
                jian({m.x0, m.y0, m.x1, m.y1},
                     "item " + std::to_string(static_cast<int>(op.kind)) + " '" + op.text + "'");
                continue;
            }
            // What a picture holds is cut at its edges.
            const Kuang own{op.x1, op.y1, op.x1 + op.w, op.y1 + op.h};
            for (const auto& o : op.canvas->ops) {
                const plat::InkRect n = moji(o);
                const Kuang k = Kuang{n.x0, n.y0, n.x1, n.y1}.shifted(op.x1, op.y1);
                if (!k.overlaps(own)) continue;
                jian({std::max(k.x0, own.x0), std::max(k.y0, own.y0), std::min(k.x1, own.x1), std::min(k.y1, own.y1)},
                     "picture item '" + o.text + "'");
            }
        }
        // The sheet's top-left corner on the screen, below the button bar.
        const plat::ScreenMetrics sm = plat::screen();
        EXPECT_GE(dy.top(), anniulanDi(w)) << "sheet top under the button bar";
        EXPECT_GE(dy.left(), 0);
        EXPECT_LT(dy.top(), sm.heightTwips);
        EXPECT_LT(dy.left(), sm.widthTwips);
    }
};

TEST_P(SheetFit, NothingDrawnLiesOutsideTheFrameOrUnderTheTitleBlock) {
    FamilyWindow& w = draw();
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    for (const std::string& view : offeredViews(w)) {
        SCOPED_TRACE(view);
        press(w, view);
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        const std::string caption = tuzhizt.tubiaoti;
        for (int page : {4, 5}) {
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_NO_FATAL_FAILURE(compose(w, page));
            ASSERT_NO_FATAL_FAILURE(checkComposed(w, caption));
        }
        press(w, "Comqupihuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
}

// The coordinate figure of every pattern view that offers one: figure, labels, caption and table inside the
// frame and clear of the title block, and every point's row on the sheet.
TEST_P(SheetFit, CoordinateFigureAndEveryRowOfItsTableLieInsideTheFrame) {
    FamilyWindow& w = draw();
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    int figures = 0;
    for (int v = 1; v <= 7; ++v) {
        const std::string view = "Comxiatu" + std::to_string(v);
        plat::Control& b = w.control(view);
        if (!b.visible() || !b.enabled() || !b.onClick) continue;
        SCOPED_TRACE(view);
        press(w, view);
        // The coordinate button shows under the view button the pointer rests on (off its centre: the pointer
        // may rest there from the click, and a move to where it is makes no event).
        plat::sim::mouseMove(b, 45, 45);
        press(w, "Comzbsj");
        ASSERT_EQ(gongzuozt.shuchumoshi, 2);
        ++figures;
        const std::string caption = tuzhizt.tubiaoti;
        // Every point's row label, part by part.
        const Lunkuo& l = lunkuo;
        std::vector<std::string> dian;
        for (long k = l.zbduanqi; k <= l.zbduanzhi; ++k)
            for (long i = 1; i <= l.lkduanzhi[k] - l.lkduanqi[k] + 1; ++i)
                dian.push_back(bzzimu(k) + std::to_string(i));
        ASSERT_FALSE(dian.empty());
        for (int page : {4, 5}) {
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_NO_FATAL_FAILURE(compose(w, page));
            ASSERT_EQ(gongzuozt.shuchumoshi, 2);
            std::vector<std::string> hang;
            ASSERT_NO_FATAL_FAILURE(checkComposed(w, caption, &hang));
            // The rows on the sheet are whole, the first ones, in order.
            ASSERT_LE(hang.size(), dian.size());
            EXPECT_TRUE(std::equal(hang.begin(), hang.end(), dian.begin())) << "rows of the point table on the sheet";
            if (hang.size() == dian.size()) {
                EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
            } else {
                // Rows the paper cannot hold: the user is told, in the window's script, which ones are left out
                // and that 数据 lists them all; the figure was not made smaller than it can be read for them.
                EXPECT_GT(dian.size(), 200u) << "a table of few rows fits";
                ASSERT_EQ(boxes.size(), 1u);
                const std::string& xiaoxi = boxes.front().prompt;
                const std::string& tou = yuyanwenzi.wenzi[1284];
                const std::string& wei = yuyanwenzi.wenzi[1285];
                // The rows left out, a range a part ("A328～A363, B1～B361").
                std::string youwei;
                for (size_t i = hang.size(), j = i; i < dian.size(); i = j) {
                    while (j < dian.size() && dian[j][0] == dian[i][0]) ++j;
                    youwei += (youwei.empty() ? "" : ", ") + dian[i] + (j - 1 > i ? "～" + dian[j - 1] : "");
                }
                EXPECT_EQ(xiaoxi, tou + "\r\n" + youwei + "\r\n" + wei);
                EXPECT_GT(tuzhizt.suofangji, -std::min<int>(tuzhizt.suofangjimax, kSuofangjiMax));
            }
            boxes.clear();
        }
        press(w, "Comqupihuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        ASSERT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
    EXPECT_GT(figures, 0);
}

// ---- a table cut inside its second part ----------------------------------------------------------------

// A coordinate figure of two parts, A1..A<diyi> and B1..B<dier> (points in rows, no lines), drawn by the
// print page's redraws in place of the component's one part: a table cut inside its second part, where the
// first part's rows and the blank after them count.
class TableCut : public support::DeliveredProgramTest {
protected:
    long diyi = 40, dier = 400;
    void SetUp() override {
        startDelivered("tablecut", 12000, 9000, 0);
        if (IsSkipped() || HasFatalFailure()) return;
        yuan_ = gouzi().yemianShiying;
    }
    // From here on the redraws of the print pages draw the two parts.
    void liangduanHuitu() {
        gouzi().yemianShiying = [this](const std::function<void()>& chonghua) {
            if (gongzuozt.chuangkouzhuangtai != kPagePrintSheet) {
                if (yuan_) yuan_(chonghua);
                return;
            }
            const auto hua = [this] {
                liangduan();
                zbbzcad("t", 1, 2, lunkuo.lkduandian, lunkuo.lkxianshu, 0);
            };
            // Laid out for this figure, not for the one the component drew.
            gongzuozt.bujuyouxiao = 0;
            hua();
            if (yuan_) yuan_(hua);
        };
    }
    void TearDown() override {
        if (yuan_) gouzi().yemianShiying = yuan_;
        support::DeliveredProgramTest::TearDown();
    }
    void liangduan() const {
        Lunkuo& l = lunkuo;
        long n = 0;
        for (long k = 1; k <= 2; ++k) {
            const long geshu = k == 1 ? diyi : dier;
            l.lkduanqi[k] = static_cast<int16_t>(n + 1);
            for (long i = 0; i < geshu; ++i) {
                ++n;
                l.lkx[n] = 5.0 * static_cast<double>(i % 40);
                l.lky[n] = 5.0 * static_cast<double>(i / 40) + 60.0 * static_cast<double>(k - 1);
            }
            l.lkduanzhi[k] = static_cast<int16_t>(n);
            l.lkduanxianqi[k] = 1;
            l.lkduanxianzhi[k] = 0;
            l.lkduanbz[k] = 0;
        }
        l.lkdianshu = static_cast<int16_t>(n);
        l.lkduandian = static_cast<int16_t>(n);
        l.lkxianshu = 0;
        l.lkhushu = 0;
        l.lkyijian = 1;
    }

private:
    std::function<void(const std::function<void()>&)> yuan_;
};

// The table holds all of the first part and the first rows of the second: the message names the rows of the
// second part that the sheet does not show, from the first one missing.
TEST_F(TableCut, TheRowsLeftOutOfTheSecondPartAreTheOnesNotPrinted) {
    FamilyWindow& w = open(1);
    pick(w, 1);
    press(w, "Comshilicanshu");
    press(w, "Comhuitu");
    tuzhizt.zhizhanghao = 4;
    tuzhizt.tuzhifangxiang = 0;
    press(w, "Comxiatu1");
    plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
    press(w, "Comzbsj");
    ASSERT_EQ(gongzuozt.shuchumoshi, 2);
    boxes.clear();
    liangduanHuitu();
    press(w, "Comsixihuitu");
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, kPagePrintSheet);
    // The point rows the table shows, in order.
    std::vector<std::string> hang;
    for (const plat::DrawOp& op : w.pictureBox("Picture2").canvas().displayList()) {
        if (op.kind != plat::OpKind::Text || op.text.size() < 7 || (op.text[0] != 'A' && op.text[0] != 'B')) continue;
        hang.push_back(op.text.substr(0, op.text.find(' ')));
    }
    ASSERT_GT(hang.size(), static_cast<size_t>(diyi)) << "the first part is not whole on the sheet";
    ASSERT_LT(hang.size(), static_cast<size_t>(diyi + dier)) << "the second part is not cut";
    for (long i = 1; i <= diyi; ++i) ASSERT_EQ(hang[i - 1], "A" + std::to_string(i));
    const long dieryin = static_cast<long>(hang.size()) - diyi;  // rows of the second part shown
    for (long i = 1; i <= dieryin; ++i) ASSERT_EQ(hang[diyi + i - 1], "B" + std::to_string(i));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1284] + "\r\nB" + std::to_string(dieryin + 1) + "～B" +
                                   std::to_string(dier) + "\r\n" + yuyanwenzi.wenzi[1285]);
    EXPECT_EQ(zbbiao.zbweiyinshu, dier - dieryin);
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// ---- the saved sheet -----------------------------------------------------------------------------------

// family, paper, orientation, page
using Baocun = std::tuple<int, int, int, int>;

class SavedSheet : public support::DeliveredProgramTest, public testing::WithParamInterface<Baocun> {
protected:
    void SetUp() override {
        startDelivered("savedsheet", 19200, 15360, 0);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setSaveFileHandler(
            [this](const plat::SaveFileRequest&) -> std::optional<std::string> { return (dir / "sheet").string(); });
    }
    void TearDown() override {
        plat::setSaveFileHandler({});
        support::DeliveredProgramTest::TearDown();
    }
};

// Where the window's view of the sheet ends: at a scroll bar on show, else far beyond the screen.
double kejian(plat::Form& w, const char* gundong, bool shu) {
    const plat::Control& g = w.control(gundong);
    if (!g.visible()) return 1e7;
    return shu ? g.left() : g.top();
}

// 存图纸 on a composed print page: the bitmap is the paper as the screen shows it, pixel for pixel where the
// screen shows the sheet (the part of the window the sheet lies in).
TEST_P(SavedSheet, HoldsTheWholeSheetAsTheScreenShowsIt) {
    const auto& [family, zhi, fx, page] = GetParam();
    FamilyWindow& w = open(family);
    ASSERT_NO_FATAL_FAILURE(pick(w, 1));
    press(w, "Comshilicanshu");
    press(w, "Comhuitu");
    ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    tuzhizt.zhizhanghao = static_cast<int16_t>(zhi);
    tuzhizt.tuzhifangxiang = static_cast<uint8_t>(fx);
    press(w, "Comxiatu1");
    if (page == 4) {
        gongzuozt.minglingci = "yulahuitu";
        w.azgl();
    } else {
        press(w, "Comsixihuitu");
    }
    press(w, "Comdayiyula");
    press(w, "Comsave");
    ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
    const QImage bmp((dir / "sheet.bmp").string().c_str());
    ASSERT_FALSE(bmp.isNull());
    const plat::ScreenMetrics sm = plat::screen();
    const auto px = [&](double t) { return static_cast<int>(std::lround(t / sm.twipsPerPixelX)); };
    const plat::Control& zhizhang = w.control("Shapezhix");
    const plat::Control& dy = w.control("Picdayin");
    ASSERT_TRUE(zhizhang.visible());
    // The paper's size on the screen.
    EXPECT_EQ(bmp.width(), px(zhizhang.width()));
    EXPECT_EQ(bmp.height(), px(zhizhang.height()));
    // The sheet where the window shows it, inside the paper outline's dotted line.
    const int x0 = px(zhizhang.left()), y0 = px(zhizhang.top());
    const QRect sheet =
        QRect(px(dy.left()), px(dy.top()), px(dy.width()), px(dy.height()))
            .intersected(QRect(x0 + 1, y0 + 1, bmp.width() - 2, bmp.height() - 2))
            .intersected(QRect(0, 0, px(kejian(w, "VScroll1", true)), px(kejian(w, "HScroll1", false))));
    const QImage screen = w.grabClient(sheet.x(), sheet.y(), sheet.width(), sheet.height()).image();
    ASSERT_FALSE(screen.isNull());
    int diff = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != bmp.pixel(sheet.x() - x0 + x, sheet.y() - y0 + y) && diff++ < 3)
                ADD_FAILURE() << "pixel " << sheet.x() - x0 + x << "," << sheet.y() - y0 + y << " of the paper";
    EXPECT_EQ(diff, 0);
    EXPECT_GT(screen.width() * screen.height(), 10000);
}

const Baocun kBaocun[] = {{1, 4, 0, 4}, {1, 4, 0, 5}, {4, 3, 1, 4}, {4, 3, 1, 5}};
std::string baocunName(const testing::TestParamInfo<Baocun>& i) {
    const auto& [f, z, o, p] = i.param;
    return "F" + std::to_string(f) + "_A" + std::to_string(z) + (o ? "_portrait" : "_landscape") + "_page" +
           std::to_string(p);
}
INSTANTIATE_TEST_SUITE_P(Sheets, SavedSheet, testing::ValuesIn(kBaocun), baocunName);

std::string anliName(const testing::TestParamInfo<Anli>& i) {
    const auto& [gj, zhi, fx, zuida, pm] = i.param;
    std::string pingmu = kPingmu[pm].name;
    std::replace(pingmu.begin(), pingmu.end(), 'x', '_');
    return "F" + std::to_string(kGoujian[gj].family) + "_A" + std::to_string(zhi) + (fx ? "_portrait" : "_landscape") +
           (zuida ? "_largest_" : "_example_") + pingmu;
}

// Every component x paper x orientation x screen at its example values, and at its largest division counts
// where it has any.
std::vector<Anli> anli() {
    std::vector<Anli> v;
    for (int gj = 0; gj < 7; ++gj)
        for (int zhi = 0; zhi < 5; ++zhi)
            for (int fx = 0; fx < 2; ++fx)
                for (bool zuida : {false, true})
                    for (int pm = 0; pm < 2; ++pm)
                        if (!zuida || !kGoujian[gj].zuida.empty()) v.emplace_back(gj, zhi, fx, zuida, pm);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFit, testing::ValuesIn(anli()), anliName);

}  // namespace
