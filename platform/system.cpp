#include "platform/system.h"

#include <shellapi.h>
#include <stdlib.h>

#include "platform/entry_point.h"
#include "platform/strings.h"
#include "platform/win_handles.h"

namespace quorvane::win {

int screen_width() { return GetSystemMetrics(SM_CXSCREEN); }
int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

int display_bits_per_pixel() {
    const ReleasedWindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
}

void present_drawing() {
    // A look at the queue that leaves it as it is (PeekMessage with PM_NOREMOVE) would do
    // the same, but measured side by side it made the moving pictures slower under Wine
    // and the start-up no faster (docs/performance.md).
    GdiFlush();
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

std::vector<std::string> program_arguments() {
    std::vector<std::string> arguments;
    // A program that starts at wWinMain has its command line split already by the C
    // runtime, by the same rules as CommandLineToArgvW; using that split keeps shell32,
    // slow to start under Wine, out of the saver's start.
    if (__wargv) {
        for (int i = 1; i < __argc; ++i) arguments.push_back(narrow(__wargv[i]));
        return arguments;
    }
    int count = 0;
    const LocalFreed<LPWSTR*> list(CommandLineToArgvW(GetCommandLineW(), &count));
    for (int i = 1; list && i < count; ++i) arguments.push_back(narrow(list.get()[i]));
    return arguments;
}

std::string executable_path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

HWND find_window_by_title(const std::string& title) {
    return FindWindowW(nullptr, widen(title).c_str());
}


std::optional<std::wstring> system_file_path(const wchar_t* file_name) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    path.resize(length);
    if (path.back() != L'\\') path += L'\\';
    path += file_name;
    return path;
}

void restrict_library_search_to_system() {
    using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD);
    constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    const auto set_default =
        kernel32_function<SetDefaultDllDirectoriesProc>("SetDefaultDllDirectories");
    if (set_default) set_default(kSearchSystem32);
}

}  // namespace quorvane::win
