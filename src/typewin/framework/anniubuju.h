// The command-button bar of the active family window, derived afresh from the shared state at every call.
#pragma once

namespace bj {
void anniubuju();
}
