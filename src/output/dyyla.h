// The print page of the active family window: page frame, title block (a ruled grid of 180 x 42 sheet
// millimetres with twelve fixed labels, twenty editable cells and the scale box) and the brand caption
// below the frame. Rebuilt from scratch at every entry into a print page (through the window's dyyl).
#pragma once

namespace bj {

// Lays out the print page; expects the sheet set-up of the current page state to have run.
void dyyla();

// The grid lines of the title block in the grid picture's own space, for k twips per sheet millimetre:
// x[0..8] vertical, y[0..6] horizontal.
struct BtlWangge {
    double x[9];
    double y[7];
};
BtlWangge btlWangge(double k);

}  // namespace bj
