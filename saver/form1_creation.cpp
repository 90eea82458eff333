// The slideshow form's creation step (FormCreate), step by step: the settings read, the
// frames made, the cell order, the other monitors covered, the user's photographs begun,
// the first photograph shown and the second composed into the back buffer.
#include "saver/form1.h"

#include "core/compose.h"
#include "core/photo_selection.h"
#include "core/timer_period.h"
#include "platform/settings_store.h"
#include "platform/system.h"
#include "saver/own_photo_source.h"
#include "ui/application.h"

namespace quorvane {

void TForm1::read_settings() {
    SlideshowState& s = state_;
    s.SettingsRegistry = std::make_unique<win::RegistryAccessor>(HKEY_CURRENT_USER);
    // A value that cannot be read (missing, or of another type) takes its default, and so
    // does each later one that fails: the show runs, never a black screen for the whole
    // run. The first failure is reported.
    std::optional<std::string> failure;
    if (s.SettingsRegistry->open_key(kSettingsKey, false)) {
        failure = win::read_settings_or_defaults(*s.SettingsRegistry, kStartupReadOrder, s.settings);
        (void)win::read_own_photo_choice(*s.SettingsRegistry, s.settings);  // built-in when damaged
        (void)win::read_pan_zoom(*s.SettingsRegistry, s.settings);          // still when damaged
    } else {
        s.settings = default_settings();
    }
    Timer1.set_interval(timer_period_ms(s.settings.interval));
    s.SettingsRegistry.reset();
    if (failure) {
        // The store's own message in the error box, before the window shows; no tick
        // comes while it waits for OK.
        const ui::PausedTimer paused(Timer1);
        ui::Application::instance().show_error(*failure);
    }
}

void TForm1::make_frames() {
    SlideshowState& s = state_;
    // The back buffer the opening work made, when it did: already black, and touched once.
    if (opening_) s.BackBuffer = opening_->take_back_buffer();
    // Black from the start. A bitmap the system refuses leaves the back buffer empty:
    // nothing is drawn into it, and each placement asks for it again.
    if (s.BackBuffer.resize(win::screen_width(), win::screen_height()))
        fill(s.BackBuffer.view(), kBlack);
    builtin_photos_.release();
    s.frames_made = true;
}

void TForm1::cover_other_monitors() {
    if (!screensaver1->full_screen()) return;
    other_monitors_.cover(handle(), state_.cells);
    if (visible()) other_monitors_.show();
}

void TForm1::describe_monitors(ShowTarget& target) {
    // Each monitor's colours, the primary's first: pictures are converted for them.
    target.screen_colours = {display_colours_.of_primary()};
    target.other_screens.clear();
    for (const auto& monitor : other_monitors_.windows()) {
        const MonitorArea& area = monitor->area();
        target.other_screens.push_back({area.width, area.height});
        target.screen_colours.push_back(display_colours_.of_area(area.left, area.top, area.width, area.height));
    }
    target.colours = colour_conversions_;
}

void TForm1::match_display_colours() {
    // Only the show and its preview show photographs.
    if (command_line_.mode != RunMode::FullScreen && command_line_.mode != RunMode::Preview) return;
    // Read by the opening work, beside the windows' making.
    if (opening_)
        if (const std::optional<ColourSpace> primary = opening_->primary_colour())
            display_colours_.know_primary(*primary);
    ShowTarget screens{win::screen_width(), win::screen_height()};
    screens.quantize = win::display_bits_per_pixel() <= 8;
    describe_monitors(screens);
    builtin_photos_.show_on(screens);
}

void TForm1::start_own_photos() {
    const Settings& settings = state_.settings;
    if (!settings.ownphotos || photo_selection(settings).folders.empty()) return;
    // Only the show and its preview show photographs; the dialogs wait for none.
    if (command_line_.mode != RunMode::FullScreen && command_line_.mode != RunMode::Preview) return;
    // The built-in photographs the opening work decoded are not what shows: they go before
    // the user's own are decoded, so the two are never held together. Should nothing of
    // the folder be ready, a built-in one is decoded as the show needs it.
    if (opening_) opening_->discard_photographs();
    auto source = std::make_unique<OwnPhotoSource>(settings, state_.generator, [this] {
        ShowTarget target{win::screen_width(), win::screen_height(), state_.settings.scale,
                          state_.settings.enlarge, win::display_bits_per_pixel() <= 8, {},
                          state_.settings.eachmonitor};
        // A picture for every monitor is prepared large enough for the largest; with a
        // picture of its own for each, each for its own monitor.
        describe_monitors(target);
        // Pictures that pan and zoom are prepared for their largest zoom.
        return pan_zoom_asked() ? with_room_to_zoom(target) : target;
    }, handle());
    own_photos_ = source.get();
    frames_.put_first(std::move(source));
    // The window never waits for the disk: it comes up black, and the first of the user's
    // photographs comes with a transition as soon as it is ready (show_own_frame_when_ready).
    // The source's workers begin once the window is up (prepare_second_photograph).
    awaiting_own_frame_ = true;
}

void TForm1::show_own_frame_when_ready() {
    if (!awaiting_own_frame_) return;
    if (!frames_.has_first()) own_photos_ = nullptr;  // the source has ended
    // Told early (the picture was taken meanwhile): the news comes again.
    if (own_photos_ && !own_photos_->has_news()) return;
    awaiting_own_frame_ = false;
    // The user's first photograph, or, when nothing of the folder can be shown, the
    // cycle's first built-in one; it comes with the cycle's next transition now, and the
    // ones after it at the interval.
    prepare_frame(std::chrono::steady_clock::now());
    Timer1Timer();
}

void TForm1::show_first_photograph() {
    SlideshowState& s = state_;
    s.cycle.start();
    s.PreviewFirstPlacement = true;
    if (awaiting_own_frame_) {
        // Black: the user's first photograph comes by a transition, as every later frame
        // does (in a preview, shrunk into its corner as they are).
        s.PreviewFirstPlacement = false;
    } else {
        prepare_frame(std::chrono::steady_clock::now());
        steps_.ready_shown();
    }
    Image1.set_bounds(0, 0, Image1.width(), Image1.height());
    // The image takes the first frame itself; the back buffer gets a copy back only once
    // the frame may be on the screen, so the copy is not on the way there.
    Image1.take(std::move(s.BackBuffer));
    other_monitors_.hold_shown_frames();
    invalidate();
    // The first photograph is on the screen without a transition: it moves from now.
    if (!awaiting_own_frame_) begin_motion(true);
}

void TForm1::prepare_second_photograph() {
    SlideshowState& s = state_;
    if (awaiting_own_frame_) {
        // The black window comes up at once; the back buffer stays black until the user's
        // first photograph, or the cycle's first built-in one, is composed into it.
        if (screensaver1->runs_full_screen()) {
            show();
            UpdateWindow(handle());
            win::present_drawing();
        }
        (void)s.BackBuffer.assign(Image1.picture());
        if (own_photos_) own_photos_->start();
        return;
    }
    s.cycle.advance_for_second_picture();
    // The full-screen saver shows its first frame now, while the second is made, when
    // that one is a built-in photograph known to be sound: one that fails keeps its
    // error box before the window, as without.
    if (screensaver1->runs_full_screen() && !frames_.has_first() && opening_ &&
        opening_->known_sound(s.cycle.resource_name())) {
        show();
        UpdateWindow(handle());
        win::present_drawing();
    }
    // Should the system refuse the copy, the next composition makes a new back buffer.
    (void)s.BackBuffer.assign(Image1.picture());
    // A picture that moves is prepared just before its transition, at the first tick.
    if (pan_zoom_asked()) return;
    prepare_frame(std::chrono::steady_clock::now());
}

}  // namespace quorvane
