// The settings dialog: the AutoCAD version (stored at each option click) and the switches of the start-up
// cover and the closing picture (stored on confirm). After a first-use request it comes up once showing
// only the version choice.
#pragma once
#include <string>

#include "platform/form.h"

namespace bj {

class Formcssz : public plat::Form {
public:
    Formcssz();

private:
    void formLoad();
    void opaClick(int i);
    void queren();
};
plat::FormSlot<Formcssz>& formcssz();

// The check-box state a stored switch text shows: "0" off, a value of 2 greyed, anything else
// (the empty default included) on, as the start-up and the exit read it.
int kaiguanZhuangtai(const std::string& stored);

// Registers the openers of "Formcssz" and "formceshixx".
void installShezhiCeshi();

}  // namespace bj
