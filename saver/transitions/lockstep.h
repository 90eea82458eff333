#pragma once
// One transition on several screens at once. The effect runs on the primary screen as it
// always does, with its own pumps and sleeps; every other screen runs the same kind of
// effect at its own size, but never pumps or sleeps on its own: it is resumed inside the
// primary's steps, just before each of the primary's pumps, as far as the same share of
// its own effect. So all screens change together and the effect takes as long as it
// does on one screen.
#include <cstdint>
#include <span>

#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transition_target.h"

namespace quorvane {

// Another screen's run of the effect, which can stop at each of its pumps and be resumed
// there later.
class Follower {
public:
    virtual ~Follower() = default;
    // Resumes the effect until it has made `pumps` pumps in all (or has ended).
    virtual void run_to_pump(int32_t pumps) = 0;
    // Resumes the effect until it ends.
    virtual void run_to_end() = 0;
};

// How many pumps the effect of a kind makes on a screen of the given size; they do not
// depend on the random draws or on the pictures. Kinds outside 1..11 make none.
int32_t count_pumps(int kind, int width, int height, const CellGrid& grid);

// How many pumps a follower whose effect makes `follower_total` should have made once the
// primary has made `primary_done` of its `primary_total`: the same share, rounded down,
// and all of them at the primary's last pump.
int32_t pumps_due(int32_t primary_done, int32_t primary_total, int32_t follower_total);

struct FollowerPace {
    Follower* follower;
    int32_t total_pumps;  // count_pumps for the follower's screen
};

// The target the effect runs on for the primary screen: copies, sleeps and random draws
// go to the primary's own target; at each pump the followers first catch up.
class LockstepTarget final : public TransitionTarget {
public:
    LockstepTarget(TransitionTarget& primary, int32_t primary_pumps,
                   std::span<const FollowerPace> followers);

    int width() const override { return primary_.width(); }
    int height() const override { return primary_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        primary_.copy(x, y, w, h, sx, sy);
    }
    void pump() override;
    void sleep(int ms) override { primary_.sleep(ms); }
    int32_t random(int32_t n) override { return primary_.random(n); }

    // After the primary's effect: every follower runs to its end.
    void finish();

private:
    TransitionTarget& primary_;
    int32_t primary_pumps_;
    int32_t done_ = 0;
    std::span<const FollowerPace> followers_;
};

// Runs the effect of a kind on the primary target with the followers in step with it.
void run_in_lockstep(int kind, TransitionTarget& primary, const CellGrid& grid,
                     std::span<const FollowerPace> followers);

}  // namespace quorvane
