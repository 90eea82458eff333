#pragma once
// Paths for the system's file functions in their long, literal form (core/long_path.h):
// up to 32767 characters, every name as it is on the disk.
#include <string>

namespace quorvane::win {

// A full path made literal as it stands; any other made full by the system first.
std::wstring extended_path(const std::wstring& path);

}  // namespace quorvane::win
