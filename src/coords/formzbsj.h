// The coordinate listing: the current component's name, its parameters and each labelled part's point
// coordinates as text, shown in the window formzbsj, which saves it as a rich-text file.
#pragma once
#include <string>

#include "platform/form.h"
#include "typewin/framework/fushu.h"

namespace bj {

// The listing text as zbsjwenben builds it (every line ends with CR LF).
std::string zbsjWenbenText();
// Builds the listing of the active family window, puts it into formzbsj (loading it first when needed) and
// shows the window, which from then on belongs to that family window.
void zbsjwenben();

// Display width of a caption: 1 for an ASCII digit, letter or blank, 2 for every other character.
long xianshiKuandu(const std::string& s);
// The file name the listing is saved under: ".rtf" is appended unless the chosen name already ends in it
// (in any case).
std::string rtfWenjianming(const std::string& chosen);

class Formzbsj : public plat::Form {
public:
    Formzbsj();
    void savefileClick();
    void zcexitClick();
    // The family window whose coordinates the listing holds.
    const SuoshuChuangkou& suoshu() const { return suoshu_; }

private:
    friend void zbsjwenben();
    void formLoad();
    // The family window active when it is made: the one whose button opens it.
    SuoshuChuangkou suoshu_ = dangqianSuoshu();
};

plat::FormSlot<Formzbsj>& formzbsj();
// The listing closes with the family window it belongs to.
void formzbsjGuanbi(const FamilyForm& w);

}  // namespace bj
