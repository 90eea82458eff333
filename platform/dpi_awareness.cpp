#include "platform/dpi_awareness.h"

#include "platform/entry_point.h"

namespace quorvane::win {

namespace {
// DPI_AWARENESS_CONTEXT, an opaque handle, under a name of our own: the system headers
// declare it only for Windows 10 builds.
using AwarenessContext = HANDLE;
using GetWindowDpiAwarenessContextProc = AwarenessContext(WINAPI*)(HWND);
using SetThreadDpiAwarenessContextProc = AwarenessContext(WINAPI*)(AwarenessContext);
}  // namespace

bool adopt_dpi_awareness_of(HWND window) {
    const auto get_window_context =
        user32_function<GetWindowDpiAwarenessContextProc>("GetWindowDpiAwarenessContext");
    const auto set_thread_context =
        user32_function<SetThreadDpiAwarenessContextProc>("SetThreadDpiAwarenessContext");
    if (!get_window_context || !set_thread_context || !IsWindow(window)) return false;
    const AwarenessContext context = get_window_context(window);
    return context && set_thread_context(context);
}

}  // namespace quorvane::win
