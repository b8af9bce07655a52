/*
 * Tests for the component catalogue. They cover the lookups by family and component (procedure),
 * by name (find) and by family (family). They also check what a procedure does when called on the
 * gallery page: it writes captions, defaults and a count into the parameter block, moves the
 * window to the parameter page and records the gallery as the previous state. All of this works on
 * shared globals, so SetUp restores them to recognisable markers, and tests that make several
 * calls run SetUp again before each one. The handler kinds are exercised directly through define
 * with a row whose second caption cannot be read. TearDown drops any layout routine a test
 * installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "support/records.h"
#include "unfold/components.h"

namespace {

using bj::Handler;
using bj::catalogue::Row;
using bj::catalogue::Slot;

// Marker default for every parameter slot; a slot still holding it after a call was never written.
constexpr double kUntouched = 98765.25;

// Fills the current text table with "<prefix><n>" so every caption shows where it came from.
void fillTexts(const std::string& prefix) {
    // Covers indices 0 to 1500, the same bounds textNumbers must stay in, so text number 1501 in
    // the faulty-row tests falls outside the table.
    for (long n = 0; n <= 1500; ++n) bj::yuyanwenzi.wenzi[n] = prefix + std::to_string(n);
}

class Catalogue : public ::testing::Test {
protected:
    // Builds the state every procedure needs before it acts: gallery page, slots 0 to 15 holding
    // "old<k>" and the marker, and count 15, so any write is visible.
    void SetUp() override {
        support::resetWindowRecords();
        fillTexts("T");
        for (long k = 0; k <= 15; ++k) {
            bj::canshukuai.csmingcheng[k] = "old" + std::to_string(k);
            bj::canshukuai.csmoren[k] = kUntouched;
        }
        bj::canshukuai.csgeshu = 15;
        // Procedures only act on the gallery page; OtherPageStatesChangeNothing shows that calls
        // on any other state leave everything untouched.
        bj::gongzuozt.chuangkouzhuangtai = bj::kPageGallery;
        // Seven is a marker, so a test can tell whether the procedure overwrote the previous state
        // with kPageGallery.
        bj::gongzuozt.qianzhuangtai = 7;
    }
    // Clears the hook so a lambda installed by one test, pointing at its statics, never fires in a
    // later test.
    void TearDown() override { bj::catalogue::setLayoutRoutine(nullptr); }

    // A fixed slot uses its literal alone; any other slot gets the text entry plus the literal.
    // For example, a101's first slot (text 229, literal " ") with prefix "T" gives "T229 ".
    static std::string expectedCaption(const Slot& s, const std::string& prefix = "T") {
        return s.fixed() ? std::string(s.literal) : prefix + std::to_string(s.text) + std::string(s.literal);
    }
};

// Every component type of every family, with component 1 (the computing procedure) included.
TEST_F(Catalogue, SweepOfAllComponentTypes) {
    // The components per family add up to 108, the total the sweep checks at the end.
    const int expectedCounts[] = {25, 22, 14, 17, 9, 6, 15};
    // Window row capacity per family; each row's parameter count must fit within it.
    const int rowsOfWindow[] = {13, 11, 12, 12, 11, 13, 13};
    int total = 0;
    for (int f = 1; f <= 7; ++f) {
        const auto& fam = bj::catalogue::family(f);
        ASSERT_EQ(fam.componentCount, expectedCounts[f - 1]);
        ASSERT_EQ(fam.rowCount, rowsOfWindow[f - 1]);
        ASSERT_EQ(static_cast<int>(fam.rows.size()), fam.componentCount - 1);
        for (int k = 1; k <= fam.componentCount; ++k) {
            SCOPED_TRACE("family " + std::to_string(f) + " component " + std::to_string(k));
            // Each component runs under two text tables, which proves captions are read from the
            // current table at call time rather than stored.
            for (const std::string prefix : {"T", "English "}) {
                // Restores the gallery state and markers; without it the second call would find
                // the parameter page and change nothing.
                SetUp();
                fillTexts(prefix);
                const auto p = bj::catalogue::procedure(f, k);
                ASSERT_TRUE(p.has_value());
                ASSERT_NE(p->call, nullptr);
                const Row& r = *p->row;
                EXPECT_EQ(r.component, k);
                // Component 1 of every family defines at least three parameters, and every other
                // component defines at least four.
                EXPECT_GE(r.count, k == 1 ? 3 : 4);  // the cone has three
                EXPECT_LE(r.count, fam.rowCount);

                p->call();

                EXPECT_EQ(bj::canshukuai.csgeshu, r.count);
                EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, bj::kPageParameters);
                EXPECT_EQ(bj::gongzuozt.qianzhuangtai, bj::kPageGallery);
                // Slot 0 is never written, because parameters occupy slots 1 to count.
                EXPECT_EQ(bj::canshukuai.csmingcheng[0], "old0");
                EXPECT_EQ(bj::canshukuai.csmoren[0], kUntouched);
                for (int s = 1; s <= r.count; ++s) {
                    const Slot& slot = r.slots[static_cast<size_t>(s - 1)];
                    EXPECT_EQ(bj::canshukuai.csmingcheng[s], expectedCaption(slot, prefix)) << "slot " << s;
                    // Each written caption holds at least one non-blank character.
                    EXPECT_FALSE(bj::canshukuai.csmingcheng[s].find_first_not_of(' ') == std::string::npos);
                    EXPECT_EQ(bj::canshukuai.csmoren[s], slot.dflt) << "slot " << s;
                }
                // Slots above the count keep what was there.
                for (int s = r.count + 1; s <= 15; ++s) {
                    EXPECT_EQ(bj::canshukuai.csmingcheng[s], "old" + std::to_string(s));
                    EXPECT_EQ(bj::canshukuai.csmoren[s], kUntouched);
                }
                // Well-formed rows run without logging an error.
                EXPECT_EQ(bj::cuowujl.errn, 0);
                EXPECT_TRUE(bj::cuowujl.errjilu.empty());
            }
            ++total;
        }
    }
    // Every component of all seven families was visited: 25+22+14+17+9+6+15.
    EXPECT_EQ(total, 108);
}

// Values the catalogue tables single out: signs, fractions, fixed captions, text numbers out of order.
TEST_F(Catalogue, ExampleValuesAndCaptionsAsTabled) {
    struct Case {
        const char* name;
        int slot;
        const char* caption;  // with texts(n) shown as "T<n>"
        double dflt;
    };
    // Captions are compared exactly, trailing spaces included, because the spaces belong to each
    // slot's literal. Text numbers need not rise with the slot: a701 slot 3 uses 1032 and slot 4
    // uses 1031.
    const Case cases[] = {
        {"a101", 1, "T229 ", 350},
        {"a101", 5, "T233 ", 24},
        {"a201", 1, "T478  ", 300},
        {"a301", 2, "T616  ", 200},
        {"a401", 2, "T755 ", 500},
        {"a501", 6, "T841 ", -150},
        {"a501", 7, "T842 ", 210},
        {"a601", 6, "T915  ", 65},
        {"a701", 3, "T1032 ", 12},
        {"a701", 4, "T1031 ", 12},
        {"a109", 3, "T320 ", -240},
        {"a109", 5, "T322 ", -120},
        {"a109", 7, "T324  ", -150},
        {"a104", 1, "T243 ", 300},
        {"a107", 1, "T243  ", 400},
        {"a113", 3, "T243  ", 300},
        {"a110", 8, "T339  ", 24},
        {"a117", 7, "T416 ", -80},
        {"a124", 1, "T1201 L  ", 3000},
        {"a124", 13, "T1212 n  ", 48},
        {"a124", 8, "T1208 R2 ", 2500},
        {"a122", 4, "T257 ", 500},
        {"a123", 4, "T257 ", 600},
        {"a125", 5, "T1226 h  ", 200},
        {"a206", 4, "T499  ", -100},
        {"a204", 2, "T479 ", 360},
        {"a202", 3, "T479  ", 250},
        {"a216", 6, "T587 ", -50},
        {"a218", 5, "T586 ", -55},
        {"a222", 2, "T1232 w1 ", 520},
        {"a222", 4, "T1331 w2 ", 360},  // the top mouth's short axis, told apart from the bottom one's
        {"a214", 4, "T247 ", 4},
        {"a220", 1, "T1214 d1 ", 2000},
        {"a314", 2, "T1239 d2 ", 300},
        {"a314", 4, "T1240 L  ", 500},
        {"a314", 5, "T1241 a  ", 40},
        {"a314", 6, "T1242 Lp ", 100},
        {"a305", 1, "T615 ", 300},
        {"a305", 10, "T653  ", 16},
        {"a417", 5, "T808 ", -622.8},
        {"a417", 6, "T809 ", 0},
        {"a417", 7, "T1184  ", 6.5},
        {"a414", 5, "T816", 400},
        {"a414", 6, "T817", 300},
        {"a414", 7, "T818 ", -200},
        {"a415", 5, "T823", 400},
        {"a415", 6, "T824", 350},
        {"a416", 7, " 矩形圆角内半径 r  ", 50},
        {"a502", 6, "T845  ", -22},
        {"a505", 6, "T862 ", -400},
        {"a506", 6, "T841 ", -350},
        {"a507", 8, "T863 ", -80},
        {"a508", 9, "T883 ", -120},
        {"a509", 8, "T895  ", 12},
        {"a604", 13, "T975 ", 8},
        {"a606", 1, "T998 ", 1500},
        {"a702", 3, "T1032 ", 12},
        {"a702", 4, "T1031 ", 12},
        {"a704", 4, "T1056 ", 8},
        {"a703", 4, "T1043 ", 8},
        {"a710", 6, "T1076 ", 6},
        {"a711", 7, "T1076  ", 6},
        {"a713", 1, " 圆口内半径 R1 ", 1184},
        {"a713", 3, " 渐开线后段内半径 R3  ", 1594},
        {"a713", 11, " 弧长等分数 n  ", 24},
        {"a714", 8, "T1196 t  ", 0.28},
        {"a715", 5, "T1196 t  ", 0.28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " slot " + std::to_string(c.slot));
        // Each case needs a fresh gallery state, because the previous call left the window on the
        // parameter page.
        SetUp();
        const auto p = bj::catalogue::find(c.name);
        ASSERT_TRUE(p.has_value());
        p->call();
        EXPECT_EQ(bj::canshukuai.csmingcheng[c.slot], c.caption);
        EXPECT_EQ(bj::canshukuai.csmoren[c.slot], c.dflt);
    }
    // Counts at the ends of the ranges.
    const std::pair<const char*, int> counts[] = {{"a112", 5}, {"a124", 13}, {"a210", 11}, {"a303", 12},
                                                  {"a309", 7}, {"a508", 11}, {"a604", 13}, {"a713", 11},
                                                  {"a702", 4}, {"a201", 3},  {"a601", 10}, {"a501", 8}};
    // find is dereferenced without a check, so each of these names must resolve.
    for (const auto& [name, n] : counts) EXPECT_EQ(bj::catalogue::find(name)->row->count, n) << name;
}

TEST_F(Catalogue, NamesAndLocationTexts) {
    struct Case {
        const char* name;
        int family, component;
        const char* where;
    };
    // The location texts are compared character for character, so each procedure's spacing must
    // match its entry exactly.
    const Case cases[] = {
        {"a101", 1, 1, "  formbj1hb/a101   Err.Number："},     {"a102", 1, 2, "  formbj1hb/a102  Err.Number："},
        {"a119z3", 1, 19, "  formbj1hb/a119z3  Err.Number："}, {"a120z3", 1, 20, "  formbj1hb/a120z3  Err.Number："},
        {"a125", 1, 25, "  formbj1hb/a125  Err.Number："},     {"a201", 2, 1, "  formbj2hb/a201  Err.Number："},
        {"a222", 2, 22, "  formbj2hb/a222  Err.Number："},     {"a301", 3, 1, "  formbj3hb/a30  Err.Number："},
        {"a302", 3, 2, "  formbj3hb/a302  Err.Number："},      {"a401", 4, 1, "  formbj4hb/a401  Err.Number："},
        {"a417", 4, 17, "  formbj4hb/a417  Err.Number："},     {"a501", 5, 1, "  formbj5hb/a501  Err.Number："},
        {"a502", 5, 2, "  formbj5hb/a502   Err.Number："},     {"a509", 5, 9, "  formbj5hb/a509  Err.Number："},
        {"a601", 6, 1, "  formbj6hb/a601   Err.Number："},     {"a604", 6, 4, "  formbj6hb/a604   Err.Number："},
        {"a701", 7, 1, "  formbj7hb/a701   Err.Number："},     {"a704", 7, 4, "  formbj7hb/a704   Err.Number："},
        {"a703z1", 7, 5, "  formbj7hb/a703z1   Err.Number："}, {"a707z1", 7, 7, "  formbj7hb/a707z1   Err.Number："},
        {"a711", 7, 11, "  formbj7hb/a711   Err.Number："},    {"a712", 7, 12, "  formbj7hb/a712  Err.Number："},
        {"a713", 7, 13, "  formbj7hb/a713  Err.Number："},     {"a715", 7, 15, "  formbj7hb/a715  Err.Number："},
    };
    for (const Case& c : cases) {
        const auto p = bj::catalogue::find(c.name);
        ASSERT_TRUE(p.has_value()) << c.name;
        EXPECT_EQ(p->family, c.family) << c.name;
        EXPECT_EQ(p->component, c.component) << c.name;
        EXPECT_EQ(p->where, c.where) << c.name;
        // The name lookup and the family/component lookup must land on the same procedure.
        EXPECT_EQ(bj::catalogue::procedure(c.family, c.component)->name, c.name);
    }
    // The suffixed procedures replace the plain names; nothing answers to those.
    for (const char* absent : {"a119", "a120", "a705", "a707", "a703z2", "a126", "a223", "a000", ""})
        EXPECT_FALSE(bj::catalogue::find(absent).has_value()) << absent;
    // Out-of-range pairs: families 0 and 8, component 0, and one past each family's last component
    // (26, 23, 15, 18, 10, 7, 16).
    for (const auto& [f, k] :
         {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 26}, {2, 23}, {3, 15}, {4, 18}, {5, 10}, {6, 7}, {7, 16}})
        EXPECT_FALSE(bj::catalogue::procedure(f, k).has_value()) << f << "/" << k;

    // Every other name is a, the family digit and the component in two digits.
    const std::set<std::string> suffixed = {"a119z3", "a120z3", "a703z1", "a707z1"};
    // Across all families, no two components share a name.
    std::set<std::string> seen;
    for (int f = 1; f <= 7; ++f) {
        for (int k = 1; k <= bj::catalogue::family(f).componentCount; ++k) {
            const std::string name(bj::catalogue::procedure(f, k)->name);
            EXPECT_TRUE(seen.insert(name).second) << name;
            if (suffixed.count(name)) continue;
            // For example, family 2 component 7 gives "a207", and family 1 component 12 gives
            // "a112".
            const std::string expect = "a" + std::to_string(f) + (k < 10 ? "0" : "") + std::to_string(k);
            EXPECT_EQ(name, expect);
        }
    }
    // The computing procedures are reached through the unfolding code's own functions.
    EXPECT_EQ(bj::catalogue::procedure(1, 1)->call, &bj::a101);
    EXPECT_EQ(bj::catalogue::procedure(7, 1)->call, &bj::a701);
    EXPECT_EQ(bj::catalogue::procedure(5, 9)->call, &bj::a509);
}

// The departures from the usual handler are exactly these six procedures.
TEST_F(Catalogue, HandlerKindsOfTheProcedures) {
    for (int f = 1; f <= 7; ++f) {
        for (int k = 1; k <= bj::catalogue::family(f).componentCount; ++k) {
            const auto p = bj::catalogue::procedure(f, k);
            // RecordErrchul is the default for every procedure not named below. The names below
            // give one ErrchulOnly, three EndAtOnce and two Record procedures.
            Handler expected = Handler::RecordErrchul;
            if (p->name == "a104") expected = Handler::ErrchulOnly;
            if (p->name == "a122" || p->name == "a124" || p->name == "a125") expected = Handler::EndAtOnce;
            if (p->name == "a703" || p->name == "a704") expected = Handler::Record;
            EXPECT_EQ(p->row->handler, expected) << p->name;
            // a302 is the only procedure whose row asks for the window to be laid out.
            EXPECT_EQ(p->row->further == bj::catalogue::Further::LayOutWindow, p->name == "a302") << p->name;
        }
    }
}

// A procedure called outside the gallery changes nothing at all.
TEST_F(Catalogue, OtherPageStatesChangeNothing) {
    // Every state but gallery (1) is tried, including 0.
    for (int state : {0, 2, 3, 4, 5}) {
        for (int f = 1; f <= 7; ++f) {
            // Component 1 of each family computes and draws its pattern outside page state 1 (the unfolding
            // tests cover it); the catalogue's own components only define their parameters.
            for (int k = 2; k <= bj::catalogue::family(f).componentCount; ++k) {
                SetUp();
                int layouts = 0;
                // The installed lambda captures nothing, so it reaches this iteration's counter
                // through a static pointer that is reset on each pass.
                static int* counter = nullptr;
                counter = &layouts;
                bj::catalogue::setLayoutRoutine([] { ++*counter; });
                bj::gongzuozt.chuangkouzhuangtai = static_cast<uint8_t>(state);
                bj::catalogue::procedure(f, k)->call();
                EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, state);
                EXPECT_EQ(bj::gongzuozt.qianzhuangtai, 7);
                EXPECT_EQ(bj::canshukuai.csgeshu, 15);
                for (long s = 0; s <= 15; ++s) {
                    EXPECT_EQ(bj::canshukuai.csmingcheng[s], "old" + std::to_string(s));
                    EXPECT_EQ(bj::canshukuai.csmoren[s], kUntouched);
                }
                // Outside the gallery, even a302 must not lay the window out.
                EXPECT_EQ(layouts, 0);
                EXPECT_EQ(bj::cuowujl.errn, 0);
            }
        }
    }
}

// a302 lays the window out itself, once the block is filled and the page state is 2.
TEST_F(Catalogue, A302LaysTheWindowOut) {
    // These are static because the layout lambda captures nothing; it records what it saw at the
    // moment it ran.
    static int calls;
    static int stateSeen;
    static int countSeen;
    calls = 0;
    bj::catalogue::setLayoutRoutine([] {
        ++calls;
        stateSeen = bj::gongzuozt.chuangkouzhuangtai;
        countSeen = bj::canshukuai.csgeshu;
    });
    bj::catalogue::find("a302")->call();
    EXPECT_EQ(calls, 1);
    // Seeing state 2 and count 10 inside the routine shows that a302 fills the block and changes
    // the page before it lays the window out, not after.
    EXPECT_EQ(stateSeen, 2);
    EXPECT_EQ(countSeen, 10);
    EXPECT_EQ(bj::gongzuozt.qianzhuangtai, bj::kPageGallery);
    // None of these other procedures calls the layout routine, so the count stays at one.
    for (const char* other : {"a303", "a101", "a509", "a713"}) {
        SetUp();
        bj::catalogue::find(other)->call();
    }
    EXPECT_EQ(calls, 1);
}

// a509 is callable on its own, as the family-5 window's public member, with the same effect.
TEST_F(Catalogue, A509AsPublicMember) {
    // Calling the free function directly must match going through the catalogue: eight slots,
    // defaults and the page change.
    bj::a509();
    EXPECT_EQ(bj::canshukuai.csgeshu, 8);
    EXPECT_EQ(bj::canshukuai.csmingcheng[1], "T837 ");
    EXPECT_EQ(bj::canshukuai.csmoren[2], 400);
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, bj::kPageParameters);
    EXPECT_EQ(bj::gongzuozt.qianzhuangtai, bj::kPageGallery);
}

// The registry decides which components compute, by family and component: the draw command and the drawing
// driver ask it, and a computing component's procedure is the one it names. a509 reaches the window through
// its row, as every other defining component.
TEST_F(Catalogue, RegistryKeyedByFamilyAndComponent) {
    // Indexed by family minus one; only component 1 of each family should point here.
    const bj::catalogue::Proc computing[] = {&bj::a101, &bj::a201, &bj::a301, &bj::a401,
                                             &bj::a501, &bj::a601, &bj::a701};
    for (int f = 1; f <= 7; ++f) {
        // Runs from 0 to one past kMaxComponents, so both edges outside every family's range are
        // probed.
        for (int k = 0; k <= bj::catalogue::kMaxComponents + 1; ++k) {
            SCOPED_TRACE("family " + std::to_string(f) + " component " + std::to_string(k));
            const auto p = bj::catalogue::procedure(f, k);
            const bool inRange = k >= 1 && k <= bj::catalogue::family(f).componentCount;
            ASSERT_EQ(p.has_value(), inRange);
            // computes answers true only for component 1, and answers false for any component
            // outside a family's range.
            EXPECT_EQ(bj::catalogue::computes(f, k), k == 1);
            if (!p) continue;
            EXPECT_EQ(p->row->component, k);
            EXPECT_EQ(p->call == computing[f - 1], k == 1);
        }
    }
    EXPECT_FALSE(bj::catalogue::computes(0, 1));
    EXPECT_FALSE(bj::catalogue::computes(8, 1));
    EXPECT_EQ(bj::catalogue::procedure(5, 9)->call, &bj::a509);
}

// A faulty row (a text number beyond the table) under each handler kind.
TEST_F(Catalogue, HandlerKindsWithAFaultyRow) {
    struct Case {
        Handler handler;
        bool logged;     // one entry in the error log
        bool errchul;    // the pending calculation message is raised
        bool completes;  // count, defaults and page change still happen
    };
    // Each handler kind's expected outcome when the second caption fails.
    const Case cases[] = {
        {Handler::RecordErrchul, true, true, true},
        {Handler::Record, true, false, true},
        {Handler::ErrchulOnly, false, true, true},
        {Handler::EndAtOnce, false, false, false},
    };
    const std::string where = "  formbj9hb/a999  Err.Number：";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handler));
        SetUp();
        // Slot 2 uses text number 1501, one past the filled table, so the failure comes after slot
        // 1's caption is written and before slot 3's.
        const Row faulty(9, "a999", 3, {Slot{10, " ", 1.5}, Slot{1501, " ", -2}, Slot{12, "  ", 3}}, c.handler);
        bj::catalogue::define(faulty, where);

        EXPECT_EQ(bj::canshukuai.csmingcheng[1], "T10 ");
        // A failed caption is not written at all, so the slot keeps its earlier "old2".
        EXPECT_EQ(bj::canshukuai.csmingcheng[2], "old2");  // the failing caption keeps its text
        EXPECT_EQ(bj::cuowujl.errn, c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(bj::cuowujl.errweizhi, where);
            EXPECT_EQ(bj::cuowujl.errbianhao, 9);
            EXPECT_EQ(bj::cuowujl.errsthao, "9.");
            // The log entry starts with the location text followed by " 9---" and ends with CRLF.
            EXPECT_EQ(bj::cuowujl.errjilu.rfind(where + " 9---", 0), 0u) << bj::cuowujl.errjilu;
            EXPECT_EQ(bj::cuowujl.errjilu.substr(bj::cuowujl.errjilu.size() - 2), "\r\n");
        } else {
            EXPECT_TRUE(bj::cuowujl.errweizhi.empty());
            EXPECT_TRUE(bj::cuowujl.errsthao.empty());
            EXPECT_TRUE(bj::cuowujl.errjilu.empty());
        }
        // Only handlers that call errchul raise the calculation message.
        EXPECT_EQ(bj::cuowujl.errxiaoxi1, c.errchul ? 1 : 0);
        if (c.completes) {
            EXPECT_EQ(bj::canshukuai.csmingcheng[3], "T12  ");
            EXPECT_EQ(bj::canshukuai.csgeshu, 3);
            EXPECT_EQ(bj::canshukuai.csmoren[1], 1.5);
            EXPECT_EQ(bj::canshukuai.csmoren[2], -2);
            EXPECT_EQ(bj::canshukuai.csmoren[3], 3);
            EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, bj::kPageParameters);
            // errchul put the window back to parameter entry during the captions: that is what is kept.
            EXPECT_EQ(bj::gongzuozt.qianzhuangtai, c.errchul ? bj::kPageParameters : bj::kPageGallery);
        } else {
            // EndAtOnce stops at the failure: slot 3, the count, the defaults and both page states
            // keep their markers.
            EXPECT_EQ(bj::canshukuai.csmingcheng[3], "old3");
            EXPECT_EQ(bj::canshukuai.csgeshu, 15);
            EXPECT_EQ(bj::canshukuai.csmoren[1], kUntouched);
            EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, bj::kPageGallery);
            EXPECT_EQ(bj::gongzuozt.qianzhuangtai, 7);
        }
        // Slot 4 lies above the count of 3, so it is never written under any handler.
        EXPECT_EQ(bj::canshukuai.csmoren[4], kUntouched);
    }
}

// With a sheet layout done since the draw command, errchul raises the drawing message and leaves the page
// state alone, so the procedure records the gallery state it left.
TEST_F(Catalogue, FailureAfterSheetLayoutKeepsPreviousStateOne) {
    // The non-zero value marks a sheet layout as done, which makes errchul raise the drawing
    // message instead.
    bj::cuowujl.jisuanzhong = 1;
    // A two-slot row whose first caption fails immediately.
    const Row faulty(9, "a999", 2, {Slot{1501, " ", 1}, Slot{12, " ", 2}});
    bj::catalogue::define(faulty, "  x  Err.Number：");
    EXPECT_EQ(bj::cuowujl.errxiaoxi2, 1);
    EXPECT_EQ(bj::cuowujl.errxiaoxi1, 0);
    EXPECT_EQ(bj::gongzuozt.qianzhuangtai, bj::kPageGallery);
    EXPECT_EQ(bj::gongzuozt.chuangkouzhuangtai, bj::kPageParameters);
}

// Captions are read when the component is picked: a language switch shows after the next pick, and the
// fixed captions never follow it.
TEST_F(Catalogue, CaptionsFollowTheLanguageAtPickTime) {
    // First pick, made while the table reads "T<n>".
    bj::catalogue::find("a416")->call();
    fillTexts("E");
    // Switching the table alone does not rewrite captions that were already written.
    EXPECT_EQ(bj::canshukuai.csmingcheng[1], "T585  ");
    // The window must be put back on the gallery page, or the next call changes nothing.
    bj::gongzuozt.chuangkouzhuangtai = bj::kPageGallery;
    bj::catalogue::find("a416")->call();
    EXPECT_EQ(bj::canshukuai.csmingcheng[1], "E585  ");
    // Fixed captions come from the literal alone, so a table switch cannot reach them.
    EXPECT_EQ(bj::canshukuai.csmingcheng[7], " 矩形圆角内半径 r  ");
    // An empty text entry leaves the literal alone.
    bj::yuyanwenzi.wenzi[243] = "";
    bj::gongzuozt.chuangkouzhuangtai = bj::kPageGallery;
    bj::catalogue::find("a102")->call();
    EXPECT_EQ(bj::canshukuai.csmingcheng[1], " ");
}

// A 6-parameter component after a 10-parameter one: slots 7 to 10 keep the earlier component's data.
TEST_F(Catalogue, FewerParametersLeaveHigherSlots) {
    // a106 fills ten slots, so slots 7 to 10 hold its captions and defaults.
    bj::catalogue::find("a106")->call();
    bj::gongzuozt.chuangkouzhuangtai = bj::kPageGallery;
    // a102 writes only slots 1 to 6 and sets the count to 6.
    bj::catalogue::find("a102")->call();
    EXPECT_EQ(bj::canshukuai.csgeshu, 6);
    EXPECT_EQ(bj::canshukuai.csmoren[6], 16);
    EXPECT_EQ(bj::canshukuai.csmoren[7], 80);  // a106 slot 7
    EXPECT_EQ(bj::canshukuai.csmingcheng[10], "T248 ");
    EXPECT_EQ(bj::canshukuai.csmoren[10], 24);
    // Slot 11 lies beyond both components' counts, so it keeps the marker.
    EXPECT_EQ(bj::canshukuai.csmoren[11], kUntouched);
}

TEST_F(Catalogue, TextNumbersCoverEveryCaption) {
    // The sorted, duplicate-free list of text numbers that the captions read.
    const auto numbers = bj::catalogue::textNumbers();
    ASSERT_FALSE(numbers.empty());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_GE(numbers.front(), 0);
    EXPECT_LE(numbers.back(), 1500);
    std::set<int> used;
    int fixedCaptions = 0;
    for (int f = 1; f <= 7; ++f) {
        for (int k = 1; k <= bj::catalogue::family(f).componentCount; ++k) {
            const Row& r = *bj::catalogue::procedure(f, k)->row;
            for (int s = 0; s < r.count; ++s) {
                if (r.slots[static_cast<size_t>(s)].fixed()) ++fixedCaptions;
                else used.insert(r.slots[static_cast<size_t>(s)].text);
            }
        }
    }
    // The list must be exactly the set of text numbers used by non-fixed slots, with no extra
    // numbers and none missing.
    EXPECT_EQ(std::vector<int>(used.begin(), used.end()), numbers);
    EXPECT_EQ(fixedCaptions, 12);  // a416 slot 7 and the eleven captions of a713
    for (int n : {229, 243, 755, 1031, 1032, 1212, 1242})
        EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), n)) << n;
}

}  // namespace
