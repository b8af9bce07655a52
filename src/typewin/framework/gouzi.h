// Procedures of other subsystems that the family window and its shared procedures call. Each owner
// installs its procedure at start-up; an empty hook leaves the step out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class Form;
}

namespace bj {

class FamilyForm;
class ErrorTrap;

struct Gouzi {
    std::function<void()> huitu;                            // the draw command (Comhuitu)
    std::function<bool(int family, int component)> jisuan;  // whether a component computes its pattern
    std::function<void()> zongguanli;                       // the command dispatcher (azgl)
    std::function<void()> comshilicanshuclick;              // example values (Comshilicanshu)
    std::function<void()> comyhcsclick;                     // stored parameter sets (Comyhcs)
    std::function<void()> dyyla;                            // the print-preview page (dyyl)
    std::function<void()> pictxzbjs;                        // records the view centres of a moved view (drawing driver)
    std::function<void()> textzbdw;  // re-places the text boxes on the print page (drawing driver)
    std::function<int()> lkxiugai;   // 1 while the pattern outline has been edited
    // The print pages after a new sheet set-up: the drawing fitted inside the page frame (given the redraw),
    // any other draw of a print page kept whole at its edges as the fit keeps it, the drawing page's value
    // table back in the font size the user had before a fit; and the page placed on the screen once the
    // buttons are laid out (drawing driver).
    std::function<void(const std::function<void()>&)> yemianShiying;
    std::function<void()> yemianDingwei;
    // Sends lines 1..xianshu of the pattern outline (and, while it is unedited, arcs 1..hushu) to the CAD
    // drawing (the equal-parts fan in output mode 3; installed by installOutput).
    std::function<void(int16_t xianshu, int16_t hushu)> cadzubitu;
    // The active window's paper or orientation chosen anew on its parameter page: the print settings open for
    // it show the choice (installed by installOutput).
    std::function<void()> zhizhangGaibian;
    // The application shell's part (installZhuchuangkou): the main window while it is loaded (else nullptr),
    // one key of the settings file written, and the stored parameter sets written at once (a failure
    // recorded under the caller's trap).
    std::function<plat::Form*()> zhuchuangkou;
    std::function<void(const std::string& section, const std::string& key, const std::string& value)> xieShezhi;
    std::function<void(ErrorTrap& trap)> cunYhcs;
};
Gouzi& gouzi();

// Binds further handlers of a family window once it is built (menus, drawing commands, view buttons of
// other subsystems). Binders run, in the order added, at the end of every family window's load.
void addFamilyWindowBinder(std::function<void(FamilyForm&)> binder);
void runFamilyWindowBinders(FamilyForm& w);

}  // namespace bj
