// The help window, the software-description window and the home-page window: documents and the maker's
// address, one window of each kind at a time (showing an open one only brings it to the front).
#pragma once
#include "platform/form.h"

namespace bj {

// Help window: the help document of the current language, formatted.
class Formhelp : public plat::Form {
public:
    Formhelp();

private:
    void formLoad();
};
plat::FormSlot<Formhelp>& formhelp();

// Software-description window: its document and, below it, the maker's address as a link.
class Formrjsm : public plat::Form {
public:
    Formrjsm();

private:
    void formLoad();
    void putongYangshi();  // the address in its resting look
};
plat::FormSlot<Formrjsm>& formrjsm();

// Home-page window: a line of text and the maker's address as a link.
class Formzhuye : public plat::Form {
public:
    Formzhuye();

private:
    void formLoad();
};
plat::FormSlot<Formzhuye>& formzhuye();

// The document file of a kind ("bjhelp" or "bjrjsm") for language 0..2; empty for another number.
std::string wendangWenjian(const std::string& kind, int yuyanhao);

// Registers the openers of "formhelp", "formrjsm", "Formzhuye" and "formzktl" and binds the family windows'
// menus for them and for the legend (menus another part already bound are left as they are). The legend
// closes with the family window it belongs to.
void installWendangChuangkou();

}  // namespace bj
