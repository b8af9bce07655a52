// The command dispatcher of the family windows: the drawing-page buttons store a command word in
// gongzuozt.minglingci and the window's azgl runs it here. Also the procedures of other subsystems that
// the dispatcher, the draw command and the page buttons call; each owner installs its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Form;
}

namespace bj {

struct MinglingGouzi {
    std::function<void()> crtxttohuitu;   // leaves text-insert mode: editing boxes become fixed boxes
    std::function<void()> crtxt;          // the text-insert command (Comcrtxt)
    std::function<void()> zengtuyudo;     // composes the print sheet into Picdayin, sets dayintuhecheng 1
    std::function<void()> formdysz;       // shows the print-settings dialog modeless
    std::function<void()> savepm;         // saves the visible drawing; puts Comsavepm's colour back last
    std::function<void()> cadlianjie;     // connects to AutoCAD and shows the notice in Textcad
    std::function<void()> comCADclick;    // sends the pattern outline to AutoCAD (output mode 3)
    std::function<void()> kjzkxianshi;    // quick unfold of the requested view
    std::function<void()> zbsjwenben;     // the coordinate listing window
    std::function<void()> xszhebian;      // the edge-line coordinate editor
    std::function<void()> xiatuQingling;  // "xiatu": the pattern outline counts as not built (lkyijian 0)
    // Resets of neighbouring records that the draw command clears before the component runs (outline,
    // value-table, figure and dimension working values); run in the order added.
    std::vector<std::function<void()>> huituChongzhi;
};
MinglingGouzi& minglingGouzi();

// Leaves text-insert mode by whatever route: the notes being typed are committed into their fixed boxes
// (crtxttohuitu), so that no press drops what the user typed. With the mode off it only clears the flag.
void likaiCharu();

// Runs the command word gongzuozt.minglingci on the active family window.
void zongguanli();

// What a print press finds to print: the sheet ready, no sheet because the window shows no drawing page (its
// parameter page or gallery) or because none is active (or it was closed), a sheet that could not be
// composed, or a print still running (its file dialog or a message of it open), which takes no second press.
enum class Dayinzt { Hao, WuTuzhi, WuChuangkou, HechengShibai, DayinZhong };

// Makes Picdayin of the active window hold the sheet the window shows, composed now unless it is, as its print
// command does before the print settings open (a preview page becomes the print page first). Anything but
// Hao leaves nothing to print: nothing is done while the window shows no drawing page.
Dayinzt dayinZhunbei();

// Tells the user in a message box why a print press printed nothing; says nothing while the sheet is ready.
void dayinWuTishi(Dayinzt why);

// Takes back the sheet the print command composed for the print settings, when they close without
// printing, so that the layout page shows again with title-block cells that take typing. A sheet composed
// before the command (the preview), or after anything run since, stays as it is.
void dayinQuxiao();

// Takes the composed sheet of a print page back to its layout, as 排版 does, so that its title-block cells
// show and take typing again. Nothing while the active window shows no composed print page.
void dayintuShouhui();

// Composes the composed print sheet of the active window again from its layout, in the same place, so that
// it shows what its layout shows now. Nothing while the window shows no composed print page.
void dayintuChonghe();

// Takes the drawing page's composed sheet back to the drawing, as 绘图 does; the next print composes it anew.
// Nothing while the active window shows no composed sheet on its drawing page.
void huituyeShouhui();

// The file name the sheet bitmap is written under: ".bmp" is appended unless the name already ends in
// it, in any case.
std::string bmpWenjianming(const std::string& chosen);

// Asks for a file name (filter texts(92) "(*.bmp)") and writes Picdayin of w there as a bitmap, ".bmp"
// appended unless the name already ends in it (any case). Cancel writes nothing. A failed write is
// recorded under `weizhi` and the user is told. Returns true when a file was written.
bool baocunDayintu(plat::Form& w, const std::string& weizhi);

}  // namespace bj
