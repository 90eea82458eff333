#pragma once
// The settings dialog's line for the chosen folder: a path too long for the line is
// shortened with "..." in its middle, keeping its beginning (the drive or share and the
// first folders) and its end (the chosen folder's own name), as the system shortens paths.
#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kEllipsis = "...";

// `measure` gives the width of a UTF-8 text as the line draws it. Characters are never
// split. When not even "..." and the last character fit, the result is "...".
std::string shorten_path(std::string_view path, int width,
                         const std::function<int(std::string_view)>& measure);

}  // namespace quorvane
