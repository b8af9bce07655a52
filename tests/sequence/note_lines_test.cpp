// The walk's check that a PDF holds a note: a note printed a line at a time is found with a caption between its
// lines in the reader's order, and not found when one of its lines is missing or stands elsewhere.
#include <gtest/gtest.h>

#include "note_lines.h"

namespace sequence {
namespace {

TEST(NoteLines, ANotesLinesAreReadWhereTheyStand) {
    // 注12 printed in a narrow box: "注" at (100, 200), "12" on the line below; the view's caption "展开图" beside
    // them, which the reader gives between the two.
    const PdfWord first{"注", 100, 200, 110, 210}, second{"12", 100.4, 212, 108, 222};
    const PdfWord caption{"展开图", 130, 205, 160, 215};
    struct Case {
        const char* what;
        std::vector<PdfWord> words;
        const char* note;
        bool found;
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
    };
    for (const Case& c : cases) EXPECT_EQ(notePrinted(c.words, c.note), c.found) << c.what;
}

}  // namespace
}  // namespace sequence
