// What a clean-up, another account or another copy of the program may do to the folder's lock file while
// copies take or hold its lock.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace support {

// A new file of the owner's, with the mode, renamed over the name.
inline void renameOver(const std::filesystem::path& name, mode_t mode, uid_t owner) {
    const std::filesystem::path made = name.string() + "-made-aside";
    std::ofstream(made) << "";
    ::chmod(made.c_str(), mode);
    (void)!::chown(made.c_str(), owner, owner);
    std::filesystem::rename(made, name);
}

struct LockFileChange {
    const char* what;
    std::function<void()> change;
    bool lockable;  // what then lies at the name is a file this user can lock for writing
};

// The lock file at name removed, or replaced by a file, a link to outside or a folder.
inline std::vector<LockFileChange> lockFileChanges(const std::filesystem::path& name,
                                                   const std::filesystem::path& outside) {
    namespace fs = std::filesystem;
    return {
        {"removed", [=] { fs::remove(name); }, true},
        {"replaced by a file renamed over it", [=] { renameOver(name, 0666, ::geteuid()); }, true},
        {"replaced by a link to a file outside",
         [=] {
             fs::remove(name);
             fs::create_symlink(outside, name);
         },
         false},
        {"replaced by a folder",
         [=] {
             fs::remove(name);
             fs::create_directory(name);
         },
         false},
    };
}

}  // namespace support
