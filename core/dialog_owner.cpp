/*
 * Picks the owner window's handle out of the first argument by position, so "/c:1234" gives 1234
 * and a bare "/c:" gives nothing.
 */
#include "core/dialog_owner.h"

#include "core/text.h"

namespace quorvane {

std::optional<int32_t> settings_owner_argument(std::optional<std::string_view> first_argument) {
    const std::string_view argument = first_argument.value_or("");
    if (argument.size() < 4 || argument[2] != ':') return std::nullopt;
    const int32_t handle = parse_int32_or(argument.substr(3), -1);
    if (handle == -1) return std::nullopt;
    return handle;
}

}  // namespace quorvane
