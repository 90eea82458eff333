// Start-up to the first frame on the screen: the time from starting a program to the
// moment its full-screen picture shows, for the saver (/s) and, beside it, for the
// smallest program that shows a black full-screen window (the floor the system itself
// sets). The screen is read back, as a person would see it.
// Usage: wine_startup repetitions saver.scr black_window.exe [other_saver.scr]
// With another saver (a build that differs in one way), it is timed too, in turn with the
// first, so that the two are compared side by side in one run.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_helpers.h"
#include "platform/dib_surface.h"
#include "platform/win_handles.h"

namespace {

using namespace quorvane;
constexpr COLORREF kMarker = RGB(255, 0, 255);

LRESULT CALLBACK marker_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Five points across the middle row of the screen.
std::vector<COLORREF> middle_samples(const win::DibSurface& row, HDC screen) {
    const int w = row.width();
    BitBlt(row.dc(), 0, 0, w, 1, screen, 0, GetSystemMetrics(SM_CYSCREEN) / 2, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> samples;
    for (int i = 1; i <= 5; ++i) {
        const Pixel p = row.view().at(w * i / 6, 0);
        samples.push_back(RGB(red(p), green(p), blue(p)));
    }
    return samples;
}

// The time until the program's picture shows, and until anything of it shows at all.
struct Times {
    double picture_ms = -1, first_change_ms = -1;
};

template <typename Shown>
Times time_to_picture(const std::wstring& command, const win::DibSurface& row, HDC screen,
                      Shown&& shown) {
    // The marker must be what the screen shows before the program starts.
    for (int i = 0; i < 500; ++i) {
        pump();
        const auto s = middle_samples(row, screen);
        if (std::all_of(s.begin(), s.end(), [](COLORREF c) { return c == kMarker; })) break;
        Sleep(10);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = command;
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return {};
    Times times;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        const auto samples = middle_samples(row, screen);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (times.first_change_ms < 0 &&
            std::any_of(samples.begin(), samples.end(), [](COLORREF c) { return c != kMarker; }))
            times.first_change_ms = ms;
        if (shown(samples)) {
            times.picture_ms = ms;
            break;
        }
        pump();
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    using quorvane::bench::median;
    using quorvane::bench::wide;
    const int repetitions = std::max(1, std::atoi(argv[1]));
    const std::wstring saver = L"\"" + wide(argv[2]) + L"\" /s";
    const std::wstring black = L"\"" + wide(argv[3]) + L"\"";
    const std::wstring other = argc > 4 ? L"\"" + wide(argv[4]) + L"\" /s" : std::wstring();

    // A full-screen window of a colour neither program shows, under whatever they show.
    WNDCLASSW marker_class{};
    marker_class.lpfnWndProc = marker_procedure;
    marker_class.hInstance = GetModuleHandleW(nullptr);
    marker_class.hbrBackground = CreateSolidBrush(kMarker);
    marker_class.lpszClassName = L"StartupMarker";
    RegisterClassW(&marker_class);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    HWND marker = CreateWindowExW(WS_EX_TOPMOST, L"StartupMarker", L"Marker", WS_POPUP | WS_VISIBLE,
                                  0, 0, sw, sh, nullptr, nullptr, marker_class.hInstance, nullptr);
    UpdateWindow(marker);
    win::DibSurface row;
    if (!row.resize(sw, 1)) return 1;
    const win::ReleasedWindowDC screen_dc(nullptr);
    HDC screen = screen_dc.get();

    auto picture = [](const std::vector<COLORREF>& s) {
        return std::count_if(s.begin(), s.end(), [](COLORREF c) {
                   return c != kMarker && c != RGB(0, 0, 0);
               }) >= 4;
    };
    auto all_black = [](const std::vector<COLORREF>& s) {
        return std::all_of(s.begin(), s.end(), [](COLORREF c) { return c == RGB(0, 0, 0); });
    };
    std::vector<double> saver_ms, saver_window_ms, black_ms, other_ms;
    for (int r = 0; r < repetitions; ++r) {
        black_ms.push_back(time_to_picture(black, row, screen, all_black).picture_ms);
        const Times saver_times = time_to_picture(saver, row, screen, picture);
        saver_ms.push_back(saver_times.picture_ms);
        saver_window_ms.push_back(saver_times.first_change_ms);
        if (!other.empty()) other_ms.push_back(time_to_picture(other, row, screen, picture).picture_ms);
    }
    DestroyWindow(marker);
    std::printf("startup_saver_ms %.1f\nstartup_saver_first_change_ms %.1f\nstartup_black_window_ms %.1f\n",
                median(saver_ms), median(saver_window_ms), median(black_ms));
    if (!other.empty()) std::printf("startup_other_saver_ms %.1f\n", median(other_ms));
    return 0;
}
