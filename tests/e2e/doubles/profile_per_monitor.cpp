// Each monitor's colour profile chosen by the test: the file quorvane-monitor-N.icc of the
// system's colour folder for the monitor \\.\DISPLAYN, where the test put one, else the
// system's profile, as ever. Linked into a variant of the saver in place of the show's
// choice (platform/monitor_profile.cpp), for the tests of monitors of different colour
// spaces, which Wine cannot give (it has one profile for the whole X screen). What the
// profile's bytes mean, and that one describing sRGB counts as sRGB, stays the saver's own.
#include <windows.h>

#include <cwctype>
#include <string>

#include "platform/display_profile.h"

namespace quorvane::win {
namespace {

// The test's profile for the device, or nothing where it put none.
std::wstring chosen_profile(const std::wstring& device) {
    const std::wstring prefix = L"\\\\.\\DISPLAY";
    if (device.rfind(prefix, 0) != 0 || device.size() == prefix.size()) return {};
    const std::wstring number = device.substr(prefix.size());
    for (const wchar_t c : number)
        if (!std::iswdigit(c)) return {};
    const std::wstring folder = colour_folder();
    if (folder.empty()) return {};
    const std::wstring path = folder + L"\\quorvane-monitor-" + number + L".icc";
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return path;
}

}  // namespace

std::wstring monitor_profile_path(const wchar_t* device) {
    const std::wstring chosen = chosen_profile(device);
    return chosen.empty() ? system_profile_path(device) : chosen;
}

}  // namespace quorvane::win
