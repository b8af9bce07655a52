// The start values of the shared records, in one place: a fresh run, a family window's records, the sheet
// records, and what a drawing leaves behind before the next one.
#pragma once

namespace bj {

// Every shared record of the model as a run of the program starts with it.
void resetRunRecords();

// The records every family window reads: work state, parameter block, error log, help group, parameter sets.
void resetWindowRecords();

// The records of the drawing sheet: settings, sheet, title block, print settings, text-box slots, the
// pattern outline and its editor, coordinate table, CAD link state, the mouse gesture on the drawing.
void resetSheetRecords();

// The request and figure records of the dimension and figure routines: dimension request, extents,
// figure parameters, geometry registers, fan frame and curve.
void resetDimsRecords();

// The record fields a drawing leaves behind, set back before the component procedure draws again: the
// error log's run state, the view and layout state, the text-box slots, the figure size and margins, the
// dimension and table font sizes, the composed print sheet and the title-block focus.
void resetDrawingState();

}  // namespace bj
