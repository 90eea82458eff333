#pragma once
// UTF-8 inside the program, UTF-16 at the Win32 boundary.
#include <string>
#include <string_view>

namespace quorvane::win {

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);

}  // namespace quorvane::win
