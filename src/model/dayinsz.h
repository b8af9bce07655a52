// Print settings of the run (none kept between runs).
#pragma once
#include <cstdint>
#include <string>

namespace bj {

struct Dayinsz {
    int16_t dyfangxiang = 0;     // orientation option index
    int16_t dyfangxiangzhi = 0;  // printer orientation value
    int16_t dyyanse = 0;         // colour option index
    int16_t dyyansemoshi = 0;    // printer colour mode 1 monochrome, 2 colour
    int16_t dyfenbianlv = 0;     // resolution option index
    int16_t dyzhiliang = 0;      // printer print quality
    int16_t dyfenshu = 0;        // copies
    std::string zdykuanwenzi;    // custom paper width as typed
    std::string zdygaowenzi;     // custom paper height as typed
    uint8_t yidayin = 0;         // printed flag
    uint8_t dayintuhecheng = 0;  // 1 while a composed print sheet is shown
    uint8_t dyqueren = 0;        // 1 once the print settings were confirmed
};
extern Dayinsz dayinsz;

}  // namespace bj
