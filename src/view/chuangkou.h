// How the drawing view reaches the active family window: its controls by name and its public
// operations, always through gongzuozt.dqchuangkou.
#pragma once
#include <functional>

namespace plat {
class Form;
}

namespace bj {

// The active family window's form; no window raises 91.
plat::Form& dqck();
// Its drawing driver and its command entry.
void dqckBjzkt();
void dqckAzgl();

// A stand-in for the active window (tests, and windows built outside the family-window class).
struct DqChuangkou {
    std::function<plat::Form*()> form;
    std::function<void()> bjzkt;
    std::function<void()> azgl;
};
// Installs the stand-in; an empty one goes back to gongzuozt.dqchuangkou.
void setDqChuangkou(DqChuangkou c);

}  // namespace bj
