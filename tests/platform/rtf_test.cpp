#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/rtf.h"
#include "support/errors.h"

using plat::RichDoc;
using plat::RichFormat;

namespace {

std::string readRtfText(const std::string& rtf) {
    RichDoc d;
    d.loadRtf(rtf);
    return d.text();
}

using support::errorOf;

const long kBlue = plat::rgbToBgr(0, 0, 255);
const long kRed = plat::rgbToBgr(255, 0, 0);

}  // namespace

TEST(RtfReader, CodePageBytesFormCharactersInPairs) {
    // "中文" in GBK is D6 D0 CE C4; the font name 宋体 in the font table must not leak into the text.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
        "\\f0\\fs24 \\'d6\\'d0\\'ce\\'c4 abc\\par\r\nx\\'a3\\'ac y}";
    EXPECT_EQ(readRtfText(rtf),
              "中文 abc\r\n"
              "x， y");
    // Raw 8-bit bytes in the body are read in the same code page.
    EXPECT_EQ(readRtfText("{\\rtf1 " + plat::toGbk("边长") + "}"), "边长");
    // An escaped brace or backslash between the halves does not lose the text after it.
    EXPECT_EQ(readRtfText("{\\rtf1 a\\{b\\}c\\\\d}"), "a{b}c\\d");
    // A lead byte without its trail byte becomes one replacement character, the rest survives.
    EXPECT_EQ(readRtfText("{\\rtf1 \\'d6\\par ok}"), "\xEF\xBF\xBD\r\nok");
    // A Latin code page is honoured.
    EXPECT_EQ(readRtfText("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}"), "café");
}

TEST(RtfReader, UnicodeEscapesSkipTheirFallback) {
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 \\u20013?\\u25991?}", "中文"},                  // \uc1 by default
        {"{\\rtf1\\uc2 \\u20013\\'d6\\'d0 x}", "中 x"},           // the fallback is two \'hh bytes
        {"{\\rtf1\\uc0 \\u36962 A}", "遢A"},                      // no fallback at all
        {"{\\rtf1 \\u-28574?}", "遢"},                            // negative: 65536 added
        {"{\\rtf1 \\u-10179?\\u-8704?!}", "\xF0\x9F\x98\x80!"},   // a surrogate pair
        {"{\\rtf1 {\\uc3\\u20013?}X}", "中X"},                    // the group's end stops the skipping
        {"{\\rtf1 \\uc1\\u20013\\par x}", "中x"},                 // a control word counts as one skipped unit
        {"{\\rtf1 \\u-10179?z}", "\xEF\xBF\xBDz"},                // a lone high surrogate
        {"{\\rtf1 \\u99999999999999999999?z}", "\xEF\xBF\xBDz"},  // out of range
    };
    for (const Case& c : cases) EXPECT_EQ(readRtfText(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, SizesColoursAndStyles) {
    RichDoc d;
    d.loadRtf(
        "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\fs40\\cf2 Title\\par\\fs21\\cf1\\b A\\b0\\i B\\i0\\ul C\\ulnone\\cf0 D\\plain E}");
    const auto runs = d.runs();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Title\r\n");
    EXPECT_EQ(runs[0].fmt.size, 20);
    EXPECT_EQ(runs[0].fmt.color, kBlue);
    EXPECT_EQ(runs[1].text, "A");
    EXPECT_EQ(runs[1].fmt.size, 10.5);
    EXPECT_EQ(runs[1].fmt.color, kRed);
    EXPECT_TRUE(runs[1].fmt.bold);
    EXPECT_TRUE(runs[2].fmt.italic && !runs[2].fmt.bold);
    EXPECT_TRUE(runs[3].fmt.underline && !runs[3].fmt.italic);
    EXPECT_EQ(runs[4].fmt.color, 0);  // \cf0: the automatic colour
    EXPECT_FALSE(runs[4].fmt.underline);
    EXPECT_EQ(runs[5].text, "E");
    EXPECT_EQ(runs[5].fmt.size, 12);  // \plain goes back to the base format
    // A document that states no size takes the control's base font size.
    RichDoc base;
    base.setBaseFontSize(9);
    base.loadRtf("{\\rtf1 x}");
    EXPECT_EQ(base.runs().at(0).fmt.size, 9);
}

TEST(RtfReader, NestedGroupsAndSkippedDestinations) {
    RichDoc d;
    d.loadRtf(
        "{\\rtf1{\\*\\generator Riched20;}{\\info{\\title T}{\\author W}}{\\stylesheet{\\s0 Normal;}}"
        "{\\b A{\\i B}C}D{\\*\\unknownthing hidden}{\\pict\\wmetafile8 0123abcdef}"
        "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\bin4 {}}!tail\\tab end\\line more}");
    EXPECT_EQ(d.text(), "ABCDlinktail\tend\vmore");
    const auto runs = d.runs();
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "A");
    EXPECT_TRUE(runs[0].fmt.bold && !runs[0].fmt.italic);
    EXPECT_EQ(runs[1].text, "B");
    EXPECT_TRUE(runs[1].fmt.bold && runs[1].fmt.italic);
    EXPECT_EQ(runs[2].text, "C");
    EXPECT_TRUE(runs[2].fmt.bold && !runs[2].fmt.italic);
    EXPECT_FALSE(runs[3].fmt.bold);
    // Paragraph alignment: the one in force at the paragraph's end.
    RichDoc a;
    a.loadRtf("{\\rtf1\\pard\\qc Head\\par\\pard Body\\par}");
    const auto ar = a.runs();
    ASSERT_EQ(ar.size(), 2u);
    EXPECT_EQ(ar[0].fmt.align, plat::alignCenter);
    EXPECT_EQ(ar[1].fmt.align, plat::alignLeft);
    // Text after the document's closing brace is not part of it; plain files are read as text.
    EXPECT_EQ(readRtfText("{\\rtf1 in}out"), "in");
    EXPECT_EQ(readRtfText(plat::toGbk("第一行\r\n第二行")), "第一行\r\n第二行");
}

// Paragraph layout: indents, space before and after and alignment belong to the whole paragraph (the
// values in force at its end), \pard resets them, \plain does not, and writing keeps them.
TEST(RtfReader, ParagraphLayoutIsReadAndWrittenBack) {
    struct Case {
        const char* rtf;
        int align, li, ri, fi, sb, sa;
    };
    const Case cases[] = {
        {"\\pard\\li720\\fi-360\\sa60 \\bullet\\tab item", plat::alignLeft, 720, 0, -360, 0, 60},
        {"\\pard\\fi480\\sa120 body", plat::alignLeft, 0, 0, 480, 0, 120},
        {"\\pard\\qc\\sb120\\sa240 title", plat::alignCenter, 0, 0, 0, 120, 240},
        {"\\pard\\qj\\li200\\ri300 justified", plat::alignJustify, 200, 300, 0, 0, 0},
        {"\\pard\\qr right", plat::alignRight, 0, 0, 0, 0, 0},
        {"\\pard\\li99999\\sb-40 clamped", plat::alignLeft, 31680, 0, 0, 0, 0},
        {"\\pard\\li720 {\\li100 inner} \\plain end", plat::alignLeft, 720, 0, 0, 0, 0},
        {"\\pard\\li720\\qc first\\pard second", plat::alignLeft, 0, 0, 0, 0, 0},
    };
    std::string all = "{\\rtf1\\ansi ";
    for (const Case& c : cases) all += std::string(c.rtf) + "\\par\r\n";
    all += "}";
    RichDoc d;
    d.loadRtf(all);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "read" : "written and read again");
        // every character of a paragraph, its break included, carries the paragraph's layout
        std::vector<plat::RichFormat> fmts;
        for (const plat::RichRun& r : d.runs()) fmts.insert(fmts.end(), plat::utf8ToU32(r.text).size(), r.fmt);
        const std::u32string& text = d.chars();
        ASSERT_EQ(fmts.size(), text.size());
        size_t para = 0;
        for (size_t i = 0; i < text.size() && para < std::size(cases); ++i) {
            const Case& c = cases[para];
            const plat::RichFormat& f = fmts[i];
            ASSERT_TRUE(f.align == c.align && f.leftIndent == c.li && f.rightIndent == c.ri && f.firstIndent == c.fi &&
                        f.spaceBefore == c.sb && f.spaceAfter == c.sa)
                << c.rtf << ": " << f.align << " " << f.leftIndent << " " << f.rightIndent << " " << f.firstIndent
                << " " << f.spaceBefore << " " << f.spaceAfter;
            if (text[i] == U'\n') ++para;
        }
        EXPECT_EQ(para, std::size(cases));
        RichDoc again;
        again.loadRtf(d.toRtf());
        EXPECT_EQ(again.text(), d.text());
        d = again;
    }
}

TEST(RtfReader, MalformedInputNeverCrashes) {
    const std::string good =
        "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce;}}{\\colortbl "
        ";\\red255\\green0\\blue0;}"
        "\\uc1\\pard\\qc\\f0\\fs40\\cf1\\b \\'d6\\'d0\\u25991?{\\i x\\'}\\par\\bin5 ab}\\u-10179?\\fs-3\\cf99 end}";
    for (size_t n = 0; n <= good.size(); ++n) {
        RichDoc d;
        d.loadRtf(good.substr(0, n));
        d.setSelStart(d.length());
        d.setSelText("x");  // the model stays usable
        EXPECT_EQ(d.length(), static_cast<long>(plat::utf8ToU32(d.text()).size()));
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        std::string s = round % 2 ? "{\\rtf1 " : good;
        const int len = static_cast<int>(rng() % 300);
        static const char alphabet[] = "{}\\'*uc0123456789-abfsrtpq ;\r\n\x80\xd6\xff";
        for (int k = 0; k < len; ++k) {
            if (rng() % 3 == 0) s.push_back(static_cast<char>(rng() % 256));
            else s.push_back(alphabet[rng() % (sizeof alphabet - 1)]);
        }
        if (round % 5 == 0) std::shuffle(s.begin(), s.end(), rng);
        RichDoc d;
        d.loadRtf(s);
        RichDoc again;
        again.loadRtf(d.toRtf());  // whatever was read can be written and read back
        EXPECT_EQ(again.text(), d.text());
    }
    // Pathological nesting and an unbalanced end.
    EXPECT_EQ(readRtfText("{\\rtf1 " + std::string(200000, '{') + "deep"), "deep");
    EXPECT_EQ(readRtfText("{\\rtf1 a}}}}b"), "a");
    EXPECT_EQ(readRtfText("{\\rtf1 \\"), "");
    EXPECT_EQ(readRtfText("{\\rtf1 \\fs999999999999999999999 big}"), "big");
}

TEST(RichDoc, InsertionCallsAsTheHelpBoxUsesThem) {
    RichDoc d;
    d.setText("old");
    d.setText("");
    d.setSelFontSize(20);
    d.setSelColor(kBlue);
    d.setSelText("   Title\r\n");
    d.setSelColor(0);
    d.setSelFontSize(14);
    d.setSelText("line 1\r\n");
    d.setSelText("line 2\r\n");
    d.setSelText("\r\n\r\n");
    d.setSelStart(0);
    EXPECT_EQ(d.text(), "   Title\r\nline 1\r\nline 2\r\n\r\n\r\n");
    EXPECT_EQ(d.length(), 30);  // a paragraph break counts as two characters, as in Text
    EXPECT_EQ(d.selStart(), 0);
    EXPECT_EQ(d.selFontSize(), 20);
    EXPECT_EQ(d.selColor(), kBlue);
    const auto runs = d.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, "line 1\r\nline 2\r\n\r\n\r\n");
    EXPECT_EQ(runs[1].fmt.size, 14);

    // Selection: replace a word, change its format, clamp at the end, refuse negatives.
    d.setSelStart(15);
    d.setSelLength(1);
    EXPECT_EQ(d.selText(), "1");
    d.setSelBold(true);
    d.setSelText("one");
    EXPECT_EQ(d.text().substr(10, 10), "line one\r\n");
    d.setSelStart(1000);
    EXPECT_EQ(d.selStart(), d.length());
    EXPECT_EQ(errorOf([&] { d.setSelStart(-1); }), 380);
    EXPECT_EQ(errorOf([&] { d.setSelFontSize(0); }), 380);
    // The insertion point never splits a paragraph break.
    d.setSelStart(9);
    EXPECT_EQ(d.selStart(), 8);
    // Lone CR and LF are paragraph breaks too.
    RichDoc e;
    e.setText("a\nb\rc");
    EXPECT_EQ(e.text(), "a\r\nb\r\nc");
    // The base font size applies to what is there.
    e.setBaseFontSize(10);
    EXPECT_EQ(e.runs().at(0).fmt.size, 10);
}

TEST(RichDoc, ReadWriteRoundTrip) {
    RichDoc d;
    d.setFontName("宋体");
    d.setSelFontSize(20);
    d.setSelColor(kBlue);
    d.setSelText("标题 {x} \\ ; 繁體\r\n");
    d.setSelStart(0);
    d.setSelAlignment(plat::alignCenter);
    d.setSelStart(d.length());
    d.setSelFontSize(10.5);
    d.setSelColor(kRed);
    d.setSelBold(true);
    d.setSelText("bold\t");
    d.setSelBold(false);
    d.setSelItalic(true);
    d.setSelUnderline(true);
    d.setSelText("€ é \xF0\x9F\x98\x80 ñ\vnext\r\n\r\n");
    d.setSelItalic(false);
    d.setSelUnderline(false);
    d.setSelColor(0);
    d.setSelText("end");

    const std::string rtf = d.toRtf();
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "RTF must be 7-bit";
    EXPECT_NE(rtf.find("\\'b1\\'ea"), std::string::npos);  // 标 as GBK bytes
    RichDoc r;
    r.loadRtf(rtf);
    EXPECT_EQ(r.text(), d.text());
    const auto a = d.runs(), b = r.runs();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].fmt, b[i].fmt) << i;
    }

    // A paragraph that begins with a digit after an alignment change keeps the digit.
    RichDoc g;
    g.setText("x\r\n1 centred");
    g.setSelStart(4);
    g.setSelAlignment(plat::alignCenter);
    RichDoc h;
    h.loadRtf(g.toRtf());
    EXPECT_EQ(h.text(), "x\r\n1 centred");
    EXPECT_EQ(h.runs().back().fmt.align, plat::alignCenter);

    // Through a file; missing file 53, a failed write 75 and the old file kept.
    const auto dir = std::filesystem::temp_directory_path() / ("rtf_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.rtf").string();
    d.saveFile(path);
    RichDoc f;
    f.loadFile(path);
    EXPECT_EQ(f.text(), d.text());
    EXPECT_EQ(errorOf([&] { f.loadFile((dir / "missing.rtf").string()); }), 53);
    EXPECT_EQ(f.text(), d.text());  // a failed load leaves the content
    std::filesystem::create_directories(dir / "sub.rtf");
    EXPECT_EQ(errorOf([&] { d.saveFile((dir / "sub.rtf").string()); }), 75);
    std::filesystem::remove_all(dir);
}
