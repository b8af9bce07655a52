// The last guard of an event: whatever a handler lets out is reported to the sink and the program goes on.
#include <cstdio>
#include <new>

#include "platform/errors.h"

namespace plat {

namespace {
UnhandledErrorSink& sink() {
    static UnhandledErrorSink s;
    return s;
}
}  // namespace

void setUnhandledErrorSink(UnhandledErrorSink s) { sink() = std::move(s); }

bool guardEvent(const std::string& where, const std::function<void()>& f) {
    int number = 0;
    std::string description;
    try {
        f();
        return true;
    } catch (const RuntimeError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::bad_alloc&) {
        number = errOutOfMemory;
        description = errorDescription(number);
    } catch (const std::exception& e) {
        number = errInvalidCall;
        description = e.what();
    } catch (...) {
        number = errInvalidCall;
        description = errorDescription(number);
    }
    try {
        if (sink()) sink()(number, description, where);
        else std::fprintf(stderr, "%s: error %d %s\n", where.c_str(), number, description.c_str());
    } catch (...) {
        // the sink itself must never take the program down
    }
    return false;
}

}  // namespace plat
