#include "output/cad.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/cadzt.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/cadlink.h"
#include "platform/seams.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "unfold/dian.h"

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

// A failed transfer: recorded, the link counted as gone, and the user told.
void zubituShibai(int number, const std::string& description) {
    jiluGaozhi(kWhereZubitu, number, description);
    cadzt.cadyilian = 0;
    plat::MsgBox("    " + texts(97) + "\r\n" + texts(98) + "\r\n" + texts(99) + "\r\n" + texts(100) + "\r\n    " +
                     texts(101) + "\r\n",
                 plat::vbOKOnly, texts(216));
}

// The layers of a transfer: the outline a cutter cuts, and the fold lines (bends, not cuts), dashed in
// another colour.
const plat::CadLayer kQiege{"CUT", 7, "CONTINUOUS"};
const plat::CadLayer kZhexian{"FOLD", 1, "DASHED"};

// The corner the coordinate table measures from: the lowest x and the lowest y of the first part's points
// (of all points when no part is described), so that the drawing's points have the table's coordinates.
plat::CadPoint biaoYuandian() {
    const Lunkuo& l = lunkuo;
    long qi = l.lkduanqi[1], zhi = l.lkduanzhi[1];
    if (qi < 1 || zhi < qi || zhi > l.lkdianshu) qi = 1, zhi = l.lkdianshu;
    if (zhi < qi) return {0, 0, 0};
    plat::CadPoint o{l.lkx[qi], l.lky[qi], 0};
    for (long i = qi + 1; i <= zhi; ++i) {
        o[0] = std::min(o[0], l.lkx[i]);
        o[1] = std::min(o[1], l.lky[i]);
    }
    return o;
}

// The stretches of points that an arc of the outline draws (the skip ranges of its point groups): their
// points are labelled, but the lines between them are not cut while the arc is sent.
std::vector<std::pair<long, long>> huDuan() {
    const Lunkuo& l = lunkuo;
    std::vector<std::pair<long, long>> v;
    const long zushu = std::clamp<long>(l.lkzushu, 1, 50);
    for (long g = 1; g <= zushu; ++g) {
        const auto& d = l.lkduanshuju[g];
        if (d[0] != 1) continue;
        const long n = std::clamp<long>(plat::CLng(d[1]), 0, 4);
        for (long c = 0; c < n; ++c) v.emplace_back(plat::CLng(d[2 * c + 3]), plat::CLng(d[2 * c + 4]));
    }
    return v;
}

// Line k joins two neighbouring points of such a stretch.
bool huShang(const std::vector<std::pair<long, long>>& duan, long k) {
    const long a = lunkuo.lkqidian[k], b = lunkuo.lkzhongdian[k];
    const long hou = std::max(a, b);
    if (hou - std::min(a, b) != 1) return false;
    return std::any_of(duan.begin(), duan.end(), [&](const auto& r) { return r.first < hou && hou <= r.second; });
}

// Line k at the table's coordinates, into qi and zhong; false when it does not go (no length, or drawn by an
// arc that goes).
bool xianFa(long k, const plat::CadPoint& o, const std::vector<std::pair<long, long>>& huduan, plat::CadPoint& qi,
            plat::CadPoint& zhong) {
    const Lunkuo& l = lunkuo;
    qi[0] = l.lkx[l.lkqidian[k]] - o[0];
    qi[1] = l.lky[l.lkqidian[k]] - o[1];
    zhong[0] = l.lkx[l.lkzhongdian[k]] - o[0];
    zhong[1] = l.lky[l.lkzhongdian[k]] - o[1];
    return !(std::hypot(zhong[0] - qi[0], zhong[1] - qi[1]) < kWuchang || huShang(huduan, k));
}

// Every line and arc of a transfer is one a CAD program can use. A count beyond the outline's tables is
// checked as far as they go: the transfer then fails there as it would have.
bool keyong(long xianshu, long hushu, const plat::CadPoint& o, const std::vector<std::pair<long, long>>& huduan) {
    plat::CadPoint qi{0, 0, 0}, zhong{0, 0, 0};
    try {
        for (long k = 1; k <= xianshu; ++k)
            if (xianFa(k, o, huduan, qi, zhong) && !plat::cadUsableLine(qi, zhong)) return false;
        for (long i = 1; i <= hushu; ++i) {
            const auto& h = lunkuo.lkhu[i];
            if (!plat::cadUsableArc({h[1] - o[0], h[2] - o[1], 0}, h[3]) || !plat::cadUsable(h[4]) ||
                !plat::cadUsable(h[5]))
                return false;
        }
    } catch (const plat::RuntimeError&) {}
    return true;
}

}  // namespace

void cadDakaiHuida(const plat::CadFileReport& r) {
    if (r.shown == plat::Opened::Yes || r.shown == plat::Opened::Handed) return;
    ErrorTrap t(kWhereZubitu);
    t([&] {
        plat::MsgBox(texts(r.shown == plat::Opened::Failed ? 1278 : 1271) + "\r\n" + r.file,
                     plat::vbOKOnly | plat::vbExclamation, texts(216));
    });
}

std::string cadProgId(int banben) { return banben >= 0 && banben < 5 ? kBanben[banben].progId : ""; }
std::string cadNianLabel(int banben) { return banben >= 0 && banben < 5 ? kBanben[banben].nian : ""; }

void cadlianjie() {
    ErrorTrap t(kWhereLianjie);
    const bool created = t([] { chuangjian(); });
    t([] { cadzt.cadlianbanben = cadzt.cadbanbenhao; });
    if (!created) {
        // Nothing was started: the link keeps its state, and the user learns which folder failed.
        t([] {
            plat::MsgBox(texts(95) + "\r\n" + plat::cadOutputDir(), plat::vbOKOnly | plat::vbExclamation, texts(216));
        });
        return;
    }
    t([] { app().setVisible(true); });
    t([] { cadzt.caddoc = app().ActiveDocument(); });
    t([] { app().setVisible(true); });
    t([] { doc().setWindowState(3); });
    t([] { cadzt.cadyilian = 1; });
    // Nothing shows a connection: the user learns where the drawings go.
    t([] {
        plat::MsgBox(texts(93) + "\r\n" + plat::cadOutputDir() + "\r\n" + texts(94),
                     plat::vbOKOnly | plat::vbInformation, texts(216));
    });
}

void comCADclick() {
    ErrorTrap t(kWhereComCad);
    Gongzuozt& g = gongzuozt;
    uint8_t yuanlai = g.shuchumoshi;
    t([&] { yuanlai = g.shuchumoshi; });
    t([&] { g.shuchumoshi = kOutputCad; });
    t([] {
        if (!gongzuozt.dqchuangkou) plat::raiseError(plat::errObjectNotSet);
        gongzuozt.dqchuangkou->bjzkt();
    });
    t([&] { g.shuchumoshi = yuanlai; });
}

void cadzubitu(int16_t xianshu, int16_t hushu) {
    try {
        const Lunkuo& l = lunkuo;
        const plat::CadPoint o = biaoYuandian();
        const bool hufa = l.lkbianguo == 0 && hushu >= 1;
        // While the arcs go, the lines that an arc stands for stay out: every edge is cut once.
        const std::vector<std::pair<long, long>> huduan = hufa ? huDuan() : std::vector<std::pair<long, long>>{};
        // A drawing no CAD program can use is not sent at all, and nothing is written: the user learns why.
        if (!keyong(xianshu, hufa ? hushu : 0, o, huduan)) {
            plat::MsgBox(texts(1360), plat::vbOKOnly | plat::vbExclamation, texts(216));
            return;
        }
        if (cadzt.cadyilian == 0 || cadzt.cadbanbenhao != cadzt.cadlianbanben) {
            cadzt.cadlianbanben = cadzt.cadbanbenhao;
            chuangjian();
            app().setVisible(true);
            cadzt.caddoc = app().ActiveDocument();
            doc().setWindowState(3);
            cadzt.cadyilian = 1;
        }
        doc().AddLayer(kQiege);
        doc().AddLayer(kZhexian);

        // Two point buffers, reused for every entity.
        plat::CadPoint qi{0, 0, 0}, zhong{0, 0, 0};
        std::shared_ptr<plat::CadEntity> xian;
        for (long k = 1; k <= xianshu; ++k) {
            if (!xianFa(k, o, huduan, qi, zhong)) continue;
            xian = doc().ModelSpace().AddLine(qi, zhong);
            if (!xian) plat::raiseError(plat::errObjectNotSet);
            const bool zhe = l.lkzhexianqi >= 1 && k >= l.lkzhexianqi;
            xian->setLayer(zhe ? kZhexian.name : kQiege.name);
        }
        if (xian) {
            xian->Update();
            xian.reset();
        }
        if (hufa) {
            std::shared_ptr<plat::CadEntity> hu;
            for (long i = 1; i <= hushu; ++i) {
                const auto& h = l.lkhu[i];
                qi[0] = h[1] - o[0];
                qi[1] = h[2] - o[1];
                hu = doc().ModelSpace().AddArc(qi, h[3], h[4], h[5]);
                if (!hu) plat::raiseError(plat::errObjectNotSet);
                hu->setLayer(kQiege.name);
            }
            hu.reset();
        }
        plat::takeCadFileReport();  // only what this transfer reports counts
        app().ZoomExtents();
        // One message names the file the transfer wrote and says what is known now: handed to the desktop's
        // program (its answer comes later), opened, none found, or the one found failed.
        if (const auto r = plat::takeCadFileReport()) {
            int wenzi = 1271;
            switch (r->shown) {
            case plat::Opened::Handed: wenzi = 1383; break;
            case plat::Opened::Yes: wenzi = 96; break;
            case plat::Opened::Failed: wenzi = 1278; break;
            case plat::Opened::NoProgram: break;
            }
            plat::MsgBox(texts(wenzi) + "\r\n" + r->file, plat::vbOKOnly | plat::vbInformation, texts(216));
        }
    } catch (const plat::FileWriteError& e) {
        // The drawing did not reach the disk: which file and why, not a CAD program that would not start.
        jiluGaozhi(kWhereZubitu, e);
        plat::MsgBox(wenjianShibai(e, e.path()), plat::vbOKOnly | plat::vbCritical, texts(216));
    } catch (const plat::RuntimeError& e) {
        zubituShibai(e.number(), e.description());
    } catch (const std::exception& e) {
        zubituShibai(plat::errInvalidCall, e.what());
    }
}

}  // namespace bj
