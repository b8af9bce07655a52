// Colours the classic way: a long 0x00BBGGRR, or a system colour 0x800000nn (button face, window …).
#pragma once
#include <cstdint>

#include "platform/errors.h"

namespace plat {

using Color = long;

constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color vbBlack = 0x000000;
constexpr Color vbRed = 0x0000FF;
constexpr Color vbGreen = 0x00FF00;
constexpr Color vbYellow = 0x00FFFF;
constexpr Color vbBlue = 0xFF0000;
constexpr Color vbMagenta = 0xFF00FF;
constexpr Color vbCyan = 0xFFFF00;
constexpr Color vbWhite = 0xFFFFFF;

// System colours: the high bit marks an index into the desktop's colour scheme.
constexpr Color vbButtonFace = static_cast<Color>(0x8000000FL);
constexpr Color vbButtonText = static_cast<Color>(0x80000012L);
constexpr Color vbWindowBackground = static_cast<Color>(0x80000005L);
constexpr Color vbWindowText = static_cast<Color>(0x80000008L);
constexpr Color vbHighlight = static_cast<Color>(0x8000000DL);
constexpr Color vbInfoBackground = static_cast<Color>(0x80000018L);
constexpr bool isSystemColor(Color c) { return (c & 0x80000000L) != 0; }

// The standard 16-colour palette (QBColor); n outside 0..15 raises 5.
inline Color qbColor(int n) {
    static constexpr Color table[16] = {RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
                                        RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
                                        RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
                                        RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
    if (n < 0 || n > 15) raiseError(errInvalidCall);
    return table[n];
}

// A system colour resolved to its RGB value in the classic default scheme (plain colours pass through).
Color resolveColor(Color c);

}  // namespace plat
