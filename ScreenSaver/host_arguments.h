#pragma once
// The window handle that preview and the password change take from the command line's
// second argument: a decimal (or "$" hexadecimal) 32-bit integer. Missing, not a number,
// or -1 (the value the conversion gives to text that is not a number) means no usable
// handle, and the mode does nothing.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text.h"

namespace quorvane {

inline std::optional<int32_t> window_handle_argument(std::optional<std::string_view> argument) {
    const std::string text = upper_ascii(argument.value_or(""));
    const int32_t handle = parse_int32_or(text, -1);
    if (handle == -1) return std::nullopt;
    return handle;
}

}  // namespace quorvane
