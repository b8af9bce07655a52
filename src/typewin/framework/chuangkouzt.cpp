#include "typewin/framework/chuangkouzt.h"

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
#include "typewin/framework/chuangkou.h"

namespace bj {

namespace {

std::vector<std::function<Huanyuan()>>& dengji() {
    static std::vector<std::function<Huanyuan()>> d;
    return d;
}

// Whose each field of the shared records is, field by field and each once: the window's (chuangkouSuoyou,
// which is also what a window switch copies) or the run's (yunxingSuoyou, which copies nothing). A field added
// to a record, or one renamed, is named here or the check (tests/ownership) or the build fails.
//
// Registered beside their code with chuangkouSuoyou, the file-level state of one window's work (the check
// holds this list to the files that register):
//   view/yemian.cpp: the page fit
//   coords/zbbzcad.cpp: the labelled coordinate figure drawn last
//   coords/dengfen.cpp: the equal-parts fan drawn last
//   typewin/framework/zongguanli.cpp: the sheet the print command composed for the print settings
const bool jilu = [] {
    // The work state of the window; which window is active, and whether the records hold what a closed one
    // left, are the run's.
    Gongzuozt& g = gongzuozt;
    yunxingSuoyou(g.dqchuangkou, g.guanbiliuxia);
    chuangkouSuoyou(g.leixinghao, g.zileixinghao, g.qianzileixinghao, g.chuangkouzhuangtai, g.qianzhuangtai,
                    g.shangcizhuangtai, g.minglingci, g.shuchumoshi, g.qianshuchumoshi, g.xuanshitu, g.dqshitu,
                    g.shangcishitu, g.shitu1a, g.shituwzhao, g.zbshitu, g.chongsuan, g.bujuyouxiao, g.shitubuju0,
                    g.shitubuju1, g.shitubuju2, g.shitubuju3, g.shitubuju4, g.dqtuxuhao, g.tuxuhaoshu, g.zileixingshu,
                    g.suolvtushu, g.cshangshu, g.shitugaidong, g.wbkdingwei, g.jiangemoshi, g.jiangeanniu, g.jiange,
                    g.jiangebili, g.xiangmuyekaiguan, g.gjbiaozhi, g.baocunzhong, g.meiyeshu, g.anniuxianshi,
                    g.zhutumoshi, g.shitu5kaiguan, g.shitu6kaiguan, g.shitu7kaiguan);

    // The parameter block and the component help of the window's family.
    Canshukuai& c = canshukuai;
    chuangkouSuoyou(c.csmingcheng, c.csmoren, c.csgeshu, c.cswenben, c.csshuzhi, c.tishibz);
    Bangzhuzu& h = bangzhuzu;
    chuangkouSuoyou(h.xmbiaoti, h.xmbangzhu, h.xmhangshu);

    // The drawing sheet.
    Tuzhizt& z = tuzhizt;
    chuangkouSuoyou(z.zhizhanghao, z.zhikuan, z.zhigao, z.tuzhifangxiang, z.zhikuanbiao, z.zhigaobiao, z.zhibianju);
    chuangkouSuoyou(z.mmtwips, z.qianmmtwips, z.tubili, z.jizhunbili, z.suofangbi, z.bilizhi, z.shiyingbili,
                    z.tianchongxishu, z.suofangji, z.suofangjimax, z.suofangbiao, z.sxsufayiyun);
    chuangkouSuoyou(z.tukuan, z.tugao, z.tuchicun, z.bianjux, z.bianjuy, z.bianjuyou, z.bianjuxia, z.pianyix, z.pianyiy,
                    z.pianyiyou, z.pianyixia, z.tukuan2, z.tugao2, z.tukuan3, z.tugao3, z.jianjudanwei, z.ewaix,
                    z.ewaiy, z.tukuanjia, z.tugaojia);
    chuangkouSuoyou(z.huitukuan, z.huitugao, z.yekuangx, z.yekuangy, z.kuangkuan, z.kuanggao, z.yekuan, z.yegao,
                    z.yepianx, z.yepiany, z.yeneigao, z.qianyekuang, z.qiantuxing, z.kuangzuixiaox, z.kuangzuixiaoy,
                    z.kuangminleft, z.kuangmintop, z.gundongbux, z.gundongbuy, z.gundongx0, z.gundongy0, z.tubuju,
                    z.tuxianshi1, z.tuxianshi2, z.tuxianshi3, z.tuxianshi4, z.shituzhongx, z.shituzhongy, z.buju);
    chuangkouSuoyou(z.haomi, z.yihaomi, z.erhaomi, z.yihaomid, z.sanhaomid, z.htchicun, z.yanchangliang,
                    z.mbzpianjuzheng, z.mbzpianjufu, z.htdingju, z.dengfenxishu1, z.dengfenxishu2, z.qiujianju,
                    z.bzling, z.zbtubiaozhi);
    chuangkouSuoyou(z.tubiaoti, z.biaotizihao, z.biaotix, z.biaotiy, z.biaotimoshi, z.tupiankuan, z.tupiangao,
                    z.tupianjiax, z.tupianjiay, z.bzzihaopianyi);

    // The title block: its cells are the window's; their font sizes are the run's, read from the settings
    // file at start and written at exit, and the sizes its cells were laid out at the window's.
    Biaotilan& t = biaotilan;
    yunxingSuoyou(t.btlzihao);
    chuangkouSuoyou(t.btlgeshu, t.tubiwenzi, t.btljiaodian, t.btlgehao, t.btlxuanxiang, t.btlgegao, t.btlzihaoxian,
                    t.btlgoujian);

    // The print settings and the flags of the window's composed sheet.
    Dayinsz& d = dayinsz;
    chuangkouSuoyou(d.dyfangxiang, d.dyfangxiangzhi, d.dyyanse, d.dyyansemoshi, d.dyfenbianlv, d.dyzhiliang, d.dyfenshu,
                    d.zdykuanwenzi, d.zdygaowenzi, d.yidayin, d.dayintuhecheng, d.dyqueren);

    // The note slots and the mouse gesture on the drawing.
    Wbkcao& b = wbkcao;
    chuangkouSuoyou(b.wbkyong, b.wbkdq, b.wbkzuihou, b.charuwenben, b.jiaodianci, b.jiaodianciqian, b.wbkxdx, b.wbkxdy,
                    b.wbkzaitu, b.wbkgaomm, b.wbkgaizi, b.wbkpang, b.wbkfutu, b.wbkfubian, b.wbkfux, b.wbkfuy,
                    b.wbkwukong, b.kuangqix, b.kuangqiy, b.kuangxmin, b.kuangxmax, b.kuangymin, b.kuangymax, b.lakuang,
                    b.xuankuangbian, b.tuozhuaiqu, b.wbkyidong, b.zaituozhuaiqu, b.wbktiaozheng, b.tiaozhengx,
                    b.tiaozhengy, b.tiaozhengqix, b.tiaozhengqiy, b.kuangyoux, b.gudingyidong);
    Shubiao& s = shubiao;
    chuangkouSuoyou(s.xuandianx, s.xuandiany, s.tuozhuaix, s.tuozhuaiy, s.anxia, s.tuozhuai, s.dianjitu);

    // The value table, the legend request.
    Zbbiao& e = zbbiao;
    chuangkouSuoyou(e.zbshuju, e.zbhangshu, e.zbxianshi, e.zbweizhi, e.zbzihao, e.zbbiaokuan, e.zbbiaogao, e.zbyibuju,
                    e.zblieshu, e.zbhangshuquyu, e.bzxuandian, e.bzxuandianshu, e.dyguangbiaox, e.dyguangbiaoy,
                    e.zbweiyin, e.zbweiyinshu);
    Tuli& l = tuli;
    chuangkouSuoyou(l.tushubiao, l.tulishu, l.tulikuan, l.tuligao, l.tulihao);

    // The outline of the current view and the editor's request.
    Lunkuo& k = lunkuo;
    chuangkouSuoyou(k.lkx, k.lky, k.lkdianshu, k.lkqidian, k.lkzhongdian, k.lkxianshu, k.lkhu, k.lkhushu,
                    k.lkzhexianqi);
    chuangkouSuoyou(k.lkduanqi, k.lkduanzhi, k.lkduanxianqi, k.lkduanxianzhi, k.lkduanbz, k.lkziduanqi, k.lkziduanzhi,
                    k.lkduanming, k.lkzushu, k.lkzumo, k.lkduanlei, k.lkduanshuju, k.lkfenshu, k.lkfenmo, k.lkfendian);
    chuangkouSuoyou(k.lkduandian, k.lkyijian, k.lkyuandianx, k.lkyuandiany, k.lkxiugai, k.lkbianguo, k.zbbiaoti,
                    k.zbduanqi, k.zbduanzhi, k.zbtuxing, k.lkbeifenx, k.lkbeifeny, k.lkbeifentu);
    Lkbianji& j = lkbianji;
    chuangkouSuoyou(j.bjgongneng, j.bjkuandu, j.bjjiaodu, j.bjxuhao, j.bjx, j.bjy, j.bjkuanduzt, j.bjjiaoduzt, j.bjxzt,
                    j.bjyzt, j.bjweiyong);

    // What the dimension and figure routines keep for the later steps of the window's drawing.
    chuangkouSuoyou(bzqingqiu.mubiaotu, bzqingqiu.quxianbiaozhu, fanwei.fanweix, fanwei.fanweiy, tuxingcs.tuyuandianx,
                    tuxingcs.tuyuandiany);
    Shankuang& f = shankuang;
    chuangkouSuoyou(f.shankuan, f.shangao, f.shangaozhi, f.shandiy, f.shandingx, f.shandingy, f.shanshangchu,
                    f.shanzuobian, f.shanshangbian, f.shanzongkuan, f.shanzonggao);

    // The catalogue is the run's but the names of the window's components.
    Mulu& m = mulu;
    chuangkouSuoyou(m.dqgjmingcheng);
    yunxingSuoyou(m.gjshu, m.gjzongshu, m.biantishu, m.biantihe, m.biantizongshu, m.gjmingcheng, m.lxbt, m.lxsm,
                  m.mulutongji);

    // The screen metrics are the run's but the help box's enlargement.
    Pingmu& p = pingmu;
    chuangkouSuoyou(p.bzkuangfangda);
    yunxingSuoyou(p.zhuchuangtop, p.zhuchuangleft, p.zhuchuangkuan, p.zhuchuanggao, p.zhuchuangright, p.pmkuan, p.pmgao,
                  p.pingmuleibie, p.gundongji, p.zubitigao, p.csmingchengkuan, p.zubitizihao, p.casuzihao, p.anniugao,
                  p.anniukuan, p.bzkuangtop, p.bzkuangpingshitop, p.zhuyekuan, p.zhuyegao, p.zhuyeleft, p.zhuyetop,
                  p.twipsx, p.twipsy, p.cshangjian);

    // The font tables are the run's; the dimension text size and the spacing step are the window's.
    Ziti& n = ziti;
    chuangkouSuoyou(n.jianjuzihao, n.bzzihao);
    yunxingSuoyou(n.zikuanbiao, n.zigaobiao);

    // The log and its counts are the run's; the messages pending for the window's drawing are its own.
    Cuowujl& r = cuowujl;
    yunxingSuoyou(r.errjilu, r.errweizhi, r.errbianhao, r.errsthao, r.errn, r.errgaozhi);
    chuangkouSuoyou(r.jisuanzhong, r.errxiaoxi1, r.errxiaoxi2, r.errjisuan, r.errbuzhou, r.tishi, r.xiaoxijieguo,
                    r.xiaoxi);

    // The stored sets are the run's; the set the boxes show and the example-values presses the window's.
    Yonghucanshu& y = yonghucanshu;
    yunxingSuoyou(y.yhcs, y.yhcswenjian);
    chuangkouSuoyou(y.yhcszuhao, y.yhcsjishu, y.yhcsxinzu, y.shilizileixinghao, y.shilileixinghao);

    // The language texts, the settings and the CAD connection are the run's.
    Yuyanwenzi& w = yuyanwenzi;
    yunxingSuoyou(w.wenzi, w.wenzijt, w.wenzift, w.wenzies, w.yuyanhao, w.wenzishu);
    Shezhixiang& x = shezhixiang;
    yunxingSuoyou(x.peizhiming, x.xianshixuanxiang, x.morenwenzimoshi, x.shoucicadsz, x.shoucimoshi, x.kaijidonghuasz,
                  x.guanjidonghuasz, x.apppath, zhuyewangzhi, fuzhukuangkaiguan);
    Cadzt& a = cadzt;
    yunxingSuoyou(a.cadbanbenhao, a.cadlianbanben, a.cadyilian, a.cadapp, a.caddoc);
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
