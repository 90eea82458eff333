#pragma once
// Small helpers shared by the fault tests.
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"

namespace quorvane::e2e {

// A program built beside Quorvane.scr (the fault variants).
inline std::wstring sibling_program(const std::wstring& file_name) {
    std::wstring path = saver_path();
    const size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + file_name;
}

inline void store_settings(DWORD interval, DWORD scale = 100, DWORD enlarge = 0) {
    delete_settings();
    write_setting_dword(L"interval", interval);
    write_setting_dword(L"scale", scale);
    write_setting_dword(L"enlarge", enlarge);
}

// Waits until the screen shows the frame, all but `allowed` pixels of it; the pixels that
// differ at the end are reported through `differences`.
inline bool wait_for_frame(const Frame& expected, long long allowed, long long& differences,
                           std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    differences = -1;
    return wait_until([&] {
        differences = count_differences(capture_screen(), expected);
        return differences >= 0 && differences <= allowed;
    }, timeout, std::chrono::milliseconds(40));
}

// The process's error boxes now on the screen.
struct BoxSearch {
    DWORD process;
    int n;
};

inline BOOL CALLBACK count_box(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<BoxSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (owner == search->process && IsWindowVisible(window) && wcscmp(name, L"#32770") == 0)
        ++search->n;
    return TRUE;
}

inline int message_box_count(DWORD process_id) {
    BoxSearch search{process_id, 0};
    EnumWindows(count_box, reinterpret_cast<LPARAM>(&search));
    return search.n;
}

// Makes the window paint itself again, as when it is uncovered.
inline void repaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace quorvane::e2e
