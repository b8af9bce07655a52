// The run's error log: recording a run-time error, the bookkeeping after a failure in a family window's
// procedure (errchul), showing the pending messages (errtishi), and the trap that runs a procedure's
// statements one by one, recording a failure and carrying on with the next.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/errors.h"

namespace bj {

// The entries the log and the number list keep; later failures are counted only, so that a flood of them
// (a damaged file, a failing loop) costs neither memory nor time.
inline constexpr int32_t kErrJiluShangxian = 1000;

// Appends one entry to the log: location, number list ("13." or "13.." with dots = 2), count, log line.
// Past kErrJiluShangxian entries only the count, the location and the number are kept.
void jilu(std::string_view weizhi, int number, std::string_view description, int dots = 1);
inline void jilu(std::string_view weizhi, const plat::RuntimeError& e, int dots = 1) {
    jilu(weizhi, e.number(), e.description(), dots);
}

// Records a failure that its own message tells the user at once (a file not written, a CAD transfer that
// failed): it is in the log, and the drawing pass adds no drawing message for it (one failure, one message).
void jiluGaozhi(std::string_view weizhi, const plat::RuntimeError& e);
void jiluGaozhi(std::string_view weizhi, int number, std::string_view description);
// Failures recorded that no message of their own told (errn less errgaozhi).
int32_t weigaoShu();

// What the user is told, in the current script, when a file written for them did not reach the disk. Which
// file (the one the error names, else path) and why; where its name leads through a part that another account
// may have planted: path, that part, and advice that leaves both in place.
std::string wenjianShibai(const plat::RuntimeError& e, const std::string& path);

// After a recorded failure: back to the parameter page when no sheet layout ran since the draw command
// (calculation message), else the drawing message; stores the per-view line.
void errchul();

// Shows and clears the pending messages (end of every redraw).
void errtishi();

// What a procedure's error handler does.
enum class Handler {
    Record,         // record the entry and go on
    RecordErrchul,  // record, call errchul, go on
    ErrchulOnly,    // record nothing, call errchul, go on
    EndAtOnce,      // record nothing, call nothing, end the procedure
};

class ErrorTrap {
public:
    explicit ErrorTrap(std::string weizhi, Handler h = Handler::Record, int dots = 1)
        : weizhi_(std::move(weizhi)), handler_(h), dots_(dots) {}

    // Runs one statement. A run-time error in it is handled as the trap says; returns false when it
    // failed. After a failure under EndAtOnce every further step is skipped.
    template <class F>
    bool step(F&& f) {
        if (ended_) return false;
        try {
            std::forward<F>(f)();
            return true;
        } catch (const plat::RuntimeError& e) {
            handle(e.number(), e.description());
        } catch (const std::exception& e) {
            handle(plat::errInvalidCall, e.what());
        }
        return false;
    }
    template <class F>
    bool operator()(F&& f) {
        return step(std::forward<F>(f));
    }

    // Handles a failure found without raising it, as a failed step would (for checks run very often).
    void fail(int number);

    bool ended() const { return ended_; }
    const std::string& weizhi() const { return weizhi_; }

private:
    void handle(int number, const std::string& description);

    std::string weizhi_;
    Handler handler_;
    int dots_;
    bool ended_ = false;
};

// Installs the sink that records errors escaping an event handler under the handler's location.
void installEventErrorSink();

}  // namespace bj
