// The plane point every layer shares, and the tolerances of the geometry, each named once. Pure: below every
// layer, so the computations, the drawing routines and the canvas's display list use the same point.
#pragma once
#include <cmath>

namespace bj {

// A point, or the vector between two: model millimetres or picture twips, as its user keeps them.
struct Dian {
    double x = 0, y = 0;
};
inline Dian operator+(Dian a, Dian b) { return {a.x + b.x, a.y + b.y}; }
inline Dian operator-(Dian a, Dian b) { return {a.x - b.x, a.y - b.y}; }
inline Dian operator*(Dian a, double k) { return {a.x * k, a.y * k}; }
// The length of a vector.
inline double chang(Dian a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// ---- tolerances -------------------------------------------------------------------------------------------
// Each keeps the value its uses have always had; the unit is that of the values compared.

// A length (mm or twips) under this is none: points this close are one point, a height this small no height.
inline constexpr double kLingchang = 0.0001;
// A vector this long or shorter (mm or twips) has no direction to go along.
inline constexpr double kWufangxiang = 0.00001;
// A line whose ends lie this close or closer to the same offset from another line (twips) is parallel to it.
inline constexpr double kPingxing = 0.0001;
// A line sent to the CAD program shorter than this (mm) is no edge: the two ends of a joined point pair.
inline constexpr double kWuchang = 1e-6;
// A dimension whose ends are less than this apart (twips) is not drawn.
inline constexpr double kBiaozhuZuiduan = 0.1;
// A side whose run is under this fraction of its rise is upright: its angle is taken as a right angle.
inline constexpr double kShuzhiBi = 0.01;
// Lines meeting at an angle whose sine is this or less are too near parallel to take a thickness across.
inline constexpr double kJiaoZhengxian = 0.1;
// The relative slack of the value floor: a value written with k decimals and stored a hair below them still
// floors to its own decimals.
inline constexpr double kQuzhengYuliang = 1e-9;
// The slack of the canvas's angle check: an angle a hair beyond a full turn by rounding is still one.
inline constexpr double kJiaoduYuliang = 1e-9;

}  // namespace bj
