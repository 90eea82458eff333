#pragma once
// The pictures that pan and zoom, one for each screen (0 is the primary monitor, then the
// others in their order): the one each screen shows now and the one composed for its
// next transition, each with its own copy of its pixels (the source lets go of its own
// as soon as a frame is composed), its place and its motion, and one clock for all, so
// that every screen moves at the same refresh and their transitions stay in step.
#include <chrono>
#include <cstddef>
#include <vector>

#include "core/frame.h"
#include "core/motion.h"
#include "core/placement.h"
#include "core/stretch.h"

namespace quorvane {

struct MovingPicture {
    Frame pixels;
    Placement placement;
    Motion motion = Motion::still();

    bool moves() const { return pixels.width() > 0 && pixels.height() > 0 && motion.reach > 0; }
    // What of the pixels shows at that time of its motion.
    AreaStretcher::SubpixelRect view(std::chrono::nanoseconds elapsed) const {
        return view_at(motion, elapsed, pixels.width(), pixels.height());
    }
    // Its frame at that time into `screen`: the view in its place, black around it.
    void draw(const FrameView& screen, std::chrono::nanoseconds elapsed, AreaStretcher& stretcher);
};

// A moving picture with a copy of these pixels.
MovingPicture moving_copy(const FrameView& pixels, const Placement& placement, const Motion& motion);

class PictureMotions {
public:
    using Clock = MotionClock::Clock;

    // The picture composed for the screen's next transition, in place of any before.
    void stage(size_t screen, MovingPicture picture);
    // The transition has brought the staged pictures in: they are what the screens show,
    // from the start of their motion now. A screen given nothing since shows no motion.
    void begin(Clock::time_point now);
    // Nothing moves any more (the screens changed, or the show ends).
    void clear();
    // The pictures shown until now go (their transition is coming); the staged ones stay.
    void drop_current() { current_.clear(); }
    // Whether a picture waits for its transition.
    bool staged() const { return !staged_.empty(); }

    // Whether any screen's picture moves: frames are needed at every refresh.
    bool moving() const;
    size_t screens() const { return current_.size(); }
    // The screen's picture now, or nullptr when it shows none that moves.
    MovingPicture* current(size_t screen);

    // The motion holds (the show is paused) and goes on from where it held.
    void pause(Clock::time_point now) { clock_.pause(now); }
    void resume(Clock::time_point now) { clock_.resume(now); }
    bool paused() const { return clock_.paused(); }
    std::chrono::nanoseconds elapsed(Clock::time_point now) const { return clock_.elapsed(now); }

private:
    std::vector<MovingPicture> current_, staged_;
    MotionClock clock_;
};

}  // namespace quorvane
