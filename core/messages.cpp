/*
 * Builds message texts by joining fixed wording with a name or number, and ends the error box's
 * text.
 */
#include "core/messages.h"

namespace quorvane {

namespace {
std::string quoted(std::string_view prefix, std::string_view name) {
    std::string text(prefix);
    text += '\'';
    text += name;
    text += '\'';
    return text;
}
}  // namespace

std::string failed_to_get_data(std::string_view value_name) {
    return quoted("Failed to get data for ", value_name);
}
std::string invalid_data_type(std::string_view value_name) {
    return quoted("Invalid data type for ", value_name);
}
std::string failed_to_set_data(std::string_view value_name) {
    return quoted("Failed to set data for ", value_name);
}
std::string invalid_value(std::string_view value_name) {
    return quoted("Invalid value for ", value_name);
}
std::string resource_not_found(std::string_view name) {
    return "Resource " + std::string(name) + " not found";
}
std::string jpeg_error(int message_code) { return "JPEG error #" + std::to_string(message_code); }

std::string error_box_text(std::string_view message) {
    std::string text(message);
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed. A final
    // "d" (100) gets a full stop; "." (46), "!" (33) and a closing quote (39) get none.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace quorvane
