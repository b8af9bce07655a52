// The AutoCAD link: connecting on demand, the AutoCAD output command, and the transfer of the current
// pattern outline's lines and arcs into the model space of the active drawing.
#pragma once
#include <cstdint>
#include <string>

namespace bj {

// Connects now (menu ljcad): creates the application of the chosen version, shows it, maximises its
// document.
void cadlianjie();
// The AutoCAD output command (button ComCAD): redraws the current view once in output mode 3.
void comCADclick();
// Sends lines 1..xianshu and, while the outline is unedited, arcs 1..hushu of lunkuo to AutoCAD, every x
// shifted by xpianyi millimetres; connects first when needed. Component procedures call it in output
// mode 3 with lunkuo.lkxianshu and lunkuo.lkhushu.
void cadzubitu(int16_t xianshu, int16_t hushu, double xpianyi);

// The ProgID of a version number 0..4, empty for any other.
std::string cadProgId(int banben);
// The year label of a version number 0..4 ("2002" .. "2007"), empty for any other.
std::string cadNianLabel(int banben);

}  // namespace bj
