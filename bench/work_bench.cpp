// Real work as a user drives it: each computing component at its largest division count, drawn through its
// family window on the delivered data, then every view, a zoom step, the print-preview and print pages, the
// composed sheet, the CAD transfer, the bitmap save and the page layout of the drawing page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench.h"
#include "model/canshukuai.h"
#include "model/gongzuozt.h"
#include "model/shezhixiang.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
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

// Component 1 of the family drawn with the given values; the window is left on its drawing page.
bj::FamilyWindow& draw(const Gongjian& g) {
    chengxu();
    bj::showFamilyWindow(g.family);
    bj::FamilyWindow& w = bj::familyWindow(g.family);
    plat::sim::waitShown(w);
    while (bj::gongzuozt.chuangkouzhuangtai != 1) press(w, "Comhotu");
    plat::sim::click(w.image("Imaxigmu", 1));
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

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long v = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> v;
            return v;
        }
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

// Resident memory once all seven family windows have been opened in turn and drawn, as a user who goes
// through the families leaves them (run alone: --benchmark_filter=BM_SevenWindows).
void BM_SevenWindowsMemory(benchmark::State& state) {
    for (auto _ : state) {
        chengxu();
        if (std::getenv("BENCH_TRACE")) fprintf(stderr, "start %ld\n", residentKiB() / 1024);
        for (const Gongjian& g : kGongjian) {
            draw(g);
            plat::doEvents();
            if (std::getenv("BENCH_TRACE")) fprintf(stderr, "%s %ld\n", g.name, residentKiB() / 1024);
        }
    }
    state.counters["rss_MiB"] = static_cast<double>(residentKiB()) / 1024.0;
}
BENCHMARK(BM_SevenWindowsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
