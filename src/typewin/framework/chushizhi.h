// The start-up values: screen class and layout constants, zoom table, font tables, title-block count.
#pragma once

namespace bj {

// Computes every shared start-up value from the screen size. Called by the main window's load and at the
// start of every family window's load.
void chushizhi();

}  // namespace bj
