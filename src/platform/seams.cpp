#include "platform/seams.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <QMessageBox>
#include <QString>
#include "platform/app.h"
#include "platform/errors.h"

namespace plat {
namespace {

int showRealMsgBox(const MsgBoxRequest& r) {
    if (!QApplication::instance()) return vbOK;
    QMessageBox box;
    box.setText(QString::fromStdString(r.prompt));
    box.setWindowTitle(r.title.empty() ? QApplication::applicationName() : QString::fromStdString(r.title));
    switch (r.buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    using SB = QMessageBox::StandardButton;
    switch (r.buttons & 0x7) {
    case vbOKCancel: box.setStandardButtons(SB::Ok | SB::Cancel); break;
    case vbAbortRetryIgnore: box.setStandardButtons(SB::Abort | SB::Retry | SB::Ignore); break;
    case vbYesNoCancel: box.setStandardButtons(SB::Yes | SB::No | SB::Cancel); break;
    case vbYesNo: box.setStandardButtons(SB::Yes | SB::No); break;
    case vbRetryCancel: box.setStandardButtons(SB::Retry | SB::Cancel); break;
    default: box.setStandardButtons(SB::Ok); break;
    }
    switch (box.exec()) {
    case SB::Ok: return vbOK;
    case SB::Cancel: return vbCancel;
    case SB::Abort: return vbAbort;
    case SB::Retry: return vbRetry;
    case SB::Ignore: return vbIgnore;
    case SB::Yes: return vbYes;
    case SB::No: return vbNo;
    default: return vbCancel;
    }
}

MsgBoxHandler& msgBoxHandler() {
    static MsgBoxHandler h;
    return h;
}

}  // namespace

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    MsgBoxRequest r{prompt, buttons, title};
    if (msgBoxHandler()) return msgBoxHandler()(r);
    return showRealMsgBox(r);
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h) {
    MsgBoxHandler old = std::move(msgBoxHandler());
    msgBoxHandler() = std::move(h);
    return old;
}

// ---- save-file dialog -----------------------------------------------------------------------------------
namespace {
SaveFileHandler& saveFileHandler() {
    static SaveFileHandler h;
    return h;
}

std::string& lastSaveFolder() {
    static std::string f;
    return f;
}

// "desc|*.a;*.b|desc2|*.c" -> Qt's "desc (*.a *.b);;desc2 (*.c)"
QStringList qtFilters(const std::string& classic) {
    const QStringList parts = QString::fromStdString(classic).split('|');
    QStringList out;
    // A lone "desc(*.bmp)" is no classic filter, but its pattern in brackets still says what to show.
    if (parts.size() == 1 && parts[0].contains("(*")) return {parts[0]};
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pat = parts[i + 1];
        pat.replace(';', ' ');
        out << parts[i] + " (" + pat + ")";
    }
    return out;
}

std::optional<std::string> realSaveDialog(const SaveFileRequest& r) {
    ensureApp();
    QFileDialog dlg(nullptr, QString::fromStdString(r.title));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The toolkit's own dialog speaks the program's script; a desktop dialog would speak the desktop's.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(r.defaultExt));
    if (!r.initDir.empty()) dlg.setDirectory(QString::fromStdString(r.initDir));
    if (!r.fileName.empty()) dlg.selectFile(QString::fromStdString(r.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().front()).toStdString();
}
}  // namespace

std::string saveDialogFolder() {
    const std::string& last = lastSaveFolder();
    if (!last.empty() && QDir(QString::fromStdString(last)).exists()) return last;
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty() || !QDir(d).exists()) d = QDir::homePath();
    return QDir::toNativeSeparators(d).toStdString();
}

void forgetSaveFolder() { lastSaveFolder().clear(); }

SaveFileHandler setSaveFileHandler(SaveFileHandler h) {
    SaveFileHandler old = std::move(saveFileHandler());
    saveFileHandler() = std::move(h);
    return old;
}

std::optional<std::string> askSaveFile(const SaveFileRequest& r) {
    if (saveFileHandler()) return saveFileHandler()(r);
    return realSaveDialog(r);
}

void CommonDialog::showSave() {
    SaveFileRequest r{dialogTitle, filter,     filterIndex,
                      fileName,    defaultExt, initDir.empty() ? saveDialogFolder() : initDir};
    std::optional<std::string> chosen = askSaveFile(r);
    if (!chosen || chosen->empty()) {
        fileName.clear();
        if (cancelError) raiseError(errCancel);
        return;
    }
    std::string name = *chosen;
    // The user typed a name without an extension: the default one is added, as the classic dialog does.
    if (!defaultExt.empty()) {
        const size_t slash = name.find_last_of("/\\");
        const size_t dot = name.find_last_of('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += "." + defaultExt;
    }
    fileName = name;
    const QFileInfo saved(QString::fromStdString(name));
    if (saved.isAbsolute()) lastSaveFolder() = QDir::toNativeSeparators(saved.absolutePath()).toStdString();
}

// ---- opening an address ----------------------------------------------------------------------------------
namespace {
OpenAddressHandler& openHandler() {
    static OpenAddressHandler h;
    return h;
}
OpenAddressAnswer& openAnswer() {
    static OpenAddressAnswer h;
    return h;
}

}  // namespace

OpenAddressHandler setOpenAddressHandler(OpenAddressHandler h) {
    OpenAddressHandler old = std::move(openHandler());
    openHandler() = std::move(h);
    return old;
}

OpenAddressAnswer setOpenAddressAnswer(OpenAddressAnswer h) {
    OpenAddressAnswer old = std::move(openAnswer());
    openAnswer() = std::move(h);
    return old;
}

namespace {
std::string& fileOpener() {
    static std::string o;
    return o;
}

// How long the desktop's type query may take before the opener is asked anyway.
constexpr int kTypeQueryMs = 3000;

int& atWork() {
    static int n = 0;
    return n;
}

// How a process of an opening ended: well, with an error code, killed or crashed, never started, or
// killed for taking too long.
enum class ProcessEnd { Ok, Failed, Crashed, NotStarted, TimedOut };

// Starts a process of an opening and goes on from its end, never waiting for it: `then` gets how it
// ended and what it wrote (when `readOutput`). One that outlives `limitMs` (0: no limit) is killed. It reads
// nothing and, unless read, writes nowhere (a full pipe would stop it); it is reaped and deleted when it
// ends, however late.
void startProcess(const QString& program, const QStringList& args, bool readOutput, int limitMs,
                  std::function<void(ProcessEnd, const QByteArray&)> then) {
    auto* p = new QProcess;
    p->setProgram(program);
    p->setArguments(args);
    p->setStandardInputFile(QProcess::nullDevice());
    if (!readOutput) p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    ++atWork();
    struct RunState {
        bool ended = false, timedOut = false;
    };
    auto run = std::make_shared<RunState>();
    const auto finish = [p, run, then = std::move(then)](ProcessEnd e, const QByteArray& output) {
        if (run->ended) return;
        run->ended = true;
        --atWork();
        p->deleteLater();
        then(run->timedOut ? ProcessEnd::TimedOut : e, output);
    };
    QObject::connect(p, &QProcess::finished, p, [p, readOutput, finish](int code, QProcess::ExitStatus status) {
        finish(status != QProcess::NormalExit ? ProcessEnd::Crashed
               : code == 0                    ? ProcessEnd::Ok
                                              : ProcessEnd::Failed,
               readOutput ? p->readAllStandardOutput() : QByteArray());
    });
    // A crash also ends in finished; only a start that failed does not.
    QObject::connect(p, &QProcess::errorOccurred, p, [finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) finish(ProcessEnd::NotStarted, {});
    });
    if (limitMs > 0)
        QTimer::singleShot(limitMs, p, [p, run] {
            if (run->ended) return;
            run->timedOut = true;
            p->kill();  // reaped in finished
        });
    p->start();
}

// Asks the desktop, one type after the other (the file's type, then its parent types), whether it names
// a program; the first that does (or a query that cannot answer) hands the file to the opener.
void askType(const QString& query, const QStringList& types, qsizetype i, const std::function<void()>& openIt,
             const LaterAnswer& later) {
    if (i == types.size()) {
        if (later) later(Opened::NoProgram);
        return;
    }
    startProcess(query, {"query", "default", types[i]}, true, kTypeQueryMs,
                 [=](ProcessEnd e, const QByteArray& output) {
                     // Where there is no way to ask, the opener's own answer stands.
                     if (e == ProcessEnd::TimedOut || e == ProcessEnd::Crashed || e == ProcessEnd::NotStarted ||
                         !output.trimmed().isEmpty())
                         openIt();
                     else askType(query, types, i + 1, openIt, later);
                 });
}

// A local file handed to the desktop's opener. The window never waits for it: Debian's xdg-open waits for
// the program it started, and one with no display fails only after seconds. Its exit code comes later.
Opened openFile(const QString& file, LaterAnswer later) {
    const std::string& named = fileOpener();
    const QString program = named.empty() ? QStandardPaths::findExecutable("xdg-open") : QString::fromStdString(named);
    if (program.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) ? Opened::Handed : Opened::NoProgram;
    if (!QFileInfo(program).isExecutable()) return Opened::NoProgram;
    const std::function<void()> openIt = [program, file, later] {
        startProcess(program, {file}, false, 0, [later](ProcessEnd e, const QByteArray&) {
            if (later)
                later(e == ProcessEnd::Ok           ? Opened::Yes
                      : e == ProcessEnd::NotStarted ? Opened::NoProgram
                                                    : Opened::Failed);
        });
    };
    const QString query = named.empty() ? QStandardPaths::findExecutable("xdg-mime") : QString();
    if (query.isEmpty()) {
        openIt();
        return Opened::Handed;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QStringList types{type.name()};
    types += type.allAncestors();
    askType(query, types, 0, openIt, later);
    return Opened::Handed;
}
}  // namespace

void setFileOpener(const std::string& program) { fileOpener() = program; }

int openersAtWork() { return atWork(); }

Opened openDocument(const std::string& address, LaterAnswer later) {
    if (openAnswer()) return openAnswer()(address) ? Opened::Yes : Opened::NoProgram;
    if (openHandler()) {
        openHandler()(address);
        return Opened::Yes;
    }
    ensureApp();
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    if (url.isLocalFile()) return openFile(url.toLocalFile(), std::move(later));
    return QDesktopServices::openUrl(url) ? Opened::Yes : Opened::NoProgram;
}

bool openAddress(const std::string& address) {
    const Opened o = openDocument(address);
    return o == Opened::Yes || o == Opened::Handed;
}

// ---- clocks ---------------------------------------------------------------------------------------------
namespace {
class QtClock : public Clock {
public:
    int startTimer(int intervalMs, std::function<void()> tick) override {
        ensureApp();
        auto* t = new QTimer;
        t->setInterval(intervalMs);
        const int id = next_++;
        QObject::connect(t, &QTimer::timeout, t, [tick = std::move(tick)] { tick(); });
        timers_[id] = t;
        t->start();
        return id;
    }
    void stopTimer(int id) override {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        it->second->stop();
        it->second->deleteLater();  // the tick running now may be the one that stops it
        timers_.erase(it);
    }
    double nowMs() const override {
        static QElapsedTimer e = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return static_cast<double>(e.nsecsElapsed()) / 1e6;
    }

private:
    int next_ = 1;
    std::map<int, QTimer*> timers_;
};

Clock*& installed() {
    static Clock* c = nullptr;
    return c;
}
}  // namespace

Clock& clock() {
    // Never destroyed: a window kept in a static stops its timers when the program ends, after the statics
    // made later are gone.
    static QtClock& real = *new QtClock;
    return installed() ? *installed() : real;
}
void setClock(Clock* c) { installed() = c; }

int ManualClock::startTimer(int intervalMs, std::function<void()> tick) {
    const int id = next_++;
    timers_[id] = T{intervalMs > 0 ? intervalMs : 1, now_ + (intervalMs > 0 ? intervalMs : 1), std::move(tick)};
    return id;
}

void ManualClock::stopTimer(int id) { timers_.erase(id); }

void ManualClock::advance(double ms) {
    const double end = now_ + ms;
    for (;;) {
        int bestId = 0;
        double bestDue = end + 1;
        for (const auto& [id, t] : timers_)
            if (t.due <= end && t.due < bestDue) {
                bestDue = t.due;
                bestId = id;
            }
        if (!bestId) break;
        now_ = bestDue;
        T& t = timers_[bestId];
        t.due += t.interval;
        std::function<void()> tick = t.tick;  // the tick may stop (erase) its own timer
        tick();
    }
    now_ = end;
}

}  // namespace plat
