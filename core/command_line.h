#pragma once
// What the program is told when it starts: its own path, which decides installer or
// saver, and its arguments, read once at entry into a CommandLine that the host
// component and the slideshow form are given.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// The run-mode letter: the second character of the upper-cased first argument, or ""
// when the argument is shorter than two characters or missing.
std::string mode_letter(std::optional<std::string_view> first_argument);

// The window handle that preview and the password change take from the second argument:
// a decimal (or "$" hexadecimal) 32-bit integer. Missing, not a number, or -1 (the value
// the conversion gives to text that is not a number) means no usable handle.
std::optional<int32_t> window_handle_argument(std::optional<std::string_view> argument);

struct CommandLine {
    // The host component's rule, for the run mode: only one letter counts, so "/s",
    // "-S" and "/s:1" all run the saver.
    std::string mode_letter;
    // The slideshow's rule: the whole first argument, upper-cased ("" when there is
    // none), which the tick and the placement compare with "/A" and "/P" exactly. The
    // two rules differ on purpose: a switch such as "/a:1" or "-p" runs that mode in
    // the host while the slideshow behaves as in any other mode.
    std::string whole_switch;
    // The second argument as a window handle (see window_handle_argument).
    std::optional<int32_t> window_handle;
    // The window that opened the settings dialog, as "/c:HWND" names it (see
    // settings_owner_argument in core/dialog_owner.h).
    std::optional<int32_t> settings_owner;
};

// The arguments after the program's name, as the system split them.
CommandLine parse_command_line(std::span<const std::string> arguments);

// The program installs itself when its own upper-cased path contains "EXE" anywhere, but
// never when the command line names a mode of the screen saver ("/s", "/p", "/c", "/a" in
// any of their forms): the system starts the saver so from wherever it was installed,
// and a folder such as C:\Users\Alexei holds "EXE" too.
bool runs_installer(std::string_view executable_path, const CommandLine& command_line);

}  // namespace quorvane
