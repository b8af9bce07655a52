// The redraw bound of the sequence tests: a counted step that takes more redraws than its bound is ended, and
// nothing else is. The presses after it, outside any counted step and in a window opened afresh, run whole
// however many redraws came before them: 展开1 and its coordinate figure give the table a fresh window gives,
// the window ends on that view and figure, and no error is recorded.
#include "fixture.h"

namespace sequence {
namespace {

struct RedrawBoundTest : WindowTest {
    void TearDown() override {
        redraws() = {};
        WindowTest::TearDown();
    }
    // 展开1 and its coordinate figure: the table's texts.
    std::vector<std::string> figure() {
        press(*w, "Comxiatu1");
        coordinates("Comxiatu1");
        return tableTexts();
    }
};

TEST_F(RedrawBoundTest, OnlyTheCountedStepIsEnded) {
    ASSERT_NO_FATAL_FAILURE(startFresh());
    ASSERT_NO_FATAL_FAILURE(draw(4, 4, 0));
    const std::vector<std::string> fresh = figure();
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(bj::cuowujl.errn, 0) << bj::cuowujl.errjilu;

    // A step that takes more redraws than its bound is ended: two views drawn, one redraw allowed.
    RedrawCounter& c = redraws();
    c.bound = 1;
    c.start();
    press(*w, "Comshitu");
    press(*w, "Comxiatu1");
    c.end();
    EXPECT_TRUE(c.tripped) << "a step past its bound went on";

    // What follows, in a window opened afresh, is no step: it runs whole.
    unloadFamilyWindows(1, 7);
    plat::doEvents();
    const int32_t errn = bj::cuowujl.errn;
    ASSERT_NO_FATAL_FAILURE(draw(4, 4, 0));
    EXPECT_EQ(figure(), fresh) << "the coordinate table is not a fresh window's";
    EXPECT_EQ(bj::gongzuozt.dqshitu, 1);
    EXPECT_EQ(bj::gongzuozt.shuchumoshi, bj::kOutputCoordFigure);
    EXPECT_EQ(bj::cuowujl.errn, errn) << "a press cut short: " << bj::cuowujl.errjilu;
}

}  // namespace
}  // namespace sequence
