/*
 * Checks how duBangzhuHang turns help-file lines into the bangzhuzu tables, which are indexed by
 * language slot, component number and line. A # line opens a component section in slot 0 when the
 * flag is true and in slot 1 when it is false. A $ line opens slot 2, but only with the flag true,
 * and every other line becomes the next numbered row of the open section. Refused headers and
 * lines are counted in cuowujl and reading goes on.
 */
#include <gtest/gtest.h>

#include "model/bangzhuzu.h"
#include "model/cuowujl.h"
#include "support/records.h"
#include "typewin/framework/bangzhu.h"
#include "typewin/framework/errlog.h"

using namespace bj;

namespace {
struct HelpFileTest : ::testing::Test {
    void SetUp() override { support::resetWindowRecords(); }
};
}  // namespace

TEST_F(HelpFileTest, HeadersLanguagesAndLines) {
    ErrorTrap t("  modggsub/formload   Err.Number：");
    duBangzhuHang({"文件说明，不读", "#01 斜截圆管", "第一行", "", " #02 不是标题", "$01 Oblique pipe", "line one",
                   "#1 斜截圆管二", "新行", "#05", "五"},
                  true, t);
    EXPECT_EQ(bangzhuzu.xmbiaoti[0][1], "斜截圆管二");
    EXPECT_EQ(bangzhuzu.xmhangshu[0][1], 1);  // the second section starts again at line 1
    // The repeated header restarts at row 1 and overwrites only that row, so rows 2 and 3 keep ""
    // and " #02 不是标题" from the first section; the indented " #02" line was stored as text, not
    // read as a header.
    EXPECT_EQ(bangzhuzu.xmbangzhu[0][1][1], "新行");
    EXPECT_EQ(bangzhuzu.xmbangzhu[0][1][2], "");
    EXPECT_EQ(bangzhuzu.xmbangzhu[0][1][3], " #02 不是标题");
    EXPECT_EQ(bangzhuzu.xmbiaoti[2][1], "Oblique pipe");
    EXPECT_EQ(bangzhuzu.xmhangshu[2][1], 1);
    EXPECT_EQ(bangzhuzu.xmbiaoti[0][5], "");
    EXPECT_EQ(bangzhuzu.xmhangshu[0][5], 1);
    EXPECT_EQ(cuowujl.errn, 0);
}

TEST_F(HelpFileTest, TraditionalFileKeepsDollarLinesAndEarlierTitles) {
    bangzhuzu.xmbiaoti[1][3] = "舊標題";
    ErrorTrap t("  modggsub/formload   Err.Number：");
    duBangzhuHang({"#03", "$ 不是英文", "#04 圓錐"}, false, t);
    // A header without a title keeps the title stored before reading, and with the flag false the
    // $ line becomes row 1 of component 3.
    EXPECT_EQ(bangzhuzu.xmbiaoti[1][3], "舊標題");
    EXPECT_EQ(bangzhuzu.xmbangzhu[1][3][1], "$ 不是英文");
    EXPECT_EQ(bangzhuzu.xmbiaoti[1][4], "圓錐");
    EXPECT_EQ(bangzhuzu.xmbiaoti[2][3], "");
}

TEST_F(HelpFileTest, RefusedSectionsAndLinesAreRecordedAndReadingGoesOn) {
    std::vector<std::string> lines = {"#30 越界", "a", "b", "#02 二"};
    for (int i = 1; i <= 30; ++i) lines.push_back("行" + std::to_string(i));
    lines.push_back("#03 三");
    ErrorTrap t("  modggsub/formload   Err.Number：");
    duBangzhuHang(lines, true, t);
    // The header of component 30 and its two lines, and lines 29 and 30 of component 2.
    EXPECT_EQ(cuowujl.errn, 5);
    // One "9." is appended per refusal, and component 2 keeps rows 1 to 28 only.
    EXPECT_EQ(cuowujl.errsthao, "9.9.9.9.9.");
    EXPECT_EQ(bangzhuzu.xmhangshu[0][2], 28);
    EXPECT_EQ(bangzhuzu.xmbangzhu[0][2][28], "行28");
    EXPECT_EQ(bangzhuzu.xmbiaoti[0][3], "三");
}
