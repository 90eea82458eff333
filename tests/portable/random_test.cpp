#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {
namespace {

std::vector<int32_t> draws(RandomGenerator& generator, int32_t n, int count) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(generator.random(n));
    return out;
}

TEST(RandomGenerator, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    RandomGenerator a(42), b(42), c(43);
    const auto first = draws(a, 1000000, 64);
    EXPECT_EQ(first, draws(b, 1000000, 64));
    EXPECT_NE(first, draws(c, 1000000, 64));
}

TEST(RandomGenerator, DrawsStayInRange) {
    RandomGenerator generator(7);
    for (const int32_t n : {1, 2, 3, 10, 300, 160000, 1610612736, 2147483647}) {
        int32_t lowest = n;
        int32_t highest = -1;
        for (int i = 0; i < 20000; ++i) {
            const int32_t r = generator.random(n);
            ASSERT_GE(r, 0) << "n=" << n;
            ASSERT_LT(r, n) << "n=" << n;
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        if (n <= 300) {  // small ranges are hit at both ends
            EXPECT_EQ(lowest, 0) << "n=" << n;
            EXPECT_EQ(highest, n - 1) << "n=" << n;
        }
    }
}

TEST(RandomGenerator, EmptyOrNegativeRangeGivesZero) {
    RandomGenerator generator(3);
    for (const int32_t n : {0, -1, -300}) EXPECT_EQ(generator.random(n), 0) << "n=" << n;
}

TEST(RandomGenerator, SmallRangeIsUniform) {
    // 300000 draws of 0..299: Pearson's chi-square with 299 degrees of freedom has mean
    // 299 and standard deviation about 24.5; a seeded run must land well inside 5 sigma.
    RandomGenerator generator(2024);
    std::array<int, 300> histogram{};
    for (int i = 0; i < 300000; ++i) ++histogram[static_cast<std::size_t>(generator.random(300))];
    double chi2 = 0;
    for (const int count : histogram) chi2 += (count - 1000.0) * (count - 1000.0) / 1000.0;
    EXPECT_LT(chi2, 420.0);
    EXPECT_GT(chi2, 190.0);  // suspiciously even counts would mean a broken generator too
}

TEST(RandomGenerator, LargeRangeHasNoModuloBias) {
    // With n = 1.5 * 2^30, taking a 32-bit value modulo n would put the lower half of the
    // range at 56 % instead of 50 %.
    constexpr int32_t n = 1610612736;
    RandomGenerator generator(11);
    int below_half = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) below_half += generator.random(n) < n / 2 ? 1 : 0;
    const double fraction = static_cast<double>(below_half) / kDraws;
    EXPECT_GT(fraction, 0.49);
    EXPECT_LT(fraction, 0.51);
}

TEST(RandomGenerator, RandomizeLeavesTheFixedSequence) {
    RandomGenerator seeded(0);
    const auto fixed = draws(seeded, 1000000, 16);

    RandomGenerator a(0), b(0);
    a.randomize();
    b.randomize();
    const auto from_a = draws(a, 1000000, 16);
    EXPECT_NE(from_a, fixed);
    EXPECT_NE(from_a, draws(b, 1000000, 16));  // two generators, two sequences

    a.seed(0);  // seeding after randomize goes back to the reproducible sequence
    EXPECT_EQ(draws(a, 1000000, 16), fixed);
}

}  // namespace
}  // namespace quorvane
