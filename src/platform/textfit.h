// How much room a control's caption needs in its current font, laid out the way the control lays it out,
// against the box the control gives it. Layouts use it to pick a font size that fits; tests use it to find
// texts a user sees cut.
#pragma once
#include <string>

#include "platform/control.h"
#include "platform/controls.h"

namespace plat {

struct TextFit {
    // Twips: what the caption needs, with the control's own parts (option and check indicators, frames),
    // and the control's box; both in whole pixels.
    double needWidth = 0, needHeight = 0;
    double width = 0, height = 0;
    bool fits() const { return needWidth <= width && needHeight <= height; }
};

// The caption of a label, command button, option button, check box or frame, and the text of a one-line text
// box inside its frame and margins; other controls need nothing. A label that is not sized to its caption
// breaks its lines at its width.
TextFit textFit(const Control& c);

// What the text of a text box needs, row by row as the box shows it (wrapped in a multi-line box), in the
// box's font with its frame, text margins and caret, against the box's size. A box not yet on screen needs
// nothing.
TextFit textBoxFit(const TextBox& b);

// Makes a control at least as wide and as high as its caption needs (never wider than maxWidth twips);
// never makes it smaller.
void growToCaption(Control& c, double maxWidth = 1e9);

// Twips: the width text takes on one line in the control's font (the longest line of a text with line breaks).
double lineWidth(const Control& c, const std::string& text);

// The width a one-line text box needs to show `text` whole in its current font, frame and margins.
double textBoxWidthFor(const Control& box, const std::string& text);

// The caption as the control shows it (a text box's text; "" for controls without one).
std::string captionOf(const Control& c);

}  // namespace plat
