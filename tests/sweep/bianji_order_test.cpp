// The edge-line editor driven as a user drives it, in the orders a user may take: an edit is applied once
// whatever is pressed after it; a refused edit changes nothing, is not repeated and leaves no blank sheet;
// the editor works on the outline shown, after another view, a new draw or another family window; an
// empty or unreadable number is refused with a message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "coords/formzbsj.h"
#include "coords/formzhebian.h"
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/lunkuo.h"
#include "model/yuyanwenzi.h"
#include "output/formdysz.h"
#include "platform/canvas.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/vb.h"
#include "support/bianji_entry.h"
#include "support/cad_recorder.h"
#include "support/command_output.h"
#include "support/delivered.h"
#include "support/meiyou_dayinji.h"

using namespace bj;

namespace {

namespace fs = std::filesystem;

using support::MeiyouDayinji;

struct Dian2 {
    double x, y;
    bool operator==(const Dian2&) const = default;
};
[[maybe_unused]] void PrintTo(const Dian2& d, std::ostream* os) { *os << "(" << d.x << ", " << d.y << ")"; }

// The outline's points of part 1.
std::vector<Dian2> lunkuoDian() {
    std::vector<Dian2> v;
    const Lunkuo& l = lunkuo;
    for (long i = l.lkduanqi[1]; i <= l.lkduanzhi[1]; ++i) v.push_back({l.lkx[i], l.lky[i]});
    return v;
}

// The texts printed into a picture, in order.
std::vector<std::string> wenzi(plat::Form& w, const char* pic) {
    std::vector<std::string> v;
    for (const plat::DrawOp& op : w.pictureBox(pic).canvas().displayList())
        if (op.kind == plat::OpKind::Text) v.push_back(op.text);
    return v;
}

// The point-table rows "A2  x  y" printed into Picture2.
std::vector<std::string> dianbiao(plat::Form& w) {
    std::vector<std::string> v;
    for (const std::string& s : wenzi(w, "Picture2"))
        if (s.size() > 2 && (s[0] == 'A' || s[0] == 'B') && s[1] >= '0' && s[1] <= '9') v.push_back(s);
    return v;
}

class BianjiOrder : public support::DeliveredProgramTest {
public:
    int family = 1;
    MeiyouDayinji meiyou;
    void SetUp() override {
        startDelivered("bianjiorder", 12000, 9000, 0);
        if (IsSkipped() || HasFatalFailure()) return;
        plat::setPrintQueues(&meiyou);
        plat::setSaveFileHandler([this](const plat::SaveFileRequest&) -> std::optional<std::string> {
            return (dir / "out" / "sheet").string();
        });
    }
    void TearDown() override {
        formzhebian().unload();
        formdysz().unload();
        plat::setPrintQueues(nullptr);
        plat::setSaveFileHandler({});
        plat::setCadFactory({});
        DeliveredProgramTest::TearDown();
    }

    // Component 1 of the family at its example values, drawn.
    FamilyWindow& huitu(int family) {
        FamilyWindow& w = open(family);
        pick(w, 1);
        press(w, "Comshilicanshu");
        press(w, "Comhuitu");
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 3);
        return w;
    }
    // The coordinate figure of a pattern view, as the user asks for it: hover the view button, then 坐标图.
    static void zuobiaotu(FamilyWindow& w, const char* view = "Comxiatu1") {
        press(w, view);
        plat::sim::mouseMove(w.control(view), 45, 45);
        press(w, "Comzbsj");
    }
    // 修边: the editor shown.
    static Formzhebian& xiubian(FamilyWindow& w) {
        press(w, "Comzhebian");
        EXPECT_TRUE(formzhebian().exists());
        return formzhebian().get();
    }
    // One edit typed into the editor's boxes and applied.
    using Bian = support::Bian;
    static void bian(Formzhebian& f, const Bian& b) { support::bian(f, b); }
    static void tuichu() {
        if (formzhebian().exists()) plat::sim::click(formzhebian().get().commandButton("Comexit"));
    }
    std::vector<std::string> shuoming() const {
        std::vector<std::string> v;
        for (const auto& b : boxes) v.push_back(b.prompt);
        return v;
    }
};

// The computing component of each family.
class BianjiFamily : public BianjiOrder, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        family = GetParam();
        BianjiOrder::SetUp();
    }
};

// A width change, then whatever the user presses: the outline and its table keep the edit, applied once.
TEST_P(BianjiFamily, AnEditIsAppliedOnceWhateverIsPressedAfterIt) {
    struct Case {
        const char* name;
        std::function<void(BianjiOrder&, FamilyWindow&)> danhou;
    };
    const Case cases[] = {
        {"exit, reopen, 排版",
         [](BianjiOrder&, FamilyWindow& w) {
             tuichu();
             xiubian(w);
             press(w, "Comsixihuitu");
         }},
        {"reopen without exit, 排版",
         [](BianjiOrder&, FamilyWindow& w) {
             xiubian(w);
             press(w, "Comsixihuitu");
         }},
        {"exit, reopen, 预览",
         [](BianjiOrder&, FamilyWindow& w) {
             tuichu();
             xiubian(w);
             press(w, "Comdayiyula");
         }},
        {"exit, reopen, 放大",
         [](BianjiOrder&, FamilyWindow& w) {
             tuichu();
             xiubian(w);
             press(w, "Comfada");
         }},
        {"editor open, 排版 then 坐标图",
         [](BianjiOrder&, FamilyWindow& w) {
             press(w, "Comsixihuitu");
             press(w, "Comqupihuitu");
             zuobiaotu(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> before = lunkuoDian();
        Formzhebian& f = xiubian(w);
        bian(f, {0, "2", "4", "10"});
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        const std::vector<Dian2> after = lunkuoDian();
        ASSERT_NE(after, before);
        const std::vector<std::string> table = dianbiao(w);
        EXPECT_FALSE(table.empty()) << "no point table";
        c.danhou(*this, w);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), after) << "the edit was applied again";
        EXPECT_EQ(dianbiao(w), table);
        tuichu();
        w.unload();
        plat::doEvents();
        boxes.clear();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// What the user gets of the outline: the point table shown, the listing of 数据 and the lines CAD输出 sends.
struct Result {
    std::vector<Dian2> dian;
    std::vector<std::string> table, listing;
    std::vector<std::array<double, 4>> cad;
};

// 数据 and CAD输出 pressed as the user presses them; the listing window closed again.
void dataAndCad(FamilyWindow& w, Result& e, support::CadRecord& cad) {
    BianjiOrder::press(w, "Comsuju");
    if (formzbsj().exists()) {
        std::string s = formzbsj().get().get<plat::RichTextBox>("RcTxt1").text();
        for (size_t a = 0, b; a < s.size(); a = b + 1) {
            b = s.find('\n', a);
            if (b == std::string::npos) b = s.size();
            e.listing.push_back(s.substr(a, b - a));
        }
        formzbsj().unload();
    }
    cad.entities.clear();
    BianjiOrder::press(w, "ComCAD");
    for (const plat::DxfEntity& x : cad.entities) e.cad.push_back({x.a[0], x.a[1], x.b[0], x.b[1]});
}

// An apply on every page the editor can be used from, whatever the window shows there: after 确认 the outline
// shown, the listing of 数据 and the lines of CAD输出 carry the edit, the window showing the coordinate figure
// on the page it was on; no later press (a page change, 坐标图, the preview page, a view button) applies it
// again, nor for the first time.
TEST_P(BianjiFamily, AnApplyIsTakenByItsOwnRedrawOrNever) {
    support::CadRecord cad;
    support::recordCad(cad);
    struct Route {
        const char* name;
        std::function<void(FamilyWindow&)> getThere;  // from the coordinate figure on the drawing page
    };
    const auto preview = [](FamilyWindow& w) {
        // The preview page: its button is not on the bar; its command word reaches it.
        gongzuozt.minglingci = "yulahuitu";
        w.azgl();
    };
    const Route routes[] = {
        {"drawing page, coordinate figure", [](FamilyWindow& w) { xiubian(w); }},
        {"drawing page, view drawing",
         [](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comxiatu1");
         }},
        {"drawing page, elevation",
         [](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comshitu");
         }},
        {"排版, coordinate figure",
         [](FamilyWindow& w) {
             press(w, "Comsixihuitu");
             xiubian(w);
         }},
        {"排版, view drawing: the view button, then 排版",
         [](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comxiatu1");
             press(w, "Comsixihuitu");
         }},
        {"排版, view drawing: 排版, then the view button",
         [](FamilyWindow& w) {
             press(w, "Comsixihuitu");
             xiubian(w);
             press(w, "Comxiatu1");
         }},
        {"排版, coordinate figure, sheet composed",
         [](FamilyWindow& w) {
             press(w, "Comsixihuitu");
             xiubian(w);
             press(w, "Comdayiyula");
         }},
        {"排版, view drawing, sheet composed",
         [](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comxiatu1");
             press(w, "Comsixihuitu");
             press(w, "Comdayiyula");
         }},
        {"preview page, coordinate figure",
         [&](FamilyWindow& w) {
             xiubian(w);
             preview(w);
         }},
        {"preview page, view drawing",
         [&](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comxiatu1");
             preview(w);
         }},
    };
    struct After {
        const char* name;
        std::function<void(FamilyWindow&)> print;
    };
    const After afterwards[] = {
        {"a page change",
         [](FamilyWindow& w) {
             press(w, gongzuozt.chuangkouzhuangtai == kPageDrawing ? "Comsixihuitu" : "Comqupihuitu");
         }},
        {"坐标图", [](FamilyWindow& w) { zuobiaotu(w); }},
        {"预览, 坐标图",
         [&](FamilyWindow& w) {
             preview(w);
             zuobiaotu(w);
         }},
        {"排版, 坐标图",
         [](FamilyWindow& w) {
             press(w, "Comsixihuitu");
             zuobiaotu(w);
         }},
        {"the view button, 取图, 坐标图",
         [](FamilyWindow& w) {
             press(w, "Comxiatu1");
             press(w, "Comqupihuitu");
             zuobiaotu(w);
         }},
    };
    const Bian width{0, "2", "4", "10"};

    // The edit made on the drawing page's coordinate figure, as the user first meets the editor.
    Result expected;
    {
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        bian(xiubian(w), width);
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        expected.dian = lunkuoDian();
        expected.table = dianbiao(w);
        dataAndCad(w, expected, cad);
        boxes.clear();
        tuichu();
        w.unload();
        plat::doEvents();
    }
    ASSERT_FALSE(expected.table.empty());
    ASSERT_FALSE(expected.listing.empty());
    ASSERT_FALSE(expected.cad.empty());

    for (const Route& c : routes) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> computed = lunkuoDian();
        ASSERT_NE(computed, expected.dian);
        c.getThere(w);
        ASSERT_TRUE(formzhebian().exists());
        const uint8_t page = gongzuozt.chuangkouzhuangtai;
        bian(formzhebian().get(), width);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        boxes.clear();
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, page);
        EXPECT_EQ(gongzuozt.shuchumoshi, kOutputCoordFigure) << "the coordinate figure is not shown";
        EXPECT_TRUE(lunkuoDian() == expected.dian) << "the apply was not taken by its own redraw";
        // The point table shown lists the edited outline (on a print page in the rows the page holds).
        const std::vector<std::string> table = dianbiao(w);
        EXPECT_FALSE(table.empty()) << "no point table";
        for (size_t i = 0; i < table.size() && i < expected.table.size(); ++i) EXPECT_EQ(table[i], expected.table[i]);
        // The preview page has neither button.
        if (page != kPagePrintPreview) {
            Result actual;
            dataAndCad(w, actual, cad);
            EXPECT_TRUE(actual.listing == expected.listing) << "数据 lists another outline";
            EXPECT_TRUE(actual.cad == expected.cad) << "CAD输出 sends another outline";
        }
        boxes.clear();

        const std::vector<Dian2> afterApply = lunkuoDian();
        for (const After& d : afterwards) {
            SCOPED_TRACE(d.name);
            d.print(w);
            EXPECT_TRUE(boxes.empty()) << shuoming().front();
            boxes.clear();
            EXPECT_TRUE(lunkuoDian() == afterApply)
                << "a later press applied the edit again, for the first time, or lost it";
        }
        ASSERT_EQ(gongzuozt.shuchumoshi, kOutputCoordFigure);
        ASSERT_FALSE(dianbiao(w).empty());
        tuichu();
        w.unload();
        plat::doEvents();
        boxes.clear();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A refused edit: the figure, the outline and the table stay; later presses do not repeat the refusal;
// the sheet composed and printed has the figure.
TEST_P(BianjiFamily, ARefusedEditChangesNothingAndIsNotRepeated) {
    struct Case {
        const char* name;
        Bian b;
        long wenzi;
    };
    for (const Case& c :
         {Case{"an end before the start", {0, "4", "2", "10"}, 221}, Case{"no start point", {2, "", "4"}, 139},
          Case{"a letter after the number", {2, "2a", "4"}, 221}}) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> before = lunkuoDian();
        const std::vector<std::string> tu = wenzi(w, "Picture1");
        const std::vector<std::string> table = dianbiao(w);
        ASSERT_FALSE(tu.empty());
        Formzhebian& f = xiubian(w);
        bian(f, c.b);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt.substr(0, yuyanwenzi.wenzi[c.wenzi].size()), yuyanwenzi.wenzi[c.wenzi]);
        boxes.clear();
        EXPECT_EQ(lunkuoDian(), before);
        EXPECT_EQ(wenzi(w, "Picture1"), tu) << "the figure is gone";
        EXPECT_EQ(dianbiao(w), table);

        // 排版 with the editor still open: no message, the sheet has the figure.
        press(w, "Comsixihuitu");
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), before);
        EXPECT_EQ(wenzi(w, "Picture1"), tu);
        EXPECT_EQ(dianbiao(w), table);

        // 打印 without a printer: the PDF holds the figure's labels.
        press(w, "Comdayi");
        ASSERT_TRUE(formdysz().exists());
        boxes.clear();
        plat::sim::click(formdysz().get().commandButton("Comqure"));
        const fs::path pdf = dir / "out" / "sheet.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        if (fs::exists("/usr/bin/pdftotext")) {
            const std::string text = support::commandOutput("/usr/bin/pdftotext '" + pdf.string() + "' -");
            EXPECT_NE(text.find("A2"), std::string::npos) << "a sheet without the figure was printed";
        }
        fs::remove(pdf);
        formdysz().unload();
        tuichu();
        w.unload();
        plat::doEvents();
        boxes.clear();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// The editor works on the outline shown: after another view, a view button and back, a new draw, or another
// family window, a valid edit is applied to that outline and the restore gives that outline back.
TEST_P(BianjiFamily, TheEditorFollowsTheOutlineShown) {
    struct Case {
        const char* name;
        std::function<void(BianjiOrder&, FamilyWindow&)> beforehand;
    };
    const Case cases[] = {
        {"the view button of the same view, then 坐标图",
         [](BianjiOrder&, FamilyWindow& w) {
             press(w, "Comxiatu1");
             zuobiaotu(w);
         }},
        {"the elevation, then 坐标图",
         [](BianjiOrder&, FamilyWindow& w) {
             press(w, "Comshitu");
             zuobiaotu(w);
         }},
        {"another family's window drawn and edited, then back and 修边",
         [](BianjiOrder& t, FamilyWindow& w) {
             FamilyWindow& v = t.huitu(t.family % 7 + 1);
             zuobiaotu(v);
             bian(xiubian(v), {1, "1", "", "", "3", "4"});
             EXPECT_TRUE(t.boxes.empty());
             w.activate();
             press(w, "Comsixihuitu");
             press(w, "Comqupihuitu");
             zuobiaotu(w);
             // The editor went to the other window with its 修边: this window's 修边 brings it back.
             xiubian(w);
         }},
        {"the other pattern view's figure edited, then this one's",
         [](BianjiOrder& t, FamilyWindow& w) {
             plat::Control& second = w.control("Comxiatu2");
             if (second.visible() && second.enabled() && second.onClick) {
                 zuobiaotu(w, "Comxiatu2");
                 bian(formzhebian().get(), {0, "2", "4", "-5"});
                 EXPECT_TRUE(t.boxes.empty());
             }
             zuobiaotu(w);
         }},
        {"a new draw",
         [](BianjiOrder&, FamilyWindow& w) {
             press(w, "Comsurucasu");
             press(w, "Comhuitu");
             zuobiaotu(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> computed = lunkuoDian();
        const std::vector<std::string> table = dianbiao(w);
        Formzhebian& f = xiubian(w);
        // A first edit, so that a restore has something to undo.
        bian(f, {3, "1", "3", "5", "", "", "90"});
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        c.beforehand(*this, w);
        ASSERT_EQ(gongzuozt.leixinghao, family);
        w.activate();
        EXPECT_EQ(dianbiao(w).size(), table.size());
        const std::vector<Dian2> before = lunkuoDian();
        // A valid width change: accepted, and moves the points of this outline.
        bian(formzhebian().get(), {0, "2", "4", "10"});
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_NE(lunkuoDian(), before);
        EXPECT_EQ(lunkuoDian().size(), computed.size());
        // The restore gives the computed outline of this view back.
        bian(formzhebian().get(), {4, "", ""});
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), computed);
        EXPECT_EQ(dianbiao(w), table);
        tuichu();
        unloadFamilyWindows(1, 7);
        plat::doEvents();
        boxes.clear();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// A number of the chosen function is read as the parameter page reads its boxes: an empty box, a character
// other than a digit, "-" or ".", or a number too large to be read is refused with the message of the
// parameter page worded for the editor; nothing moves.
TEST_F(BianjiOrder, AnEmptyOrUnreadableNumberIsRefused) {
    struct Case {
        Bian b;
        long wenzi;
    };
    FamilyWindow& w = huitu(1);
    zuobiaotu(w);
    const std::vector<Dian2> before = lunkuoDian();
    const std::vector<std::string> tu = wenzi(w, "Picture1");
    Formzhebian& f = xiubian(w);
    const std::string huge(400, '9');
    for (const Case& c :
         {Case{{1, "2", "", "", "", "5"}, 1145}, Case{{1, "2", "", "", "5", ""}, 1145},
          Case{{1, "2", "", "", "x", "5"}, 1146}, Case{{0, "2", "4", ""}, 1145}, Case{{0, "2", "4", "  "}, 1145},
          Case{{0, "2", "4", "mm"}, 1146}, Case{{3, "2", "4", "", "", "", "90"}, 1145},
          Case{{3, "2", "4", "10", "", "", ""}, 1145},
          // A unit, a hexadecimal number, full-width digits, a blank or an exponent inside: refused as on the
          // parameter page, whatever the number reader would make of them.
          Case{{0, "2", "4", "12.5mm"}, 1146}, Case{{3, "2", "4", "10", "", "", "&H10"}, 1146},
          Case{{1, "2", "", "", "１２", "3"}, 1146}, Case{{1, "2", "", "", "3", "1 2"}, 1146},
          Case{{0, "2", "4", "1e3"}, 1146},
          // Digits beyond any number: told, not a failure in the error log.
          Case{{0, "2", "4", huge}, 1147}, Case{{1, "2", "", "", "3", "-" + huge}, 1147}}) {
        SCOPED_TRACE("function " + std::to_string(c.b.gn) + " width '" + c.b.kuandu.substr(0, 12) + "' x '" + c.b.x +
                     "' y '" + c.b.y.substr(0, 12) + "' angle '" + c.b.jiaodu + "'");
        bian(f, c.b);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[c.wenzi]);
        EXPECT_EQ(boxes[0].title, yuyanwenzi.wenzi[135]);
        EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
        boxes.clear();
        EXPECT_EQ(lunkuoDian(), before);
        EXPECT_EQ(wenzi(w, "Picture1"), tu);
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// What the parameter page takes, the editor takes: ".5" and "-3" with blanks around, "-0" as 0, and the
// boxes the function does not use unread. The point lands where the table then lists it.
TEST_F(BianjiOrder, ANumberThePageTakesMovesThePoint) {
    FamilyWindow& w = huitu(1);
    zuobiaotu(w);
    Formzhebian& f = xiubian(w);
    // The point table's row of a point: its x and y as listed.
    const auto row = [&w](const std::string& dian) -> std::pair<double, double> {
        for (const std::string& s : dianbiao(w)) {
            if (s.rfind(dian + " ", 0) != 0) continue;
            const size_t a = s.find_first_not_of(' ', dian.size());
            const size_t b = s.find(' ', a);
            return {plat::Val(s.substr(a, b - a)), plat::Val(s.substr(b))};
        }
        ADD_FAILURE() << dian << " not in the point table";
        return {-1, -1};
    };
    struct Case {
        Bian b;
        double x, y;
    };
    for (const Case& c : {Case{{1, "2", "", "", ".5", "0"}, 0.5, 0}, Case{{1, "3", "", "mm", "  2.25 ", "-0"}, 2.25, 0},
                          Case{{1, "2", "", "", "0", ".75"}, 0, 0.75}}) {
        SCOPED_TRACE("x '" + c.b.x + "' y '" + c.b.y + "'");
        bian(f, c.b);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        boxes.clear();
        // The table lists coordinates cut down to 0.01.
        const auto [x, y] = row("A" + c.b.qi);
        EXPECT_NEAR(x, c.x, 0.011);
        EXPECT_NEAR(y, c.y, 0.011);
    }
    // A distance of ".5" moves the stretch by half a millimetre.
    const std::vector<Dian2> before = lunkuoDian();
    bian(f, {3, "2", "4", ".5", "", "", "90"});
    EXPECT_TRUE(boxes.empty()) << shuoming().front();
    const std::vector<Dian2> after = lunkuoDian();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 1; i <= 3; ++i) EXPECT_NEAR(after[i].y - before[i].y, 0.5, 1e-9) << "A" << i + 1;
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// One table of typed texts, the parameter page and the editor alike: a text that is one number is taken as
// that number in both places (however large, while a double holds it); one that is not (a lone sign or
// point, a second sign or point, an exponent, full-width digits), an empty one and one too large to be read
// are refused in both, each place with its own words for it, and nothing is taken.
TEST_F(BianjiOrder, ATextIsTakenOrRefusedAlikeOnThePageAndInTheEditor) {
    enum Outcome { kTaken, kEmpty, kNotANumber, kTooLarge };
    struct Case {
        std::string text;
        Outcome outcome;
        double zhi = 0;
    };
    const Case cases[] = {
        {"-", kNotANumber},
        {".", kNotANumber},
        {"--", kNotANumber},
        {"-.", kNotANumber},
        {"1-2", kNotANumber},
        {"1.2.3", kNotANumber},
        {"+", kNotANumber},
        {"1e3", kNotANumber},
        {"１２", kNotANumber},
        {"", kEmpty},
        {std::string(400, '9'), kTooLarge},
        {"-" + std::string(400, '9'), kTooLarge},
        {"100000000000000000000", kTaken, 1e20},
        {" 1", kTaken, 1},
        {"0.5", kTaken, 0.5},
        {".5", kTaken, 0.5},
        {"-3", kTaken, -3},
        {"-0", kTaken, 0},
    };
    const auto name = [](const Case& c) { return "'" + c.text.substr(0, 24) + "'"; };
    // The messages of the page and of the editor, by the kind of refusal.
    const long page[] = {0, 1143, 1144, 1290}, bianjiqi[] = {0, 1145, 1146, 1147};

    // The parameter page: the text in the first box, the others at their example values.
    FamilyWindow& w = huitu(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + name(c));
        if (gongzuozt.chuangkouzhuangtai != 2) press(w, "Comsurucasu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        press(w, "Comshilicanshu");
        w.textBox("Text1", 1).setText(c.text);
        canshukuai.csshuzhi[1] = -77;
        boxes.clear();
        press(w, "Comhuitu");
        if (c.outcome == kTaken) {
            EXPECT_EQ(canshukuai.csshuzhi[1], c.zhi);
            for (const long n : page)
                for (const std::string& m : shuoming()) EXPECT_NE(m, yuyanwenzi.wenzi[n]);
        } else {
            EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[page[c.outcome]]});
            EXPECT_EQ(gongzuozt.chuangkouzhuangtai, 2);
            EXPECT_EQ(canshukuai.csshuzhi[1], -77) << "nothing taken";
        }
    }
    boxes.clear();

    // The editor: the same text as the x of a point moved and as the width of a stretch.
    if (gongzuozt.chuangkouzhuangtai != 2) press(w, "Comsurucasu");
    press(w, "Comshilicanshu");
    press(w, "Comhuitu");
    zuobiaotu(w);
    Formzhebian& f = xiubian(w);
    for (const Case& c : cases) {
        for (const Bian& b : {Bian{1, "2", "", "", c.text, "0"}, Bian{0, "2", "4", c.text}}) {
            SCOPED_TRACE("editor function " + std::to_string(b.gn) + " " + name(c));
            const std::vector<Dian2> before = lunkuoDian();
            lkbianji.bjx = lkbianji.bjkuandu = -77;
            bian(f, b);
            if (c.outcome == kTaken) {
                EXPECT_EQ(b.gn == 1 ? lkbianji.bjx : lkbianji.bjkuandu, c.zhi);
                // Read as the number it is; a point put beyond any sheet is refused as a number too large.
                if (std::fabs(c.zhi) > 1e8) {
                    EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[1147]});
                    EXPECT_EQ(lunkuoDian(), before) << "a point moved";
                } else {
                    EXPECT_TRUE(boxes.empty()) << shuoming().front();
                }
            } else {
                EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[bianjiqi[c.outcome]]});
                EXPECT_EQ(lunkuoDian(), before) << "a point moved";
            }
            boxes.clear();
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

INSTANTIATE_TEST_SUITE_P(Families, BianjiFamily, testing::Range(1, 8));

}  // namespace
