/*
 * Turns the start-up arguments into a CommandLine: the first picks the mode and, for settings, may
 * carry the owner's handle, while the second is read as a window handle in every mode. The
 * installer decision builds on the mode found here.
 */
#include "core/command_line.h"

#include "core/text.h"

namespace quorvane {

namespace {

RunMode run_mode(std::string_view first_argument) {
    // An empty argument would make substr(1, 1) throw, and a single character would leave nothing
    // to index.
    if (first_argument.size() < 2) return RunMode::Other;
    switch (upper_ascii(first_argument.substr(1, 1))[0]) {
        case 'S': return RunMode::FullScreen;
        case 'P': return RunMode::Preview;
        case 'C': return RunMode::Settings;
        case 'A': return RunMode::PasswordChange;
        default: return RunMode::Other;
    }
}

std::optional<int32_t> settings_owner(std::string_view first_argument) {
    // The shortest form that passes is like "/c:5": the colon at index 2, the number from index 3.
    if (first_argument.size() < 4 || first_argument[2] != ':') return std::nullopt;
    return window_handle_argument(first_argument.substr(3));
}

}  // namespace

std::optional<int32_t> window_handle_argument(std::optional<std::string_view> argument) {
    // Missing text becomes "" and ends as -1 like other text that is no number. Zero is passed on
    // as a handle.
    const int32_t handle = parse_int32_or(upper_ascii(argument.value_or("")), -1);
    if (handle == -1) return std::nullopt;
    return handle;
}

CommandLine parse_command_line(std::span<const std::string> arguments) {
    const auto argument = [&](size_t index) -> std::optional<std::string_view> {
        if (index >= arguments.size()) return std::nullopt;
        return arguments[index];
    };
    const std::string_view first = argument(0).value_or("");
    CommandLine command_line;
    command_line.mode = run_mode(first);
    command_line.bare_switch = first.size() == 2 && first[0] == '/';
    command_line.window_handle = window_handle_argument(argument(1));
    if (command_line.mode == RunMode::Settings) command_line.settings_owner = settings_owner(first);
    return command_line;
}

bool runs_installer(std::string_view executable_path, const CommandLine& command_line) {
    if (command_line.mode != RunMode::Other) return false;
    return upper_ascii(executable_path).find("EXE") != std::string::npos;
}

}  // namespace quorvane
