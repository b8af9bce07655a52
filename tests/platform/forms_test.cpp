// Forms and controls: geometry, look-ups, control arrays, the event rules, seams and simulated input.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfit.h"
#include "support/errors.h"
#include "support/label_ink.h"

using namespace plat;

namespace {

using support::errorOf;

// A control of kind T added to f under `name`, with `caption`.
template <class T>
Control& addCaptioned(Form& f, const std::string& name, const std::string& caption) {
    T& c = f.add<T>(name);
    c.setCaption(caption);
    return c;
}

class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        ScreenMetrics m;  // 19200 x 14400 twips, 15 twips per pixel
        setScreenMetrics(m);
        setUnhandledErrorSink([this](int n, const std::string&, const std::string& where) {
            errors.push_back(n);
            wheres.push_back(where);
        });
    }
    void TearDown() override {
        setUnhandledErrorSink(nullptr);
        setSaveFileHandler(nullptr);
        resetScreenMetrics();
        doEvents();
    }
    // Save dialogs recorded in `saves` and answered with `saveAnswer` (nullopt: Cancel).
    void recordSaves() {
        setSaveFileHandler([this](const SaveFileRequest& r) {
            saves.push_back(r);
            return saveAnswer;
        });
    }
    std::vector<int> errors;
    std::vector<std::string> wheres;
    std::vector<SaveFileRequest> saves;
    std::optional<std::string> saveAnswer;
};

TEST_F(Forms, GeometryIsKeptInTwipsAndRoundedOnlyForTheWidget) {
    Form f("Formgeo");
    Label& l = f.add<Label>("Label1");
    l.move(1234.5, 100.4, 1007.5, 22.4);
    EXPECT_DOUBLE_EQ(l.left(), 1234.5);
    EXPECT_DOUBLE_EQ(l.top(), 100.4);
    EXPECT_DOUBLE_EQ(l.width(), 1007.5);
    EXPECT_DOUBLE_EQ(l.height(), 22.4);
    const QRect g = l.widget()->geometry();
    EXPECT_EQ(g.x(), 82);      // 82.3
    EXPECT_EQ(g.y(), 7);       // 6.69
    EXPECT_EQ(g.width(), 67);  // 67.17
    EXPECT_EQ(g.height(), 1);  // 1.49
    EXPECT_EQ(errorOf([&] { l.setWidth(-1); }), errInvalidPropertyValue);
    EXPECT_DOUBLE_EQ(l.width(), 1007.5);

    // Another screen: 12 twips per pixel changes only the placing.
    ScreenMetrics m;
    m.twipsPerPixelX = m.twipsPerPixelY = 12;
    setScreenMetrics(m);
    l.setLeft(1200);
    EXPECT_EQ(l.widget()->geometry().x(), 100);
}

// A picture refuses a size its drawing cannot hold and keeps the geometry it had: kept, the size would be
// applied again by every later setter (a new width, a border) and each would fail.
TEST_F(Forms, APictureRefusesASizeItsDrawingCannotHoldAndKeepsItsOwn) {
    Form f("Formbig");
    PictureBox& p = f.add<PictureBox>("Picture1");
    p.move(100, 200, 3000, 4000);
    // Placed far off is allowed: a huge sheet's picture lies beyond any screen.
    p.move(-1e12, 200, 3000, 4000);
    EXPECT_DOUBLE_EQ(p.left(), -1e12);
    for (const double huge : {5.6692e18, 1e300, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(huge);
        EXPECT_EQ(errorOf([&] { p.setHeight(huge); }), errInvalidPropertyValue);
        EXPECT_EQ(errorOf([&] { p.move(100, 200, huge, 4000); }), errInvalidPropertyValue);
        EXPECT_DOUBLE_EQ(p.left(), -1e12);
        EXPECT_DOUBLE_EQ(p.width(), 3000);
        EXPECT_DOUBLE_EQ(p.height(), 4000);
    }
    p.setWidth(5000);
    p.setBorderStyle(0);
    EXPECT_DOUBLE_EQ(p.width(), 5000);
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 5000);
    EXPECT_DOUBLE_EQ(p.scaleHeight(), 4000);
}

TEST_F(Forms, ControlsAreFoundByNameAndKindWithClassicErrors) {
    Form f("Formnames");
    f.add<TextBox>("Textcad");
    f.addElement<TextBox>("Text1", 0);
    EXPECT_NO_THROW(f.textBox("TEXTCAD"));  // names ignore case
    EXPECT_EQ(errorOf([&] { f.textBox("Textnone"); }), errNoSuchMember);
    EXPECT_EQ(errorOf([&] { f.label("Textcad"); }), errTypeMismatch);
    EXPECT_EQ(errorOf([&] { f.textBox("Text1", 3); }), errNoSuchControlElement);
    EXPECT_EQ(errorOf([&] { f.textBox("Text1"); }), errTypeMismatch);  // an array needs its index
    EXPECT_EQ(errorOf([&] { f.textBox("Textcad", 0); }), errTypeMismatch);
    EXPECT_EQ(errorOf([&] { f.array("Textnone"); }), errNoSuchMember);
    EXPECT_EQ(errorOf([&] { f.add<Label>("textcad"); }), errInvalidCall);  // name taken
}

TEST_F(Forms, LoadCopiesElementZeroHiddenAndUnloadRemovesIt) {
    Form f("Formarr");
    Frame& fr = f.add<Frame>("Framezhihao");
    Label& l0 = f.addElement<Label>("Labzhihao", 0, &fr);
    l0.setCaption("A0");
    l0.setFontSize(12);
    l0.setBackColor(vbWhite);
    l0.move(100, 200, 300, 400);
    ControlArray& a = f.array("Labzhihao");
    Label& l3 = a.load<Label>(3);
    EXPECT_FALSE(l3.visible());
    EXPECT_FALSE(l3.widget()->isVisibleTo(f.window()));
    EXPECT_EQ(l3.caption(), "A0");
    EXPECT_DOUBLE_EQ(l3.fontSize(), 12);
    EXPECT_EQ(l3.backColor(), vbWhite);
    EXPECT_DOUBLE_EQ(l3.width(), 300);
    EXPECT_EQ(l3.container(), &fr);
    EXPECT_EQ(l3.index(), 3);
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(a.ubound(), 3);
    EXPECT_EQ(errorOf([&] { a.load(3); }), 360);
    EXPECT_EQ(errorOf([&] { a.unload(0); }), 362);
    EXPECT_EQ(errorOf([&] { a.unload(7); }), errNoSuchControlElement);

    // The array's indexed handler serves every element that has none of its own.
    std::vector<int> clicked;
    a.onClick = [&](int i) { clicked.push_back(i); };
    l3.setVisible(true);
    f.label("Labzhihao", 3).onClick = nullptr;
    a.unload(3);
    EXPECT_FALSE(a.exists(3));
    EXPECT_EQ(errorOf([&] { f.label("Labzhihao", 3); }), errNoSuchControlElement);
    EXPECT_NO_THROW(a.load(3));  // may be loaded again
}

TEST_F(Forms, OptionValueRaisesClickAndClearsOnlyItsContainer) {
    Form f("Formopt");
    Frame& paper = f.add<Frame>("Framezhihao");
    Frame& turn = f.add<Frame>("Frametzfx");
    f.addElement<OptionButton>("Opzhihao", 0, &paper);
    ControlArray& ops = f.array("Opzhihao");
    for (int i = 1; i <= 4; ++i) ops.load(i);
    OptionButton& t0 = f.addElement<OptionButton>("Optzfx", 0, &turn);
    t0.setValue(true);
    std::vector<int> clicks;
    ops.onClick = [&](int i) { clicks.push_back(i); };

    f.optionButton("Opzhihao", 4).setValue(true);
    f.optionButton("Opzhihao", 2).setValue(true);
    f.optionButton("Opzhihao", 2).setValue(true);  // already chosen: no further Click
    EXPECT_EQ(clicks, (std::vector<int>{4, 2}));
    EXPECT_FALSE(f.optionButton("Opzhihao", 4).value());
    EXPECT_TRUE(f.optionButton("Opzhihao", 2).value());
    EXPECT_TRUE(t0.value());  // another container keeps its choice
}

TEST_F(Forms, ScrollBarChangeFiresAlsoWhenTheProgramSetsTheValue) {
    Form f("Formscroll");
    HScrollBar& h = f.add<HScrollBar>("HScroll1");
    h.setMin(0);
    h.setMax(10000);
    h.setLargeChange(1000);
    std::vector<int> seen;
    h.onChange = [&] { seen.push_back(h.value()); };
    h.setValue(5000);
    h.setValue(5000);
    h.setValue(0);
    EXPECT_EQ(seen, (std::vector<int>{5000, 0}));
    EXPECT_EQ(errorOf([&] { h.setValue(10001); }), errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { h.setMax(40000); }), errInvalidPropertyValue);
    EXPECT_EQ(h.value(), 0);
}

// Each ranged property takes the ends of its range; one beyond raises 380 and leaves the value as it was.
// The brushes a paint uses, as a device that draws nothing sees them.
class BrushLog : public QPaintDevice {
public:
    explicit BrushLog(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::set<Qt::BrushStyle> styles() const { return engine_.styles; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    struct Engine : QPaintEngine {
        std::set<Qt::BrushStyle> styles;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & DirtyBrush) styles.insert(s.brush().style());
            if (s.state() & DirtyBackground) styles.insert(s.backgroundBrush().style());
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}  // the stock ones call each other
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
    };
    QSize size_;
    mutable Engine engine_;
};

// A drawing page's scroll bars are repainted with every zoom, move and redraw. A gradient or pattern filled
// along a bar that long is handed to the toolkit's thread pool in slices, waking its threads tens of times a
// paint: the bars paint flat fills only, in every state of their parts.
TEST_F(Forms, LongScrollBarsPaintFlatFillsOnly) {
    Form f("Formbars");
    HScrollBar& h = f.add<HScrollBar>("HScroll1");
    VScrollBar& v = f.add<VScrollBar>("VScroll1");
    h.move(0, 0, 1900 * 15, 17 * 15);
    v.move(0, 0, 17 * 15, 900 * 15);
    for (ScrollBar* b : {static_cast<ScrollBar*>(&h), static_cast<ScrollBar*>(&v)}) {
        b->setMin(0);
        b->setMax(10000);
        b->setLargeChange(500);
        b->setValue(5000);
        QWidget* w = b->widget();
        ASSERT_NE(w, nullptr);
        for (bool down : {false, true}) {
            SCOPED_TRACE(std::string(b->name()) + (down ? " pressed" : ""));
            static_cast<QAbstractSlider*>(w)->setSliderDown(down);
            BrushLog log(w->size());
            w->render(&log);
            for (Qt::BrushStyle s : log.styles())
                EXPECT_TRUE(s == Qt::NoBrush || s == Qt::SolidPattern) << "brush style " << s;
        }
    }
}

TEST_F(Forms, RangedPropertiesTakeTheirEndsAndRefuseOneBeyond) {
    Form f("Formranges");
    Label& l = f.add<Label>("Label1");
    TextBox& t = f.add<TextBox>("Text1");
    Frame& fr = f.add<Frame>("Frame1");
    Image& im = f.add<Image>("Image1");
    Shape& sh = f.add<Shape>("Shape1");
    Timer& ti = f.add<Timer>("Timer1");
    struct Case {
        const char* what;
        std::function<void(int)> set;
        std::function<int()> get;
        int lo, hi;
    };
    const Case cases[] = {
        {"Label.Alignment", [&](int v) { l.setAlignment(v); }, [&] { return l.alignment(); }, 0, 2},
        {"Label.BorderStyle", [&](int v) { l.setBorderStyle(v); }, [&] { return l.borderStyle(); }, 0, 1},
        {"Label.BackStyle", [&](int v) { l.setBackStyle(v); }, [&] { return l.backStyle(); }, 0, 1},
        {"TextBox.ScrollBars", [&](int v) { t.setScrollBars(v); }, [&] { return t.scrollBars(); }, 0, 3},
        {"TextBox.BorderStyle", [&](int v) { t.setBorderStyle(v); }, [&] { return t.borderStyle(); }, 0, 1},
        {"TextBox.Alignment", [&](int v) { t.setAlignment(v); }, [&] { return t.alignment(); }, 0, 2},
        {"Frame.BorderStyle", [&](int v) { fr.setBorderStyle(v); }, [&] { return fr.borderStyle(); }, 0, 1},
        {"Image.BorderStyle", [&](int v) { im.setBorderStyle(v); }, [&] { return im.borderStyle(); }, 0, 1},
        {"Shape.Shape", [&](int v) { sh.setShape(v); }, [&] { return sh.shape(); }, 0, 5},
        {"Shape.BorderStyle", [&](int v) { sh.setBorderStyle(v); }, [&] { return sh.borderStyle(); }, 0, 6},
        {"Shape.BorderWidth", [&](int v) { sh.setBorderWidth(v); }, [&] { return sh.borderWidth(); }, 1, 8192},
        {"Shape.FillStyle", [&](int v) { sh.setFillStyle(v); }, [&] { return sh.fillStyle(); }, 0, 7},
        {"Shape.BackStyle", [&](int v) { sh.setBackStyle(v); }, [&] { return sh.backStyle(); }, 0, 1},
        {"Timer.Interval", [&](int v) { ti.setInterval(v); }, [&] { return ti.interval(); }, 0, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(c.hi);
        EXPECT_EQ(c.get(), c.hi);
        EXPECT_EQ(errorOf([&] { c.set(c.hi + 1); }), errInvalidPropertyValue);
        EXPECT_EQ(c.get(), c.hi);
        c.set(c.lo);
        EXPECT_EQ(c.get(), c.lo);
        EXPECT_EQ(errorOf([&] { c.set(c.lo - 1); }), errInvalidPropertyValue);
        EXPECT_EQ(c.get(), c.lo);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Forms, TimerRunsOnTheClockSeam) {
    ManualClock clk;
    setClock(&clk);
    {
        Form f("Formtimer");
        Timer& t = f.add<Timer>("Timer1");
        int ticks = 0;
        t.onTimer = [&] { ++ticks; };
        t.setInterval(2000);
        clk.advance(4999);
        EXPECT_EQ(ticks, 2);
        t.setInterval(2000);  // restarts the count
        clk.advance(1999);
        EXPECT_EQ(ticks, 2);
        clk.advance(1);
        EXPECT_EQ(ticks, 3);
        t.setEnabled(false);
        clk.advance(10000);
        EXPECT_EQ(ticks, 3);
        // A handler that stops its own timer (the status box hides itself once).
        t.onTimer = [&] {
            ++ticks;
            t.setEnabled(false);
        };
        t.setEnabled(true);
        clk.advance(10000);
        EXPECT_EQ(ticks, 4);
        t.setInterval(0);
        t.setEnabled(true);
        clk.advance(10000);
        EXPECT_EQ(ticks, 4);
        t.setInterval(100);
    }
    EXPECT_EQ(clk.running(), 0u);  // the form's end stops its timers
    setClock(nullptr);
}

TEST_F(Forms, HandlerErrorsGoToTheSinkNeverToTheToolkit) {
    Form f("Formerr");
    CommandButton& b = f.add<CommandButton>("Comhuitu");
    b.onClick = [] { raiseError(errDivZero); };
    b.setValue(true);
    ASSERT_EQ(errors, std::vector<int>{errDivZero});
    EXPECT_EQ(wheres[0], "Formerr.Comhuitu_Click");
}

TEST_F(Forms, FormSlotMakesAFreshInstanceAfterUnloadAndQueryUnloadMayRefuse) {
    struct Formdemo : Form {
        Formdemo() : Form("Formdemo") {
            add<Label>("Label1");
            onLoad = [this] {
                ++loads;
                label("Label1").setCaption("loaded");
            };
            onQueryUnload = [this](int& cancel, int mode) {
                lastMode = mode;
                cancel = refuse;
            };
        }
        int loads = 0, lastMode = -1, refuse = 0;
    };
    FormSlot<Formdemo> slot;
    EXPECT_FALSE(slot.exists());
    Formdemo& a = slot.get();
    EXPECT_EQ(a.loads, 1);
    EXPECT_EQ(a.label("Label1").caption(), "loaded");
    slot.get().label("Label1").setCaption("changed");
    a.refuse = 1;
    EXPECT_FALSE(a.unload());
    EXPECT_EQ(a.lastMode, vbFormCode);
    EXPECT_TRUE(slot.exists());
    a.refuse = 0;
    EXPECT_TRUE(slot.unload());
    EXPECT_FALSE(slot.exists());
    Formdemo& b = slot.get();
    EXPECT_EQ(b.loads, 1);
    EXPECT_EQ(b.label("Label1").caption(), "loaded");
}

// A reference to a form is empty from the form's unload on (a refused unload keeps it), and a fresh instance of
// the same form is not the one it refers to.
TEST_F(Forms, FormRefKnowsWhenItsFormIsGone) {
    struct Formref : Form {
        Formref() : Form("Formref") {
            onQueryUnload = [this](int& cancel, int) { cancel = refuse; };
        }
        int refuse = 0;
    };
    FormRef<Formref> none;
    EXPECT_FALSE(none.bound());
    EXPECT_EQ(none.get(), nullptr);
    FormSlot<Formref> slot;
    Formref& a = slot.get();
    const FormRef<Formref> ref(&a);
    EXPECT_TRUE(ref.bound());
    EXPECT_EQ(ref.get(), &a);
    a.refuse = 1;
    EXPECT_FALSE(a.unload());
    EXPECT_EQ(ref.get(), &a);
    a.refuse = 0;
    EXPECT_TRUE(slot.unload());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref.bound());
    doEvents();
    slot.get();
    EXPECT_FALSE(ref) << "a new instance is another window";
    FormRef<Formref> destroyed;
    {
        Formref c;
        c.load();
        const FormRef<Formref> cref(&c);
        c.unload();
        EXPECT_FALSE(cref);
        c.load();
        EXPECT_FALSE(cref) << "loaded again: a new life";
        destroyed = FormRef<Formref>(&c);
        EXPECT_TRUE(destroyed);
    }
    EXPECT_FALSE(destroyed);
}

TEST_F(Forms, FormMayUnloadItselfInsideItsOwnEvent) {
    struct Formback : Form {
        Formback() : Form("Formback") {
            add<CommandButton>("Comfanhui").onClick = [this] { unload(); };
        }
    };
    FormSlot<Formback> slot;
    slot.get().show();
    ASSERT_TRUE(sim::waitShown(slot.get()));
    sim::click(slot.get().commandButton("Comfanhui"));
    EXPECT_FALSE(slot.exists());
    doEvents();
    EXPECT_TRUE(errors.empty());
}

// An owned form is a window of its own whose toolkit window is a transient of its owner's (what a window
// manager keeps above the owner), placed and moved in screen twips like any form. Given another owner while
// shown, it stays shown where it was; an owner destroyed first leaves it without one, its window intact.
TEST_F(Forms, AnOwnedFormIsATransientWindowOfItsOwner) {
    Form a("Formowner"), b("Formother");
    a.show();
    b.show();
    Form c("Formowned");
    c.move(3000, 1500, 4500, 3000);
    EXPECT_EQ(c.owner(), nullptr);
    c.setOwner(&a);
    c.show();
    ASSERT_TRUE(sim::waitShown(c));
    const auto transientOf = [&c] { return c.window()->windowHandle()->transientParent(); };
    EXPECT_EQ(c.owner(), &a);
    EXPECT_TRUE(c.window()->isWindow());
    ASSERT_NE(c.window()->windowHandle(), nullptr);
    EXPECT_EQ(transientOf(), a.window()->windowHandle());
    // The X11 platform names the transient parent of dialogs and tool windows only.
    EXPECT_EQ(c.window()->windowHandle()->type(), Qt::Dialog);
    EXPECT_TRUE(c.window()->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint)) << "a sizable window's buttons";
    EXPECT_EQ(c.window()->geometry(), QRect(200, 100, 300, 200)) << "placed on the screen, not in its owner";
    c.setLeft(6000);
    EXPECT_EQ(c.window()->geometry(), QRect(400, 100, 300, 200));
    a.setLeft(1500);
    EXPECT_EQ(c.window()->geometry(), QRect(400, 100, 300, 200)) << "moved with its owner";

    c.setOwner(&b);
    EXPECT_EQ(c.owner(), &b);
    EXPECT_TRUE(c.window()->isVisible());
    EXPECT_EQ(c.window()->geometry(), QRect(400, 100, 300, 200));
    EXPECT_EQ(transientOf(), b.window()->windowHandle());

    const QPointer<QWidget> window = c.window();
    {
        Form d("Formgone");
        d.show();
        c.setOwner(&d);
        EXPECT_EQ(transientOf(), d.window()->windowHandle());
    }
    doEvents();
    ASSERT_FALSE(window.isNull()) << "deleted with its owner";
    EXPECT_EQ(c.owner(), nullptr);
    EXPECT_TRUE(c.window()->isVisible());
    EXPECT_EQ(transientOf(), nullptr);
    c.setOwner(&a);
    c.setOwner(nullptr);
    EXPECT_EQ(c.owner(), nullptr);
    EXPECT_EQ(transientOf(), nullptr);
    EXPECT_EQ(c.window()->windowHandle()->type(), Qt::Window);
    EXPECT_TRUE(c.unload());
    EXPECT_TRUE(errors.empty());
}

// The toolkit's dialog and button texts follow the program's script, and back to English.
TEST_F(Forms, ToolkitTextsFollowTheScript) {
    struct Case {
        int script;
        bool translated;
    };
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"QFileDialog", "Look in:"}, {"QFileDialog", "File &name:"}, {"QFileDialog", "Files of type:"},
        {"QPlatformTheme", "OK"},    {"QPlatformTheme", "Cancel"},   {"QPlatformTheme", "Save"}};
    std::map<int, std::vector<QString>> seen;
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{0, true}, Case{-1, false}}) {
        EXPECT_EQ(setToolkitLanguage(c.script), c.translated) << c.script;
        EXPECT_EQ(toolkitLanguage(), c.translated ? c.script : -1);
        std::vector<QString> now;
        for (const auto& [ctx, text] : texts) {
            now.push_back(QCoreApplication::translate(ctx, text));
            EXPECT_EQ(now.back() != QString::fromLatin1(text), c.translated) << c.script << " " << text;
        }
        if (seen.count(c.script)) {
            EXPECT_EQ(seen[c.script], now) << c.script;
        }
        seen[c.script] = now;
    }
    EXPECT_NE(seen[0], seen[1]);  // simplified and traditional are not the same texts
}

// Without a folder named by the program a save dialog opens in the documents folder (the home folder
// when there is none), then in the folder last saved to during the run.
TEST_F(Forms, SaveDialogsOpenInDocumentsThenInTheLastFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("kestrune_home_" + std::to_string(::getpid()));
    fs::create_directories(home / "out");
    const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    forgetSaveFolder();
    recordSaves();
    CommonDialog cd;
    cd.defaultExt = "bmp";
    struct Step {
        std::optional<std::string> answer;
        std::string initDir;  // set on the dialog
        fs::path expected;    // folder the dialog opens in
        bool makeDocuments;
    };
    const Step steps[] = {
        {std::nullopt, "", home, false},               // no documents folder: home
        {std::nullopt, "", home / "Documents", true},  // documents
        {(home / "out" / "a").string(), "", home / "Documents", true},
        {std::nullopt, "", home / "out", true},                                   // the last folder saved to
        {std::nullopt, (home / "Documents").string(), home / "Documents", true},  // named by the program
        {(home / "gone" / "b.bmp").string(), "", home / "out", true},
        {std::nullopt, "", home / "Documents", true},  // the last folder no longer exists
    };
    for (const Step& s : steps) {
        if (s.makeDocuments) fs::create_directories(home / "Documents");
        saveAnswer = s.answer;
        cd.initDir = s.initDir;
        cd.showSave();
        EXPECT_EQ(fs::path(saves.back().initDir), s.expected) << saves.size();
    }
    forgetSaveFolder();
    setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(home);
}

TEST_F(Forms, MessageBoxAndSaveDialogAreSeams) {
    std::vector<MsgBoxRequest> asked;
    setMsgBoxHandler([&](const MsgBoxRequest& r) {
        asked.push_back(r);
        return int(vbNo);
    });
    EXPECT_EQ(MsgBox("参数错误", vbCritical | vbYesNo, "提示"), vbNo);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].prompt, "参数错误");
    EXPECT_EQ(asked[0].buttons, vbCritical | vbYesNo);
    EXPECT_EQ(asked[0].title, "提示");
    setMsgBoxHandler(nullptr);

    recordSaves();
    CommonDialog cd;
    cd.filter = "位图 (*.bmp)|*.bmp";
    cd.defaultExt = "bmp";
    cd.fileName = "tu1";
    cd.cancelError = true;
    EXPECT_EQ(errorOf([&] { cd.showSave(); }), errCancel);
    EXPECT_EQ(saves.back().filter, "位图 (*.bmp)|*.bmp");
    EXPECT_EQ(saves.back().fileName, "tu1");
    cd.cancelError = false;
    EXPECT_NO_THROW(cd.showSave());
    EXPECT_EQ(cd.fileName, "");
    saveAnswer = "/tmp/out/sheet";
    cd.showSave();
    EXPECT_EQ(cd.fileName, "/tmp/out/sheet.bmp");
    saveAnswer = "/tmp/out.v2/a.bmp";
    cd.showSave();
    EXPECT_EQ(cd.fileName, "/tmp/out.v2/a.bmp");

    std::vector<std::string> opened;
    setOpenAddressHandler([&](const std::string& a) { opened.push_back(a); });
    openAddress("http://example.invalid/");
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.invalid/"});
    setOpenAddressHandler(nullptr);
}

TEST_F(Forms, LabelAutoSizeReadsBackItsWidth) {
    Form f("Formlab");
    Label& l = f.add<Label>("Labelzubiti");
    l.setFontSize(18);
    l.setAutoSize(true);
    l.setCaption("展开");
    const double w2 = l.width();
    EXPECT_GT(w2, 0);
    EXPECT_DOUBLE_EQ(std::fmod(w2, 15.0), 0.0);  // whole pixels
    l.setCaption("展开展开");
    EXPECT_GT(l.width(), w2 * 1.8);
    const double oneRow = l.height();
    l.setWordWrap(true);
    l.setWidth(w2);
    l.setCaption("展开展开展开");
    EXPECT_DOUBLE_EQ(l.width(), w2);
    EXPECT_GE(l.height(), oneRow * 2.5);
}

// A label sized to its caption on one line shows the caption whole after every change of caption or font,
// also when a size was set on it since it last fitted, and whatever it had shown before.
TEST_F(Forms, AutoSizedLabelKeepsItsCaptionWholeOnOneLine) {
    Form f("Formink");
    Label& l = f.add<Label>("Labcsxh");
    l.setCaption("0");
    l.setWordWrap(false);
    l.setAutoSize(true);
    l.move(3000, 1000, 400, 375);  // narrower than most captions below, and as high as a button
    l.setBackColor(vbWhite);
    l.setForeColor(RGB(255, 0, 0));
    l.setAlignment(vbCenter);
    l.setFontSize(13);
    f.show();
    ASSERT_TRUE(sim::waitShown(f));
    EXPECT_EQ(support::captionWholeOnOneLine(l), "") << "at the start";

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a wider caption", [&] { l.setCaption("示例"); }},
        {"a digit again", [&] { l.setCaption("1"); }},
        {"a size set, then a long caption", [&] { l.move(3000, 1000, 400, 375), l.setCaption("示例参数示例参数"); }},
        {"a larger font, the caption kept", [&] { l.setFontSize(24); }},
        {"a size set, then a larger font", [&] { l.move(3000, 1000, 400, 200), l.setFontSize(30); }},
        {"a smaller font", [&] { l.setFontSize(9); }},
        {"bold", [&] { l.setFontBold(true); }},
        {"the font before the caption", [&] { l.setFontSize(13), l.setCaption("示例"); }},
        {"the caption before the font", [&] { l.setCaption("常用参数"), l.setFontSize(16); }},
        {"a border", [&] { l.setBorderStyle(1); }},
        {"left aligned, a digit", [&] { l.setAlignment(0), l.setCaption("5"); }},
        {"word wrap on and off again", [&] { l.setWordWrap(true), l.setWordWrap(false), l.setCaption("绘图示例"); }},
    };
    for (const Step& s : steps) {
        s.change();
        doEvents();
        const TextFit t = textFit(l);
        EXPECT_TRUE(t.fits()) << s.what << ": needs " << t.needWidth << "x" << t.needHeight << " in " << t.width << "x"
                              << t.height;
        EXPECT_EQ(support::captionWholeOnOneLine(l), "") << s.what << " \"" << l.caption() << "\"";
    }
}

// A label of fixed size breaks a caption wider than itself into lines, as the classic label does, and the
// room a caption needs is told against the control's box for each kind of control.
TEST_F(Forms, FixedLabelsBreakTheirLinesAndCaptionsAreMeasuredAgainstTheirBox) {
    Form f("Formfit");
    Label& l = f.add<Label>("Labgjbt");
    l.setBackColor(vbWhite);
    l.setForeColor(vbBlack);
    l.move(0, 0, 1000, 450);  // 66 x 30 pixels: five 9-point characters on a line, two lines
    l.setCaption("两节圆管弯头三通");
    f.show();
    ASSERT_TRUE(sim::waitShown(f));
    const QImage shot = l.widget()->grab().toImage();
    int inkBelow = 0;
    for (int y = shot.height() / 2 + 1; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) inkBelow += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(inkBelow, 0) << "the rest of the caption on a second line";
    EXPECT_TRUE(textFit(l).fits());

    struct Case {
        Control& (*add)(Form&, const std::string& name, const std::string& caption);
        std::string caption;
        double w, h;
        bool fits;
    };
    const Case cases[] = {
        {&addCaptioned<Label>, "两节圆管弯头三通", 1000, 200, false},  // the second line cut
        {&addCaptioned<Label>, "两节", 1000, 450, true},
        {&addCaptioned<CommandButton>, "返回", 600, 375, true},
        {&addCaptioned<CommandButton>, "构件图", 450, 375, false},
        {&addCaptioned<OptionButton>, "", 220, 50, false},  // a sliver of the indicator
        {&addCaptioned<OptionButton>, "", 300, 300, true},
        {&addCaptioned<OptionButton>, "终点并到起点", 1200, 300, false},
        {&addCaptioned<CheckBox>, "启动时播放封面动画", 3000, 300, true},
        {&addCaptioned<Frame>, "修改方式", 600, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Control* k = &c.add(f, "C" + std::to_string(f.controls().size()), c.caption);
        k->move(0, 0, c.w, c.h);
        const TextFit t = textFit(*k);
        EXPECT_EQ(t.fits(), c.fits) << t.needWidth << "x" << t.needHeight << " in " << t.width << "x" << t.height;
        EXPECT_EQ(captionOf(*k), c.caption);
    }
    EXPECT_TRUE(textFit(f.add<TextBox>("Text1")).fits());  // text boxes scroll their text
}

TEST_F(Forms, TextBoxChangeAndDisplayedRows) {
    Form f("Formtext");
    TextBox& t = f.add<TextBox>("Text2");
    int changes = 0;
    t.onChange = [&] { ++changes; };
    t.setText("12.5");
    t.setText("12.5");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t.lineCount(), 1);

    t.setMultiLine(true);
    t.setText("第一行\r\n\r\nthird");
    EXPECT_EQ(t.text(), "第一行\r\n\r\nthird");
    EXPECT_EQ(t.lineCount(), 3);
    EXPECT_EQ(t.line(0), "第一行");
    EXPECT_EQ(t.line(1), "");
    EXPECT_EQ(t.line(2), "third");
    EXPECT_EQ(errorOf([&] { t.line(3); }), errSubscript);

    // A long row wraps at the box's width: every character comes back in some row, in order.
    t.setWidth(900);
    const std::string longRow = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";
    t.setText(longRow);
    ASSERT_GT(t.lineCount(), 2);
    std::string joined;
    for (long i = 0; i < t.lineCount(); ++i) joined += t.line(i);
    EXPECT_EQ(joined, longRow);
}

// A picture saved within a frame (the paper round a composed sheet) is what the screen shows there: the
// drawing's client area at its place, the box's back colour elsewhere. A drawing larger than any image saves
// all the same: only the part within the frame is painted.
TEST_F(Forms, PictureSavedInAFrameIsTheDrawingWhereTheFrameLies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        double left, top, width, height;  // the picture box, pixels on the form (the frame: 0, 0, 300 x 200)
        int border;
    };
    const Case cases[] = {
        {"inside the frame", 100, 60, 120, 90, 1},
        {"reaching out of it", -60, -50, 300, 220, 0},
        {"larger than any image", -9000, -7000, 20000, 18000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form f("Formsave");
        Shape& frame = f.add<Shape>("Shapezhix");
        frame.move(0, 0, 300 * 15, 200 * 15);
        PictureBox& pic = f.add<PictureBox>("Picdayin");
        pic.setBorderStyle(c.border);
        pic.move(c.left * 15, c.top * 15, c.width * 15, c.height * 15);
        pic.setBackColor(vbWhite);
        // A red cross through the frame's centre, drawn in the picture's client area.
        const int b = c.border ? 2 : 0;
        const double cx = (150 - c.left - b) * 15, cy = (100 - c.top - b) * 15;
        pic.canvas().Line(cx - 600, cy, cx + 600, cy, vbRed);
        pic.canvas().Line(cx, cy - 600, cx, cy + 600, vbRed);
        const std::string path = dir.filePath("sheet.bmp").toStdString();
        ASSERT_EQ(errorOf([&] { pic.savePictureIn(frame, path); }), 0);
        const QImage img = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(img.size(), QSize(300, 200));
        EXPECT_EQ(img.pixel(150, 100), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(150 + 30, 100), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(150, 100 - 30), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(150 + 20, 100 + 20), qRgb(255, 255, 255));
        // Where the client area ends, the box's back colour goes on (a grey box shows where).
        pic.setBackColor(vbButtonFace);
        ASSERT_EQ(errorOf([&] { pic.savePictureIn(frame, path); }), 0);
        const QImage grey = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(grey.pixel(0, 0), grey.pixel(299, 199));
        EXPECT_NE(grey.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST_F(Forms, ImagesLoadPicturesWithClassicErrors) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "kestrune_forms_test";
    fs::create_directories(dir);
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString((dir / "p.gif").string()), "PNG"));  // content decides the format
    std::ofstream(dir / "bad.jpg") << "not a picture";

    Form f("Formima");
    Image& im = f.add<Image>("Images");
    im.move(0, 0, 2000, 4500);
    EXPECT_EQ(errorOf([&] { im.loadPicture((dir / "none.gif").string()); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { im.loadPicture((dir / "bad.jpg").string()); }), errInvalidPicture);
    im.loadPicture((dir / "p.gif").string());
    EXPECT_DOUBLE_EQ(im.width(), 600);  // natural size
    EXPECT_DOUBLE_EQ(im.height(), 450);
    im.move(0, 0, 300, 300);  // an unstretched image may be sized after its picture came
    EXPECT_DOUBLE_EQ(im.width(), 300);
    f.addElement<Image>("Imaxigmu", 0).setPicture(im.picture());
    f.image("Imaxigmu", 0).move(0, 0, 900, 900);
    EXPECT_DOUBLE_EQ(f.array("Imaxigmu").load<Image>(1).width(), 900);  // a copy keeps the element's size
    im.setStretch(true);
    im.move(0, 0, 2000, 4500);
    EXPECT_DOUBLE_EQ(im.width(), 2000);
    fs::remove_all(dir);
}

TEST_F(Forms, CommandButtonBackColourReallyPaints) {
    Form f("Formcolour");
    CommandButton& b = f.add<CommandButton>("Comshitu");
    b.move(0, 0, 1500, 600);
    b.setBackColor(qbColor(11));
    f.show();
    ASSERT_TRUE(sim::waitShown(f));
    const QImage shot = b.widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, shot.height() / 2), QColor(0, 255, 255));
}

namespace {
double luminance(const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

// A highlighted button's caption is readable whether the button is enabled or not, and a disabled one
// still looks dimmed.
TEST_F(Forms, HighlightedButtonCaptionsAreReadable) {
    Form f("Formcolour");
    CommandButton& b = f.add<CommandButton>("Comsuju");
    b.move(0, 0, 1500, 600);
    b.setCaption("数据");
    b.setFontSize(12);
    f.show();
    ASSERT_TRUE(sim::waitShown(f));
    for (auto [n, fore] : {std::pair{11, 0}, {14, 0}, {10, 0}, {7, 0}, {1, 15}, {0, 15}}) {
        b.setBackColor(qbColor(n));
        b.setForeColor(qbColor(fore));
        QColor text[2];
        for (bool enabled : {true, false}) {
            b.setEnabled(enabled);
            const QImage shot = b.widget()->grab().toImage();
            const QColor face = shot.pixelColor(4, shot.height() / 2);
            const Color c = qbColor(n);
            EXPECT_EQ(face, QColor(redOf(c), greenOf(c), blueOf(c)));
            // the caption's strongest pixel against the face
            QColor best = face;
            for (int y = 3; y < shot.height() - 3; ++y)
                for (int x = 3; x < shot.width() - 3; ++x)
                    if (contrast(shot.pixelColor(x, y), face) > contrast(best, face)) best = shot.pixelColor(x, y);
            EXPECT_GE(contrast(best, face), enabled ? 4.5 : 3.0) << "colour " << n << (enabled ? "" : " disabled");
            text[enabled] = best;
        }
        EXPECT_GT(contrast(text[0], text[1]), 1.2) << "colour " << n;  // disabled differs from enabled
    }
    b.setEnabled(true);
}

// ---- simulated input through the real event path ------------------------------------------------------

class Drive : public Forms {
protected:
    void SetUp() override {
        Forms::SetUp();
        f = std::make_unique<Form>("Formbj1hb");
        f->move(0, 0, 12000, 9000);
        frame = &f->add<PictureBox>("Picframe");
        frame->setBorderStyle(0);
        frame->move(0, 0, 9000, 7500);
        pic = &f->add<PictureBox>("Picture1", frame);
        pic->setBorderStyle(0);
        pic->move(1500, 1500, 1500, 1500);
        f->show();
        ASSERT_TRUE(sim::waitShown(*f));
    }
    void TearDown() override {
        f.reset();
        Forms::TearDown();
    }
    std::unique_ptr<Form> f;
    PictureBox* frame = nullptr;
    PictureBox* pic = nullptr;
};

TEST_F(Drive, PressCapturesMovesAndReleaseEvenOutsideAndHidden) {
    std::vector<std::string> log;
    auto rec = [&](const char* who, const char* ev) {
        return [&log, who, ev](int b, int, double x, double y) {
            log.push_back(std::string(who) + " " + ev + " " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
                          std::to_string(int(y)));
        };
    };
    pic->onMouseDown = rec("pic", "down");
    pic->onMouseMove = rec("pic", "move");
    pic->onMouseUp = rec("pic", "up");
    frame->onMouseDown = rec("frame", "down");
    frame->onMouseMove = rec("frame", "move");
    frame->onMouseUp = rec("frame", "up");

    sim::mouseMove(*pic, 150, 300);
    log.clear();
    sim::mouseDown(*pic, 150, 300);
    sim::mouseMove(*pic, -1500, 300);  // over the frame, outside the picture
    pic->setVisible(false);            // hidden in the middle of the drag
    sim::mouseMove(*pic, 3000, 3000);
    sim::mouseUp(*pic, 3000, 3000);
    sim::mouseMove(*frame, 600, 600);  // after the release the frame has the pointer again
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "pic down 1 150,300");
    EXPECT_EQ(log[1], "pic move 1 -1500,300");
    EXPECT_EQ(log[2], "pic move 1 3000,3000");
    EXPECT_EQ(log[3], "pic up 1 3000,3000");
    EXPECT_EQ(log[4], "frame move 0 600,600");
}

TEST_F(Drive, ClickOrderAndNoBubblingToTheContainer) {
    std::vector<std::string> log;
    Label& l = f->add<Label>("Labgjbt", frame);
    l.move(4500, 300, 1500, 450);
    l.onMouseDown = [&](int, int, double, double) { log.push_back("down"); };
    l.onMouseUp = [&](int, int, double, double) { log.push_back("up"); };
    l.onClick = [&] { log.push_back("click"); };
    l.onDblClick = [&] { log.push_back("dbl"); };
    frame->onClick = [&] { log.push_back("frame click"); };
    frame->onMouseDown = [&](int, int, double, double) { log.push_back("frame down"); };
    sim::click(l);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    log.clear();
    sim::click(l, sim::kCentre, sim::kCentre, vbRightButton);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));  // Click is the left button's
    log.clear();
    sim::mouseMove(l, 30, 30);
    log.clear();
    sim::doubleClick(l);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click", "dbl", "up"}));
}

TEST_F(Drive, TypedTextAndButtonsWithKeyPreview) {
    TextBox& t = f->addElement<TextBox>("Text1", 0);
    t.move(300, 8000, 1500, 300);
    CommandButton& b = f->add<CommandButton>("Comhuitu");
    b.move(3000, 8000, 1200, 400);
    std::string captured;
    b.onClick = [&] { captured = t.text(); };
    std::vector<std::string> keys;
    f->setKeyPreview(true);
    f->onKeyDown = [&](int& k, int) {
        keys.push_back("form " + std::to_string(k));
        if (k == vbKeyF1) k = 0;  // the form takes F1 for itself
    };
    f->array("Text1").onKeyDown = [&](int i, int& k, int) {
        keys.push_back("box" + std::to_string(i) + " " + std::to_string(k));
    };
    f->array("Text1").onKeyPress = [&](int, int& a) {
        if (a == 'x') a = 0;    // swallowed
        if (a == ',') a = '.';  // replaced
    };
    t.setFocus();
    sim::type(t, "12,x5");
    EXPECT_EQ(t.text(), "12.5");
    keys.clear();
    sim::key(t, vbKeyF1);
    sim::key(t, vbKeyReturn);
    EXPECT_EQ(keys, (std::vector<std::string>{"form 112", "form 13", "box0 13"}));
    EXPECT_EQ(t.text(), "12.5");  // a single-line box takes no line break
    sim::click(b);
    EXPECT_EQ(captured, "12.5");
}

TEST_F(Drive, PictureBoxCoordinatesAreInItsClientAndTheCanvasKeepsTwips) {
    pic->setBorderStyle(1);
    pic->move(1500, 1500, 1507.5, 1500);
    EXPECT_DOUBLE_EQ(pic->scaleWidth(), 1507.5 - 60);  // two pixels of border each side
    double gotX = -1, gotY = -1;
    pic->onMouseDown = [&](int, int, double x, double y) {
        gotX = x;
        gotY = y;
    };
    sim::mouseDown(*pic, 300, 450);
    sim::mouseUp(*pic, 300, 450);
    EXPECT_DOUBLE_EQ(gotX, 300);
    EXPECT_DOUBLE_EQ(gotY, 450);

    // A giant sheet: the widget is huge, yet painting the visible part needs no bitmap of its size.
    frame->move(0, 0, 1189 * 56.692 * 8, 841 * 56.692 * 8);
    frame->canvas().Line(0, 0, frame->scaleWidth(), frame->scaleHeight(), vbRed);
    const QImage part = f->grabClient(0, 0, 200, 150).image();
    EXPECT_EQ(part.width(), 200);
    EXPECT_EQ(part.height(), 150);
}

TEST_F(Drive, PopupMenuSeamAnswersTheChoice) {
    Menu& top = f->addMenu("textcaozuomenu");
    top.setVisible(false);
    Menu& del = f->addMenu("deltext", &top);
    del.setCaption("删除");
    int deleted = 0;
    del.onClick = [&] { ++deleted; };
    std::vector<std::string> asked;
    setPopupMenuHandler([&](Form&, Menu& m) -> Menu* {
        asked.push_back(m.name());
        return m.items().front();
    });
    f->popupMenu(top);
    setPopupMenuHandler(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"textcaozuomenu"});
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(&f->menu("deltext"), &del);
}

}  // namespace

namespace {

TEST_F(Drive, EnterSendsTabToTheNextBoxWithFocusEvents) {
    f->addElement<TextBox>("Text1", 0).move(300, 7600, 1000, 300);
    f->textBox("Text1", 0).setVisible(false);
    ControlArray& boxes = f->array("Text1");
    for (int i = 1; i <= 3; ++i) boxes.load<TextBox>(i).setVisible(true);
    for (int i = 1; i <= 3; ++i) f->textBox("Text1", i).setLeft(1500.0 * i);
    std::vector<std::string> log;
    boxes.onGotFocus = [&](int i) { log.push_back("got" + std::to_string(i)); };
    boxes.onLostFocus = [&](int i) { log.push_back("lost" + std::to_string(i)); };
    boxes.onKeyPress = [&](int i, int& k) {
        if (k == 13 && i < 3) sendKeys("{tab}");
    };
    f->textBox("Text1", 1).setFocus();
    sim::key(f->textBox("Text1", 1), vbKeyReturn);
    doEvents();
    EXPECT_EQ(f->activeControl(), &f->textBox("Text1", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"got1", "lost1", "got2"}));
    EXPECT_EQ(errorOf([&] { f->textBox("Text1", 0).setFocus(); }), errInvalidCall);  // hidden
}

// An eliding box shows its text from its first row while it lacks the focus: when it is left, and after
// whatever re-lays it out then (a wrap, font, size, text or caret change, each of which scrolls an edit to its
// caret). With the focus it follows the caret as the user types.
TEST_F(Drive, AnElidingBoxLeftShowsItsTextFromItsFirstRow) {
    TextBox& t = f->add<TextBox>("Textbtl");
    t.setBorderStyle(0);
    t.setMultiLine(true);
    t.setElides(true);
    t.move(300, 7600, 1500, 600);
    CommandButton& b = f->add<CommandButton>("Comzihaji");
    b.move(3000, 7600, 1200, 400);
    auto* e = dynamic_cast<QPlainTextEdit*>(t.widget());
    ASSERT_TRUE(e);
    const auto rect = [e](int pos) {
        QTextCursor c(e->document());
        c.setPosition(pos);
        return e->cursorRect(c);
    };
    const std::string text = "Wang gjpqy ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz";
    sim::click(t);
    sim::type(t, text);
    ASSERT_GT(e->verticalScrollBar()->maximum(), 0) << "the text must need more rows than the box shows";
    EXPECT_GT(e->verticalScrollBar()->value(), 0) << "the caret at the end not followed";
    EXPECT_LE(rect(static_cast<int>(text.size())).bottom(), e->viewport()->height()) << "the caret not on show";
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"left for a button", [&] { sim::click(b); }},
        {"one line, then rows again",
         [&] {
             t.setMultiLine(false);
             t.setMultiLine(true);
         }},
        {"a larger font", [&] { t.setFontSize(t.fontSize() + 2); }},
        {"a smaller font", [&] { t.setFontSize(t.fontSize() - 3); }},
        {"lower", [&] { t.setHeight(400); }},
        {"narrower", [&] { t.setWidth(1100); }},
        {"the caret put at the end", [&] { t.setSelStart(static_cast<long>(text.size())); }},
        {"the text set longer", [&] { t.setText(text + " " + text); }},
        {"hidden, the caret put at the end and a larger font, shown",
         [&] {
             t.setVisible(false);
             t.setSelStart(static_cast<long>(t.text().size()));
             t.setFontSize(t.fontSize() + 2);
             t.setVisible(true);
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        doEvents();
        ASSERT_FALSE(t.hasFocus());
        EXPECT_EQ(e->verticalScrollBar()->value(), 0);
        EXPECT_EQ(e->horizontalScrollBar()->value(), 0);
        EXPECT_GE(rect(0).top(), 0) << "the first row above the box";
        EXPECT_GE(rect(0).left(), 0) << "the first character left of the box";
    }
    // Back in it, the typing is followed again.
    sim::click(t);
    t.setSelStart(static_cast<long>(t.text().size()));
    sim::type(t, "!");
    EXPECT_GT(e->verticalScrollBar()->value(), 0) << "the caret at the end not followed";
}

TEST_F(Drive, MaximisedWindowReportsItsStateAndResizes) {
    int resizes = 0;
    f->onResize = [&] { ++resizes; };
    f->setWindowState(vbMaximized);
    doEvents();
    EXPECT_EQ(f->windowState(), vbMaximized);
    EXPECT_GT(resizes, 0);
    EXPECT_DOUBLE_EQ(f->scaleWidth(), f->window()->width() * 15.0);
}

}  // namespace
