// Puts the output subsystem into the family windows: the print-preview page behind dyyl, the sheet
// composition, the print-settings dialog, the bitmap save and the AutoCAD commands behind the
// dispatcher's and the buttons' hooks. Run once at start-up.
#pragma once

namespace bj {

void installOutput();

}  // namespace bj
