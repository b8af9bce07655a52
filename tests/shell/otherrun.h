// Another run of the program beside the test: a forked process, with the test's bounded waits for it, and
// a disk whose flush of one file is slow (a USB stick, a network share).
#pragma once
#include <sys/types.h>

#include <string>

namespace shelltest {

// The flush (fsync) of a file whose path holds `file` takes `ms` more, in this process, after `skip` of its
// flushes went through as usual, `times` times (-1: every one); when `told` is a descriptor, one byte goes
// there as a slow flush begins. When `gate` is a descriptor, a slow flush lasts instead until a byte comes
// there or its other end is closed (a minute at most): the test says when the flush ends. Every other flush
// goes through untouched.
struct SlowFlush {
    std::string file;
    int ms = 0;
    int told = -1;
    int skip = 0;
    int times = -1;
    int gate = -1;
};
extern SlowFlush slowFlush;

// The system's write, in this process, of the files whose path holds `file` (a journal's aside) cut after
// `after` bytes of them all, as the kernel leaves a write that a kill stopped between two pages: the bytes up
// to the cut go in, then the process is killed (SIGKILL). Where `gate` is a descriptor, the write stops
// there instead: one byte goes to `told`, and the write goes on once a byte comes on `gate` or its other end
// is closed. Once only; -1: no cut.
struct CutWrite {
    std::string file;
    long long after = -1;
    int told = -1;
    int gate = -1;
    long long done = 0;
};
extern CutWrite cutWrite;

// How long a test waits for what another run must do before it counts that run as hung: long enough that no
// busy machine reaches it, so it only ends a test that would otherwise never end.
constexpr int kHangMs = 60000;

// One byte read from fd within ms; 0 when none came (the other end closed, or the time ran out).
char waitByte(int fd, int ms);
// Waits at most ms for the process to end (then ends it): true when it ended with the status 0.
bool endedWell(pid_t pid, int ms);

}  // namespace shelltest
