// The processor time this process has used: for bounds on how much work a step takes that hold on a busy
// machine too, where the wall clock also counts the time other programs ran.
#pragma once
#include <chrono>
#include <ctime>

namespace support {

class CpuStopwatch {
public:
    CpuStopwatch() : start_(std::clock()) {}
    std::chrono::milliseconds elapsed() const {
        return std::chrono::milliseconds(static_cast<long long>(1000.0 * (std::clock() - start_) / CLOCKS_PER_SEC));
    }
    void restart() { start_ = std::clock(); }

private:
    std::clock_t start_;
};

}  // namespace support
