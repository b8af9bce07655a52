// The page layout of the active family window for the current page state.
#pragma once

namespace bj {
void kjsza();
}
