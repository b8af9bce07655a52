// Settings of the run read at start that belong to no other record, and the maker's web address.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

struct Shezhixiang {
    std::string peizhiming = "bjshezhi";         // base name of the settings file
    plat::Arr<uint8_t, 0, 10> xianshixuanxiang;  // display options (1..3 set at start, 4 = view-picture border)
    uint8_t morenwenzimoshi = 0;                 // dimension text mode of the family-4 "hp" dimension
    uint8_t shoucicadsz = 0;                     // first-draw marker, [qidong] shoucicad
    uint8_t shoucimoshi = 0;                     // 1 while the settings dialog opens in its first-use mode
    std::string kaijidonghuasz;                  // [qidong] kaijidonghua as read: cover unless exactly "0"
    std::string guanjidonghuasz;                 // [qidong] guanjidonghua as read: closing picture unless "0"
    std::string apppath;                         // the program's folder
};
extern Shezhixiang shezhixiang;

// The maker's web address as read from [wangzhi] yueheng; the program holds no address of its own.
extern std::string zhuyewangzhi;

// Switch of the family windows' boxes Text4 and Text5, flipped by F3 on the main window.
extern int fuzhukuangkaiguan;

}  // namespace bj
