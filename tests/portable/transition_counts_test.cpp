// How many steps, copies, sleeps and draws each effect makes: these depend only on the
// screen size, so they are checked exactly, without drawing.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "saver/transitions/transitions.h"
#include "tests/portable/recording_target.h"

namespace quorvane {
namespace {

using fakes::RecordingTarget;

// Expected totals for one effect at one screen size. The target's counters are compared with these
// fields one by one, so a changed step, pause or draw shows up as its own failure.
struct Schedule {
    int kind;
    int width, height;
    long pumps;              // one per step
    long copies;             // all copies; for the sweeps, squares + bands
    long squares;            // 10 x 10 copies, one random draw each
    long sleeps;
    // Total over all sleeps, so the length of one pause is the quotient: 1035 / 69 is 15 ms for
    // kind 1, and 225 / 75 is 3 ms for kind 3.
    long sleep_ms;
    std::array<long, 3> first_sleeps;  // after which steps the first three sleeps come
};

// The figures hang together. Kind 4 at 1920 wide makes 1920 / 2 + 1 = 961 steps of four copies,
// which is 3844. Kind 3 lays 150 lines of 1951 squares, which is 292650, and adds a band on every
// second step, 75 in all. The first sleep can move with the size: kind 4 sleeps after steps 10,
// 20, 30 at 1920 wide but after 2, 12, 22 at 1024.
const Schedule kSchedules[] = {
    {1, 1920, 1200, 69, 160000, 0, 69, 1035, {1, 2, 3}},
    {2, 1920, 1200, 81, 81, 0, 81, 405, {1, 2, 3}},
    {3, 1920, 1200, 150, 292650 + 75, 292650, 75, 225, {2, 4, 6}},
    {4, 1920, 1200, 961, 3844, 0, 96, 96, {10, 20, 30}},
    {5, 1920, 1200, 900, 351900 + 180, 351900, 180, 180, {5, 10, 15}},
    {6, 1920, 1200, 1110, 289710 + 23, 289710, 222, 222, {5, 10, 15}},
    {7, 1920, 1200, 1202, 1202, 0, 120, 120, {10, 20, 30}},
    {8, 1920, 1200, 961, 961, 0, 192, 192, {5, 10, 15}},
    {9, 1920, 1200, 1201, 1201, 0, 120, 120, {10, 20, 30}},
    {10, 1920, 1200, 481, 481, 0, 96, 96, {5, 10, 15}},
    {11, 1920, 1200, 1260, 311220 + 26, 311220, 252, 252, {5, 10, 15}},
    {1, 1024, 768, 69, 160000, 0, 69, 1035, {1, 2, 3}},
    {2, 1024, 768, 53, 53, 0, 53, 265, {1, 2, 3}},
    {3, 1024, 768, 107, 112885 + 54, 112885, 53, 159, {2, 4, 6}},
    {4, 1024, 768, 513, 2052, 0, 52, 52, {2, 12, 22}},
    {5, 1024, 768, 684, 144324 + 137, 144324, 136, 136, {5, 10, 15}},
    {6, 1024, 768, 662, 115188 + 14, 115188, 132, 132, {5, 10, 15}},
    {7, 1024, 768, 770, 770, 0, 77, 77, {8, 18, 28}},
    {8, 1024, 768, 513, 513, 0, 102, 102, {5, 10, 15}},
    {9, 1024, 768, 769, 769, 0, 77, 77, {8, 18, 28}},
    {10, 1024, 768, 257, 257, 0, 51, 51, {5, 10, 15}},
    {11, 1024, 768, 812, 129920 + 17, 129920, 162, 162, {5, 10, 15}},
};

// Each row gets a fresh grid and target, so no count carries over from the row before. The
// generator seeded here only shapes the grid; the squares take their draws from the target.
TEST(TransitionCounts, MatchTheScheduleOfEachKind) {
    for (const auto& s : kSchedules) {
        SCOPED_TRACE(::testing::Message() << "kind " << s.kind << " at " << s.width << "x" << s.height);
        CellGrid grid;
        RandomGenerator generator(1);
        grid.MakeArray(s.width, s.height, generator);
        RecordingTarget target(s.width, s.height, 1, RecordingTarget::Mode::CountOnly);
        run_transition(s.kind, target, grid);

        EXPECT_EQ(target.pumps, s.pumps);
        EXPECT_EQ(target.copies, s.copies);
        EXPECT_EQ(target.squares, s.squares);
        EXPECT_EQ(target.sleeps, s.sleeps);
        EXPECT_EQ(target.sleep_ms, s.sleep_ms);
        EXPECT_EQ(target.draws, s.squares);  // one Random(300) per square, none elsewhere
        EXPECT_EQ(target.draws_not_300, 0);

        // Every step ends with its pump: no copy after the last one at these even sizes.
        ASSERT_FALSE(target.copies_at_pump.empty());
        // The copy total noted at the last pump must equal the final total.
        EXPECT_EQ(target.copies_at_pump.back(), target.copies);

        // A sleep follows its step's pump directly, at most one per step.
        ASSERT_GE(target.pumps_at_sleep.size(), 3U);
        // The size check above has to stop the test first, because these three reads are not
        // bounds-checked.
        EXPECT_EQ((std::array<long, 3>{target.pumps_at_sleep[0], target.pumps_at_sleep[1],
                                       target.pumps_at_sleep[2]}),
                  s.first_sleeps);
        for (std::size_t i = 0; i < target.pumps_at_sleep.size(); ++i) {
            const long step = target.pumps_at_sleep[i];
            // Steps count from 1 while the vector counts from 0, so a step of 0 would make the
            // index below wrap around.
            ASSERT_GE(step, 1);
            if (i > 0) {
                // Strictly greater, since an equal value would mean two sleeps after the same
                // pump.
                ASSERT_GT(step, target.pumps_at_sleep[i - 1]);
            }
            ASSERT_EQ(target.copies_at_sleep[i],
                      target.copies_at_pump[static_cast<std::size_t>(step - 1)]);
        }
    }
}

// The list holds running totals of copied cells at each pump, not the size of each batch. Its
// parts have 5, 16, 39, 8 and 1 entries, which gives the 69 steps of kind 1 in the table above.
TEST(TransitionCounts, CellDissolvePausesAfterTheListedCells) {
    std::vector<long> expected = {150, 300, 450, 2000, 4000};
    for (long n = 6000; n <= 96000; n += 6000) expected.push_back(n);
    for (long n = 100800; n <= 154000; n += 1400) expected.push_back(n);
    for (long n = 155400; n <= 159600; n += 600) expected.push_back(n);
    expected.push_back(160000);
    ASSERT_EQ(expected.size(), 69U);

    // One list serves three very different sizes because the dissolve makes 160000 copies at each
    // of them.
    for (const auto& [w, h] : {std::pair{1920, 1200}, std::pair{800, 600}, std::pair{200, 150}}) {
        CellGrid grid;
        RandomGenerator generator(1);
        grid.MakeArray(w, h, generator);
        RecordingTarget target(w, h, 1, RecordingTarget::Mode::CountOnly);
        run_transition(1, target, grid);
        EXPECT_EQ(target.copies_at_pump, expected) << w << "x" << h;
        EXPECT_EQ(target.sleep_ms, 1035) << w << "x" << h;
    }
}

TEST(TransitionCounts, KindsOutsideTheTableDoNothing) {
    CellGrid grid;
    RandomGenerator generator(1);
    grid.MakeArray(1024, 768, generator);
    for (const int kind : {0, -1, 12, 100}) {
        RecordingTarget target(1024, 768, 1, RecordingTarget::Mode::CountOnly);
        run_transition(kind, target, grid);
        // The counters only count upwards, so a sum of 0 means that each of the four is 0.
        EXPECT_EQ(target.copies + target.pumps + target.sleeps + target.draws, 0) << "kind " << kind;
    }
}

}  // namespace
}  // namespace quorvane
