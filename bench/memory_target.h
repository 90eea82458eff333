#pragma once
// An in-memory screen for measuring the effects: copies are clipped and drawn with
// memcpy, pumps do nothing, sleeps are only added up (the time measured excludes them).
// With a window sync, as on the real window, only what changes is copied.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/frame.h"
#include "core/random.h"
#include "core/window_sync.h"
#include "saver/transitions/transition_target.h"

namespace quorvane::bench {

class MemoryTarget final : public TransitionTarget {
public:
    MemoryTarget(int width, int height, bool synced)
        : screen_(width, height), back_(width, height, rgb(9, 9, 9)), synced_(synced) {
        sync_.reset(width, height);
    }

    int width() const override { return screen_.width(); }
    int height() const override { return screen_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        ++copies_;
        if (!synced_) {
            copy_rect(screen_.view(), x, y, w, h, back_.view(), sx, sy);
            return;
        }
        for (const CopyRect& r : sync_.plan(x, y, w, h, sx, sy))
            copy_rect(screen_.view(), r.x, r.y, r.w, r.h, back_.view(), r.sx, r.sy);
    }
    void pump() override {}
    void sleep(int ms) override { sleep_ms_ += ms; }
    int32_t random(int32_t n) override { return generator_.random(n); }

    void reset_screen() {
        sync_.reset(screen_.width(), screen_.height());
        if (copies_) {
            last_copies_ = copies_;
            last_sleep_ms_ = sleep_ms_;
        }
        copies_ = 0;
        sleep_ms_ = 0;
    }
    long copies_per_run() const { return copies_ ? copies_ : last_copies_; }
    long sleep_ms_per_run() const { return copies_ ? sleep_ms_ : last_sleep_ms_; }

private:
    Frame screen_, back_;
    bool synced_;
    WindowSync sync_;
    RandomGenerator generator_{3};
    long copies_ = 0, sleep_ms_ = 0, last_copies_ = 0, last_sleep_ms_ = 0;
};

}  // namespace quorvane::bench
