// A note as a PDF prints it: a line at a time where its box wraps it, each line at the box's left edge, one
// below the other, the first at the box's top left. A PDF's text reader gives the words in an order of its own,
// and may put a word that is not the note's (a caption beside it) between two of its lines: the lines are read
// where they stand, each made of whole words of the reader, so that a note is not found in another one whose
// text holds its own (注1 in 注10), nor in a word printed elsewhere on the page.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/pdf_words.h"

namespace sequence {

using PdfWord = support::PdfWord;

// A note's text as its lines read one after the other (a note typed in lines holds line breaks).
inline std::string oneLine(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }), s.end());
    return s;
}

// Where a note's box puts the note's first line in the PDF: its top left in points from the page's top left.
struct NoteAt {
    double x = 0, y = 0;
};
// How far from its box's place a note may start, in points: the reader measures a word from its font's outline,
// the sheet from the box's edge, and the box goes to the PDF by whole twips.
constexpr double kNoteNear = 2;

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

// A note the user typed: its text and where its box puts it.
struct NoteBox {
    std::string text;
    NoteAt at;
};

// The reader joins texts that stand close on one line into one word: notes the user put over or against each
// other come out as one ("注2注3"), as high as both together. Such a word is parted where another of the notes
// begins inside it, at that note's place; a part that begins where a note does stands as high as that note.
inline std::vector<PdfWord> partedAtNotes(std::vector<PdfWord> words, const std::vector<NoteBox>& notes) {
    const auto beginsAt = [](const NoteBox& n, const PdfWord& w) {
        return std::fabs(n.at.x - w.x0) <= kNoteNear && n.at.y >= w.y0 - kNoteNear && n.at.y <= w.y1;
    };
    std::vector<bool> parted(words.size(), false);
    for (size_t i = 0; i < words.size(); ++i) {
        for (const NoteBox& n : notes) {
            PdfWord& w = words[i];
            const size_t at = n.text.empty() ? std::string::npos : w.text.find(n.text, 1);
            if (at == std::string::npos || n.at.x <= w.x0 + kNoteNear || n.at.x >= w.x1 || n.at.y < w.y0 - kNoteNear ||
                n.at.y > w.y1)
                continue;
            PdfWord rest{w.text.substr(at), n.at.x, w.y0, w.x1, w.y1};
            w.text.resize(at);
            w.x1 = n.at.x;
            parted[i] = true;
            words.push_back(std::move(rest));
            parted.push_back(true);
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        if (!parted[i]) continue;
        PdfWord& w = words[i];
        for (const NoteBox& n : notes)
            if (n.text.rfind(w.text, 0) == 0 && beginsAt(n, w)) {
                const double h = w.y1 - w.y0, y0 = std::max(w.y0, n.at.y);
                w.y1 = std::min(w.y1, y0 + h), w.y0 = y0;
                break;
            }
    }
    return words;
}

// Whether the words hold the note (a text without spaces) at its box's place: its first word begins at `at`, and
// it and every word after it is the next whole part of the note, on its line or on the line below.
inline bool notePrinted(const std::vector<PdfWord>& words, const std::string& note, NoteAt at) {
    if (note.empty()) return true;
    for (const PdfWord& w : words) {
        if (w.text.empty() || note.compare(0, w.text.size(), w.text) != 0) continue;
        if (std::fabs(w.x0 - at.x) > kNoteNear || std::fabs(w.y0 - at.y) > kNoteNear) continue;
        if (detail::restFrom(words, w, w.x0, note.substr(w.text.size()))) return true;
    }
    return false;
}

}  // namespace sequence
