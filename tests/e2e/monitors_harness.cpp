/*
 * Compares live captures of the monitors with the expected frames, polling until one pass finds
 * them all within tolerance, and otherwise reports the counts of the last pass.
 */
#include "monitors_harness.h"

#include "harness.h"

namespace quorvane::e2e {

testing::AssertionResult monitors_show(const std::vector<Frame>& expected, std::chrono::milliseconds timeout,
                                       const std::string& what, long long allowed_per_million) {
    const std::vector<RECT> monitors = monitor_rects();
    // Both lists are indexed together below, so unequal lengths must end here.
    if (monitors.size() != expected.size())
        return testing::AssertionFailure() << what << ": " << monitors.size() << " monitors, " << expected.size()
                                           << " frames expected";
    std::vector<long long> differences(monitors.size(), -1);
    const bool all = wait_until([&] {
        bool every = true;
        for (size_t i = 0; i < monitors.size(); ++i) {
            differences[i] = count_differences(capture_area(monitors[i]), expected[i]);
            // Multiplying before dividing keeps small allowances: 100 per million on 1920x1080
            // gives 207 pixels. The long long factor comes first, so the product is 64-bit.
            const long long allowed =
                allowed_per_million * width_of(monitors[i]) * height_of(monitors[i]) / 1000000;
            // No early exit: a failure message needs every monitor's count from the same pass. A
            // negative count never passes.
            every = every && differences[i] >= 0 && differences[i] <= allowed;
        }
        return every;
    }, timeout, std::chrono::milliseconds(100));
    if (all) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << what << ":";
    for (size_t i = 0; i < monitors.size(); ++i)
        failure << " monitor " << i << " (" << width_of(monitors[i]) << "x" << height_of(monitors[i]) << ") "
                << differences[i] << " pixels differ;";
    return failure;
}

}  // namespace quorvane::e2e
