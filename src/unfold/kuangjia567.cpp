#include "unfold/kuangjia567.h"

#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "platform/seams.h"

namespace bj::unfold {

void jianchaShibai(int wenzi) {
    canshukuai.tishibz = 1;
    cuowujl.xiaoxi = texts(wenzi);
    plat::MsgBox(cuowujl.xiaoxi + texts(240), plat::vbCritical | plat::vbOKOnly, texts(135));
    gongzuozt.chuangkouzhuangtai = 2;
}

}  // namespace bj::unfold
