#pragma once
// Paths beyond the old 260-character limit: the system's file functions accept up to
// 32767 characters when a full path is given with the "\\?\" prefix (or "\\?\UNC\" for a
// network share). Such a path is taken literally, so it is made full and given
// backslashes first.
#include <string>

namespace quorvane::win {

std::wstring extended_path(const std::wstring& path);

}  // namespace quorvane::win
