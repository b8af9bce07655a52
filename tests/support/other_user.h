// Another account of the machine using the same program folder, as in a workshop where several accounts
// run the program from one folder made writable for all: a forked child becomes that user, which only the
// administrator can make happen.
#pragma once
#include <errno.h>
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace support {

// The other account's user and group (nobody), and a third account that owns what neither run made.
constexpr uid_t kOtherUser = 65534;
constexpr uid_t kThirdUser = 65533;

// Why this test cannot run a process as another user; empty when it can.
inline std::string noOtherUser() {
    return ::geteuid() == 0 ? std::string() : "only the administrator can run a process as another user";
}

// In a forked child: becomes the account `user` with the group `group`, and `also` as its only other group
// (none where it is the same). False when that failed.
inline bool becomeUser(uid_t user, gid_t group, gid_t also) {
    return ::setgroups(also == group ? 0 : 1, &also) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0 &&
           ::geteuid() == user;
}

// In a forked child: becomes the other user, with its group and no other. False when that failed.
inline bool becomeOtherUser() { return becomeUser(kOtherUser, kOtherUser, kOtherUser); }

// Made writable for every account, as a shop does with the program folder and its files (the mode is set
// as given, not masked by the umask).
inline void forEveryone(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    fs::permissions(p, fs::is_directory(p) ? fs::perms::all : fs::perms(0666), fs::perm_options::replace);
}

// What a forked run wrote to its end of a pipe, read to the end; the reading end is closed.
inline std::string readToEnd(int fd) {
    std::string r;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;)
        if (n > 0) r.append(buf, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    ::close(fd);
    return r;
}

}  // namespace support
