#pragma once
// Whether the saver may close: the order of the password check and its cursor counting,
// apart from the system services it asks. Only the full-screen saver whose user
// settings require a password is checked. A flag that cannot be read as an integer counts
// as "required", and a refusal never turns into a grant; only a system that has no check
// at all (its library or entry point missing, as on the NT family, where the system locks
// the session itself) lets the saver close unasked.
#include <optional>

#include "core/command_line.h"

namespace quorvane {

// The user's "ScreenSaveUsePassword" setting as found in the registry.
enum class UsePasswordFlag { KeyMissing, ValueMissing, Zero, NonZero, NotAnInteger };

inline bool password_required(UsePasswordFlag flag) {
    return flag == UsePasswordFlag::NonZero || flag == UsePasswordFlag::NotAnInteger;
}

// The system services the check uses.
class PasswordServices {
public:
    virtual ~PasswordServices() = default;
    virtual void show_cursor(bool show) = 0;
    virtual UsePasswordFlag read_use_password() = 0;
    // Lets the system ask for the password: whether it was accepted, or nothing when the
    // system has no password check.
    virtual std::optional<bool> ask_for_password() = 0;
};

// The cursor is shown for the dialog and hidden again after a refusal, so a refused close
// leaves it hidden as before and a granted one leaves it shown.
inline bool verify_password(RunMode mode, bool auto_mouse_hide, PasswordServices& system) {
    if (auto_mouse_hide) system.show_cursor(true);
    if (mode != RunMode::FullScreen) return true;
    if (!password_required(system.read_use_password())) return true;
    const std::optional<bool> accepted = system.ask_for_password();
    if (!accepted) return true;
    if (!*accepted && auto_mouse_hide) system.show_cursor(false);
    return *accepted;
}

}  // namespace quorvane
