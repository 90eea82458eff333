#include "ScreenSaver/system_password.h"

#include <string>

#include "platform/system.h"
#include "platform/win_handles.h"

namespace quorvane::win {

namespace {
using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);
using PwdChangePasswordAProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);

// A library of the system directory, by full path: never one that happens to lie in the
// current or the program's folder.
Library load_system_library(const wchar_t* file_name) {
    const std::optional<std::wstring> path = system_file_path(file_name);
    return path ? Library(LoadLibraryW(path->c_str())) : Library{};
}

template <typename Proc>
Proc entry_point(const Library& library, const char* name) {
    // GetProcAddress's generic type is cast through void(*)(), the type meant for this.
    return reinterpret_cast<Proc>(
        reinterpret_cast<void (*)()>(GetProcAddress(library.get(), name)));
}
}  // namespace

UsePasswordFlag read_use_password_flag() {
    HKEY opened = nullptr;
    const LONG status =
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &opened);
    if (status == ERROR_FILE_NOT_FOUND) return UsePasswordFlag::KeyMissing;
    if (status != ERROR_SUCCESS) return UsePasswordFlag::NotAnInteger;
    const RegKey key(opened);

    DWORD type = 0, value = 0, size = sizeof(value);
    const LONG read = RegQueryValueExW(key.get(), L"ScreenSaveUsePassword", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
    if (read == ERROR_FILE_NOT_FOUND) return UsePasswordFlag::ValueMissing;
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return UsePasswordFlag::NotAnInteger;
    return value != 0 ? UsePasswordFlag::NonZero : UsePasswordFlag::Zero;
}

void SystemPasswordServices::show_cursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

std::optional<bool> SystemPasswordServices::ask_for_password() {
    const Library library = load_system_library(L"PASSWORD.CPL");
    if (!library) return std::nullopt;
    const auto verify = entry_point<VerifyScreenSavePwdProc>(library, "VerifyScreenSavePwd");
    if (!verify) return std::nullopt;
    return verify(dialog_parent_) != FALSE;
}

bool run_change_password_dialog(HWND parent) {
    const Library library = load_system_library(L"MPR.DLL");
    if (!library) return false;
    if (const auto change = entry_point<PwdChangePasswordAProc>(library, "PwdChangePasswordA"))
        change("SCRSAVE", parent, 0, nullptr);
    return true;
}

}  // namespace quorvane::win
