// Saving the drawing as a bitmap: the button Comsavepm (savepm) and the routine it shares with the
// dispatcher's "savepic" command.
#pragma once
#include <string>

#include "typewin/framework/zongguanli.h"  // baocunDayintu, shared with the dispatcher

namespace plat {
class Form;
}

namespace bj {

// The part of a picture a save copies along one axis: the picture lies at window position a with length
// p on a screen of length s. Gives the length kept and where in the picture it starts.
struct BaocunQu {
    double chang;  // W (or H)
    double qi;     // E (or F)
};
BaocunQu baocunQu(double a, double p, double s);

// Saves what the active family window shows: the composed sheet when there is one, else a copy of
// Picture1 cut to the screen's size; then puts Comsavepm's colour back.
void savepm();

}  // namespace bj
