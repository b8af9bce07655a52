// The start-up's data steps (no windows): the catalogue, the start values, the settings, the text tables,
// the family files and the parameter sets; and the exit's two files.
#pragma once
#include <string>

namespace bj {

class ErrorTrap;

// Location text of the main window's start-up.
inline constexpr const char* kFormzhuaLoad = "  formzhua/form_load   Err.Number：";
// Location text of the exit.
inline constexpr const char* kFormzhuaTuichu = "  formzhua/tuichu   Err.Number：";

// Component counts and pattern-variant counts of the seven families.
void tianMulu();
// The component display names from the current text table.
void tianGjmingcheng();
// The catalogue summary line from the current text table.
std::string zuMulutongji();

// Every data step of the start-up in order, each under the start-up's trap: catalogue, display options,
// program folder, chushizhi, print and sheet defaults, title-block sizes, settings, text tables, workflow
// state, family files, parameter sets, component names, summary line. Windows are not touched.
void qidongShuju(ErrorTrap& trap);
// The same in the two halves the main window's load runs around showing the cover: up to the settings
// (all the cover needs), and from the text tables on.
void qidongShujuQian(ErrorTrap& trap);
void qidongShujuHou(ErrorTrap& trap);

// Language switch: when lang differs from yuyanhao, copies its table into wenzi and writes [yuyan]
// ztyuyan; returns false (nothing done) when it is already the language in use.
bool qiehuanYuyan(int lang);

// Exit: writes the title-block font sizes and the parameter sets.
void tuichuXieWenjian(ErrorTrap& trap);

}  // namespace bj
