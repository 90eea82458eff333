#pragma once
// An in-memory screen for measuring the effects: copies are clipped and drawn with
// memcpy, pumps do nothing, sleeps are only added up (the time measured excludes them).
// With a window sync, as on the real window, only what changes is copied. The screen
// goes back and forth between two frames, as the saver's window does between photographs.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/frame.h"
#include "core/random.h"
#include "core/window_sync.h"
#include "saver/transitions/transition_target.h"

namespace quorvane::bench {

class MemoryTarget final : public TransitionTarget {
public:
    // The screen starts showing `second`; the first run brings `first` onto it.
    MemoryTarget(Frame first, Frame second, bool synced)
        : screen_(second), synced_(synced) {
        frames_[0] = std::move(first);
        frames_[1] = std::move(second);
        // What the window shows is known, as after the saver's first effect.
        sync_.new_frame(frames_[1].view());
        sync_.plan(0, 0, screen_.width(), screen_.height(), 0, 0);
    }

    int width() const override { return screen_.width(); }
    int height() const override { return screen_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        ++copies_;
        const FrameView back = frames_[next_ % 2].view();
        if (!synced_) {
            copy_rect(screen_.view(), x, y, w, h, back, sx, sy);
            return;
        }
        for (const CopyRect& r : sync_.plan(x, y, w, h, sx, sy))
            copy_rect(screen_.view(), r.x, r.y, r.w, r.h, back, r.sx, r.sy);
    }
    void pump() override {}
    void sleep(int ms) override { sleep_ms_ += ms; }
    int32_t random(int32_t n) override { return generator_.random(n); }

    // Before each run: the next frame goes into the back buffer.
    void next_run() {
        if (started_) ++next_;
        started_ = true;
        sync_.new_frame(frames_[next_ % 2].view());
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
    Frame frames_[2];
    Frame screen_;
    bool synced_;
    bool started_ = false;
    long next_ = 0;
    WindowSync sync_;
    RandomGenerator generator_{3};
    long copies_ = 0, sleep_ms_ = 0, last_copies_ = 0, last_sleep_ms_ = 0;
};

// Counts, over one run of an effect, the pixels of the screen that really change: the
// floor of what any way of drawing the effect must write.
class ChangeCounter final : public TransitionTarget {
public:
    ChangeCounter(const Frame& shown, const Frame& next) : screen_(shown), back_(next) {}
    int width() const override { return screen_.width(); }
    int height() const override { return screen_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        // Clipped to both frames, as the copy operation is.
        const int x0 = std::max({x, 0, x - sx}), y0 = std::max({y, 0, y - sy});
        const int x1 = std::min({x + w, width(), width() + x - sx});
        const int y1 = std::min({y + h, height(), height() + y - sy});
        for (int row = y0; row < y1; ++row) {
            Pixel* out = &screen_.at(x0, row);
            const Pixel* in = back_.pixels().data() +
                              static_cast<size_t>(row - y + sy) * static_cast<size_t>(width()) +
                              (x0 - x + sx);
            long long n = 0;
            for (int i = 0; i < x1 - x0; ++i) n += out[i] != in[i];
            changed += n;
            std::memmove(out, in, static_cast<size_t>(std::max(x1 - x0, 0)) * sizeof(Pixel));
        }
    }
    void pump() override {}
    void sleep(int ms) override { sleep_ms += ms; }
    int32_t random(int32_t n) override { return generator_.random(n); }

    long long changed = 0;
    long sleep_ms = 0;

private:
    Frame screen_;
    const Frame& back_;
    RandomGenerator generator_{3};
};

}  // namespace quorvane::bench
