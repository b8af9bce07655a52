// Writes an RTF document from a small line markup. The input is already in the target code page
// (GBK for the Chinese documents), so the tool works on bytes: every byte above 0x7F becomes \'hh.
//
// Markup, one element per line:
//   "= text"    document title        "== text"   section heading     "=== text"  sub-heading
//   "- text"    list item             ""          ignored             other       body paragraph
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", c);
            out += buf;
        } else if (c == '\t') {
            out += "\\tab ";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kestrune_rtfgen <markup> <out.rtf> chinese|latin\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const bool chinese = std::string(argv[3]) == "chinese";

    std::ostringstream rtf;
    if (chinese) {
        // Font 0 is SimSun (宋体) written in GBK, font 1 a Latin sans for digits and names.
        rtf << "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
               "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}";
    } else {
        rtf << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
               "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset0 Arial;}}";
    }
    // Colours: 1 black, 2 blue (titles), 3 dark red (headings), 4 dark green (sub-headings).
    rtf << "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red128\\green0\\blue0;"
           "\\red0\\green128\\blue0;}\r\n\\viewkind4\\uc1\r\n";

    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        if (startsWith(line, "=== ")) {
            rtf << "\\pard\\sb120\\sa60\\cf4\\b\\f0\\fs26 " << escape(line.substr(4)) << "\\b0\\par\r\n";
        } else if (startsWith(line, "== ")) {
            rtf << "\\pard\\sb240\\sa120\\cf3\\b\\f0\\fs32 " << escape(line.substr(3)) << "\\b0\\par\r\n";
        } else if (startsWith(line, "= ")) {
            rtf << "\\pard\\qc\\sb120\\sa240\\cf2\\b\\f0\\fs44 " << escape(line.substr(2)) << "\\b0\\par\r\n";
        } else if (startsWith(line, "- ")) {
            // A hanging bullet: the mark, a tab to the left indent, and the item's text lined up under itself.
            rtf << "\\pard\\li840\\fi-360\\sa60\\cf1\\f0\\fs24 \\bullet\\tab " << escape(line.substr(2)) << "\\par\r\n";
        } else {
            rtf << "\\pard\\fi480\\sa120\\cf1\\f0\\fs24 " << escape(line) << "\\par\r\n";
        }
    }
    rtf << "}\r\n";

    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << rtf.str();
        if (!out) {
            std::cerr << "cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
