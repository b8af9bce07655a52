// The component catalogue: counts, pattern variants, names, family titles and descriptions.
#pragma once
#include <string>

#include "platform/vb.h"

namespace bj {

struct Mulu {
    plat::Arr<int, 0, 8> gjshu;                                  // component types per family
    int gjzongshu = 0;                                           // 108
    plat::Arr<plat::Arr<int, 0, 25>, 0, 7> biantishu;            // (family)(component): pattern views
    plat::Arr<int, 0, 8> biantihe;                               // views per family
    int biantizongshu = 0;                                       // 168
    plat::Arr<plat::Arr<std::string, 0, 45>, 0, 7> gjmingcheng;  // (family)(component): display names
    plat::Arr<std::string, 0, 45> dqgjmingcheng;                 // names of the family last shown/used
    plat::Arr<plat::Arr<std::string, 0, 8>, 0, 2> lxbt;          // (language)(family): family title
    plat::Arr<plat::Arr<std::string, 0, 8>, 0, 2> lxsm;          // (language)(family): description
    std::string mulutongji;                                      // the catalogue summary line
};

extern Mulu mulu;

}  // namespace bj
