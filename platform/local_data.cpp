#include "platform/local_data.h"

#include <windows.h>

#include <vector>

#include "platform/strings.h"

namespace quorvane::win {

std::optional<std::string> picture_index_file() {
    // The variable every logon sets; asking the shell for its known folder would load a
    // library at the start for nothing more.
    const DWORD needed = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed <= 1 || needed > 32767) return std::nullopt;
    std::vector<wchar_t> folder(needed);
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), needed);
    if (length == 0 || length >= needed) return std::nullopt;
    std::wstring path(folder.data(), length);
    if (path.back() != L'\\') path += L'\\';
    return narrow(path + L"Quorvane\\library.db");
}

}  // namespace quorvane::win
