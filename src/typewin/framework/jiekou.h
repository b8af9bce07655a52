// The main window's ways out to the rest of the program: opening a family window, opening a secondary
// window by its form name, and ending the program. Each is a hook the owner of that part installs (tests
// install recorders); until then opening does nothing and the end quits the event loop.
#pragma once
#include <functional>
#include <string>

namespace bj {

// Opens the family window of family 1..7 maximised (Formbj1hb .. Formbj7hb).
void openFamilyWindow(int family);
void setFamilyWindowOpener(std::function<void(int family)> opener);

// Shows a secondary window modeless: "formrjsm", "formhelp", "Formcssz", "Formzhuye", "formceshixx".
void openWindow(const std::string& formName);
void setWindowOpener(const std::string& formName, std::function<void()> opener);

// Ends the program: every window closes, no further events run.
void endProgram();
void setProgramEnd(std::function<void()> end);

}  // namespace bj
