// The seven computed components checked by what their output means, not by how it looked last time: each
// driven through its family window as a user drives it (example values, perhaps a finer division, the draw,
// every pattern view), then
//  - every dimension text of the pattern drawing is the length it measures on that drawing, at the drawing's
//    scale, cut down to the decimals it shows as every shown value is;
//  - what goes to CAD is the outline the pure computation gives for the entered values, wherever it is put
//    on the CAD sheet (a common shift) and whether an arc goes with its chords or alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/tuzhizt.h"
#include "platform/cadlink.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/testinput.h"
#include "support/cad_recorder.h"
#include "support/delivered.h"
#include "support/delivered_program.h"
#include "support/famwin_fixture.h"
#include "typewin/shell/familywindow.h"
#include "unfold/family567.h"
#include "unfold/jisuan.h"

using namespace bj;

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- dimension texts --------------------------------------------------------------------------------------

// A dimension text read as a value: the number after any label ("L3=", "R"), its shown decimals and what it
// measures. Texts that are no number (point names) are not dimensions.
struct Shown {
    enum Kind { Length, Radius, Angle } kind = Length;
    double value = 0;
    int decimals = 0;
};
bool readShown(std::string t, Shown& w) {
    if (const size_t eq = t.find('='); eq != std::string::npos) t = t.substr(eq + 1);
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    w.kind = Shown::Length;
    if (!t.empty() && t.front() == 'R') w.kind = Shown::Radius, t.erase(0, 1);
    if (const std::string degree = "\xC2\xB0"; t.size() > degree.size() && t.ends_with(degree))
        w.kind = Shown::Angle, t.erase(t.size() - degree.size());
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '-')) return false;
    char* end = nullptr;
    w.value = std::strtod(t.c_str(), &end);
    if (*end != '\0') return false;
    const size_t dot = t.find('.');
    w.decimals = dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
    return true;
}

// Whether `length` shows as `w`: cut down (never rounded up) to the shown decimals, at least one, as a value
// on a shown decimal place is cut; a hair below a whole tenth counts as the tenth, as the floor rule has it.
bool showsAs(const Shown& w, double length) {
    const double step = std::pow(10.0, -std::max(w.decimals, 1));
    return length >= w.value - 1e-6 && length < w.value + step - 1e-9;
}

double sweep(const plat::DrawOp& a) {
    double s = a.end - a.start;
    while (s <= 0) s += 2 * kPi;
    return s;
}

// The lengths of the picture's smooth polylines: lines of one pen joined end to end, through points where the
// way turns by less than 40 degrees and no third line meets (a developed curve drawn as its chords).
std::vector<double> smoothRuns(const std::vector<plat::DrawOp>& ops) {
    struct L {
        double x1, y1, x2, y2;
        long pen;
    };
    std::vector<L> lines;
    for (const auto& o : ops)
        if (o.kind == plat::OpKind::Line && std::hypot(o.x2 - o.x1, o.y2 - o.y1) > 0)
            lines.push_back({o.x1, o.y1, o.x2, o.y2, o.color * 16 + o.width});
    const auto at = [](double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay) < 0.01; };
    // The lines meeting line i at its end `e` (0 start, 1 end): (line, its end there).
    const auto meeting = [&](size_t i, int e) {
        const double x = e ? lines[i].x2 : lines[i].x1, y = e ? lines[i].y2 : lines[i].y1;
        std::vector<std::pair<size_t, int>> m;
        for (size_t j = 0; j < lines.size(); ++j) {
            if (j == i || lines[j].pen != lines[i].pen) continue;
            if (at(x, y, lines[j].x1, lines[j].y1)) m.push_back({j, 0});
            else if (at(x, y, lines[j].x2, lines[j].y2)) m.push_back({j, 1});
        }
        return m;
    };
    const auto dir = [&](size_t i, int from) {  // unit direction of line i leaving its end `from`
        const double dx = lines[i].x2 - lines[i].x1, dy = lines[i].y2 - lines[i].y1, l = std::hypot(dx, dy);
        return from == 0 ? std::pair{dx / l, dy / l} : std::pair{-dx / l, -dy / l};
    };
    std::vector<double> runs;
    std::vector<bool> used(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        double len = std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1);
        int count = 1;
        for (int e : {0, 1}) {  // walk on from either end
            size_t cur = i;
            int out = e;
            for (;;) {
                const auto m = meeting(cur, out);
                if (m.size() != 1 || used[m[0].first]) break;
                const auto [ax, ay] = dir(cur, 1 - out);
                const auto [bx, by] = dir(m[0].first, m[0].second);
                if (ax * bx + ay * by < std::cos(40 * kPi / 180)) break;
                cur = m[0].first;
                out = 1 - m[0].second;
                used[cur] = true;
                len += std::hypot(lines[cur].x2 - lines[cur].x1, lines[cur].y2 - lines[cur].y1);
                ++count;
            }
        }
        if (count > 1) runs.push_back(len);
    }
    return runs;
}

// Every dimension text of a picture against the lengths drawn beside it. A length is measured by a line drawn
// between the text and its neighbouring texts (the dimension line, or the edge labelled in place); an arc's
// length, radius or angle by any arc of the picture. Returns the number of texts checked.
int checkDimensionTexts(const plat::Canvas& c, double tubili, const std::string& where) {
    const auto& ops = c.displayList();
    std::vector<size_t> texts;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == plat::OpKind::RotatedText) texts.push_back(i);
    int checked = 0;
    const std::vector<double> runs = smoothRuns(ops);
    for (size_t n = 0; n < texts.size(); ++n) {
        Shown w;
        const plat::DrawOp& t = ops[texts[n]];
        if (!readShown(t.text, w)) continue;
        ++checked;
        const size_t from = n == 0 ? 0 : texts[n - 1], to = n + 1 < texts.size() ? texts[n + 1] : ops.size();
        std::vector<double> candidates;
        for (size_t i = from; i < to; ++i)
            if (ops[i].kind == plat::OpKind::Line && w.kind != Shown::Angle)
                candidates.push_back(std::hypot(ops[i].x2 - ops[i].x1, ops[i].y2 - ops[i].y1) / tubili);
        if (w.kind == Shown::Length)
            for (double l : runs) candidates.push_back(l / tubili);
        for (const auto& a : ops) {
            if (a.kind != plat::OpKind::Circle || !a.arc) continue;
            // A line on a radius of the arc measures from the arc out to its far end.
            for (size_t i = from; i < to && w.kind == Shown::Length; ++i) {
                const plat::DrawOp& l = ops[i];
                if (l.kind != plat::OpKind::Line) continue;
                const double d1 = std::hypot(l.x1 - a.x1, l.y1 - a.y1), d2 = std::hypot(l.x2 - a.x1, l.y2 - a.y1);
                const double across = std::fabs((l.x2 - l.x1) * (a.y1 - l.y1) - (a.x1 - l.x1) * (l.y2 - l.y1)) /
                                      std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                if (across < 1) candidates.push_back((std::max(d1, d2) - a.radius) / tubili);
            }
            switch (w.kind) {
            case Shown::Length: candidates.push_back(a.radius * sweep(a) / tubili); break;
            case Shown::Radius: candidates.push_back(a.radius / tubili); break;
            case Shown::Angle: candidates.push_back(sweep(a) * 180 / kPi); break;
            }
        }
        const bool ok = std::any_of(candidates.begin(), candidates.end(), [&](double l) { return showsAs(w, l); });
        std::string near;
        for (double l : candidates)
            if (std::fabs(l - w.value) < 0.05 * std::max(1.0, std::fabs(w.value))) near += " " + std::to_string(l);
        EXPECT_TRUE(ok) << where << ": \"" << t.text << "\" measures no length drawn with it (near:" << near << ")";
    }
    return checked;
}

// ---- the outline sent to CAD ------------------------------------------------------------------------------

struct Pt {
    double x = 0, y = 0;
};
double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }
constexpr double kCadTol = 1e-6;

struct Arc {
    Pt m;
    double r = 0, qi = 0, zhi = 0;
    Pt at(double w) const { return {m.x + r * std::cos(w), m.y + r * std::sin(w)}; }
    // Whether p readShown on the arc (on its circle, within its sweep from qi counter-clockwise to zhi).
    bool holds(Pt p) const {
        if (std::fabs(dist(m, p) - r) > kCadTol * std::max(1.0, r)) return false;
        const auto wrap = [](double w) { return std::fmod(std::fmod(w, 2 * kPi) + 2 * kPi, 2 * kPi); };
        const double s = wrap(zhi - qi), a = wrap(std::atan2(p.y - m.y, p.x - m.x) - qi);
        return a <= s + 1e-9 || a >= 2 * kPi - 1e-9;
    }
};
struct Segment {
    Pt a, b;
};

// The lines and arcs of an outline, shifted so that the box round its ink starts at (0, 0).
struct Outline {
    std::vector<Segment> lines;
    std::vector<Arc> arcs;
    void toOrigin() {
        double x0 = std::numeric_limits<double>::max(), y0 = x0;
        const auto see = [&](Pt p) { x0 = std::min(x0, p.x), y0 = std::min(y0, p.y); };
        for (const auto& l : lines) see(l.a), see(l.b);
        for (const auto& b : arcs) {
            see(b.at(b.qi)), see(b.at(b.zhi));
            for (int k = -8; k <= 8; ++k)  // the arc's extreme points where it passes them
                if (const Pt p = b.at(k * kPi / 2); b.holds(p)) see(p);
        }
        for (auto& l : lines) l.a.x -= x0, l.a.y -= y0, l.b.x -= x0, l.b.y -= y0;
        for (auto& b : arcs) b.m.x -= x0, b.m.y -= y0;
    }
};

Outline fromPattern(const unfold::Kuangxian& k) {
    Outline u;
    for (int i = 1; i <= k.xianshu(); ++i) {
        const auto q = static_cast<size_t>(k.qidian[static_cast<size_t>(i)]),
                   z = static_cast<size_t>(k.zhongdian[static_cast<size_t>(i)]);
        u.lines.push_back({{k.x[q], k.y[q]}, {k.x[z], k.y[z]}});
    }
    for (const auto& h : k.hu) u.arcs.push_back({{h.cx, h.cy}, h.r, h.qi, h.zhi});
    u.toOrigin();
    return u;
}

Outline fromCad(const support::CadRecord& r) {
    Outline u;
    for (const auto& e : r.entities) {
        if (e.arc) u.arcs.push_back({{e.a[0], e.a[1]}, e.radius, e.startAngle, e.endAngle});
        else u.lines.push_back({{e.a[0], e.a[1]}, {e.b[0], e.b[1]}});
    }
    u.toOrigin();
    return u;
}

bool same(const Segment& s, const Segment& t) {
    const double tol = kCadTol * std::max(1.0, dist(s.a, s.b));
    return (dist(s.a, t.a) < tol && dist(s.b, t.b) < tol) || (dist(s.a, t.b) < tol && dist(s.b, t.a) < tol);
}
bool same(const Arc& a, const Arc& b) {
    const double tol = kCadTol * std::max(1.0, a.r);
    return dist(a.m, b.m) < tol && std::fabs(a.r - b.r) < tol && dist(a.at(a.qi), b.at(b.qi)) < tol &&
           dist(a.at(a.zhi), b.at(b.zhi)) < tol;
}
// A line is drawn when it is sent as a line or readShown on an arc sent (an arc stands for its chords).
bool covered(const Segment& s, const Outline& u) {
    return std::any_of(u.lines.begin(), u.lines.end(), [&](const Segment& t) { return same(s, t); }) ||
           std::any_of(u.arcs.begin(), u.arcs.end(), [&](const Arc& b) { return b.holds(s.a) && b.holds(s.b); });
}

void compareOutlines(const Outline& want, const Outline& got, const std::string& where) {
    EXPECT_FALSE(got.lines.empty() && got.arcs.empty()) << where << ": nothing sent";
    for (const auto& s : want.lines)
        EXPECT_TRUE(covered(s, got)) << where << ": line (" << s.a.x << ", " << s.a.y << ") - (" << s.b.x << ", "
                                     << s.b.y << ") of the pattern not sent";
    for (const auto& s : got.lines)
        EXPECT_TRUE(covered(s, want)) << where << ": line (" << s.a.x << ", " << s.a.y << ") - (" << s.b.x << ", "
                                      << s.b.y << ") sent is not the pattern's";
    for (const auto& b : want.arcs)
        EXPECT_TRUE(std::any_of(got.arcs.begin(), got.arcs.end(), [&](const Arc& c) { return same(b, c); }))
            << where << ": arc of radius " << b.r << " not sent";
    for (const auto& b : got.arcs)
        EXPECT_TRUE(std::any_of(want.arcs.begin(), want.arcs.end(), [&](const Arc& c) { return same(b, c); }))
            << where << ": arc of radius " << b.r << " sent is not the pattern's";
}

// ---- the cases --------------------------------------------------------------------------------------------

using Values = plat::Arr<double, 0, 30>;  // the entered values as parsed, 1-based
using Compute = std::function<unfold::Kuangxian(const Values&, int view)>;

unfold::Kuangxian a101(const Values& v, int) {
    return zhankai::xieqieguanKuangxian(zhankai::xieqieguanJisuan({v[1], v[2], v[3], v[4], v[5]}));
}
unfold::Kuangxian a201(const Values& v, int) {
    return zhankai::yuanzhuiKuangxian(zhankai::yuanzhuiJisuan({v[1], v[2], v[3]}));
}
unfold::Kuangxian a301(const Values& v, int) {
    return zhankai::yijingwanKuangxian(zhankai::yijingwanJisuan({v[1], v[2], v[3], v[4], v[5], v[6], v[7]}));
}
unfold::Kuangxian a401(const Values& v, int) {
    return zhankai::fangyuanKuangxian(
        zhankai::fangyuanJisuan({v[1], v[2], v[3], v[4], static_cast<int16_t>(std::nearbyint(v[5]))}));
}
unfold::Kuangxian a501(const Values& v, int) {
    return unfold::juxingKuangxian(
        unfold::juxingJisuan(unfold::a501Jisuan({v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]})));
}
unfold::Kuangxian a601(const Values& v, int view) {
    const unfold::A601Canshu c{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
    EXPECT_EQ(unfold::a601Jiancha(c).wenzi, 0);
    const unfold::A601Zhi z = unfold::a601Jisuan(c);
    EXPECT_EQ(unfold::a601Jiancha2(z).wenzi, 0);
    return view == 1 ? unfold::a601Zhiguan(z) : unfold::a601Zhuguan(z);
}
unfold::Kuangxian a701(const Values& v, int) {
    return unfold::a701Kuangxian(unfold::a701Jisuan({v[1], v[2], v[3], v[4]}));
}

// One component on one paper, perhaps with a finer division in parameter box `slot`; `views` are its pattern
// views, `cadViews` those that send an outline to CAD.
struct Case {
    const char* name;
    int family;
    std::vector<int> views, cadViews;
    Compute outline;
    int paper = 4, orientation = 0;  // 0 = A0 .. 4 = A4; 0 landscape, 1 portrait
    int slot = 0;
    const char* value = "";
};

std::string nameOf(const Case& f) {
    return std::string(f.name) + "_A" + std::to_string(f.paper) + (f.slot ? std::string("_") + f.value : "");
}

std::vector<Case> cases() {
    return {
        {"a101", 1, {1}, {1}, a101},
        {"a101", 1, {1}, {1}, a101, 3, 1, 5, "48"},
        {"a201", 2, {1}, {1}, a201},
        {"a301", 3, {1, 2}, {1}, a301},
        {"a301", 3, {1, 2}, {1}, a301, 3, 1, 7, "48"},
        {"a401", 4, {1}, {1}, a401},
        {"a401", 4, {1}, {1}, a401, 3, 1, 5, "48"},
        {"a501", 5, {1}, {1}, a501},
        {"a601", 6, {1, 2}, {1, 2}, a601},
        {"a601", 6, {1, 2}, {1, 2}, a601, 3, 1, 10, "12"},
        {"a701", 7, {1}, {1}, a701},
        {"a701", 7, {1}, {1}, a701, 3, 1, 4, "24"},
    };
}

class Meaning : public support::DeliveredProgramTest, public testing::WithParamInterface<Case> {
protected:
    support::CadRecord cad;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDelivered("meaning", 15360, 11520, 0));
        support::recordCad(cad);
    }
    void TearDown() override {
        plat::setCadFactory({});
        DeliveredProgramTest::TearDown();
    }
    FamilyWindow& drawn(const Case& f) {
        FamilyWindow& w = open(f.family);
        plat::sim::click(w.image("Imaxigmu", 1));
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        press(w, "Comshilicanshu");
        if (f.slot > 0) w.textBox("Text1", f.slot).setText(f.value);
        w.optionButton("Opzhihao", f.paper).setValue(true);
        w.optionButton("Optzfx", f.orientation).setValue(true);
        press(w, "Comhuitu");
        return w;
    }
    // The case drawn, then each of `views` shown by its button and handed to `check`: no message and no
    // error recorded on the way.
    void eachView(const Case& f, const std::vector<int>& views,
                  const std::function<void(FamilyWindow& w, int v, const std::string& view)>& check) {
        FamilyWindow& w = drawn(f);
        ASSERT_TRUE(boxes.empty()) << boxes.front().prompt;
        for (int v : views) {
            const std::string view = "Comxiatu" + std::to_string(v);
            ASSERT_NO_FATAL_FAILURE(press(w, view));
            check(w, v, view);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
    }
};

TEST_P(Meaning, DimensionTextsAreTheLengthsTheyMeasure) {
    const Case& f = GetParam();
    eachView(f, f.views, [&](FamilyWindow& w, int v, const std::string& view) {
        ASSERT_EQ(gongzuozt.dqshitu, v);
        ASSERT_EQ(gongzuozt.shuchumoshi, 1);
        ASSERT_GT(tuzhizt.tubili, 0);
        const int n = checkDimensionTexts(w.pictureBox("Picture1").canvas(), tuzhizt.tubili, nameOf(f) + " " + view);
        EXPECT_GE(n, 3) << view << ": too few dimension texts found";
    });
}

TEST_P(Meaning, OutlineSentToCadIsTheComputedPattern) {
    const Case& f = GetParam();
    eachView(f, f.cadViews, [&](FamilyWindow& w, int v, const std::string& view) {
        cad.entities.clear();
        ASSERT_NO_FATAL_FAILURE(press(w, "ComCAD"));
        Values values;
        for (int i = 1; i <= canshukuai.csgeshu; ++i) values[i] = canshukuai.csshuzhi[i];
        compareOutlines(fromPattern(f.outline(values, v)), fromCad(cad), nameOf(f) + " " + view);
        gongzuozt.shuchumoshi = 1;  // back to the drawing for the next view, as its view button leaves it
    });
}

void PrintTo(const Case& c, std::ostream* os) { *os << nameOf(c); }

INSTANTIATE_TEST_SUITE_P(Components, Meaning, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& i) { return nameOf(i.param); });

}  // namespace
