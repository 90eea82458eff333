#include "password_libraries_harness.h"

#include "doubles/double_record.h"
#include "harness.h"

namespace quorvane::e2e {

namespace {
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kUsePassword[] = L"ScreenSaveUsePassword";

void clear_record(const wchar_t* key) { RegDeleteTreeW(HKEY_CURRENT_USER, key); }

// Wine's library choices for the saver program alone.
std::wstring wine_overrides_key() {
    // Wine keys these choices by bare file name, so the folder is cut off. Without a separator,
    // npos + 1 wraps to 0 and the whole text is kept.
    const std::wstring program = saver_path();
    return L"Software\\Wine\\AppDefaults\\" + program.substr(program.find_last_of(L"\\/") + 1) +
           L"\\DllOverrides";
}
}  // namespace

std::wstring driver_folder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the final backslash, as callers append a file name directly: C:\t\a.exe gives C:\t\.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

InstalledLibrary::InstalledLibrary(const std::wstring& built_file, const std::wstring& system_name)
    : target_(system_folder() + system_name) {
    // A file already there keeps its own spelling: names differing only in case are one
    // name to Windows, not always to the disk beneath.
    WIN32_FIND_DATAW found{};
    if (HANDLE search = FindFirstFileW(target_.c_str(), &found); search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        target_ = system_folder() + found.cFileName;
        saved_ = target_ + L".quorvane-saved";
        // Without a backup nothing is copied, so the system's own file is never overwritten.
        if (!MoveFileExW(target_.c_str(), saved_.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
    }
    installed_ = CopyFileW((driver_folder() + built_file).c_str(), target_.c_str(), FALSE) != 0;
}

// The copy goes first, then the original returns under the spelling it was found with. If no file
// was there before, saved_ is empty and removing the copy is enough.
InstalledLibrary::~InstalledLibrary() {
    if (installed_) DeleteFileW(target_.c_str());
    if (!saved_.empty()) MoveFileExW(saved_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Without the entry point, the change-password double is installed under the same name: a library
// is found, but not the check in it.
PasswordCheckDouble::PasswordCheckDouble(bool with_entry_point)
    : library_(with_entry_point ? L"password_check_double.dll" : L"password_change_double.dll",
               L"PASSWORD.CPL") {
    clear_record(doubles::kPasswordCheckKey);
    // Refusal is the starting answer; a test that wants the password accepted must say so.
    set_answer(false);
}

PasswordCheckDouble::~PasswordCheckDouble() { clear_record(doubles::kPasswordCheckKey); }

void PasswordCheckDouble::set_answer(bool accept) {
    // The answer travels through the registry because the library runs in the saver's process, so
    // a test can change it while the saver is running.
    doubles::write_dword(doubles::kPasswordCheckKey, L"answer", accept ? 1 : 0);
}

int PasswordCheckDouble::calls() const {
    return static_cast<int>(doubles::read_dword(doubles::kPasswordCheckKey, L"calls"));
}

HWND PasswordCheckDouble::parent() const {
    return reinterpret_cast<HWND>(
        static_cast<uintptr_t>(doubles::read_qword(doubles::kPasswordCheckKey, L"parent")));
}

int PasswordCheckDouble::cursor_count() const {
    // The count is signed but stored as a DWORD: 0xFFFFFFFF reads back as -1, a hidden cursor.
    return static_cast<int>(doubles::read_dword(doubles::kPasswordCheckKey, L"cursor"));
}

PasswordChangeDouble::PasswordChangeDouble()
    : library_(L"password_change_double.dll", L"MPR.DLL"), overrides_key_(wine_overrides_key()) {
    clear_record(doubles::kPasswordChangeKey);
    // Wine prefers its own library of a system name; for the saver it is told to load
    // the one in the system directory.
    const wchar_t native[] = L"native";
    RegSetKeyValueW(HKEY_CURRENT_USER, overrides_key_.c_str(), L"mpr", REG_SZ, native,
                    sizeof(native));
}

PasswordChangeDouble::~PasswordChangeDouble() {
    // Only the value is removed, not its key. The library member is destroyed after this body, so
    // the system's file comes back last.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, overrides_key_.c_str(), L"mpr");
    clear_record(doubles::kPasswordChangeKey);
}

int PasswordChangeDouble::calls() const {
    return static_cast<int>(doubles::read_dword(doubles::kPasswordChangeKey, L"calls"));
}

std::string PasswordChangeDouble::provider() const {
    char text[256] = {};
    DWORD size = sizeof(text);
    RegGetValueA(HKEY_CURRENT_USER, "Software\\QuorvaneTests\\MPR.DLL", "provider", RRF_RT_REG_SZ,
                 nullptr, text, &size);
    // An absent value leaves the zeroed buffer untouched and gives an empty string.
    return text;
}

HWND PasswordChangeDouble::parent() const {
    return reinterpret_cast<HWND>(
        static_cast<uintptr_t>(doubles::read_qword(doubles::kPasswordChangeKey, L"parent")));
}

uint64_t PasswordChangeDouble::flags() const {
    return doubles::read_dword(doubles::kPasswordChangeKey, L"flags");
}

uint64_t PasswordChangeDouble::info() const {
    return doubles::read_qword(doubles::kPasswordChangeKey, L"info");
}

UsePasswordSetting::UsePasswordSetting(DWORD type, const std::vector<BYTE>& data) {
    DWORD size = 0;
    // The first call only asks for the size. Any type is accepted, so even a value that is not a
    // number can be put back.
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword, RRF_RT_ANY, &saved_type_,
                     nullptr, &size) == ERROR_SUCCESS) {
        saved_.resize(size);
        // Unexpanded, so text holding environment variables is saved as it was written.
        existed_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword,
                                RRF_RT_ANY | RRF_NOEXPAND, &saved_type_, saved_.data(),
                                &size) == ERROR_SUCCESS;
    }
    if (type == REG_NONE)
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword);
    else
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword, type, data.data(),
                        static_cast<DWORD>(data.size()));
}

UsePasswordSetting::~UsePasswordSetting() {
    if (existed_)
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword, saved_type_, saved_.data(),
                        static_cast<DWORD>(saved_.size()));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kUsePassword);
}

}  // namespace quorvane::e2e
