/*
 * Builds the installer's paths, command and messages as plain text, and checks the lengths that
 * path lookups return.
 */
#include "core/installation.h"

namespace quorvane {

std::string install_target_path(std::string_view windows_directory) {
    std::string path(windows_directory);
    path += "\\Quorvane.scr";
    return path;
}

std::string install_command(std::string_view short_path) {
    std::string command = "desk.cpl,InstallScreenSaver ";
    command += short_path;
    return command;
}

std::optional<uint32_t> fitted_length(uint32_t returned, uint32_t capacity) {
    // A successful lookup's length leaves out the NUL, so a return equal to the capacity did not
    // fit: with 260 characters, 259 is the longest accepted.
    if (returned == 0 || returned >= capacity) return std::nullopt;
    return returned;
}

std::string one_line(std::string_view system_message) {
    std::string line;
    for (const char c : system_message) {
        const bool blank = c == '\r' || c == '\n' || c == '\t' || c == ' ';
        // One blank for any run of them, none at the start.
        if (blank) {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string install_failure_text(std::string_view system_message, uint32_t error_code) {
    std::string reason = one_line(system_message);
    // A message of nothing but blanks is also empty by now, so code 5 then reads "Error 5."
    if (reason.empty()) reason = "Error " + std::to_string(error_code) + ".";
    return "Saver could not be installed.\n" + reason;
}

}  // namespace quorvane
