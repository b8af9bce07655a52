// The error number a checked call raises, for tests that compare it with the classic numbers.
#pragma once
#include <functional>

#include "platform/errors.h"

namespace support {

// The number of the plat::RuntimeError that f raises; 0 when f returns.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace support
