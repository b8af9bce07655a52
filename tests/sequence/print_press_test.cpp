// Every press of 打印 that prints nothing tells the user why, and one that prints says nothing false: the
// print settings' 打印 and the window's own 打印 (its command word), with the window on a page without a
// sheet, a sheet that cannot be composed, the window closed or the settings' print still running, and a
// cancelled file dialog, which is the user's own choice and needs no word. The family-6 window on A2 among
// them: there too the settings' 打印 never closes them silently. The paper the parameter page shows is the
// sheet's and the PDF's, and a sheet laid out again after a paper was confirmed in the settings is a fresh
// window's on that paper.
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "main_fixture.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "shell/formzhua.h"
#include "shell/shezhi.h"
#include "support/meiyou_dayinji.h"
#include "support/pdf_words.h"
#include "typewin/framework/zongguanli.h"

namespace sequence {
namespace {

class PrintPress : public FromMainWindow {
public:
    int asked = 0;  // file dialogs shown
    std::string name = "sheet";
    // What the file dialog does besides answering; its answer: the name, or a cancel.
    std::function<void()> whileAsked;
    bool cancel = false;

    std::optional<std::string> answer() override {
        ++asked;
        if (whileAsked) std::exchange(whileAsked, nullptr)();
        if (cancel) return std::nullopt;
        return (dir / "out" / name).string();
    }
    // Component 1 of family f, opened from the main window as a user opens it, drawn on A<paper> in orientation
    // o (0 landscape).
    bj::FamilyWindow& drawViaMain(int f, int paper, int o = 0) {
        bj::Formzhua& m = bj::formzhua().get();
        m.array("Label4").onMouseMove(f, 0, 0, 10, 10);
        m.array("Label4").onClick(f);
        family = f;
        w = &bj::familyWindow(f);
        plat::sim::waitShown(*w);
        pick(*w, 1);
        press(*w, "Comshilicanshu");
        paperAndDraw(paper, o);
        return *w;
    }
    // The composed sheet of the print page on show, as 排版 and 预览 leave it.
    void composed() {
        press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1);
    }
    void settingsOpen() {
        press(*w, "Comdayi");
        ASSERT_TRUE(bj::formdysz().exists());
    }
    void pressSettings() { plat::sim::click(bj::formdysz().get().commandButton("Comqure")); }
    bool pdf() const { return fs::exists(dir / "out" / (name + ".pdf")); }
    // The paper and orientation the parameter page's options show: A<k> (-1: none), 0 landscape, 1 portrait.
    std::pair<int, int> pageShows() const {
        std::pair<int, int> v{-1, -1};
        for (int k = 0; k <= 4; ++k)
            if (w->optionButton("Opzhihao", k).value()) v.first = k;
        for (int o = 0; o <= 1; ++o)
            if (w->optionButton("Optzfx", o).value()) v.second = o;
        return v;
    }
    // Width and height in mm of paper A<k> in orientation o (0 landscape).
    static std::pair<long, long> paperMm(int k, int o) {
        static constexpr long longSide[] = {1189, 841, 594, 420, 297}, shortSide[] = {841, 594, 420, 297, 210};
        if (k < 0 || k > 4) return {0, 0};
        return o == 0 ? std::pair{longSide[k], shortSide[k]} : std::pair{shortSide[k], longSide[k]};
    }
    // The composed sheet's paper in mm: on the print page the print picture lies 60 twips inside it.
    std::pair<long, long> sheetMm() const {
        const plat::PictureBox& p = w->pictureBox("Picdayin");
        return {std::lround((p.width() + 60) / 56.692), std::lround((p.height() + 60) / 56.692)};
    }
    // What the print settings show: the paper A<k> and the orientation option (0 portrait, 1 landscape).
    static std::pair<int, int> settingsShow() {
        std::pair<int, int> v{-1, -1};
        bj::Formdysz& d = bj::formdysz().get();
        for (int k = 0; k <= 4; ++k)
            if (d.optionButton("Opzhihao", k).value()) v.first = k;
        for (int o = 0; o <= 1; ++o)
            if (d.optionButton("opfaxi", o).value()) v.second = o;
        return v;
    }
    // The paper and orientation of the page, as the print settings show them.
    std::pair<int, int> pageInSettings() const { return {pageShows().first, pageShows().second == 0 ? 1 : 0}; }
    // 参数 (unless on the parameter page), the paper and orientation clicked on the page where they are not
    // the ones shown (-1: as shown), 绘图, 展开1, its coordinate figure, 排版, and the sheet composed.
    void onThePage(int paper = -1, int o = -1) {
        if (bj::gongzuozt.chuangkouzhuangtai != 2) press(*w, "Comsurucasu");
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 2);
        if (paper >= 0 && !w->optionButton("Opzhihao", paper).value())
            press(w->optionButton("Opzhihao", paper), "the paper");
        if (o >= 0 && !w->optionButton("Optzfx", o).value()) press(w->optionButton("Optzfx", o), "the orientation");
        press(*w, "Comhuitu");
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 3) << (boxes.empty() ? "" : boxes.front().prompt);
        press(*w, "Comxiatu1");
        coordinates("Comxiatu1");
        composed();
    }
    // The settings' 打印 on the sheet the window shows: the page's paper is the sheet's and the PDF's.
    void printedAsThePageShows() {
        const auto [k, o] = pageShows();
        ASSERT_GE(k, 0) << "no paper chosen on the page";
        ASSERT_GE(o, 0) << "no orientation chosen on the page";
        const std::pair<long, long> mm = paperMm(k, o);
        EXPECT_EQ(sheetMm(), mm) << "the sheet composed is not the page's A" << k << (o ? " portrait" : " landscape");
        ASSERT_TRUE(bj::formdysz().exists());
        pressSettings();
        ASSERT_TRUE(pdf());
        EXPECT_EQ(pdfPage(), mm) << "the PDF is not the page's A" << k << (o ? " portrait" : " landscape");
        fs::remove(dir / "out" / (name + ".pdf"));
        EXPECT_FALSE(bj::formdysz().exists());
    }
    // What the user typed into the title block (the drawing's name, a name and a date) and a note on the sheet.
    static constexpr std::pair<int, const char*> kTitles[] = {{18, "方圆接头"}, {1, "王明"}, {6, "2024.5.1"}};
    static constexpr const char* kNote = "注一";
    // On the layout page, the sheet not composed: the title block filled in, and the note dragged out over the
    // drawing in text-insert mode and typed; 排版 leaves the mode.
    void fillSheet() {
        ASSERT_EQ(bj::gongzuozt.chuangkouzhuangtai, 5);
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 0);
        for (const auto& [i, text] : kTitles) {
            plat::TextBox& c = w->textBox("Textbtl", i);
            plat::sim::click(c);
            plat::sim::type(c, text);
        }
        press(*w, "Comcrtxt");
        plat::Control& im = w->control("Imagetext");
        ASSERT_TRUE(im.visible());
        // Where the drawing shows in the drawing area of the screen: a large sheet reaches beyond it.
        const plat::Control& frame = w->control("Picframe");
        const double sw = plat::screen().widthTwips, sh = plat::screen().heightTwips;
        const double ox = frame.left() + im.left(), oy = frame.top() + im.top();
        const double x0 = std::max(0.0, 0.2 * sw - ox), y0 = std::max(0.0, 0.3 * sh - oy);
        const double x1 = std::min(im.width(), 0.8 * sw - ox), y1 = std::min(im.height(), 0.8 * sh - oy);
        const double x = x0 + 0.6 * (x1 - x0), y = y0 + 0.6 * (y1 - y0);
        plat::sim::mouseDown(im, x, y);
        plat::sim::mouseMove(im, x + 600, y + 200);
        plat::sim::mouseUp(im, x + 1200, y + 400);
        ASSERT_GT(bj::wbkcao.wbkdq, 0) << "no note box";
        plat::sim::type(w->textBox("Textpic", bj::wbkcao.wbkdq), kNote);
        press(*w, "Comsixihuitu");
    }
    using Word = support::PdfWord;
    // A sheet as it went out: its items as composed (less the note, placed by hand), where the note and the
    // page frame are on it, its paper, the PDF's page in points and its words.
    struct Printed {
        std::vector<std::string> items;
        std::optional<plat::InkRect> note, frame;
        // The texts drawn on the sheet itself, not in its pictures: the footer, the title block's labels and
        // cells, the scale; the note left out.
        std::set<std::string> ownTexts;
        std::pair<long, long> sheet;
        double pageW = 0, pageH = 0;
        std::vector<Word> words;
    };
    // The sheet on show composed (预览) unless it is, then printed with the settings' 打印 into a PDF of its own.
    Printed printed() {
        Printed r;
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1);
        r.items = sheetItems({kNote});
        for (const plat::DrawOp& op : w->pictureBox("Picdayin").canvas().displayList()) {
            if (op.kind == plat::OpKind::Text && op.text == kNote) r.note = plat::inkBounds(op);
            else if (op.kind == plat::OpKind::Text) r.ownTexts.insert(op.text);
            // The page frame: the sheet's first lines, its top and right edges, span it.
            if (op.kind != plat::OpKind::Line || (r.frame && r.frame->x1 > r.frame->x0 && r.frame->y1 > r.frame->y0))
                continue;
            const plat::InkRect l{std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2),
                                  std::max(op.y1, op.y2)};
            r.frame = !r.frame ? l
                               : plat::InkRect{std::min(r.frame->x0, l.x0), std::min(r.frame->y0, l.y0),
                                               std::max(r.frame->x1, l.x1), std::max(r.frame->y1, l.y1)};
        }
        r.sheet = sheetMm();
        static int n = 0;
        name = "sheet" + std::to_string(++n);
        settingsOpen();
        if (!bj::formdysz().exists()) return r;
        pressSettings();
        const fs::path pdf = dir / "out" / (name + ".pdf");
        EXPECT_TRUE(fs::exists(pdf));
        readPdf(pdf, r);
        fs::remove(pdf);
        return r;
    }
    // The PDF's page in points and its words.
    static void readPdf(const fs::path& pdf, Printed& r) {
        support::PdfPage p = support::readPdfWords(pdf);
        r.pageW = p.pageW, r.pageH = p.pageH, r.words = std::move(p.words);
    }

    // Routes that lay a sheet out again after a paper was confirmed in the print settings.
    struct Paper {
        int k, o;  // A<k>, 0 landscape
        bool operator<(const Paper& p) const { return std::pair(k, o) < std::pair(p.k, p.o); }
    };
    // The sheet on a paper, another paper ticked in the settings; the orientation stays the sheet's.
    struct Change {
        const char* what;
        Paper from;
        int ticked;
    };
    static constexpr Change kLarger{"A2 ticked on an A4 landscape sheet", {4, 0}, 2};
    static constexpr Change kSmaller{"A4 ticked on an A3 landscape sheet", {3, 0}, 4};
    static constexpr Change kPortrait{"A3 ticked on an A4 portrait sheet", {4, 1}, 3};
    // A view of the sheet: its button, and the coordinate figure of it or the drawing.
    struct Shows {
        const char* view;
        bool figure;
        bool operator<(const Shows& o) const {
            return std::pair(std::string(view), figure) < std::pair(std::string(o.view), o.figure);
        }
    };
    static constexpr Shows kPattern{"Comxiatu1", false}, kFigure{"Comxiatu1", true};
    struct Press {
        const char* what;
        Shows before;  // what the sheet shows when the paper is ticked
        std::function<void(PrintPress&)> press;
        Shows after;
        bool laysOut;  // the sheet laid out again, on the ticked paper; else it stays whole on its own
    };
    static std::function<void(PrintPress&)> button(const char* n) {
        return [n](PrintPress& p) { p.press(*p.w, n); };
    }
    // The coordinate figure on the layout page, another paper ticked, its pattern drawn: the sheet laid out anew.
    static Press view() { return {"展开1 on its coordinate figure", kFigure, button("Comxiatu1"), kPattern, true}; }
    struct Route {
        int family;
        Change change;
        Press press;
    };

    // The sheet of family f drawn on a paper and showing `shows`, laid out, its title block filled in and a
    // note on it.
    void laidOut(int f, Paper paper, Shows shows) {
        drawViaMain(f, paper.k, paper.o);
        press(*w, shows.view);
        if (shows.figure) coordinates(shows.view);
        press(*w, "Comsixihuitu");
        fillSheet();
    }
    // A fresh window's sheet of the family's view on a paper, printed; each drawn once.
    using Key = std::tuple<int, Shows, Paper>;
    std::map<Key, Printed> fresh;
    const Printed& reference(const Key& key) {
        if (auto it = fresh.find(key); it != fresh.end()) return it->second;
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        laidOut(std::get<0>(key), std::get<2>(key), std::get<1>(key));
        return fresh[key] = printed();
    }
    // A sheet printed is a fresh window's on its paper: every item of it; every word of its PDF inside a page of
    // the same size, and those of the title block and the footer at the same places (where pdftotext parts the
    // words of the drawing depends on the note near them); the note inside the page frame and on the page.
    void asFresh(const Printed& got, const Key& key, const char* which) {
        SCOPED_TRACE(which);
        const Paper paper = std::get<2>(key);
        EXPECT_EQ(got.sheet, paperMm(paper.k, paper.o)) << "the sheet is not on A" << paper.k;
        std::string text;
        for (const Word& wd : got.words) {
            text += wd.text;
            EXPECT_TRUE(wd.x0 >= 0 && wd.y0 >= 0 && wd.x1 <= got.pageW && wd.y1 <= got.pageH)
                << "'" << wd.text << "' at (" << wd.x0 << ", " << wd.y0 << ") pt beyond the page " << got.pageW << " x "
                << got.pageH;
        }
        for (const std::string& t :
             {bj::texts(196), std::string("岱川钣金展开软件"), std::string(kTitles[0].second),
              std::string(kTitles[1].second), std::string(kTitles[2].second), std::string(kNote)})
            EXPECT_NE(text.find(t), std::string::npos) << "'" << t << "' missing from the print";
        ASSERT_TRUE(got.note && got.frame) << "no note or no page frame on the sheet";
        EXPECT_TRUE(got.note->x0 >= got.frame->x0 && got.note->y0 >= got.frame->y0 && got.note->x1 <= got.frame->x1 &&
                    got.note->y1 <= got.frame->y1)
            << "the note at (" << got.note->x0 << ", " << got.note->y0 << ") beyond the page frame to ("
            << got.frame->x1 << ", " << got.frame->y1 << ")";
        const Printed& want = reference(key);
        size_t d = 0;
        while (d < got.items.size() && d < want.items.size() && got.items[d] == want.items[d]) ++d;
        EXPECT_TRUE(d == got.items.size() && d == want.items.size())
            << "the sheet differs from a fresh window's at item " << d << ": "
            << (d < got.items.size() ? got.items[d] : "(none)") << " / fresh "
            << (d < want.items.size() ? want.items[d] : "(none)");
        EXPECT_DOUBLE_EQ(got.pageW, want.pageW);
        EXPECT_DOUBLE_EQ(got.pageH, want.pageH);
        // The sheet's own words in the order of their places: pdftotext's reading order depends on the note.
        const auto own = [&](const Printed& p) {
            std::vector<Word> v;
            for (const Word& wd : p.words)
                if (want.ownTexts.count(wd.text)) v.push_back(wd);
            std::sort(v.begin(), v.end(), [](const Word& a, const Word& b) {
                return std::tuple(a.text, std::lround(a.x0), std::lround(a.y0)) <
                       std::tuple(b.text, std::lround(b.x0), std::lround(b.y0));
            });
            return v;
        };
        const std::vector<Word> words = own(got), wanted = own(want);
        EXPECT_GE(wanted.size(), 12u) << "the title block's words not found in a fresh window's PDF";
        EXPECT_EQ(words.size(), wanted.size()) << "the PDFs hold other words of the title block and the footer";
        for (size_t i = 0; i < words.size() && i < wanted.size(); ++i) {
            const Word &a = words[i], &b = wanted[i];
            if (a.text == b.text && std::fabs(a.x0 - b.x0) < 0.5 && std::fabs(a.y0 - b.y0) < 0.5) continue;
            ADD_FAILURE() << "the PDF's word " << i << " '" << a.text << "' at (" << a.x0 << ", " << a.y0
                          << ") pt, a fresh window's '" << b.text << "' at (" << b.x0 << ", " << b.y0 << ")";
            break;
        }
    }
    // Each route from its sheet printed with another paper ticked in the settings; both prints compared with
    // fresh windows'. The routes that differ are counted.
    void laidOutAgain(const std::vector<Route>& routes) {
        const auto failures = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        int differing = 0;
        for (const Route& r : routes) {
            SCOPED_TRACE(std::string(r.change.what) + ", " + r.press.what + " (family " + std::to_string(r.family) +
                         ")");
            const int failed = failures();
            unloadFamilyWindows(1, 7);
            plat::doEvents();
            ASSERT_NO_FATAL_FAILURE(laidOut(r.family, r.change.from, r.press.before));
            press(*w, "Comdayiyula");
            ASSERT_NO_FATAL_FAILURE(settingsOpen());
            plat::sim::click(bj::formdysz().get().optionButton("Opzhihao", r.change.ticked));
            // The sheet on show goes out as it is; the ticked paper is the next layout's.
            const Printed before = printed();
            r.press.press(*this);
            if (HasFatalFailure()) return;
            const Printed after = printed();
            unloadFamilyWindows(1, 7);
            plat::doEvents();
            asFresh(before, {r.family, r.press.before, r.change.from}, "the sheet printed with the paper ticked");
            const Paper paper = r.press.laysOut ? Paper{r.change.ticked, r.change.from.o} : r.change.from;
            asFresh(after, {r.family, r.press.after, paper}, "the sheet after the press");
            if (failures() != failed) ++differing;
        }
        RecordProperty("routesDiffering", differing);
        EXPECT_EQ(differing, 0) << "of " << routes.size() << " routes";
    }

    // ---- notes typed anywhere, then laid out again ----------------------------------------------------------
    // The notes the user typed in the window, in order.
    std::vector<std::string> notes;
    // 文字, a note box dragged open on the figure's tool image from (fx, fy), fractions of the part of it the
    // drawing area of the screen shows, toward its middle, and the note typed; text-insert mode stays on.
    void noteOnFigure(double fx, double fy) {
        press(*w, "Comcrtxt");
        plat::Control& im = w->control("Imagetext");
        ASSERT_TRUE(im.visible()) << "no figure to type on";
        const plat::Control& frame = w->control("Picframe");
        const double ox = frame.left() + im.left(), oy = frame.top() + im.top();
        const double x0 = std::max(0.0, 50 - ox), y0 = std::max(0.0, bj::pingmu.gundongji - oy);
        const double x1 = std::min(im.width(), 50 + bj::tuzhizt.huitukuan - ox);
        const double y1 = std::min(im.height(), bj::pingmu.gundongji + bj::tuzhizt.huitugao - oy);
        ASSERT_TRUE(x1 > x0 + 1200 && y1 > y0 + 400) << "the figure not on the screen";
        // A press on the very edge of the image misses it: the edge is taken 60 twips in.
        double x = x0 + 60 + fx * (x1 - x0 - 120), y = y0 + 60 + fy * (y1 - y0 - 120);
        const double dx = fx > 0.5 ? -1200 : 1200, dy = fy > 0.5 ? -400 : 400;
        // On the figure is where the note prints: its first row, at the box's top left, is put over the point of a
        // line drawn nearest there (the image shows the figure's picture where it stands).
        {
            const double tx = x + std::min(dx, 0.0), ty = y + std::min(dy, 0.0);
            std::optional<std::pair<double, double>> near;
            for (const plat::DrawOp& op : w->pictureBox("Picture1").canvas().displayList()) {
                if (op.kind != plat::OpKind::Line) continue;
                for (int i = 0; i <= 20; ++i) {
                    const double px = op.x1 + (op.x2 - op.x1) * i / 20 - 100,
                                 py = op.y1 + (op.y2 - op.y1) * i / 20 - 100;
                    if (px < x0 + 60 || px + 1200 > x1 - 60 || py < y0 + 60 || py + 400 > y1 - 60) continue;
                    if (!near || std::hypot(px - tx, py - ty) < std::hypot(near->first - tx, near->second - ty))
                        near = std::pair{px, py};
                }
            }
            if (near) x = near->first - std::min(dx, 0.0), y = near->second - std::min(dy, 0.0);
        }
        const uint8_t before = bj::wbkcao.wbkzuihou;
        plat::sim::mouseDown(im, x, y);
        plat::sim::mouseMove(im, x + dx / 2, y + dy / 2);
        plat::sim::mouseUp(im, x + dx, y + dy);
        ASSERT_GT(bj::wbkcao.wbkzuihou, before) << "no note box";
        notes.push_back("注" + std::to_string(notes.size() + 1));
        plat::sim::type(w->textBox("Textpic", bj::wbkcao.wbkdq), notes.back());
    }
    // Another paper ticked in the print settings and their 打印 pressed: the sheet on show goes out.
    void tickAndPrint(int k) {
        if (!bj::formdysz().exists()) settingsOpen();
        ASSERT_TRUE(bj::formdysz().exists());
        plat::sim::click(bj::formdysz().get().optionButton("Opzhihao", k));
        name = "ticked" + std::to_string(k);
        pressSettings();
        EXPECT_TRUE(pdf());
        fs::remove(dir / "out" / (name + ".pdf"));
    }
    // Family f's window left for another family's, worked in (an edge of its coordinate figure edited), then
    // closed or not, and the user back at the first one.
    void anotherWindow(int f, bool close) {
        bj::FamilyWindow* a = w;
        const int back = family;
        drawViaMain(f, 4);
        coordinates("Comxiatu1");
        openEditor();
        applyEdit(kValidEdit);
        closeEditor();
        if (close) w->menu("bjleixing").onClick();
        plat::doEvents();
        a->show();
        plat::doEvents();
        w = a;
        family = back;
        ASSERT_EQ(bj::gongzuozt.dqchuangkou, a);
    }
    // The sheet on show, composed unless it is (预览 composes the page shown), then printed with the settings'
    // 打印, opened unless they are: every note typed is on the sheet's picture, inside the page frame on a
    // print page, and in the PDF where the sheet has it. The sheet less the notes is a fresh window's of the same
    // view on the paper it is laid out on, unless zoomed by hand.
    void notesOnTheSheet(bool zoomed) {
        const int page = bj::gongzuozt.chuangkouzhuangtai;
        ASSERT_TRUE(page == 3 || page == 5) << "on page " << page;
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        ASSERT_EQ(bj::dayinsz.dayintuhecheng, 1);
        const plat::PictureBox& dy = w->pictureBox("Picdayin");
        const bj::Tuzhizt& z = bj::tuzhizt;
        // The page frame on the sheet: the sheet's (0, 0) is the frame's (yepianx + 20, yepiany + 20).
        const plat::InkRect frame{z.yekuangx - z.yepianx - 20, z.yekuangy - z.yepiany - 20,
                                  z.yekuangx - z.yepianx - 20 + z.kuangkuan, z.yekuangy - z.yepiany - 20 + z.kuanggao};
        std::map<std::string, plat::InkRect> on;
        for (const plat::DrawOp& op : dy.canvas().displayList())
            if (op.kind == plat::OpKind::Text && std::count(notes.begin(), notes.end(), op.text))
                on[op.text] = plat::inkBounds(op);
        for (const std::string& n : notes) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(on.count(n)) << "not on the composed sheet";
            const plat::InkRect& r = on[n];
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= dy.width() && r.y1 <= dy.height())
                << "at (" << r.x0 << ", " << r.y0 << ") - (" << r.x1 << ", " << r.y1 << ") twips, off the sheet "
                << dy.width() << " x " << dy.height();
            if (page == 5) {
                EXPECT_TRUE(r.x0 >= frame.x0 && r.y0 >= frame.y0 && r.x1 <= frame.x1 && r.y1 <= frame.y1)
                    << "at (" << r.x0 << ", " << r.y0 << ") twips, beyond the page frame (" << frame.x0 << ", "
                    << frame.y0 << ") - (" << frame.x1 << ", " << frame.y1 << ")";
            }
        }
        const std::vector<std::string> items = sheetItems({notes.begin(), notes.end()}, page == 3);
        const auto paper = [&]() -> std::optional<Paper> {
            for (int k = 0; k <= 4; ++k)
                for (int o = 0; o <= 1; ++o)
                    if (paperMm(k, o) == std::pair<long, long>(std::lround(z.zhikuan), std::lround(z.zhigao)))
                        return Paper{k, o};
            return std::nullopt;
        }();
        ASSERT_TRUE(paper) << "no sheet laid out";
        const int view = bj::gongzuozt.dqshitu, mode = bj::gongzuozt.shuchumoshi, f = family;
        if (!bj::formdysz().exists()) settingsOpen();
        ASSERT_TRUE(bj::formdysz().exists());
        static int n = 0;
        name = "notes" + std::to_string(++n);
        pressSettings();
        const fs::path file = dir / "out" / (name + ".pdf");
        ASSERT_TRUE(fs::exists(file)) << "nothing printed";
        Printed got;
        readPdf(file, got);
        fs::remove(file);
        // The PDF takes the sheet from the paper's corner at 20 twips a point; the drawing page's sheet 5 mm in,
        // shrunk evenly where it is larger than the paper less that.
        const support::SheetOnPage on3 =
            page == 3 ? support::drawingSheetOnPage({got.pageW, got.pageH, {}}, dy.width(), dy.height())
                      : support::SheetOnPage{0, 0, 1};
        const double shrink = on3.k;
        for (const std::string& nt : notes) {
            const auto word = std::find_if(got.words.begin(), got.words.end(),
                                           [&](const Word& wd) { return wd.text.find(nt) != std::string::npos; });
            EXPECT_NE(word, got.words.end()) << nt << " missing from the print";
            if (word == got.words.end() || !on.count(nt)) continue;
            EXPECT_NEAR(word->x0, on3.x0 + on[nt].x0 * shrink / 20, 3)
                << nt << " in the PDF elsewhere than on the sheet";
            EXPECT_NEAR(word->y0, on3.y0 + on[nt].y0 * shrink / 20, 3)
                << nt << " in the PDF elsewhere than on the sheet";
        }
        // And where the note's box is, in whole words: the sheet and the PDF may share a fault.
        EXPECT_EQ(notesAwayFromTheirBoxes(*w, notes, {got.pageW, got.pageH, got.words}), "");
        if (zoomed) return;
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        drawViaMain(f, paper->k, paper->o);
        const std::string v = view >= 1 ? "Comxiatu" + std::to_string(view) : "Comshitu";
        press(*w, v);
        if (mode == 2) coordinates(v);
        if (page == 5) press(*w, "Comsixihuitu");
        press(*w, "Comdayiyula");
        const std::vector<std::string> want = sheetItems({}, page == 3);
        size_t d = 0;
        while (d < items.size() && d < want.size() && items[d] == want[d]) ++d;
        EXPECT_TRUE(d == items.size() && d == want.size())
            << "the sheet differs from a fresh window's at item " << d << ": "
            << (d < items.size() ? items[d] : "(none)") << " / fresh " << (d < want.size() ? want[d] : "(none)");
    }
    struct NoteRoute {
        std::string what;
        int family;
        std::function<void(PrintPress&)> steps;
        bool zoomed = false;  // the sheet printed at a zoom of the user's
        int o = 0;            // the orientation drawn on, 0 landscape
    };
    // Each route in turn, traced by its name and family, from every family window closed and no note typed; the
    // routes with a failure are counted, and none may have one.
    template <class R, class F>
    void routesAlong(const std::vector<R>& routes, F one) {
        const auto failures = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        int differing = 0;
        for (const R& r : routes) {
            SCOPED_TRACE(r.what + " (family " + std::to_string(r.family) + ")");
            const int failed = failures();
            unloadFamilyWindows(1, 7);
            plat::doEvents();
            notes.clear();
            one(r);
            if (bj::formdysz().exists()) bj::formdysz().unload();
            if (failures() != failed) ++differing;
        }
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        RecordProperty("routesDiffering", differing);
        EXPECT_EQ(differing, 0) << "of " << routes.size() << " routes";
    }
    // Each route from its family's component 1 drawn at its example values on A4; the routes whose
    // prints differ are counted.
    void notesAlong(const std::vector<NoteRoute>& routes) {
        routesAlong(routes, [this](const NoteRoute& r) {
            drawViaMain(r.family, 4, r.o);
            r.steps(*this);
            if (!HasFatalFailure()) notesOnTheSheet(r.zoomed);
        });
    }

    // ---- a note moved, then laid out again ------------------------------------------------------------------
    // How the user moves the note he just typed: the editing box by its middle (text-insert mode on), the box
    // on the drawing by its middle (the mode left first, by the page's own button), or the editing box's left
    // edge.
    enum class Move { Middle, Fixed, Edge };
    // Text-insert mode left by the button of the page on show, which lays nothing out anew.
    void leaveText() { press(*w, bj::gongzuozt.chuangkouzhuangtai == 3 ? "Comqupihuitu" : "Comsixihuitu"); }
    // The note in slot k moved by (fx, fy) of the figure's picture (its left edge by a third of its width); where
    // it ends, in the frame.
    plat::InkRect moveNote(int k, Move how, double fx, double fy) {
        if (how == Move::Fixed) leaveText();
        plat::TextBox& b = how == Move::Fixed ? w->textBox("Textpic" + std::to_string(k)) : w->textBox("Textpic", k);
        EXPECT_TRUE(b.visible()) << "no note to move";
        const plat::Control& p = w->control("Picture1");
        const double dx = fx * p.width(), dy = fy * p.height();
        const double x = how == Move::Edge ? 30 : b.width() / 2, y = b.height() / 2;
        plat::sim::mouseMove(b, x, y);
        plat::sim::mouseDown(b, x, y);
        if (how == Move::Edge) {
            // The first pixel inward takes hold of the edge, the next movement drags it; the box stays put meanwhile.
            plat::sim::mouseMove(b, x + plat::screen().twipsPerPixelX, y);
            plat::sim::mouseMove(b, x + b.width() / 3, y);
            plat::sim::mouseUp(b, x + b.width() / 3, y);
        } else {
            // The box follows the pointer: each movement is made from the spot of the box under it.
            plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
            plat::sim::mouseMove(b, x + dx / 2, y + dy / 2);
            plat::sim::mouseUp(b, x, y);
        }
        EXPECT_EQ(bj::wbkcao.wbkyidong + bj::wbkcao.gudingyidong, 0) << "the move did not end";
        return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    }
    // 文字 and a note typed in a box at r, frame twips, dragged open on the figure's tool image (or the sheet
    // where the image does not reach); the mode left for a note that was then moved on the drawing.
    void noteAt(const plat::InkRect& r, const std::string& text, Move how) {
        press(*w, "Comcrtxt");
        const uint8_t before = bj::wbkcao.wbkzuihou;
        bandAt(r);
        ASSERT_GT(bj::wbkcao.wbkzuihou, before) << "no note box";
        // The pointer goes by whole pixels: the box within a pixel or so of r.
        plat::TextBox& e = w->textBox("Textpic", bj::wbkcao.wbkdq);
        const double px = 1.5 * plat::screen().twipsPerPixelX;
        EXPECT_NEAR(e.left(), r.x0, px);
        EXPECT_NEAR(e.top(), r.y0, px);
        EXPECT_NEAR(e.width(), r.x1 - r.x0, px);
        EXPECT_NEAR(e.height(), r.y1 - r.y0, px);
        plat::sim::type(e, text);
        if (how == Move::Fixed) leaveText();
    }
    // The note on the sheet on show, composed unless it is, and in the PDF the settings' 打印 writes of it.
    struct NotePrinted {
        std::optional<plat::InkRect> sheet;
        std::optional<Word> pdf;
    };
    NotePrinted notePrinted(const std::string& text) {
        NotePrinted r;
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        EXPECT_EQ(bj::dayinsz.dayintuhecheng, 1);
        for (const plat::DrawOp& op : w->pictureBox("Picdayin").canvas().displayList())
            if (op.kind == plat::OpKind::Text && op.text == text) r.sheet = plat::inkBounds(op);
        for (const Word& wd : printedNow("moved").words)
            if (wd.text == text) r.pdf = wd;
        return r;
    }
    // The sheet on show printed with the settings' 打印 (opened unless they are) into a PDF named from `what`:
    // its page and words; none where nothing was printed.
    support::PdfPage printedNow(const std::string& what) {
        if (!bj::formdysz().exists()) settingsOpen();
        if (!bj::formdysz().exists()) return {};
        static int n = 0;
        name = what + std::to_string(++n);
        pressSettings();
        const fs::path file = dir / "out" / (name + ".pdf");
        if (!fs::exists(file)) return {};
        support::PdfPage got = support::readPdfWords(file);
        fs::remove(file);
        return got;
    }

    // Text-insert mode left, the figure dragged by (dx, dy) pixels by its middle.
    void pan(int dx, int dy) {
        leaveText();
        dragFigure(dx, dy);
    }

    // ---- a note on its figure, measured from the figure's own words ------------------------------------------
    // From a word of the figure's own to the note, in the PDF, in points.
    struct FromWord {
        std::string word;
        double dx = 0, dy = 0;
    };
    // The sheet on show printed: from each word of the drawing's own (the texts its picture draws) that the page
    // holds once, to the note, which it holds once as a whole word; the nearest word first. None where the note is
    // not printed.
    std::vector<FromWord> noteFromTheFiguresWords(const std::string& note) {
        std::map<std::string, int> drawn;
        for (const plat::DrawOp& op : w->pictureBox("Picture1").canvas().displayList())
            if (op.kind == plat::OpKind::Text && !op.text.empty()) ++drawn[op.text];
        if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
        const support::PdfPage pdf = printedNow("figure");
        std::map<std::string, int> held;
        for (const Word& wd : pdf.words) ++held[wd.text];
        const auto at =
            std::find_if(pdf.words.begin(), pdf.words.end(), [&](const Word& wd) { return wd.text == note; });
        std::vector<FromWord> v;
        if (at == pdf.words.end() || held[note] != 1) return v;
        for (const Word& wd : pdf.words)
            if (drawn.count(wd.text) && drawn[wd.text] == 1 && held[wd.text] == 1 && wd.text != note)
                v.push_back({wd.text, at->x0 - wd.x0, at->y0 - wd.y0});
        std::sort(v.begin(), v.end(),
                  [](const FromWord& a, const FromWord& b) { return std::hypot(a.dx, a.dy) < std::hypot(b.dx, b.dy); });
        return v;
    }
    struct FigureRoute {
        std::string what;
        int family;
        std::function<void(PrintPress&)> shows;            // from the component drawn: the figure the note is typed on
        std::function<void(PrintPress&)> after;            // the presses after the first print, back on that figure
        std::function<void(PrintPress&)> typed = nullptr;  // what the user did to the note before the first print
    };
    // Each route: its family's component 1 drawn on A4 landscape, the figure shown, a note typed on it and the sheet
    // printed; the presses after it, and the sheet printed again. From the figure's own words nearest to the note
    // in the first print, the note stands where it stood, in the second, within half a point.
    void fromTheFigureAlong(const std::vector<FigureRoute>& routes) {
        routesAlong(routes, [this](const FigureRoute& r) {
            drawViaMain(r.family, 4);
            r.shows(*this);
            noteOnFigure(0.3, 0.3);
            if (r.typed) r.typed(*this);
            if (HasFatalFailure()) return;
            const std::vector<FromWord> typed = noteFromTheFiguresWords(notes.back());
            if (bj::formdysz().exists()) bj::formdysz().unload();
            r.after(*this);
            if (HasFatalFailure()) return;
            const std::vector<FromWord> after = noteFromTheFiguresWords(notes.back());
            EXPECT_FALSE(typed.empty()) << "the note, or every word of the figure, not printed once as typed";
            EXPECT_FALSE(after.empty()) << "the note, or every word of the figure, not printed once after the presses";
            int compared = 0;
            for (size_t i = 0; i < typed.size() && compared < 3; ++i) {
                const auto same = std::find_if(after.begin(), after.end(),
                                               [&](const FromWord& a) { return a.word == typed[i].word; });
                if (same == after.end()) continue;
                ++compared;
                EXPECT_TRUE(std::fabs(same->dx - typed[i].dx) <= kFromWordNear &&
                            std::fabs(same->dy - typed[i].dy) <= kFromWordNear)
                    << "from the figure's '" << typed[i].word << "' the note stood (" << typed[i].dx << ", "
                    << typed[i].dy << ") pt away as typed, (" << same->dx << ", " << same->dy << ") pt after";
            }
            EXPECT_GT(compared, 0) << "no word of the figure printed in both";
        });
    }
    // How far a note may stand from where it stood from a word of its figure: the place the box is put back at goes
    // to the PDF by whole twips.
    static constexpr double kFromWordNear = 0.5;
    struct MoveRoute {
        std::string what;
        bool layout;  // typed and moved on the layout page, else on the drawing page
        Move how;
        std::function<void(PrintPress&)> after;
    };
    // Each route: family 4's component 1 on A4, 展开1 (and 排版), a note typed on the figure and moved by a
    // fifth of the figure right and a tenth up, then the presses after it; the note on the composed sheet and in
    // the PDF where a fresh window prints it that had the note typed at the place the move left it.
    void movedAlong(const std::vector<MoveRoute>& routes) {
        const auto failures = [] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        int differing = 0;
        for (const MoveRoute& r : routes) {
            SCOPED_TRACE(r.what);
            const int failed = failures();
            const auto start = [&] {
                unloadFamilyWindows(1, 7);
                plat::doEvents();
                drawViaMain(4, 4);
                press(*w, "Comxiatu1");
                if (r.layout) press(*w, "Comsixihuitu");
            };
            start();
            notes.clear();
            noteOnFigure(0.35, 0.55);
            if (HasFatalFailure()) return;
            const int k = bj::wbkcao.wbkdq;
            const plat::TextBox& typed = w->textBox("Textpic", k);
            const double x0 = typed.left(), y0 = typed.top();
            const plat::InkRect at = moveNote(k, r.how, 0.2, -0.1);
            EXPECT_GT(std::fabs(at.x0 - x0) + std::fabs(at.y0 - y0), 300) << "the note not moved";
            r.after(*this);
            if (HasFatalFailure()) return;
            const NotePrinted moved = notePrinted(notes.back());
            if (bj::formdysz().exists()) bj::formdysz().unload();
            start();
            noteAt(at, notes.back(), r.how);
            if (HasFatalFailure()) return;
            r.after(*this);
            if (HasFatalFailure()) return;
            const NotePrinted fresh = notePrinted(notes.back());
            if (bj::formdysz().exists()) bj::formdysz().unload();
            EXPECT_TRUE(moved.sheet && moved.pdf) << "the moved note not on the sheet or not in the PDF";
            EXPECT_TRUE(fresh.sheet && fresh.pdf) << "the note typed there not on the sheet or not in the PDF";
            // Within the pixel or so the pointer typed it off the place (twips; the PDF at 20 twips a point).
            const double px = 2 * plat::screen().twipsPerPixelX;
            if (moved.sheet && fresh.sheet) {
                EXPECT_NEAR(moved.sheet->x0, fresh.sheet->x0, px) << "on the sheet";
                EXPECT_NEAR(moved.sheet->y0, fresh.sheet->y0, px) << "on the sheet";
            }
            if (moved.pdf && fresh.pdf) {
                EXPECT_NEAR(moved.pdf->x0, fresh.pdf->x0, px / 20) << "in the PDF";
                EXPECT_NEAR(moved.pdf->y0, fresh.pdf->y0, px / 20) << "in the PDF";
            }
            if (failures() != failed) ++differing;
        }
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        RecordProperty("routesDiffering", differing);
        EXPECT_EQ(differing, 0) << "of " << routes.size() << " routes";
    }

    // The page size of the PDF in mm, rounded.
    std::pair<long, long> pdfPage() const {
        const std::string info =
            support::commandOutput("/usr/bin/pdfinfo '" + (dir / "out" / (name + ".pdf")).string() + "'");
        double wpt = 0, hpt = 0;
        const size_t at = info.find("Page size:");
        if (at != std::string::npos) std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &wpt, &hpt);
        return {std::lround(wpt * 25.4 / 72), std::lround(hpt * 25.4 / 72)};
    }
};

// A press of 打印 that prints nothing says why in one message; nothing is asked for or written.
TEST_F(PrintPress, NothingPrintedIsToldWhy) {
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> before;  // from the composed A2 sheet on show
        bool settings;                            // the settings' 打印; else the window's own
        int text;                                 // the message's text
        bool settingsAfter;                       // the settings still open after
    };
    const auto parameterPage = [](PrintPress& p) { press(*p.w, "Comsurucasu"); };
    const auto gallery = [](PrintPress& p) { p.w->menu("xiangmu").onClick(); };
    // A redraw clears the composed sheet; composing it again fails.
    const auto composeFails = [](PrintPress& p) {
        press(*p.w, "Comsixihuitu");
        bj::minglingGouzi().zengtuyudo = [] { plat::raiseError(plat::errObjectNotSet); };
    };
    const Route routes[] = {
        {"the settings, the window back on its parameter page", parameterPage, true, 1279, false},
        {"the settings, the window back on its gallery", gallery, true, 1279, false},
        {"the settings, the sheet not composed", composeFails, true, 1280, false},
        {"the window's 打印 on its parameter page", parameterPage, false, 1279, false},
        {"the window's 打印 on its gallery", gallery, false, 1279, false},
        {"the window's 打印, the sheet not composed", composeFails, false, 1280, false},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(6, 2);
        ASSERT_NO_FATAL_FAILURE(composed());
        const auto zengtu = bj::minglingGouzi().zengtuyudo;
        if (r.settings) {
            ASSERT_NO_FATAL_FAILURE(settingsOpen());
        }
        r.before(*this);
        boxes.clear();
        asked = 0;
        if (r.settings) {
            pressSettings();
        } else {
            // The bar shows no 打印 on these pages: its command word, as any route to it gives it.
            bj::gongzuozt.minglingci = "dayin";
            w->azgl();
        }
        bj::minglingGouzi().zengtuyudo = zengtu;
        EXPECT_EQ(boxes.size(), 1u) << "said nothing, or more than one thing";
        if (!boxes.empty()) {
            EXPECT_EQ(boxes.front().prompt, bj::texts(r.text));
        }
        EXPECT_EQ(asked, 0) << "a file asked for";
        EXPECT_FALSE(pdf()) << "printed";
        EXPECT_EQ(bj::formdysz().exists(), r.settingsAfter);
        EXPECT_EQ(bj::dayinsz.dyqueren, 0) << "the window's 打印 lit as after a print";
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// While the file dialog of a print waits: the window closed prints nothing and says so; a second press of
// the settings' 打印 is told that a print runs, and the first print still goes out, once.
TEST_F(PrintPress, WhileTheFileDialogWaits) {
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> during;
        bool printed;
        std::vector<int> texts;  // the messages, in order
    };
    const Route routes[] = {
        {"the window closed", [](PrintPress& p) { p.w->menu("bjleixing").onClick(); }, false, {1281}},
        {"打印 pressed again", [](PrintPress& p) { p.pressSettings(); }, true, {1282, 1276}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(6, 2);
        ASSERT_NO_FATAL_FAILURE(composed());
        ASSERT_NO_FATAL_FAILURE(settingsOpen());
        boxes.clear();
        asked = 0;
        whileAsked = [&] { r.during(*this); };
        pressSettings();
        plat::doEvents();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(pdf(), r.printed);
        std::vector<std::string> want, got;
        for (int n : r.texts) want.push_back(bj::texts(n));
        for (const plat::MsgBoxRequest& b : boxes) got.push_back(b.prompt.substr(0, b.prompt.find("\r\n")));
        EXPECT_EQ(got, want);
        EXPECT_FALSE(bj::formdysz().exists());
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        fs::remove(dir / "out" / (name + ".pdf"));
    }
}

// A cancelled file dialog is the user's own choice: nothing printed, nothing said, the settings open for
// another try. A print that goes out says only where the PDF is.
TEST_F(PrintPress, ACancelSaysNothingAndAPrintNothingFalse) {
    drawViaMain(6, 2);
    ASSERT_NO_FATAL_FAILURE(composed());
    ASSERT_NO_FATAL_FAILURE(settingsOpen());
    boxes.clear();
    cancel = true;
    pressSettings();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
    EXPECT_FALSE(pdf());
    ASSERT_TRUE(bj::formdysz().exists());
    cancel = false;
    pressSettings();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(pdf());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().prompt, bj::texts(1276) + "\r\n" + (dir / "out" / (name + ".pdf")).string());
    EXPECT_FALSE(bj::formdysz().exists());
}

// The paper and orientation the parameter page shows are the paper the sheet is composed on and the PDF's
// page, whatever was pressed before: print settings left open show their window's paper as its page changes
// it and store no other, and a paper chosen in them is the window's from its next layout on, which the page
// then shows. Each route starts from family 4's sheet at its example values on A4 landscape and ends with one
// more round of 参数 → 绘图 → 展开1 → 坐标图 → 排版 → 打印.
TEST_F(PrintPress, ThePagesPaperIsTheSheetsAndThePdfs) {
    if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no pdfinfo to read the PDF's page";
    struct Route {
        const char* what;
        std::function<void(PrintPress&)> steps;
    };
    // The print settings show the page's paper and orientation.
    const auto settingsShowThePage = [](PrintPress& p) {
        ASSERT_TRUE(bj::formdysz().exists());
        EXPECT_EQ(settingsShow(), p.pageInSettings());
    };
    const auto tick = [](int k) { plat::sim::click(bj::formdysz().get().optionButton("Opzhihao", k)); };
    // The settings left open while the page chooses paper k and orientation o (4, 0: as it is, through
    // 参数 → 绘图): they follow it, and the print is the page's.
    const auto acrossThePage = [&](int k, int o) {
        return [&, k, o](PrintPress& p) {
            p.settingsOpen();
            p.onThePage(k, o);
            settingsShowThePage(p);
            p.printedAsThePageShows();
        };
    };
    const Route routes[] = {
        {"settings left open across A3 chosen on the page", acrossThePage(3, 0)},
        {"settings left open across portrait chosen on the page", acrossThePage(4, 1)},
        {"settings left open across A2 portrait chosen on the page", acrossThePage(2, 1)},
        {"settings left open across 参数 → 绘图", acrossThePage(4, 0)},
        {"A2 ticked in the settings and printed: the sheet shown goes out, the next is A2",
         [&](PrintPress& p) {
             p.settingsOpen();
             tick(2);
             p.printedAsThePageShows();
             p.press(*p.w, "Comsurucasu");
             EXPECT_EQ(p.pageShows(), std::pair(2, 0));
         }},
        {"A2 ticked in the settings, then A3 portrait chosen on the page",
         [&](PrintPress& p) {
             p.settingsOpen();
             tick(2);
             p.onThePage(3, 1);
             settingsShowThePage(p);
             p.printedAsThePageShows();
         }},
        {"settings left open across another window's print",
         [&](PrintPress& p) {
             p.settingsOpen();
             bj::FamilyWindow* a = p.w;
             p.drawViaMain(6, 3);
             p.composed();
             p.settingsOpen();
             EXPECT_EQ(bj::formdysz().get().suoshu().get(), p.w);
             settingsShowThePage(p);
             p.printedAsThePageShows();
             p.w = a;
             p.family = 4;
         }},
        {"settings left open while another window's page changes its paper",
         [&](PrintPress& p) {
             p.settingsOpen();
             bj::FamilyWindow* a = p.w;
             p.drawViaMain(6, 4);
             p.press(*p.w, "Comsurucasu");
             p.press(p.w->optionButton("Opzhihao", 1), "the paper");
             p.press(p.w->optionButton("Optzfx", 1), "the orientation");
             p.w = a;
             p.family = 4;
             settingsShowThePage(p);
             p.printedAsThePageShows();
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        drawViaMain(4, 4);
        ASSERT_NO_FATAL_FAILURE(composed());
        r.steps(*this);
        if (HasFatalFailure()) return;
        // Once more, the settings closed, on the paper the page shows.
        ASSERT_NO_FATAL_FAILURE(onThePage());
        ASSERT_NO_FATAL_FAILURE(settingsOpen());
        settingsShowThePage(*this);
        printedAsThePageShows();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
    }
}

// Whatever lays the sheet out again after its paper changed lays every item of it out on that paper: a paper
// confirmed in the print settings is the next layout's, and the view buttons and 坐标图 on the layout page lay
// the sheet out on it with its title block, the texts typed into it, the footer and the notes where a sheet
// laid out afresh on that paper has them, on the screen as in the PDF, inside the page; 排版 pressed again and
// 预览 lay nothing out, and the sheet on show stays whole on its own paper. Each route starts from component 1
// drawn at its example values and laid out, its title block filled in and a note on it, composed and printed
// with another paper ticked in the settings; both prints are compared with fresh windows' on their papers.
TEST_F(PrintPress, ASheetLaidOutAgainStandsWholeOnItsPaper) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const Press coords{"坐标图 of 展开1", kPattern, [](PrintPress& p) { p.coordinates("Comxiatu1"); }, kFigure, true};
    const Press view2{"展开2", kPattern, button("Comxiatu2"), {"Comxiatu2", false}, true};
    const Press layoutAgain{"排版 pressed again", kFigure, button("Comsixihuitu"), kFigure, false};
    const Press preview{"预览", kFigure, button("Comdayiyula"), kFigure, false};
    std::vector<Route> routes;
    for (const Change& c : {kLarger, kSmaller, kPortrait}) {
        for (const Press& p : {view(), coords, layoutAgain, preview}) routes.push_back({4, c, p});
        routes.push_back({3, c, view2});  // family 4's component has one pattern
    }
    laidOutAgain(routes);
}

// The neighbours of the route: the view on show pressed again (it draws the sheet as laid out), the component
// view, a change of page, another family's window worked in or closed before the user comes back, and the
// pattern pressed on the coordinate figure's layout page after a paper was ticked, in every family.
TEST_F(PrintPress, ASheetLaidOutAgainInEveryFamilyAndAfterAnotherWindow) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    // Another family's window opened from the main window and drawn, then the user back at the first one.
    const auto otherWindow = [](bool close) {
        return [close](PrintPress& p) {
            bj::FamilyWindow* a = p.w;
            const int f = p.family;
            p.drawViaMain(6, 4);
            p.composed();
            // Its sheet on its own paper: the paper ticked is the first window's.
            EXPECT_EQ(p.sheetMm(), paperMm(4, 0)) << "the other window's sheet";
            if (close) p.w->menu("bjleixing").onClick();
            plat::doEvents();
            a->show();
            plat::doEvents();
            p.w = a;
            p.family = f;
            ASSERT_EQ(bj::gongzuozt.dqchuangkou, a);
            p.press(*a, "Comxiatu1");
        };
    };
    const Press viewAgain{"展开1 pressed again", kPattern, button("Comxiatu1"), kPattern, false};
    const Press component{"构件图", kFigure, button("Comshitu"), {"Comshitu", false}, true};
    const Press pageChange{"绘图 then 排版", kFigure,
                           [](PrintPress& p) {
                               p.press(*p.w, "Comqupihuitu");
                               p.press(*p.w, "Comsixihuitu");
                           },
                           kFigure, true};
    const Press another{"another window drawn, back, 展开1", kFigure, otherWindow(false), kPattern, true};
    const Press closed{"another window drawn and closed, back, 展开1", kFigure, otherWindow(true), kPattern, true};
    std::vector<Route> routes;
    for (const Press& p : {viewAgain, component, pageChange, another, closed}) routes.push_back({4, kLarger, p});
    for (int f : {1, 2, 3, 5, 6, 7}) routes.push_back({f, kSmaller, view()});
    laidOutAgain(routes);
}

// Every note the user typed, on whichever page, view, zoom or paper, lies on the sheet laid out after it where
// the user put it on its figure, or inside the frame nearest to it where that layout cannot hold it there, and is
// printed: a note near the figure's top left on the layout page zoomed in, after a smaller or larger paper was
// confirmed in the print settings, then the drawing page; one at the very top of a coordinate figure, another
// window worked in, then the pattern; and their neighbours (each view, zoom in and out, the drawing page and the
// layout page, each edge of a figure, a larger and a smaller paper, portrait, another window closed).
TEST_F(PrintPress, ANoteTypedAnywhereIsOnTheSheetAndInThePrint) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    // A3 drawn, paper k ticked in the settings and the A3 sheet printed, 排版 (laid out on A<k>), the coordinate
    // figure of 展开1, the zoom pressed, 打印 left open, a note near the figure's top left, 绘图.
    const auto zoomedOnTheLayoutPage = [](int k, const char* zoom) {
        return [k, zoom](PrintPress& p) {
            p.press(*p.w, "Comsurucasu");
            p.paperAndDraw(3, 0);
            p.tickAndPrint(k);
            p.press(*p.w, "Comsixihuitu");
            p.coordinates("Comxiatu1");
            p.press(*p.w, zoom);
            p.settingsOpen();
            p.noteOnFigure(0.02, 0.02);
            p.press(*p.w, "Comqupihuitu");
        };
    };
    std::vector<NoteRoute> routes = {
        {"A4 ticked on A3, 排版, 坐标图, 放大, a note at the top left, 绘图", 4, zoomedOnTheLayoutPage(4, "Comfada")},
        {"A2 ticked on A3, 排版, 坐标图, 放大, a note at the top left, 绘图", 4, zoomedOnTheLayoutPage(2, "Comfada")},
        {"A4 ticked on A3, 排版, 坐标图, 缩小, a note at the top left, 绘图", 4, zoomedOnTheLayoutPage(4, "Comsuxi")},
        {"family 1 closed; a note at the top of 展开1's coordinate figure, an edge edited in another window, 绘图, "
         "预览, 坐标图, 展开1",
         7,
         [](PrintPress& p) {
             p.anotherWindow(1, true);
             p.coordinates("Comxiatu1");
             p.noteOnFigure(0.5, 0.0);
             p.anotherWindow(2, false);
             p.press(*p.w, "Comqupihuitu");
             p.press(*p.w, "Comdayiyula");
             p.coordinates("Comxiatu1");
             p.press(*p.w, "Comxiatu1");
         }},
    };
    // The sphere's narrow figure: a note at its side, typed on the layout page and taken to the drawing page, or
    // typed on the drawing page and zoomed, reaches past the pictures there; the drawing page's sheet holds it.
    for (const double fx : {0.0, 0.95}) {
        const std::string side = fx == 0 ? "left" : "right";
        routes.push_back(
            {"family 7: a note at the " + side + " of 展开1 on the layout page, 绘图", 7, [fx](PrintPress& p) {
                 p.press(*p.w, "Comxiatu1");
                 p.press(*p.w, "Comsixihuitu");
                 p.noteOnFigure(fx, 0.5);
                 p.press(*p.w, "Comqupihuitu");
             }});
        routes.push_back({"family 7: a note at the " + side + " of 展开1 on the drawing page, 缩小", 7,
                          [fx](PrintPress& p) {
                              p.press(*p.w, "Comxiatu1");
                              p.noteOnFigure(fx, 0.5);
                              p.press(*p.w, "Comsuxi");
                          },
                          true});
    }
    // A note near each edge of 展开1's figure, on the drawing page or the layout page, then a zoom or another
    // paper or page or view.
    struct Edge {
        const char* what;
        double fx, fy;
    };
    const Edge edges[] = {{"top", 0.5, 0.0}, {"bottom", 0.5, 1.0}, {"left", 0.0, 0.5}, {"right", 1.0, 0.5}};
    struct After {
        const char* what;
        std::function<void(PrintPress&)> press;
        bool zoomed;
        int o = 0;              // drawn on A4 portrait (1)
        bool eachEdge = false;  // every edge meets it once, on the drawing page and the layout page in turn
    };
    const auto b = [](const char* n) { return [n](PrintPress& p) { p.press(*p.w, n); }; };
    const After afters[] = {
        {"放大", b("Comfada"), true},
        {"缩小", b("Comsuxi"), true},
        {"绘图", b("Comqupihuitu"), false},
        {"排版", b("Comsixihuitu"), false},
        {"构件图", b("Comshitu"), false},
        {"A2 ticked, 排版", [](PrintPress& p) { p.tickAndPrint(2), p.press(*p.w, "Comsixihuitu"); }, false},
        {"A4 portrait, A3 ticked, 坐标图", [](PrintPress& p) { p.tickAndPrint(3), p.coordinates("Comxiatu1"); }, false,
         1},
        {"A4 portrait, 缩小", b("Comsuxi"), true, 1},
        // Pressed with text-insert mode still on: the note just typed, 文字 not left.
        {"坐标图", [](PrintPress& p) { p.coordinates("Comxiatu1"); }, false, 0, true},
    };
    int i = 0;
    for (const Edge& e : edges)
        for (bool layout : {false, true})
            for (const After& a : afters) {
                // Every edge with every press would take long: each edge and page meets a few of them.
                if (a.eachEdge ? layout != ((&e - edges) % 2 == 1) : ++i % 3 != 0) continue;
                routes.push_back(
                    {std::string("a note at the ") + e.what + (layout ? " on the layout page, " : ", ") + a.what, 4,
                     [e, layout, a](PrintPress& p) {
                         p.press(*p.w, "Comxiatu1");
                         if (layout) p.press(*p.w, "Comsixihuitu");
                         p.noteOnFigure(e.fx, e.fy);
                         a.press(p);
                     },
                     a.zoomed, a.o});
            }
    notesAlong(routes);
}

// A note the user moved is where he put it on every layout after the move: dragged by its middle with
// text-insert mode on, as the box on the drawing with the mode left, or by its edge, on the drawing page or the
// layout page, then a view button (the component view, the pattern pressed again), a zoom in or out, the
// coordinate figure, the other page, a paper ticked and the layout page, another window worked in: on the
// composed sheet and in the PDF the note stands where a fresh window that had it typed there prints it.
TEST_F(PrintPress, ANoteMovedIsWhereTheUserPutItOnEveryLayoutAfter) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    const auto b = [](const char* n) { return [n](PrintPress& p) { p.press(*p.w, n); }; };
    const auto otherPage = [](PrintPress& p) {
        p.press(*p.w, bj::gongzuozt.chuangkouzhuangtai == 3 ? "Comsixihuitu" : "Comqupihuitu");
    };
    const auto coords = [](PrintPress& p) { p.coordinates("Comxiatu1"); };
    const auto paper = [](PrintPress& p) {
        p.tickAndPrint(2);
        p.press(*p.w, "Comsixihuitu");
    };
    const auto another = [](PrintPress& p) {
        p.anotherWindow(6, false);
        p.press(*p.w, "Comshitu");
    };
    const std::vector<MoveRoute> routes = {
        {"drawing page, by its middle, 构件图", false, Move::Middle, b("Comshitu")},
        {"drawing page, by its middle, 展开1 again", false, Move::Middle, b("Comxiatu1")},
        {"drawing page, by its middle, 展开1 again, 构件图", false, Move::Middle,
         [](PrintPress& p) { p.press(*p.w, "Comxiatu1"), p.press(*p.w, "Comshitu"); }},
        {"drawing page, by its middle, 放大", false, Move::Middle, b("Comfada")},
        {"drawing page, by its middle, 缩小", false, Move::Middle, b("Comsuxi")},
        {"drawing page, by its middle, 坐标图", false, Move::Middle, coords},
        {"drawing page, by its middle, 排版", false, Move::Middle, otherPage},
        {"drawing page, by its middle, A2 ticked, 排版", false, Move::Middle, paper},
        {"drawing page, by its middle, another window, 构件图", false, Move::Middle, another},
        {"drawing page, the box on the drawing, 构件图", false, Move::Fixed, b("Comshitu")},
        {"drawing page, by its edge, 构件图", false, Move::Edge, b("Comshitu")},
        {"layout page, the box on the drawing, 构件图", true, Move::Fixed, b("Comshitu")},
        {"layout page, the box on the drawing, 放大", true, Move::Fixed, b("Comfada")},
        {"layout page, the box on the drawing, 绘图", true, Move::Fixed, otherPage},
        {"layout page, the box on the drawing, another window, 构件图", true, Move::Fixed, another},
        {"layout page, by its middle, 展开1 again", true, Move::Middle, b("Comxiatu1")},
        {"layout page, by its middle, 坐标图", true, Move::Middle, coords},
        {"layout page, by its middle, A2 ticked, 排版", true, Move::Middle, paper},
    };
    movedAlong(routes);
}

// A note typed on a figure stands on that figure where the user put it after every view button, zoom and page
// that comes back to it, after the figure is dragged, and after the font-size buttons grew it (its top left as
// grown): measured in the PDF from the figure's own words nearest to it (its corner letters, its caption), not
// against a fresh window that takes the same path and would share a fault. On the drawing page and the layout
// page, on a pattern, the component view and a coordinate figure.
TEST_F(PrintPress, ANoteStandsOnItsFigureWhereTheUserPutItAfterEveryViewButton) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    using Steps = std::function<void(PrintPress&)>;
    const auto presses = [](std::vector<const char*> names) -> Steps {
        return [names](PrintPress& p) {
            for (const char* n : names) {
                if (std::string(n) == "坐标图") p.coordinates("Comxiatu1");
                else if (std::string(n) == "pan") p.pan(40, 30);
                // Two lines more of the note being typed, under the one typed.
                else if (std::string(n) == "three lines")
                    p.w->textBox("Textpic", bj::wbkcao.wbkdq).setText(p.notes.back() + "\r\n乙\r\n丙");
                else p.press(*p.w, n);
            }
        };
    };
    struct Shown {
        const char* what;
        std::vector<const char*> presses;  // from the component drawn
        int family = 4;
    };
    const Shown pattern{"展开1", {"Comxiatu1"}}, component{"构件图", {"Comshitu"}},
        figure{"坐标图 of 展开1", {"Comxiatu1", "坐标图"}}, second{"展开2", {"Comxiatu2"}, 3};
    struct Then {
        const char* what;
        std::vector<const char*> presses;  // ends on the figure the note was typed on (the view's button last)
    };
    std::vector<FigureRoute> routes;
    for (const bool layout : {false, true}) {
        const auto add = [&](const Shown& s, const Then& t) {
            std::vector<const char*> shows = s.presses, after = t.presses;
            if (layout) shows.push_back("Comsixihuitu");
            routes.push_back({std::string(layout ? "layout page, " : "drawing page, ") + s.what + ", a note, " + t.what,
                              s.family, presses(shows), presses(after)});
        };
        add(pattern, {"构件图, 展开1", {"Comshitu", "Comxiatu1"}});
        add(pattern, {"展开1 again", {"Comxiatu1"}});
        add(pattern, {"坐标图, 展开1", {"坐标图", "Comxiatu1"}});
        add(pattern, {"放大, 缩小", {"Comfada", "Comsuxi"}});
        add(pattern, {"放大, 构件图, 展开1", {"Comfada", "Comshitu", "Comxiatu1"}});
        add(pattern, {layout ? "绘图, 排版" : "排版, 绘图",
                      {layout ? "Comqupihuitu" : "Comsixihuitu", layout ? "Comsixihuitu" : "Comqupihuitu"}});
        add(second, {"展开1, 展开2", {"Comxiatu1", "Comxiatu2"}});
        add(component, {"展开1, 构件图", {"Comxiatu1", "Comshitu"}});
        add(component, {"缩小, 放大", {"Comsuxi", "Comfada"}});
        add(figure, {"构件图, 坐标图", {"Comshitu", "坐标图"}});
        add(figure, {"展开1, 坐标图", {"Comxiatu1", "坐标图"}});
        // The figure dragged, text-insert mode left first: the note goes with it, and back with the view's button.
        add(pattern, {"the figure dragged 40, 30 px", {"pan"}});
        add(pattern, {"the figure dragged 40, 30 px, 展开1", {"pan", "Comxiatu1"}});
        // The note grown by the font-size buttons, printed, then laid out again: it keeps its top left as grown.
        const std::vector<const char*> grown = {"three lines", "Comzihaji", "Comzihaji", "Comzihaji",
                                                "Comzihaji",   "Comzihaji", "Comzihaji"};
        for (const Then& t : {Then{"展开1", {"Comxiatu1"}}, Then{"构件图, 展开1", {"Comshitu", "Comxiatu1"}}}) {
            add(pattern, {"", t.presses});
            routes.back().what = std::string(layout ? "layout page, " : "drawing page, ") +
                                 "展开1, a note of three lines, 字号+ six times, " + t.what;
            routes.back().typed = presses(grown);
        }
    }
    fromTheFigureAlong(routes);
}

// The title block filled in and a cell clicked on the layout page (no note typed), the sheet printed (打印
// composes it), then 字号+ and 字号−, each of which composes the sheet again: every cell the step could take back
// (one at its lower limit or above) is back at its size, and the next print has the entries of the name and date
// cells as large as the first.
TEST_F(PrintPress, ATitleBlockCellsSizeComesBackAfterAPrintAndAFontStepEachWay) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    drawViaMain(4, 4);
    press(*w, "Comxiatu1");
    press(*w, "Comsixihuitu");
    // No note on it: the buttons act on the cells after the print.
    for (const auto& [i, text] : kTitles) {
        plat::TextBox& c = w->textBox("Textbtl", i);
        plat::sim::click(c);
        plat::sim::type(c, text);
    }
    const int cells = bj::biaotilan.btlgeshu;
    std::vector<double> sizes;
    for (int i = 1; i <= cells; ++i) sizes.push_back(w->textBox("Textbtl", i).fontSize());
    // The entries of cells 1 to 17 as printed: how high each stands.
    const auto heights = [&](const support::PdfPage& pdf) {
        std::map<std::string, double> h;
        for (const Word& wd : pdf.words)
            for (const auto& [i, text] : kTitles)
                if (i <= 17 && wd.text == text) h[text] = wd.y1 - wd.y0;
        return h;
    };
    plat::sim::click(w->textBox("Textbtl", 1));
    press(*w, "Comdayiyula");
    const std::map<std::string, double> first = heights(printedNow("cells"));
    ASSERT_EQ(first.size(), 2u) << "the name and date not printed";
    press(*w, "Comzihaji");
    bool grew = false;
    for (int i = 1; i <= cells; ++i)
        grew = grew || w->textBox("Textbtl", i).fontSize() > sizes[static_cast<size_t>(i - 1)];
    ASSERT_TRUE(grew) << "字号+ grew no cell";
    press(*w, "Comzihajian");
    for (int i = 1; i <= cells; ++i) {
        const double was = sizes[static_cast<size_t>(i - 1)];
        if (was < (i <= 17 ? 10 : 16)) continue;
        EXPECT_EQ(w->textBox("Textbtl", i).fontSize(), was) << "cell " << i;
    }
    if (bj::dayinsz.dayintuhecheng != 1) press(*w, "Comdayiyula");
    const std::map<std::string, double> again = heights(printedNow("cells"));
    ASSERT_EQ(again.size(), 2u) << "the name and date not printed again";
    for (const auto& [text, h] : first) EXPECT_NEAR(again.at(text), h, 0.05) << text << " printed at another size";
}

// A note dragged up past the layout page's frame ends inside it, as a layout keeps it: it is on the composed
// sheet, inside the frame, and in the PDF where the sheet has it; dragged by its middle with text-insert mode on
// or as the box on the drawing.
TEST_F(PrintPress, ANoteDraggedPastTheLayoutPagesFrameIsOnTheSheetAndInThePrint) {
    if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no pdftotext to read the PDF's words";
    for (const Move how : {Move::Middle, Move::Fixed}) {
        SCOPED_TRACE(how == Move::Middle ? "by its middle" : "the box on the drawing");
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        drawViaMain(5, 4);
        press(*w, "Comsixihuitu");
        notes.clear();
        noteOnFigure(0.5, 0.1);
        if (HasFatalFailure()) return;
        const plat::InkRect at = moveNote(bj::wbkcao.wbkdq, how, 0, -0.29);
        EXPECT_GE(at.y0, bj::tuzhizt.yekuangy) << "above the page frame";
        notesOnTheSheet(true);
        if (bj::formdysz().exists()) bj::formdysz().unload();
    }
    unloadFamilyWindows(1, 7);
    plat::doEvents();
}

// A note the user put on the layout page's sheet away from the figure keeps its place on the page: through three
// zooms in (kept inside the frame), the figure dragged a little and back, three zooms out and another view it
// stands where he put it.
TEST_F(PrintPress, ANoteOnTheSheetAwayFromTheFigureKeepsItsPlaceOnThePage) {
    drawViaMain(4, 4);
    press(*w, "Comxiatu1");
    press(*w, "Comsixihuitu");
    const bj::Tuzhizt& z = bj::tuzhizt;
    const plat::Control& frame = w->control("Picframe");
    const plat::Control& p = w->control("Picture1");
    // A place inside the page frame, on the screen, clear of the figure: a corner of the frame.
    const double bw = 1800, bh = 420;
    std::optional<plat::InkRect> at;
    for (const auto& [cx, cy] : {std::pair{0, 1}, std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}}) {
        const double l = cx ? z.yekuangx + z.kuangkuan - bw - 200 : z.yekuangx + 200;
        const double t = cy ? z.yekuangy + z.kuanggao - bh - 200 : z.yekuangy + 200;
        const bool onScreen = frame.left() + l >= 0 && frame.left() + l + bw + 60 <= w->scaleWidth() &&
                              frame.top() + t >= bj::pingmu.gundongji && frame.top() + t + bh + 60 <= w->scaleHeight();
        const bool clear =
            l + bw + 20 < p.left() || l > p.left() + p.width() || t + bh + 20 < p.top() || t > p.top() + p.height();
        if (onScreen && clear) {
            at = plat::InkRect{l, t, l + bw, t + bh};
            break;
        }
    }
    ASSERT_TRUE(at) << "no corner of the frame on the screen clear of the figure";
    notes = {"页注"};
    noteAt(*at, notes.back(), Move::Fixed);
    ASSERT_EQ(bj::wbkcao.charuwenben, 0);
    const int k = bj::wbkcao.wbkdq;
    const plat::TextBox& box = w->textBox("Textpic" + std::to_string(k));
    // Its place as typed, to the pixel the pointer gave it.
    at = plat::InkRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    const auto expectAt = [&](const char* step) {
        EXPECT_NEAR(box.left(), at->x0, 1) << step;
        EXPECT_NEAR(box.top(), at->y0, 1) << step;
    };
    expectAt("typed");
    for (int i = 0; i < 3; ++i) press(*w, "Comfada");
    // The page frame holds the blank strip beside the title block too; the title block is kept clear of.
    const plat::Control& btl = w->control("Picbtl");
    EXPECT_TRUE(box.left() >= z.yekuangx && box.top() >= z.yekuangy &&
                box.left() + box.width() <= z.yekuangx + z.kuangkuan &&
                box.top() + box.height() <= z.yekuangy + z.yeneigao)
        << "zoomed in: the note beyond the page frame";
    EXPECT_TRUE(box.left() + box.width() <= btl.left() || box.top() + box.height() <= btl.top())
        << "zoomed in: the note on the title block";
    // The figure dragged 8 pixels right and back.
    plat::Control& fig = w->control("Picture1");
    const double px = 8 * plat::screen().twipsPerPixelX, cx = fig.width() / 2, cy = fig.height() / 2;
    const double figLeft = fig.left();
    plat::sim::mouseDown(fig, cx, cy);
    plat::sim::mouseMove(fig, cx + px, cy);
    plat::sim::mouseMove(fig, cx - px, cy);
    plat::sim::mouseUp(fig, cx, cy);
    EXPECT_NEAR(fig.left(), figLeft, 1) << "the figure not back";
    for (int i = 0; i < 3; ++i) press(*w, "Comsuxi");
    expectAt("zoomed in, the figure dragged and back, zoomed out");
    press(*w, "Comshitu");
    expectAt("构件图");
    press(*w, "Comxiatu1");
    expectAt("展开1");
}
}  // namespace
}  // namespace sequence
