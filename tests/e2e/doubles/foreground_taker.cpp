// Another program coming to the front: it shows a window, brings it to the foreground,
// keeps it there for the milliseconds given as its argument (1000 unless given) and
// ends.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    const DWORD lifetime = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : 1000;
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"QuorvaneTestForegroundTaker";
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Another program",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360, 260, nullptr,
                                  nullptr, window_class.hInstance, nullptr);
    SetForegroundWindow(window);
    const ULONGLONG end = GetTickCount64() + lifetime;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    DestroyWindow(window);
    return 0;
}
