// The print-settings dialog: paper (which becomes the sheet's paper for the next layout), resolution,
// orientation and copies, a custom paper size that is only checked and kept; confirming prints the
// active family window's Picdayin on the printer in force and closes the dialog.
#pragma once
#include <string>

#include "platform/form.h"

namespace bj {

class Formdysz : public plat::Form {
public:
    Formdysz();

    // The confirm button (Comqure): checks, stores, prints, closes.
    void comqure();

private:
    void formLoad();
    bool dayinle_ = false;  // the confirm button went as far as printing
};
plat::FormSlot<Formdysz>& formdysz();
// Shows the dialog modeless (loading it from the stored settings when it is not open).
void xianshiFormdysz();

// The number of copies a typed text gives: its first three characters (blanks round it removed) read as a
// number, absolute value rounded down, at least 1.
int16_t dyFenshu(const std::string& typed);
// Checks typed custom paper sizes (already trimmed): 0 when they pass (or are both empty), else the text
// number of the message (224 .. 228).
int zidingyiJiancha(const std::string& kuan, const std::string& gao);

}  // namespace bj
