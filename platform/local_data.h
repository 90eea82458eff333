#pragma once
// Where the saver keeps what it may lose: the user's local application data
// (%LOCALAPPDATA%\Quorvane), which stays on this computer and roams nowhere.
#include <optional>
#include <string>

namespace quorvane::win {

// The index of the user's own photographs, %LOCALAPPDATA%\Quorvane\library.db (UTF-8);
// none when the system names no such folder.
std::optional<std::string> picture_index_file();

}  // namespace quorvane::win
