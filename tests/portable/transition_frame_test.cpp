// What the frame around every effect guarantees: the system's fine sleeps are asked for
// before the effect's first step and given back after its last, and never for a kind
// that has no effect; a pump that says the program is ending stops the effect there,
// with the fine sleeps given back all the same.
#include <gtest/gtest.h>

#include "saver/transitions/transitions.h"
#include "tests/portable/recording_target.h"

namespace quorvane {
namespace {

using fakes::RecordingTarget;
using FineSleepCall = RecordingTarget::FineSleepCall;

CellGrid grid_for(int w, int h) {
    CellGrid grid;
    RandomGenerator generator(1);
    grid.MakeArray(w, h, generator);
    return grid;
}

TEST(TransitionFrame, FineSleepsLastExactlyAsLongAsTheEffect) {
    const CellGrid grid = grid_for(640, 400);
    for (int kind = 1; kind <= kTransitionKinds; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        RecordingTarget target(640, 400, 1, RecordingTarget::Mode::CountOnly);
        run_transition(kind, target, grid);
        ASSERT_GT(target.sleeps, 0);
        const std::vector<FineSleepCall> expected{{true, 0, 0}, {false, target.copies, target.sleeps}};
        EXPECT_EQ(target.fine_sleep_calls, expected);
    }
}

TEST(TransitionFrame, KindsWithoutAnEffectNeverAskForFineSleeps) {
    const CellGrid grid = grid_for(640, 400);
    for (const int kind : {0, -1, 12, 100}) {
        RecordingTarget target(640, 400, 1, RecordingTarget::Mode::CountOnly);
        run_transition(kind, target, grid);
        EXPECT_TRUE(target.fine_sleep_calls.empty()) << "kind " << kind;
    }
}

TEST(TransitionFrame, AnEndingProgramStopsTheEffectAtItsNextPump) {
    // Stopped at the third pump of a slow effect (the dissolve) and a fast one (the box):
    // nothing is copied or slept after it, and the fine sleeps are given back.
    const CellGrid grid = grid_for(640, 400);
    for (const int kind : {1, 10}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        RecordingTarget whole(640, 400, 1, RecordingTarget::Mode::CountOnly);
        run_transition(kind, whole, grid);
        RecordingTarget target(640, 400, 1, RecordingTarget::Mode::CountOnly);
        target.stop_at_pump = 3;
        EXPECT_NO_THROW(run_transition(kind, target, grid));
        EXPECT_EQ(target.pumps, 3);
        EXPECT_EQ(target.copies, target.copies_at_pump[2]) << "a copy after the stop";
        EXPECT_LT(target.copies, whole.copies);
        ASSERT_EQ(target.fine_sleep_calls.size(), 2u);
        EXPECT_TRUE(target.fine_sleep_calls[0].on);
        EXPECT_FALSE(target.fine_sleep_calls[1].on);
        EXPECT_EQ(target.fine_sleep_calls[1].copies_before, target.copies);
        EXPECT_EQ(target.fine_sleep_calls[1].sleeps_before, target.sleeps);
        // No sleep after the third pump.
        for (const long pumps_then : target.pumps_at_sleep) EXPECT_LT(pumps_then, 3);
    }
}

}  // namespace
}  // namespace quorvane
