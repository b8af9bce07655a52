// The run-time error model: a checked operation raises RuntimeError with the classic error number;
// the caller's error trap records it and goes on with its next statement.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat {

// Classic run-time error numbers the program relies on.
enum ErrNo : int {
    errInvalidCall = 5,  // invalid procedure call or argument
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,  // subscript out of range
    errDivZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errPermission = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errNoSuchControlElement = 340,  // control array element does not exist
    errInvalidPropertyValue = 380,
    errObjectRequired = 424,
    errNoSuchMember = 438,  // object doesn't support this property or method
    errInvalidPicture = 481,
    errPrinter = 482,
    errCancel = 32755,  // common dialog: the user cancelled
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description);
    int number() const { return number_; }
    const std::string& description() const { return description_; }

private:
    int number_;
    std::string description_;
};

// A file written for the user that did not reach the disk whole: which file (the one the name leads to, a
// link followed) and why, so that the message can say both. Its number is the classic one of the cause.
class FileWriteError : public RuntimeError {
public:
    // NoPermission: the folder or the volume refuses; FileNoPermission: the file's own mode refuses this user
    // (another user's file); ReadOnlyFile: a file without any write bit. NameTooLong: a name longer than the
    // file system takes for a file (its number is the one of any other failure of the file's path). ForeignLink:
    // the name leads through a link or folder that another user may have planted (the path is its).
    // KeptForItsOwner: another user's file in a folder that lets only a file's owner replace it (sticky), not a
    // folder refusing the write. SecondName: such a file that also has another name (a hard link anyone who may
    // write it can make), which a rewrite in place would write too. NarrowerThanFolder: another user's file that
    // not every user who may write its folder may read and write: rewritten, it would be shared with them.
    // JournalNamesTaken: another user's file that would be rewritten in place (KeptForItsOwner's folder), where
    // files of another user lie at every name the write's journal beside it may have.
    enum class Why {
        DiskFull,
        NoPermission,
        FileNoPermission,
        ReadOnlyFile,
        ForeignLink,
        KeptForItsOwner,
        SecondName,
        NarrowerThanFolder,
        JournalNamesTaken,
        NotAFolder,
        NoFolder,
        NameTooLong,
        Other
    };
    FileWriteError(std::string path, Why why, int systemError = 0);
    const std::string& path() const { return path_; }
    Why why() const { return why_; }
    int systemError() const { return systemError_; }

private:
    std::string path_;
    Why why_;
    int systemError_;
};

// The description the runtime reports for an error number (the user's language: Chinese).
std::string errorDescription(int number);

[[noreturn]] void raiseError(int number);
[[noreturn]] void raiseError(int number, const std::string& description);

// Where an error ends up when it escapes an event handler: the system installs a sink that records it in
// the run's error log. Events never let an exception through to the toolkit.
using UnhandledErrorSink = std::function<void(int number, const std::string& description, const std::string& where)>;
void setUnhandledErrorSink(UnhandledErrorSink sink);

// Runs f, turning any exception into a call of the sink; returns false when f failed.
bool guardEvent(const std::string& where, const std::function<void()>& f);

}  // namespace plat
