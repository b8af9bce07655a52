// A write of the program by another process, stopped half-way: its temporary lies beside the file, as
// another copy of the program (another process namespace, another machine on a shared folder) or a
// write cut off by a kill leaves it.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/textfile.h"

namespace support {

class PausedWrite {
public:
    // Starts writing bytes to path in a child process (which runs inChild first) and returns once half of
    // them are in the temporary.
    PausedWrite(const std::string& path, const std::string& bytes, const std::function<void()>& inChild = {}) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            if (inChild) inChild();
            try {
                plat::writeFile(path, [&](const plat::FilePut& put) {
                    put(bytes.data(), bytes.size() / 2);
                    (void)!::write(ready[1], "r", 1);
                    char c = 0;
                    while (::read(go[0], &c, 1) < 0 && errno == EINTR) {}
                    put(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
                });
            } catch (const plat::FileWriteError& e) {
                ::_exit(10 + static_cast<int>(e.why()));
            } catch (...) {
                ::_exit(9);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char c = 0;
        ssize_t r = 0;
        while ((r = ::read(ready[0], &c, 1)) < 0 && errno == EINTR) {}
        ::close(ready[0]);
        if (pid_ < 0 || r != 1) ADD_FAILURE() << "the write did not start";
    }
    ~PausedWrite() { kill(); }
    PausedWrite(const PausedWrite&) = delete;
    PausedWrite& operator=(const PausedWrite&) = delete;

    // Lets the write finish: 0 when it succeeded, 10 + the cause of its FileWriteError, else another number.
    int finish() {
        if (pid_ <= 0) return -1;
        (void)!::write(go_, "g", 1);
        return end();
    }
    // Kills the writer where it stands: its temporary stays as it was.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        end();
    }

private:
    int end() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        ::close(go_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    int go_ = -1;
};

// The names in a folder.
inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n.insert(e.path().filename().string());
    return n;
}

// The temporary a write of path killed half-way leaves beside it (its full name).
inline std::string leftByAKilledWrite(const std::string& path, const std::string& bytes,
                                      const std::function<void()>& inChild = {}) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::set<std::string> before = namesIn(folder);
    PausedWrite(path, bytes, inChild).kill();
    for (const std::string& n : namesIn(folder))
        if (!before.count(n)) return (folder / n).string();
    ADD_FAILURE() << "no temporary left";
    return {};
}

}  // namespace support
