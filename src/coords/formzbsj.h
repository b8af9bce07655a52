// The coordinate listing: the current component's name, its parameters and each labelled part's point
// coordinates as text, shown in the window formzbsj, which saves it as a rich-text file.
#pragma once
#include <string>

#include "platform/form.h"

namespace bj {

// The listing text as zbsjwenben builds it (every line ends with CR LF).
std::string zbsjWenbenText();
// Builds the listing, puts it into formzbsj (loading it first when needed) and shows the window.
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

private:
    void formLoad();
};

plat::FormSlot<Formzbsj>& formzbsj();

}  // namespace bj
