#include "typewin/framework/chuangkouzt.h"

#include "model/bangzhuzu.h"
#include "model/biaotilan.h"
#include "model/bzqingqiu.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuli.h"
#include "model/tuxingcs.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "typewin/framework/chuangkou.h"

namespace bj {

namespace {

std::vector<std::function<Huanyuan()>>& dengji() {
    static std::vector<std::function<Huanyuan()>> d;
    return d;
}

// The records a family window owns, whole or the fields named. The rest is the run's: the language texts,
// the settings (shezhixiang, fuzhukuangkaiguan, the home-page address), the stored parameter sets, the
// catalogue but the current component names, the screen metrics but the help box's enlargement, the font
// tables, the error log and its counts, and the CAD connection (cadzt).
const bool jilu = [] {
    chuangkouSuoyou(gongzuozt, canshukuai, bangzhuzu, tuzhizt, biaotilan, dayinsz, wbkcao, zbbiao, shubiao, tuli);
    chuangkouSuoyou(lunkuo, lkbianji, bzqingqiu, fanwei, tuxingcs, shankuang);
    chuangkouSuoyou(mulu.dqgjmingcheng, pingmu.bzkuangfangda, ziti.bzzihao, ziti.jianjuzihao);
    // The messages pending for the window's drawing; the log itself is the run's.
    Cuowujl& c = cuowujl;
    chuangkouSuoyou(c.jisuanzhong, c.errxiaoxi1, c.errxiaoxi2, c.errjisuan, c.errbuzhou, c.tishi, c.xiaoxijieguo,
                    c.xiaoxi);
    // The set the parameter boxes show and the example-values presses; the sets themselves are the run's.
    Yonghucanshu& y = yonghucanshu;
    chuangkouSuoyou(y.yhcszuhao, y.yhcsjishu, y.yhcsxinzu, y.shilizileixinghao, y.shilileixinghao);
    return true;
}();

}  // namespace

void dengjiChuangkouZhuangtai(std::function<Huanyuan()> kaobei) { dengji().push_back(std::move(kaobei)); }

ChuangkouZhuangtai quChuangkouZhuangtai() {
    (void)jilu;
    ChuangkouZhuangtai z;
    z.fen.reserve(dengji().size());
    for (const auto& k : dengji()) z.fen.push_back(k());
    return z;
}

void fangChuangkouZhuangtai(const ChuangkouZhuangtai& z) {
    for (const Huanyuan& h : z.fen) h();
}

void tingkaoChuangkou() {
    if (FamilyForm* w = gongzuozt.dqchuangkou) w->tingkao();
}

}  // namespace bj
