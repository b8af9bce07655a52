#include "output/cad.h"

#include <memory>

#include "model/cadzt.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/cadlink.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {

constexpr const char* kWhereLianjie = "  modggsub/cadlianjie  Err.Number：";
constexpr const char* kWhereComCad = "  modggsub/comCADclick  Err.Number：";
constexpr const char* kWhereZubitu = "  modggsub /cadzubitu  Err.Number：";

struct Banben {
    const char* progId;
    const char* nian;
};
constexpr Banben kBanben[5] = {
    {"AutoCAD.Application.15.1", "2002"}, {"AutoCAD.Application.16", "2004"}, {"AutoCAD.Application.16.1", "2005"},
    {"AutoCAD.Application.16.2", "2006"}, {"AutoCAD.Application.17", "2007"},
};

// The held application; a link that never created one fails like a call on an unset object.
plat::CadApplication& app() {
    if (!cadzt.cadapp) plat::raiseError(plat::errObjectNotSet);
    return *cadzt.cadapp;
}
plat::CadDocument& doc() {
    if (!cadzt.caddoc) plat::raiseError(plat::errObjectNotSet);
    return *cadzt.caddoc;
}

// Version 5 (or any number without a ProgID) creates nothing and keeps whatever application is held.
void chuangjian() {
    const std::string id = cadProgId(cadzt.cadbanbenhao);
    if (!id.empty()) cadzt.cadapp = plat::CreateObject(id);
}

plat::TextBox& textcad() { return dq().textBox("Textcad"); }

// A failed transfer: recorded, the notice hidden, the link counted as gone, and the user told.
void zubituShibai(int number, const std::string& description) {
    jilu(kWhereZubitu, number, description);
    try {
        textcad().setVisible(false);
    } catch (const plat::RuntimeError&) {}
    cadzt.cadyilian = 0;
    plat::MsgBox("    " + texts(97) + "\r\n" + texts(98) + "\r\n" + texts(99) + "\r\n" + texts(100) + "\r\n    " +
                     texts(101) + "\r\n",
                 plat::vbOKOnly, texts(216));
}

}  // namespace

std::string cadProgId(int banben) { return banben >= 0 && banben < 5 ? kBanben[banben].progId : ""; }
std::string cadNianLabel(int banben) { return banben >= 0 && banben < 5 ? kBanben[banben].nian : ""; }

void cadlianjie() {
    ErrorTrap t(kWhereLianjie);
    t([] {
        plat::TextBox& c = textcad();
        c.setVisible(true);
        c.zOrder(0);
    });
    std::string nian;
    t([&] { nian = cadNianLabel(cadzt.cadbanbenhao); });
    t([&] {
        plat::TextBox& c = textcad();
        c.setText("\r\n\r\n    " + texts(93) + nian + "，" + texts(94));
        c.setForeColor(plat::RGB(255, 0, 255));
    });
    const bool created = t([] { chuangjian(); });
    t([] { cadzt.cadlianbanben = cadzt.cadbanbenhao; });
    if (!created) {
        // The notice stays up and the link keeps its state: nothing was started.
        t([] { plat::MsgBox(texts(95), plat::vbOKOnly); });
        return;
    }
    t([] { app().setVisible(true); });
    t([] { cadzt.caddoc = app().ActiveDocument(); });
    t([] { app().setVisible(true); });
    t([] { doc().setWindowState(3); });
    t([] { cadzt.cadyilian = 1; });
    t([] { textcad().setVisible(false); });
}

void comCADclick() {
    ErrorTrap t(kWhereComCad);
    Gongzuozt& g = gongzuozt;
    uint8_t vorher = g.shuchumoshi;
    t([&] { vorher = g.shuchumoshi; });
    t([&] { g.shuchumoshi = kOutputCad; });
    t([] {
        if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
        gongzuozt.dqchuangkou->bjzkt();
    });
    t([&] { g.shuchumoshi = vorher; });
}

void cadzubitu(int16_t xianshu, int16_t hushu, double xpianyi) {
    try {
        plat::TextBox& c = textcad();
        c.setVisible(true);
        c.zOrder(0);
        const std::string nian = cadNianLabel(cadzt.cadbanbenhao);
        c.setText("\r\n\r\n      " + texts(96) + nian);
        c.setFontSize(18);
        c.setForeColor(plat::RGB(0, 0, 255));
        c.setVisible(true);
        // The window's timer hides the notice at its next tick.
        dq().timer("Timer1").setInterval(2000);

        if (cadzt.cadyilian == 0 || cadzt.cadbanbenhao != cadzt.cadlianbanben) {
            cadzt.cadlianbanben = cadzt.cadbanbenhao;
            chuangjian();
            app().setVisible(true);
            cadzt.caddoc = app().ActiveDocument();
            doc().setWindowState(3);
            cadzt.cadyilian = 1;
        }

        // Two point buffers, reused for every entity.
        plat::CadPoint qi{0, 0, 0}, zhong{0, 0, 0};
        std::shared_ptr<plat::CadEntity> xian;
        for (long k = 1; k <= xianshu; ++k) {
            qi[0] = xpianyi + lunkuo.lkx[lunkuo.lkqidian[k]];
            qi[1] = lunkuo.lky[lunkuo.lkqidian[k]];
            zhong[0] = xpianyi + lunkuo.lkx[lunkuo.lkzhongdian[k]];
            zhong[1] = lunkuo.lky[lunkuo.lkzhongdian[k]];
            xian = doc().ModelSpace().AddLine(qi, zhong);
        }
        if (xian) {
            xian->Update();
            xian.reset();
        }
        if (lunkuo.lkxiugai == 0 && hushu >= 1) {
            std::shared_ptr<plat::CadEntity> hu;
            for (long i = 1; i <= hushu; ++i) {
                const auto& h = lunkuo.lkhu[i];
                qi[0] = xpianyi + h[1];
                qi[1] = h[2];
                hu = doc().ModelSpace().AddArc(qi, h[3], h[4], h[5]);
            }
            hu.reset();
        }
        plat::takeCadFileReport();  // only what this transfer reports counts
        app().ZoomExtents();
        // Where no desktop program took the drawing, the user must learn where it went.
        if (const auto r = plat::takeCadFileReport(); r && !r->shown)
            plat::MsgBox(texts(1271) + "\r\n" + r->file, plat::vbOKOnly | plat::vbInformation, texts(216));
    } catch (const plat::FileWriteError& e) {
        // The drawing did not reach the disk: which file and why, not a CAD program that would not start.
        jilu(kWhereZubitu, e);
        try {
            textcad().setVisible(false);
        } catch (const plat::RuntimeError&) {}
        plat::MsgBox(wenjianShibai(e, e.path()), plat::vbOKOnly | plat::vbCritical, texts(216));
    } catch (const plat::RuntimeError& e) {
        zubituShibai(e.number(), e.description());
    } catch (const std::exception& e) {
        zubituShibai(plat::errInvalidCall, e.what());
    }
}

}  // namespace bj
