// The application object: created lazily, so any code (and any test program) can make forms at once.
#pragma once
#include <string>

namespace plat {

// Creates the toolkit's application object if there is none yet (no arguments, UI thread).
void ensureApp();
// Runs the event loop until quit(); returns its exit code.
int runEventLoop();
void quit(int code = 0);
// Handles the pending events and returns (DoEvents).
void doEvents();
// The application's title (App.Title): the default title of message boxes.
const std::string& appTitle();
void setAppTitle(const std::string& title);
// The toolkit's own texts (file dialogs, message-box buttons) in the program's script: 0 simplified
// Chinese, 1 traditional Chinese, anything else the toolkit's English. Returns whether a translation
// is in force afterwards.
bool setToolkitLanguage(int script);
// The script set last (-1: none, the toolkit's English).
int toolkitLanguage();

}  // namespace plat
