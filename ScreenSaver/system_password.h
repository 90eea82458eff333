#pragma once
// The system's screen-saver password facilities: the user's "ScreenSaveUsePassword"
// setting, the password check of "PASSWORD.CPL" and the change dialog of "MPR.DLL". The
// libraries are loaded at run time by full path from the system directory and their
// entry points looked up by name; the program never sees a password.
#include <windows.h>

#include <optional>

#include "core/password_rules.h"

namespace quorvane::win {

// "ScreenSaveUsePassword" under "Control Panel\Desktop" of the current user, read only.
UsePasswordFlag read_use_password_flag();

// The services of the password check, with the window that parents its dialog.
class SystemPasswordServices : public PasswordServices {
public:
    explicit SystemPasswordServices(HWND dialog_parent) : dialog_parent_(dialog_parent) {}
    void show_cursor(bool show) override;
    UsePasswordFlag read_use_password() override { return read_use_password_flag(); }
    std::optional<bool> ask_for_password() override;

private:
    HWND dialog_parent_;
};

// Runs the system's change-password dialog for the screen saver and waits for it. Returns
// false when the library cannot be loaded; a library without the dialog shows nothing.
bool run_change_password_dialog(HWND parent);

}  // namespace quorvane::win
