// The print-settings dialog: paper, resolution, orientation and copies, a custom paper size that is only
// checked and kept. It shows its window's paper and orientation, following the window's page while it is open;
// a paper chosen in it becomes the window's for its next sheet layout. Confirming prints the sheet the family
// window it was opened from shows at that moment (composed afresh where the window changed since) on the
// printer in force and closes the dialog.
#pragma once
#include <string>

#include "platform/form.h"
#include "platform/printer.h"
#include "typewin/framework/fushu.h"

namespace bj {

class ErrorTrap;

class Formdysz : public plat::Form {
public:
    Formdysz();

    // The confirm button (Comqure): checks, stores, prints, closes.
    void comqure();
    // The family window whose sheet the dialog prints.
    const SuoshuChuangkou& suoshu() const { return suoshu_; }

private:
    friend void xianshiFormdysz();
    friend void formdyszGuanbi(const FamilyForm& w);
    friend void formdyszGensui();
    void formLoad();
    // The paper and orientation of its window as the window's page chose them.
    void xianshiZhizhang(ErrorTrap& t);
    // The family window active when it is made: the one whose button opens it.
    SuoshuChuangkou suoshu_ = dangqianSuoshu();
    bool dayinle_ = false;       // the confirm button went as far as printing
    bool dayinzhong_ = false;    // its print runs: between the confirm's start and its end
    bool suoshuGuanbi_ = false;  // it closes because its family window does
    int zhihaoXianshi_ = -1;     // the paper it shows as its window's: another one selected is the user's choice
};
plat::FormSlot<Formdysz>& formdysz();
// Shows the dialog modeless for the active family window (loading it from the stored settings when it is
// not open). Open for another family window, it closes and opens afresh with this window's sheet.
void xianshiFormdysz();
// The dialog closes with the family window it belongs to.
void formdyszGuanbi(const FamilyForm& w);
// The dialog open for the active window shows the paper and orientation the window's page has just chosen (a
// paper chosen in the dialog and not yet confirmed gives way), so that it never confirms a paper the window left.
void formdyszGensui();

// The number of copies a typed text gives: its first three characters (blanks round it removed) read as a
// number, absolute value rounded down, at least 1.
int16_t dyFenshu(const std::string& typed);
// Where the drawing page's sheet (kuan x gao twips) goes on a page whose printable part is `keda`: from that
// part's corner, kept 5 mm inside the paper at least (as much again at the far edges), at its own size where it
// fits there, else shrunk evenly until it does; never enlarged.
plat::PaperArea huituDayinWeizhi(double kuan, double gao, const plat::PaperArea& keda);
// Checks typed custom paper sizes (already trimmed): 0 when they pass (or are both empty), else the text
// number of the message (224 .. 228).
int zidingyiJiancha(const std::string& kuan, const std::string& gao);

}  // namespace bj
