// One edit typed into the edge-line editor's boxes and applied, as a user enters it.
#pragma once
#include <string>

#include "coords/formzhebian.h"
#include "platform/testinput.h"

namespace support {

// The function (option 0 to 4), the start and end point numbers and the texts of the other boxes.
struct Bian {
    int gn;
    std::string qi, zhi, kuandu = "", x = "", y = "", jiaodu = "";
};

inline void bian(bj::Formzhebian& f, const Bian& b) {
    plat::sim::click(f.optionButton("Opgnxz", b.gn));
    f.textBox("Textqshao").setText(b.qi);
    f.textBox("Textjshao").setText(b.zhi);
    f.textBox("Textgbwt").setText(b.kuandu);
    f.textBox("Textxzb").setText(b.x);
    f.textBox("Textyzb").setText(b.y);
    f.textBox("Textazbyd").setText(b.jiaodu);
    plat::sim::click(f.commandButton("Comxiugai"));
}

}  // namespace support
