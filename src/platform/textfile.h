// Sequential text files the original's way: 8-bit GBK on disk, lines ending CR LF (CR LF, LF or a lone
// CR accepted when reading), UTF-8 inside the program.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// A descriptor of the system this code opened, closed when its holder goes, however it goes (also when an
// exception leaves the scope or the constructor that holds it): no way out of an opener can keep it open.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over (to a close whose result counts); the holder then holds none.
    int release() { return std::exchange(fd_, -1); }
    // Closes the one held and holds fd.
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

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
// The lines of a text as readLines splits them (CR LF, LF or a lone CR; a last line without an end counts).
std::vector<std::string> textLines(const std::string& text);
// Reads the whole file as raw bytes (no conversion); errors as readLines.
std::string readBytes(const std::string& path);
// Whom a file is written for: the user who saves it (his umask decides who else may read or write a new
// one), or every user of its folder (a file the program keeps in its own folder for all who run it there).
// A file for the folder gets, whatever the writer's umask, read and write for the folder's group where the
// folder lets its group make files, and for all others where it lets all others make files (also in a
// folder where only a file's owner may replace it), and the folder's group where the system allows. Only a
// file written in the folder its name is in: one a link leads elsewhere is written as for the user. A file
// for the folder is never written nor read through a link or folder that another user may have planted
// (refuseForeignLinks), and is used in the folder found then, held open from then on.
enum class Sharing { User, Folder };
// Raises FileWriteError (ForeignLink, naming the part) where the name leads through what another user may
// have planted, wherever it leads (to a file of this user's, a third user's, the administrator's, or its
// maker's own: a link's owner says who made it, not who put it at that name), so that nothing he planted has
// this user's program read, copy, replace or change the mode of any file, nor make a new name anywhere. Such
// a part is a link (as the file or as one of its folders) and, below the program's folder (appPath), also a
// folder (a sets folder of his own put in the place of the program's, say, with his link or another's file in
// it), that lies in a folder other users may write and was made neither by this user, the administrator, nor
// that folder's owner, nor, below the program's folder, by its owner, nor is a folder on the way of what a
// link of one of these names. Every other link is followed, as is a file or folder met on the way without a
// link: so a folder the administrator made or linked to, and a data folder the shop's admin account made in
// a group folder (or a folder in it) that the administrator's link names, serve every member. A name outside
// the program's folder takes its own folder for the program's. What no such rule keeps out: a user who may
// write the program's folder may also replace the program itself, and a link a trusted maker made that
// another user moved there is taken as that maker's.
void refuseForeignLinks(const std::string& path);
// Reads the whole file for the folder's users: only where refuseForeignLinks lets the name lead (raising as
// it does otherwise), through the folder then found; errors as readBytes. For the user, readBytes. Where a
// rewrite in place of the file was stopped part way (writeFile), the text it read is that write's whole new
// text, taken from the write's journal: never the mix of old and new text the file may hold meanwhile.
std::string readBytes(const std::string& path, Sharing sharing);
// The same read, for the caller that holds the lock of the file's writers (FolderLock): first a rewrite in
// place of the file that a kill, a power cut or a full disk stopped part way is finished from the journal
// that write left complete beside the file (the whole new text written into the file, cut to its length and
// flushed), and the journals of ended writes are removed (where this user may not remove another's: emptied):
// a journal cut short means the rewrite never began, and one that does not fit the file (its old and new
// text do not make up what the file holds) belongs to another text of it, as does one of another file that
// had the same inode number. Only a journal that is a plain file of one name, of an account that could have
// written the file himself (its owner, the administrator, any account where all may write it, a member of
// its group as the system's group database says where its group may), is used, and never for a file narrower
// than the folder's share (which no write of the program's rewrites in place); nothing through a link. A
// journal is read no further than its head says it is long, and not at all where that is more than a journal
// of the largest text written in place can be, or where the file at its name holds more or less than that.
std::string finishAndRead(const std::string& path);

// Writes the lines, each followed by CR LF, in GBK, through writeFile.
void writeLines(const std::string& path, const std::vector<std::string>& lines, Sharing sharing = Sharing::User);
void writeBytes(const std::string& path, const std::string& bytes, Sharing sharing = Sharing::User);

// The one way a file reaches the disk for the user. The content goes to a temporary file beside the file
// the name leads to (a link is followed, so the linked file is replaced and the link stays; for the folder,
// only one refuseForeignLinks lets through); every write, the flush and the close are checked, and only a
// complete file is renamed over the old one, which keeps its mode and its group (where this user cannot
// give it that group, for his own group only the bits all others had too: no one gains or loses a right over
// it). For the folder, another user's file that not every user who may write the folder may read and write is
// not replaced (NarrowerThanFolder): it would be this user's and shared with them by his next write or start.
// Another user's file that all of them may read and write, in a folder that lets only a file's owner replace
// it (sticky), is rewritten in place instead, keeping its owner, group and mode (where it has one name and is
// still the file checked; else it is kept for its owner, as below); a failed write puts its old text back.
// Such a rewrite first writes its journal beside the file (".<file>.kestrune-<user id>.journal", or a numbered
// one where something else lies at that name, never through it: the old and
// the new text whole, with their lengths, what tells the file from a later one of the same inode number and
// a checksum, flushed together with its name before the file is touched, with the file's mode and no more
// readable), and removes it once the file holds the new text: whatever stops the rewrite part way, the next reader or
// writer finds the whole new text in the journal (finishAndRead). Before a file for the folder is
// written, a rewrite in place that was stopped is finished and the journals of ended writes removed.
// A file without any write bit is left as it is. The temporary has a hidden name of its own form
// (".<file>.kestrune-<random>.tmp"; where the file system refuses that as too long, the start of the
// file's name and a hash of the whole name stand for it) and is locked (flock) by its writer for its whole
// life; temporaries of the same file whose writer has ended (a kill or a power cut during the write) are
// removed first. How long a name may be is the file system's to judge (some count bytes, others
// characters): a name is too long only where it refuses the file's own name. Any failure removes the
// temporary and raises FileWriteError, naming the file and the cause (61 disk full, 70 no permission, a file
// whose own mode refuses this user, a read-only file or another user's file in a folder that lets only a
// file's owner replace it, 76 a folder missing or not a folder, 75 a name
// longer than the file system takes or anything else, also a temporary that someone else removed, or a text
// longer than a rewrite in place takes; JournalNamesTaken where another account's files lie at all the
// names a rewrite in place may give its journal). fill hands the content over in pieces.
using FilePut = std::function<void(const char* data, std::size_t n)>;
void writeFile(const std::string& path, const std::function<void(const FilePut&)>& fill,
               Sharing sharing = Sharing::User);
// The same for a new file that no one else's may replace nor be replaced by: written under the first of the
// names nameFor(1), nameFor(2), ... (all in one folder) that no file has when the complete file is given
// its name, which it takes exclusively. Returns the name written.
std::string writeNewFile(const std::function<std::string(int)>& nameFor,
                         const std::function<void(const FilePut&)>& fill);
// Keeps the bytes read from a file for the folder's users as a copy beside the file where it really lies
// (in the folder refuseForeignLinks lets its name lead to, never beside a link that leads to it), under the
// first of the names nameFor(file's name, 1), nameFor(file's name, 2), ... that no file has, or that holds
// these bytes already (then nothing is written); the name is taken only where it is free when the complete
// copy gets it. No one may read the copy who could not read the file: it gets the file's read and write bits
// at most, and its group (where the copy cannot have it, that group's bits only as far as all others had them). Returns the copy's name
// by the folder the walk reached. Raises as writeFile (NarrowerThanFolder for another user's file that writeFile
// would not replace), and ForeignLink as refuseForeignLinks.
std::string keepCopy(const std::string& path, const std::string& bytes,
                     const std::function<std::string(const std::string& file, int n)>& nameFor);
// A file of the program's own folder that this user made before with his umask (without the bits a write for
// the folder gives) gets them now, so that the other users of the folder can read and write it again. Only a
// plain file of this user with no other name, in the folder its name was walked to, never anything a link
// there names nor one reached through a link or folder refuseForeignLinks refuses; nothing else is touched.
void shareWithFolder(const std::string& path);
// The file is there and its own mode does not let this user read it (made by another user whose umask took
// the bits).
bool readDenied(const std::string& path);
// Whether the run of the user who made the file at path would share it with this user (shareWithFolder):
// a plain file of one name, not made read-only, in a folder that shares its files with its users and that
// this user may write. Nowhere else can that run give this user the file.
bool makersRunShares(const std::string& path);
// Makes a folder that is missing; raises FileWriteError naming it when it is a file, lies under one or
// cannot be made.
void needFolder(const std::string& folder);

// Where tests make the disk fail: the step's call reports the error (an errno value), as a disk that fails
// there would; a write step lets `after` bytes of each file through first. Hold is the opening of each part
// of a name that a file for the folder's users is reached by, as it is walked, checked and held; Flush is the
// fsync of the written file, Close its close (made all the same). A rewrite in place has four more: Journal,
// the writing of its journal (after its Open), JournalFlush, the journal's fsync, FolderFlush, the fsync of
// the folder that takes the journal's name to the disk (both before the file's first byte changes), and
// Truncate, the cut of the file to the new text's length (after the file's Write, before its Flush).
enum class WriteStep { Hold, Open, Write, Flush, Close, Rename, Journal, Truncate, JournalFlush, FolderFlush };
struct WriteFault {
    WriteStep step = WriteStep::Write;
    std::size_t after = 0;
    int error = 28;  // ENOSPC
};
std::optional<WriteFault> setWriteFault(std::optional<WriteFault> f);
// Where tests act between the steps of a write, as another process may meanwhile (one that renames its
// folder): called with each step just before it is taken (each piece written, for Write; Open also as a file
// for the folder's users is opened for reading or for the mode correction, in the folder its name was walked
// to). Returns the previous one.
using WriteWatch = std::function<void(WriteStep)>;
WriteWatch setWriteWatch(WriteWatch w);
// Where tests make an existing file unreadable (as one without read permission is to all but the
// administrator): while set, readBytes and readLines of an existing file raise 75. Returns the previous one.
bool setReadFault(bool unreadable);

// A file held in memory, for writers that only write to a named file (the PDF printer, the DXF library):
// they write it whole under path(), and saveAs puts it on the disk through writeFile.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string path() const;
    void copyTo(const FilePut& put) const;
    void saveAs(const std::string& path) const;
    std::string saveAsNew(const std::function<std::string(int)>& nameFor) const;  // through writeNewFile

private:
    Descriptor fd_;
};
// Removes the temporaries of path that writes ended without finishing left behind (a kill or a power cut):
// only names of the temporaries' form, only plain files of the user running the program, and only those
// whose lock can be taken, which a writer holds until its temporary has its name or is removed (a lock
// dies with its process, in any process namespace and, on a network folder, on any machine). For the
// start; writeFile does the same for the file it writes, each time. Nothing behind a link or folder
// refuseForeignLinks refuses.
void removeStaleTemporaries(const std::string& path);
// The same, during the run, for the files of a folder whose names `ours` accepts: files the program names
// itself and writes once each (the drawings of the transfers), whose temporaries no later write would meet.
// Their names are short: temporaries of names too long to stand whole in them are not asked about.
void removeStaleTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ours);

// An exclusive lock on a folder between processes, held while it lives: for reading, changing and writing a
// file in it without another process doing the same in between, whichever user runs it, on whichever
// machine. It is the lock of the folder itself, which every user who can read the folder can take, together
// with the lock of the file ".kestrune.lock" of the folder, which also holds between machines sharing a
// network folder (made when missing, writable for every user who can write the folder; never anything a
// link there names; one this user may only read is locked for reading, which keeps out every writer of it).
// The system lets go of both when their holder ends in any way. Waits at most waitMs (-1: the run's wait,
// lockWait) for a holder to let go; waiters of the lock file take their turn, so that a process writing
// again and again cannot keep another out. A lock file removed or replaced before its lock was taken is
// no longer the one that the processes after it lock: the lock is taken again on what lies at the name.
// held(): the locks taken keep out every other process that may write the folder: the folder's own where it
// lies on a file system of this machine's (on a network one each machine grants it for itself), or the lock
// file's for writing where every user who may write the folder can open that file, and while that file
// still lies at its name (asked anew at each call: one removed while held keeps out no process after). busy(): another process held one all the wait long; the caller must not write
// the file then. Neither: no lock that keeps out every other process can be had there (a missing folder; a
// folder whose own lock binds no other machine, or takes none, and no lock file every writer uses); what
// could be had is held all the same, and a caller that writes must say that another copy may undo it. Two
// locks of one folder exclude each other also in one process; a lock that joins (Nested::Join) one that the
// same thread holds already on the folder takes nothing again and is that lock's: a caller that may be called
// inside a holder never waits for itself (it must not outlive the lock it joins).
class FolderLock {
public:
    enum class Nested { Wait, Join };
    explicit FolderLock(const std::string& folder, int waitMs = -1, Nested nested = Nested::Wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const;
    bool busy() const { return busy_; }

private:
    void take(int waitMs);
    std::string folder_;
    Descriptor fd_, dir_;
    bool folderHeld_ = false, fileHeld_ = false, busy_ = false;
    // The lock of this thread on the same folder that this one stands inside of (nothing is taken again), and
    // whether this one is the one that thread's later locks of the folder stand inside of.
    const FolderLock* outer_ = nullptr;
    bool outermost_ = false;
};
// The run's wait for a folder lock, in milliseconds (2000); tests shorten it. Returns the previous one.
int lockWait();
int setLockWait(int ms);
// Where tests stand in for a folder that takes no lock on itself (a network folder): while set, a
// FolderLock has only the lock file's. Returns the previous one.
bool setFolderLockless(bool lockless);
// Where tests stand in for a network folder whose own lock each machine grants for itself, each process
// standing for a machine: while set, every process is granted the folder's lock, which keeps out no other
// process. Returns the previous one.
bool setFolderLockPerProcess(bool perProcess);
// Where tests put what other copies do between the steps of a FolderLock: called each time it has opened the
// lock file, each time it has taken that file's lock, and once as it begins to wait for a lock another holder
// has (Waiting). Returns the previous one.
enum class LockStep { Opened, Taken, Waiting };
std::function<void(LockStep)> setLockSteps(std::function<void(LockStep)> steps);

}  // namespace plat
