#pragma once
// The window that owns the settings dialog. Windows 10 and 11 start the dialog as
// "/c:HWND", naming the settings page that opened it: that window is disabled while the
// dialog runs and the dialog is centred over it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The handle after "/c:" in the first argument (any letter case, any first character),
// in decimal or "$" hexadecimal; nothing when the argument has no ":" after the letter or
// what follows is not a number (or is -1, the value such text converts to).
std::optional<int32_t> settings_owner_argument(std::optional<std::string_view> first_argument);

}  // namespace quorvane
