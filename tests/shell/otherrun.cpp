/*
 * Test support for running the program beside a test: a bounded wait for one byte on a descriptor,
 * a bounded wait for a child to exit, and process-wide replacements of fsync and write. The
 * replacements consult the global slowFlush and cutWrite settings before calling the system's own
 * function, found once through dlsym(RTLD_NEXT). Each one matches a descriptor to its path by
 * reading its /proc/self/fd link, so a test must set the globals before the call it wants slowed
 * or cut.
 */
#include "otherrun.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace shelltest {

SlowFlush slowFlush;
CutWrite cutWrite;

char waitByte(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The time left is recomputed on each pass, so retrying after EINTR never stretches the
        // total wait past ms.
        if (left.count() <= 0) return 0;
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return 0;
        char c = 0;
        // A closed other end makes read return 0, so it answers 0 just as a timeout does.
        return ::read(fd, &c, 1) == 1 ? c : 0;
    }
}

bool endedWell(pid_t pid, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    pid_t r = 0;
    // It polls every 2 ms instead of blocking, so the deadline holds.
    while ((r = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // On timeout the child is killed and reaped, so no zombie is left behind.
    if (r == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }
    return r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace shelltest

// The system's own flush, slowed for the planted file: the flush really happens, after the delay.
extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    shelltest::SlowFlush& s = shelltest::slowFlush;
    if ((s.ms > 0 || s.gate >= 0) && !s.file.empty() && s.times != 0) {
        char buf[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
        if (n > 0 && std::string_view(buf, static_cast<size_t>(n)).find(s.file) != std::string_view::npos &&
            s.skip-- <= 0) {
            // With times -1 it never counts down, so every matching flush is slowed.
            if (s.times > 0) --s.times;
            if (s.told >= 0) (void)!::write(s.told, "f", 1);
            if (s.gate >= 0) shelltest::waitByte(s.gate, 60000);
            else std::this_thread::sleep_for(std::chrono::milliseconds(s.ms));
        }
    }
    return real(fd);
}

// The system's own write, cut for the planted files (see CutWrite).
extern "C" ssize_t write(int fd, const void* buf, size_t n) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(::dlsym(RTLD_NEXT, "write"));
    shelltest::CutWrite& c = shelltest::cutWrite;
    if (c.after < 0 || c.file.empty()) return real(fd, buf, n);
    char link[4096];
    const ssize_t k = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link);
    const std::string_view at(link, k > 0 ? static_cast<size_t>(k) : 0);
    constexpr std::string_view kJournal = ".journal";
    // Files ending in .journal pass through even when their path holds the name.
    if (k <= 0 || at.find(c.file) == std::string_view::npos ||
        (at.size() >= kJournal.size() && at.substr(at.size() - kJournal.size()) == kJournal))
        return real(fd, buf, n);
    if (c.done + static_cast<long long>(n) <= c.after) {
        c.done += static_cast<long long>(n);
        return real(fd, buf, n);
    }
    // For example, with after 10, done 6 and n 8: 14 exceeds 10, so part is 4 and the other 4
    // bytes wait.
    const size_t part = static_cast<size_t>(c.after - c.done);
    // after is cleared first, so the cut happens once and every later write passes straight
    // through.
    c.after = -1;
    const ssize_t first = part > 0 ? real(fd, buf, part) : 0;
    if (c.gate < 0) ::kill(::getpid(), SIGKILL);
    (void)!real(c.told, "h", 1);
    shelltest::waitByte(c.gate, 60000);
    // A failed or short first part is returned as it is, and the rest is not written.
    if (first < 0 || static_cast<size_t>(first) < part) return first;
    const ssize_t rest = real(fd, static_cast<const char*>(buf) + part, n - part);
    return rest < 0 ? first : first + rest;
}
