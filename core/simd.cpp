#include "core/simd.h"

#include "core/simd_config.h"

namespace quorvane {
namespace {

SimdLevel detect() {
#if QUORVANE_X86
    // The compiler's run-time check asks cpuid for AVX2 and the system (xgetbv) for the
    // saving of the wide registers, without which AVX2 code would fault.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    return SimdLevel::Sse2;
#else
    return SimdLevel::Scalar;
#endif
}

}  // namespace

SimdLevel best_simd_level() {
    static const SimdLevel level = detect();
    return level;
}

std::vector<SimdLevel> runnable_simd_levels() {
    std::vector<SimdLevel> levels{SimdLevel::Scalar};
    const SimdLevel best = best_simd_level();
    if (best >= SimdLevel::Sse2) levels.push_back(SimdLevel::Sse2);
    if (best >= SimdLevel::Avx2) levels.push_back(SimdLevel::Avx2);
    return levels;
}

const char* simd_level_name(SimdLevel level) {
    switch (level) {
        case SimdLevel::Scalar: return "scalar";
        case SimdLevel::Sse2: return "SSE2";
        case SimdLevel::Avx2: return "AVX2";
    }
    return "?";
}

}  // namespace quorvane
