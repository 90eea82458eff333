// The plainest windowed program: one visible window, a message loop, nothing else. What
// the system loads into it, a program of ours cannot avoid either.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"QuorvanePlainWindowProbe";
    if (!RegisterClassW(&window_class)) return 2;
    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Plain window", WS_POPUP | WS_VISIBLE,
                                  0, 0, 200, 200, nullptr, nullptr, instance, nullptr);
    if (!window) return 2;
    // Ends by itself: the driver only looks at it while it runs.
    SetTimer(window, 1, 30000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        DispatchMessageW(&message);
    }
    return 0;
}
