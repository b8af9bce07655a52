// The user's stored parameter sets: five sets of up to 13 values per family and component.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vb.h"

namespace bj {

// (family 0..7)(component 0..25)(set 0..5)(value 0..13); an empty text is no value.
using YhcsBiao = plat::Arr<plat::Arr<plat::Arr<plat::Arr<std::string, 0, 13>, 0, 5>, 0, 25>, 0, 7>;

struct Yonghucanshu {
    YhcsBiao yhcs;
    // The sets as the file held them when this run last read or wrote it: a set that differs from it was
    // stored in this run; any other set is taken from the file, which another run may have changed.
    YhcsBiao yhcswenjian;
    uint8_t yhcszuhao = 0;          // set shown in the boxes, 0 while they hold the example values
    int16_t yhcsjishu = 0;          // consecutive presses of the example-values button
    uint8_t yhcsxinzu = 0;          // the set a repeated press writes into
    uint8_t shilizileixinghao = 0;  // the component of the last press of the example-values button
    uint8_t shilileixinghao = 0;    // and its family: component numbers repeat in every family
};
extern Yonghucanshu yonghucanshu;

}  // namespace bj
