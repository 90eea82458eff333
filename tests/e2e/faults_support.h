#pragma once
// Small helpers shared by the fault tests.
#include <windows.h>

#include <cstdint>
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

// A settings value damaged: missing, or stored with another registry type (text, binary,
// 64-bit, or a DWORD type holding only two bytes).
enum class Damage { Missing, Text, Binary, Qword, ShortDword };

// A value damaged one way, and the error box's text that reports it.
struct DamagedValue {
    const wchar_t* value;
    Damage damage;
    const wchar_t* message;
};

inline void store_damaged(const wchar_t* name, Damage damage) {
    const auto raw = [name](DWORD type, const void* data, DWORD size) {
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvane", name, type, data, size);
    };
    const DWORD one = 1;
    const uint64_t wide = 10;
    const WORD half = 10;
    switch (damage) {
        case Damage::Missing: delete_setting(name); break;
        case Damage::Text: write_setting_string(name, L"10"); break;
        case Damage::Binary: raw(REG_BINARY, &one, sizeof(one)); break;
        case Damage::Qword: raw(REG_QWORD, &wide, sizeof(wide)); break;
        case Damage::ShortDword: raw(REG_DWORD, &half, sizeof(half)); break;
    }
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
