#pragma once
// Where a display's colour profile comes from: the file the system's colour management
// associates with the display device (\\.\DISPLAY1 and so on). Each returns the file's
// full path, or nothing where the device has no profile.
#include <string>

namespace quorvane::win {

// The system's colour folder (where a profile named without a folder is); empty where the
// system cannot tell.
std::wstring colour_folder();

// The profile GetICMProfileW names for a DC of the device, or where it names none, the
// colour system's default profile for the monitor.
std::wstring system_profile_path(const wchar_t* device);

// The profile the show uses for the device: the system's. It lives in a file of its own
// so that a test's variant of the saver can link its own choice in its place.
std::wstring monitor_profile_path(const wchar_t* device);

}  // namespace quorvane::win
