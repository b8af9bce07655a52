// An absurd entry, refused or failed, leaves the window drawing as it drew before: an edge-line edit far
// beyond any sheet (huge, negative, overflowing), parameters that pass the draw command's check but no sheet
// holds, the zoom pressed past its ends, from every page they are made on. After each, every way to draw
// again (the toolbar's 绘图, the parameter page's 绘图 with valid values, 示例参数 → 绘图, 坐标图 and its
// CAD output) gives what the same window gives without the entry, and tells nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "coords/formzhebian.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "platform/canvas.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "support/bianji_entry.h"
#include "support/cad_recorder.h"
#include "support/delivered.h"
#include "support/meiyou_dayinji.h"

using namespace bj;

namespace {

// One step of the user's: `bad` marks the absurd entry, which the reference run leaves out.
struct Schritt {
    std::function<void(FamilyWindow&)> tun;
    bool bad = false;
    long meldung = 0;  // the one message the step must tell, when not 0
};

// The routes after an entry (bits in the order of kWege). A new draw with valid values follows every entry; the
// toolbar's 绘图 and 坐标图 draw what the window holds, so they follow the entries that must leave it as before.
constexpr unsigned kNeuGezeichnet = 0b0110, kAlle = 0b1111;

struct Eingabe {
    const char* name;
    int family;
    std::vector<Schritt> schritte;
    unsigned wege = kAlle;
};

struct Weg {
    const char* name;
    std::function<void(FamilyWindow&)> tun;
};

// What a route shows: the page, the output mode, both pictures (place, size and display list), the messages
// told and the lines CAD输出 sends.
struct Bild {
    std::vector<std::string> zeilen;
    bool operator==(const Bild&) const = default;
};

std::string zahl(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

void bild(plat::Form& w, const char* name, std::vector<std::string>& z) {
    plat::PictureBox& p = w.pictureBox(name);
    if (!p.visible()) return;
    z.push_back(std::string(name) + " " + zahl(p.left()) + " " + zahl(p.top()) + " " + zahl(p.width()) + " " +
                zahl(p.height()));
    for (const plat::DrawOp& op : p.canvas().displayList())
        z.push_back("  " + std::to_string(static_cast<int>(op.kind)) + " " + zahl(op.x1) + " " + zahl(op.y1) + " " +
                    zahl(op.x2) + " " + zahl(op.y2) + " " + zahl(op.radius) + " " + op.text);
}

class AbsurdEntry : public support::DeliveredProgramTest, public testing::WithParamInterface<Eingabe> {
public:
    support::MeiyouDayinji meiyou;
    support::CadRecord cad;
    void SetUp() override {
        startDelivered("absurd", 12000, 9000, 0);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setPrintQueues(&meiyou);
        support::recordCad(cad);
    }
    void TearDown() override {
        formzhebian().unload();
        plat::setPrintQueues(nullptr);
        plat::setCadFactory({});
        DeliveredProgramTest::TearDown();
    }

    // Component 1 of the family at its example values, drawn.
    static FamilyWindow& huitu(int family) {
        FamilyWindow& w = open(family);
        pick(w, 1);
        press(w, "Comshilicanshu");
        press(w, "Comhuitu");
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, kPageDrawing);
        return w;
    }
    // The coordinate figure of the first pattern view: hover the view button, then 坐标图.
    static void zuobiaotu(FamilyWindow& w) {
        press(w, "Comxiatu1");
        plat::sim::mouseMove(w.control("Comxiatu1"), 45, 45);
        press(w, "Comzbsj");
    }
    // 修边: the editor shown.
    static void xiubian(FamilyWindow& w) {
        press(w, "Comzhebian");
        ASSERT_TRUE(formzhebian().exists());
    }
    // One edit typed into the open editor's boxes and applied.
    using Bian = support::Bian;
    static void bian(const Bian& b) {
        ASSERT_TRUE(formzhebian().exists());
        support::bian(formzhebian().get(), b);
    }
    // The parameter page with these texts typed in its boxes, then 绘图.
    static void canshu(FamilyWindow& w, const std::vector<std::string>& texte) {
        if (gongzuozt.chuangkouzhuangtai != kPageParameters) press(w, "Comsurucasu");
        press(w, "Comshilicanshu");
        for (size_t i = 0; i < texte.size(); ++i) w.textBox("Text1", static_cast<int>(i + 1)).setText(texte[i]);
        press(w, "Comhuitu");
    }

    // A route taken and what the window shows after it.
    Bild nach(FamilyWindow& w, const Weg& weg) {
        weg.tun(w);
        Bild b;
        for (const auto& m : boxes) b.zeilen.push_back("message: " + m.prompt);
        b.zeilen.push_back("page " + std::to_string(gongzuozt.chuangkouzhuangtai) + " mode " +
                           std::to_string(gongzuozt.shuchumoshi));
        bild(w, "Picture1", b.zeilen);
        bild(w, "Picture2", b.zeilen);
        if (w.control("ComCAD").visible() && gongzuozt.shuchumoshi == kOutputCoordFigure) {
            cad.entities.clear();
            boxes.clear();
            press(w, "ComCAD");
            for (const auto& m : boxes) b.zeilen.push_back("CAD message: " + m.prompt);
            for (const plat::DxfEntity& e : cad.entities)
                b.zeilen.push_back("CAD " + zahl(e.a[0]) + " " + zahl(e.a[1]) + " " + zahl(e.b[0]) + " " +
                                   zahl(e.b[1]));
        }
        boxes.clear();
        return b;
    }

    // The entry's steps (the absurd ones only with mitSchlecht), then the route, in a window of its own.
    Bild lauf(const Eingabe& e, const Weg& weg, bool mitSchlecht) {
        FamilyWindow& w = huitu(e.family);
        for (const Schritt& s : e.schritte) {
            boxes.clear();
            if (!mitSchlecht && s.bad) continue;
            s.tun(w);
            if (s.meldung == 0) continue;
            EXPECT_EQ(boxes.size(), 1u);
            for (const auto& m : boxes) EXPECT_EQ(m.prompt, yuyanwenzi.wenzi[s.meldung]);
        }
        boxes.clear();
        Bild b = nach(w, weg);
        if (formzhebian().exists()) plat::sim::click(formzhebian().get().commandButton("Comexit"));
        w.unload();
        plat::doEvents();
        boxes.clear();
        return b;
    }
};

const std::vector<std::string> kFangyuan{"300", "500", "300", "4", "24"};

const Weg kWege[] = {
    {"toolbar 绘图",
     [](FamilyWindow& w) {
         if (w.control("Comqupihuitu").visible()) AbsurdEntry::press(w, "Comqupihuitu");
     }},
    {"parameter page 绘图 with valid values", [](FamilyWindow& w) { AbsurdEntry::canshu(w, kFangyuan); }},
    {"示例参数 → 绘图",
     [](FamilyWindow& w) {
         if (gongzuozt.chuangkouzhuangtai != kPageParameters) AbsurdEntry::press(w, "Comsurucasu");
         AbsurdEntry::press(w, "Comshilicanshu");
         AbsurdEntry::press(w, "Comhuitu");
     }},
    {"坐标图", [](FamilyWindow& w) { AbsurdEntry::zuobiaotu(w); }},
};

TEST_P(AbsurdEntry, EveryRouteDrawsAfterItAsWithoutIt) {
    const Eingabe& e = GetParam();
    for (size_t k = 0; k < std::size(kWege); ++k) {
        if (!(e.wege & (1u << k))) continue;
        const Weg& weg = kWege[k];
        SCOPED_TRACE(weg.name);
        const Bild soll = lauf(e, weg, false);
        ASSERT_FALSE(HasFatalFailure());
        const Bild ist = lauf(e, weg, true);
        ASSERT_FALSE(HasFatalFailure());
        if (ist == soll) continue;
        // The first line that differs, and the messages told.
        size_t i = 0;
        while (i < ist.zeilen.size() && i < soll.zeilen.size() && ist.zeilen[i] == soll.zeilen[i]) ++i;
        ADD_FAILURE() << "differs at line " << i << ":\n  is:     " << (i < ist.zeilen.size() ? ist.zeilen[i] : "(end)")
                      << "\n  should: " << (i < soll.zeilen.size() ? soll.zeilen[i] : "(end)")
                      << "\n  first line: " << ist.zeilen[0];
    }
}

// The edge: an edit that keeps its points within 100 km is taken, the sheets drawing it at their smallest
// scale; one beyond is refused with the editor's message for a number too large, and nothing moves.
TEST_F(AbsurdEntry, AnEditBeyondAnySheetIsRefused) {
    FamilyWindow& w = huitu(4);
    zuobiaotu(w);
    xiubian(w);
    const auto punkte = [] {
        std::vector<double> v;
        for (long i = lunkuo.lkduanqi[1]; i <= lunkuo.lkduanzhi[1]; ++i)
            v.insert(v.end(), {lunkuo.lkx[i], lunkuo.lky[i]});
        return v;
    };
    const std::vector<double> vorher = punkte();
    bian({0, "3", "5", "1000000000"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1147]);
    EXPECT_EQ(punkte(), vorher);
    boxes.clear();
    bian({0, "3", "5", "10000000"});
    EXPECT_NE(punkte(), vorher);
    for (const auto& m : boxes) EXPECT_NE(m.prompt, yuyanwenzi.wenzi[1147]);
    boxes.clear();
    press(w, "Comsixihuitu");
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

using A = AbsurdEntry;
const auto zbt = [](FamilyWindow& w) { A::zuobiaotu(w); };
const auto xb = [](FamilyWindow& w) { A::xiubian(w); };
const auto paiban = [](FamilyWindow& w) { A::press(w, "Comsixihuitu"); };
const auto yulan = [](FamilyWindow& w) {
    // The preview page: its button is not on the bar; its command word reaches it.
    gongzuozt.minglingci = "yulahuitu";
    w.azgl();
};
// An edit the sheets cannot hold: refused with the editor's message for a number too large.
Schritt edit(A::Bian b) {
    return {[b](FamilyWindow&) { A::bian(b); }, true, 1147};
}
Schritt gedrueckt(const char* knopf, int mal) {
    return {[knopf, mal](FamilyWindow& w) {
                for (int i = 0; i < mal && w.control(knopf).visible() && w.control(knopf).enabled(); ++i)
                    plat::sim::click(w.control(knopf));
            },
            true};
}
Schritt parameter(std::vector<std::string> texte) {
    return {[texte](FamilyWindow& w) { A::canshu(w, texte); }, true};
}

const std::string k1e20 = "99999999999999999999";
const std::string kRiesig = "1" + std::string(300, '0');

const Eingabe kEingaben[] = {
    // The width applied on the drawing page's figure, then again on 排版's.
    {"width 1e20 on the drawing page, again on 排版",
     4,
     {{zbt}, {xb}, edit({0, "3", "5", k1e20}), {paiban}, {zbt}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on the drawing page", 4, {{zbt}, {xb}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on the preview page", 4, {{zbt}, {xb}, {yulan}, edit({0, "3", "5", k1e20})}},
    {"width -1e20 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({0, "3", "5", "-" + k1e20})}},
    {"width 1e300 twice on the drawing page",
     4,
     {{zbt}, {xb}, edit({0, "1", "6", kRiesig}), edit({0, "1", "6", kRiesig})}},
    {"point to x 1e300 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({1, "3", "", "", kRiesig, "5"})}},
    {"point to y -1e20 on the drawing page", 4, {{zbt}, {xb}, edit({1, "3", "", "", "5", "-" + k1e20})}},
    {"move by 1e300 three times on 排版",
     4,
     {{zbt},
      {paiban},
      {xb},
      edit({3, "2", "4", kRiesig, "", "", "45"}),
      edit({3, "2", "4", kRiesig, "", "", "45"}),
      edit({3, "2", "4", kRiesig, "", "", "45"})}},
    {"width 1e20 on the drawing page, family 1", 1, {{zbt}, {xb}, edit({0, "2", "4", k1e20})}},
    {"width 1e20 on 排版, family 6", 6, {{zbt}, {paiban}, {xb}, edit({0, "2", "4", k1e20})}},
    // Parameters the draw command takes but no sheet holds.
    {"parameters 1e300", 4, {parameter({kRiesig, kRiesig, kRiesig, "4", "24"})}, kNeuGezeichnet},
    {"parameters 1e20, then 排版", 4, {parameter({k1e20, k1e20, k1e20, "4", "24"}), {paiban}}, kNeuGezeichnet},
    {"division count 360 and a tiny thickness",
     4,
     {parameter({"300", "500", "300", "0.000001", "360"})},
     kNeuGezeichnet},
    // The zoom pressed past both its ends.
    {"zoom in past its end on 排版", 4, {{zbt}, {paiban}, gedrueckt("Comfada", 90)}},
    {"zoom out past its end on 排版", 4, {{zbt}, {paiban}, gedrueckt("Comsuxi", 90)}},
    {"zoom in past its end on the drawing page", 4, {gedrueckt("Comfada", 90)}, kNeuGezeichnet},
    {"zoom out past its end on the drawing page", 4, {gedrueckt("Comsuxi", 90)}, kNeuGezeichnet},
};

std::string fallname(const testing::TestParamInfo<Eingabe>& i) {
    std::string s;
    for (const char c : std::string(i.param.name))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) s += c;
    return s + "_" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(Entries, AbsurdEntry, testing::ValuesIn(kEingaben), fallname);

}  // namespace
