// The family window's buttons that act on the drawing: view requests, whole drawing and main figure,
// spacing, figure number and the title-block options; and the binding of every drawing handler of a
// family window (these buttons, zoom, font size, pictures, scroll bars, paper options).
#pragma once
#include "view/xuandian.h"

namespace plat {
class Form;
}

namespace bj {

// A view button: request view n and redraw through the window's command entry ("xiatu").
void shituqingqiu(int n);
// Whole drawing / main figure of the current family.
void comquantuclick();
void comzhutuclick();
// Spacing one step up or down, then a redraw.
void comjgjiaclick();
void comjgjianclick();
// Next figure number (drawing pages only), with a fresh sheet layout.
void comtuxuhaoclick();
// Title-block font-size option: every cell / the focused cell only.
void comdgbtlclick();
void comygbtlclick();

// Binds the drawing handlers of a family window of the given family (1..7) to its controls, as the
// family's window has them; controls the window lacks are left alone.
void bangdingHuitu(plat::Form& f, int family);

// Installs the drawing view into the family windows: their drawing handlers are bound at every window
// load (the annotation text boxes among them), and the drawing driver records moved views and re-places
// the text boxes through it; the dispatcher gets the insert-text command and its commit. Run once at
// start-up.
void installHuitu();

}  // namespace bj
