// One effect on several screens: the primary screen's effect keeps its own copies, pumps
// and sleeps; every other screen's effect is resumed just before each of the primary's
// pumps, as far as the same share of its own pumps, and ends with the primary's.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "saver/transitions/lockstep.h"
#include "saver/transitions/transitions.h"
#include "tests/portable/recording_target.h"

namespace quorvane {
namespace {

using fakes::RecordingTarget;

// A follower that plays back a rehearsed run of the effect on a screen of its own: every
// copy made before the n-th pump of the rehearsal is made again once it may make n pumps.
class ReplayFollower final : public Follower {
public:
    ReplayFollower(int kind, int width, int height, const CellGrid& grid,
                   const RecordingTarget& primary)
        : screen(width, height),
          rehearsal_(width, height, 99, RecordingTarget::Mode::CountOnly),
          primary_(primary) {
        rehearsal_.keep_log();
        run_transition(kind, rehearsal_, grid);
        expected = RecordingTarget(width, height, 99);
        run_transition(kind, expected, grid);
    }

    void run_to_pump(int32_t pumps) override {
        asked.push_back({primary_.pumps, pumps});
        play(pumps);
    }
    void run_to_end() override {
        ended_after_primary_pumps = primary_.pumps;
        play(static_cast<int32_t>(rehearsal_.pumps) + 1);
    }

    int32_t total_pumps() const { return static_cast<int32_t>(rehearsal_.pumps); }

    RecordingTarget screen;
    RecordingTarget expected{1, 1};  // the same effect run alone on such a screen
    struct Ask {
        long primary_pumps_before;  // the primary's pumps made before this resumption
        int32_t pumps;
    };
    std::vector<Ask> asked;
    long ended_after_primary_pumps = -1;

private:
    void play(int32_t pumps) {
        while (next_ < rehearsal_.log.size() && rehearsal_.log[next_].step < pumps) {
            const fakes::CopyRecord& c = rehearsal_.log[next_++];
            while (screen.pumps < c.step) screen.pump();
            screen.copy(c.x, c.y, c.w, c.h, c.sx, c.sy);
        }
        while (screen.pumps < std::min<long>(pumps, rehearsal_.pumps)) screen.pump();
    }

    RecordingTarget rehearsal_;
    const RecordingTarget& primary_;
    std::size_t next_ = 0;
};

struct Size {
    int width, height;
};

class Lockstep : public ::testing::TestWithParam<int> {};

TEST_P(Lockstep, EveryScreenEndsWithItsOwnEffectAndOnlyThePrimaryPaces) {
    const int kind = GetParam();
    CellGrid grid;
    RandomGenerator generator(3);
    grid.MakeArray(640, 480, generator);

    RecordingTarget alone(640, 480, 12345);
    run_transition(kind, alone, grid);

    RecordingTarget primary(640, 480, 12345);
    std::vector<std::unique_ptr<ReplayFollower>> followers;
    std::vector<FollowerPace> paces;
    // Smaller, portrait and larger than the primary: fewer and more pumps than it makes.
    for (const Size size : {Size{400, 300}, Size{300, 400}, Size{800, 600}}) {
        CellGrid own = grid;
        own.size_cells(size.width, size.height);
        followers.push_back(
            std::make_unique<ReplayFollower>(kind, size.width, size.height, own, primary));
        paces.push_back({followers.back().get(), followers.back()->total_pumps()});
        EXPECT_EQ(count_pumps(kind, size.width, size.height, own), followers.back()->total_pumps());
    }
    run_in_lockstep(kind, primary, grid, paces);

    // The primary screen: the same effect as alone, copies, pumps, sleeps and pixels.
    EXPECT_EQ(primary.copies, alone.copies);
    EXPECT_EQ(primary.pumps, alone.pumps);
    EXPECT_EQ(primary.sleep_ms, alone.sleep_ms);
    EXPECT_EQ(primary.pumps_at_sleep, alone.pumps_at_sleep);
    EXPECT_EQ(primary.screen(), alone.screen());
    EXPECT_EQ(count_pumps(kind, 640, 480, grid), alone.pumps);

    for (const auto& f : followers) {
        SCOPED_TRACE(testing::Message() << "follower of " << f->screen.width() << "x"
                                        << f->screen.height());
        // Its screen ends as its effect alone leaves it, and it never slept.
        EXPECT_EQ(f->screen.screen(), f->expected.screen());
        EXPECT_EQ(f->screen.copies, f->expected.copies);
        EXPECT_EQ(f->screen.sleeps, 0);
        // It was resumed before each of the primary's pumps, to the same share of its own.
        ASSERT_EQ(f->asked.size(), static_cast<std::size_t>(alone.pumps));
        for (std::size_t k = 0; k < f->asked.size(); ++k) {
            EXPECT_EQ(f->asked[k].primary_pumps_before, static_cast<long>(k));
            EXPECT_EQ(f->asked[k].pumps,
                      pumps_due(static_cast<int32_t>(k + 1), static_cast<int32_t>(alone.pumps),
                                f->total_pumps()));
        }
        EXPECT_EQ(f->asked.back().pumps, f->total_pumps());
        EXPECT_EQ(f->ended_after_primary_pumps, alone.pumps);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Lockstep, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                             return "kind" + std::to_string(param_info.param);
                         });

TEST(Lockstep, ShareOfTheFollowersPumps) {
    struct Row {
        int32_t done, total, follower_total, due;
    };
    const Row rows[] = {
        {0, 52, 80, 0},   {1, 52, 80, 1},   {26, 52, 80, 40}, {51, 52, 80, 78},
        {52, 52, 80, 80}, {1, 80, 52, 0},   {2, 80, 52, 1},   {80, 80, 52, 52},
        {60, 52, 80, 80},  // more pumps than counted (the screen grew): all are due
        {0, 0, 7, 7},      // a primary without pumps: the followers do all at once
        {5, 10, 0, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(pumps_due(r.done, r.total, r.follower_total), r.due)
            << r.done << " of " << r.total << " for " << r.follower_total;
}

TEST(Lockstep, KindsWithoutAnEffectMakeNoPumps) {
    const CellGrid grid;
    for (const int kind : {0, 12, -1}) EXPECT_EQ(count_pumps(kind, 800, 600, grid), 0);
}

}  // namespace
}  // namespace quorvane
