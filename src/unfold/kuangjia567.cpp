#include "unfold/kuangjia567.h"

#include "coords/zbbzcad.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "output/cad.h"
#include "unfold/kuangjia.h"
#include "view/chuangkou.h"
#include "view/huabu.h"

namespace bj::unfold {

void tianLunkuo(const Kuangxian& k) { kuangxianXieru(k); }

plat::Canvas& tu1() { return huabu(dqck(), "Picture1"); }

bool kuangxianShuchu(const std::string& biaoti) {
    switch (gongzuozt.shuchumoshi) {
    case 3: cadzubitu(lunkuo.lkxianshu, lunkuo.lkhushu); return true;
    case 2:
        lunkuo.lkduanming[1] = "";
        zbbzcad(biaoti, 1, 1, lunkuo.lkduandian, lunkuo.lkxianshu, lunkuo.lkhushu);
        return true;
    case 1: return false;
    default: return true;  // no other output mode draws
    }
}

}  // namespace bj::unfold
