#include "unfold/kuangjia567.h"

#include "coords/zbbzcad.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "output/cad.h"
#include "platform/seams.h"
#include "view/chuangkou.h"
#include "view/huabu.h"

namespace bj::unfold {

void jianchaShibai(int wenzi) {
    canshukuai.tishibz = 1;
    cuowujl.xiaoxi = texts(wenzi);
    plat::MsgBox(cuowujl.xiaoxi + texts(240), plat::vbCritical | plat::vbOKOnly, texts(135));
    gongzuozt.chuangkouzhuangtai = 2;
}

void tianLunkuo(const Kuangxian& k) {
    Lunkuo& l = lunkuo;
    if (k.dianshu() > 3000 || k.xianshu() > 3000) plat::raiseError(plat::errSubscript);
    l.lkyuandianx = k.yuandianx;
    l.lkyuandiany = k.yuandiany;
    l.lkdianshu = 0;
    for (int i = 1; i <= k.dianshu(); ++i) {
        l.lkx[i] = k.x[i];
        l.lky[i] = k.y[i];
        ++l.lkdianshu;
    }
    for (int i = 1; i <= k.xianshu(); ++i) {
        l.lkqidian[i] = static_cast<int16_t>(k.qidian[i]);
        l.lkzhongdian[i] = static_cast<int16_t>(k.zhongdian[i]);
    }
    l.lkxianshu = static_cast<int16_t>(k.xianshu());
    l.lkduandian = l.lkdianshu;
    l.lkyijian = 1;
    for (size_t r = 0; r < k.ziduanqi.size(); ++r) {
        l.lkziduanqi[1][static_cast<long>(r) + 1] = static_cast<int16_t>(k.ziduanqi[r]);
        l.lkziduanzhi[1][static_cast<long>(r) + 1] = static_cast<int16_t>(k.ziduanzhi[r]);
    }
    for (const auto& [slot, p] : k.fendian) l.lkfendian[slot] = static_cast<int16_t>(p);
    l.lkduanbz[1] = static_cast<uint8_t>(k.duanbz);
    l.lkduanqi[1] = 1;
    l.lkduanzhi[1] = l.lkduandian;
    l.lkduanxianqi[1] = 1;
    l.lkduanxianzhi[1] = l.lkxianshu;
    gongzuozt.zbshitu = gongzuozt.dqshitu;
}

plat::Canvas& tu1() { return huabu(dqck(), "Picture1"); }

bool kuangxianShuchu(const std::string& biaoti) {
    switch (gongzuozt.shuchumoshi) {
    case 3: cadzubitu(lunkuo.lkxianshu, lunkuo.lkhushu, 0); return true;
    case 2:
        lunkuo.lkduanming[1] = "";
        zbbzcad(biaoti, 1, 1, lunkuo.lkduandian, lunkuo.lkxianshu, lunkuo.lkhushu);
        return true;
    case 1: return false;
    default: return true;  // no other output mode draws
    }
}

}  // namespace bj::unfold
