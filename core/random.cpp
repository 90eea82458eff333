#include "core/random.h"

#include <chrono>

namespace quorvane {

namespace {

// SplitMix64's finaliser: spreads the few changing bits of a clock reading over all 64.
uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kDefaultStream = 0xDA3E39CB94B95BDBULL;

}  // namespace

void RandomGenerator::seed(uint64_t value) { seed(value, kDefaultStream); }

void RandomGenerator::seed(uint64_t state, uint64_t stream) {
    // The reference initialisation: choose the stream, advance once, add the seed,
    // advance again, so that nearby seeds give unrelated sequences.
    state_ = 0;
    increment_ = (stream << 1) | 1U;
    next();
    state_ += state;
    next();
}

void RandomGenerator::randomize() {
    using namespace std::chrono;
    const auto wall_ms =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const auto ticks = steady_clock::now().time_since_epoch().count();
    const auto address = reinterpret_cast<uintptr_t>(this);
    const uint64_t state = mix(static_cast<uint64_t>(wall_ms) ^ mix(static_cast<uint64_t>(ticks)));
    const uint64_t stream = mix(static_cast<uint64_t>(address) ^ mix(state));
    seed(state, stream);
}

uint32_t RandomGenerator::next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<uint32_t>(old >> 59U);
    return (xorshifted >> rotation) | (xorshifted << ((0U - rotation) & 31U));
}

int32_t RandomGenerator::random(int32_t n) {
    if (n <= 0) return 0;
    const auto range = static_cast<uint32_t>(n);
    // The high half of next() * range is uniform in 0..range-1 once the few low halves
    // that would over-represent some results are rejected.
    uint64_t product = uint64_t{next()} * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0U - range) % range;  // 2^32 mod range
        while (low < threshold) {
            product = uint64_t{next()} * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int32_t>(product >> 32U);
}

}  // namespace quorvane
