// The arithmetic of the family window's layout: the gallery grid and its pages, the thumbnail captions,
// and the flow of the command-button bar. Pure functions, so screens of any size can be checked.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bj {

// The gallery grid on a screen: columns, rows, gaps and thumbnails per page.
struct GalleryGrid {
    int32_t C = 1;         // columns, at least 1
    int32_t R = 1;         // rows, at least 1
    double gx = 0;         // horizontal gap
    float gy = 0;          // vertical gap
    int32_t meiyeshu = 1;  // thumbnails per page, C x R
};

// pmkuan: screen width; SH: screen height; T: gallery top margin; W, H: size of the first thumbnail.
// Even a screen too small for one thumbnail gets one column and one row, so no page is empty and
// nothing divides by zero.
GalleryGrid galleryGrid(double pmkuan, double SH, double T, double W, double H);

// True when thumbnail i (1-based) is the first of a gallery page of m thumbnails.
bool isPageStart(long i, int32_t m);

struct Place {
    double left = 0;
    double top = 0;
};

// Top-left corners of thumbnails 1..n: each page starts at (gx, gy + T) and fills rows of C from the left.
std::vector<Place> galleryPlaces(long n, const GalleryGrid& g, double W, double H, double T);

// Gallery pages: n components, m per page. Page p (0-based) holds components p*m+1 .. min((p+1)*m, n).
int32_t galleryPageCount(long n, int32_t m);
struct Range {
    long first = 1;
    long last = 0;
};
Range galleryPage(long n, int32_t m, long page);

// The caption under a thumbnail: the name with p leading blanks, p = (15 - length) \ 2, none when
// negative, one more when above 0.
std::string thumbnailCaption(const std::string& name);

// A name too long for one line under its thumbnail, as two lines joined by CR LF: broken at the blank
// nearest the middle where the name has one and both its lines fit (fits, when given, says whether a line
// does), else where the longer line is shortest in half-width cells (the first line the longer on a tie).
std::string thumbnailTwoLines(const std::string& name, const std::function<bool(const std::string&)>& fits = nullptr);

// ---- command-button bar -------------------------------------------------------------------------
struct BarMetrics {
    bool wide = false;  // pmkuan > 13000
    double H = 0;       // button height
    double narrow = 0, medium = 0, wideW = 0;
};
// pmkuan decides the class; the widths come from the screen width, the height from the screen height.
BarMetrics barMetrics(double pmkuan, double screenW, double screenH);

// Flow placement: each shown button takes the next place of the row while it ends before pmkuan - 100
// (compared in single precision); otherwise it starts a new row at the left edge, H further down.
// Hidden buttons get no place (left/top 0).
std::vector<Place> flowPlaces(const std::vector<double>& widths, const std::vector<bool>& shown, float pmkuan,
                              double H);

}  // namespace bj
