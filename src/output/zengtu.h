// The print-sheet composition: what the active family window shows in its drawing frame becomes one
// picture, Picdayin, which then takes the frame's place (the print preview). Print, save and the preview
// all use that picture until a redraw clears dayintuhecheng.
#pragma once
#include <string>

namespace plat {
class TextBox;
}

namespace bj {

// The line most recently read by TB_Getline.
extern std::string hangwenzi;

// Composes the sheet of the active family window into its Picdayin, unless dayintuhecheng is already
// set: on the drawing page (page state 3) the smallest sheet holding the shown pictures and the notes, on the
// print pages the paper with page frame, title block, sheet texts and scale text. The notes are placed first as
// every layout places them (on the drawing page those being typed are committed). The pictures are painted from
// their drawings (no bitmap); the free text boxes are copied line by line.
void zengtuyudo();

// Reads row `line` (0-based, as the box shows it, wrapped rows counted) of a multi-line text box into
// hangwenzi; an empty row or one outside the box leaves the empty string.
void TB_Getline(const plat::TextBox& box, long line);

}  // namespace bj
