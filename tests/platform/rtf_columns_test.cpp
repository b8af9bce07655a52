// Columns set with blanks for 宋体 saved with tab stops, so that they line up in a word processor that
// substitutes another font: every run of two or more blank columns before an item becomes a tab to a stop
// where that item begins in 宋体 (half an em per ASCII character, a whole em for the rest).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtf.h"

namespace {

// The tab stops and the text of each paragraph of an RTF document, as the writer put them.
struct Para {
    std::vector<long> stops;
    std::string body;
};

std::vector<Para> paragraphs(const std::string& rtf) {
    std::vector<Para> out;
    Para cur;
    for (size_t i = rtf.find("\\pard"); i != std::string::npos && i < rtf.size();) {
        if (rtf.compare(i, 5, "\\pard") == 0) {
            cur.stops.clear();
            i += rtf.compare(i, 6, "\\pard ") == 0 ? 6 : 5;
        } else if (rtf.compare(i, 3, "\\tx") == 0) {
            size_t end = i + 3;
            while (end < rtf.size() && isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
            cur.stops.push_back(std::stol(rtf.substr(i + 3, end - i - 3)));
            i = end < rtf.size() && rtf[end] == ' ' ? end + 1 : end;
        } else if (rtf.compare(i, 5, "\\par\r") == 0) {
            out.push_back(cur);
            cur.body.clear();
            i += 6;
        } else if (rtf.compare(i, 5, "\\tab ") == 0) {
            cur.body += "<TAB>";
            i += 5;
        } else if (rtf[i] == '\\' && i + 1 < rtf.size() && isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            size_t end = i + 1;
            while (end < rtf.size() && (isalnum(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) ++end;
            i = end < rtf.size() && rtf[end] == ' ' ? end + 1 : end;
        } else if (rtf[i] == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'') {
            cur.body += rtf.substr(i, 4);
            i += 4;
        } else {
            if (rtf[i] != '}' && rtf[i] != '\r' && rtf[i] != '\n') cur.body.push_back(rtf[i]);
            ++i;
        }
    }
    return out;
}

TEST(RtfColumns, BlankColumnsBecomeTabsToWhereTheItemsBeginInSongti) {
    plat::RichDoc doc;
    plat::RichFormat f = doc.defaultFormat();
    f.size = 10;
    doc.setDefaultFormat(f);
    // The coordinate listing's lines: a heading with full-width blanks, point rows, a right-aligned
    // parameter name, a line with single blanks only, trailing blanks.
    const auto lan = [](std::string s, size_t n) { return s + std::string(n - s.size(), ' '); };
    doc.setText(std::string(" 点号　　X坐标　　　Y坐标     \r\n") +                 //
                "  " + lan("A1", 7) + lan(" 0", 12) + lan(" 81.05", 12) + "\r\n" +  //
                "  " + lan("A12", 7) + lan("-12.5", 12) + lan(" 0", 12) + "\r\n" +  //
                "    D= 500\r\n" +                                                  //
                " 展开图 1 坐标\r\n");
    const std::string plain = doc.toRtf();
    EXPECT_EQ(plain.find("\\tab"), std::string::npos);  // off unless asked

    doc.setColumnsAsTabs(true);
    const std::string rtf = doc.toRtf();
    const std::vector<Para> p = paragraphs(rtf);
    ASSERT_EQ(p.size(), 5u) << rtf;
    // At 10 points a half-width column is 100 twips: X坐标 begins in column 9, Y坐标 in column 20.
    EXPECT_EQ(p[0].stops, (std::vector<long>{900, 2000}));
    EXPECT_EQ(p[1].stops, (std::vector<long>{200, 1000, 2200}));
    EXPECT_EQ(p[1].body, "<TAB>A1<TAB>0<TAB>81.05      ");
    EXPECT_EQ(p[2].stops, (std::vector<long>{200, 900, 2200}));
    EXPECT_EQ(p[2].body, "<TAB>A12<TAB>-12.5<TAB>0          ");
    EXPECT_EQ(p[3].stops, (std::vector<long>{400}));
    EXPECT_EQ(p[3].body, "<TAB>D= 500");
    EXPECT_TRUE(p[4].stops.empty());
    EXPECT_EQ(p[4].body.find("<TAB>"), std::string::npos);

    // Read back, the words, names and numbers are those of the box, in the same order.
    plat::RichDoc back;
    back.loadRtf(rtf);
    std::string words, want;
    for (char c : back.text())
        if (c != ' ' && c != '\t') words.push_back(c);
    for (char c : doc.text())
        if (c != ' ') want.push_back(c);
    // The full-width blanks of the heading went into its tabs.
    std::string wantNoWide;
    for (size_t i = 0; i < want.size(); ++i) {
        if (want.compare(i, 3, "\u3000") == 0) {
            i += 2;
            continue;
        }
        wantNoWide.push_back(want[i]);
    }
    EXPECT_EQ(words, wantNoWide);
}

}  // namespace
