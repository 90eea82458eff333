// Runs each transition effect on a real full-screen window (under Wine or Windows) and
// prints its wall time beside the total time it sleeps. Usage:
//   wine_effects [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "platform/dib_surface.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transitions.h"
#include "saver/window_target.h"
#include "ui/application.h"

namespace {

using namespace quorvane;

// Forwards to the window target and adds up the sleeps.
class SleepCounter : public TransitionTarget {
public:
    explicit SleepCounter(TransitionTarget& inner) : inner_(inner) {}
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        ++copies;
        inner_.copy(x, y, w, h, sx, sy);
    }
    void pump() override { inner_.pump(); }
    void sleep(int ms) override {
        slept_ms += ms;
        inner_.sleep(ms);
    }
    int32_t random(int32_t n) override { return inner_.random(n); }
    long slept_ms = 0;
    long copies = 0;

private:
    TransitionTarget& inner_;
};

LRESULT CALLBACK plain_window(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    HINSTANCE module = GetModuleHandleW(nullptr);
    ui::Application::instance().initialize(module);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = plain_window;
    window_class.hInstance = module;
    window_class.lpszClassName = L"QuorvaneBench";
    RegisterClassW(&window_class);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"QuorvaneBench", L"", WS_POPUP | WS_VISIBLE, 0,
                                  0, sw, sh, nullptr, nullptr, module, nullptr);
    win::DibSurface frames[2];
    for (int i = 0; i < 2; ++i) {
        frames[i].resize(sw, sh);
        const FrameView v = frames[i].view();
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) v.at(x, y) = rgb(x * (i + 1), y, (x ^ y) * (2 - i));
    }
    RandomGenerator generator;
    CellGrid grid;
    grid.MakeArray(sw, sh, generator);

    std::printf("screen %dx%d, median of %d runs\n", sw, sh, repetitions);
    std::printf("%-5s %12s %10s %10s %10s\n", "kind", "copies", "wall ms", "sleep ms", "ratio");
    for (int kind = 1; kind <= 11; ++kind) {
        std::vector<double> times;
        long slept = 0, copies = 0;
        for (int r = 0; r < repetitions; ++r) {
            WindowTarget target(window, frames[r % 2], generator);
            SleepCounter counter(target);
            const auto start = std::chrono::steady_clock::now();
            run_transition(kind, counter, grid);
            GdiFlush();
            const auto end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            slept = counter.slept_ms;
            copies = counter.copies;
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%-5d %12ld %10.1f %10ld %10.2f\n", kind, copies, median, slept,
                    slept > 0 ? median / static_cast<double>(slept) : 0.0);
        std::fflush(stdout);
    }
    DestroyWindow(window);
    return 0;
}
