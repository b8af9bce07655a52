// The drawing of a picture of the active window and its border, whichever control carries it.
#pragma once
#include <string>

namespace plat {
class Canvas;
class Form;
}  // namespace plat

namespace bj {

// The retained drawing of picture `name` of the form.
plat::Canvas& huabu(plat::Form& f, const std::string& name);
// Border style of picture `name` (0 none, 1 fixed single).
void tupianBiankuang(plat::Form& f, const std::string& name, int style);

}  // namespace bj
