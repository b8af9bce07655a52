#include "typewin/framework/huitu.h"

#include "dims/quzheng.h"
#include "model/biaotilan.h"
#include "model/canshukuai.h"
#include "model/chongzhi.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yonghucanshu.h"
#include "model/yuyanwenzi.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/gouzi.h"
#include "typewin/framework/jiekou.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

namespace {

constexpr const char* kWhere = "  modggsub/huitu   Err.Number：";

// The settings file and the sets file belong to the application shell, which installs their writers.
void xieShezhi(const std::string& section, const std::string& key, const std::string& value) {
    if (gouzi().xieShezhi) gouzi().xieShezhi(section, key, value);
}
void cunYhcs(ErrorTrap& t) {
    if (gouzi().cunYhcs) gouzi().cunYhcs(t);
}

// Everything a previous drawing left behind, cleared before the component procedure runs again.
void chongzhi(plat::Form& w, ErrorTrap& t) {
    t([] { resetDrawingState(); });
    for (int k = 1; k <= 5; ++k) {
        t([&] { w.textBox("Textpic", k).setText(""); });
        t([&] { w.textBox("Textpic" + std::to_string(k)).setText(""); });
    }
    for (const auto& f : minglingGouzi().huituChongzhi) {
        if (f) t([&] { f(); });
    }
    // The title block names the job (designer, material, drawing number): what the user typed stays while
    // the same component is drawn again, and a new component starts with an empty block.
    bool xinGoujian = true;
    t([&] {
        int16_t& gj = biaotilan.btlgoujian[gongzuozt.leixinghao];
        xinGoujian = gj != gongzuozt.zileixinghao;
        gj = gongzuozt.zileixinghao;
    });
    for (long i = 1; i <= biaotilan.btlgeshu; ++i) {
        t([&] {
            plat::TextBox& b = w.textBox("Textbtl", static_cast<int>(i));
            b.setFontSize(biaotilan.btlzihao[i]);
            biaotilan.btlzihaoxian[i] = biaotilan.btlzihao[i];
            if (xinGoujian) b.setText("");
        });
    }
    for (const char* n : {"Comquantu", "Comzhutu", "Comjgjia", "Comjgjian", "Comshitu2", "Labelzubiti"})
        t([&] { w.control(n).setVisible(false); });
}

}  // namespace

void labcsxhWeizhi(plat::Form& w) {
    plat::Label& l = w.label("Labcsxh");
    const plat::Control& h = w.control("Comhuitu");
    const plat::Control& y = w.control("Comyhcs");
    l.setLeft((h.left() + y.left() + y.width()) / 2 - l.width() / 2);
    l.setTop(h.top() + h.height() / 2 - l.height() / 2);
}

bool gjYouJisuan() {
    const Gongzuozt& g = gongzuozt;
    if (!gouzi().jisuan || gouzi().jisuan(g.leixinghao, g.zileixinghao)) return true;
    ErrorTrap t(kWhere, Handler::Record, 2);
    t([&] {
        std::string name;
        if (g.leixinghao >= 1 && g.leixinghao <= 7 && g.zileixinghao >= 1 && g.zileixinghao <= 45)
            name = plat::Trim(mulu.gjmingcheng[g.leixinghao][g.zileixinghao]);
        plat::MsgBox((name.empty() ? "" : name + "\r\n") + texts(1270), plat::vbOKOnly | plat::vbInformation,
                     texts(135));
    });
    return false;
}

Shuzhi duShuzhi(const std::string& wenben) {
    const std::string s = plat::Trim(wenben);
    if (s.empty()) return {1, 0};
    // One number and nothing else: "1-2" or "1.2.3" read as their leading number, and a lone "-" or "."
    // as 0, would be taken without a word.
    bool shuzi = false, dian = false;
    for (size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') shuzi = true;
        else if (ch == '.' && !dian) dian = true;
        else return {2, 0};
    }
    if (!shuzi) return {2, 0};
    // Digits enough to overflow a double would otherwise only reach the error log, and the drawing would be
    // made with whatever value the box held before.
    try {
        return {0, plat::Val(s) + 0.0};  // -0 as 0
    } catch (const plat::RuntimeError&) {
        return {3, 0};
    }
}

int16_t csJiancha(const std::string& trimmed) { return duShuzhi(trimmed).jiancha; }

void huitu() {
    ErrorTrap t(kWhere, Handler::Record, 2);
    Gongzuozt& g = gongzuozt;
    Canshukuai& c = canshukuai;

    // The first draw of an installation asks for the AutoCAD version once, beside the drawing.
    if (shezhixiang.shoucicadsz == 0) {
        t([] { shezhixiang.shoucimoshi = 1; });
        t([] { openWindow("Formcssz"); });
        t([] { shezhixiang.shoucicadsz = 1; });
        t([] { xieShezhi("qidong", "shoucicad", "1"); });
    }
    if (g.chuangkouzhuangtai != kPageParameters) return;
    plat::Form* wp = dqForm();
    if (!wp) return;
    plat::Form& w = *wp;

    t([&] {
        c.tishibz = 0;
        cuowujl.tishi.clear();
    });
    plat::Arr<double, 0, 15> zhi;
    for (long i = 1; i <= c.csgeshu; ++i) {
        t([&] { c.cswenben[i] = plat::Trim(w.textBox("Text1", static_cast<int>(i)).text()); });
        Shuzhi r;
        t([&] { r = duShuzhi(c.cswenben[i]); });
        if (r.jiancha != 0) {
            c.tishibz = r.jiancha;
            t([&] { cuowujl.tishi = texts(r.jiancha == 1 ? 1143 : r.jiancha == 2 ? 1144 : 1290); });
            break;
        }
        t([&] { zhi[i] = r.zhi; });
    }
    if (c.tishibz != 0) {
        t([] { plat::MsgBox(cuowujl.tishi, plat::vbCritical, texts(135)); });
        return;
    }
    for (long i = 1; i <= c.csgeshu; ++i) t([&] { c.csshuzhi[i] = zhi[i]; });

    // The typed values become the set on show. Trimmed: the sets file separates values by blanks, so a
    // blank kept here would shift every later value of the set when it is read back.
    if (yonghucanshu.yhcszuhao > 0) {
        for (long i = 1; i <= c.csgeshu; ++i) {
            t([&] {
                yonghucanshu.yhcs[g.leixinghao][g.zileixinghao][yonghucanshu.yhcszuhao][i] =
                    plat::Trim(w.textBox("Text1", static_cast<int>(i)).text());
            });
        }
        cunYhcs(t);  // kept at once: a crash or a power cut must not take it
    }
    // A component without a computation stays on its parameter page with its values kept.
    if (!gjYouJisuan()) return;

    chongzhi(w, t);
    t([&] { g.chuangkouzhuangtai = kPageDrawing; });
    t([&] {
        if (!g.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
        g.dqchuangkou->bjzkt();
    });
}

void comshilicanshuclick() {
    plat::Form& w = dq();
    Gongzuozt& g = gongzuozt;
    Yonghucanshu& y = yonghucanshu;
    for (long i = 1; i <= g.cshangshu; ++i)
        w.textBox("Text1", static_cast<int>(i)).setText(xianshiShu(canshukuai.csmoren[i]));
    plat::Label& l = w.label("Labcsxh");
    l.setFontSize(13);
    l.setCaption(texts(215));
    if (y.shilizileixinghao != g.zileixinghao || y.shilileixinghao != g.leixinghao) {
        y.yhcsjishu = 0;
        y.yhcsxinzu = 1;
    }
    y.yhcszuhao = 0;
    y.yhcsjishu = plat::toI16(y.yhcsjishu + 1);
    y.shilizileixinghao = plat::toU8(g.zileixinghao);
    y.shilileixinghao = plat::toU8(g.leixinghao);
    if (y.yhcsjishu > 1) {
        if (y.yhcsxinzu == 0) y.yhcsxinzu = 1;
        y.yhcszuhao = y.yhcsxinzu;
        l.setFontSize(13);
        l.setCaption(plat::CStr(y.yhcszuhao));
        l.setVisible(true);
        for (long i = 1; i <= canshukuai.csgeshu; ++i)
            y.yhcs[g.leixinghao][g.zileixinghao][y.yhcszuhao][i] = w.textBox("Text1", static_cast<int>(i)).text();
        ErrorTrap t("  modggsub/comshilicanshuclick   Err.Number：");
        cunYhcs(t);
    }
    labcsxhWeizhi(w);
}

void comyhcsclick() {
    plat::Form& w = dq();
    Gongzuozt& g = gongzuozt;
    Yonghucanshu& y = yonghucanshu;
    y.yhcszuhao = static_cast<uint8_t>(y.yhcszuhao + 1);
    if (y.yhcszuhao > 5) y.yhcszuhao = 1;
    y.yhcsxinzu = y.yhcszuhao;
    y.yhcsjishu = 0;
    plat::Label& l = w.label("Labcsxh");
    l.setFontSize(13);
    l.setCaption(plat::CStr(y.yhcszuhao));
    l.setVisible(true);
    for (long i = 1; i <= g.cshangshu; ++i)
        w.textBox("Text1", static_cast<int>(i)).setText(y.yhcs[g.leixinghao][g.zileixinghao][y.yhcszuhao][i]);
    labcsxhWeizhi(w);
}

}  // namespace bj
