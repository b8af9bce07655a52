// The walk's check that a PDF holds a note where its box puts it: a note printed a line at a time is found with a
// caption between its lines in the reader's order, and not found when one of its lines is missing or stands
// elsewhere, when the print holds it only inside a longer word (注1 in 注10), or away from its box. Notes the user
// put against each other, which the reader joins into one word, are each found at their own place.
#include <gtest/gtest.h>

#include "note_lines.h"

namespace sequence {
namespace {

TEST(NoteLines, ANotesLinesAreReadWhereTheyStand) {
    // 注12 printed in a narrow box whose top left goes to (100, 200): "注" there, "12" on the line below; the
    // view's caption "展开图" beside them, which the reader gives between the two.
    const PdfWord first{"注", 100, 200, 110, 210}, second{"12", 100.4, 212, 108, 222};
    const PdfWord caption{"展开图", 130, 205, 160, 215};
    struct Case {
        const char* what;
        std::vector<PdfWord> words;
        const char* note;
        bool found;
        NoteAt at = {100, 200};            // where the note's box puts it
        std::vector<NoteBox> beside = {};  // the other notes on the page
    };
    const Case cases[] = {
        {"its lines with a caption between them", {first, caption, second}, "注12", true},
        {"on one line", {caption, {"注12", 100, 200, 118, 210}}, "注12", true},
        {"its second line missing", {first, caption}, "注12", false},
        {"the second line elsewhere on the page", {first, caption, {"12", 300, 212, 308, 222}}, "注12", false},
        {"the second line above the first", {first, {"12", 100, 188, 108, 198}}, "注12", false},
        {"the second line a page height below", {first, {"12", 100, 400, 108, 410}}, "注12", false},
        {"three lines, the middle one missing", {{"注", 100, 200, 110, 210}, {"3", 100, 224, 106, 234}}, "注23", false},
        {"three lines",
         {{"注", 100, 200, 110, 210}, caption, {"2", 100, 212, 106, 222}, {"3", 100, 224, 106, 234}},
         "注23",
         true},
        {"a line the reader parts in two words",
         {{"注", 100, 200, 110, 210}, caption, {"1", 111, 200, 116, 210}},
         "注1",
         true},
        {"the rest of a line far to its right", {{"注", 100, 200, 110, 210}, {"1", 140, 200, 145, 210}}, "注1", false},
        // Where its box puts it, as the reader measures the word: a little off the box's edge.
        {"a fraction of a point off its box", {caption, {"注1", 100.6, 199.6, 113, 210}}, "注1", true},
        {"the note missing, another one printed", {caption, {"注2", 100, 200, 113, 210}}, "注1", false},
        {"only a note whose text holds its own (注10), at its box", {{"注10", 100, 200, 118, 210}}, "注1", false},
        {"only a note whose text holds its own (注10), elsewhere",
         {{"注10", 300, 200, 318, 210}},
         "注1",
         false,
         {100, 200},
         {{"注10", {300, 200}}}},
        {"its text in a longer word of the figure's", {{"注1125.3", 100, 200, 140, 210}}, "注1", false},
        {"26 mm right of its box", {caption, {"注1", 173.7, 200, 186.7, 210}}, "注1", false},
        {"5 mm below its box", {caption, {"注1", 100, 214.2, 113, 224.2}}, "注1", false},
        {"at another note's box, that note elsewhere",
         {{"注1", 300, 200, 313, 210}, {"注2", 100, 300, 113, 310}},
         "注1",
         false,
         {100, 200},
         {{"注2", {300, 200}}}},
        // Two notes the user put against each other, the second a little higher: one word of the reader.
        {"the left one of two notes read as one word",
         {{"注2注3", 100, 195, 127, 210}},
         "注2",
         true,
         {100, 200},
         {{"注3", {113.5, 195}}}},
        {"the right one of two notes read as one word",
         {{"注2注3", 100, 195, 127, 210}},
         "注3",
         true,
         {113.5, 195},
         {{"注2", {100, 200}}}},
        {"two notes read as one word, the other one away from its box",
         {{"注2注3", 100, 195, 127, 210}},
         "注3",
         false,
         {160, 195},
         {{"注2", {100, 200}}}},
    };
    for (const Case& c : cases) {
        std::vector<NoteBox> notes = c.beside;
        notes.push_back({c.note, c.at});
        EXPECT_EQ(notePrinted(partedAtNotes(c.words, notes), c.note, c.at), c.found) << c.what;
    }
}

}  // namespace
}  // namespace sequence
