#pragma once
// The installer's rules that need no system: where the saver goes, what the display
// settings are told, when a short-path lookup counts, and what the window says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The file the installer copies, looked up in the current directory.
inline constexpr std::string_view kInstallSource = "q.exe";
// What the window says when the saver was copied and registered.
inline constexpr std::string_view kInstalledText = "Saver has been successfully installed";

// The Windows directory's text followed directly by "\Quorvane.scr": no separator is
// added or removed, whatever the directory ends with.
std::string install_target_path(std::string_view windows_directory);

// The parameters for rundll32.exe that open the screen-saver page on the installed file.
std::string install_command(std::string_view short_path);

// The length of the text a path lookup (GetWindowsDirectory, GetShortPathName) left in a
// buffer of `capacity` characters, given what the call returned: nothing when it failed
// (0) or when the text and its terminating NUL did not fit (it then returns the size it
// would need).
std::optional<uint32_t> fitted_length(uint32_t returned, uint32_t capacity);

// A message from the system's table, on one line: line breaks become blanks and the
// trailing ones go.
std::string one_line(std::string_view system_message);

// What the window says when nothing was installed: the fact, then why, in the system's
// words (or the error's number when the system has none for it).
std::string install_failure_text(std::string_view system_message, uint32_t error_code);

}  // namespace quorvane
