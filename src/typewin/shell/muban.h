// The one control template every family window is built from: about 117 controls under the names the
// shared procedures reach them by. Control arrays hold only element 0; the window construction loads the
// rest at run time.
#pragma once

namespace plat {
class Form;
}

namespace bj {

// Adds the template's controls and menus to a fresh form.
void jianMuban(plat::Form& f);

}  // namespace bj
