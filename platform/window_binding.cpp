#include "platform/window_binding.h"

#include <commctrl.h>

namespace quorvane::win {

bool WindowBinding::bind(HWND window) {
    if (window_ || !window) return false;
    // The binding's own address tells it apart from every other binding of the window.
    if (!SetWindowSubclass(window, &WindowBinding::subclass_procedure,
                           reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this)))
        return false;
    window_ = window;
    return true;
}

void WindowBinding::unbind() {
    if (!window_) return;
    RemoveWindowSubclass(window_, &WindowBinding::subclass_procedure,
                         reinterpret_cast<UINT_PTR>(this));
    window_ = nullptr;
}

LRESULT WindowBinding::pass_on(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefSubclassProc(window, message, w, l);
}

LRESULT CALLBACK WindowBinding::binding_at_creation(HWND window, UINT message, WPARAM w,
                                                    LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
        auto* binding = static_cast<WindowBinding*>(creation->lpCreateParams);
        if (binding && !binding->window_ && binding->bind(window)) {
            // This first message, too, goes through the binding now in front of this
            // procedure, and comes back here behind it, bound by then.
            const auto front = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
            return CallWindowProcW(front, window, message, w, l);
        }
    }
    return DefWindowProcW(window, message, w, l);
}

LRESULT CALLBACK WindowBinding::subclass_procedure(HWND window, UINT message, WPARAM w, LPARAM l,
                                                   UINT_PTR, DWORD_PTR data) {
    auto* binding = reinterpret_cast<WindowBinding*>(data);
    const LRESULT result = binding->procedure_(window, message, w, l);
    // The window's last message ends the binding, once its object has seen it.
    if (message == WM_NCDESTROY) binding->unbind();
    return result;
}

}  // namespace quorvane::win
