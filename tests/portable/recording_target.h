#pragma once
// An in-memory screen for the transition effects. The screen starts as the "old frame"
// (every pixel kOldFrame); the back buffer gives each pixel a value of its own, so a
// pixel copied from the wrong place shows. Copies are clipped to both surfaces, as the
// real copy operation is, and every call is counted.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "saver/transitions/transition_target.h"

namespace quorvane::fakes {

struct CopyRecord {
    int x, y, w, h, sx, sy;
    long step;  // the number of pumps before this copy

    bool operator==(const CopyRecord&) const = default;
};

class RecordingTarget final : public TransitionTarget {
public:
    static constexpr uint32_t kOldFrame = 0;

    enum class Mode { Draw, CountOnly };

    RecordingTarget(int width, int height, uint64_t seed = 1, Mode mode = Mode::Draw)
        : width_(width), height_(height), generator_(seed), drawing_(mode == Mode::Draw) {
        if (drawing_) {
            const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            screen_.assign(size, kOldFrame);
            back_.resize(size);
            for (std::size_t i = 0; i < size; ++i) back_[i] = static_cast<uint32_t>(i + 1);
        }
    }

    // Keeps every copy in `log` (off by default: the cell dissolve and sweeps make many).
    void keep_log() { logging_ = true; }

    using TransitionTarget::copy;
    int width() const override { return width_; }
    int height() const override { return height_; }

    void copy(int x, int y, int w, int h, int sx, int sy) override {
        ++copies;
        if (w == 10 && h == 10) ++squares;
        if (logging_) log.push_back({x, y, w, h, sx, sy, pumps});
        if (drawing_) blit(x, y, w, h, sx, sy);
    }

    void pump() override {
        ++pumps;
        copies_at_pump.push_back(copies);
        if (pumps == stop_at_pump) throw TransitionStopped{};
    }

    void fine_sleeps(bool on) override { fine_sleep_calls.push_back({on, copies, sleeps}); }

    void sleep(int ms) override {
        ++sleeps;
        sleep_ms += ms;
        pumps_at_sleep.push_back(pumps);
        copies_at_sleep.push_back(copies);
    }

    int32_t random(int32_t n) override {
        ++draws;
        if (n != 300) ++draws_not_300;
        return generator_.random(n);
    }

    // The back buffer's value at (x, y), and the screen as it stands.
    uint32_t back_pixel(int x, int y) const { return static_cast<uint32_t>(y * width_ + x + 1); }
    uint32_t screen_pixel(int x, int y) const {
        return screen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    const std::vector<uint32_t>& screen() const { return screen_; }
    const std::vector<uint32_t>& back_buffer() const { return back_; }

    long copies = 0;
    long squares = 0;  // 10 x 10 copies: the ragged sweeps' squares
    long pumps = 0;
    long sleeps = 0;
    long sleep_ms = 0;
    long draws = 0;
    long draws_not_300 = 0;
    std::vector<long> copies_at_pump;
    std::vector<long> pumps_at_sleep;
    std::vector<long> copies_at_sleep;
    std::vector<CopyRecord> log;
    // Each request for fine sleeps (on or off) with the copies and sleeps made before it.
    struct FineSleepCall {
        bool on;
        long copies_before, sleeps_before;
        bool operator==(const FineSleepCall&) const = default;
    };
    std::vector<FineSleepCall> fine_sleep_calls;
    // The pump of this number (1 for the first) says that the program is ending.
    long stop_at_pump = -1;

private:
    // Clips the rectangle so that both the destination and the source lie inside the
    // (equal-sized) surfaces, then copies row by row.
    void blit(int x, int y, int w, int h, int sx, int sy) {
        if (!clip(x, sx, w, width_) || !clip(y, sy, h, height_)) return;
        for (int row = 0; row < h; ++row) {
            std::memcpy(&screen_[index(x, y + row)], &back_[index(sx, sy + row)],
                        static_cast<std::size_t>(w) * sizeof(uint32_t));
        }
    }

    // One axis of the clip: moves the start of both ranges in together and shortens the
    // length; false when nothing is left.
    static bool clip(int& dst, int& src, int& length, int limit) {
        const long skip = std::max({0L, -static_cast<long>(dst), -static_cast<long>(src)});
        long d = dst + skip;
        long s = src + skip;
        long n = std::min({static_cast<long>(length) - skip, limit - d, limit - s});
        if (n <= 0) return false;
        dst = static_cast<int>(d);
        src = static_cast<int>(s);
        length = static_cast<int>(n);
        return true;
    }

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    RandomGenerator generator_;
    bool drawing_;
    bool logging_ = false;
    std::vector<uint32_t> screen_;
    std::vector<uint32_t> back_;
};

}  // namespace quorvane::fakes
