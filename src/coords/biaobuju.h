// Shared steps of the tables printed into Picture2: the first placement of the two pictures after a
// sheet set-up, re-placing Picture2 at its kept centre, and the print cursor.
#pragma once

namespace plat {
class PictureBox;
}

namespace bj {

// First placement (only while zbyibuju is 0): the relative centres of Picture1 and Picture2 from their
// sizes, Picture1 moved, zbyibuju = 1. Beside the figure the pair is centred across the drawing area
// when w1 + pangKuan < huitukuan; below it when h1 + h2 < huitugao.
void diyiciAnfang(plat::PictureBox& p1, plat::PictureBox& p2, bool xiamian, double pangKuan);
// Clears Picture2, removes its border and puts it at its kept relative centre (each coordinate only when
// it differs).
void zhunbeiPicture2(plat::PictureBox& p2);

// The print cursor of a table: entries run down a column and continue at the top of the next one.
struct Guangbiao {
    double m = 0;        // margin
    double hanggao = 0;  // row height
    long meilie = 0;     // rows per column
    long jishu = 1;      // row counter in the current column
    // Column step at a break; may change per break.
    void huanhang(double liekuan);
};

}  // namespace bj
