// Runs the saver full screen (/s, interval 2) for the given minutes and at least the
// given number of ticks, and after every tick samples what it holds: private bytes, GDI
// and USER objects (GetGuiResources) and kernel handles. A tick is seen on the screen: a
// handful of pixels change while an effect runs and then stay still until the next.
// After the first full cycle of photographs nothing may grow; the series is printed.
// With a folder given, the show pans and zooms over the user's own photographs from it, a
// picture of its own on each monitor: then the screen never stands still, and a tick is
// counted at every interval instead (the screen must change within each).
//
//   soak_monitor.exe MINUTES [MIN_TICKS [FOLDER]]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "process_counters.h"

namespace {

using namespace quorvane::e2e;
using Clock = std::chrono::steady_clock;

constexpr int kFirstCycle = 15;                   // every photograph loaded once
constexpr long long kPrivateSlack = 1024 * 1024;  // heap rounding, not growth
constexpr auto kStill = std::chrono::milliseconds(1200);  // shorter than the interval

struct Sample {
    int tick;
    double seconds;
    long long private_bytes;
    long long gdi, user, handles;  // -1 where the system does not tell
};

// A few pixels spread over the screen, enough to tell any two photographs apart.
std::vector<COLORREF> signature() {
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    const int w = screen_width(), h = screen_height();
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 8; ++x) pixels.push_back(GetPixel(screen, w * x / 9, h * y / 7));
    ReleaseDC(nullptr, screen);
    return pixels;
}

Sample sample(const SaverProcess& saver, int tick, Clock::time_point start) {
    const auto c = quorvane::soak::read_counters(saver.process(), saver.id());
    return {tick, std::chrono::duration<double>(Clock::now() - start).count(), c.private_bytes,
            c.gdi_objects, c.user_objects, c.handles};
}

std::string value(long long v) { return v < 0 ? "n/a" : std::to_string(v); }

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int min_ticks = argc > 2 ? std::atoi(argv[2]) : 165;
    const bool moving = argc > 3;

    delete_settings();
    write_setting_dword(L"interval", 2);
    write_setting_dword(L"scale", 100);
    write_setting_dword(L"enlarge", 0);
    if (moving) {
        const std::wstring folder(argv[3], argv[3] + std::strlen(argv[3]));
        write_setting_dword(L"ownphotos", 1);
        write_setting_string(L"folder", folder.c_str());
        write_setting_dword(L"eachmonitor", 1);
        write_setting_dword(L"panzoom", 1);
    }

    SaverProcess saver(L"/s");
    if (!saver.wait_for_window(L"QuorvaneForm", std::chrono::seconds(90))) {
        std::printf("soak: the saver's window did not appear\n");
        return 1;
    }
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(minutes * 60);
    std::vector<Sample> series{sample(saver, 0, start)};

    std::vector<COLORREF> last = signature();
    auto last_change = Clock::now();
    bool changing = false;
    int ticks = 0;
    bool failed = false;
    while (Clock::now() < end || ticks < min_ticks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!saver.running()) {
            std::printf("soak: the saver ended after %d ticks\n", ticks);
            failed = true;
            break;
        }
        if (HWND box = find_message_box(saver.id())) {
            std::printf("soak: error box \"%ls\" after %d ticks\n", message_box_text(box).c_str(),
                        ticks);
            failed = true;
            break;
        }
        const std::vector<COLORREF> now = signature();
        const bool changed = now != last;
        if (changed) {
            last = now;
            last_change = Clock::now();
        }
        // A moving show: a tick at every interval since the start.
        const bool tick_due = moving ? Clock::now() - start >= std::chrono::seconds(2) * (ticks + 1)
                                     : !changed && changing && Clock::now() - last_change >= kStill;
        if (changed && !moving) {
            changing = true;
        } else if (tick_due) {
            changing = false;
            series.push_back(sample(saver, ++ticks, start));
            const Sample& s = series.back();
            std::printf("tick %4d  %7.1fs  private %8lld KiB  gdi %5s  user %5s  handles %5s\n",
                        s.tick, s.seconds, s.private_bytes / 1024, value(s.gdi).c_str(),
                        value(s.user).c_str(), value(s.handles).c_str());
            std::fflush(stdout);
        }
        // Nothing on the screen for far longer than a tick takes: the saver is stuck (a
        // moving show changes all the time).
        if (Clock::now() - last_change > (moving ? std::chrono::seconds(5) : std::chrono::seconds(60))) {
            std::printf("soak: no tick for a minute after %d ticks\n", ticks);
            failed = true;
            break;
        }
    }
    saver.close();
    delete_settings();

    // Growth: what a tick holds also varies within it (a photograph being decoded holds
    // its picture until it is composed), so a single sample may stand out. A leak raises
    // the floor: after the first full cycle, the lowest value of every run of a cycle's
    // length is compared with the highest of the first cycle.
    struct Metric {
        const char* name;
        long long Sample::*field;
        long long slack;
    };
    const Metric metrics[] = {{"private bytes", &Sample::private_bytes, kPrivateSlack},
                              {"GDI objects", &Sample::gdi, 0},
                              {"USER objects", &Sample::user, 0},
                              {"handles", &Sample::handles, 0}};
    std::printf("\nsoak: %d ticks in %.1f minutes\n", ticks,
                std::chrono::duration<double>(Clock::now() - start).count() / 60);
    if (ticks < 2 * kFirstCycle) {
        std::printf("soak: too few ticks to judge growth\n");
        return 1;
    }
    for (const Metric& m : metrics) {
        std::vector<long long> values;
        for (const Sample& s : series)
            if (s.tick >= 1) values.push_back(s.*(m.field));
        const auto first_end = values.begin() + kFirstCycle;
        const long long first_low = *std::min_element(values.begin(), first_end);
        const long long first_high = *std::max_element(values.begin(), first_end);
        if (first_high < 0) {
            std::printf("  %-13s not told by this system\n", m.name);
            continue;
        }
        long long floor = -1;  // the highest of the later cycles' lowest values
        for (auto run = first_end; run + kFirstCycle <= values.end(); ++run)
            floor = std::max(floor, *std::min_element(run, run + kFirstCycle));
        const long long peak = *std::max_element(first_end, values.end());
        const bool grew = floor > first_high + m.slack;
        std::printf("  %-13s first cycle %lld..%lld; after it, floor at most %lld, peak %lld: %s\n",
                    m.name, first_low, first_high, floor, peak, grew ? "GROWS" : "flat");
        failed = failed || grew;
    }
    std::printf(failed ? "soak: FAILED\n" : "soak: passed\n");
    return failed ? 1 : 0;
}
