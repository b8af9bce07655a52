// The value floors and the texts of shown values: plain arithmetic, shared with the pattern computations.
#include <algorithm>
#include <cmath>

#include "dims/quzheng.h"
#include "platform/vb.h"
#include "unfold/dian.h"

namespace bj {

double quzheng(double x, int k) {
    const double f = std::pow(10.0, k);
    const double y = x * f;
    return std::floor(y + kQuzhengYuliang * std::max(1.0, std::fabs(y))) / f;
}

double quzheng1(double x) { return quzheng(x, 1); }
double quzheng2(double x) { return quzheng(x, 2); }

std::string xianshiShu(double v) {
    std::string s = plat::CStr(v);
    const size_t dian = s[0] == '-' ? 1 : 0;
    if (s.size() > dian && s[dian] == '.') s.insert(dian, "0");
    return s;
}

std::string xianshiShuFuhao(double v) { return v < 0 ? xianshiShu(v) : " " + xianshiShu(v); }

std::string quzhengWenben(double x, int k) { return xianshiShu(quzheng(x, k)); }

}  // namespace bj
