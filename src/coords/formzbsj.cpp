#include "coords/formzbsj.h"

#include <cmath>

#include "coords/zbbzcad.h"
#include "dims/jihe.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/colors.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {

constexpr const char* kCrlf = "\r\n";

// Padded with blanks on the right to n characters; a longer text stands whole (a coordinate cut short would
// read as another number), a blank after it, and only shifts the rest of its line.
std::string lan(const std::string& s, long n) {
    const long len = plat::Len(s);
    if (len >= n) return s + " ";
    return s + plat::Space(n - len);
}

}  // namespace

long xianshiKuandu(const std::string& s) {
    long w = 0;
    for (const std::string& c : plat::splitUtf8(s)) {
        const bool yi = c.size() == 1 && ((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'A' && c[0] <= 'Z') ||
                                          (c[0] >= 'a' && c[0] <= 'z') || c[0] == ' ');
        w += yi ? 1 : 2;
    }
    return w;
}

std::string rtfWenjianming(const std::string& chosen) {
    // A name that already ends in ".rtf" keeps it once.
    if (plat::LCase(plat::Right(chosen, 4)) == ".rtf") return chosen;
    return chosen + ".rtf";
}

std::string zbsjWenbenText() {
    const Canshukuai& cs = canshukuai;
    const Lunkuo& l = lunkuo;
    plat::Arr<std::string, 0, 10> zimu;
    for (long k = 1; k <= 10; ++k) zimu[k] = bzzimu(k);

    std::string s = "    " + mulu.dqgjmingcheng[gongzuozt.zileixinghao] + kCrlf;
    long W = 0;
    for (long i = 1; i <= cs.csgeshu; ++i) W = std::max(W, xianshiKuandu(cs.csmingcheng[i]));
    for (long i = 1; i <= cs.csgeshu; ++i)
        s += plat::Space(W - xianshiKuandu(cs.csmingcheng[i]) + 1) + cs.csmingcheng[i] + "= " + cs.cswenben[i] + kCrlf;
    s += kCrlf;
    s += plat::Space(10) + texts(1139) + plat::Str(gongzuozt.dqshitu) + " " + texts(138) + kCrlf;
    for (long p = l.zbduanqi; p <= l.zbduanzhi; ++p) {
        const long qi = l.lkduanqi[p], zhi = l.lkduanzhi[p];
        double xmin = l.lkx[qi], ymin = l.lky[qi];
        for (long j = qi; j <= zhi; ++j) {
            if (l.lkx[j] < xmin) xmin = l.lkx[j];
            if (l.lky[j] < ymin) ymin = l.lky[j];
        }
        s += std::string(pingmu.pmkuan < 13000 ? 35 : 40, '-') + kCrlf;
        const std::string& ming = l.lkduanming[p];
        if (!ming.empty()) {
            const long kong = 23 - plat::Len(ming);
            s += (kong > 0 ? plat::Space(kong) : std::string()) + ming + kCrlf;
        }
        s += " " + texts(1136) + kCrlf;
        s += " " + texts(1137) + kCrlf;
        s += " " + texts(1140) + plat::Space(5) + kCrlf;
        long k = 0;
        for (long j = qi; j <= zhi; ++j) {
            ++k;
            const double x = quzheng2(l.lkx[j] - xmin);
            const double y = quzheng2(l.lky[j] - ymin);
            s += "  " + lan(zimu[p] + std::to_string(k), 7) + lan(xianshiShuFuhao(x), 12) +
                 lan(xianshiShuFuhao(y), 12) + kCrlf;
        }
    }
    s += std::string(kCrlf) + kCrlf + kCrlf;
    return s;
}

plat::FormSlot<Formzbsj>& formzbsj() {
    static plat::FormSlot<Formzbsj> slot;
    return slot;
}

void zbsjwenben() {
    const std::string s = zbsjWenbenText();
    // Open for another family window, the listing takes this one's points: it keeps its size and place.
    Formzbsj& f = formzbsj().get();
    // It belongs to that window without being its owned form: kept above it, it would cover its buttons.
    f.suoshu_ = dangqianSuoshu();
    f.get<plat::RichTextBox>("RcTxt1").setText(s);
    f.show();
}

void formzbsjGuanbi(const FamilyForm& w) {
    const Formzbsj* f = formzbsj().ptr();
    if (f && suoshuGuanbi(f->suoshu(), w)) formzbsj().unload();
}

Formzbsj::Formzbsj() : plat::Form("formzbsj") {
    auto& box = add<plat::RichTextBox>("RcTxt1");
    box.setFontName("宋体");
    // The columns are set with blanks for 宋体; a word processor without it keeps them by tab stops.
    box.setColumnsAsTabs(true);
    plat::Menu& exit = addMenu("zcexit");
    exit.setCaption("退出");
    exit.onClick = [this] { zcexitClick(); };
    plat::Menu& save = addMenu("savefile");
    save.setCaption("保存文件");
    save.onClick = [this] { savefileClick(); };
    onLoad = [this] { formLoad(); };
}

void Formzbsj::formLoad() {
    ErrorTrap t("  formzbsj/form_load   Err.Number：");
    const plat::ScreenMetrics& m = plat::screen();
    t([] { shezhixiang.apppath = plat::appPath(); });
    t([&] { setCaption(texts(138)); });
    t([&] {
        setWidth(0.35 * m.widthTwips);
        setHeight(m.heightTwips * 9 / 10);
    });
    t([&] {
        setLeft(m.widthTwips - width() - 100);
        setTop((m.heightTwips - height()) / 2 - 200);
    });
    auto& box = get<plat::RichTextBox>("RcTxt1");
    t([&] { box.move(0, 0, width() - 100, height() - 500); });
    t([&] { box.setFontSize(10); });
    t([&] { box.setBackColor(plat::qbColor(15)); });
    // The listing is read and copied, not typed into; long lines scroll rather than wrap.
    t([&] { box.setScrollBars(3); });
    t([&] { box.setBorderStyle(1); });
}

void Formzbsj::savefileClick() {
    // The listing is its window's: with that window gone there is nothing it stands for.
    if (!suoshuJihuo(suoshu_)) {
        unload();
        return;
    }
    plat::CommonDialog dlg;
    dlg.filter = "RTF " + texts(102) + "(*.rtf)";
    dlg.showSave();
    // Cancel leaves the name empty: nothing is written.
    if (dlg.fileName.empty()) return;
    const std::string path = rtfWenjianming(dlg.fileName);
    try {
        get<plat::RichTextBox>("RcTxt1").saveFile(path);
    } catch (const plat::RuntimeError& e) {
        jiluGaozhi("  formzbsj/savefile_click   Err.Number：", e);
        // The user would otherwise believe the listing saved.
        plat::MsgBox(wenjianShibai(e, path), plat::vbCritical, texts(135));
    }
}

void Formzbsj::zcexitClick() { hide(); }

}  // namespace bj
