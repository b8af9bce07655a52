// What the benchmarks' main needs of the benchmark sources.
#pragma once

namespace bench {

// Closes the family windows the benchmarks opened and removes their program folder; nothing when none ran.
// Called while the toolkit still runs: windows left to static destruction would outlive it.
void endProgram();

}  // namespace bench
