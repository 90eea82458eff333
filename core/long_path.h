#pragma once
// Paths beyond the old 260-character limit, and names the old rules would change: the
// system's file functions take up to 32767 characters, and every name exactly as it is
// (a folder named "Trip." or "Trip "), when a full path is given with the "\\?\" prefix
// ("\\?\UNC\" for a network share). Such a path is taken literally: no "." or ".." is
// resolved and no trailing dot or blank dropped. A full path whose components are all
// names gets the prefix as it stands; any other (relative, or with "." and "..") must be
// made full by the system first, whose clean-up is then wanted.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The literal long form of a full path (backslashes for slashes, repeated separators
// made one), or nothing when the path needs the system's clean-up first. A path already
// in the long form ("\\?\", or a device's "\\.\") is returned as it is.
std::optional<std::string> literal_long_path(std::string_view path);

}  // namespace quorvane
