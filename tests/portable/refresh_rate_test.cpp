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

}  // namespace
}  // namespace quorvane
