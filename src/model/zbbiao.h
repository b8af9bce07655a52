// The value table printed beside or below the drawing (only the fields the sheet set-up and the
// font-size buttons share; the table writers add theirs).
#pragma once
#include <cstdint>

namespace bj {

struct Zbbiao {
    uint8_t zbxianshi = 0;    // 1 while a value table is shown beside or below the figure
    int16_t zbhangshu = 0;    // number of entries
    uint8_t zbzihao = 12;     // font step of the table at the next drawing
    uint8_t zbweizhi = 0;     // 1 below the figure, 0 beside it
    double zbbiaokuan = 0;    // table area width, twips (8 mm included)
    double zbbiaogao = 0;     // table area height, twips
    uint8_t zbyihua = 0;      // the table was drawn on this sheet
    int32_t zblieshu = 0;     // columns of the table area
    int32_t zbhangshuquyu = 0;  // rows of the table area
};
extern Zbbiao zbbiao;

}  // namespace bj
