#include "view/btlwenzi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "model/biaotilan.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/yuyanwenzi.h"
#include "model/ziti.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

namespace {

// The entry each title-block box (by window and box) was told of as cut. An entry is told of once: a
// layout that shows it whole for a while does not make it new, nor does a leave while the message is up;
// an entry changed is new (the fit that follows every change forgets the old one).
std::map<std::string, std::string>& gaozhi() {
    static std::map<std::string, std::string> s;
    return s;
}
std::string kuangMing(const plat::TextBox& b) {
    return b.form().name() + "/" + b.name() + "/" + std::to_string(b.index());
}

bool fangdexia(const plat::TextBox& b, bool gaoYeSuan) {
    const plat::TextFit f = plat::textBoxFit(b);
    return f.needWidth <= f.width && (!gaoYeSuan || f.needHeight <= f.height);
}

}  // namespace

void wenziRuge(plat::TextBox& b, double zihao, double zhongxin, double gao, double gaoMax) {
    const auto anpai = [&](bool duohang, double h) {
        if (b.multiLine() != duohang) b.setMultiLine(duohang);
        b.move(b.left(), zhongxin - h / 2, b.width(), h);
    };
    // The largest size from `cong` down to `dao` at which the text shows whole (rows: within the height too).
    const auto zhao = [&](double cong, double dao, bool duohang) {
        for (int i = 0; cong - 0.5 * i >= dao; ++i) {
            b.setFontSize(cong - 0.5 * i);
            if (fangdexia(b, duohang)) return true;
        }
        return false;
    };
    const auto ruge = [&] {
        anpai(false, gao);
        if (b.text().empty()) {
            b.setFontSize(zihao);
            return;
        }
        // One line while it stays easily read, then rows within the cell.
        if (zhao(zihao, std::min(zihao, kBtlZihaoYihang), false)) return;
        anpai(true, std::max(gao, gaoMax));
        if (zhao(zihao, kBtlZihaoZuixiao, true)) return;
        // Too long even so: as many rows of the smallest size as the cell holds, the last one cut with its
        // mark.
        b.setFontSize(kBtlZihaoZuixiao);
    };
    // A text too long for its cell is cut there with a mark, whole in the box all the same.
    b.setElides(true);
    ruge();
    // A changed entry (typed, emptied, the scale written) is a new one.
    const auto it = gaozhi().find(kuangMing(b));
    if (it != gaozhi().end() && it->second != b.text()) gaozhi().erase(it);
}

void btlGeShiying(plat::Form& w, int i) {
    const double k = tuzhizt.mmtwips;
    const double m = wbkcao.xuankuangbian;
    const double h = i <= 17 ? 7 * k : 14 * k;
    const double zihao = biaotilan.btlzihao[i];
    const long d = std::clamp<long>(plat::CLng(std::clamp(zihao, -1e6, 1e6)), 2, 26);
    const double gao = std::min(ziti.zigaobiao[d] - m, h);
    wenziRuge(w.textBox("Textbtl", i), zihao, biaotilan.btlgegao[i], gao, h - 2 * m);
}

namespace {
// The top line of the title block's grid in the sheet space (the grid picture's top plus its first line).
double btlDing(plat::Form& w) { return w.control("Picbtl").top() + 20; }
}  // namespace

void biaoqianShiying(plat::Form& w, int n) {
    const double k = tuzhizt.mmtwips;
    const int r = n <= 6 ? n : n <= 8 ? n - 2 : n - 8;
    const double gao = 4.5 * k;
    const double ding = btlDing(w) + 7 * k * (r - 1) + k;
    wenziRuge(w.textBox("Textbiti", n), plat::CByte(gao / 22), ding + gao / 2, gao, 7 * k - 2 * wbkcao.xuankuangbian);
}

void biliShiying(plat::Form& w) {
    const double k = tuzhizt.mmtwips;
    const double m = wbkcao.xuankuangbian;
    const double gao = 7 * k - 6 * m;
    const double ding = btlDing(w) + 7 * k + 2 * m;
    wenziRuge(w.textBox("Textbili"), plat::IDiv(std::nearbyint(gao), 24), ding + gao / 2, gao, 7 * k - 2 * m);
}

void btlQuanShiying(plat::Form& w) {
    // A box the page build could not place (its error logged there) is left as it is.
    for (int i = 1; i <= biaotilan.btlgeshu; ++i)
        if (w.array("Textbtl").exists(i)) btlGeShiying(w, i);
    for (int n = 1; n <= 12; ++n)
        if (w.array("Textbiti").exists(n)) biaoqianShiying(w, n);
    biliShiying(w);
}

void btlZihaoTongbu(plat::Form& w) {
    if (!printPage(gongzuozt.chuangkouzhuangtai) || !w.has("Textbtl")) return;
    ErrorTrap t("  modggsub/btlwenzi  Err.Number：");
    bool bianhua = false;
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
        if (biaotilan.btlzihaoxian[i] == biaotilan.btlzihao[i] || !w.array("Textbtl").exists(i)) continue;
        t([&] { btlGeShiying(w, i); });
        biaotilan.btlzihaoxian[i] = biaotilan.btlzihao[i];
        bianhua = true;
    }
    if (bianhua) dayintuChonghe();
}

void btlJieduanTishi(const plat::TextBox& b) {
    if (!b.cut()) return;
    std::string& yigaozhi = gaozhi()[kuangMing(b)];
    if (yigaozhi == b.text()) return;
    yigaozhi = b.text();
    // The scale box is the program's: it writes the scale there at each zoom and layout, over what was typed.
    const bool bili = b.name() == "Textbili";
    plat::MsgBox(texts(bili ? 1379 : 1380), plat::vbInformation, texts(135));
}

int btlGeAt(plat::Form& w, double x, double y) {
    const double k = tuzhizt.mmtwips;
    const double m = wbkcao.xuankuangbian;
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
        const plat::Control& b = w.control("Textbtl", i);
        const double h = i <= 17 ? 7 * k : 14 * k;
        const double zhong = biaotilan.btlgegao[i];
        if (x >= b.left() - 2 * m && x < b.left() + b.width() + 2 * m && y >= zhong - h / 2 && y < zhong + h / 2)
            return i;
    }
    return 0;
}

}  // namespace bj
