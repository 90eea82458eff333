#include "ScreenSaver/screen_saver.h"

#include "ScreenSaver/system_password.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

namespace {
constexpr char kDisplayProperties[] = "Display Properties";
// The preview's size inside the Display Properties window.
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

void hide_application_window() {
    if (HWND window = win::find_window_by_title(ui::Application::instance().title()))
        ShowWindow(window, SW_HIDE);
}

void tell_system_saver_running(bool running) {
    UINT previous = 0;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &previous, 0);
}
}  // namespace

TScreenSaver::TScreenSaver(std::string name, ui::Form& owner, const CommandLine& command_line)
    : Component(std::move(name)), OwnerForm(owner), command_line_(command_line) {}

TScreenSaver::~TScreenSaver() {
    if (ModeLetter() == "C") EnableWindow(win::find_window_by_title(kDisplayProperties), TRUE);
    if (SystemKeysDisabled) tell_system_saver_running(false);
    if (AutoMouseHide) ShowCursor(TRUE);
    UnhookOwnerWindow();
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
    if (ModeLetter() == "P") {
        HookOwnerWindow();
        return;
    }
    if (AutoEnable) DispatchMode();
}

void TScreenSaver::DispatchMode() {
    const std::string& letter = ModeLetter();
    if (letter == "P") RunPreview();
    else if (letter == "S") RunSaver();
    else if (letter == "A") RunPasswordChange();
    else RunConfiguration();
}

void TScreenSaver::RunSaver() {
    if (!MainScreenSaver) return;
    full_screen_ = true;
    hide_application_window();
    if (SystemKeysDisabled) tell_system_saver_running(true);
    if (AutoMaximize) OwnerForm.set_window_state(ui::WindowState::Maximized);
    if (AutoBorderLess) OwnerForm.set_border_style(ui::BorderStyle::None);
    if (AutoOnTop) OwnerForm.set_form_style(ui::FormStyle::StayOnTop);
    if (AutoMouseHide) ShowCursor(FALSE);
}

void TScreenSaver::RunConfiguration() {
    if (!ConfigurationBox) return;
    const std::string& letter = ModeLetter();
    auto quiet_display_properties = [&] {
        if (letter != "C") return;
        EnableWindow(win::find_window_by_title(kDisplayProperties), FALSE);
        SetForegroundWindow(win::find_window_by_title(kDisplayProperties));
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

void TScreenSaver::HookOwnerWindow() {
    HWND window = OwnerForm.handle();
    SavedWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    HookThunk = std::make_unique<WindowHook>(
        window, [this](WindowMessage& message) { OwnerWindowProc(message); });
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowHook::procedure()));
}

void TScreenSaver::OwnerWindowProc(WindowMessage& Message) {
    // The preview is set up as the window is shown, before the form handles the showing.
    if (Message.Msg == WM_SHOWWINDOW && Message.WParam != 0 && AutoEnable) DispatchMode();
    Message.Result = CallWindowProcW(SavedWindowProc, OwnerForm.handle(), Message.Msg,
                                     Message.WParam, Message.LParam);
}

void TScreenSaver::UnhookOwnerWindow() {
    // After the form's window is gone only the binding is released. A procedure that
    // someone put in front of ours later is left alone.
    if (SavedWindowProc && OwnerForm.handle_allocated()) {
        HWND window = OwnerForm.handle();
        if (IsWindow(window) &&
            GetWindowLongPtrW(window, GWLP_WNDPROC) ==
                reinterpret_cast<LONG_PTR>(WindowHook::procedure()))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedWindowProc));
    }
    HookThunk.reset();
    SavedWindowProc = nullptr;
}

void TScreenSaver::RunPreview() {
    if (!PreviewWindow) return;
    hide_application_window();
    HWND window = OwnerForm.handle();
    const std::optional<int32_t> parent_number = command_line_.window_handle;
    if (!parent_number) return;  // no usable parent: an ordinary top-level window
    HWND parent = static_cast<HWND>(LongToHandle(*parent_number));

    SetForegroundWindow(win::find_window_by_title(kDisplayProperties));
    // The parent's style with input kept away; with a child window for a parent the form
    // becomes a child window too.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) | WS_DISABLED);
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(parent, GWL_EXSTYLE));
    SetParent(window, parent);
    if (AutoMaximize) {
        OwnerForm.set_width(win::screen_width());
        OwnerForm.set_height(win::screen_height());
    }
    OwnerForm.scale_by(kPreviewWidth, OwnerForm.width());
    OwnerForm.set_width(kPreviewWidth);
    OwnerForm.set_height(kPreviewHeight);
    OwnerForm.set_top(0);
    OwnerForm.set_left(0);
}

// ---- Password services --------------------------------------------------------------

void TScreenSaver::RunPasswordChange() {
    if (!PasswordSetting) return;
    const std::optional<int32_t> parent = command_line_.window_handle;
    if (!parent) return;  // no usable handle: the program goes on running
    if (!win::run_change_password_dialog(static_cast<HWND>(LongToHandle(*parent)))) return;
    ui::Application::instance().terminate();
}

bool TScreenSaver::VerifyPassword() {
    // The window in front now parents the password dialog.
    win::SystemPasswordServices system(GetForegroundWindow());
    return verify_password(ModeLetter(), AutoMouseHide, system);
}

}  // namespace quorvane
