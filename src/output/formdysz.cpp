#include "output/formdysz.h"

#include <algorithm>
#include <cmath>

#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "model/yuyanwenzi.h"
#include "platform/colors.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/textfit.h"
#include "platform/vb.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

namespace {

constexpr const char* kWhereLoad = "  formdysz/form_load   Err.Number：";
constexpr const char* kWhereQure = "  formdysz/comqure   Err.Number：";
constexpr const char* kWhereGensui = "  formdysz/gensui   Err.Number：";

// The option groups: label, frame, options, how many, the caption texts of the options.
struct Zu {
    const char* label;
    const char* frame;
    const char* option;
    int count;
    int labelText;
};
constexpr Zu kZhihao{"Labelzhihao", "Framezhihao", "Opzhihao", 5, 223};
constexpr Zu kFebilu{"Labelfebilu", "Framefebilu", "Opfebilu", 3, 115};
constexpr Zu kFaxi{"Labelfaxi", "Framefaxi", "opfaxi", 2, 116};
constexpr Zu kColor{"Labelcolor", "Framecolor", "Opcolor", 2, 0};

bool quanShuzi(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The index of the selected option of a group, -1 when none is selected.
int xuanzhong(const plat::Form& f, const Zu& z) {
    for (int i = 0; i < z.count; ++i)
        if (f.optionButton(z.option, i).value()) return i;
    return -1;
}

// The laid-out sheet decides the page's orientation: the orientation option it stands for (0 portrait,
// 1 landscape), -1 while no sheet is laid out.
int zengtuFangxiang() {
    const double kuan = tuzhizt.zhikuan, gao = tuzhizt.zhigao;
    if (!(kuan > 0 && gao > 0)) return -1;
    return kuan > gao ? 1 : 0;
}

// The name the job carries in the printer's queue: the drawing's name as the title block's name cell holds
// it, else the drawing's caption.
std::string zuoyeMing() {
    std::string ming;
    const plat::Form* w = dqForm();
    if (w && w->has("Textbtl") && w->array("Textbtl").exists(18)) {
        ming = w->textBox("Textbtl", 18).text();
        ming = ming.substr(0, ming.find_first_of("\r\n"));
    }
    ming = plat::Trim(ming);
    return ming.empty() ? tuzhizt.tubiaoti : ming;
}

// A one-line field at least as high as its line in its font: on a small screen a twenty-fifth of it cuts the
// digits in half.
void hangGao(plat::TextBox& b) { b.setHeight(std::max(b.height(), plat::textBoxFit(b).needHeight)); }

// Twips on the screen's pixel rows. Controls stacked edge to edge meet on a pixel only where their edges lie on
// one: rounded apart, a top and a height may give a control one row of the next, which takes the press there.
double zhengXiangsu(double twips) {
    const double px = plat::screen().twipsPerPixelY;
    return std::round(twips / px) * px;
}
// The lower edge of a control as the screen draws it.
double dibian(const plat::Control& k) { return zhengXiangsu(k.top()) + zhengXiangsu(k.height()); }

}  // namespace

plat::FormSlot<Formdysz>& formdysz() {
    static plat::FormSlot<Formdysz> slot;
    return slot;
}

void xianshiFormdysz() {
    plat::FormSlot<Formdysz>& slot = formdysz();
    // Its entries show the sheet of the window it was opened for. While its print runs it stays as it is.
    if (slot.exists() && slot.ptr()->suoshu_.get() != dangqianSuoshu().get()) {
        if (slot.ptr()->dayinzhong_) {
            dayinWuTishi(Dayinzt::DayinZhong);
            return;
        }
        slot.unload();
    }
    slot.get().show();
}

void formdyszGensui() {
    Formdysz* f = formdysz().ptr();
    // Open for another window, it keeps showing that window's paper.
    if (!f || !suoshuDangqian(f->suoshu_)) return;
    ErrorTrap t(kWhereGensui);
    f->xianshiZhizhang(t);
}

void formdyszGuanbi(const FamilyForm& w) {
    Formdysz* f = formdysz().ptr();
    if (!f || !suoshuGuanbi(f->suoshu(), w)) return;
    f->suoshuGuanbi_ = true;
    formdysz().unload();
}

int16_t dyFenshu(const std::string& typed) {
    double v = std::fabs(plat::Val(plat::Left(plat::Trim(typed), 3)));
    // Three characters can still spell a huge number in exponent form: no printer takes more copies than
    // three digits can say.
    v = std::min(std::floor(v), 999.0);
    return static_cast<int16_t>(v < 1 ? 1 : v);
}

plat::PaperArea huituDayinWeizhi(double kuan, double gao, const plat::PaperArea& keda) {
    // The sheet's first mark may lie at its very edge (a note typed there): it goes 5 mm inside the paper at
    // least, which a printer that cannot print the paper's edge reaches too (a PDF may go to one later).
    constexpr double kBian = 5 * 1440 / 25.4;
    const double dx = std::max(0.0, kBian - keda.x), dy = std::max(0.0, kBian - keda.y);
    const plat::PaperArea nei{keda.x + dx, keda.y + dy, keda.width - 2 * dx, keda.height - 2 * dy};
    double bi = 1;
    if (kuan > 0 && gao > 0 && nei.width > 0 && nei.height > 0)
        bi = std::min({1.0, nei.width / kuan, nei.height / gao});
    return {nei.x, nei.y, kuan * bi, gao * bi};
}

int zidingyiJiancha(const std::string& kuan, const std::string& gao) {
    if (kuan.empty() && gao.empty()) return 0;
    if (kuan.empty() || gao.empty()) return 224;
    if (!quanShuzi(kuan)) return 225;
    const double k = plat::Val(kuan);
    if (k < 100 || k > 1200) return 226;
    if (!quanShuzi(gao)) return 227;
    const double g = plat::Val(gao);
    if (g < 50 || g > 1000) return 228;
    return 0;
}

Formdysz::Formdysz() : plat::Form("formdysz") {
    for (const Zu& z : {kZhihao, kFebilu, kFaxi, kColor}) {
        add<plat::Label>(z.label);
        plat::Frame& fr = add<plat::Frame>(z.frame);
        addElement<plat::OptionButton>(z.option, 0, &fr);
    }
    add<plat::Label>("Labelyeshu");
    add<plat::TextBox>("Textyeshu");
    add<plat::Label>("Labelzhihaots");
    add<plat::Label>("Labelwid");
    add<plat::TextBox>("Textwid");
    add<plat::Label>("Labelhei");
    add<plat::TextBox>("Texthei");
    add<plat::CommandButton>("Comqure");
    add<plat::CommandButton>("Comquxi");
    add<plat::RichTextBox>("Rchelp");

    onLoad = [this] { formLoad(); };
    commandButton("Comqure").onClick = [this] { comqure(); };
    commandButton("Comquxi").onClick = [this] { unload(); };
    // What the user does in it acts on its own window, made active first; a close from inside another
    // window's command (opened again for that window) activates nothing.
    beforeEvent = [this] { suoshuJihuo(suoshu_); };
    // It stays above its window.
    setOwner(suoshu_.get());
    // Closed without printing, by its cancel button or its window's close box: the sheet the print command
    // composed goes back to its own window, unless that window is closing or is not the one at work.
    onUnload = [this](int&) {
        if (!dayinle_ && !suoshuGuanbi_ && suoshuDangqian(suoshu_)) dayinQuxiao();
    };
}

void Formdysz::formLoad() {
    ErrorTrap t(kWhereLoad);
    const double W = plat::screen().widthTwips, H = plat::screen().heightTwips;
    const double r = H / 25, c = W / 15, g = W / 30, f = W / 10;
    const auto xk = [&](int k) { return g + k * (f + g); };

    t([&] { setBorderStyle(3); });
    t([&] {
        const double dw = 3.5 * f + 5 * g, dh = 0.82 * H;
        move((W - dw) / 2, (H - dh - 1000) / 2, dw, dh);
    });
    t([&] { setCaption(texts(83)); });

    // The four option groups; the colour group lies hidden on the paper column.
    const Zu zus[] = {kZhihao, kFebilu, kFaxi, kColor};
    for (int zi = 0; zi < 4; ++zi) {
        const Zu& z = zus[zi];
        const int col = zi == 3 ? 0 : zi;
        t([&] {
            plat::Label& l = label(z.label);
            l.setWordWrap(false);
            l.setAutoSize(true);
            l.setBorderStyle(0);
            l.setFontSize(11);
            l.setCaption(zi == 3 ? "" : texts(z.labelText));
            l.setTop(H / 70);
            l.setLeft(xk(col) + f / 2 - l.width() / 2);
        });
        t([&] { frame(z.frame).move(xk(col), H / 70 + r / 2, f, 5.5 * r); });
        t([&] { frame(z.frame).setCaption(""); });
        for (int i = 1; i < z.count; ++i) t([&] { array(z.option).load<plat::OptionButton>(i).setVisible(true); });
        for (int i = 0; i < z.count; ++i)
            t([&] {
                const double dingbian = zhengXiangsu(100 + i * r);
                optionButton(z.option, i).move(40, dingbian, c, zhengXiangsu(100 + (i + 1) * r) - dingbian);
            });
    }
    t([&] {
        label("Labelcolor").setVisible(false);
        frame("Framecolor").setVisible(false);
        frame("Framecolor").setEnabled(false);
    });

    t([&] {
        // The caption on one line; on a narrow screen it moves left rather than past the window's edge.
        plat::Label& l = label("Labelyeshu");
        l.setFontSize(11);
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setCaption(texts(117));
        l.move(std::max(g / 2, std::min(xk(3), scaleWidth() - l.width() - g / 2)), H / 70);
    });
    t([&] {
        const plat::Label& l = label("Labelyeshu");
        plat::TextBox& b = textBox("Textyeshu");
        b.move(xk(3), std::max(H / 70 + r / 2 + r / 5, l.top() + l.height()), c / 2, r / 2);
        hangGao(b);
    });
    const double zhiDi = H / 70 + r / 2 + 5.5 * r;  // bottom of the paper frame
    t([&] {
        plat::Label& l = label("Labelzhihaots");
        l.setFontSize(10);
        l.setCaption(texts(126));
        l.move(g, zhiDi + r, 2 * f, r + 30);
        l.setWordWrap(true);
        plat::growToCaption(l);  // all its lines; the rows below follow it
    });
    // A paper-size field: its caption on one line, the box right behind it.
    const auto ziduanBiaoti = [](plat::Label& l, const char* biaoti) {
        l.setWordWrap(false);
        l.setAutoSize(true);
        l.setCaption(biaoti);
    };
    const auto ziduanKuang = [&](const char* biaoqian, const char* kuang) {
        t([&] {
            const plat::Label& l = label(biaoqian);
            plat::TextBox& b = textBox(kuang);
            b.move(l.left() + l.width(), l.top(), 2 * c / 3, r / 2);
            hangGao(b);
        });
    };
    t([&] {
        plat::Label& l = label("Labelwid");
        ziduanBiaoti(l, "纸张宽度(mm)：");
        const plat::Label& ts = label("Labelzhihaots");
        l.move(g, ts.top() + ts.height());
    });
    ziduanKuang("Labelwid", "Textwid");
    t([&] {
        plat::Label& l = label("Labelhei");
        ziduanBiaoti(l, "纸张高度(mm)：");
        const plat::Label& wl = label("Labelwid");
        const plat::TextBox& tw = textBox("Textwid");
        l.move(g, std::max(dibian(wl), dibian(tw)));
    });
    ziduanKuang("Labelhei", "Texthei");
    t([&] {
        plat::CommandButton& b = commandButton("Comqure");
        b.setCaption(texts(83));
        b.move(xk(1) + f, zhiDi + 1.5 * r + g, 2 * f / 3, r);
    });
    t([&] {
        plat::CommandButton& b = commandButton("Comquxi");
        b.setCaption(texts(128));
        b.move(xk(2) + f, zhiDi + 1.5 * r + g, 2 * f / 3, r);
    });
    t([&] {
        // Below the custom-size rows and below 打印 and 取消: on a wide screen the buttons, a thirtieth of its
        // width below the paper frame, reach lower than the rows, and the help box would take their presses.
        const double top =
            std::max({dibian(textBox("Texthei")), dibian(commandButton("Comqure")), dibian(commandButton("Comquxi"))}) +
            r / 2;
        control("Rchelp").move(100, top, width() - 330, height() - top - 650);
    });

    // Filling from the stored settings.
    t([&] {
        for (int k = 0; k < 5; ++k) {
            plat::OptionButton& o = optionButton("Opzhihao", k);
            o.setCaption("A" + std::to_string(k) + texts(118));
        }
    });
    t([&] {
        for (int i = 0; i < 3; ++i) optionButton("Opfebilu", i).setCaption(texts(119 + i));
        for (int i = 0; i < 3; ++i) optionButton("Opfebilu", i).setValue(i == dayinsz.dyfenbianlv);
    });
    t([&] {
        for (int i = 0; i < 2; ++i) optionButton("opfaxi", i).setCaption(texts(122 + i));
    });
    xianshiZhizhang(t);
    t([&] {
        // Captions longer than the option's share of a small screen widen it within its frame.
        for (const Zu& z : {kZhihao, kFebilu, kFaxi})
            for (int i = 0; i < z.count; ++i)
                plat::growToCaption(optionButton(z.option, i), frame(z.frame).width() - 80);
    });
    t([&] {
        for (int i = 0; i < 2; ++i) optionButton("Opcolor", i).setCaption(texts(124 + i));
        for (int i = 0; i < 2; ++i) optionButton("Opcolor", i).setValue(i == dayinsz.dyyanse);
    });
    t([&] { textBox("Textyeshu").setText(plat::CStr(dayinsz.dyfenshu)); });
    t([&] { textBox("Textwid").setText(dayinsz.zdykuanwenzi); });
    t([&] { textBox("Texthei").setText(dayinsz.zdygaowenzi); });
    t([&] {
        plat::RichTextBox& rc = get<plat::RichTextBox>("Rchelp");
        std::string s;
        for (int n = 129; n <= 134; ++n) s += "    " + texts(n) + "\r\n";
        rc.setText(s);
        rc.setSelStart(0);
        rc.setSelLength(static_cast<long>(plat::Len(s)));
        rc.setSelFontSize(11);
        rc.setSelLength(0);
        rc.setLocked(true);
    });
}

void Formdysz::xianshiZhizhang(ErrorTrap& t) {
    t([&] {
        zhihaoXianshi_ = tuzhizt.zhizhanghao;
        for (int k = 0; k < 5; ++k) optionButton("Opzhihao", k).setValue(k == zhihaoXianshi_);
    });
    t([&] {
        // A laid-out sheet prints in its own orientation, the one its window's page chose: the group shows it
        // and cannot choose another one.
        const bool zengtu = zengtuFangxiang() >= 0;
        const int xianshi = !zengtu ? dayinsz.dyfangxiang : tuzhizt.tuzhifangxiang == 0 ? 1 : 0;
        for (int i = 0; i < 2; ++i) optionButton("opfaxi", i).setValue(i == xianshi);
        frame("Framefaxi").setEnabled(!zengtu);
    });
}

void Formdysz::comqure() {
    // A press while this print runs (the file dialog or a message of it open) prints nothing of its own.
    if (dayinzhong_) {
        dayinWuTishi(Dayinzt::DayinZhong);
        return;
    }
    // The sheet printed is that of the window the dialog was opened from, whichever window is active now.
    // What is printed is what the window shows now: a redraw or an edit since the sheet was composed left it
    // showing another one, which is composed afresh as the window's own print button would. A window gone,
    // or back on its parameter page, has no sheet to print: the dialog closes, printing nothing, and the user
    // is told why.
    const Dayinzt zengtu = suoshuJihuo(suoshu_) ? dayinZhunbei() : Dayinzt::WuChuangkou;
    if (zengtu != Dayinzt::Hao) {
        dayinWuTishi(zengtu);
        unload();
        return;
    }
    // Cleared on every way out before the dialog unloads: an unloaded dialog may be gone at once.
    dayinzhong_ = true;
    ErrorTrap t(kWhereQure);
    Dayinsz& d = dayinsz;
    t([] { cuowujl.tishi.clear(); });
    t([] { canshukuai.tishibz = 0; });
    t([&] {
        d.dyfangxiang = static_cast<int16_t>(xuanzhong(*this, kFaxi) == 0 ? 0 : 1);
        d.dyfangxiangzhi = static_cast<int16_t>(d.dyfangxiang + 1);
    });
    t([&] {
        // Only a paper chosen here: the one shown as its window's is already the window's. Stored, it is the
        // window's (a confirmation the custom size stops has stored it too).
        const int p = xuanzhong(*this, kZhihao);
        if (p == zhihaoXianshi_) return;
        tuzhizt.zhizhanghao = static_cast<int16_t>(p < 0 || p > 4 ? 4 : p);
        zhihaoXianshi_ = tuzhizt.zhizhanghao;
    });
    t([&] {
        d.dyyanse = static_cast<int16_t>(xuanzhong(*this, kColor));
        d.dyyansemoshi = static_cast<int16_t>(d.dyyanse + 1);
    });
    t([&] {
        d.dyfenbianlv = static_cast<int16_t>(xuanzhong(*this, kFebilu));
        d.dyzhiliang = static_cast<int16_t>(-d.dyfenbianlv - 2);
    });
    t([&] { d.dyfenshu = dyFenshu(textBox("Textyeshu").text()); });
    t([&] {
        d.zdykuanwenzi = plat::Trim(textBox("Textwid").text());
        d.zdygaowenzi = plat::Trim(textBox("Texthei").text());
    });
    int cuo = 0;
    t([&] { cuo = zidingyiJiancha(d.zdykuanwenzi, d.zdygaowenzi); });
    if (cuo != 0) {
        t([&] {
            cuowujl.tishi = texts(cuo);
            plat::MsgBox(cuowujl.tishi, plat::vbCritical, texts(135));
        });
        dayinzhong_ = false;
        return;
    }
    plat::Printer& pr = plat::printer();
    // Without a printer the sheet goes into a PDF file the user names; cancelling prints nothing.
    std::string pdf;
    if (!pr.available()) {
        plat::CommonDialog dlg;
        int duihuaCuowu = 0;
        try {
            dlg.dialogTitle = texts(83);
            dlg.filter = texts(1277) + "(*.pdf)";
            dlg.defaultExt = "pdf";
            dlg.showSave();
        } catch (const plat::RuntimeError& e) {
            jiluGaozhi(kWhereQure, e);
            duihuaCuowu = e.number();
        }
        // A cancel is the user's own choice and needs no word; a dialog that failed to ask is told.
        if (duihuaCuowu != 0)
            plat::MsgBox(texts(1272) + "\r\n" + texts(1275) + plat::CStr(duihuaCuowu), plat::vbCritical, texts(135));
        if (dlg.fileName.empty()) {
            dayinzhong_ = false;
            return;
        }
        pdf = dlg.fileName;
        // While the dialog waited, its window may have closed or another one come to be the one at work.
        if (!suoshuJihuo(suoshu_)) {
            dayinzhong_ = false;
            dayinWuTishi(Dayinzt::WuChuangkou);
            unload();
            return;
        }
    }
    dayinle_ = true;
    t([&] { d.dyqueren = 1; });
    // Each step is recorded on its own; the first failure is the one the user is told about.
    int cuowu = 0;
    std::string yuanyin;  // a PDF that did not reach the disk, or a queue that refused the job: which and why
    const auto buzhou = [&](const auto& f) {
        t([&] {
            try {
                f();
            } catch (const plat::RuntimeError& e) {
                if (cuowu == 0) {
                    cuowu = e.number();
                    const bool wenjianCuowu =
                        dynamic_cast<const plat::FileWriteError*>(&e) || cuowu == plat::errPathFileAccess;
                    if (!pdf.empty() && wenjianCuowu) yuanyin = texts(1274) + "\r\n" + wenjianShibai(e, pdf);
                    if (const auto* q = dynamic_cast<const plat::QueueRefusal*>(&e))
                        yuanyin = texts(1381) + q->queue() + "\r\n" + texts(1382) + q->said();
                }
                throw;
            }
        });
    };
    if (!pdf.empty()) buzhou([&] { pr.setOutputFile(pdf); });
    buzhou([&] { pr.setColorMode(d.dyyansemoshi); });
    buzhou([&] { pr.setPrintQuality(d.dyzhiliang); });
    // The composed sheet decides the paper and its orientation, as the dialog shows them: the page holds it
    // whole at its own scale.
    const double kuan = tuzhizt.zhikuan, gao = tuzhizt.zhigao;
    const bool zhi = zengtuFangxiang() >= 0;
    if (zhi) buzhou([&] { pr.setCustomPaperSize(std::min(kuan, gao), std::max(kuan, gao)); });
    buzhou([&] {
        pr.setOrientation(!zhi         ? static_cast<int>(d.dyfangxiangzhi)
                          : kuan > gao ? static_cast<int>(plat::vbPRORLandscape)
                                       : static_cast<int>(plat::vbPRORPortrait));
    });
    buzhou([&] { pr.setDocName(zuoyeMing()); });
    buzhou([&] { pr.setCopies(d.dyfenshu); });
    // The print page's sheet is the paper itself, its marks inside its own margin: it goes from the paper's
    // corner at its true size. The drawing page's sheet is the drawing at the screen's size, larger than the
    // paper on most screens of today: it goes inside the part of the paper the device prints on, shrunk where
    // it would not fit there, so that every picture, dimension, table and note of it is on the paper.
    const bool huituzhi = gongzuozt.chuangkouzhuangtai == kPageDrawing;
    buzhou([&] {
        const plat::PictureBox& p = dq().pictureBox("Picdayin");
        const double w = p.width(), h = p.height();
        plat::PaperArea wei{0, 0, w, h};
        if (huituzhi) wei = huituDayinWeizhi(w, h, pr.printableArea());
        pr.PaintPicture(p.canvas(), wei.x, wei.y, wei.width, wei.height, 0, 0, w, h);
    });
    buzhou([&] { pr.EndDoc(); });
    t([&] {
        if (cuowu != 0) {
            const std::string why = !yuanyin.empty()            ? yuanyin
                                    : cuowu == plat::errPrinter ? texts(1273)
                                                                : texts(1275) + plat::CStr(cuowu);
            plat::MsgBox(texts(1272) + "\r\n" + why, plat::vbCritical, texts(135));
        } else if (!pdf.empty()) {
            plat::MsgBox(texts(1276) + "\r\n" + pdf, plat::vbOKOnly | plat::vbInformation, texts(83));
        }
    });
    dayinzhong_ = false;
    t([&] { unload(); });
}

}  // namespace bj
