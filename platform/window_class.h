#pragma once
// The one way a window class of ours is registered: once per module, whoever asks first;
// every later request for the same name finds it and does nothing.
#include <windows.h>

#include "platform/window_binding.h"

namespace quorvane::win {

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
    // Our classes bind their window's object from its first message on.
    WNDPROC procedure = &WindowBinding::binding_at_creation;
};

// Registers the class unless the module has it already; returns its name, for
// CreateWindowEx.
const wchar_t* registered_class(HINSTANCE module, const WindowClass& window_class);

}  // namespace quorvane::win
