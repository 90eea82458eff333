#pragma once
// Another monitor's run of a transition, on a fiber of its own: the effect's code runs
// unchanged, and each of its pumps hands control back to the primary monitor's effect,
// which resumes it at its next step. The follower's pumps and sleeps do nothing else:
// the primary's pace the show.
#include <windows.h>

#include <cstdint>

#include "saver/transitions/cell_grid.h"
#include "saver/transitions/lockstep.h"
#include "saver/transitions/transition_target.h"

namespace quorvane {

// The calling thread, able to switch fibers for the length of a scope.
class ThreadAsFiber {
public:
    ThreadAsFiber();
    ~ThreadAsFiber();
    ThreadAsFiber(const ThreadAsFiber&) = delete;
    ThreadAsFiber& operator=(const ThreadAsFiber&) = delete;

private:
    bool converted_ = false;
};

class FiberFollower final : public Follower {
public:
    // The target draws on the follower's monitor; the grid is sized for it.
    FiberFollower(int kind, TransitionTarget& target, const CellGrid& grid);
    ~FiberFollower() override;
    FiberFollower(const FiberFollower&) = delete;
    FiberFollower& operator=(const FiberFollower&) = delete;

    void run_to_pump(int32_t pumps) override;
    void run_to_end() override;

private:
    // The follower's own target: draws through the monitor's target, yields at pumps.
    class Yielding final : public TransitionTarget {
    public:
        explicit Yielding(FiberFollower& owner) : owner_(owner) {}
        int width() const override { return owner_.target_.width(); }
        int height() const override { return owner_.target_.height(); }
        using TransitionTarget::copy;
        void copy(int x, int y, int w, int h, int sx, int sy) override {
            owner_.target_.copy(x, y, w, h, sx, sy);
        }
        void pump() override { owner_.yield(); }
        void sleep(int) override {}
        int32_t random(int32_t n) override { return owner_.target_.random(n); }

    private:
        FiberFollower& owner_;
    };

    static void WINAPI start(void* self);
    void resume();
    void yield();

    int kind_;
    TransitionTarget& target_;
    const CellGrid& grid_;
    Yielding yielding_{*this};
    void* fiber_ = nullptr;
    void* resumer_ = nullptr;
    bool ended_ = false;
    int32_t pumps_ = 0;
};

}  // namespace quorvane
