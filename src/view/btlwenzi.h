// The texts of the title block kept inside their cells: a text too long for its box at the font size the
// user chose is shown smaller, and failing that wrapped over rows within the cell.
#pragma once

namespace plat {
class Form;
class TextBox;
}  // namespace plat

namespace bj {

// The smallest size a title-block text is shrunk to on one line before it is wrapped, and the smallest of all.
constexpr double kBtlZihaoYihang = 7;
constexpr double kBtlZihaoZuixiao = 4;

// Gives box b the largest font size up to `zihao`, in half-point steps, at which its text shows whole on one
// line in a box `gao` twips high centred on `zhongxin`, down to a size still easily read; failing that the
// text is wrapped over rows in a box `gaoMax` high about the same centre, at the largest size whose rows all
// show whole; failing that too, the rows of the smallest size that box holds, the last cut with a mark (the
// box elides).
void wenziRuge(plat::TextBox& b, double zihao, double zhongxin, double gao, double gaoMax);

// Title-block cell i of window w fitted at the font size the user chose for it (btlzihao), about the centre
// line the page build gave it, within its row.
void btlGeShiying(plat::Form& w, int i);
// Label n (1..12) of the title block, and the scale box, fitted at the sizes the page build gives them.
void biaoqianShiying(plat::Form& w, int n);
void biliShiying(plat::Form& w);
// Every text of the title block fitted.
void btlQuanShiying(plat::Form& w);

// The cells of window w's title block, on a print page, given the run's font sizes where another window
// stepped them since they were laid out, and a composed sheet showing the old sizes composed again. Run when
// the user comes back to w.
void btlZihaoTongbu(plat::Form& w);

// Box b of the title block left by the user: where its text is cut at its cell the user is told so, once
// for each entry (a changed one is new).
void btlJieduanTishi(const plat::TextBox& b);

// The title-block cell whose area (its row between the grid lines) holds the sheet point (x, y) in twips;
// 0 where the point lies on no cell.
int btlGeAt(plat::Form& w, double x, double y);

}  // namespace bj
