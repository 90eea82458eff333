#include "saver/form1.h"

#include "core/compose.h"
#include "core/exit_rules.h"
#include "core/jpeg_decoder.h"
#include "core/messages.h"
#include "core/scoped_flag.h"
#include "core/timer_period.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/system.h"
#include "saver/fiber_follower.h"
#include "saver/system_monitors.h"
#include "saver/transitions/lockstep.h"
#include "saver/transitions/transitions.h"
#include "saver/window_target.h"
#include "ui/application.h"

namespace quorvane {

namespace {
// How long the creation step waits for each of the first two of the user's photographs
// (the folder's walk must find them and a worker decode them) before it shows a
// built-in one in its place.
constexpr std::chrono::seconds kFirstOwnPhotoWait{3};
}  // namespace

TForm1::TForm1(const CommandLine& command_line, PhotoPrefetch* prefetch,
               win::DibSurface* first_back_buffer)
    : Form("Form1"), command_line_(command_line), prefetch_(prefetch),
      first_back_buffer_(first_back_buffer) {
    // The form's own properties.
    set_caption("Quorvane Settings");
    set_border_style(ui::BorderStyle::None);
    set_color(RGB(0, 0, 0));
    set_cursor_hidden(true);
    set_key_preview(true);
    set_position(ui::Position::Default);
    set_bounds(389, 48, 427, 590);

    // Its components, in the order of the description.
    Image1.set_bounds(24, 56, 145, 113);
    Image1.set_auto_size(true);
    Image1.set_stretch(true);
    add_image(Image1);
    add_component(Image1);

    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Label2, &Label1, &Label3, &Label4, &UpDown1, &Edit1, &UpDown2, &Edit2, &CheckBox1,
             &Button1, &CheckBox2, &Button2, &Label5, &Label6})
        Panel2.add(*control);
    Panel2.on_enter = [this] { Panel2Enter(); };
    Button1.on_click = [this] { Button1Click(); };
    UpDown1.on_click = [this] { UpDown1Click(); };
    UpDown2.on_click = [this] { UpDown2Click(); };
    CheckBox1.on_mouse_up = [this] { CheckBox1MouseUp(); };
    Edit1.on_click = [this] { Edit1Click(); };
    Edit2.on_click = [this] { Edit2Click(); };
    Button2.on_click = [this] { Button2Click(); };
    arrange_own_photo_controls();
    // The full-screen saver never shows the settings dialog: its controls, a good part of
    // the time to the first frame under Wine, are made only where it can show.
    if (command_line_.mode_letter != "S") Panel2.create(handle(), dpi());
    add_component(Panel2);

    Timer1.set_interval(2000);
    Timer1.set_on_timer([this] { Timer1Timer(); });
    add_component(Timer1);

    screensaver1 = std::make_unique<TScreenSaver>("screensaver1", *this, command_line_);
    screensaver1->ConfigurationBoxStyle = TConfigBoxStyle::cbsPanel;
    screensaver1->ConfigurationBoxPanel = &Panel2;
    screensaver1->ConfigurationBoxMessage = "Configure";
    add_component(*screensaver1);
}

TForm1::~TForm1() {
    FormDestroy();
    Timer1.set_enabled(false);
    state_.other_monitors.clear();
    // The settings page that opened the dialog gets its window back while ours still
    // exists; then the window goes, the host component after it.
    screensaver1->hand_back_settings_owner();
    destroy_handle();
    screensaver1.reset();
}

std::unique_ptr<TForm1> TForm1::create(const CommandLine& command_line, PhotoPrefetch* prefetch,
                                       win::DibSurface* first_back_buffer) {
    return ui::create_form<TForm1>(true, command_line, prefetch, first_back_buffer);
}

// ---- The design's handlers: each hands over to the function that does the work --------

void TForm1::FormCreate() { start_show(); }
void TForm1::FormDestroy() { release_pictures(); }
void TForm1::MakeArray() { make_cell_order(); }
void TForm1::Timer1Timer() { show_next_photograph(); }
void TForm1::DoTransition(int kind) { bring_frame_onto_screen(kind); }
void TForm1::loadJPEG(const std::string& name) { decode_photograph(name); }
void TForm1::positie_plaatje() { compose_decoded_photograph(); }
void TForm1::FormKeyPress() { close_unless_dialog_shown(); }
void TForm1::FormMouseMove(int x) { close_if_moved_far(x); }
void TForm1::FormMouseDown() { close(); }
void TForm1::Image1MouseDown() { close(); }
// Every close comes here. The check gives a result on every path; should anything inside
// it fail, the failure leaves with the close refused, never granted.
bool TForm1::FormCloseQuery() { return screensaver1->VerifyPassword(); }

// ---- The show ----------------------------------------------------------------------

void TForm1::start_show() {
    SlideshowState& s = state_;
    // The prefetch serves this step only, however it ends: what it holds goes with it.
    struct PrefetchDone {
        PhotoPrefetch*& prefetch;
        ~PrefetchDone() {
            if (prefetch) prefetch->discard();
            prefetch = nullptr;
        }
    } prefetch_done{prefetch_};
    s.SettingsRegistry = std::make_unique<win::RegistryAccessor>(HKEY_CURRENT_USER);
    // A value that cannot be read (missing, or of another type) takes its default, and so
    // does each later one that fails: the show runs, never a black screen for the whole
    // run. The first failure is reported.
    std::optional<std::string> failure;
    if (s.SettingsRegistry->open_key(kSettingsKey, false)) {
        failure = win::read_settings_or_defaults(*s.SettingsRegistry, kStartupReadOrder, s.settings);
        (void)win::read_own_photo_choice(*s.SettingsRegistry, s.settings);  // built-in when damaged
    } else {
        s.settings = default_settings();
    }
    Timer1.set_interval(timer_period_ms(s.settings.interval));
    s.SettingsRegistry.reset();
    if (failure) {
        // The store's own message in the error box, before the window shows; no tick
        // comes while it waits for OK.
        Timer1.set_enabled(false);
        ui::Application::instance().show_error(*failure);
        Timer1.set_enabled(true);
    }

    // The back buffer the prefetch's worker made, when it did: already black, and
    // touched once.
    if (prefetch_ && first_back_buffer_) {
        prefetch_->wait_for_job();
        s.BackBuffer() = std::move(*first_back_buffer_);
    }
    first_back_buffer_ = nullptr;
    // Black from the start. A bitmap the system refuses leaves the back buffer empty:
    // nothing is drawn into it, and each placement asks for it again.
    if (s.BackBuffer().resize(win::screen_width(), win::screen_height()))
        fill(s.BackBuffer().view(), kBlack);
    for (int slot = 1; slot <= 3; ++slot) s.PictureSlot(slot).clear();
    s.frames_made = true;
    make_cell_order();
    cover_other_monitors();
    start_own_photos();

    s.cycle.start();
    s.PreviewFirstPlacement = true;
    prepare_frame(std::chrono::steady_clock::now() + kFirstOwnPhotoWait);

    Image1.set_bounds(0, 0, Image1.width(), Image1.height());
    // The image takes the first frame itself; the back buffer gets a copy back only once
    // the frame may be on the screen, so the copy is not on the way there.
    Image1.take(std::move(s.BackBuffer()));
    for (auto& monitor : s.other_monitors) monitor->keep_as_first_frame();
    invalidate();

    s.cycle.advance_for_second_picture();
    // The full-screen saver shows its first frame now, while the second is made, when
    // that one is known to be sound: one that fails keeps its error box before the
    // window, as without.
    if (second_photo_known_sound()) {
        show();
        UpdateWindow(handle());
        win::let_window_pixels_reach_screen();
    }
    // Should the system refuse the copy, the next composition makes a new back buffer.
    (void)s.BackBuffer().assign(Image1.picture());
    prepare_frame(std::chrono::steady_clock::now() + kFirstOwnPhotoWait);
}

bool TForm1::second_photo_known_sound() {
    const SlideshowState& s = state_;
    return screensaver1->runs_full_screen() && !s.own_photos && prefetch_serves_display() &&
           prefetch_->known_sound(s.cycle.resource_name());
}

bool TForm1::prefetch_serves_display() const {
    // The prefetch decodes for true colour; a display of 256 colours gets its own palette
    // from a decoding of its own.
    return prefetch_ && win::display_bits_per_pixel() > 8;
}

void TForm1::release_pictures() {
    state_.own_photos.reset();
    state_.own_picture.reset();
    for (int slot = 1; slot <= 3; ++slot) state_.PictureSlot(slot).clear();
    state_.BackBuffer().clear();
    state_.JpegImage = {};
}

void TForm1::make_cell_order() {
    state_.cells.MakeArray(win::screen_width(), win::screen_height(), state_.generator);
}

void TForm1::show_next_photograph() {
    SlideshowState& s = state_;
    s.cycle.tick();
    if (command_line_.whole_switch == "/A") return;
    if (!s.frames_made) return;  // the creation step stopped before the bitmaps existed
    const ui::Application& app = ui::Application::instance();
    if (app.terminating()) return;
    bring_frame_onto_screen(s.cycle.TransitionKind);
    // A close granted during the effect ends the program now: nothing more is decoded.
    if (app.terminating()) return;
    // While the show runs, only a picture already prepared is taken: no wait for the disk.
    prepare_frame(std::chrono::steady_clock::now());
}

void TForm1::prepare_frame(std::chrono::steady_clock::time_point own_deadline) {
    if (take_own_photo(own_deadline)) {
        state_.composed_resource.clear();
        const PreparedPicture& picture = *state_.own_picture;
        compose_picture(state_.own_picture->pixels.view(), picture.full.width, picture.full.height);
        state_.own_picture.reset();
        return;
    }
    const std::string name = state_.cycle.resource_name();
    if (take_prefetched_photo(name)) return;
    decode_photograph(name);
    compose_decoded_photograph();
}

bool TForm1::take_prefetched_photo(const std::string& name) {
    SlideshowState& s = state_;
    if (!prefetch_serves_display()) return false;
    // A photograph that could not be decoded throws here, as the decoding itself would.
    std::optional<Frame> picture = prefetch_->take(name);
    if (!picture) return false;
    s.JpegImage = win::rcdata_resource(name);
    s.composed_resource = name;
    compose_picture(picture->view(), picture->width(), picture->height());
    return true;
}

void TForm1::bring_frame_onto_screen(int kind) {
    SlideshowState& s = state_;
    Timer1.set_enabled(false);
    if (kind >= kFirstTransitionKind && kind <= kLastTransitionKind && handle_allocated()) {
        follow_screen_size();
        // From now on a repaint shows the frame this effect brings in, never an older one.
        hold_in_image(s.BackBuffer());
        s.in_transition = true;
        WindowTarget target(*this, s.BackBuffer(), s.generator, s.window_sync);
        if (s.other_monitors.empty()) {
            run_transition(kind, target, s.cells);
        } else {
            // Every other monitor runs the same kind at its own size, in step with this one.
            ThreadAsFiber fibers;
            std::vector<std::unique_ptr<WindowTarget>> targets;
            std::vector<std::unique_ptr<FiberFollower>> followers;
            std::vector<FollowerPace> paces;
            for (auto& monitor : s.other_monitors) {
                MonitorWindow& m = *monitor;
                const SIZE size{m.area().width, m.area().height};
                targets.push_back(std::make_unique<WindowTarget>(
                    DrawnWindow{m.handle(), [&m] { return m.paint_count(); }, size},
                    m.back_buffer(), s.generator, m.sync()));
                followers.push_back(std::make_unique<FiberFollower>(kind, *targets.back(), m.cells()));
                paces.push_back({followers.back().get(),
                                 count_pumps(kind, size.cx, size.cy, m.cells())});
            }
            run_in_lockstep(kind, target, s.cells, paces);
        }
        s.in_transition = false;
    }
    Timer1.set_enabled(true);
    // The monitors changed while the effect ran: their windows follow now that no effect
    // draws on them.
    if (s.monitors_changed) follow_monitors();
}

// ---- Every monitor ------------------------------------------------------------------

std::unique_ptr<MonitorWindow> TForm1::make_monitor_window(const MonitorArea& area) {
    MonitorInput input;
    input.mouse_move = [this](int32_t x) { FormMouseMove(x); };
    input.mouse_down = [this] { FormMouseDown(); };
    input.key_press = [this] { FormKeyPress(); };
    input.close = [this] { close(); };
    return std::make_unique<MonitorWindow>(area, handle(), state_.cells, std::move(input));
}

void TForm1::cover_other_monitors() {
    SlideshowState& s = state_;
    if (!screensaver1->full_screen() || !s.other_monitors.empty()) return;
    const std::vector<ListedMonitor> listed = win::system_monitors();
    for (const MonitorArea& area : arrange_monitors(listed).others)
        s.other_monitors.push_back(make_monitor_window(area));
    if (visible())
        for (auto& monitor : s.other_monitors) monitor->show();
}

void TForm1::follow_monitors() {
    SlideshowState& s = state_;
    s.monitors_changed = true;
    if (s.in_transition || !screensaver1->full_screen()) return;
    s.monitors_changed = false;

    const std::vector<ListedMonitor> listed = win::system_monitors();
    const MonitorLayout layout = arrange_monitors(listed);
    std::vector<MonitorArea> old_areas;
    for (auto& monitor : s.other_monitors) old_areas.push_back(monitor->area());
    const auto matches = match_monitors(old_areas, layout.others);

    std::vector<std::unique_ptr<MonitorWindow>> windows;
    std::vector<MonitorWindow*> fresh;
    for (size_t n = 0; n < layout.others.size(); ++n) {
        if (matches[n]) {
            windows.push_back(std::move(s.other_monitors[*matches[n]]));
        } else {
            windows.push_back(make_monitor_window(layout.others[n]));
            fresh.push_back(windows.back().get());
        }
    }
    // The windows of monitors that are gone go with the old list.
    s.other_monitors = std::move(windows);
    for (MonitorWindow* window : fresh) window->show();
    // A new monitor shows black until the next photograph, which is made for it now.
    recompose_other_monitors(fresh);
}

void TForm1::recompose_other_monitors(const std::vector<MonitorWindow*>& windows) {
    SlideshowState& s = state_;
    if (windows.empty() || !s.frames_made) return;
    // The built-in photograph the back buffer holds is decoded once more; should that
    // fail, the error was shown when it was first loaded, and these monitors wait for the
    // next photograph, as they do when the back buffer holds one of the user's own.
    if (s.composed_resource.empty()) return;
    try {
        const std::span<const uint8_t> data = win::rcdata_resource(s.composed_resource);
        JpegDecodeOptions options;
        options.quantize = win::display_bits_per_pixel() <= 8;
        win::DibSurface& slot = s.PictureSlot(s.cycle.SlotNumber);
        decode_jpeg(data, [&slot](int width, int height) {
            return slot.resize(width, height) ? slot.view() : FrameView{};
        }, options);
        for (MonitorWindow* window : windows) {
            const Placement p = place_picture({slot.width(), slot.height(), window->area().width,
                                               window->area().height, s.settings.scale,
                                               s.settings.enlarge});
            compose_frame(window->back_buffer().view(), slot.view(), p, s.stretcher);
        }
        slot.clear();
    } catch (const std::exception&) {
        s.PictureSlot(s.cycle.SlotNumber).clear();
    }
}

void TForm1::compose_other_monitors(const FrameView& picture, int width, int height) {
    SlideshowState& s = state_;
    for (auto& monitor : s.other_monitors) {
        const MonitorArea& area = monitor->area();
        const Placement p = place_picture({width, height, area.width, area.height,
                                           s.settings.scale, s.settings.enlarge});
        compose_frame(monitor->back_buffer().view(), picture, p, s.stretcher);
    }
}

std::optional<LRESULT> TForm1::on_message(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_ACTIVATEAPP && !w) close_when_deactivated();
    // The form is shown (a maximized window is told by its new position, not by
    // WM_SHOWWINDOW): the other monitors' windows come up with it.
    if (message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(l)->flags & SWP_SHOWWINDOW)) {
        // Also when the creation step stopped before it came to the other monitors: the
        // saver covers them, black.
        cover_other_monitors();
        for (auto& monitor : state_.other_monitors) monitor->show();
    }
    if (message == WM_DISPLAYCHANGE) follow_monitors();
    return std::nullopt;
}

void TForm1::follow_screen_size() {
    SlideshowState& s = state_;
    const int SW = win::screen_width(), SH = win::screen_height();
    cover_screen_if_maximized();
    // The dissolve's cells are sized for the screen: made again when its size changed.
    if (s.cells.CellWidth() != CellGrid::cell_size(SW) ||
        s.cells.CellHeight() != CellGrid::cell_size(SH))
        make_cell_order();
    // A frame composed for another size would cover only part of the screen: the
    // photograph it holds is placed again for this one.
    if ((s.BackBuffer().width() != SW || s.BackBuffer().height() != SH) &&
        !s.composed_resource.empty()) {
        const std::string photo = s.composed_resource;
        decode_photograph(photo);
        compose_decoded_photograph();
    }
}

void TForm1::hold_in_image(const win::DibSurface& frame) {
    // The image keeps the frame at its own size at the form's corner: on the full screen
    // that is the whole frame, in the preview its corner, where the preview's picture is.
    Image1.assign(frame);
    Image1.set_bounds(0, 0, frame.width(), frame.height());
}

void TForm1::decode_photograph(const std::string& name) {
    SlideshowState& s = state_;
    s.JpegImage = win::rcdata_resource(name);
    JpegDecodeOptions options;
    options.quantize = win::display_bits_per_pixel() <= 8;
    win::DibSurface& slot = s.PictureSlot(s.cycle.SlotNumber);
    decode_jpeg(s.JpegImage, [&slot](int width, int height) {
        return slot.resize(width, height) ? slot.view() : FrameView{};
    }, options);
    s.composed_resource = name;
}

void TForm1::compose_decoded_photograph() {
    SlideshowState& s = state_;
    win::DibSurface& slot = s.PictureSlot(s.cycle.SlotNumber);
    compose_picture(slot.view(), slot.width(), slot.height());
    // A slot's picture is read only by the composition right after it is loaded; its
    // pixels go now rather than stay for the whole run.
    slot.clear();
}

// The picture, of the given true size (its pixels may be fewer: a reduced decoding),
// placed, scaled and centred on black in the back buffer; in preview mode every frame
// but the first shrunk into the preview's corner.
void TForm1::compose_picture(const FrameView& picture, int width, int height) {
    SlideshowState& s = state_;
    const int SW = win::screen_width(), SH = win::screen_height();
    s.placement = place_picture({width, height, SW, SH, s.settings.scale, s.settings.enlarge});
    const Placement& p = s.placement;

    win::DibSurface& back = s.BackBuffer();
    if (back.resize(SW, SH)) compose_frame(back.view(), picture, p, s.stretcher);
    compose_other_monitors(picture, width, height);

    if (command_line_.whole_switch == "/P") {
        if (s.PreviewFirstPlacement) {
            s.PreviewFirstPlacement = false;
        } else {
            const PreviewSize area = screensaver1->preview_area;
            s.stretcher.stretch(back.view(), 0, 0, area.width, area.height, back.view(), 0, 0,
                                back.width(), back.height());
        }
    }
}

// ---- Exit on user activity --------------------------------------------------------

// A key ends the show, but not the settings dialog: its fields take the keys.
void TForm1::close_unless_dialog_shown() {
    if (!Panel2.visible()) close();
}

void TForm1::close_if_moved_far(int x) {
    if (mouse_moved_far(state_.MouseStartX, state_.MouseStartTaken, x)) close();
}

void TForm1::on_key_press(wchar_t) { FormKeyPress(); }
void TForm1::on_mouse_move(ui::Component&, int x, int) { FormMouseMove(x); }
void TForm1::on_mouse_down(ui::Component& sender, ui::MouseButton, int, int) {
    if (&sender == &Image1) Image1MouseDown();
    else FormMouseDown();
}
bool TForm1::on_close_query() {
    const ScopedFlag running(closing_);
    return FormCloseQuery();
}

// Another program took the foreground from the full-screen saver: the run ends through
// the same close query as user activity. The settings dialog and the preview stay.
void TForm1::close_when_deactivated() {
    if (screensaver1->runs_full_screen() && !closing_) close();
}

bool TForm1::is_dialog_message(MSG& message) {
    return Panel2.visible() && IsDialogMessageW(handle(), &message);
}

}  // namespace quorvane
