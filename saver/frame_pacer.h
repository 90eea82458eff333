#pragma once
// Tells the show's thread when the display refreshes, while pictures move: a thread of
// its own waits for each refresh and sets an event, which the message loop waits on beside
// its messages (ui::Application::set_frame_wait), so drawing stays on the show's thread
// and input is never kept waiting. On Windows 10 and 11 the wait is the display's
// composition (DwmFlush returns at its next frame); where that does not wait (composition
// off, or Wine), a high-resolution waitable timer at the display's refresh rate, each wait
// due on the rate's own grid, so no system timer resolution is held for the run. A
// refresh that comes while the last one is still untaken is counted as missed: the show
// then draws one frame for both, at the time it draws it.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/win_handles.h"

namespace quorvane {

class FramePacer {
public:
    FramePacer();
    // Its thread ends (within a refresh).
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Set at each refresh while running.
    HANDLE refresh_event() const { return refresh_.get(); }
    // Runs (something moves) or rests (nothing does, or the show is paused): at rest the
    // thread waits for nothing but this.
    void run(bool on);
    bool running() const { return running_; }
    int refresh_hz() const { return hz_; }
    uint64_t refreshes() const { return refreshes_; }
    uint64_t missed() const { return missed_; }

private:
    void serve();
    void wait_for_refresh();
    bool composition_waited();
    void wait_for_timer();

    win::ClosedFile refresh_;  // auto-reset: one frame per setting
    win::ClosedFile wake_;     // auto-reset: running changed, or the end
    win::ClosedFile timer_;    // high resolution where the system has it
    win::FreedLibrary dwm_;
    using DwmFlushProc = HRESULT(WINAPI*)();
    DwmFlushProc dwm_flush_ = nullptr;
    bool composition_paces_ = false;
    int quick_flushes_ = 0;
    int hz_ = 60;
    std::chrono::steady_clock::time_point next_due_{};
    std::atomic<bool> running_{false};
    std::atomic<bool> ending_{false};
    std::atomic<uint64_t> refreshes_{0}, missed_{0};
    std::thread thread_;
};

}  // namespace quorvane
