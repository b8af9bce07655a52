// The title block of the print page: its cells and their font sizes.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Biaotilan {
    uint8_t btlgeshu = 0;               // number of cells, 20
    plat::Arr<double, 0, 20> btlzihao;  // font size of cell 1..20, kept in the settings file
    plat::Arr<std::string, 0, 12> tubiwenzi;
    uint8_t btljiaodian = 0;            // 1 while a cell has the focus
    uint8_t btlgehao = 0;               // the focused cell
    uint8_t btlxuanxiang = 0;           // 0 every cell, 1 only the focused cell
    plat::Arr<double, 0, 20> btlgegao;  // vertical centre line of each cell's box
    // The font size each cell of the window's block was last laid out at: where btlzihao differs, another
    // window stepped the sizes since.
    plat::Arr<double, 0, 20> btlzihaoxian;
    // Per family window, the component its cells were filled in for (0: none yet): the entries describe
    // the job, so a redraw of the same component keeps them.
    plat::Arr<int16_t, 0, 7> btlgoujian;
};
extern Biaotilan biaotilan;

// The font sizes a title-block cell can show: the row-height table runs to step 26 and the
// font-size buttons never go below 10.
constexpr double kBtlZihaoMin = 10;
constexpr double kBtlZihaoMax = 26;

}  // namespace bj
