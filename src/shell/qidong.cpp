/*
 * Builds the start-up state: catalogue counts from compact default-plus-exception tables,
 * defaults, the settings read, then the language and parameter files, from whose texts the
 * component names and the catalogue summary are made. The start runs in two halves, and the second
 * half needs the texts read at its own beginning. Language switching and the exit writes also live
 * here.
 */
#include "shell/qidong.h"

#include <optional>

#include "model/biaotilan.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/shezhixiang.h"
#include "model/tuli.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/lxsm.h"
#include "shell/profile.h"
#include "shell/shezhi.h"
#include "shell/wenzi.h"
#include "shell/yhcswenjian.h"
#include "typewin/framework/chushizhi.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {
// One component whose count differs from its family's default.
struct Liwai {
    int component;
    int count;
};
// A family's default count and its exceptions. Each exception's component number lies within that
// family's component count.
struct Moren {
    int morenzhi;
    std::initializer_list<Liwai> liwai;
};

// Pattern views per component: a default per family and the components that differ from it.
// clang-format off
const Moren kBianti[8] = {
    {0, {}},
    {1, {{3, 3}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 3},
         {19, 4}, {20, 3}, {22, 2}, {23, 2}, {25, 3}}},
    {1, {{10, 2}, {11, 2}, {12, 2}, {13, 2}}},
    {2, {{3, 3}, {8, 3}, {10, 3}, {11, 3}, {12, 3}}},
    {1, {{14, 2}, {15, 2}}},
    {1, {{8, 2}, {9, 2}}},
    {2, {{4, 3}}},
    {1, {{12, 3}}},
};
// clang-format on

// Legend pictures per component, the same way.
// clang-format off
const Moren kTushu[8] = {
    {0, {}},
    {1, {{3, 3}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 4}, {17, 4}, {18, 3},
         {19, 5}, {20, 3}, {22, 2}, {23, 2}, {24, 1}, {25, 3}}},
    {1, {{10, 2}, {11, 2}, {12, 2}, {13, 2}}},
    {2, {{3, 3}, {8, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 2}}},
    {1, {{14, 2}, {15, 2}}},
    {2, {{1, 1}, {3, 1}, {4, 1}, {8, 4}}},
    {2, {{3, 3}, {4, 3}}},
    {1, {{12, 3}}},
};
// clang-format on

constexpr int kGjshu[8] = {0, 25, 22, 14, 17, 9, 6, 15};
}  // namespace

void tianMulu() {
    mulu.gjzongshu = 0;
    // Indexes 0 to 8 are written, so gjshu must hold nine entries; 0 and 8 stay zero. The seven
    // families sum to 25+22+14+17+9+6+15 = 108 components.
    for (int f = 0; f <= 8; ++f) mulu.gjshu[f] = f >= 1 && f <= 7 ? kGjshu[f] : 0;
    for (int f = 1; f <= 7; ++f) mulu.gjzongshu += mulu.gjshu[f];
    for (int f = 1; f <= 7; ++f) {
        // The default is set first and the exceptions then overwrite it. Family 2 gets 18
        // components at 1 and four (10 to 13) at 2.
        for (int k = 1; k <= mulu.gjshu[f]; ++k) mulu.biantishu[f][k] = kBianti[f].morenzhi;
        for (const Liwai& l : kBianti[f].liwai) mulu.biantishu[f][l.component] = l.count;
    }
    mulu.biantizongshu = 0;
    for (int f = 1; f <= 7; ++f) {
        mulu.biantihe[f] = 0;
        // Family 2's sum is therefore 18×1 + 4×2 = 26 pattern views. biantizongshu adds up every
        // family's sum.
        for (int k = 1; k <= mulu.gjshu[f]; ++k) mulu.biantihe[f] += mulu.biantishu[f][k];
        mulu.biantizongshu += mulu.biantihe[f];
    }
}

void tianTushubiao(int family) {
    // A family outside 1 to 7 raises a subscript error before any row is touched.
    if (family < 1 || family > 7) plat::raiseError(plat::errSubscript);
    const int n = family == 4 ? 17 : kGjshu[family];
    // Rows are indexed by component alone, so each call overwrites rows 1 to n for one family
    // only. For family 5, components 1, 3 and 4 get 1 picture, 8 gets 4, and the rest get 2.
    // zhankaituli reads these rows and caps the count at five.
    for (int k = 1; k <= n; ++k) tuli.tushubiao[k][0] = static_cast<int16_t>(kTushu[family].morenzhi);
    for (const Liwai& l : kTushu[family].liwai) tuli.tushubiao[l.component][0] = static_cast<int16_t>(l.count);
}

void tianGjmingcheng() {
    auto& g = mulu.gjmingcheng;
    static constexpr int kF1[21] = {39,  40,  48,  49,  50,  72,  73,  79,  80,  82,  222,
                                    127, 141, 142, 168, 169, 170, 171, 188, 203, 1122};
    for (int k = 1; k <= 21; ++k) g[1][k] = texts(kF1[k - 1]);
    // The first 21 names of family 1 come from scattered text numbers in kF1 order. Components 22
    // to 25 get "family-component " in front of their text, for example "1-22 " followed by text
    // 1151.
    g[1][22] = "1-22 " + texts(1151);
    g[1][23] = "1-23 " + texts(1158);
    g[1][24] = "1-24 " + texts(1200);
    g[1][25] = "1-25 " + texts(1223);
    // Component k of family 2 takes text 457+k, which is texts 458 to 476.
    for (int k = 1; k <= 19; ++k) g[2][k] = texts(457 + k);
    g[2][20] = "2-20 " + texts(1213);
    g[2][21] = "2-21 " + texts(1222);
    g[2][22] = "2-22 " + texts(1228);
    for (int k = 1; k <= 13; ++k) g[3][k] = texts(601 + k);
    g[3][14] = "3-14 " + texts(1230);
    for (int k = 1; k <= 15; ++k) g[4][k] = texts(739 + k);
    // 4-16 takes its text as it stands, with no number in front.
    g[4][16] = texts(1148);
    g[4][17] = "4-17 " + texts(1183);
    for (int k = 1; k <= 9; ++k) g[5][k] = texts(827 + k);
    for (int k = 1; k <= 6; ++k) g[6][k] = texts(905 + k);
    for (int k = 1; k <= 12; ++k) g[7][k] = texts(1016 + k);
    g[7][13] = "7-13 " + texts(1150);
    g[7][14] = "7-14 " + texts(1188);
    g[7][15] = "7-15 " + texts(1198);
}

std::string zuMulutongji() {
    return texts(1176) + plat::Str(mulu.gjzongshu) + " " + texts(1175) + "  " + texts(1139) +
           plat::Str(mulu.biantizongshu) + " " + texts(1177);
}

void qidongShuju(ErrorTrap& t) {
    // One Qidongzhong covers both halves. Once any lock take of the start has waited in vain,
    // later takes in either half only try the lock. If one already lives, this one does nothing.
    const Qidongzhong qidong;
    qidongShujuQian(t);
    qidongShujuHou(t);
}

void qidongShujuQian(ErrorTrap& t) {
    t([] { tianMulu(); });
    t([] {
        shezhixiang.xianshixuanxiang[1] = 1;
        shezhixiang.xianshixuanxiang[2] = 1;
        shezhixiang.xianshixuanxiang[3] = 1;
        shezhixiang.morenwenzimoshi = 1;
    });
    t([] { shezhixiang.apppath = plat::appPath(); });
    t([] { chushizhi(); });
    t([] {
        dayinsz.dyfangxiang = 1;
        dayinsz.dyfangxiangzhi = 1;
        dayinsz.dyyanse = 0;
        dayinsz.dyyansemoshi = 1;
        dayinsz.dyfenbianlv = 1;
        dayinsz.dyzhiliang = -4;
        dayinsz.dyfenshu = 1;
        dayinsz.zdykuanwenzi.clear();
        dayinsz.zdygaowenzi.clear();
        dayinsz.yidayin = 0;
        tuzhizt.zhizhanghao = 4;
        tuzhizt.zhikuan = 297;
        tuzhizt.zhigao = 210;
        tuzhizt.tuzhifangxiang = 0;
    });
    // Both read the settings file: one read of it serves them.
    std::optional<YiciDu> yici;
    // The YiciDu is made inside the trap. If that step fails, the two reads below still run, each
    // reading the file itself. The cache ends when this function returns.
    t([&] { yici.emplace(appprofilename(shezhixiang.peizhiming)); });
    duBiaotilanZihao(t);
    duShezhiXiang(t);
}

// The data files, read once the cover (which needs only the settings) is on the screen.
void qidongShujuHou(ErrorTrap& t) {
    // The texts come first, because tianGjmingcheng and zuMulutongji build their results from
    // texts().
    duYuyanWenjian(t);
    t([] {
        // The previous window state is kept before the state is marked as leaving. The start opens
        // on family 1, component 1.
        gongzuozt.qianzhuangtai = gongzuozt.chuangkouzhuangtai;
        gongzuozt.chuangkouzhuangtai = kPageLeaving;
        gongzuozt.leixinghao = 1;
        gongzuozt.zileixinghao = 1;
    });
    duLeixingShuoming(t);
    duYhcs(t);
    t([] { tianGjmingcheng(); });
    t([] { mulu.mulutongji = zuMulutongji(); });
}

bool qiehuanYuyan(int lang) {
    // Choosing the current language again does nothing and returns false. Otherwise the new number
    // is stored before the texts are copied. The choice is then saved as decimal text under
    // [yuyan] ztyuyan.
    if (yuyanwenzi.yuyanhao == lang) return false;
    yuyanwenzi.yuyanhao = static_cast<int16_t>(lang);
    ErrorTrap t("  formzhua/yuyanzh   Err.Number：");
    kaobeiWenzi(lang, t);
    xieShezhi("yuyan", "ztyuyan", std::to_string(lang));
    return true;
}

// The exit writes of the main window: title-bar font sizes first, then the parameter sets, both in
// the caller's trap.
void tuichuXieWenjian(ErrorTrap& t) {
    xieBiaotilanZihao(t);
    xieYhcs(t);
}

}  // namespace bj
