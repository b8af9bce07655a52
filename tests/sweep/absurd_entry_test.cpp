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
struct Step {
    std::function<void(FamilyWindow&)> tun;
    bool bad = false;
    long message = 0;  // the one message the step must tell, when not 0
};

// The routes after an entry (bits in the order of kRoutes). A new draw with valid values follows every entry; the
// toolbar's 绘图 and 坐标图 draw what the window holds, so they follow the entries that must leave it as before.
constexpr unsigned kRedrawn = 0b0110, kAllRoutes = 0b1111;

struct Entry {
    const char* name;
    int family;
    std::vector<Step> steps;
    unsigned routes = kAllRoutes;
};

struct Route {
    const char* name;
    std::function<void(FamilyWindow&)> tun;
};

// What a route shows: the page, the output mode, both pictures (place, size and display list), the messages
// told and the lines CAD输出 sends.
struct Drawing {
    std::vector<std::string> lines;
    bool operator==(const Drawing&) const = default;
};

std::string number(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

void capture(plat::Form& w, const char* name, std::vector<std::string>& z) {
    plat::PictureBox& p = w.pictureBox(name);
    if (!p.visible()) return;
    z.push_back(std::string(name) + " " + number(p.left()) + " " + number(p.top()) + " " + number(p.width()) + " " +
                number(p.height()));
    for (const plat::DrawOp& op : p.canvas().displayList())
        z.push_back("  " + std::to_string(static_cast<int>(op.kind)) + " " + number(op.x1) + " " + number(op.y1) + " " +
                    number(op.x2) + " " + number(op.y2) + " " + number(op.radius) + " " + op.text);
}

class AbsurdEntry : public support::DeliveredProgramTest, public testing::WithParamInterface<Entry> {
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
    static void canshu(FamilyWindow& w, const std::vector<std::string>& values) {
        if (gongzuozt.chuangkouzhuangtai != kPageParameters) press(w, "Comsurucasu");
        press(w, "Comshilicanshu");
        for (size_t i = 0; i < values.size(); ++i) w.textBox("Text1", static_cast<int>(i + 1)).setText(values[i]);
        press(w, "Comhuitu");
    }

    // A route taken and what the window shows after it.
    Drawing afterRoute(FamilyWindow& w, const Route& route) {
        route.tun(w);
        Drawing b;
        for (const auto& m : boxes) b.lines.push_back("message: " + m.prompt);
        b.lines.push_back("page " + std::to_string(gongzuozt.chuangkouzhuangtai) + " mode " +
                          std::to_string(gongzuozt.shuchumoshi));
        capture(w, "Picture1", b.lines);
        capture(w, "Picture2", b.lines);
        if (w.control("ComCAD").visible() && gongzuozt.shuchumoshi == kOutputCoordFigure) {
            cad.entities.clear();
            boxes.clear();
            press(w, "ComCAD");
            for (const auto& m : boxes) b.lines.push_back("CAD message: " + m.prompt);
            for (const plat::DxfEntity& e : cad.entities)
                b.lines.push_back("CAD " + number(e.a[0]) + " " + number(e.a[1]) + " " + number(e.b[0]) + " " +
                                  number(e.b[1]));
        }
        boxes.clear();
        return b;
    }

    // The entry's steps (the absurd ones only with withAbsurd), then the route, in a window of its own.
    Drawing runEntry(const Entry& e, const Route& route, bool withAbsurd) {
        FamilyWindow& w = huitu(e.family);
        for (const Step& s : e.steps) {
            boxes.clear();
            if (!withAbsurd && s.bad) continue;
            s.tun(w);
            if (s.message == 0) continue;
            EXPECT_EQ(boxes.size(), 1u);
            for (const auto& m : boxes) EXPECT_EQ(m.prompt, yuyanwenzi.wenzi[s.message]);
        }
        boxes.clear();
        Drawing b = afterRoute(w, route);
        if (formzhebian().exists()) plat::sim::click(formzhebian().get().commandButton("Comexit"));
        w.unload();
        plat::doEvents();
        boxes.clear();
        return b;
    }
};

const std::vector<std::string> kFangyuan{"300", "500", "300", "4", "24"};

const Route kRoutes[] = {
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
    const Entry& e = GetParam();
    for (size_t k = 0; k < std::size(kRoutes); ++k) {
        if (!(e.routes & (1u << k))) continue;
        const Route& route = kRoutes[k];
        SCOPED_TRACE(route.name);
        const Drawing expected = runEntry(e, route, false);
        ASSERT_FALSE(HasFatalFailure());
        const Drawing actual = runEntry(e, route, true);
        ASSERT_FALSE(HasFatalFailure());
        if (actual == expected) continue;
        // The first line that differs, and the messages told.
        size_t i = 0;
        while (i < actual.lines.size() && i < expected.lines.size() && actual.lines[i] == expected.lines[i]) ++i;
        ADD_FAILURE() << "differs at line " << i
                      << ":\n  is:     " << (i < actual.lines.size() ? actual.lines[i] : "(end)")
                      << "\n  should: " << (i < expected.lines.size() ? expected.lines[i] : "(end)")
                      << "\n  first line: " << actual.lines[0];
    }
}

// The edge: an edit that keeps its points within 100 km is taken, the sheets drawing it at their smallest
// scale; one beyond is refused with the editor's message for a number too large, and nothing moves.
TEST_F(AbsurdEntry, AnEditBeyondAnySheetIsRefused) {
    FamilyWindow& w = huitu(4);
    zuobiaotu(w);
    xiubian(w);
    const auto points = [] {
        std::vector<double> v;
        for (long i = lunkuo.lkduanqi[1]; i <= lunkuo.lkduanzhi[1]; ++i)
            v.insert(v.end(), {lunkuo.lkx[i], lunkuo.lky[i]});
        return v;
    };
    const std::vector<double> before = points();
    bian({0, "3", "5", "1000000000"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1147]);
    EXPECT_EQ(points(), before);
    boxes.clear();
    bian({0, "3", "5", "10000000"});
    EXPECT_NE(points(), before);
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
Step edit(A::Bian b) {
    return {[b](FamilyWindow&) { A::bian(b); }, true, 1147};
}
Step pressed(const char* button, int times) {
    return {[button, times](FamilyWindow& w) {
                for (int i = 0; i < times && w.control(button).visible() && w.control(button).enabled(); ++i)
                    plat::sim::click(w.control(button));
            },
            true};
}
Step parameter(std::vector<std::string> values) {
    return {[values](FamilyWindow& w) { A::canshu(w, values); }, true};
}

const std::string k1e20 = "99999999999999999999";
const std::string kHuge = "1" + std::string(300, '0');

const Entry kEntries[] = {
    // The width applied on the drawing page's figure, then again on 排版's.
    {"width 1e20 on the drawing page, again on 排版",
     4,
     {{zbt}, {xb}, edit({0, "3", "5", k1e20}), {paiban}, {zbt}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on the drawing page", 4, {{zbt}, {xb}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({0, "3", "5", k1e20})}},
    {"width 1e20 on the preview page", 4, {{zbt}, {xb}, {yulan}, edit({0, "3", "5", k1e20})}},
    {"width -1e20 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({0, "3", "5", "-" + k1e20})}},
    {"width 1e300 twice on the drawing page", 4, {{zbt}, {xb}, edit({0, "1", "6", kHuge}), edit({0, "1", "6", kHuge})}},
    {"point to x 1e300 on 排版", 4, {{zbt}, {paiban}, {xb}, edit({1, "3", "", "", kHuge, "5"})}},
    {"point to y -1e20 on the drawing page", 4, {{zbt}, {xb}, edit({1, "3", "", "", "5", "-" + k1e20})}},
    {"move by 1e300 three times on 排版",
     4,
     {{zbt},
      {paiban},
      {xb},
      edit({3, "2", "4", kHuge, "", "", "45"}),
      edit({3, "2", "4", kHuge, "", "", "45"}),
      edit({3, "2", "4", kHuge, "", "", "45"})}},
    {"width 1e20 on the drawing page, family 1", 1, {{zbt}, {xb}, edit({0, "2", "4", k1e20})}},
    {"width 1e20 on 排版, family 6", 6, {{zbt}, {paiban}, {xb}, edit({0, "2", "4", k1e20})}},
    // Parameters the draw command takes but no sheet holds.
    {"parameters 1e300", 4, {parameter({kHuge, kHuge, kHuge, "4", "24"})}, kRedrawn},
    {"parameters 1e20, then 排版", 4, {parameter({k1e20, k1e20, k1e20, "4", "24"}), {paiban}}, kRedrawn},
    {"division count 360 and a tiny thickness", 4, {parameter({"300", "500", "300", "0.000001", "360"})}, kRedrawn},
    // The zoom pressed past both its ends.
    {"zoom in past its end on 排版", 4, {{zbt}, {paiban}, pressed("Comfada", 90)}},
    {"zoom out past its end on 排版", 4, {{zbt}, {paiban}, pressed("Comsuxi", 90)}},
    {"zoom in past its end on the drawing page", 4, {pressed("Comfada", 90)}, kRedrawn},
    {"zoom out past its end on the drawing page", 4, {pressed("Comsuxi", 90)}, kRedrawn},
};

std::string caseName(const testing::TestParamInfo<Entry>& i) {
    std::string s;
    for (const char c : std::string(i.param.name))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) s += c;
    return s + "_" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(Entries, AbsurdEntry, testing::ValuesIn(kEntries), caseName);

}  // namespace
