// The frame every computing component's procedure runs its recompute and its views in.
#pragma once
#include <initializer_list>

#include "typewin/framework/canshuhang.h"

namespace bj {
class ErrorTrap;
}

namespace bj::unfold {

using Chongsuan = bool (*)(ErrorTrap&);  // the recompute; false when a check failed
using Shitu = void (*)(ErrorTrap&);      // a view, or the choice of the current one

// Picked in the gallery (window state 1), the procedure defines the family's parameters and moves to
// parameter entry. Otherwise, under one error trap that records the row's location text, it recomputes
// when asked (kRecomputePending or kRecomputeAsked) and, unless the recompute reports a failed check, draws the current view
// with shitu.
void zujianGuocheng(int jiazu, const catalogue::Row& canshu, Chongsuan chongsuan, Shitu shitu);
// The same with the views listed by number: view n is shitu[n]; a view not listed draws nothing.
void zujianGuocheng(int jiazu, const catalogue::Row& canshu, Chongsuan chongsuan, std::initializer_list<Shitu> shitu);

}  // namespace bj::unfold
