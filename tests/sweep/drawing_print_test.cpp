// The drawing page's print (绘图, then 打印 and the print settings' 打印) holds the whole drawing on the paper it is
// printed on, on today's screens: a wide pattern (family 1's 展开1), a tall coordinate figure (family 4's 坐标图 of
// 展开1) and a view that fits some papers (family 7's 构件图), on A4 and A3 in either orientation, written as a PDF
// where no printer is installed and printed on a printer whose driver cannot print near the paper's edges. Every
// word of the drawing is in the PDF and inside the part of the page printed on; the drawing goes at its own size
// from that part's corner where it fits there (as it always did), shrunk evenly where it does not, never enlarged.
// A note typed left of, right of or below the drawing is printed with it, the drawing whole. The layout page's
// print is the paper at its true size from the paper's corner, whatever the screen and the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/cuowujl.h"
#include "model/dayinsz.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "output/formdysz.h"
#include "platform/canvas.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/seams.h"
#include "support/delivered.h"
#include "support/pdf_words.h"
#include "support/printer_relay.h"

using namespace bj;

namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    double w, h;  // twips
};
constexpr Screen kScreens[] = {
    {"1024x768", 15360, 11520}, {"1366x768", 20490, 11520}, {"1920x1080", 28800, 16200}, {"2560x1440", 38400, 21600}};

// A view of a family's component 1 at its example values: its button, and its coordinate figure or the drawing.
struct View {
    const char* name;
    int family;
    const char* button;
    bool figure;
};
constexpr View kViews[] = {
    {"wide", 1, "Comxiatu1", false}, {"tall", 4, "Comxiatu1", true}, {"fits", 7, "Comshitu", false}};

// A paper the parameter page offers: A<k>, 0 landscape.
struct Paper {
    int k, o;
};
constexpr Paper kPapers[] = {{4, 0}, {4, 1}, {3, 0}, {3, 1}};
std::string paperName(const Paper& p) { return "A" + std::to_string(p.k) + (p.o == 0 ? " landscape" : " portrait"); }

// What a printer's driver typically keeps clear at the paper's edges: a quarter inch.
constexpr double kDeviceMargin = 360;

// The system's printer, each picture painted on its way recorded: as a desktop without printers has it (the PDF
// the user names), or as a printer whose driver cannot print within `margin` twips of the paper's edges, its page
// written to `deviceFile` to be read back.
class Tee : public support::PrinterRelay {
public:
    using PrinterRelay::PrinterRelay;
    double margin = -1;  // below 0: no printer installed
    std::string deviceFile;
    struct Paint {
        double x, y, w, h, sx, sy, sw, sh;
    };
    std::vector<Paint> painted;
    std::optional<plat::PaperArea> asked;  // what it answered when asked for the printed part

    void PaintPicture(const plat::Canvas& c, double x, double y, double w, double h, double sx, double sy, double sw,
                      double sh) override {
        toDevice();
        painted.push_back({x, y, w, h, sx, sy, sw, sh});
        p_.PaintPicture(c, x, y, w, h, sx, sy, sw, sh);
    }
    void EndDoc() override {
        begun_ = false;
        p_.EndDoc();
    }
    plat::PaperArea printableArea() override {
        toDevice();
        plat::PaperArea a = p_.printableArea();
        if (margin >= 0) a = {margin, margin, a.width - 2 * margin, a.height - 2 * margin};
        asked = a;
        return a;
    }
    bool available() override { return margin >= 0; }

private:
    // The printer's page goes to the test's file before its document begins.
    void toDevice() {
        if (margin < 0 || begun_) return;
        begun_ = true;
        p_.setOutputFile(deviceFile);
    }
    bool begun_ = false;
};

using Word = support::PdfWord;
using Pdf = support::PdfPage;
Pdf readPdf(const fs::path& pdf) { return support::readPdfWords(pdf); }

// The characters of a text but blanks, as code points counted.
void countChars(const std::string& s, std::map<char32_t, int>& n) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp != ' ' && cp != '\t' && cp != 0x3000) ++n[cp];
        i += static_cast<size_t>(len);
    }
}
// Every text the sheet draws, also those of the pictures painted into it.
void sheetTexts(const std::vector<plat::DrawOp>& ops, std::vector<std::string>& out) {
    for (const plat::DrawOp& op : ops) {
        if (op.kind == plat::OpKind::Text || op.kind == plat::OpKind::RotatedText) out.push_back(op.text);
        if (op.kind == plat::OpKind::PaintCanvas && op.canvas) sheetTexts(op.canvas->ops, out);
    }
}

class DrawingPrint : public support::DeliveredProgramTest {
protected:
    std::optional<Tee> tee;
    int printed = 0;
    FamilyWindow* w = nullptr;

    void start(const Screen& s) {
        startDelivered("drawingprint", s.w, s.h, 0);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setPrinter(nullptr);
        tee.emplace(plat::printer());
        plat::setPrinter(&*tee);
        plat::setSaveFileHandler([this](const plat::SaveFileRequest&) -> std::optional<std::string> {
            return (dir / "out" / ("sheet" + std::to_string(printed))).string();
        });
    }
    void TearDown() override {
        if (formdysz().exists()) formdysz().unload();
        plat::setPrinter(nullptr);
        plat::setSaveFileHandler({});
        DeliveredProgramTest::TearDown();
    }
    static bool havePoppler() { return fs::exists("/usr/bin/pdftotext"); }

    // Family f's window, component 1 at its example values drawn on `paper`, showing `view`.
    void drawn(const View& v, const Paper& paper) {
        if (!w) {
            w = &open(v.family);
            ASSERT_NO_FATAL_FAILURE(pick(*w, 1));
            press(*w, "Comshilicanshu");
        } else {
            press(*w, "Comsurucasu");
        }
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        press(w->optionButton("Opzhihao", paper.k), "the paper");
        press(w->optionButton("Optzfx", paper.o), "the orientation");
        press(*w, "Comhuitu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 3) << (boxes.empty() ? "" : boxes.front().prompt);
        press(*w, v.button);
        if (v.figure) {
            plat::sim::mouseMove(w->control(v.button), 45, 45);
            plat::sim::mouseMove(w->control(v.button), 46, 44);
            press(*w, "Comzbsj");
            ASSERT_EQ(gongzuozt.shuchumoshi, 2);
        }
    }

    struct Print {
        double sheetW = 0, sheetH = 0;         // the composed sheet, twips
        std::vector<std::string> texts;        // the sheet's texts
        std::optional<Tee::Paint> paint;       // the one picture painted
        std::optional<plat::PaperArea> asked;  // the part of the page the printer said it prints on
        plat::PaperArea area;                  // the part of the page printed on, twips, as the PDF's page has it
        Pdf pdf;
    };
    // The sheet the window shows printed with the window's 打印 and the settings' 打印: into the PDF the user names,
    // or on the printer whose driver keeps `margin` twips clear (written to a file of the test's).
    Print print(bool onPrinter) {
        Print r;
        tee->margin = onPrinter ? kDeviceMargin : -1;
        tee->painted.clear();
        tee->asked.reset();
        const fs::path file = dir / "out" / ("sheet" + std::to_string(++printed) + ".pdf");
        tee->deviceFile = file.string();
        boxes.clear();
        press(*w, "Comdayi");
        EXPECT_TRUE(formdysz().exists()) << (boxes.empty() ? "" : boxes.front().prompt);
        if (!formdysz().exists()) return r;
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        r.sheetW = dy.width(), r.sheetH = dy.height();
        sheetTexts(dy.canvas().displayList(), r.texts);
        plat::sim::click(formdysz().get().commandButton("Comqure"));
        EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
        // Where the PDF went is said; a print on a printer says nothing.
        if (onPrinter) {
            EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
        } else {
            EXPECT_EQ(boxes.size(), 1u);
            if (!boxes.empty()) {
                EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[1276] + "\r\n" + file.string());
            }
        }
        EXPECT_EQ(tee->painted.size(), 1u);
        if (!tee->painted.empty()) r.paint = tee->painted.front();
        r.asked = tee->asked;
        EXPECT_TRUE(fs::exists(file)) << "nothing printed";
        if (!fs::exists(file)) return r;
        r.pdf = readPdf(file);
        // The part printed on: the page less the device's margins.
        const double m = onPrinter ? kDeviceMargin : 0;
        r.area = {m, m, r.pdf.pageW * 20 - 2 * m, r.pdf.pageH * 20 - 2 * m};
        fs::remove(file);
        return r;
    }

    // The drawing printed whole: every character of its texts in the PDF, every word inside the part of the
    // page printed on; painted from that part's corner, aspect kept, at its own size where it fits there (the
    // picture's own numbers, as the print always gave them), else shrunk just enough, never enlarged.
    static void expectWhole(const Print& p, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(p.paint) << "nothing painted";
        ASSERT_GT(p.pdf.pageW, 0) << "no page";
        const Tee::Paint& d = *p.paint;
        // The part of the page printed on as the printer says it, where asked: the PDF's page less the device's
        // margins (to a twentieth of a point).
        const plat::PaperArea& a = p.asked ? *p.asked : p.area;
        EXPECT_NEAR(a.x, p.area.x, 1e-6);
        EXPECT_NEAR(a.y, p.area.y, 1e-6);
        EXPECT_NEAR(a.width, p.area.width, 1);
        EXPECT_NEAR(a.height, p.area.height, 1);
        EXPECT_TRUE(d.sx == 0 && d.sy == 0 && d.sw == p.sheetW && d.sh == p.sheetH) << "not the whole sheet";
        // From that part's corner, 5 mm inside the paper at least (as much again at the far edges).
        const double bx = std::max(0.0, 5 * 1440 / 25.4 - a.x), by = std::max(0.0, 5 * 1440 / 25.4 - a.y);
        const plat::PaperArea in{a.x + bx, a.y + by, a.width - 2 * bx, a.height - 2 * by};
        const bool fits = p.sheetW <= in.width && p.sheetH <= in.height;
        const double scale = std::min({1.0, in.width / p.sheetW, in.height / p.sheetH});
        EXPECT_NEAR(d.x, in.x, 1e-6) << "not from the corner of the part printed on";
        EXPECT_NEAR(d.y, in.y, 1e-6) << "not from the corner of the part printed on";
        if (fits) {
            EXPECT_TRUE(d.w == p.sheetW && d.h == p.sheetH) << "a sheet that fits printed at " << d.w << " x " << d.h
                                                            << ", not its own " << p.sheetW << " x " << p.sheetH;
        } else {
            EXPECT_NEAR(d.w, p.sheetW * scale, 1e-6)
                << "the sheet " << p.sheetW << " x " << p.sheetH << " twips, the part printed on " << in.width << " x "
                << in.height;
            EXPECT_NEAR(d.h, p.sheetH * scale, 1e-6)
                << "the sheet " << p.sheetW << " x " << p.sheetH << " twips, the part printed on " << in.width << " x "
                << in.height;
        }
        std::map<char32_t, int> want, got;
        for (const std::string& t : p.texts) countChars(t, want);
        int outside = 0;
        std::string first;
        const plat::PaperArea& on = p.area;
        for (const Word& wd : p.pdf.words) {
            countChars(wd.text, got);
            const double tol = 0.25;  // pt: pdftotext's rounding
            if (wd.x0 >= on.x / 20 - tol && wd.y0 >= on.y / 20 - tol && wd.x1 <= (on.x + on.width) / 20 + tol &&
                wd.y1 <= (on.y + on.height) / 20 + tol)
                continue;
            if (++outside == 1)
                first = "'" + wd.text + "' at (" + std::to_string(wd.x0) + ", " + std::to_string(wd.y0) + ") - (" +
                        std::to_string(wd.x1) + ", " + std::to_string(wd.y1) + ") pt";
        }
        EXPECT_EQ(outside, 0) << "words beyond the part of the page printed on (" << on.x / 20 << ", " << on.y / 20
                              << ") - (" << (on.x + on.width) / 20 << ", " << (on.y + on.height) / 20
                              << ") pt, the first " << first;
        int missing = 0, total = 0;
        for (const auto& [c, n] : want) {
            total += n;
            missing += std::max(0, n - got[c]);
        }
        EXPECT_GT(total, 0) << "the sheet holds no text";
        EXPECT_EQ(missing, 0) << "characters of the drawing missing from the PDF, of " << total;
    }
};

class WholeDrawing : public DrawingPrint, public testing::WithParamInterface<std::tuple<int, int>> {};

// Each paper in either orientation, in a PDF and on a printer.
TEST_P(WholeDrawing, IsPrintedInsideThePartOfThePagePrintedOn) {
    if (!havePoppler()) GTEST_SKIP() << "no poppler-utils";
    const Screen& s = kScreens[std::get<0>(GetParam())];
    const View& v = kViews[std::get<1>(GetParam())];
    ASSERT_NO_FATAL_FAILURE(start(s));
    if (IsSkipped()) return;
    for (const Paper& paper : kPapers) {
        ASSERT_NO_FATAL_FAILURE(drawn(v, paper));
        for (const bool onPrinter : {false, true}) {
            const Print p = print(onPrinter);
            expectWhole(p, paperName(paper) + (onPrinter ? ", on a printer" : ", in a PDF"));
            // The paper printed on is the page's.
            const bool landscape = paper.o == 0;
            const double longMm = paper.k == 4 ? 297 : 420, shortMm = paper.k == 4 ? 210 : 297;
            EXPECT_NEAR(p.pdf.pageW * 25.4 / 72, landscape ? longMm : shortMm, 0.5) << paperName(paper);
            EXPECT_NEAR(p.pdf.pageH * 25.4 / 72, landscape ? shortMm : longMm, 0.5) << paperName(paper);
        }
    }
}

std::string wholeName(const testing::TestParamInfo<std::tuple<int, int>>& i) {
    return std::string(kScreens[std::get<0>(i.param)].name) + "_" + kViews[std::get<1>(i.param)].name;
}
INSTANTIATE_TEST_SUITE_P(DrawingPrint, WholeDrawing, testing::Combine(testing::Range(0, 4), testing::Range(0, 3)),
                         wholeName);

class NoteBeside : public DrawingPrint, public testing::WithParamInterface<int> {};

// A note typed beside the wide pattern, outside its pictures (the sheet grows to hold it): left of it, right of
// it or below it, on A4 landscape, in a PDF and on a printer.
TEST_P(NoteBeside, IsPrintedWithTheDrawingWhole) {
    if (!havePoppler()) GTEST_SKIP() << "no poppler-utils";
    ASSERT_NO_FATAL_FAILURE(start(kScreens[GetParam()]));
    if (IsSkipped()) return;
    struct Side {
        const char* what;
        const char* note;
        int across;  // -1 left of the drawing, 1 right of it, 0 below it
    };
    for (const Side& side :
         {Side{"left of", "左边注", -1}, Side{"right of", "右边注", 1}, Side{"below", "下边注", 0}}) {
        SCOPED_TRACE(std::string("a note ") + side.what + " the drawing");
        ASSERT_NO_FATAL_FAILURE(drawn(kViews[0], {4, 0}));
        // The pictures on show, in the frame's twips.
        double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"}) {
            const plat::Control& c = w->control(n);
            if (!c.visible()) continue;
            x0 = std::min(x0, c.left()), y0 = std::min(y0, c.top());
            x1 = std::max(x1, c.left() + c.width()), y1 = std::max(y1, c.top() + c.height());
        }
        ASSERT_LT(x0, x1);
        // The note as the user leaves it: a box of its own, typed, 47 pixels off the drawing.
        plat::TextBox& b = w->textBox("Textpic1");
        const double bw = 1500, bh = 360, gap = 705;
        const double bx = side.across < 0 ? x0 - gap - bw : side.across > 0 ? x1 + gap : (x0 + x1 - bw) / 2;
        const double by = side.across == 0 ? y1 + gap : (y0 + y1 - bh) / 2;
        b.move(bx, by, bw, bh);
        b.setText(side.note);
        b.setVisible(true);
        for (const bool onPrinter : {false, true}) {
            const Print p = print(onPrinter);
            const std::string how = onPrinter ? "on a printer" : "in a PDF";
            expectWhole(p, how);
            std::string all;
            for (const Word& wd : p.pdf.words) all += wd.text;
            EXPECT_NE(all.find(side.note), std::string::npos) << "the note missing from the print " << how;
            bool onSheet = false;
            for (const std::string& t : p.texts) onSheet = onSheet || t == side.note;
            EXPECT_TRUE(onSheet) << "the note missing from the sheet";
        }
        b.setText("");
        b.setVisible(false);
    }
}

std::string screenName(const testing::TestParamInfo<int>& i) { return kScreens[i.param].name; }
INSTANTIATE_TEST_SUITE_P(DrawingPrint, NoteBeside, testing::Range(0, 4), screenName);

class LayoutPage : public DrawingPrint, public testing::WithParamInterface<int> {};

// The layout page's sheet (排版, 预览, 打印) is the paper with its own margin: it is printed as it always was, from
// the paper's corner at its true size, whatever the screen and whatever the device keeps clear, and its title
// block's words lie where the sheet has them, at 20 twips a point.
TEST_P(LayoutPage, PrintsThePaperAtItsTrueSizeFromItsCorner) {
    if (!havePoppler()) GTEST_SKIP() << "no poppler-utils";
    ASSERT_NO_FATAL_FAILURE(start(kScreens[GetParam()]));
    if (IsSkipped()) return;
    for (const Paper& paper : {Paper{4, 0}, Paper{3, 1}}) {
        ASSERT_NO_FATAL_FAILURE(drawn(kViews[0], paper));
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        ASSERT_EQ(dayinsz.dayintuhecheng, 1);
        // The texts the sheet itself draws (the footer, the title block, the scale), where it draws them.
        std::map<std::string, std::pair<double, double>> own;
        for (const plat::DrawOp& op : w->pictureBox("Picdayin").canvas().displayList())
            if (op.kind == plat::OpKind::Text && op.text.find(' ') == std::string::npos) own[op.text] = {op.x1, op.y1};
        ASSERT_FALSE(own.empty());
        for (const bool onPrinter : {false, true}) {
            SCOPED_TRACE(paperName(paper) + (onPrinter ? ", on a printer" : ", in a PDF"));
            const Print p = print(onPrinter);
            ASSERT_TRUE(p.paint);
            const Tee::Paint& d = *p.paint;
            EXPECT_TRUE(d.x == 0 && d.y == 0 && d.w == p.sheetW && d.h == p.sheetH && d.sx == 0 && d.sy == 0 &&
                        d.sw == p.sheetW && d.sh == p.sheetH)
                << "painted at (" << d.x << ", " << d.y << ") " << d.w << " x " << d.h << ", the sheet " << p.sheetW
                << " x " << p.sheetH;
            EXPECT_FALSE(tee->asked) << "the layout page's print asked for the printed part of the page";
            int placed = 0;
            for (const Word& wd : p.pdf.words) {
                const auto it = own.find(wd.text);
                if (it == own.end()) continue;
                ++placed;
                EXPECT_NEAR(wd.x0, it->second.first / 20, 3) << wd.text;
                EXPECT_NEAR(wd.y0, it->second.second / 20, 3) << wd.text;
            }
            EXPECT_GE(placed, 5) << "the title block's words not found";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DrawingPrint, LayoutPage, testing::Range(0, 4), screenName);

}  // namespace
