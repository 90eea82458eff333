#include "platform/system_message.h"

#include <array>

#include "platform/strings.h"

namespace quorvane::win {

std::string system_message(DWORD error_code) {
    // The longest system message is well under this; a longer one is not looked up.
    std::array<wchar_t, 1024> text{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error_code, 0, text.data(),
                                        static_cast<DWORD>(text.size()), nullptr);
    return narrow(std::wstring_view(text.data(), length));
}

}  // namespace quorvane::win
