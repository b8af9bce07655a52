/*
 * Tests for the error log: jilu appends to the number list, count, latest number and log text;
 * ErrorTrap runs callables, catches raised errors and reacts by Handler kind; errtishi shows the
 * pending message. The fixture resets the window records, fills selected entries of the language
 * text table so expected messages are exact, and captures message boxes instead of showing them.
 * Tests rely on SetUp order: records reset first, texts second, box handler last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "platform/seams.h"
#include "support/records.h"
#include "typewin/framework/errlog.h"

using namespace bj;

namespace {
struct ErrLogTest : ::testing::Test {
    std::vector<plat::MsgBoxRequest> boxes;
    void SetUp() override {
        support::resetWindowRecords();
        // Every entry is blanked first, so any text the code reads but the test did not set
        // contributes an empty string to the expected results.
        for (long i = 0; i <= 1500; ++i) yuyanwenzi.wenzi[i] = "";
        yuyanwenzi.wenzi[135] = "错误";
        yuyanwenzi.wenzi[186] = "构件";
        yuyanwenzi.wenzi[189] = "类型";
        yuyanwenzi.wenzi[114] = "视图";
        yuyanwenzi.wenzi[190] = "计算出错";
        yuyanwenzi.wenzi[191] = "参数计算出错";
        yuyanwenzi.wenzi[192] = "处绘图出错";
        // Each request is kept for later checks and answered with vbOK, so no window is needed and
        // errtishi never blocks.
        plat::setMsgBoxHandler([this](const plat::MsgBoxRequest& r) {
            boxes.push_back(r);
            return plat::vbOK;
        });
    }
    // Clearing the handler stops later tests from pushing into the vector of a destroyed fixture.
    void TearDown() override { plat::setMsgBoxHandler({}); }
};
}  // namespace

TEST_F(ErrLogTest, RecordsNumberListCountAndLog) {
    // A positive number is written with a leading blank and a negative one with its sign, then
    // "---", the description and CR LF, as the expected log text shows.
    jilu("  modggsub/huitu   Err.Number：", 13, "类型不匹配", 2);
    jilu("  modggsub/zongguanli  Err.Number：", 9, "下标越界");
    jilu("  x/y  Err.Number：", -5, "neg");
    EXPECT_EQ(cuowujl.errsthao, "13..9.-5.");
    EXPECT_EQ(cuowujl.errn, 3);
    EXPECT_EQ(cuowujl.errbianhao, -5);
    EXPECT_EQ(cuowujl.errjilu,
              "  modggsub/huitu   Err.Number： 13---类型不匹配\r\n"
              "  modggsub/zongguanli  Err.Number： 9---下标越界\r\n"
              "  x/y  Err.Number：-5---neg\r\n");
}

TEST_F(ErrLogTest, CalculationFailureReturnsToParametersAndShowsOneBox) {
    // Window state 3 with a failure while not drawing counts as a calculation failure: the state
    // drops to 2 and a line goes into errbuzhou at the current view (2).
    gongzuozt.chuangkouzhuangtai = 3;
    gongzuozt.leixinghao = 1;
    gongzuozt.zileixinghao = 7;
    gongzuozt.dqshitu = 2;
    ErrorTrap t("  formbj1hb/a107   Err.Number：", Handler::RecordErrchul);
    bool second = false;
    // A trapped failure makes the call return false, yet the trap keeps running later callables
    // under RecordErrchul.
    EXPECT_FALSE(t([] { plat::raiseError(plat::errSubscript); }));
    EXPECT_FALSE(t([] { plat::raiseError(plat::errDivZero); }));
    EXPECT_TRUE(t([&] { second = true; }));
    EXPECT_TRUE(second);
    EXPECT_EQ(cuowujl.errn, 2);
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
    EXPECT_EQ(cuowujl.errbuzhou[2], "类型1－构件7－视图2 计算出错\r\n");
    errtishi();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "参数计算出错");
    EXPECT_EQ(boxes[0].buttons, plat::vbCritical);
    EXPECT_EQ(boxes[0].title, "错误");
    // Showing the message also clears errxiaoxi1, so a second errtishi would show nothing new.
    EXPECT_EQ(cuowujl.errxiaoxi1, 0);
}

TEST_F(ErrLogTest, DrawingFailureNamesTheLastLocationAndKeepsThePage) {
    gongzuozt.chuangkouzhuangtai = 3;
    gongzuozt.dqshitu = 9;  // no per-view line outside 0..6
    // With jisuanzhong set, the failure is taken as a drawing failure: the page state is kept and
    // the prompt names the recorded location.
    cuowujl.jisuanzhong = 2;
    ErrorTrap t("  formbj1hb/a101  Err.Number：", Handler::RecordErrchul);
    t([] { plat::raiseError(plat::errOverflow); });
    EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
    for (long i = 0; i <= 6; ++i) EXPECT_EQ(cuowujl.errbuzhou[i], "");
    errtishi();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "在  formbj1hb/a101  Err.Number：处绘图出错");
}

TEST_F(ErrLogTest, HandlerKinds) {
    struct Case {
        Handler h;
        int errn;
        bool errchulCalled;
        bool ended;
    };
    const Case cases[] = {
        {Handler::Record, 1, false, false},
        {Handler::RecordErrchul, 1, true, false},
        {Handler::ErrchulOnly, 0, true, false},
        {Handler::EndAtOnce, 0, false, true},
    };
    for (const auto& c : cases) {
        // SetUp is called by hand so each case starts from fresh records; TearDown runs only once,
        // after the loop.
        SetUp();
        gongzuozt.chuangkouzhuangtai = 1;
        ErrorTrap t("  w/p   Err.Number：", c.h);
        int after = 0;
        t([] { plat::raiseError(9); });
        // Only EndAtOnce stops the trap, so the second callable runs in every other case.
        t([&] { after = 1; });
        EXPECT_EQ(cuowujl.errn, c.errn);
        EXPECT_EQ(cuowujl.errxiaoxi1 == 1, c.errchulCalled);
        EXPECT_EQ(t.ended(), c.ended);
        EXPECT_EQ(after, c.ended ? 0 : 1);
    }
}

// A flood of failures keeps the first entries of the log and of the number list and counts the rest; the
// location and number are always the latest, since the drawing message names them.
TEST_F(ErrLogTest, TheLogKeepsItsFirstEntriesAndCountsTheRest) {
    const int total = kErrJiluShangxian + 700;
    for (int i = 1; i <= total; ++i) jilu(i == total ? "  last/one  Err.Number：" : "  a/b  Err.Number：", 9, "x");
    EXPECT_EQ(cuowujl.errn, total);
    size_t lines = 0, numbers = 0;
    // Each log entry ends in one CR LF, so counting them counts entries.
    for (size_t p = 0; (p = cuowujl.errjilu.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    // Every entry here has number 9, so each "9." in the list is one kept number.
    for (size_t p = 0; (p = cuowujl.errsthao.find("9.", p)) != std::string::npos; p += 2) ++numbers;
    EXPECT_EQ(lines, static_cast<size_t>(kErrJiluShangxian));
    EXPECT_EQ(numbers, static_cast<size_t>(kErrJiluShangxian));
    EXPECT_EQ(cuowujl.errweizhi, "  last/one  Err.Number：");
    EXPECT_EQ(cuowujl.errbianhao, 9);
}
