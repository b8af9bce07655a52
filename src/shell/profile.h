// The profile-file functions the settings file is read and written with: section and key names are
// matched without regard to case, keys and values are taken without surrounding blanks, and a write
// creates the file, the section and the key as needed. The file is 8-bit text in the legacy code page.
#pragma once
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace plat {
class RuntimeError;
}

namespace bj {

// The value of [section] key in the file at path, cut to size - 1 bytes of the legacy code page, or
// def when the section, the key or the file is missing. A key that stands with an empty value
// yields the empty text (not def), as the system's profile reader does.
std::string getPrivateProfileString(const std::string& section, const std::string& key, const std::string& def,
                                    int size, const std::string& path);

// While one lives, the reads of the file at path (getPrivateProfileString) take its lines as the first of
// them read it, by one walk of its name: the start reads every setting once. A write of the file by this run
// has the next read read it again. One made while another lives does nothing.
class YiciDu {
public:
    explicit YiciDu(const std::string& path);
    ~YiciDu();
    YiciDu(const YiciDu&) = delete;
    YiciDu& operator=(const YiciDu&) = delete;

private:
    bool zhe_ = false;  // this one is the one the reads use
};

// The lock of the program's folder that each read and write of the files it shares (the settings, the sets)
// takes (plat::FolderLock), with the run's wait; inside a start (Qidongzhong) after one of its takes found the
// lock held all the wait long, with none.
class GongyongSuo {
public:
    explicit GongyongSuo(plat::FolderLock::Nested nested = plat::FolderLock::Nested::Wait);
    GongyongSuo(const GongyongSuo&) = delete;
    GongyongSuo& operator=(const GongyongSuo&) = delete;
    bool busy() const { return suo_.busy(); }
    bool held() const { return suo_.held(); }

private:
    plat::FolderLock suo_;
};

// While one lives (the program's start), another copy that holds the folder's lock past the wait (a store
// stuck on a network folder that no longer answers) is waited for once, not at each file the start reads or
// writes: once a take of the start found it held all the wait long, its later takes only try it, and read
// all the same or keep their keys as a take that waited does. The presses after the start wait as usual. One
// made while another lives does nothing.
class Qidongzhong {
public:
    Qidongzhong();
    ~Qidongzhong();
    Qidongzhong(const Qidongzhong&) = delete;
    Qidongzhong& operator=(const Qidongzhong&) = delete;

private:
    bool zhe_ = false;  // this one is the start's
};

// Sets [section] key = value in the file at path, keeping every other line as it stands. The file is
// rewritten beside its name and renamed over it, the reading and the writing under the lock of the program's
// folder (another run of the program writing a key at the same moment loses nothing). Returns false when the
// system refuses the write (the user is told once), or when another run held the lock all the wait long:
// then the key is kept in the run and goes with the next write of the file (keptProfileKeys). Where no lock
// that keeps out every other copy can be had, the file is written and the user told (wusuoGaozhi).
bool writePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path);

struct ProfileKey {
    std::string section, key, value;
    // A default written back: it goes only where the key is still missing or empty as the file is written
    // (another run may have set it since it was read).
    bool onlyIfEmpty = false;
};
// The same for several keys in turn, with one rewrite of the file: the result is that of writing them
// one by one.
bool writePrivateProfileStrings(const std::vector<ProfileKey>& keys, const std::string& path);
// The keys of the file at path that writes of this run could not put in it yet, in the order written.
std::vector<ProfileKey> keptProfileKeys(const std::string& path);
// What the user is told when a file the program keeps in its folder for all its users (the settings, the
// sets) was not written: the file and the cause, and where the file's own mode refused this user, what
// helps (the run of the file's maker, where that run can share it with him: plat::makersRunShares).
std::string gongyongShibai(const plat::RuntimeError& e, const std::string& path);
// What the user is told when such a file exists but could not be read, and so is not replaced: whether its
// own mode refused this user the reading (and what helps, as above), or it could not be read at all.
std::string duBuchuShibai(const std::string& path);
// Tells the user, once a run for each file, that the shared file at path was written where no lock of the
// program's folder that keeps out every other copy could be had: another copy writing it at the same moment
// could undo the change.
void wusuoGaozhi(const std::string& path);

}  // namespace bj
