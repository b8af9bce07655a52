// Connects every subsystem to the windows and hooks it serves; the program and the end-to-end tests start
// from the same set.
#pragma once

namespace bj {
void installSubsystems();

// The application shell's part of the family windows' frame: the openers of the settings and diagnostics
// windows, and the main window, the settings file and the sets file behind the frame's hooks (gouzi()).
void installZhuchuangkou();
}  // namespace bj
