#include "platform/display_profile.h"

#include <windows.h>
#include <icm.h>

#include <cwchar>

#include "platform/entry_point.h"
#include "platform/win_handles.h"

namespace quorvane::win {

std::wstring colour_folder() {
    const FreedLibrary mscms(LoadLibraryExW(L"mscms.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    using ColourDirectory = BOOL(WINAPI*)(PCWSTR, PWSTR, PDWORD);
    const auto directory = entry_point<ColourDirectory>(mscms.get(), "GetColorDirectoryW");
    wchar_t folder[MAX_PATH] = {};
    DWORD size = sizeof folder;
    if (!directory || !directory(nullptr, folder, &size)) return {};
    return folder;
}

namespace {

// The monitor's default profile in Windows' colour system (the current user's, which is
// the system-wide one unless the user chose their own for the device), by the names the
// colour system knows the monitor by; empty where it has none or cannot tell.
std::wstring colour_system_default(const wchar_t* device) {
    const FreedLibrary mscms(LoadLibraryExW(L"mscms.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    using DefaultProfile = BOOL(WINAPI*)(WCS_PROFILE_MANAGEMENT_SCOPE, PCWSTR, COLORPROFILETYPE,
                                         COLORPROFILESUBTYPE, DWORD, DWORD, LPWSTR);
    const auto default_profile = entry_point<DefaultProfile>(mscms.get(), "WcsGetDefaultColorProfile");
    if (!default_profile) return {};
    for (const DWORD flags : {DWORD{0}, DWORD{EDD_GET_DEVICE_INTERFACE_NAME}}) {
        DISPLAY_DEVICEW monitor{};
        monitor.cb = sizeof monitor;
        if (!EnumDisplayDevicesW(device, 0, &monitor, flags) || !monitor.DeviceID[0]) continue;
        wchar_t name[MAX_PATH] = {};
        if (!default_profile(WCS_PROFILE_MANAGEMENT_SCOPE_CURRENT_USER, monitor.DeviceID, CPT_ICC, CPST_NONE, 0,
                             sizeof name, name) ||
            !name[0])
            continue;
        // A bare file name is in the system's colour folder.
        if (wcschr(name, L'\\')) return name;
        const std::wstring folder = colour_folder();
        return folder.empty() ? std::wstring{} : folder + L"\\" + name;
    }
    return {};
}

}  // namespace

std::wstring system_profile_path(const wchar_t* device) {
    const DeletedDC dc(CreateDCW(device, device, nullptr, nullptr));
    if (!dc) return colour_system_default(device);
    DWORD length = MAX_PATH;
    std::wstring path(length, L'\0');
    if (!GetICMProfileW(dc.get(), &length, path.data())) {
        if (length <= MAX_PATH || length > 32768) return colour_system_default(device);
        path.assign(length, L'\0');
        if (!GetICMProfileW(dc.get(), &length, path.data())) return colour_system_default(device);
    }
    path.resize(wcsnlen(path.c_str(), path.size()));
    return path;
}


}  // namespace quorvane::win
