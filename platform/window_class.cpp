/*
 * Looks a window class up by name under the module and registers it only when it is absent, so an
 * existing class keeps its first style, icon and procedure whatever a later request holds.
 */
#include "platform/window_class.h"

namespace quorvane::win {

const wchar_t* registered_class(HINSTANCE module, const WindowClass& window_class) {
    WNDCLASSW existing{};
    if (GetClassInfoW(module, window_class.name, &existing)) return window_class.name;
    WNDCLASSW registration{};
    registration.style = window_class.style;
    registration.lpfnWndProc = window_class.procedure;
    registration.hInstance = module;
    registration.hIcon = window_class.icon;
    registration.hCursor = window_class.cursor;
    registration.hbrBackground = window_class.background;
    registration.lpszClassName = window_class.name;
    RegisterClassW(&registration);
    return window_class.name;
}

}  // namespace quorvane::win
