#include "ScreenSaver/window_hook.h"

namespace quorvane {

namespace {
constexpr wchar_t kHookProperty[] = L"QuorvaneWindowHook";
}

WindowHook::WindowHook(HWND window, Handler handler)
    : window_(window), handler_(std::move(handler)) {
    SetPropW(window_, kHookProperty, this);
}

WindowHook::~WindowHook() {
    // A destroyed window has lost its binding already.
    if (window_ && GetPropW(window_, kHookProperty) == this)
        RemovePropW(window_, kHookProperty);
}

WNDPROC WindowHook::procedure() { return &WindowHook::dispatch; }

LRESULT CALLBACK WindowHook::dispatch(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* hook = static_cast<WindowHook*>(GetPropW(window, kHookProperty));
    if (!hook) return DefWindowProcW(window, message, w, l);
    WindowMessage record{message, w, l, 0};
    hook->handler_(record);
    if (message == WM_NCDESTROY) {
        // The window's last message: the binding goes with it.
        RemovePropW(window, kHookProperty);
        hook->window_ = nullptr;
    }
    return record.Result;
}

}  // namespace quorvane
