// The benchmarks' main: offscreen at 1920 x 1080 unless the caller chose a platform, set before any benchmark
// starts the application; the tests' printer system, with no printer, in place of the machine's; at the end the
// windows are closed and every scratch file removed before the process ends.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench.h"
#include "platform/printer.h"
#include "support/meiyou_dayinji.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path cfg;
    if (!std::getenv("QT_QPA_PLATFORM")) {
        cfg = fs::temp_directory_path() / ("work_bench_" + std::to_string(::getpid()) + ".json");
        std::ofstream(cfg) << R"({"screens": [{"name": "b", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + cfg.string()).c_str(), 1);
    }
    static support::MeiyouDayinji meiyou;
    plat::setFallbackPrintQueues(&meiyou);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::endProgram();
    std::error_code ec;
    if (!cfg.empty()) fs::remove(cfg, ec);
    return 0;
}
