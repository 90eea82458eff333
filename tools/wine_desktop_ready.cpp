// Run under Wine before anything else of ours starts on a new display: the first window
// of this process makes Wine bring up its desktop (explorer.exe) and load the display
// driver. A process whose first window comes before the desktop is ready is left without
// a driver for good ("no driver could be loaded"), so this program only reports: exit 0
// when a top-level window could be created, 1 when not; the caller starts it again until
// it succeeds.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    DestroyWindow(window);
    return GetSystemMetrics(SM_CXSCREEN) > 0 ? 0 : 1;
}
