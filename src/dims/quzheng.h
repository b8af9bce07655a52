// The value floors every shown length goes through, and the texts of shown values. Pure arithmetic of the
// calculation library: any layer may read a value as the drawings show it.
#pragma once
#include <string>

namespace bj {

// Every shown value goes through one floor: x cut down to k decimals, floor(y + 1e-9 max(1, |y|)) / 10^k
// with y = x 10^k, so that the same length reads the same in every view and table. The tolerance takes
// up binary noise only (2.3 x 100 comes out 229.99999999999997; a generator of exactly 250 mm computed
// through a cosine comes out 249.9999999925); beyond it the value is cut, never rounded: 249.96 gives
// 249.9 with one decimal, -1.23 gives -1.3.
double quzheng(double x, int k);
double quzheng1(double x);  // k = 1
double quzheng2(double x);  // k = 2
// The text of a shown value: the shortest decimal form, "0" before the point of a value between -1 and 1
// ("0.37", "-0.37"), no leading blank; the second form puts a blank in place of the plus sign, as the
// dimension and table texts line up their values.
std::string xianshiShu(double v);
std::string xianshiShuFuhao(double v);
// x cut down to k decimals, as shown.
std::string quzhengWenben(double x, int k);

}  // namespace bj
