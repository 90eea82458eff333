#include "platform/dpi_awareness.h"

namespace quorvane::win {

namespace {
// DPI_AWARENESS_CONTEXT, an opaque handle, under a name of our own: the system headers
// declare it only for Windows 10 builds.
using AwarenessContext = HANDLE;
using GetWindowDpiAwarenessContextProc = AwarenessContext(WINAPI*)(HWND);
using SetThreadDpiAwarenessContextProc = AwarenessContext(WINAPI*)(AwarenessContext);

template <typename Proc>
Proc user32_function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    // GetProcAddress's generic type is cast through void(*)(), the type meant for this.
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}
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
