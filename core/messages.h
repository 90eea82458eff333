#pragma once
// The texts the program shows, and the rule by which the error box ends a message.
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kApplicationTitle = "Screensaver";

std::string failed_to_get_data(std::string_view value_name);   // "Failed to get data for '%s'"
std::string invalid_data_type(std::string_view value_name);    // "Invalid data type for '%s'"
std::string failed_to_set_data(std::string_view value_name);   // "Failed to set data for '%s'"
std::string invalid_value(std::string_view value_name);        // "Invalid value for '%s'": out of its range
std::string resource_not_found(std::string_view name);         // "Resource %s not found"
std::string jpeg_error(int message_code);                      // "JPEG error #%d"

// The error box adds a full stop when the message's last character sorts after ".".
std::string error_box_text(std::string_view message);

}  // namespace quorvane
