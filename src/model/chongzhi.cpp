#include "model/chongzhi.h"

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/bzqingqiu.h"
#include "model/cadzt.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/shubiao.h"
#include "model/tuli.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"

namespace bj {

namespace {

// Each record set back to its start values.
template <class... R>
void fresh(R&... records) {
    ((records = R{}), ...);
}

}  // namespace

void resetWindowRecords() { fresh(gongzuozt, canshukuai, cuowujl, bangzhuzu, yonghucanshu); }

void resetSheetRecords() {
    fresh(shezhixiang, tuzhizt, biaotilan, dayinsz, wbkcao, zbbiao, cadzt, shubiao, lunkuo, lkbianji);
}

void resetDimsRecords() { fresh(bzqingqiu, fanwei, tuxingcs, shankuang); }

void resetRunRecords() {
    resetWindowRecords();
    resetSheetRecords();
    zhuyewangzhi.clear();
    fuzhukuangkaiguan = 0;
    fresh(pingmu, mulu, tuli, ziti, yuyanwenzi);
    resetDimsRecords();
}

void resetDrawingState() {
    Cuowujl& c = cuowujl;
    c.jisuanzhong = 0;
    c.errxiaoxi1 = c.errxiaoxi2 = c.errjisuan = 0;
    for (long v = 0; v <= 5; ++v) c.errbuzhou[v].clear();

    Gongzuozt& g = gongzuozt;
    g.shuchumoshi = kOutputDrawing;
    g.zbshitu = -1;
    g.dqshitu = 1;
    g.shitu1a = 0;
    g.chongsuan = kRecomputePending;
    g.tuxuhaoshu = 0;
    g.dqtuxuhao = 1;
    g.bujuyouxiao = 0;
    g.shitubuju0 = 0;
    g.shitubuju1 = 0;
    g.shitubuju2 = 0;
    g.shangcishitu = 30;
    g.wbkdingwei = 0;
    g.jiangemoshi = 0;
    g.jiange = 5;
    g.jiangebili = 1;
    for (long v = 1; v <= 4; ++v) g.shitugaidong[v] = 0;
    g.zhutumoshi = 0;
    g.anniuxianshi[21] = g.anniuxianshi[22] = g.anniuxianshi[23] = 0;
    g.shitu5kaiguan = g.shitu6kaiguan = g.shitu7kaiguan = 0;

    pingmu.bzkuangfangda = 0;

    Wbkcao& b = wbkcao;
    b.charuwenben = 0;
    b.wbkdq = 0;
    b.wbkzuihou = 0;
    b.jiaodianci = "picbz";
    b.jiaodianciqian = "picbz";
    for (long k = 1; k <= 5; ++k) b.wbkyong[k] = 0;
    b.wbkwukong.clear();

    Tuzhizt& z = tuzhizt;
    z.tukuan = z.tugao = z.biaotix = z.biaotiy = 0;
    z.bianjux = z.bianjuy = z.bianjuyou = z.bianjuxia = 0;
    z.biaotimoshi = 0;

    shubiao.dianjitu = 0;
    ziti.bzzihao = 0;
    zbbiao.zbxianshi = 0;
    zbbiao.zbweizhi = 0;
    zbbiao.zbzihao = 12;
    dayinsz.dayintuhecheng = 0;
    biaotilan.btljiaodian = 0;
}

}  // namespace bj
