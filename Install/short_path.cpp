#include "Install/short_path.h"

#include <windows.h>

#include "core/installation.h"
#include "platform/strings.h"

namespace quorvane {

namespace {
// The work text has 260 characters; the call is told 259, so 258 and the NUL fit.
constexpr size_t kWorkLength = 260;
constexpr DWORD kBufferLength = 259;
}  // namespace

std::string ShortPath(const std::string& path) {
    std::wstring work(kWorkLength, L'\0');
    const DWORD returned = GetShortPathNameW(win::widen(path).c_str(), work.data(), kBufferLength);
    const std::optional<uint32_t> length = fitted_length(returned, kBufferLength);
    if (!length) {
        // Too long to fit: the call succeeded but left nothing usable in the buffer.
        if (returned != 0) SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return {};
    }
    work.resize(*length);
    return win::narrow(work);
}

}  // namespace quorvane
