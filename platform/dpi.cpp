#include "platform/dpi.h"

#include "platform/win_handles.h"

namespace quorvane::win {

int system_dpi() {
    const ReleasedWindowDC screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace quorvane::win
