#include "output/anzhuang.h"

#include "output/baocun.h"
#include "output/cad.h"
#include "output/dyyla.h"
#include "output/formdysz.h"
#include "output/zengtu.h"
#include "typewin/framework/fushu.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

void installOutput() {
    gouzi().dyyla = dyyla;
    gouzi().cadzubitu = cadzubitu;
    gouzi().zhizhangGaibian = formdyszGensui;
    plat::setCadLaterAnswer(cadDakaiHuida);
    MinglingGouzi& m = minglingGouzi();
    m.zengtuyudo = zengtuyudo;
    m.formdysz = xianshiFormdysz;
    m.savepm = savepm;
    m.cadlianjie = cadlianjie;
    m.comCADclick = comCADclick;
    dengjiFushu("formdysz", formdyszGuanbi);
}

}  // namespace bj
