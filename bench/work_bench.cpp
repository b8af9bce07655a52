// Real work as a user drives it: each computing component at its largest division count, drawn through its
// family window on the delivered data, then every view, a zoom step, the print-preview and print pages, the
// composed sheet, the CAD transfer, the bitmap save and the page layout of the drawing page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "bench.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "platform/testinput.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/anzhuang.h"
#include "shell/qidong.h"
#include "shell/shezhi.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/kjsza.h"
#include "typewin/shell/familywindow.h"

namespace fs = std::filesystem;

namespace {

// The values typed into the parameter boxes: the example values with the division counts at their largest.
struct Gongjian {
    const char* name;
    int family;
    std::vector<const char*> values;  // empty: the example values
};
const Gongjian kGongjian[] = {
    {"cut_pipe_n360", 1, {"350", "25", "250", "4", "360"}},    {"cone", 2, {}},    {"bend_n360", 3, {}},
    {"transition_n360", 4, {"300", "500", "300", "4", "360"}}, {"reducer", 5, {}}, {"branch_n48", 6, {}},
    {"sphere_N48_M360", 7, {"600", "5", "48", "360"}},
};

// The program once: the delivered data copied beside a program folder of its own, the start-up's data steps,
// and seams that never block.
struct Chengxu {
    fs::path dir;
    Chengxu() {
        plat::ensureApp();
        bj::installSubsystems();
        const fs::path data = fs::read_symlink("/proc/self/exe").parent_path();
        dir = fs::temp_directory_path() / ("work_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        fs::copy(data / "bjtxt", dir / "bjtxt", fs::copy_options::recursive);
        fs::create_directory_symlink(data / "bjpicture", dir / "bjpicture");
        plat::setAppPath(dir.string());
        ::setenv("HOME", (dir / "out").c_str(), 1);
        plat::setMsgBoxHandler([](const plat::MsgBoxRequest&) { return plat::vbOK; });
        plat::setOpenAddressHandler([](const std::string&) {});
        plat::setSaveFileHandler([this](const plat::SaveFileRequest&) -> std::optional<std::string> {
            return (dir / "out" / "sheet.bmp").string();
        });
        bj::ErrorTrap t(bj::kFormzhuaLoad);
        bj::qidongShuju(t);
        bj::shezhixiang.shoucicadsz = 1;
    }
};
std::optional<Chengxu>& program() {
    static std::optional<Chengxu> c;
    return c;
}
Chengxu& chengxu() {
    if (!program()) program().emplace();
    return *program();
}

void press(plat::Form& w, const std::string& name) { plat::sim::click(w.control(name)); }

// The family window of the component shown, back on its gallery, and component 1 picked.
bj::FamilyWindow& xuanZujian(const Gongjian& g) {
    chengxu();
    bj::showFamilyWindow(g.family);
    bj::FamilyWindow& w = bj::familyWindow(g.family);
    plat::sim::waitShown(w);
    while (bj::gongzuozt.chuangkouzhuangtai != 1) press(w, "Comhotu");
    plat::sim::click(w.image("Imaxigmu", 1));
    return w;
}

// Component 1 of the family drawn with the given values; the window is left on its drawing page.
bj::FamilyWindow& draw(const Gongjian& g) {
    bj::FamilyWindow& w = xuanZujian(g);
    press(w, "Comshilicanshu");
    for (size_t i = 0; i < g.values.size(); ++i) w.textBox("Text1", static_cast<int>(i) + 1).setText(g.values[i]);
    press(w, "Comhuitu");
    return w;
}

// The benchmark's component (argument 0), named in the report.
const Gongjian& gongjian(benchmark::State& state) {
    const Gongjian& g = kGongjian[state.range(0)];
    state.SetLabel(g.name);
    return g;
}

// The benchmark's component drawn, its first pattern view shown.
bj::FamilyWindow& firstPattern(benchmark::State& state) {
    bj::FamilyWindow& w = draw(gongjian(state));
    press(w, "Comxiatu1");
    return w;
}

void BM_Draw(benchmark::State& state) {
    const Gongjian& g = gongjian(state);
    for (auto _ : state) draw(g);
}

// Switching between the component view and the pattern views (one switch per iteration, in turn).
void BM_ViewSwitch(benchmark::State& state) {
    bj::FamilyWindow& w = draw(gongjian(state));
    std::vector<std::string> views;
    for (const char* n : {"Comshitu", "Comxiatu1", "Comxiatu2", "Comxiatu3", "Comxiatu4"})
        if (w.control(n).visible() && w.control(n).enabled()) views.push_back(n);
    size_t i = 0;
    for (auto _ : state) press(w, views[i++ % views.size()]);
}

// One zoom step in, one out, on the first pattern view.
void BM_Zoom(benchmark::State& state) {
    bj::FamilyWindow& w = firstPattern(state);
    bool in = true;
    for (auto _ : state) {
        press(w, in ? "Comfada" : "Comsuxi");
        in = !in;
    }
}

// The print-preview page, then the print page, of the first pattern view (one page per iteration), each
// painted on the screen before the next: a page is what the user sees, not its display lists.
void BM_PrintPages(benchmark::State& state) {
    bj::FamilyWindow& w = firstPattern(state);
    plat::doEvents();
    bool preview = true;
    for (auto _ : state) {
        if (preview) {
            // The preview's button is never shown; its command word goes to the dispatcher.
            bj::gongzuozt.minglingci = "yulahuitu";
            w.azgl();
        } else {
            press(w, "Comsixihuitu");
        }
        plat::doEvents();  // the paints the page switch asked for
        preview = !preview;
    }
}

// The composed sheet on the print page, and its bitmap save.
void BM_SheetAndBitmap(benchmark::State& state) {
    bj::FamilyWindow& w = firstPattern(state);
    press(w, "Comsixihuitu");
    const bool save = state.range(1) == 1;
    for (auto _ : state) {
        if (save) {
            press(w, "Comsave");
        } else {
            press(w, "Comdayiyula");
            press(w, "Comdayiyula");
        }
    }
}

// The pattern sent to the CAD program (written as DXF, opened by nobody).
void BM_CadTransfer(benchmark::State& state) {
    bj::FamilyWindow& w = firstPattern(state);
    for (auto _ : state) press(w, "ComCAD");
}

// The page layout of a drawing page alone.
void BM_PageLayout(benchmark::State& state) {
    draw(gongjian(state));
    for (auto _ : state) bj::kjsza();
}

void components(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kGongjian)); ++i) b->Arg(i);
}
void componentsSave(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kGongjian)); ++i) {
        b->Args({i, 0});
        b->Args({i, 1});
    }
}

BENCHMARK(BM_Draw)->Apply(components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSwitch)->Apply(components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom)->Apply(components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPages)->Apply(components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetAndBitmap)->Apply(componentsSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CadTransfer)->Apply(components)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayout)->Apply(components)->Unit(benchmark::kMillisecond);

// ---- What the user waits for: each step through the toolkit's event path, then the paints it asked for (the
// scroll bars, buttons and pictures as the screen shows them), in CPU time of the whole process: the toolkit
// hands large fills to threads of its own.

// Presses the button and lets the window paint what changed.
void step(plat::Form& w, const std::string& name) {
    press(w, name);
    plat::doEvents();
}

enum Step { kZoom, kPan, kRedraw, kBackFromPrint };
const char* const kStepName[] = {"zoom", "pan", "draw", "back_from_print"};

// A step on the drawing page of the first pattern view, its scroll bars on show where the sheet needs them:
// a zoom step (in, then out), a move by the horizontal bar (there and back), a draw from the parameter page,
// and the way back from the print page.
void BM_DrawingPage(benchmark::State& state) {
    const auto s = static_cast<Step>(state.range(1));
    bj::FamilyWindow& w = draw(kGongjian[state.range(0)]);
    state.SetLabel(std::string(kGongjian[state.range(0)].name) + "/" + kStepName[s]);
    press(w, "Comxiatu1");
    plat::doEvents();
    plat::HScrollBar& hs = w.hScrollBar("HScroll1");
    int k = 0;
    for (auto _ : state) {
        switch (s) {
        case kZoom: step(w, k % 2 ? "Comsuxi" : "Comfada"); break;
        case kPan:
            if (hs.visible()) hs.setValue(k % 2 ? hs.min() : (hs.min() + hs.max()) / 2);
            plat::doEvents();
            break;
        case kRedraw:
            state.PauseTiming();
            step(w, "Comsurucasu");
            state.ResumeTiming();
            step(w, "Comhuitu");
            break;
        case kBackFromPrint:
            state.PauseTiming();
            step(w, "Comsixihuitu");
            state.ResumeTiming();
            step(w, "Comhotu");
            break;
        }
        ++k;
    }
    state.counters["bars"] = hs.visible() ? 1 : 0;
}

void drawingSteps(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kGongjian)); ++i)
        for (int s = kZoom; s <= kBackFromPrint; ++s) b->Args({i, s});
}

// A key typed into the first parameter box (a digit, then the back key that takes it out again), with the
// paint it asks for, or (argument 1) with the whole window painted again.
void BM_ParameterKey(benchmark::State& state) {
    const Gongjian& g = gongjian(state);
    const bool whole = state.range(1) == 1;
    if (whole) state.SetLabel(std::string(g.name) + "/whole_window");
    bj::FamilyWindow& w = xuanZujian(g);
    step(w, "Comshilicanshu");
    plat::Control& box = w.textBox("Text1", 1);
    box.setFocus();
    plat::doEvents();
    bool digit = true;
    for (auto _ : state) {
        if (digit) plat::sim::type(box, "5");
        else plat::sim::key(box, plat::vbKeyBack);
        plat::doEvents();
        if (whole) w.window()->repaint();
        digit = !digit;
    }
    if (whole) state.counters["window_px"] = w.window()->width() * w.window()->height();
}

void componentsKey(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kGongjian)); ++i)
        for (int whole : {0, 1}) b->Args({i, whole});
}

// The coordinate figure of the sphere at its largest counts on A4 (paper 4) or A0 (paper 0): from the
// figure on the drawing page to the print-preview page, to the print page, or the composing (排版) on the
// print page.
enum Zuobiao { kPreview, kPrintPage, kCompose };
const char* const kZuobiaoName[] = {"preview", "print_page", "compose"};
constexpr int kSphere = 6;

void BM_CoordinateSheet(benchmark::State& state) {
    const int zhi = static_cast<int>(state.range(0));
    const auto s = static_cast<Zuobiao>(state.range(1));
    state.SetLabel(std::string(kGongjian[kSphere].name) + (zhi == 0 ? "/A0/" : "/A4/") + kZuobiaoName[s]);
    bj::FamilyWindow& w = draw(kGongjian[kSphere]);
    bj::tuzhizt.zhizhanghao = static_cast<int16_t>(zhi);
    // The first view that offers its coordinate figure: its button shows under the view's button.
    std::string view;
    for (int v = 1; v <= 7 && view.empty(); ++v) {
        const std::string n = "Comxiatu" + std::to_string(v);
        plat::Control& b = w.control(n);
        if (!b.visible() || !b.enabled() || !b.onClick) continue;
        press(w, n);
        plat::sim::mouseMove(b, 45, 45);
        if (w.control("Comzbsj").visible()) view = n;
    }
    if (view.empty()) {
        state.SkipWithError("no view offers a coordinate figure");
        return;
    }
    const auto figure = [&] {
        press(w, view);
        plat::sim::mouseMove(w.control(view), 45, 45);
        step(w, "Comzbsj");
    };
    for (auto _ : state) {
        state.PauseTiming();
        figure();
        if (s == kCompose) step(w, "Comsixihuitu");
        state.ResumeTiming();
        switch (s) {
        case kPreview:
            bj::gongzuozt.minglingci = "yulahuitu";  // the preview's button is never shown
            w.azgl();
            plat::doEvents();
            break;
        case kPrintPage: step(w, "Comsixihuitu"); break;
        case kCompose: step(w, "Comdayiyula"); break;
        }
        state.PauseTiming();
        step(w, "Comhotu");
        state.ResumeTiming();
    }
    bj::tuzhizt.zhizhanghao = 4;
}

void coordinateSteps(benchmark::internal::Benchmark* b) {
    for (int zhi : {4, 0})
        for (int s = kPreview; s <= kCompose; ++s) b->Args({zhi, s});
}

long statusKiB(const char* key);

// 存图纸 of the cut pipe's composed sheet on A0: its time and the process's peak resident memory during the
// save (peak_MiB, above what it held before: peak_extra_MiB).
void BM_SaveA0(benchmark::State& state) {
    state.SetLabel(std::string(kGongjian[0].name) + "/A0");
    bj::FamilyWindow& w = draw(kGongjian[0]);
    bj::tuzhizt.zhizhanghao = 0;
    step(w, "Comxiatu1");
    step(w, "Comsixihuitu");
    step(w, "Comdayiyula");
    const long before = statusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
    for (auto _ : state) step(w, "Comsave");
    state.counters["peak_MiB"] = static_cast<double>(statusKiB("VmHWM:")) / 1024.0;
    state.counters["peak_extra_MiB"] = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
    state.counters["kept_MiB"] = static_cast<double>(statusKiB("VmRSS:") - before) / 1024.0;
    step(w, "Comhotu");
    bj::tuzhizt.zhizhanghao = 4;
}

// One zoom step on the layout page (in, then out) of the transition at its largest division count, with five notes
// of six lines each typed beside the figure, and the paint it asks for: every step places the notes again, the
// zoom in moving them all.
void BM_ZoomWithNotes(benchmark::State& state) {
    bj::FamilyWindow& w = draw(kGongjian[3]);
    state.SetLabel(std::string(kGongjian[3].name) + "/five_notes");
    press(w, "Comxiatu1");
    press(w, "Comsixihuitu");
    plat::Control& frame = w.control("Picframe");
    for (int k = 0; k < 5; ++k) {
        press(w, "Comcrtxt");
        // Stacked just right of the figure's picture, which a zoom in grows over them: the layout must move them.
        const plat::Control& p = w.control("Picture1");
        const double x = p.left() + p.width() + 100, y = p.top() + k * 1600;
        plat::sim::mouseDown(frame, x, y);
        plat::sim::mouseMove(frame, x + 1000, y + 700);
        plat::sim::mouseUp(frame, x + 2000, y + 1400);
        w.textBox("Textpic", bj::wbkcao.wbkdq).setText("注一\r\n注二\r\n注三\r\n注四\r\n注五\r\n注六");
        press(w, "Comsixihuitu");
    }
    int notes = 0;
    for (int k = 1; k <= 5; ++k) notes += bj::wbkcao.wbkyong[k] == 1 ? 1 : 0;
    state.counters["notes"] = notes;
    bool in = true;
    for (auto _ : state) {
        step(w, in ? "Comfada" : "Comsuxi");
        in = !in;
    }
}

// Family 4 at its largest division count, its pattern on the drawing page (or, argument 0 = 1, laid out by 排版
// on the layout page), with five notes typed on it: two on the figure's lines and three of three rows on the blank
// paper below right of the drawing, where the layout page sets its value table; then 放大 until the figure's
// picture is nine tenths as high as the sheet's frame: a full sheet, on which every layout must move notes. Each
// press or move of the step (argument 1), with the paints it asks for: 字号+ on the note typed last, 字号+ on the
// dimension text (the figure clicked), 放大, 排版 (from the drawing page), or (argument 2 = 1) the press that undoes
// it, 字号−, 缩小 or 绘图, the other untimed; or each mouse move of a drag of the figure, there and back, the notes
// on it going with it.
enum NoteStep { kNoteFont, kDimFont, kNoteZoom, kNoteCompose, kNotePan };
const char* const kNoteStepName[] = {"note_font", "dimension_font", "zoom", "compose", "pan_move"};

// A band dragged open from (x0, y0) to (x1, y1) (frame twips) in text-insert mode: on the figure's still copy where
// it starts there, else on the sheet.
void bandAt(plat::Form& w, double x0, double y0, double x1, double y1) {
    plat::Control& im = w.control("Imagetext");
    const bool onImage =
        im.visible() && x0 >= im.left() && y0 >= im.top() && x0 < im.left() + im.width() && y0 < im.top() + im.height();
    plat::Control& on = onImage ? im : w.control("Picframe");
    const double ox = onImage ? im.left() : 0, oy = onImage ? im.top() : 0;
    plat::sim::mouseDown(on, x0 - ox, y0 - oy);
    plat::sim::mouseMove(on, (x0 + x1) / 2 - ox, (y0 + y1) / 2 - oy);
    plat::sim::mouseUp(on, x1 + 20 - ox, y1 + 20 - oy);
}

// The five notes of BM_FiveNotes typed on family 4's pattern (each note's text given, each grown by 字号+ `zeng`
// times as it is typed), laid out by 排版 where `layout`, then 放大 until the figure's picture is nine tenths as
// high as the sheet's frame. The figure's picture.
plat::Control& fiveNotes(bj::FamilyWindow& w, const std::string (&texts)[5], int zeng, bool layout) {
    step(w, "Comxiatu1");
    plat::Control& fig = w.control("Picture1");
    constexpr double wu = std::numeric_limits<double>::infinity();
    const plat::InkRect ink = w.pictureBox("Picture1").canvas().inkExtent({wu, wu, -wu, -wu});
    std::vector<std::pair<double, double>> at;
    for (const double f : {0.4, 0.6})
        at.emplace_back(fig.left() + ink.x0 + f * (ink.x1 - ink.x0), fig.top() + ink.y0 + f * (ink.y1 - ink.y0));
    // Grown notes each in a column of its own below the drawing, so that none grows over another one's top.
    for (int i = 0; i < 3; ++i)
        at.emplace_back(fig.left() + ink.x1 - 1900 - (zeng > 0 ? i * 2100 : (i % 2) * 2000),
                        fig.top() + ink.y1 + 150 + i * 560.0);
    step(w, "Comcrtxt");
    std::vector<int> dq;
    for (size_t i = 0; i < at.size(); ++i) {
        bandAt(w, at[i].first, at[i].second, at[i].first + 1800, at[i].second + 420);
        dq.push_back(bj::wbkcao.wbkdq);
        w.textBox("Textpic", bj::wbkcao.wbkdq).setText(zeng > 0 ? texts[i].substr(0, texts[i].find('\r')) : texts[i]);
    }
    // The rest of each, and its growth, once all are there: a box grows down over the places of those below it.
    for (size_t i = dq.size(); zeng > 0 && i-- > 0;) {
        plat::TextBox& b = w.textBox("Textpic", dq[i]);
        plat::sim::click(b, 200, 100);
        b.setText(texts[i]);
        for (int j = 0; j < zeng; ++j) press(w, "Comzihaji");
    }
    step(w, "Comqupihuitu");
    if (layout) step(w, "Comsixihuitu");
    for (int i = 0; i < 10 && fig.height() < 0.9 * bj::tuzhizt.kuanggao; ++i) step(w, "Comfada");
    return fig;
}

void BM_FiveNotes(benchmark::State& state) {
    const bool layout = state.range(0) == 1;
    const auto s = static_cast<NoteStep>(state.range(1));
    const bool hui = state.range(2) == 1;
    state.SetLabel(std::string(kGongjian[3].name) + (layout ? "/layout_page/" : "/drawing_page/") + kNoteStepName[s] +
                   (hui ? "_back" : ""));
    bj::FamilyWindow& w = draw(kGongjian[3]);
    const std::string texts[] = {"甲号注", "乙号注", "丙号注\r\n第二行\r\n第三行", "丁号注\r\n第二行\r\n第三行",
                                 "戊号注\r\n第二行\r\n第三行"};
    plat::Control& fig = fiveNotes(w, texts, 0, layout);
    int notes = 0;
    for (int k = 1; k <= 5; ++k) notes += bj::wbkcao.wbkyong[k] == 1 ? 1 : 0;
    state.counters["notes"] = notes;
    const double cx = fig.width() / 2, cy = fig.height() / 2, d = 20 * plat::screen().twipsPerPixelX;
    if (s == kDimFont) plat::sim::click(fig, cx, cy);
    if (s == kNotePan) plat::sim::mouseDown(fig, cx, cy);
    // The press timed and the one that undoes it.
    const char* const an[][2] = {{"Comzihaji", "Comzihajian"},
                                 {"Comzihaji", "Comzihajian"},
                                 {"Comfada", "Comsuxi"},
                                 {"Comsixihuitu", "Comqupihuitu"}};
    int k = 0, moved = 0;
    for (auto _ : state) {
        switch (s) {
        case kNoteFont:
        case kDimFont:
        case kNoteZoom:
        case kNoteCompose:
            if (hui) {
                state.PauseTiming();
                step(w, an[s][0]);
                state.ResumeTiming();
                step(w, an[s][1]);
            } else {
                step(w, an[s][0]);
                state.PauseTiming();
                step(w, an[s][1]);
                state.ResumeTiming();
            }
            break;
        case kNotePan: {
            const double l = fig.left();
            plat::sim::mouseMove(fig, cx + (k % 2 ? -d : d), cy + (k % 2 ? -d : d));
            plat::doEvents();
            moved += fig.left() != l ? 1 : 0;
            break;
        }
        }
        ++k;
    }
    if (s == kNotePan) {
        // The share of the moves that moved the figure itself (not the sheet under it).
        state.counters["figure_moved"] = k > 0 ? static_cast<double>(moved) / k : 0;
        plat::sim::mouseUp(fig, cx, cy);
    }
}

void fiveNoteSteps(benchmark::internal::Benchmark* b) {
    for (int layout : {0, 1})
        for (int s = kNoteFont; s <= kNotePan; ++s)
            for (int hui : {0, 1})
                if (!(layout == 1 && s == kNoteCompose) && !(s == kNotePan && hui == 1)) b->Args({layout, s, hui});
}

// The same five notes, each of `rows` lines (argument 0: 6, grown by 字号+ six times; 15, grown eight times to the
// largest size) on the full sheet of the drawing page or (argument 1 = 1) the layout page: each press that lays
// them out (argument 2), with the paints it asks for, the press that undoes it untimed: 放大, 缩小, 字号− on the
// note typed last, 排版, another view, a mouse move of a drag of the figure and its release, 预览, and (from the
// layout page) back to the drawing page. Each row is one press: how long the user waits, whatever the notes' rows.
enum GrownPress {
    kGrownIn,
    kGrownOut,
    kGrownFont,
    kGrownCompose,
    kGrownView,
    kGrownMove,
    kGrownRelease,
    kGrownPreview,
    kGrownBack
};
const char* const kGrownPressName[] = {"zoom_in",  "zoom_out",    "font_down", "compose",        "view",
                                       "pan_move", "pan_release", "preview",   "back_to_drawing"};

void BM_GrownNotes(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool layout = state.range(1) == 1;
    const auto s = static_cast<GrownPress>(state.range(2));
    state.SetLabel(std::string(kGongjian[3].name) + "/" + std::to_string(rows) + "_rows" +
                   (layout ? "/layout_page/" : "/drawing_page/") + kGrownPressName[s]);
    bj::FamilyWindow& w = draw(kGongjian[3]);
    std::string texts[5];
    for (int i = 0; i < 5; ++i) {
        texts[i] = std::string("甲乙丙丁戊").substr(static_cast<size_t>(3 * i), 3) + "号注";
        for (int r = 2; r <= rows; ++r) texts[i] += "\r\n第" + std::to_string(r) + "行";
    }
    const int zeng = rows > 6 ? 8 : 6;
    plat::Control& fig = fiveNotes(w, texts, zeng, layout);
    int notes = 0;
    double font = 100;
    for (int k = 1; k <= 5; ++k)
        if (bj::wbkcao.wbkyong[k] == 1) {
            ++notes;
            font = std::min(font, w.textBox("Textpic" + std::to_string(k)).fontSize());
        }
    state.counters["notes"] = notes;
    state.counters["smallest_font"] = font;
    // A drag takes the figure where the window shows it and no grown note lies over it.
    double cx = fig.width() / 2, cy = fig.height() / 2;
    const double d = 20 * plat::screen().twipsPerPixelX;
    const plat::Control& frame = w.control("Picframe");
    for (int i = 0; i < 81; ++i) {
        cx = (0.1 + 0.1 * (i % 9)) * fig.width(), cy = (0.1 + 0.1 * (i / 9)) * fig.height();
        const double px = frame.left() + fig.left() + cx, py = frame.top() + fig.top() + cy;
        bool zhe = px < 4 * d || py < 4 * d || px > w.scaleWidth() / 2 || py > w.scaleHeight() / 2;
        for (int k = 1; k <= 5; ++k) {
            const plat::Control& b = w.control("Textpic" + std::to_string(k));
            const double x = fig.left() + cx, y = fig.top() + cy;
            zhe = zhe || (b.visible() && x >= b.left() - 2 * d && x <= b.left() + b.width() + 2 * d &&
                          y >= b.top() - 2 * d && y <= b.top() + b.height() + 2 * d);
        }
        if (!zhe) break;
    }
    // The view pressed and the one pressed back: the next pattern view where the family has one.
    const char* view = w.control("Comxiatu2").visible() && w.control("Comxiatu2").enabled() ? "Comxiatu2" : "Comshitu";
    const auto timed = [&](const std::function<void()>& f, const std::function<void()>& undo) {
        f();
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    };
    if (s == kGrownMove) plat::sim::mouseDown(fig, cx, cy);
    int k = 0, moved = 0;
    for (auto _ : state) {
        switch (s) {
        case kGrownIn: timed([&] { step(w, "Comfada"); }, [&] { step(w, "Comsuxi"); }); break;
        case kGrownOut: timed([&] { step(w, "Comsuxi"); }, [&] { step(w, "Comfada"); }); break;
        case kGrownFont: timed([&] { step(w, "Comzihajian"); }, [&] { step(w, "Comzihaji"); }); break;
        case kGrownCompose: timed([&] { step(w, "Comsixihuitu"); }, [&] { step(w, "Comqupihuitu"); }); break;
        case kGrownView: timed([&] { step(w, view); }, [&] { step(w, "Comxiatu1"); }); break;
        case kGrownBack: timed([&] { step(w, "Comqupihuitu"); }, [&] { step(w, "Comsixihuitu"); }); break;
        case kGrownPreview:
            timed(
                [&] {
                    bj::gongzuozt.minglingci = "yulahuitu";  // the preview's button is never shown
                    w.azgl();
                    plat::doEvents();
                },
                [&] { step(w, "Comhotu"); });
            break;
        case kGrownMove: {
            const double l = fig.left();
            plat::sim::mouseMove(fig, cx + (k % 2 ? -d : d), cy + (k % 2 ? -d : d));
            plat::doEvents();
            moved += fig.left() != l ? 1 : 0;
            break;
        }
        case kGrownRelease: {
            state.PauseTiming();
            const double e = k % 2 ? -d : d, l = fig.left();
            plat::sim::mouseDown(fig, cx, cy);
            plat::sim::mouseMove(fig, cx + e / 2, cy + e / 2);
            plat::sim::mouseMove(fig, cx + e, cy + e);
            plat::doEvents();
            moved += fig.left() != l ? 1 : 0;
            state.ResumeTiming();
            plat::sim::mouseUp(fig, cx + e, cy + e);
            plat::doEvents();
            break;
        }
        }
        ++k;
    }
    if (s == kGrownMove) plat::sim::mouseUp(fig, cx, cy);
    // The share of the drags that moved the figure itself (not the sheet under it).
    if (s == kGrownMove || s == kGrownRelease)
        state.counters["figure_moved"] = k > 0 ? static_cast<double>(moved) / k : 0;
}

void grownNoteSteps(benchmark::internal::Benchmark* b) {
    for (int rows : {6, 15})
        for (int layout : {0, 1})
            for (int s = kGrownIn; s <= kGrownBack; ++s)
                if (layout == 1 ? s == kGrownIn || s == kGrownOut || s == kGrownPreview || s == kGrownBack
                                : s != kGrownBack)
                    b->Args({rows, layout, s});
}

BENCHMARK(BM_FiveNotes)->Apply(fiveNoteSteps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_GrownNotes)->Apply(grownNoteSteps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ZoomWithNotes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DrawingPage)->Apply(drawingSteps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ParameterKey)->Apply(componentsKey)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CoordinateSheet)->Apply(coordinateSteps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SaveA0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

namespace bench {
void endProgram() {
    if (!program()) return;
    for (int f = 1; f <= 7; ++f)
        if (bj::FamilyWindow* w = bj::loadedFamilyWindow(f)) w->unload();
    plat::doEvents();  // the unloaded windows are deleted once no handler runs
    std::error_code ec;
    fs::remove_all(program()->dir, ec);
    program().reset();
}
}  // namespace bench

namespace {

// A line of /proc/self/status in KiB (VmRSS:, VmHWM: …).
long statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string k;
    long v = 0;
    while (in >> k) {
        if (k == key) {
            in >> v;
            return v;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}
long residentKiB() { return statusKiB("VmRSS:"); }

// Resident memory once all seven family windows have been opened in turn and drawn, as a user who goes
// through the families leaves them (rss_MiB), and once the last has saved its composed sheet as a bitmap
// (rss_saved_MiB). Run alone: --benchmark_filter=BM_SevenWindows.
void BM_SevenWindowsMemory(benchmark::State& state) {
    double drawn = 0;
    for (auto _ : state) {
        chengxu();
        if (std::getenv("BENCH_TRACE")) fprintf(stderr, "start %ld\n", residentKiB() / 1024);
        for (const Gongjian& g : kGongjian) {
            draw(g);
            plat::doEvents();
            if (std::getenv("BENCH_TRACE")) fprintf(stderr, "%s %ld\n", g.name, residentKiB() / 1024);
        }
        drawn = static_cast<double>(residentKiB()) / 1024.0;
        bj::FamilyWindow& w = bj::familyWindow(kGongjian[std::size(kGongjian) - 1].family);
        step(w, "Comxiatu1");
        step(w, "Comsixihuitu");
        step(w, "Comdayiyula");
        step(w, "Comsave");
        step(w, "Comhotu");
    }
    state.counters["rss_MiB"] = drawn;
    state.counters["rss_saved_MiB"] = static_cast<double>(residentKiB()) / 1024.0;
}
BENCHMARK(BM_SevenWindowsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Back to another family window (the taskbar, a click into it) with all seven open and drawn at their
// largest division counts: the window left keeps its state aside and the one come back to takes its own.
// An iteration is two switches, there and back.
void BM_WindowSwitch(benchmark::State& state) {
    chengxu();
    for (const Gongjian& g : kGongjian) draw(g);
    bj::FamilyWindow& a = bj::familyWindow(kGongjian[0].family);
    bj::FamilyWindow& b = bj::familyWindow(kGongjian[std::size(kGongjian) - 1].family);
    for (auto _ : state) {
        a.activate();
        b.activate();
    }
}
BENCHMARK(BM_WindowSwitch)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
