// The page set-up of a print on Qt's printer, shared by the printer and the PDF written without one.
#pragma once
#include <string>

#include "platform/printer.h"

class QPageLayout;
class QPrinter;

namespace plat {

struct SheetPage {
    int paper = 9;                        // classic paper code; 256: the custom size below
    double customW = 210, customH = 297;  // mm
    bool landscape = false;
    int copies = 1;
    int dpi = 600;
    bool color = false;
    std::string docName;
};

// Sets the paper, orientation, resolution, colour, copies and document name. The sheet carries its own
// frame and margins measured from the paper's edges, so the page is the whole paper: the painter's origin is
// the paper's top-left corner whatever unprintable margins the device reports, on a printer as in a file.
void setUpSheetPage(QPrinter& printer, const SheetPage& page);

// The part of a page a printer prints on: the paper less the margins its driver reports it cannot print on
// (the layout's minimum margins). Which edge of a turned page each margin a driver reports falls on differs
// from driver to driver: the widest is kept clear at every edge.
PaperArea printableArea(const QPageLayout& layout);

}  // namespace plat
