#include "coords/anzhuang.h"

#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "coords/lunkuo.h"
#include "model/lunkuo.h"
#include "typewin/framework/fushu.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

void installZuobiao() {
    MinglingGouzi& m = minglingGouzi();
    static bool yizhuang = false;
    if (!yizhuang) m.huituChongzhi.push_back([] { lunkuoChongzhi(); });
    yizhuang = true;
    m.xiatuQingling = [] { lunkuo.lkyijian = 0; };
    m.zbsjwenben = [] { zbsjwenben(); };
    // The editor button's glue belongs to the view-button bodies; until they install theirs, show the editor.
    if (!m.xszhebian) m.xszhebian = [] { xianshiFormzhebian(); };
    gouzi().lkxiugai = [] { return static_cast<int>(lunkuo.lkxiugai); };
    dengjiFushu("formzhebian", formzhebianGuanbi);
    dengjiFushu("formzbsj", formzbsjGuanbi);
}

}  // namespace bj
