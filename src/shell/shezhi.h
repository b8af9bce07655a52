// The settings file "bjshezhi.ini" beside the program: its path, the key reader that writes a missing
// key back with its default, the direct writer, and the start-up's reading of the settings.
#pragma once
#include <string>

namespace bj {

class ErrorTrap;

// The program's folder & "\" & name & ".ini".
std::string appprofilename(const std::string& name);
// The settings file's path: the program's folder & "\bjshezhi.ini".
std::string shezhiPath();

// Reads [section] key; a missing or empty key is written back with def and def is returned. The write-back
// leaves a value another run of the program gave the key since it was read.
std::string getinis(const std::string& section, const std::string& key, const std::string& def);

// Writes one key of the settings file; a refused write is ignored (the run keeps its values in memory). A key
// another run's lock kept out of the file goes with the next write, the exit's at the latest.
void xieShezhi(const std::string& section, const std::string& key, const std::string& value);

// Start-up: the twenty title-block font sizes (whole numbers, at least 10, at most what the row-height
// table holds), each read under the caller's trap.
void duBiaotilanZihao(ErrorTrap& trap);
// Start-up: removes the temporaries that writes of the file cut off in an earlier run left, then reads
// [qidong] shoucicad, [wangzhi] yueheng, [qidong] kaijidonghua, [qidong] guanjidonghua,
// [yuyan] ztyuyan, [CADbanben] banbenxuhao, in that order, each under the caller's trap.
void duShezhiXiang(ErrorTrap& trap);

// Exit: writes every title-block font size as decimal text, in one write with the keys earlier writes of the
// run could not put in the file. Keys that another run's lock still keeps out are lost with the run: the
// user is told.
void xieBiaotilanZihao(ErrorTrap& trap);

}  // namespace bj
