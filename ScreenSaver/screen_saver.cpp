#include "ScreenSaver/screen_saver.h"

#include "core/text.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/panel.h"

namespace quorvane {

namespace {
constexpr char kDisplayProperties[] = "Display Properties";

void hide_application_window() {
    if (HWND window = win::find_window_by_title(ui::Application::instance().title()))
        ShowWindow(window, SW_HIDE);
}

void tell_system_saver_running(bool running) {
    UINT previous = 0;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &previous, 0);
}
}  // namespace

TScreenSaver::TScreenSaver(std::string name, ui::Form& owner)
    : Component(std::move(name)), OwnerForm(owner) {}

TScreenSaver::~TScreenSaver() {
    if (ModeLetter() == "C") EnableWindow(win::find_window_by_title(kDisplayProperties), TRUE);
    if (SystemKeysDisabled) tell_system_saver_running(false);
    if (AutoMouseHide) ShowCursor(TRUE);
    UnhookOwnerWindow();
}

std::string TScreenSaver::ModeLetter() const { return mode_letter(win::argument(1)); }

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
    const std::string letter = ModeLetter();
    if (letter == "P") RunPreview();
    else if (letter == "S") RunSaver();
    else if (letter == "A") RunPasswordChange();
    else RunConfiguration();
}

void TScreenSaver::RunSaver() {
    if (!MainScreenSaver) return;
    hide_application_window();
    if (SystemKeysDisabled) tell_system_saver_running(true);
    if (AutoMaximize) OwnerForm.set_window_state(ui::WindowState::Maximized);
    if (AutoBorderLess) OwnerForm.set_border_style(ui::BorderStyle::None);
    if (AutoOnTop) OwnerForm.set_form_style(ui::FormStyle::StayOnTop);
    if (AutoMouseHide) ShowCursor(FALSE);
}

void TScreenSaver::RunConfiguration() {
    if (!ConfigurationBox) return;
    const std::string letter = ModeLetter();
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

// The preview and the password services are built on these; until then the letters
// "P" and "A" change nothing, and every close is granted.
void TScreenSaver::RunPreview() {}
void TScreenSaver::RunPasswordChange() {}
void TScreenSaver::HookOwnerWindow() {}
void TScreenSaver::UnhookOwnerWindow() {}
bool TScreenSaver::VerifyPassword() {
    if (AutoMouseHide) ShowCursor(TRUE);
    return true;
}

}  // namespace quorvane
