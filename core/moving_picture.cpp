/*
 * Takes each screen's picture from copy to display: moving_copy gives it pixels of its own, stage
 * files it by screen, and begin promotes the whole staged set and restarts the shared clock, after
 * which current lends out pointers valid until that set is replaced or cleared.
 */
#include "core/moving_picture.h"

#include <algorithm>

#include "core/compose.h"

namespace quorvane {

void MovingPicture::draw(const FrameView& screen, std::chrono::nanoseconds elapsed,
                         AreaStretcher& stretcher) {
    compose_view(screen, pixels.view(), placement, view(elapsed), stretcher);
}

MovingPicture moving_copy(const FrameView& pixels, const Placement& placement, const Motion& motion) {
    MovingPicture picture;
    picture.placement = placement;
    picture.motion = motion;
    // Without pixels moves() is false, so current() returns nullptr for this picture.
    if (pixels.empty()) return picture;
    picture.pixels.resize(pixels.width, pixels.height);
    const FrameView to = picture.pixels.view();
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(pixels.row(y), pixels.width, to.row(y));
    return picture;
}

void PictureMotions::stage(size_t screen, MovingPicture picture) {
    // Staging screen 2 first makes three slots; 0 and 1 hold pictures without motion.
    if (staged_.size() <= screen) staged_.resize(screen + 1);
    staged_[screen] = std::move(picture);
}

void PictureMotions::begin(Clock::time_point now) {
    // The pictures shown until now go first: at most one picture and its successor
    // are held for each screen.
    current_.clear();
    current_ = std::move(staged_);
    // staged() tests for emptiness, which a moved-from vector does not promise.
    staged_.clear();
    clock_.start(now);
}

void PictureMotions::clear() {
    current_.clear();
    staged_.clear();
}

bool PictureMotions::moving() const {
    return std::any_of(current_.begin(), current_.end(),
                       [](const MovingPicture& picture) { return picture.moves(); });
}

MovingPicture* PictureMotions::current(size_t screen) {
    if (screen >= current_.size() || !current_[screen].moves()) return nullptr;
    return &current_[screen];
}

}  // namespace quorvane
