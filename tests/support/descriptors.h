// The descriptors this process holds open, as the system lists them: an opener that keeps one on some way
// out shows as a count that grows.
#pragma once
#include <cstddef>
#include <filesystem>
#include <iterator>

namespace support {

// The number of open descriptors (the listing's own counts each time alike).
inline std::size_t openDescriptors() {
    namespace fs = std::filesystem;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace support
