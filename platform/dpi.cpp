/*
 * Reads the dots per inch from the window if the system can tell, otherwise from the screen,
 * otherwise the design value.
 */
#include "platform/dpi.h"

#include "platform/entry_point.h"
#include "platform/win_handles.h"

namespace quorvane::win {

int system_dpi() {
    const ReleasedWindowDC screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

int window_dpi(HWND window) {
    using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call; null where user32 lacks it.
    static const auto get_dpi_for_window = user32_function<GetDpiForWindowProc>("GetDpiForWindow");
    const int dpi = get_dpi_for_window ? static_cast<int>(get_dpi_for_window(window)) : 0;
    return dpi > 0 ? dpi : system_dpi();
}

}  // namespace quorvane::win
