#pragma once
// The instruction sets our pixel loops have paths for, and which of them this processor
// runs. Every path computes exactly the same integers; the wider ones only do more of
// them at once.
#include <vector>

namespace quorvane {

enum class SimdLevel {
    Scalar,  // plain C++, any processor
    Sse2,    // every x86 processor that runs Windows 8 or later (the 32-bit build needs it)
    Avx2,    // picked at run time where the processor and the system support it
};

// The widest level this processor and system run.
SimdLevel best_simd_level();
// Every level this processor runs, plainest first.
std::vector<SimdLevel> runnable_simd_levels();
const char* simd_level_name(SimdLevel level);

}  // namespace quorvane
