// The shared records fresh for a test. The model owns the start values (model/chongzhi.h); a fixture picks
// the group its windows read, and these add only what the start-up sets before the situation tests begin
// in. A fixture then sets just the fields its cases are about.
#pragma once
#include "model/biaotilan.h"
#include "model/chongzhi.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuzhizt.h"
#include "view/sheetcalc.h"

namespace support {

// The records every family window reads, fresh.
inline void resetWindowRecords() { bj::resetWindowRecords(); }

// The records a drawing reads, fresh, as a start-up past the first draw leaves them: the first CAD settings
// done and the title-block font sizes read.
inline void resetDrawingRecords() {
    bj::resetSheetRecords();
    bj::shezhixiang.shoucicadsz = 1;
    for (long i = 1; i <= 20; ++i) bj::biaotilan.btlzihao[i] = 10;
}

// The window, drawing-sheet and dimension records fresh for a stand-in window, with the paper scale table
// and the scroll-bar width the start-up sets.
inline void resetSheetRecords() {
    bj::resetWindowRecords();
    bj::resetSheetRecords();
    bj::resetDimsRecords();
    bj::tianSuofangbiao(bj::tuzhizt.suofangbiao);
    bj::pingmu.gundongji = 330;
}

// Every shared record as a run of the program starts with it.
inline void resetRunRecords() { bj::resetRunRecords(); }

}  // namespace support
