#pragma once
// A window procedure bound to an object, to put in front of a window's own: the window
// carries the binding in a property, and one shared procedure hands each message to the
// bound handler, which passes it on to the procedure it replaced (CallWindowProc).
#include <windows.h>

#include <functional>

namespace quorvane {

// The platform's message record: the handler fills in the result.
struct WindowMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class WindowHook {
public:
    using Handler = std::function<void(WindowMessage&)>;

    // Binds the handler to the window; the window's procedure is not changed here.
    WindowHook(HWND window, Handler handler);
    // Takes the binding off the window, if the window still exists.
    ~WindowHook();
    WindowHook(const WindowHook&) = delete;
    WindowHook& operator=(const WindowHook&) = delete;

    // The procedure to install as the window's: it reaches this hook's handler.
    static WNDPROC procedure();

private:
    static LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM w, LPARAM l);

    HWND window_;
    Handler handler_;
};

}  // namespace quorvane
