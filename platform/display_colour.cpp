#include "platform/display_colour.h"

#include <windows.h>
#include <icm.h>

#include <vector>

#include "core/colour_conversion.h"
#include "platform/entry_point.h"
#include "platform/win_handles.h"

namespace quorvane::win {
namespace {

// Profiles larger than this are not display profiles (those are a few kilobytes; a
// display's LUT profile some hundreds).
constexpr LONGLONG kMaxProfileBytes = 4LL * 1024 * 1024;

std::vector<uint8_t> read_profile_file(const std::wstring& path) {
    const ClosedFile file(opened(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxProfileBytes)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) return {};
    bytes.resize(got);
    return bytes;
}

// The monitor's default profile in Windows' colour system (the current user's, which is
// the system-wide one unless the user chose their own for the device), by the names the
// colour system knows the monitor by; empty where it has none or cannot tell.
std::wstring colour_system_default(const wchar_t* device) {
    const FreedLibrary mscms(LoadLibraryExW(L"mscms.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    using DefaultProfile = BOOL(WINAPI*)(WCS_PROFILE_MANAGEMENT_SCOPE, PCWSTR, COLORPROFILETYPE,
                                         COLORPROFILESUBTYPE, DWORD, DWORD, LPWSTR);
    using ColourDirectory = BOOL(WINAPI*)(PCWSTR, PWSTR, PDWORD);
    const auto default_profile = entry_point<DefaultProfile>(mscms.get(), "WcsGetDefaultColorProfile");
    const auto colour_directory = entry_point<ColourDirectory>(mscms.get(), "GetColorDirectoryW");
    if (!default_profile || !colour_directory) return {};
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
        wchar_t folder[MAX_PATH] = {};
        DWORD size = sizeof folder;
        if (!colour_directory(nullptr, folder, &size)) return {};
        return std::wstring(folder) + L"\\" + name;
    }
    return {};
}

// The file of the profile associated with the display device.
std::wstring profile_path(const wchar_t* device) {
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

// Whether the system manages the display's colour itself: HDR, or the wide colour that
// Windows 11's automatic colour management enforces. Such a display takes sRGB from a
// program like ours and converts it. A system that cannot tell (older ones, Wine) says no.
bool managed_by_system(const wchar_t* device) {
    UINT32 path_count = 0, mode_count = 0;
    if (GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &path_count, &mode_count) != ERROR_SUCCESS)
        return false;
    std::vector<DISPLAYCONFIG_PATH_INFO> paths(path_count);
    std::vector<DISPLAYCONFIG_MODE_INFO> modes(mode_count);
    if (QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &path_count, paths.data(), &mode_count, modes.data(),
                           nullptr) != ERROR_SUCCESS)
        return false;
    paths.resize(path_count);
    for (const DISPLAYCONFIG_PATH_INFO& path : paths) {
        DISPLAYCONFIG_SOURCE_DEVICE_NAME source{};
        source.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME;
        source.header.size = sizeof source;
        source.header.adapterId = path.sourceInfo.adapterId;
        source.header.id = path.sourceInfo.id;
        if (DisplayConfigGetDeviceInfo(&source.header) != ERROR_SUCCESS ||
            wcscmp(source.viewGdiDeviceName, device) != 0)
            continue;
        DISPLAYCONFIG_GET_ADVANCED_COLOR_INFO colour{};
        colour.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_ADVANCED_COLOR_INFO;
        colour.header.size = sizeof colour;
        colour.header.adapterId = path.targetInfo.adapterId;
        colour.header.id = path.targetInfo.id;
        if (DisplayConfigGetDeviceInfo(&colour.header) != ERROR_SUCCESS) return false;
        return colour.advancedColorEnabled || colour.wideColorEnforced;
    }
    return false;
}

ColourSpace colour_of(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
    if (managed_by_system(info.szDevice)) return {};
    const std::wstring path = profile_path(info.szDevice);
    if (path.empty()) return {};
    return display_colour_space(read_profile_file(path));
}

}  // namespace

ColourSpace DisplayColours::of_area(int left, int top, int width, int height) {
    const RECT area{left, top, left + width, top + height};
    const HMONITOR monitor = MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
    const auto known = known_.find(info.szDevice);
    if (known != known_.end()) return known->second;
    ColourSpace space = colour_of(monitor);
    known_.emplace(info.szDevice, space);
    return space;
}

void DisplayColours::know_primary(const ColourSpace& space) {
    const POINT origin{0, 0};
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &info)) return;
    known_.emplace(info.szDevice, space);
}

ColourSpace DisplayColours::of_primary() {
    const POINT origin{0, 0};
    const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
    const RECT& r = info.rcMonitor;
    return of_area(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace quorvane::win
