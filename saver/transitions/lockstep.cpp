/*
 * Plays one transition on the primary target and moves the followers along in proportion to its
 * pumps. run_in_lockstep first plays the effect on a target that only counts pumps, then plays it
 * again through LockstepTarget, whose pump() brings every follower up to its share before the
 * primary pumps. finish() completes the followers.
 */
#include "saver/transitions/lockstep.h"

#include "saver/transitions/transitions.h"

namespace quorvane {

namespace {

// A screen that only counts pumps: no pixels, no draws from the real generator.
class PumpCounter final : public TransitionTarget {
public:
    PumpCounter(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    using TransitionTarget::copy;
    void copy(int, int, int, int, int, int) override {}
    void pump() override { ++pumps; }
    void sleep(int) override {}
    int32_t random(int32_t) override { return 0; }

    int32_t pumps = 0;

private:
    int width_, height_;
};

}  // namespace

int32_t count_pumps(int kind, int width, int height, const CellGrid& grid) {
    PumpCounter counter(width, height);
    run_transition(kind, counter, grid);
    return counter.pumps;
}

int32_t pumps_due(int32_t primary_done, int32_t primary_total, int32_t follower_total) {
    if (primary_total <= 0 || primary_done >= primary_total) return follower_total;
    if (primary_done <= 0) return 0;
    // With 3 of 10 primary pumps done, a follower of 25 is due 75 / 10 = 7, rounded down. The
    // product is taken in 64 bits so that it cannot overflow.
    return static_cast<int32_t>(static_cast<int64_t>(primary_done) * follower_total /
                                primary_total);
}

LockstepTarget::LockstepTarget(TransitionTarget& primary, int32_t primary_pumps,
                               std::span<const FollowerPace> followers)
    : primary_(primary), primary_pumps_(primary_pumps), followers_(followers) {}

void LockstepTarget::pump() {
    ++done_;
    for (const FollowerPace& f : followers_)
        f.follower->run_to_pump(pumps_due(done_, primary_pumps_, f.total_pumps));
    primary_.pump();
}

void LockstepTarget::finish() {
    // Pumps alone may not complete a follower: an effect can still draw after its last pump, as
    // box_open does when the width is no multiple of 4.
    for (const FollowerPace& f : followers_) f.follower->run_to_end();
}

void run_in_lockstep(int kind, TransitionTarget& primary, const CellGrid& grid,
                     std::span<const FollowerPace> followers) {
    LockstepTarget lockstep(primary, count_pumps(kind, primary.width(), primary.height(), grid),
                            followers);
    run_transition(kind, lockstep, grid);
    lockstep.finish();
}

}  // namespace quorvane
