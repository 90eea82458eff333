#include <gtest/gtest.h>

#include "core/refresh_rate.h"

namespace quorvane {
namespace {

TEST(RefreshRate, TheReportedRateOrSixtyWhereItIsUnknown) {
    struct Case {
        uint32_t reported;
        int hz;
    };
    const Case cases[] = {{0, 60}, {1, 60}, {2, 2}, {59, 59}, {60, 60}, {120, 120},
                          {144, 144}, {240, 240}, {5000, 60}};
    for (const Case& c : cases) EXPECT_EQ(refresh_rate_hz(c.reported), c.hz) << c.reported;
    EXPECT_EQ(refresh_period(60).count(), 16'666'666);
    EXPECT_EQ(refresh_period(144).count(), 6'944'444);
}

TEST(RefreshRate, ALateWaitSkipsTheRefreshesGoneAndKeepsTheGrid) {
    using namespace std::chrono_literals;
    using Time = std::chrono::steady_clock::time_point;
    const auto period = refresh_period(60);
    const Time t0{1s};
    // On time: the next instant.
    EXPECT_EQ(next_refresh(t0, t0 + 3ms, period), t0 + period);
    // Exactly at the next instant: that one is gone, the one after it comes.
    EXPECT_EQ(next_refresh(t0, t0 + period, period), t0 + 2 * period);
    // Late by two and a half refreshes: two are skipped, and the grid's phase stays.
    const Time next = next_refresh(t0, t0 + period * 5 / 2, period);
    EXPECT_EQ(next, t0 + 3 * period);
    EXPECT_EQ((next - t0) % period, 0ns);
}

}  // namespace
}  // namespace quorvane
