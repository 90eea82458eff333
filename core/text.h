#pragma once
// Text rules of the command line and the number fields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Upper-cases the ASCII letters only, as the run-time library does.
std::string upper_ascii(std::string_view text);

// The run-mode letter: the second character of the upper-cased first argument, or ""
// when the argument is shorter than two characters or missing.
std::string mode_letter(std::optional<std::string_view> first_argument);

// Whether the whole first argument, upper-cased, is exactly the given switch ("/A", "/P").
bool argument_is(std::optional<std::string_view> first_argument, std::string_view switch_text);

// Reads a 32-bit integer: optional leading spaces, then an optional sign and decimal
// digits within the signed 32-bit range, or "$" and hexadecimal digits that fit in 32 bits
// (two's complement). Nothing may follow; an empty text is not a number.
std::optional<int32_t> parse_int32(std::string_view text);

inline int32_t parse_int32_or(std::string_view text, int32_t fallback) {
    return parse_int32(text).value_or(fallback);
}

}  // namespace quorvane

namespace quorvane {

// The program installs itself when its own upper-cased path contains "EXE" anywhere.
inline bool is_installer_path(std::string_view executable_path) {
    return upper_ascii(executable_path).find("EXE") != std::string::npos;
}

}  // namespace quorvane
