// The offscreen display as large as the largest screen a test simulates. A maximised window takes the
// display's size; on the offscreen display's default 800 x 800 pixels the controls a wide screen places
// further right would lie outside the window and miss simulated clicks. Define one instance at namespace
// scope: it takes effect before the application starts (the first test's start-up).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace support {

struct BigDisplay {
    std::filesystem::path cfg;
    explicit BigDisplay(const char* name) {
        const char* p = std::getenv("QT_QPA_PLATFORM");
        if (!p || std::string(p) != "offscreen") return;
        cfg = std::filesystem::temp_directory_path() /
              (std::string(name) + "_screen_" + std::to_string(::getpid()) + ".json");
        std::ofstream(cfg) << R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + cfg.string()).c_str(), 1);
    }
    ~BigDisplay() {
        std::error_code ec;
        if (!cfg.empty()) std::filesystem::remove(cfg, ec);
    }
};

}  // namespace support
