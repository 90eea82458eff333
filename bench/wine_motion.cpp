// Frames of motion as they reach the screen: samples the row through the screen's middle
// as fast as the screen can be read, for the given seconds, and counts how often it
// changed. With the picture moving at every refresh, that is the frames presented a
// second (up to the sampling's own rate, printed beside it).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP row = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, row);
    std::vector<DWORD> last(static_cast<size_t>(w)), now(static_cast<size_t>(w));
    const auto read = [&](std::vector<DWORD>& into) {
        BitBlt(memory, 0, 0, w, 1, screen, 0, h / 2, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        into.assign(p, p + w);
    };
    read(last);
    long long samples = 0, changes = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        read(now);
        ++samples;
        if (now != last) ++changes;
        last.swap(now);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("changes_per_second %.1f\nsamples_per_second %.1f\n", static_cast<double>(changes) / took,
                static_cast<double>(samples) / took);
    SelectObject(memory, old);
    DeleteObject(row);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return 0;
}
