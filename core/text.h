#pragma once
// Text rules shared by the command line and the number fields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Upper-cases the ASCII letters only, as the run-time library does.
std::string upper_ascii(std::string_view text);

// Reads a 32-bit integer: optional leading spaces, then an optional sign and decimal
// digits within the signed 32-bit range, or "$" and hexadecimal digits that fit in 32 bits
// (two's complement). Nothing may follow; an empty text is not a number.
std::optional<int32_t> parse_int32(std::string_view text);

inline int32_t parse_int32_or(std::string_view text, int32_t fallback) {
    return parse_int32(text).value_or(fallback);
}

}  // namespace quorvane
