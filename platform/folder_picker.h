#pragma once
// The system's own folder picker (the common item dialog, IFileOpenDialog, picking
// folders), opened at the given folder.
#include <windows.h>

#include <optional>
#include <string>

namespace quorvane::win {

// The chosen folder's full path, or nothing when the user cancelled or the system has no
// such dialog.
std::optional<std::string> pick_folder(HWND owner, const std::string& start_folder);

}  // namespace quorvane::win
