#include "unfold/kuangjia.h"

#include "dims/biaozhu.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "view/chuangkou.h"
#include "view/huabu.h"

namespace bj::zhankai {

std::string Xiaoxi::text() const { return wenzi == 0 ? std::string() : texts(wenzi) + hou; }

void jiaoyanShibai(const Xiaoxi& x) {
    cuowujl.xiaoxi = x.text();
    canshukuai.tishibz = 1;
    cuowujl.xiaoxijieguo =
        static_cast<int16_t>(plat::MsgBox(cuowujl.xiaoxi + texts(240), plat::vbOKOnly | plat::vbCritical, texts(135)));
    gongzuozt.chuangkouzhuangtai = 2;
}

plat::Canvas& tu1() { return huabu(dqck(), "Picture1"); }
double tu1Gao() { return dqck().control("Picture1").height(); }
double label1Gao() { return dqck().control("Label1").height(); }
void tu1Wubiankuang() { tupianBiankuang(dqck(), "Picture1", 0); }
long qb(int n) { return static_cast<long>(plat::qbColor(n)); }

void duiqiBiaozhu(double x1, double y1, double x2, double y2, int ce, double pianju, const std::string& biaoqian,
                  double zhi, int wenzimoshi, double xishu) {
    Bzqingqiu& q = bzqingqiu;
    q.qxx1 = x1;
    q.qxy1 = y1;
    q.qxx2 = x2;
    q.qxy2 = y2;
    q.qxce = static_cast<int16_t>(ce);
    q.bzpianju = pianju;
    q.qxbiaoqian = biaoqian;
    q.qxzhi = zhi;
    q.bzwenzimoshi = static_cast<uint8_t>(wenzimoshi);
    q.bzxishu = xishu;
    q.mubiaotu = 1;
    wtbzqxa();
}

void lunkuoKaishi() {
    lunkuo.lkyuandianx = 0;
    lunkuo.lkyuandiany = 0;
    lunkuo.lkdianshu = 0;
}

int lunkuoDian(double x, double y) {
    const int k = lunkuo.lkdianshu + 1;
    lunkuo.lkx[k] = x;  // raises 9 beyond the outline's room
    lunkuo.lky[k] = y;
    lunkuo.lkdianshu = static_cast<int16_t>(k);
    return k;
}

void lunkuoXian(int i, int qi, int zhi) {
    lunkuo.lkqidian[i] = static_cast<int16_t>(qi);
    lunkuo.lkzhongdian[i] = static_cast<int16_t>(zhi);
}

void lunkuoYiduan(int xianshu) {
    Lunkuo& k = lunkuo;
    gongzuozt.zbshitu = gongzuozt.dqshitu;
    k.lkduandian = k.lkdianshu;
    k.lkxianshu = static_cast<int16_t>(xianshu);
    k.lkyijian = 1;
    k.lkziduanqi[1][1] = 1;
    k.lkziduanzhi[1][1] = k.lkduandian;
    k.lkduanqi[1] = 1;
    k.lkduanzhi[1] = k.lkduandian;
    k.lkduanbz[1] = 1;
    k.lkduanxianqi[1] = 1;
    k.lkduanxianzhi[1] = k.lkxianshu;
}

}  // namespace bj::zhankai
