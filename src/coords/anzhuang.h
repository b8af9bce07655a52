// Hooks the coordinate subsystem into the draw command, the command dispatcher and the family windows.
#pragma once

namespace bj {

// Installs the outline resets of the draw command and the view command, the listing and editor
// buttons and the edit-state query of the button bar. Call once at start-up.
void installZuobiao();

}  // namespace bj
