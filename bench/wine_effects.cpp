// Runs each transition effect on a real full-screen window (under Wine or Windows) and
// prints its wall time beside the total time it sleeps. Usage:
//   wine_effects [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/random.h"
#include "platform/dib_surface.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transitions.h"
#include "saver/window_target.h"
#include "ui/application.h"
#include "ui/form.h"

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

// Every copy made as asked, straight onto the window: the cost before the window sync.
class PlainWindowTarget : public TransitionTarget {
public:
    PlainWindowTarget(HWND window, const win::DibSurface& back) : dc_(window), back_(back) {}
    int width() const override { return GetSystemMetrics(SM_CXSCREEN); }
    int height() const override { return GetSystemMetrics(SM_CYSCREEN); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        if (w > 0 && h > 0) BitBlt(dc_.get(), x, y, w, h, back_.dc(), sx, sy, SRCCOPY);
    }
    void pump() override { ui::Application::instance().process_messages(); }
    void sleep(int ms) override { Sleep(static_cast<DWORD>(ms)); }
    int32_t random(int32_t n) override { return generator_.random(n); }

private:
    win::ReleasedWindowDC dc_;
    const win::DibSurface& back_;
    RandomGenerator generator_;
};

struct Timing {
    double median_ms = 0;
    long slept_ms = 0;
    long copies = 0;
};

template <typename MakeTarget>
Timing time_effect(int kind, int repetitions, const CellGrid& grid, MakeTarget&& make) {
    std::vector<double> times;
    Timing timing;
    for (int r = 0; r < repetitions; ++r) {
        auto target = make(r);
        SleepCounter counter(*target);
        const auto start = std::chrono::steady_clock::now();
        run_transition(kind, counter, grid);
        GdiFlush();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        timing.slept_ms = counter.slept_ms;
        timing.copies = counter.copies;
    }
    std::sort(times.begin(), times.end());
    timing.median_ms = times[times.size() / 2];
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    ui::Application::instance().initialize(GetModuleHandleW(nullptr));
    ui::Form form("Bench");
    form.set_border_style(ui::BorderStyle::None);
    form.set_window_state(ui::WindowState::Maximized);
    form.set_form_style(ui::FormStyle::StayOnTop);
    form.show();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    win::DibSurface frames[2];
    for (int i = 0; i < 2; ++i) {
        if (!frames[i].resize(sw, sh)) return 1;
        const FrameView v = frames[i].view();
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) v.at(x, y) = rgb(x * (i + 1), y, (x ^ y) * (2 - i));
    }
    RandomGenerator generator;
    CellGrid grid;
    grid.MakeArray(sw, sh, generator);
    WindowSync sync;
    ui::Application::instance().process_messages();

    {
        // What the pacing alone costs here: a thousand pumps, and a hundred 1 ms sleeps.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) ui::Application::instance().process_messages();
        auto mid = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i) Sleep(1);
        auto end = std::chrono::steady_clock::now();
        std::printf("1000 pumps: %.1f ms; 100 sleeps of 1 ms: %.1f ms\n",
                    std::chrono::duration<double, std::milli>(mid - start).count(),
                    std::chrono::duration<double, std::milli>(end - mid).count());
    }
    std::printf("screen %dx%d, median of %d runs\n", sw, sh, repetitions);
    std::printf("%-5s %9s %10s %12s %10s\n", "kind", "sleep ms", "wall ms", "plain ms", "copies");
    for (int kind = 1; kind <= 11; ++kind) {
        const Timing synced = time_effect(kind, repetitions, grid, [&](int r) {
            return std::make_unique<WindowTarget>(form, frames[r % 2], generator, sync);
        });
        const Timing plain = time_effect(kind, repetitions, grid, [&](int r) {
            return std::make_unique<PlainWindowTarget>(form.handle(), frames[r % 2]);
        });
        std::printf("%-5d %9ld %10.1f %12.1f %10ld\n", kind, synced.slept_ms, synced.median_ms,
                    plain.median_ms, synced.copies);
        std::fflush(stdout);
    }
    return 0;
}
