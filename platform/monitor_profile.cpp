/*
 * Answers a device's profile path with system_profile_path's result, passed on unchanged.
 */
#include "platform/display_profile.h"

namespace quorvane::win {

std::wstring monitor_profile_path(const wchar_t* device) { return system_profile_path(device); }

}  // namespace quorvane::win
