// The slideshow form's life and its tick: creation and destruction in their order, and
// each tick's transition and the frame after it. The form's description, its creation
// step's steps, the settings dialog and the exit on user activity have files of their own.
#include "saver/form1.h"

#include <algorithm>

#include "core/compose.h"
#include "core/scope_exit.h"
#include "platform/system.h"
#include "saver/window_target.h"
#include "ui/application.h"

namespace quorvane {

TForm1::~TForm1() {
    // No frame of motion is waited for any more.
    ui::Application::instance().set_frame_wait(nullptr, {});
    FormDestroy();
    Timer1.set_enabled(false);
    other_monitors_.close();
    // The settings page that opened the dialog gets its window back while ours still
    // exists; then the window goes, the host component after it.
    screensaver1->hand_back_settings_owner();
    destroy_handle();
    screensaver1.reset();
}

void TForm1::FormCreate() {
    // The opening work serves this step only, however it ends: what it holds goes with it.
    const ScopeExit opening_done([this] { opening_.reset(); });
    read_settings();
    make_frames();
    state_.cells.MakeArray(win::screen_width(), win::screen_height(), state_.generator);
    cover_other_monitors();
    match_display_colours();
    start_own_photos();
    show_first_photograph();
    prepare_second_photograph();
}

void TForm1::FormDestroy() {
    frames_.drop_first();
    builtin_photos_.release();
    state_.BackBuffer.clear();
}

std::unique_ptr<TForm1> TForm1::create(const CommandLine& command_line,
                                       std::unique_ptr<OpeningWork> opening) {
    return ui::create_form<TForm1>(true, command_line, std::move(opening));
}

// ---- The show ----------------------------------------------------------------------

void TForm1::Timer1Timer() {
    // Black until the user's first photograph is ready: it brings its own transition.
    if (awaiting_own_frame_) return;
    // Pause holds the show on its photograph.
    if (held_) return;
    // Steps the user asked for give way to the show going on: it never waits for them.
    awaited_step_.reset();
    asked_steps_.clear();
    // After steps back, the show goes forward through what it had shown.
    if (!steps_.ticks_plainly()) return take_step(StepDirection::Forward);
    tick_show();
    // Keys pressed during the effect.
    take_asked_steps();
}

void TForm1::tick_show() {
    SlideshowState& s = state_;
    const ui::Application& app = ui::Application::instance();
    // Pictures that move are prepared just before their transition, once the one shown
    // has let go of its pixels: a run holds one moving picture at a time.
    if (pan_zoom_asked() && s.frames_made && !app.terminating()) prepare_moving_frame();
    s.cycle.tick();
    if (command_line_.is_bare(RunMode::PasswordChange)) return;
    advance_show();
}

void TForm1::advance_show() {
    SlideshowState& s = state_;
    if (!s.frames_made) return;  // the creation step stopped before the frames existed
    const ui::Application& app = ui::Application::instance();
    if (app.terminating()) return;
    DoTransition(s.cycle.TransitionKind);
    steps_.ready_shown();
    // A close granted during the effect ends the program now: nothing more is decoded.
    if (app.terminating()) return;
    begin_motion(draws_something(s.cycle.TransitionKind) && handle_allocated());
    if (pan_zoom_asked()) return;  // the next picture comes just before its transition
    // While the show runs, only a picture already prepared is taken: no wait for the disk.
    prepare_frame(std::chrono::steady_clock::now());
}

void TForm1::prepare_frame(std::chrono::steady_clock::time_point own_deadline) {
    const PictureCycle& cycle = state_.cycle;
    frames_.next({cycle.resource_name(), cycle.SlotNumber, own_deadline,
                  [this](std::vector<MonitorPicture> pictures) { compose_each(std::move(pictures)); },
                  cycle.next_resource_name()},
                 composition());
    steps_.made_ready(frames_.last_shown());
}

void TForm1::DoTransition(int kind) {
    SlideshowState& s = state_;
    const auto running = flag_for_scope(in_effect_);
    if (const ui::PausedTimer paused(Timer1); draws_something(kind) && handle_allocated()) {
        follow_screen_size();
        // From now on a repaint shows the frame this effect brings in, never an older one.
        hold_in_image(s.BackBuffer);
        other_monitors_.hold_shown_frames();
        WindowTarget target(*this, s.BackBuffer, s.generator, s.window_sync);
        other_monitors_.run_transition(kind, target, s.cells, s.generator);
    }
    // The monitors changed while the effect ran: their windows follow now that no effect
    // draws on them.
    if (other_monitors_.follow_pending()) follow_monitors();
}

void TForm1::positie_plaatje(const FrameView& picture, int width, int height) {
    // With pan and zoom one picture on every monitor moves the same way on each.
    const std::optional<Motion> motion =
        pan_zoom_asked() ? std::optional<Motion>(next_motion()) : std::nullopt;
    place_on_primary(picture, width, height, motion);
    if (motion)
        other_monitors_.compose_moving(picture, width, height, state_.settings, state_.stretcher,
                                       [&] { return *motion; }, motions_);
    else
        other_monitors_.compose(picture, width, height, state_.settings, state_.stretcher);
}

void TForm1::compose_each(std::vector<MonitorPicture> pictures) {
    if (pictures.empty()) return;
    MonitorPicture primary = std::move(pictures.front());
    pictures.erase(pictures.begin());
    const bool moving = pan_zoom_asked();
    place_on_primary(primary.pixels, primary.width, primary.height,
                     moving ? std::optional<Motion>(next_motion()) : std::nullopt);
    primary.keep.reset();  // let go as soon as it is composed
    if (moving) {
        // Each picture of its own moves its own way; they are copied for their motion.
        other_monitors_.compose_each_moving(std::move(pictures), state_.settings, state_.stretcher,
                                            [this] { return next_motion(); }, motions_);
        return;
    }
    // The other monitors' while the show waits for its next tick.
    other_monitors_.compose_each_later(std::move(pictures), state_.settings);
}

void TForm1::place_on_primary(const FrameView& picture, int width, int height,
                              const std::optional<Motion>& motion) {
    SlideshowState& s = state_;
    const int SW = win::screen_width(), SH = win::screen_height();
    s.placement = place_picture({width, height, SW, SH, s.settings.scale, s.settings.enlarge});
    win::DibSurface& back = s.BackBuffer;
    if (back.resize(SW, SH)) {
        if (motion) compose_moving_on_primary(picture, *motion);
        else compose_frame(back.view(), picture, s.placement, s.stretcher);
    }

    if (command_line_.is_bare(RunMode::Preview)) {
        if (s.PreviewFirstPlacement) {
            s.PreviewFirstPlacement = false;
        } else {
            const PreviewSize area = screensaver1->preview_area;
            s.stretcher.stretch(back.view(), 0, 0, area.width, area.height, back.view(), 0, 0,
                                back.width(), back.height());
        }
    }
}

Compose TForm1::composition() {
    return [this](const FrameView& picture, int32_t width, int32_t height) {
        positie_plaatje(picture, width, height);
    };
}

void TForm1::follow_screen_size() {
    SlideshowState& s = state_;
    const int SW = win::screen_width(), SH = win::screen_height();
    cover_screen_if_maximized();
    // The dissolve's cells are sized for the screen: made again when its size changed.
    if (s.cells.CellWidth() != CellGrid::cell_size(SW) ||
        s.cells.CellHeight() != CellGrid::cell_size(SH))
        s.cells.MakeArray(SW, SH, s.generator);
    // A frame composed for another size would cover only part of the screen: the
    // photograph it holds is placed again for this one, where its source can give it.
    if (s.BackBuffer.width() != SW || s.BackBuffer.height() != SH)
        (void)frames_.again(composition());
}

void TForm1::follow_monitors() {
    if (!screensaver1->full_screen()) return;
    const std::vector<MonitorWindow*> fresh = other_monitors_.follow(handle(), state_.cells);
    match_display_colours();
    // The user's own photographs are made ahead for the monitors as they are now: one that
    // came gets a picture of its own at the next tick.
    frames_.screens_changed();
    // The windows are others now: what moved on them stands still until the next picture.
    motions_.clear();
    follow_motion();
    if (fresh.empty() || !state_.frames_made) return;
    // A new monitor shows black until the next photograph; it gets the one the back
    // buffer holds now, where its source can give it again. Should that fail, the error
    // was shown when it was first loaded, and these monitors wait for the next one.
    // Monitors of different colour spaces: each new one gets the pixels of its own.
    try {
        (void)frames_.again(
            [&](const FrameView& picture, int32_t width, int32_t height) {
                other_monitors_.compose(picture, width, height, state_.settings, state_.stretcher,
                                        fresh);
            },
            [&](std::vector<MonitorPicture> pictures) {
                const auto& windows = other_monitors_.windows();
                for (size_t n = 0; n < windows.size() && n + 1 < pictures.size(); ++n) {
                    if (std::find(fresh.begin(), fresh.end(), windows[n].get()) == fresh.end()) continue;
                    const MonitorPicture& picture = pictures[n + 1];
                    other_monitors_.compose(picture.pixels, picture.width, picture.height, state_.settings,
                                            state_.stretcher, {windows[n].get()});
                }
            });
    } catch (const std::exception&) {
    }
}

void TForm1::hold_in_image(const win::DibSurface& frame) {
    // The image keeps the frame at its own size at the form's corner: on the full screen
    // that is the whole frame, in the preview its corner, where the preview's picture is.
    Image1.assign(frame);
    Image1.set_bounds(0, 0, frame.width(), frame.height());
}

std::optional<LRESULT> TForm1::on_message(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_ACTIVATEAPP && !w) close_when_deactivated();
    // The form is shown (a maximized window is told by its new position, not by
    // WM_SHOWWINDOW): the other monitors' windows come up with it, also when the creation
    // step stopped before it came to them (black, then).
    if (message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(l)->flags & SWP_SHOWWINDOW)) {
        cover_other_monitors();
        other_monitors_.show();
    }
    if (message == WM_DISPLAYCHANGE) follow_monitors();
    if (message == own_photo_news_message()) {
        show_own_frame_when_ready();
        take_awaited_step();
    }
    if (message == WM_KEYDOWN && take_show_key(w)) return 0;
    return std::nullopt;
}

}  // namespace quorvane
