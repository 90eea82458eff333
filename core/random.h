#pragma once
// The slideshow's one random generator: PCG32 (a permuted congruential generator with
// 64-bit state and 32-bit output) behind the small interface the slideshow needs:
// reseed from the clock once per run, then draw uniform integers in 0..n-1.
#include <cstdint>

namespace quorvane {

class RandomGenerator {
public:
    RandomGenerator() { seed(0); }
    explicit RandomGenerator(uint64_t value) { seed(value); }

    // Reseeds from the time of day (to the millisecond), a high-resolution tick count and
    // this object's address, so that two runs started in the same millisecond still differ.
    void randomize();

    // Reseeds to a fixed, reproducible sequence.
    void seed(uint64_t value);

    // A uniformly distributed integer in 0..n-1, without modulo bias (Lemire's
    // multiply-and-reject method). Returns 0 when n <= 0.
    int32_t random(int32_t n);

private:
    void seed(uint64_t state, uint64_t stream);
    uint32_t next();

    uint64_t state_ = 0;
    uint64_t increment_ = 1;  // always odd: selects one of 2^63 streams
};

}  // namespace quorvane
