// Computed values and outlines against a worked example a row, a point or a line at a time, so that a
// failure names the entry that is off and the line of the test that checked it.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "unfold/dian.h"

namespace support {

// Entries first, first + 1, ... of a table, each within tol of the worked value.
template <class Table>
::testing::AssertionResult rowNear(const Table& got, int first, std::initializer_list<double> want, double tol) {
    // Every entry that is off is named, not only the first.
    ::testing::AssertionResult r = ::testing::AssertionSuccess();
    int i = first;
    for (double w : want) {
        if (!(std::fabs(got[i] - w) <= tol)) {
            if (r) r = ::testing::AssertionFailure();
            r << "entry " << i << " is " << got[i] << ", not " << w << " +- " << tol << "; ";
        }
        ++i;
    }
    return r;
}

// A point at (x, y), each coordinate within tol.
template <class Point>
::testing::AssertionResult pointNear(const Point& p, double x, double y, double tol) {
    if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << "), not (" << x << ", " << y << ") +- " << tol;
}

// Point i of an outline with coordinate tables x and y at (wx, wy), each within tol.
template <class Outline>
::testing::AssertionResult outlinePointNear(const Outline& k, int i, double wx, double wy, double tol) {
    return pointNear(bj::Dian{k.x[i], k.y[i]}, wx, wy, tol) << " at point " << i;
}

// Line i of an outline with point tables qidian and zhongdian runs from point `from` to point `to`.
template <class Outline>
::testing::AssertionResult lineJoins(const Outline& k, int i, int from, int to) {
    if (k.qidian[i] == from && k.zhongdian[i] == to) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line " << i << " runs " << k.qidian[i] << "-" << k.zhongdian[i] << ", not "
                                         << from << "-" << to;
}

}  // namespace support
