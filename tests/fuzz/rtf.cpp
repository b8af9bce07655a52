// Rich text read from any bytes, edited, written as RTF and read again: the text and every character's
// format survive the write and the read, and a file the program wrote is written again unchanged.
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/errors.h"
#include "platform/rtf.h"

namespace {
bool sameRuns(const plat::RichDoc& a, const plat::RichDoc& b) {
    const std::vector<plat::RichRun> x = a.runs(), y = b.runs();
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].text != y[i].text || !(x[i].fmt == y[i].fmt)) return false;
    return true;
}

// Characters a document keeps: tab, line break and paragraph end among the controls.
std::u32string shown(const std::u32string& s) {
    std::u32string out;
    for (char32_t c : s)
        if ((c >= 0x20 && c != 0x7F) || c == U'\t' || c == U'\v' || c == U'\r' || c == U'\n') out.push_back(c);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    // Eight bytes steer one edit: where, how long, and which format it sets; the rest is the content.
    const uint8_t* op = data;
    const std::string_view content(reinterpret_cast<const char*>(data) + 8, size - 8);
    plat::RichDoc doc;
    if (op[0] & 1) {
        doc.loadRtf(content);
    } else {
        doc.setText(content);
    }

    const long len = doc.length();
    doc.setSelStart(len ? op[1] % (len + 1) : 0);
    doc.setSelLength(op[2]);
    switch (op[3] % 6) {
    case 0: doc.setSelFontSize((op[4] % 120 + 1) / 2.0); break;
    case 1: doc.setSelColor(plat::rgbToBgr(op[4], op[5], op[6])); break;
    case 2: doc.setSelBold(op[4] & 1); break;
    case 3: doc.setSelItalic(op[4] & 1); break;
    case 4: doc.setSelUnderline(op[4] & 1); break;
    case 5: doc.setSelAlignment(op[4] % 3); break;
    }
    if (op[7] & 1) doc.setSelText(std::string(content.substr(0, op[7] % 16)));

    const std::string rtf = doc.toRtf();
    plat::RichDoc back;
    back.loadRtf(rtf);
    FUZZ_EXPECT(shown(back.chars()) == shown(doc.chars()));
    // Other control characters have no place in a document file; where there were none, nothing changed.
    if (shown(doc.chars()) == doc.chars()) FUZZ_EXPECT(sameRuns(back, doc));
    // A file the program wrote, read and written again, is the same file (a colour the edit left unused may
    // drop out of the first one's table).
    const std::string second = back.toRtf();
    plat::RichDoc third;
    third.loadRtf(second);
    const std::string again = third.toRtf();
    if (again != second) std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", second.c_str(), again.c_str());
    FUZZ_EXPECT(again == second);
    return 0;
}
