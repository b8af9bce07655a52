// Sequential text files the original's way: 8-bit GBK on disk, lines ending CR LF (CR LF, LF or a lone
// CR accepted when reading), UTF-8 inside the program.
#pragma once
#include <string>
#include <vector>

namespace plat {

// The program's folder (App.Path): where the executable lies, or the folder a test set.
std::string appPath();
void setAppPath(const std::string& folder);
// Joins a folder and a relative name written with "\" or "/".
std::string joinPath(const std::string& folder, const std::string& relative);
bool fileExists(const std::string& path);
// A file of the program's folder, found whatever the case of its folder and file names.
std::string findAppFile(const std::string& relative);

// Reads every line; a missing file raises 53, a missing folder 76, an unreadable one 75.
std::vector<std::string> readLines(const std::string& path);
// Reads the whole file as raw bytes (no conversion); errors as readLines.
std::string readBytes(const std::string& path);
// Writes the lines, each followed by CR LF, in GBK. The file is written beside its final name and renamed
// over it, so a failure never leaves a half-written file; a failure raises 75 (76 for a missing folder).
void writeLines(const std::string& path, const std::vector<std::string>& lines);
void writeBytes(const std::string& path, const std::string& bytes);
// Removes the temporaries of path that writes of this or of an ended process left behind (a kill or a
// power cut during the write); those of a running process are its write in progress and stay.
void removeStaleTemporaries(const std::string& path);

// An exclusive lock on a folder between processes, held while it lives: for reading, changing and writing a
// file in it without another process doing the same in between. Waits at most waitMs for a holder to let
// go; held() tells whether it got the lock (without it the caller goes on unguarded rather than hang).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder, int waitMs = 2000);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace plat
