#include "platform/long_paths.h"

#include <windows.h>

namespace quorvane::win {

std::wstring extended_path(const std::wstring& path) {
    if (path.rfind(LR"(\\?\)", 0) == 0) return path;
    std::wstring slashed = path;
    for (wchar_t& c : slashed)
        if (c == L'/') c = L'\\';
    // The full path, with "." and ".." resolved: the prefix turns that resolving off.
    const DWORD needed = GetFullPathNameW(slashed.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return slashed;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(slashed.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return slashed;
    full.resize(length);
    if (full.rfind(LR"(\\)", 0) == 0) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

}  // namespace quorvane::win
