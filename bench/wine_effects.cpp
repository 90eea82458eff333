// Runs each transition effect on a real full-screen window (under Wine or Windows) and
// prints its wall time beside the total time it sleeps and beside its floor: the pixels
// that really change on the screen, at the speed of a frame copy here, plus the sleeps.
// The frames are two photographs composed for the screen as the saver composes them.
// Usage: wine_effects repetitions first.jpg second.jpg [kind ...]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "memory_target.h"

#include "core/compose.h"
#include "core/jpeg_decoder.h"
#include "core/placement.h"
#include "core/random.h"
#include "platform/dib_surface.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transitions.h"
#include "saver/window_target.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using namespace quorvane;

// Forwards to the window target, adds up the sleeps, and times what the target spends in
// each of its three operations: the copies (into the system's copy of the window), the
// pumps (which also send the step's drawing to the display) and the sleeps.
class SleepCounter : public TransitionTarget {
public:
    explicit SleepCounter(TransitionTarget& inner) : inner_(inner) {}
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    using TransitionTarget::copy;
    void copy(int x, int y, int w, int h, int sx, int sy) override {
        ++copies;
        const Clock::time_point start = Clock::now();
        inner_.copy(x, y, w, h, sx, sy);
        copy_ms += since(start);
    }
    void pump() override {
        ++pumps;
        const Clock::time_point start = Clock::now();
        inner_.pump();
        pump_ms += since(start);
    }
    void sleep(int ms) override {
        slept_ms += ms;
        const Clock::time_point start = Clock::now();
        inner_.sleep(ms);
        sleep_wall_ms += since(start);
    }
    int32_t random(int32_t n) override { return inner_.random(n); }
    long slept_ms = 0;
    long copies = 0;
    long pumps = 0;
    double copy_ms = 0, pump_ms = 0, sleep_wall_ms = 0;

private:
    using Clock = std::chrono::steady_clock;
    static double since(Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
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
    long pumps = 0;
    // Where the run of median wall time went.
    double copy_ms = 0, pump_ms = 0, sleep_wall_ms = 0;
};

template <typename MakeTarget>
Timing time_effect(int kind, int repetitions, const CellGrid& grid, MakeTarget&& make) {
    std::vector<Timing> runs;
    for (int r = 0; r < repetitions; ++r) {
        auto target = make(r);
        SleepCounter counter(*target);
        const auto start = std::chrono::steady_clock::now();
        run_transition(kind, counter, grid);
        GdiFlush();
        const auto end = std::chrono::steady_clock::now();
        runs.push_back({std::chrono::duration<double, std::milli>(end - start).count(), counter.slept_ms,
                        counter.copies, counter.pumps, counter.copy_ms, counter.pump_ms,
                        counter.sleep_wall_ms});
    }
    std::sort(runs.begin(), runs.end(),
              [](const Timing& a, const Timing& b) { return a.median_ms < b.median_ms; });
    return runs[runs.size() / 2];
}

// A photograph composed for a screen of the given size, as the saver composes it.
Frame composed_photo(const char* path, int w, int h) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Frame picture = decode_jpeg_frame(bytes);
    Frame screen(w, h);
    AreaStretcher stretcher;
    compose_frame(screen.view(), picture.view(),
                  place_picture({picture.width(), picture.height(), w, h, 100, false}), stretcher);
    return screen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const int repetitions = std::max(1, std::atoi(argv[1]));
    std::vector<int> kinds;
    for (int i = 4; i < argc; ++i) kinds.push_back(std::atoi(argv[i]));
    if (kinds.empty())
        for (int kind = 1; kind <= 11; ++kind) kinds.push_back(kind);
    ui::Application::instance().initialize(GetModuleHandleW(nullptr));
    ui::Form form("Bench");
    form.set_border_style(ui::BorderStyle::None);
    form.set_window_state(ui::WindowState::Maximized);
    form.set_form_style(ui::FormStyle::StayOnTop);
    form.show();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const Frame photos[2] = {composed_photo(argv[2], sw, sh), composed_photo(argv[3], sw, sh)};
    win::DibSurface frames[2];
    for (int i = 0; i < 2; ++i) {
        if (!frames[i].resize(sw, sh)) return 1;
        std::memcpy(frames[i].view().pixels, photos[i].pixels().data(),
                    photos[i].pixels().size() * sizeof(Pixel));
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
    double copy_ms = 0;
    {
        // The speed of memory here: the median of frame copies of the screen's size.
        Frame a = photos[0], b(sw, sh);
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(b.view().pixels, a.view().pixels, a.pixels().size() * sizeof(Pixel));
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        copy_ms = times[times.size() / 2];
        std::printf("frame copy %dx%d: %.3f ms\n", sw, sh, copy_ms);
    }
    const double frame_pixels = static_cast<double>(sw) * sh;
    std::printf("screen %dx%d, median of %d runs\n", sw, sh, repetitions);
    std::printf("%-5s %9s %10s %12s %10s %14s %10s\n", "kind", "sleep ms", "wall ms", "plain ms",
                "copies", "changed px", "floor ms");
    for (int kind : kinds) {
        // What really changes when the effect brings the first photograph over the second.
        bench::ChangeCounter counter(photos[1], photos[0]);
        run_transition(kind, counter, grid);
        const double floor_ms =
            static_cast<double>(counter.changed) / frame_pixels * copy_ms + static_cast<double>(counter.sleep_ms);
        const Timing synced = time_effect(kind, repetitions, grid, [&](int r) {
            return std::make_unique<WindowTarget>(form, frames[r % 2], generator, sync);
        });
        const Timing plain = time_effect(kind, repetitions, grid, [&](int r) {
            return std::make_unique<PlainWindowTarget>(form.handle(), frames[r % 2]);
        });
        std::printf("%-5d %9ld %10.1f %12.1f %10ld %14lld %10.1f\n", kind, synced.slept_ms,
                    synced.median_ms, plain.median_ms, synced.copies, counter.changed, floor_ms);
        // Where that run's wall time went; the rest is the effect's own work.
        std::printf("  where: copies %.1f ms, pumps %.1f ms (%ld, %.3f ms each), sleeps %.1f ms\n",
                    synced.copy_ms, synced.pump_ms, synced.pumps,
                    synced.pumps ? synced.pump_ms / static_cast<double>(synced.pumps) : 0.0,
                    synced.sleep_wall_ms);
        std::fflush(stdout);
    }
    return 0;
}
