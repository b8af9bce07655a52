// The print page (page frame, title block, labels, scale box, caption) and the sheet composition into
// Picdayin, read back from the display lists.
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "output/dyyla.h"
#include "output/zengtu.h"
#include "platform/canvas.h"

using namespace bj;
using namespace outtest;

namespace {

// K turns millimetres into twips: a4 writes its 10 mm margins as 10 * K, and every later mm size
// in these tests is a multiple of K.
constexpr double K = 56.692;

// Every test shares this set-up: a font-height table, a 20-cell title block and the twelve label
// texts that the page build and the sheet composition read.
struct SheetTest : OutputTest {
    void SetUp() override {
        OutputTest::SetUp();
        // Row height for font sizes 2 to 26. Size 10 gives 212 and size 20 gives 402, so their
        // cells are 192 and 382 high. Size 22 gives 440, which is taller than a 7 mm row (396.8),
        // so that cell fills the whole row.
        for (int d = 2; d <= 26; ++d) ziti.zigaobiao[d] = 19.0 * d + 22;
        // The last print-page test fills and checks cells 1 through this count.
        biaotilan.btlgeshu = 20;
        window();
        // Labels read "标1" to "标12". The page build shows them in Textbiti and the print page
        // prints them in that order.
        for (int i = 1; i <= 12; ++i) biaotilan.tubiwenzi[i] = "标" + std::to_string(i);
    }
    // An A4 portrait print page at true size: paper outline at (20, 20), 10 mm margins.
    static void a4() {
        Tuzhizt& z = tuzhizt;
        // a4 fills tuzhizt directly, with no window or printer involved.
        z.mmtwips = K;
        z.yepianx = z.yepiany = 20;
        // The paper is 11905.32 twips wide and starts at (20, 20).
        z.yekuan = 210 * K;
        z.yegao = 297 * K;
        // The frame starts 10 mm inside the paper, at 586.92.
        z.yekuangx = z.yekuangy = 20 + 10 * K;
        // With 10 mm margins on both sides, the frame is 190 mm wide and 277 mm high.
        z.kuangkuan = z.yekuan - 20 * K;
        z.yeneigao = z.yegao - 20 * K;
        // The drawing area leaves the bottom 42 mm of the frame for the title block, so kuanggao
        // is 235 mm.
        z.kuanggao = z.yeneigao - 42 * K;
    }
    // The control at (left, top), width x height, in twips.
    static void expectPlace(const plat::Control& c, double left, double top, double width, double height) {
        // The control's name follows each failure, so a broken check says which control it was.
        EXPECT_DOUBLE_EQ(c.left(), left) << c.name();
        EXPECT_DOUBLE_EQ(c.top(), top) << c.name();
        EXPECT_DOUBLE_EQ(c.width(), width) << c.name();
        EXPECT_DOUBLE_EQ(c.height(), height) << c.name();
    }
    // Returns the ops of one kind in display-list order, so index 0 is the first such op drawn.
    static std::vector<const plat::DrawOp*> ops(const plat::Canvas& c, plat::OpKind k) {
        std::vector<const plat::DrawOp*> r;
        for (const plat::DrawOp& op : c.displayList())
            if (op.kind == k) r.push_back(&op);
        return r;
    }
};

TEST_F(SheetTest, PageBuildPlacesGridCellsLabelsScaleBoxAndCaption) {
    a4();
    biaotilan.btlzihao[2] = 20;
    biaotilan.btlzihao[3] = 22;  // taller than its 7 mm row: gets the whole row
    biaotilan.btlzihao[18] = 20;
    FamilyWindow& w = window();
    // dyyla builds the page from tuzhizt and biaotilan. Any error it hits is counted in cuowujl.
    dyyla();
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    const Tuzhizt& z = tuzhizt;

    const plat::Shape& frame = w.shape("Shapedyyl");
    EXPECT_TRUE(frame.visible());
    EXPECT_DOUBLE_EQ(frame.left(), z.yekuangx);
    EXPECT_DOUBLE_EQ(frame.height(), z.yeneigao);
    EXPECT_EQ(frame.borderWidth(), 2);

    const plat::PictureBox& p = w.pictureBox("Picbtl");
    // The title-block picture sits 80 twips in from the frame's right and from the bottom of the
    // drawing area. It is 40 wider than 180 mm and 50 taller than 42 mm.
    expectPlace(p, z.yekuangx + z.kuangkuan - 180 * K - 80, z.yekuangy + z.kuanggao - 80, 180 * K + 40, 42 * K + 50);
    // btlWangge gives the grid line positions x[0..8] and y[0..6] in the picture's own
    // coordinates.
    const BtlWangge g = btlWangge(K);
    const auto lines = ops(p.canvas(), plat::OpKind::Line);
    // The grid draws 16 lines. The first two are 2 wide and the rest 1 wide. The first line runs
    // 30 past the outer columns on both sides.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_DOUBLE_EQ(lines[0]->x1, g.x[0] - 30);
    EXPECT_DOUBLE_EQ(lines[0]->x2, g.x[8] + 30);
    EXPECT_EQ(lines[0]->width, 2);
    EXPECT_EQ(lines[1]->width, 2);
    EXPECT_EQ(lines[2]->width, 1);
    EXPECT_DOUBLE_EQ(lines[15]->x1, g.x[7]);
    EXPECT_DOUBLE_EQ(lines[15]->y2, g.y[4]);
    EXPECT_DOUBLE_EQ(g.x[8], 180 * K + 60);
    EXPECT_DOUBLE_EQ(g.y[6], 20 + 42 * K);

    // Adding the picture's left and top moves the grid into window coordinates, which the text
    // boxes use.
    const double X[9] = {p.left() + g.x[0], p.left() + g.x[1], p.left() + g.x[2], p.left() + g.x[3], p.left() + g.x[4],
                         p.left() + g.x[5], p.left() + g.x[6], p.left() + g.x[7], p.left() + g.x[8]};
    const double Y0 = p.top() + g.y[0];
    // Cells: height = row height of the font size less 20, centred in the row with the offset rounded.
    struct Cell {
        int i;
        double height, top, left, width;
    };
    // The rows are 7 mm (396.844) or 14 mm (793.688) high.
    const double h7 = 7 * K, h14 = 14 * K;
    // For cell 1, (396.844 - 192) / 2 = 102.422 rounds to 102, so its top is Y0 + 102. Each cell
    // starts 40 right of its column line and is 80 narrower than its columns. Cell 18 spans
    // columns 3 to 6 in a 14 mm row.
    const Cell cells[] = {
        {1, 192, Y0 + std::nearbyint((h7 - 192) / 2), X[1] + 40, X[2] - X[1] - 80},
        {2, 382, Y0 + h7 + std::nearbyint((h7 - 382) / 2), X[1] + 40, X[2] - X[1] - 80},
        {3, h7, Y0 + 2 * h7, X[1] + 40, X[2] - X[1] - 80},
        {7, 192, Y0 + std::nearbyint((h7 - 192) / 2), X[2] + 40, X[3] - X[2] - 80},
        {15, 192, Y0 + std::nearbyint((h7 - 192) / 2), X[7] + 40, X[8] - X[7] - 80},
        {18, 382, Y0 + std::nearbyint((h14 - 382) / 2), X[3] + 40, X[6] - X[3] - 80},
        {20, 192, Y0 + 2 * h14 + std::nearbyint((h14 - 192) / 2), X[5] + 40, X[8] - X[5] - 80},
    };
    for (const Cell& c : cells) {
        const plat::TextBox& b = w.textBox("Textbtl", c.i);
        EXPECT_NEAR(b.height(), c.height, 1e-9) << c.i;
        EXPECT_NEAR(b.top(), c.top, 1e-9) << c.i;
        EXPECT_NEAR(b.left(), c.left, 1e-9) << c.i;
        EXPECT_NEAR(b.width(), c.width, 1e-9) << c.i;
        // btlgegao keeps the vertical centre of each cell, which is its top plus half its height.
        EXPECT_NEAR(biaotilan.btlgegao[c.i], c.top + c.height / 2, 1e-9) << c.i;
        EXPECT_TRUE(b.visible());
        EXPECT_EQ(b.borderStyle(), 0);
    }
    // A font size set through btlzihao reaches the text box itself, not only its height.
    EXPECT_EQ(w.textBox("Textbtl", 2).fontSize(), 20);

    // Labels: 4.5 mm high, font 12, 1 mm below their row's top line.
    struct Biao {
        int n;
        double left, top;
    };
    // Labels 1 and 6 sit in column 0, labels 7 and 8 in column 3, and labels 9 and 12 in column 6.
    // Each is placed on its own row.
    for (const Biao& b :
         {Biao{1, X[0] + 40, Y0 + K}, Biao{6, X[0] + 40, Y0 + 5 * h7 + K}, Biao{7, X[3] + 40, Y0 + 4 * h7 + K},
          Biao{8, X[3] + 40, Y0 + 5 * h7 + K}, Biao{9, X[6] + 40, Y0 + K}, Biao{12, X[6] + 40, Y0 + 3 * h7 + K}}) {
        const plat::TextBox& t = w.textBox("Textbiti", b.n);
        EXPECT_NEAR(t.left(), b.left, 1e-9) << b.n;
        EXPECT_NEAR(t.top(), b.top, 1e-9) << b.n;
        EXPECT_NEAR(t.height(), 4.5 * K, 1e-9);
        EXPECT_EQ(t.fontSize(), 12);
        EXPECT_EQ(t.text(), "标" + std::to_string(b.n));
    }

    const plat::TextBox& bili = w.textBox("Textbili");
    // The scale box sits in the last column, in the second 7 mm row, 40 in from both of its lines.
    EXPECT_NEAR(bili.left(), X[7] + 40, 1e-9);
    EXPECT_NEAR(bili.top(), Y0 + h7 + 40, 1e-9);
    EXPECT_EQ(bili.fontSize(), 11);
    EXPECT_TRUE(bili.visible());

    const plat::Label& cap = w.label("Labeldaichuan");
    EXPECT_EQ(cap.caption(), "岱川钣金展开软件");
    // The caption hangs 50 below the frame's bottom edge and 300 right of its left edge.
    EXPECT_DOUBLE_EQ(cap.left(), z.yekuangx + 300);
    EXPECT_DOUBLE_EQ(cap.top(), z.yekuangy + z.yeneigao + 50);
    EXPECT_EQ(cap.fontSize(), 16);
    EXPECT_EQ(p.canvas().fontSize(), 17);
}

// Calling dyyla a second time must not add grid lines again, move cells, or clear text already
// typed into a cell.
TEST_F(SheetTest, PageBuildIsRepeatableAndKeepsTypedCells) {
    a4();
    FamilyWindow& w = window();
    dyyla();
    w.textBox("Textbtl", 4).setText("张三");
    const auto before = w.pictureBox("Picbtl").canvas().displayList().size();
    const double top = w.textBox("Textbtl", 9).top();
    dyyla();
    EXPECT_EQ(w.pictureBox("Picbtl").canvas().displayList().size(), before);
    EXPECT_DOUBLE_EQ(w.textBox("Textbtl", 9).top(), top);
    EXPECT_EQ(w.textBox("Textbtl", 4).text(), "张三");
}

// With cell 5 unloaded, dyyla records exactly one error, tagged with its step number 11. It still
// lays out the cells after it and the scale box.
TEST_F(SheetTest, PageBuildErrorIsLoggedWithItsProgressStepAndTheRestIsLaidOut) {
    a4();
    FamilyWindow& w = window();
    w.array("Textbtl").unload(5);
    dyyla();
    EXPECT_EQ(cuowujl.errn, 1);
    EXPECT_NE(cuowujl.errjilu.find("  modhtsub/dyyla  Err.Number： 340---"), std::string::npos) << cuowujl.errjilu;
    EXPECT_NE(cuowujl.errjilu.find("    errhao =  11\r\n"), std::string::npos) << cuowujl.errjilu;
    EXPECT_TRUE(w.textBox("Textbtl", 6).visible());
    EXPECT_TRUE(w.textBox("Textbili").visible());
}

TEST_F(SheetTest, DrawingSheetIsTheSmallestRectangleHoldingTheShownPictures) {
    FamilyWindow& w = window();
    gongzuozt.chuangkouzhuangtai = 3;
    tuzhizt.tubuju = 3;
    // Each picture's tuxianshi flag decides whether it is shown, so Picture3 takes no part even at
    // (-5000, -5000).
    tuzhizt.tuxianshi1 = 1;  // Picture2 shown, Picture3 hidden wherever it lies
    tuzhizt.tuxianshi2 = 0;
    w.control("Picframe").move(300, 400);
    w.control("Picture1").move(100, 200, 3000, 2000);
    w.control("Picture2").move(3500, 150, 1000, 1000);
    w.control("Picture3").move(-5000, -5000, 100, 100);
    // One line on Picture1 lets the check below tell a copied drawing from a bitmap.
    w.pictureBox("Picture1").canvas().Line(0, 0, 3000, 2000, 0);
    zengtuyudo();

    const plat::PictureBox& dy = w.pictureBox("Picdayin");
    // Picture1 spans (400, 600) to (3400, 2600) after Picframe's offset, and Picture2 spans (3800,
    // 550) to (4800, 1550). Their union starts at (400, 550) and is 4400 by 2050, so Picture1
    // lands at (0, 50) and Picture2 at (3400, 0).
    expectPlace(dy, 400, 550, 4400, 2050);
    const auto pics = ops(dy.canvas(), plat::OpKind::PaintCanvas);
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_DOUBLE_EQ(pics[0]->x1, 0);
    EXPECT_DOUBLE_EQ(pics[0]->y1, 50);
    EXPECT_DOUBLE_EQ(pics[0]->w, 3000);
    ASSERT_TRUE(pics[0]->canvas);
    EXPECT_EQ(pics[0]->canvas->ops.size(), 1u);  // the drawing itself, not a bitmap of it
    EXPECT_DOUBLE_EQ(pics[1]->x1, 3400);
    EXPECT_DOUBLE_EQ(pics[1]->y1, 0);
    EXPECT_EQ(ops(dy.canvas(), plat::OpKind::PaintImage).size(), 0u);

    // dayintuhecheng is set to 1 once the sheet is composed. Later tests reset it to 0 to compose
    // again.
    EXPECT_EQ(dayinsz.dayintuhecheng, 1);
    EXPECT_TRUE(dy.visible());
    EXPECT_FALSE(w.control("Picframe").visible());
    EXPECT_EQ(wbkcao.jiaodianci, "textpic");

    // Composed: a second preview changes nothing.
    const auto n = dy.canvas().displayList().size();
    // While dayintuhecheng is 1, zengtuyudo keeps the sheet as it is.
    zengtuyudo();
    EXPECT_EQ(dy.canvas().displayList().size(), n);
}

TEST_F(SheetTest, DrawingSheetOfOnePictureHasItsSizeAndPlace) {
    FamilyWindow& w = window();
    gongzuozt.chuangkouzhuangtai = 3;
    tuzhizt.tubuju = 1;
    w.control("Picframe").move(0, 0);
    w.control("Picture1").move(700, 900, 5000, 3000);
    zengtuyudo();
    const plat::PictureBox& dy = w.pictureBox("Picdayin");
    expectPlace(dy, 700, 900, 5000, 3000);
    // The sheet's scale width equals its width, so one unit on its canvas is one twip.
    EXPECT_DOUBLE_EQ(dy.canvas().scaleWidth(), 5000);
}

TEST_F(SheetTest, PrintPageHoldsFramePicturesTitleBlockAndTextsInOrder) {
    a4();
    FamilyWindow& w = window();
    gongzuozt.chuangkouzhuangtai = 4;
    tuzhizt.tuxianshi4 = 1;  // the data table
    w.control("Picframe").move(500, 600);
    w.control("Picture1").move(1000, 2000, 4000, 3000);
    w.control("Picsj").move(6000, 2000, 2000, 1000);
    dyyla();
    w.textBox("Textbtl", 1).setText("张三");
    w.textBox("Textbtl", 18).setText("图名");
    w.textBox("Textbtl", 18).setFontSize(20);
    w.textBox("Textbili").setText("1：2");
    zengtuyudo();

    const Tuzhizt& z = tuzhizt;
    const plat::PictureBox& dy = w.pictureBox("Picdayin");
    // With Picframe at (500, 600), the paper outline Shapezhix lands at 520, which is yepianx 20
    // further in. The sheet starts 20 further in again and is 60 smaller than the paper each way.
    expectPlace(dy, 540, 640, 210 * K - 60, 297 * K - 60);
    EXPECT_TRUE(w.control("Shapezhix").visible());
    EXPECT_DOUBLE_EQ(w.control("Shapezhix").left(), 520);

    const auto& list = dy.canvas().displayList();
    ASSERT_GE(list.size(), 4u);
    // The page frame moves 20 up and left and is rounded, so 586.92 becomes 567. Its sides come in
    // the order top, right, bottom, left.
    const double x1 = std::nearbyint(z.yekuangx - 20), y1 = std::nearbyint(z.yekuangy - 20);
    const double x2 = x1 + z.kuangkuan, y2 = y1 + z.yeneigao;
    const double want[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].kind, plat::OpKind::Line);
        EXPECT_EQ(list[i].width, 2);
        EXPECT_EQ(list[i].color, plat::vbBlack);
        EXPECT_DOUBLE_EQ(list[i].x1, want[i][0]);
        EXPECT_DOUBLE_EQ(list[i].y1, want[i][1]);
        EXPECT_DOUBLE_EQ(list[i].x2, want[i][2]);
        EXPECT_DOUBLE_EQ(list[i].y2, want[i][3]);
    }
    // Picture1, Picsj, then the title-block grid.
    ASSERT_EQ(list[4].kind, plat::OpKind::PaintCanvas);
    // Every item is drawn 20 left and up of where it stands, so Picture1 at 1000 lands at 980.
    EXPECT_DOUBLE_EQ(list[4].x1, 980);
    EXPECT_DOUBLE_EQ(list[4].y1, 1980);
    EXPECT_DOUBLE_EQ(list[5].x1, 5980);
    const plat::Control& btl = w.control("Picbtl");
    EXPECT_DOUBLE_EQ(list[6].x1, std::nearbyint(btl.left() - 20));
    // The title block is copied as its canvas, so the 16 grid lines come with it.
    EXPECT_EQ(list[6].canvas->ops.size(), 16u);

    // Then the texts: caption, the twelve labels, the filled cells, the scale text; no free text boxes.
    std::vector<const plat::DrawOp*> texts;
    for (size_t i = 7; i < list.size(); ++i) {
        EXPECT_EQ(list[i].kind, plat::OpKind::Text);
        texts.push_back(&list[i]);
    }
    // The texts are 1 caption, 12 labels, the two filled cells (1 and 18) and the scale text.
    // Empty cells print nothing.
    ASSERT_EQ(texts.size(), 1u + 12 + 2 + 1);
    const plat::Label& cap = w.label("Labeldaichuan");
    EXPECT_EQ(texts[0]->text, "岱川钣金展开软件");
    EXPECT_DOUBLE_EQ(texts[0]->x1, cap.left() - 20);
    EXPECT_DOUBLE_EQ(texts[0]->font.size, 16);
    EXPECT_EQ(texts[0]->color, plat::vbBlack);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(texts[i]->text, "标" + std::to_string(i));
        EXPECT_DOUBLE_EQ(texts[i]->font.size, 12);
        EXPECT_DOUBLE_EQ(texts[i]->y1, w.control("Textbiti", i).top() - 20);
    }
    EXPECT_EQ(texts[13]->text, "张三");
    // Cell 1 keeps the default size 10. Cell 18 keeps the 20 set on its box.
    EXPECT_DOUBLE_EQ(texts[13]->font.size, 10);
    EXPECT_EQ(texts[14]->text, "图名");
    EXPECT_DOUBLE_EQ(texts[14]->font.size, 20);
    EXPECT_EQ(texts[15]->text, "1：2");
    EXPECT_DOUBLE_EQ(texts[15]->font.size, 11);
    EXPECT_DOUBLE_EQ(texts[15]->x1, w.control("Textbili").left() - 20);

    // Every cell of the title block filled: each reaches the sheet, in order, the last ones too.
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) w.textBox("Textbtl", i).setText("格" + std::to_string(i));
    dayinsz.dayintuhecheng = 0;  // composed again
    zengtuyudo();
    std::vector<std::string> cells;
    for (const auto& op : dy.canvas().displayList())
        if (op.kind == plat::OpKind::Text && op.text.rfind("格", 0) == 0) cells.push_back(op.text);
    ASSERT_EQ(static_cast<int>(cells.size()), biaotilan.btlgeshu);
    for (int i = 1; i <= biaotilan.btlgeshu; ++i)
        EXPECT_EQ(cells[static_cast<size_t>(i - 1)], "格" + std::to_string(i));
}

// Free text boxes are copied line by line; a control character up to the box's stop code ends the copy.
TEST_F(SheetTest, FreeTextBoxesAreCopiedLineByLine) {
    a4();
    FamilyWindow& w = window();
    gongzuozt.chuangkouzhuangtai = 5;
    struct Box {
        int k;
        std::string text;
        double size;
        std::vector<std::pair<std::string, double>> drawn;  // text, y offset from the box's top less 20
    };
    const std::string c17(1, '\x11');
    // Each row gives the text box k, its text and font size, and the lines expected from it. Lines
    // advance by the font's row height, 240 at size 12 and 186 at size 9. An empty line draws
    // nothing but still moves the next line down.
    const std::vector<Box> boxes = {
        {1, "甲\r\n\r\n丙", 12, {{"甲", 0}, {"丙", 480}}},
        {2, "一\r\n\t二\r\n三", 10.5, {{"一", 0}}},
        {3, "上\r\n" + c17 + "x\r\n下", 9, {{"上", 0}, {c17 + "x", 186}, {"下", 372}}},
        {4, "", 12, {}},
        {5, "\r\n\r\n", 12, {}},
    };
    for (const Box& b : boxes) {
        plat::TextBox& t = w.textBox("Textpic" + std::to_string(b.k));
        // Box k stands at x = 1000k, so its text is drawn at 1000k - 20 and y = 2980.
        t.move(1000.0 * b.k, 3000, 5000, 2000);
        t.setFontSize(b.size);
        t.setText(b.text);
    }
    // In Textpic1 a code-17 line ends the copy.
    plat::TextBox& one = w.textBox("Textpic1");
    zengtuyudo();
    std::vector<const plat::DrawOp*> got;
    for (const plat::DrawOp& op : w.pictureBox("Picdayin").canvas().displayList())
        if (op.kind == plat::OpKind::Text && op.y1 >= 2980 && op.y1 < 6000 && op.x1 >= 980 && op.x1 < 5980)
            got.push_back(&op);
    size_t at = 0;
    for (const Box& b : boxes) {
        for (const auto& [text, dy] : b.drawn) {
            ASSERT_LT(at, got.size());
            EXPECT_EQ(got[at]->text, text);
            EXPECT_DOUBLE_EQ(got[at]->x1, 1000.0 * b.k - 20);
            EXPECT_DOUBLE_EQ(got[at]->y1, 2980 + dy) << text;
            // Drawn font sizes are rounded to the nearest whole number, with ties going to even
            // under the default rounding mode, so 10.5 is drawn as 10.
            EXPECT_DOUBLE_EQ(got[at]->font.size, std::nearbyint(b.size)) << text;
            ++at;
        }
    }
    // No extra text was drawn beyond the lines listed for the boxes.
    EXPECT_EQ(at, got.size());

    dayinsz.dayintuhecheng = 0;
    // In Textpic1 a line starting with code 17 ends the copy, so only "a" at x = 980 should
    // remain.
    one.setText("a\r\n" + c17 + "b\r\nc");
    zengtuyudo();
    int n = 0;
    for (const plat::DrawOp& op : w.pictureBox("Picdayin").canvas().displayList())
        n += op.kind == plat::OpKind::Text && op.x1 == 980 && op.y1 < 6000 ? 1 : 0;
    EXPECT_EQ(n, 1);
}

TEST_F(SheetTest, TextInsertModeCopiesTheEditingBoxesAndLeavesTheModeOnlyOnTheDrawingSheet) {
    FamilyWindow& w = window();
    int left = 0;
    // The commit: each editing box into its fixed box, and the mode left.
    minglingGouzi().crtxttohuitu = [&] {
        ++left;
        for (int k = 1; k <= 5; ++k) {
            const plat::TextBox& e = w.textBox("Textpic", k);
            plat::TextBox& f = w.textBox("Textpic" + std::to_string(k));
            f.move(e.left(), e.top(), e.width(), e.height());
            f.setText(e.text());
        }
        wbkcao.charuwenben = 0;
    };
    gongzuozt.chuangkouzhuangtai = 3;
    tuzhizt.tubuju = 1;
    w.control("Picframe").move(0, 0);
    w.control("Picture1").move(0, 0, 6000, 4000);
    wbkcao.charuwenben = 1;
    w.textBox("Textpic1").setText("fixed");
    plat::TextBox& e = w.textBox("Textpic", 2);
    e.move(500, 600, 3000, 1000);
    e.setText("editing");
    zengtuyudo();
    std::vector<std::string> drawn;
    for (const plat::DrawOp& op : w.pictureBox("Picdayin").canvas().displayList())
        if (op.kind == plat::OpKind::Text) drawn.push_back(op.text);
    // Textpic1's "fixed" is replaced by its editing box before drawing, so only the editing text
    // reaches the sheet.
    EXPECT_EQ(drawn, std::vector<std::string>{"editing"});
    EXPECT_EQ(left, 1);
    // The hook is cleared so later tests run without it.
    minglingGouzi().crtxttohuitu = {};
}

TEST_F(SheetTest, GetlineReadsRowsAndLeavesEmptyForEmptyOrMissingRows) {
    plat::TextBox& b = window().textBox("Textpic2");
    b.setWidth(5000);
    b.setText("abcde\r\n\r\n中文");
    // TB_Getline puts row n, counted from 0, of the box into hangwenzi. An empty row and a row
    // past the end both give "".
    TB_Getline(b, 0);
    EXPECT_EQ(hangwenzi, "abcde");
    TB_Getline(b, 1);
    EXPECT_EQ(hangwenzi, "");
    TB_Getline(b, 2);
    EXPECT_EQ(hangwenzi, "中文");
    TB_Getline(b, 7);
    EXPECT_EQ(hangwenzi, "");
}

}  // namespace
