// Real volumes of the kinds USB sticks and Windows disks have (exFAT, NTFS), made as images and mounted
// through FUSE, which only the administrator can do here. They count a name's characters, not its bytes, and
// keep no owners: every file on one is the mount's owner's, with the mode the mount gives.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct VolumeKind {
    const char* kind;
    const char* make;   // makes the file system on the image "$0"
    const char* mount;  // mounts the block device "$0" on "$1", with the options "$2" where there are any
};

inline const std::vector<VolumeKind>& volumeKinds() {
    static const std::vector<VolumeKind> kinds = {
        {"exFAT", "mkfs.exfat \"$0\" >/dev/null 2>&1",
         "mount.exfat-fuse ${2:+-o \"$2\"} \"$0\" \"$1\" >/dev/null 2>&1"},
        {"NTFS", "mkntfs -F -Q \"$0\" >/dev/null 2>&1", "ntfs-3g ${2:+-o \"$2\"} \"$0\" \"$1\" >/dev/null 2>&1"},
    };
    return kinds;
}

// An image of the volume in the folder `work`, mounted on `at` for the life of the object, and let go whatever
// happens meanwhile (a failed expectation, an exception); `work` goes with it. Options as mount takes them
// (umask=000: every account may write there).
class MountedVolume {
public:
    MountedVolume(const VolumeKind& v, const std::filesystem::path& work, const std::filesystem::path& at,
                  const std::string& options = "")
        : work_(work), at_(at) {
        namespace fs = std::filesystem;
        fs::remove_all(work_);
        fs::create_directories(work_);
        fs::create_directories(at_);
        const std::string image = (work_ / "image").string();
        if (std::FILE* f = std::fopen(image.c_str(), "wb")) std::fclose(f);
        std::error_code ec;
        fs::resize_file(image, 64 << 20, ec);
        if (ec || !run(v.make, {image})) return;
        if (std::FILE* l = ::popen(("losetup -f --show '" + image + "' 2>/dev/null").c_str(), "r")) {
            char buf[256] = {};
            if (std::fgets(buf, sizeof buf, l)) loop_ = buf;
            ::pclose(l);
            while (!loop_.empty() && (loop_.back() == '\n' || loop_.back() == ' ')) loop_.pop_back();
        }
        ok_ = !loop_.empty() && run(v.mount, {loop_, at_.string(), options});
    }
    ~MountedVolume() {
        if (ok_) run("umount \"$0\" || fusermount -u \"$0\"", {at_.string()});
        if (!loop_.empty()) run("losetup -d \"$0\"", {loop_});
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }
    MountedVolume(const MountedVolume&) = delete;
    MountedVolume& operator=(const MountedVolume&) = delete;
    // Whether the volume is mounted: false where such a volume is not to be had here.
    bool ok() const { return ok_; }

private:
    static bool run(const std::string& line, const std::vector<std::string>& args) {
        std::string command = "sh -c '" + line + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        return std::system(command.c_str()) == 0;
    }
    std::filesystem::path work_, at_;
    std::string loop_;
    bool ok_ = false;
};

}  // namespace support
