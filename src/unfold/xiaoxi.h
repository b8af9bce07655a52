// The message of a failed input check, as every computing component's check returns it. Pure: the text is
// read from the text table only on the window side.
#pragma once
#include <string>

namespace bj::unfold {

// The message of a failed check: texts(wenzi) followed by `hou`; wenzi 0 when the check passed.
struct Xiaoxi {
    int wenzi = 0;
    const char* hou = "";
    bool ok() const { return wenzi == 0; }
    std::string text() const;  // reads the current text table
};

}  // namespace bj::unfold
