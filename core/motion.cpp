#include "core/motion.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

// A share drawn from the generator, in steps of a thousandth, within [lo, hi].
double share(RandomGenerator& generator, double lo, double hi) {
    return lo + (hi - lo) * generator.random(1001) / 1000.0;
}

}  // namespace

Motion choose_motion(RandomGenerator& generator, std::chrono::milliseconds duration) {
    Motion m;
    m.duration = std::max(duration, std::chrono::milliseconds{1});
    m.reach = std::min(1.0, std::chrono::duration<double>(m.duration).count() / kFullMotionSeconds);
    m.kind = static_cast<MotionKind>(generator.random(3));
    // A point well inside the picture: zooming around a corner would show only its edge.
    m.focus_x = share(generator, 0.2, 0.8);
    m.focus_y = share(generator, 0.2, 0.8);
    // A pan: a line through the middle of the room the zoom leaves, in a direction drawn
    // to the degree, as long as that room allows times the reach.
    const double angle = generator.random(360) * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double half = 0.5 * m.reach / std::max(std::abs(dx), std::abs(dy));
    m.from_x = std::clamp(0.5 - half * dx, 0.0, 1.0);
    m.from_y = std::clamp(0.5 - half * dy, 0.0, 1.0);
    m.to_x = std::clamp(0.5 + half * dx, 0.0, 1.0);
    m.to_y = std::clamp(0.5 + half * dy, 0.0, 1.0);
    return m;
}

double ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // 6t^5 - 15t^4 + 10t^3: its first and second derivatives are 0 at both ends.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double zoom_at(const Motion& m, double way) {
    const double range = (kLargestZoom - 1.0) * m.reach;
    switch (m.kind) {
        case MotionKind::ZoomIn: return 1.0 + range * way;
        case MotionKind::ZoomOut: return 1.0 + range * (1.0 - way);
        case MotionKind::Pan: return kPanZoomLevel;
    }
    return 1.0;
}

AreaStretcher::SubpixelRect view_at(const Motion& m, std::chrono::nanoseconds elapsed,
                                    int picture_width, int picture_height) {
    const double time = std::chrono::duration<double>(elapsed).count() /
                        std::chrono::duration<double>(m.duration).count();
    const double way = ease(time);
    const double zoom = m.reach <= 0 ? 1.0 : zoom_at(m, way);
    const double unit = static_cast<double>(AreaStretcher::kSubpixel);
    const double full_w = picture_width * unit, full_h = picture_height * unit;
    const double w = std::floor(full_w / zoom), h = std::floor(full_h / zoom);
    // Where the view's corner lies in the room left around it: the focus for a zoom (so
    // that point stays put on the screen), the way across for a pan.
    double across_x = m.focus_x, across_y = m.focus_y;
    if (m.kind == MotionKind::Pan) {
        across_x = m.from_x + (m.to_x - m.from_x) * way;
        across_y = m.from_y + (m.to_y - m.from_y) * way;
    }
    const double x = std::floor((full_w - w) * std::clamp(across_x, 0.0, 1.0));
    const double y = std::floor((full_h - h) * std::clamp(across_y, 0.0, 1.0));
    return {static_cast<long long>(x), static_cast<long long>(y), static_cast<long long>(w),
            static_cast<long long>(h)};
}

void MotionClock::start(Clock::time_point now) {
    started_ = now;
    // A clock started while the show is paused starts held.
    paused_at_ = now;
}

void MotionClock::pause(Clock::time_point now) {
    if (paused_) return;
    paused_ = true;
    paused_at_ = now;
}

void MotionClock::resume(Clock::time_point now) {
    if (!paused_) return;
    paused_ = false;
    started_ += now - paused_at_;  // the time it was held does not count
}

std::chrono::nanoseconds MotionClock::elapsed(Clock::time_point now) const {
    const Clock::time_point until = paused_ ? paused_at_ : now;
    return std::max(std::chrono::nanoseconds{0},
                    std::chrono::duration_cast<std::chrono::nanoseconds>(until - started_));
}

ShowTarget with_room_to_zoom(ShowTarget target) {
    target.largest_zoom = kLargestZoomPercent;
    return target;
}

}  // namespace quorvane
