// What the screen shows after an effect: the whole new frame, except where the effect is
// known to leave pixels of the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "saver/transitions/transitions.h"
#include "tests/portable/recording_target.h"

namespace quorvane {
namespace {

using fakes::RecordingTarget;

struct Screen {
    int width, height;
};

// The fixture holds nothing itself; it only carries the pair of effect kind and screen size that
// the test below unpacks.
class CompleteAfterEffect : public ::testing::TestWithParam<std::tuple<int, Screen>> {};

// The target is built without the CountOnly mode here, because the test needs real pixels to
// compare. The two seeds are fixed, so a failing case fails again with the same squares and cells.
TEST_P(CompleteAfterEffect, ScreenEqualsTheBackBuffer) {
    const auto [kind, screen] = GetParam();
    CellGrid grid;
    RandomGenerator generator(1);
    grid.MakeArray(screen.width, screen.height, generator);
    RecordingTarget target(screen.width, screen.height, 12345);
    run_transition(kind, target, grid);
    // Compare first, then locate the first wrong pixel only on failure.
    if (target.screen() != target.back_buffer()) {
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                ASSERT_EQ(target.screen_pixel(x, y), target.back_pixel(x, y))
                    << "first wrong pixel at (" << x << ", " << y << ")";
    }
}

// Builds names such as kind4_1366x768. GoogleTest accepts only letters, digits and underscores in
// them, and they must differ within the suite, so both kind and size go in.
std::string case_name(const ::testing::TestParamInfo<std::tuple<int, Screen>>& param_info) {
    const auto& [kind, screen] = param_info.param;
    return "kind" + std::to_string(kind) + "_" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height);
}

// Ten kinds on four screens give 40 cases. Kind 3 is left out because its sweep leaves old pixels,
// which has a test of its own below. So is 1280x1024, where the box of kind 10 does not reach the
// top and bottom rows. 1023x767 is odd both ways and brings in the closing copies.
INSTANTIATE_TEST_SUITE_P(
    AllKindsButRaggedSweepUp, CompleteAfterEffect,
    ::testing::Combine(::testing::Values(1, 2, 4, 5, 6, 7, 8, 9, 10, 11),
                       ::testing::Values(Screen{1920, 1200}, Screen{1024, 768},
                                         Screen{1366, 768}, Screen{1023, 767})),
    case_name);

// The box grows four columns for every three rows, so at the full width of 1280 it is only 960
// high. The remaining 64 rows split evenly: rows 0 to 31 and 992 to 1023 keep the old frame.
TEST(BoxOpen, LeavesTheRowsAboveAndBelowOnANarrowScreen) {
    RecordingTarget target(1280, 1024);
    run_transition(10, target, CellGrid{});
    for (int y = 0; y < 1024; ++y) {
        const bool kept = y <= 31 || y >= 992;
        for (int x = 0; x < 1280; ++x) {
            const uint32_t expected = kept ? RecordingTarget::kOldFrame : target.back_pixel(x, y);
            ASSERT_EQ(target.screen_pixel(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
}

// Pixels of the old frame left after a rising sweep.
struct Leftovers {
    // Every old pixel once, in row order, whichever clump it belongs to.
    std::vector<std::pair<int, int>> pixels;
    int largest_clump = 0;  // in 8-connected pixels
};

// Runs kind 3 with the given seed for its draws, then scans the screen. A pixel is either still
// old, and so listed and grouped into a clump, or it must match the new frame.
Leftovers leftovers_after_sweep_up(int width, int height, uint64_t seed) {
    RecordingTarget target(width, height, seed);
    run_transition(3, target, CellGrid{});
    Leftovers result;
    // Shared by the whole scan, so a clump is flooded once, from its first pixel in row order.
    std::vector<char> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };
    // The bounds are tested first, which lets the flood ask about neighbours beyond the edge of
    // the screen.
    auto old = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               target.screen_pixel(x, y) == RecordingTarget::kOldFrame;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!old(x, y)) {
                EXPECT_EQ(target.screen_pixel(x, y), target.back_pixel(x, y));
                continue;
            }
            // Listed before the seen check; otherwise pixels already reached by an earlier flood
            // would be missing from the total.
            result.pixels.emplace_back(x, y);
            if (seen[at(x, y)]) continue;
            // Flood the clump this pixel starts.
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Marked when pushed, not when popped, so that two neighbours cannot both push the
            // same pixel and inflate the size.
            seen[at(x, y)] = 1;
            int size = 0;
            while (!stack.empty()) {
                // Taken as a copy, because the pop on the next line destroys the element.
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                ++size;
                for (int ny = cy - 1; ny <= cy + 1; ++ny)
                    for (int nx = cx - 1; nx <= cx + 1; ++nx)
                        if (old(nx, ny) && !seen[at(nx, ny)]) {
                            seen[at(nx, ny)] = 1;
                            stack.emplace_back(nx, ny);
                        }
            }
            result.largest_clump = std::max(result.largest_clump, size);
        }
    }
    return result;
}

// The number of leftovers varies with the draws, so the mean over six fixed seeds is held to a
// wide range, while clump size and position are checked in every run.
TEST(RaggedSweepUp, LeavesAFewScatteredPixelsBetweenItsBands) {
    struct Case {
        int width, height;
        double low_mean, high_mean;  // around 44 and 15 expected
    };
    for (const Case& c : {Case{1920, 1200, 20, 90}, Case{1024, 768, 5, 35}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        constexpr int kRuns = 6;
        long total = 0;
        for (uint64_t seed = 1; seed <= kRuns; ++seed) {
            const auto left = leftovers_after_sweep_up(c.width, c.height, seed);
            total += static_cast<long>(left.pixels.size());
            // Specks of a few pixels (rarely a few dozen); a gap in the sweep would leave
            // whole runs of a stripe, thousands of pixels.
            EXPECT_LE(left.largest_clump, 40) << "seed " << seed;
            for (const auto& [x, y] : left.pixels) {
                // Bands cover rows H + 200 - 20k .. H + 209 - 20k; leftovers lie between.
                const int phase = ((y - c.height - 200) % 20 + 20) % 20;
                // The second + 20 in the phase lifts C++'s negative remainders into 0 to 19. With
                // a height of 1200, row 1200 gives phase 0 and lies under a band; row 1210 gives
                // -190 % 20 = -10, so phase 10, and lies between bands.
                ASSERT_GE(phase, 10) << "(" << x << ", " << y << ") lies under a band";
            }
        }
        const double mean = static_cast<double>(total) / kRuns;
        EXPECT_GE(mean, c.low_mean);
        EXPECT_LE(mean, c.high_mean);
    }
}

}  // namespace
}  // namespace quorvane
