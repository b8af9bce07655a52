#include "platform/seams.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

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

}  // namespace plat
