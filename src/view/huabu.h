// The drawing of a picture of the active window and its border, whichever control carries it.
#pragma once
#include <string>

#include "model/yangshi.h"

namespace plat {
class Canvas;
class Form;
}  // namespace plat

namespace bj {

// The retained drawing of picture `name` of the form.
plat::Canvas& huabu(plat::Form& f, const std::string& name);
// Border style of picture `name` (0 none, 1 fixed single).
void tupianBiankuang(plat::Form& f, const std::string& name, int style);

// Picture1 of the active family window, the picture every view and dimension draws on; with the pen of a
// style row (the parts bufen of it, yongYangshi).
plat::Canvas& tu1();
plat::Canvas& tu1(const Yangshi& y, unsigned bufen = kBufenQuan);

}  // namespace bj
