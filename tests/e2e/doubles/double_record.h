#pragma once
// Where the test doubles of the system's password libraries take their answer from and
// record how they were called: a registry key per double under the current user, written
// by the double and read by the end-to-end driver.
#include <windows.h>

#include <cstdint>

namespace quorvane::doubles {

inline constexpr wchar_t kPasswordCheckKey[] = L"Software\\QuorvaneTests\\PASSWORD.CPL";
inline constexpr wchar_t kPasswordChangeKey[] = L"Software\\QuorvaneTests\\MPR.DLL";

// Values: "answer" (DWORD, read by the check: non-zero accepts), "calls" (DWORD, how
// often the entry point ran), "parent" (QWORD, the window handle passed), "cursor" (DWORD,
// the caller's cursor display count during the call, signed), "provider" (string), "flags"
// and "info" (QWORD, the change dialog's last two arguments).

inline DWORD read_dword(const wchar_t* key, const wchar_t* name, DWORD fallback = 0) {
    DWORD value = 0, size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return fallback;
    return value;
}

inline uint64_t read_qword(const wchar_t* key, const wchar_t* name) {
    uint64_t value = 0;
    DWORD size = sizeof(value);
    RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_QWORD, nullptr, &value, &size);
    return value;
}

inline void write_dword(const wchar_t* key, const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof(value));
}

inline void write_qword(const wchar_t* key, const wchar_t* name, uint64_t value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_QWORD, &value, sizeof(value));
}

inline uint64_t handle_value(HWND window) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
}

}  // namespace quorvane::doubles
