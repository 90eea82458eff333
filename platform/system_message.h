#pragma once
// The system's own text for an error code, as it would show it.
#include <windows.h>

#include <string>

namespace quorvane::win {

// The message for a Win32 error code in the user's language; empty when the system has
// none.
std::string system_message(DWORD error_code);

}  // namespace quorvane::win
