// The output (stdout and stderr) of a shell command, for the tests that read files back with poppler's tools.
#pragma once
#include <cstdio>
#include <string>

namespace support {

inline std::string commandOutput(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
}

}  // namespace support
