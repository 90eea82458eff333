// Stands in for the system's rundll32.exe in the installer's tests: it records the
// command line it was given (what follows the program's name), as UTF-8, into the file
// named by QUORVANE_RECORD_COMMAND_LINE, or into "command-line.txt" beside itself, and
// ends.
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/strings.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    std::array<wchar_t, MAX_PATH * 4> named{};
    std::filesystem::path record;
    const DWORD n = GetEnvironmentVariableW(L"QUORVANE_RECORD_COMMAND_LINE", named.data(),
                                            static_cast<DWORD>(named.size()));
    if (n > 0 && n < named.size()) {
        record = named.data();
    } else {
        std::wstring program(MAX_PATH * 4, L'\0');
        program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
        record = std::filesystem::path(program).replace_filename(L"command-line.txt");
    }

    // Written whole under another name, then renamed, so a reader never sees half of it.
    std::filesystem::path partial = record;
    partial += L".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << quorvane::win::narrow(arguments ? arguments : L"");
        if (!out) return 1;
    }
    std::error_code error;
    std::filesystem::rename(partial, record, error);
    return error ? 1 : 0;
}
