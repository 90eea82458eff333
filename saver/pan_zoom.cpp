// Pan and zoom on the slideshow form: each picture staged with its motion as it is
// composed, its motion begun when its transition has brought it in, and a frame of every
// monitor's motion drawn at each refresh of the display, on the show's thread, between
// its messages (the message loop waits for the pacer's refresh beside them).
#include <algorithm>

#include "core/compose.h"
#include "platform/system.h"
#include "saver/form1.h"
#include "saver/power_status.h"
#include "ui/application.h"

namespace quorvane {

namespace {
using Clock = PictureMotions::Clock;

// A placement on the full screen scaled into the preview's corner, where the still
// frame's shrink puts it.
Placement scaled_into(const Placement& p, int screen_width, int screen_height, PreviewSize area) {
    Placement scaled = p;
    const auto scale = [](int32_t v, int to, int from) {
        return static_cast<int32_t>((static_cast<int64_t>(v) * to + from / 2) / std::max(from, 1));
    };
    scaled.PlacedLeft = scale(p.PlacedLeft, area.width, screen_width);
    scaled.PlacedTop = scale(p.PlacedTop, area.height, screen_height);
    scaled.PlacedWidth = std::max(1, scale(p.PlacedWidth, area.width, screen_width));
    scaled.PlacedHeight = std::max(1, scale(p.PlacedHeight, area.height, screen_height));
    return scaled;
}
}  // namespace

bool TForm1::pan_zoom_asked() const {
    return state_.settings.panzoom &&
           (command_line_.mode == RunMode::FullScreen || command_line_.mode == RunMode::Preview);
}

Motion TForm1::next_motion() {
    // On battery or with the battery saver on the pictures stand still; looked at for
    // each picture, so they move again from the next one on mains power.
    if (win::saving_power()) return Motion::still();
    // It lasts the interval: from its transition's end to the next transition.
    return choose_motion(state_.generator, std::chrono::seconds(state_.settings.interval));
}

void TForm1::compose_moving_on_primary(const FrameView& picture, const Motion& motion) {
    SlideshowState& s = state_;
    MovingPicture moving = moving_copy(picture, s.placement, motion);
    moving.draw(s.BackBuffer.view(), {}, s.stretcher);
    if (command_line_.is_bare(RunMode::Preview)) {
        // The preview's first picture stays at full size, still, as ever; the later ones
        // move inside their place in its corner.
        if (s.PreviewFirstPlacement) return;
        moving.placement = scaled_into(moving.placement, s.BackBuffer.width(), s.BackBuffer.height(),
                                       screensaver1->preview_area);
    }
    motions_.stage(0, std::move(moving));
}

void TForm1::begin_motion(bool brought_in) {
    if (!brought_in) {
        motions_.clear();
    } else {
        motions_.begin(Clock::now());
        // The window's drawings from now on are the motion's, not the effect's.
        if (motions_.moving()) state_.window_sync.forget();
    }
    follow_motion();
}

void TForm1::prepare_moving_frame() {
    if (motions_.staged()) return;
    motions_.drop_current();
    follow_motion();
    // Only a picture already prepared is taken: no wait for the disk.
    prepare_frame(std::chrono::steady_clock::now());
}

void TForm1::follow_motion() {
    const bool wanted = motions_.moving() && !motions_.paused();
    if (wanted && !pacer_) {
        pacer_ = std::make_unique<FramePacer>();
        ui::Application::instance().set_frame_wait(pacer_->refresh_event(),
                                                   [this] { draw_motion_frame(); });
    }
    if (pacer_) pacer_->run(wanted);
}

void TForm1::pause_motion() {
    motions_.pause(Clock::now());
    follow_motion();
}

void TForm1::resume_motion() {
    motions_.resume(Clock::now());
    follow_motion();
}

void TForm1::draw_motion_frame() {
    if (!motions_.moving() || motions_.paused() || !handle_allocated()) return;
    const auto elapsed = motions_.elapsed(Clock::now());
    // The other monitors' frames are composed beside this one's.
    other_monitors_.draw_motion_later(motions_, elapsed);
    const win::DibSurface& shown = Image1.picture();
    if (MovingPicture* primary = motions_.current(0); primary && !shown.empty()) {
        const Placement& p = primary->placement;
        // In the preview only its corner is drawn, where the picture is.
        FrameView target = shown.view();
        if (command_line_.is_bare(RunMode::Preview)) {
            target.width = std::min(target.width, screensaver1->preview_area.width);
            target.height = std::min(target.height, screensaver1->preview_area.height);
        }
        primary->draw(target, elapsed, state_.stretcher);
        const win::ReleasedWindowDC dc(handle());
        BitBlt(dc.get(), p.PlacedLeft, p.PlacedTop, p.PlacedWidth, p.PlacedHeight, shown.dc(),
               p.PlacedLeft, p.PlacedTop, SRCCOPY);
    }
    other_monitors_.present_motion(motions_);
    GdiFlush();
}

}  // namespace quorvane
