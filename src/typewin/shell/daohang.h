// The family window's menus and the page and drawing commands that the window's own construction leaves
// unbound, and the installation of the draw command, the dispatcher and the parameter-set buttons.
#pragma once

namespace bj {

class FamilyForm;

// Binds the menus (close, settings, diagnostics, AutoCAD connection) and the buttons Comsavepm,
// Comcrtxt, Comzbsj, Comkjzk, Comsuju, Comzhebian, ComCAD and the timer Timer1 of a family window.
// Handlers another part bound already are kept.
void bangdingDaohang(FamilyForm& w);

// Run once at start-up: the draw command, the dispatcher and the parameter-set buttons into the family
// windows' hooks, and the binder above.
void installMingling();

}  // namespace bj
