// Connects every subsystem to the windows and hooks it serves; the program and the end-to-end tests start
// from the same set.
#pragma once

namespace bj {
void installSubsystems();
}
