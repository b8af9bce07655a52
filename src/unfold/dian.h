// The plane point every layer shares. Pure: below every layer, so the computations, the drawing routines and
// the canvas's display list use the same point.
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

}  // namespace bj
