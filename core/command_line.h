#pragma once
// What the program is told when it starts: its arguments, read once at entry into a
// CommandLine that the host component and the slideshow form are given, and with its own
// path, whether it installs itself.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane {

// How the program runs, from the second character of the upper-cased first argument
// (only that character counts, so "/s", "-S" and "/s:1" all run the saver).
enum class RunMode {
    FullScreen,      // "S": the screen saver itself
    Preview,         // "P": inside the settings page's little monitor
    Settings,        // "C": the settings dialog, for the settings page that opened it
    PasswordChange,  // "A": the system's dialog that changes the saver's password
    Other,           // any other character, or none: the settings dialog on its own
};

// The window handle that preview and the password change take from the second argument:
// a decimal (or "$" hexadecimal) 32-bit integer. Missing, not a number, or -1 (the value
// the conversion gives to text that is not a number) means no usable handle.
std::optional<int32_t> window_handle_argument(std::optional<std::string_view> argument);

struct CommandLine {
    RunMode mode = RunMode::Other;
    // The first argument is a mode's switch alone, "/" and its letter in either case. The
    // slideshow's own rules (a tick does nothing for "/A", a preview's frames shrink for
    // "/P") ask for exactly that, where the host takes any form of the switch: "/a:1" or
    // "-p" runs that mode while the slideshow behaves as in any other.
    bool bare_switch = false;
    // The second argument as a window handle (see window_handle_argument).
    std::optional<int32_t> window_handle;
    // The settings page that opened the dialog, as Windows 10 and 11 name it: "/c:HWND"
    // (any first character, any letter case), in decimal or "$" hexadecimal. That window
    // is disabled while the dialog runs and the dialog is centred over it. Nothing when
    // the mode is another, no ":" follows the letter or what follows is not a number.
    std::optional<int32_t> settings_owner;

    // The first argument was exactly the bare switch of that mode.
    bool is_bare(RunMode of) const { return mode == of && bare_switch; }
};

// The arguments after the program's name, as the system split them.
CommandLine parse_command_line(std::span<const std::string> arguments);

// The program installs itself when its own upper-cased path contains "EXE" anywhere, but
// never when the command line names a mode of the screen saver ("/s", "/p", "/c", "/a" in
// any of their forms): the system starts the saver so from wherever it was installed,
// and a folder such as C:\Users\Alexei holds "EXE" too.
bool runs_installer(std::string_view executable_path, const CommandLine& command_line);

}  // namespace quorvane
