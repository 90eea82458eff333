#pragma once
// Rounding as the slideshow's arithmetic needs it: extended precision (x87 80-bit,
// 64-bit mantissa), halves to the even neighbour, results clamped into 32 bits so that
// an absurd setting can never overflow.
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvane {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the placement and cell arithmetic needs 80-bit extended precision");

using Extended = long double;

// The extended-precision value nearest to 0.01 (and 0.0025): a literal with the L suffix
// is rounded once, to the nearest long double.
inline constexpr Extended kHundredth = 0.01L;
inline constexpr Extended kCellFactor = 0.0025L;

// Nearest integer, halves to even (the default rounding mode), clamped to int32.
inline int32_t nearest(Extended x) {
    const Extended r = std::nearbyint(x);
    if (!(r >= -2147483648.0L)) return std::numeric_limits<int32_t>::min();  // also NaN
    if (r > 2147483647.0L) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// Integer part: truncation toward zero, clamped to int32.
inline int32_t integer_part(Extended x) {
    const Extended t = std::trunc(x);
    if (!(t >= -2147483648.0L)) return std::numeric_limits<int32_t>::min();
    if (t > 2147483647.0L) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

// A 32-bit signed product as a 32-bit machine would form it: wraps instead of
// overflowing into undefined behaviour.
inline int32_t product32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace quorvane
