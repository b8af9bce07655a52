// Every place where a user or the outside world answers the program: message boxes, file dialogs,
// opening an address. Each is a replaceable handler so tests record what was asked and answer it.
#pragma once
#include <functional>
#include <string>

namespace plat {

// ---- message boxes --------------------------------------------------------------------------------
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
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

}  // namespace plat
