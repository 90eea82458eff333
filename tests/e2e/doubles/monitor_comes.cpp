// The system's monitors, the last of them held back until the test plugs it in (sets the
// event named below): linked into a variant of the saver in place of the system's list
// (saver/system_monitors.cpp), for the test that a monitor that comes during the run gets
// pictures of its own.
#include <windows.h>

#include "platform/win_handles.h"
#include "saver/system_monitors.h"

namespace quorvane::win {
namespace {

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<ListedMonitor>*>(data)->push_back(
        {{r.left, r.top, r.right - r.left, r.bottom - r.top},
         (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    return TRUE;
}

bool plugged_in() {
    const ClosedFile event(OpenEventW(SYNCHRONIZE, FALSE, L"QuorvaneTestMonitorPluggedIn"));
    return event && WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace

std::vector<ListedMonitor> system_monitors() {
    std::vector<ListedMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    if (!plugged_in() && monitors.size() > 1 && !monitors.back().primary) monitors.pop_back();
    return monitors;
}

}  // namespace quorvane::win
