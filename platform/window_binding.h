#pragma once
// The one way an object is bound to a window. A binding stands in front of the window's
// procedure and sees every message first; what it does not take it passes on (pass_on) to
// the next binding behind it, and the last to the window's own procedure. The bindings of
// a window form a chain of our own (a window property and one dispatching procedure), not
// the system's subclassing: that lives in the common-controls library, and the
// full-screen saver, which makes no controls, starts faster without loading it.
// A window of one of our own classes is bound as it is created, so its object sees
// WM_NCCREATE and WM_CREATE too; a control, or a window someone else bound first, is bound
// once it exists. A binding ends at the window's WM_NCDESTROY, after its object has seen
// it, or when its owner unbinds it (its destructor does), whichever comes first; bindings
// of one window may end in any order.
#include <windows.h>

#include <functional>

namespace quorvane::win {

class WindowBinding {
public:
    using Procedure = std::function<LRESULT(HWND window, UINT message, WPARAM w, LPARAM l)>;
    // A procedure a message is passed on to: pass_on, while the binding is in place.
    using PassOn = LRESULT (*)(HWND window, UINT message, WPARAM w, LPARAM l);

    explicit WindowBinding(Procedure procedure) : procedure_(std::move(procedure)) {}
    ~WindowBinding() { unbind(); }
    WindowBinding(const WindowBinding&) = delete;
    WindowBinding& operator=(const WindowBinding&) = delete;

    // Binds to an existing window, in front of its procedure. False when the system
    // refuses or this binding is bound already.
    [[nodiscard]] bool bind(HWND window);
    void unbind();
    // The window bound to: nullptr before binding and after its end.
    HWND window() const { return window_; }

    // The class procedure of our own window classes: at WM_NCCREATE it binds the
    // WindowBinding given as CreateWindowEx's last parameter, before anything else sees
    // the window. Without one it is DefWindowProc.
    static LRESULT CALLBACK binding_at_creation(HWND window, UINT message, WPARAM w, LPARAM l);
    // Passes the message being handled to the procedure behind the binding handling it.
    // Only valid inside a binding's procedure.
    static LRESULT pass_on(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    friend class BindingChain;
    Procedure procedure_;
    HWND window_ = nullptr;
};

}  // namespace quorvane::win
