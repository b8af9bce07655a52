// A PDF's first page and its words as poppler's pdftotext -bbox reads them, for the tests that look for a
// text where it was printed.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/command_output.h"

namespace support {

// A word and its box in points from the page's top left.
struct PdfWord {
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The page in points and its words in the reader's order.
struct PdfPage {
    double pageW = 0, pageH = 0;
    std::vector<PdfWord> words;
};

// The reader writes its words as XHTML: a word's &, < and > come back as they were printed.
inline std::string pdfUnescaped(std::string s) {
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&apos;", "'"},
                                   {"&amp;", "&"}})
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

inline PdfPage readPdfWords(const std::filesystem::path& pdf) {
    PdfPage r;
    const std::string xml = commandOutput("/usr/bin/pdftotext -bbox '" + pdf.string() + "' -");
    const auto attr = [&](size_t at, const char* a) {
        double v = 0;
        const size_t p = xml.find(a, at);
        if (p != std::string::npos) std::sscanf(xml.c_str() + p + std::strlen(a), "%lf", &v);
        return v;
    };
    if (const size_t page = xml.find("<page "); page != std::string::npos)
        r.pageW = attr(page, "width=\""), r.pageH = attr(page, "height=\"");
    for (size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
        const size_t b = xml.find('>', at) + 1, e = xml.find("</word>", b);
        r.words.push_back({pdfUnescaped(xml.substr(b, e - b)), attr(at, "xMin=\""), attr(at, "yMin=\""),
                           attr(at, "xMax=\""), attr(at, "yMax=\"")});
    }
    return r;
}

// Where a PDF holds the drawing page's sheet (w x h twips): from 5 mm inside the paper's corner, shrunk evenly
// where it is larger than the paper less 5 mm at every edge, never enlarged. A point of the sheet at (x, y)
// twips stands at (x0 + x * k / 20, y0 + y * k / 20) points.
struct SheetOnPage {
    double x0 = 0, y0 = 0, k = 1;
};
inline SheetOnPage drawingSheetOnPage(const PdfPage& p, double w, double h) {
    const double b = 5 * 72 / 25.4;
    SheetOnPage r{b, b, 1};
    if (w > 0 && h > 0) r.k = std::min({1.0, (p.pageW - 2 * b) * 20 / w, (p.pageH - 2 * b) * 20 / h});
    return r;
}

}  // namespace support
