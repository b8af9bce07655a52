// The diagnostics window: the error count, the number list and the log of the run, and the per-view lines
// with the parameter texts of the last drawing when a family-window failure was recorded since it. The
// report is a snapshot taken when the window loads.
#pragma once
#include <string>

#include "platform/form.h"

namespace bj {

class Formceshixx : public plat::Form {
public:
    Formceshixx();

private:
    void formLoad();
};
plat::FormSlot<Formceshixx>& formceshixx();

// The report text from the error record and the parameter block as they stand now.
std::string ceshiBaogao();

}  // namespace bj
