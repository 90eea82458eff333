/*
 * Reads the user's password setting from the registry and runs the system's password dialogs from
 * libraries loaded for that one call. Each dialog function keeps its library in a local variable,
 * so the code stays loaded until the dialog returns. Failures come back as values: a flag, an
 * empty optional or false.
 */
#include "ScreenSaver/system_password.h"

#include <optional>
#include <string>

#include "platform/entry_point.h"
#include "platform/system.h"
#include "platform/win_handles.h"

namespace quorvane::win {

namespace {
using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);
using PwdChangePasswordAProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);

// A library of the system directory, by full path: never one that happens to lie in the
// current or the program's folder.
FreedLibrary load_system_library(const wchar_t* file_name) {
    const std::optional<std::wstring> path = system_file_path(file_name);
    return path ? FreedLibrary(LoadLibraryW(path->c_str())) : FreedLibrary{};
}
}  // namespace

UsePasswordFlag read_use_password_flag() {
    HKEY opened = nullptr;
    const LONG status =
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &opened);
    if (status == ERROR_FILE_NOT_FOUND) return UsePasswordFlag::KeyMissing;
    if (status != ERROR_SUCCESS) return UsePasswordFlag::NotAnInteger;
    // Owns the handle only once the open has succeeded; the returns above have nothing to close.
    const ClosedKey key(opened);

    DWORD type = 0, value = 0, size = sizeof(value);
    const LONG read = RegQueryValueExW(key.get(), L"ScreenSaveUsePassword", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
    if (read == ERROR_FILE_NOT_FOUND) return UsePasswordFlag::ValueMissing;
    // Size alone is not enough: the text "1" with its NUL also takes four bytes. Longer data fails
    // the read with ERROR_MORE_DATA.
    if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return UsePasswordFlag::NotAnInteger;
    return value != 0 ? UsePasswordFlag::NonZero : UsePasswordFlag::Zero;
}

void SystemPasswordServices::show_cursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

std::optional<bool> SystemPasswordServices::ask_for_password() {
    const FreedLibrary library = load_system_library(L"PASSWORD.CPL");
    // Empty means the password could not be asked for, unlike false, where the check ran and did
    // not succeed.
    if (!library) return std::nullopt;
    const auto verify = entry_point<VerifyScreenSavePwdProc>(library.get(), "VerifyScreenSavePwd");
    if (!verify) return std::nullopt;
    return verify(dialog_parent_) != FALSE;
}

bool run_change_password_dialog(HWND parent) {
    const FreedLibrary library = load_system_library(L"MPR.DLL");
    if (!library) return false;
    // The dialog's result is dropped, so change_password ends the program even after a cancelled
    // change.
    if (const auto change = entry_point<PwdChangePasswordAProc>(library.get(), "PwdChangePasswordA"))
        change("SCRSAVE", parent, 0, nullptr);
    return true;
}

}  // namespace quorvane::win
