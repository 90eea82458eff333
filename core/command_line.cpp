#include "core/command_line.h"

#include "core/dialog_owner.h"
#include "core/text.h"

namespace quorvane {

std::string mode_letter(std::optional<std::string_view> first_argument) {
    const std::string upper = upper_ascii(first_argument.value_or(""));
    return upper.size() >= 2 ? upper.substr(1, 1) : std::string();
}

std::optional<int32_t> window_handle_argument(std::optional<std::string_view> argument) {
    const int32_t handle = parse_int32_or(upper_ascii(argument.value_or("")), -1);
    if (handle == -1) return std::nullopt;
    return handle;
}

CommandLine parse_command_line(std::span<const std::string> arguments) {
    const auto argument = [&](size_t index) -> std::optional<std::string_view> {
        if (index >= arguments.size()) return std::nullopt;
        return arguments[index];
    };
    CommandLine command_line;
    command_line.mode_letter = mode_letter(argument(0));
    command_line.whole_switch = upper_ascii(argument(0).value_or(""));
    command_line.window_handle = window_handle_argument(argument(1));
    command_line.settings_owner = settings_owner_argument(argument(0));
    return command_line;
}

bool runs_installer(std::string_view executable_path, const CommandLine& command_line) {
    const std::string& letter = command_line.mode_letter;
    if (letter == "S" || letter == "P" || letter == "C" || letter == "A") return false;
    return upper_ascii(executable_path).find("EXE") != std::string::npos;
}

}  // namespace quorvane
