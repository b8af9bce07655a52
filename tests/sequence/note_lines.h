// A note as a PDF prints it: a line at a time where its box wraps it, each line at the box's left edge, one
// below the other. A PDF's text reader gives the words in an order of its own, and may put a word that is not
// the note's (a caption beside it) between two of its lines: the lines are read where they stand.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/pdf_words.h"

namespace sequence {

using PdfWord = support::PdfWord;

inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) { return support::readPdfWords(pdf).words; }

namespace detail {
// The rest of a note after word `from` of a line that starts at x: on the same line right after it (the reader
// may part a line into words), or on the next line at the same left edge, within a line's height or so below.
inline bool restFrom(const std::vector<PdfWord>& words, const PdfWord& from, double x, const std::string& rest) {
    if (rest.empty()) return true;
    const double h = from.y1 - from.y0;
    for (const PdfWord& w : words) {
        if (&w == &from || w.text.empty() || rest.compare(0, w.text.size(), w.text) != 0) continue;
        const bool sameLine = std::fabs(w.y0 - from.y0) < h / 3 && w.x0 >= from.x1 - 1 && w.x0 <= from.x1 + h;
        const bool nextLine = std::fabs(w.x0 - x) <= 2 && w.y0 >= from.y0 + h / 2 && w.y0 <= from.y1 + 1.5 * h;
        if ((sameLine || nextLine) && restFrom(words, w, x, rest.substr(w.text.size()))) return true;
    }
    return false;
}
}  // namespace detail

// Whether the words hold the note (a text without spaces): in one word, or its lines one below the other.
inline bool notePrinted(const std::vector<PdfWord>& words, const std::string& note) {
    if (note.empty()) return true;
    for (const PdfWord& w : words) {
        if (w.text.find(note) != std::string::npos) return true;
        if (!w.text.empty() && note.compare(0, w.text.size(), w.text) == 0 &&
            detail::restFrom(words, w, w.x0, note.substr(w.text.size())))
            return true;
    }
    return false;
}

}  // namespace sequence
