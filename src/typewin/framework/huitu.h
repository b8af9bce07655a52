// The draw command of the parameter page, and the example values and stored parameter sets beside it.
#pragma once
#include <cstdint>
#include <string>

namespace plat {
class Form;
}

namespace bj {

// The draw button: on the very first draw opens the settings dialog in its first-use mode; on the
// parameter page checks every box, captures the values, resets the drawing state, stores the typed
// values into the set on show, moves to the drawing page and redraws.
void huitu();

// Whether the current component of the active family window computes its pattern; when it does not, the
// user is told so. The draw command then stays on the parameter page: the drawing pages still hold what
// was drawn for another component, and showing, printing, saving or sending it would pass it off as this one.
bool gjYouJisuan();

// The example-values button: the example values into the boxes; a second press for the same component
// stores them as the set last recalled.
void comshilicanshuclick();
// The recall button: the next of the five stored sets into the boxes.
void comyhcsclick();

// The set-number label sized to its caption, so it moves with each caption: centred in the space between
// the recall and the draw button, level with them.
void labcsxhWeizhi(plat::Form& w);

// The check of one parameter box text (already trimmed): 0 valid, 1 empty, 2 not one number (see duShuzhi),
// 3 a number too large to be read.
int16_t csJiancha(const std::string& trimmed);

// A number typed into a box, read as the parameter page and the edge-line editor both read theirs. The text
// is trimmed and must be one number: a minus sign only in front, digits, at most one point and at least one
// digit ("-3", "0.5", ".5", "5."), within the range of a double. jiancha as csJiancha; zhi the number ("-0"
// is 0), 0 when refused.
struct Shuzhi {
    int16_t jiancha = 0;
    double zhi = 0;
};
Shuzhi duShuzhi(const std::string& wenben);

}  // namespace bj
