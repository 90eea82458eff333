#include "saver/frame_pacer.h"

#include "core/refresh_rate.h"
#include "platform/entry_point.h"

namespace quorvane {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

// A DwmFlush that returns sooner than this did not wait for a composition.
constexpr auto kFlushThatWaited = std::chrono::milliseconds(2);
// So many in a row, and the timer paces from then on.
constexpr int kQuickFlushesToGiveUp = 5;

HANDLE make_timer() {
    // The high-resolution timer (Windows 10 1803 and later) where there is one, else an
    // ordinary one, which waits to the system's timer resolution.
    if (HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                              TIMER_ALL_ACCESS))
        return timer;
    return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

int display_refresh_hz() {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    const uint32_t reported =
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? mode.dmDisplayFrequency : 0;
    return refresh_rate_hz(reported);
}

}  // namespace

FramePacer::FramePacer()
    : refresh_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      timer_(make_timer()),
      dwm_(LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      hz_(display_refresh_hz()) {
    using CompositionEnabled = HRESULT(WINAPI*)(BOOL*);
    const auto enabled = win::entry_point<CompositionEnabled>(dwm_.get(), "DwmIsCompositionEnabled");
    dwm_flush_ = win::entry_point<DwmFlushProc>(dwm_.get(), "DwmFlush");
    BOOL on = FALSE;
    composition_paces_ = enabled && dwm_flush_ && SUCCEEDED(enabled(&on)) && on;
    if (!refresh_ || !wake_ || !timer_) return;  // no pacing: nothing moves
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::exception&) {
        // No thread from the system: the pictures stand still.
    }
}

FramePacer::~FramePacer() {
    ending_ = true;
    if (wake_) SetEvent(wake_.get());
    if (thread_.joinable()) thread_.join();
}

void FramePacer::run(bool on) {
    if (running_ == on || !thread_.joinable()) return;
    running_ = on;
    SetEvent(wake_.get());
}

void FramePacer::serve() {
    while (!ending_) {
        if (!running_) {
            WaitForSingleObject(wake_.get(), INFINITE);
            next_due_ = std::chrono::steady_clock::now();
            continue;
        }
        wait_for_refresh();
        if (!running_ || ending_) continue;
        ++refreshes_;
        // Still set: the show has not taken the last refresh, and one frame serves both.
        if (WaitForSingleObject(refresh_.get(), 0) == WAIT_OBJECT_0) ++missed_;
        SetEvent(refresh_.get());
    }
}

void FramePacer::wait_for_refresh() {
    if (composition_paces_ && composition_waited()) return;
    wait_for_timer();
}

bool FramePacer::composition_waited() {
    const auto before = std::chrono::steady_clock::now();
    const bool flushed = SUCCEEDED(dwm_flush_());
    if (flushed && std::chrono::steady_clock::now() - before >= kFlushThatWaited) {
        quick_flushes_ = 0;
        return true;
    }
    // Composition that returns at once paces nothing (Wine says so; so may a system
    // whose composition went off): after a few, the timer takes over for good.
    if (++quick_flushes_ >= kQuickFlushesToGiveUp) composition_paces_ = false;
    return false;
}

void FramePacer::wait_for_timer() {
    const auto period = refresh_period(hz_);
    const auto now = std::chrono::steady_clock::now();
    next_due_ = next_refresh(next_due_, now, period);
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<LONGLONG>(
        1, std::chrono::duration_cast<std::chrono::nanoseconds>(next_due_ - now).count() / 100);
    if (!SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE)) {
        Sleep(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(period).count()));
        return;
    }
    const HANDLE waits[] = {timer_.get(), wake_.get()};
    // Woken early for a change of running or the end: the loop looks at both.
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woke == WAIT_FAILED)
        Sleep(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(period).count()));
}

}  // namespace quorvane
