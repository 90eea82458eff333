#include "ScreenSaver/screen_saver.h"

#include "ScreenSaver/system_password.h"
#include "core/scope_exit.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

namespace {
constexpr char kDisplayProperties[] = "Display Properties";

// Our own application window, the one that carries the title: never another program's
// window that happens to be titled the same.
void hide_application_window() {
    if (HWND window = ui::Application::instance().window()) ShowWindow(window, SW_HIDE);
}

void tell_system_saver_running(bool running) {
    UINT previous = 0;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &previous, 0);
}
}  // namespace

TScreenSaver::TScreenSaver(std::string name, ui::Form& owner, const CommandLine& command_line)
    : Component(std::move(name)), OwnerForm(owner), command_line_(command_line) {}

TScreenSaver::~TScreenSaver() {
    hand_back_settings_owner();
    if (SystemKeysDisabled) tell_system_saver_running(false);
    if (AutoMouseHide) ShowCursor(TRUE);
    UnhookOwnerWindow();
}

HWND TScreenSaver::given_settings_owner_window() const {
    const std::optional<int32_t> owner = command_line_.settings_owner;
    if (!owner) return nullptr;
    HWND window = static_cast<HWND>(LongToHandle(*owner));
    return IsWindow(window) ? window : nullptr;
}

HWND TScreenSaver::settings_owner_window() const {
    // The window named by "/c:HWND"; without one, the window of the old title.
    if (HWND given = given_settings_owner_window()) return given;
    return win::find_window_by_title(kDisplayProperties);
}

void TScreenSaver::hand_back_settings_owner() {
    if (mode() != RunMode::Settings || settings_owner_handed_back_) return;
    settings_owner_handed_back_ = true;
    EnableWindow(settings_owner_window(), TRUE);
    // The settings page that opened the dialog comes forward again.
    if (HWND given = given_settings_owner_window()) SetForegroundWindow(given);
}

bool TScreenSaver::runs_full_screen() const {
    return mode() == RunMode::FullScreen && MainScreenSaver;
}

void TScreenSaver::loaded() {
    // Panel check: the configuration panel must be one of the owner form's own panels.
    int count = 0;
    for (ui::Component* component : OwnerForm.components())
        if (dynamic_cast<ui::Panel*>(component) && component == ConfigurationBoxPanel) ++count;
    if (count == 0) {
        ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
        ConfigurationBoxPanel = nullptr;
    }
    if (mode() == RunMode::Preview) {
        // A preview sits inside another program's window: a message box there would block
        // the user's settings page. Errors are skipped and the show goes on.
        ui::Application& app = ui::Application::instance();
        app.set_error_box_enabled(false);
        // A number that names no window: the program ends before its window is ever
        // seen, instead of leaving a disabled window nobody can close at the desktop's
        // corner.
        if (const std::optional<int32_t> parent = command_line_.window_handle;
            parent && AutoEnable && PreviewWindow && !IsWindow(static_cast<HWND>(LongToHandle(*parent)))) {
            OwnerForm.never_show();
            return app.terminate();
        }
        HookOwnerWindow();
        return;
    }
    if (AutoEnable) DispatchMode();
}

// ---- The design's procedures: each hands over to the function that does the work ----

void TScreenSaver::RunSaver() { set_up_full_screen(); }
void TScreenSaver::RunConfiguration() { open_settings(); }
void TScreenSaver::RunPreview() { embed_in_preview(); }
void TScreenSaver::RunPasswordChange() { change_password(); }
void TScreenSaver::HookOwnerWindow() { hook_owner_window(); }
void TScreenSaver::UnhookOwnerWindow() { unhook_owner_window(); }

void TScreenSaver::DispatchMode() {
    switch (mode()) {
        case RunMode::Preview: return RunPreview();
        case RunMode::FullScreen: return RunSaver();
        case RunMode::PasswordChange: return RunPasswordChange();
        case RunMode::Settings:
        case RunMode::Other: return RunConfiguration();
    }
}

void TScreenSaver::set_up_full_screen() {
    if (!MainScreenSaver) return;
    full_screen_ = true;
    hide_application_window();
    if (SystemKeysDisabled) tell_system_saver_running(true);
    if (AutoMaximize) OwnerForm.set_window_state(ui::WindowState::Maximized);
    if (AutoBorderLess) OwnerForm.set_border_style(ui::BorderStyle::None);
    if (AutoOnTop) OwnerForm.set_form_style(ui::FormStyle::StayOnTop);
    if (AutoMouseHide) ShowCursor(FALSE);
}

void TScreenSaver::open_settings() {
    if (!ConfigurationBox) return;
    // Only a settings page that asked for the dialog ("/c") is kept quiet behind it.
    const bool asked_by_settings_page = mode() == RunMode::Settings;
    auto quiet_display_properties = [&] {
        if (!asked_by_settings_page) return;
        EnableWindow(settings_owner_window(), FALSE);
        SetForegroundWindow(settings_owner_window());
    };

    if (ConfigurationBoxStyle == TConfigBoxStyle::cbsPanel && ConfigurationBoxPanel) {
        ui::Panel& panel = *ConfigurationBoxPanel;
        for (ui::Component* component : OwnerForm.components())
            if (auto* other = dynamic_cast<ui::Panel*>(component); other && other->name() != panel.name())
                other->set_visible(false);
        panel.set_visible(true);
        panel.set_position(0, 0);
        panel.bring_to_front();
        OwnerForm.set_window_state(ui::WindowState::Normal);
        OwnerForm.set_client_width(panel.width());
        OwnerForm.set_client_height(panel.height());
        OwnerForm.set_border_style(ui::BorderStyle::Dialog);
        OwnerForm.set_position(ui::Position::ScreenCenter);
        // Started by a settings page that gave its window: centred over it instead.
        if (asked_by_settings_page) OwnerForm.centre_over(given_settings_owner_window());
        quiet_display_properties();
        return;
    }

    quiet_display_properties();
    if (OwnerForm.window_state() != ui::WindowState::Normal)
        OwnerForm.set_window_state(ui::WindowState::Normal);
    OwnerForm.set_left(-OwnerForm.width() - 100);
    ui::Application& app = ui::Application::instance();
    MessageBoxW(nullptr, win::widen(ConfigurationBoxMessage).c_str(), win::widen(app.title()).c_str(),
                MB_OK | MB_ICONINFORMATION);
    SetForegroundWindow(win::find_window_by_title(kDisplayProperties));
    app.terminate();
}

// ---- Preview embedding -------------------------------------------------------------

void TScreenSaver::hook_owner_window() {
    HookThunk = std::make_unique<win::WindowBinding>(
        [this](HWND, UINT message, WPARAM w, LPARAM l) {
            WindowMessage record{message, w, l, 0};
            OwnerWindowProc(record);
            return record.Result;
        });
    // A window that will not take the hook is shown as an ordinary top-level window.
    if (!HookThunk->bind(OwnerForm.handle())) {
        HookThunk.reset();
        return;
    }
    SavedWindowProc = &win::WindowBinding::pass_on;
}

void TScreenSaver::OwnerWindowProc(WindowMessage& Message) {
    // The preview is set up as the window is shown, before the form handles the showing.
    // Only a hidden window is shown: the message also comes for one that is visible
    // already (the form is shown at its creation and again as the message loop starts).
    // Setting the preview up moves the window into its parent, which hides it and shows
    // it again inside this very message: that showing belongs to this one and sets
    // nothing up. Either would run the set-up again and shrink the contents twice.
    HWND window = OwnerForm.handle();
    const bool shown = Message.Msg == WM_SHOWWINDOW && Message.WParam != 0 &&
                       !IsWindowVisible(window);
    if (shown && AutoEnable && !dispatching_) {
        const auto dispatching = flag_for_scope(dispatching_);
        DispatchMode();
    }
    if (keep_preview_in_place(Message)) return;
    Message.Result = SavedWindowProc(window, Message.Msg, Message.WParam, Message.LParam);
}

void TScreenSaver::unhook_owner_window() {
    // Whatever stands in front of the hook or behind it stays. After the form's window is
    // gone the binding has ended with it, and only the hook object is released.
    HookThunk.reset();
    SavedWindowProc = nullptr;
}

void TScreenSaver::embed_in_preview() {
    if (!PreviewWindow) return;
    hide_application_window();
    HWND window = OwnerForm.handle();
    const std::optional<int32_t> parent_number = command_line_.window_handle;
    if (!parent_number) return;  // no usable parent: an ordinary top-level window
    HWND parent = static_cast<HWND>(LongToHandle(*parent_number));
    // A parent gone since the start, or one that will not take us, would leave a disabled
    // window nobody can close at the desktop's corner: the program ends instead.
    ui::Application& app = ui::Application::instance();
    if (!IsWindow(parent)) return app.terminate();

    SetForegroundWindow(win::find_window_by_title(kDisplayProperties));
    // The parent's style with input kept away; with a child window for a parent the form
    // becomes a child window too. Once more after the move: while the form was a
    // top-level window the system added WS_CLIPSIBLINGS, which every top-level window has.
    const auto take_parent_styles = [&] {
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) | WS_DISABLED);
        SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(parent, GWL_EXSTYLE));
    };
    take_parent_styles();
    if (!SetParent(window, parent)) return app.terminate();
    take_parent_styles();
    // The preview fills a parent larger than the classic size (a display scaled above
    // 100 %).
    RECT client{};
    GetClientRect(parent, &client);
    preview_area = preview_size(client.right, client.bottom);
    if (AutoMaximize) {
        OwnerForm.set_width(win::screen_width());
        OwnerForm.set_height(win::screen_height());
    }
    OwnerForm.scale_by(preview_area.width, OwnerForm.width());
    OwnerForm.set_width(preview_area.width);
    OwnerForm.set_height(preview_area.height);
    OwnerForm.set_top(0);
    OwnerForm.set_left(0);
    preview_bounds_ = RECT{0, 0, OwnerForm.width(), OwnerForm.height()};
}

bool TScreenSaver::keep_preview_in_place(WindowMessage& Message) {
    if (!preview_bounds_ || !OwnerForm.embedded()) return false;
    const RECT& pin = *preview_bounds_;
    if (Message.Msg == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
        info->ptMaxPosition = {pin.left, pin.top};
        info->ptMaxSize = {pin.right - pin.left, pin.bottom - pin.top};
        Message.Result = 0;
        return true;
    }
    if (Message.Msg == WM_WINDOWPOSCHANGING) {
        auto* position = reinterpret_cast<WINDOWPOS*>(Message.LParam);
        if (!(position->flags & SWP_NOMOVE)) {
            position->x = pin.left;
            position->y = pin.top;
        }
        if (!(position->flags & SWP_NOSIZE)) {
            position->cx = pin.right - pin.left;
            position->cy = pin.bottom - pin.top;
        }
    }
    return false;
}

// ---- Password services --------------------------------------------------------------

void TScreenSaver::change_password() {
    if (!PasswordSetting) return;
    const std::optional<int32_t> parent = command_line_.window_handle;
    if (!parent) return;  // no usable handle: the program goes on running
    if (!win::run_change_password_dialog(static_cast<HWND>(LongToHandle(*parent)))) return;
    ui::Application::instance().terminate();
}

bool TScreenSaver::VerifyPassword() {
    // The window in front now parents the password dialog.
    win::SystemPasswordServices system(GetForegroundWindow());
    return verify_password(mode(), AutoMouseHide, system);
}

}  // namespace quorvane
