/*
 * Builds the diagnostics window and its report text. ceshiBaogao reads the shared error record and
 * parameter block as they stand. Loading sizes the window to seven tenths of the screen and
 * centres it, then stacks a title label, the rich text box and a text box, and writes the report
 * last. Each step runs inside the ErrorTrap, so a failing step does not skip the ones after it.
 */
#include "shell/formceshixx.h"

#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {
constexpr const char* kLoad = "  formceshixx/form_load   Err.Number：";
// Puts a blank before the number so it stands apart from the text before it.
std::string num(long n) { return " " + std::to_string(n); }
}  // namespace

std::string ceshiBaogao() {
    const Cuowujl& c = cuowujl;
    // With an empty log and no family-window failure flag, the report is only the text-104 line.
    if (c.errjilu.empty() && c.errjisuan == 0) return "\r\n    " + texts(104);
    std::string s = "\r\n  errn=" + num(c.errn) + "    errsthao=" + c.errsthao + "\r\n" + c.errjilu;
    // Appends how many errors exceed kErrJiluShangxian; for example, errn 25 over a limit of 20
    // appends " 5".
    if (c.errn > kErrJiluShangxian) s += texts(1291) + num(c.errn - kErrJiluShangxian) + "\r\n";
    if (c.errjisuan == 1) {
        for (long v = 0; v <= 5; ++v)
            if (!plat::Trim(c.errbuzhou[v]).empty()) s += c.errbuzhou[v];
        s += texts(105);
        // Parameter texts are numbered from 1 to csgeshu, each written as " i－text ".
        for (long i = 1; i <= canshukuai.csgeshu; ++i) s += num(i) + "－" + canshukuai.cswenben[i] + " ";
    }
    return s;
}

plat::FormSlot<Formceshixx>& formceshixx() {
    static plat::FormSlot<Formceshixx> slot;
    return slot;
}

Formceshixx::Formceshixx() : plat::Form("formceshixx") {
    add<plat::Label>("Label1");
    add<plat::RichTextBox>("RcTxt1");
    add<plat::TextBox>("Text1");
    plat::Menu& exit = addMenu("zcexit");
    exit.setCaption("退出");
    exit.onClick = [this] { hide(); };
    onLoad = [this] { formLoad(); };
}

void Formceshixx::formLoad() {
    ErrorTrap t(kLoad);
    const double sw = plat::screen().widthTwips;
    const double sh = plat::screen().heightTwips;
    t([] { shezhixiang.apppath = plat::appPath(); });
    t([&] {
        setWidth(sw * 7 / 10);
        setHeight(sh * 7 / 10);
    });
    t([&] { setCaption(texts(182)); });
    t([&] { setBackColor(plat::qbColor(15)); });
    t([&] {
        setLeft((sw - width()) / 2);
        setTop((sh - height()) / 2);
    });
    const double w = width(), h = height();
    plat::Label& lab = label("Label1");
    auto& box = get<plat::RichTextBox>("RcTxt1");
    t([&] {
        lab.setCaption(texts(103));
        lab.setFontSize(18);
        lab.setBackColor(plat::qbColor(15));
        lab.setAutoSize(true);
        lab.setTop(0);
        lab.setForeColor(plat::qbColor(13));
    });
    // The box starts under the autosized label, so the label's font must be set first; the box is
    // 2000 twips shorter than the window.
    t([&] { box.move(0, lab.top() + lab.height(), w - 100, h - 2000); });
    // Centres the label over the box, which needs the box's final position and width.
    t([&] { lab.setLeft(box.left() + (box.width() - lab.width()) / 2); });
    t([&] {
        box.setFontSize(12);
        box.setBackColor(plat::qbColor(15));
    });
    t([&] {
        plat::TextBox& b = textBox("Text1");
        b.move(0, box.top() + box.height(), w - 100, 1000);
        b.setFontSize(12);
        b.setBorderStyle(1);
        b.setBackColor(plat::qbColor(15));
        b.setText("");
    });
    t([&] { box.setText(""); });
    // The box is cleared and then filled, so it shows the record only as it stood at load.
    t([&] { box.setText(ceshiBaogao()); });
}

}  // namespace bj
