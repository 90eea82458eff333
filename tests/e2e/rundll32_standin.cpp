// Stands in for the system's rundll32.exe in the installer's tests: it records the
// command line it was given (what follows the program's name), as UTF-8, into the file
// named by QUORVANE_RECORD_COMMAND_LINE, or into "command-line.txt" beside itself, and
// the full path of the file that was started into the same name followed by ".program",
// and ends.
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/strings.h"

namespace {
// Written whole under another name, then renamed, so a reader never sees half of it.
bool write_whole(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path partial = file;
    partial += L".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}
}  // namespace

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

    std::wstring self(MAX_PATH * 4, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::filesystem::path program_record = record;
    program_record += L".program";
    // The program's path first: a reader waits for the command line, which comes last.
    return write_whole(program_record, quorvane::win::narrow(self)) &&
                   write_whole(record, quorvane::win::narrow(arguments ? arguments : L""))
               ? 0
               : 1;
}
