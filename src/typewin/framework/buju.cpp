/*
 * Layout arithmetic for the family windows: the thumbnail gallery grid, its pages and positions,
 * thumbnail captions, and the button bar's sizes and row flow. galleryGrid derives the columns,
 * rows and gaps that galleryPlaces and the page functions use. barMetrics gives the widths and
 * height that flowPlaces wraps over the screen width.
 */
#include "typewin/framework/buju.h"

#include <algorithm>
#include <cmath>

#include "platform/vb.h"

namespace bj {

GalleryGrid galleryGrid(double pmkuan, double SH, double T, double W, double H) {
    GalleryGrid g;
    const double A = SH - T - 1000;  // the height the gallery may use
    // Integer division on operands rounded to whole numbers, as the grid was always computed; a divisor
    // that rounds to 0 or less leaves one column or row.
    const double cw = std::nearbyint(W + 200), rh = std::nearbyint(H + 650);
    // Example: pmkuan 12000 and W 1800 give cw 2000 and C = 11800 / 2000, truncated to 5; gx then
    // spreads the spare 3000 over 6 gaps of 500.
    int64_t C = cw > 0 ? static_cast<int64_t>(std::nearbyint(pmkuan - 200) / cw) : 1;
    int64_t R = rh > 0 ? static_cast<int64_t>(std::nearbyint(A - 100) / rh) : 1;
    C = std::clamp<int64_t>(C, 1, 10000);
    R = std::clamp<int64_t>(R, 1, 10000);
    g.C = static_cast<int32_t>(C);
    g.R = static_cast<int32_t>(R);
    g.gx = (pmkuan - g.C * W) / (g.C + 1);
    g.gy = static_cast<float>((A - g.R * (H + 550)) / (g.R + 1));
    g.meiyeshu = g.C * g.R;
    return g;
}

// With m at most 1 every item starts a page; otherwise items 1, m+1, 2m+1 and so on do.
bool isPageStart(long i, int32_t m) { return m <= 1 || (i - 1) % m == 0; }

std::vector<Place> galleryPlaces(long n, const GalleryGrid& g, double W, double H, double T) {
    std::vector<Place> out;
    if (n <= 0) return out;
    out.reserve(static_cast<size_t>(n));
    double x = g.gx, y = g.gy + T;
    for (long i = 1; i <= n; ++i) {
        if (isPageStart(i, g.meiyeshu)) {
            y = g.gy + T;
            x = g.gx;
        }
        out.push_back({x, y});
        x += W + g.gx;
        // After every C-th item the row moves down by H + 550 + gy.
        if (i % std::max<int32_t>(g.C, 1) == 0) {
            x = g.gx;
            y += H + 100 + 450 + g.gy;
        }
    }
    return out;
}

int32_t galleryPageCount(long n, int32_t m) {
    if (m < 1) m = 1;
    // Ceiling division: 23 items at 10 a page make 3 pages, and no items still make one page.
    if (n <= 0) return 1;
    return static_cast<int32_t>((n + m - 1) / m);
}

Range galleryPage(long n, int32_t m, long page) {
    if (m < 1) m = 1;
    const int32_t pages = galleryPageCount(n, m);
    // A page out of range falls back to the first; n 23, m 10 and page 2 give items 21 to 23, and
    // with n 0 the first item, 1, exceeds the last, 0.
    if (page < 0 || page >= pages) page = 0;
    Range r;
    r.first = page * static_cast<long>(m) + 1;
    r.last = std::min<long>(n, (page + 1) * static_cast<long>(m));
    return r;
}

std::string thumbnailCaption(const std::string& name) {
    // Centres the name in 15 characters: a 5-character name gets (15-5)/2 = 5 spaces, plus 1 = 6;
    // a name of 14 or more characters gets none.
    long p = (15 - plat::Len(name)) / 2;  // the fraction dropped
    if (p < 0) p = 0;
    if (p > 0) ++p;
    return plat::Space(p) + name;
}

std::string thumbnailTwoLines(const std::string& name, const std::function<bool(const std::string&)>& fits) {
    const long n = plat::Len(name);
    auto lines = [&](long cut) {
        return std::pair{plat::Trim(plat::Mid(name, 1, cut)), plat::Trim(plat::Mid(name, cut + 1))};
    };
    long cut = 0;  // characters on the first line
    for (long i = 2; i < n; ++i) {
        if (plat::Mid(name, i, 1) != " ") continue;
        // Takes the blank nearest the middle, keeping the earlier one on a tie; cut counts the
        // characters before it.
        if (cut == 0 || std::abs(2 * (i - 1) - n) < std::abs(2 * cut - n)) cut = i - 1;
    }
    if (cut > 0) {
        const auto [a, b] = lines(cut);
        if (!fits || (fits(a) && fits(b))) return a + "\r\n" + b;
    }
    // Half-width cells before each character; a CJK character takes two.
    std::vector<long> cells{0};
    // Used when no blank splits the name or a line does not fit: a character of more than one byte
    // counts two cells, and the break with the shorter longer line wins, so three such characters
    // split after the second.
    for (long i = 1; i <= n; ++i) cells.push_back(cells.back() + (plat::Mid(name, i, 1).size() > 1 ? 2 : 1));
    long best = (n + 1) / 2, longest = cells[static_cast<size_t>(n)] + 1;
    for (long c = 1; c < n; ++c) {
        const long l =
            std::max(cells[static_cast<size_t>(c)], cells[static_cast<size_t>(n)] - cells[static_cast<size_t>(c)]);
        if (l <= longest) {  // on a tie the later break: the first line the longer
            longest = l;
            best = c;
        }
    }
    const auto [a, b] = lines(best);
    return a + "\r\n" + b;
}

BarMetrics barMetrics(double pmkuan, double screenW, double screenH) {
    BarMetrics m;
    // Above 13000 the bar uses smaller fractions of the screen width; the height is always 3.1% of
    // the screen height.
    m.wide = pmkuan > 13000;
    m.H = 0.031 * screenH;
    if (m.wide) {
        m.narrow = screenW / 28;
        m.medium = screenW / 22;
        m.wideW = screenW / 21;
    } else {
        m.narrow = screenW / 22;
        m.medium = screenW / 19;
        m.wideW = screenW / 16;
    }
    return m;
}

std::vector<Place> flowPlaces(const std::vector<double>& widths, const std::vector<bool>& shown, float pmkuan,
                              double H) {
    std::vector<Place> out(widths.size());
    double x = 0, y = 0;
    const float limit = static_cast<float>(pmkuan - 100);
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i >= shown.size() || !shown[i]) continue;
        // A button reaching pmkuan - 100 starts a new row at x 0, even when it is the first button
        // of its row; hidden buttons get no place of their own.
        if (static_cast<float>(x + widths[i]) < limit) {
            out[i] = {x, y};
            x += widths[i];
        } else {
            y += H;
            out[i] = {0, y};
            x = widths[i];
        }
    }
    return out;
}

}  // namespace bj
