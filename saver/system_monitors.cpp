/*
 * Has Windows enumerate the display monitors and collects each one's position, size and primary
 * flag in a vector that the callback reaches through its LPARAM.
 */
#include "saver/system_monitors.h"

#include <windows.h>

namespace quorvane::win {

namespace {
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // Returning TRUE keeps the enumeration going, so one unreadable monitor is merely left out.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<ListedMonitor>*>(data)->push_back(
        {{r.left, r.top, r.right - r.left, r.bottom - r.top},
         (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}
}  // namespace

std::vector<ListedMonitor> system_monitors() {
    std::vector<ListedMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

}  // namespace quorvane::win
