// Simulated user input for tests: delivered through the toolkit's real event path (the form's window, so
// capture, focus and key preview behave as with a real pointer and keyboard). The form must be shown.
#pragma once
#include <string>

#include "platform/control.h"

namespace plat::sim {

// Points are twips relative to the control's client area (they may lie outside it); kCentre: its centre.
constexpr double kCentre = -1e300;
void mouseDown(Control& c, double x = kCentre, double y = kCentre, int button = vbLeftButton, int shift = 0);
void mouseMove(Control& c, double x = kCentre, double y = kCentre);
void mouseUp(Control& c, double x = kCentre, double y = kCentre, int button = vbLeftButton, int shift = 0);
void click(Control& c, double x = kCentre, double y = kCentre, int button = vbLeftButton, int shift = 0);
void doubleClick(Control& c, double x = kCentre, double y = kCentre);
// A key with a classic key code (vbKeyReturn, 'A', vbKeyF1 …) to the control that should have the focus.
void key(Control& c, int vbKeyCode, int shift = 0);
// Types the text character by character.
void type(Control& c, const std::string& utf8);
// Waits until the form's window is on the (offscreen) screen; false when it did not get there.
bool waitShown(Control& formOrControl);
// True when what the form's window has on the screen is the whole form as it paints now, after any
// pending paints: nothing stale or missing in its screen buffer.
bool screenShowsWholeForm(Control& formOrControl);

}  // namespace plat::sim
