// Every place where a user or the outside world answers the program: message boxes, file dialogs,
// opening an address. Each is a replaceable handler so tests record what was asked and answer it.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace plat {

// ---- message boxes --------------------------------------------------------------------------------
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxRequest {
    std::string prompt;
    int buttons = vbOKOnly;  // button set + icon
    std::string title;       // empty: the application's title
};
using MsgBoxHandler = std::function<int(const MsgBoxRequest&)>;

// Shows a modal message box and returns the button pressed.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {});
// Replaces the handler (tests); an empty handler restores the real dialog. Returns the previous one.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h);

// ---- the save-file dialog ---------------------------------------------------------------------------
struct SaveFileRequest {
    std::string title;       // empty: the dialog's own title
    std::string filter;      // "desc|*.ext|desc2|*.e2"
    int filterIndex = 1;     // 1-based
    std::string fileName;    // proposed name (may hold a folder)
    std::string defaultExt;  // without the dot; added when the user typed none
    std::string initDir;
};
// Answers the request with the chosen path, or nothing when the user cancelled.
using SaveFileHandler = std::function<std::optional<std::string>(const SaveFileRequest&)>;
SaveFileHandler setSaveFileHandler(SaveFileHandler h);
std::optional<std::string> askSaveFile(const SaveFileRequest& r);

// The folder a save dialog opens in when the program names none: the last folder a file was saved to in
// this run, else the user's documents folder, else the home folder.
std::string saveDialogFolder();
// Forgets the last folder (a new run, and tests).
void forgetSaveFolder();

// The common-dialog control as the program uses it: set the properties, call showSave().
class CommonDialog {
public:
    std::string dialogTitle;
    std::string filter;
    int filterIndex = 1;
    std::string fileName;
    std::string defaultExt;
    std::string initDir;  // empty: saveDialogFolder()
    bool cancelError = false;
    long flags = 0;
    // Asks for a file name. On cancel: raises 32755 when cancelError is set, else leaves fileName empty.
    void showSave();
};

// ---- opening a web address or document with the desktop's program -------------------------------------
// Only the call: which addresses may be opened is the caller's decision.
using OpenAddressHandler = std::function<void(const std::string& address)>;
OpenAddressHandler setOpenAddressHandler(OpenAddressHandler h);
// A handler that also answers whether a program took the address (tests of a desktop without one); it
// comes before an OpenAddressHandler.
using OpenAddressAnswer = std::function<bool(const std::string& address)>;
OpenAddressAnswer setOpenAddressAnswer(OpenAddressAnswer h);
// Hands the address to the desktop; false when no program took it (for a local file: none is registered
// for its type, or the desktop has no launcher at all).
bool openAddress(const std::string& address);
// What became of an address handed to the desktop: taken, no program for it, the program that took it
// failed (for a local file: the desktop's opener ended with an error, or was killed), or handed to the
// desktop's opener whose answer is not in yet.
enum class Opened { Yes, NoProgram, Failed, Handed };
// The answer of a local file's opener that comes after openDocument returned: Yes (it ended well), Failed
// or NoProgram (the desktop names no program for the file's type). Called once, from the event loop.
using LaterAnswer = std::function<void(Opened)>;
// Nothing here waits for the opener: a local file is handed to it (Handed) and its answer comes later
// through `later`. An address that a test handler or the desktop's own launcher takes answers at once.
Opened openDocument(const std::string& address, LaterAnswer later = {});
// The program that opens a local file for the desktop (empty: xdg-open found on the PATH), given the file
// as its one argument; its exit code is its answer. Tests name a stand-in.
void setFileOpener(const std::string& program);
// Openers (and the desktop's type queries before them) started and not yet ended; each is reaped when it
// ends, however late. Tests wait on it with the event loop running.
int openersAtWork();

// ---- clock and timers ---------------------------------------------------------------------------------
// Timers of the program run on this clock; tests install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    // Calls tick every intervalMs (> 0) milliseconds until stopped; returns an id > 0.
    virtual int startTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void stopTimer(int id) = 0;
    virtual double nowMs() const = 0;  // milliseconds since an arbitrary start
};
Clock& clock();
// Installs a clock (not owned; nullptr: back to the real one). Timers already running stay on their clock.
void setClock(Clock* c);

class ManualClock : public Clock {
public:
    int startTimer(int intervalMs, std::function<void()> tick) override;
    void stopTimer(int id) override;
    double nowMs() const override { return now_; }
    // Moves time on, firing every due tick in time order (a tick may start or stop timers).
    void advance(double ms);
    size_t running() const { return timers_.size(); }

private:
    struct T {
        int interval;
        double due;
        std::function<void()> tick;
    };
    double now_ = 0;
    int next_ = 1;
    std::map<int, T> timers_;
};

}  // namespace plat
