// Choosing a component in the gallery, and the help box of the parameter page with the function keys.
#pragma once

namespace bj {

// The thumbnail index was clicked: the component becomes current and its parameter page opens.
void imaxigmuclick(int index);

// Enlarges the help box over the parameter panel.
void rctext2click();
// Puts an enlarged help box back (mouse over the component picture).
void imagesmousemove();
// Key down in a family window: F1 opens the help window.
void formkeydown(int keyCode, int shift);

}  // namespace bj
