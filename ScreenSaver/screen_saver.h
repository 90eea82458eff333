#pragma once
// The host component: turns the form that owns it into a Windows screen saver. From the
// command line's run mode it makes the form a full-screen saver, a configuration
// box, a preview inside another window or the system's password changer; when it is
// destroyed it hands back what it took from the system.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "core/command_line.h"
#include "core/preview_size.h"
#include "platform/window_binding.h"
#include "ui/component.h"

namespace quorvane::ui {
class Form;
class Panel;
}  // namespace quorvane::ui

namespace quorvane {

enum class TConfigBoxStyle { cbsMessageDlg, cbsPanel };

// The platform's message record, as the preview hook's handler sees it: the handler fills
// in the result.
struct WindowMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class TScreenSaver : public ui::Component {
public:
    // The command line is the one read at entry: it chooses the run mode, and gives
    // its window handle the preview's parent and the password dialog's owner.
    TScreenSaver(std::string name, ui::Form& owner, const CommandLine& command_line);
    ~TScreenSaver() override;

    void loaded() override;
    // Whether the saver may close: in saver mode, when the user's settings require a
    // password, the system asks for it first.
    bool VerifyPassword();
    // Whether this run is the full-screen saver (RunMode::FullScreen, set up as one).
    bool runs_full_screen() const;
    // The size the preview has inside its parent; 152 x 112 until it is embedded.
    PreviewSize preview_area;
    // Enables the window that opened the settings dialog again (and brings it forward
    // when it was named on the command line). Done before the form's window goes, so
    // that the system activates that window rather than another program's; once.
    void hand_back_settings_owner();
    // Whether the owner form was made a full-screen saver (and so covers every monitor).
    bool full_screen() const { return full_screen_; }

    // Properties: plain values, read when an operation needs them.
    bool AutoEnable = true;
    bool AutoMaximize = true;
    bool AutoBorderLess = true;
    bool AutoOnTop = true;
    bool AutoMouseHide = true;
    bool PreviewWindow = true;
    bool MainScreenSaver = true;
    bool ConfigurationBox = true;
    TConfigBoxStyle ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
    ui::Panel* ConfigurationBoxPanel = nullptr;
    std::string ConfigurationBoxMessage = "This screen saver has no settings.";
    bool SystemKeysDisabled = true;
    bool PasswordSetting = true;

private:
    // ModeLetter: the run mode, read once at entry.
    RunMode mode() const { return command_line_.mode; }
    // The window that "/c:HWND" names, when it is one.
    HWND given_settings_owner_window() const;
    // The window the settings dialog keeps disabled: the given one, or else the window
    // titled "Display Properties".
    HWND settings_owner_window() const;
    void DispatchMode();
    void RunSaver();
    void RunConfiguration();
    void RunPreview();
    void RunPasswordChange();
    void HookOwnerWindow();
    void UnhookOwnerWindow();
    void OwnerWindowProc(WindowMessage& Message);
    // The preview keeps its rectangle inside its parent, whatever later asks to move or
    // maximize it (a maximize under way while it was embedded, a window manager's late
    // answer for the top-level window it was). True when the message is answered here.
    bool keep_preview_in_place(WindowMessage& Message);
    // What the run modes and the hook's procedures above do, each named for it.
    void set_up_full_screen();
    void open_settings();
    void embed_in_preview();
    void change_password();
    void hook_owner_window();
    void unhook_owner_window();

    ui::Form& OwnerForm;
    const CommandLine command_line_;
    bool full_screen_ = false;
    // The preview's hook in front of the owner form's window procedure: both set while it
    // is installed, both empty otherwise. The hook is a binding of the form's window; the
    // procedure it stands in front of is reached through the binding's pass_on.
    win::WindowBinding::PassOn SavedWindowProc = nullptr;
    std::unique_ptr<win::WindowBinding> HookThunk;
    bool dispatching_ = false;  // the hook's set-up of the run mode is under way
    std::optional<RECT> preview_bounds_;  // the preview's place in its parent, once embedded
    bool settings_owner_handed_back_ = false;
};

}  // namespace quorvane
