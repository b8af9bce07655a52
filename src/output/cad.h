// The AutoCAD link: connecting on demand, the AutoCAD output command, and the transfer of the current
// pattern outline's lines and arcs into the model space of the active drawing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/cadlink.h"

namespace bj {

// Connects now (menu ljcad): creates the application of the chosen version, shows it, maximises its
// document, and tells the user the folder the drawings go to (or, when nothing could be created, the
// folder that failed).
void cadlianjie();
// The AutoCAD output command (button ComCAD): redraws the current view once in output mode 3.
void comCADclick();
// Sends lines 1..xianshu and, while no edit moved its points (lkbianguo 0), arcs 1..hushu of lunkuo to AutoCAD;
// connects first when needed. Every point goes at the coordinates the coordinate table lists for it
// (from the lowest x and y of the first part). Each edge goes once: no line of zero length, and while the
// arcs go, no line between neighbouring points of a stretch an arc draws (the skip ranges of the point
// groups). The outline is on layer "CUT", the fold lines (lkzhexianqi on) on the dashed layer "FOLD".
// After the transfer one message names the file written and says what is known at once: handed to the
// desktop's program for DXF files (whose answer comes later, see cadDakaiHuida), or no program found. It
// never waits for that program. Component procedures call it in output mode 3 with lunkuo.lkxianshu and
// lunkuo.lkhushu.
void cadzubitu(int16_t xianshu, int16_t hushu);
// Tells the user, once and with the file, the later answer of the desktop's program a drawing was handed
// to when it failed or found no program for DXF files. An opening that went well needs no word.
void cadDakaiHuida(const plat::CadFileReport& r);

// The ProgID of a version number 0..4, empty for any other.
std::string cadProgId(int banben);
// The year label of a version number 0..4 ("2002" .. "2007"), empty for any other.
std::string cadNianLabel(int banben);

}  // namespace bj
