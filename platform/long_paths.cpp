#include "platform/long_paths.h"

#include <windows.h>

#include "core/long_path.h"
#include "platform/strings.h"

namespace quorvane::win {

std::wstring extended_path(const std::wstring& path) {
    // Names read from the disk ("Trip.", "Trip ") stay as they are: no clean-up of ours
    // or the system's.
    if (const std::optional<std::string> literal = literal_long_path(narrow(path))) return widen(*literal);
    // Relative, or with "." and "..": made full by the system, which resolves those.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return widen(literal_long_path(narrow(full)).value_or(narrow(full)));
}

}  // namespace quorvane::win
