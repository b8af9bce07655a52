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
#include "support/ausgabe.h"
#include "support/bianji_entry.h"
#include "support/cad_recorder.h"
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
    struct Fall {
        const char* name;
        std::function<void(BianjiOrder&, FamilyWindow&)> danhou;
    };
    const Fall faelle[] = {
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
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> vorher = lunkuoDian();
        Formzhebian& f = xiubian(w);
        bian(f, {0, "2", "4", "10"});
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        const std::vector<Dian2> nachher = lunkuoDian();
        ASSERT_NE(nachher, vorher);
        const std::vector<std::string> tabelle = dianbiao(w);
        EXPECT_FALSE(tabelle.empty()) << "no point table";
        c.danhou(*this, w);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), nachher) << "the edit was applied again";
        EXPECT_EQ(dianbiao(w), tabelle);
        tuichu();
        w.unload();
        plat::doEvents();
        boxes.clear();
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// What the user gets of the outline: the point table shown, the listing of 数据 and the lines CAD输出 sends.
struct Ergebnis {
    std::vector<Dian2> dian;
    std::vector<std::string> tabelle, liste;
    std::vector<std::array<double, 4>> cad;
};

// 数据 and CAD输出 pressed as the user presses them; the listing window closed again.
void datenUndCad(FamilyWindow& w, Ergebnis& e, support::CadRecord& cad) {
    BianjiOrder::press(w, "Comsuju");
    if (formzbsj().exists()) {
        std::string s = formzbsj().get().get<plat::RichTextBox>("RcTxt1").text();
        for (size_t a = 0, b; a < s.size(); a = b + 1) {
            b = s.find('\n', a);
            if (b == std::string::npos) b = s.size();
            e.liste.push_back(s.substr(a, b - a));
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
    struct Weg {
        const char* name;
        std::function<void(FamilyWindow&)> dahin;  // from the coordinate figure on the drawing page
    };
    const auto vorschau = [](FamilyWindow& w) {
        // The preview page: its button is not on the bar; its command word reaches it.
        gongzuozt.minglingci = "yulahuitu";
        w.azgl();
    };
    const Weg wege[] = {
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
             vorschau(w);
         }},
        {"preview page, view drawing",
         [&](FamilyWindow& w) {
             xiubian(w);
             press(w, "Comxiatu1");
             vorschau(w);
         }},
    };
    struct Danach {
        const char* name;
        std::function<void(FamilyWindow&)> druck;
    };
    const Danach danach[] = {
        {"a page change",
         [](FamilyWindow& w) {
             press(w, gongzuozt.chuangkouzhuangtai == kPageDrawing ? "Comsixihuitu" : "Comqupihuitu");
         }},
        {"坐标图", [](FamilyWindow& w) { zuobiaotu(w); }},
        {"预览, 坐标图",
         [&](FamilyWindow& w) {
             vorschau(w);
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
    const Bian breite{0, "2", "4", "10"};

    // The edit made on the drawing page's coordinate figure, as the user first meets the editor.
    Ergebnis soll;
    {
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        bian(xiubian(w), breite);
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        soll.dian = lunkuoDian();
        soll.tabelle = dianbiao(w);
        datenUndCad(w, soll, cad);
        boxes.clear();
        tuichu();
        w.unload();
        plat::doEvents();
    }
    ASSERT_FALSE(soll.tabelle.empty());
    ASSERT_FALSE(soll.liste.empty());
    ASSERT_FALSE(soll.cad.empty());

    for (const Weg& c : wege) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> berechnet = lunkuoDian();
        ASSERT_NE(berechnet, soll.dian);
        c.dahin(w);
        ASSERT_TRUE(formzhebian().exists());
        const uint8_t seite = gongzuozt.chuangkouzhuangtai;
        bian(formzhebian().get(), breite);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        boxes.clear();
        EXPECT_EQ(gongzuozt.chuangkouzhuangtai, seite);
        EXPECT_EQ(gongzuozt.shuchumoshi, kOutputCoordFigure) << "the coordinate figure is not shown";
        EXPECT_TRUE(lunkuoDian() == soll.dian) << "the apply was not taken by its own redraw";
        // The point table shown lists the edited outline (on a print page in the rows the page holds).
        const std::vector<std::string> tabelle = dianbiao(w);
        EXPECT_FALSE(tabelle.empty()) << "no point table";
        for (size_t i = 0; i < tabelle.size() && i < soll.tabelle.size(); ++i) EXPECT_EQ(tabelle[i], soll.tabelle[i]);
        // The preview page has neither button.
        if (seite != kPagePrintPreview) {
            Ergebnis ist;
            datenUndCad(w, ist, cad);
            EXPECT_TRUE(ist.liste == soll.liste) << "数据 lists another outline";
            EXPECT_TRUE(ist.cad == soll.cad) << "CAD输出 sends another outline";
        }
        boxes.clear();

        const std::vector<Dian2> nachApply = lunkuoDian();
        for (const Danach& d : danach) {
            SCOPED_TRACE(d.name);
            d.druck(w);
            EXPECT_TRUE(boxes.empty()) << shuoming().front();
            boxes.clear();
            EXPECT_TRUE(lunkuoDian() == nachApply)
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
    struct Fall {
        const char* name;
        Bian b;
        long wenzi;
    };
    for (const Fall& c :
         {Fall{"an end before the start", {0, "4", "2", "10"}, 221}, Fall{"no start point", {2, "", "4"}, 139},
          Fall{"a letter after the number", {2, "2a", "4"}, 221}}) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> vorher = lunkuoDian();
        const std::vector<std::string> tu = wenzi(w, "Picture1");
        const std::vector<std::string> tabelle = dianbiao(w);
        ASSERT_FALSE(tu.empty());
        Formzhebian& f = xiubian(w);
        bian(f, c.b);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt.substr(0, yuyanwenzi.wenzi[c.wenzi].size()), yuyanwenzi.wenzi[c.wenzi]);
        boxes.clear();
        EXPECT_EQ(lunkuoDian(), vorher);
        EXPECT_EQ(wenzi(w, "Picture1"), tu) << "the figure is gone";
        EXPECT_EQ(dianbiao(w), tabelle);

        // 排版 with the editor still open: no message, the sheet has the figure.
        press(w, "Comsixihuitu");
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), vorher);
        EXPECT_EQ(wenzi(w, "Picture1"), tu);
        EXPECT_EQ(dianbiao(w), tabelle);

        // 打印 without a printer: the PDF holds the figure's labels.
        press(w, "Comdayi");
        ASSERT_TRUE(formdysz().exists());
        boxes.clear();
        plat::sim::click(formdysz().get().commandButton("Comqure"));
        const fs::path pdf = dir / "out" / "sheet.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        if (fs::exists("/usr/bin/pdftotext")) {
            const std::string text = support::ausgabe("/usr/bin/pdftotext '" + pdf.string() + "' -");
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
    struct Fall {
        const char* name;
        std::function<void(BianjiOrder&, FamilyWindow&)> davor;
    };
    const Fall faelle[] = {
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
             plat::Control& zweite = w.control("Comxiatu2");
             if (zweite.visible() && zweite.enabled() && zweite.onClick) {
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
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        FamilyWindow& w = huitu(family);
        zuobiaotu(w);
        const std::vector<Dian2> berechnet = lunkuoDian();
        const std::vector<std::string> tabelle = dianbiao(w);
        Formzhebian& f = xiubian(w);
        // A first edit, so that a restore has something to undo.
        bian(f, {3, "1", "3", "5", "", "", "90"});
        ASSERT_TRUE(boxes.empty()) << shuoming().front();
        c.davor(*this, w);
        ASSERT_EQ(gongzuozt.leixinghao, family);
        w.activate();
        EXPECT_EQ(dianbiao(w).size(), tabelle.size());
        const std::vector<Dian2> vorher = lunkuoDian();
        // A valid width change: accepted, and moves the points of this outline.
        bian(formzhebian().get(), {0, "2", "4", "10"});
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_NE(lunkuoDian(), vorher);
        EXPECT_EQ(lunkuoDian().size(), berechnet.size());
        // The restore gives the computed outline of this view back.
        bian(formzhebian().get(), {4, "", ""});
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        EXPECT_EQ(lunkuoDian(), berechnet);
        EXPECT_EQ(dianbiao(w), tabelle);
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
    struct Fall {
        Bian b;
        long wenzi;
    };
    FamilyWindow& w = huitu(1);
    zuobiaotu(w);
    const std::vector<Dian2> vorher = lunkuoDian();
    const std::vector<std::string> tu = wenzi(w, "Picture1");
    Formzhebian& f = xiubian(w);
    const std::string gross(400, '9');
    for (const Fall& c :
         {Fall{{1, "2", "", "", "", "5"}, 1145}, Fall{{1, "2", "", "", "5", ""}, 1145},
          Fall{{1, "2", "", "", "x", "5"}, 1146}, Fall{{0, "2", "4", ""}, 1145}, Fall{{0, "2", "4", "  "}, 1145},
          Fall{{0, "2", "4", "mm"}, 1146}, Fall{{3, "2", "4", "", "", "", "90"}, 1145},
          Fall{{3, "2", "4", "10", "", "", ""}, 1145},
          // A unit, a hexadecimal number, full-width digits, a blank or an exponent inside: refused as on the
          // parameter page, whatever the number reader would make of them.
          Fall{{0, "2", "4", "12.5mm"}, 1146}, Fall{{3, "2", "4", "10", "", "", "&H10"}, 1146},
          Fall{{1, "2", "", "", "１２", "3"}, 1146}, Fall{{1, "2", "", "", "3", "1 2"}, 1146},
          Fall{{0, "2", "4", "1e3"}, 1146},
          // Digits beyond any number: told, not a failure in the error log.
          Fall{{0, "2", "4", gross}, 1147}, Fall{{1, "2", "", "", "3", "-" + gross}, 1147}}) {
        SCOPED_TRACE("function " + std::to_string(c.b.gn) + " width '" + c.b.kuandu.substr(0, 12) + "' x '" + c.b.x +
                     "' y '" + c.b.y.substr(0, 12) + "' angle '" + c.b.jiaodu + "'");
        bian(f, c.b);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, yuyanwenzi.wenzi[c.wenzi]);
        EXPECT_EQ(boxes[0].title, yuyanwenzi.wenzi[135]);
        EXPECT_EQ(boxes[0].buttons & plat::vbCritical, plat::vbCritical);
        boxes.clear();
        EXPECT_EQ(lunkuoDian(), vorher);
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
    const auto zeile = [&w](const std::string& dian) -> std::pair<double, double> {
        for (const std::string& s : dianbiao(w)) {
            if (s.rfind(dian + " ", 0) != 0) continue;
            const size_t a = s.find_first_not_of(' ', dian.size());
            const size_t b = s.find(' ', a);
            return {plat::Val(s.substr(a, b - a)), plat::Val(s.substr(b))};
        }
        ADD_FAILURE() << dian << " not in the point table";
        return {-1, -1};
    };
    struct Fall {
        Bian b;
        double x, y;
    };
    for (const Fall& c : {Fall{{1, "2", "", "", ".5", "0"}, 0.5, 0}, Fall{{1, "3", "", "mm", "  2.25 ", "-0"}, 2.25, 0},
                          Fall{{1, "2", "", "", "0", ".75"}, 0, 0.75}}) {
        SCOPED_TRACE("x '" + c.b.x + "' y '" + c.b.y + "'");
        bian(f, c.b);
        EXPECT_TRUE(boxes.empty()) << shuoming().front();
        boxes.clear();
        // The table lists coordinates cut down to 0.01.
        const auto [x, y] = zeile("A" + c.b.qi);
        EXPECT_NEAR(x, c.x, 0.011);
        EXPECT_NEAR(y, c.y, 0.011);
    }
    // A distance of ".5" moves the stretch by half a millimetre.
    const std::vector<Dian2> vorher = lunkuoDian();
    bian(f, {3, "2", "4", ".5", "", "", "90"});
    EXPECT_TRUE(boxes.empty()) << shuoming().front();
    const std::vector<Dian2> nachher = lunkuoDian();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (size_t i = 1; i <= 3; ++i) EXPECT_NEAR(nachher[i].y - vorher[i].y, 0.5, 1e-9) << "A" << i + 1;
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

// One table of typed texts, the parameter page and the editor alike: a text that is one number is taken as
// that number in both places (however large, while a double holds it); one that is not (a lone sign or
// point, a second sign or point, an exponent, full-width digits), an empty one and one too large to be read
// are refused in both, each place with its own words for it, and nothing is taken.
TEST_F(BianjiOrder, ATextIsTakenOrRefusedAlikeOnThePageAndInTheEditor) {
    enum Art { kGenommen, kLeer, kKeineZahl, kZuGross };
    struct Fall {
        std::string text;
        Art art;
        double zhi = 0;
    };
    const Fall faelle[] = {
        {"-", kKeineZahl},
        {".", kKeineZahl},
        {"--", kKeineZahl},
        {"-.", kKeineZahl},
        {"1-2", kKeineZahl},
        {"1.2.3", kKeineZahl},
        {"+", kKeineZahl},
        {"1e3", kKeineZahl},
        {"１２", kKeineZahl},
        {"", kLeer},
        {std::string(400, '9'), kZuGross},
        {"-" + std::string(400, '9'), kZuGross},
        {"100000000000000000000", kGenommen, 1e20},
        {" 1", kGenommen, 1},
        {"0.5", kGenommen, 0.5},
        {".5", kGenommen, 0.5},
        {"-3", kGenommen, -3},
        {"-0", kGenommen, 0},
    };
    const auto name = [](const Fall& c) { return "'" + c.text.substr(0, 24) + "'"; };
    // The messages of the page and of the editor, by the kind of refusal.
    const long seite[] = {0, 1143, 1144, 1290}, bianjiqi[] = {0, 1145, 1146, 1147};

    // The parameter page: the text in the first box, the others at their example values.
    FamilyWindow& w = huitu(1);
    for (const Fall& c : faelle) {
        SCOPED_TRACE("page " + name(c));
        if (gongzuozt.chuangkouzhuangtai != 2) press(w, "Comsurucasu");
        ASSERT_EQ(gongzuozt.chuangkouzhuangtai, 2);
        press(w, "Comshilicanshu");
        w.textBox("Text1", 1).setText(c.text);
        canshukuai.csshuzhi[1] = -77;
        boxes.clear();
        press(w, "Comhuitu");
        if (c.art == kGenommen) {
            EXPECT_EQ(canshukuai.csshuzhi[1], c.zhi);
            for (const long n : seite)
                for (const std::string& m : shuoming()) EXPECT_NE(m, yuyanwenzi.wenzi[n]);
        } else {
            EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[seite[c.art]]});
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
    for (const Fall& c : faelle) {
        for (const Bian& b : {Bian{1, "2", "", "", c.text, "0"}, Bian{0, "2", "4", c.text}}) {
            SCOPED_TRACE("editor function " + std::to_string(b.gn) + " " + name(c));
            const std::vector<Dian2> vorher = lunkuoDian();
            lkbianji.bjx = lkbianji.bjkuandu = -77;
            bian(f, b);
            if (c.art == kGenommen) {
                EXPECT_EQ(b.gn == 1 ? lkbianji.bjx : lkbianji.bjkuandu, c.zhi);
                // Read as the number it is; a point put beyond any sheet is refused as a number too large.
                if (std::fabs(c.zhi) > 1e8) {
                    EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[1147]});
                    EXPECT_EQ(lunkuoDian(), vorher) << "a point moved";
                } else {
                    EXPECT_TRUE(boxes.empty()) << shuoming().front();
                }
            } else {
                EXPECT_EQ(shuoming(), std::vector<std::string>{yuyanwenzi.wenzi[bianjiqi[c.art]]});
                EXPECT_EQ(lunkuoDian(), vorher) << "a point moved";
            }
            boxes.clear();
        }
    }
    EXPECT_EQ(cuowujl.errn, 0) << cuowujl.errjilu;
}

INSTANTIATE_TEST_SUITE_P(Families, BianjiFamily, testing::Range(1, 8));

}  // namespace
