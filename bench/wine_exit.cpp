// From a key to the saver's window gone: with the built-in photographs, and with the
// user's own photographs while the worker is in the middle of decoding a 200-megapixel
// picture: the key comes a fifth of a second after the transition that took the last one
// has ended, when the next one's decoding (about half a second) has just begun. The
// window's hiding is what counts: Wine's own wait for a window's withdrawal without a
// window manager is not the saver's. (Wine does not keep another process's processor
// times up to date, so the decoding cannot be seen from here; its timing is the one the
// native bench measures.)
// Usage: wine_exit repetitions saver.scr folder
// The folder (a Windows path) holds the 200-megapixel picture.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_helpers.h"

namespace {

using Clock = std::chrono::steady_clock;

void store(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvane", name, REG_DWORD, &value, sizeof value);
}

void store(const wchar_t* name, const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quorvane", name, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

COLORREF screen_middle() {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    ReleaseDC(nullptr, screen);
    return c;
}

void press_key() {
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = 'Q';
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

double time_exit(const std::wstring& saver, bool own) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + saver + L"\" /s";
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    HWND form = nullptr;
    const auto start = Clock::now();
    while (!form && Clock::now() - start < std::chrono::seconds(20)) {
        form = FindWindowW(L"QuorvaneForm", nullptr);
        if (form && !IsWindowVisible(form)) form = nullptr;
        Sleep(10);
    }
    if (own) {
        // The first picture comes with a transition; once the screen has stood still for a
        // moment the transition is over, and the worker decodes the next picture.
        while (screen_middle() == RGB(0, 0, 0) && Clock::now() - start < std::chrono::seconds(30)) Sleep(10);
        COLORREF last = screen_middle();
        int still = 0;
        while (still < 10 && Clock::now() - start < std::chrono::seconds(40)) {
            Sleep(10);
            const COLORREF now = screen_middle();
            still = now == last ? still + 1 : 0;
            last = now;
        }
    } else {
        Sleep(2500);  // past the first tick
    }
    Sleep(100);
    const auto pressed = Clock::now();
    press_key();
    while (form && IsWindow(form) && IsWindowVisible(form) && Clock::now() - pressed < std::chrono::seconds(10))
        Sleep(1);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    using quorvane::bench::median;
    using quorvane::bench::wide;
    if (argc < 4) return 2;
    const int repetitions = std::max(1, std::atoi(argv[1]));
    const std::wstring saver = wide(argv[2]), folder = wide(argv[3]);
    store(L"interval", 2);
    store(L"scale", 100);
    store(L"enlarge", 0);
    store(L"folder", folder);
    std::vector<double> builtin_ms, own_ms;
    for (int r = 0; r < repetitions; ++r) {
        store(L"ownphotos", 0);
        builtin_ms.push_back(time_exit(saver, false));
        store(L"ownphotos", 1);
        own_ms.push_back(time_exit(saver, true));
    }
    std::printf("exit_builtin_ms %.1f\nexit_own_200mp_ms %.1f\n", median(builtin_ms), median(own_ms));
    return 0;
}
