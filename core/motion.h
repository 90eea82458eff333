#pragma once
// Pan and zoom: how a picture moves inside its placed rectangle while it is shown. Each
// picture gets a motion of its own, drawn from the run's random generator: a zoom in or
// out between 100 % and 115 % of its placed size around a point of the picture, or a pan
// across it at 110 % in some direction. The motion runs for the whole interval, eased in
// and out, and reaches less far when the interval is short, so that it is always calm.
// Its place is a function of the time alone: any frame rate, and any frame skipped, sees
// the same motion.
#include <chrono>
#include <cstdint>

#include "core/photo_preparation.h"
#include "core/random.h"
#include "core/stretch.h"

namespace quorvane {

// The largest zoom of any motion, in percent of the placed size: what a picture is
// prepared for, so that a frame never shows fewer pixels than its place has.
inline constexpr int kLargestZoomPercent = 115;
inline constexpr double kLargestZoom = kLargestZoomPercent / 100.0;
inline constexpr double kPanZoomLevel = 1.10;
// The interval from which a motion goes its full way; a shorter one goes that share of
// it, so that 2 seconds show a gentle drift rather than the whole way in a rush.
inline constexpr double kFullMotionSeconds = 8.0;

enum class MotionKind { ZoomIn, ZoomOut, Pan };

struct Motion {
    MotionKind kind = MotionKind::ZoomIn;
    // The point zoomed around, as shares of the picture's width and height (0..1); it
    // stays where it is on the screen while the picture grows or shrinks around it.
    double focus_x = 0.5, focus_y = 0.5;
    // A pan's way across the room that its zoom leaves, as shares of it (0..1 each way).
    double from_x = 0.5, from_y = 0.5, to_x = 0.5, to_y = 0.5;
    // How much of its full way it goes (0..1): the zoom's range, or the pan's length.
    double reach = 1.0;
    std::chrono::milliseconds duration{1};

    // A still picture's motion: the whole picture for the whole time.
    static Motion still() { return {MotionKind::ZoomIn, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, std::chrono::milliseconds{1}}; }
};

// A new motion for the next picture, lasting `duration` (the interval it is shown for).
Motion choose_motion(RandomGenerator& generator, std::chrono::milliseconds duration);

// Eases the share of the time gone (clamped to 0..1) into the share of the way gone: its
// speed and its acceleration start and end at 0, so the motion has no jolt at its ends.
double ease(double share_of_time);

// The zoom at that share of the way (1 is the placed size, up to kLargestZoom).
double zoom_at(const Motion& motion, double share_of_way);

// What of a picture of that many pixels is shown at `elapsed` since the motion began:
// a rectangle to a fraction of a pixel, always inside the picture and of the picture's
// shape. At a zoom of 100 % it is the whole picture.
AreaStretcher::SubpixelRect view_at(const Motion& motion, std::chrono::nanoseconds elapsed,
                                    int picture_width, int picture_height);

// The time a motion has run: started when its picture is on the screen, held while the
// show pauses (its pause and resume may come in any number and order), and read at any
// moment. A frame that comes late reads the time it is drawn for, so a skipped frame
// never slows the motion nor takes it back.
class MotionClock {
public:
    using Clock = std::chrono::steady_clock;

    // From 0 now (held at 0 while paused).
    void start(Clock::time_point now);
    void pause(Clock::time_point now);
    void resume(Clock::time_point now);
    bool paused() const { return paused_; }
    std::chrono::nanoseconds elapsed(Clock::time_point now) const;

private:
    Clock::time_point started_{};
    Clock::time_point paused_at_{};
    bool paused_ = false;
};

// The show's target with room for the largest zoom: each screen's picture is prepared
// that much larger, as far as the photograph has pixels.
ShowTarget with_room_to_zoom(ShowTarget target);

}  // namespace quorvane
